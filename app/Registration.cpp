#include "app/Registration.h"

#include "core/ui/AdminWindows.h"
#include "core/ui/ShellWindows.h"
#include "masterdata/ui/MasterdataWindows.h"
#include "purchasing/ui/PurchasingWindows.h"
#include "reports/ui/ReportActions.h"
#include "reports/ui/ReportWindows.h"

namespace app {

void registerAllWindows()
{
    core::ui::registerShellWindows();
    core::ui::registerAdminWindows();
    masterdata::ui::registerMasterdataWindows();
    // Each subsystem's register<Subsystem>Windows() call goes here.
    purchasing::ui::registerPurchasingWindows();
    reports::registerReportActions();
    reports::ui::registerReportsWindows();
}

} // namespace app
