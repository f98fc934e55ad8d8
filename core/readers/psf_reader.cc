#include "core/readers/psf_reader.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/model/byte_order.h"
#include "core/readers/cell_fit.h"
#include "core/readers/gzip_reader.h"

namespace pixmora {

namespace {

constexpr uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr size_t kPsf1HeaderSize = 4;
constexpr size_t kPsf2HeaderSize = 32;
constexpr uint8_t kPsf1Mode512 = 0x01;

bool HasPsf1Magic(const uint8_t* data, size_t size) {
  return size >= 2 && data[0] == kPsf1Magic[0] && data[1] == kPsf1Magic[1];
}

bool HasPsf2Magic(const uint8_t* data, size_t size) {
  return size >= 4 && data[0] == kPsf2Magic[0] && data[1] == kPsf2Magic[1] &&
         data[2] == kPsf2Magic[2] && data[3] == kPsf2Magic[3];
}

// Copies the glyphs once the header has given their size, rows of ceil(width / 8) bytes, into
// cells of that size, then into the cells asked for.
int CopyGlyphs(const uint8_t* data, size_t size, uint64_t offset, uint64_t count, CellSize own,
               CellSize cell, Font* font, FontMessages* messages) {
  Font read(own.width, own.height);
  const uint64_t glyphBytes = read.CellBytes();
  const uint64_t needed = offset + count * glyphBytes;
  if (needed > size) {
    messages->push_back({MessageId::PsfCutShort,
                         {std::to_string(count), std::to_string(needed), std::to_string(size)}});
    return -1;
  }
  const uint64_t kept = count < kGlyphCount ? count : kGlyphCount;
  std::copy(data + offset, data + offset + kept * glyphBytes, read.cells.begin());
  // The bits past a row's last pixel are padding; the model keeps them 0.
  const int spare = read.RowBytes() * 8 - read.width;
  if (spare != 0) {
    const uint8_t mask = static_cast<uint8_t>(0xFF << spare);
    for (size_t at = read.RowBytes() - 1; at < read.cells.size(); at += read.RowBytes()) {
      read.cells[at] &= mask;
    }
  }
  if (FitToCell(cell, &read, messages) != 0) return -1;
  *font = std::move(read);
  return 0;
}

int ReadPsf1(const uint8_t* data, size_t size, CellSize cell, Font* font, FontMessages* messages) {
  if (size < kPsf1HeaderSize) {
    messages->push_back({MessageId::Psf1HeaderShort, {std::to_string(size)}});
    return -1;
  }
  const uint8_t height = data[3];
  if (!IsCellSide(height)) {
    messages->push_back({MessageId::PsfGlyphSize, {"8", std::to_string(height)}});
    return -1;
  }
  const uint64_t count = (data[2] & kPsf1Mode512) ? 512 : 256;
  return CopyGlyphs(data, size, kPsf1HeaderSize, count, {8, height}, cell, font, messages);
}

int ReadPsf2(const uint8_t* data, size_t size, CellSize cell, Font* font, FontMessages* messages) {
  if (size < kPsf2HeaderSize) {
    messages->push_back({MessageId::Psf2HeaderShort, {std::to_string(size)}});
    return -1;
  }
  const uint32_t version = ReadU32Le(data, 4);
  const uint32_t headerSize = ReadU32Le(data, 8);
  const uint32_t count = ReadU32Le(data, 16);
  const uint32_t glyphBytes = ReadU32Le(data, 20);
  const uint32_t height = ReadU32Le(data, 24);
  const uint32_t width = ReadU32Le(data, 28);
  if (version != 0) {
    messages->push_back({MessageId::Psf2Version, {std::to_string(version)}});
    return -1;
  }
  if (!IsCellSide(width) || !IsCellSide(height)) {
    messages->push_back({MessageId::PsfGlyphSize, {std::to_string(width), std::to_string(height)}});
    return -1;
  }
  const uint32_t rowsBytes = (width + 7) / 8 * height;
  if (glyphBytes != rowsBytes) {
    messages->push_back({MessageId::PsfGlyphBytes,
                         {std::to_string(glyphBytes), std::to_string(rowsBytes),
                          std::to_string(width), std::to_string(height)}});
    return -1;
  }
  if (headerSize < kPsf2HeaderSize) {
    messages->push_back({MessageId::Psf2HeaderSize, {std::to_string(headerSize)}});
    return -1;
  }
  return CopyGlyphs(data, size, headerSize, count,
                    {static_cast<int>(width), static_cast<int>(height)}, cell, font, messages);
}

}  // namespace

bool LooksLikePsf(const uint8_t* data, size_t size) {
  auto plain = [](const uint8_t* bytes, size_t count) {
    return HasPsf1Magic(bytes, count) || HasPsf2Magic(bytes, count);
  };
  return plain(data, size) || GzipHolds(data, size, kGzipFontLimit, plain);
}

int ReadPsfFont(const uint8_t* data, size_t size, CellSize cell, Font* font,
                FontMessages* messages) {
  std::vector<uint8_t> unpacked;
  if (IsGzip(data, size)) {
    Message reason{};
    if (GunzipBytes(data, size, kGzipFontLimit, &unpacked, &reason) != 0) {
      messages->push_back(reason);
      return -1;
    }
    data = unpacked.data();
    size = unpacked.size();
  }
  if (HasPsf2Magic(data, size)) return ReadPsf2(data, size, cell, font, messages);
  if (HasPsf1Magic(data, size)) return ReadPsf1(data, size, cell, font, messages);
  messages->push_back({MessageId::NotPsf, {}});
  return -1;
}

}  // namespace pixmora
