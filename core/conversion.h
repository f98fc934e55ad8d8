// One conversion from a font file's bytes to the bytes of an output, over one options value that
// every front end fills in: which reader, then which writer, with which checks and warnings.
// The command-line converter and the page both call ConvertFont; neither decides a byte itself.
#ifndef PIXMORA_CORE_CONVERSION_H_
#define PIXMORA_CORE_CONVERSION_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/bmp_writer.h"
#include "core/declaration.h"
#include "core/font_formats.h"
#include "core/font_model.h"
#include "core/font_source.h"
#include "core/messages.h"
#include "core/output_format.h"

namespace pixmora {

// What is written: the source (or its numbered listing, or a picture of the stored cells) of
// the font, or the hex listing or header fields of the input file itself.
enum class OutputKind { Source, Listing, HexDump, Header, Preview };

struct ConversionOptions {
  FontFormat from = FontFormat::Bmp;  // how the input is read
  OutputFormat format = OutputFormat::C;
  OutputKind kind = OutputKind::Source;
  Notation notation = Notation::Binary;
  FontLayout layout;        // order, bit order, range, inversion
  Declaration declaration;  // name, qualifier, PROGMEM, attribute, header name, section
  uint32_t base = 0;        // ihex: the address of the first byte
  bool pic18 = false;       // asm-gpasm: db for PIC18 table reads
  SheetLayout sheet = SheetLayout::Strip;  // --format bmp: strip or 16 x 16 sheet
  bool quiet = false;                      // no warnings
  std::string inputName;                   // what the messages call the input
};

struct ConversionResult {
  std::string text;       // the output's bytes; empty for the preview
  std::string header;     // the header's text when a header name was given
  Font font;              // the font read (kinds Source, Listing and Preview)
  bool drawing = false;   // the input was a picture (BMP or PNG), not a font file's glyphs
  FileMessages warnings;  // made whether the conversion succeeds or not
  FileMessages refusals;  // why it failed; a message whose file is empty is about the options
};

// Converts `size` bytes of a font file. 0, or -1 with the reasons in result->refusals.
int ConvertFont(const uint8_t* input, size_t size, const ConversionOptions& options,
                MessageLanguage language, ConversionResult* result);

// The output of `font` alone, as ConvertFont makes it once the input is read (kinds Source,
// Listing and Preview). `drawing`: the font came from a picture, which may be drawn inverted.
// 0, or -1 with the reasons in result->refusals.
int ConvertReadFont(const Font& font, bool drawing, const ConversionOptions& options,
                    ConversionResult* result);

// The names of a setting's values, as the command line takes them and the page lists them;
// the first is the default.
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
inline constexpr Choice<SheetLayout> kLayoutChoices[] = {
    {"strip", SheetLayout::Strip},
    {"grid", SheetLayout::Grid},
};

// The settings that mean something only for some output formats.
enum class FormatSetting {
  Notation,
  Name,
  Progmem,
  Qualifier,
  Attribute,
  HeaderFile,
  Base,
  Section,
  Pic18,
  SheetLayout,
  Kind,  // any output kind but the source: listing, hex listing, header fields, preview
};
// The FormatUse bit (kOutputFormats) of the formats that give the setting its meaning.
unsigned FormatSettingUse(FormatSetting setting);
inline bool FormatHasSetting(OutputFormat format, FormatSetting setting) {
  return (FormatInfo(format).uses & FormatSettingUse(setting)) != 0;
}

// Whether the name, section and base suit the format: a label of its assembler, a section it
// can name (when `sectionNamed`), an image that ends within 32-bit addresses. 0, or -1 with
// *error saying which ("--name 'if': not a label of asm-ca65").
int CheckFormatSettings(const ConversionOptions& options, bool sectionNamed, std::string* error);

// Whether `name` can name the array: a C identifier that is no keyword of C or C++.
bool IsArrayName(const std::string& name);
// Whether `words` can go into the declaration as they are: one line of printable text.
bool IsDeclarationWords(const std::string& words);

// "FIRST-LAST", each code decimal or hexadecimal after 0x, into layout->first and ->last.
// 0, or -1 with *why ("the first code is after the last").
int ParseCodeRange(const std::string& text, FontLayout* layout, std::string* why);
// An address, decimal or hexadecimal after 0x, up to 0xFFFFFFFF. 0, or -1 with *why.
int ParseAddress(const std::string& text, uint32_t* address, std::string* why);

}  // namespace pixmora

#endif  // PIXMORA_CORE_CONVERSION_H_
