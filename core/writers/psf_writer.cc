/*
 * Builds a PSF 2 file in memory from a font and a range of codes, and computes its length without
 * building the glyphs. The writer and the length function take the glyph count and the Unicode
 * table from the same helpers, so a change to the file's parts has to be made in both.
 */
#include "core/writers/psf_writer.h"

#include <cstdint>
#include <vector>

#include "core/text/utf8.h"

namespace pixmora {

namespace {

constexpr uint32_t kPsf2Magic = 0x864AB572;
constexpr uint32_t kHeaderSize = 32;
constexpr uint32_t kHasUnicodeTable = 1;
// The byte 0xFF never occurs in UTF-8, so it can't be mistaken for part of a character.
constexpr char kEntryEnd = '\xFF';
constexpr int kGlyphBlock = 256;

void AppendU32Le(uint32_t value, std::string* out) {
  for (int i = 0; i < 4; ++i) *out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool Written(const Font& font, const FontLayout& layout, int code) {
  return code >= layout.first && code <= layout.last && font.Holds(code);
}

// The Unicode table, or empty when no code written has a known character.
std::string UnicodeTable(const Font& font, const FontLayout& layout, int glyphs) {
  std::string table;
  bool known = false;
  for (int code = 0; code < glyphs; ++code) {
    if (Written(font, layout, code)) {
      const auto characters = CharactersOf(font, code);
      for (const CodeCharacter* each = characters.first; each != characters.second; ++each) {
        AppendUtf8(each->codePoint, &table);
        known = true;
      }
    }
    // Blank glyphs get a terminator too, because entries are matched to glyphs by position alone.
    table += kEntryEnd;
  }
  if (!known) table.clear();
  return table;
}

}  // namespace

int PsfGlyphCount(const FontLayout& layout) {
  // A last code of 255 gives 256 glyphs, and 256 gives 512.
  return (layout.last / kGlyphBlock + 1) * kGlyphBlock;
}

size_t PsfFileLength(const Font& font, const FontLayout& layout) {
  const int glyphs = PsfGlyphCount(layout);
  return kHeaderSize + static_cast<size_t>(glyphs) * font.CellBytes() +
         UnicodeTable(font, layout, glyphs).size();
}

void WritePsfFont(const Font& font, const FontLayout& layout, std::string* out) {
  const int glyphs = PsfGlyphCount(layout);
  const std::string table = UnicodeTable(font, layout, glyphs);
  const size_t glyphBytes = font.CellBytes();
  std::string file;
  file.reserve(kHeaderSize + glyphs * glyphBytes + table.size());
  AppendU32Le(kPsf2Magic, &file);
  AppendU32Le(0, &file);  // version
  AppendU32Le(kHeaderSize, &file);
  AppendU32Le(table.empty() ? 0 : kHasUnicodeTable, &file);
  AppendU32Le(static_cast<uint32_t>(glyphs), &file);
  AppendU32Le(static_cast<uint32_t>(glyphBytes), &file);
  AppendU32Le(static_cast<uint32_t>(font.height), &file);
  AppendU32Le(static_cast<uint32_t>(font.width), &file);
  // PSF's rows are the model's: rows from the top, the leftmost pixel in bit 7.
  FontLayout rows = layout;
  // Changing a copy keeps the layout's other settings, inversion among them, for EncodeCell.
  rows.order = DataOrder::RowsFromTop;
  rows.bitOrder = BitOrder::MsbFirst;
  std::vector<uint8_t> cell(glyphBytes);
  for (int code = 0; code < glyphs; ++code) {
    if (Written(font, layout, code)) {
      EncodeCell(font, code, rows, cell.data());
      file.append(reinterpret_cast<const char*>(cell.data()), cell.size());
    } else {
      // A code that isn't written still fills its slot, so later glyphs keep their index; its
      // bytes stay zero even in an inverted layout.
      file.append(glyphBytes, '\0');
    }
  }
  file += table;
  *out = std::move(file);
}

}  // namespace pixmora
