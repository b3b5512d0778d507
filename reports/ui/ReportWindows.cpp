#include "reports/ui/ReportWindows.h"

#include "core/ui/WindowRegistry.h"
#include "reports/ui/frmPurchRep.h"
#include "reports/ui/frmReport.h"
#include "reports/ui/frmSale.h"
#include "reports/ui/frmSaleProfit.h"

namespace reports::ui {

void registerReportsWindows()
{
    core::ui::WindowRegistry &registry = core::ui::WindowRegistry::instance();
    // The list windows open wide enough for the criteria and the whole grid
    // side by side; their preferred size fits an empty grid only.
    const core::ui::WindowOpening listWindow{.size = {1000, 620}};
    registry.registerWindow(QStringLiteral("frmPurchRep"), [] { return new frmPurchRep; }, listWindow);
    registry.registerWindow(QStringLiteral("frmReport"), [] { return new frmReport; }, {.size = {1100, 600}});
    registry.registerWindow(QStringLiteral("frmSale"), [] { return new frmSale; }, listWindow);
    registry.registerWindow(QStringLiteral("frmSaleProfit"), [] { return new frmSaleProfit; }, listWindow);
}

} // namespace reports::ui
