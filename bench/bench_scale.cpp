// Benchmarks at ten times the reference data: emptying a grid from the top,
// the searches the windows run by chassis, engine and identity-card number
// (p99 over random keys), and the list window opening on 100,000 and 1,000,000
// rows (time, and the memory it takes at its peak and keeps).
//
// The lookups and the 100,000-row window run on the database of lease-seed
// found through LEASE_BENCH_HOME; the million-row window builds its own in a
// temporary folder. See docs/PERFORMANCE.md.

#include "BenchSupport.h"

#include "core/ui/Grid.h"
#include "core/Passwords.h"
#include "core/Session.h"
#include "core/Startup.h"
#include "core/db/Connection.h"
#include "core/db/Migrations.h"
#include "core/ui/AdminWindows.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/frmGrid.h"
#include "core/LikeSearch.h"
#include "leasing/LeaseLookups.h"
#include "leasing/SoldUnits.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

#include <time.h>

namespace {

using core::db::Connection;

using bench::haveReference;
using bench::peakMegabytes;
using bench::referenceDatabase;
using bench::referenceHome;
using bench::residentMegabytes;

// Destroys what was closed.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// ---- Emptying a grid of document lines from the top, one row at a time

void BM_GridRemovalFromTop(benchmark::State &state)
{
    const int rows = int(state.range(0));
    core::FlexGrid grid;
    grid.resize(1000, 700);
    grid.show();
    const QStringList header{"S.No", "Code", "Product", "Cost", "Sale", "Model", "Chassis", "Engine"};
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<QString> body;
        body.reserve(size_t(rows) * size_t(header.size()));
        for (int r = 1; r <= rows; ++r) {
            body.insert(body.end(), {QString::number(r), QString::number(100 + r % 120), QStringLiteral("Model %1").arg(r % 120),
                                     QStringLiteral("125000"), QStringLiteral("139500"), QStringLiteral("2024"),
                                     QStringLiteral("CH%1").arg(r, 9, 10, QLatin1Char('0')),
                                     QStringLiteral("EN%1").arg(r, 9, 10, QLatin1Char('0'))});
        }
        grid.setContents(header, std::move(body));
        QApplication::processEvents();
        state.ResumeTiming();
        while (grid.rows() > 1)
            grid.removeItem(1);
        QApplication::processEvents();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_GridRemovalFromTop)->Name("GridRemoval/from_top")->Arg(80000)->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// ---- The searches the windows run by chassis, engine and identity-card number

// One search as a window runs it: the statement built from the typed text
// (for the sold-unit search by chassis and engine that asks the index of the
// sold units' numbers first), prepared, and every row read, as FillGrid reads
// them. `keys` lists values of the reference data; `typed` makes the text a
// user types from one of them.
struct Search
{
    const char *name;
    const char *keys;
    std::function<QString(const QString &)> typed;
    std::function<leasing::Query(Connection &, const QString &)> query;
    int iterations;
};

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

QString lastSix(const QString &number)
{
    return number.right(6);
}

QString whole(const QString &number)
{
    return number;
}

// The search the sold-unit window ran before the index: every sale read
// through UnionSale.
leasing::Query plainContains(const char *column, const QString &text)
{
    const QString c = QLatin1String(column);
    return {QStringLiteral("select * from UnionSale where ") + core::likeContains(c) + QStringLiteral(" order by ") + c,
            {core::containsPattern(text.trimmed())}};
}

const Search kSearches[] = {
    {"lease_stock_by_chassis", "select ChassisNo from Purchase where Qty > 0 and ChassisNo is not null", whole,
     [](Connection &, const QString &t) { return leasing::stockSearch(leasing::ByChassis, t); }, 2000},
    {"lease_stock_by_engine", "select engineNo from Purchase where Qty > 0 and engineNo is not null", whole,
     [](Connection &, const QString &t) { return leasing::stockSearch(leasing::ByEngine, t); }, 2000},
    {"sold_by_chassis", "select ChassisNo from UnionSale where ChassisNo is not null", lastSix,
     [](Connection &cnn, const QString &t) { return leasing::soldUnitSearch(cnn, leasing::ByChassisNo, t); }, 2000},
    {"sold_by_engine", "select EngineNo from UnionSale where EngineNo is not null", lastSix,
     [](Connection &cnn, const QString &t) { return leasing::soldUnitSearch(cnn, leasing::ByEngineNo, t); }, 2000},
    {"sold_by_cnic", "select CNIC from UnionSale where CNIC is not null", whole,
     [](Connection &cnn, const QString &t) { return leasing::soldUnitSearch(cnn, leasing::ByCnic, t); }, 2000},
    {"sold_by_chassis_without_index", "select ChassisNo from UnionSale where ChassisNo is not null", lastSix,
     [](Connection &, const QString &t) { return plainContains("ChassisNo", t); }, 20},
    {"sold_by_engine_without_index", "select EngineNo from UnionSale where EngineNo is not null", lastSix,
     [](Connection &, const QString &t) { return plainContains("EngineNo", t); }, 20},
};

void runSearch(benchmark::State &state, const Search &search)
{
    if (!haveReference(state))
        return;
    Connection &cnn = referenceDatabase();
    QStringList keys;
    {
        core::db::Statement all = cnn.prepare(QString::fromLatin1(search.keys));
        while (all.step())
            keys << all.value(0).toString();
    }
    if (keys.isEmpty()) {
        state.SkipWithError("no keys to search for");
        return;
    }
    std::mt19937 random(11);
    std::vector<double> times;
    std::vector<double> cpuTimes;
    double rows = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        const QString text = search.typed(keys.at(qsizetype(random() % unsigned(keys.size()))));
        const double cpuStart = threadCpuSeconds();
        clock.start();
        const leasing::Query q = search.query(cnn, text);
        core::db::Statement statement = cnn.prepare(q.sql);
        statement.bindAll(q.params);
        int found = 0;
        while (statement.step()) {
            benchmark::DoNotOptimize(statement.value(0));
            ++found;
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        cpuTimes.push_back(threadCpuSeconds() - cpuStart);
        state.SetIterationTime(seconds);
        times.push_back(seconds);
        rows += found;
    }
    std::sort(times.begin(), times.end());
    std::sort(cpuTimes.begin(), cpuTimes.end());
    // The processor time of the same searches: on a busy machine the wall
    // clock's tail is mostly waiting for a processor.
    state.counters["cpu_p99_ms"] = cpuTimes[std::min(cpuTimes.size() - 1, cpuTimes.size() * 99 / 100)] * 1000;
    state.counters["p50_ms"] = times[times.size() / 2] * 1000;
    state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)] * 1000;
    state.counters["max_ms"] = times.back() * 1000;
    state.counters["rows_each"] = rows / double(times.size());
    state.counters["keys"] = double(keys.size());
}

const int kSearchesRegistered = [] {
    for (const Search &search : kSearches) {
        benchmark::RegisterBenchmark((std::string("Lookup/") + search.name).c_str(),
                                     [&search](benchmark::State &state) { runSearch(state, search); })
            ->UseManualTime()
            ->Iterations(search.iterations)
            ->Unit(benchmark::kMicrosecond);
    }
    return 0;
}();

// ---- The list window ("Show in Grid") opening on many rows

const QString kUnits =
    QStringLiteral("select PDID, PID, PName, Cost, Sale, ModelNo, ChassisNo, engineNo from Purchase order by PDID");

QTemporaryDir &scratchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// A database of its own with a million units.
QString millionUnits()
{
    static QString path;
    if (path.isEmpty()) {
        path = scratchFolder().path() + QStringLiteral("/million/ZID.db");
        Connection cnn;
        core::openProgramDatabase(cnn, path, QStringLiteral("Admin"), QStringLiteral("bench"));
        core::db::Transaction transaction(cnn);
        core::db::Statement insert = cnn.prepare(QStringLiteral(
            "insert into Purchase (SNO, PID, PDID, PName, Cost, Qty, Sale, GDID, ModelNo, ChassisNo, engineNo, CRD) "
            "values (?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= 1000000; ++i) {
            const int product = 1 + i % 120;
            insert.execute({1 + i % 5, product, i, QStringLiteral("Model %1 Deluxe").arg(product),
                            95000.0 + product * 250, 109500.0 + product * 275, 1 + i % 8,
                            QString::number(2021 + i % 5), QStringLiteral("CH%1").arg(i, 10, 10, QLatin1Char('0')),
                            QStringLiteral("EN%1").arg(i, 10, 10, QLatin1Char('0')), 1 + i / 5});
        }
        transaction.commit();
    }
    return path;
}

// The SQL console as the administrator opens it: the window, its password
// typed and Enter pressed, then the console shown.
QWidget *unlockedConsole()
{
    core::ui::WindowRegistry &registry = core::ui::WindowRegistry::instance();
    QWidget *setting = registry.open(QStringLiteral("frmSetting"));
    auto *password = setting->findChild<QLineEdit *>(QStringLiteral("TextPassword"));
    auto *console = setting->findChild<QWidget *>(QStringLiteral("FrameConsole"));
    password->setText(QStringLiteral("Qerlo"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(password, &press);
    QApplication::sendEvent(password, &release);
    QElapsedTimer wait;
    wait.start();
    while (!console->isVisible() && wait.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return console->isVisible() ? setting : nullptr;
}

// The list window opened the way the console's "Show in Grid" opens it, the
// statement typed into the console. Timed from the click until every row is
// in the grid (read while the program is idle, as the user would wait for
// the scroll bar to settle); first_paint_ms is the click to the window
// painted with its first rows. Memory is the process's resident size with
// the window open and every row read (rss_MB), what it held before the
// first click with the console open (start_MB), and the first over the
// second (over_start_MB); peak_MB is the high-water mark over the run.
void BM_GridWindow(benchmark::State &state)
{
    const int rows = int(state.range(0));
    QString database;
    if (rows <= 100000) {
        if (!haveReference(state))
            return;
        database = referenceHome() + QStringLiteral("/Data/ZID.db");
    } else {
        database = millionUnits();
    }
    static bool registered = false;
    if (!registered) {
        core::ui::registerAdminWindows();
        registered = true;
    }
    core::Session &s = core::session();
    s.Cnn.open(database);
    s.AdminPass = core::passwords::hash(QStringLiteral("Qerlo"));
    core::ui::WindowRegistry &registry = core::ui::WindowRegistry::instance();
    QWidget *setting = unlockedConsole();
    if (!setting) {
        state.SkipWithError("the console did not open");
        return;
    }
    setting->findChild<QLineEdit *>(QStringLiteral("Text5"))->setText(kUnits);
    auto *showInGrid = setting->findChild<QPushButton *>(QStringLiteral("Command5"));
    settle();
    bench::startMemoryCount();
    const double start = residentMegabytes();
    double rss = 0;
    double firstPaint = 0;
    int shown = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        showInGrid->click();
        QWidget *window = registry.loaded(QStringLiteral("frmGrid"));
        window->repaint();
        firstPaint = std::max(firstPaint, double(clock.nsecsElapsed()) / 1e6);
        auto *grid = window->findChild<core::FlexGrid *>(QStringLiteral("GRD"));
        while (grid->gridModel()->fetching())
            QApplication::processEvents();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        rss = std::max(rss, residentMegabytes());
        shown = grid->rows() - 1;
        registry.unload(window);
        settle();
    }
    const double peak = peakMegabytes();
    registry.unload(setting);
    settle();
    s.Cnn.close();
    state.counters["rows"] = shown;
    state.counters["first_paint_ms"] = firstPaint;
    state.counters["start_MB"] = start;
    state.counters["rss_MB"] = rss;
    state.counters["over_start_MB"] = rss - start;
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_GridWindow)->Name("GridWindow")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
    ->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
