// A font written back as a 1-bit Windows bitmap: the strip the dialog loads, or a 16 x 16 sheet
// of cells that is easier to edit in a paint program.
#ifndef PIXMORA_CORE_WRITERS_BMP_WRITER_H_
#define PIXMORA_CORE_WRITERS_BMP_WRITER_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/model/font_model.h"
#include "core/model/sheet.h"

namespace pixmora {

// The length of the file WriteBmpFont writes for cells of `size`.
size_t BmpFontLength(CellSize size, SheetLayout layout);

// The whole file: a 62-byte header (file header, 40-byte information header, two palette
// entries: index 0 white, index 1 black), then the rows bottom-up, each padded to 4 bytes, ink
// as index 1. The strip is 256 cells of the font's size side by side, the sheet 16 x 16 cells.
// Cell i holds code first + i up to `last` (at most 256 codes), blank where the font holds
// none.
std::vector<uint8_t> WriteBmpFont(const Font& font, SheetLayout layout, int first = 0,
                                  int last = kGlyphCount - 1);

}  // namespace pixmora

#endif  // PIXMORA_CORE_WRITERS_BMP_WRITER_H_
