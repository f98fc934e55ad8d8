#include "core/writers/asm_writer.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

namespace pixmora {

namespace {

// Words an assembler reads as an instruction, a register or a directive wherever a label could
// stand; compared without regard to case, as the assemblers read them.
constexpr std::string_view kGpasmReserved[] = {
    // 12-, 14- and 16-bit core instructions and gpasm's pseudo-instructions
    "addwf", "andwf", "clrf", "clrw", "comf", "decf", "decfsz", "incf", "incfsz", "iorwf", "movf",
    "movwf", "nop", "rlf", "rrf", "subwf", "swapf", "xorwf", "bcf", "bsf", "btfsc", "btfss",
    "addlw", "andlw", "call", "clrwdt", "goto", "iorlw", "movlw", "retfie", "retlw", "return",
    "sleep", "sublw", "xorlw", "option", "tris", "addfsr", "addwfc", "asrf", "brw", "bra", "callw",
    "lslf", "lsrf", "moviw", "movlb", "movlp", "movwi", "reset", "subwfb", "bc", "bn", "bnc", "bnn",
    "bnov", "bnz", "bov", "bz", "btg", "cpfseq", "cpfsgt", "cpfslt", "daw", "dcfsnz", "infsnz",
    "lfsr", "movff", "mullw", "mulwf", "negf", "pop", "push", "rcall", "rlcf", "rlncf", "rrcf",
    "rrncf", "setf", "subfwb", "tblrd", "tblwt", "tstfsz", "addcf", "b", "clrc", "clrz", "setc",
    "setz", "skpc", "skpnc", "skpz", "skpnz", "lcall", "lgoto", "movfw", "subcf", "tstf", "clrdc",
    "setdc", "skpdc", "skpndc", "subdcf", "adddcf",
    // directives
    "__badram", "__config", "__idlocs", "__maxram", "__maxrom", "access_ovr", "bankisel", "banksel",
    "cblock", "code", "code_pack", "config", "constant", "da", "data", "db", "de", "dt", "dw",
    "else", "end", "endc", "endif", "endm", "endw", "equ", "error", "errorlevel", "exitm", "expand",
    "extern", "fill", "global", "idata", "idata_acs", "if", "ifdef", "ifndef", "include", "list",
    "local", "macro", "messg", "noexpand", "nolist", "org", "page", "pagesel", "pageselw",
    "processor", "radix", "res", "set", "space", "subtitle", "title", "udata", "udata_acs",
    "udata_ovr", "udata_shr", "variable", "while"};

constexpr std::string_view kCa65Reserved[] = {
    // 6502 instructions and the register names of its addressing modes
    "adc", "and", "asl", "bcc", "bcs", "beq", "bit", "bmi", "bne", "bpl", "brk", "bvc",
    "bvs", "clc", "cld", "cli", "clv", "cmp", "cpx", "cpy", "dec", "dex", "dey", "eor",
    "inc", "inx", "iny", "jmp", "jsr", "lda", "ldx", "ldy", "lsr", "nop", "ora", "pha",
    "php", "pla", "plp", "rol", "ror", "rti", "rts", "sbc", "sec", "sed", "sei", "sta",
    "stx", "sty", "tax", "tay", "tsx", "txa", "txs", "tya", "a",   "x",   "y",   "z"};

struct WordList {
  const std::string_view* words;
  size_t count;
};

// What sets one assembler's table apart from another's.
struct DialectRules {
  const char* commentOpen;   // starts a comment that runs to ...
  const char* commentClose;  // ... this, or to the line end when empty
  const char* hexPrefix;
  const char* sectionOpen;  // nullptr: the dialect takes no section
  const char* sectionClose;
  const char* defaultSection;
  const char* sectionPunctuation;  // allowed in a section name besides letters and digits
  const char* exportDirective;     // before the name, or nullptr
  const char* labelPrefix;         // the symbol as C code knows it gains this
  const char* labelSuffix;
  const char* byteDirective;
  bool elfSymbol;   // .type and .size lines for the object
  size_t maxLabel;  // longest label kept whole, prefix included; 0: no limit
  WordList reserved;
};

const DialectRules& RulesOf(AsmDialect dialect) {
  static const DialectRules kGnu = {
      "/* ",         " */", "0x", "\t.section\t", ",\"a\"", ".rodata", "._$",
      "\t.global\t", "",    ":",  "\t.byte\t",    true,     0,         {nullptr, 0}};
  // sdas keeps 255 characters of a symbol and drops the rest without a word.
  static const DialectRules kSdas = {
      "; ",    "",  "0x", "\t.area\t", "",    "CSEG (CODE)", "._$ ()",
      nullptr, "_", "::", "\t.db\t",   false, 255,           {nullptr, 0}};
  static const DialectRules kGpasm = {
      "; ",    "", "0x", nullptr,  nullptr, nullptr, "",
      nullptr, "", "",   "\tdt\t", false,   0,       {kGpasmReserved, std::size(kGpasmReserved)}};
  static const DialectRules kCa65 = {"; ",        "",
                                     "$",         ".segment\t\"",
                                     "\"",        "RODATA",
                                     "_",         ".export\t",
                                     "",          ":",
                                     "\t.byte\t", false,
                                     0,           {kCa65Reserved, std::size(kCa65Reserved)}};
  switch (dialect) {
    case AsmDialect::Gnu:
      return kGnu;
    case AsmDialect::Sdas:
      return kSdas;
    case AsmDialect::Gpasm:
      return kGpasm;
    case AsmDialect::Ca65:
      break;
  }
  return kCa65;
}

bool SameWordAnyCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool IsAsciiAlnum(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendHex(std::string* out, const DialectRules& rules, int value) {
  *out += rules.hexPrefix;
  *out += kHexDigits[(value >> 4) & 0xF];
  *out += kHexDigits[value & 0xF];
}

// A code in the dialect's hexadecimal: two digits, or as many as a code past 255 needs.
void AppendCode(std::string* out, const DialectRules& rules, int code) {
  char digits[12];
  std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(code));
  *out += rules.hexPrefix;
  *out += digits;
}

void AppendCommentLine(std::string* out, const DialectRules& rules, const std::string& text) {
  *out += rules.commentOpen;
  *out += text;
  *out += rules.commentClose;
  *out += "\r\n";
}

}  // namespace

bool IsAsmLabel(AsmDialect dialect, std::string_view name) {
  const DialectRules& rules = RulesOf(dialect);
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name) {
    if (!IsAsciiAlnum(c) && c != '_') return false;
  }
  if (rules.maxLabel != 0 &&
      name.size() + std::string_view(rules.labelPrefix).size() > rules.maxLabel) {
    return false;
  }
  for (size_t i = 0; i < rules.reserved.count; ++i) {
    if (SameWordAnyCase(name, rules.reserved.words[i])) return false;
  }
  return true;
}

bool IsAsmSection(AsmDialect dialect, std::string_view section) {
  const DialectRules& rules = RulesOf(dialect);
  if (rules.sectionOpen == nullptr || section.empty()) return false;
  std::string_view punctuation = rules.sectionPunctuation;
  for (char c : section) {
    if (!IsAsciiAlnum(c) && punctuation.find(c) == std::string_view::npos) return false;
  }
  return true;
}

namespace {

// Each line of a glyph holds at most this many byte values: gpasm reads no longer lines.
constexpr size_t kValuesPerLine = 16;

// The words "eight bytes a glyph" of the 8 x 8 table, the number itself for any other count.
std::string GlyphBytesWords(size_t cellBytes) {
  return (cellBytes == 8 ? std::string("eight") : std::to_string(cellBytes)) + " bytes a glyph";
}

// Everything before the first glyph's line: what the table holds, the section and the label.
std::string TableHead(CellSize size, const FontLayout& layout, AsmDialect dialect,
                      const Declaration& declaration, bool pic18) {
  const DialectRules& rules = RulesOf(dialect);
  const std::string& name = declaration.name;
  std::string text;
  std::string about = std::to_string(size.width) + " x " + std::to_string(size.height) + " font " +
                      name + ": codes ";
  AppendCode(&about, rules, layout.first);
  about += " to ";
  AppendCode(&about, rules, layout.last);
  about += ", " + GlyphBytesWords(StoredCellBytes(size, layout));
  AppendCommentLine(&text, rules, about);

  if (dialect == AsmDialect::Gpasm && !pic18) {
    AppendCommentLine(&text, rules,
                      "Each dt value is one RETLW instruction: a computed call reads");
    AppendCommentLine(&text, rules,
                      "byte n by loading PCLATH and PCL with the address of " + name + " + n,");
    AppendCommentLine(&text, rules, "and the byte comes back in W. Include this file where the");
    AppendCommentLine(&text, rules, "table is to stand in program memory.");
  } else if (dialect == AsmDialect::Gpasm) {
    AppendCommentLine(&text, rules,
                      "db packs two bytes a program word, the first in the low byte:");
    AppendCommentLine(&text, rules, "TBLRD reads byte n from the address of " + name + " + n.");
    AppendCommentLine(&text, rules,
                      "Include this file where the table is to stand in program memory.");
  }

  if (rules.sectionOpen != nullptr) {
    text += rules.sectionOpen;
    if (!declaration.section.empty()) {
      text += declaration.section;
    } else if (declaration.progmem) {
      text += ".progmem.data";
    } else {
      text += rules.defaultSection;
    }
    text += rules.sectionClose;
    text += "\r\n";
  }
  if (rules.exportDirective != nullptr) text += rules.exportDirective + name + "\r\n";
  if (rules.elfSymbol) text += "\t.type\t" + name + ", %object\r\n";
  text += rules.labelPrefix + name + rules.labelSuffix + "\r\n";
  return text;
}

// What follows the last glyph's line: the symbol's size, where the dialect keeps one.
std::string TableTail(CellSize size, const FontLayout& layout, AsmDialect dialect,
                      const Declaration& declaration) {
  if (!RulesOf(dialect).elfSymbol) return "";
  const size_t bytes = static_cast<size_t>(layout.Count()) * StoredCellBytes(size, layout);
  return "\t.size\t" + declaration.name + ", " + std::to_string(bytes) + "\r\n";
}

// The code's comment after a glyph's first line: "0x41 'A'", the character for printable ASCII.
std::string CodeComment(const DialectRules& rules, int code) {
  std::string comment;
  AppendCode(&comment, rules, code);
  if (code >= 0x20 && code <= 0x7E) {
    comment += " '";
    comment += static_cast<char>(code);
    comment += '\'';
  }
  return comment;
}

const char* ByteDirective(const DialectRules& rules, bool pic18) {
  return pic18 ? "\tdb\t" : rules.byteDirective;
}

}  // namespace

size_t AsmTableLength(CellSize size, const FontLayout& layout, AsmDialect dialect,
                      const Declaration& declaration, bool pic18) {
  const DialectRules& rules = RulesOf(dialect);
  const size_t cellBytes = StoredCellBytes(size, layout);
  const size_t lines = (cellBytes + kValuesPerLine - 1) / kValuesPerLine;
  const size_t value = std::string_view(rules.hexPrefix).size() + 2;
  // Each line: the directive, its values with ", " between them, the line end.
  const size_t glyph = lines * (std::string_view(ByteDirective(rules, pic18)).size() + 2) +
                       cellBytes * value + (cellBytes - lines) * 2;
  // The first line's comment: a tab, then the comment of the code.
  const size_t comment =
      1 + std::string_view(rules.commentOpen).size() + std::string_view(rules.commentClose).size();
  size_t length = TableHead(size, layout, dialect, declaration, pic18).size() +
                  TableTail(size, layout, dialect, declaration).size();
  for (int code = layout.first; code <= layout.last; ++code) {
    length += glyph + comment + CodeComment(rules, code).size();
  }
  return length;
}

void WriteAsm(const Font& font, const FontLayout& layout, AsmDialect dialect,
              const Declaration& declaration, bool pic18, std::string* out) {
  const DialectRules& rules = RulesOf(dialect);
  const size_t cellBytes = StoredCellBytes(font.Size(), layout);
  std::vector<uint8_t> stored(static_cast<size_t>(layout.Count()) * cellBytes);
  StoreFont(font, layout, stored.data());

  std::string text = TableHead(font.Size(), layout, dialect, declaration, pic18);
  text.reserve(AsmTableLength(font.Size(), layout, dialect, declaration, pic18));
  const char* byteDirective = ByteDirective(rules, pic18);
  const uint8_t* bytes = stored.data();
  // One line of at most kValuesPerLine values after another, the first of each glyph ending in
  // the code's comment.
  for (int code = layout.first; code <= layout.last; ++code) {
    for (size_t k = 0; k < cellBytes; k += kValuesPerLine) {
      text += byteDirective;
      const size_t count = std::min(kValuesPerLine, cellBytes - k);
      for (size_t i = 0; i < count; ++i) {
        if (i != 0) text += ", ";
        AppendHex(&text, rules, *bytes++);
      }
      if (k == 0) {
        text += '\t';
        AppendCommentLine(&text, rules, CodeComment(rules, code));
      } else {
        text += "\r\n";
      }
    }
  }
  text += TableTail(font.Size(), layout, dialect, declaration);
  *out = std::move(text);
}

}  // namespace pixmora
