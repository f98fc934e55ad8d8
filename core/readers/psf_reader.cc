#include "core/readers/psf_reader.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/model/byte_order.h"
#include "core/readers/cell_fit.h"
#include "core/readers/glyph_characters.h"
#include "core/readers/gzip_reader.h"

namespace pixmora {

namespace {

constexpr uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr size_t kPsf1HeaderSize = 4;
constexpr size_t kPsf2HeaderSize = 32;
constexpr uint8_t kPsf1Mode512 = 0x01;

bool HasPsf1Magic(const uint8_t* data, size_t size) {
  return size >= 2 && data[0] == kPsf1Magic[0] && data[1] == kPsf1Magic[1];
}

bool HasPsf2Magic(const uint8_t* data, size_t size) {
  return size >= 4 && data[0] == kPsf2Magic[0] && data[1] == kPsf2Magic[1] &&
         data[2] == kPsf2Magic[2] && data[3] == kPsf2Magic[3];
}

constexpr uint8_t kPsf1ModeTable = 0x02;      // a Unicode table follows the glyphs
constexpr uint8_t kPsf1ModeSequences = 0x04;  // the same, with sequences
constexpr uint32_t kPsf2FlagTable = 0x01;
// The marks of a PSF 1 table's 16-bit entries and of a PSF 2 table's bytes: the end of a
// glyph's list, and the start of the sequences that close it.
constexpr uint16_t kPsf1End = 0xFFFF;
constexpr uint16_t kPsf1Sequence = 0xFFFE;
constexpr uint8_t kPsf2End = 0xFF;
constexpr uint8_t kPsf2Sequence = 0xFE;

// How the glyphs and their table lie in the file.
struct PsfLayout {
  uint64_t offset = 0;  // of the first glyph
  uint64_t count = 0;
  CellSize own;
  int version = 1;
  bool table = false;
};

// Reads a PSF Unicode table one glyph's list at a time: the characters of each glyph before its
// sequences, which are passed over.
class UnicodeTable {
 public:
  UnicodeTable(const uint8_t* data, size_t size, uint64_t at, int version)
      : data_(data), size_(size), at_(at), version_(version) {}

  // The characters of the next glyph, `glyph`, into *characters. 0, or -1 with the reason.
  int Next(uint64_t glyph, std::vector<uint32_t>* characters, FontMessages* messages) {
    characters->clear();
    bool sequences = false;
    for (;;) {
      uint32_t character = 0;
      const int read = version_ == 1 ? NextUcs2(&character) : NextUtf8(&character);
      if (read == kEnd) return 0;
      if (read == kSequence) {
        sequences = true;
        continue;
      }
      if (read == kPast) {
        messages->push_back(
            {MessageId::PsfTableCutShort, {std::to_string(size_), std::to_string(glyph)}});
        return -1;
      }
      if (read == kMalformed) {
        messages->push_back(
            {MessageId::PsfTableNotUtf8, {std::to_string(glyph), std::to_string(bad_)}});
        return -1;
      }
      if (!sequences && IsGlyphCharacter(character)) characters->push_back(character);
    }
  }

 private:
  enum { kCharacter, kEnd, kSequence, kPast, kMalformed };

  int NextUcs2(uint32_t* character) {
    if (at_ + 2 > size_) return kPast;
    const uint16_t entry = ReadU16Le(data_, static_cast<size_t>(at_));
    at_ += 2;
    if (entry == kPsf1End) return kEnd;
    if (entry == kPsf1Sequence) return kSequence;
    *character = entry;
    return kCharacter;
  }

  // One UTF-8 character (RFC 3629: no overlong form, no surrogate, nothing past U+10FFFF).
  int NextUtf8(uint32_t* character) {
    if (at_ >= size_) return kPast;
    bad_ = at_;
    const uint8_t lead = data_[at_++];
    if (lead == kPsf2End) return kEnd;
    if (lead == kPsf2Sequence) return kSequence;
    if (lead < 0x80) {
      *character = lead;
      return kCharacter;
    }
    int more = 0;  // continuation bytes
    uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
      least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      least = 0x10000;
    } else {
      return kMalformed;
    }
    uint32_t value = lead & (0x3Fu >> more);
    for (int i = 0; i < more; ++i) {
      if (at_ >= size_) return kPast;
      const uint8_t next = data_[at_];
      if ((next & 0xC0) != 0x80) {
        bad_ = at_;
        return kMalformed;
      }
      ++at_;
      value = value << 6 | (next & 0x3Fu);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      return kMalformed;
    }
    *character = value;
    return kCharacter;
  }

  const uint8_t* data_;
  uint64_t size_;
  uint64_t at_;
  int version_;
  uint64_t bad_ = 0;  // where the last malformed character starts
};

// Places the glyphs once the header has given their size, rows of ceil(width / 8) bytes, through
// the plan into cells of that size, then moves them into the cells asked for.
int CopyGlyphs(const uint8_t* data, size_t size, const PsfLayout& psf, CellSize cell,
               const CodePlan& plan, Font* font, FontMessages* messages) {
  const uint64_t glyphBytes = static_cast<uint64_t>((psf.own.width + 7) / 8) * psf.own.height;
  const uint64_t needed = psf.offset + psf.count * glyphBytes;
  if (needed > size) {
    messages->push_back(
        {MessageId::PsfCutShort,
         {std::to_string(psf.count), std::to_string(needed), std::to_string(size)}});
    return -1;
  }
  if (plan.byCharacter() && !psf.table) {
    messages->push_back({MessageId::PsfNoUnicodeTable, {}});
    return -1;
  }
  if (CheckCellsFit(psf.own, plan.count(), messages) != 0) return -1;
  Font read;
  GlyphPlacer placer(plan, &read);
  read.Resize(psf.own.width, psf.own.height);
  // A damaged table is refused where the codes take glyphs by character; numbered as before
  // tables were read, the glyphs are read by index and say no character.
  bool tableRead = psf.table;
  if (tableRead) {
    UnicodeTable check(data, size, needed, psf.version);
    std::vector<uint32_t> unused;
    FontMessages why;
    for (uint64_t glyph = 0; glyph < psf.count && tableRead; ++glyph) {
      tableRead = check.Next(glyph, &unused, &why) == 0;
    }
    if (!tableRead && plan.byCharacter()) {
      messages->insert(messages->end(), why.begin(), why.end());
      return -1;
    }
  }
  UnicodeTable table(data, size, needed, psf.version);
  std::vector<uint32_t> characters;
  // The bits past a row's last pixel are padding; the model keeps them 0.
  const int spare = read.RowBytes() * 8 - read.width;
  const uint8_t mask = static_cast<uint8_t>(0xFF << spare);
  for (uint64_t glyph = 0; glyph < psf.count; ++glyph) {
    if (tableRead && table.Next(glyph, &characters, messages) != 0) return -1;
    const uint32_t native = glyph > kMaxCode ? kMaxCode + 1u : static_cast<uint32_t>(glyph);
    const std::vector<int>& codes = placer.CodesOf(native, characters.data(), characters.size());
    const uint8_t* from = data + psf.offset + glyph * glyphBytes;
    for (int code : codes) {
      uint8_t* to = read.Cell(code);
      std::copy(from, from + glyphBytes, to);
      for (size_t at = read.RowBytes() - 1; at < glyphBytes; at += read.RowBytes()) to[at] &= mask;
    }
  }
  placer.Finish();
  if (FitToCell(cell, &read, messages) != 0) return -1;
  *font = std::move(read);
  return 0;
}

int ReadPsf1(const uint8_t* data, size_t size, CellSize cell, const CodePlan& plan, Font* font,
             FontMessages* messages) {
  if (size < kPsf1HeaderSize) {
    messages->push_back({MessageId::Psf1HeaderShort, {std::to_string(size)}});
    return -1;
  }
  const uint8_t height = data[3];
  if (!IsCellSide(height)) {
    messages->push_back({MessageId::PsfGlyphSize, {"8", std::to_string(height)}});
    return -1;
  }
  PsfLayout psf;
  psf.offset = kPsf1HeaderSize;
  psf.count = (data[2] & kPsf1Mode512) ? 512 : 256;
  psf.own = {8, height};
  psf.version = 1;
  psf.table = (data[2] & (kPsf1ModeTable | kPsf1ModeSequences)) != 0;
  return CopyGlyphs(data, size, psf, cell, plan, font, messages);
}

int ReadPsf2(const uint8_t* data, size_t size, CellSize cell, const CodePlan& plan, Font* font,
             FontMessages* messages) {
  if (size < kPsf2HeaderSize) {
    messages->push_back({MessageId::Psf2HeaderShort, {std::to_string(size)}});
    return -1;
  }
  const uint32_t version = ReadU32Le(data, 4);
  const uint32_t headerSize = ReadU32Le(data, 8);
  const uint32_t flags = ReadU32Le(data, 12);
  const uint32_t count = ReadU32Le(data, 16);
  const uint32_t glyphBytes = ReadU32Le(data, 20);
  const uint32_t height = ReadU32Le(data, 24);
  const uint32_t width = ReadU32Le(data, 28);
  if (version != 0) {
    messages->push_back({MessageId::Psf2Version, {std::to_string(version)}});
    return -1;
  }
  if (!IsCellSide(width) || !IsCellSide(height)) {
    messages->push_back({MessageId::PsfGlyphSize, {std::to_string(width), std::to_string(height)}});
    return -1;
  }
  const uint32_t rowsBytes = (width + 7) / 8 * height;
  if (glyphBytes != rowsBytes) {
    messages->push_back({MessageId::PsfGlyphBytes,
                         {std::to_string(glyphBytes), std::to_string(rowsBytes),
                          std::to_string(width), std::to_string(height)}});
    return -1;
  }
  if (headerSize < kPsf2HeaderSize) {
    messages->push_back({MessageId::Psf2HeaderSize, {std::to_string(headerSize)}});
    return -1;
  }
  PsfLayout psf;
  psf.offset = headerSize;
  psf.count = count;
  psf.own = {static_cast<int>(width), static_cast<int>(height)};
  psf.version = 2;
  psf.table = (flags & kPsf2FlagTable) != 0;
  return CopyGlyphs(data, size, psf, cell, plan, font, messages);
}

}  // namespace

bool LooksLikePsf(const uint8_t* data, size_t size) {
  auto plain = [](const uint8_t* bytes, size_t count) {
    return HasPsf1Magic(bytes, count) || HasPsf2Magic(bytes, count);
  };
  return plain(data, size) || GzipHolds(data, size, kGzipFontLimit, plain);
}

int ReadPsfFont(const uint8_t* data, size_t size, CellSize cell, const CodePlan& plan, Font* font,
                FontMessages* messages) {
  std::vector<uint8_t> unpacked;
  if (IsGzip(data, size)) {
    Message reason{};
    if (GunzipBytes(data, size, kGzipFontLimit, &unpacked, &reason) != 0) {
      messages->push_back(reason);
      return -1;
    }
    data = unpacked.data();
    size = unpacked.size();
  }
  if (HasPsf2Magic(data, size)) return ReadPsf2(data, size, cell, plan, font, messages);
  if (HasPsf1Magic(data, size)) return ReadPsf1(data, size, cell, plan, font, messages);
  messages->push_back({MessageId::NotPsf, {}});
  return -1;
}

}  // namespace pixmora
