#include "tests/reference_model.h"

#include <cstdio>

namespace pixmora_test {

using pixmora::DataOrder;
using pixmora::Notation;

std::vector<pixmora::FontLayout> EveryLayout() {
  std::vector<pixmora::FontLayout> layouts;
  for (DataOrder order : {DataOrder::RowsFromTop, DataOrder::RowsFromBottom,
                          DataOrder::ColumnsFromLeft, DataOrder::ColumnsFromRight}) {
    for (pixmora::BitOrder bitOrder : {pixmora::BitOrder::MsbFirst, pixmora::BitOrder::LsbFirst}) {
      for (bool invert : {false, true}) {
        pixmora::FontLayout layout;
        layout.order = order;
        layout.bitOrder = bitOrder;
        layout.invert = invert;
        layouts.push_back(layout);
      }
    }
  }
  return layouts;
}

std::string LayoutName(const pixmora::FontLayout& layout) {
  return "order " + std::to_string(static_cast<int>(layout.order)) +
         (layout.bitOrder == pixmora::BitOrder::LsbFirst ? " lsb-first" : " msb-first") +
         (layout.invert ? " inverted" : "");
}

uint8_t ReferenceByte(const BitmapBuilder& bitmap, int code, int k, DataOrder order, bool lsbFirst,
                      bool invert) {
  int value = 0;
  for (int along = 0; along < 8; ++along) {
    bool set = false;
    switch (order) {
      case DataOrder::RowsFromTop:
        set = bitmap.Pixel(code, along, k);
        break;
      case DataOrder::RowsFromBottom:
        set = bitmap.Pixel(code, along, 7 - k);
        break;
      case DataOrder::ColumnsFromLeft:
        set = bitmap.Pixel(code, k, along);
        break;
      case DataOrder::ColumnsFromRight:
        set = bitmap.Pixel(code, 7 - k, along);
        break;
    }
    if (set != invert) value |= lsbFirst ? 1 << along : 0x80 >> along;
  }
  return static_cast<uint8_t>(value);
}

std::string ReferenceSource(const BitmapBuilder& bitmap, const ReferenceSettings& settings) {
  std::string text =
      "/*****************************************/\r\n"
      "/* \x81\x40\x82\x57\x82\x98\x82\x57\x81\x40\x83\x74\x83\x48\x83\x93\x83\x67\x83\x66\x81"
      "\x5B\x83\x5E\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40*/\r\n"
      "/*    8x8 Font Data                      */\r\n"
      "/*****************************************/\r\n"
      "\r\n";
  if (settings.progmem) text += "#include <avr/pgmspace.h>\r\n";
  if (!settings.headerName.empty()) text += "#include \"" + settings.headerName + "\"\r\n";
  if (settings.progmem || !settings.headerName.empty()) text += "\r\n";
  text += "const ";
  if (!settings.qualifier.empty()) text += settings.qualifier + " ";
  text += "unsigned char " + settings.name + "[" +
          std::to_string(settings.last - settings.first + 1) + " * 8]";
  if (settings.progmem) text += " PROGMEM";
  if (!settings.attribute.empty()) text += " " + settings.attribute;
  text += " = {\r\n";

  char line[64];
  for (int code = settings.first; code <= settings.last; ++code) {
    for (int k = 0; k < 8; ++k) {
      int value =
          ReferenceByte(bitmap, code, k, settings.order, settings.lsbFirst, settings.invert);
      if (settings.notation == Notation::Hexadecimal) {
        std::snprintf(line, sizeof line, "\t0x%02X,", value);
      } else {
        std::string bits = "\t0b";
        for (int bit = 7; bit >= 0; --bit) bits += ((value >> bit) & 1) ? '1' : '0';
        std::snprintf(line, sizeof line, "%s,", bits.c_str());
      }
      text += line;
      if (k == 0) {
        std::snprintf(line, sizeof line, "\t\t/* %02XH", code);
        text += line;
        if (code >= 0x20 && code <= 0x7E) {
          std::snprintf(line, sizeof line, " '%c'", code);
          text += line;
        }
        text += " */";
      }
      text += "\r\n";
    }
    text += "\r\n";
  }
  return text + "};\r\n";
}

testing::AssertionResult SameText(const std::string& actual, const std::string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  size_t from = at < 20 ? 0 : at - 20;
  return testing::AssertionFailure()
         << "lengths " << actual.size() << " and " << expected.size() << ", first difference at "
         << at << ": " << testing::PrintToString(actual.substr(from, 40)) << " instead of "
         << testing::PrintToString(expected.substr(from, 40));
}

}  // namespace pixmora_test
