// A save while another copy of the program reads: the wait shown, then the
// save through once the reader has finished, or refused whole with what it
// waited for and done when tried again.

#include "Screens.h"
#include "ReadingCopy.h"
#include "WindowFixture.h"
#include "core/BusinessInfo.h"
#include "core/Session.h"
#include "core/ui/DatabaseWait.h"
#include "core/ui/MessageService.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

#include <optional>

namespace {

using testing_support::ReadingCopy;

struct InfoWindow : testing_support::WindowFixture
{
    InfoWindow()
    {
        core::info::seedBusinessInfo(cnn());
        // What the login window does at start.
        core::ui::showWaitsOf(cnn());
        open(QStringLiteral("frmInfo"));
        find<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("Ann"));
        find<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("Hill Motors"));
        find<QLineEdit>(QStringLiteral("Text3"))->setText(QStringLiteral("12 Hill Road"));
    }
    ~InfoWindow()
    {
        cnn().setBusyWatcher({});
        cnn().setBusyWait(core::db::Connection::kBusyWaitMs);
    }
    QString business() { return core::info::loadBusinessInfo(cnn()).business; }
};

// What the wait looked like a while after it began.
struct SeenWhileWaiting
{
    bool window = false;
    bool waitCursor = false;
};

} // namespace

class TestDatabaseWait : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The reader ends during the wait: the save goes through, the wait shown
    // while it lasted and gone after.
    void saveGoesThroughWhenTheReaderEnds()
    {
        InfoWindow f;
        ReadingCopy other(f.cnn().path());
        f.cnn().setBusyWait(20000);
        SeenWhileWaiting seen;
        QTimer::singleShot(800, qApp, [&] {
            QWidget *window = core::ui::waitWindow();
            seen.window = window && window->isVisible();
            seen.waitCursor =
                QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            if (window)
                testing_support::keepScreen(window, "frmWaiting", {420, 110});
            other.finish();
        });
        f.click(QStringLiteral("Command2"));
        f.expectMessage(QStringLiteral("Saved"), core::vbInformation, QStringLiteral("Save"));
        QVERIFY(seen.window);
        QVERIFY(seen.waitCursor);
        QVERIFY(!core::ui::waitWindow());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(f.business(), QStringLiteral("Hill Motors"));
    }

    // The reader outlasts the wait: a critical box says what was waited for,
    // nothing is written, and the same save goes through once it has ended.
    void saveRefusedAfterTheWaitGoesThroughLater()
    {
        InfoWindow f;
        ReadingCopy other(f.cnn().path());
        f.cnn().setBusyWait(600);
        bool shown = false;
        QTimer::singleShot(400, qApp, [&] { shown = core::ui::waitWindow() && core::ui::waitWindow()->isVisible(); });
        f.click(QStringLiteral("Command2"));
        f.expectMessage(QStringLiteral("Another copy of the program is reading or writing the database: waited 0.6 "
                                       "seconds for it to finish. Nothing was written; try again when it has "
                                       "finished."),
                        core::vbCritical, QStringLiteral("Error"));
        QVERIFY(shown);
        QVERIFY(!core::ui::waitWindow());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(f.business(), QString());
        QVERIFY(!f.cnn().inTransaction());

        other.finish();
        f.click(QStringLiteral("Command2"));
        f.expectMessage(QStringLiteral("Saved"), core::vbInformation, QStringLiteral("Save"));
        QCOMPARE(f.business(), QStringLiteral("Hill Motors"));
    }
};

QTEST_MAIN(TestDatabaseWait)
#include "test_database_wait.moc"
