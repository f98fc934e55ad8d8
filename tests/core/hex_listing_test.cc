#include "core/hex_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/image_buffer.h"

namespace pixmora {
namespace {

std::string Listing(const std::vector<uint8_t>& file) {
  LoadImageBytes(file.data(), file.size());
  BuildHexListing();
  EXPECT_EQ(g_hexListing.bytes[g_hexListing.length], '\0');
  return std::string(g_hexListing.bytes, g_hexListing.length);
}

std::vector<uint8_t> Counting(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
  return bytes;
}

constexpr char kHeading[] = " No.  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F";

// The listing of the whole file with no limit, one printf at a time.
std::string Unlimited(const std::vector<uint8_t>& file) {
  std::string text = kHeading;
  char piece[16];
  for (size_t i = 0; i < file.size(); ++i) {
    if (i % 16 == 0) {
      std::snprintf(piece, sizeof piece, "\r\n%04X ", static_cast<unsigned>(i));
      text += piece;
    }
    std::snprintf(piece, sizeof piece, " %02X", file[i]);
    text += piece;
  }
  return text + "\r\n";
}

TEST(HexListing, SmallFiles) {
  EXPECT_EQ(Listing({}), std::string(kHeading) + "\r\n");
  std::vector<uint8_t> seventeen(17);
  for (int i = 0; i < 17; ++i) seventeen[i] = static_cast<uint8_t>(0xF0 + i);
  EXPECT_EQ(Listing(seventeen),
            std::string(kHeading) +
                "\r\n0000  F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF\r\n0010  00\r\n");
  std::vector<uint8_t> bitmapStart = {'B', 'M'};
  EXPECT_EQ(Listing(bitmapStart).substr(sizeof kHeading - 1), "\r\n0000  42 4D\r\n");
}

TEST(HexListing, OffsetsFromTenThousandHexTakeFiveDigits) {
  std::vector<uint8_t> file = Counting(0x10011);
  std::string listing = Listing(file);
  EXPECT_EQ(listing, Unlimited(file));
  EXPECT_NE(listing.find("\r\nFFF0  "), std::string::npos);
  EXPECT_NE(listing.find("\r\n10000  "), std::string::npos);
  EXPECT_NE(listing.find("\r\n10010  "), std::string::npos);
}

// Length of the full listing of n bytes: the heading, each line's line end, offset and
// columns, and the final line end.
size_t UnlimitedLength(size_t n) {
  size_t length = sizeof kHeading - 1 + 2;
  for (size_t offset = 0; offset < n; offset += 16) {
    length += 2 + (offset >= 0x10000 ? 6 : 5) + 3 * std::min<size_t>(16, n - offset);
  }
  return length;
}

TEST(HexListing, FileTooLargeIsCutAfterTheLastWholeLineThatFits) {
  // The largest file whose full listing and terminator fit the capacity.
  size_t whole = 0, tooLarge = kImageDataCapacity;
  while (tooLarge - whole > 1) {
    size_t middle = (whole + tooLarge) / 2;
    (UnlimitedLength(middle) + 1 <= HexListing::kCapacity ? whole : tooLarge) = middle;
  }
  ASSERT_EQ(UnlimitedLength(whole), Unlimited(Counting(whole)).size());
  EXPECT_EQ(Listing(Counting(whole)), Unlimited(Counting(whole)));

  for (size_t size : {whole + 1, whole + 17, size_t{kImageDataCapacity}}) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> file = Counting(size);
    std::string listing = Listing(file);
    ASSERT_LT(listing.size(), HexListing::kCapacity);
    std::string full = Unlimited(file);
    // A prefix of the full listing ending at a whole line, then the closing line.
    size_t cut = listing.rfind("\r\n\x8E\x63\x82\xE8");  // 残り
    ASSERT_NE(cut, std::string::npos);
    EXPECT_EQ(listing.substr(0, cut), full.substr(0, cut));
    EXPECT_EQ(full.substr(cut, 2), "\r\n");
    size_t lines = 0;
    for (size_t at = listing.find("\r\n"); at < cut; at = listing.find("\r\n", at + 2)) ++lines;
    size_t shown = std::min(size, lines * 16);
    char closing[64];
    std::snprintf(closing, sizeof closing,
                  "\r\n\x8E\x63\x82\xE8%u\x83\x6F\x83\x43\x83\x67\x8F\xC8\x97\xAA\r\n",
                  static_cast<unsigned>(size - shown));
    EXPECT_EQ(listing.substr(cut), closing);
    // And one more line with its own closing line would not have fitted.
    size_t nextLineEnd = full.find("\r\n", cut + 2);
    size_t moreShown = std::min(size, shown + 16);
    std::snprintf(closing, sizeof closing,
                  "\r\n\x8E\x63\x82\xE8%u\x83\x6F\x83\x43\x83\x67\x8F\xC8\x97\xAA\r\n",
                  static_cast<unsigned>(size - moreShown));
    size_t closingLength = moreShown == size ? 2 : std::string(closing).size();
    EXPECT_GT(nextLineEnd + closingLength + 1, HexListing::kCapacity);
  }
}

}  // namespace
}  // namespace pixmora
