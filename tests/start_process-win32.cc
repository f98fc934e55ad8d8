/*
 * Repeats a failing CreateProcessW up to five times, with pauses of 100, 200, 300 and 400 ms
 * between the tries.
 */
#include "tests/start_process-win32.h"

namespace pixmora_test {

BOOL StartProcess(const std::wstring& program, const std::wstring& commandLine, BOOL inheritHandles,
                  DWORD flags, void* environment, STARTUPINFOW* startup,
                  PROCESS_INFORMATION* process) {
  constexpr int kTries = 5;
  for (int tried = 1;; ++tried) {
    std::wstring line = commandLine;  // CreateProcessW may write into it
    if (CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, inheritHandles, flags,
                       environment, nullptr, startup, process)) {
      return TRUE;
    }
    // Returns before any other call can replace the error CreateProcessW set.
    if (tried == kTries) return FALSE;
    const DWORD error = GetLastError();
    Sleep(100 * tried);
    SetLastError(error);
  }
}

}  // namespace pixmora_test
