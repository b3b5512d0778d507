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
    registry.registerWindow(QStringLiteral("frmPurchRep"), [] { return new frmPurchRep; }, {});
    registry.registerWindow(QStringLiteral("frmReport"), [] { return new frmReport; }, {});
    registry.registerWindow(QStringLiteral("frmSale"), [] { return new frmSale; }, {});
    registry.registerWindow(QStringLiteral("frmSaleProfit"), [] { return new frmSaleProfit; }, {});
}

} // namespace reports::ui
