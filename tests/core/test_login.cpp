// Logging in through the real login window in the frame: what a refused and
// an accepted attempt change, names and passwords matched without regard to
// case, typed quotes kept out of the SQL, rights loaded per section and
// re-applied to the windows left open.

#include "ReadingCopy.h"
#include "WindowFixture.h"

#include "core/Login.h"
#include "core/Passwords.h"
#include "core/Rights.h"
#include "core/ui/MessageService.h"
#include "core/ui/ShellWindows.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/frmLogin.h"
#include "core/ui/frmMD.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace core::ui;

namespace {

// Reads every file in sysdir/BSP into a map from name to bytes, so a comparison taken before and
// after an attempt shows any settings file that was written, added or removed. A file that cannot
// be opened is left out of the map.
QMap<QString, QByteArray> settingsFiles(const QString &sysdir)
{
    QMap<QString, QByteArray> files;
    const QDir bsp(sysdir + QStringLiteral("/BSP"));
    for (const QString &name : bsp.entryList(QDir::Files)) {
        QFile file(bsp.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

// Returns "<missing>" for a file that cannot be opened, so a missing file differs from an empty
// one in a comparison.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Stores the password only as the hash that hashUserPassword gives, and adds one UsrRight row for
// each section 1 to 7 with EDT, DLT and RPT all set to right. Here 1 grants every right and 0
// grants none.
void addUser(core::db::Connection &cnn, int uid, const QString &name, const QString &password, int right)
{
    cnn.execute(QStringLiteral("insert into usr (UID, Name, pw) values (?, ?, ?)"),
                {uid, name, core::passwords::hashUserPassword(password)});
    for (int sect = 1; sect <= 7; ++sect)
        cnn.execute(QStringLiteral("insert into UsrRight (UID, Sect, EDT, DLT, RPT) values (?, ?, ?, ?, ?)"),
                    {uid, sect, right, right, right});
}

// The program as started: the frame, then the login window in it.
struct Shell : testing_support::WindowFixture
{
    // The frame is created only after the rights have been cleared, so menus left unlocked by an
    // earlier login in the same process cannot carry over.
    std::unique_ptr<frmMD> frame;
    bool started = false;

    Shell() : WindowFixture(Start::ByFrame)
    {
        // session() is shared by every Shell in the process, so its rights are reset here before
        // anything reads them.
        core::session().rights.fill(false);
        frame = std::make_unique<frmMD>();
        // start() reports whether start-up went through; unopenableDatabaseStopsStartUp shows it
        // returns false when the database cannot be opened.
        started = frame->start();
    }

    // The login window the frame opened, found through the window registry; it is null when that
    // window is not loaded.
    frmLogin *login() const
    {
        return qobject_cast<frmLogin *>(WindowRegistry::instance().loaded(QStringLiteral("frmLogin")));
    }
    // Text2 is the name box and Text3 the password box of the login window.
    QLineEdit *box(const char *name) const { return login()->findChild<QLineEdit *>(QLatin1String(name)); }
    // Fills both boxes and calls Login() directly, without going through key presses or focus.
    void attempt(const QString &name, const QString &password)
    {
        box("Text2")->setText(name);
        box("Text3")->setText(password);
        login()->Login();
    }
    // Reads the enabled state of the menu's action; the named menu must exist in the frame, since
    // the lookup result is not checked.
    bool menuEnabled(const QString &name) const
    {
        return frame->findChild<QMenu *>(name)->menuAction()->isEnabled();
    }
};

// Menus expected to stay disabled until a login succeeds. mnuOmbrith is not listed because it
// stays usable before login.
const QStringList lockedMenus = {"mnuMain", "mnuAdd", "mnuInvent", "mnuAccounts", "mnuReport", "mnuData"};

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void beforeLoginOnlyOmbrithIsUsable();
    void wrongPasswordIsRefusedAndChangesNothing();
    void injectedQuotesNeverLogIn_data();
    void injectedQuotesNeverLogIn();
    void acceptedLoginSeedsInfoAndRewritesSettings();
    void loginKeptOutByAnotherCopyChangesNothing();
    void loginMatch_data();
    void loginMatch();
    void enterInNameBoxNeverLogsIn();
    void passwordBoxShowsOneEqualsSignPerCharacter();
    void secondLoginReappliesRightsToOpenWindows();
    void userRightsBySection_data();
    void userRightsBySection();
    void unopenableDatabaseStopsStartUp();
};

void TestLogin::beforeLoginOnlyOmbrithIsUsable()
{
    Shell shell;
    QVERIFY(shell.started);
    QVERIFY(shell.login());
    for (const QString &menu : lockedMenus)
        QVERIFY2(!shell.menuEnabled(menu), qPrintable(menu));
    QVERIFY(shell.menuEnabled(QStringLiteral("mnuOmbrith")));
    QCOMPARE(shell.box("Text2")->text(), QStringLiteral("Admin"));

    // A shortcut does not reach past a locked menu: Ctrl+M (Main Menu) does nothing.
    shell.frame->findChild<QAction *>(QStringLiteral("mnuMainMenu"))->trigger();
    QVERIFY(WindowRegistry::instance().loaded(QStringLiteral("frmLogin")));
    QVERIFY(!WindowRegistry::instance().loaded(QStringLiteral("frmMain")));
}

void TestLogin::wrongPasswordIsRefusedAndChangesNothing()
{
    Shell shell;
    const auto before = settingsFiles(shell.env.sysdir());
    // 8265 is not Admin's password; the attempts that succeed in this file use 8264.
    shell.attempt(QStringLiteral("Admin"), QStringLiteral("8265"));

    QCOMPARE(shell.messages.messages.size(), size_t(1));
    QCOMPARE(shell.messages.last().text, QStringLiteral("User name or Password is incorrect. Can not login."));
    QCOMPARE(shell.messages.last().title, QStringLiteral("Login"));
    QCOMPARE(shell.messages.last().style, int(core::vbCritical));
    QCOMPARE(settingsFiles(shell.env.sysdir()), before);
    QCOMPARE(core::session().UserName, QString());
    QCOMPARE(core::session().CurUID, 0);
    for (const QString &menu : lockedMenus)
        QVERIFY(!shell.menuEnabled(menu));
    QVERIFY(!WindowRegistry::instance().loaded(QStringLiteral("frmMain")));
    QCOMPARE(shell.box("Text2")->text(), QStringLiteral("Admin"));
    // A refused attempt must not write the business-information rows that an accepted first login
    // writes.
    QCOMPARE(shell.cnn().scalar(QStringLiteral("select count(*) from Info")).toInt(), 0);
}

void TestLogin::injectedQuotesNeverLogIn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    // Each case tries to widen the SQL match with quotes. Every case must be refused with the
    // usual message, so the typed text never becomes part of the SQL.
    QTest::newRow("orTrueInName") << "' or 1=1 or '" << "x";
    QTest::newRow("orTrueInPassword") << "Admin" << "' or 1=1 or '";
    QTest::newRow("commentAfterName") << "Admin'--" << "";
    QTest::newRow("quoteInBoth") << "Admin'" << "8264'";
    QTest::newRow("orTrueInBoth") << "' or ''='" << "' or ''='";
}

void TestLogin::injectedQuotesNeverLogIn()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    Shell shell;
    shell.attempt(name, password);
    QCOMPARE(shell.messages.messages.size(), size_t(1));
    QCOMPARE(shell.messages.last().text, QStringLiteral("User name or Password is incorrect. Can not login."));
    QCOMPARE(core::session().CurUID, 0);
    QVERIFY(!shell.menuEnabled(QStringLiteral("mnuMain")));
}

void TestLogin::acceptedLoginSeedsInfoAndRewritesSettings()
{
    Shell shell;
    // Admin's hash is replaced, and both boxes are then typed differently from what was stored:
    // the name with blanks and in upper case, the password in inverted case. Success shows that
    // the name is trimmed and that both are matched without regard to case.
    shell.cnn().execute(QStringLiteral("update usr set pw=? where UID=1"),
                            {core::passwords::hashUserPassword(QStringLiteral("Open Sesame"))});
    shell.box("Text2")->setText(QStringLiteral(" ADMIN "));
    shell.box("Text3")->setText(QStringLiteral("oPEN sESAME"));
    const core::passwords::Work before = core::passwords::workDone();
    // Return in the password box starts the login, as attempt() does by calling Login().
    QTest::keyClick(shell.box("Text3"), Qt::Key_Return);
    // One verification of the user's hash, and nothing hashed.
    QCOMPARE(core::passwords::workDone().verifies - before.verifies, 1);
    QCOMPARE(core::passwords::workDone().hashes, before.hashes);

    QVERIFY2(shell.messages.messages.empty(), qPrintable(shell.messages.messages.empty() ? QString() : shell.messages.last().text));
    QCOMPARE(core::session().UserName, QStringLiteral("Admin"));
    QCOMPARE(core::session().CurUID, 1);
    QVERIFY(core::session().has(core::GenEdt) && core::session().has(core::BankRpt));
    for (const QString &menu : lockedMenus)
        QVERIFY(shell.menuEnabled(menu));
    QVERIFY(WindowRegistry::instance().loaded(QStringLiteral("frmMain")));
    QVERIFY(WindowRegistry::instance().loaded(QStringLiteral("frmLogin"))); // stays behind the dashboard
    QCOMPARE(shell.box("Text3")->text(), QString());                          // without the password

    const core::db::Recordset info =
        shell.cnn().query(QStringLiteral("select nbr, Vallu, Valu from Info order by nbr"));
    // The first login writes ten Info rows numbered 1 to 10. The first has a label but an empty
    // Valu, and row 10 holds "10".
    QCOMPARE(info.recordCount(), 10);
    QCOMPARE(info.value(0, 1).toString(), QStringLiteral("SALE POINT OWNER NAME"));
    QCOMPARE(info.value(4, 1).toString(), QStringLiteral("EMAIL ADDRESS"));
    QCOMPARE(info.value(5, 1).toString(), QStringLiteral("OTHER CURRENCY NAME"));
    QCOMPARE(info.value(9, 0).toInt(), 10);
    QCOMPARE(info.value(9, 1).toString(), QStringLiteral("10"));
    QVERIFY(info.value(0, 2).isNull());

    const QString bsp = shell.env.sysdir() + QStringLiteral("/BSP/");
    // AAUser.mmc keeps the name exactly as typed, blanks and case included, followed by CRLF.
    // PP.mmc holds only an empty line, so the password is not written to it.
    QCOMPARE(fileBytes(bsp + QStringLiteral("AAUser.mmc")), QByteArray(" ADMIN \r\n"));
    QCOMPARE(fileBytes(bsp + QStringLiteral("PP.mmc")), QByteArray("\r\n"));
}

// The first login of a new database writes the business-information rows.
// Another copy of the program reading the file keeps that write out: the
// login says what failed and changes nothing (no user, no rights, the menus
// locked, no settings file touched); tried again once the read is over, it
// goes through.
void TestLogin::loginKeptOutByAnotherCopyChangesNothing()
{
    Shell shell;
    QCOMPARE(shell.cnn().scalar(QStringLiteral("select count(*) from Info")).toInt(), 0);
    const auto before = settingsFiles(shell.env.sysdir());
    // The reading copy keeps its read open on the database file until it is reset, so the Info
    // write of the first login cannot go through.
    auto other = std::make_unique<testing_support::ReadingCopy>(shell.cnn().path());
    // A short busy wait of 200 ms makes the write fail quickly, and the message is expected to
    // carry busyMessage(200).
    shell.cnn().setBusyWait(200);
    shell.attempt(QStringLiteral("Admin"), QStringLiteral("8264"));

    QCOMPARE(shell.messages.messages.size(), size_t(1));
    QCOMPARE(shell.messages.last().text,
             QStringLiteral("The business information could not be written, so the login was not completed:\n") +
                 core::db::Connection::busyMessage(200));
    QCOMPARE(shell.messages.last().title, QStringLiteral("Login"));
    QCOMPARE(shell.messages.last().style, int(core::vbCritical));
    QCOMPARE(core::session().UserName, QString());
    QCOMPARE(core::session().CurUID, 0);
    QVERIFY(std::none_of(core::session().rights.begin(), core::session().rights.end(), [](bool on) { return on; }));
    for (const QString &menu : lockedMenus)
        QVERIFY2(!shell.menuEnabled(menu), qPrintable(menu));
    QVERIFY(!WindowRegistry::instance().loaded(QStringLiteral("frmMain")));
    QCOMPARE(settingsFiles(shell.env.sysdir()), before);
    QCOMPARE(shell.cnn().scalar(QStringLiteral("select count(*) from Info")).toInt(), 0);
    // The password stays in its box, so pressing Return again retries without retyping it.
    QCOMPARE(shell.box("Text3")->text(), QStringLiteral("8264")); // ready to try again
    // A locked menu's shortcut reaches nothing: no customer window to save from.
    shell.frame->findChild<QAction *>(QStringLiteral("mnuAddCust"))->trigger();
    QVERIFY(!WindowRegistry::instance().loaded(QStringLiteral("frmCustomerEntry")));

    // Ending the reading copy releases the file, so the retry can write Info.
    other.reset();
    shell.messages.clear();
    QTest::keyClick(shell.box("Text3"), Qt::Key_Return);
    // The default busy wait is restored only after the retry, so the retry itself still runs with
    // the 200 ms wait.
    shell.cnn().setBusyWait(core::db::Connection::kBusyWaitMs);
    QVERIFY(shell.messages.messages.empty());
    QCOMPARE(core::session().CurUID, 1);
    for (const QString &menu : lockedMenus)
        QVERIFY(shell.menuEnabled(menu));
    QVERIFY(WindowRegistry::instance().loaded(QStringLiteral("frmMain")));
    QCOMPARE(shell.cnn().scalar(QStringLiteral("select count(*) from Info")).toInt(), 10);
    QCOMPARE(shell.box("Text3")->text(), QString());
}

void TestLogin::loginMatch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    // uid 0 means the attempt is refused.
    QTest::addColumn<int>("uid"); // 0: refused
    QTest::newRow("exact") << "Clerk" << "Open Sesame" << 2;
    QTest::newRow("nameBlanksTrimmedAndCaseIgnored") << "  cLERK  " << "Open Sesame" << 2;
    QTest::newRow("passwordCaseIgnored") << "Clerk" << "OPEN SESAME" << 2;
    QTest::newRow("passwordTrailingBlankCounts") << "Clerk" << "Open Sesame " << 0;
    QTest::newRow("passwordLeadingBlankCounts") << "Clerk" << " Open Sesame" << 0;
    QTest::newRow("partOfName") << "Cler" << "Open Sesame" << 0;
    QTest::newRow("emptyPassword") << "Clerk" << "" << 0;
    // Clerk and CLERK are the same name once case is ignored, so the password decides which user
    // matches: "second" gives UID 3.
    QTest::newRow("sameNameOtherPasswordPicksThatUser") << "clerk" << "second" << 3;
}

void TestLogin::loginMatch()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(int, uid);
    testing_support::TempDatabase db;
    addUser(db.cnn(), 2, QStringLiteral("Clerk"), QStringLiteral("Open Sesame"), 1);
    addUser(db.cnn(), 3, QStringLiteral("CLERK"), QStringLiteral("second"), 1);
    // CheckLogin returns something that tests as false when no user matches and otherwise carries
    // the matched uid.
    const auto match = core::CheckLogin(db.cnn(), name, password);
    QCOMPARE(match ? match->uid : 0, uid);
}

void TestLogin::enterInNameBoxNeverLogsIn()
{
    Shell shell;
    shell.frame->show();
    shell.frame->activateWindow();
    // The frame must be the active window before focus changes and key presses reach the boxes.
    QVERIFY(QTest::qWaitForWindowActive(shell.frame.get()));
    shell.box("Text3")->setText(QStringLiteral("8264"));
    shell.box("Text2")->setFocus();
    // Return in the name box moves focus to the password box and selects its text, but makes no
    // login attempt and raises no box.
    QTest::keyClick(shell.box("Text2"), Qt::Key_Return);
    QCOMPARE(core::session().CurUID, 0);
    QVERIFY(shell.messages.messages.empty());
    QCOMPARE(QApplication::focusWidget(), shell.box("Text3"));
    QCOMPARE(shell.box("Text3")->selectedText(), QStringLiteral("8264"));
    // Key_Enter, the keypad key, logs in from the password box just as Return does.
    QTest::keyClick(shell.box("Text3"), Qt::Key_Enter);
    QCOMPARE(core::session().CurUID, 1);
}

void TestLogin::passwordBoxShowsOneEqualsSignPerCharacter()
{
    Shell shell;
    QTest::keyClicks(shell.box("Text3"), QStringLiteral("a b'1"));
    QCOMPARE(shell.box("Text3")->text(), QStringLiteral("a b'1"));
    // The box keeps the typed text as it is, space and quote included, and shows one "=" for each
    // character: five characters give "=====".
    QCOMPARE(shell.box("Text3")->displayText(), QStringLiteral("====="));
}

void TestLogin::secondLoginReappliesRightsToOpenWindows()
{
    Shell shell;
    // Clerk's rights are all 0, so logging in as Clerk must disable the save button of a window
    // that stays open.
    addUser(shell.cnn(), 2, QStringLiteral("Clerk"), QStringLiteral("clerk"), 0);
    shell.attempt(QStringLiteral("Admin"), QStringLiteral("8264"));
    QWidget *info = WindowRegistry::instance().open(QStringLiteral("frmInfo"));
    QPushButton *save = info->findChild<QPushButton *>(QStringLiteral("Command2"));
    QVERIFY(save->isEnabled());

    shell.attempt(QStringLiteral("Clerk"), QStringLiteral("clerk"));
    QCOMPARE(core::session().CurUID, 2);
    // The same frmInfo widget stays loaded across the second login, so its rights are applied
    // again to that window rather than to a newly opened one.
    QCOMPARE(WindowRegistry::instance().loaded(QStringLiteral("frmInfo")), info);
    QVERIFY(!save->isEnabled());
    // Still ten rows: a later login does not write the business information a second time.
    QCOMPARE(shell.cnn().scalar(QStringLiteral("select count(*) from Info")).toInt(), 10);

    // A refused attempt keeps the rights in force.
    shell.attempt(QStringLiteral("Admin"), QStringLiteral("wrong"));
    QVERIFY(!save->isEnabled());
    shell.attempt(QStringLiteral("Admin"), QStringLiteral("8264"));
    QVERIFY(save->isEnabled());
}

void TestLogin::userRightsBySection_data()
{
    // Rows as "Sect EDT DLT RPT"; the expected flags as 21 digits, section by section.
    QTest::addColumn<QStringList>("rows");
    // Each section gives three digits in the order EDT, DLT, RPT, so "1 1 0 0" becomes "100" in
    // places 1 to 3.
    QTest::addColumn<QString>("flags");
    QTest::newRow("sevenRows") << QStringList{"1 1 0 0", "2 0 1 0", "3 0 0 1", "4 1 1 1", "5 0 0 0", "6 1 0 1", "7 0 1 1"}
                               << "100010001111000101011";
    QTest::newRow("rowsStoredOutOfOrder") << QStringList{"7 1 1 1", "1 1 0 0", "6 0 1 0"}
                                          << "100000000000000010111";
    QTest::newRow("missingSectionIsOff") << QStringList{"1 1 1 1", "2 1 1 1", "4 1 1 1", "5 1 1 1", "6 1 1 1", "7 1 1 1"}
                                         << "111111000111111111111";
    QTest::newRow("noRowsAllOff") << QStringList{} << "000000000000000000000";
    // Section 3 with EDT 2, DLT -1 and RPT 0 sets places 7 and 8 but not 9: any value other than
    // zero counts as on, negatives included.
    QTest::newRow("anyNonZeroIsOn") << QStringList{"3 2 -1 0"} << "000000110000000000000";
}

void TestLogin::userRightsBySection()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, flags);
    testing_support::TempDatabase db;
    for (const QString &row : rows) {
        const QStringList v = row.split(QLatin1Char(' '));
        db.cnn().execute(QStringLiteral("insert into UsrRight (UID, Sect, EDT, DLT, RPT) values (9, ?, ?, ?, ?)"),
                         {v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt()});
    }
    // Only UID 9's rows exist, and the flags come out in section order whatever order the rows
    // were stored in.
    const core::RightsFlags loaded = core::UserRights(db.cnn(), 9);
    QString got;
    for (bool on : loaded)
        got += on ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(got, flags);
}

void TestLogin::unopenableDatabaseStopsStartUp()
{
    testing_support::TempEnvironment env;
    core::ScopedMessageRecorder messages;
    // A folder where the database file should be.
    QVERIFY(QDir().mkpath(env.home() + QStringLiteral("/Data/ZID.db")));
    registerShellWindows();
    {
        frmMD frame;
        QVERIFY(!frame.start());
        QVERIFY(!core::session().Cnn.isOpen());
        QVERIFY(!messages.messages.empty());
        QCOMPARE(messages.last().style, int(core::vbCritical));
        // The message must name the failing path in the platform's own separators.
        QVERIFY2(messages.last().text.contains(QDir::toNativeSeparators(env.home() + QStringLiteral("/Data/ZID.db"))),
                 qPrintable(messages.last().text));
        // Unloads every registered window while the frame still exists.
        WindowRegistry::instance().unloadAllExcept({});
    }
    // Runs the deferred deletions now, so windows queued for deletion go before the temporary
    // environment is removed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestLogin)
#include "test_login.moc"
