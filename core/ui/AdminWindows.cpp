#include "core/ui/AdminWindows.h"

#include "core/ui/WindowRegistry.h"
#include "core/ui/frmAdmin.h"
#include "core/ui/frmDataClear.h"
#include "core/ui/frmGrid.h"
#include "core/ui/frmSetting.h"

namespace core::ui {

void registerAdminWindows()
{
    WindowRegistry &registry = WindowRegistry::instance();
    // The three windows behind the administrator password open maximised, so
    // their working part has room when the password shows it.
    registry.registerWindow(QStringLiteral("frmAdmin"), [] { return new frmAdmin; }, {.maximized = true});
    registry.registerWindow(QStringLiteral("frmSetting"), [] { return new frmSetting; }, {.maximized = true});
    registry.registerWindow(QStringLiteral("frmGrid"), [] { return new frmGrid; }, {.size = {900, 560}});
    registry.registerWindow(QStringLiteral("frmDataClear"), [] { return new frmDataClear; }, {.maximized = true});
}

} // namespace core::ui
