// A font written back as a 1-bit Windows bitmap: the strip the dialog loads, or a 16 x 16 sheet
// of cells that is easier to edit in a paint program.
#ifndef PIXMORA_CORE_WRITERS_BMP_WRITER_H_
#define PIXMORA_CORE_WRITERS_BMP_WRITER_H_

#include <cstdint>
#include <vector>

#include "core/model/font_model.h"
#include "core/model/sheet.h"

namespace pixmora {

// The whole file: a 62-byte header (file header, 40-byte information header, two palette
// entries: index 0 white, index 1 black), then the rows bottom-up, ink as index 1.
std::vector<uint8_t> WriteBmpFont(const Font& font, SheetLayout layout);

}  // namespace pixmora

#endif  // PIXMORA_CORE_WRITERS_BMP_WRITER_H_
