/*
 * Finds which language and code page pair of a version resource leads to its product version,
 * asking the caller's `present` about each path, and limits how much of a version text is kept.
 */
#include "ui/product_version_search.h"

#include <cstdio>

#include "core/model/byte_order.h"

namespace pixmora {

int FindProductVersionEntry(const uint8_t* translations, size_t size,
                            const VersionEntryPresent& present,
                            char (&path)[kVersionEntryPathCapacity]) {
  // The other entries only tell that the pair has a string table at all.
  static const char* const kEntryNames[] = {
      "Comments",       "CompanyName",      "FileDescription", "Fileversion",    "InternalName",
      "LegalCopyright", "OriginalFilename", "ProductName",     "ProductVersion",
  };
  // The index of "ProductVersion" in `kEntryNames`; it must follow any change to that table.
  constexpr size_t kProductVersion = 8;
  bool anyPresent = false;
  // Each pair takes four bytes and a shorter tail is ignored: a size of 10 gives offsets 0 and 4.
  for (size_t offset = 0; offset + 4 <= size; offset += 4) {
    unsigned language = ReadU16Le(translations, offset);
    unsigned codePage = ReadU16Le(translations, offset + 2);
    for (size_t i = 0; i < sizeof kEntryNames / sizeof kEntryNames[0]; ++i) {
      char entry[kVersionEntryPathCapacity];
      std::snprintf(entry, sizeof entry, "\\StringFileInfo\\%04x%04x\\%s", language, codePage,
                    kEntryNames[i]);
      if (!present(entry)) continue;
      anyPresent = true;
      if (i == kProductVersion) {
        std::snprintf(path, sizeof path, "%s", entry);
        return 0;
      }
    }
    // The first pair with any known entry decides, even when later pairs have a product version.
    if (anyPresent) return -1;
  }
  return -1;
}

size_t ProductVersionLength(const char16_t* text, size_t length) {
  if (length <= kProductVersionMaxLength) return length;
  size_t kept = kProductVersionMaxLength;
  // A cut right after a high surrogate would leave half a character, so that unit is dropped too.
  if (text[kept - 1] >= 0xD800 && text[kept - 1] <= 0xDBFF) --kept;
  return kept;
}

}  // namespace pixmora
