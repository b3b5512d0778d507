// The administrator gates of the console, the user administration and the
// data clearing windows close again at every login: a user without rights
// logging in at the same desk finds all three locked, with no password left
// in their boxes.

#include "TestSupport.h"

#include "core/Admin.h"
#include "core/ui/MessageService.h"
#include "core/Passwords.h"
#include "core/ui/AdminWindows.h"
#include "core/ui/PasswordBox.h"
#include "core/ui/ShellWindows.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/WorkingWindow.h"
#include "core/ui/frmLogin.h"
#include "core/ui/frmMD.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using core::ui::WindowRegistry;

namespace {

struct Gate
{
    const char *window;
    const char *passwordBox;
    const char *workingPart;
};

const Gate kGates[] = {
    {"frmSetting", "TextPassword", "FrameConsole"},
    {"frmAdmin", "Text1", "SST"},
    {"frmDataClear", "Text1", "Frame2"},
};

QWidget *part(QWidget *window, const Gate &gate)
{
    return window->findChild<QWidget *>(QString::fromLatin1(gate.workingPart));
}

QLineEdit *passwordBox(QWidget *window, const Gate &gate)
{
    return window->findChild<QLineEdit *>(QString::fromLatin1(gate.passwordBox));
}

void typeLogin(const QString &name, const QString &password)
{
    QWidget *login = WindowRegistry::instance().loaded(QStringLiteral("frmLogin"));
    auto *Text2 = login->findChild<QLineEdit *>(QStringLiteral("Text2"));
    auto *Text3 = login->findChild<QLineEdit *>(QStringLiteral("Text3"));
    Text2->setText(name);
    Text3->clear();
    QTest::keyClicks(Text3, password);
    QTest::keyClick(Text3, Qt::Key_Return);
}

// What happens after the password is typed at full speed.
enum class After { Pause, Enter, Login, WrongThenPause };

} // namespace

Q_DECLARE_METATYPE(After)

class TestGates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        core::ui::registerShellWindows();
        core::ui::registerAdminWindows();
    }

    void everyGateLocksAtTheNextLogin()
    {
        testing_support::TempEnvironment env;
        core::ScopedMessageRecorder messages;
        core::ui::frmMD frame;
        QVERIFY(frame.start());
        core::session().Cnn.execute(QStringLiteral("insert into usr (UID, Name, pw) values (2, 'Clerk', ?)"),
                                    {core::passwords::hashUserPassword(QStringLiteral("1111"))});
        typeLogin(QStringLiteral("Admin"), QStringLiteral("8264"));
        QCOMPARE(core::session().CurUID, 1);

        for (const Gate &gate : kGates) {
            QWidget *window = WindowRegistry::instance().open(QString::fromLatin1(gate.window));
            QTest::keyClicks(passwordBox(window, gate), QStringLiteral("Qerlo"));
            if (QString::fromLatin1(gate.window) == QLatin1String("frmAdmin"))
                QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
            else
                QTest::keyClick(passwordBox(window, gate), Qt::Key_Return);
            QVERIFY2(part(window, gate)->isVisible(), gate.window);
        }

        typeLogin(QStringLiteral("Clerk"), QStringLiteral("1111"));
        QCOMPARE(core::session().CurUID, 2);
        for (const Gate &gate : kGates) {
            QWidget *window = WindowRegistry::instance().loaded(QString::fromLatin1(gate.window));
            QVERIFY2(window, gate.window);
            QVERIFY2(!part(window, gate)->isVisible(), gate.window);
            QCOMPARE(passwordBox(window, gate)->text(), QString());
        }
        QVERIFY(messages.messages.empty());
        WindowRegistry::instance().unloadAllExcept({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Each typed key does not cost a verification of the password hash: the
    // gate checks once when the typing pauses, or at once on Enter, and a
    // login in between leaves no check waiting.
    void typingIsCheckedOncePerPause_data()
    {
        QTest::addColumn<int>("gate");
        QTest::addColumn<After>("after");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("verifies");
        for (int g = 0; g < int(std::size(kGates)); ++g) {
            const QByteArray name(kGates[g].window);
            QTest::newRow(name + ", pause") << g << After::Pause << true << 1;
            QTest::newRow(name + ", Enter") << g << After::Enter << true << 1;
            QTest::newRow(name + ", login before the pause") << g << After::Login << false << 0;
            QTest::newRow(name + ", wrong password, pause") << g << After::WrongThenPause << false << 1;
        }
    }

    void typingIsCheckedOncePerPause()
    {
        QFETCH(int, gate);
        QFETCH(After, after);
        QFETCH(bool, open);
        QFETCH(int, verifies);
        const Gate &g = kGates[gate];
        testing_support::TempEnvironment env;
        core::ScopedMessageRecorder messages;
        core::ui::frmMD frame;
        QVERIFY(frame.start());
        QWidget *window = WindowRegistry::instance().open(QString::fromLatin1(g.window));
        QLineEdit *box = passwordBox(window, g);
        const int before = core::passwords::workDone().verifies;

        QTest::keyClicks(box, after == After::WrongThenPause ? QStringLiteral("qerlo") : QStringLiteral("Qerlo"));
        QCOMPARE(core::passwords::workDone().verifies, before);
        if (after == After::Enter) {
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(part(window, g)->isVisible());
        } else if (after == After::Login) {
            core::ui::WorkingWindow::lockGatesOfLoadedWindows();
        }
        // The pause is well under half a second; the wait allows for a busy machine.
        static_assert(core::ui::PausedCheck::kPauseMs <= 300);
        if (open)
            QTRY_VERIFY_WITH_TIMEOUT(part(window, g)->isVisible(), 2000);
        // Longer than the pause: nothing more is checked.
        QTest::qWait(2 * core::ui::PausedCheck::kPauseMs);
        QCOMPARE(part(window, g)->isVisible(), open);
        QCOMPARE(core::passwords::workDone().verifies - before, verifies);
        // Only OK and Enter answer a wrong password with a message.
        QVERIFY(messages.messages.empty());
        WindowRegistry::instance().unloadAllExcept({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestGates)
#include "test_gates.moc"
