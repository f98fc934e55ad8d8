/*
 * Checks how files get into the shared image buffer and how header values are read from it and
 * shown as text. A successful load puts a 0 right behind the file's bytes and leaves 0xFF in the
 * rest, so fields beyond a short file still have definite values. Showing a field takes two steps
 * after the load: ReadHeaderFields, then the text for that field. Failed loads are checked for the
 * reported step and for what they leave in the buffer.
 */
#include "core/strip/image_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/model/byte_order.h"
#include "core/strip/strip_font.h"
#include "tests/bitmap_builder.h"
#include "tests/cp932_text.h"
#include "tests/strip_buffers.h"

namespace pixmora {
namespace {

using pixmora_test::BitmapBuilder;
using pixmora_test::WriteTempFile;

// Goes through a real file on disk, so that opening and reading are tested as well. The error
// details are dropped; tests that need them call LoadImageFile themselves.
int Load(const std::vector<uint8_t>& bytes, const std::string& name = "image.bmp") {
  FileError error;
  return LoadImageFile(WriteTempFile(name, bytes), &pixmora_test::g_imageBuffer, &error);
}

struct ShownField {
  HeaderField field;
  const char* text;
};

// ReadHeaderFields must have run after the load, because only the field is passed on here and not
// the image. EXPECT lets the remaining fields be compared after a mismatch.
void ExpectShown(const std::vector<ShownField>& expected) {
  for (const ShownField& e : expected) {
    EXPECT_STREQ(pixmora_test::HeaderFieldShown(e.field).c_str(), e.text)
        << HeaderFieldName(e.field);
  }
}

TEST(ImageBuffer, StandardBitmapShowsItsHeader) {
  BitmapBuilder bitmap;
  ASSERT_EQ(Load(bitmap.Build()), 0);
  // The pixels start at 62, and eight rows of 2048 one-bit pixels take 8 * 256 = 2048 bytes. The
  // sum, 2110, is also the file size in the header, and 62 appears there as the hexadecimal 003E.
  EXPECT_EQ(pixmora_test::g_imageBuffer.byteCount, 62u + 2048u);
  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
  EXPECT_EQ(pixmora_test::g_headerFields.pixelOffset, 62u);
  ExpectShown({{HeaderField::Signature, "BM"},
               {HeaderField::Height, "8"},
               {HeaderField::Width, "2048"},
               {HeaderField::PixelOffset, "003E"},
               {HeaderField::FileSize, "2110"},
               {HeaderField::Planes, "1"},
               {HeaderField::BitDepth, "1"},
               {HeaderField::XResolution, "2835"},
               {HeaderField::YResolution, "2834"}});
}

TEST(ImageBuffer, EmptyFileReadsTheFill) {
  ASSERT_EQ(Load({}), 0);
  EXPECT_EQ(pixmora_test::g_imageBuffer.byteCount, 0u);
  EXPECT_EQ(ImageByte(pixmora_test::g_imageBuffer, 0), 0);
  EXPECT_EQ(ImageByte(pixmora_test::g_imageBuffer, 1), 0xFF);
  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
  // The signature is empty because its first byte is the terminating 0. The other fields lie
  // wholly in the fill, so 16-bit ones read 65535 and 32-bit ones 4294967295.
  ExpectShown({{HeaderField::Signature, ""},
               {HeaderField::PixelOffset, "FFFF"},
               {HeaderField::Planes, "65535"},
               {HeaderField::BitDepth, "65535"},
               {HeaderField::FileSize, "4294967295"},
               {HeaderField::Width, "4294967295"},
               {HeaderField::Height, "4294967295"},
               {HeaderField::XResolution, "4294967295"},
               {HeaderField::YResolution, "4294967295"}});
}

TEST(ImageBuffer, TopDownHeightShowsAsUnsigned) {
  BitmapBuilder bitmap;
  bitmap.height = -8;
  ASSERT_EQ(Load(bitmap.Build()), 0);
  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
  // The 32 bits of -8 read as an unsigned number are 4294967296 - 8.
  EXPECT_STREQ(pixmora_test::HeaderFieldShown(HeaderField::Height).c_str(), "4294967288");
}

TEST(ImageBuffer, PixelOffsetShowsOnlyItsLow16Bits) {
  BitmapBuilder bitmap;
  bitmap.pixelOffset = 0x12345;
  bitmap.padToPixelOffset = false;
  ASSERT_EQ(Load(bitmap.Build()), 0);
  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
  // The field itself keeps the full value, which is what locates the pixels; only the shown text
  // is limited to four digits.
  EXPECT_EQ(pixmora_test::g_headerFields.pixelOffset, 0x12345u);
  EXPECT_STREQ(pixmora_test::HeaderFieldShown(HeaderField::PixelOffset).c_str(), "2345");
}

TEST(ImageBuffer, ReadsAtMostOneMebibyte) {
  struct Case {
    size_t size;
    uint32_t count;
  };
  // One byte below the limit, exactly at it, and 4096 bytes above it. The last file still loads
  // with success, but its bytes past the limit are not taken.
  for (Case c : {Case{kImageDataCapacity - 1, kImageDataCapacity - 1},
                 Case{kImageDataCapacity, kImageDataCapacity},
                 Case{kImageDataCapacity + 4096, kImageDataCapacity}}) {
    SCOPED_TRACE(c.size);
    std::vector<uint8_t> bytes(c.size, 0x5A);
    ASSERT_EQ(Load(bytes), 0);
    EXPECT_EQ(pixmora_test::g_imageBuffer.byteCount, c.count);
    EXPECT_EQ(ImageByte(pixmora_test::g_imageBuffer, c.count - 1), 0x5A);
    EXPECT_EQ(ImageByte(pixmora_test::g_imageBuffer, c.count),
              0);  // the terminator, in the extra byte at most
    if (c.count + 1 < kImageDataCapacity) {
      EXPECT_EQ(ImageByte(pixmora_test::g_imageBuffer, c.count + 1), 0xFF);
    }
  }
}

TEST(ImageBuffer, ShorterSecondFileLeavesNoTraceOfTheFirst) {
  ASSERT_EQ(Load(std::vector<uint8_t>(5000, 0x11), "long.bmp"), 0);
  ASSERT_EQ(Load(std::vector<uint8_t>(10, 0x22), "short.bmp"), 0);
  EXPECT_EQ(pixmora_test::g_imageBuffer.byteCount, 10u);
  EXPECT_EQ(ImageByte(pixmora_test::g_imageBuffer, 10), 0);
  // Byte 10 is the new terminator, so the fill begins at 11. Any 0x11 found here would come from
  // the first file.
  for (size_t i = 11; i < 5000; ++i)
    ASSERT_EQ(ImageByte(pixmora_test::g_imageBuffer, i), 0xFF) << i;
}

TEST(ImageBuffer, MissingFileFailsAndHasAlreadyWipedTheImage) {
  ASSERT_EQ(Load(std::vector<uint8_t>(100, 0x33)), 0);
  FileError error;
  std::filesystem::path missing = pixmora_test::WriteTempFile("x", {}).parent_path() / "none.bmp";
  // The wipe comes before the file is opened, so even a path that can't be opened costs the image
  // loaded before.
  EXPECT_EQ(LoadImageFile(missing, &pixmora_test::g_imageBuffer, &error), -1);
  EXPECT_EQ(std::string(FileStepTextCp932(error.step)),
            pixmora_test::Cp932FromUtf8("ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ"));
  EXPECT_EQ(pixmora_test::g_imageBuffer.byteCount, 100u);  // kept, while the bytes are the fill
  // Byte 0 is fill and not 0, so a failed load writes no terminator either.
  EXPECT_EQ(ImageByte(pixmora_test::g_imageBuffer, 0), 0xFF);
}

TEST(ImageBuffer, NameOutsideTheSystemCodePageOpens) {
  // "表示ソ" as UTF-8; the second byte of 表 and ソ in Shift_JIS is a backslash.
  ASSERT_EQ(Load({'B', 'M'}, "\xE8\xA1\xA8\xE7\xA4\xBA\xE3\x82\xBD.bmp"), 0);
  // Code that turned the name into Shift_JIS and looked for separators byte by byte would split it
  // at those backslashes. The count of 2 shows that the right file was read.
  EXPECT_EQ(pixmora_test::g_imageBuffer.byteCount, 2u);
}

#ifndef _WIN32
TEST(ImageBuffer, FolderFailsWithReadError) {
  // POSIX opens a folder for reading but cannot read it; Windows refuses to open it.
  FileError error;
  std::filesystem::path folder = pixmora_test::WriteTempFile("x", {}).parent_path();
  // The open succeeds and the read fails, so the reported step differs from that of a missing
  // file. On Windows the open itself would fail, which is why the test is left out there.
  EXPECT_EQ(LoadImageFile(folder, &pixmora_test::g_imageBuffer, &error), -1);
  EXPECT_EQ(std::string(FileStepTextCp932(error.step)), pixmora_test::Cp932FromUtf8("ﾌｧｲﾙﾘｰﾄﾞｴﾗｰ"));
}
#endif

TEST(ImageBuffer, LittleEndianReaders) {
  const uint8_t bytes[] = {0x01, 0x02, 0x03, 0x84};
  EXPECT_EQ(ReadU16Le(bytes, 0), 0x0201);
  // The second argument is an offset in bytes. The 0x84 has its top bit set, so a reader that
  // extended the sign of a byte would give a wrong value here.
  EXPECT_EQ(ReadU16Le(bytes, 2), 0x8403);
  EXPECT_EQ(ReadU32Le(bytes, 0), 0x84030201u);
}

}  // namespace
}  // namespace pixmora
