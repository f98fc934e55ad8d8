// Fonts drawn as a picture in any paint program: a BMP or PNG of any depth holding the 256
// cells in a row (a strip, 2048 x 8 for 8 x 8 cells) or as a sheet of 16 x 16 cells (128 x 128).
#ifndef PIXMORA_CORE_READERS_PICTURE_READER_H_
#define PIXMORA_CORE_READERS_PICTURE_READER_H_

#include <cstddef>
#include <cstdint>

#include "core/model/code_plan.h"
#include "core/model/font_messages.h"
#include "core/model/font_model.h"

namespace pixmora {

bool HasPngSignature(const uint8_t* data, size_t size);
bool HasBmpSignature(const uint8_t* data, size_t size);

// Whether a BMP or PNG image's red, green and blue (already over white) make an ink pixel:
// darker than middle grey, 299 R + 587 G + 114 B < 128000.
bool IsInk(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);

// The cells of a strip of 256 W x H pixels (cell n at column n W) or a sheet of 16 W x 16 H
// (cell row x 16 + column), ink where a pixel is dark. The cell is `cell` when given; else the
// one of the two readings that gives W and H of 1-64, refused when both do. 0, or -1 with the
// reasons in *messages (a wrong size names the size found). The font holds the plan's codes,
// cell i code first + i (a range past 255 reads the picture's cells at its codes).
int ReadPictureFont(const uint8_t* data, size_t size, CellSize cell, Font* font,
                    FontMessages* messages, const CodePlan& plan = CodePlan());

}  // namespace pixmora

#endif  // PIXMORA_CORE_READERS_PICTURE_READER_H_
