#include "core/readers/picture_reader.h"

#include <string>
#include <utility>
#include <vector>

#include "core/model/font_messages.h"
#include "core/model/sheet.h"
#include "core/readers/cell_fit.h"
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

namespace {

// The most pixels a side of a cell read from a picture without --size has: a picture of larger
// cells could be read more ways than one.
constexpr int kLargestCellUnsized = 64;

// The cells of a picture read as a strip or as a sheet of the given size.
struct PictureLayout {
  bool strip = false;
  bool sheet = false;
  CellSize cell;
};

// Whether the cell of one reading is one taken without --size.
bool IsUnsizedCell(int width, int height) {
  return width >= kMinCellSide && width <= kLargestCellUnsized && height >= kMinCellSide &&
         height <= kLargestCellUnsized;
}

// The picture's layout: as --size gives its cells, or as the one reading of its size that gives
// cells of 1-64 pixels a side. 0, or -1 with the reason.
int LayoutOf(int width, int height, CellSize given, PictureLayout* layout, FontMessages* messages) {
  const auto text = [](int64_t value) { return std::to_string(value); };
  if (given.Given()) {
    const int64_t stripWidth = int64_t{kGlyphCount} * given.width;
    const int64_t sheetWidth = int64_t{kGridCells} * given.width;
    const int64_t sheetHeight = int64_t{kGridCells} * given.height;
    layout->cell = given;
    layout->strip = width == stripWidth && height == given.height;
    layout->sheet = width == sheetWidth && height == sheetHeight;
    if (layout->strip || layout->sheet) return 0;
    messages->push_back(
        {MessageId::ImageSizeOfCell,
         {text(width), text(height), text(stripWidth), text(given.height), text(sheetWidth),
          text(sheetHeight), text(given.width), text(given.height)}});
    return -1;
  }
  const CellSize strip{width / kGlyphCount, height};
  const CellSize sheet{width / kGridCells, height / kGridCells};
  const bool asStrip = width % kGlyphCount == 0 && IsUnsizedCell(strip.width, strip.height);
  const bool asSheet = width % kGridCells == 0 && height % kGridCells == 0 &&
                       IsUnsizedCell(sheet.width, sheet.height);
  if (asStrip && asSheet) {
    messages->push_back({MessageId::ImageAmbiguous,
                         {text(width), text(height), text(strip.width), text(strip.height),
                          text(sheet.width), text(sheet.height)}});
    return -1;
  }
  if (!asStrip && !asSheet) {
    messages->push_back({MessageId::ImageSize, {text(width), text(height)}});
    return -1;
  }
  layout->strip = asStrip;
  layout->sheet = asSheet;
  layout->cell = asStrip ? strip : sheet;
  return 0;
}

}  // namespace

int ReadPictureFont(const uint8_t* data, size_t size, CellSize cell, Font* font,
                    FontMessages* messages, const CodePlan& plan) {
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
  PictureLayout layout;
  if (LayoutOf(width, height, cell, &layout, messages) != 0) return -1;
  std::vector<uint8_t> rgba;
  if (DecodePictureRgba(data, size, &rgba, &reason) != 0) {
    messages->push_back({MessageId::ImageUndecodable, {PrintableText(reason)}});
    return -1;
  }
  const int cellWidth = layout.cell.width;
  const int cellHeight = layout.cell.height;
  Font read(cellWidth, cellHeight);
  for (int code = 0; code < kGlyphCount; ++code) {
    const int cellX = (layout.strip ? code : code % kGridCells) * cellWidth;
    const int cellY = layout.strip ? 0 : code / kGridCells * cellHeight;
    for (int y = 0; y < cellHeight; ++y) {
      const uint8_t* row = &rgba[(static_cast<size_t>(cellY + y) * width + cellX) * 4];
      for (int x = 0; x < cellWidth; ++x) {
        const uint8_t* p = row + static_cast<size_t>(x) * 4;
        if (IsInk(p[0], p[1], p[2], p[3])) read.SetPixel(code, x, y, true);
      }
    }
  }
  if (PlaceCellsAtCodes(plan, &read, messages) != 0) return -1;
  *font = std::move(read);
  return 0;
}

}  // namespace pixmora
