/*
 * Exercises the search for a product version entry and the length limit for its text, without a
 * real version block. VersionBlock holds translation bytes and a set of existing paths, and gives
 * the search a callback that records each path asked for and answers whether it exists. The tests
 * can so check the result, the path found and the order and number of lookups. The length test
 * calls ProductVersionLength directly on made-up UTF-16 texts.
 */
#include "ui/product_version_search.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pixmora {
namespace {

// A version block as the search sees it: its translation pairs and the paths of the string
// entries that have a text.
struct VersionBlock {
  VersionBlock(std::vector<uint8_t> pairs, std::set<std::string> present)
      : translations(std::move(pairs)), entries(std::move(present)) {}

  std::vector<uint8_t> translations;
  std::set<std::string> entries;
  // Grows with each lookup and is not cleared by Find, so a test that counts lookups calls Find
  // once per block.
  std::vector<std::string> asked;

  int Find(std::string* path) {
    // The starting text keeps *path a valid string even when the search writes nothing.
    char found[kVersionEntryPathCapacity] = "unchanged";
    int result = FindProductVersionEntry(
        translations.data(), translations.size(),
        [this](const char* entry) {
          asked.push_back(entry);
          return entries.count(entry) != 0;
        },
        found);
    *path = found;
    return result;
  }
};

// Lays each pair out as two little-endian words, language first: 0x0411 with 0x04B0 becomes 11 04
// B0 04, and the search is expected to name that table 041104b0.
std::vector<uint8_t> Pairs(std::initializer_list<std::pair<uint16_t, uint16_t>> pairs) {
  std::vector<uint8_t> bytes;
  for (auto [language, codePage] : pairs) {
    bytes.push_back(language & 0xFF);
    bytes.push_back(language >> 8);
    bytes.push_back(codePage & 0xFF);
    bytes.push_back(codePage >> 8);
  }
  return bytes;
}

TEST(ProductVersionSearch, FindsTheProductVersionOfTheJapaneseTable) {
  VersionBlock block{
      Pairs({{0x0411, 0x04B0}}),
      {"\\StringFileInfo\\041104b0\\CompanyName", "\\StringFileInfo\\041104b0\\ProductVersion"}};
  std::string path;
  EXPECT_EQ(block.Find(&path), 0);
  EXPECT_EQ(path, "\\StringFileInfo\\041104b0\\ProductVersion");
}

TEST(ProductVersionSearch, AsksForTheEntriesOfEachPairInOrder) {
  VersionBlock block{Pairs({{0x0409, 0x04E4}, {0x0411, 0x03A4}}), {}};
  std::string path;
  EXPECT_EQ(block.Find(&path), -1);
  std::vector<std::string> expected;
  // Gives 18 paths, all names of the first table before those of the second. The comparison is
  // exact, down to the lower-case hex digits and the spelling Fileversion.
  for (const char* table : {"040904e4", "041103a4"}) {
    for (const char* name :
         {"Comments", "CompanyName", "FileDescription", "Fileversion", "InternalName",
          "LegalCopyright", "OriginalFilename", "ProductName", "ProductVersion"}) {
      expected.push_back(std::string("\\StringFileInfo\\") + table + "\\" + name);
    }
  }
  EXPECT_EQ(block.asked, expected);
}

TEST(ProductVersionSearch, GoesOnPastPairsWithoutAnyEntry) {
  VersionBlock block{Pairs({{0x0409, 0x04B0}, {0x0411, 0x04B0}}),
                     {"\\StringFileInfo\\041104b0\\ProductVersion"}};
  std::string path;
  EXPECT_EQ(block.Find(&path), 0);
  EXPECT_EQ(path, "\\StringFileInfo\\041104b0\\ProductVersion");
}

TEST(ProductVersionSearch, StopsAtTheFirstPairWithEntriesEvenWithoutAProductVersion) {
  VersionBlock block{
      Pairs({{0x0409, 0x04B0}, {0x0411, 0x04B0}}),
      {"\\StringFileInfo\\040904b0\\Comments", "\\StringFileInfo\\041104b0\\ProductVersion"}};
  std::string path;
  EXPECT_EQ(block.Find(&path), -1);
  // The hit on Comments, the first name, does not cut its table short: all nine names are asked
  // for, and none of the second table.
  EXPECT_EQ(block.asked.size(), 9u);
}

TEST(ProductVersionSearch, IgnoresTheNameOfAnEntryWithAnotherTable) {
  VersionBlock block{Pairs({{0x0411, 0x04B0}}), {"\\StringFileInfo\\040904b0\\ProductVersion"}};
  std::string path;
  EXPECT_EQ(block.Find(&path), -1);
}

TEST(ProductVersionSearch, FindsNothingWithoutACompletePair) {
  // Sizes below the four bytes of a pair. The entry of the all-zero table exists, so a search that
  // took missing bytes for zeros would find it.
  for (size_t size : {0u, 1u, 3u}) {
    VersionBlock block{std::vector<uint8_t>(size, 0),
                       {"\\StringFileInfo\\00000000\\ProductVersion"}};
    std::string path;
    EXPECT_EQ(block.Find(&path), -1) << size;
    EXPECT_TRUE(block.asked.empty()) << size;
  }
}

TEST(ProductVersionSearch, IgnoresBytesAfterTheLastCompletePair) {
  VersionBlock block{Pairs({{0x0411, 0x04B0}}), {}};
  block.translations.push_back(0x09);
  block.translations.push_back(0x04);
  std::string path;
  EXPECT_EQ(block.Find(&path), -1);
  EXPECT_EQ(block.asked.size(), 9u);
}

struct LengthCase {
  size_t length;
  size_t highSurrogateAt;  // or kNone
  size_t expected;
};
constexpr size_t kNone = ~size_t{0};

TEST(ProductVersionLength, KeepsAtMostSeventyNineUnitsAndWholeSurrogatePairs) {
  // With 80 units the cut falls after unit 78. A high surrogate there would lose its partner, so
  // 78 units stay; one at 77 has its partner at 78, and all 79 stay. A text of exactly 79 is not
  // cut, so even a lone high surrogate at its end is kept.
  const LengthCase cases[] = {
      {0, kNone, 0},    {10, kNone, 10}, {79, kNone, 79}, {80, kNone, 79},
      {500, kNone, 79}, {80, 78, 78},    {80, 77, 79},    {79, 78, 79},
  };
  for (const LengthCase& sample : cases) {
    std::u16string text(sample.length, u'1');
    if (sample.highSurrogateAt != kNone) {
      text[sample.highSurrogateAt] = 0xD83D;
      // A high surrogate in the last unit gets no partner, as in the case of 79 units, which keeps
      // this write inside the text.
      if (sample.highSurrogateAt + 1 < text.size()) text[sample.highSurrogateAt + 1] = 0xDE00;
    }
    EXPECT_EQ(ProductVersionLength(text.data(), text.size()), sample.expected)
        << sample.length << " units, high surrogate at " << sample.highSurrogateAt;
  }
}

}  // namespace
}  // namespace pixmora
