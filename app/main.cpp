#include "app/Registration.h"
#include "core/Session.h"
#include "core/ui/FirstPaintProbe.h"
#include "core/ui/SafeApplication.h"
#include "core/ui/frmMD.h"
#include "reports/ui/ShowReport.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

int main(int argc, char *argv[])
{
    core::ui::SafeApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("LeaseManager"));
    QApplication::setApplicationName(QStringLiteral("LeaseManager"));
    QApplication::setApplicationVersion(QStringLiteral(LEASE_VERSION));

    core::Session &s = core::session();
    s.paths = core::resolvePaths(QApplication::arguments());

    app::registerAllWindows();

    core::ui::FirstPaintProbe::installIfAsked(QStringLiteral("frmLogin"));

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
