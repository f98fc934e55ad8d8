// The description of the running operating system shown in the dialog's top right label, made
// from the system's version record alone.
#ifndef PIXMORA_UI_SYSTEM_DESCRIPTION_H_
#define PIXMORA_UI_SYSTEM_DESCRIPTION_H_

#include <cstdint>
#include <string_view>

#include "core/text/fixed_text.h"

namespace pixmora {

// The platform numbers of the system's version record.
enum class Platform : uint32_t { Win32s = 0, Windows9x = 1, WindowsNt = 2 };

// What the system reports about itself.
struct SystemVersion {
  uint32_t platform;
  uint32_t major;
  uint32_t minor;
  uint32_t build;
  char servicePack[128];  // zero-terminated, ASCII
  bool basicRecordOnly;   // the system answered only the short form of the version query
};

using SystemDescription = FixedText<256>;

// Whether the description of `version` uses the ProductType value of the registry's product
// options: only an NT-family system that answered only the short form of the query.
bool NeedsProductType(const SystemVersion& version);

// Writes the description of `version` to `out`: the system's name by platform and version,
// and for the NT family the edition from `productType` (empty when it was not read), two
// blanks, the service pack and the build number.
void DescribeVersion(const SystemVersion& version, std::string_view productType,
                     SystemDescription* out);

}  // namespace pixmora

#endif  // PIXMORA_UI_SYSTEM_DESCRIPTION_H_
