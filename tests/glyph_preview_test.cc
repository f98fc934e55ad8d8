/*
 * Builds a bitmap of scrambled cells and takes it through loading, header reading and checking,
 * which must run in that order. Then it compares the preview text for four data orders, pixel by
 * pixel, with the bitmap. The expected picture is the same for each order.
 */
#include "cli/glyph_preview.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/bitmap_builder.h"

namespace pixmora {
namespace {

using pixmora_test::BitmapBuilder;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(GlyphPreview, EveryOrderDrawsTheCellsAsTheyAreInTheBitmap) {
  BitmapBuilder bitmap;
  bitmap.Scramble(99);
  std::vector<uint8_t> file = bitmap.Build();
  LoadImageBytes(file.data(), file.size());
  ReadHeaderFields();
  ASSERT_EQ(CheckImage(g_headerFields), 0);
  for (DataOrder order : {DataOrder::RowsFromTop, DataOrder::RowsFromBottom,
                          DataOrder::ColumnsFromLeft, DataOrder::ColumnsFromRight}) {
    SCOPED_TRACE(static_cast<int>(order));
    std::vector<std::string> lines = Lines(DrawGlyphPreview(order));
    // 16 bands of a label line and 8 pixel lines, blank lines between the bands.
    ASSERT_EQ(lines.size(), 16u * 9 + 15);
    for (int code = 0; code < 256; ++code) {
      size_t band = static_cast<size_t>(code / 16) * 10;
      size_t column = static_cast<size_t>(code % 16) * 9;
      char label[8];
      std::snprintf(label, sizeof label, "%02XH", code);
      ASSERT_EQ(lines[band].substr(column, 3), label);
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          ASSERT_EQ(lines[band + 1 + y][column + x], bitmap.Pixel(code, x, y) ? '#' : '.')
              << "code " << code << " x " << x << " y " << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace pixmora
