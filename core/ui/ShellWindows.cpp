#include "core/ui/ShellWindows.h"

#include "core/ui/WindowRegistry.h"
#include "core/ui/frmInfo.h"
#include "core/ui/frmLogin.h"
#include "core/ui/frmMain.h"
#include "core/ui/frmabout.h"

namespace core::ui {

void registerShellWindows()
{
    WindowRegistry &registry = WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmLogin"), [] { return new frmLogin; });
    registry.registerWindow(QStringLiteral("frmMain"), [] { return new frmMain; });
    registry.registerWindow(QStringLiteral("frmInfo"), [] { return new frmInfo; });
    registry.registerWindow(QStringLiteral("frmabout"), [] { return new frmabout; });
}

} // namespace core::ui
