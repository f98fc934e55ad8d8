#include "core/output_format.h"

#include <iterator>
#include <memory>
#include <vector>

#include "core/conversion.h"
#include "core/model/code_plan.h"
#include "core/settings.h"
#include "core/strip/numbered_listing.h"
#include "core/writers/asm_writer.h"
#include "core/writers/bdf_writer.h"
#include "core/writers/bin_writer.h"
#include "core/writers/bmp_writer.h"
#include "core/writers/font_source.h"
#include "core/writers/gfx_writer.h"
#include "core/writers/ihex_writer.h"
#include "core/writers/psf_writer.h"
#include "core/writers/u8x8_writer.h"

namespace pixmora {

namespace {

// The C array's source, or its numbered listing (of an 8 x 8 font only: the conversion refuses
// any other before this).
int WriteC(const Font& font, const ConversionOptions& options, std::string* out,
           std::string* error) {
  if (options.kind != OutputKind::Listing) {
    WriteFontSource(font, options.layout, options.notation, options.declaration, out);
    return 0;
  }
  std::unique_ptr<FontSourceText> source = NewText<FontSourceText>();
  std::unique_ptr<NumberedListing> listing = NewText<NumberedListing>();
  if (WriteFontSource(font, options.layout, options.notation, options.declaration, source.get()) !=
          0 ||
      BuildNumberedListing(*source, listing.get()) != 0) {
    *error = kTextTooLong;
    return -1;
  }
  out->assign(listing->bytes, listing->length);
  return 0;
}

// The source's length; a listing is no longer than its text's capacity, far below the limit.
size_t CLength(const Font& font, const ConversionOptions& options) {
  return FontSourceLength(font.Size(), options.layout, options.notation, options.declaration);
}

int WriteBin(const Font& font, const ConversionOptions& options, std::string* out,
             std::string* /*error*/) {
  WriteBinImage(font, options.layout, out);
  return 0;
}

size_t BinLength(const Font& font, const ConversionOptions& options) {
  return static_cast<size_t>(options.layout.Count()) * StoredCellBytes(font.Size(), options.layout);
}

int WriteBmp(const Font& font, const ConversionOptions& options, std::string* out,
             std::string* /*error*/) {
  // Cell n is code n while the range stays within 0-255; past it, cell i is the range's code
  // first + i (the settings check keeps such a range to 256 codes).
  const CodePlan codes = CodePlan::Numbered(options.layout);
  std::vector<uint8_t> bitmap = WriteBmpFont(font, options.sheet, codes.first(), codes.last());
  out->assign(bitmap.begin(), bitmap.end());
  return 0;
}

size_t BmpLength(const Font& font, const ConversionOptions& options) {
  return BmpFontLength(font.Size(), options.sheet);
}

int WriteHex(const Font& font, const ConversionOptions& options, std::string* out,
             std::string* error) {
  if (WriteIhex(font, options.layout, options.base, out) == 0) return 0;
  *error = "the " + std::to_string(BinLength(font, options)) +
           " bytes would run past address 0xFFFFFFFF";
  return -1;
}

size_t HexLength(const Font& font, const ConversionOptions& options) {
  return IntelHexLength(BinLength(font, options), options.base);
}

template <AsmDialect kDialect>
bool AsmLabel(std::string_view name) {
  return IsAsmLabel(kDialect, name);
}

template <AsmDialect kDialect>
bool AsmSection(std::string_view section) {
  return IsAsmSection(kDialect, section);
}

template <AsmDialect kDialect>
size_t AsmLength(const Font& font, const ConversionOptions& options) {
  return AsmTableLength(font.Size(), options.layout, kDialect, options.declaration, options.pic18);
}

template <AsmDialect kDialect>
int WriteAsmTable(const Font& font, const ConversionOptions& options, std::string* out,
                  std::string* /*error*/) {
  WriteAsm(font, options.layout, kDialect, options.declaration, options.pic18, out);
  return 0;
}

int WriteU8x8(const Font& font, const ConversionOptions& options, std::string* out,
              std::string* /*error*/) {
  WriteU8x8Font(font, options.layout, options.declaration, out);
  return 0;
}

size_t U8x8Length(const Font& font, const ConversionOptions& options) {
  return U8x8TextLength(font.Size(), options.layout, options.declaration);
}

// The next multiple of a tile's side from `side`.
int WholeTiles(int side) { return (side + kU8x8TileSide - 1) / kU8x8TileSide * kU8x8TileSide; }

// Codes that fit the header's bytes; then, with the cells known, sides of whole tiles (naming
// the next cells that are, which --size places the font in) and a font within u8x8's 16-bit
// offsets (naming how many codes of that size fit).
int CheckU8x8(CellSize size, const Font* /*font*/, const ConversionOptions& options,
              Message* error) {
  if (options.layout.last > kU8x8LastCode) {
    const SettingRow& range = *FindSetting("range");
    *error = {MessageId::U8x8CodesPast255,
              {std::string("--") + range.key, range.label,
               CodeText(static_cast<uint32_t>(options.layout.last))}};
    return -1;
  }
  if (!size.Given()) return 0;
  const std::string cells = std::to_string(size.width) + "x" + std::to_string(size.height);
  if (size.width % kU8x8TileSide != 0 || size.height % kU8x8TileSide != 0) {
    const CellSize tiles = {WholeTiles(size.width), WholeTiles(size.height)};
    if (tiles.width > kMaxCellSide || tiles.height > kMaxCellSide) {
      *error = {MessageId::U8x8CellsPastTiles, {cells}};
    } else {
      *error = {MessageId::U8x8CellsNotTiles,
                {cells, std::to_string(tiles.width) + "x" + std::to_string(tiles.height)}};
    }
    return -1;
  }
  const size_t bytes = U8x8FontBytes(size, options.layout);
  if (bytes > kU8x8MaxBytes) {
    FontLayout one = options.layout;
    one.last = one.first;
    const size_t perCode = U8x8FontBytes(size, one) - kU8x8HeaderBytes;
    *error = {MessageId::U8x8FontTooLarge,
              {std::to_string(options.layout.Count()), cells, std::to_string(bytes),
               std::to_string((kU8x8MaxBytes - kU8x8HeaderBytes) / perCode)}};
    return -1;
  }
  return 0;
}

int WritePsf(const Font& font, const ConversionOptions& options, std::string* out,
             std::string* /*error*/) {
  WritePsfFont(font, options.layout, out);
  return 0;
}

size_t PsfLength(const Font& font, const ConversionOptions& options) {
  return PsfFileLength(font, options.layout);
}

int WriteGfx(const Font& font, const ConversionOptions& options, std::string* out,
             std::string* /*error*/) {
  WriteGfxFont(font, options.layout, options.metrics, options.declaration, out);
  return 0;
}

// A GFX font is a few hundred kilobytes at most (16-bit offsets): its length is its text's.
size_t GfxLength(const Font& font, const ConversionOptions& options) {
  std::string text;
  WriteGfxFont(font, options.layout, options.metrics, options.declaration, &text);
  return text.size();
}

// The glyphs' fields, once the font is read.
int CheckGfx(CellSize /*size*/, const Font* font, const ConversionOptions& options,
             Message* error) {
  return font == nullptr ? 0 : CheckGfxFont(*font, options.layout, options.metrics, error);
}

int WriteBdf(const Font& font, const ConversionOptions& options, std::string* out,
             std::string* /*error*/) {
  WriteBdfFont(font, options.layout, options.metrics, options.declaration.name, out);
  return 0;
}

// A BDF file is about twice its cells' bytes: its length is its text's.
size_t BdfLength(const Font& font, const ConversionOptions& options) {
  std::string text;
  WriteBdfFont(font, options.layout, options.metrics, options.declaration.name, &text);
  return text.size();
}

// Each assembler's own extension: GNU as and ca65 take .s, sdas and gpasm .asm.
constexpr OutputFormatInfo kOutputFormatRows[] = {
    {OutputFormat::C, "c", "C source of the array, as the dialog saves it", "c",
     kUsesCSource | kUsesProgmem | kUsesHeaderFile | kUsesName | kUsesByteLayout, true, nullptr,
     nullptr, nullptr, WriteC, CLength, nullptr},
    {OutputFormat::Bin, "bin", "the stored bytes alone, a ROM image", "bin",
     kWritesBytes | kUsesByteLayout, false, nullptr, nullptr, nullptr, WriteBin, BinLength,
     nullptr},
    {OutputFormat::Bmp, "bmp", "1-bit BMP: the strip the dialog loads, or a 16 x 16 sheet", "bmp",
     kWritesBytes | kUsesSheetLayout | kUsesByteLayout, false, nullptr, nullptr, nullptr, WriteBmp,
     BmpLength, nullptr},
    {OutputFormat::Ihex, "ihex", "Intel HEX records of the stored bytes", "hex",
     kUsesBase | kUsesByteLayout, false, nullptr, nullptr, nullptr, WriteHex, HexLength, nullptr},
    {OutputFormat::AsmGnu, "asm-gnu", "GNU as table: avr-as, arm-none-eabi-as", "s",
     kUsesProgmem | kUsesSection | kUsesHeaderFile | kUsesName | kUsesByteLayout, true, nullptr,
     AsmLabel<AsmDialect::Gnu>, AsmSection<AsmDialect::Gnu>, WriteAsmTable<AsmDialect::Gnu>,
     AsmLength<AsmDialect::Gnu>, nullptr},
    {OutputFormat::AsmSdas, "asm-sdas", "SDCC's sdas8051 and sdasz80 table", "asm",
     kUsesSection | kUsesHeaderFile | kUsesName | kUsesByteLayout, true, "__code",
     AsmLabel<AsmDialect::Sdas>, AsmSection<AsmDialect::Sdas>, WriteAsmTable<AsmDialect::Sdas>,
     AsmLength<AsmDialect::Sdas>, nullptr},
    {OutputFormat::AsmGpasm, "asm-gpasm", "gputils' gpasm table for PIC", "asm",
     kUsesPic18 | kUsesName | kUsesByteLayout, true, nullptr, AsmLabel<AsmDialect::Gpasm>,
     AsmSection<AsmDialect::Gpasm>, WriteAsmTable<AsmDialect::Gpasm>, AsmLength<AsmDialect::Gpasm>,
     nullptr},
    {OutputFormat::AsmCa65, "asm-ca65", "cc65's ca65 table for 6502", "s",
     kUsesSection | kUsesName | kUsesByteLayout, true, nullptr, AsmLabel<AsmDialect::Ca65>,
     AsmSection<AsmDialect::Ca65>, WriteAsmTable<AsmDialect::Ca65>, AsmLength<AsmDialect::Ca65>,
     nullptr},
    {OutputFormat::U8x8, "u8x8", "u8g2's u8x8 font of 8 x 8 tiles, a header file", "h",
     kUsesProgmem | kUsesName, true, nullptr, nullptr, nullptr, WriteU8x8, U8x8Length, CheckU8x8},
    {OutputFormat::Psf, "psf", "PSF 2 console font, as setfont loads it", "psf", kWritesBytes,
     false, nullptr, nullptr, nullptr, WritePsf, PsfLength, nullptr},
    // Adafruit GFX's own fonts cover the printable ASCII codes.
    {OutputFormat::Gfx, "gfx", "Adafruit GFX font header: proportional glyphs (GFXfont)", "h",
     kUsesProgmem | kUsesName | kUsesMetrics, true, nullptr, nullptr, nullptr, WriteGfx, GfxLength,
     CheckGfx, 0x20, 0x7E},
    // The font's name is its family's; the codes are those of the font read.
    {OutputFormat::Bdf, "bdf", "BDF 2.1 font, as bdftopcf and other font tools read it", "bdf",
     kUsesName | kUsesMetrics, false, nullptr, nullptr, nullptr, WriteBdf, BdfLength, nullptr},
};

}  // namespace

const TableRows<OutputFormatInfo> kOutputFormats = {kOutputFormatRows,
                                                    std::size(kOutputFormatRows)};

const OutputFormatInfo& FormatInfo(OutputFormat format) {
  for (const OutputFormatInfo& info : kOutputFormats) {
    if (info.format == format) return info;
  }
  return kOutputFormats[0];
}

const OutputFormatInfo* FindOutputFormat(std::string_view name) {
  for (const OutputFormatInfo& info : kOutputFormats) {
    if (name == info.name) return &info;
  }
  return nullptr;
}

}  // namespace pixmora
