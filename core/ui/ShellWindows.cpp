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
    registry.registerWindow(QStringLiteral("frmLogin"), [] { return new frmLogin; }, {.maximized = true});
    registry.registerWindow(QStringLiteral("frmMain"), [] { return new frmMain; }, {.maximized = true});
    // Its own size, centred in the frame.
    registry.registerWindow(QStringLiteral("frmInfo"), [] { return new frmInfo; }, {});
    // Outside the frame; its Load centres it on the screen.
    registry.registerWindow(QStringLiteral("frmabout"), [] { return new frmabout; }, {});
}

} // namespace core::ui
