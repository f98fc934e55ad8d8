#include <io.h>
#include <windows.h>

#include <string>

#include "files/file_access.h"
#include "files/file_access_internal.h"

namespace pixmora {

namespace {

// The system's text for an error code, as UTF-8 without its closing line end and full stop.
std::string SystemText(DWORD code) {
  wchar_t* text = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide = length > 0 ? std::wstring(text, length) : L"error " + std::to_wstring(code);
  if (text != nullptr) LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ' ||
                           wide.back() == L'.')) {
    wide.pop_back();
  }
  int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                 nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &utf8[0], size,
                        nullptr, nullptr);
  }
  return utf8;
}

// The plain header carries a handle as an integer.
HANDLE AsHandle(intptr_t file) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): it was a handle before it became an integer.
  return reinterpret_cast<HANDLE>(file);
}

int Fail(FileError* error, FileStep step, DWORD code) {
  *error = {step, SystemText(code)};
  return -1;
}

// The temporary files pending now, removed by the console handler, which runs on a thread of
// its own.
CRITICAL_SECTION g_slotLock;
std::wstring g_slots[kTemporarySlots];
bool g_slotUsed[kTemporarySlots];

BOOL WINAPI RemoveTemporariesOnConsoleEvent(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    EnterCriticalSection(&g_slotLock);
    for (int i = 0; i < kTemporarySlots; ++i) {
      if (g_slotUsed[i]) DeleteFileW(g_slots[i].c_str());
    }
    // Held on purpose: the process ends as the event asks, with no new temporary file.
  }
  return FALSE;
}

void InstallConsoleHandler() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  InitializeCriticalSection(&g_slotLock);
  SetConsoleCtrlHandler(RemoveTemporariesOnConsoleEvent, TRUE);
}

int TakeSlot(const std::wstring& path) {
  EnterCriticalSection(&g_slotLock);
  int taken = -1;
  for (int i = 0; i < kTemporarySlots && taken < 0; ++i) {
    if (g_slotUsed[i]) continue;
    g_slots[i] = path;
    g_slotUsed[i] = true;
    taken = i;
  }
  LeaveCriticalSection(&g_slotLock);
  return taken;
}

// Deletes the temporary file and frees its slot in one step, so the handler never deletes a
// name that has just become the target.
void FreeSlot(int slot, bool deleteFile) {
  EnterCriticalSection(&g_slotLock);
  if (slot >= 0) {
    if (deleteFile) DeleteFileW(g_slots[slot].c_str());
    g_slotUsed[slot] = false;
  }
  LeaveCriticalSection(&g_slotLock);
}

int64_t SystemWrite(intptr_t file, const void* bytes, size_t length) {
  DWORD written = 0;
  DWORD chunk = length > 0x40000000 ? 0x40000000 : static_cast<DWORD>(length);
  if (!WriteFile(AsHandle(file), bytes, chunk, &written, nullptr)) return -1;
  return written;
}

int SystemSync(intptr_t file) { return FlushFileBuffers(AsHandle(file)) ? 0 : -1; }

int SystemRename(intptr_t, const std::filesystem::path& from, const std::filesystem::path& to) {
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : -1;
}

// Every byte. A disk file that takes fewer bytes than it was given is full (Windows reports
// that as success), so any short count is a failure. 0, or -1 with the last error set.
int WriteAll(const FileCalls& calls, HANDLE file, const char* bytes, size_t length) {
  while (length > 0) {
    size_t chunk = length > 0x40000000 ? 0x40000000 : length;
    int64_t n = calls.write(reinterpret_cast<intptr_t>(file), bytes, chunk);
    if (n < 0) return -1;
    if (static_cast<size_t>(n) != chunk) {
      SetLastError(ERROR_DISK_FULL);
      return -1;
    }
    bytes += n;
    length -= chunk;
  }
  return 0;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

const FileCalls kSystemCalls = {SystemWrite, SystemSync, SystemRename};

int ReadFilePrefix(const std::filesystem::path& path, uint8_t* buffer, size_t capacity,
                   size_t* count, FileError* error) {
  // Shared for reading, writing and deletion: parallel conversions of one bitmap, and an
  // editor that holds it open, never make a load fail.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Fail(error, FileStep::Open, GetLastError());
  size_t total = 0;
  while (total < capacity) {
    size_t left = capacity - total;
    DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    DWORD n = 0;
    if (!ReadFile(file, buffer + total, chunk, &n, nullptr)) {
      DWORD code = GetLastError();
      CloseHandle(file);
      return Fail(error, FileStep::Read, code);
    }
    if (n == 0) break;
    total += n;
  }
  CloseHandle(file);
  *count = total;
  return 0;
}

int PrepareReplacement(const std::filesystem::path& target, const char* bytes, size_t length,
                       PendingReplacement* pending, FileError* error, const FileCalls& calls) {
  AbandonReplacement(pending);
  pending->committed = false;
  pending->bytes = bytes;
  pending->length = length;
  pending->calls = CallsOrSystem(calls);
  InstallConsoleHandler();

  // Opened for nothing but a look: what kind of file the name leads to.
  HANDLE probe = CreateFileW(target.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    DWORD type = GetFileType(probe);
    BY_HANDLE_FILE_INFORMATION information = {};
    BOOL known = type == FILE_TYPE_DISK && GetFileInformationByHandle(probe, &information);
    CloseHandle(probe);
    if (type != FILE_TYPE_DISK) {
      // NUL, CON, a pipe: written in place, never replaced.
      HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file == INVALID_HANDLE_VALUE) return Fail(error, FileStep::Open, GetLastError());
      pending->active = true;
      pending->inPlace = true;
      pending->ownsInPlace = true;
      pending->inPlaceFile = reinterpret_cast<intptr_t>(file);
      return 0;
    }
    if (known && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return Fail(error, FileStep::Open, ERROR_DIRECTORY);
    }
    // Windows refuses to replace a read-only file; Wine running as root would, so the
    // attribute is looked at here, before anything is created.
    if (known && (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
      return Fail(error, FileStep::Open, ERROR_ACCESS_DENIED);
    }
  }

  std::filesystem::path folder = target.parent_path();
  HANDLE file = INVALID_HANDLE_VALUE;
  DWORD code = ERROR_FILE_EXISTS;
  for (int attempt = 0; attempt < kTemporaryAttempts && file == INVALID_HANDLE_VALUE; ++attempt) {
    std::filesystem::path name = folder / RandomTemporaryName();
    pending->slot = TakeSlot(name.wstring());
    if (pending->slot < 0) return Fail(error, FileStep::Replace, ERROR_TOO_MANY_OPEN_FILES);
    // Shared for deletion only, so that the console handler can remove it while it is open.
    file = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      pending->temporary = name;
      break;
    }
    code = GetLastError();
    FreeSlot(pending->slot, false);
    pending->slot = -1;
    if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) break;
  }
  if (file == INVALID_HANDLE_VALUE) return Fail(error, FileStep::Replace, code);

  bool written = WriteAll(pending->calls, file, bytes, length) == 0 &&
                 pending->calls.sync(reinterpret_cast<intptr_t>(file)) == 0;
  code = GetLastError();
  if (!CloseHandle(file) && written) {
    written = false;
    code = GetLastError();
  }
  if (!written) {
    FreeSlot(pending->slot, true);
    pending->slot = -1;
    return Fail(error, FileStep::Write, code);
  }
  pending->replaced = target;
  pending->active = true;
  return 0;
}

int CommitReplacement(PendingReplacement* pending, FileError* error) {
  if (!pending->active) return Fail(error, FileStep::Open, ERROR_INVALID_PARAMETER);
  pending->active = false;
  if (pending->inPlace) {
    HANDLE file = AsHandle(pending->inPlaceFile);
    int result = WriteAll(pending->calls, file, pending->bytes, pending->length);
    DWORD code = GetLastError();
    CloseHandle(file);
    pending->ownsInPlace = false;
    pending->inPlace = false;
    pending->committed = result == 0;
    return result == 0 ? 0 : Fail(error, FileStep::Write, code);
  }
  EnterCriticalSection(&g_slotLock);
  bool moved = pending->calls.rename(-1, pending->temporary, pending->replaced) == 0;
  DWORD code = GetLastError();
  FreeSlot(pending->slot, !moved);  // the lock is re-entrant
  LeaveCriticalSection(&g_slotLock);
  pending->slot = -1;
  pending->committed = moved;
  return moved ? 0 : Fail(error, FileStep::Replace, code);
}

void AbandonReplacement(PendingReplacement* pending) {
  if (pending->active && pending->inPlace && pending->ownsInPlace) {
    CloseHandle(AsHandle(pending->inPlaceFile));
  }
  if (pending->active && !pending->inPlace) FreeSlot(pending->slot, true);
  pending->slot = -1;
  pending->active = false;
  pending->inPlace = false;
  pending->ownsInPlace = false;
  pending->inPlaceFile = -1;
}

bool IsTerminal(std::FILE* stream) { return _isatty(_fileno(stream)) != 0; }

}  // namespace pixmora
