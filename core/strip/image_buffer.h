// The loaded bitmap file, kept raw, and the nine header values read from fixed offsets.
#ifndef PIXMORA_CORE_STRIP_IMAGE_BUFFER_H_
#define PIXMORA_CORE_STRIP_IMAGE_BUFFER_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "core/text/fixed_text.h"
#include "files/file_access.h"

namespace pixmora {

inline constexpr uint32_t kImageDataCapacity = 0x100000;  // 1 MiB: the most a load reads

struct ImageBuffer {
  // The file's bytes as read, in the first `held` of the data area; the rest of it is left as
  // it is, unwritten, and every read goes through ImageByte, which answers for it: the byte
  // right after the file reads 0 and those beyond it up to the capacity 0xFF, so that header
  // fields and pixel rows beyond the end of a short file read as 0xFF. Only what a load reads
  // is ever written.
  uint8_t bytes[kImageDataCapacity];
  uint32_t byteCount;  // bytes delivered by the last successful read
  uint32_t held;       // bytes of `bytes` that are the image's: byteCount, or 0 once wiped
  bool terminated;     // a 0 follows the held bytes; not after a failed load wiped them
  bool filled;         // the rest reads 0xFF; not before the first load, when all reads 0
};

// The byte at `offset` of the image's data area: the held bytes, then the terminator, then the
// 0xFF fill. The extra byte after the data area, and anything past it, reads 0: it only ever
// held the terminator of a file of exactly kImageDataCapacity bytes.
inline uint8_t ImageByte(const ImageBuffer& image, size_t offset) {
  if (offset < image.held) return image.bytes[offset];
  if (offset >= kImageDataCapacity || !image.filled) return 0;
  return offset == image.held && image.terminated ? 0 : 0xFF;
}

// Copies `count` bytes of the image from `offset` on, as ImageByte reads them, to `to`.
void CopyImageBytes(const ImageBuffer& image, size_t offset, size_t count, uint8_t* to);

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

// An image on the heap that reads as before its first load (every byte 0). Its data area is
// left uncleared: only what a load reads is ever written.
std::unique_ptr<ImageBuffer> NewImageBuffer();

// Wipes *image (every byte then reads 0xFF) and reads at most kImageDataCapacity bytes of
// the file into it (on Windows with the file left open to other readers, writers and
// deleters). Returns 0, or -1 with *error set to the step that failed and why; the front end
// makes its text.
int LoadImageFile(const std::filesystem::path& path, ImageBuffer* image, FileError* error);

// The same load for bytes already in memory, for callers that hold a file's contents; `size`
// may exceed the capacity, in which case the bytes are cut there as a file would be.
void LoadImageBytes(const uint8_t* data, size_t size, ImageBuffer* image);

// The header fields of the image as it reads, held bytes or not.
void ReadHeaderFields(const ImageBuffer& image, HeaderFields* header);

// The display text of one field: decimal, the signature as text, the pixel offset as four
// upper-case hexadecimal digits of its low 16 bits.
using HeaderFieldText = FixedText<16>;
void FormatHeaderField(const HeaderFields& header, HeaderField field, HeaderFieldText* text);

// The field's name in the header table ("signature", "fileSize", ...).
const char* HeaderFieldName(HeaderField field);

}  // namespace pixmora

#endif  // PIXMORA_CORE_STRIP_IMAGE_BUFFER_H_
