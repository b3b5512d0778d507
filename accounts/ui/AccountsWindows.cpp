#include "accounts/ui/AccountsWindows.h"

#include "accounts/ui/LedgerWindow.h"
#include "accounts/ui/frmBank.h"
#include "core/ui/WindowRegistry.h"

namespace accounts::ui {

void registerAccountsWindows()
{
    core::ui::WindowRegistry &registry = core::ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmBank"), [] { return new frmBank; }, {});
    registry.registerWindow(QStringLiteral("frmDealerAcc"), [] { return new frmDealerAcc; }, {});
    registry.registerWindow(QStringLiteral("frmSuppAcc"), [] { return new frmSuppAcc; }, {});
}

} // namespace accounts::ui
