#include "leasing/ui/LeasingWindows.h"

#include "core/ui/WindowRegistry.h"
#include "leasing/ui/frmLease.h"

namespace leasing::ui {

void registerLeasingWindows()
{
    core::ui::WindowRegistry &registry = core::ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmLease"), [] { return new frmLease; }, {.maximized = true});
}

} // namespace leasing::ui
