#pragma once

// A stand-in for a window that a later subsystem builds, for tests of the
// frame, the routing and the rights.

#include "core/ui/WorkingWindow.h"

namespace testing_support {

// Named `name`, with a four-tab "SST" and every control the rights table
// governs in that window (a grid for an editing right, else a button), laid
// out in a column.
class StandInWindow : public core::ui::WorkingWindow
{
public:
    explicit StandInWindow(const QString &name);
};

} // namespace testing_support
