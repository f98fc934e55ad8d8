#include "ui/path_parts.h"

namespace pixmora {

PathParts SplitPath(std::u16string_view path) {
  PathParts parts{};
  parts.end = path.size();
  parts.driveEnd = path.size() >= 2 && path[1] == u':' ? 2 : 0;

  size_t lastSeparator = std::u16string_view::npos;
  for (size_t i = parts.driveEnd; i < path.size(); ++i) {
    if (path[i] == u'\\' || path[i] == u'/') lastSeparator = i;
  }
  parts.directoryEnd =
      lastSeparator == std::u16string_view::npos ? parts.driveEnd : lastSeparator + 1;

  // Only a dot in the last component starts an extension: "my.fonts\font" has none.
  size_t lastDot = path.find_last_of(u'.');
  parts.baseEnd =
      lastDot != std::u16string_view::npos && lastDot >= parts.directoryEnd ? lastDot : parts.end;
  return parts;
}

}  // namespace pixmora
