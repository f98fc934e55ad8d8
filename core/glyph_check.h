// Deciding whether the loaded image can be converted, and taking each character's 8 x 8 cell
// out of it in the byte order the user chose.
#ifndef PIXMORA_CORE_GLYPH_CHECK_H_
#define PIXMORA_CORE_GLYPH_CHECK_H_

#include <cstdint>

#include "core/fixed_text.h"
#include "core/image_buffer.h"

namespace pixmora {

inline constexpr uint32_t kImageWidth = 2048;
inline constexpr uint32_t kImageHeight = 8;
inline constexpr uint32_t kRowStride = kImageWidth / 8;  // bytes per stored row, no padding
inline constexpr int kGlyphCount = 256;

// Which pixels each of a cell's eight bytes holds.
enum class DataOrder {
  RowsFromTop,       // byte k: row k from the top, leftmost pixel in bit 7
  RowsFromBottom,    // byte k: row k from the bottom, leftmost pixel in bit 7
  ColumnsFromLeft,   // byte k: column k from the left, top pixel in bit 7
  ColumnsFromRight,  // byte k: column k from the right, top pixel in bit 7
};

// The eight bytes of one cell; byte 0 is written first in the source text.
struct GlyphRows {
  uint8_t bytes[8];
};

// Zero to five messages, each ending in a carriage return.
using CheckMessages = FixedText<128>;
extern CheckMessages g_checkMessages;

// The tests of CheckImage, in the order their messages are listed.
enum class ImageCheck { Signature, Height, Width, BitDepth, PixelOffset };
inline constexpr int kImageCheckCount = 5;

// The last pixel offset whose 2048 bytes of cells still lie inside the buffer.
inline constexpr uint32_t kLastPixelOffset = kImageDataCapacity - kRowStride * kImageHeight;

// The tests the header fails, in order, into `failed`; returns how many.
int FailedImageChecks(const HeaderFields& header, ImageCheck (&failed)[kImageCheckCount]);

// The dialog's code page 932 text of a failed test, ending in a carriage return.
const char* ImageCheckTextCp932(ImageCheck check);

// 0 when the image is a 2048 x 8, 1-bit "BM" bitmap whose pixel rows lie inside the buffer;
// otherwise -1, with one message per failed test in g_checkMessages.
int CheckImage(const HeaderFields& header);

// The cell of `code` in top-to-bottom row order. The caller makes sure, as CheckImage does, that
// pixelOffset + 2047 lies inside the buffer's data area.
GlyphRows GatherGlyph(int code, uint32_t pixelOffset);

void ReorderGlyph(GlyphRows& rows, DataOrder order);

}  // namespace pixmora

#endif  // PIXMORA_CORE_GLYPH_CHECK_H_
