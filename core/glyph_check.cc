#include "core/glyph_check.h"

#include <array>
#include <cstring>

#include "core/messages_cp932.h"

namespace pixmora {

CheckMessages g_checkMessages;

int FailedImageChecks(const HeaderFields& header, ImageCheck (&failed)[kImageCheckCount]) {
  int count = 0;
  if (std::strcmp(header.signature, "BM") != 0) failed[count++] = ImageCheck::Signature;
  if (header.height != kImageHeight) failed[count++] = ImageCheck::Height;
  if (header.width != kImageWidth) failed[count++] = ImageCheck::Width;
  if (header.bitDepth != 1) failed[count++] = ImageCheck::BitDepth;
  // Nothing else in the header guards the reads of GatherGlyph, so a pixel array that would
  // run past the buffer is refused here.
  if (header.pixelOffset > kLastPixelOffset) failed[count++] = ImageCheck::PixelOffset;
  return count;
}

const char* ImageCheckTextCp932(ImageCheck check) {
  switch (check) {
    case ImageCheck::Signature:
      return kWrongSignature;
    case ImageCheck::Height:
      return kWrongHeight;
    case ImageCheck::Width:
      return kWrongWidth;
    case ImageCheck::BitDepth:
      return kNotTwoLevel;
    case ImageCheck::PixelOffset:
      return kWrongPixelOffset;
  }
  return "";
}

int CheckImage(const HeaderFields& header) {
  g_checkMessages.Clear();
  ImageCheck failed[kImageCheckCount];
  int count = FailedImageChecks(header, failed);
  for (int i = 0; i < count; ++i) g_checkMessages.Append(ImageCheckTextCp932(failed[i]));
  return count == 0 ? 0 : -1;
}

GlyphRows GatherGlyph(int code, uint32_t pixelOffset) {
  // Rows are stored bottom-up: stored row 7 is the top scan line.
  GlyphRows rows;
  const uint8_t* cell = g_imageBuffer.bytes + pixelOffset + code;
  for (uint32_t k = 0; k < 8; ++k) rows.bytes[k] = cell[kRowStride * (7 - k)];
  return rows;
}

namespace {

// kColumnSpread[v] has, in byte k, bit 7 set when bit (7 - k) of v is set: row byte v spread
// out so that each of its pixels lands in the byte of its column. Shifting the whole word right
// by r then moves those bits to bit (7 - r) of the same bytes, so OR-ing the eight spread rows
// transposes the cell in eight look-ups.
constexpr std::array<uint64_t, 256> MakeColumnSpread() {
  std::array<uint64_t, 256> table{};
  for (int v = 0; v < 256; ++v) {
    uint64_t word = 0;
    for (int k = 0; k < 8; ++k) {
      if (v & (0x80 >> k)) word |= uint64_t{0x80} << (8 * k);
    }
    table[v] = word;
  }
  return table;
}
constexpr std::array<uint64_t, 256> kColumnSpread = MakeColumnSpread();

// Columns from the left, top pixel in bit 7, as byte k of the result.
uint64_t ColumnsOf(const GlyphRows& rows) {
  uint64_t columns = 0;
  for (int r = 0; r < 8; ++r) columns |= kColumnSpread[rows.bytes[r]] >> r;
  return columns;
}

}  // namespace

void ReorderGlyph(GlyphRows& rows, DataOrder order) {
  GlyphRows in = rows;
  switch (order) {
    case DataOrder::RowsFromTop:
      break;
    case DataOrder::RowsFromBottom:
      for (int k = 0; k < 8; ++k) rows.bytes[k] = in.bytes[7 - k];
      break;
    case DataOrder::ColumnsFromLeft: {
      uint64_t columns = ColumnsOf(in);
      for (int k = 0; k < 8; ++k) rows.bytes[k] = static_cast<uint8_t>(columns >> (8 * k));
      break;
    }
    case DataOrder::ColumnsFromRight: {
      uint64_t columns = ColumnsOf(in);
      for (int k = 0; k < 8; ++k) rows.bytes[k] = static_cast<uint8_t>(columns >> (8 * (7 - k)));
      break;
    }
  }
}

}  // namespace pixmora
