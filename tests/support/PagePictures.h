#pragma once

// Pictures of printed pages for docs/screens, taken without a window: when
// the environment variable LEASE_SCREENS_DIR names a folder, the picture is
// saved there as <name>.png; otherwise nothing happens.

#include <QString>

namespace reports {
struct RenderedReport;
}

namespace testing_support {

// Where the picture `name` goes; "" when no folder is named.
QString screenPath(const char *name);
// The whole first page of a printout rendered without a preview.
void keepPage(const reports::RenderedReport &pages, const char *name);

} // namespace testing_support
