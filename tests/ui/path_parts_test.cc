/*
 * Checks SplitPath against a table of UTF-16 paths and their expected pieces. The function gives
 * offsets and not strings, so the test cuts each path at those offsets and compares the pieces
 * with the row's texts. The offsets must first prove to be in order and to end at the path's size,
 * because the substr calls after that rely on it.
 */
#include "ui/path_parts.h"

#include <gtest/gtest.h>

#include <string>

namespace pixmora {
namespace {

// Drive, directory, base name and extension joined in this order must give the path again, or the
// row cannot pass: the pieces are cut from adjoining ranges. An empty text stands for a part the
// path lacks.
struct PathSample {
  const char* what;
  std::u16string path;
  std::u16string drive;
  std::u16string directory;
  std::u16string baseName;
  std::u16string extension;
};

// 表 and ソ are 95 5C and 83 5C in Shift_JIS: a split over those bytes would cut them in two at
// the 0x5C, which is a backslash there.
const PathSample kSamples[] = {
    {"plain", u"C:\\fonts\\ascii.bmp", u"C:", u"\\fonts\\", u"ascii", u".bmp"},
    {"folder 表示", u"C:\\表示\\font.bmp", u"C:", u"\\表示\\", u"font", u".bmp"},
    {"name ソース", u"D:\\work\\ソース.c", u"D:", u"\\work\\", u"ソース", u".c"},
    {"only 表 and ソ", u"C:\\表\\ソ", u"C:", u"\\表\\", u"ソ", u""},
    {"extension ending in ソ", u"C:\\a\\b.ソ", u"C:", u"\\a\\", u"b", u".ソ"},
    {"surrogate pair", u"C:\\𠮷野\\家.bmp", u"C:", u"\\𠮷野\\", u"家", u".bmp"},
    {"dot in a folder name", u"C:\\my.fonts\\font", u"C:", u"\\my.fonts\\", u"font", u""},
    {"dot in a folder, extension", u"C:\\v1.2\\font.bmp", u"C:", u"\\v1.2\\", u"font", u".bmp"},
    {"last dot decides", u"C:\\x\\font.8x8.bmp", u"C:", u"\\x\\", u"font.8x8", u".bmp"},
    {"no extension", u"C:\\fonts\\README", u"C:", u"\\fonts\\", u"README", u""},
    {"name ending in a dot", u"C:\\x\\font.", u"C:", u"\\x\\", u"font", u"."},
    {"only an extension", u"C:\\x\\.c", u"C:", u"\\x\\", u"", u".c"},
    {"forward slashes", u"Z:/tmp/font.bmp", u"Z:", u"/tmp/", u"font", u".bmp"},
    {"both separators, slash last", u"C:\\a/b.c/font", u"C:", u"\\a/b.c/", u"font", u""},
    {"both separators, backslash last", u"C:/a\\font.c", u"C:", u"/a\\", u"font", u".c"},
    {"ends in a separator", u"C:\\fonts\\", u"C:", u"\\fonts\\", u"", u""},
    {"root folder", u"C:\\font.bmp", u"C:", u"\\", u"font", u".bmp"},
    {"drive only", u"C:", u"C:", u"", u"", u""},
    {"drive-relative name", u"C:font.bmp", u"C:", u"", u"font", u".bmp"},
    {"no drive", u"\\fonts\\font.c", u"", u"\\fonts\\", u"font", u".c"},
    {"bare name", u"font.bmp", u"", u"", u"font", u".bmp"},
    {"network share", u"\\\\server\\share\\font.bmp", u"", u"\\\\server\\share\\", u"font",
     u".bmp"},
    {"colon not second", u"ab:c.d", u"", u"", u"ab:c", u".d"},
    {"empty", u"", u"", u"", u"", u""},
};

TEST(SplitPath, PathSamples) {
  for (const PathSample& sample : kSamples) {
    SCOPED_TRACE(sample.what);
    std::u16string_view path = sample.path;
    PathParts parts = SplitPath(path);
    // Keeps the lengths subtracted below from going under zero. For C:\fonts\ascii.bmp the four
    // offsets are 2, 9, 14 and 18. A failed ASSERT ends the whole test, later rows included.
    ASSERT_LE(parts.driveEnd, parts.directoryEnd);
    ASSERT_LE(parts.directoryEnd, parts.baseEnd);
    ASSERT_LE(parts.baseEnd, parts.end);
    ASSERT_EQ(parts.end, path.size());
    EXPECT_EQ(path.substr(0, parts.driveEnd), sample.drive);
    EXPECT_EQ(path.substr(parts.driveEnd, parts.directoryEnd - parts.driveEnd), sample.directory);
    EXPECT_EQ(path.substr(parts.directoryEnd, parts.baseEnd - parts.directoryEnd), sample.baseName);
    // Without an extension baseEnd equals the path's size, where substr still gives an empty text;
    // one further it would throw.
    EXPECT_EQ(path.substr(parts.baseEnd), sample.extension);
  }
}

}  // namespace
}  // namespace pixmora
