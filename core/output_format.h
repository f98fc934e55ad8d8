// The formats pixmora-convert writes: one table whose row is the whole of a format (its name,
// its file's extension, the settings it takes, its writer), from which the converter's help and
// checks, the page's menus and downloads, the build function's file names and the tests take
// what they know of formats.
#ifndef PIXMORA_CORE_OUTPUT_FORMAT_H_
#define PIXMORA_CORE_OUTPUT_FORMAT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "core/model/font_messages.h"
#include "core/model/font_model.h"
#include "core/text/table_rows.h"

namespace pixmora {

struct ConversionOptions;

enum class OutputFormat {
  C,
  Bin,
  Bmp,
  Ihex,
  AsmGnu,
  AsmSdas,
  AsmGpasm,
  AsmCa65,
  U8x8,
  Psf,
  Gfx,
  Bdf
};

// What a format takes beyond the font's layout: one bit for each setting that means something
// there, and whether its output is bytes rather than text.
enum FormatUse : unsigned {
  kUsesCSource = 1u << 0,      // the C text and its relatives: notation, listing, hexdump, ...
  kUsesProgmem = 1u << 1,      // a flash section for AVR
  kUsesSection = 1u << 2,      // a section, area or segment named by the user
  kUsesHeaderFile = 1u << 3,   // writes a header file: a C declaration of the same symbol
  kUsesBase = 1u << 4,         // the address of the first byte
  kUsesPic18 = 1u << 5,        // table reads on PIC18 in place of RETLW tables
  kUsesName = 1u << 6,         // the symbol the table is known by
  kWritesBytes = 1u << 7,      // not text: kept away from a terminal
  kUsesSheetLayout = 1u << 8,  // the picture's layout: a strip or a sheet of 16 x 16 cells
  kUsesByteLayout = 1u << 9,   // the user's byte order, bit order and column bytes: formats
                               // whose own layout fixes them have none
  kUsesMetrics = 1u << 10,     // glyphs placed by their boxes and advances: baseline, spacing
};

// Replaces *out with the output of `font` in the format, by settings the validator passed.
// 0, or -1 with the reason in *error.
using FormatWriter = int (*)(const Font& font, const ConversionOptions& options, std::string* out,
                             std::string* error);

// The length of the output the font makes in the format under those settings, found before any
// of it is written.
using FormatLength = size_t (*)(const Font& font, const ConversionOptions& options);

// Whether cells of `size` (0 x 0: not known yet), the font once it is read (null before) and the
// settings suit the format: 0, or -1 with *error saying why ("--range 0-511: ...").
using FormatCheck = int (*)(CellSize size, const Font* font, const ConversionOptions& options,
                            Message* error);

// The most any output may be: larger ones are refused before they are built.
inline constexpr size_t kMaxOutputBytes = size_t{64} << 20;

struct OutputFormatInfo {
  OutputFormat format;
  const char* name;         // as given to --format
  const char* description;  // for the page's menu
  const char* extension;    // of the file written, without the dot, where nothing else names it
  unsigned uses;            // FormatUse bits
  bool source;              // what a firmware's build compiles or assembles, not a file it loads
  // Words C must declare the table with whatever the settings say (8051 code memory, which C
  // reads through __code); nullptr: those of the settings.
  const char* declaredQualifier;
  // Whether a name can be the table's symbol, beyond being a C array's name; nullptr: any.
  bool (*takesName)(std::string_view name);
  // Whether a section can be named; nullptr: any (only formats with kUsesSection are asked).
  bool (*takesSection)(std::string_view section);
  FormatWriter write;
  FormatLength length;
  // What the format refuses of the cells or the settings beyond what every format does; nullptr:
  // nothing. Asked with the settings (the size known when --size gives it) and once the font is
  // read.
  FormatCheck check;
  // The codes written when --range is not given.
  int firstCode = 0;
  int lastCode = kGlyphCount - 1;
};

extern const TableRows<OutputFormatInfo> kOutputFormats;

// The row of a format, and the row named `name` or nullptr.
const OutputFormatInfo& FormatInfo(OutputFormat format);
const OutputFormatInfo* FindOutputFormat(std::string_view name);

}  // namespace pixmora

#endif  // PIXMORA_CORE_OUTPUT_FORMAT_H_
