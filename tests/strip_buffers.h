// The buffers of one loaded strip for the tests, fuzz targets and benchmarks that walk the
// dialog's steps: one of each for the program, as the dialog holds its own.
#ifndef PIXMORA_TESTS_STRIP_BUFFERS_H_
#define PIXMORA_TESTS_STRIP_BUFFERS_H_

#include <string>

#include "core/strip/hex_listing.h"
#include "core/strip/image_buffer.h"
#include "core/strip/image_check.h"
#include "core/strip/numbered_listing.h"
#include "core/writers/font_source.h"

namespace pixmora_test {

inline pixmora::ImageBuffer g_imageBuffer;
inline pixmora::HeaderFields g_headerFields;
inline pixmora::CheckMessages g_checkMessages;
inline pixmora::HexListing g_hexListing;
inline pixmora::FontSourceText g_fontSourceText;
inline pixmora::NumberedListing g_numberedListing;

// The display text of one field of g_headerFields.
inline std::string HeaderFieldShown(pixmora::HeaderField field) {
  pixmora::HeaderFieldText text;
  pixmora::FormatHeaderField(g_headerFields, field, &text);
  return std::string(text.bytes, text.length);
}

}  // namespace pixmora_test

#endif  // PIXMORA_TESTS_STRIP_BUFFERS_H_
