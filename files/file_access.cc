// The platform-independent part of the file library: the one-shot replacement and the
// temporary file names.
#include "files/file_access.h"

#include <random>

#include "files/file_access_internal.h"

namespace pixmora {

PendingReplacement::~PendingReplacement() { AbandonReplacement(this); }

int ReplaceWholeFile(const std::filesystem::path& target, const char* bytes, size_t length,
                     FileError* error, const FileCalls& calls) {
  PendingReplacement pending;
  if (PrepareReplacement(target, bytes, length, &pending, error, calls) != 0) return -1;
  return CommitReplacement(&pending, error);
}

FileCalls CallsOrSystem(const FileCalls& given) {
  FileCalls calls = given;
  if (calls.write == nullptr) calls.write = kSystemCalls.write;
  if (calls.sync == nullptr) calls.sync = kSystemCalls.sync;
  if (calls.rename == nullptr) calls.rename = kSystemCalls.rename;
  return calls;
}

std::string RandomTemporaryName() {
  static const char kCharacters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  // A fresh random device each time: two processes started together (or a Wine server that
  // hands out the same process id every time) never draw the same sequence.
  std::random_device device;
  std::uniform_int_distribution<int> pick(0, 35);
  std::string name = kTemporaryPrefix;
  for (size_t i = 0; i < kTemporaryRandomLength; ++i) name += kCharacters[pick(device)];
  return name;
}

}  // namespace pixmora
