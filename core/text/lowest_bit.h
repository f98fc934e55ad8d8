// The place of the lowest set bit of a mask, as the text builders use it to walk the line
// feeds that one compare of sixteen bytes found.
#ifndef PIXMORA_CORE_TEXT_LOWEST_BIT_H_
#define PIXMORA_CORE_TEXT_LOWEST_BIT_H_

#include <cstdint>

namespace pixmora {

// Without a branch or a compiler's help: the lowest bit alone, multiplied by a de Bruijn
// number, leaves in its top five bits a value unique to that place. `mask` is nonzero.
struct LowestBitTable {
  uint8_t place[32];
};
inline constexpr uint32_t kDeBruijn = 0x077CB531u;
constexpr LowestBitTable MakeLowestBitTable() {
  LowestBitTable t{};
  for (int place = 0; place < 32; ++place) {
    t.place[((uint32_t{1} << place) * kDeBruijn) >> 27] = static_cast<uint8_t>(place);
  }
  return t;
}
inline constexpr LowestBitTable kLowestBit = MakeLowestBitTable();

inline int PortableLowestBit(uint32_t mask) {
  return kLowestBit.place[((mask & (0u - mask)) * kDeBruijn) >> 27];
}

// The same, as one instruction where GCC and Clang have it: that takes a fifth off the numbered
// listing's time. `mask` is nonzero.
inline int LowestBit(uint32_t mask) {
#if defined(__GNUC__)
  return __builtin_ctz(mask);
#else
  return PortableLowestBit(mask);
#endif
}

}  // namespace pixmora

#endif  // PIXMORA_CORE_TEXT_LOWEST_BIT_H_
