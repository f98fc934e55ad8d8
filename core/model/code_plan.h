// Which glyph of a font file each code of the font read takes: the glyph the file numbers so,
// or the glyph of the character the code means in a character set.
#ifndef PIXMORA_CORE_MODEL_CODE_PLAN_H_
#define PIXMORA_CORE_MODEL_CODE_PLAN_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/model/font_model.h"

namespace pixmora {

class CodePlan {
 public:
  // Codes 0-255, each the glyph the file numbers so (its index, its encoding, its code point).
  CodePlan() = default;
  // The codes a range keeps, numbered as the file numbers them: 0-255 while the range stays
  // within them, the range's own codes beyond.
  static CodePlan Numbered(const FontLayout& layout);
  // The same codes, each the glyph of a character: code first + i that of wanted[i], none where
  // it is kNoCharacter (0). `wanted` has one entry per code held.
  static CodePlan ByCharacter(const FontLayout& layout, std::vector<uint32_t> wanted);
  // One code, `code`, holding the glyph of `character`.
  static CodePlan OneCharacter(int code, uint32_t character);

  int first() const { return first_; }
  int last() const { return last_; }
  int count() const { return last_ - first_ + 1; }
  // Whether codes take glyphs by their characters, which the file must then say.
  bool byCharacter() const { return byCharacter_; }
  // The character `code` takes the glyph of; kNoCharacter when none, or not by character.
  uint32_t Wanted(int code) const;
  // The characters some code takes the glyph of, ascending, each once (by character only).
  std::vector<uint32_t> WantedCharacters() const;

 private:
  friend class GlyphPlacer;
  int first_ = 0;
  int last_ = kGlyphCount - 1;
  bool byCharacter_ = false;
  std::vector<uint32_t> wanted_;                 // by code from first_
  std::vector<std::pair<uint32_t, int>> codes_;  // (character, code), sorted: who wants what
};

// Where a reader's glyphs go in the font it reads. The font's codes are set to the plan's
// (blank) when the placer is made; the reader sizes the cells after, then asks for each glyph
// the codes that take it and draws it into each.
class GlyphPlacer {
 public:
  GlyphPlacer(const CodePlan& plan, Font* font);

  // The codes that take the glyph the file numbers `native`, which the file says is the
  // characters [characters, characters + count) (none where it says nothing): numbered, `native`
  // if the font holds it; by character, every code wanting one of them that no earlier glyph
  // took. The characters are noted on the font against those codes. Valid until the next call.
  const std::vector<int>& CodesOf(uint32_t native, const uint32_t* characters, size_t count);
  const std::vector<int>& CodesOf(uint32_t native) { return CodesOf(native, nullptr, 0); }

  // The font's character list in code order; called once the last glyph is placed.
  void Finish();

 private:
  const CodePlan plan_;  // a copy: the plan given may be a temporary
  Font* font_;
  std::vector<bool> taken_;  // by code from the plan's first, by character only
  std::vector<int> codes_;
};

}  // namespace pixmora

#endif  // PIXMORA_CORE_MODEL_CODE_PLAN_H_
