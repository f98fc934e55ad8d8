#include "cli/glyph_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/strip/image_check.h"
#include "core/strip/strip_font.h"
#include "tests/bitmap_builder.h"
#include "tests/reference_model.h"
#include "tests/strip_buffers.h"

namespace pixmora {
namespace {

using pixmora_test::BitmapBuilder;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each cell where it belongs in the picture: bands of as many cells as fit in `columns`, eight
// characters a cell and one blank between, a label line over eight pixel lines, a blank line
// between bands; '#' where the stored bit is set, which with inversion is a clear pixel.
void ExpectPreview(const BitmapBuilder& bitmap, const Font& font, const FontLayout& layout,
                   int columns) {
  int perBand = 1;
  while (9 * (perBand + 1) - 1 <= columns) ++perBand;
  const int count = layout.last - layout.first + 1;
  const int bands = (count + perBand - 1) / perBand;
  std::vector<std::string> lines = Lines(DrawGlyphPreview(font, layout, columns));
  ASSERT_EQ(lines.size(), static_cast<size_t>(bands * 10 - 1));
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i % 10 == 9) {
      ASSERT_EQ(lines[i], "") << i;
    }
    if (columns >= 8) {
      ASSERT_LE(lines[i].size(), static_cast<size_t>(columns)) << i;
    }
  }
  for (int code = layout.first; code <= layout.last; ++code) {
    size_t band = static_cast<size_t>((code - layout.first) / perBand) * 10;
    size_t column = static_cast<size_t>((code - layout.first) % perBand) * 9;
    char label[8];
    std::snprintf(label, sizeof label, "%02XH", code);
    ASSERT_EQ(lines[band].substr(column, 3), label);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        ASSERT_EQ(lines[band + 1 + y][column + x],
                  bitmap.Pixel(code, x, y) != layout.invert ? '#' : '.')
            << "code " << code << " x " << x << " y " << y;
      }
    }
  }
}

class GlyphPreview : public testing::Test {
 protected:
  void SetUp() override {
    bitmap_.Scramble(99);
    std::vector<uint8_t> file = bitmap_.Build();
    LoadImageBytes(file.data(), file.size(), &pixmora_test::g_imageBuffer);
    ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
    ASSERT_EQ(CheckImage(pixmora_test::g_headerFields, &pixmora_test::g_checkMessages), 0);
    GatherFont(pixmora_test::g_imageBuffer, pixmora_test::g_headerFields, &font_);
  }
  BitmapBuilder bitmap_;
  Font font_;
};

TEST_F(GlyphPreview, EveryLayoutDrawsTheCellsAsTheyAreInTheBitmap) {
  for (const FontLayout& layout : pixmora_test::EveryLayout()) {
    SCOPED_TRACE(pixmora_test::LayoutName(layout));
    ExpectPreview(bitmap_, font_, layout, 80);
  }
}

TEST_F(GlyphPreview, BandsFitTheWidthAndHoldTheRange) {
  struct Case {
    int columns;
    int first;
    int last;
  };
  const Case cases[] = {
      {80, 0, 255},      // nine cells in 80 columns, the last line exactly full
      {143, 0, 255},     // sixteen
      {142, 0, 255},     // fifteen
      {17, 0x20, 0x7E},  // two
      {5, 0x41, 0x43},   // narrower than a cell: still one a band
      {200, 0xF0, 0xFF}, {80, 0x7F, 0x7F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " columns, " << c.first << "-" << c.last);
    FontLayout layout;
    layout.order = DataOrder::ColumnsFromRight;
    layout.bitOrder = BitOrder::LsbFirst;
    layout.first = c.first;
    layout.last = c.last;
    ExpectPreview(bitmap_, font_, layout, c.columns);
  }
}

TEST(GlyphPreviewPast255, CellsAreAsWideAsTheLongestLabelOfTheRange) {
  // Cells of 3 x 2 under labels of five characters ("FFF8H"): each drawn five wide, one blank
  // between, six to a band in 40 columns.
  const pixmora_test::ReferenceGlyphs glyphs =
      pixmora_test::ScrambledGlyphs(3, 2, 5, 0xFFF6, 0xFFFF);
  FontLayout layout;
  layout.first = 0xFFF6;
  layout.last = 0xFFFF;
  std::string expected;
  for (int first = 0xFFF6; first <= 0xFFFF; first += 6) {
    const int last = std::min(first + 5, 0xFFFF);
    if (first != 0xFFF6) expected += "\n";
    for (int code = first; code <= last; ++code) {
      char label[8];
      std::snprintf(label, sizeof label, "%04XH", static_cast<unsigned>(code));
      expected += std::string(code > first ? " " : "") + label;
    }
    expected += "\n";
    for (int y = 0; y < 2; ++y) {
      for (int code = first; code <= last; ++code) {
        if (code > first) expected += " ";
        for (int x = 0; x < 3; ++x) expected += glyphs.At(code, x, y) ? '#' : '.';
        if (code < last) expected += "  ";
      }
      expected += "\n";
    }
  }
  EXPECT_EQ(DrawGlyphPreview(pixmora_test::FontOfGlyphs(glyphs), layout, 40), expected);
}

}  // namespace
}  // namespace pixmora
