#include "ui/system_labels-win32.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <string_view>

#include "ui/text-win32.h"

namespace pixmora {

namespace {

constexpr DWORD kModulePathCapacity = 490;

// The system's version records as the version query fills them.
static_assert(sizeof(OSVERSIONINFOEXA) == 156, "extended version record");
static_assert(sizeof(OSVERSIONINFOA) == 148, "basic version record");

// A string entry of a version block: its text and its length in characters as the block gives
// it; nullptr when there is no such entry.
const wchar_t* QueryVersionEntry(const uint8_t* block, const char* path, UINT* length) {
  wchar_t widePath[kVersionEntryPathCapacity];
  if (WideFromCodePage(CP_UTF8, path, widePath, kVersionEntryPathCapacity) != 0) return nullptr;
  void* value = nullptr;
  *length = 0;
  if (!VerQueryValueW(block, widePath, &value, length) || value == nullptr) return nullptr;
  return static_cast<const wchar_t*>(value);
}

void CopyVersionRecord(const OSVERSIONINFOA& record, bool basicRecordOnly, SystemVersion* out) {
  out->platform = record.dwPlatformId;
  out->major = record.dwMajorVersion;
  out->minor = record.dwMinorVersion;
  out->build = record.dwBuildNumber;
  static_assert(sizeof out->servicePack == sizeof record.szCSDVersion, "service-pack text");
  std::memcpy(out->servicePack, record.szCSDVersion, sizeof out->servicePack);
  out->basicRecordOnly = basicRecordOnly;
}

// The ProductType value of the product options key, read into `buffer`; empty when the key or
// the value cannot be read.
std::string_view ReadProductType(char (&buffer)[80]) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\ProductOptions", 0,
                    KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return {};
  }
  DWORD type = 0;
  DWORD size = sizeof buffer;
  LONG result =
      RegQueryValueExA(key, "ProductType", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || type != REG_SZ) return {};
  // A value stored without its terminator fills the buffer to its end.
  return std::string_view(buffer, strnlen(buffer, size));
}

}  // namespace

void ReadProductVersion(ProductVersionText& out) {
  out[0] = L'\0';
  wchar_t path[kModulePathCapacity];
  DWORD pathLength = GetModuleFileNameW(nullptr, path, kModulePathCapacity);
  // A path that fills the buffer may have been cut: it names some other file, or none.
  if (pathLength == 0 || pathLength >= kModulePathCapacity) return;

  DWORD unused = 0;
  DWORD size = GetFileVersionInfoSizeW(path, &unused);
  if (size == 0) return;
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[size]());
  if (!block || !GetFileVersionInfoW(path, 0, size, block.get())) return;

  void* translations = nullptr;
  UINT translationsSize = 0;
  if (!VerQueryValueW(block.get(), L"\\VarFileInfo\\Translation", &translations,
                      &translationsSize) ||
      translations == nullptr || translationsSize < 4) {
    return;
  }

  char entry[kVersionEntryPathCapacity];
  auto present = [&block](const char* entryPath) {
    UINT length = 0;
    return QueryVersionEntry(block.get(), entryPath, &length) != nullptr && length != 0;
  };
  if (FindProductVersionEntry(static_cast<const uint8_t*>(translations), translationsSize, present,
                              entry) != 0) {
    return;
  }
  UINT length = 0;
  const wchar_t* text = QueryVersionEntry(block.get(), entry, &length);
  if (text == nullptr) return;
  // The length counts the terminator when the block stores one.
  size_t textLength = wcsnlen(text, length);
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "version texts are UTF-16");
  size_t kept = ProductVersionLength(reinterpret_cast<const char16_t*>(text), textLength);
  std::wmemcpy(out, text, kept);
  out[kept] = L'\0';
}

int DescribeSystem(SystemDescription* out) {
  out->Clear();
  SystemVersion version{};
  OSVERSIONINFOEXA extended{};
  extended.dwOSVersionInfoSize = sizeof extended;
  if (GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&extended))) {
    CopyVersionRecord(*reinterpret_cast<OSVERSIONINFOA*>(&extended), false, &version);
  } else {
    OSVERSIONINFOA basic{};
    basic.dwOSVersionInfoSize = sizeof basic;
    if (!GetVersionExA(&basic)) return -1;
    CopyVersionRecord(basic, true, &version);
  }
  char productType[80] = "";
  std::string_view type = NeedsProductType(version) ? ReadProductType(productType) : "";
  DescribeVersion(version, type, out);
  return 0;
}

}  // namespace pixmora
