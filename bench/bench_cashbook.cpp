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

#include <cmath>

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
    return bench::runBenchmarks(argc, argv);
}
