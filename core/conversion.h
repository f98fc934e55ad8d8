// One conversion from a font file's bytes to the bytes of an output, over one options value that
// every front end fills in through the settings' check (core/settings.h): which reader, then
// which writer, with which warnings. The converter and the dialog call ConvertFont, the page
// ConvertFont to read and ConvertReadFont for each edit; none decides a byte itself.
#ifndef PIXMORA_CORE_CONVERSION_H_
#define PIXMORA_CORE_CONVERSION_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/font_formats.h"
#include "core/messages.h"
#include "core/model/declaration.h"
#include "core/model/font_model.h"
#include "core/model/glyph_metrics.h"
#include "core/model/outline_rendering.h"
#include "core/output_format.h"
#include "core/text/charset_tables.h"
#include "core/writers/bmp_writer.h"
#include "core/writers/font_source.h"

namespace pixmora {

// What is written: the source (or its numbered listing, or a picture of the stored cells) of
// the font, or the hex listing or header fields of the input file itself.
enum class OutputKind { Source, Listing, HexDump, HeaderFields, Preview };

struct ConversionOptions {
  FontFormat from = FontFormat::Bmp;  // how the input is read
  OutputFormat format = OutputFormat::C;
  OutputKind kind = OutputKind::Source;
  Notation notation = Notation::Binary;
  FontLayout layout;         // order, bit order, column bytes, range, inversion
  CellSize cell;             // the cells the font is read into; not given: the source's own
  OutlineRendering outline;  // how an outline font is rendered into those cells
  // Which character each code means, for a font file that says which character each glyph is:
  // the set's, with the map's lines over it (over `unicode` without a set). No set and no map:
  // the codes are numbered as the file numbers its glyphs.
  const CharsetRow* charset = nullptr;
  std::string mapName;  // the map file as the user named it; empty: no map
  std::string mapText;  // its bytes, which the front end reads
  // The character whose glyph fills the codes whose character the font lacks; kNoCharacter:
  // they stay blank.
  uint32_t missing = kNoCharacter;
  Declaration declaration;  // name, qualifier, PROGMEM, attribute, header name, section
  MetricsRule metrics;      // a source of cells alone: its baseline and advances
  uint32_t base = 0;        // ihex: the address of the first byte
  bool pic18 = false;       // asm-gpasm: db for PIC18 table reads
  SheetLayout sheet = SheetLayout::Strip;  // --format bmp: strip or 16 x 16 sheet
  bool quiet = false;                      // no warnings
  std::string inputName;                   // what the messages call the input

  // Whether the codes take the glyphs of their characters rather than the file's numbering.
  bool ByCharacter() const { return charset != nullptr || !mapName.empty(); }
};

struct ConversionResult {
  std::string text;        // the output's bytes; empty for the preview
  std::string headerFile;  // the header file's text when a header name was given
  Font font;               // the font read (kinds Source, Listing and Preview)
  bool drawing = false;    // the input was a picture (BMP or PNG), not a font file's glyphs
  FileMessages warnings;   // made whether the conversion succeeds or not
  FileMessages refusals;   // why it failed; a message whose file is empty is about the options
};

// Converts `size` bytes of a font file; the messages in `words`. 0, or -1 with the reasons in
// result->refusals.
int ConvertFont(const uint8_t* input, size_t size, const ConversionOptions& options,
                MessageWords words, ConversionResult* result);

// The output of `font` alone, as ConvertFont makes it once the input is read (kinds Source,
// Listing and Preview). `drawing`: the font came from a picture, which may be drawn inverted.
// 0, or -1 with the reasons in result->refusals.
int ConvertReadFont(const Font& font, bool drawing, const ConversionOptions& options,
                    MessageWords words, ConversionResult* result);

// The names of a setting's values, as the command line takes them and the page lists them;
// the first is the default. The settings' table takes and checks them.
template <typename Value>
struct Choice {
  const char* name;
  Value value;
};
inline constexpr Choice<DataOrder> kOrderChoices[] = {
    {"rows-from-top", DataOrder::RowsFromTop},
    {"rows-from-bottom", DataOrder::RowsFromBottom},
    {"columns-from-left", DataOrder::ColumnsFromLeft},
    {"columns-from-right", DataOrder::ColumnsFromRight},
};
inline constexpr Choice<BitOrder> kBitOrderChoices[] = {
    {"msb-first", BitOrder::MsbFirst},
    {"lsb-first", BitOrder::LsbFirst},
};
inline constexpr Choice<ColumnBytes> kColumnBytesChoices[] = {
    {"by-page", ColumnBytes::ByPage},
    {"by-column", ColumnBytes::ByColumn},
};
inline constexpr Choice<SheetLayout> kLayoutChoices[] = {
    {"strip", SheetLayout::Strip},
    {"grid", SheetLayout::Grid},
};

}  // namespace pixmora

#endif  // PIXMORA_CORE_CONVERSION_H_
