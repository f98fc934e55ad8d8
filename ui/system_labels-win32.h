// The texts of the two labels at the top of the main dialog: the program's product version and
// a description of the running system.
#ifndef PIXMORA_UI_SYSTEM_LABELS_WIN32_H_
#define PIXMORA_UI_SYSTEM_LABELS_WIN32_H_

#include <cstddef>

#include "ui/product_version_search.h"
#include "ui/system_description.h"

namespace pixmora {

using ProductVersionText = wchar_t[kProductVersionMaxLength + 1];

// The ProductVersion of the program's own version block, cut to kProductVersionMaxLength
// characters; empty when the executable has none or it cannot be read.
void ReadProductVersion(ProductVersionText& out);

// The description of the running system. 0, or -1 when the system tells nothing of its version.
int DescribeSystem(SystemDescription* out);

}  // namespace pixmora

#endif  // PIXMORA_UI_SYSTEM_LABELS_WIN32_H_
