#include "core/strip/hex_listing.h"

#include <cstdio>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/strip/image_buffer.h"
#include "core/strip/messages_cp932.h"

namespace pixmora {

namespace {

constexpr char kHeading[] = " No.  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F";
constexpr size_t kHeadingLength = sizeof kHeading - 1;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// "%04X " needs a fifth digit from 0x10000 on; the buffer holds at most 0x100000 bytes, so the
// last line offset is 0xFFFF0.
size_t OffsetWidth(uint32_t offset) { return offset >= 0x10000 ? 6 : 5; }

size_t LineLength(uint32_t offset, uint32_t bytesOnLine) {
  return 2 + OffsetWidth(offset) + 3 * size_t{bytesOnLine};
}

// " %02X" of every byte value, in four bytes so that each column is one four-byte copy.
struct ByteColumns {
  char text[256][4];
};
constexpr ByteColumns MakeByteColumns() {
  ByteColumns t{};
  for (int v = 0; v < 256; ++v) {
    t.text[v][0] = ' ';
    t.text[v][1] = kHexDigits[v >> 4];
    t.text[v][2] = kHexDigits[v & 0xF];
  }
  return t;
}
constexpr ByteColumns kByteColumns = MakeByteColumns();

// The two upper-case hexadecimal digits of every byte value.
struct HexPairs {
  char text[256][2];
};
constexpr HexPairs MakeHexPairs() {
  HexPairs t{};
  for (int v = 0; v < 256; ++v) {
    t.text[v][0] = kHexDigits[v >> 4];
    t.text[v][1] = kHexDigits[v & 0xF];
  }
  return t;
}
constexpr HexPairs kHexPairs = MakeHexPairs();

// The longest line: its line end, a five-digit offset and its space, sixteen columns.
constexpr size_t kLongestLine = 2 + 6 + 3 * 16;

#if defined(__SSE2__)
// The 48 bytes of sixteen columns " %02X" at once, and two more past them that the caller has
// room for: the digits of all sixteen bytes are worked out together, each column set in a
// 32-bit lane behind its space, and two columns at a time joined into six bytes of an eight-byte
// store.
void PutSixteenColumns(const uint8_t* bytes, char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const __m128i nibble = _mm_set1_epi8(0x0F);
  auto digits = [](__m128i n) {
    const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(n, _mm_set1_epi8(9)), _mm_set1_epi8(7));
    return _mm_add_epi8(_mm_add_epi8(n, _mm_set1_epi8('0')), letter);
  };
  const __m128i high = digits(_mm_and_si128(_mm_srli_epi16(v, 4), nibble));
  const __m128i low = digits(_mm_and_si128(v, nibble));
  const __m128i space = _mm_set1_epi8(' ');
  const __m128i zero = _mm_setzero_si128();
  const __m128i spaceHigh[2] = {_mm_unpacklo_epi8(space, high), _mm_unpackhi_epi8(space, high)};
  const __m128i lowZero[2] = {_mm_unpacklo_epi8(low, zero), _mm_unpackhi_epi8(low, zero)};
  const __m128i firstColumn = _mm_set1_epi64x(0x0000000000FFFFFF);
  const __m128i secondColumn = _mm_set1_epi64x(0x0000FFFFFF000000);
  for (int half = 0; half < 2; ++half) {
    const __m128i lanes[2] = {_mm_unpacklo_epi16(spaceHigh[half], lowZero[half]),
                              _mm_unpackhi_epi16(spaceHigh[half], lowZero[half])};
    for (int quarter = 0; quarter < 2; ++quarter) {
      const __m128i pairs =
          _mm_or_si128(_mm_and_si128(lanes[quarter], firstColumn),
                       _mm_and_si128(_mm_srli_epi64(lanes[quarter], 8), secondColumn));
      char* at = p + 24 * half + 12 * quarter;
      _mm_storel_epi64(reinterpret_cast<__m128i*>(at), pairs);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 6), _mm_unpackhi_epi64(pairs, pairs));
    }
  }
}
#endif

// One line: "\r\n%04X " (five digits from 0x10000 on) and " %02X" for each of its bytes,
// written at `line`; with kSpare, two bytes past it may be written too. The two kinds are
// separate functions so that each is built into its one caller.
template <bool kSpare>
void FillLine(const uint8_t* data, uint32_t offset, uint32_t bytesOnLine, char* line) {
  line[0] = '\r';
  line[1] = '\n';
  char* p = line + 2;
  if (offset >= 0x10000) *p++ = kHexDigits[(offset >> 16) & 0xF];
  std::memcpy(p, kHexPairs.text[(offset >> 8) & 0xFF], 2);
  std::memcpy(p + 2, kHexPairs.text[offset & 0xFF], 2);
  p[4] = ' ';
  p += 5;
  // Each column is a four-byte copy of which three are kept: the next column takes the fourth.
  // The last column is copied in its three bytes alone, so nothing is written past the line.
  const uint8_t* bytes = data + offset;
#if defined(__SSE2__)
  if (kSpare && bytesOnLine == 16) {
    PutSixteenColumns(bytes, p);
    return;
  }
#endif
  if (bytesOnLine == 16) {
    for (int i = 0; i < 15; ++i) std::memcpy(p + 3 * i, kByteColumns.text[bytes[i]], 4);
    std::memcpy(p + 45, kByteColumns.text[bytes[15]], 3);
    return;
  }
  for (uint32_t i = 0; i + 1 < bytesOnLine; ++i) {
    std::memcpy(p + 3 * i, kByteColumns.text[bytes[i]], 4);
  }
  std::memcpy(p + 3 * (bytesOnLine - 1), kByteColumns.text[bytes[bytesOnLine - 1]], 3);
}

void PutLine(const uint8_t* data, uint32_t offset, uint32_t bytesOnLine, TextCursor* out) {
  const size_t length = LineLength(offset, bytesOnLine);
  // The SSE2 columns write two bytes past the line. The closing text always follows the last
  // line, so those two bytes are there whenever the lines were counted right; the plain Take
  // only keeps the cursor's promise if they were not.
  if (out->PutWithin(length + 2, [&](char* line) {
        FillLine<true>(data, offset, bytesOnLine, line);
        return length;
      })) {
    return;
  }
  char* line = out->Take(length);
  if (line != nullptr) FillLine<false>(data, offset, bytesOnLine, line);
}

size_t DecimalDigits(uint32_t value) {
  size_t digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

size_t CutLineLength(uint32_t omitted) {
  return sizeof kListingCutBefore - 1 + DecimalDigits(omitted) + sizeof kListingCutAfter - 1;
}

// "\r\n残り%uバイト省略\r\n"
void PutCutLine(uint32_t omitted, TextCursor* out) {
  char count[16];
  int n = std::snprintf(count, sizeof count, "%u", static_cast<unsigned>(omitted));
  out->Put(kListingCutBefore, sizeof kListingCutBefore - 1);
  out->Put(count, static_cast<size_t>(n));
  out->Put(kListingCutAfter, sizeof kListingCutAfter - 1);
}

}  // namespace

void BuildHexListing(const ImageBuffer& image, HexListing* text) {
  HexListing& listing = *text;
  const uint8_t* data = image.bytes;
  const uint32_t count = image.byteCount;
  // After a failed load the count is the previous file's and its bytes the fill: only then
  // are they not held, and are listed from a copy.
  std::vector<uint8_t> wiped;
  if (count > image.held) {
    wiped.resize(count);
    CopyImageBytes(image, 0, count, wiped.data());
    data = wiped.data();
  }
  listing.Clear();
  listing.Append(kHeading, kHeadingLength);

  // The lines that fit, each counted in before it is written, with the room for what closes
  // the listing kept: "\r\n" after the last line, or else the cut line that says how many
  // bytes were left out.
  size_t used = listing.length;
  uint32_t lines = 0;  // bytes listed
  // A file of up to 64 KiB (five-digit offsets only) that fits whole needs no line-by-line
  // count: seven bytes a line for its line end and offset, three a byte.
  if (count <= 0x10000 &&
      used + 7 * size_t{(count + 15) / 16} + 3 * size_t{count} + 2 <= HexListing::kCapacity - 1) {
    lines = count;
  }
  // Far from the end any line fits with any closing text; only near it is the exact sum needed.
  const size_t roomy = HexListing::kCapacity - 1 - kLongestLine - CutLineLength(kImageDataCapacity);
  while (lines < count) {
    uint32_t bytesOnLine = count - lines < 16 ? count - lines : 16;
    size_t needed = used + LineLength(lines, bytesOnLine);
    if (used > roomy) {
      uint32_t left = count - lines - bytesOnLine;
      size_t closing = left > 0 ? CutLineLength(left) : 2;
      if (needed + closing > HexListing::kCapacity - 1) break;
    }
    used = needed;
    lines += bytesOnLine;
  }

  TextCursor out(&listing);
  for (uint32_t offset = 0; offset < lines; offset += 16) {
    PutLine(data, offset, lines - offset < 16 ? lines - offset : 16, &out);
  }
  if (lines < count) {
    PutCutLine(count - lines, &out);
  } else {
    out.Put("\r\n", 2);
  }
  out.Finish();
}

}  // namespace pixmora
