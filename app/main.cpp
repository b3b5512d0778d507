#include "core/Session.h"
#include "core/ui/AdminWindows.h"
#include "core/ui/SafeApplication.h"
#include "core/ui/ShellWindows.h"
#include "core/ui/frmMD.h"
#include "leasing/ui/LeasingWindows.h"
#include "reports/ReportActions.h"
#include "reports/ShowReport.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Every subsystem registers its windows and actions here, before the frame
// builds its menus: an entry whose window is not registered stays disabled.
void registerWindows()
{
    core::ui::registerShellWindows();
    core::ui::registerAdminWindows();
    // Master data, purchasing, leasing, sales and accounts windows: each
    // subsystem's registration call goes here.
    leasing::ui::registerLeasingWindows();
    reports::registerReportActions();
}

} // namespace

int main(int argc, char *argv[])
{
    core::ui::SafeApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("LeaseManager"));
    QApplication::setApplicationName(QStringLiteral("LeaseManager"));
    QApplication::setApplicationVersion(QStringLiteral(LEASE_VERSION));

    core::Session &s = core::session();
    s.paths = core::resolvePaths(QApplication::arguments());

    registerWindows();

    // The frame's Load, then the login window, whose Load opens the database.
    core::ui::frmMD frame;
    // Report previews open inside the frame, like every working window.
    reports::setPreviewHost([&frame](QWidget *preview) {
        QMdiSubWindow *sub = frame.mdiArea()->addSubWindow(preview);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
    });
    if (!frame.start())
        return 1;
    return app.exec();
}
