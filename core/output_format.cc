#include "core/output_format.h"

namespace pixmora {

const OutputFormatInfo kOutputFormats[kOutputFormatCount] = {
    {OutputFormat::C, kUsesCSource | kUsesProgmem | kUsesHeaderFile | kUsesName, "c", "c"},
    {OutputFormat::Bin, kWritesBytes, "bin", "bin"},
    {OutputFormat::Bmp, kWritesBytes | kUsesSheetLayout, "bmp", "bmp"},
    {OutputFormat::Ihex, kUsesBase, "ihex", "hex"},
    {OutputFormat::AsmGnu, kUsesProgmem | kUsesSection | kUsesHeaderFile | kUsesName, "asm-gnu",
     "s"},
    {OutputFormat::AsmSdas, kUsesSection | kUsesHeaderFile | kUsesName, "asm-sdas", "s"},
    {OutputFormat::AsmGpasm, kUsesPic18 | kUsesName, "asm-gpasm", "s"},
    {OutputFormat::AsmCa65, kUsesSection | kUsesName, "asm-ca65", "s"},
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
