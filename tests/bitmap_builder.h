// Small Windows bitmap files made in code for the tests: a 2048 x 8, 1-bit character strip by
// default, with every header value that the checks look at open to change.
#ifndef PIXMORA_TESTS_BITMAP_BUILDER_H_
#define PIXMORA_TESTS_BITMAP_BUILDER_H_

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pixmora_test {

struct BitmapBuilder {
  int32_t width = 2048;
  int32_t height = 8;  // negative: stored top-down
  uint16_t bitDepth = 1;
  uint16_t planes = 1;
  // Palette entries as 0x00RRGGBB; index 0 white and index 1 black unless changed.
  std::vector<uint32_t> palette = {0xFFFFFF, 0x000000};
  // -1: right after the palette. A larger offset puts a gap of zeros before the pixels; one
  // that is too large to pad to (the tests use offsets past the 1 MiB buffer) only goes into
  // the header field.
  int64_t pixelOffset = -1;
  bool padToPixelOffset = true;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(2048, 0);  // stored rows, bottom row first

  // Sets the cell of `code` from its rows counted from the top, bit 7 the leftmost pixel.
  BitmapBuilder& Cell(int code, const uint8_t (&rowsFromTop)[8]);
  // Whether pixel (x, y) of the cell, from its top left, is set in the stored rows.
  bool Pixel(int code, int x, int y) const;
  // Fills every cell with bytes from a fixed pseudo-random sequence.
  BitmapBuilder& Scramble(uint32_t seed);

  std::vector<uint8_t> Build() const;
};

// Writes bytes to a file in a temporary folder of the running test's own and returns its path.
std::filesystem::path WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path);
// Removes a file, or a folder with everything in it, read-only files too; what cannot be
// removed stays. Unlike std::filesystem::remove_all, it lists a folder before it removes
// anything from it: removing while iterating can loop forever under Wine.
void RemoveTree(const std::filesystem::path& path);

}  // namespace pixmora_test

#endif  // PIXMORA_TESTS_BITMAP_BUILDER_H_
