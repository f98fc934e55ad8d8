/*
 * Sizes the string for all the layout's codes, then has StoreFont write the bytes in place.
 */
#include "core/writers/bin_writer.h"

namespace pixmora {

void WriteBinImage(const Font& font, const FontLayout& layout, std::string* out) {
  out->assign(static_cast<size_t>(layout.Count()) * StoredCellBytes(font.Size(), layout), '\0');
  StoreFont(font, layout, reinterpret_cast<uint8_t*>(out->data()));
}

}  // namespace pixmora
