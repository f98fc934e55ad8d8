/*
 * Compares the header with the single bitmap shape the strip conversion accepts. The failed tests
 * are first collected as enum values, and CheckImage then turns them into message text, so a
 * caller can have the list, the count or the text from the same tests.
 */
#include "core/strip/image_check.h"

#include <cstring>

#include "core/strip/messages_cp932.h"

namespace pixmora {

// Each test adds at most one entry, so `failed` cannot overflow; entries from the returned count
// on are left unset.
int FailedImageChecks(const HeaderFields& header, ImageCheck (&failed)[kImageCheckCount]) {
  int count = 0;
  if (std::strcmp(header.signature, "BM") != 0) failed[count++] = ImageCheck::Signature;
  // The height is unsigned, so a top-down bitmap's -8 arrives as 4294967288 and fails here.
  if (header.height != kImageHeight) failed[count++] = ImageCheck::Height;
  if (header.width != kImageWidth) failed[count++] = ImageCheck::Width;
  if (header.bitDepth != 1) failed[count++] = ImageCheck::BitDepth;
  // Nothing else in the header guards the reads of GatherGlyph, so a pixel array that would
  // run past the buffer is refused here.
  if (header.pixelOffset > kLastPixelOffset) failed[count++] = ImageCheck::PixelOffset;
  return count;
}

int FailedImageChecks(const HeaderFields& header) {
  ImageCheck failed[kImageCheckCount];
  return FailedImageChecks(header, failed);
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

int CheckImage(const HeaderFields& header, CheckMessages* messages) {
  messages->Clear();
  ImageCheck failed[kImageCheckCount];
  int count = FailedImageChecks(header, failed);
  // Append adds to what is there; all five texts together take 99 bytes, within the 128 of
  // CheckMessages.
  for (int i = 0; i < count; ++i) messages->Append(ImageCheckTextCp932(failed[i]));
  return count == 0 ? 0 : -1;
}

}  // namespace pixmora
