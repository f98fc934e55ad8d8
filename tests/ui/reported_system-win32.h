// What the system label should show on the system the tests run on: the version the system
// reports, described by the program's own table.
#ifndef PIXMORA_TESTS_UI_REPORTED_SYSTEM_WIN32_H_
#define PIXMORA_TESTS_UI_REPORTED_SYSTEM_WIN32_H_

#include <windows.h>

#include <cstring>
#include <string>

#include "ui/system_description.h"

namespace pixmora {

// The description of the version GetVersionExA reports ("<no version>" when it reports none).
inline std::string DescriptionOfReportedVersion() {
  OSVERSIONINFOEXA record{};
  record.dwOSVersionInfoSize = sizeof record;
  if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&record))) return "<no version>";
  SystemVersion version{};
  version.platform = record.dwPlatformId;
  version.major = record.dwMajorVersion;
  version.minor = record.dwMinorVersion;
  version.build = record.dwBuildNumber;
  std::memcpy(version.servicePack, record.szCSDVersion, sizeof version.servicePack);
  SystemDescription description;
  DescribeVersion(version, "", &description);
  return description.c_str();
}

}  // namespace pixmora

#endif  // PIXMORA_TESTS_UI_REPORTED_SYSTEM_WIN32_H_
