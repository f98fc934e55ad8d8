// Splitting a chosen file's path into drive, directory, base name and extension.
#ifndef PIXMORA_UI_PATH_PARTS_H_
#define PIXMORA_UI_PATH_PARTS_H_

#include <cstddef>
#include <string_view>

namespace pixmora {

// Characters of a path buffer of the file dialogs, terminator included.
inline constexpr size_t kPathCapacity = 255;

// Where the four pieces of a path end, counted in code units from its start: the drive is
// [0, driveEnd), the directory [driveEnd, directoryEnd), the base name [directoryEnd, baseEnd)
// and the extension [baseEnd, end). Joined in this order the pieces give back the whole path.
struct PathParts {
  size_t driveEnd;
  size_t directoryEnd;
  size_t baseEnd;
  size_t end;
};

// Splits a UTF-16 path as the file dialogs return it. The drive is the first two units when the
// second is a colon; the directory runs up to and including the last \ or /; the extension
// starts at the last dot of what follows, dot included. No UTF-16 unit of another character
// equals one of these ASCII units, so nothing inside a Japanese name is taken for a separator.
PathParts SplitPath(std::u16string_view path);

}  // namespace pixmora

#endif  // PIXMORA_UI_PATH_PARTS_H_
