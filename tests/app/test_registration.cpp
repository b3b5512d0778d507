// Every name the frame routes by is registered: each menu entry, dashboard
// button and rights-table row names a window (or, for the menu reports, an
// action) that the program registers, unless the window is still on the list
// of windows to build; and every control the rights table governs exists in
// its real window, so a renamed button cannot stay enabled for a user
// without the right.

#include "WindowFixture.h"
#include "WindowsToBuild.h"

#include "core/Rights.h"
#include "core/ui/FrameMenus.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/WorkingWindow.h"
#include "core/ui/frmMain.h"

#include <QtTest>

#include <memory>

using core::ui::WindowRegistry;
using testing_support::windowsToBuild;

namespace {

// Every window name the menus, the dashboard and the rights table route to,
// each with where it was named.
QMap<QString, QString> namedWindows()
{
    QMap<QString, QString> names;
    for (const core::ui::MenuEntry &entry : core::ui::menuEntries()) {
        if (entry.route == core::ui::MenuRoute::Window)
            names.insert(entry.target, QStringLiteral("menu entry ") + entry.name);
    }
    for (const core::ui::DashboardButton &button : core::ui::dashboardButtons()) {
        if (!button.window.isEmpty())
            names.insert(button.window, QStringLiteral("dashboard button ") + button.name);
    }
    for (const core::RightsRule &rule : core::rightsTable())
        names.insert(rule.window, QStringLiteral("rights row ") + rule.window + u'.' + rule.control);
    return names;
}

} // namespace

class TestRegistration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyNamedWindowIsRegistered()
    {
        testing_support::WindowFixture f;
        WindowRegistry &registry = WindowRegistry::instance();
        const QMap<QString, QString> names = namedWindows();
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            const bool registered = registry.hasWindow(it.key());
            const bool toBuild = windowsToBuild.contains(it.key());
            QVERIFY2(registered || toBuild, qPrintable(it.value() + QStringLiteral(" names the unknown window ") + it.key()));
            QVERIFY2(!(registered && toBuild),
                     qPrintable(it.key() + QStringLiteral(" is registered: take it off windowsToBuild")));
        }
        for (const QString &name : windowsToBuild)
            QVERIFY2(names.contains(name), qPrintable(name + QStringLiteral(" is to be built but nothing opens it")));
        for (const core::ui::MenuEntry &entry : core::ui::menuEntries()) {
            if (entry.route == core::ui::MenuRoute::Action)
                QVERIFY2(registry.hasAction(entry.target), qPrintable(entry.name + QStringLiteral(" runs no action")));
        }
    }

    // Every registered window is built as the registry builds it, without
    // loading (its key table is attached then, and a misspelt name throws);
    // the controls the rights table governs exist from the constructor on.
    void everyRightsControlExistsInItsWindow()
    {
        testing_support::WindowFixture f;
        int checked = 0;
        for (const QString &name : namedWindows().keys()) {
            if (windowsToBuild.contains(name))
                continue;
            std::unique_ptr<QWidget> window(WindowRegistry::instance().create(name));
            QVERIFY2(window, qPrintable(name));
            QCOMPARE(window->objectName(), name);
            const QStringList missing = core::ui::missingRightsControls(window.get());
            QVERIFY2(missing.isEmpty(),
                     qPrintable(name + QStringLiteral(" has no control named ") + missing.join(QStringLiteral(", "))));
            ++checked;
        }
        QVERIFY(checked > 0);
    }
};

QTEST_MAIN(TestRegistration)
#include "test_registration.moc"
