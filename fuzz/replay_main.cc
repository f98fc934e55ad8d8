// Replays fuzz inputs without libFuzzer: each file named on the command line, and each file in
// each folder named, goes to the same entry point as under the fuzzer, so that the seed corpus
// and every crash input ever found run as an ordinary test. For the converter's entry point each
// file is then loaded once more from disk, as the program loads it, and must leave the buffer
// exactly as the bytes did.
//
// Usage: convert_fuzz_replay PATH...       (exit status 0 when every input passes)
//        font_reader_fuzz_replay PATH...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "core/strip/image_buffer.h"
#include "tests/strip_buffers.h"

#ifdef _WIN32
#include <windows.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadWholeFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// The files named, folders replaced by their files in name order; false if a name is missing.
bool CollectInputs(int argc, char** argv, std::vector<fs::path>* inputs) {
  bool found = true;
  for (int i = 1; i < argc; ++i) {
    fs::path path = fs::u8path(argv[i]);
    std::error_code error;
    if (fs::is_directory(path, error)) {
      std::vector<fs::path> files;
      for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
        if (entry.is_regular_file(error)) files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
      inputs->insert(inputs->end(), files.begin(), files.end());
    } else if (fs::is_regular_file(path, error)) {
      inputs->push_back(path);
    } else {
      std::fprintf(stderr, "convert_fuzz_replay: no such file or folder: %s\n", argv[i]);
      found = false;
    }
  }
  return found;
}

// The entry point loaded the bytes; a load from the file must give the same buffer. Only the
// converter's entry point loads its input so; the font readers' takes bytes alone.
#ifdef PIXMORA_REPLAY_CHECKS_FILE_LOAD
bool FileLoadMatches(const fs::path& path) {
  static pixmora::ImageBuffer fromBytes;
  std::memcpy(&fromBytes, &pixmora_test::g_imageBuffer, sizeof fromBytes);
  pixmora::FileError error;
  if (pixmora::LoadImageFile(path, &pixmora_test::g_imageBuffer, &error) != 0) return false;
  return fromBytes.byteCount == pixmora_test::g_imageBuffer.byteCount &&
         std::memcmp(fromBytes.bytes, pixmora_test::g_imageBuffer.bytes, sizeof fromBytes.bytes) ==
             0;
}
#else
bool FileLoadMatches(const fs::path&) { return true; }
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // A crash fails the test instead of waiting on an error dialog (under Wine too).
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
#endif
  std::vector<fs::path> inputs;
  if (!CollectInputs(argc, argv, &inputs)) return 1;
  if (inputs.empty()) {
    std::fprintf(stderr, "convert_fuzz_replay: no inputs given\n");
    return 1;
  }
  int failed = 0;
  for (const fs::path& path : inputs) {
    // Named before it runs: a broken rule aborts the process, and this line says which input.
    std::printf("%s\n", path.u8string().c_str());
    std::fflush(stdout);
    std::vector<uint8_t> bytes = ReadWholeFile(path);
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    if (!FileLoadMatches(path)) {
      std::fprintf(stderr, "convert_fuzz_replay: loading %s from disk differs from its bytes\n",
                   path.u8string().c_str());
      ++failed;
    }
  }
  std::printf("%zu inputs replayed, %d failed\n", inputs.size(), failed);
  return failed == 0 ? 0 : 1;
}
