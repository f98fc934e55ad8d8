/*
 * Keeps two descriptions of the output formats in step: the table kOutputFormats and the lists in
 * the CMake file at PIXMORA_ADD_FONT_CMAKE. That file is read as text, its lists become a map and
 * two sets, and these are compared with the same ones made from the table, so a format added to
 * one side alone fails. The lookups by name and by format are checked against the table's own
 * rows.
 */
#include "core/output_format.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pixmora {
namespace {

// The words of `set(NAME ...)` in the build function's file, as CMake splits them.
std::vector<std::string> CMakeList(const std::string& file, const std::string& name) {
  const std::string opening = "set(" + name;
  // The name must be followed by a line end or a space, so a longer name that begins the same is
  // passed over. A list that is not found comes back empty.
  size_t start = file.find(opening + "\n");
  if (start == std::string::npos) start = file.find(opening + " ");
  if (start == std::string::npos) return {};
  start += opening.size();
  std::istringstream words(file.substr(start, file.find(')', start) - start));
  std::vector<std::string> list;
  for (std::string word; words >> word;) list.push_back(word);
  return list;
}

TEST(OutputFormats, TheBuildFunctionKnowsEveryFormatAsTheTableDoes) {
  std::ifstream in(PIXMORA_ADD_FONT_CMAKE, std::ios::binary);
  ASSERT_TRUE(in) << PIXMORA_ADD_FONT_CMAKE;
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string file = whole.str();

  std::map<std::string, std::string> extensions;
  const std::vector<std::string> pairs = CMakeList(file, "extensions");
  // With an odd count, the loop below would read pairs[i + 1] past the end.
  ASSERT_EQ(pairs.size() % 2, 0u);
  for (size_t i = 0; i < pairs.size(); i += 2) extensions[pairs[i]] = pairs[i + 1];
  const std::vector<std::string> headerList = CMakeList(file, "formats_with_header");
  const std::vector<std::string> sourceList = CMakeList(file, "formats_as_sources");
  const std::set<std::string> withHeader(headerList.begin(), headerList.end());
  const std::set<std::string> sources(sourceList.begin(), sourceList.end());

  std::map<std::string, std::string> tableExtensions;
  std::set<std::string> tableWithHeader;
  std::set<std::string> tableSources;
  for (const OutputFormatInfo& info : kOutputFormats) {
    tableExtensions[info.name] = std::string(".") + info.extension;
    if ((info.uses & kUsesHeaderFile) != 0) tableWithHeader.insert(info.name);
    if (info.source) tableSources.insert(info.name);
  }
  EXPECT_EQ(extensions, tableExtensions);
  EXPECT_EQ(withHeader, tableWithHeader);
  EXPECT_EQ(sources, tableSources);
}

TEST(OutputFormats, EachNameFindsItsOwnRow) {
  for (const OutputFormatInfo& info : kOutputFormats) {
    // Addresses are compared, not contents, so two rows that share a name or a format fail.
    EXPECT_EQ(FindOutputFormat(info.name), &info);
    EXPECT_EQ(&FormatInfo(info.format), &info);
    EXPECT_NE(info.write, nullptr) << info.name;
  }
  EXPECT_EQ(FindOutputFormat("hex"), nullptr);
}

}  // namespace
}  // namespace pixmora
