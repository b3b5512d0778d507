/*
 * Registers each master data window under its name, with a factory that creates it on demand and
 * its opening options: both person entry windows at 920 x 640, the stock card maximized, frmAdd
 * with defaults.
 */
#include "masterdata/ui/MasterdataWindows.h"

#include "core/ui/WindowRegistry.h"
#include "masterdata/ui/frmCustomerEntry.h"
#include "masterdata/ui/frmGuarantorEntry.h"
#include "masterdata/ui/frmAdd.h"
#include "masterdata/ui/frmStockCard.h"

namespace masterdata::ui {

void registerMasterdataWindows()
{
    core::ui::WindowRegistry &registry = core::ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmCustomerEntry"), [] { return new frmCustomerEntry; }, {.size = {920, 640}});
    registry.registerWindow(QStringLiteral("frmGuarantorEntry"), [] { return new frmGuarantorEntry; }, {.size = {920, 640}});
    registry.registerWindow(QStringLiteral("frmAdd"), [] { return new frmAdd; }, {});
    registry.registerWindow(QStringLiteral("frmStockCard"), [] { return new frmStockCard; }, {.maximized = true});
}

} // namespace masterdata::ui
