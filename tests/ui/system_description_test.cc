/*
 * Checks the text DescribeVersion makes for a Windows version and when NeedsProductType wants the
 * product type. Version builds the input record, and Describe turns it into a string and checks
 * the stored length on the way. A parameterised suite runs the rows of one table, and single tests
 * cover a reused description, a service pack field without terminator and the longest text. The
 * versions are made up here and not asked of the system, so the results do not depend on the
 * machine.
 */
#include "ui/system_description.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace pixmora {
namespace {

// These three are the numbers Windows itself uses, as VER_PLATFORM_WIN32s,
// VER_PLATFORM_WIN32_WINDOWS and VER_PLATFORM_WIN32_NT.
constexpr uint32_t kWin32s = 0;
constexpr uint32_t kWindows9x = 1;
constexpr uint32_t kWindowsNt = 2;

// A call without the last argument stands for an extended version record, for which the product
// type is expected to play no part.
SystemVersion Version(uint32_t platform, uint32_t major, uint32_t minor, uint32_t build,
                      const char* servicePack, bool basicRecordOnly = false) {
  SystemVersion version{};
  version.platform = platform;
  version.major = major;
  version.minor = minor;
  version.build = build;
  // Copies at most one character less than the field holds into a zeroed record, so the text
  // always ends in a zero. The tests that need a field without terminator fill it with memset
  // afterwards.
  std::strncpy(version.servicePack, servicePack, sizeof version.servicePack - 1);
  version.basicRecordOnly = basicRecordOnly;
  return version;
}

std::string Describe(const SystemVersion& version, const char* productType = "") {
  SystemDescription text;
  DescribeVersion(version, productType, &text);
  // The stored length and the terminator must agree. Checking it here covers each text that passes
  // through this helper.
  EXPECT_EQ(text.length, std::strlen(text.c_str()));
  return text.c_str();
}

struct DescriptionCase {
  const char* what;
  SystemVersion version;
  const char* productType;
  const char* expected;
};

// Has no members of its own; it only ties the row type to the test below.
class SystemDescriptionSamples : public testing::TestWithParam<DescriptionCase> {};

TEST_P(SystemDescriptionSamples, GiveTheirText) {
  const DescriptionCase& sample = GetParam();
  EXPECT_EQ(Describe(sample.version, sample.productType), sample.expected) << sample.what;
}

// The texts are exact, spaces and line ends included. In these rows NT before 5.0 shows its
// version number and ends in a space, while 5.0 and later end in a line feed. An empty service
// pack keeps the spaces around it, hence the two spaces in "4.0  (Build 1381)". The product type
// matches in any case, as servernt and ServerNT show. The build 0x12341DB1 keeps only 0x1DB1,
// which is 7601.
const DescriptionCase kDescriptionCases[] = {
    {"Win32s, any version", Version(kWin32s, 3, 10, 0, "Service Pack 1"), "", "Microsoft Win32s "},
    {"Windows 95", Version(kWindows9x, 4, 0, 950, ""), "", "Microsoft Windows 95 "},
    {"Windows 95 OSR2 marked C", Version(kWindows9x, 4, 0, 1111, " C"), "",
     "Microsoft Windows 95 OSR2 "},
    {"Windows 95 OSR2 marked B", Version(kWindows9x, 4, 0, 1111, " B"), "",
     "Microsoft Windows 95 OSR2 "},
    {"Windows 95 with another letter", Version(kWindows9x, 4, 0, 950, " A"), "",
     "Microsoft Windows 95 "},
    {"Windows 95: the mark is the second character only", Version(kWindows9x, 4, 0, 950, "C"), "",
     "Microsoft Windows 95 "},
    {"Windows 98", Version(kWindows9x, 4, 10, 1998, ""), "", "Microsoft Windows 98 "},
    {"Windows 98 SE", Version(kWindows9x, 4, 10, 2222, " A"), "", "Microsoft Windows 98 SE "},
    {"Windows 98 with the 95 mark", Version(kWindows9x, 4, 10, 2222, " C"), "",
     "Microsoft Windows 98 "},
    {"Windows Me", Version(kWindows9x, 4, 90, 3000, " A"), "", "Microsoft Windows Me "},
    {"95 family, unknown version", Version(kWindows9x, 4, 20, 0, " A"), "", ""},
    {"unknown platform", Version(3, 6, 1, 7601, "Service Pack 1"), "", ""},
    {"NT 3.51", Version(kWindowsNt, 3, 51, 1057, "Service Pack 5"), "",
     "Microsoft Windows NT   version 3.51 Service Pack 5 (Build 1057) "},
    {"NT 4.0", Version(kWindowsNt, 4, 0, 1381, "Service Pack 6"), "",
     "Microsoft Windows NT   version 4.0 Service Pack 6 (Build 1381) "},
    {"NT 4.0 workstation, basic record", Version(kWindowsNt, 4, 0, 1381, "Service Pack 3", true),
     "WINNT", "Microsoft Windows NT Professional   version 4.0 Service Pack 3 (Build 1381) "},
    {"NT 4.0 server, basic record", Version(kWindowsNt, 4, 0, 1381, "", true), "LanmanNT",
     "Microsoft Windows NT Server   version 4.0  (Build 1381) "},
    {"NT 4.0 advanced server, basic record", Version(kWindowsNt, 4, 0, 1381, "", true), "servernt",
     "Microsoft Windows NT Advanced Server   version 4.0  (Build 1381) "},
    {"basic record, product type not read", Version(kWindowsNt, 4, 0, 1381, "", true), "",
     "Microsoft Windows NT   version 4.0  (Build 1381) "},
    {"basic record, unknown product type", Version(kWindowsNt, 4, 0, 1381, "", true), "WINNTX",
     "Microsoft Windows NT   version 4.0  (Build 1381) "},
    {"extended record: the product type is not used",
     Version(kWindowsNt, 5, 1, 2600, "Service Pack 3"), "WINNT",
     "Microsoft Windows XP   Service Pack 3 (Build 2600)\n"},
    {"2000", Version(kWindowsNt, 5, 0, 2195, "Service Pack 4"), "",
     "Microsoft Windows 2000 Server   Service Pack 4 (Build 2195)\n"},
    {"2000, basic record", Version(kWindowsNt, 5, 0, 2195, "", true), "ServerNT",
     "Microsoft Windows 2000 Server Advanced Server    (Build 2195)\n"},
    {"XP", Version(kWindowsNt, 5, 1, 2600, "S"), "", "Microsoft Windows XP   S (Build 2600)\n"},
    {"Server 2003", Version(kWindowsNt, 5, 2, 3790, "Service Pack 2"), "",
     "Microsoft Windows Server 2003   Service Pack 2 (Build 3790)\n"},
    {"Vista", Version(kWindowsNt, 6, 0, 6002, "Service Pack 2"), "",
     "Microsoft Windows Vista   Service Pack 2 (Build 6002)\n"},
    {"7", Version(kWindowsNt, 6, 1, 7601, "Service Pack 1"), "",
     "Microsoft Windows 7   Service Pack 1 (Build 7601)\n"},
    {"5.3 has no name", Version(kWindowsNt, 5, 3, 4000, ""), "", "   (Build 4000)\n"},
    {"8 has no name", Version(kWindowsNt, 6, 2, 9200, ""), "", "   (Build 9200)\n"},
    {"10 has no name", Version(kWindowsNt, 10, 0, 19045, ""), "", "   (Build 19045)\n"},
    {"only the low 16 bits of the build", Version(kWindowsNt, 6, 1, 0x12341DB1, ""), "",
     "Microsoft Windows 7    (Build 7601)\n"},
    {"build above 32767", Version(kWindowsNt, 10, 0, 0xFFFF, ""), "", "   (Build 65535)\n"},
};

// Each row becomes a test of its own, numbered by its place in the table, so a failure in one does
// not stop the others.
INSTANTIATE_TEST_SUITE_P(Table, SystemDescriptionSamples, testing::ValuesIn(kDescriptionCases));

TEST(SystemDescription, ReplacesAnEarlierText) {
  SystemDescription text;
  DescribeVersion(Version(kWindowsNt, 6, 1, 7601, "Service Pack 1"), "", &text);
  // This text is shorter than the first, so anything left of the Windows 7 text would show after
  // it.
  DescribeVersion(Version(kWindows9x, 4, 90, 3000, ""), "", &text);
  EXPECT_STREQ(text.c_str(), "Microsoft Windows Me ");
}

TEST(SystemDescription, FullServicePackTextWithoutTerminatorStaysInside) {
  SystemVersion version = Version(kWindowsNt, 4, 0, 1381, "", true);
  // Overwrites the closing zero too. The expected text has exactly as many x as the field has
  // bytes, so a read beyond the field would show.
  std::memset(version.servicePack, 'x', sizeof version.servicePack);
  std::string servicePack(sizeof version.servicePack, 'x');
  EXPECT_EQ(Describe(version, "SERVERNT"),
            "Microsoft Windows NT Advanced Server   version 4.0 " + servicePack + " (Build 1381) ");
}

TEST(SystemDescription, LongestTextFits) {
  // Makes the varying parts as long as they get: the longest product name in the table, a minor
  // number of ten digits, a full service pack field and a build of five digits, 65535 being the
  // most that 16 bits hold. The major number stays 4 because the version is printed for NT 4 but
  // not from 5.0 on. A minor number treated as signed would show as -1.
  SystemVersion version = Version(kWindowsNt, 4, 0xFFFFFFFF, 0xFFFF, "", true);
  std::memset(version.servicePack, 'x', sizeof version.servicePack);
  std::string servicePack(sizeof version.servicePack, 'x');
  EXPECT_EQ(Describe(version, "SERVERNT"),
            "Microsoft Windows NT Advanced Server   version 4.4294967295 " + servicePack +
                " (Build 65535) ");
}

TEST(SystemDescription, ProductTypeIsReadOnlyForNtWithTheBasicRecord) {
  EXPECT_TRUE(NeedsProductType(Version(kWindowsNt, 4, 0, 1381, "", true)));
  // NT 6.1 counts as well: the version number has no say, only the platform and the basic record.
  EXPECT_TRUE(NeedsProductType(Version(kWindowsNt, 6, 1, 7601, "", true)));
  EXPECT_FALSE(NeedsProductType(Version(kWindowsNt, 4, 0, 1381, "", false)));
  // The basic record is set here and in the next line, so only the platform can make the answer
  // false.
  EXPECT_FALSE(NeedsProductType(Version(kWindows9x, 4, 10, 2222, "", true)));
  EXPECT_FALSE(NeedsProductType(Version(kWin32s, 3, 10, 0, "", true)));
}

}  // namespace
}  // namespace pixmora
