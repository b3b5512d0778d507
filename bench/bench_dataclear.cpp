// Data > Clear Data on the database of lease-seed (LEASE_BENCH_HOME), one
// box at a time, as the administrator meets it: the window "Data Setting"
// opened through the window registry, the password typed with Enter, the box
// ticked, "Clear Data" clicked and the question answered Yes; timed
// from the click until the click has been handled (the clear committed and
// the Running window gone). Beside it, in the same run, the plain
// "delete from <table>" of the same tables (the month triggers in place, as
// an SQLite shell runs it) in one transaction. Each measurement takes a fresh
// copy of the data, whose cash book has kept every month (a whole-history
// summary run once beforehand), written to the disk before the clock starts.
// See docs/PERFORMANCE.md.

#include "BenchSupport.h"

#include "accounts/CashBook.h"
#include "core/Admin.h"
#include "core/Passwords.h"
#include "core/Session.h"
#include "core/ui/AdminWindows.h"
#include "core/ui/MessageService.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/WorkingWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

using core::db::Connection;

const QString kPassword = QStringLiteral("bench");

// The reference data with the cash book's months kept, made once per run.
QString preparedCopy()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/bench-dataclear-XXXXXX"));
    static QString path;
    if (path.isEmpty()) {
        Connection cnn;
        bench::openReferenceCopy(folder.path(), cnn);
        core::db::migrate(cnn);
        accounts::cashFigures(cnn, {QDate(1900, 1, 1), QDate(2100, 12, 31)});
        cnn.close();
        path = folder.path() + QStringLiteral("/ZID.db");
    }
    return path;
}

// A fresh copy of the prepared data, in `folder`, on the disk: otherwise the
// first commit's flush writes the whole copy out as well (0.9 s for the
// ten-year file on this machine, and more the slower the disk), whichever
// path commits first.
QString freshCopy(const QTemporaryDir &folder)
{
    const QString copy = folder.path() + QStringLiteral("/ZID.db");
    QFile::remove(copy);
    QFile::copy(preparedCopy(), copy);
    QFile file(copy);
    if (file.open(QIODevice::ReadWrite))
        ::fsync(file.handle());
    return copy;
}

int rowsOf(Connection &cnn, const QStringList &tables)
{
    int rows = 0;
    for (const QString &table : tables)
        rows += cnn.scalar(QStringLiteral("select count(*) from ") + table).toInt();
    return rows;
}

const core::admin::ClearTarget &targetOf(const QString &box)
{
    for (const core::admin::ClearTarget &target : core::admin::clearTargets())
        if (target.box == box)
            return target;
    std::abort();
}

// The window's whole path for one box, on a fresh copy.
double throughWindow(const QString &box, int &rows, int &keptMonthsLeft, double &frozenMs)
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/bench-dataclear-XXXXXX"));
    const QString copy = freshCopy(folder);
    core::Session &s = core::session();
    s.Cnn.open(copy);
    s.rights.fill(true);
    s.AdminPass = core::passwords::hash(kPassword);
    rows = rowsOf(s.Cnn, targetOf(box).tables);

    core::ScopedMessageRecorder messages;
    messages.answers = {core::vbYes};
    QWidget *window = core::ui::WindowRegistry::instance().open(QStringLiteral("frmDataClear"));
    auto *password = window->findChild<QLineEdit *>(QStringLiteral("Text1"));
    password->setFocus();
    password->setText(kPassword);
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent enter(type, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(password, &enter);
    }
    window->findChild<QCheckBox *>(box)->click();
    auto *clear = window->findChild<QPushButton *>(QStringLiteral("Command1"));
    QApplication::processEvents();

    // The longest the program let no event through: what the clerk sees
    // frozen.
    QElapsedTimer clock;
    const bench::FreezeWatch freezes;
    clock.start();
    clear->click();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    frozenMs = freezes.longestMs();

    if (messages.messages.size() != 1 || rowsOf(s.Cnn, targetOf(box).tables) != 0)
        qFatal("the window did not clear %s: %s", qPrintable(box), qPrintable(messages.last().text));
    keptMonthsLeft = s.Cnn.scalar(QStringLiteral("select count(distinct month) from CashMonthSums")).toInt();
    qobject_cast<core::ui::WorkingWindow *>(window)->unload();
    QApplication::processEvents();
    s.Cnn.close();
    return ms;
}

// The plain statements of the same tables, in one transaction, on a fresh copy.
double plainDelete(const QString &box)
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/bench-dataclear-XXXXXX"));
    Connection cnn;
    cnn.open(freshCopy(folder));
    QElapsedTimer clock;
    clock.start();
    {
        core::db::Transaction transaction(cnn);
        for (const QString &table : targetOf(box).tables)
            cnn.execute(QStringLiteral("delete from ") + table);
        transaction.commit();
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    cnn.close();
    return ms;
}

void BM_ClearBox(benchmark::State &state, const char *box)
{
    if (!bench::haveReference(state))
        return;
    static bool registered = false;
    if (!registered) {
        core::ui::registerAdminWindows();
        registered = true;
    }
    preparedCopy();
    std::vector<double> window;
    std::vector<double> plain;
    std::vector<double> frozen;
    int rows = 0;
    int keptMonths = 0;
    for (auto _ : state) {
        double frozenMs = 0;
        window.push_back(throughWindow(QString::fromLatin1(box), rows, keptMonths, frozenMs));
        frozen.push_back(frozenMs);
        plain.push_back(plainDelete(QString::fromLatin1(box)));
        state.SetIterationTime(window.back() / 1000);
    }
    state.SetLabel(targetOf(QString::fromLatin1(box)).caption.toStdString());
    state.counters["rows"] = rows;
    state.counters["window_ms"] = bench::median(window);
    state.counters["window_max_ms"] = *std::max_element(window.begin(), window.end());
    state.counters["frozen_max_ms"] = *std::max_element(frozen.begin(), frozen.end());
    state.counters["plain_ms"] = bench::median(plain);
    state.counters["plain_max_ms"] = *std::max_element(plain.begin(), plain.end());
    state.counters["months_kept_after"] = keptMonths;
}

#define CLEAR_BOX(box)                                                                                                 \
    BENCHMARK_CAPTURE(BM_ClearBox, box, #box)                                                                          \
        ->Name("ClearData/" #box)                                                                                      \
        ->UseManualTime()                                                                                              \
        ->Iterations(3)                                                                                                \
        ->Unit(benchmark::kMillisecond);
CLEAR_BOX(Check1)
CLEAR_BOX(Check2)
CLEAR_BOX(Check3)
CLEAR_BOX(Check5)
CLEAR_BOX(Check6)
CLEAR_BOX(Check7)
CLEAR_BOX(Check8)
CLEAR_BOX(Check10)

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
