/*
 * Decides which codes of a font receive each glyph a reader meets. A plan matches either the
 * file's own numbers against a range or characters against a sorted list of (character, code)
 * pairs. The placer copies the plan and sets the font's codes, then answers one lookup per glyph,
 * noting characters on the font as it goes. A last step sorts those notes by code.
 */
#include "core/model/code_plan.h"

#include <algorithm>

#include "core/text/charset_tables.h"

namespace pixmora {

CodePlan CodePlan::Numbered(const FontLayout& layout) {
  CodePlan plan;
  // A range ending at 255 or below keeps the default codes, so 32-126 still gives 256 of them,
  // while 256-300 gives 45.
  if (layout.last > kGlyphCount - 1) {
    plan.first_ = layout.first;
    plan.last_ = layout.last;
  }
  return plan;
}

CodePlan CodePlan::ByCharacter(const FontLayout& layout, std::vector<uint32_t> wanted) {
  CodePlan plan = Numbered(layout);
  plan.byCharacter_ = true;
  plan.wanted_ = std::move(wanted);
  // Pads a short list and cuts a long one, so Wanted can index any code in the range.
  plan.wanted_.resize(static_cast<size_t>(plan.count()), kNoCharacter);
  for (size_t i = 0; i < plan.wanted_.size(); ++i) {
    if (plan.wanted_[i] != kNoCharacter) {
      plan.codes_.emplace_back(plan.wanted_[i], plan.first_ + static_cast<int>(i));
    }
  }
  // Equal characters end up side by side, as the search in CodesOf and the duplicate check in
  // WantedCharacters need.
  std::sort(plan.codes_.begin(), plan.codes_.end());
  return plan;
}

CodePlan CodePlan::OneCharacter(int code, uint32_t character) {
  CodePlan plan;
  plan.first_ = code;
  plan.last_ = code;
  plan.byCharacter_ = true;
  plan.wanted_ = {character};
  plan.codes_ = {{character, code}};
  return plan;
}

uint32_t CodePlan::Wanted(int code) const {
  if (!byCharacter_ || code < first_ || code > last_) return kNoCharacter;
  return wanted_[static_cast<size_t>(code - first_)];
}

std::vector<uint32_t> CodePlan::WantedCharacters() const {
  std::vector<uint32_t> characters;
  for (const auto& entry : codes_) {
    if (characters.empty() || characters.back() != entry.first) characters.push_back(entry.first);
  }
  return characters;
}

GlyphPlacer::GlyphPlacer(const CodePlan& plan, Font* font) : plan_(plan), font_(font) {
  font_->SetCodes(plan.first(), plan.count());
  if (plan.byCharacter()) taken_.assign(static_cast<size_t>(plan.count()), false);
}

const std::vector<int>& GlyphPlacer::CodesOf(uint32_t native, const uint32_t* characters,
                                             size_t count) {
  codes_.clear();
  if (!plan_.byCharacter()) {
    if (native >= static_cast<uint32_t>(plan_.first()) &&
        native <= static_cast<uint32_t>(plan_.last())) {
      const int code = static_cast<int>(native);
      codes_.push_back(code);
      for (size_t i = 0; i < count; ++i) {
        // A control character or a surrogate is no glyph's character, whatever the file says.
        if (IsGlyphCharacter(characters[i])) font_->characters.push_back({code, characters[i]});
      }
    }
    return codes_;
  }
  for (size_t i = 0; i < count; ++i) {
    const uint32_t character = characters[i];
    // Pairing with the lowest code lands on the character's first entry.
    auto at = std::lower_bound(plan_.codes_.begin(), plan_.codes_.end(),
                               std::pair<uint32_t, int>(character, plan_.first()));
    for (; at != plan_.codes_.end() && at->first == character; ++at) {
      const size_t slot = static_cast<size_t>(at->second - plan_.first());
      // The first glyph to claim a code keeps it, even if a later one has the same character.
      if (taken_[slot]) continue;
      taken_[slot] = true;
      codes_.push_back(at->second);
      font_->characters.push_back({at->second, character});
    }
  }
  return codes_;
}

void GlyphPlacer::Finish() {
  // Stable, so several characters of one code stay in the order they were noted.
  std::stable_sort(font_->characters.begin(), font_->characters.end(),
                   [](const CodeCharacter& a, const CodeCharacter& b) { return a.code < b.code; });
}

}  // namespace pixmora
