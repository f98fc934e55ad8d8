#include "core/strip/numbered_listing.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/text/lowest_bit.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pixmora {

namespace {

// The line numbers 0000 to 9999 as "%04d " text, each a look-up rather than a carry through
// its digits, in eight bytes so that each is one eight-byte copy; the numbers from 10000 on are
// formatted as they come.
struct FourDigitTable {
  char text[10000][8];
};
constexpr FourDigitTable MakeFourDigitTable() {
  FourDigitTable t{};
  for (int n = 0; n < 10000; ++n) {
    const char digits[5] = {
        static_cast<char>('0' + n / 1000), static_cast<char>('0' + n / 100 % 10),
        static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10), ' '};
    for (int i = 0; i < 5; ++i) t.text[n][i] = digits[i];
  }
  return t;
}
constexpr FourDigitTable kFourDigits = MakeFourDigitTable();

// "%04d " or, from 10000 on, "%05u ": the text of a line number, from the table or formatted in
// `buffer`. Line numbers are 16 bits wide: 65535 is followed by 0000.
std::string_view LineNumberText(uint16_t number, char (&buffer)[8]) {
  if (number < 10000) return {kFourDigits.text[number], 5};
  std::snprintf(buffer, sizeof buffer, "%05u ", static_cast<unsigned>(number));
  return {buffer, 6};
}

// A line of the source and the number of the line after it, of any length and number.
void PutLineAndNumber(const char* line, size_t length, uint16_t number, TextCursor* out) {
  char buffer[8];
  const std::string_view digits = LineNumberText(number, buffer);
  out->Put(line, length);
  out->Put(digits.data(), digits.size());
}

// The most the lines that end in one chunk of sixteen bytes write, each as a 32-byte copy and
// an 8-byte number as BuildNumberedListing puts them: their text is at most the 48 bytes from
// the first line's start to the chunk's end and 16 numbers of 5 bytes, and no copy reaches
// more than 32 bytes past the start of its line (48 for the first, which starts the stretch).
constexpr size_t kChunkStretch = 48 + 16 * 5 + 32;

// Bit i set when byte i of the 16 at p is a line feed: one compare of all sixteen where SSE2
// is there, byte by byte elsewhere.
unsigned LineFeedMask16(const char* p) {
#if defined(__SSE2__)
  __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'))));
#else
  unsigned mask = 0;
  for (unsigned i = 0; i < 16; ++i) mask |= (p[i] == '\n' ? 1u : 0u) << i;
  return mask;
#endif
}

// The same for the last chunk, of fewer than sixteen bytes, which ends at `end`.
unsigned LineFeedMaskOfTail(const char* p, const char* end) {
  char tail[16] = {};
  std::memcpy(tail, p, static_cast<size_t>(end - p));
  return LineFeedMask16(tail);
}

// Exact size of the listing of `length` source bytes holding `lineFeeds` line feeds: every
// byte, and a number before each line; the numbers that wrap round at 65536 are counted as
// many times as they come.
size_t NumberedSize(size_t length, size_t lineFeeds) {
  size_t numbers = lineFeeds + 1;
  size_t wide = 0;  // numbers 10000 to 65535 take six bytes
  for (size_t start = 0; start < numbers; start += 65536) {
    size_t inRound = numbers - start < 65536 ? numbers - start : 65536;
    if (inRound > 10000) wide += inRound - 10000;
  }
  return length + 5 * numbers + wide;
}

}  // namespace

int BuildNumberedListing(const FontSourceText& source, NumberedListing* text) {
  NumberedListing& listing = *text;
  listing.Clear();
  const char* p = source.bytes;
  const char* const end = source.bytes + source.length;

  // Every byte may be a line feed, and every number take six bytes: only when even that bound
  // does not fit are the line feeds counted.
  if (source.length * 7 + 6 > listing.Room()) {
    size_t lineFeeds = static_cast<size_t>(std::count(p, end, '\n'));
    if (NumberedSize(source.length, lineFeeds) > listing.Room()) return -1;
  }

  TextCursor out(&listing);
  uint16_t number = 0;
  out.Put(kFourDigits.text[number], 5);
  // The line feeds are found sixteen bytes at a time, and each line goes out whole behind its
  // number.
  const bool wideReads = source.length + 32 <= FontSourceText::kCapacity;
  const char* line = p;
  for (; p < end; p += 16) {
    unsigned mask = end - p >= 16 ? LineFeedMask16(p) : LineFeedMaskOfTail(p, end);
    // Every line of a generated source is short, so the lines that end in a chunk go out in
    // one stretch: each as one 32-byte copy (48 for the first, which may have begun in an
    // earlier chunk) and its number as one 8-byte copy, the bytes past them written over by
    // the next line. That takes the first line starting at most 32 bytes before the chunk, a
    // number that its sixteen lines at most cannot take to 10000, and 32 bytes readable past
    // the source's end, as its buffer has unless the text all but fills it.
    if (wideReads && p - line <= 32 && number < 10000 - 16 &&
        out.PutWithin(kChunkStretch, [&](char* to) {
          char* at = to;
          for (; mask != 0; mask &= mask - 1) {
            const char* lineEnd = p + LowestBit(mask) + 1;
            const size_t length = static_cast<size_t>(lineEnd - line);
            std::memcpy(at, line, 32);
            if (length > 32) std::memcpy(at + 32, line + 32, 16);
            std::memcpy(at + length, kFourDigits.text[++number], 8);
            at += length + 5;
            line = lineEnd;
          }
          return static_cast<size_t>(at - to);
        })) {
      continue;
    }
    for (; mask != 0; mask &= mask - 1) {
      const char* lineEnd = p + LowestBit(mask) + 1;
      PutLineAndNumber(line, static_cast<size_t>(lineEnd - line), ++number, &out);
      line = lineEnd;
    }
  }
  out.Put(line, static_cast<size_t>(end - line));
  return out.Finish();
}

}  // namespace pixmora
