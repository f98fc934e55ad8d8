// The names of the files in a folder, for tests that check what a save leaves behind.
#ifndef PIXMORA_TESTS_UI_FOLDER_NAMES_WIN32_H_
#define PIXMORA_TESTS_UI_FOLDER_NAMES_WIN32_H_

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

// The names in `folder` (which ends in a backslash), sorted, without "." and "..".
inline std::vector<std::wstring> NamesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

#endif  // PIXMORA_TESTS_UI_FOLDER_NAMES_WIN32_H_
