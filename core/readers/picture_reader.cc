#include "core/readers/picture_reader.h"

#include <string>
#include <vector>

#include "core/model/font_messages.h"
#include "core/model/sheet.h"
#include "core/readers/picture_decoder.h"

namespace pixmora {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kInkThreshold = 128000;  // on 1000 x an 8-bit luminance

}  // namespace

bool HasPngSignature(const uint8_t* data, size_t size) {
  if (size < sizeof kPngSignature) return false;
  for (size_t i = 0; i < sizeof kPngSignature; ++i) {
    if (data[i] != kPngSignature[i]) return false;
  }
  return true;
}

bool HasBmpSignature(const uint8_t* data, size_t size) {
  return size >= 2 && data[0] == 'B' && data[1] == 'M';
}

bool IsInk(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  // Each channel over white is (c a + 255 (255 - a)) / 255; comparing 255 times both sides
  // keeps it exact, with no rounding of the composite.
  const uint32_t white = 255u * (255u - alpha);
  const uint32_t luminance =
      299u * (red * alpha + white) + 587u * (green * alpha + white) + 114u * (blue * alpha + white);
  return luminance < kInkThreshold * 255u;
}

int ReadPictureFont(const uint8_t* data, size_t size, Font* font, FontMessages* messages) {
  if (!HasPngSignature(data, size) && !HasBmpSignature(data, size)) {
    messages->push_back({MessageId::NotImage, {}});
    return -1;
  }
  int width = 0;
  int height = 0;
  std::string reason;
  if (ReadPictureSize(data, size, &width, &height, &reason) != 0) {
    messages->push_back({MessageId::ImageUnreadable, {PrintableText(reason)}});
    return -1;
  }
  const bool strip = width == static_cast<int>(kStripWidth) && height == kStripHeight;
  const bool grid = width == kGridSide && height == kGridSide;
  if (!strip && !grid) {
    messages->push_back({MessageId::ImageSize, {std::to_string(width), std::to_string(height)}});
    return -1;
  }
  std::vector<uint8_t> rgba;
  if (DecodePictureRgba(data, size, &rgba, &reason) != 0) {
    messages->push_back({MessageId::ImageUndecodable, {PrintableText(reason)}});
    return -1;
  }
  *font = Font{};
  for (int code = 0; code < kGlyphCount; ++code) {
    const int cellX = (strip ? code : code % kGridCells) * 8;
    const int cellY = strip ? 0 : code / kGridCells * 8;
    for (int y = 0; y < 8; ++y) {
      uint8_t row = 0;
      for (int x = 0; x < 8; ++x) {
        const uint8_t* p = &rgba[(static_cast<size_t>(cellY + y) * width + cellX + x) * 4];
        if (IsInk(p[0], p[1], p[2], p[3])) row |= static_cast<uint8_t>(0x80 >> x);
      }
      *font->Row(code, y) = row;
    }
  }
  return 0;
}

}  // namespace pixmora
