/*
 * Turns a PCF font, plain or gzipped, into the cells of the codes a plan asks for. ReadPcfFont
 * unpacks the input if needed and has ParsePcf find the tables through the table of contents and
 * hand each to its own reader, which fills one shared PcfFont. Metrics come first, since bitmaps
 * and encodings are checked against the glyph count they set; properties are optional. ReadPcfFont
 * then takes the box around all glyphs, asks the placer which codes take each encoded glyph, and
 * draws it there. A problem in a required table ends the read with one message.
 */
#include "core/readers/pcf_reader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/model/byte_order.h"
#include "core/readers/cell_fit.h"
#include "core/readers/glyph_characters.h"
#include "core/readers/gzip_reader.h"

namespace pixmora {

namespace {

constexpr uint8_t kPcfMagic[4] = {0x01, 'f', 'c', 'p'};
constexpr uint32_t kPropertiesTable = 1u << 0;
constexpr uint32_t kMetricsTable = 1u << 2;
constexpr uint32_t kBitmapsTable = 1u << 3;
constexpr uint32_t kEncodingsTable = 1u << 5;

// The format word's parts: the gross format in its high bits, the way numbers and pixels are
// stored in its low ones.
constexpr uint32_t kGrossFormatMask = 0xFFFFFF00u;
constexpr uint32_t kCompressedMetrics = 0x00000100u;
constexpr uint32_t kGlyphPadMask = 3u;
constexpr uint32_t kMostSignificantByteFirst = 1u << 2;
constexpr uint32_t kMostSignificantBitFirst = 1u << 3;
constexpr int kScanUnitShift = 4;

// Marks a place in the encodings table that has no glyph, so it is skipped before the glyph index
// is checked.
constexpr uint16_t kNoGlyph = 0xFFFF;
// A font file is a few megabytes at the most; far more tables than any has.
constexpr uint32_t kMostTables = 1024;

std::string Number(int64_t value) { return std::to_string(value); }

// Reads the numbers of one table, in the table's own byte order, never past its end.
class TableReader {
 public:
  // The table of `length` bytes at `offset`, which the table of contents' check put inside the
  // file; its first word, the format, is always least significant byte first.
  TableReader(const uint8_t* data, uint32_t offset, uint32_t length)
      : data_(data + offset), size_(length) {
    format_ = Raw(4, false);
  }

  uint32_t format() const { return format_; }
  bool failed() const { return failed_; }
  size_t at() const { return at_; }
  // Callers compare counts from the file with this before they allocate or loop, so a damaged
  // count cannot ask for more entries than the table has bytes for.
  size_t left() const { return at_ <= size_ ? size_ - at_ : 0; }
  const uint8_t* Here() const { return data_ + at_; }

  uint32_t U32() { return Raw(4, (format_ & kMostSignificantByteFirst) != 0); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  uint16_t U16() {
    return static_cast<uint16_t>(Raw(2, (format_ & kMostSignificantByteFirst) != 0));
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  uint8_t U8() { return static_cast<uint8_t>(Raw(1, false)); }
  // A skip past the end fails the reader and moves it to the end, so nothing is left to read.
  void Skip(size_t count) {
    if (count > left()) failed_ = true;
    at_ = failed_ ? size_ : at_ + count;
  }

 private:
  // Failure is sticky: once a read does not fit, it and all later ones return 0 without moving.
  // Callers can therefore read several numbers and test failed() once afterwards. The bytes 01 02
  // give 258 when bigEndian is set and 513 when it is not.
  uint32_t Raw(size_t count, bool bigEndian) {
    if (failed_ || count > left()) {
      failed_ = true;
      return 0;
    }
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) {
      const uint32_t byte = data_[at_ + i];
      value |= bigEndian ? byte << (8 * (count - 1 - i)) : byte << (8 * i);
    }
    at_ += count;
    return value;
  }

  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  uint32_t format_ = 0;
  bool failed_ = false;
};

struct TableEntry {
  uint32_t format = 0;
  uint32_t size = 0;
  uint32_t offset = 0;
};

// The table of contents' entry of a type, checked to lie inside the file. 0, 1 when the font
// has no such table, or -1 with *why.
int FindTable(const uint8_t* data, size_t size, uint32_t type, const char* name, TableEntry* entry,
              Message* why) {
  // Relies on ParsePcf having checked that all the entries, 16 bytes each from byte 8, lie inside
  // the file. The first entry of the wanted type is the one used.
  const uint32_t count = ReadU32Le(data, 4);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t at = 8 + static_cast<size_t>(i) * 16;
    if (ReadU32Le(data, at) != type) continue;
    entry->format = ReadU32Le(data, at + 4);
    entry->size = ReadU32Le(data, at + 8);
    entry->offset = ReadU32Le(data, at + 12);
    // Offset and size are not added together, since the sum of two 32-bit values could wrap; the
    // subtraction is reached only when the offset is within the file.
    if (entry->offset > size || entry->size > size - entry->offset) {
      *why = {
          MessageId::PcfTablePast,
          {name, Number(entry->offset), Number(entry->size), Number(static_cast<int64_t>(size))}};
      return -1;
    }
    return 0;
  }
  return 1;
}

// Sets the number of glyphs that ReadBitmaps and ReadEncodings check against, so it has to run
// before them. The table comes in two layouts: a 16-bit count with 5 bytes per glyph, or a 32-bit
// count with 12 bytes per glyph.
int ReadMetrics(const uint8_t* data, const TableEntry& entry, PcfFont* font, Message* why) {
  TableReader table(data, entry.offset, entry.size);
  const bool compressed = (table.format() & kGrossFormatMask) == kCompressedMetrics;
  if (!compressed && (table.format() & kGrossFormatMask) != 0) {
    *why = {MessageId::PcfMetricsFormat, {Number(table.format() & kGrossFormatMask)}};
    return -1;
  }
  const uint32_t count = compressed ? table.U16() : table.U32();
  const size_t each = compressed ? 5 : 12;
  if (table.failed() || count > table.left() / each) {
    *why = {MessageId::PcfMetricsCount, {Number(entry.size), Number(count)}};
    return -1;
  }
  font->glyphs.resize(count);
  for (PcfGlyph& glyph : font->glyphs) {
    if (compressed) {
      // Compressed values are unsigned bytes offset by 0x80: 0x7E stands for -2 and 0x88 for 8.
      glyph.left = table.U8() - 0x80;
      glyph.right = table.U8() - 0x80;
      glyph.advance = table.U8() - 0x80;
      glyph.ascent = table.U8() - 0x80;
      glyph.descent = table.U8() - 0x80;
    } else {
      glyph.left = table.I16();
      glyph.right = table.I16();
      glyph.advance = table.I16();
      glyph.ascent = table.I16();
      glyph.descent = table.I16();
      table.U16();  // attributes
    }
  }
  // ReadBitmaps casts both sides to unsigned 64-bit, where a negative one would become huge, so
  // these are refused here. A side of zero passes and marks a blank glyph.
  for (size_t i = 0; i < font->glyphs.size(); ++i) {
    const PcfGlyph& glyph = font->glyphs[i];
    if (glyph.Width() < 0 || glyph.Height() < 0) {
      *why = {MessageId::PcfNegativeGlyph,
              {Number(static_cast<int64_t>(i)), Number(glyph.left), Number(glyph.right),
               Number(glyph.ascent), Number(glyph.descent)}};
      return -1;
    }
  }
  return 0;
}

// Swaps the nibbles, then the bit pairs in each, then neighbouring bits: 0x13 becomes 0x31, 0xC4
// and finally 0xC8.
uint8_t ReversedBits(uint8_t byte) {
  byte = static_cast<uint8_t>((byte & 0xF0) >> 4 | (byte & 0x0F) << 4);
  byte = static_cast<uint8_t>((byte & 0xCC) >> 2 | (byte & 0x33) << 2);
  return static_cast<uint8_t>((byte & 0xAA) >> 1 | (byte & 0x55) << 1);
}

// Fills the rows of the glyphs that ReadMetrics made. After the format come the glyph count, one
// offset per glyph, four data sizes and the pixel data the offsets point into.
int ReadBitmaps(const uint8_t* data, const TableEntry& entry, PcfFont* font, Message* why) {
  TableReader table(data, entry.offset, entry.size);
  const uint32_t format = table.format();
  if ((format & kGrossFormatMask) != 0) {
    *why = {MessageId::PcfBitmapsFormat, {Number(format & kGrossFormatMask)}};
    return -1;
  }
  const uint32_t count = table.U32();
  if (table.failed() || count != font->glyphs.size()) {
    *why = {MessageId::PcfBitmapsCount,
            {Number(count), Number(static_cast<int64_t>(font->glyphs.size()))}};
    return -1;
  }
  if (count > table.left() / 4) {
    *why = {MessageId::PcfOffsetsCount, {Number(entry.size), Number(count)}};
    return -1;
  }
  std::vector<uint32_t> offsets(count);
  for (uint32_t& offset : offsets) offset = table.U32();
  // There is one size for each possible row padding of 1, 2, 4 or 8 bytes. All four have to be
  // read to reach the pixels, but only the one the format's pad bits select applies.
  uint32_t sizes[4];
  for (uint32_t& s : sizes) s = table.U32();
  const uint32_t padBytes = 1u << (format & kGlyphPadMask);
  const uint32_t dataSize = sizes[format & kGlyphPadMask];
  if (table.failed() || dataSize > table.left()) {
    *why = {MessageId::PcfBitmapDataPast, {Number(dataSize)}};
    return -1;
  }
  // The pixels as the table stores them, turned into rows of whole bytes with the leftmost
  // pixel in the high bit: bits reversed when the least significant comes first, and the bytes
  // of each scan unit swapped when the byte order is not the bit order.
  std::vector<uint8_t> pixels(table.Here(), table.Here() + dataSize);
  if ((format & kMostSignificantBitFirst) == 0) {
    for (uint8_t& byte : pixels) byte = ReversedBits(byte);
  }
  const size_t unit = size_t{1} << ((format >> kScanUnitShift) & 3);
  if (unit > 1 &&
      ((format & kMostSignificantByteFirst) != 0) != ((format & kMostSignificantBitFirst) != 0)) {
    // With a unit of 4, bytes 0 1 2 3 become 3 2 1 0. An incomplete unit at the end of the data
    // keeps its order.
    for (size_t at = 0; at + unit <= pixels.size(); at += unit) {
      std::reverse(pixels.begin() + static_cast<std::ptrdiff_t>(at),
                   pixels.begin() + static_cast<std::ptrdiff_t>(at + unit));
    }
  }
  for (uint32_t i = 0; i < count; ++i) {
    PcfGlyph& glyph = font->glyphs[i];
    const uint64_t width = static_cast<uint64_t>(glyph.Width());
    const uint64_t height = static_cast<uint64_t>(glyph.Height());
    // The stored row is rounded up to the padding, the kept one only to whole bytes. A glyph 9
    // wide with 4-byte padding has a stride of 4 and rowBytes of 2, so at height 16 it takes 64
    // bytes in the table and 32 in the glyph.
    const uint64_t stride = (width + padBytes * 8 - 1) / (padBytes * 8) * padBytes;
    const uint64_t rowBytes = (width + 7) / 8;
    // The offset is tested first so that the subtraction cannot wrap. Since rowBytes is never more
    // than stride, this one check covers every index the copy below uses.
    if (offsets[i] > dataSize || stride * height > dataSize - offsets[i]) {
      *why = {MessageId::PcfGlyphPast,
              {Number(i), Number(static_cast<int64_t>(width)), Number(static_cast<int64_t>(height)),
               Number(offsets[i]), Number(dataSize)}};
      return -1;
    }
    glyph.rows.assign(rowBytes * height, 0);
    // Clears the padding bits right of the glyph, which PlaceBitmap would otherwise draw as ink.
    // Width 9 gives a shift of 7 and the mask 0x80; width 8 gives a shift of 0 and 0xFF.
    const uint8_t lastMask = static_cast<uint8_t>(0xFF << ((8 - width % 8) % 8));
    for (uint64_t y = 0; y < height; ++y) {
      for (uint64_t b = 0; b < rowBytes; ++b) {
        uint8_t byte = pixels[offsets[i] + y * stride + b];
        if (b == rowBytes - 1) byte &= lastMask;
        glyph.rows[y * rowBytes + b] = byte;
      }
    }
  }
  return 0;
}

// Lists which code has which glyph, from a grid with the code's high byte as row and its low byte
// as column. A single-byte font has just the row for high byte 0. Several codes may name the same
// glyph.
int ReadEncodings(const uint8_t* data, const TableEntry& entry, PcfFont* font, Message* why) {
  TableReader table(data, entry.offset, entry.size);
  const uint16_t minByte2 = table.U16();
  const uint16_t maxByte2 = table.U16();
  const uint16_t minByte1 = table.U16();
  const uint16_t maxByte1 = table.U16();
  table.U16();  // the default character
  // Limiting both bytes to 255 keeps codes within 16 bits and the grid at 65536 places at most.
  // Ordered ranges make both counts below at least 1.
  if (table.failed() || minByte2 > maxByte2 || minByte1 > maxByte1 || maxByte2 > 255 ||
      maxByte1 > 255) {
    *why = {MessageId::PcfEncodingRanges,
            {Number(minByte1), Number(maxByte1), Number(minByte2), Number(maxByte2)}};
    return -1;
  }
  const size_t columns = maxByte2 - minByte2 + 1u;
  const size_t rows = maxByte1 - minByte1 + 1u;
  if (columns * rows > table.left() / 2) {
    *why = {MessageId::PcfEncodingsCount,
            {Number(entry.size), Number(static_cast<int64_t>(columns * rows))}};
    return -1;
  }
  for (size_t row = 0; row < rows; ++row) {
    for (size_t column = 0; column < columns; ++column) {
      const uint16_t glyph = table.U16();
      if (glyph == kNoGlyph) continue;
      // High byte 33 and low byte 32 give 33 * 256 + 32 = 8480.
      const uint32_t code = static_cast<uint32_t>((minByte1 + row) * 256 + minByte2 + column);
      // ReadPcfFont indexes the glyphs with this number without a further check, so an index past
      // the end has to be refused here.
      if (glyph >= font->glyphs.size()) {
        *why = {MessageId::PcfEncodingGlyph,
                {Number(code), Number(glyph), Number(static_cast<int64_t>(font->glyphs.size()))}};
        return -1;
      }
      font->codes.push_back({code, glyph});
    }
  }
  return 0;
}

// The string properties CHARSET_REGISTRY and CHARSET_ENCODING, where the properties table
// holds them readably; a property the table cannot give is taken as not there, the font's
// glyphs needing none of them.
void ReadProperties(const uint8_t* data, const TableEntry& entry, PcfFont* font) {
  TableReader table(data, entry.offset, entry.size);
  const uint32_t count = table.U32();
  // Each property takes 9 bytes: a 4-byte name offset, a 1-byte string flag and a 4-byte value.
  if (table.failed() || count > table.left() / 9) return;
  struct Property {
    uint32_t name;
    bool isString;
    uint32_t value;
  };
  std::vector<Property> properties(count);
  for (Property& property : properties) {
    property.name = table.U32();
    property.isString = table.U8() != 0;
    property.value = table.U32();
  }
  // The 9-byte records are padded to a multiple of 4. As 9 is 2 * 4 + 1, the remainder is that of
  // the count: 3 properties take 27 bytes and need 1 more.
  if ((count & 3) != 0) table.Skip(4 - (count & 3));
  const uint32_t stringsSize = table.U32();
  if (table.failed() || stringsSize > table.left()) return;
  const char* strings = reinterpret_cast<const char*>(table.Here());
  // The zero-terminated string at an offset of the strings, or false when it runs past them.
  const auto stringAt = [&](uint32_t offset, std::string* text) {
    if (offset >= stringsSize) return false;
    // The search is bounded by the strings' size, so a last string without its zero byte is
    // rejected and not read past the table.
    const char* end =
        static_cast<const char*>(std::memchr(strings + offset, 0, stringsSize - offset));
    if (end == nullptr) return false;
    text->assign(strings + offset, end);
    return true;
  };
  for (const Property& property : properties) {
    std::string name;
    std::string value;
    if (!property.isString || !stringAt(property.name, &name) ||
        !stringAt(property.value, &value)) {
      continue;
    }
    // Only the registry sets registryGiven; an encoding on its own leaves the font counted as
    // naming none. If a property is repeated, the last readable one wins.
    if (name == "CHARSET_REGISTRY") {
      font->registryGiven = true;
      font->registry = value;
    } else if (name == "CHARSET_ENCODING") {
      font->encoding = value;
    }
  }
}

bool HasPcfMagic(const uint8_t* data, size_t size) {
  return size >= 4 && std::equal(kPcfMagic, kPcfMagic + 4, data);
}

}  // namespace

// For a gzipped file the contents are unpacked in full just to see their first bytes, and
// ReadPcfFont unpacks them again.
bool LooksLikePcf(const uint8_t* data, size_t size) {
  return HasPcfMagic(data, size) || GzipHolds(data, size, kGzipFontLimit, HasPcfMagic);
}

// Takes uncompressed bytes only. When it fails, *font may already hold what the earlier tables
// gave, so it is of use only after a 0.
int ParsePcf(const uint8_t* data, size_t size, PcfFont* font, Message* why) {
  *font = PcfFont{};
  if (!HasPcfMagic(data, size)) {
    *why = {MessageId::PcfNotPcf, {}};
    return -1;
  }
  if (size < 8) {
    *why = {MessageId::PcfHeaderShort, {Number(static_cast<int64_t>(size))}};
    return -1;
  }
  const uint32_t tables = ReadU32Le(data, 4);
  // The table count is capped and its entries measured in 64 bits before FindTable walks them.
  if (tables > kMostTables || 8 + static_cast<uint64_t>(tables) * 16 > size) {
    *why = {MessageId::PcfContentsPast, {Number(tables)}};
    return -1;
  }
  struct Needed {
    uint32_t type;
    const char* name;
    int (*read)(const uint8_t*, const TableEntry&, PcfFont*, Message*);
  };
  // The order matters: ReadMetrics creates the glyphs that the other two readers check their
  // numbers against.
  const Needed needed[] = {
      {kMetricsTable, "metrics", ReadMetrics},
      {kBitmapsTable, "bitmaps", ReadBitmaps},
      {kEncodingsTable, "encodings", ReadEncodings},
  };
  for (const Needed& table : needed) {
    TableEntry entry;
    const int found = FindTable(data, size, table.type, table.name, &entry, why);
    if (found < 0) return -1;
    if (found > 0) {
      *why = {MessageId::PcfNoTable, {table.name}};
      return -1;
    }
    // A table must at least hold its 4-byte format word, which TableReader reads on construction.
    if (entry.size < 4) {
      *why = {MessageId::PcfTableShort, {table.name, Number(entry.size)}};
      return -1;
    }
    if (table.read(data, entry, font, why) != 0) return -1;
  }
  // A missing or misplaced properties table is no error, so its message is dropped. The font then
  // counts as naming no registry, which CheckRegistry refuses only if the plan goes by character.
  TableEntry properties;
  Message unread;
  if (FindTable(data, size, kPropertiesTable, "properties", &properties, &unread) == 0 &&
      properties.size >= 4) {
    ReadProperties(data, properties, font);
  }
  return 0;
}

int ReadPcfFont(const uint8_t* data, size_t size, CellSize cell, const CodePlan& plan, Font* font,
                FontMessages* messages) {
  // Declared outside the branch because data points into it for the rest of the function once a
  // gzipped font is unpacked.
  std::vector<uint8_t> unpacked;
  if (IsGzip(data, size)) {
    Message reason;
    if (GunzipBytes(data, size, kGzipFontLimit, &unpacked, &reason) != 0) {
      messages->push_back(reason);
      return -1;
    }
    data = unpacked.data();
    size = unpacked.size();
  }
  PcfFont pcf;
  Message why;
  if (ParsePcf(data, size, &pcf, &why) != 0) {
    messages->push_back(why);
    return -1;
  }
  const FontRegistry registry = RegistryOf(pcf.registryGiven, pcf.registry, pcf.encoding);
  if (CheckRegistry(registry, plan, messages) != 0) return -1;
  // The font's box: from its smallest left bearing to its largest right one, down from its
  // largest ascent to its largest descent.
  int left = 0;
  // The first glyph seeds the box in place of zero: with left bearings of 1 and 2 the left edge is
  // 1, not 0. All glyphs count, even those that no code of the plan takes.
  int right = 0;
  int ascent = 0;
  int descent = 0;
  bool first = true;
  for (const PcfGlyph& glyph : pcf.glyphs) {
    left = first ? glyph.left : std::min(left, glyph.left);
    right = first ? glyph.right : std::max(right, glyph.right);
    ascent = first ? glyph.ascent : std::max(ascent, glyph.ascent);
    descent = first ? glyph.descent : std::max(descent, glyph.descent);
    first = false;
  }
  if (!cell.Given()) {
    // A font without glyphs has a 0 x 0 box and is refused here. A given cell skips this test, and
    // each glyph used is then checked against that cell below.
    if (!IsCellSide(right - left) || !IsCellSide(ascent + descent)) {
      messages->push_back(
          {MessageId::PcfBoxSize, {Number(right - left), Number(ascent + descent)}});
      return -1;
    }
    cell = {right - left, ascent + descent};
  }
  if (CheckCellsFit(cell, plan.count(), messages) != 0) return -1;
  Font placed;
  GlyphPlacer placer(plan, &placed);
  placed.Resize(cell.width, cell.height);
  // Every code starts as one without a glyph: no box, the cell's width on.
  GlyphMetrics none;
  none.advance = cell.width;
  placed.metrics.assign(static_cast<size_t>(placed.count), none);
  for (const PcfFont::Code& code : pcf.codes) {
    const uint32_t character = EncodingCharacter(registry, code.code);
    const std::vector<int>& codes =
        placer.CodesOf(code.code, &character, character != kNoCharacter ? 1 : 0);
    // A glyph that no code takes is passed over before the fit check, so it cannot cause a refusal
    // by being too large for a given cell.
    if (codes.empty()) continue;
    const PcfGlyph& glyph = pcf.glyphs[code.glyph];
    // The glyph's character width, and its bitmap's place in the cell as its box.
    GlyphMetrics metrics;
    metrics.advance = glyph.advance;
    const bool blank = glyph.Width() == 0 || glyph.Height() == 0;
    // Neither place can be negative, since the box has the largest ascent and the smallest left
    // bearing; only the right and bottom edges need checking. With a box ascent of 12 and left of
    // -1, a glyph of ascent 9 and left 1 goes to row 3, column 2.
    const int top = ascent - glyph.ascent;
    const int column = glyph.left - left;
    if (!blank && (top + glyph.Height() > cell.height || column + glyph.Width() > cell.width)) {
      messages->push_back({MessageId::PcfGlyphOutside,
                           {CodeText(code.code), Number(glyph.Width()), Number(glyph.Height()),
                            Number(column), Number(top), Number(cell.width), Number(cell.height)}});
      return -1;
    }
    if (!blank) {
      metrics.left = column;
      metrics.top = top;
      metrics.width = glyph.Width();
      metrics.height = glyph.Height();
    }
    // Done for blank glyphs too, so that a space keeps its own advance although it has no box and
    // nothing to draw.
    for (int at : codes) placed.metrics[static_cast<size_t>(at - placed.first)] = metrics;
    if (blank) continue;
    for (int at : codes) {
      PlaceBitmap(glyph.rows.data(), glyph.Width(), glyph.Height(), column, top, at, &placed);
    }
  }
  placer.Finish();
  // The baseline under the largest ascent, the pen's origin at the smallest left bearing, the
  // line from the largest ascent to the largest descent.
  placed.ascent = ascent;
  // A smallest bearing of -1 puts the origin at column 1. These three values come from the glyphs'
  // box and not from the cell, so a larger given cell does not change them.
  placed.originX = -left;
  placed.lineHeight = ascent + descent;
  *font = std::move(placed);
  return 0;
}

}  // namespace pixmora
