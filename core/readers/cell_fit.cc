/*
 * Moves glyph pixels between fonts whose cells or codes differ. PlaceBitmap ORs a packed bitmap
 * into one cell, while FitToCell and PlaceCellsAtCodes build a second font and move it over the
 * caller's at the end, so a refusal leaves the caller's font as it was. Both call CheckCellsFit
 * before they make room for the new cells.
 */
#include "core/readers/cell_fit.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace pixmora {

void PlaceBitmap(const uint8_t* rows, int width, int height, int left, int top, int code,
                 Font* font) {
  const int rowBytes = (width + 7) / 8;
  const int shift = left & 7;
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = rows + static_cast<size_t>(rowBytes) * y;
    uint8_t* to = font->Row(code, top + y) + (left >> 3);
    // A shifted byte can spill into the next one. With left 6 and width 5 the shift is 6, lastByte
    // is 1, and 0xF8 becomes 0x03 followed by 0xE0. With left 1 and width 7 lastByte is 0 and the
    // spill is skipped, as it could land beyond the cell's row.
    const int lastByte = (left + width - 1) / 8 - (left >> 3);  // of the cell's row, from `to`
    for (int b = 0; b < rowBytes; ++b) {
      const uint8_t byte = from[b];
      if (byte == 0) continue;
      to[b] |= static_cast<uint8_t>(byte >> shift);
      if (shift != 0 && b + 1 <= lastByte) to[b + 1] |= static_cast<uint8_t>(byte << (8 - shift));
    }
  }
}

int FitToCell(CellSize cell, Font* font, FontMessages* messages) {
  if (!cell.Given() || cell == font->Size()) return 0;
  if (CheckCellsFit(cell, font->count, messages) != 0) return -1;
  Font fitted;
  fitted.SetCodes(font->first, font->count);
  fitted.Resize(cell.width, cell.height);
  fitted.characters = font->characters;
  for (int code = font->first; code <= font->Last(); ++code) {
    int inkLeft = font->width;
    int inkRight = -1;
    int inkTop = font->height;
    int inkBottom = -1;
    for (int y = 0; y < font->height; ++y) {
      for (int x = 0; x < font->width; ++x) {
        if (!font->Pixel(code, x, y)) continue;
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
        inkTop = std::min(inkTop, y);
        inkBottom = std::max(inkBottom, y);
      }
    }
    // A glyph without ink leaves inkRight at -1; its new cell just stays blank.
    if (inkRight < 0) continue;
    if (inkRight >= cell.width || inkBottom >= cell.height) {
      messages->push_back(
          {MessageId::GlyphInkOutside,
           {CodeText(static_cast<uint32_t>(code)), std::to_string(inkRight - inkLeft + 1),
            std::to_string(inkBottom - inkTop + 1), std::to_string(inkLeft), std::to_string(inkTop),
            std::to_string(cell.width), std::to_string(cell.height)}});
      return -1;
    }
    // Only the overlap of both cells is copied; the check above has shown that no ink lies outside
    // it.
    const int width = std::min(font->width, cell.width);
    const int height = std::min(font->height, cell.height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (font->Pixel(code, x, y)) fitted.SetPixel(code, x, y, true);
      }
    }
  }
  *font = std::move(fitted);
  return 0;
}

int CheckCellsFit(CellSize size, int count, FontMessages* messages) {
  if (CellsFit(size, count)) return 0;
  // The first factor is 64-bit, which makes the whole product 64-bit, so the size reported for a
  // refused font does not wrap at 32 bits.
  const uint64_t bytes = uint64_t{static_cast<unsigned>(size.width + 7) / 8} *
                         static_cast<unsigned>(size.height) * static_cast<unsigned>(count);
  messages->push_back({MessageId::FontCellsTooLarge,
                       {std::to_string(count), std::to_string(size.width),
                        std::to_string(size.height), std::to_string(bytes)}});
  return -1;
}

int PlaceCellsAtCodes(const CodePlan& plan, Font* font, FontMessages* messages) {
  if (plan.first() == font->first && plan.count() == font->count) return 0;
  if (CheckCellsFit(font->Size(), plan.count(), messages) != 0) return -1;
  Font placed;
  placed.Resize(font->width, font->height);
  placed.SetCodes(plan.first(), plan.count());
  const int cells = std::min(font->count, plan.count());
  const size_t cellBytes = font->CellBytes();
  // The copy goes by position, not by code: for a plan of 128 codes from 1024, cells 0-127 become
  // codes 1024-1151 and the remaining cells are dropped.
  std::copy(font->cells.begin(), font->cells.begin() + static_cast<ptrdiff_t>(cellBytes * cells),
            placed.cells.begin());
  *font = std::move(placed);
  return 0;
}

}  // namespace pixmora
