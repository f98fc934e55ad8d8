// The settings of a conversion, one row each: the key (the converter's long option and, where
// there is one, the page's control), the rule its value must pass with the words of a refusal,
// and the formats it means something for. One check takes what a front end was given into the
// options value, the rules between settings included; the writers trust what it passed. Its
// refusals are messages of the table of message texts, each front end formatting them in its
// own words.
#ifndef PIXMORA_CORE_SETTINGS_H_
#define PIXMORA_CORE_SETTINGS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion.h"
#include "core/model/font_messages.h"
#include "core/text/table_rows.h"

namespace pixmora {

struct SettingRow {
  const char* key;      // the long option name, without "--"
  const char* control;  // the page's control that gives it; nullptr: the page has none
  const char* label;    // that control's label on the page; nullptr: the page has none
  bool takesValue;      // false: a flag, given or not
  unsigned uses;        // FormatUse bits of the formats it means something for; 0: every format
  // Takes the value (empty for a flag) into *options: 0, or -1 with *error saying why.
  int (*take)(const SettingRow& row, const std::string& text, ConversionOptions* options,
              Message* error);
  // Whether the setting means anything once the others are taken (the arrangement of a
  // column's bytes only for the columns orders, the threshold only for grey rendering); nullptr:
  // always. The check refuses it where it means nothing, and the page hides its control.
  bool (*applies)(const ConversionOptions& options) = nullptr;
};

// Whether the row's setting means anything with the options as they are.
inline bool SettingApplies(const SettingRow& row, const ConversionOptions& options) {
  return row.applies == nullptr || row.applies(options);
}

// Whether the setting means something for the output format, or, for the byte layout, for
// reading the input: a C array's bytes are read in the order, bit order and column bytes given,
// whatever is written (so too with `from` Auto, which may turn out to be a C array).
inline bool SettingForFormat(const SettingRow& row, const OutputFormatInfo& format,
                             FontFormat from) {
  if (row.uses == 0 || (format.uses & row.uses) != 0) return true;
  return (row.uses & kUsesByteLayout) != 0 && (from == FontFormat::C || from == FontFormat::Auto);
}

extern const TableRows<SettingRow> kSettings;

// The row of a key, or nullptr.
const SettingRow* FindSetting(std::string_view key);

// A setting as a front end was given it.
struct GivenSetting {
  const SettingRow* row;
  std::string text;      // the value; empty for a flag
  std::string spelling;  // how a refusal names the option ("-x/--hex"); empty: "--KEY"
};

// Where the front end puts the output: a header file needs the source to be a file of its own,
// which includes it by name.
struct OutputTarget {
  bool named = false;  // a file is named for the output ("-" too)
  std::string file;    // that name
};

// Why a setting was refused: a message whose first two parameters name the setting, as the
// converter spells it ("--range") and as the page labels its control ("Range").
struct SettingRefusal {
  Message message;
  size_t at;  // the given setting whose value is refused; given.size() for a rule between them
};

// Takes `given`, in order, into *options over its defaults, then checks the rules between them:
// --to-bmp against --format, the strict strip of --hexdump and --header, settings the format has
// no use for, its name, section and addresses, and the header file's rules. 0, or -1 with
// *refusals: every value refused, in the order given, or when none is, the first rule broken.
int TakeSettings(const std::vector<GivenSetting>& given, const OutputTarget& output,
                 ConversionOptions* options, std::vector<SettingRefusal>* refusals);

// Whether the stored bytes of the layout's codes in cells of `size` end within the 32-bit
// addresses of Intel HEX from the base (formats that take one only): TakeSettings checks it when
// --size gives the cells, the conversion once the font is read. 0, or -1 with *error.
int CheckBaseFits(const ConversionOptions& options, CellSize size, Message* error);
// Whether the numbered listing, which is made for 8 x 8 cells only, can be made of cells of
// `size`; checked as CheckBaseFits is. 0, or -1 with *error.
int CheckListingSize(const ConversionOptions& options, CellSize size, Message* error);

// Whether the --baseline given lies within cells of `size` (every format: without it the
// baseline is under the cell); checked as CheckBaseFits is. 0, or -1 with *error.
int CheckMetricsRule(const ConversionOptions& options, CellSize size, Message* error);

// The names of a setting's choices, of the output formats with `use` (every one when 0) and of
// the input formats, ", " between them and firstSuffix after the first.
template <typename Value, size_t N>
std::string ChoiceNames(const Choice<Value> (&choices)[N], const char* firstSuffix) {
  std::string list;
  for (size_t i = 0; i < N; ++i) {
    if (i > 0) list += ", ";
    list += choices[i].name;
    if (i == 0) list += firstSuffix;
  }
  return list;
}
// The name of a choice's value.
template <typename Value, size_t N>
const char* ChoiceName(const Choice<Value> (&choices)[N], Value value) {
  for (const Choice<Value>& choice : choices) {
    if (choice.value == value) return choice.name;
  }
  return "";
}
std::string OutputFormatNames(const char* firstSuffix, unsigned use = 0);
std::string InputFormatNames(const char* firstSuffix);

// Whether `name` can name the array: a C identifier that is no keyword of C or C++.
bool IsArrayName(const std::string& name);
// Whether `words` can go into the declaration as they are: one line of printable text.
bool IsDeclarationWords(const std::string& words);

// "FIRST-LAST", each code decimal or hexadecimal after 0x, into layout->first and ->last.
// 0, or -1 with *why (MessageId::RangeReversed, say), its parameters from the fourth on; the
// first three are the setting's two names and its value, which the caller puts in.
int ParseCodeRange(const std::string& text, FontLayout* layout, Message* why);
// "U+XXXX", 4 to 6 hexadecimal digits in either case: its value, up to 0xFFFFFF; -1 when the
// text is not of that form.
int64_t ParseCodePointForm(std::string_view text);
// A code, decimal or hexadecimal after 0x: its value; -1 when it is neither, more than kMaxCode
// when it is too large.
int ParseCode(std::string_view text);
// "WIDTHxHEIGHT", each decimal within 1-255, into *size. 0, or -1 with *why, as above.
int ParseCellSize(const std::string& text, CellSize* size, Message* why);
// An address, decimal or hexadecimal after 0x, up to 0xFFFFFFFF. 0, or -1 with *why, as above.
int ParseAddress(const std::string& text, uint32_t* address, Message* why);

}  // namespace pixmora

#endif  // PIXMORA_CORE_SETTINGS_H_
