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
    registry.registerWindow(QStringLiteral("frmAdmin"), [] { return new frmAdmin; });
    registry.registerWindow(QStringLiteral("frmSetting"), [] { return new frmSetting; });
    registry.registerWindow(QStringLiteral("frmGrid"), [] { return new frmGrid; });
    registry.registerWindow(QStringLiteral("frmDataClear"), [] { return new frmDataClear; });
}

} // namespace core::ui
