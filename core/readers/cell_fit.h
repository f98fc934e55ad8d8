// What the readers of fonts of every cell size share: the range a side read from a file must
// lie in, a glyph's bitmap placed into its cell, and a font moved into the cells --size gives.
#ifndef PIXMORA_CORE_READERS_CELL_FIT_H_
#define PIXMORA_CORE_READERS_CELL_FIT_H_

#include <cstddef>
#include <cstdint>

#include "core/model/code_plan.h"
#include "core/model/font_messages.h"
#include "core/model/font_model.h"

namespace pixmora {

// Whether a cell side read from a file is one a font can have (1-255).
inline bool IsCellSide(int64_t side) { return side >= kMinCellSide && side <= kMaxCellSide; }

// The cell a font is read into: the size given, or else the source's own.
inline CellSize CellOrOwn(CellSize given, CellSize own) { return given.Given() ? given : own; }

// Ink of a bitmap `width` x `height` (rows of ceil(width / 8) bytes, the leftmost pixel in bit 7)
// added to the cell of `code` with its top left at column `left`, row `top`; the bitmap lies
// inside the cell.
void PlaceBitmap(const uint8_t* rows, int width, int height, int left, int top, int code,
                 Font* font);

// The font, read in cells of its own size, moved into cells of `cell` (when given and not its
// own): each cell at the top left of the new one, blank around it. A glyph whose ink would be
// cut is refused, naming its code and the box around its ink. 0, or -1 with the reason.
int FitToCell(CellSize cell, Font* font, FontMessages* messages);

// Whether cells of `size` for `count` codes stay within what a font may hold. 0, or -1 with
// the reason (how many bytes they would take).
int CheckCellsFit(CellSize size, int count, FontMessages* messages);

// A font of the 256 codes from 0 that a drawing of 256 cells holds, given the plan's codes:
// cell i holds code first + i, as many as there are of both; the plan's codes past them stay
// blank. Within 0-255 the codes are the cells'. 0, or -1 when the cells would be too large.
int PlaceCellsAtCodes(const CodePlan& plan, Font* font, FontMessages* messages);

}  // namespace pixmora

#endif  // PIXMORA_CORE_READERS_CELL_FIT_H_
