// pixmora-convert's firmware output where it is used: built with avr-gcc and avr-g++ into
// ATmega328P firmware that reads every glyph back and prints it over its serial port in simavr,
// built with the host's gcc and g++ and run, placed in the section an attribute names, and
// linked by SDCC into 8051 code memory. Each glyph is compared with the bitmap's pixels. Then
// Debian's console fonts of several sizes in ATmega328P firmware that draws text with them into
// a 128 x 64 frame, an SSD1306's pages or rows of pixels, each pixel of the frame compared with
// the font's; the same fonts as u8x8 fonts drawn into a u8x8 display's tiles, natively and in
// simavr; Adafruit GFX fonts (a console font by its cells, also made proportional, and
// xfonts-base's 6x13 through pcf2bdf's BDF) drawn by the library's documented rule, natively and
// in simavr, against each glyph's ink placed by the source's metrics; and texts written here in
// UTF-8, drawn by such firmware from fonts re-coded through a character set, each character's
// glyph as the font file holds it.
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/strip/image_check.h"
#include "tests/bitmap_builder.h"
#include "tests/reference_model.h"

namespace {

namespace fs = std::filesystem;
using pixmora::DataOrder;
using pixmora_test::BitmapBuilder;

std::string Quoted(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadText(const fs::path& path) {
  std::vector<uint8_t> bytes = pixmora_test::ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Runs a program with its arguments in `folder`; its standard output and error, joined, in
// *output. The exit status, or -1 when it did not exit.
int RunTool(const fs::path& folder, const std::vector<std::string>& args, std::string* output) {
  std::string command = "cd " + Quoted(folder.string()) + " &&";
  for (const std::string& arg : args) command += " " + Quoted(arg);
  command += " >run.log 2>&1";
  int status = std::system(command.c_str());
  *output = ReadText(folder / "run.log");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ExpectRuns(const fs::path& folder, const std::vector<std::string>& args) {
  std::string output;
  EXPECT_EQ(RunTool(folder, args, &output), 0) << args[0] << ":\n" << output;
}

// font.c and font.h in `folder` from the font file `input`; -n font, -x and -q come first.
void ConvertFont(const fs::path& folder, const fs::path& input,
                 const std::vector<std::string>& options) {
  std::vector<std::string> args = {PIXMORA_CONVERT_EXE, "-n", "font", "-x", "-q"};
  args.insert(args.end(), options.begin(), options.end());
  for (const char* more : {"--header-file", "font.h", "-o", "font.c"}) args.push_back(more);
  args.push_back(input.string());
  ExpectRuns(folder, args);
}

// The firmware from `mainSource` and font.c in `folder`, each compiled as C (avr-gcc) or as C++
// (avr-g++) with the flags given, run in simavr; its serial output in *output.
void RunAvrFirmware(const fs::path& folder, const std::string& mainSource, bool mainAsCxx,
                    bool fontAsCxx, const std::vector<std::string>& flags, std::string* output) {
  const std::vector<std::string> common = {"-mmcu=atmega328p", "-Os", "-Wall", "-Werror", "-c"};
  auto compile = [&](bool asCxx, const std::string& source, const char* object) {
    std::vector<std::string> args = {asCxx ? AVR_GXX : AVR_GCC};
    args.insert(args.end(), common.begin(), common.end());
    args.insert(args.end(), flags.begin(), flags.end());
    for (const char* more : {"-x", asCxx ? "c++" : "c", asCxx ? "-std=gnu++17" : "-std=gnu11"}) {
      args.push_back(more);
    }
    args.insert(args.end(), {source, "-o", object});
    ExpectRuns(folder, args);
  };
  compile(mainAsCxx, mainSource, "avr_main.o");
  compile(fontAsCxx, "font.c", "font.o");
  ExpectRuns(folder, {mainAsCxx ? AVR_GXX : AVR_GCC, "-mmcu=atmega328p", "avr_main.o", "font.o",
                      "-o", "firmware.elf"});
  ASSERT_EQ(RunTool(folder,
                    {"timeout", "60", SIMAVR, "-m", "atmega328p", "-f", "16000000", "firmware.elf"},
                    output),
            0)
      << *output;
}

// What both firmware programs send their results through: the serial port at its fastest, each
// byte as two hexadecimal digits, and "!" at the end, after which the simulation ends.
constexpr char kAvrSerial[] = R"(#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

static void Put(char c) {
  while (!(UCSR0A & (1 << UDRE0))) {
  }
  UDR0 = c;
}

static void PutHex(unsigned char value) {
  Put("0123456789ABCDEF"[value >> 4]);
  Put("0123456789ABCDEF"[value & 15]);
}

static void StartOutput(void) {
  UBRR0 = 0;
  UCSR0B = 1 << TXEN0;
  UCSR0C = 3 << UCSZ00;
}

static void EndOutput(void) {
  Put('!');
  Put('\n');
  while (!(UCSR0A & (1 << TXC0))) {
  }
  /* Sleeping with interrupts off ends the simulation. */
  cli();
  sleep_mode();
}
)";

// The firmware and the host program print each glyph as "@CC" and its eight bytes in
// hexadecimal on a line of its own, then "!". Written so that it is both C and C++.
constexpr char kAvrMain[] = R"(#include <avr/io.h>

#include "font.h"
#include "serial.h"

#ifndef READ_FONT
#define READ_FONT(i) pgm_read_byte(&font[i])
#endif

int main(void) {
  StartOutput();
  for (unsigned code = font_FIRST; code <= font_LAST; ++code) {
    Put('@');
    PutHex((unsigned char)code);
    for (unsigned k = 0; k < font_GLYPH_BYTES; ++k) {
      PutHex(READ_FONT((code - font_FIRST) * font_GLYPH_BYTES + k));
    }
    Put('\n');
  }
  EndOutput();
  return 0;
}
)";

constexpr char kHostMain[] = R"(#include <cstdio>

#include "font.h"

int main() {
  for (unsigned code = font_FIRST; code <= font_LAST; ++code) {
    std::printf("@%02X", code);
    for (unsigned k = 0; k < font_GLYPH_BYTES; ++k) {
      std::printf("%02X", font[(code - font_FIRST) * font_GLYPH_BYTES + k]);
    }
    std::printf("\n");
  }
  std::printf("!\n");
  return 0;
}
)";

// The glyphs in a program's output, by code (or the lines of a frame, by number: "@LL" and the
// line's bytes). simavr shows each line of the serial port's output in colour and with a dot for
// its line end, and cuts lines it finds too long; what lies between the first '@' and the '!',
// less those, is what the firmware sent.
std::map<int, std::string> PrintedGlyphs(const std::string& output) {
  std::map<int, std::string> glyphs;
  size_t from = output.find('@');
  size_t to = output.rfind('!');
  if (from == std::string::npos || to == std::string::npos || to < from) return glyphs;
  std::string sent;
  for (size_t i = from; i < to; ++i) {
    if (output[i] == '\x1b') {
      i = output.find('m', i);
      if (i == std::string::npos || i > to) break;
      continue;
    }
    if (output[i] != '.' && output[i] != '\n' && output[i] != '\r') sent += output[i];
  }
  for (size_t at = 0; at < sent.size();) {
    size_t next = sent.find('@', at + 1);
    std::string glyph = sent.substr(at + 1, next == std::string::npos ? next : next - at - 1);
    if (glyph.size() >= 2) glyphs[std::stoi(glyph.substr(0, 2), nullptr, 16)] = glyph.substr(2);
    at = next == std::string::npos ? sent.size() : next;
  }
  return glyphs;
}

// Every code from `first` to `last` printed once, each with the bytes the bitmap's pixels give
// in the order and bit order.
void ExpectGlyphs(const std::string& output, const BitmapBuilder& bitmap, int first, int last,
                  DataOrder order, bool lsbFirst) {
  std::map<int, std::string> glyphs = PrintedGlyphs(output);
  ASSERT_EQ(glyphs.size(), static_cast<size_t>(last - first + 1)) << output.substr(0, 400);
  const pixmora_test::ReferenceCells cells = pixmora_test::CellsOfFile(bitmap.Build());
  for (int code = first; code <= last; ++code) {
    std::string expected;
    for (int k = 0; k < 8; ++k) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X",
                    pixmora_test::ReferenceByte(cells, code, k, order, lsbFirst, false));
      expected += hex;
    }
    ASSERT_EQ(glyphs[code], expected) << "code " << code;
  }
}

struct Layout {
  DataOrder order;
  const char* orderName;
  bool lsbFirst;
};
constexpr Layout kLayouts[] = {
    {DataOrder::RowsFromTop, "rows-from-top", false},
    {DataOrder::RowsFromTop, "rows-from-top", true},
    {DataOrder::RowsFromBottom, "rows-from-bottom", false},
    {DataOrder::RowsFromBottom, "rows-from-bottom", true},
    {DataOrder::ColumnsFromLeft, "columns-from-left", false},
    {DataOrder::ColumnsFromLeft, "columns-from-left", true},
    {DataOrder::ColumnsFromRight, "columns-from-right", false},
    {DataOrder::ColumnsFromRight, "columns-from-right", true},
};

class Firmware : public testing::Test {
 protected:
  void SetUp() override {
    bitmap_.Scramble(2718);
    input_ = pixmora_test::WriteTempFile("font.bmp", bitmap_.Build());
    folder_ = input_.parent_path();
    WriteText(folder_ / "avr_main.c", kAvrMain);
    WriteText(folder_ / "serial.h", kAvrSerial);
    WriteText(folder_ / "host_main.cc", kHostMain);
  }

  // font.c and font.h from the bitmap; -n font, -x and -q come first.
  void Convert(const std::vector<std::string>& options) { ConvertFont(folder_, input_, options); }

  // The firmware from avr_main.c and font.c, each compiled as C (avr-gcc) or as C++ (avr-g++),
  // run in simavr; its serial output in *output.
  void RunAvr(bool mainAsCxx, bool fontAsCxx, const std::vector<std::string>& flags,
              std::string* output) {
    RunAvrFirmware(folder_, "avr_main.c", mainAsCxx, fontAsCxx, flags, output);
  }

  BitmapBuilder bitmap_;
  fs::path input_;
  fs::path folder_;
};

TEST_F(Firmware, AvrReadsEveryGlyphFromFlashInEveryOrderAndBitOrder) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(testing::Message() << layout.orderName << (layout.lsbFirst ? " lsb" : " msb"));
    Convert(
        {"--progmem", "-r", layout.orderName, "-B", layout.lsbFirst ? "lsb-first" : "msb-first"});
    std::string output;
    RunAvr(false, false, {}, &output);
    ExpectGlyphs(output, bitmap_, 0, 255, layout.order, layout.lsbFirst);
  }
}

TEST_F(Firmware, AvrStoresThePrintableRangeOnly) {
  Convert({"--progmem", "--range", "0x20-0x7E", "-r", "columns-from-left", "-B", "lsb-first"});
  std::string output;
  RunAvr(false, false, {}, &output);
  ExpectGlyphs(output, bitmap_, 0x20, 0x7E, DataOrder::ColumnsFromLeft, true);
}

TEST_F(Firmware, HeaderServesCxxWithTheSourceCompiledAsCOrCxx) {
  // avr-g++ firmware, the font compiled by avr-gcc and then by avr-g++.
  Convert({"--progmem", "--range", "32-126", "-r", "rows-from-bottom", "-B", "lsb-first"});
  for (bool fontAsCxx : {false, true}) {
    SCOPED_TRACE(fontAsCxx ? "avr: font as C++" : "avr: font as C");
    std::string output;
    RunAvr(true, fontAsCxx, {}, &output);
    ExpectGlyphs(output, bitmap_, 32, 126, DataOrder::RowsFromBottom, true);
  }

  // A host program in C++, the font compiled by gcc and then by g++: without the header's
  // declaration the C++ definition would have internal linkage and the link would fail.
  Convert({"-r", "columns-from-right"});
  for (bool fontAsCxx : {false, true}) {
    SCOPED_TRACE(fontAsCxx ? "host: font as C++" : "host: font as C");
    ExpectRuns(folder_, {HOST_CXX, "-Wall", "-Werror", "-c", "host_main.cc", "-o", "host_main.o"});
    ExpectRuns(folder_, {fontAsCxx ? HOST_CXX : HOST_CC, "-Wall", "-Werror", "-c", "-x",
                         fontAsCxx ? "c++" : "c", "font.c", "-o", "font.o"});
    ExpectRuns(folder_, {HOST_CXX, "host_main.o", "font.o", "-o", "host_program"});
    std::string output;
    ASSERT_EQ(RunTool(folder_, {(folder_ / "host_program").string()}, &output), 0) << output;
    ExpectGlyphs(output, bitmap_, 0, 255, DataOrder::ColumnsFromRight, false);
  }
}

TEST_F(Firmware, FlashQualifierCompilesAsAvrC) {
  // Named address space: plain reads through the array compile to flash reads.
  Convert({"--qualifier", "__flash", "-r", "columns-from-left"});
  std::string output;
  RunAvr(false, false, {"-DREAD_FONT(i)=font[i]"}, &output);
  ExpectGlyphs(output, bitmap_, 0, 255, DataOrder::ColumnsFromLeft, false);
}

TEST_F(Firmware, AttributePlacesTheArrayInItsSection) {
  Convert({"--range", "0x20-0x7E", "--attribute", "__attribute__((section(\".font\")))"});
  ExpectRuns(folder_, {HOST_CC, "-Wall", "-Werror", "-c", "font.c", "-o", "font.o"});
  std::string sections;
  ASSERT_EQ(RunTool(folder_, {HOST_OBJDUMP, "-h", "font.o"}, &sections), 0) << sections;
  // "  4 .font         000002f8  0000000000000000 ...": the section, as large as the array.
  size_t at = sections.find(" .font ");
  ASSERT_NE(at, std::string::npos) << sections;
  std::string line = sections.substr(at, sections.find('\n', at) - at);
  char name[32];
  unsigned size = 0;
  ASSERT_EQ(std::sscanf(line.c_str(), "%31s %x", name, &size), 2) << line;
  EXPECT_EQ(size, 95u * 8) << line;
}

// The bytes an Intel HEX file puts at each address.
std::map<unsigned, uint8_t> HexFileBytes(const std::string& text) {
  std::map<unsigned, uint8_t> bytes;
  size_t at = 0;
  while ((at = text.find(':', at)) != std::string::npos) {
    unsigned count = 0;
    unsigned address = 0;
    unsigned type = 0;
    if (std::sscanf(text.c_str() + at, ":%2x%4x%2x", &count, &address, &type) != 3) break;
    for (unsigned i = 0; type == 0 && i < count; ++i) {
      unsigned value = 0;
      std::sscanf(text.c_str() + at + 9 + 2 * i, "%2x", &value);
      bytes[address + i] = static_cast<uint8_t>(value);
    }
    ++at;
  }
  return bytes;
}

TEST_F(Firmware, CodeQualifierPutsTheArrayInSdccCodeMemory) {
  Convert({"--qualifier", "__code", "--range", "0x20-0x7E", "-r", "columns-from-right"});
  WriteText(folder_ / "mcs51_main.c",
            "#include \"font.h\"\n"
            "unsigned char rows[8];\n"
            "void main(void) {\n"
            "  unsigned char k;\n"
            "  for (k = 0; k < font_GLYPH_BYTES; ++k)\n"
            "    rows[k] = font[('A' - font_FIRST) * font_GLYPH_BYTES + k];\n"
            "}\n");
  ExpectRuns(folder_, {SDCC, "-mmcs51", "-c", "font.c"});
  ExpectRuns(folder_, {SDCC, "-mmcs51", "-c", "mcs51_main.c"});
  ExpectRuns(folder_, {SDCC, "-mmcs51", "mcs51_main.rel", "font.rel", "-o", "mcs51.ihx"});
  // "C:   000000D8  _font ...": the array's address in code memory, from the linker's map.
  std::string map = ReadText(folder_ / "mcs51.map");
  size_t at = map.find("_font ");
  ASSERT_NE(at, std::string::npos) << map;
  size_t line = map.rfind('\n', at) + 1;
  unsigned address = 0;
  ASSERT_EQ(std::sscanf(map.c_str() + line, "C: %x", &address), 1) << map.substr(line, 60);
  std::map<unsigned, uint8_t> code = HexFileBytes(ReadText(folder_ / "mcs51.ihx"));
  const pixmora_test::ReferenceCells cells = pixmora_test::CellsOfFile(bitmap_.Build());
  for (int c = 0x20; c <= 0x7E; ++c) {
    for (int k = 0; k < 8; ++k) {
      unsigned place = address + static_cast<unsigned>((c - 0x20) * 8 + k);
      ASSERT_EQ(code.count(place), 1u) << "code " << c << " byte " << k;
      ASSERT_EQ(code[place],
                pixmora_test::ReferenceByte(cells, c, k, DataOrder::ColumnsFromRight, false, false))
          << "code " << c << " byte " << k;
    }
  }
}

// Debian's console fonts, decoded here as the PSF format describes them. PSF 1: bytes 36 04, a
// mode byte (bit 0: 512 glyphs, else 256), the height; glyphs 8 pixels wide from byte 4. PSF 2:
// magic 72 B5 4A 86 and little-endian 32-bit fields, the header's size at 8, the glyph count at
// 16, the bytes of a glyph at 20, the height at 24 and the width at 28. Each glyph is its rows
// from the top, ceil(width / 8) bytes a row, the leftmost pixel in bit 7.
struct ConsoleFont {
  int width = 0;
  int height = 0;
  int count = 0;
  size_t start = 0;
  size_t glyphBytes = 0;
  std::vector<uint8_t> bytes;

  bool Ink(int code, int x, int y) const {
    size_t at = start + static_cast<size_t>(code) * glyphBytes +
                static_cast<size_t>(y * ((width + 7) / 8) + x / 8);
    return ((bytes.at(at) >> (7 - x % 8)) & 1) != 0;
  }
};

uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 |
         static_cast<uint32_t>(bytes.at(at + 3)) << 24;
}

// A console font's copy, `name`.psf.gz in `folder`, unpacked there by gzip and decoded.
ConsoleFont UnpackConsoleFont(const fs::path& folder, const std::string& name) {
  ExpectRuns(folder, {"gzip", "-d", "-f", name + ".psf.gz"});
  ConsoleFont font;
  font.bytes = pixmora_test::ReadWholeFile(folder / (name + ".psf"));
  const std::vector<uint8_t>& b = font.bytes;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    font.width = 8;
    font.height = b[3];
    font.count = (b[2] & 1) != 0 ? 512 : 256;
    font.start = 4;
    font.glyphBytes = b[3];
  } else if (b.size() >= 32 && Le32(b, 0) == 0x864AB572) {
    font.start = Le32(b, 8);
    font.count = static_cast<int>(Le32(b, 16));
    font.glyphBytes = Le32(b, 20);
    font.height = static_cast<int>(Le32(b, 24));
    font.width = static_cast<int>(Le32(b, 28));
  }
  EXPECT_GE(font.count, 256);
  EXPECT_EQ(font.glyphBytes, static_cast<size_t>(font.height * ((font.width + 7) / 8)));
  EXPECT_GE(b.size(), font.start + 256 * font.glyphBytes);
  return font;
}

// The test's own copy of a Debian console font, unpacked, and its folder, for the firmware to
// be built beside it.
ConsoleFont CopiedConsoleFont(const fs::path& fontFile, fs::path* folder) {
  *folder = pixmora_test::WriteTempFile("console.psf.gz", pixmora_test::ReadWholeFile(fontFile))
                .parent_path();
  return UnpackConsoleFont(*folder, "console");
}

// Firmware that draws lines of text into a 128 x 64 frame in RAM and sends the frame over the
// serial port, a line of the frame as "@LL" and its bytes in hexadecimal: with PAGE_FRAME the
// memory of an SSD1306 (8 pages of 128 column bytes, the top pixel of a page in bit 0), each
// glyph read as columns from the left (or the right, COLUMNS_FROM_RIGHT) with the top pixel in
// bit 0, page by page (or, with BY_COLUMN, column by column), and shifted into place as a display
// driver does; else a frame of 64 rows of 16 bytes, the leftmost pixel in bit 7, each glyph read as
// rows from the top (or the bottom, ROWS_FROM_BOTTOM), the leftmost pixel in bit 7 (or bit 0,
// LSB_FIRST). The font's size comes from its header; text.h holds the texts.
constexpr char kDisplayMain[] = R"(#include <avr/pgmspace.h>
#include <stdint.h>

#include "font.h"
#include "serial.h"
#include "text.h"

#define FRAME_WIDTH 128
#define FRAME_HEIGHT 64

static uint8_t GlyphByte(uint8_t code, uint16_t k) {
  return pgm_read_byte(&font[(uint16_t)(code - font_FIRST) * font_GLYPH_BYTES + k]);
}

#ifdef PAGE_FRAME
/* An SSD1306's memory: 8 pages of 128 columns, the top pixel of a page's byte in bit 0. The
   font's columns from the left (or the right), top pixel in bit 0, a column ceil(H / 8) pages
   tall. */
#define FONT_PAGES ((font_HEIGHT + 7) / 8)
_Static_assert(font_GLYPH_BYTES == FONT_PAGES * font_WIDTH, "a glyph's bytes");
static uint8_t frame[FRAME_HEIGHT / 8][FRAME_WIDTH];

static void DrawGlyph(int16_t x, int16_t y, uint8_t code) {
  uint8_t shift = (uint8_t)(y & 7);
  int16_t top = y >> 3;
  for (uint8_t c = 0; c < font_WIDTH; ++c) {
    int16_t column = x + c;
    if (column < 0 || column >= FRAME_WIDTH) continue;
    for (uint8_t p = 0; p < FONT_PAGES; ++p) {
#ifdef COLUMNS_FROM_RIGHT
      uint8_t stored = (uint8_t)(font_WIDTH - 1 - c);
#else
      uint8_t stored = c;
#endif
#ifdef BY_COLUMN
      uint8_t bits = GlyphByte(code, (uint16_t)stored * FONT_PAGES + p);
#else
      uint8_t bits = GlyphByte(code, (uint16_t)p * font_WIDTH + stored);
#endif
      int16_t page = top + p;
      if (page >= 0 && page < FRAME_HEIGHT / 8) frame[page][column] |= (uint8_t)(bits << shift);
      if (shift != 0 && page + 1 >= 0 && page + 1 < FRAME_HEIGHT / 8) {
        frame[page + 1][column] |= (uint8_t)(bits >> (8 - shift));
      }
    }
  }
}
#define FRAME_LINES (FRAME_HEIGHT / 8)
#define FRAME_LINE_BYTES FRAME_WIDTH
#else
/* A row-major frame: 16 bytes a pixel row, the leftmost pixel of a byte in bit 7. The font's
   rows of ceil(W / 8) bytes. */
#define FONT_ROW_BYTES ((font_WIDTH + 7) / 8)
_Static_assert(font_GLYPH_BYTES == FONT_ROW_BYTES * font_HEIGHT, "a glyph's bytes");
static uint8_t frame[FRAME_HEIGHT][FRAME_WIDTH / 8];

static uint8_t GlyphPixel(uint8_t code, uint8_t x, uint8_t y) {
#ifdef ROWS_FROM_BOTTOM
  y = (uint8_t)(font_HEIGHT - 1 - y);
#endif
  uint8_t bits = GlyphByte(code, (uint16_t)y * FONT_ROW_BYTES + x / 8);
#ifdef LSB_FIRST
  return (bits >> (x & 7)) & 1;
#else
  return (bits >> (7 - (x & 7))) & 1;
#endif
}

static void DrawGlyph(int16_t x, int16_t y, uint8_t code) {
  for (uint8_t gy = 0; gy < font_HEIGHT; ++gy) {
    int16_t row = y + gy;
    if (row < 0 || row >= FRAME_HEIGHT) continue;
    for (uint8_t gx = 0; gx < font_WIDTH; ++gx) {
      int16_t column = x + gx;
      if (column < 0 || column >= FRAME_WIDTH || !GlyphPixel(code, gx, gy)) continue;
      frame[row][column / 8] |= (uint8_t)(0x80 >> (column & 7));
    }
  }
}
#define FRAME_LINES FRAME_HEIGHT
#define FRAME_LINE_BYTES (FRAME_WIDTH / 8)
#endif

int main(void) {
  StartOutput();
  const uint8_t* code = kTextCodes;
  for (uint8_t t = 0; t < TEXT_COUNT; ++t) {
    for (int16_t x = kTextX[t]; *code != 0; ++code, x += font_WIDTH) {
      DrawGlyph(x, kTextY[t], *code);
    }
    ++code;
  }
  /* "@LL" and the line's bytes: a page, or a pixel row. */
  for (uint8_t line = 0; line < FRAME_LINES; ++line) {
    Put('@');
    PutHex(line);
    const uint8_t* bytes = (const uint8_t*)frame + line * FRAME_LINE_BYTES;
    for (uint8_t k = 0; k < FRAME_LINE_BYTES; ++k) PutHex(bytes[k]);
    Put('\n');
  }
  EndOutput();
  return 0;
}
)";

constexpr int kFrameWidth = 128;
constexpr int kFrameHeight = 64;

struct PlacedText {
  int x;
  int y;
  std::string text;
};

// text.h: each text's position and its codes, 0 after each.
std::string TextHeader(const std::vector<PlacedText>& texts) {
  std::string xs;
  std::string ys;
  std::string codes;
  for (const PlacedText& placed : texts) {
    xs += std::to_string(placed.x) + ", ";
    ys += std::to_string(placed.y) + ", ";
    for (char c : placed.text) codes += std::to_string(static_cast<unsigned char>(c)) + ", ";
    codes += "0, ";
  }
  return "#define TEXT_COUNT " + std::to_string(texts.size()) +
         "\nstatic const int16_t kTextX[] = {" + xs + "};\nstatic const int16_t kTextY[] = {" + ys +
         "};\nstatic const uint8_t kTextCodes[] = {" + codes + "};\n";
}

// Frame pixels, rows from the top.
using Frame = std::vector<std::vector<bool>>;

// A glyph's ink at (x, y) from the top left of its cell; the glyph as the reference names it (a
// console font's glyph number, or a character).
using GlyphInk = std::function<bool(uint32_t glyph, int x, int y)>;

// The glyphs of a text, drawn side by side from the text's place.
struct DrawnText {
  int x;
  int y;
  std::vector<uint32_t> glyphs;
};

// The frame the texts make in cells of width x height, each glyph's ink as the reference reads
// it.
Frame ExpectedFrame(int width, int height, const GlyphInk& ink,
                    const std::vector<DrawnText>& texts) {
  Frame frame(kFrameHeight, std::vector<bool>(kFrameWidth));
  for (const DrawnText& drawn : texts) {
    for (size_t i = 0; i < drawn.glyphs.size(); ++i) {
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          int frameX = drawn.x + static_cast<int>(i) * width + x;
          int frameY = drawn.y + y;
          if (frameX < kFrameWidth && frameY < kFrameHeight && ink(drawn.glyphs[i], x, y)) {
            frame[frameY][frameX] = true;
          }
        }
      }
    }
  }
  return frame;
}

// The frame the texts make in a console font's cells, each byte of a text the glyph it indexes.
Frame ExpectedFrame(const ConsoleFont& font, const std::vector<PlacedText>& texts) {
  std::vector<DrawnText> drawn;
  for (const PlacedText& placed : texts) {
    drawn.push_back({placed.x, placed.y, {}});
    for (char code : placed.text) drawn.back().glyphs.push_back(static_cast<unsigned char>(code));
  }
  return ExpectedFrame(
      font.width, font.height,
      [&font](uint32_t glyph, int x, int y) { return font.Ink(static_cast<int>(glyph), x, y); },
      drawn);
}

// The frame the firmware sent: pages of column bytes, the top pixel in bit 0, or rows of bytes,
// the leftmost pixel in bit 7. Empty when a line is missing or of the wrong length.
Frame SentFrame(const std::string& output, bool pages) {
  std::map<int, std::string> lines = PrintedGlyphs(output);
  const int lineCount = pages ? kFrameHeight / 8 : kFrameHeight;
  const size_t lineDigits = 2 * (pages ? kFrameWidth : kFrameWidth / 8);
  Frame frame(kFrameHeight, std::vector<bool>(kFrameWidth));
  if (lines.size() != static_cast<size_t>(lineCount)) return {};
  for (int line = 0; line < lineCount; ++line) {
    const std::string& digits = lines[line];
    if (digits.size() != lineDigits) return {};
    for (size_t k = 0; k < lineDigits / 2; ++k) {
      int byte = std::stoi(digits.substr(2 * k, 2), nullptr, 16);
      for (int bit = 0; bit < 8; ++bit) {
        bool ink = ((byte >> bit) & 1) != 0;
        if (pages) {
          frame[line * 8 + bit][k] = ink;
        } else {
          frame[line][k * 8 + 7 - bit] = ink;
        }
      }
    }
  }
  return frame;
}

// The two frames as a picture, a character a pixel: '#' ink in both, 'X' ink missing, 'o' ink
// that should not be there.
std::string FramePicture(const Frame& expected, const Frame& sent) {
  std::string picture;
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      bool want = expected[y][x];
      bool got = sent[y][x];
      picture += want && got ? '#' : want ? 'X' : got ? 'o' : '.';
    }
    picture += '\n';
  }
  return picture;
}

// The frame that firmware built from kDisplayMain and the font converted with the options (after
// -n font -x -q --progmem) draws of the texts, their bytes the codes, sent from simavr; empty,
// with a failure, when the firmware could not be built or sent no whole frame.
Frame SimulatedFrame(const fs::path& folder, const fs::path& fontFile,
                     const std::vector<std::string>& options,
                     const std::vector<std::string>& defines, bool pages,
                     const std::vector<PlacedText>& texts) {
  fs::create_directories(folder);
  WriteText(folder / "display_main.c", kDisplayMain);
  WriteText(folder / "serial.h", kAvrSerial);
  WriteText(folder / "text.h", TextHeader(texts));
  std::vector<std::string> args = {"--progmem"};
  args.insert(args.end(), options.begin(), options.end());
  ConvertFont(folder, fontFile, args);
  std::string output;
  if (!testing::Test::HasFailure()) {
    RunAvrFirmware(folder, "display_main.c", false, false, defines, &output);
  }
  if (testing::Test::HasFailure()) return {};
  Frame sent = SentFrame(output, pages);
  if (sent.empty()) ADD_FAILURE() << "not a whole frame:\n" << output.substr(0, 2000);
  return sent;
}

void ExpectFrame(const Frame& expected, const Frame& sent) {
  EXPECT_TRUE(sent == expected) << "the frame sent ('X' ink missing, 'o' ink too much):\n"
                                << FramePicture(expected, sent);
}

size_t InkOf(const Frame& frame) {
  size_t ink = 0;
  for (const std::vector<bool>& row : frame) ink += std::count(row.begin(), row.end(), true);
  return ink;
}

struct DisplayCase {
  const char* font;
  std::vector<std::string> options;  // the converter's, after -n font -x -q --from psf --progmem
  std::vector<std::string> defines;  // the firmware's
  bool pages;
  std::vector<PlacedText> texts;
};

// A case in failure messages: the font and the converter's options.
void PrintTo(const DisplayCase& c, std::ostream* out) {
  *out << c.font;
  for (const std::string& option : c.options) *out << " " << option;
}

class FirmwareDisplay : public testing::TestWithParam<DisplayCase> {};

TEST_P(FirmwareDisplay, AvrDrawsTextIntoItsFrameAsTheConsoleFontHoldsIt) {
  const DisplayCase& c = GetParam();
  const fs::path fontFile = fs::path(CONSOLE_FONTS) / c.font;
  fs::path folder;
  ConsoleFont font = CopiedConsoleFont(fontFile, &folder);
  ASSERT_FALSE(HasFailure());
  Frame expected = ExpectedFrame(font, c.texts);
  ASSERT_GT(InkOf(expected), 0u) << "the texts draw nothing";

  std::vector<std::string> options = {"--from", "psf"};
  options.insert(options.end(), c.options.begin(), c.options.end());
  Frame sent = SimulatedFrame(folder / "firmware", fontFile, options, c.defines, c.pages, c.texts);
  ASSERT_FALSE(HasFailure());
  ExpectFrame(expected, sent);
}

INSTANTIATE_TEST_SUITE_P(
    ConsoleFonts, FirmwareDisplay,
    testing::ValuesIn(std::vector<DisplayCase>{
        // 8 x 16 glyphs, two pages each, as an SSD1306 driver draws them: at rows 3, 22 and 45
        // each glyph straddles three pages of the display.
        {"Lat15-VGA16.psf.gz",
         {"--order", "columns-from-left", "--bit-order", "lsb-first", "--column-bytes", "by-page",
          "--size", "8x16"},
         {"-DPAGE_FRAME"},
         true,
         {{0, 3, "Pixmora"}, {37, 22, "by page"}, {9, 45, "\x84\xC5\xE9 0123"}, {64, 3, "OLED"}}},
        // 8 x 14 glyphs placed in cells of 8 x 16.
        {"Lat15-VGA14.psf.gz",
         {"--order", "columns-from-left", "--bit-order", "lsb-first", "--column-bytes", "by-page",
          "--size", "8x16"},
         {"-DPAGE_FRAME"},
         true,
         {{4, 10, "8x14 in 8x16"}, {30, 40, "cells"}}},
        // 6 x 12 glyphs: four bits of each column's second page unused.
        {"Lat15-Terminus12x6.psf.gz",
         {"--order", "columns-from-right", "--bit-order", "lsb-first", "--column-bytes", "by-page"},
         {"-DPAGE_FRAME", "-DCOLUMNS_FROM_RIGHT"},
         true,
         {{0, 6, "Terminus 6x12 glyphs"}, {7, 30, "\xB0\xB1\xB2 page"}, {50, 50, "end"}}},
        // 16 x 32 glyphs, four bytes a column, each column's bytes together.
        {"Lat15-Terminus32x16.psf.gz",
         {"--order", "columns-from-left", "--bit-order", "lsb-first", "--column-bytes",
          "by-column"},
         {"-DPAGE_FRAME", "-DBY_COLUMN"},
         true,
         {{5, 1, "Column"}, {2, 29, "\xC4\xD6\xDC\xDF 32"}}},
        // 16 x 32 glyphs, two bytes a row, at columns that are not a multiple of 8.
        {"Lat15-Terminus32x16.psf.gz",
         {"--order", "rows-from-top", "--bit-order", "msb-first"},
         {},
         false,
         {{3, 0, "Pixmora"}, {21, 31, "16x32\x8E"}}},
        // 12 x 24 glyphs: two bytes a row, four bits of each row unused.
        {"Lat15-Terminus24x12.psf.gz",
         {"--order", "rows-from-bottom", "--bit-order", "lsb-first"},
         {"-DROWS_FROM_BOTTOM", "-DLSB_FIRST"},
         false,
         {{5, 2, "Terminus"}, {1, 27, "12x24 \xE9\xF1\xFC"}, {100, 40, "Ok"}}},
    }));

// `text` (UTF-8) in the character set iconv calls `set`; false when iconv cannot convert it
// whole.
bool Iconv(const std::string& text, const char* set, std::string* converted) {
  iconv_t convert = iconv_open(set, "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in = text;
  std::string out(4 * text.size() + 4, '\0');
  char* inAt = in.data();
  size_t inLeft = in.size();
  char* outAt = out.data();
  size_t outLeft = out.size();
  size_t done = iconv(convert, &inAt, &inLeft, &outAt, &outLeft);
  iconv_close(convert);
  if (done == static_cast<size_t>(-1) || inLeft != 0) return false;
  *converted = out.substr(0, out.size() - outLeft);
  return true;
}

// Each character of `text` (UTF-8) as its code point, through iconv.
std::vector<uint32_t> CodePoints(const std::string& text) {
  std::string utf32;
  EXPECT_TRUE(Iconv(text, "UTF-32LE", &utf32)) << text;
  std::vector<uint32_t> points;
  for (size_t at = 0; at + 4 <= utf32.size(); at += 4) {
    points.push_back(static_cast<uint8_t>(utf32[at]) | static_cast<uint8_t>(utf32[at + 1]) << 8 |
                     static_cast<uint8_t>(utf32[at + 2]) << 16 |
                     static_cast<uint32_t>(static_cast<uint8_t>(utf32[at + 3])) << 24);
  }
  return points;
}

// A font's glyphs of the characters asked for, by code point, as font_characters.py reads them
// (its own PSF reader of the glyphs and the Unicode table, or Pillow for PCF), in cells of
// width x height.
struct CharacterGlyphs {
  int width = 0;
  int height = 0;
  std::map<uint32_t, std::string> ink;  // '#' and '.', rows from the top

  bool Ink(uint32_t cp, int x, int y) const {
    return ink.at(cp).at(static_cast<size_t>(y * width + x)) == '#';
  }
};

CharacterGlyphs GlyphsOfCharacters(const fs::path& folder, const fs::path& fontFile,
                                   const std::vector<uint32_t>& points) {
  std::vector<std::string> args = {"/usr/bin/python3", FONT_CHARACTERS_PY, fontFile.string()};
  for (uint32_t cp : points) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
    args.push_back(name);
  }
  std::string output;
  CharacterGlyphs glyphs;
  EXPECT_EQ(RunTool(folder, args, &output), 0) << output;
  std::istringstream lines(output);
  lines >> glyphs.width >> glyphs.height;
  for (uint32_t cp : points) {
    std::string line;
    lines >> line;
    EXPECT_EQ(line.size(), static_cast<size_t>(glyphs.width * glyphs.height))
        << "no glyph for U+" << std::hex << cp << " in " << fontFile << ":\n"
        << output;
    glyphs.ink[cp] = line;
  }
  return glyphs;
}

struct CharacterCase {
  const char* font;
  const char* textSet;               // iconv's name of the set the firmware's texts are in
  std::vector<std::string> options;  // the converter's, after -n font -x -q --progmem
  std::vector<std::string> defines;  // the firmware's
  bool pages;
  std::vector<PlacedText> texts;  // UTF-8
};

void PrintTo(const CharacterCase& c, std::ostream* out) {
  *out << c.font;
  for (const std::string& option : c.options) *out << " " << option;
}

class FirmwareCharacters : public testing::TestWithParam<CharacterCase> {};

// Texts written here in UTF-8, converted by iconv to the bytes the firmware draws; the font
// converted with a --charset; each character's glyph in the frame from the font file itself.
TEST_P(FirmwareCharacters, AvrDrawsEachCharacterAsTheFontHoldsIt) {
  const CharacterCase& c = GetParam();
  fs::path folder = pixmora_test::WriteTempFile("placeholder", {}).parent_path();
  std::vector<PlacedText> coded;
  std::vector<DrawnText> drawn;
  std::vector<uint32_t> points;
  for (const PlacedText& placed : c.texts) {
    std::string bytes;
    ASSERT_TRUE(Iconv(placed.text, c.textSet, &bytes)) << placed.text << " in " << c.textSet;
    drawn.push_back({placed.x, placed.y, CodePoints(placed.text)});
    ASSERT_EQ(bytes.size(), drawn.back().glyphs.size()) << "a byte for each of " << placed.text;
    coded.push_back({placed.x, placed.y, bytes});
    points.insert(points.end(), drawn.back().glyphs.begin(), drawn.back().glyphs.end());
  }
  CharacterGlyphs glyphs = GlyphsOfCharacters(folder, c.font, points);
  ASSERT_FALSE(HasFailure());
  Frame expected = ExpectedFrame(
      glyphs.width, glyphs.height,
      [&glyphs](uint32_t cp, int x, int y) { return glyphs.Ink(cp, x, y); }, drawn);
  ASSERT_GT(InkOf(expected), 0u) << "the texts draw nothing";

  Frame sent = SimulatedFrame(folder / "firmware", c.font, c.options, c.defines, c.pages, coded);
  ASSERT_FALSE(HasFailure());
  ExpectFrame(expected, sent);
}

INSTANTIATE_TEST_SUITE_P(
    RecodedFonts, FirmwareCharacters,
    testing::ValuesIn(std::vector<CharacterCase>{
        // A console font through code page 437, as a character LCD or a DOS program numbers
        // its characters: the degree sign is 0xF8, the pound sign 0x9C. 8 x 16 glyphs in an
        // SSD1306's pages.
        {CONSOLE_FONTS "/Uni2-VGA16.psf.gz",
         "IBM437",
         {"--from", "psf", "--charset", "cp437", "--order", "columns-from-left", "--bit-order",
          "lsb-first", "--column-bytes", "by-page"},
         {"-DPAGE_FRAME"},
         true,
         {{4, 3, "25°C"}, {20, 27, "£5 ±1 ÷2 ½ α"}, {0, 46, "Äé ░▒█ ╔═╗ ╟─╢"}}},
        // xfonts-base's 6 x 13 font of the ISO 10646 registry through JIS X 0201: half-width
        // katakana at code page 932's single bytes 0xA1-0xDF, the voiced mark a glyph of its
        // own. Rows of pixels, the leftmost in bit 7.
        {X11_FONTS "/6x13.pcf.gz",
         "CP932",
         {"--from", "pcf", "--charset", "jis-x0201", "--order", "rows-from-top", "--bit-order",
          "msb-first"},
         {},
         false,
         {{2, 1, "ﾋﾟｸｾﾙ"}, {40, 20, "ｶﾀｶﾅ 25C"}, {7, 40, "ｱｲｳｴｵ｡｢｣ﾞ"}}},
    }));

// Firmware that draws lines of text with a u8x8 font into a 128 x 64 frame of 8 x 8 tiles, as a
// u8x8 display's memory is (8 rows of 16 tiles, each tile 8 column bytes with the top pixel in
// bit 0; here the frame's pages of 128 column bytes), and sends the frame as the display
// firmware does. The font's header gives its first and last code, its tiles across and its
// tiles down; glyph g = code - first starts at byte 4 + g * across * down * 8, and tile t of a
// glyph (row t / across from the top, column t % across from the left) is its 8 bytes from
// there. A text starts at tile column x / 8 and tile row y / 8 and each glyph moves it `across`
// tiles on. Built for the AVR (the font in flash) or, with HOST_BUILD, for this machine.
constexpr char kU8x8Main[] = R"(#include <stdint.h>

#ifdef HOST_BUILD
#include <stdio.h>
extern const uint8_t font[];
#define READ_FONT(i) font[i]
static void StartOutput(void) {}
static void Put(char c) { putchar(c); }
static void PutHex(uint8_t value) { printf("%02X", value); }
static void EndOutput(void) { printf("!\n"); }
#else
#include <avr/pgmspace.h>
extern const uint8_t font[] PROGMEM;
#define READ_FONT(i) pgm_read_byte(&font[i])
#include "serial.h"
#endif

#include "text.h"

#define TILES_ACROSS 16
#define TILES_DOWN 8
static uint8_t frame[TILES_DOWN][TILES_ACROSS * 8];

static void DrawGlyph(uint8_t tx, uint8_t ty, uint8_t code) {
  uint8_t first = READ_FONT(0);
  uint8_t last = READ_FONT(1);
  uint8_t across = READ_FONT(2);
  uint8_t down = READ_FONT(3);
  if (code < first || code > last) return;
  uint16_t glyph = 4 + (uint16_t)(code - first) * across * down * 8;
  for (uint8_t t = 0; t < across * down; ++t) {
    uint8_t column = (uint8_t)(tx + t % across);
    uint8_t row = (uint8_t)(ty + t / across);
    if (column >= TILES_ACROSS || row >= TILES_DOWN) continue;
    for (uint8_t i = 0; i < 8; ++i) {
      frame[row][column * 8 + i] = READ_FONT(glyph + (uint16_t)t * 8 + i);
    }
  }
}

int main(void) {
  StartOutput();
  const uint8_t* code = kTextCodes;
  uint8_t across = READ_FONT(2);
  for (uint8_t t = 0; t < TEXT_COUNT; ++t) {
    for (uint8_t tx = (uint8_t)(kTextX[t] / 8); *code != 0; ++code, tx = (uint8_t)(tx + across)) {
      DrawGlyph(tx, (uint8_t)(kTextY[t] / 8), *code);
    }
    ++code;
  }
  for (uint8_t line = 0; line < TILES_DOWN; ++line) {
    Put('@');
    PutHex(line);
    for (uint8_t k = 0; k < TILES_ACROSS * 8; ++k) PutHex(frame[line][k]);
    Put('\n');
  }
  EndOutput();
  return 0;
}
)";

// What stands for u8g2's own header before the font's: uint8_t, and U8X8_PROGMEM putting the
// array in flash on the AVR.
constexpr char kU8x8FontSource[] = R"(#include <stdint.h>
#ifdef __AVR__
#include <avr/pgmspace.h>
#define U8X8_PROGMEM PROGMEM
#else
#define U8X8_PROGMEM
#endif
#include "font.h"
)";

struct U8x8Case {
  const char* font;
  std::vector<std::string> options;  // the converter's, after --from psf --format u8x8 -n font
  std::vector<PlacedText> texts;     // at whole tiles
};

void PrintTo(const U8x8Case& c, std::ostream* out) {
  *out << c.font;
  for (const std::string& option : c.options) *out << " " << option;
}

class U8x8Display : public testing::TestWithParam<U8x8Case> {};

TEST_P(U8x8Display, NativeAndAvrFirmwareDrawTextAsTheConsoleFontHoldsIt) {
  const U8x8Case& c = GetParam();
  const fs::path fontFile = fs::path(CONSOLE_FONTS) / c.font;
  fs::path folder;
  ConsoleFont font = CopiedConsoleFont(fontFile, &folder);
  ASSERT_FALSE(HasFailure());
  const Frame expected = ExpectedFrame(font, c.texts);
  ASSERT_GT(InkOf(expected), 0u) << "the texts draw nothing";

  folder /= "u8x8";
  fs::create_directories(folder);
  WriteText(folder / "u8x8_main.c", kU8x8Main);
  WriteText(folder / "serial.h", kAvrSerial);
  WriteText(folder / "text.h", TextHeader(c.texts));
  WriteText(folder / "font.c", kU8x8FontSource);
  std::vector<std::string> args = {
      PIXMORA_CONVERT_EXE, "--from", "psf", "--format", "u8x8", "-n", "font", "-o", "font.h"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  args.push_back(fontFile.string());
  ExpectRuns(folder, args);
  ASSERT_FALSE(HasFailure());

  std::string output;
  ExpectRuns(folder, {HOST_CC, "-std=c11", "-Wall", "-Werror", "-DHOST_BUILD", "u8x8_main.c",
                      "font.c", "-o", "u8x8_host"});
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(RunTool(folder, {"./u8x8_host"}, &output), 0) << output;
  Frame sent = SentFrame(output, true);
  ASSERT_FALSE(sent.empty()) << "not a whole frame natively:\n" << output.substr(0, 2000);
  EXPECT_TRUE(sent == expected) << "the native frame ('X' ink missing, 'o' ink too much):\n"
                                << FramePicture(expected, sent);

  RunAvrFirmware(folder, "u8x8_main.c", false, false, {}, &output);
  ASSERT_FALSE(HasFailure());
  sent = SentFrame(output, true);
  ASSERT_FALSE(sent.empty()) << "not a whole frame from the AVR:\n" << output.substr(0, 2000);
  EXPECT_TRUE(sent == expected) << "the AVR's frame ('X' ink missing, 'o' ink too much):\n"
                                << FramePicture(expected, sent);
}

INSTANTIATE_TEST_SUITE_P(
    ConsoleFonts, U8x8Display,
    testing::ValuesIn(std::vector<U8x8Case>{
        // 8 x 8 glyphs, one tile each, every code.
        {"Lat15-VGA8.psf.gz",
         {"--progmem"},
         {{0, 0, "Pixmora u8x8"}, {16, 24, "\x84\xC5\xE9 0123"}, {64, 56, "tiles"}}},
        // 8 x 16 glyphs, two tiles down, the printable codes.
        {"Lat15-VGA16.psf.gz",
         {"--progmem", "--range", "0x20-0x7E"},
         {{0, 0, "8x16 glyphs"}, {24, 16, "two tiles"}, {8, 40, "down {}~"}}},
        // 8 x 14 glyphs in cells of 8 x 16.
        {"Lat15-VGA14.psf.gz",
         {"--progmem", "--size", "8x16"},
         {{0, 8, "VGA14 in 8x16"}, {40, 40, "cells"}}},
        // 16 x 32 glyphs, two tiles across and four down.
        {"Lat15-Terminus32x16.psf.gz",
         {"--progmem"},
         {{0, 0, "Pixmora"}, {16, 32, "\xC4\xD6\xDC 2x4"}}},
    }));

// Firmware that draws lines of text with an Adafruit GFX font into a 128 x 64 frame of pixel
// rows (16 bytes a row, the leftmost pixel in bit 7) and sends the frame as the display firmware
// does. The structures are GFXglyph and GFXfont as the library's documentation gives them, and
// the drawing is its rule: a code from first to last has the glyph first places on; the glyph's
// box, width x height pixels, is a stream of bits row by row from bitmapOffset, most significant
// first, its top left at the cursor plus (xOffset, yOffset), the cursor's row being the last
// row above the baseline; then the cursor moves xAdvance to the right. A line end takes the
// cursor back to the text's first column, yAdvance rows down. On the AVR the font lives in
// flash and every field is read from there, a byte, a word or a pointer at a time.
constexpr char kGfxFontHeader[] = R"(#include <stdint.h>
#ifdef __AVR__
#include <avr/pgmspace.h>
#else
#define PROGMEM
#endif
/* As the library's documentation gives them. */
typedef struct {
  uint16_t bitmapOffset;
  uint8_t width, height;
  uint8_t xAdvance;
  int8_t xOffset, yOffset;
} GFXglyph;
typedef struct {
  uint8_t *bitmap;
  GFXglyph *glyph;
  uint16_t first, last;
  uint8_t yAdvance;
} GFXfont;
)";

constexpr char kGfxMain[] = R"(#include "gfx.h"

#ifdef HOST_BUILD
#include <stdio.h>
#define READ_BYTE(p) (*(const uint8_t *)(p))
#define READ_WORD(p) (*(const uint16_t *)(p))
#define READ_POINTER(p) (*(void *const *)(p))
static void StartOutput(void) {}
static void Put(char c) { putchar(c); }
static void PutHex(uint8_t value) { printf("%02X", value); }
static void EndOutput(void) { printf("!\n"); }
#else
#include "serial.h"
#define READ_BYTE(p) pgm_read_byte(p)
#define READ_WORD(p) pgm_read_word(p)
#define READ_POINTER(p) ((void *)pgm_read_word(p))
#endif

#include "text.h"

extern const GFXfont font PROGMEM;

#define FRAME_WIDTH 128
#define FRAME_HEIGHT 64
static uint8_t frame[FRAME_HEIGHT][FRAME_WIDTH / 8];

static void SetPixel(int16_t x, int16_t y) {
  if (x >= 0 && x < FRAME_WIDTH && y >= 0 && y < FRAME_HEIGHT) {
    frame[y][x / 8] |= (uint8_t)(0x80 >> (x & 7));
  }
}

/* Draws `c` with the cursor at (*x, y) and moves the cursor on. */
static void DrawChar(int16_t *x, int16_t y, uint8_t c) {
  uint16_t first = READ_WORD(&font.first);
  uint16_t last = READ_WORD(&font.last);
  if (c < first || c > last) return;
  const GFXglyph *glyph = (const GFXglyph *)READ_POINTER(&font.glyph) + (c - first);
  const uint8_t *bitmap = (const uint8_t *)READ_POINTER(&font.bitmap);
  uint16_t offset = READ_WORD(&glyph->bitmapOffset);
  uint8_t width = READ_BYTE(&glyph->width);
  uint8_t height = READ_BYTE(&glyph->height);
  int8_t xOffset = (int8_t)READ_BYTE(&glyph->xOffset);
  int8_t yOffset = (int8_t)READ_BYTE(&glyph->yOffset);
  uint8_t bits = 0;
  uint8_t bit = 0;
  for (uint8_t yy = 0; yy < height; ++yy) {
    for (uint8_t xx = 0; xx < width; ++xx) {
      if (!(bit++ & 7)) bits = READ_BYTE(&bitmap[offset++]);
      if (bits & 0x80) SetPixel((int16_t)(*x + xOffset + xx), (int16_t)(y + yOffset + yy));
      bits = (uint8_t)(bits << 1);
    }
  }
  *x = (int16_t)(*x + READ_BYTE(&glyph->xAdvance));
}

int main(void) {
  StartOutput();
  const uint8_t *code = kTextCodes;
  uint8_t yAdvance = READ_BYTE(&font.yAdvance);
  for (uint8_t t = 0; t < TEXT_COUNT; ++t) {
    int16_t x = kTextX[t];
    int16_t y = kTextY[t];
    for (; *code != 0; ++code) {
      if (*code == '\n') {
        x = kTextX[t];
        y = (int16_t)(y + yAdvance);
      } else {
        DrawChar(&x, y, *code);
      }
    }
    ++code;
  }
  for (uint8_t line = 0; line < FRAME_HEIGHT; ++line) {
    Put('@');
    PutHex(line);
    for (uint8_t k = 0; k < FRAME_WIDTH / 8; ++k) PutHex(frame[line][k]);
    Put('\n');
  }
  EndOutput();
  return 0;
}
)";

// The library's header, then the font's, as a sketch includes them.
constexpr char kGfxFontSource[] = "#include \"gfx.h\"\n#include \"font.h\"\n";

// A glyph as a reference draws it with a pen: its ink as offsets from the pen's place on the
// cursor's row (the last row above the baseline), and how far the pen then moves.
struct PenGlyph {
  int advance = 0;
  std::vector<std::pair<int, int>> ink;
};

// A font as the reference draws it: each code's glyph (none for a code without one), and the
// rows a line end moves the pen down.
struct PenFont {
  int lineHeight = 0;
  std::map<int, PenGlyph> glyphs;
};

// The frame the texts make, each byte of a text a code, each text's pen starting at its place:
// a line end takes the pen back to the text's first column, lineHeight rows down.
Frame PenFrame(const PenFont& font, const std::vector<PlacedText>& texts) {
  Frame frame(kFrameHeight, std::vector<bool>(kFrameWidth));
  for (const PlacedText& placed : texts) {
    int x = placed.x;
    int y = placed.y;
    for (char c : placed.text) {
      if (c == '\n') {
        x = placed.x;
        y += font.lineHeight;
        continue;
      }
      const auto glyph = font.glyphs.find(static_cast<unsigned char>(c));
      if (glyph == font.glyphs.end()) {
        ADD_FAILURE() << "the reference has no glyph for code " << static_cast<int>(c & 0xFF);
        continue;
      }
      for (const auto& [dx, dy] : glyph->second.ink) {
        if (x + dx >= 0 && x + dx < kFrameWidth && y + dy >= 0 && y + dy < kFrameHeight) {
          frame[y + dy][x + dx] = true;
        }
      }
      x += glyph->second.advance;
    }
  }
  return frame;
}

struct GfxCase;

// The reference's font of a case, and the folder it made for the firmware with the file the
// converter reads in it.
using GfxReference = PenFont (*)(const GfxCase& c, fs::path* folder, fs::path* input);

struct GfxCase {
  // a Debian console font, one of xfonts-base's PCF fonts, or an outline font's path
  const char* font;
  GfxReference reference;
  const char* from;  // what the converter reads the reference's file as
  // A font of cells alone: the rows above the baseline (--baseline; 0: the cell's height, as
  // without it), and with --proportional the columns after each glyph's ink (--spacing); -1:
  // each glyph advances by the cell.
  int baseline;
  int spacing;
  std::vector<std::string> options;  // more of the converter's options
  std::vector<PlacedText> texts;     // at the pen's place on the cursor's row
};

void PrintTo(const GfxCase& c, std::ostream* out) {
  *out << c.font;
  for (const std::string& option : c.options) *out << " " << option;
}

// A console font, by the rule of a font of cells alone: each glyph's ink, the cell's top
// `baseline` rows above the cursor's row and below it the rest; with a spacing the pen moves by
// the ink's right edge plus one and the spacing, or for a glyph without ink by half the cell
// rounded up; else by the cell's width. A line is the cell's height.
PenFont ConsoleFontByItsCells(const GfxCase& c, fs::path* folder, fs::path* input) {
  const ConsoleFont font = CopiedConsoleFont(fs::path(CONSOLE_FONTS) / c.font, folder);
  *input = *folder / "console.psf";
  const int baseline = c.baseline > 0 ? c.baseline : font.height;
  PenFont pen;
  pen.lineHeight = font.height;
  for (int code = 0; code < 256; ++code) {
    PenGlyph& glyph = pen.glyphs[code];
    int right = -1;
    for (int y = 0; y < font.height; ++y) {
      for (int x = 0; x < font.width; ++x) {
        if (!font.Ink(code, x, y)) continue;
        glyph.ink.emplace_back(x, y - (baseline - 1));
        right = std::max(right, x);
      }
    }
    glyph.advance = c.spacing < 0 ? font.width
                    : right >= 0  ? right + 1 + c.spacing
                                  : (font.width + 1) / 2;
  }
  return pen;
}

// An X11 PCF font written as BDF by Debian's pcf2bdf, and that BDF as the format describes it:
// each glyph's ENCODING, DWIDTH (the pen's move) and BBX (width, height, and the box's left and
// bottom against the pen's origin and the baseline), then its rows in hexadecimal, the leftmost
// pixel in the top bit of whole bytes; a line is FONT_ASCENT + FONT_DESCENT rows. The converter
// reads that BDF, or with `from` "pcf" the PCF itself, whose line runs from the glyphs' largest
// ascent to their largest descent.
PenFont BdfFromPcf2bdf(const GfxCase& c, fs::path* folder, fs::path* input) {
  *folder = pixmora_test::WriteTempFile("font.pcf.gz",
                                        pixmora_test::ReadWholeFile(fs::path(X11_FONTS) / c.font))
                .parent_path();
  const fs::path bdf = *folder / "font.bdf";
  *input = std::string(c.from) == "pcf" ? *folder / "font.pcf.gz" : bdf;
  ExpectRuns(*folder, {"pcf2bdf", "-o", bdf.string(), "font.pcf.gz"});
  PenFont pen;
  std::istringstream lines(ReadText(bdf));
  std::string line;
  int ascent = 0;
  int descent = 0;
  int glyphsAscent = 0;
  int glyphsDescent = 0;
  int encoding = -1;
  int advance = 0;
  int width = 0;
  int height = 0;
  int left = 0;
  int bottom = 0;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "FONT_ASCENT") words >> ascent;
    if (key == "FONT_DESCENT") words >> descent;
    if (key == "ENCODING") words >> encoding;
    if (key == "DWIDTH") words >> advance;
    if (key == "BBX") words >> width >> height >> left >> bottom;
    if (key != "BITMAP") continue;
    glyphsAscent = std::max(glyphsAscent, bottom + height);
    glyphsDescent = std::max(glyphsDescent, -bottom);
    PenGlyph glyph;
    glyph.advance = advance;
    for (int y = 0; y < height && std::getline(lines, line); ++y) {
      const unsigned long row = std::stoul(line, nullptr, 16);
      const int bits = static_cast<int>(line.size()) * 4;
      for (int x = 0; x < width; ++x) {
        if (((row >> (bits - 1 - x)) & 1) != 0) {
          glyph.ink.emplace_back(left + x, -(bottom + height - 1 - y));
        }
      }
    }
    if (encoding >= 0 && encoding < 256) pen.glyphs[encoding] = glyph;
    encoding = -1;
  }
  pen.lineHeight = std::string(c.from) == "pcf" ? glyphsAscent + glyphsDescent : ascent + descent;
  EXPECT_GT(pen.lineHeight, 0) << "no FONT_ASCENT and FONT_DESCENT in " << bdf;
  return pen;
}

// Rendered by Debian's FreeType through python3-freetype, monochrome at the pixel size: each
// glyph's bitmap at bitmap_left and bitmap_top from the pen and the baseline, its advance
// rounded to whole pixels, the line the size's height. Ink outside the cells of codes 0-255 is
// cut, as the converter documents: cells from the ascender down to the descender, as wide as
// the widest advance, the pen at their left edge.
constexpr char kFreeTypePen[] = R"(import sys, freetype
face = freetype.Face(sys.argv[1])
face.set_pixel_sizes(0, int(sys.argv[2]))
ascender, descender = int(face.size.ascender / 64), int(face.size.descender / 64)
glyphs = {}
for code in range(256):
    if face.get_char_index(code) == 0:
        continue
    face.load_char(code, freetype.FT_LOAD_RENDER | freetype.FT_LOAD_TARGET_MONO)
    g = face.glyph
    b = g.bitmap
    ink = [(g.bitmap_left + x, y + 1 - g.bitmap_top) for y in range(b.rows)
           for x in range(b.width) if b.buffer[y * b.pitch + x // 8] >> (7 - x % 8) & 1]
    glyphs[code] = ((g.advance.x + 32) >> 6, ink)
width = max(advance for advance, _ in glyphs.values())
print(face.size.height >> 6)
for code, (advance, ink) in glyphs.items():
    kept = [(x, y) for x, y in ink if 0 <= x < width and 1 - ascender <= y <= -descender]
    print(code, advance, " ".join("%d,%d" % p for p in kept))
)";

// An outline font (fonts-dejavu-core's) at the case's --pixel-size, drawn as FreeType renders
// it.
PenFont OutlineFontByFreeType(const GfxCase& c, fs::path* folder, fs::path* input) {
  *input = c.font;
  *folder = pixmora_test::WriteTempFile("pen.py", {}).parent_path();
  WriteText(*folder / "pen.py", kFreeTypePen);
  const auto size = std::find(c.options.begin(), c.options.end(), "--pixel-size");
  if (size == c.options.end() || size + 1 == c.options.end()) {
    ADD_FAILURE() << "an outline font's case gives its --pixel-size";
    return {};
  }
  std::string output;
  EXPECT_EQ(RunTool(*folder, {"/usr/bin/python3", "pen.py", c.font, *(size + 1)}, &output), 0)
      << output;
  PenFont pen;
  std::istringstream lines(output);
  std::string line;
  std::getline(lines, line);
  pen.lineHeight = std::atoi(line.c_str());
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    int code = 0;
    PenGlyph glyph;
    words >> code >> glyph.advance;
    std::string point;
    while (words >> point) {
      const size_t comma = point.find(',');
      glyph.ink.emplace_back(std::stoi(point.substr(0, comma)), std::stoi(point.substr(comma + 1)));
    }
    pen.glyphs[code] = glyph;
  }
  EXPECT_GT(pen.lineHeight, 0) << output.substr(0, 2000);
  return pen;
}

class GfxDisplay : public testing::TestWithParam<GfxCase> {};

TEST_P(GfxDisplay, NativeAndAvrFirmwareDrawTextAsTheSourceFontPlacesIt) {
  const GfxCase& c = GetParam();
  fs::path folder;
  fs::path input;
  const PenFont font = c.reference(c, &folder, &input);
  ASSERT_FALSE(HasFailure());
  const Frame expected = PenFrame(font, c.texts);
  ASSERT_FALSE(HasFailure());
  ASSERT_GT(InkOf(expected), 0u) << "the texts draw nothing";

  folder /= "gfx";
  fs::create_directories(folder);
  WriteText(folder / "gfx_main.c", kGfxMain);
  WriteText(folder / "gfx.h", kGfxFontHeader);
  WriteText(folder / "serial.h", kAvrSerial);
  WriteText(folder / "text.h", TextHeader(c.texts));
  WriteText(folder / "font.c", kGfxFontSource);
  std::vector<std::string> args = {PIXMORA_CONVERT_EXE, "--from", c.from};
  for (const char* option : {"--format", "gfx", "--progmem", "-n", "font", "-o", "font.h"}) {
    args.push_back(option);
  }
  if (c.spacing >= 0) {
    for (const char* option : {"--proportional", "--spacing"}) args.push_back(option);
    args.push_back(std::to_string(c.spacing));
  }
  if (c.baseline > 0) {
    args.push_back("--baseline");
    args.push_back(std::to_string(c.baseline));
  }
  args.insert(args.end(), c.options.begin(), c.options.end());
  args.push_back(input.string());
  ExpectRuns(folder, args);
  ASSERT_FALSE(HasFailure());

  std::string output;
  ExpectRuns(folder, {HOST_CC, "-std=c11", "-Wall", "-Werror", "-DHOST_BUILD", "gfx_main.c",
                      "font.c", "-o", "gfx_host"});
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(RunTool(folder, {"./gfx_host"}, &output), 0) << output;
  Frame sent = SentFrame(output, false);
  ASSERT_FALSE(sent.empty()) << "not a whole frame natively:\n" << output.substr(0, 2000);
  EXPECT_TRUE(sent == expected) << "the native frame ('X' ink missing, 'o' ink too much):\n"
                                << FramePicture(expected, sent);

  RunAvrFirmware(folder, "gfx_main.c", false, false, {}, &output);
  ASSERT_FALSE(HasFailure());
  sent = SentFrame(output, false);
  ASSERT_FALSE(sent.empty()) << "not a whole frame from the AVR:\n" << output.substr(0, 2000);
  EXPECT_TRUE(sent == expected) << "the AVR's frame ('X' ink missing, 'o' ink too much):\n"
                                << FramePicture(expected, sent);
}

// Fonts of cells alone made proportional or not, and fonts of their own metrics (a BDF's, a
// PCF's, a TrueType font's at a pixel size) drawn from the source's own boxes and advances.
INSTANTIATE_TEST_SUITE_P(
    SourceFonts, GfxDisplay,
    testing::ValuesIn(std::vector<GfxCase>{
        // A console font of 8 x 16 cells made proportional: 12 rows above the baseline, two
        // columns after each glyph's ink; Latin-1 letters past the printable ASCII codes.
        {"Lat15-VGA16.psf.gz",
         ConsoleFontByItsCells,
         "psf",
         12,
         2,
         {"--range", "0x20-0xFF"},
         {{1, 11, "Pixmora GFX,\nproportional"}, {3, 45, "|ij| \xC4\xD6\xDC 25%"}, {90, 62, "jy"}}},
        // The same cells side by side, the baseline under the cell, the printable codes.
        {"Lat15-VGA16.psf.gz",
         ConsoleFontByItsCells,
         "psf",
         0,
         -1,
         {},
         {{-3, 15, "cells {8x16}"}, {20, 40, "~Wj_"}}},
        // xfonts-base's 6 x 13 through pcf2bdf: each glyph by its BBX and DWIDTH, the line
        // FONT_ASCENT + FONT_DESCENT.
        {"6x13.pcf.gz",
         BdfFromPcf2bdf,
         "bdf",
         0,
         -1,
         {"--range", "0x20-0xFF"},
         {{0, 10, "Fixed 6x13 from BDF\nsecond line, gjpqy"}, {2, 50, "\xC5\xE9\xF1 {}|_~"}}},
        // The same font read as the PCF itself, by its own metrics.
        {"6x13.pcf.gz",
         BdfFromPcf2bdf,
         "pcf",
         0,
         -1,
         {"--range", "0x20-0xFF"},
         {{0, 10, "Fixed 6x13 from PCF\nsecond line, gjpqy"}, {2, 50, "\xC5\xE9\xF1 {}|_~"}}},
        // DejaVu Sans at 12 pixels: each glyph's bitmap where FreeType renders it, a 'j' cut
        // where it reaches left of the pen; Latin-1 letters past the printable ASCII codes.
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
         OutlineFontByFreeType,
         "ttf",
         0,
         -1,
         {"--pixel-size", "12", "--range", "0x20-0xFF"},
         {{1, 10, "DejaVu Sans 12 px,\nproportional AVWay"}, {4, 50, "|ij| \xC4\xD6\xDC 25%"}}},
    }));

}  // namespace
