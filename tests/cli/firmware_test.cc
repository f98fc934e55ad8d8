// pixmora-convert's firmware output where it is used: built with avr-gcc and avr-g++ into
// ATmega328P firmware that reads every glyph back and prints it over its serial port in simavr,
// built with the host's gcc and g++ and run, placed in the section an attribute names, and
// linked by SDCC into 8051 code memory. Each glyph is compared with the bitmap's pixels.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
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

// The firmware and the host program print each glyph as "@CC" and its eight bytes in
// hexadecimal on a line of its own, then "!". Written so that it is both C and C++.
constexpr char kAvrMain[] = R"(#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

#include "font.h"

#ifndef READ_FONT
#define READ_FONT(i) pgm_read_byte(&font[i])
#endif

static void Put(char c) {
  while (!(UCSR0A & (1 << UDRE0))) {
  }
  UDR0 = c;
}

static void PutHex(unsigned char value) {
  Put("0123456789ABCDEF"[value >> 4]);
  Put("0123456789ABCDEF"[value & 15]);
}

int main(void) {
  UBRR0 = 0;
  UCSR0B = 1 << TXEN0;
  UCSR0C = 3 << UCSZ00;
  for (unsigned code = font_FIRST; code <= font_LAST; ++code) {
    Put('@');
    PutHex((unsigned char)code);
    for (unsigned k = 0; k < font_GLYPH_BYTES; ++k) {
      PutHex(READ_FONT((code - font_FIRST) * font_GLYPH_BYTES + k));
    }
    Put('\n');
  }
  Put('!');
  Put('\n');
  while (!(UCSR0A & (1 << TXC0))) {
  }
  /* Sleeping with interrupts off ends the simulation. */
  cli();
  sleep_mode();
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

// The glyphs in a program's output, by code. simavr shows each line of the serial port's output
// in colour and with a dot for its line end, and cuts lines it finds too long; what lies between
// the first '@' and the '!', less those, is what the firmware sent.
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
    WriteText(folder_ / "host_main.cc", kHostMain);
  }

  // font.c and font.h from the bitmap; -n font, -x and -q come first.
  void Convert(const std::vector<std::string>& options) {
    std::vector<std::string> args = {PIXMORA_CONVERT_EXE, "-n", "font", "-x", "-q"};
    args.insert(args.end(), options.begin(), options.end());
    for (const char* more : {"--header-file", "font.h", "-o", "font.c"}) args.push_back(more);
    args.push_back(input_.string());
    ExpectRuns(folder_, args);
  }

  // The firmware from avr_main.c and font.c, each compiled as C (avr-gcc) or as C++ (avr-g++),
  // run in simavr; its serial output in *output.
  void RunAvr(bool mainAsCxx, bool fontAsCxx, const std::vector<std::string>& flags,
              std::string* output) {
    const std::vector<std::string> common = {"-mmcu=atmega328p", "-Os", "-Wall", "-Werror", "-c"};
    auto compile = [&](bool asCxx, const char* source, const char* object) {
      std::vector<std::string> args = {asCxx ? AVR_GXX : AVR_GCC};
      args.insert(args.end(), common.begin(), common.end());
      args.insert(args.end(), flags.begin(), flags.end());
      for (const char* more : {"-x", asCxx ? "c++" : "c", asCxx ? "-std=gnu++17" : "-std=gnu11",
                               source, "-o", object}) {
        args.push_back(more);
      }
      ExpectRuns(folder_, args);
    };
    compile(mainAsCxx, "avr_main.c", "avr_main.o");
    compile(fontAsCxx, "font.c", "font.o");
    ExpectRuns(folder_, {mainAsCxx ? AVR_GXX : AVR_GCC, "-mmcu=atmega328p", "avr_main.o", "font.o",
                         "-o", "firmware.elf"});
    ASSERT_EQ(
        RunTool(folder_,
                {"timeout", "60", SIMAVR, "-m", "atmega328p", "-f", "16000000", "firmware.elf"},
                output),
        0)
        << *output;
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

}  // namespace
