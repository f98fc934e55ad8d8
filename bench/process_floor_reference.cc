// The floor of one converter run: a trivial program that reads the input file whole and writes
// bytes it already holds (those of the converter's output, linked in beside it), to standard
// output, or with -o FILE as the converter replaces a file: a temporary file beside it, synced,
// renamed over it, then the folder synced. bench/process_floor.py builds and times it.
//
// Usage: process_floor_reference INPUT [-o FILE]
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern const unsigned char kOutput[];
extern const size_t kOutputSize;

namespace {

std::vector<unsigned char> ReadWhole(const char* path) {
  std::vector<unsigned char> bytes;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return bytes;
  unsigned char chunk[65536];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  std::fclose(file);
  return bytes;
}

int ReplaceFile(const std::string& path) {
  std::string folder = ".";
  size_t slash = path.rfind('/');
  if (slash != std::string::npos) folder = path.substr(0, slash + 1);
  std::string temporary = path + ".tmp";
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return 1;
  bool written =
      write(fd, kOutput, kOutputSize) == static_cast<ssize_t>(kOutputSize) && fsync(fd) == 0;
  if (close(fd) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0) return 1;
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return 1;
  int synced = fsync(dir);
  close(dir);
  return synced == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "-o")) return 2;
  std::vector<unsigned char> input = ReadWhole(argv[1]);
  if (input.empty()) return 1;
  if (argc == 4) return ReplaceFile(argv[3]);
  if (std::fwrite(kOutput, 1, kOutputSize, stdout) != kOutputSize) return 1;
  return std::fflush(stdout) == 0 ? 0 : 1;
}
