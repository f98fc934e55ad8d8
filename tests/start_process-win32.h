// Starting a program from a test on Windows.
#ifndef PIXMORA_TESTS_START_PROCESS_WIN32_H_
#define PIXMORA_TESTS_START_PROCESS_WIN32_H_

#include <windows.h>

#include <string>

namespace pixmora_test {

// CreateProcessW with no security attributes and the test's own folder, tried again a few
// times when it fails: under a loaded Wine the start of a process now and then fails (seen as
// ERROR_INTERNAL_ERROR) though nothing is wrong with the program. When every try failed, the
// last error is the one CreateProcessW set.
BOOL StartProcess(const std::wstring& program, const std::wstring& commandLine, BOOL inheritHandles,
                  DWORD flags, void* environment, STARTUPINFOW* startup,
                  PROCESS_INFORMATION* process);

}  // namespace pixmora_test

#endif  // PIXMORA_TESTS_START_PROCESS_WIN32_H_
