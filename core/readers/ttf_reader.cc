#include "core/readers/ttf_reader.h"

#include <freetype/freetype.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/text/charset_tables.h"

namespace pixmora {

namespace {

// What FreeType's error codes mean to a user, as messages of the table; any other code is
// named by its number alone.
struct FreeTypeReason {
  FT_Error error;
  MessageId id;
};
constexpr FreeTypeReason kFreeTypeReasons[] = {
    {FT_Err_Unknown_File_Format, MessageId::FreeTypeUnknownFormat},
    {FT_Err_Invalid_File_Format, MessageId::FreeTypeDamagedFile},
    {FT_Err_Invalid_Version, MessageId::FreeTypeDamagedFile},
    {FT_Err_Invalid_Table, MessageId::FreeTypeDamagedTable},
    {FT_Err_Invalid_Offset, MessageId::FreeTypeDamagedTable},
    {FT_Err_Array_Too_Large, MessageId::FreeTypeDamagedTable},
    {FT_Err_Invalid_Horiz_Metrics, MessageId::FreeTypeDamagedTable},
    {FT_Err_Invalid_Vert_Metrics, MessageId::FreeTypeDamagedTable},
    {FT_Err_Invalid_CharMap_Format, MessageId::FreeTypeDamagedTable},
    {FT_Err_Invalid_Post_Table_Format, MessageId::FreeTypeDamagedTable},
    {FT_Err_Invalid_Post_Table, MessageId::FreeTypeDamagedTable},
    {FT_Err_Table_Missing, MessageId::FreeTypeTableMissing},
    {FT_Err_Horiz_Header_Missing, MessageId::FreeTypeTableMissing},
    {FT_Err_Locations_Missing, MessageId::FreeTypeTableMissing},
    {FT_Err_Name_Table_Missing, MessageId::FreeTypeTableMissing},
    {FT_Err_CMap_Table_Missing, MessageId::FreeTypeTableMissing},
    {FT_Err_Hmtx_Table_Missing, MessageId::FreeTypeTableMissing},
    {FT_Err_Post_Table_Missing, MessageId::FreeTypeTableMissing},
    {FT_Err_Invalid_Stream_Seek, MessageId::FreeTypeFileShort},
    {FT_Err_Invalid_Stream_Skip, MessageId::FreeTypeFileShort},
    {FT_Err_Invalid_Stream_Read, MessageId::FreeTypeFileShort},
    {FT_Err_Invalid_Stream_Operation, MessageId::FreeTypeFileShort},
    {FT_Err_Invalid_Frame_Operation, MessageId::FreeTypeFileShort},
    {FT_Err_Invalid_Frame_Read, MessageId::FreeTypeFileShort},
    {FT_Err_Invalid_Glyph_Index, MessageId::FreeTypeDamagedGlyph},
    {FT_Err_Invalid_Glyph_Format, MessageId::FreeTypeDamagedGlyph},
    {FT_Err_Invalid_Outline, MessageId::FreeTypeDamagedGlyph},
    {FT_Err_Invalid_Composite, MessageId::FreeTypeDamagedGlyph},
    {FT_Err_Too_Many_Hints, MessageId::FreeTypeDamagedGlyph},
    {FT_Err_Glyph_Too_Big, MessageId::FreeTypeDamagedGlyph},
    {FT_Err_Invalid_Opcode, MessageId::FreeTypeHinting},
    {FT_Err_Too_Few_Arguments, MessageId::FreeTypeHinting},
    {FT_Err_Stack_Overflow, MessageId::FreeTypeHinting},
    {FT_Err_Code_Overflow, MessageId::FreeTypeHinting},
    {FT_Err_Bad_Argument, MessageId::FreeTypeHinting},
    {FT_Err_Divide_By_Zero, MessageId::FreeTypeHinting},
    {FT_Err_Invalid_Reference, MessageId::FreeTypeHinting},
    {FT_Err_Debug_OpCode, MessageId::FreeTypeHinting},
    {FT_Err_ENDF_In_Exec_Stream, MessageId::FreeTypeHinting},
    {FT_Err_Nested_DEFS, MessageId::FreeTypeHinting},
    {FT_Err_Invalid_CodeRange, MessageId::FreeTypeHinting},
    {FT_Err_Execution_Too_Long, MessageId::FreeTypeHinting},
    {FT_Err_Too_Many_Function_Defs, MessageId::FreeTypeHinting},
    {FT_Err_Too_Many_Instruction_Defs, MessageId::FreeTypeHinting},
    {FT_Err_Invalid_PPem, MessageId::FreeTypeHinting},
    {FT_Err_DEF_In_Glyf_Bytecode, MessageId::FreeTypeHinting},
    {FT_Err_Stack_Underflow, MessageId::FreeTypeHinting},
    {FT_Err_Syntax_Error, MessageId::FreeTypeHinting},
    {FT_Err_Invalid_Pixel_Size, MessageId::FreeTypePixelSize},
    {FT_Err_Out_Of_Memory, MessageId::FreeTypeOutOfMemory},
};

// FreeType's reason for refusing, as a message naming the error code ("0x03").
Message FreeTypeRefusal(FT_Error error) {
  const FT_Error base = FT_ERROR_BASE(error);
  MessageId id = MessageId::FreeTypeError;
  for (const FreeTypeReason& reason : kFreeTypeReasons) {
    if (reason.error == base) id = reason.id;
  }
  char code[8];
  std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(base));
  return {id, {code}};
}

// The library and the face it opened, released together.
struct OpenFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;

  OpenFace() = default;
  OpenFace(const OpenFace&) = delete;
  OpenFace& operator=(const OpenFace&) = delete;
  ~OpenFace() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

// The rows from the size's ascender to its descender, each rounded by FreeType.
int LineHeight(FT_Face face) {
  return static_cast<int>(face->size->metrics.ascender / 64 - face->size->metrics.descender / 64);
}

// The largest side of a glyph's bitmap: four times the largest cell.
constexpr unsigned kMaxGlyphSide = 4 * kMaxCellSide;

// One rendered glyph: its ink within the window of bitmap pixels that can fall in a cell, where
// that window goes in the cell, and how much ink the whole bitmap has.
struct RenderedGlyph {
  bool present = false;  // the font has the character
  int column = 0;        // the cell column and row of the window's top-left pixel
  int row = 0;
  int width = 0;  // of the window
  int rows = 0;
  int advance = 0;              // whole pixels
  int64_t ink = 0;              // pixels of ink in the whole bitmap
  std::vector<uint8_t> window;  // 1 for ink, row by row from the top
};

// Whether pixel x of a bitmap row is ink: set for a monochrome bitmap, at least `threshold`
// (of 255) for a grey one. FreeType renders only these depths without colour.
bool IsInk(const FT_Bitmap& bitmap, const unsigned char* row, int x, int threshold) {
  switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
      return ((row[x >> 3] >> (7 - (x & 7))) & 1) != 0;
    case FT_PIXEL_MODE_GRAY2:
      return ((row[x >> 2] >> (6 - 2 * (x & 3))) & 3) * 85 >= threshold;
    case FT_PIXEL_MODE_GRAY4:
      return ((row[x >> 1] >> (4 - 4 * (x & 1))) & 15) * 17 >= threshold;
    case FT_PIXEL_MODE_GRAY:
      return row[x] >= threshold;
    default:
      return false;
  }
}

// The pixels of ink in one bitmap row: a byte at a time for the depths FreeType renders, whose
// bitmaps may be far larger than any cell.
int64_t RowInk(const FT_Bitmap& bitmap, const unsigned char* row, int width, int threshold) {
  int64_t ink = 0;
  if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
    for (int x = 0; x < width; x += 8) {
      unsigned byte = row[x >> 3];
      if (width - x < 8) byte &= 0xFF00u >> (width - x);  // the bits past the width
      while (byte != 0) {
        byte &= byte - 1;
        ++ink;
      }
    }
  } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
    for (int x = 0; x < width; ++x) ink += row[x] >= threshold;
  } else {
    for (int x = 0; x < width; ++x) ink += IsInk(bitmap, row, x, threshold);
  }
  return ink;
}

// Takes the glyph in the slot: its ink, and the part of it that can fall in cells `height`
// high (and at most 255 pixels wide, or `width` when it is known) with the baseline at row
// `ascender`.
void TakeBitmap(const FT_GlyphSlotRec& slot, int threshold, int ascender, int width, int height,
                RenderedGlyph* glyph) {
  const FT_Bitmap& bitmap = slot.bitmap;
  const int bitmapWidth = static_cast<int>(bitmap.width);
  const int bitmapRows = static_cast<int>(bitmap.rows);
  glyph->present = true;
  // Hinted, FreeType gives the advance in whole pixels already; rounded to the nearest pixel
  // where it does not.
  glyph->advance = static_cast<int>((slot.advance.x + 32) >> 6);
  // The window: bitmap columns x0.. and rows y0.. that land in columns 0..width-1 and rows
  // 0..height-1 of a cell.
  const int left = slot.bitmap_left;
  const int top = ascender - slot.bitmap_top;
  const int x0 = std::max(0, -left);
  const int y0 = std::max(0, -top);
  glyph->column = left + x0;
  glyph->row = top + y0;
  glyph->width = std::max(0, std::min(bitmapWidth - x0, width - glyph->column));
  glyph->rows = std::max(0, std::min(bitmapRows - y0, height - glyph->row));
  glyph->window.assign(static_cast<size_t>(glyph->width) * glyph->rows, 0);
  glyph->ink = 0;
  // A negative pitch stores the rows from the bottom up.
  const int pitch = bitmap.pitch;
  for (int y = 0; y < bitmapRows; ++y) {
    const int stored = pitch >= 0 ? y : bitmapRows - 1 - y;
    const unsigned char* row =
        bitmap.buffer + static_cast<ptrdiff_t>(stored) * (pitch >= 0 ? pitch : -pitch);
    glyph->ink += RowInk(bitmap, row, bitmapWidth, threshold);
    if (y < y0 || y >= y0 + glyph->rows) continue;
    uint8_t* kept = glyph->window.data() + static_cast<size_t>(y - y0) * glyph->width;
    for (int x = 0; x < glyph->width; ++x) kept[x] = IsInk(bitmap, row, x0 + x, threshold);
  }
}

// The size when none is given: the largest whose cells fit `height`; 0 when none does.
int FittingPixelSize(FT_Face face, int height) {
  for (int size = kMaxPixelSize; size >= kMinPixelSize; --size) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) == 0 &&
        LineHeight(face) <= height) {
      return size;
    }
  }
  return 0;
}

// Opens face `index` of the file with its Unicode character map. 0, or -1 with the reasons in
// *messages.
int OpenTrueTypeFace(const uint8_t* data, size_t size, int index, OpenFace* open,
                     FontMessages* messages) {
  FT_Error error = FT_Init_FreeType(&open->library);
  if (error == 0) {
    // Face -1 opens nothing but says how many faces there are.
    error = FT_New_Memory_Face(open->library, data, static_cast<FT_Long>(size), -1, &open->face);
  }
  if (error != 0) {
    messages->push_back(FreeTypeRefusal(error));
    return -1;
  }
  const FT_Long faces = open->face->num_faces;
  FT_Done_Face(open->face);
  open->face = nullptr;
  if (index >= faces) {
    messages->push_back(
        {MessageId::TrueTypeNoFace, {std::to_string(index), std::to_string(faces)}});
    return -1;
  }
  error = FT_New_Memory_Face(open->library, data, static_cast<FT_Long>(size), index, &open->face);
  if (error != 0) {
    messages->push_back(FreeTypeRefusal(error));
    return -1;
  }
  if (FT_Select_Charmap(open->face, FT_ENCODING_UNICODE) != 0) {
    messages->push_back({MessageId::TrueTypeNoUnicode, {}});
    return -1;
  }
  return 0;
}

// A character as a glyph refused is named by it: "U+00B0".
std::string CharacterName(uint32_t character) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(character));
  return text;
}

// The first bytes of a file, as hexadecimal pairs.
std::string LeadingBytes(const uint8_t* data, size_t size) {
  std::string text;
  for (size_t i = 0; i < size && i < 4; ++i) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%02X", data[i]);
    text += (i > 0 ? " " : "") + std::string(pair);
  }
  return text.empty() ? "nothing" : text;
}

}  // namespace

bool LooksLikeTrueType(const uint8_t* data, size_t size) {
  if (size < 4) return false;
  static constexpr char kTags[][5] = {{0, 1, 0, 0, 0}, "OTTO", "true", "ttcf"};
  for (const char* tag : kTags) {
    if (std::memcmp(data, tag, 4) == 0) return true;
  }
  return false;
}

int ReadTrueTypeFont(const uint8_t* data, size_t size, const OutlineRendering& rendering,
                     CellSize cell, const FontLayout& layout, const CodePlan& plan, Font* font,
                     FontMessages* messages, FontMessages* warnings) {
  if (!LooksLikeTrueType(data, size)) {
    messages->push_back({MessageId::TrueTypeNotSfnt, {LeadingBytes(data, size)}});
    return -1;
  }
  if (rendering.pixelSize == 0 && !cell.Given()) {
    messages->push_back({MessageId::TrueTypeNeedsSize, {}});
    return -1;
  }
  OpenFace open;
  if (OpenTrueTypeFace(data, size, rendering.face, &open, messages) != 0) return -1;
  FT_Face face = open.face;

  int pixelSize = rendering.pixelSize;
  if (pixelSize == 0) {
    pixelSize = FittingPixelSize(face, cell.height);
    if (pixelSize == 0) {
      messages->push_back({MessageId::TrueTypeNoSizeFits, {std::to_string(cell.height)}});
      return -1;
    }
  }
  FT_Error error = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  if (error != 0) {
    messages->push_back(FreeTypeRefusal(error));
    return -1;
  }
  const int ascender = static_cast<int>(face->size->metrics.ascender / 64);

  // The font's own hinting (and its bitmaps of this size, where it has them); no auto-hinter
  // stands in for a font without hinting.
  // Loaded first and rendered once the bitmap's size is known, as FT_LOAD_RENDER would render it.
  const FT_Int32 flags =
      FT_LOAD_NO_AUTOHINT | (rendering.antialias ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
  const FT_Render_Mode mode = rendering.antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO;
  const int threshold = rendering.antialias ? rendering.threshold : OutlineRendering().threshold;
  // Numbered, the range's codes are the code points rendered; by character, the characters
  // the range's codes want, each rendered once. Either way the cells are sized by the glyphs
  // of the codes written, so that `--charset unicode` gives the bytes of the code points.
  std::vector<uint32_t> characters;
  for (int code = layout.first; code <= layout.last; ++code) {
    const uint32_t character = plan.byCharacter() ? plan.Wanted(code) : static_cast<uint32_t>(code);
    if (!plan.byCharacter() || character != kNoCharacter) characters.push_back(character);
  }
  if (plan.byCharacter()) {
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
  }
  std::vector<RenderedGlyph> glyphs(characters.size());
  std::vector<int> missing;
  int widest = 0;
  for (size_t i = 0; i < characters.size(); ++i) {
    const uint32_t character = characters[i];
    // A glyph is named by its code when codes are its code points, else by its character.
    const std::string named = plan.byCharacter() ? CharacterName(character) : CodeText(character);
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(character));
    if (index == 0) {
      missing.push_back(static_cast<int>(character));
      continue;
    }
    error = FT_Load_Glyph(face, index, flags);
    FT_GlyphSlot slot = face->glyph;
    if (error == 0 && slot->format != FT_GLYPH_FORMAT_BITMAP) {
      // A damaged font's glyph can be millions of pixels a side; no real one comes near this.
      if (slot->bitmap.width > kMaxGlyphSide || slot->bitmap.rows > kMaxGlyphSide) {
        messages->push_back({MessageId::TrueTypeGlyphTooLarge,
                             {named, std::to_string(slot->bitmap.width),
                              std::to_string(slot->bitmap.rows), std::to_string(kMaxGlyphSide)}});
        return -1;
      }
      error = FT_Render_Glyph(slot, mode);
    }
    if (error != 0) {
      messages->push_back({MessageId::TrueTypeGlyphRefused, {named}});
      messages->push_back(FreeTypeRefusal(error));
      return -1;
    }
    TakeBitmap(*slot, threshold, ascender, cell.Given() ? cell.width : kMaxCellSide,
               cell.Given() ? cell.height : LineHeight(face), &glyphs[i]);
    if (glyphs[i].advance > widest) widest = glyphs[i].advance;
  }

  const CellSize cells = cell.Given() ? cell : CellSize{widest, LineHeight(face)};
  if (cells.width < kMinCellSide || cells.width > kMaxCellSide || cells.height < kMinCellSide ||
      cells.height > kMaxCellSide) {
    messages->push_back(
        {MessageId::TrueTypeCellSize, {std::to_string(cells.width), std::to_string(cells.height)}});
    return -1;
  }
  if (!CellsFit(cells, plan.count())) {
    const size_t bytes = static_cast<size_t>((cells.width + 7) / 8) * cells.height *
                         static_cast<size_t>(plan.count());
    messages->push_back({MessageId::FontCellsTooLarge,
                         {std::to_string(plan.count()), std::to_string(cells.width),
                          std::to_string(cells.height), std::to_string(bytes)}});
    return -1;
  }
  Font read;
  GlyphPlacer placer(plan, &read);
  read.Resize(cells.width, cells.height);
  // Every code starts as one without a glyph: no box, the cell's width on.
  GlyphMetrics none;
  none.advance = cells.width;
  read.metrics.assign(static_cast<size_t>(read.count), none);
  std::vector<std::pair<int, int64_t>> cut;  // (code, pixels of ink lost), said in code order
  for (size_t i = 0; i < characters.size(); ++i) {
    const RenderedGlyph& glyph = glyphs[i];
    if (!glyph.present) continue;
    // The rendered advance, and the part of the bitmap that lies in the cell as the box.
    GlyphMetrics metrics;
    metrics.advance = glyph.advance;
    const int boxWidth = std::min(glyph.width, cells.width - glyph.column);
    if (boxWidth > 0 && glyph.rows > 0) {
      metrics.left = glyph.column;
      metrics.top = glyph.row;
      metrics.width = boxWidth;
      metrics.height = glyph.rows;
    }
    for (int code : placer.CodesOf(characters[i], &characters[i], 1)) {
      read.metrics[static_cast<size_t>(code - read.first)] = metrics;
      int64_t kept = 0;
      for (int y = 0; y < glyph.rows; ++y) {
        for (int x = 0; x < glyph.width && glyph.column + x < cells.width; ++x) {
          if (glyph.window[static_cast<size_t>(y) * glyph.width + x] == 0) continue;
          read.SetPixel(code, glyph.column + x, glyph.row + y, true);
          ++kept;
        }
      }
      // What is cut is said of the codes written.
      if (glyph.ink > kept && code >= layout.first && code <= layout.last) {
        cut.emplace_back(code, glyph.ink - kept);
      }
    }
  }
  std::sort(cut.begin(), cut.end());
  for (const auto& [code, lost] : cut) {
    if (warnings != nullptr) {
      warnings->push_back({MessageId::TrueTypeInkCut,
                           {CodeText(static_cast<uint32_t>(code)), std::to_string(lost)}});
    }
  }
  placer.Finish();
  // The baseline at the ascender's row, the pen's origin at the cell's left edge, the line the
  // size's height.
  read.ascent = ascender;
  read.originX = 0;
  read.lineHeight = static_cast<int>(face->size->metrics.height / 64);
  *font = std::move(read);
  // By character, the conversion names the codes whose character the font lacks.
  if (!plan.byCharacter() && !missing.empty() && warnings != nullptr) {
    std::string named;
    for (size_t i = 0; i < missing.size() && i < 8; ++i) {
      named += (i > 0 ? ", " : "") + CodeText(static_cast<uint32_t>(missing[i]));
    }
    if (missing.size() > 8) named += ", ...";
    warnings->push_back({MessageId::TrueTypeMissing, {std::to_string(missing.size()), named}});
  }
  return 0;
}

}  // namespace pixmora
