#include "core/hex_listing.h"

#include <cstdio>
#include <cstring>

#include "core/image_buffer.h"
#include "core/messages_cp932.h"

namespace pixmora {

HexListing g_hexListing;

namespace {

constexpr char kHeading[] = " No.  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F";
constexpr size_t kHeadingLength = sizeof kHeading - 1;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// " %02X" of every byte value, padded to four bytes so that each is one fixed-size copy.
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

// "%04X " needs a fifth digit from 0x10000 on; the buffer holds at most 0x100000 bytes, so the
// last line offset is 0xFFFF0.
size_t OffsetWidth(uint32_t offset) { return offset >= 0x10000 ? 6 : 5; }

size_t LineLength(uint32_t offset, uint32_t bytesOnLine) {
  return 2 + OffsetWidth(offset) + 3 * size_t{bytesOnLine};
}

// Two upper-case hexadecimal digits of every byte value.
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

char* PutLine(char* out, const uint8_t* data, uint32_t offset, uint32_t bytesOnLine) {
  *out++ = '\r';
  *out++ = '\n';
  if (offset >= 0x10000) *out++ = kHexDigits[(offset >> 16) & 0xF];
  std::memcpy(out, kHexPairs.text[(offset >> 8) & 0xFF], 2);
  std::memcpy(out + 2, kHexPairs.text[offset & 0xFF], 2);
  out[4] = ' ';
  out += 5;
  const uint8_t* bytes = data + offset;
  // Each column copy writes four bytes and keeps three: the fourth is overwritten by the next
  // column or, after the last, by what follows, for which the caller keeps room.
  if (bytesOnLine == 16) {
    for (int i = 0; i < 16; ++i) std::memcpy(out + 3 * i, kByteColumns.text[bytes[i]], 4);
    return out + 48;
  }
  for (uint32_t i = 0; i < bytesOnLine; ++i) {
    std::memcpy(out + 3 * i, kByteColumns.text[bytes[i]], 4);
  }
  return out + 3 * bytesOnLine;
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
size_t FormatCutLine(uint32_t omitted, char* out) {
  char count[16];
  int n = std::snprintf(count, sizeof count, "%u", static_cast<unsigned>(omitted));
  char* p = out;
  std::memcpy(p, kListingCutBefore, sizeof kListingCutBefore - 1);
  p += sizeof kListingCutBefore - 1;
  std::memcpy(p, count, static_cast<size_t>(n));
  p += n;
  std::memcpy(p, kListingCutAfter, sizeof kListingCutAfter - 1);
  p += sizeof kListingCutAfter - 1;
  return static_cast<size_t>(p - out);
}

}  // namespace

void BuildHexListing() {
  HexListing& listing = g_hexListing;
  const uint8_t* data = g_imageBuffer.bytes;
  const uint32_t count = g_imageBuffer.byteCount;
  listing.Clear();
  listing.Append(kHeading, kHeadingLength);

  // A line goes in only if the closing text still fits after it, together with the terminator:
  // "\r\n" after the last line, otherwise the cut line that would follow if the next did not.
  // The spare byte a column copy touches lands in that reserved room.
  char* const base = listing.bytes;
  char* out = base + listing.length;
  uint32_t offset = 0;
  bool cut = false;
  // Far from the end any line fits with any closing text; only near it is the exact sum needed.
  constexpr size_t kLongestLine = 2 + 6 + 3 * 16;
  const size_t kLongestCutLine = CutLineLength(kImageDataCapacity);
  while (offset < count) {
    uint32_t bytesOnLine = count - offset < 16 ? count - offset : 16;
    size_t used = static_cast<size_t>(out - base);
    if (used + kLongestLine + kLongestCutLine + 1 > HexListing::kCapacity) {
      uint32_t left = count - offset - bytesOnLine;
      size_t after = left > 0 ? CutLineLength(left) : 2;
      if (used + LineLength(offset, bytesOnLine) + after + 1 > HexListing::kCapacity) {
        cut = true;
        break;
      }
    }
    out = PutLine(out, data, offset, bytesOnLine);
    offset += bytesOnLine;
  }
  if (cut) {
    out += FormatCutLine(count - offset, out);
  } else {
    *out++ = '\r';
    *out++ = '\n';
  }
  *out = '\0';
  listing.length = static_cast<size_t>(out - base);
}

}  // namespace pixmora
