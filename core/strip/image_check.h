// Deciding whether the loaded image can be converted: the dialog's five tests of its header.
#ifndef PIXMORA_CORE_STRIP_IMAGE_CHECK_H_
#define PIXMORA_CORE_STRIP_IMAGE_CHECK_H_

#include <cstdint>

#include "core/strip/image_buffer.h"
#include "core/strip/strip_font.h"
#include "core/text/fixed_text.h"

namespace pixmora {

// Zero to five messages, each ending in a carriage return.
using CheckMessages = FixedText<128>;

// The tests of CheckImage, in the order their messages are listed.
enum class ImageCheck { Signature, Height, Width, BitDepth, PixelOffset };
inline constexpr int kImageCheckCount = 5;

// The last pixel offset whose 2048 bytes of cells still lie inside the buffer.
inline constexpr uint32_t kLastPixelOffset = kImageDataCapacity - kRowStride * kImageHeight;

// The tests the header fails, in order, into `failed`; returns how many.
int FailedImageChecks(const HeaderFields& header, ImageCheck (&failed)[kImageCheckCount]);
// How many tests the header fails.
int FailedImageChecks(const HeaderFields& header);

// The dialog's code page 932 text of a failed test, ending in a carriage return.
const char* ImageCheckTextCp932(ImageCheck check);

// 0 when the image is a 2048 x 8, 1-bit "BM" bitmap whose pixel rows lie inside the buffer;
// otherwise -1. *messages holds one message per failed test, none when all pass.
int CheckImage(const HeaderFields& header, CheckMessages* messages);

}  // namespace pixmora

#endif  // PIXMORA_CORE_STRIP_IMAGE_CHECK_H_
