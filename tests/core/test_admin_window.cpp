// The "Administrator" window driven as a user drives it: the password gate,
// users, rights and the administrator's own login.

#include "Screens.h"
#include "WindowFixture.h"
#include "core/Admin.h"
#include "core/Login.h"
#include "core/Passwords.h"
#include "core/Session.h"
#include "core/SettingsFiles.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/frmAdmin.h"
#include "core/ui/frmDataClear.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using core::MessageRequest;
using core::ui::WindowRegistry;

namespace {

struct AdminFixture : testing_support::WindowFixture
{
    // Each test starts with the window already open and loaded.
    AdminFixture() { reopen(); }

    // Closes the window and opens a new one, which loads afresh.
    void reopen()
    {
        if (window())
            WindowRegistry::instance().unload(window());
        // The size is the one addUser hands to keepScreen for frmAdmin.
        open(QStringLiteral("frmAdmin"))->resize(1000, 700);
    }
    // Whether `password` opens the gate of a newly opened window.
    bool gateOpens(const QString &password)
    {
        // A new window each time, because a window already unlocked shows its tabs; the tabs
        // becoming visible is how an opened gate shows.
        reopen();
        unlock(password);
        return tabs()->isVisible();
    }

    // Widgets are found by object name through WindowFixture::find.
    template <class T> T *get(const QString &name) const { return find<T>(name); }
    QLineEdit *box(const char *name) const { return get<QLineEdit>(QString::fromLatin1(name)); }
    QPushButton *button(const char *name) const { return get<QPushButton>(QString::fromLatin1(name)); }
    QTabWidget *tabs() const { return get<QTabWidget>(QStringLiteral("SST")); }
    core::FlexGrid *grid() const { return get<core::FlexGrid>(QStringLiteral("GRD")); }
    // The rights boxes are named Check1 to Check21.
    QCheckBox *check(int number) const { return get<QCheckBox>(QStringLiteral("Check%1").arg(number)); }

    void typeInto(const char *name, const QString &text) const { type(QString::fromLatin1(name), text); }
    void click(const char *name) const { WindowFixture::click(QString::fromLatin1(name)); }
    // The default is the administrator password the test session starts with; adminLoginRefusals
    // checks session().AdminPass against it.
    void unlock(const QString &password = QStringLiteral("Qerlo")) const
    {
        typeInto("Text1", password);
        // Return in the password box submits the gate.
        QTest::keyClick(box("Text1"), Qt::Key_Return);
    }
    void doubleClickRow(int gridRow) const
    {
        core::FlexGrid *g = grid();
        // Model rows start after the header rows, so the grid row is shifted by their count: with
        // one header row, grid row 2 is model row 1. Column 1 is the UID column.
        const QRect cell = g->visualRect(g->model()->index(gridRow - g->gridModel()->headerRows(), 1));
        // A click before the double click selects the row first, as a user's double click does.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void chooseUser(int uid) const
    {
        auto *combo = get<QComboBox>(QStringLiteral("Combo1"));
        for (int i = 0; i < combo->count(); ++i) {
            // Items read as the number, six blanks and the name ("1      Admin"); matching the
            // blanks too keeps 1234 from matching "12345      Long" and 1 from matching "1234
            // Short".
            if (combo->itemText(i).startsWith(QString::number(uid) + QStringLiteral("      "))) {
                combo->setCurrentIndex(i);
                return;
            }
        }
        // A user not listed stops the whole run, rather than letting the test go on with another
        // user chosen.
        qFatal("user %d is not listed", uid);
    }
    QString rightsRow(int uid, int sect) const
    {
        const auto rs = cnn().query(QStringLiteral("select EDT, DLT, RPT from UsrRight where UID=? and Sect=?"), {uid, sect});
        // Anything but exactly one row returns a text such as "0 rows", which fails the comparison
        // and shows why.
        if (rs.recordCount() != 1)
            return QStringLiteral("%1 rows").arg(rs.recordCount());
        // The three flags EDT, DLT and RPT as digits, such as "010".
        return QStringLiteral("%1%2%3").arg(rs.value(0, 0).toInt()).arg(rs.value(0, 1).toInt()).arg(rs.value(0, 2).toInt());
    }
    QString storedPassword(int uid) const
    {
        return cnn().scalar(QStringLiteral("select pw from usr where UID=?"), {uid}).toString();
    }
};

void compareMessage(const MessageRequest &got, const QString &text, int style, const QString &title)
{
    // Text, style and title are compared one by one, so a failure names the part that differs.
    QCOMPARE(got.text, text);
    QCOMPARE(got.style, style);
    QCOMPARE(got.title, title);
}

} // namespace

class TestAdminWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fast hashing for the whole run keeps each password save and check short.
    void initTestCase() { core::passwords::useFastHashing(true); }

    // The gate compares exactly; a refusal keeps the text and the focus there.
    void passwordGate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        // The gate compares exactly: unlike a user's password, a change of case or a trailing
        // blank makes it fail.
        QTest::newRow("the password") << "Qerlo" << true;
        QTest::newRow("one letter in another case") << "qerlo" << false;
        QTest::newRow("a trailing blank") << "Qerlo " << false;
        QTest::newRow("empty") << "" << false;
    }
    void passwordGate()
    {
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        AdminFixture f;
        QVERIFY(!f.tabs()->isVisible());
        f.unlock(typed);
        QCOMPARE(f.tabs()->isVisible(), opens);
        if (opens) {
            QVERIFY(f.messages.messages.empty());
            // An opened gate shows the first tab.
            QCOMPARE(f.tabs()->currentIndex(), 0);
            return;
        }
        QCOMPARE(f.messages.messages.size(), size_t(1));
        compareMessage(f.messages.last(), QStringLiteral("Password Invalid. Can not login"), core::vbCritical,
                       QStringLiteral("Login"));
        // A refusal leaves the typed text in the box and the focus on it, ready to be corrected.
        QCOMPARE(f.box("Text1")->text(), typed);
        QCOMPARE(QApplication::focusWidget(), f.box("Text1"));
    }

    // Opening shows the next user number, and the list never shows a
    // password: the PW column holds a fixed mask.
    void loadProposesNumberAndMasksPasswords()
    {
        AdminFixture f;
        // The database starts with user 1 only, so the number proposed is 2.
        QCOMPARE(f.box("Text2")->text(), QStringLiteral("2"));
        core::FlexGrid *g = f.grid();
        // Row 0 holds the headers, with UID in column 1 and PW in column 3; row 1 is the Admin
        // user.
        QCOMPARE(g->textMatrix(0, 1), QStringLiteral("UID"));
        QCOMPARE(g->textMatrix(0, 3), QStringLiteral("PW"));
        QCOMPARE(g->textMatrix(1, 2), QStringLiteral("Admin"));
        // Six asterisks stand for any password, whatever its length.
        QCOMPARE(g->textMatrix(1, 3), QStringLiteral("******"));
        // The PW column's width, in the grid's own units.
        QCOMPARE(g->colWidth(3), 2000);
    }

    void addUser()
    {
        AdminFixture f;
        f.unlock();
        f.typeInto("Text3", QStringLiteral("  Ann "));
        f.typeInto("Text4", QStringLiteral("Pass Word"));
        // Saved under number 2, taken from the number box as the window filled it on loading.
        f.click("Command3");

        QVERIFY(f.messages.messages.empty());
        QCOMPARE(f.cnn().scalar(QStringLiteral("select Name from usr where UID=2")).toString(), QStringLiteral("Ann"));
        const QString pw = f.storedPassword(2);
        QVERIFY(core::passwords::looksLikeHash(pw));
        QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from UsrRight where UID=2")).toInt(), 7);
        // None of the seven new rows has a flag set.
        QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from UsrRight where UID=2 and EDT+DLT+RPT>0")).toInt(), 0);
        // The login takes the new user with the password in another case.
        const auto match = core::CheckLogin(f.cnn(), QStringLiteral("ann"), QStringLiteral("pASS wORD"));
        // The name matches in small letters and the password in the opposite case.
        QVERIFY(match.has_value());
        QCOMPARE(match->uid, 2);
        // A trailing blank on the password is refused: blanks count.
        QVERIFY(!core::CheckLogin(f.cnn(), QStringLiteral("Ann"), QStringLiteral("Pass Word ")).has_value());

        // The list shows the new user, its password masked.
        core::FlexGrid *g = f.grid();
        QCOMPARE(g->textMatrix(2, 1), QStringLiteral("2"));
        QCOMPARE(g->textMatrix(2, 2), QStringLiteral("Ann"));
        QCOMPARE(g->textMatrix(2, 3), QStringLiteral("******"));
        // No cell of the whole grid carries the name of the hash scheme, so the stored hash
        // reaches no cell.
        for (int row = 0; row < g->rows(); ++row)
            for (int col = 0; col < g->cols(); ++col)
                QVERIFY(!g->textMatrix(row, col).contains(QStringLiteral("argon2")));
        // The boxes keep their contents.
        QCOMPARE(f.box("Text3")->text(), QStringLiteral("  Ann "));
        // Hands the window to keepScreen under the name frmAdmin at the size the fixture gave it.
        testing_support::keepScreen(f.window(), "frmAdmin", {1000, 700});
    }

    // An empty number box takes the next number, then an empty name is refused.
    void emptyNameIsRefused()
    {
        AdminFixture f;
        f.unlock();
        // An emptied number box is filled with the next number before the name is looked at.
        f.box("Text2")->clear();
        f.typeInto("Text3", QStringLiteral("   "));
        f.click("Command3");
        QCOMPARE(f.box("Text2")->text(), QStringLiteral("2"));
        QCOMPARE(f.messages.messages.size(), size_t(1));
        compareMessage(f.messages.last(), QStringLiteral("Enter User Name Please"), core::vbCritical,
                       QStringLiteral("Name"));
        // The focus goes to the name box.
        QCOMPARE(QApplication::focusWidget(), f.box("Text3"));
        // Still only user 1: nothing was saved.
        QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from usr")).toInt(), 1);
    }

    // A user picked from the list shows an empty password box; saving with it
    // untouched keeps the password, typing in it replaces the password.
    void pickedUserKeepsPasswordUnlessTyped()
    {
        AdminFixture f;
        // Ann is written behind the window's back, so the window is reopened for its list to show
        // her.
        core::admin::saveUser(f.cnn(), 2, QStringLiteral("Ann"), QStringLiteral("old"));
        // RightsFlags{true} sets only the first flag, SaleEdt, and leaves the rest false; the
        // check after the save reads it back as section 1's "100".
        core::admin::saveRights(f.cnn(), 2, core::RightsFlags{true});
        f.reopen();
        f.unlock();

        // Grid row 2: row 0 is the header, row 1 Admin, row 2 Ann.
        f.doubleClickRow(2);
        QCOMPARE(f.box("Text2")->text(), QStringLiteral("2"));
        QCOMPARE(f.box("Text3")->text(), QStringLiteral("Ann"));
        // The password box stays empty; the stored hash is not put into it.
        QCOMPARE(f.box("Text4")->text(), QString());

        f.typeInto("Text3", QStringLiteral("Anne"));
        // Saved with the password box left untouched.
        f.click("Command3");
        QCOMPARE(f.cnn().scalar(QStringLiteral("select Name from usr where UID=2")).toString(), QStringLiteral("Anne"));
        QVERIFY(core::passwords::verifyUserPassword(f.storedPassword(2), QStringLiteral("old")));
        QCOMPARE(f.rightsRow(2, 1), QStringLiteral("100")); // rights rows untouched

        // Typing in the password box makes the next save replace the password.
        f.typeInto("Text4", QStringLiteral("new"));
        f.click("Command3");
        QVERIFY(core::passwords::verifyUserPassword(f.storedPassword(2), QStringLiteral("new")));
        // Both saves updated user 2; no user was added.
        QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from usr")).toInt(), 2);
    }

    void deleteUser_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        // The answer the message service gives to the confirmation that Delete asks.
        QTest::newRow("No keeps the user") << int(core::vbNo) << false;
        QTest::newRow("Yes deletes user and rights") << int(core::vbYes) << true;
    }
    void deleteUser()
    {
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        AdminFixture f;
        core::admin::saveUser(f.cnn(), 2, QStringLiteral("Ann"), QString());
        f.unlock();
        // The number box decides which user Delete acts on.
        f.box("Text2")->setText(QStringLiteral("2"));
        f.messages.answers = {answer};
        f.click("Command5");
        QCOMPARE(f.messages.messages.size(), size_t(1));
        // Yes and No with a question icon, No as the default button, under the application's
        // title.
        compareMessage(f.messages.last(), QStringLiteral("Are you sure to delete this user?"),
                       core::vbYesNo | core::vbQuestion | core::vbDefaultButton2, core::applicationTitle());
        const int users = f.cnn().scalar(QStringLiteral("select count(*) from usr where UID=2")).toInt();
        const int rights = f.cnn().scalar(QStringLiteral("select count(*) from UsrRight where UID=2")).toInt();
        QCOMPARE(users, deleted ? 0 : 1);
        // Deleting takes the user's seven rights rows with it; refusing leaves all seven.
        QCOMPARE(rights, deleted ? 0 : 7);
        // User 1's rows stay either way.
        QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from UsrRight where UID=1")).toInt(), 7);
        QCOMPARE(f.box("Text2")->text(), QStringLiteral("2")); // the boxes stay
        // After a deletion the list still begins with Admin.
        if (deleted)
            QCOMPARE(f.grid()->textMatrix(1, 2), QStringLiteral("Admin"));
    }

    // The rights tab lists the users afresh, shows the chosen user's rights,
    // and saving changes exactly the ticked flag of exactly that user, whose
    // number is read whole (12345 is not 1234).
    void rightsOfOneUser()
    {
        AdminFixture f;
        // User 1234 is written directly and 12345 is then added through the window, so the two
        // numbers share their first four digits.
        core::admin::saveUser(f.cnn(), 1234, QStringLiteral("Short"), QString());
        f.unlock();
        f.typeInto("Text2", QStringLiteral("12345"));
        f.typeInto("Text3", QStringLiteral("Long"));
        f.click("Command3");

        // Index 2 is the rights tab.
        f.tabs()->setCurrentIndex(2);
        auto *combo = f.get<QComboBox>(QStringLiteral("Combo1"));
        // Three users, 1, 1234 and 12345: opening the tab read the list again, taking in the two
        // added after the window loaded.
        QCOMPARE(combo->count(), 3);
        // The first user is chosen when the tab opens.
        QCOMPARE(combo->currentText(), QStringLiteral("1      Admin"));
        for (int n = 1; n <= 21; ++n)
            QVERIFY(f.check(n)->isChecked()); // the first user has every right

        f.chooseUser(12345);
        // The label shows the number of the user chosen.
        QCOMPARE(f.get<QLabel>(QStringLiteral("Label7"))->text(), QStringLiteral("12345"));
        // Typed keys and Return leave the choice where it was.
        QTest::keyClicks(combo, QStringLiteral("1A")); // the list takes no typed keys
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(combo->currentText(), QStringLiteral("12345      Long"));
        for (int n = 1; n <= 21; ++n)
            QVERIFY(!f.check(n)->isChecked());
        // The boxes go three to a section in the order EDT, DLT, RPT: box 8 is section (8 − 1) / 3
        // + 1 = 3 and flag (8 − 1) % 3 = 1, the middle digit, which is why section 3 reads "010"
        // below.
        QTest::keyClick(f.check(8), Qt::Key_Space); // Lease / Installments, Delete
        f.click("Command8");

        QVERIFY(f.messages.messages.empty());
        for (int sect = 1; sect <= 7; ++sect)
            QCOMPARE(f.rightsRow(12345, sect), sect == 3 ? QStringLiteral("010") : QStringLiteral("000"));
        // User 1234 keeps every row off: the rights went to 12345, read whole.
        for (int sect = 1; sect <= 7; ++sect)
            QCOMPARE(f.rightsRow(1234, sect), QStringLiteral("000"));

        // Choosing another user and coming back reads the rights from the database again.
        f.chooseUser(1);
        f.chooseUser(12345);
        for (int n = 1; n <= 21; ++n)
            QCOMPARE(f.check(n)->isChecked(), n == 8);
    }

    // With no user in the list there is nobody to save rights for.
    void rightsSaveWithoutUserIsRefused()
    {
        AdminFixture f;
        // Every user row goes, so the list of users is empty.
        f.cnn().execute(QStringLiteral("delete from usr"));
        f.unlock();
        f.tabs()->setCurrentIndex(2);
        QCOMPARE(f.get<QComboBox>(QStringLiteral("Combo1"))->count(), 0);
        // A ticked box, so there would be something to save.
        QTest::keyClick(f.check(1), Qt::Key_Space);
        f.click("Command8");
        QCOMPARE(f.messages.messages.size(), size_t(1));
        QCOMPARE(f.messages.last().icon(), int(core::vbCritical));
        // No rights rows but user 1's, whose rows remain after its usr row went.
        QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from UsrRight where UID<>1")).toInt(), 0);
    }

    void adminLoginRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        // A blank name sends the focus to the name box; a mismatched confirmation sends it to the
        // password box, not the confirmation box.
        QTest::newRow("blank name") << "  " << "a" << "a" << "Enter Administrator Name Please" << "Admin" << "Text7";
        QTest::newRow("confirmation differs") << "Boss" << "secret" << "secreT" << "Confirm password does not match. Retry it please"
                                              << "Password" << "Text8";
        // A confirmation one trailing blank longer does not match either: blanks are kept.
        QTest::newRow("confirmation has a blank more") << "Boss" << "secret" << "secret " << "Confirm password does not match. Retry it please"
                                                       << "Password" << "Text8";
    }
    void adminLoginRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        AdminFixture f;
        // Up to two lines of the administrator file are read beforehand, to show afterwards that a
        // refusal wrote nothing.
        core::settings::SettingsFolder folder(core::session().SysPath);
        const QStringList before = folder.readLines(QStringLiteral("Apadm.sys"), 2);
        f.unlock();
        // Index 1 is the administrator's login tab.
        f.tabs()->setCurrentIndex(1);
        f.typeInto("Text7", name);
        f.typeInto("Text8", password);
        f.typeInto("Text9", confirm);
        f.click("Command6");
        QCOMPARE(f.messages.messages.size(), size_t(1));
        compareMessage(f.messages.last(), text, core::vbCritical, title);
        // The focus name becomes the const char * that the box helper takes.
        QCOMPARE(QApplication::focusWidget(), f.box(focus.toLatin1().constData()));
        QCOMPARE(folder.readLines(QStringLiteral("Apadm.sys"), 2), before);
        // The session's administrator password still opens with the old text.
        QVERIFY(core::passwords::verify(core::session().AdminPass, QStringLiteral("Qerlo")));
    }

    // A changed administrator login is written (the password as a hash) and
    // opens both gates at once; the old password no longer does.
    void adminLoginChange()
    {
        AdminFixture f;
        f.unlock();
        f.tabs()->setCurrentIndex(1);
        // The name's trailing blank is kept as typed, both in the file and in the session, unlike
        // a user name.
        f.typeInto("Text7", QStringLiteral("Boss "));
        f.typeInto("Text8", QStringLiteral("New Pw"));
        f.typeInto("Text9", QStringLiteral("New Pw"));
        f.click("Command6");
        QCOMPARE(f.messages.messages.size(), size_t(1));
        compareMessage(f.messages.last(), QStringLiteral("Login Changed"), core::vbInformation, QStringLiteral("Login"));

        core::settings::SettingsFolder folder(core::session().SysPath);
        // Asking for up to three lines and getting two shows the file holds just the name and the
        // hash.
        const QStringList lines = folder.readLines(QStringLiteral("Apadm.sys"), 3);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("Boss "));
        QVERIFY(core::passwords::looksLikeHash(lines[1]));
        QVERIFY(core::passwords::verify(lines[1], QStringLiteral("New Pw")));
        QCOMPARE(core::session().AdminName, QStringLiteral("Boss "));

        // The Login Changed message is cleared before the gates are tried.
        f.messages.clear();
        QVERIFY(!f.gateOpens(QStringLiteral("Qerlo")));
        // The new password in another case does not open the gate.
        QVERIFY(!f.gateOpens(QStringLiteral("new pw")));
        QVERIFY(f.gateOpens(QStringLiteral("New Pw")));

        // The data clearing window has a gate of its own, opened by the same administrator
        // password; Frame2 showing means it opened.
        core::ui::frmDataClear clearing;
        clearing.show();
        auto *gate = clearing.findChild<QLineEdit *>(QStringLiteral("Text1"));
        QTest::keyClicks(gate, QStringLiteral("New Pw"));
        QTest::keyClick(gate, Qt::Key_Return);
        QVERIFY(clearing.findChild<QGroupBox *>(QStringLiteral("Frame2"))->isVisible());
    }

    // Both password boxes empty set an empty administrator password.
    void emptyAdminPassword()
    {
        AdminFixture f;
        f.unlock();
        f.tabs()->setCurrentIndex(1);
        f.typeInto("Text7", QStringLiteral("Admin"));
        // Both password boxes are left empty.
        f.click("Command6");
        compareMessage(f.messages.last(), QStringLiteral("Login Changed"), core::vbInformation, QStringLiteral("Login"));
        QVERIFY(f.gateOpens(QString()));
    }
};

// QTEST_MAIN makes a QApplication, as these tests show windows.
QTEST_MAIN(TestAdminWindow)
#include "test_admin_window.moc"
