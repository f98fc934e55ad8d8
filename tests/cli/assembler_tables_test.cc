// The assembler tables and the Intel HEX of fonts of cells other than 8 x 8, read back by the
// tools that use them: avr-as, sdas8051 with sdld, gpasm for a PIC16 (RETLW) and a PIC18 (db),
// ca65 with ld65, and srec_cat for the HEX. Each must give the stored bytes of the tests'
// reference, glyph lines of up to 16 values included, and codes past 255.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/conversion.h"
#include "tests/bitmap_builder.h"
#include "tests/reference_model.h"

namespace pixmora {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs the shell command in `folder`, its output kept for the failure message. True when it
// exits with 0.
testing::AssertionResult Runs(const fs::path& folder, const std::string& command) {
  const std::string line =
      "cd " + Quoted(folder.string()) + " && (" + command + ") </dev/null >run.log 2>&1";
  const int status = std::system(line.c_str());
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return testing::AssertionSuccess();
  std::vector<uint8_t> log = pixmora_test::ReadWholeFile(folder / "run.log");
  return testing::AssertionFailure() << command << ":\n" << std::string(log.begin(), log.end());
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& path) {
  std::vector<uint8_t> bytes = pixmora_test::ReadWholeFile(path);
  return {bytes.begin(), bytes.end()};
}

struct FontCase {
  int width;
  int height;
  DataOrder order;
  BitOrder bitOrder;
  ColumnBytes columnBytes;
  int first;
  int last;
};
// Glyphs of one line shorter than 16 values, of exactly 16, and of several lines.
constexpr FontCase kFonts[] = {
    {7, 9, DataOrder::ColumnsFromRight, BitOrder::LsbFirst, ColumnBytes::ByColumn, 0, 255},
    {8, 16, DataOrder::ColumnsFromLeft, BitOrder::LsbFirst, ColumnBytes::ByPage, 0, 255},
    {12, 24, DataOrder::RowsFromTop, BitOrder::MsbFirst, ColumnBytes::ByPage, 0x41, 0x50},
    {16, 32, DataOrder::RowsFromBottom, BitOrder::LsbFirst, ColumnBytes::ByPage, 0x20, 0x3F},
    // Codes past 255, whose comments name them in four digits, up to the last code there is.
    {9, 10, DataOrder::ColumnsFromLeft, BitOrder::MsbFirst, ColumnBytes::ByPage, 0xFFF0, 0xFFFF},
};

class AssemblerTables : public testing::TestWithParam<FontCase> {
 protected:
  void SetUp() override {
    const FontCase& c = GetParam();
    folder_ =
        fs::path(PIXMORA_TEST_WORK) / (std::to_string(c.width) + "x" + std::to_string(c.height));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    glyphs_ = pixmora_test::ScrambledGlyphs(c.width, c.height, 17, c.first, c.last);
    layout_.order = c.order;
    layout_.bitOrder = c.bitOrder;
    layout_.columnBytes = c.columnBytes;
    layout_.first = c.first;
    layout_.last = c.last;
    want_ = pixmora_test::ReferenceStoredFont(glyphs_, layout_);
  }

  // The output of the font in the format, written to `file` in the test's folder.
  void Write(OutputFormat format, const std::string& file, bool pic18 = false, uint32_t base = 0) {
    ConversionOptions options;
    options.format = format;
    options.layout = layout_;
    options.declaration.name = "font";
    options.pic18 = pic18;
    options.base = base;
    ConversionResult result;
    ASSERT_EQ(ConvertReadFont(pixmora_test::FontOfGlyphs(glyphs_), false, options, MessageWords(),
                              &result),
              0);
    WriteFile(folder_ / file, result.text);
  }

  std::string Want() const { return {want_.begin(), want_.end()}; }

  fs::path folder_;
  pixmora_test::ReferenceGlyphs glyphs_;
  FontLayout layout_;
  std::vector<uint8_t> want_;
};

TEST_P(AssemblerTables, GnuAsPlacesTheBytesInReadOnlyData) {
  Write(OutputFormat::AsmGnu, "font.s");
  ASSERT_TRUE(Runs(folder_,
                   "avr-as -mmcu=atmega328p font.s -o font.o && "
                   "avr-objcopy -O binary -j .rodata font.o font.bin"));
  EXPECT_EQ(ReadFile(folder_ / "font.bin"), Want());
}

TEST_P(AssemblerTables, SdasPlacesTheBytesInCodeMemory) {
  Write(OutputFormat::AsmSdas, "font.asm");
  ASSERT_TRUE(Runs(folder_,
                   "sdas8051 -plosgff font.asm && sdld -i font.ihx font.rel && "
                   "srec_cat font.ihx -Intel -o font.bin -Binary"));
  EXPECT_EQ(ReadFile(folder_ / "font.bin"), Want());
}

TEST_P(AssemblerTables, GpasmMakesRetlwWordsAndPic18Bytes) {
  const std::string size = std::to_string(want_.size());
  // A PIC16's RETLW words: the byte in the low half, 0x34 in the high half, word n at byte
  // address 2n of the HEX; from 0x200, a table of N words ends before byte 0x400 + 2N.
  Write(OutputFormat::AsmGpasm, "font16.inc");
  WriteFile(folder_ / "pic16.asm",
            "\tprocessor 16f877a\n\torg 0x200\n\t#include \"font16.inc\"\n\tend\n");
  ASSERT_TRUE(
      Runs(folder_, "gpasm -o pic16.hex pic16.asm && srec_cat pic16.hex -Intel -crop 0x400 " +
                        std::to_string(0x400 + 2 * want_.size()) +
                        " -offset -0x400 -o pic16.bin -Binary"));
  const std::string words = ReadFile(folder_ / "pic16.bin");
  ASSERT_EQ(words.size(), 2 * want_.size());
  std::string low;
  for (size_t i = 0; i < words.size(); i += 2) {
    EXPECT_EQ(static_cast<uint8_t>(words[i + 1]), 0x34) << "word " << i / 2 << " is no RETLW";
    low += words[i];
  }
  EXPECT_EQ(low, Want());
  // A PIC18's db bytes, addressed as bytes.
  Write(OutputFormat::AsmGpasm, "font18.inc", true);
  WriteFile(folder_ / "pic18.asm",
            "\tprocessor 18f452\n\torg 0x200\n\t#include \"font18.inc\"\n\tend\n");
  ASSERT_TRUE(Runs(
      folder_, "gpasm -o pic18.hex pic18.asm && srec_cat pic18.hex -Intel -crop 0x200 " +
                   std::to_string(0x200 + want_.size()) + " -offset -0x200 -o pic18.bin -Binary"));
  EXPECT_EQ(ReadFile(folder_ / "pic18.bin"), Want());
}

TEST_P(AssemblerTables, Ca65AndLd65PlaceTheBytesInRodata) {
  Write(OutputFormat::AsmCa65, "font.s");
  ASSERT_TRUE(Runs(folder_, "ca65 font.s -o font.o && ld65 -t none -o font.bin font.o"));
  EXPECT_EQ(ReadFile(folder_ / "font.bin"), Want());
}

TEST_P(AssemblerTables, IntelHexReadsBackAcrossA64KiBBoundary) {
  Write(OutputFormat::Ihex, "font.hex", false, 0xFF00);
  ASSERT_TRUE(Runs(folder_, "srec_cat font.hex -Intel -offset -0xFF00 -o font.bin -Binary"));
  EXPECT_EQ(ReadFile(folder_ / "font.bin"), Want());
}

INSTANTIATE_TEST_SUITE_P(CellSizes, AssemblerTables, testing::ValuesIn(kFonts),
                         [](const testing::TestParamInfo<FontCase>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace pixmora
