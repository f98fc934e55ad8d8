/*
 * Checks the Intel HEX writer by reading its output back with a small independent parser. ReadHex
 * verifies each record as it goes and returns a map from absolute address to byte, which the tests
 * compare with the input. Fixed lines and the upper end of the 32-bit address range are tested
 * separately.
 */
#include "core/writers/ihex_writer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace pixmora {
namespace {

// A reader of Intel HEX written from the format's definition: checks every record's checksum,
// length and line end, and the rules of the writer (at most 16 bytes, none across 64 KiB, an
// extended linear address record only where the upper bits change), and collects the bytes.
struct HexImage {
  // Keyed by the full address, so a byte written twice takes one entry and the map comes out
  // smaller than the input.
  std::map<uint64_t, uint8_t> bytes;
  int addressRecords = 0;
};
HexImage ReadHex(const std::string& text) {
  HexImage image;
  size_t at = 0;
  uint64_t upper = 0;
  bool ended = false;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF at " << at;
    // EXPECT does not stop the function, and ASSERT can't be used in one that returns a value.
    // Without this break, end + 2 would wrap round to 1 and the text would be read again.
    if (end == std::string::npos) break;
    std::string line = text.substr(at, end - at);
    at = end + 2;
    EXPECT_FALSE(ended) << "a record after the end-of-file record";
    EXPECT_EQ(line[0], ':');
    std::vector<int> fields;
    for (size_t i = 1; i + 1 < line.size(); i += 2) {
      fields.push_back(std::stoi(line.substr(i, 2), nullptr, 16));
    }
    int sum = 0;
    for (int f : fields) sum += f;
    // The checksum makes all bytes of a record add up to 0 modulo 256. For :020000040001F9 the sum
    // is 2 + 4 + 1 + 0xF9 = 0x100.
    EXPECT_EQ(sum & 0xFF, 0) << line;
    int count = fields[0];
    // Besides the data there are five bytes: the count, two of offset, the type and the checksum.
    EXPECT_EQ(static_cast<int>(fields.size()), count + 5) << line;
    uint64_t offset = static_cast<uint64_t>(fields[1] << 8 | fields[2]);
    switch (fields[3]) {
      case 0:
        EXPECT_LE(count, 16) << line;
        EXPECT_LE(offset + count, 0x10000u) << "crosses 64 KiB: " << line;
        for (int i = 0; i < count; ++i) {
          image.bytes[(upper << 16) + offset + i] = static_cast<uint8_t>(fields[4 + i]);
        }
        break;
      case 1:
        ended = true;
        break;
      case 4: {
        uint64_t next = static_cast<uint64_t>(fields[4] << 8 | fields[5]);
        // As upper starts at 0, an address record for the first 64 KiB at the start of the text
        // fails here too.
        EXPECT_NE(next, upper) << "an address record that changes nothing: " << line;
        upper = next;
        ++image.addressRecords;
        break;
      }
      default:
        ADD_FAILURE() << "record type " << fields[3];
    }
  }
  EXPECT_TRUE(ended);
  return image;
}

TEST(IntelHex, EveryBaseAndSizeReadsBackAtItsAddresses) {
  struct Case {
    uint32_t base;
    size_t size;
    int addressRecords;
  };
  // The third number counts the changes of the upper 16 bits, starting from 0. Base 0x8000 with
  // 0x20000 bytes ends at 0x27FFF and passes through upper values 0, 1 and 2, hence two records.
  // Zero bytes leave only the end record.
  const Case cases[] = {
      {0, 2048, 0},         {0, 1, 0},           {0xFFF0, 2048, 1},     {0x7, 37, 0},
      {0x0001FFFE, 4, 2},   {0x12340000, 16, 1}, {0xFFFFF800, 2048, 1}, {0xFFFF, 2, 1},
      {0x8000, 0x20000, 2}, {0x10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "base " << c.base << " size " << c.size);
    std::vector<uint8_t> bytes(c.size);
    for (size_t i = 0; i < c.size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    std::string text;
    ASSERT_EQ(WriteIntelHex(bytes.data(), bytes.size(), c.base, &text), 0);
    HexImage image = ReadHex(text);
    EXPECT_EQ(image.addressRecords, c.addressRecords);
    // Has to come before the loop, since operator[] on the map adds an entry for a missing
    // address.
    ASSERT_EQ(image.bytes.size(), c.size);
    for (size_t i = 0; i < c.size; ++i) {
      ASSERT_EQ(image.bytes[uint64_t{c.base} + i], bytes[i]) << i;
    }
  }
}

TEST(IntelHex, RecordsAcrossAnUpperAddressChangeAreTheseLines) {
  // Worked out by hand: 01 02 at 0x1FFFE and 03 04 at 0x20000.
  const uint8_t bytes[] = {1, 2, 3, 4};
  std::string text;
  ASSERT_EQ(WriteIntelHex(bytes, sizeof bytes, 0x1FFFE, &text), 0);
  EXPECT_EQ(text,
            ":020000040001F9\r\n"
            ":02FFFE000102FE\r\n"
            ":020000040002F8\r\n"
            ":020000000304F7\r\n"
            ":00000001FF\r\n");
}

TEST(IntelHex, BytesPastTheLastAddressAreRefused) {
  std::vector<uint8_t> bytes(9);
  std::string text = "kept";
  // Eight bytes from here end exactly at 0xFFFFFFFF, the last address; a ninth would need a 33rd
  // bit.
  EXPECT_EQ(WriteIntelHex(bytes.data(), 8, 0xFFFFFFF8, &text), 0);
  // Set again because the accepted call has put records into text, and the refused one must leave
  // it untouched.
  text = "kept";
  EXPECT_EQ(WriteIntelHex(bytes.data(), 9, 0xFFFFFFF8, &text), -1);
  EXPECT_EQ(text, "kept");
}

}  // namespace
}  // namespace pixmora
