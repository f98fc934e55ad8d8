/*
 * Feeds built BMP files through loading, header reading and the check, then compares the return
 * value and the message text with what is expected. The image, the header fields and the messages
 * live in buffers shared by the tests, so each case has to load and read its own file before it
 * calls CheckImage. A refusal returns -1 and joins one CP932 line per failed test; an accepted
 * file returns 0 and leaves no text.
 */
#include "core/strip/image_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/strip/strip_font.h"
#include "tests/bitmap_builder.h"
#include "tests/cp932_text.h"
#include "tests/strip_buffers.h"

namespace pixmora {
namespace {

using pixmora_test::BitmapBuilder;
using pixmora_test::Cp932FromUtf8;

// The dialog's texts as written, each a line of the message box.
const std::string kSignatureText = Cp932FromUtf8("識別子が違います\r");
const std::string kHeightText = Cp932FromUtf8("縦ドット数が違います\r");
const std::string kWidthText = Cp932FromUtf8("横ドット数が違います\r");
const std::string kBitDepthText = Cp932FromUtf8("２値化ではありません\r");
const std::string kPixelOffsetText = Cp932FromUtf8("開始位置が違います\r");

void LoadAndRead(const std::vector<uint8_t>& bytes) {
  LoadImageBytes(bytes.data(), bytes.size(), &pixmora_test::g_imageBuffer);
  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
}

// Cuts the text at its stored length, so an accepted file must set the length to 0 even when the
// shared buffer held refusals before.
std::string Messages() {
  return std::string(pixmora_test::g_checkMessages.bytes, pixmora_test::g_checkMessages.length);
}

TEST(CheckImage, RefusalsListOneMessagePerFailedTestInOrder) {
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    std::string messages;
  };
  BitmapBuilder topDown;
  topDown.height = -8;
  BitmapBuilder fourBit;
  fourBit.bitDepth = 4;
  BitmapBuilder narrow;
  narrow.width = 2040;
  std::vector<uint8_t> notBm = BitmapBuilder().Build();
  notBm[1] = 'A';
  BitmapBuilder colourless;  // planes, palette and file size are not judged
  colourless.planes = 3;
  colourless.palette = {};
  std::vector<uint8_t> wrongSize = colourless.Build();
  wrongSize[2] = 0x99;

  const Case cases[] = {
      {"good", BitmapBuilder().Build(), ""},
      {"unjudged fields", wrongSize, ""},
      {"top-down", topDown.Build(), kHeightText},
      {"4 bits per pixel", fourBit.Build(), kBitDepthText},
      {"width", narrow.Build(), kWidthText},
      {"signature", notBm, kSignatureText},
      {"empty file",
       {},
       kSignatureText + kHeightText + kWidthText + kBitDepthText + kPixelOffsetText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadAndRead(c.file);
    EXPECT_EQ(CheckImage(pixmora_test::g_headerFields, &pixmora_test::g_checkMessages),
              c.messages.empty() ? 0 : -1);
    EXPECT_EQ(Messages(), c.messages);
  }
}

TEST(CheckImage, PixelRowsMustLieInsideTheBuffer) {
  // The cells span pixelOffset .. pixelOffset + 2047; the last usable offset is 1 MiB - 2048.
  struct Case {
    uint32_t pixelOffset;
    int result;
  };
  // In 1048576 bytes, offset 1046528 puts the last pixel byte at 1048575, and 1046529 puts it one
  // past the end. The two largest offsets wrap in 32 bits: 0xFFFFF800 + 2048 is 0, so a check that
  // added before comparing would accept them.
  for (Case c : {Case{kImageDataCapacity - 2048, 0}, Case{kImageDataCapacity - 2047, -1},
                 Case{kImageDataCapacity, -1}, Case{0xFFFFF800u, -1}, Case{0xFFFFFFFFu, -1}}) {
    SCOPED_TRACE(c.pixelOffset);
    BitmapBuilder bitmap;
    bitmap.pixelOffset = c.pixelOffset;
    // Padding up to an offset such as 0xFFFFFFFF would take a file of almost 4 GiB.
    bitmap.padToPixelOffset = false;
    LoadAndRead(bitmap.Build());
    EXPECT_EQ(CheckImage(pixmora_test::g_headerFields, &pixmora_test::g_checkMessages), c.result);
    EXPECT_EQ(Messages(), c.result == 0 ? "" : kPixelOffsetText);
  }
}

}  // namespace
}  // namespace pixmora
