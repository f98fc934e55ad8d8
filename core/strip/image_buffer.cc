/*
 * Loads a bitmap file, or a block of bytes, into one fixed data area, then picks the header values
 * out of it and turns them into display text. Both loads wipe first, copy second and record the
 * new length last, so a load that stops midway leaves an image holding nothing. The area is not
 * cleared between loads: `held`, `terminated` and `filled` alone decide what a position beyond the
 * held bytes reads as. Header reading goes through CopyImageBytes and therefore works on files
 * shorter than the header.
 */
#include "core/strip/image_buffer.h"

#include <cstdio>
#include <cstring>

#include "core/model/byte_order.h"

namespace pixmora {

std::unique_ptr<ImageBuffer> NewImageBuffer() {
  std::unique_ptr<ImageBuffer> image(new ImageBuffer);
  image->byteCount = 0;
  image->held = 0;
  image->terminated = false;
  image->filled = false;
  return image;
}

// Fills the range in up to four runs: held bytes, the terminator, the 0xFF fill, then zeros. After
// a load of 10 bytes, offset 8 and count 6 give bytes 8 and 9, then 0, then three 0xFF. `to` needs
// room for `count` bytes, and offset + count must not wrap.
void CopyImageBytes(const ImageBuffer& image, size_t offset, size_t count, uint8_t* to) {
  const size_t end = offset + count;
  size_t at = offset;
  if (at < image.held) {
    size_t n = (end < image.held ? end : image.held) - at;
    std::memcpy(to, image.bytes + at, n);
    at += n;
  }
  if (at < end && at < kImageDataCapacity && image.filled) {
    // Only a range that reaches `held` itself gets the terminator; one starting beyond it goes
    // straight to the fill.
    if (at == image.held && image.terminated) to[at++ - offset] = 0;
    size_t fillEnd = end < kImageDataCapacity ? end : kImageDataCapacity;
    if (at < fillEnd) {
      std::memset(to + (at - offset), 0xFF, fillEnd - at);
      at = fillEnd;
    }
  }
  // Reached before the first load, when `filled` is still false, and for positions from the
  // capacity on.
  if (at < end) std::memset(to + (at - offset), 0, end - at);
}

namespace {

// The wipe comes before the file is even opened, so a failed load has wiped the previous image
// too; byteCount keeps its old value until a read succeeds. Nothing is written to the data
// area: its fill is what ImageByte answers for the bytes that are not held.
void WipeImage(ImageBuffer* image) {
  image->held = 0;
  image->terminated = false;
  image->filled = true;
}

void FinishLoad(uint32_t count, ImageBuffer* image) {
  image->held = count;
  image->terminated = true;
  image->byteCount = count;
}

}  // namespace

int LoadImageFile(const std::filesystem::path& path, ImageBuffer* image, FileError* error) {
  WipeImage(image);
  size_t count = 0;
  // Returning before FinishLoad keeps `held` at 0, so whatever the read left in `bytes` stays
  // hidden and the image reads 0xFF.
  if (ReadFilePrefix(path, image->bytes, kImageDataCapacity, &count, error) != 0) return -1;
  FinishLoad(static_cast<uint32_t>(count), image);
  return 0;
}

void LoadImageBytes(const uint8_t* data, size_t size, ImageBuffer* image) {
  WipeImage(image);
  size_t count = size < kImageDataCapacity ? size : kImageDataCapacity;
  // With no bytes to copy, `data` may be null, which memcpy does not permit even for a length of
  // zero.
  if (count > 0) std::memcpy(image->bytes, data, count);
  FinishLoad(static_cast<uint32_t>(count), image);
}

void ReadHeaderFields(const ImageBuffer& image, HeaderFields* header) {
  // The header is read from a copy of its 46 bytes as the image reads them, held or not.
  uint8_t b[46];
  CopyImageBytes(image, 0, sizeof b, b);
  HeaderFields& h = *header;
  h.signature[0] = static_cast<char>(b[0]);
  h.signature[1] = static_cast<char>(b[1]);
  h.signature[2] = '\0';
  // The last field starts at byte 42 and is four bytes long, which is why the copy is 46 bytes.
  h.fileSize = ReadU32Le(b, 2);
  h.pixelOffset = ReadU32Le(b, 10);
  h.width = ReadU32Le(b, 18);
  h.height = ReadU32Le(b, 22);
  h.planes = ReadU16Le(b, 26);
  h.bitDepth = ReadU16Le(b, 28);
  h.xResolution = ReadU32Le(b, 38);
  h.yResolution = ReadU32Le(b, 42);
}

namespace {

// The value of a field shown in decimal.
uint32_t DecimalFieldValue(const HeaderFields& h, HeaderField field) {
  switch (field) {
    case HeaderField::FileSize:
      return h.fileSize;
    case HeaderField::Width:
      return h.width;
    case HeaderField::Height:
      return h.height;
    case HeaderField::Planes:
      return h.planes;
    case HeaderField::BitDepth:
      return h.bitDepth;
    case HeaderField::XResolution:
      return h.xResolution;
    case HeaderField::YResolution:
      return h.yResolution;
    case HeaderField::Signature:
    case HeaderField::PixelOffset:
      break;
  }
  // Reached only for the two fields that FormatHeaderField handles itself before asking for a
  // decimal value.
  return 0;
}

}  // namespace

void FormatHeaderField(const HeaderFields& header, HeaderField field, HeaderFieldText* text) {
  char digits[16];
  const char* shown = digits;
  if (field == HeaderField::Signature) {
    shown = header.signature;
  } else if (field == HeaderField::PixelOffset) {
    // %04X sets only a minimum width; the mask is what holds the text to four digits, so 0x1003E
    // shows as 003E.
    std::snprintf(digits, sizeof digits, "%04X",
                  static_cast<unsigned>(header.pixelOffset & 0xFFFFu));
  } else {
    std::snprintf(digits, sizeof digits, "%u",
                  static_cast<unsigned>(DecimalFieldValue(header, field)));
  }
  text->Clear();
  text->Append(shown);
}

const char* HeaderFieldName(HeaderField field) {
  switch (field) {
    case HeaderField::Signature:
      return "signature";
    case HeaderField::Height:
      return "height";
    case HeaderField::Width:
      return "width";
    case HeaderField::PixelOffset:
      return "pixelOffset";
    case HeaderField::FileSize:
      return "fileSize";
    case HeaderField::Planes:
      return "planes";
    case HeaderField::BitDepth:
      return "bitDepth";
    case HeaderField::XResolution:
      return "xResolution";
    case HeaderField::YResolution:
      return "yResolution";
  }
  return "";
}

}  // namespace pixmora
