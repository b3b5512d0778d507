/*
 * Adds factories to the shared window registry for the dealer-invoice window and the general-sale
 * window; the dealer-invoice window opens maximized.
 */
#include "sales/ui/SalesWindows.h"

#include "core/ui/WindowRegistry.h"
#include "sales/ui/frmGSale.h"
#include "sales/ui/frmInv.h"

namespace sales::ui {

void registerSalesWindows()
{
    core::ui::WindowRegistry &registry = core::ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmInv"), [] { return new frmInv; }, {.maximized = true});
    registry.registerWindow(QStringLiteral("frmGSale"), [] { return new frmGSale; }, {});
}

} // namespace sales::ui
