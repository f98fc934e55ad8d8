#include "core/text/lowest_bit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using pixmora::LowestBit;
using pixmora::PortableLowestBit;

// The place found by looking at one bit after another.
int FirstSetBit(uint32_t mask) {
  int place = 0;
  while ((mask & 1u) == 0) {
    mask >>= 1;
    ++place;
  }
  return place;
}

TEST(LowestBit, FindsTheLowestSetBitBothWays) {
  // Every mask of a sixteen-byte compare, and every place of a 32-bit word, alone and under
  // higher bits.
  std::vector<uint32_t> masks;
  for (uint32_t mask = 1; mask <= 0xFFFF; ++mask) masks.push_back(mask);
  for (int place = 0; place < 32; ++place) {
    masks.push_back(uint32_t{1} << place);
    masks.push_back(0xFFFFFFFFu << place);
  }
  for (uint32_t mask : masks) {
    SCOPED_TRACE(mask);
    ASSERT_EQ(PortableLowestBit(mask), FirstSetBit(mask));
    ASSERT_EQ(LowestBit(mask), FirstSetBit(mask));
  }
}

}  // namespace
