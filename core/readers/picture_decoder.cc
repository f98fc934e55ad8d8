#include "core/readers/picture_decoder.h"

#include <climits>
#include <cstdlib>
#include <cstring>

// The declarations only; stb_image_unit.c holds the library's code and its settings.
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace pixmora {

namespace {

// stb_image takes lengths as int; larger inputs are refused before they reach it.
bool FitsInt(size_t size) { return size <= static_cast<size_t>(INT_MAX); }

std::string FailureReason() {
  const char* reason = stbi_failure_reason();
  return reason != nullptr ? reason : "unknown error";
}

}  // namespace

int ReadPictureSize(const uint8_t* data, size_t size, int* width, int* height,
                    std::string* reason) {
  int channels = 0;
  if (!FitsInt(size) ||
      stbi_info_from_memory(data, static_cast<int>(size), width, height, &channels) == 0) {
    *reason = FitsInt(size) ? FailureReason() : "file too large";
    return -1;
  }
  // The header query gives a top-down BMP's height as stored, negative; decoding takes it as
  // the number of rows it is.
  if (*height < 0) {
    if (*height == INT_MIN) {
      *reason = "height out of range";
      return -1;
    }
    *height = -*height;
  }
  return 0;
}

int DecodePictureRgba(const uint8_t* data, size_t size, std::vector<uint8_t>* rgba,
                      std::string* reason) {
  if (!FitsInt(size)) {
    *reason = "file too large";
    return -1;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* pixels =
      stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    *reason = FailureReason();
    return -1;
  }
  rgba->assign(pixels, pixels + size_t{4} * static_cast<size_t>(width) * height);
  stbi_image_free(pixels);
  return 0;
}

int InflateRaw(const uint8_t* data, size_t size, size_t expected, std::vector<uint8_t>* out) {
  if (!FitsInt(size) || !FitsInt(expected)) return -1;
  // One byte of room past the expected length, so that longer data shows as a wrong length
  // instead of a full buffer.
  out->assign(expected + 1, 0);
  int n = stbi_zlib_decode_noheader_buffer(
      reinterpret_cast<char*>(out->data()), static_cast<int>(expected + 1),
      reinterpret_cast<const char*>(data), static_cast<int>(size));
  if (n < 0 || static_cast<size_t>(n) != expected) return -1;
  out->resize(expected);
  return 0;
}

}  // namespace pixmora
