#include "core/writers/ihex_writer.h"

#include <utility>

#include "core/writers/bin_writer.h"

namespace pixmora {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// One record: its length, address, type and data, then the two's complement of their sum.
void AppendRecord(std::string* out, uint8_t type, uint16_t address, const uint8_t* data,
                  size_t size) {
  uint8_t sum = 0;
  auto put = [&](uint8_t byte) {
    sum = static_cast<uint8_t>(sum + byte);
    *out += kHexDigits[byte >> 4];
    *out += kHexDigits[byte & 0xF];
  };
  *out += ':';
  put(static_cast<uint8_t>(size));
  put(static_cast<uint8_t>(address >> 8));
  put(static_cast<uint8_t>(address & 0xFF));
  put(type);
  for (size_t i = 0; i < size; ++i) put(data[i]);
  put(static_cast<uint8_t>(-sum));
  *out += "\r\n";
}

constexpr uint8_t kDataRecord = 0x00;
constexpr uint8_t kEndOfFileRecord = 0x01;
constexpr uint8_t kExtendedLinearAddressRecord = 0x04;

// Calls record(type, address, data offset, count) for each record of `size` bytes from `base`,
// in order: the walk the text and its length are both made by.
template <typename Record>
void WalkRecords(size_t size, uint32_t base, Record record) {
  uint64_t address = base;
  uint32_t upper = 0;  // the upper address bits the reader holds, zero at the start
  size_t done = 0;
  while (done < size) {
    uint32_t high = static_cast<uint32_t>(address >> 16);
    if (high != upper) {
      record(kExtendedLinearAddressRecord, uint16_t{0}, high, size_t{2});
      upper = high;
    }
    size_t chunk = 16 - static_cast<size_t>(address & 15);
    if (chunk > size - done) chunk = size - done;
    record(kDataRecord, static_cast<uint16_t>(address & 0xFFFF), static_cast<uint32_t>(done),
           chunk);
    done += chunk;
    address += chunk;
  }
  record(kEndOfFileRecord, uint16_t{0}, uint32_t{0}, size_t{0});
}

}  // namespace

size_t IntelHexLength(size_t size, uint32_t base) {
  size_t length = 0;
  // ':', the length, address and type, the data and the checksum in hexadecimal, CR LF.
  WalkRecords(size, base, [&](uint8_t, uint16_t, uint32_t, size_t count) {
    length += 1 + 2 * (4 + count + 1) + 2;
  });
  return length;
}

int WriteIntelHex(const uint8_t* bytes, size_t size, uint32_t base, std::string* out) {
  if (size > uint64_t{0x100000000} - base) return -1;
  std::string text;
  text.reserve(IntelHexLength(size, base));
  WalkRecords(size, base, [&](uint8_t type, uint16_t address, uint32_t at, size_t count) {
    if (type == kExtendedLinearAddressRecord) {
      // The upper address bits stand in the data field.
      const uint8_t field[2] = {static_cast<uint8_t>(at >> 8), static_cast<uint8_t>(at)};
      AppendRecord(&text, type, address, field, 2);
    } else {
      AppendRecord(&text, type, address, bytes + at, count);
    }
  });
  *out = std::move(text);
  return 0;
}

int WriteIhex(const Font& font, const FontLayout& layout, uint32_t base, std::string* out) {
  std::string image;
  WriteBinImage(font, layout, &image);
  return WriteIntelHex(reinterpret_cast<const uint8_t*>(image.data()), image.size(), base, out);
}

}  // namespace pixmora
