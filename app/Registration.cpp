/*
 * Fills the window registry by calling each subsystem's registration function in turn: shell and
 * administration first, then master data, leasing, purchasing, sales and accounts. Reports
 * register their actions and their windows in two separate calls.
 */
#include "app/Registration.h"

#include "accounts/ui/AccountsWindows.h"
#include "core/ui/AdminWindows.h"
#include "core/ui/ShellWindows.h"
#include "leasing/ui/LeasingWindows.h"
#include "masterdata/ui/MasterdataWindows.h"
#include "purchasing/ui/PurchasingWindows.h"
#include "reports/ui/ReportActions.h"
#include "reports/ui/ReportWindows.h"
#include "sales/ui/SalesWindows.h"

namespace app {

void registerAllWindows()
{
    core::ui::registerShellWindows();
    core::ui::registerAdminWindows();
    masterdata::ui::registerMasterdataWindows();
    // Each subsystem's register<Subsystem>Windows() call goes here.
    leasing::ui::registerLeasingWindows();
    purchasing::ui::registerPurchasingWindows();
    sales::ui::registerSalesWindows();
    accounts::ui::registerAccountsWindows();
    reports::registerReportActions();
    reports::ui::registerReportsWindows();
}

} // namespace app
