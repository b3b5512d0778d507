#include "accounts/ui/AccountsWindows.h"

#include "accounts/ui/LedgerWindow.h"
#include "accounts/ui/frmBank.h"
#include "accounts/ui/frmCashTr.h"
#include "accounts/ui/frmExp.h"
#include "accounts/ui/frmProfExp.h"
#include "core/ui/WindowRegistry.h"

namespace accounts::ui {

void registerAccountsWindows()
{
    core::ui::WindowRegistry &registry = core::ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmBank"), [] { return new frmBank; }, {});
    registry.registerWindow(QStringLiteral("frmDealerAcc"), [] { return new frmDealerAcc; }, {});
    registry.registerWindow(QStringLiteral("frmSuppAcc"), [] { return new frmSuppAcc; }, {});
    registry.registerWindow(QStringLiteral("frmCashTr"), [] { return new frmCashTr; }, {});
    registry.registerWindow(QStringLiteral("frmProfExp"), [] { return new frmProfExp; }, {});
    registry.registerWindow(QStringLiteral("frmExp"), [] { return new frmExp; }, {});
}

} // namespace accounts::ui
