#include "core/conversion.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "core/hex_listing.h"
#include "core/image_buffer.h"
#include "core/image_check.h"

namespace pixmora {

namespace {

// The hint after the strict checks refused a file: the --from value that would read it, if
// the content is plainly of another format.
void AddFormatHint(const uint8_t* input, size_t size, const ConversionOptions& options,
                   FileMessages* messages) {
  FontFormat format = RecogniseFontFormat(input, size);
  if (format == options.from || format == FontFormat::Auto) return;
  const FontFormatInfo& info = FontFormatOf(format);
  messages->push_back({options.inputName, std::string("this file reads with --from ") + info.name +
                                              " (" + info.description + ")"});
}

std::string HeaderText() {
  std::string text;
  for (int i = 0; i < kHeaderFieldCount; ++i) {
    HeaderField field = static_cast<HeaderField>(i);
    text += HeaderFieldName(field);
    text += ": ";
    // The signature is two bytes of whatever file was given; keep the line printable.
    for (unsigned char c : std::string(FormatHeaderField(field))) {
      if (c >= 0x20 && c < 0x7F) {
        text += static_cast<char>(c);
      } else {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02X", c);
        text += escape;
      }
    }
    text += '\n';
  }
  return text;
}

// Pixels of the layout's codes that are ink once the layout's inversion is applied.
int InkPixels(const Font& font, const FontLayout& layout) {
  int ink = 0;
  for (int code = layout.first; code <= layout.last; ++code) {
    for (uint8_t row : font.glyphs[code].bytes) {
      int set = 0;
      for (int bit = 0; bit < 8; ++bit) set += (row >> bit) & 1;
      ink += layout.invert ? 8 - set : set;
    }
  }
  return ink;
}

// A drawing whose palette has its colours the other way round converts without complaint
// into a font of mostly ink; real character sets are mostly background.
void CheckInkShare(const Font& font, const ConversionOptions& options, FileMessages* warnings) {
  if (options.quiet) return;
  int ink = InkPixels(font, options.layout);
  int pixels = 64 * options.layout.Count();
  if (2 * ink <= pixels) return;
  warnings->push_back({options.inputName,
                       "warning: " + std::to_string(ink) + " of " + std::to_string(pixels) +
                           " pixels are ink: the drawing is probably inverted (black at palette "
                           "index 0?); --invert swaps ink and background, --quiet silences this"});
}

// Reads the input in the format options.from names into *font, with that format's reader or,
// for --from auto, the reader of the format the content is. 0, or -1 with the reasons in
// *refusals.
int ReadInput(const uint8_t* input, size_t size, const ConversionOptions& options,
              MessageLanguage language, Font* font, bool* drawing, FileMessages* refusals) {
  FontFormat format = options.from;
  if (format == FontFormat::Auto) format = RecogniseFontFormat(input, size);
  if (format == FontFormat::Auto) {
    std::string names;
    for (const FontFormatInfo& info : kFontFormats) {
      if (info.recognise == nullptr) continue;
      names += names.empty() ? "" : ", ";
      names += info.name;
    }
    refusals->push_back(
        {options.inputName, "not a font file of a format --from auto recognises (" + names + ")"});
    return -1;
  }
  const FontFormatInfo& info = FontFormatOf(format);
  *drawing = info.picture;
  FontMessages messages;
  if (info.read(input, size, options.layout, language, font, &messages) != 0) {
    for (const std::string& line : messages) refusals->push_back({options.inputName, line});
    // A file named as loaded like the dialog's may plainly be of another format.
    if (info.loadsImage && options.from == format) AddFormatHint(input, size, options, refusals);
    return -1;
  }
  return 0;
}

constexpr unsigned kSettingUses[] = {
    kUsesCSource,      // Notation
    kUsesName,         // Name
    kUsesProgmem,      // Progmem
    kUsesCSource,      // Qualifier
    kUsesCSource,      // Attribute
    kUsesHeaderFile,   // HeaderFile
    kUsesBase,         // Base
    kUsesSection,      // Section
    kUsesPic18,        // Pic18
    kUsesSheetLayout,  // SheetLayout
    kUsesCSource,      // Kind
};
static_assert(sizeof kSettingUses / sizeof kSettingUses[0] ==
              static_cast<size_t>(FormatSetting::Kind) + 1);

// A code of a range: decimal, or hexadecimal after 0x; -1 when it is neither, 256 or more
// when it is too large.
int ParseCode(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return -1;
  // Leading zeros do not count towards the few digits that any code up to 255 needs.
  while (text.size() > 1 && text[0] == '0') text.remove_prefix(1);
  if (text.size() > 4) return kGlyphCount;
  int value = 0;
  for (char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return -1;
    value = value * base + digit;
  }
  return value;
}

// Keywords of C (up to C23) and of C++ (up to C++20), none of which can name an array.
constexpr const char* kKeywords[] = {
    "alignas",
    "alignof",
    "and",
    "and_eq",
    "asm",
    "auto",
    "bitand",
    "bitor",
    "bool",
    "break",
    "case",
    "catch",
    "char",
    "char8_t",
    "char16_t",
    "char32_t",
    "class",
    "compl",
    "concept",
    "const",
    "consteval",
    "constexpr",
    "constinit",
    "const_cast",
    "continue",
    "co_await",
    "co_return",
    "co_yield",
    "decltype",
    "default",
    "delete",
    "do",
    "double",
    "dynamic_cast",
    "else",
    "enum",
    "explicit",
    "export",
    "extern",
    "false",
    "float",
    "for",
    "friend",
    "goto",
    "if",
    "inline",
    "int",
    "long",
    "mutable",
    "namespace",
    "new",
    "noexcept",
    "not",
    "not_eq",
    "nullptr",
    "operator",
    "or",
    "or_eq",
    "private",
    "protected",
    "public",
    "register",
    "reinterpret_cast",
    "requires",
    "restrict",
    "return",
    "short",
    "signed",
    "sizeof",
    "static",
    "static_assert",
    "static_cast",
    "struct",
    "switch",
    "template",
    "this",
    "thread_local",
    "throw",
    "true",
    "try",
    "typedef",
    "typeid",
    "typename",
    "typeof",
    "typeof_unqual",
    "union",
    "unsigned",
    "using",
    "virtual",
    "void",
    "volatile",
    "wchar_t",
    "while",
    "xor",
    "xor_eq",
    "_Alignas",
    "_Alignof",
    "_Atomic",
    "_BitInt",
    "_Bool",
    "_Complex",
    "_Decimal128",
    "_Decimal32",
    "_Decimal64",
    "_Generic",
    "_Imaginary",
    "_Noreturn",
    "_Static_assert",
    "_Thread_local",
};

}  // namespace

unsigned FormatSettingUse(FormatSetting setting) {
  return kSettingUses[static_cast<size_t>(setting)];
}

int CheckFormatSettings(const ConversionOptions& options, bool sectionNamed, std::string* error) {
  const OutputFormatInfo& info = FormatInfo(options.format);
  const Declaration& declaration = options.declaration;
  if (info.takesName != nullptr && !info.takesName(declaration.name)) {
    *error = "--name '" + declaration.name + "': not a label of " + info.name;
    return -1;
  }
  if (sectionNamed && info.takesSection != nullptr && !info.takesSection(declaration.section)) {
    *error = "--section '" + declaration.section + "': not a section name of " + info.name;
    return -1;
  }
  uint64_t end = uint64_t{options.base} + static_cast<uint64_t>(options.layout.Count()) * 8;
  if (end > uint64_t{0x100000000}) {
    *error = "option '--base': the " + std::to_string(options.layout.Count() * 8) +
             " bytes would run past address 0xFFFFFFFF";
    return -1;
  }
  return 0;
}

bool IsArrayName(const std::string& name) {
  if (name.empty()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    bool digit = c >= '0' && c <= '9';
    if (!letter && !(digit && i > 0)) return false;
  }
  for (const char* keyword : kKeywords) {
    if (name == keyword) return false;
  }
  return true;
}

bool IsDeclarationWords(const std::string& words) {
  for (unsigned char c : words) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

int ParseCodeRange(const std::string& text, FontLayout* layout, std::string* why) {
  // The dash that separates the codes; a leading one would be a sign, which codes lack.
  size_t dash = text.find('-');
  if (dash == std::string::npos) {
    *why = "must be FIRST-LAST";
    return -1;
  }
  const std::string_view whole = text;
  const std::string_view codes[2] = {whole.substr(0, dash), whole.substr(dash + 1)};
  int values[2];
  for (int i = 0; i < 2; ++i) {
    values[i] = ParseCode(codes[i]);
    if (values[i] < 0) {
      *why = "'" + std::string(codes[i]) + "' is not a decimal or 0x code";
      return -1;
    }
    if (values[i] > kGlyphCount - 1) {
      *why = std::string(codes[i]) + " is outside 0-255";
      return -1;
    }
  }
  if (values[0] > values[1]) {
    *why = "the first code is after the last";
    return -1;
  }
  layout->first = values[0];
  layout->last = values[1];
  return 0;
}

int ParseAddress(const std::string& text, uint32_t* address, std::string* why) {
  std::string_view digits = text;
  uint64_t radix = 10;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    radix = 16;
    digits.remove_prefix(2);
  }
  uint64_t value = 0;
  bool valid = !digits.empty();
  for (char c : digits) {
    int digit = 16;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (radix == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (radix == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (static_cast<uint64_t>(digit) >= radix) valid = false;
    // Past 32 bits it is refused as too large whatever digits follow.
    if (valid && value <= 0xFFFFFFFFu) value = value * radix + static_cast<uint64_t>(digit);
  }
  if (!valid) {
    *why = "not a decimal or 0x address";
    return -1;
  }
  if (value > 0xFFFFFFFFu) {
    *why = "beyond the 32-bit addresses of Intel HEX";
    return -1;
  }
  *address = static_cast<uint32_t>(value);
  return 0;
}

int ConvertReadFont(const Font& font, bool drawing, const ConversionOptions& options,
                    ConversionResult* result) {
  result->text.clear();
  result->header.clear();
  result->refusals.clear();
  result->warnings.clear();
  result->drawing = drawing;
  std::string error;
  if (CheckFormatSettings(options, !options.declaration.section.empty(), &error) != 0) {
    result->refusals.push_back({"", error});
    return -1;
  }
  // A font file's glyphs carry their ink as meant; only a drawing may have it the wrong way
  // round.
  if (drawing) CheckInkShare(font, options, &result->warnings);
  if (options.kind == OutputKind::Preview) return 0;

  const OutputFormatInfo& info = FormatInfo(options.format);
  if (!options.declaration.headerName.empty()) {
    Declaration declared = options.declaration;
    if (info.declaredQualifier != nullptr) declared.qualifier = info.declaredQualifier;
    if (WriteFontHeader(options.layout, declared, &g_fontHeaderText) != 0) {
      result->refusals.push_back({"", kTextTooLong});
      return -1;
    }
    result->header.assign(g_fontHeaderText.bytes, g_fontHeaderText.length);
  }
  std::string why;
  if (info.write(font, options, &result->text, &why) != 0) {
    if (!why.empty()) result->refusals.push_back({"", why});
    return -1;
  }
  return 0;
}

int ConvertFont(const uint8_t* input, size_t size, const ConversionOptions& options,
                MessageLanguage language, ConversionResult* result) {
  result->text.clear();
  result->header.clear();
  result->refusals.clear();
  result->warnings.clear();
  std::string error;
  if (CheckFormatSettings(options, !options.declaration.section.empty(), &error) != 0) {
    result->refusals.push_back({"", error});
    return -1;
  }
  if (options.kind == OutputKind::HexDump || options.kind == OutputKind::Header) {
    LoadImageBytes(input, size);
    ReadHeaderFields();
    if (options.kind == OutputKind::Header) {
      result->text = HeaderText();
    } else {
      BuildHexListing();
      result->text.assign(g_hexListing.bytes, g_hexListing.length);
    }
    return 0;
  }
  bool drawing = true;
  if (ReadInput(input, size, options, language, &result->font, &drawing, &result->refusals) != 0) {
    return -1;
  }
  return ConvertReadFont(result->font, drawing, options, result);
}

}  // namespace pixmora
