// A save while another copy of the program reads: the wait shown and painted
// without running anything of the program meanwhile, then the save through
// once the reader has finished, or refused whole with what it waited for and
// done when tried again.

#include "Screens.h"
#include "ReadingCopy.h"
#include "WindowFixture.h"
#include "core/BusinessInfo.h"
#include "core/Session.h"
#include "core/ui/DatabaseWait.h"
#include "core/ui/MessageService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <optional>
#include <thread>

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

// What the wait looked like while it lasted, as the events that reach the
// wait window show it; and whether the program's own work ran meanwhile: a
// timer and a posted call queued once the wait window is up must wait for
// the statement to end.
class WaitWatch : public QObject
{
public:
    WaitWatch() { qApp->installEventFilter(this); }
    ~WaitWatch() override { qApp->removeEventFilter(this); }

    bool shown = false;
    int paints = 0;
    bool waitCursor = false;
    bool queuedWorkRanDuringWait = false;
    int queuedWorkRan = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched->objectName() != QLatin1String("frmWaiting"))
            return false;
        if (event->type() == QEvent::Show && !shown) {
            shown = true;
            auto *window = static_cast<QWidget *>(watched);
            testing_support::keepScreen(window, "frmWaiting", {420, 110});
            const auto work = [this] {
                queuedWorkRanDuringWait |= core::ui::waitWindow() != nullptr;
                ++queuedWorkRan;
            };
            QTimer::singleShot(0, qApp, work);
            auto *timer = new QTimer(qApp);
            timer->setSingleShot(true);
            connect(timer, &QTimer::timeout, qApp, work);
            connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
            timer->start(0);
        } else if (event->type() == QEvent::Paint) {
            ++paints;
            waitCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        }
        return false;
    }
};

} // namespace

class TestDatabaseWait : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The reader ends during the wait: the save goes through, the wait shown
    // and painted while it lasted, nothing of the program run meanwhile, and
    // all gone after.
    void saveGoesThroughWhenTheReaderEnds()
    {
        InfoWindow f;
        ReadingCopy other(f.cnn().path());
        f.cnn().setBusyWait(20000);
        WaitWatch watch;
        // The other copy is another program: it finishes its read on its own.
        std::thread otherProgram([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            other.finish();
        });
        QElapsedTimer clock;
        clock.start();
        f.click(QStringLiteral("Command2"));
        otherProgram.join();
        f.expectMessage(QStringLiteral("Saved"), core::vbInformation, QStringLiteral("Save"));
        QVERIFY(clock.elapsed() < 10000);
        QVERIFY(watch.shown);
        QVERIFY(watch.paints > 0);
        QVERIFY(watch.waitCursor);
        QVERIFY(!watch.queuedWorkRanDuringWait);
        QVERIFY(!core::ui::waitWindow());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(f.business(), QStringLiteral("Hill Motors"));
        // The queued work runs once the statement is over.
        QTRY_COMPARE(watch.queuedWorkRan, 2);
        QVERIFY(!watch.queuedWorkRanDuringWait);
    }

    // The reader outlasts the wait: a critical box says what was waited for,
    // nothing is written, and the same save goes through once it has ended.
    void saveRefusedAfterTheWaitGoesThroughLater()
    {
        InfoWindow f;
        ReadingCopy other(f.cnn().path());
        f.cnn().setBusyWait(600);
        WaitWatch watch;
        f.click(QStringLiteral("Command2"));
        f.expectMessage(QStringLiteral("Another copy of the program is reading or writing the database: waited 0.6 "
                                       "seconds for it to finish. Nothing was written; try again when it has "
                                       "finished."),
                        core::vbCritical, QStringLiteral("Error"));
        QVERIFY(watch.shown);
        QVERIFY(watch.paints > 0);
        QVERIFY(!watch.queuedWorkRanDuringWait);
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
