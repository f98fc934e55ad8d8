// The dialog's listing of a source text, each line behind its number.
#ifndef PIXMORA_CORE_STRIP_NUMBERED_LISTING_H_
#define PIXMORA_CORE_STRIP_NUMBERED_LISTING_H_

#include "core/text/fixed_text.h"
#include "core/writers/font_source.h"

namespace pixmora {

using NumberedListing = FixedText<kTextCapacity>;

// Rebuilds *text from `source`: "%04d " before every line, and a last line holding only the
// number that follows the final line feed. 0, or -1 if it would not fit.
int BuildNumberedListing(const FontSourceText& source, NumberedListing* text);

}  // namespace pixmora

#endif  // PIXMORA_CORE_STRIP_NUMBERED_LISTING_H_
