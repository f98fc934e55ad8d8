/*
 * Turns a list of given settings, each a table row plus its text, into conversion options, and
 * refuses what cannot work. TakeSettings runs each row's handler in the order given; a handler
 * parses its text and writes its field, or builds a refusal naming the setting and the value. Once
 * all the values are good, CheckBetween applies the rules that span several settings, so settings
 * may come in whatever order. The cell-size checks stand outside the unnamed namespace because a
 * cell size may be known only after the font is read. The parsers at the end report through return
 * values and messages, not exceptions.
 */
#include "core/settings.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <vector>

namespace pixmora {

// Reads a code in decimal or, after 0x, hexadecimal: "65" and "0x41" both give 65. There are three
// outcomes: -1 for text that is not a number, kMaxCode + 1 for a number too large, else the code.
// ParseCodeRange relies on the difference to choose its message.
int ParseCode(std::string_view text) {
  int base = 10;
  // The prefix counts only with something after it. A bare "0x" stays decimal, and its x is then
  // refused as a digit.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return -1;
  int value = 0;
  for (char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    // The scan goes on after the value has reached its cap, so a wrong character behind many
    // digits still makes the text no number rather than a number too large.
    if (digit < 0) return -1;
    // Past kMaxCode the value stays there, however many digits follow.
    value = std::min(value * base + digit, kMaxCode + 1);
  }
  return value;
}

namespace {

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

// The setting's two names, the first parameters of each of its refusals: as the converter spells
// it (`spelling`, or "--KEY" when that is empty) and as the page labels its control (the same
// when the page has none).
std::vector<std::string> Names(const SettingRow& row, const std::string& spelling = "") {
  std::string option = spelling.empty() ? std::string("--") + row.key : spelling;
  // Rows without a control on the page, such as quiet, have a null label. The option stands in for
  // it, so a message finds two names whichever row it is about.
  std::string label = row.label != nullptr ? row.label : option;
  return {option, label};
}

// "OPTION 'VALUE': why", the form of every refused value: the setting's names and the value,
// then the reason's own parameters.
Message BadValue(const SettingRow& row, const std::string& value, const Message& why) {
  // The order is option, label, value, then the reason's parameters. For the face setting given
  // "x" that is "--face", "Face", "x" and the allowed range, so a message used as a reason must
  // count its own parameters from the fourth.
  Message message{why.id, Names(row)};
  message.parameters.push_back(value);
  message.parameters.insert(message.parameters.end(), why.parameters.begin(), why.parameters.end());
  return message;
}

}  // namespace

// Checks that the image, placed at the base address, ends within 32-bit addresses. It needs the
// final cell size, so CheckFormatSettings calls it early only when the cells were given. Returns
// 0, or -1 with *error.
int CheckBaseFits(const ConversionOptions& options, CellSize size, Message* error) {
  if ((FormatInfo(options.format).uses & kUsesBase) == 0) return 0;
  const uint64_t bytes =
      static_cast<uint64_t>(options.layout.Count()) * StoredCellBytes(size, options.layout);
  // The sum is made in 64 bits, as in 32 it would wrap to a small number and pass. An image may
  // end exactly at the top: 2048 bytes at 0xFFFFF800 reach 0x100000000 and are accepted, one byte
  // higher they are refused.
  if (uint64_t{options.base} + bytes <= uint64_t{0x100000000}) return 0;
  *error = {MessageId::BasePastEnd, Names(*FindSetting("base"))};
  error->parameters.push_back(std::to_string(bytes));
  return -1;
}

// A listing is made for cells of 8 by 8 pixels alone; the other kinds of output pass whatever the
// size. The refusal carries the size found, such as "8x16".
int CheckListingSize(const ConversionOptions& options, CellSize size, Message* error) {
  if (options.kind != OutputKind::Listing || (size.width == 8 && size.height == 8)) return 0;
  *error = {MessageId::ListingEightByEight, Names(*FindSetting("listing"))};
  error->parameters.push_back(std::to_string(size.width) + "x" + std::to_string(size.height));
  return -1;
}

// The baseline may equal the cell's height but not exceed it: 16 passes in a cell 16 high, 17 does
// not. A baseline left at 0, which TakeBaseline stores for an empty text, passes in a cell of
// whatever height.
int CheckMetricsRule(const ConversionOptions& options, CellSize size, Message* error) {
  if (options.metrics.baseline <= size.height) return 0;
  *error = {MessageId::BaselineOutsideCell, Names(*FindSetting("baseline"))};
  error->parameters.push_back(std::to_string(options.metrics.baseline));
  error->parameters.push_back(std::to_string(size.height));
  return -1;
}

namespace {

// Whether the name, section and base suit the format: a label of its assembler, a section it
// can name (when `sectionNamed`), an image that ends within 32-bit addresses. 0, or -1 with
// *error saying which ("--name 'if': not a label of asm-ca65").
int CheckFormatSettings(const ConversionOptions& options, bool sectionNamed, Message* error) {
  const OutputFormatInfo& info = FormatInfo(options.format);
  const Declaration& declaration = options.declaration;
  // A format without a takesName function adds no rule of its own; the name has then met only the
  // identifier rule of TakeName.
  if (info.takesName != nullptr && !info.takesName(declaration.name)) {
    *error =
        BadValue(*FindSetting("name"), declaration.name, {MessageId::SettingNotLabel, {info.name}});
    return -1;
  }
  // The section is judged only when the user named one, so the value the options start with cannot
  // cause a refusal about a setting nobody gave.
  if (sectionNamed && info.takesSection != nullptr && !info.takesSection(declaration.section)) {
    *error = BadValue(*FindSetting("section"), declaration.section,
                      {MessageId::SettingNotSection, {info.name}});
    return -1;
  }
  // The stored bytes are known here only when --size gives the cells; otherwise the conversion
  // checks them once the font is read.
  if (options.cell.Given()) return CheckBaseFits(options, options.cell, error);
  return 0;
}

// Finds the choice whose name equals the text exactly, case included, and stores its value. The
// array's length is deduced from the table passed in, so a choice added to a table is accepted and
// listed in the refusal without a change here. A refused text leaves *value as it was.
template <typename Value, size_t N>
int TakeChoice(const SettingRow& row, const std::string& text, const Choice<Value> (&choices)[N],
               Value* value, Message* error) {
  for (const Choice<Value>& choice : choices) {
    if (text == choice.name) {
      *value = choice.value;
      return 0;
    }
  }
  *error = BadValue(row, text, {MessageId::SettingNotChoice, {ChoiceNames(choices, "")}});
  return -1;
}

// Words that go into the declaration as they are: one line of printable text.
int TakeWords(const SettingRow& row, const std::string& text, std::string* words, Message* error) {
  // An empty text passes this test, so giving a setting an empty value clears its words.
  if (!IsDeclarationWords(text)) {
    *error = BadValue(row, text, {MessageId::SettingNotWords, {}});
    return -1;
  }
  *words = text;
  return 0;
}

// Hexadecimal and binary write the same field, so when both are given the later one decides. The
// text is ignored, as the setting is a switch.
int TakeHex(const SettingRow&, const std::string&, ConversionOptions* options, Message*) {
  options->notation = Notation::Hexadecimal;
  return 0;
}

int TakeBinary(const SettingRow&, const std::string&, ConversionOptions* options, Message*) {
  options->notation = Notation::Binary;
  return 0;
}

int TakeOrder(const SettingRow& row, const std::string& text, ConversionOptions* options,
              Message* error) {
  return TakeChoice(row, text, kOrderChoices, &options->layout.order, error);
}

int TakeBitOrder(const SettingRow& row, const std::string& text, ConversionOptions* options,
                 Message* error) {
  return TakeChoice(row, text, kBitOrderChoices, &options->layout.bitOrder, error);
}

// Takes the value whatever the order is at this moment, since the order may be given later.
// CheckBetween refuses it afterwards if the order is not one by columns.
int TakeColumnBytes(const SettingRow& row, const std::string& text, ConversionOptions* options,
                    Message* error) {
  return TakeChoice(row, text, kColumnBytesChoices, &options->layout.columnBytes, error);
}

// Empty: the source's own size.
int TakeSize(const SettingRow& row, const std::string& text, ConversionOptions* options,
             Message* error) {
  if (text.empty()) {
    // Puts back the size that counts as not given, which also undoes an earlier size in the same
    // list.
    options->cell = CellSize();
    return 0;
  }
  // The parser says only why the text is wrong; BadValue adds the setting's names and the text.
  // The range and base handlers divide the work in the same way.
  Message why;
  if (ParseCellSize(text, &options->cell, &why) == 0) return 0;
  *error = BadValue(row, text, why);
  return -1;
}

// A whole decimal number within lowest-highest into *value.
int TakeNumber(const SettingRow& row, const std::string& text, int lowest, int highest, int* value,
               Message* error) {
  std::string_view digits = text;
  // Leading zeros aside, more digits than the highest value has is past it whatever they are.
  while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
  // The digit count is limited before the number is built, which keeps the arithmetic below from
  // overflowing. With a highest value of 255, "0255" is stripped to three digits and accepted,
  // "1000" is refused by its length, and "256" has the right length and falls to the range test.
  bool valid = !digits.empty() && digits.size() <= std::to_string(highest).size();
  int number = 0;
  for (char c : digits) {
    // A wrong character ends the adding for good, as valid is not set back to true; signs and
    // spaces are refused this way too.
    if (c < '0' || c > '9') valid = false;
    if (valid) number = number * 10 + (c - '0');
  }
  if (!valid || number < lowest || number > highest) {
    *error = BadValue(row, text,
                      {MessageId::SettingNumberOutside,
                       {std::to_string(lowest) + "-" + std::to_string(highest)}});
    return -1;
  }
  *value = number;
  return 0;
}

int TakeFace(const SettingRow& row, const std::string& text, ConversionOptions* options,
             Message* error) {
  return TakeNumber(row, text, 0, kMaxFaceIndex, &options->outline.face, error);
}

int TakePixelSize(const SettingRow& row, const std::string& text, ConversionOptions* options,
                  Message* error) {
  return TakeNumber(row, text, kMinPixelSize, kMaxPixelSize, &options->outline.pixelSize, error);
}

int TakeAntialias(const SettingRow&, const std::string&, ConversionOptions* options, Message*) {
  options->outline.antialias = true;
  return 0;
}

// The threshold is stored even when antialiasing is off at this point. CheckInputSettings refuses
// the pair once both have had their turn.
int TakeThreshold(const SettingRow& row, const std::string& text, ConversionOptions* options,
                  Message* error) {
  return TakeNumber(row, text, kMinThreshold, kMaxThreshold, &options->outline.threshold, error);
}

int TakeRange(const SettingRow& row, const std::string& text, ConversionOptions* options,
              Message* error) {
  Message why;
  if (ParseCodeRange(text, &options->layout, &why) == 0) return 0;
  *error = BadValue(row, text, why);
  return -1;
}

int TakeCharset(const SettingRow& row, const std::string& text, ConversionOptions* options,
                Message* error) {
  // An empty text means no character set, and clears one given earlier.
  if (text.empty()) {
    options->charset = nullptr;
    return 0;
  }
  options->charset = FindCharset(text.c_str());
  if (options->charset != nullptr) return 0;
  *error = BadValue(row, text, {MessageId::CharsetUnknown, {}});
  return -1;
}

// Keeps the name alone; nothing is opened here, so a wrong name is not noticed at this stage.
int TakeMap(const SettingRow&, const std::string& text, ConversionOptions* options, Message*) {
  options->mapName = text;
  return 0;
}

int TakeMissing(const SettingRow& row, const std::string& text, ConversionOptions* options,
                Message* error) {
  // Cleared first, so that an empty text or a refused one leaves no character standing in from an
  // earlier setting.
  options->missing = kNoCharacter;
  if (text.empty()) return 0;
  const int64_t value = ParseCodePointForm(text);
  // Two things can be wrong, and each has its message: "B0" lacks the U+ form and gives -1, while
  // a well-formed number may still be no character a glyph can have. "U+00B0" passes the first
  // test as 176. At most six hexadecimal digits get here, so the cast to 32 bits loses nothing.
  if (value >= 0 && IsGlyphCharacter(static_cast<uint32_t>(value))) {
    options->missing = static_cast<uint32_t>(value);
    return 0;
  }
  *error = BadValue(
      row, text, {value < 0 ? MessageId::CodePointNotCharacter : MessageId::CodePointOutside, {}});
  return -1;
}

int TakeBaseline(const SettingRow& row, const std::string& text, ConversionOptions* options,
                 Message* error) {
  // 0 is the mark for no baseline given, and it is set before the text is looked at so that an
  // empty text restores it.
  options->metrics.baseline = 0;
  if (text.empty()) return 0;  // under the cell
  return TakeNumber(row, text, kMinCellSide, kMaxCellSide, &options->metrics.baseline, error);
}

int TakeProportional(const SettingRow&, const std::string&, ConversionOptions* options, Message*) {
  options->metrics.proportional = true;
  return 0;
}

int TakeSpacing(const SettingRow& row, const std::string& text, ConversionOptions* options,
                Message* error) {
  return TakeNumber(row, text, kMinSpacing, kMaxSpacing, &options->metrics.spacing, error);
}

// Conditions such as this one sit at the end of a settings row and are asked through
// SettingApplies after all values are taken. Spacing may therefore come before proportional in the
// list.
bool ForProportional(const ConversionOptions& options) { return options.metrics.proportional; }

// Tests the name as an identifier only, since the format may not be known yet; CheckFormatSettings
// adds the format's own label rule. The name is stored even if refused, but then TakeSettings
// fails before that rule is reached.
int TakeName(const SettingRow& row, const std::string& text, ConversionOptions* options,
             Message* error) {
  options->declaration.name = text;
  if (IsArrayName(text)) return 0;
  *error = BadValue(row, text, {MessageId::SettingNotIdentifier, {}});
  return -1;
}

int TakeProgmem(const SettingRow&, const std::string&, ConversionOptions* options, Message*) {
  options->declaration.progmem = true;
  return 0;
}

int TakeQualifier(const SettingRow& row, const std::string& text, ConversionOptions* options,
                  Message* error) {
  return TakeWords(row, text, &options->declaration.qualifier, error);
}

int TakeAttribute(const SettingRow& row, const std::string& text, ConversionOptions* options,
                  Message* error) {
  return TakeWords(row, text, &options->declaration.attribute, error);
}

// The header's path as given; the source includes it by its file name.
int TakeHeaderFile(const SettingRow& row, const std::string& text, ConversionOptions* options,
                   Message* error) {
  if (text.empty()) {
    *error = {MessageId::SettingNoFileName, Names(row)};
    return -1;
  }
  // Only the last part of the path is kept: "out/font.h" becomes "font.h". The full path stays in
  // the given setting, where CheckBetween compares it with the output file. u8path reads the text
  // as UTF-8 on whatever platform.
  options->declaration.headerName = std::filesystem::u8path(text).filename().u8string();
  return 0;
}

int TakeInvert(const SettingRow&, const std::string&, ConversionOptions* options, Message*) {
  options->layout.invert = true;
  return 0;
}

// Sets the format and nothing that follows from it. The default range, the fixed qualifier and the
// tests of other settings against the format wait for CheckBetween, because those settings may
// still come.
int TakeFormat(const SettingRow& row, const std::string& text, ConversionOptions* options,
               Message* error) {
  const OutputFormatInfo* info = FindOutputFormat(text);
  if (info == nullptr) {
    *error = BadValue(row, text, {MessageId::SettingNotChoice, {OutputFormatNames("")}});
    return -1;
  }
  options->format = info->format;
  return 0;
}

int TakeBase(const SettingRow& row, const std::string& text, ConversionOptions* options,
             Message* error) {
  Message why;
  if (ParseAddress(text, &options->base, &why) == 0) return 0;
  *error = BadValue(row, text, why);
  return -1;
}

// Checked against the format once every setting is in.
int TakeSection(const SettingRow&, const std::string& text, ConversionOptions* options, Message*) {
  options->declaration.section = text;
  return 0;
}

int TakePic18(const SettingRow&, const std::string&, ConversionOptions* options, Message*) {
  options->pic18 = true;
  return 0;
}

int TakeFrom(const SettingRow& row, const std::string& text, ConversionOptions* options,
             Message* error) {
  const FontFormatInfo* info = FindFontFormat(text);
  if (info == nullptr) {
    *error = BadValue(row, text, {MessageId::SettingNotChoice, {InputFormatNames("")}});
    return -1;
  }
  // The input format is only noted; whether the other settings given suit it is decided in
  // CheckInputSettings.
  options->from = info->format;
  return 0;
}

// The format, settled against --format once every setting is in.
int TakeToBmp(const SettingRow&, const std::string&, ConversionOptions*, Message*) { return 0; }

// The result goes to options->sheet, the arrangement of a font sheet, and not to options->layout,
// which holds the byte layout and the range.
int TakeLayout(const SettingRow& row, const std::string& text, ConversionOptions* options,
               Message* error) {
  return TakeChoice(row, text, kLayoutChoices, &options->sheet, error);
}

// The outputs other than the source, one of which may be asked for.
struct KindRow {
  // Must be spelled as the key of the matching settings row, without dashes, since TakeKind finds
  // its kind by comparing the two.
  const char* key;
  OutputKind kind;
};
constexpr KindRow kKinds[] = {
    {"listing", OutputKind::Listing},
    {"hexdump", OutputKind::HexDump},
    {"header", OutputKind::HeaderFields},
    {"preview", OutputKind::Preview},
};

// One handler serves four rows and tells them apart by the row's key. A new kind of output needs a
// line in kKinds as well as a settings row, otherwise the loop finds no match and the setting has
// no effect.
int TakeKind(const SettingRow& row, const std::string&, ConversionOptions* options,
             Message* error) {
  for (const KindRow& kind : kKinds) {
    // One side is made a string_view so that the characters are compared; two plain pointers would
    // be compared by address.
    if (std::string_view(kind.key) != row.key) continue;
    // Repeating a kind is harmless, but a second, different one is refused: after listing, the
    // kind is no longer Source when preview arrives.
    if (options->kind != OutputKind::Source && options->kind != kind.kind) {
      std::string keys;
      for (const KindRow& each : kKinds) {
        // The first row is recognised by its address and gets no comma, which gives "--listing,
        // --hexdump, --header, --preview".
        keys += std::string(&each == kKinds ? "--" : ", --") + each.key;
      }
      *error = {MessageId::KindsChooseOne, {keys}};
      return -1;
    }
    options->kind = kind.kind;
  }
  return 0;
}

int TakeQuiet(const SettingRow&, const std::string&, ConversionOptions* options, Message*) {
  options->quiet = true;
  return 0;
}

bool ForColumnsOrders(const ConversionOptions& options) {
  return IsColumnsOrder(options.layout.order);
}

bool ForGreyRendering(const ConversionOptions& options) { return options.outline.antialias; }

bool ForCodesByCharacter(const ConversionOptions& options) { return options.ByCharacter(); }

// In the order of the converter's help; settings the format has no use for are refused in
// this order.
constexpr SettingRow kSettingRows[] = {
    {"hex", "notation", "Notation", false, kUsesCSource, TakeHex},
    {"binary", "notation", "Notation", false, kUsesCSource, TakeBinary},
    {"order", "order", "Order", true, kUsesByteLayout, TakeOrder},
    {"bit-order", "bit-order", "Bit order", true, kUsesByteLayout, TakeBitOrder},
    {"column-bytes", "column-bytes", "Column bytes", true, kUsesByteLayout, TakeColumnBytes,
     ForColumnsOrders},
    {"range", "range", "Range", true, 0, TakeRange},
    {"name", "name", "Name", true, kUsesName, TakeName},
    {"progmem", "progmem", "PROGMEM", false, kUsesProgmem, TakeProgmem},
    {"qualifier", "qualifier", "Qualifier", true, kUsesCSource, TakeQualifier},
    {"attribute", "attribute", "Attribute", true, kUsesCSource, TakeAttribute},
    {"header-file", "header", "Header", true, kUsesHeaderFile, TakeHeaderFile},
    {"invert", "invert", "Invert", false, 0, TakeInvert},
    {"format", "format", "Format", true, 0, TakeFormat},
    {"base", "base", "Base", true, kUsesBase, TakeBase},
    {"section", "section", "Section", true, kUsesSection, TakeSection},
    {"pic18", "pic18", "PIC18", false, kUsesPic18, TakePic18},
    {"from", "from", "From", true, 0, TakeFrom},
    {"size", "size", "Size", true, 0, TakeSize},
    {"face", "face", "Face", true, 0, TakeFace},
    {"pixel-size", "pixel-size", "Pixel size", true, 0, TakePixelSize},
    {"antialias", "antialias", "Antialias", false, 0, TakeAntialias},
    {"threshold", "threshold", "Threshold", true, 0, TakeThreshold, ForGreyRendering},
    {"charset", "charset", "Character set", true, 0, TakeCharset},
    {"map", "map", "Map", true, 0, TakeMap},
    {"missing", "missing", "Missing", true, 0, TakeMissing, ForCodesByCharacter},
    {"baseline", "baseline", "Baseline", true, kUsesMetrics, TakeBaseline},
    {"proportional", "proportional", "Proportional", false, kUsesMetrics, TakeProportional},
    {"spacing", "spacing", "Spacing", true, kUsesMetrics, TakeSpacing, ForProportional},
    {"to-bmp", nullptr, nullptr, false, 0, TakeToBmp},
    {"layout", "layout", "Layout", true, kUsesSheetLayout, TakeLayout},
    {"listing", nullptr, nullptr, false, kUsesCSource, TakeKind},
    {"hexdump", nullptr, nullptr, false, kUsesCSource, TakeKind},
    {"header", nullptr, nullptr, false, kUsesCSource, TakeKind},
    {"preview", nullptr, nullptr, false, kUsesCSource, TakeKind},
    {"quiet", nullptr, nullptr, false, 0, TakeQuiet},
};

// The given setting of `key`, the last if it was given more than once; nullptr: not given.
const GivenSetting* Given(const std::vector<GivenSetting>& given, std::string_view key) {
  // The search does not stop at the first match, which agrees with the handlers: they run in list
  // order, so the last value is the one in the options. The pointer leads into the caller's list
  // and holds only while that list is unchanged.
  const GivenSetting* found = nullptr;
  for (const GivenSetting& each : given) {
    if (each.row->key == key) found = &each;
  }
  return found;
}

// The first setting given that means something for other input formats only (with --from
// auto, whichever the file turns out to be takes what it uses), or the first rule between the
// input's own settings that is broken. 0, or -1 with *error.
int CheckInputSettings(const std::vector<GivenSetting>& given, const ConversionOptions& options,
                       Message* error) {
  const FontFormatInfo& from = FontFormatOf(options.from);
  for (const GivenSetting& setting : given) {
    // Collects the names of the input formats that take this setting. An empty list means that
    // none claims it, so it is not bound to the input and passes; otherwise the list is shown in
    // the refusal.
    std::string formats;
    for (const FontFormatInfo& info : kFontFormats) {
      if (!FontFormatTakes(info, setting.row->key)) continue;
      formats += (formats.empty() ? "" : ", ") + std::string(info.name);
    }
    if (formats.empty() || options.from == FontFormat::Auto ||
        FontFormatTakes(from, setting.row->key)) {
      continue;
    }
    *error = {MessageId::SettingForOtherInput, Names(*setting.row, setting.spelling)};
    error->parameters.push_back(from.name);
    error->parameters.push_back(formats);
    return -1;
  }
  if (const GivenSetting* threshold = Given(given, "threshold")) {
    // Being given is not enough: the condition in the settings row must hold for the finished
    // options, here that antialiasing is on.
    if (!SettingApplies(*threshold->row, options)) {
      *error = {MessageId::ThresholdNeedsAntialias, Names(*threshold->row, threshold->spelling)};
      return -1;
    }
  }
  if (const GivenSetting* missing = Given(given, "missing")) {
    if (!SettingApplies(*missing->row, options)) {
      *error = {MessageId::MissingNeedsCharacters, Names(*missing->row, missing->spelling)};
      return -1;
    }
  }
  // An 8-bit set has no code past 255.
  if (options.charset != nullptr && options.charset->eight_bit &&
      options.layout.last > kGlyphCount - 1) {
    const GivenSetting* range = Given(given, "range");
    *error = {MessageId::RangeBeyondCharset, Names(*range->row, range->spelling)};
    error->parameters.push_back(range->text);
    error->parameters.push_back(options.charset->name);
    return -1;
  }
  // An outline font has no size of its own: the cells or the pixel size give it one.
  if (options.from == FontFormat::TrueType && Given(given, "pixel-size") == nullptr &&
      !options.cell.Given()) {
    *error = {MessageId::TrueTypeNeedsSize, {}};
    // Reached only when the input was named as an outline font. With automatic detection the kind
    // of file is not known yet, and ReadTrueTypeFont makes the same refusal when it gets neither
    // size.
    return -1;
  }
  return 0;
}

// The first rule between the settings that `given` breaks, or 0.
int CheckBetween(const std::vector<GivenSetting>& given, const OutputTarget& output,
                 ConversionOptions* options, Message* error) {
  // Has to come first, because the rules below read options->format. Asking for a BMP file by both
  // settings is accepted; only a different format given beside it is a contradiction. The test is
  // whether a format was given, so the format the options start with does not count as one.
  if (Given(given, "to-bmp") != nullptr) {
    if (Given(given, "format") != nullptr && options->format != OutputFormat::Bmp) {
      *error = {MessageId::ToBmpAndFormat, {FormatInfo(options->format).name}};
      return -1;
    }
    options->format = OutputFormat::Bmp;
  }
  if ((options->kind == OutputKind::HexDump || options->kind == OutputKind::HeaderFields) &&
      !FontFormatOf(options->from).loadsImage) {
    *error = {MessageId::BmpOnlyKinds, {FontFormatOf(options->from).name}};
    return -1;
  }
  if (const GivenSetting* size = Given(given, "size")) {
    // They show the file itself, which no cell size changes.
    if (options->kind == OutputKind::HexDump || options->kind == OutputKind::HeaderFields) {
      *error = {MessageId::SizeNotForFileKinds, Names(*size->row, size->spelling)};
      return -1;
    }
  }
  if (const GivenSetting* columnBytes = Given(given, "column-bytes")) {
    if (!SettingApplies(*columnBytes->row, *options)) {
      *error = {MessageId::ColumnBytesNeedColumns, Names(*columnBytes->row, columnBytes->spelling)};
      // The order in force is named too, which shows the user what the setting clashes with even
      // when the order was not given.
      error->parameters.push_back(ChoiceName(kOrderChoices, options->layout.order));
      return -1;
    }
  }
  if (CheckInputSettings(given, *options, error) != 0) return -1;
  const OutputFormatInfo& info = FormatInfo(options->format);
  // Without a range the format's own first and last codes apply. They are filled in after
  // CheckInputSettings, whose character set rule therefore does not see them, and before the
  // checks below that count the codes.
  if (Given(given, "range") == nullptr) {
    options->layout.first = info.firstCode;
    options->layout.last = info.lastCode;
  }
  if (const GivenSetting* spacing = Given(given, "spacing")) {
    if (!SettingApplies(*spacing->row, *options)) {
      *error = {MessageId::SpacingNeedsProportional, Names(*spacing->row, spacing->spelling)};
      return -1;
    }
  }
  // Without a given size the cell's height is still unknown, so the baseline cannot be judged
  // here.
  if (options->cell.Given() && CheckMetricsRule(*options, options->cell, error) != 0) return -1;
  // Walks the table and not the given list, so with several useless settings the one refused is
  // the first in the table's order, however the user ordered them.
  for (const SettingRow& row : kSettings) {
    const GivenSetting* setting = Given(given, row.key);
    if (setting == nullptr || SettingForFormat(row, info, options->from)) continue;
    *error = {MessageId::SettingMeansNothing, Names(row, setting->spelling)};
    error->parameters.push_back(info.name);
    // Passing the row's own use bits lists the output formats that do have a use for the setting.
    error->parameters.push_back(OutputFormatNames("", row.uses));
    return -1;
  }
  // Placed after the loop, so that a setting the format has no use for is refused for that reason
  // before its value is held against the format.
  if (CheckFormatSettings(*options, Given(given, "section") != nullptr, error) != 0) return -1;
  // A picture of codes past 255 holds the range's codes from its first in its 256 cells.
  if (options->format == OutputFormat::Bmp && options->kind == OutputKind::Source &&
      options->layout.last > kGlyphCount - 1 && options->layout.Count() > kGlyphCount) {
    // Both tests of the condition matter. The range 0x400-0x4FF goes past 255 but has 256 codes
    // and fits; 0x400-0x500 has 257 and is refused.
    const GivenSetting* range = Given(given, "range");
    *error = {MessageId::BmpRangeTooLong, Names(*range->row, range->spelling)};
    error->parameters.push_back(range->text);
    error->parameters.push_back(std::to_string(options->layout.Count()));
    return -1;
  }
  // Called whether or not a size was given, so a format's check must cope with a cell that is not
  // given and with a null second argument.
  if (info.check != nullptr && info.check(options->cell, nullptr, *options, error) != 0) return -1;
  if (options->cell.Given() && CheckListingSize(*options, options->cell, error) != 0) return -1;
  if (const GivenSetting* header = Given(given, "header-file")) {
    // The header is a second file beside the source, so the source must itself go to a named file,
    // and the two names must differ or one would overwrite the other.
    if (!output.named) {
      *error = {MessageId::HeaderNeedsOutput, Names(*header->row)};
      return -1;
    }
    if (header->text == output.file) {
      *error = {MessageId::HeaderIsOutput, Names(*header->row)};
      return -1;
    }
    if (options->kind != OutputKind::Source) {
      // The other outputs define no array for a header to declare.
      *error = {MessageId::HeaderSourceOnly, Names(*header->row)};
      return -1;
    }
  }
  // Left until nothing can be refused any more: a format with a qualifier of its own replaces
  // whatever the options held.
  if (info.declaredQualifier != nullptr) options->declaration.qualifier = info.declaredQualifier;
  return 0;
}

}  // namespace

// Gives code outside the unnamed namespace a view of the rows with their count taken from the
// array, so a row added to the table needs no number changed.
const TableRows<SettingRow> kSettings = {kSettingRows, std::size(kSettingRows)};

// Looks a row up by its key without dashes; nullptr for an unknown key. The checks above
// dereference the result for fixed keys such as "base" and "baseline" without testing it, so
// renaming one of those keys in the table means changing them as well.
const SettingRow* FindSetting(std::string_view key) {
  for (const SettingRow& row : kSettings) {
    if (key == row.key) return &row;
  }
  return nullptr;
}

// Fills *options in the order of the list, so of two values for one field the later stays. Returns
// 0, or -1 with at least one refusal; the options may then be partly filled and should not be
// used.
int TakeSettings(const std::vector<GivenSetting>& given, const OutputTarget& output,
                 ConversionOptions* options, std::vector<SettingRefusal>* refusals) {
  refusals->clear();
  for (size_t i = 0; i < given.size(); ++i) {
    Message error;
    if (given[i].row->take(*given[i].row, given[i].text, options, &error) != 0) {
      // Goes on after a bad value, so the user sees all the bad values at once. The index ties
      // each refusal to its place in the given list.
      refusals->push_back({error, i});
    }
  }
  // The rules between settings would judge half-filled options after a bad value, so they are
  // skipped.
  if (!refusals->empty()) return -1;
  Message error;
  if (CheckBetween(given, output, options, &error) != 0) {
    // An index equal to the list's size, one past its last entry, marks a refusal that belongs to
    // no single entry.
    refusals->push_back({error, given.size()});
    return -1;
  }
  return 0;
}

std::string OutputFormatNames(const char* firstSuffix, unsigned use) {
  std::string list;
  for (const OutputFormatInfo& info : kOutputFormats) {
    // A use of 0 lists all the formats; otherwise a format is listed if it has at least one of the
    // bits asked for.
    if (use != 0 && (info.uses & use) == 0) continue;
    if (!list.empty()) list += ", ";
    list += info.name;
    // The suffix belongs to the first format of the table, not the first one listed: when the
    // filter leaves that format out, no name gets it.
    if (&info == kOutputFormats.begin()) list += firstSuffix;
  }
  return list;
}

std::string InputFormatNames(const char* firstSuffix) {
  std::string list;
  for (const FontFormatInfo& info : kFontFormats) {
    if (!list.empty()) list += ", ";
    list += info.name;
    if (&info == kFontFormats.begin()) list += firstSuffix;
  }
  return list;
}

// Accepts ASCII letters, digits and underscores, with no digit in front, and no keyword: "font8x8"
// passes, "8x8font" and "int" do not. The ranges are written out so that the locale has no say.
bool IsArrayName(const std::string& name) {
  if (name.empty()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    bool digit = c >= '0' && c <= '9';
    if (!letter && !(digit && i > 0)) return false;
  }
  // The comparison minds case, as the languages do, so "Int" is an acceptable name.
  for (const char* keyword : kKeywords) {
    if (name == keyword) return false;
  }
  return true;
}

bool IsDeclarationWords(const std::string& words) {
  // Read as unsigned, the bytes of UTF-8 text lie above 0x7F and pass; as signed values they would
  // be negative and count as control characters. Tabs and line ends are refused.
  for (unsigned char c : words) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// Reads "32-126" or "0x20-0x7E" into the layout's first and last code, both included. The layout
// is written only after both codes have passed, so a failure leaves the earlier range in place.
int ParseCodeRange(const std::string& text, FontLayout* layout, Message* why) {
  // The dash that separates the codes; a leading one would be a sign, which codes lack.
  size_t dash = text.find('-');
  if (dash == std::string::npos) {
    *why = {MessageId::RangeNotPair, {}};
    return -1;
  }
  const std::string_view whole = text;
  // The text is split at its first dash, and what follows must be a code as a whole. In "32-126-7"
  // the second part is "126-7", which is refused; with a leading dash the first part is empty and
  // is refused as well.
  const std::string_view codes[2] = {whole.substr(0, dash), whole.substr(dash + 1)};
  int values[2];
  for (int i = 0; i < 2; ++i) {
    values[i] = ParseCode(codes[i]);
    if (values[i] < 0) {
      *why = {MessageId::RangeNotCode, {std::string(codes[i])}};
      return -1;
    }
    // ParseCode caps its result at kMaxCode + 1, so a number of whatever length arrives here as
    // too large and not as a wrapped value.
    if (values[i] > kMaxCode) {
      *why = {MessageId::RangeOutside, {std::string(codes[i])}};
      return -1;
    }
  }
  // Equal codes are allowed: "65-65" is a range of one code.
  if (values[0] > values[1]) {
    *why = {MessageId::RangeReversed, {}};
    return -1;
  }
  layout->first = values[0];
  layout->last = values[1];
  return 0;
}

int64_t ParseCodePointForm(std::string_view text) {
  // The length stands for four to six digits after "U+", so "U+41" is refused and "U+0041" gives
  // 65. It is tested first, which makes looking at the first two characters valid for short texts.
  if (text.size() < 6 || text.size() > 8 || (text[0] != 'U' && text[0] != 'u') || text[1] != '+') {
    return -1;
  }
  int64_t value = 0;
  for (char c : text.substr(2)) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  // Can be as high as 0xFFFFFF, past the last Unicode code point. The function vouches for the
  // form alone, and its caller must test the value.
  return value;
}

// Reads width and height from a text such as "8x16", with x in either case. *size changes only on
// success, and the reason in *why leaves out the setting's name, which the caller adds.
int ParseCellSize(const std::string& text, CellSize* size, Message* why) {
  const size_t cross = text.find_first_of("xX");
  if (cross == std::string::npos) {
    *why = {MessageId::SizeNotPair, {}};
    return -1;
  }
  const std::string_view whole = text;
  // Only the first x separates; in "8x16x2" the second side is "16x2", and its x is refused as a
  // digit.
  const std::string_view sides[2] = {whole.substr(0, cross), whole.substr(cross + 1)};
  int values[2];
  for (int i = 0; i < 2; ++i) {
    std::string_view digits = sides[i];
    if (digits.empty()) {
      *why = {MessageId::SizeNotPair, {}};
      return -1;
    }
    for (char c : digits) {
      if (c < '0' || c > '9') {
        *why = {MessageId::SizeNotPair, {}};
        return -1;
      }
    }
    // Leading zeros aside, more than three digits is past 255 whatever they are.
    while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
    // Starts out of range on purpose: a side with more than three digits keeps this value and is
    // refused below, without building a number that could overflow. "0016" has lost its zeros by
    // now and is read as 16.
    int value = kMaxCellSide + 1;
    if (digits.size() <= 3) {
      value = 0;
      for (char c : digits) value = value * 10 + (c - '0');
    }
    if (value < kMinCellSide || value > kMaxCellSide) {
      *why = {MessageId::SizeOutside, {std::string(sides[i])}};
      return -1;
    }
    values[i] = value;
  }
  *size = {values[0], values[1]};
  return 0;
}

// Reads an address of up to 32 bits, in decimal or hexadecimal after 0x. It keeps text that is no
// number apart from a number too large, and writes *address only on success.
int ParseAddress(const std::string& text, uint32_t* address, Message* why) {
  std::string_view digits = text;
  uint64_t radix = 10;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    radix = 16;
    digits.remove_prefix(2);
  }
  uint64_t value = 0;
  bool valid = !digits.empty();
  for (char c : digits) {
    // 16 marks a character that is no digit, being too large for either radix. In decimal the
    // letters keep it, so "1F" is refused without the prefix.
    int digit = 16;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (radix == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (radix == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (static_cast<uint64_t>(digit) >= radix) valid = false;
    // Past 32 bits it is refused as too large whatever digits follow.
    if (valid && value <= 0xFFFFFFFFu) value = value * radix + static_cast<uint64_t>(digit);
  }
  // Tested before the size, so a long number with a wrong character in it is reported as not a
  // number. The loop above goes through the whole text for this reason.
  if (!valid) {
    *why = {MessageId::AddressNotNumber, {}};
    return -1;
  }
  // 4294967295 is the last address accepted. The value stops growing after the first digit that
  // takes it past this, so it stays far below what 64 bits hold.
  if (value > 0xFFFFFFFFu) {
    *why = {MessageId::AddressTooLarge, {}};
    return -1;
  }
  *address = static_cast<uint32_t>(value);
  return 0;
}

}  // namespace pixmora
