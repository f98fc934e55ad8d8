// The glyph bytes alone, as an EPROM programmer, `.incbin` or `objcopy -I binary` take them.
#ifndef PIXMORA_CORE_WRITERS_BIN_WRITER_H_
#define PIXMORA_CORE_WRITERS_BIN_WRITER_H_

#include <string>

#include "core/model/font_model.h"

namespace pixmora {

// Replaces *out with the layout's Count() * 8 stored bytes.
void WriteBinImage(const Font& font, const FontLayout& layout, std::string* out);

}  // namespace pixmora

#endif  // PIXMORA_CORE_WRITERS_BIN_WRITER_H_
