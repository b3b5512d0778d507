/*
 * Registers the accounts windows with the shared window registry under their form names. Each is
 * paired with a factory lambda that builds a new window on every call and with opening options,
 * which give a size to all but one of them.
 */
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
    // The windows with a list open wide enough to show every column of it.
    registry.registerWindow(QStringLiteral("frmBank"), [] { return new frmBank; }, {.size = {1100, 600}});
    registry.registerWindow(QStringLiteral("frmDealerAcc"), [] { return new frmDealerAcc; }, {.size = {1240, 640}});
    registry.registerWindow(QStringLiteral("frmSuppAcc"), [] { return new frmSuppAcc; }, {.size = {1290, 640}});
    registry.registerWindow(QStringLiteral("frmCashTr"), [] { return new frmCashTr; }, {.size = {960, 560}});
    // frmProfExp is registered with default-constructed options, so no opening size is given for
    // it.
    registry.registerWindow(QStringLiteral("frmProfExp"), [] { return new frmProfExp; }, {});
    registry.registerWindow(QStringLiteral("frmExp"), [] { return new frmExp; }, {.size = {900, 640}});
}

} // namespace accounts::ui
