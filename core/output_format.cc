#include "core/output_format.h"

namespace pixmora {

const OutputFormatInfo kOutputFormats[kOutputFormatCount] = {
    {OutputFormat::C, "c", kUsesCSource | kUsesProgmem | kUsesHeaderFile | kUsesName,
     "C source (default)"},
    {OutputFormat::Bin, "bin", kWritesBytes, "the glyph bytes alone: a ROM image"},
    {OutputFormat::Bmp, "bmp", kWritesBytes, "the strip bitmap, as --to-bmp"},
    {OutputFormat::Ihex, "ihex", kUsesBase, "the glyph bytes as Intel HEX from --base"},
    {OutputFormat::AsmGnu, "asm-gnu", kUsesProgmem | kUsesSection | kUsesHeaderFile | kUsesName,
     "GNU as (avr-as, arm-none-eabi-as)"},
    {OutputFormat::AsmSdas, "asm-sdas", kUsesSection | kUsesHeaderFile | kUsesName,
     "SDCC's sdas8051 and sdasz80"},
    {OutputFormat::AsmGpasm, "asm-gpasm", kUsesPic18 | kUsesName, "gputils' gpasm for PIC"},
    {OutputFormat::AsmCa65, "asm-ca65", kUsesSection | kUsesName, "cc65's ca65 for 6502"},
};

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

int AsmDialectOf(OutputFormat format, AsmDialect* dialect) {
  switch (format) {
    case OutputFormat::AsmGnu:
      *dialect = AsmDialect::Gnu;
      return 0;
    case OutputFormat::AsmSdas:
      *dialect = AsmDialect::Sdas;
      return 0;
    case OutputFormat::AsmGpasm:
      *dialect = AsmDialect::Gpasm;
      return 0;
    case OutputFormat::AsmCa65:
      *dialect = AsmDialect::Ca65;
      return 0;
    case OutputFormat::C:
    case OutputFormat::Bin:
    case OutputFormat::Bmp:
    case OutputFormat::Ihex:
      break;
  }
  return -1;
}

}  // namespace pixmora
