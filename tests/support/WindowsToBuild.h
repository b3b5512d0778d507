#pragma once

#include <QStringList>

namespace testing_support {

// The windows that the menus, the dashboard or the rights table name and that
// no subsystem registers yet. When you register one of them, delete its line:
// the registration test then checks its rights controls against the real
// window, and fails while a registered window is still listed here.
inline const QStringList windowsToBuild = {
};

} // namespace testing_support
