#include "core/Session.h"
#include "core/ui/ShellWindows.h"
#include "core/ui/frmMD.h"

#if __has_include("core/ui/AdminWindows.h")
#include "core/ui/AdminWindows.h"
#define LEASE_HAS_ADMIN_WINDOWS 1
#endif
#if __has_include("reports/ReportActions.h")
#include "reports/ReportActions.h"
#define LEASE_HAS_REPORT_ACTIONS 1
#endif

#include <QApplication>

namespace {

// Every subsystem registers its windows and actions here, before the frame
// builds its menus: an entry whose window is not registered stays disabled.
void registerWindows()
{
    core::ui::registerShellWindows();
#ifdef LEASE_HAS_ADMIN_WINDOWS
    core::ui::registerAdminWindows();
#endif
    // Master data, purchasing, leasing, sales and accounts windows: each
    // subsystem's registration call goes here.
#ifdef LEASE_HAS_REPORT_ACTIONS
    reports::registerReportActions();
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("LeaseManager"));
    QApplication::setApplicationName(QStringLiteral("LeaseManager"));
    QApplication::setApplicationVersion(QStringLiteral(LEASE_VERSION));

    core::Session &s = core::session();
    s.paths = core::resolvePaths(QApplication::arguments());

    registerWindows();

    // The frame's Load, then the login window, whose Load opens the database.
    core::ui::frmMD frame;
    if (!frame.start())
        return 1;
    return app.exec();
}
