// The frame as the program starts it, with only the shell's own windows:
// entries of windows not built are disabled, "Main Menu" leaves the frame and
// the dashboard, About opens outside the frame, the database update and the
// calculator report as they should, and Close ends the program.

#include "Screens.h"
#include "TestSupport.h"

#include "core/FrameCommands.h"
#include "core/ui/EndProgram.h"
#include "core/ui/MessageService.h"
#include "core/ui/ShellWindows.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/frmLogin.h"
#include "core/ui/frmMD.h"
#include "core/ui/frmMain.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

using namespace core::ui;

namespace {

// Delivers every pending deferred-delete event, so widgets scheduled with deleteLater are
// destroyed before the next check; no event loop runs between these steps, so without this they
// would linger as children of the frame.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestShell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all test functions, so the shell's windows are registered a single time for
    // the whole run.
    void initTestCase();
    void init();
    void cleanup();
    void entryStates_data();
    void entryStates();
    void dashboardButtonsWaitForTheirWindows();
    void mainMenuLeavesFrameAndDashboard();
    void aboutOpensOutsideTheFrame();
    void closeEndsTheProgram();
    void databaseUpdateOnCurrentDatabase();
    void databaseUpdateAddsMissingColumn();
    void calculatorMissing();

private:
    void logIn();
    std::unique_ptr<testing_support::TempEnvironment> m_env;
    std::unique_ptr<core::ScopedMessageRecorder> m_messages;
    std::unique_ptr<frmMD> m_frame;
};

void TestShell::initTestCase()
{
    registerShellWindows();
}

// Runs before each test: a fresh environment, then a message recorder, then a started frame; start
// must report success or the test stops here.
void TestShell::init()
{
    m_env = std::make_unique<testing_support::TempEnvironment>();
    m_messages = std::make_unique<core::ScopedMessageRecorder>();
    m_frame = std::make_unique<frmMD>();
    QVERIFY(m_frame->start());
}

void TestShell::cleanup()
{
    // Drops the handler installed by closeEndsTheProgram, whose lambda captures a local counter
    // that no longer exists after that test returns.
    setEndProgramHandler({});
    // An empty exception list unloads every loaded window; settle then destroys them before the
    // frame, recorder and environment go, in the reverse of their creation order.
    WindowRegistry::instance().unloadAllExcept({});
    settle();
    m_frame.reset();
    m_messages.reset();
    m_env.reset();
}

// Relies on start having loaded frmLogin; the cast is not checked. Typing 8264 into Text3 and
// calling Login must leave user id 1 in the session.
void TestShell::logIn()
{
    auto *login = qobject_cast<frmLogin *>(WindowRegistry::instance().loaded(QStringLiteral("frmLogin")));
    login->findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("8264"));
    login->Login();
    QCOMPARE(core::session().CurUID, 1);
}

void TestShell::entryStates_data()
{
    // Each row names a menu action by object name with its expected visibility and enabled state
    // after login.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("shellWindow") << "mnucompInfo" << true << true;
    QTest::newRow("command") << "mnuMainMenu" << true << true;
    QTest::newRow("windowNotBuiltYet") << "mnuLease" << true << false;
    QTest::newRow("menuReportNotWired") << "mnuMarketBal" << true << false;
    QTest::newRow("hiddenCategory") << "mnuCateg" << false << false;
    QTest::newRow("hiddenInvoiceView") << "mnuInvVw" << false << false;
    QTest::newRow("hiddenCashTransaction") << "mnuTranscation" << false << false;
    QTest::newRow("resetQuantityDisabled") << "mnuResetQty" << true << false;
    QTest::newRow("rulesDisabled") << "mnuPrRules" << true << false;
    QTest::newRow("webPage") << "mnuWeb" << true << true;
}

void TestShell::entryStates()
{
    QFETCH(QString, entry);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    // States are read after login, not right after start.
    logIn();
    const QAction *action = m_frame->findChild<QAction *>(entry);
    QVERIFY(action);
    QCOMPARE(action->isVisible(), visible);
    QCOMPARE(action->isEnabled(), enabled);
}

void TestShell::dashboardButtonsWaitForTheirWindows()
{
    logIn();
    auto *dashboard = qobject_cast<frmMain *>(WindowRegistry::instance().loaded(QStringLiteral("frmMain")));
    QVERIFY(dashboard);
    // Command16 is usable but Command1 is greyed, and the dashboard table holds 16 buttons.
    QCOMPARE(dashboard->findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("Version : 1.0"));
    QVERIFY(dashboard->findChild<QToolButton *>(QStringLiteral("Command16"))->isEnabled());
    QVERIFY(!dashboard->findChild<QToolButton *>(QStringLiteral("Command1"))->isEnabled());
    QCOMPARE(dashboardButtons().size(), size_t(16));
}

void TestShell::mainMenuLeavesFrameAndDashboard()
{
    logIn();
    WindowRegistry &registry = WindowRegistry::instance();
    // The dashboard closed by its close box comes back with Main Menu.
    qobject_cast<QMdiSubWindow *>(registry.loaded(QStringLiteral("frmMain"))->parentWidget())->close();
    // Lets the dashboard closed by its close box be destroyed before other windows are opened.
    settle();
    m_frame->findChild<QAction *>(QStringLiteral("mnucompInfo"))->trigger();
    m_frame->findChild<QAction *>(QStringLiteral("mnuAbout"))->trigger();
    // Loaded names come back in load order: login first, then Info, then About.
    QCOMPARE(registry.loadedNames(), (QStringList{"frmLogin", "frmInfo", "frmabout"}));

    // Main Menu unloads every other window and leaves only the dashboard, maximized and active in
    // the MDI area.
    m_frame->findChild<QAction *>(QStringLiteral("mnuMainMenu"))->trigger();
    settle();
    QCOMPARE(registry.loadedNames(), QStringList{"frmMain"});
    const QList<QMdiSubWindow *> open = m_frame->mdiArea()->subWindowList();
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.first()->widget()->objectName(), QStringLiteral("frmMain"));
    QVERIFY(open.first()->isMaximized());
    QCOMPARE(m_frame->mdiArea()->activeSubWindow(), open.first());
}

void TestShell::aboutOpensOutsideTheFrame()
{
    // Usable before anybody logs in.
    m_frame->findChild<QAction *>(QStringLiteral("mnuAbout"))->trigger();
    QWidget *about = WindowRegistry::instance().loaded(QStringLiteral("frmabout"));
    QVERIFY(about);
    QVERIFY(about->isWindow());
    QVERIFY(about->isVisible());
    QVERIFY(!qobject_cast<QMdiSubWindow *>(about->parentWidget()));
    QCOMPARE(about->windowTitle(), QStringLiteral("About"));
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("Version : 1.0"));
    // About is centred on the primary screen with integer division: for a 1920-wide screen at x 0
    // and a 400-wide window, x = 0 + 960 - 200 = 760.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(about->x(), screen.x() + screen.width() / 2 - about->width() / 2);
    QCOMPARE(about->y(), screen.y() + screen.height() / 2 - about->height() / 2);
    testing_support::keepScreen(about, "frmabout", about->size());

    // Closing About also removes it from the registry.
    about->close();
    QVERIFY(!WindowRegistry::instance().loaded(QStringLiteral("frmabout")));
}

void TestShell::closeEndsTheProgram()
{
    // Counts calls to the end-program handler, which replaces the real end so the test process
    // keeps running.
    int ended = 0;
    setEndProgramHandler([&ended] { ++ended; });
    logIn();
    auto *dashboard = WindowRegistry::instance().loaded(QStringLiteral("frmMain"));
    // The dashboard button and the Close menu entry each call the handler once, so the count goes
    // 1 then 2, and no message box appears.
    dashboard->findChild<QToolButton *>(QStringLiteral("Command16"))->click();
    QCOMPARE(ended, 1);
    m_frame->findChild<QAction *>(QStringLiteral("mnuexit"))->trigger();
    QCOMPARE(ended, 2);
    QVERIFY(m_messages->messages.empty());
}

void TestShell::databaseUpdateOnCurrentDatabase()
{
    logIn();
    core::db::Connection &cnn = m_env->cnn();
    // One row has a NULL GID2 and one has 7; after the update the ordered list is "0,7", so only
    // NULL becomes 0.
    cnn.execute(QStringLiteral("insert into Lease (LID, CID, GID, GID2, PDID) values (1, 1, 1, NULL, 1)"));
    cnn.execute(QStringLiteral("insert into Lease (LID, CID, GID, GID2, PDID) values (2, 1, 1, 7, 2)"));
    m_frame->findChild<QAction *>(QStringLiteral("mnuDataUpdate"))->trigger();
    // Exactly one information message is shown, and it names GID2.
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->last().style, int(core::vbInformation));
    QVERIFY(m_messages->last().text.contains(QStringLiteral("GID2")));
    QCOMPARE(cnn.scalar(QStringLiteral("select group_concat(GID2) from (select GID2 from Lease order by LID)")).toString(),
             QStringLiteral("0,7"));
}

void TestShell::databaseUpdateAddsMissingColumn()
{
    // A database in a temporary directory whose Lease table lacks GID2 entirely, so the update
    // must add the column.
    QTemporaryDir dir;
    core::db::Connection old;
    old.open(dir.filePath(QStringLiteral("old.db")));
    old.execute(QStringLiteral("create table Lease (LID INTEGER, GID INTEGER)"));
    old.execute(QStringLiteral("insert into Lease (LID, GID) values (1, 4)"));
    QCOMPARE(core::DatabaseUpdate(old), core::DatabaseUpdateResult::ColumnAdded);
    // Both checks are needed: a NULL value also converts to 0 through toInt, so only isNull shows
    // the column was filled with 0.
    QCOMPARE(old.scalar(QStringLiteral("select GID2 from Lease where LID=1")).toInt(), 0);
    QVERIFY(!old.scalar(QStringLiteral("select GID2 from Lease where LID=1")).isNull());
}

void TestShell::calculatorMissing()
{
    logIn();
    // PATH points to an empty directory while the entry runs, so no calculator program can be
    // found. It is restored before any QCOMPARE, because a failing compare returns early and would
    // leave PATH broken.
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toLocal8Bit());
    m_frame->findChild<QAction *>(QStringLiteral("mnuCalculatot"))->trigger();
    qputenv("PATH", path);
    QCOMPARE(m_messages->messages.size(), size_t(1));
    // The message text and title are compared exactly as shown, spelling included.
    QCOMPARE(m_messages->last().text, QStringLiteral("Calculater missing"));
    QCOMPARE(m_messages->last().title, QStringLiteral("Calculater Missing"));
    QCOMPARE(m_messages->last().style, int(core::vbExclamation));
}

QTEST_MAIN(TestShell)
#include "test_shell.moc"
