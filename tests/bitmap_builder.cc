#include "tests/bitmap_builder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace pixmora_test {

namespace {

void PutU16(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  out[at] = static_cast<uint8_t>(value);
  out[at + 1] = static_cast<uint8_t>(value >> 8);
}
void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  PutU16(out, at, value & 0xFFFF);
  PutU16(out, at + 2, value >> 16);
}

}  // namespace

BitmapBuilder& BitmapBuilder::Cell(int code, const uint8_t (&rowsFromTop)[8]) {
  for (int y = 0; y < 8; ++y) pixels[256 * (7 - y) + code] = rowsFromTop[y];
  return *this;
}

bool BitmapBuilder::Pixel(int code, int x, int y) const {
  return (pixels[256 * (7 - y) + code] >> (7 - x)) & 1;
}

BitmapBuilder& BitmapBuilder::Scramble(uint32_t seed) {
  uint32_t state = seed;
  for (uint8_t& byte : pixels) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<uint8_t>(state >> 16);
  }
  return *this;
}

std::vector<uint8_t> BitmapBuilder::Build() const {
  const size_t headerSize = 14 + 40 + 4 * palette.size();
  const uint32_t offset =
      pixelOffset < 0 ? static_cast<uint32_t>(headerSize) : static_cast<uint32_t>(pixelOffset);
  std::vector<uint8_t> out(headerSize, 0);
  out[0] = 'B';
  out[1] = 'M';
  PutU32(out, 2, static_cast<uint32_t>(headerSize + pixels.size()));
  PutU32(out, 10, offset);
  PutU32(out, 14, 40);
  PutU32(out, 18, static_cast<uint32_t>(width));
  PutU32(out, 22, static_cast<uint32_t>(height));
  PutU16(out, 26, planes);
  PutU16(out, 28, bitDepth);
  PutU32(out, 34, static_cast<uint32_t>(pixels.size()));
  PutU32(out, 38, 2835);
  PutU32(out, 42, 2834);
  PutU32(out, 46, static_cast<uint32_t>(palette.size()));
  for (size_t i = 0; i < palette.size(); ++i) PutU32(out, 54 + 4 * i, palette[i]);
  // A pixel offset beyond the palette leaves a gap of zeros before the pixels; one pointing
  // into the header is only written into the field, the pixels still follow the palette.
  if (padToPixelOffset && out.size() < offset) out.resize(offset, 0);
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

void RemoveTree(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  const fs::file_status status = fs::symlink_status(path, ignored);
  if (fs::is_directory(status)) {
    std::vector<fs::path> entries;
    for (fs::directory_iterator entry(path, ignored), end; !ignored && entry != end;
         entry.increment(ignored)) {
      entries.push_back(entry->path());
    }
    for (const fs::path& entry : entries) RemoveTree(entry);
  } else if (fs::is_regular_file(status)) {
    // A read-only file cannot be deleted on Windows.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ignored);
  }
  fs::remove(path, ignored);
}

namespace {

// One new folder per test process, so that test programs running side by side never meet;
// removed when the process ends. Wine hands out the same process ids run after run, so a
// folder left by a process that never got to remove it is passed over, not reused.
struct ProcessFolder {
  std::filesystem::path path;
  ProcessFolder() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int n = 0;; ++n) {
      path = base / ("pixmora-tests-" + std::to_string(getpid()) + "-" + std::to_string(n));
      if (std::filesystem::create_directory(path)) break;
    }
  }
  ~ProcessFolder() { RemoveTree(path); }
};

}  // namespace

std::filesystem::path WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  static ProcessFolder processFolder;
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path folder =
      processFolder.path / (std::string(test->test_suite_name()) + "." + test->name());
  std::filesystem::create_directories(folder);
  std::filesystem::path path = folder / std::filesystem::u8path(name);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

}  // namespace pixmora_test
