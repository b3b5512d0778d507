#include "core/MessageService.h"
#include "core/Startup.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("LeaseManager"));
    QApplication::setApplicationName(QStringLiteral("LeaseManager"));
    QApplication::setApplicationDisplayName(core::applicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(LEASE_VERSION));

    core::Session &s = core::session();
    s.paths = core::resolvePaths(QApplication::arguments());
    for (const QString &problem : core::loadFrameState(s))
        core::MsgBox(problem, core::vbExclamation);
    QStringList problems;
    try {
        core::openDatabaseAndLoginState(s, problems);
    } catch (const core::db::DbError &e) {
        core::MsgBox(e.message(), core::vbCritical);
        return 1;
    }
    for (const QString &problem : problems)
        core::MsgBox(problem, core::vbExclamation);
    QLabel placeholder(core::applicationTitle());
    placeholder.show();
    return app.exec();
}
