/*
 * Checks the hexadecimal listing of a loaded file: a heading, then lines of an offset and up to 16
 * bytes. The tests put a file into the shared image buffer, build the listing from it and compare
 * the text with fixed lines or with a reference. They cover the growth of the offset to five
 * digits, the cut when the listing would outgrow its buffer, and the state left by a failed load.
 */
#include "core/strip/hex_listing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/strip/image_buffer.h"
#include "core/strip/strip_font.h"
#include "tests/bitmap_builder.h"
#include "tests/cp932_text.h"
#include "tests/reference_model.h"
#include "tests/strip_buffers.h"

namespace pixmora {
namespace {

std::string Listing(const std::vector<uint8_t>& file) {
  LoadImageBytes(file.data(), file.size(), &pixmora_test::g_imageBuffer);
  BuildHexListing(pixmora_test::g_imageBuffer, &pixmora_test::g_hexListing);
  // The terminator must stand right behind the text, so one byte of the capacity is never
  // available for characters.
  EXPECT_EQ(pixmora_test::g_hexListing.bytes[pixmora_test::g_hexListing.length], '\0');
  return std::string(pixmora_test::g_hexListing.bytes, pixmora_test::g_hexListing.length);
}

std::vector<uint8_t> Counting(size_t size) {
  std::vector<uint8_t> bytes(size);
  // Since 7 is odd, i * 7 gives 256 different byte values before it repeats. Adding i >> 8 shifts
  // each block of 256 by one, so byte 0 is 0 but byte 256 is 1, and a listing that takes bytes
  // from the wrong block is noticed.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
  return bytes;
}

constexpr char kHeading[] = " No.  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F";

std::string Unlimited(const std::vector<uint8_t>& file) {
  return pixmora_test::ReferenceHexListing(pixmora_test::ReferenceFile(file), SIZE_MAX);
}

TEST(HexListing, SmallFiles) {
  EXPECT_EQ(Listing({}), std::string(kHeading) + "\r\n");
  std::vector<uint8_t> seventeen(17);
  // The last value, 0xF0 + 16 = 0x100, is cut to 0x00 and stands alone on the second line.
  for (int i = 0; i < 17; ++i) seventeen[i] = static_cast<uint8_t>(0xF0 + i);
  EXPECT_EQ(Listing(seventeen),
            std::string(kHeading) +
                "\r\n0000  F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF\r\n0010  00\r\n");
  std::vector<uint8_t> bitmapStart = {'B', 'M'};
  EXPECT_EQ(Listing(bitmapStart).substr(sizeof kHeading - 1), "\r\n0000  42 4D\r\n");
}

TEST(HexListing, OffsetsFromTenThousandHexTakeFiveDigits) {
  // 0x10011 bytes end one byte into the line at 0x10010, so two lines come after the last
  // four-digit offset, FFF0.
  std::vector<uint8_t> file = Counting(0x10011);
  std::string listing = Listing(file);
  EXPECT_EQ(listing, Unlimited(file));
  EXPECT_NE(listing.find("\r\nFFF0  "), std::string::npos);
  EXPECT_NE(listing.find("\r\n10000  "), std::string::npos);
  EXPECT_NE(listing.find("\r\n10010  "), std::string::npos);
}

TEST(HexListing, FileTooLargeIsCutAfterTheLastWholeLineThatFits) {
  const size_t whole = pixmora_test::LargestWholeListing(HexListing::kCapacity);
  ASSERT_LT(whole, size_t{kImageDataCapacity});
  // These two checks prove that whole is the exact limit: with the terminator its listing still
  // fits, and one more byte makes it too long.
  ASSERT_LE(Unlimited(Counting(whole)).size() + 1, HexListing::kCapacity);
  ASSERT_GT(Unlimited(Counting(whole + 1)).size() + 1, HexListing::kCapacity);
  EXPECT_EQ(Listing(Counting(whole)), Unlimited(Counting(whole)));
  const std::string cutMark = pixmora_test::Cp932FromUtf8("\r\n残り");
  // The sizes go just past the limit, around one further line of 16 bytes, and up to and beyond
  // what the image buffer holds.
  for (size_t size : {whole + 1, whole + 15, whole + 16, whole + 17, size_t{kImageDataCapacity},
                      size_t{kImageDataCapacity} + 1}) {
    SCOPED_TRACE(size);
    const std::vector<uint8_t> file = Counting(size);
    const std::string listing = Listing(file);
    EXPECT_NE(listing.find(cutMark), std::string::npos);
    EXPECT_EQ(listing, pixmora_test::ReferenceHexListing(pixmora_test::ReferenceFile(file),
                                                         HexListing::kCapacity));
  }
}

// A failed load has wiped the bytes but kept the count of the file before it: the listing shows
// that many bytes of the fill.
TEST(HexListing, AfterAFailedLoadListsThePreviousCountOfFill) {
  const std::vector<uint8_t> previous = Counting(70000);
  LoadImageBytes(previous.data(), previous.size(), &pixmora_test::g_imageBuffer);
  FileError error;
  // The temporary file is written only to learn its folder; none.bmp in that folder is the path
  // that can't be opened.
  std::filesystem::path missing = pixmora_test::WriteTempFile("x", {}).parent_path() / "none.bmp";
  ASSERT_EQ(LoadImageFile(missing, &pixmora_test::g_imageBuffer, &error), -1);
  // Built directly, since the Listing helper would load a file and so replace the state under
  // test.
  BuildHexListing(pixmora_test::g_imageBuffer, &pixmora_test::g_hexListing);
  const std::vector<uint8_t> fill(previous.size(), 0xFF);
  EXPECT_EQ(
      std::string(pixmora_test::g_hexListing.bytes, pixmora_test::g_hexListing.length),
      pixmora_test::ReferenceHexListing(pixmora_test::ReferenceFile(fill), HexListing::kCapacity));
}

}  // namespace
}  // namespace pixmora
