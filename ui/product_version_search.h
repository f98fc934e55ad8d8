// Finding the product version among the string tables of a version block, and the part of it
// that the version label shows.
#ifndef PIXMORA_UI_PRODUCT_VERSION_SEARCH_H_
#define PIXMORA_UI_PRODUCT_VERSION_SEARCH_H_

#include <cstddef>
#include <cstdint>
#include <functional>

namespace pixmora {

// "\StringFileInfo\" + language and code page as eight lower-case hexadecimal digits + "\" +
// entry name, terminator included.
inline constexpr size_t kVersionEntryPathCapacity = 64;

// The product version text holds at most this many characters.
inline constexpr size_t kProductVersionMaxLength = 79;

// Whether the version block holds a string entry of non-zero length at `path`.
using VersionEntryPresent = std::function<bool(const char* path)>;

// Goes through the language and code page pairs of `translations` (the value of
// "\VarFileInfo\Translation", 4 bytes a pair) in their order and looks at each pair's string
// entries Comments, CompanyName, FileDescription, Fileversion, InternalName, LegalCopyright,
// OriginalFilename, ProductName and ProductVersion. Stops at the first pair with any entry:
// 0 with `path` naming its ProductVersion when that is present, -1 otherwise. -1 too when no
// pair has entries.
int FindProductVersionEntry(const uint8_t* translations, size_t size,
                            const VersionEntryPresent& present,
                            char (&path)[kVersionEntryPathCapacity]);

// How many of the `length` UTF-16 units of `text` the version label shows: at most
// kProductVersionMaxLength, and never the first half of a surrogate pair without its second.
size_t ProductVersionLength(const char16_t* text, size_t length);

}  // namespace pixmora

#endif  // PIXMORA_UI_PRODUCT_VERSION_SEARCH_H_
