/*
 * Turns a filled-in version record into one line of text without asking the system anything
 * itself. The platform number picks the branch: Win32s gets a fixed name, the 9x family a name
 * with an optional edition mark, and the NT family a name, edition, service pack and build
 * appended in that order. NeedsProductType tells the caller beforehand whether the registry text
 * will matter, so it must agree with the test in DescribeVersion.
 */
#include "ui/system_description.h"

#include <cstdio>
#include <cstring>

namespace pixmora {

namespace {

bool IsPlatform(const SystemVersion& version, Platform platform) {
  return version.platform == static_cast<uint32_t>(platform);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Equal sizes also keep b[i] in range below. Only ASCII letters are folded, so the locale has no
  // influence.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
    char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 'a' + 'A') : b[i];
    if (x != y) return false;
  }
  return true;
}

// The name of a Windows 95, 98 or Me release, with its second edition when the service-pack
// text marks one; nothing for other versions of the family.
void AppendWindows9xName(const SystemVersion& version, SystemDescription* out) {
  // The mark is the second character: " A" with version 4.10 gives "Microsoft Windows 98 SE ". An
  // empty text in a zero-filled record matches no letter.
  char edition = version.servicePack[1];
  if (version.major == 4 && version.minor == 0) {
    out->Append("Microsoft Windows 95 ");
    if (edition == 'C' || edition == 'B') out->Append("OSR2 ");
  } else if (version.major == 4 && version.minor == 10) {
    out->Append("Microsoft Windows 98 ");
    if (edition == 'A') out->Append("SE ");
  } else if (version.major == 4 && version.minor == 90) {
    out->Append("Microsoft Windows Me ");
  }
}

const char* WindowsNtName(const SystemVersion& version) {
  if (version.major <= 4) return "Microsoft Windows NT ";
  struct Release {
    uint32_t major;
    uint32_t minor;
    const char* name;
  };
  static const Release kReleases[] = {
      {5, 0, "Microsoft Windows 2000 Server "}, {5, 1, "Microsoft Windows XP "},
      {5, 2, "Microsoft Windows Server 2003 "}, {6, 0, "Microsoft Windows Vista "},
      {6, 1, "Microsoft Windows 7 "},
  };
  // Both numbers must match exactly. A pair outside the table, such as 6.2, yields an empty name,
  // and the description then still carries service pack and build.
  for (const Release& release : kReleases) {
    if (version.major == release.major && version.minor == release.minor) return release.name;
  }
  return "";
}

const char* EditionName(std::string_view productType) {
  if (EqualsIgnoringCase(productType, "WINNT")) return "Professional ";
  if (EqualsIgnoringCase(productType, "LANMANNT")) return "Server ";
  if (EqualsIgnoringCase(productType, "SERVERNT")) return "Advanced Server ";
  return "";
}

}  // namespace

bool NeedsProductType(const SystemVersion& version) {
  return IsPlatform(version, Platform::WindowsNt) && version.basicRecordOnly;
}

void DescribeVersion(const SystemVersion& version, std::string_view productType,
                     SystemDescription* out) {
  // Clearing first leaves the result empty for an unknown platform number.
  out->Clear();
  if (IsPlatform(version, Platform::Win32s)) {
    out->Append("Microsoft Win32s ");
    return;
  }
  if (IsPlatform(version, Platform::Windows9x)) {
    AppendWindows9xName(version, out);
    return;
  }
  if (!IsPlatform(version, Platform::WindowsNt)) return;

  out->Append(WindowsNtName(version));
  if (version.basicRecordOnly) out->Append(EditionName(productType));
  out->Append("  ");

  // The record's text may lack its terminator; it never reaches past the record.
  char servicePack[sizeof version.servicePack + 1];
  size_t servicePackLength = strnlen(version.servicePack, sizeof version.servicePack);
  std::memcpy(servicePack, version.servicePack, servicePackLength);
  servicePack[servicePackLength] = '\0';

  // Only the low 16 bits count: 0x04000565 prints as 1381.
  unsigned build = version.build & 0xFFFF;
  // The 64 extra characters cover the fixed words and the numbers, so a full 128-character service
  // pack is not cut.
  char line[sizeof servicePack + 64];
  if (version.major <= 4) {
    std::snprintf(line, sizeof line, "version %u.%u %s (Build %u) ", version.major, version.minor,
                  servicePack, build);
  } else {
    std::snprintf(line, sizeof line, "%s (Build %u)\n", servicePack, build);
  }
  out->Append(line);
}

}  // namespace pixmora
