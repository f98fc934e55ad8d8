// The label texts read from the running system and from this test program's own version block:
// system_labels_test carries a version block whose product version is longer than the label
// holds, system_labels_unversioned_test none at all.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "tests/ui/reported_system-win32.h"
#include "ui/system_labels-win32.h"

namespace pixmora {
namespace {

#ifdef PIXMORA_TEST_WITHOUT_VERSION_BLOCK
TEST(ReadProductVersion, IsEmptyForAProgramWithoutVersionBlock) {
  ProductVersionText version;
  std::wmemset(version, L'x', sizeof version / sizeof version[0]);
  ReadProductVersion(version);
  EXPECT_EQ(std::wstring(version), L"");
}
#else
TEST(ReadProductVersion, CutsALongVersionToSeventyNineCharacters) {
  ProductVersionText version;
  ReadProductVersion(version);
  std::wstring expected;
  for (int i = 0; expected.size() < 79; ++i) expected += static_cast<wchar_t>(L'0' + i % 10);
  EXPECT_EQ(std::wstring(version), expected);
}
#endif

TEST(DescribeSystem, DescribesTheVersionTheSystemReports) {
  SystemDescription description;
  ASSERT_EQ(DescribeSystem(&description), 0);
  EXPECT_EQ(description.c_str(), DescriptionOfReportedVersion());
}

}  // namespace
}  // namespace pixmora
