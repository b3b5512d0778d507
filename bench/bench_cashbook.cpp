// The cash book opening a month on the reference database made by lease-seed,
// found through LEASE_BENCH_HOME (the --home given to lease-seed), and the
// whole history as one period (on the ten-times data, lease-seed --customers
// 200000). The database is brought to the program's schema first. See
// docs/PERFORMANCE.md.

#include "BenchSupport.h"

#include "accounts/CashBook.h"
#include "accounts/ui/AccountsWindows.h"
#include "core/Session.h"
#include "core/db/Connection.h"
#include "core/db/Migrations.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/kit/DateBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using core::db::Connection;

Connection *referenceDatabase(benchmark::State &state)
{
    static Connection cnn;
    const QString path = qEnvironmentVariable("LEASE_BENCH_HOME") + QStringLiteral("/Data/ZID.db");
    if (qEnvironmentVariableIsEmpty("LEASE_BENCH_HOME") || !QFile::exists(path)) {
        state.SkipWithError("set LEASE_BENCH_HOME to the --home of lease-seed");
        return nullptr;
    }
    if (!cnn.isOpen()) {
        cnn.open(path);
        core::db::migrate(cnn);
    }
    return &cnn;
}

// What the window does when "This Month" is chosen: the movements of the
// month into a list, the figures by category and the opening and closing cash.
// June 2025; the last month of the data, whose opening sums the most history;
// and the two halves of June apart. Then the figures alone of that last month
// and of "Today" on its 15th (the days of the month before it read from the
// day indexes).
enum Part { ListAndFigures, ListOnly, FiguresOnly };

void openMonth(benchmark::State &state, const QDate &day, Part part,
               accounts::CashPeriod choice = accounts::CashPeriod::ThisMonth)
{
    Connection *cnn = referenceDatabase(state);
    if (!cnn)
        return;
    const accounts::Period month = accounts::cashPeriod(choice, day);
    for (auto _ : state) {
        if (part != FiguresOnly)
            benchmark::DoNotOptimize(accounts::cashMovements(*cnn, month).recordCount());
        if (part != ListOnly)
            benchmark::DoNotOptimize(accounts::cashFigures(*cnn, month).closing);
    }
}

// The window itself, open on the reference database: June 2025 picked as a
// duration and "Refresh" clicked (the list's first rows, the figures, the
// entries of the first tab), then "This Month" chosen, which is the month of
// the machine's clock (after the data: no rows, the opening sums all of it).
// Timed from the click until the window has painted.
void CashBookWindow(benchmark::State &state, bool thisMonth)
{
    if (!referenceDatabase(state))
        return;
    static bool registered = false;
    if (!registered) {
        accounts::ui::registerAccountsWindows();
        registered = true;
    }
    // The "Completed" box of a duration's refresh is answered at once.
    const core::ScopedMessageRecorder boxes;
    core::Session &s = core::session();
    s.Cnn.open(qEnvironmentVariable("LEASE_BENCH_HOME") + QStringLiteral("/Data/ZID.db"));
    core::ui::WindowRegistry &registry = core::ui::WindowRegistry::instance();
    QWidget *window = registry.open(QStringLiteral("frmCashTr"));
    window->resize(1200, 800);
    // The figures are read while the Details tab shows.
    window->findChild<QTabWidget *>(QStringLiteral("SST"))->setCurrentIndex(1);
    QApplication::processEvents();
    auto *option = window->findChild<QRadioButton *>(thisMonth ? QStringLiteral("Option2") : QStringLiteral("Option3"));
    window->findChild<core::ui::kit::DateBox *>(QStringLiteral("DTP1"))->setValue(QDate(2025, 6, 1));
    window->findChild<core::ui::kit::DateBox *>(QStringLiteral("DtP2"))->setValue(QDate(2025, 6, 30));
    auto *refresh = window->findChild<QPushButton *>(QStringLiteral("Command9"));
    for (auto _ : state) {
        if (thisMonth) {
            option->click();
        } else {
            option->setChecked(true);
            refresh->click();
        }
        window->repaint();
        state.PauseTiming();
        window->findChild<QRadioButton *>(QStringLiteral("Option1"))->setChecked(true);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    registry.unload(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.Cnn.close();
}

// The period the clerk picks to see every movement: the whole history.
const accounts::Period kWholeHistory{QDate(2020, 1, 1), QDate(2026, 12, 30)};

// The functions the window runs for that period: the first screens of the
// list (the rows its first read takes) and the figures.
void WholeHistoryFirstRows(benchmark::State &state)
{
    Connection *cnn = referenceDatabase(state);
    if (!cnn)
        return;
    const accounts::CashStatement list = accounts::cashMovementsStatement(kWholeHistory);
    for (auto _ : state) {
        core::db::Statement statement = cnn->prepare(list.sql);
        statement.bindAll(list.params);
        int rows = 0;
        while (rows < 1000 && statement.step())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}

// Beside the window's whole list: the same rows read by one statement kept
// open to its end, into the grid's packed rows (what the list did before its
// blocks became short reads of their own), no events run meanwhile.
void WholeHistoryOneStatement(benchmark::State &state)
{
    Connection *cnn = referenceDatabase(state);
    if (!cnn)
        return;
    const accounts::CashStatement list = accounts::cashMovementsStatement(kWholeHistory);
    qint64 rows = 0;
    for (auto _ : state) {
        core::GridRows packed(list.shownColumns, QString(), false);
        core::db::Statement statement = cnn->prepare(list.sql);
        statement.bindAll(list.params);
        while (statement.step()) {
            for (int c = 0; c < list.shownColumns; ++c) {
                const core::db::Statement::Stored value = statement.stored(c);
                switch (value.type) {
                case core::db::Statement::Type::Null: packed.appendNull(); break;
                case core::db::Statement::Type::Integer: packed.appendInteger(value.integer); break;
                case core::db::Statement::Type::Real: packed.appendReal(value.real); break;
                case core::db::Statement::Type::Text: packed.appendText(value.bytes); break;
                case core::db::Statement::Type::Blob: packed.appendBlob(value.bytes); break;
                }
            }
            packed.endRow();
        }
        rows = packed.size();
    }
    state.counters["rows"] = double(rows);
}

void WholeHistoryFigures(benchmark::State &state)
{
    Connection *cnn = referenceDatabase(state);
    if (!cnn)
        return;
    // Checked once against the engine's own sums of the saved queries over
    // the same period, category by category, to the cent.
    const accounts::CashFigures f = accounts::cashFigures(*cnn, kWholeHistory);
    const core::db::Recordset bySql =
        cnn->query(QStringLiteral("select Typ, total(AmtIn), total(AmtOut) from QAccSummary "
                                  "where Dat >= ? and Dat <= ? group by Typ"),
                   {kWholeHistory.from.toString(Qt::ISODate), kWholeHistory.to.toString(Qt::ISODate)});
    QHash<QString, std::pair<double, double>> sql;
    for (const QVariantList &row : bySql.rows())
        sql.insert(row.at(0).toString(), {row.at(1).toDouble(), row.at(2).toDouble()});
    const auto differs = [](double a, double b) { return std::abs(a - b) >= 0.005; };
    for (qsizetype i = 0; i < accounts::cashInLines().size(); ++i)
        if (differs(f.in.at(i), sql.value(QString::fromLatin1(accounts::cashInLines().at(i).typ)).first))
            state.SkipWithError("a cash-in figure differs from the SQL sum");
    for (qsizetype i = 0; i < accounts::cashOutLines().size(); ++i)
        if (differs(f.out.at(i), sql.value(QString::fromLatin1(accounts::cashOutLines().at(i).typ)).second))
            state.SkipWithError("a cash-out figure differs from the SQL sum");
    if (differs(f.closing, cnn->scalar(QStringLiteral("select total(Net) from QCashTran where Dat <= ?"),
                                       {kWholeHistory.to.toString(Qt::ISODate)})
                               .toDouble()))
        state.SkipWithError("the closing cash differs from the SQL sum");
    double closing = 0;
    for (auto _ : state) {
        closing = accounts::cashFigures(*cnn, kWholeHistory).closing;
        benchmark::DoNotOptimize(closing);
    }
    state.counters["closing"] = closing;
}

// The same figures after every month's kept sums were dropped (as when
// movements of every month were written since): each month is summed afresh
// from the day indexes and stored again.
void WholeHistoryFiguresAfresh(benchmark::State &state)
{
    Connection *cnn = referenceDatabase(state);
    if (!cnn)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        cnn->execute(QStringLiteral("DELETE FROM CashMonthSums"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(accounts::cashFigures(*cnn, kWholeHistory).closing);
    }
}

// The window on the user's path: opened (Load until painted); then, on the
// Details tab with the whole history as the duration, "Show List" and "Show
// Summary" clicked, each timed until the window has painted its first rows
// (the rest of the list is read afterwards, while the program is idle; the
// "Completed" box is answered at once).
// ShowSummaryFarDay: "Show Summary" with one expense dated 0201-12-15 added
// first (a year the console or an older file can hold); the first click's
// time is the counter first_click_ms, the timed clicks the later ones.
enum class Click { Open, ShowList, ShowSummary, ShowSummaryFarDay };

void WholeHistoryWindow(benchmark::State &state, Click click)
{
    if (!referenceDatabase(state))
        return;
    static bool registered = false;
    if (!registered) {
        accounts::ui::registerAccountsWindows();
        registered = true;
    }
    const core::ScopedMessageRecorder boxes;
    core::Session &s = core::session();
    s.Cnn.open(qEnvironmentVariable("LEASE_BENCH_HOME") + QStringLiteral("/Data/ZID.db"));
    core::ui::WindowRegistry &registry = core::ui::WindowRegistry::instance();
    if (click == Click::Open) {
        for (auto _ : state) {
            QWidget *window = registry.open(QStringLiteral("frmCashTr"));
            window->resize(1200, 800);
            window->repaint();
            state.PauseTiming();
            registry.unload(window);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            state.ResumeTiming();
        }
        s.Cnn.close();
        return;
    }
    QWidget *window = registry.open(QStringLiteral("frmCashTr"));
    window->resize(1200, 800);
    window->findChild<QTabWidget *>(QStringLiteral("SST"))->setCurrentIndex(1);
    QApplication::processEvents();
    window->findChild<QRadioButton *>(QStringLiteral("Option3"))->click();
    window->findChild<core::ui::kit::DateBox *>(QStringLiteral("DTP1"))->setValue(kWholeHistory.from);
    window->findChild<core::ui::kit::DateBox *>(QStringLiteral("DtP2"))->setValue(kWholeHistory.to);
    auto *button = window->findChild<QPushButton *>(click == Click::ShowList ? QStringLiteral("Command5")
                                                                               : QStringLiteral("Command3"));
    auto *list = window->findChild<core::FlexGrid *>(QStringLiteral("MSF"));
    qint64 listed = 0;
    const qint64 farExpense = s.Cnn.scalar(QStringLiteral("select coalesce(max(SNO), 0) + 1 from Expense")).toLongLong();
    if (click == Click::ShowSummaryFarDay) {
        s.Cnn.execute(QStringLiteral("insert into Expense (SNO, EDate, ExID, Detail, Amount) "
                                     "values (?, '0201-12-15', 1, 'long ago', 1)"),
                      {farExpense});
        QElapsedTimer first;
        first.start();
        button->click();
        window->repaint();
        state.counters["first_click_ms"] = double(first.elapsed());
        state.counters["months_kept"] =
            s.Cnn.scalar(QStringLiteral("select count(distinct month) from CashMonthSums")).toDouble();
    }
    for (auto _ : state) {
        button->click();
        window->repaint();
        state.PauseTiming();
        listed = list->gridModel()->rowCount();
        // The next click starts from an empty list, as the first one did.
        window->findChild<QRadioButton *>(QStringLiteral("Option1"))->click();
        QApplication::processEvents();
        window->findChild<QRadioButton *>(QStringLiteral("Option3"))->click();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["first_rows"] = double(listed);
    if (click == Click::ShowSummaryFarDay)
        s.Cnn.execute(QStringLiteral("delete from Expense where SNO = ?"), {farExpense});
    registry.unload(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.Cnn.close();
}

// The whole history's list read to its end while the program's events run,
// as the clerk leaves it after "Show List": `first_rows_ms` until painted,
// `all_rows_ms` until the last row is read, `peak_MB` over what the process
// held before the click. With `otherCopy`, another copy of the program (its
// own connection on the file, in a thread of its own, the program's wait of
// 10 s for a lock) saves one expense every 300 ms while the list reads, each
// save timed from its start until committed: `save_max_ms` and
// `save_median_ms` of the saves begun while the list was reading, `saves`
// of them in all, `refused` those that gave up. The first save ends the
// list, which says so under its rows (the data changed): a save or two per
// run. `other_copy_saves_alone`: the same saves for 3 s, no list read.
enum class Reading { Whole, WithSaves, SavesAlone };

void WholeHistoryListRead(benchmark::State &state, Reading reading)
{
    const bool otherCopy = reading != Reading::Whole;
    if (!referenceDatabase(state))
        return;
    static bool registered = false;
    if (!registered) {
        accounts::ui::registerAccountsWindows();
        registered = true;
    }
    const core::ScopedMessageRecorder boxes;
    core::Session &s = core::session();
    const QString path = qEnvironmentVariable("LEASE_BENCH_HOME") + QStringLiteral("/Data/ZID.db");
    s.Cnn.open(path);
    core::ui::WindowRegistry &registry = core::ui::WindowRegistry::instance();
    QWidget *window = registry.open(QStringLiteral("frmCashTr"));
    window->resize(1200, 800);
    window->findChild<QTabWidget *>(QStringLiteral("SST"))->setCurrentIndex(1);
    QApplication::processEvents();
    window->findChild<QRadioButton *>(QStringLiteral("Option3"))->click();
    window->findChild<core::ui::kit::DateBox *>(QStringLiteral("DTP1"))->setValue(kWholeHistory.from);
    window->findChild<core::ui::kit::DateBox *>(QStringLiteral("DtP2"))->setValue(kWholeHistory.to);
    auto *button = window->findChild<QPushButton *>(QStringLiteral("Command5"));
    auto *list = window->findChild<core::FlexGrid *>(QStringLiteral("MSF"));
    double firstMs = 0, allMs = 0, peak = 0;
    qint64 listed = 0;
    std::vector<double> saves;
    int refused = 0;
    QString note;
    for (auto _ : state) {
        bench::startMemoryCount();
        const double before = bench::peakMegabytes();
        QElapsedTimer clock;
        clock.start();
        std::atomic<bool> stop = false;
        // The saves counted: those begun while the list was still reading.
        std::atomic<bool> listReading = reading == Reading::WithSaves;
        std::mutex lock;
        std::thread other;
        if (otherCopy) {
            other = std::thread([&] {
                Connection cnn;
                cnn.open(path);
                qint64 serial = cnn.scalar(QStringLiteral("select coalesce(max(SNO), 0) from Expense")).toLongLong();
                while (!stop) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    const bool counted = reading == Reading::SavesAlone || listReading;
                    QElapsedTimer save;
                    save.start();
                    try {
                        core::db::Transaction unit(cnn);
                        cnn.execute(QStringLiteral("insert into Expense (SNO, EDate, ExID, Detail, Amount) "
                                                   "values (?, '2025-12-31', 1, 'another copy', 1)"),
                                    {++serial});
                        unit.commit();
                    } catch (const core::db::DbError &) {
                        const std::lock_guard guard(lock);
                        ++refused;
                    }
                    const std::lock_guard guard(lock);
                    if (counted)
                        saves.push_back(double(save.nsecsElapsed()) / 1e6);
                }
                cnn.execute(QStringLiteral("delete from Expense where Detail = 'another copy'"));
            });
        }
        if (reading == Reading::SavesAlone) {
            // The same saves with no list read meanwhile.
            std::this_thread::sleep_for(std::chrono::seconds(3));
        } else {
            button->click();
            window->repaint();
        }
        firstMs = double(clock.nsecsElapsed()) / 1e6;
        while (list->gridModel()->fetching())
            QApplication::processEvents();
        listReading = false;
        allMs = double(clock.nsecsElapsed()) / 1e6;
        peak = bench::peakMegabytes() - before;
        listed = list->gridModel()->rowCount();
        note = list->note();
        if (otherCopy) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            stop = true;
            other.join();
        }
        state.PauseTiming();
        window->findChild<QRadioButton *>(QStringLiteral("Option1"))->click();
        QApplication::processEvents();
        window->findChild<QRadioButton *>(QStringLiteral("Option3"))->click();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["first_rows_ms"] = firstMs;
    state.counters["all_rows_ms"] = allMs;
    state.counters["rows"] = double(listed);
    state.counters["peak_MB"] = peak;
    if (otherCopy && !saves.empty()) {
        std::sort(saves.begin(), saves.end());
        state.counters["saves"] = double(saves.size());
        state.counters["refused"] = refused;
        state.counters["save_median_ms"] = saves[saves.size() / 2];
        state.counters["save_max_ms"] = saves.back();
    }
    if (!note.isEmpty())
        state.SetLabel(note.toStdString());
    registry.unload(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.Cnn.close();
}

} // namespace

int main(int argc, char **argv)
{
    const struct
    {
        const char *name;
        QDate day;
        Part part;
        accounts::CashPeriod choice = accounts::CashPeriod::ThisMonth;
    } cases[] = {
        {"CashBookMonth", QDate(2025, 6, 15), ListAndFigures},
        {"CashBookLastMonth", QDate(2025, 12, 15), ListAndFigures},
        {"CashBookMonthList", QDate(2025, 6, 15), ListOnly},
        {"CashBookMonthFigures", QDate(2025, 6, 15), FiguresOnly},
        {"CashBookLastMonthFigures", QDate(2025, 12, 15), FiguresOnly},
        {"CashBookLastDayFigures", QDate(2025, 12, 15), FiguresOnly, accounts::CashPeriod::Today},
    };
    for (const auto &c : cases)
        benchmark::RegisterBenchmark(c.name, [c](benchmark::State &state) {
            openMonth(state, c.day, c.part, c.choice);
        })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CashBookWindow/June_2025", CashBookWindow, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CashBookWindow/This_Month", CashBookWindow, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CashBookWholeHistory/list_first_rows", WholeHistoryFirstRows)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CashBookWholeHistory/figures", WholeHistoryFigures)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CashBookWholeHistory/figures_months_dropped", WholeHistoryFiguresAfresh)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CashBookWholeHistory/window_open", WholeHistoryWindow, Click::Open)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CashBookWholeHistory/Show_List", WholeHistoryWindow, Click::ShowList)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CashBookWholeHistory/Show_Summary", WholeHistoryWindow, Click::ShowSummary)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CashBookWholeHistory/Show_Summary_after_far_day", WholeHistoryWindow,
                                 Click::ShowSummaryFarDay)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CashBookWholeHistory/list_one_statement", WholeHistoryOneStatement)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("CashBookWholeHistory/list_read_whole", WholeHistoryListRead, Reading::Whole)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("CashBookWholeHistory/list_and_other_copy_saves", WholeHistoryListRead,
                                 Reading::WithSaves)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("CashBookWholeHistory/other_copy_saves_alone", WholeHistoryListRead,
                                 Reading::SavesAlone)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    return bench::runBenchmarks(argc, argv);
}
