// The loaded bitmap file, kept raw, and the nine header values read from fixed offsets.
#ifndef PIXMORA_CORE_IMAGE_BUFFER_H_
#define PIXMORA_CORE_IMAGE_BUFFER_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "files/file_access.h"

namespace pixmora {

inline constexpr uint32_t kImageDataCapacity = 0x100000;  // 1 MiB: the most a load reads

struct ImageBuffer {
  // The file's bytes, then a 0 terminator; the rest of the data area holds 0xFF, so that header
  // fields and pixel rows beyond the end of a short file read as 0xFF. The extra byte after the
  // data area only ever receives the terminator of a file of exactly kImageDataCapacity bytes.
  uint8_t bytes[kImageDataCapacity + 1];
  uint32_t byteCount;  // bytes delivered by the last successful read
};

struct HeaderFields {
  char signature[3];  // bytes 0-1 as a zero-terminated text
  uint32_t fileSize;
  uint32_t pixelOffset;
  uint32_t width;  // unsigned: a top-down bitmap's negative height shows as a large number
  uint32_t height;
  uint16_t planes;
  uint16_t bitDepth;
  uint32_t xResolution;
  uint32_t yResolution;
};

// The header fields in the order of the file.
enum class HeaderField {
  Signature,
  FileSize,
  PixelOffset,
  Width,
  Height,
  Planes,
  BitDepth,
  XResolution,
  YResolution,
};
inline constexpr int kHeaderFieldCount = 9;

// The single instances of the run, replaced by each load.
extern ImageBuffer g_imageBuffer;
extern HeaderFields g_headerFields;

uint16_t ReadU16Le(const uint8_t* bytes, size_t offset);
uint32_t ReadU32Le(const uint8_t* bytes, size_t offset);

// Fills the buffer with 0xFF and reads at most kImageDataCapacity bytes of the file into it
// (on Windows with the file left open to other readers, writers and deleters). Returns 0, or
// -1 with *failure set to the code page 932 text to show and, when given, *error to what failed
// and why.
int LoadImageFile(const std::filesystem::path& path, const char** failure,
                  FileError* error = nullptr);

// The same load for bytes already in memory, for callers that hold a file's contents; `size`
// may exceed the capacity, in which case the bytes are cut there as a file would be.
void LoadImageBytes(const uint8_t* data, size_t size);

void ReadHeaderFields();

// Display text of one field of g_headerFields: decimal, the signature as text, the pixel offset
// as four upper-case hexadecimal digits of its low 16 bits. Returns a pointer to static storage
// valid until the next call.
const char* FormatHeaderField(HeaderField field);

// The field's name in the header table ("signature", "fileSize", ...).
const char* HeaderFieldName(HeaderField field);

}  // namespace pixmora

#endif  // PIXMORA_CORE_IMAGE_BUFFER_H_
