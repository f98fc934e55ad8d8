#include "core/readers/glyph_characters.h"

#include <cstddef>
#include <string>

namespace pixmora {

namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Registry and encoding names, "registry-encoding" in lower case, against the character sets'
// names: a name that is `name` is the set `set`; with `prefix`, a name that starts with `name` is
// `set` followed by the rest of it (iso8859-5 is iso-8859-5, microsoft-cp1251 is cp1251).
struct RegistryName {
  const char* name;
  const char* set;
  bool prefix;
};
constexpr RegistryName kRegistryNames[] = {
    {"iso10646-1", "unicode", false},
    {"jisx0201.1976-0", "jis-x0201", false},
    {"apple-roman", "mac-roman", false},
    {"iso8859-", "iso-8859-", true},
    {"koi8-", "koi8-", true},
    {"microsoft-cp", "cp", true},
    {"ibm-cp", "cp", true},
};

// The set of a "registry-encoding" name, or null.
const CharsetRow* CharsetOfName(const std::string& name) {
  for (const RegistryName& known : kRegistryNames) {
    const std::string start = known.name;
    if (!known.prefix) {
      if (name == start) return FindCharset(known.set);
      continue;
    }
    if (name.size() > start.size() && name.compare(0, start.size(), start) == 0) {
      return FindCharset((known.set + name.substr(start.size())).c_str());
    }
  }
  return nullptr;
}

}  // namespace

FontRegistry RegistryOf(bool given, std::string_view registry, std::string_view encoding) {
  FontRegistry font;
  font.given = given;
  font.registry = std::string(registry);
  font.encoding = std::string(encoding);
  if (!given) return font;
  std::string name;
  for (char c : font.registry + "-" + font.encoding) name += AsciiLower(c);
  font.charset = CharsetOfName(name);
  return font;
}

uint32_t EncodingCharacter(const FontRegistry& registry, uint32_t encoding) {
  if (registry.charset == nullptr) return kNoCharacter;
  if (!registry.charset->eight_bit) {
    return IsGlyphCharacter(encoding) ? encoding : kNoCharacter;
  }
  return CodePointOf(*registry.charset, encoding);
}

int CheckRegistry(const FontRegistry& registry, const CodePlan& plan, FontMessages* messages) {
  if (!plan.byCharacter() || registry.charset != nullptr) return 0;
  if (!registry.given) {
    messages->push_back({MessageId::RegistryNotGiven, {}});
  } else {
    messages->push_back(
        {MessageId::RegistryUnknown, {PrintableText(registry.registry + "-" + registry.encoding)}});
  }
  return -1;
}

int CheckCells(CellSize size, const CodePlan& plan, FontMessages* messages) {
  if (CellsFit(size, plan.count())) return 0;
  const uint64_t bytes = static_cast<uint64_t>((size.width + 7) / 8) *
                         static_cast<uint64_t>(size.height) * static_cast<uint64_t>(plan.count());
  messages->push_back({MessageId::FontCellsTooLarge,
                       {std::to_string(plan.count()), std::to_string(size.width),
                        std::to_string(size.height), std::to_string(bytes)}});
  return -1;
}

}  // namespace pixmora
