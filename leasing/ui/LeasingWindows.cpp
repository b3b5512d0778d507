/*
 * Registers the four leasing windows with the shared core::ui::WindowRegistry under their class
 * names, each with a factory that creates a new window. Three of them also get an initial size.
 */
#include "leasing/ui/LeasingWindows.h"

#include "core/ui/WindowRegistry.h"
#include "leasing/ui/frmCustAcc.h"
#include "leasing/ui/frmInstallment.h"
#include "leasing/ui/frmLease.h"
#include "leasing/ui/frmSPS.h"

namespace leasing::ui {

void registerLeasingWindows()
{
    core::ui::WindowRegistry &registry = core::ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmLease"), [] { return new frmLease; }, {});
    registry.registerWindow(QStringLiteral("frmInstallment"), [] { return new frmInstallment; }, {.size = {1000, 560}});
    // No menu entry opens the customer voucher window; it opens by its name.
    registry.registerWindow(QStringLiteral("frmCustAcc"), [] { return new frmCustAcc; }, {.size = {1000, 600}});
    registry.registerWindow(QStringLiteral("frmSPS"), [] { return new frmSPS; }, {.size = {980, 640}});
}

} // namespace leasing::ui
