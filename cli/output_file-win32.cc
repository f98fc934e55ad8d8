#include <io.h>
#include <windows.h>

#include <string>

#include "cli/output_file.h"
#include "core/messages_cp932.h"

namespace pixmora {

int WriteFileReplacing(const std::filesystem::path& target, const char* bytes, size_t length,
                       const char** failure) {
  std::wstring name = target.wstring() + L".~" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
  HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    *failure = kFileOpenError;
    return -1;
  }
  // One WriteFile call takes at most 4 GiB; the texts are far smaller, but a short count is
  // still a failure rather than a success.
  DWORD count = 0;
  bool written = length <= MAXDWORD &&
                 WriteFile(file, bytes, static_cast<DWORD>(length), &count, nullptr) &&
                 count == length && FlushFileBuffers(file);
  CloseHandle(file);
  if (!written) {
    DeleteFileW(name.c_str());
    *failure = kFileWriteError;
    return -1;
  }
  if (!MoveFileExW(name.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(name.c_str());
    *failure = kFileOpenError;
    return -1;
  }
  return 0;
}

bool IsTerminal(std::FILE* stream) { return _isatty(_fileno(stream)) != 0; }

}  // namespace pixmora
