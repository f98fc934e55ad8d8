#include "core/readers/gzip_reader.h"

#include <array>
#include <cstdint>
#include <string>

#include "core/model/byte_order.h"
#include "core/readers/picture_decoder.h"

namespace pixmora {

namespace {

constexpr uint8_t kHeaderCrcFlag = 0x02;
constexpr uint8_t kExtraFlag = 0x04;
constexpr uint8_t kNameFlag = 0x08;
constexpr uint8_t kCommentFlag = 0x10;
constexpr size_t kFixedHeader = 10;
constexpr size_t kTrailer = 8;  // CRC-32 and length of the contents
constexpr uint64_t kMostExpansion = 1032;

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

uint32_t Crc32(const std::vector<uint8_t>& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Moves *at past a zero-terminated field; false when it runs to the end.
bool SkipText(const uint8_t* data, size_t end, size_t* at) {
  while (*at < end && data[*at] != 0) ++*at;
  if (*at >= end) return false;
  ++*at;
  return true;
}

}  // namespace

bool IsGzip(const uint8_t* data, size_t size) {
  return size >= 2 && data[0] == 0x1F && data[1] == 0x8B;
}

int GunzipBytes(const uint8_t* data, size_t size, size_t limit, std::vector<uint8_t>* out,
                Message* reason) {
  if (size < kFixedHeader + kTrailer || !IsGzip(data, size)) {
    *reason = {MessageId::NotGzip, {}};
    return -1;
  }
  if (data[2] != 8) {
    *reason = {MessageId::GzipMethod, {std::to_string(data[2])}};
    return -1;
  }
  const uint8_t flags = data[3];
  const size_t end = size - kTrailer;
  size_t at = kFixedHeader;
  bool complete = true;
  if (flags & kExtraFlag) {
    if (at + 2 > end) {
      complete = false;
    } else {
      at += 2 + ReadU16Le(data, at);
      complete = at <= end;
    }
  }
  if (complete && (flags & kNameFlag)) complete = SkipText(data, end, &at);
  if (complete && (flags & kCommentFlag)) complete = SkipText(data, end, &at);
  if (complete && (flags & kHeaderCrcFlag)) {
    at += 2;
    complete = at <= end;
  }
  if (!complete) {
    *reason = {MessageId::GzipHeaderShort, {}};
    return -1;
  }
  const uint32_t storedCrc = ReadU32Le(data, end);
  const uint32_t length = ReadU32Le(data, end + 4);
  if (length > limit) {
    *reason = {MessageId::GzipTooLarge, {std::to_string(length), std::to_string(limit)}};
    return -1;
  }
  // A deflate code of 258 bytes takes at least 2 bits, so one byte of deflate data gives at most
  // 1032 bytes. A stored length beyond that is damage, and no room is made for it.
  const uint64_t deflateBytes = end - at;
  if (length > deflateBytes * kMostExpansion + kMostExpansion) {
    *reason = {MessageId::GzipImpossible, {std::to_string(length), std::to_string(deflateBytes)}};
    return -1;
  }
  // The decoder reads a few bytes ahead of the last code it decodes; the trailer is there to
  // be read, as a zlib stream's checksum is, so it stays inside the input it is given.
  if (InflateRaw(data + at, size - at, length, out) != 0 || Crc32(*out) != storedCrc) {
    *reason = {MessageId::GzipDamaged, {}};
    return -1;
  }
  return 0;
}

bool GzipHolds(const uint8_t* data, size_t size, size_t limit,
               bool (*recognise)(const uint8_t* data, size_t size)) {
  if (!IsGzip(data, size)) return false;
  std::vector<uint8_t> contents;
  Message reason;
  return GunzipBytes(data, size, limit, &contents, &reason) == 0 &&
         recognise(contents.data(), contents.size());
}

}  // namespace pixmora
