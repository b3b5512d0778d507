// The sold-unit search by chassis and engine number on the database of
// lease-seed (LEASE_BENCH_HOME), as the user meets it: the statement the
// window builds from the typed text, filled into a grid with FillGrid and
// every row read (the window counts them), timed together. What is typed:
// whole numbers of sold units, fragments of 3 to 8 characters from random
// places of them, texts that nearly every number holds, and nothing (every
// sold unit). The window itself is driven too: the text typed into
// "Search Product sold" and Enter pressed. See docs/PERFORMANCE.md.

#include "BenchSupport.h"

#include "core/Session.h"
#include "core/db/WideCache.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/WindowRegistry.h"
#include "leasing/SoldUnits.h"
#include "leasing/ui/LeasingWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using core::db::Connection;

struct Timed
{
    double ms = 0;
    int rows = 0;
};

// The window's whole path for one text (frmSPS::search): the cache widened,
// the search, the grid filled, every row read.
Timed searchAndFill(Connection &cnn, core::FlexGrid &grid, int option, const QString &text)
{
    QElapsedTimer clock;
    clock.start();
    core::db::WideCache wide(cnn);
    const leasing::Query q = leasing::soldUnitSearch(cnn, option, text);
    core::FillGrid(cnn, q.sql, grid, q.params);
    const int rows = grid.rows() - grid.fixedRows();
    return {double(clock.nsecsElapsed()) / 1e6, rows};
}

const QStringList &soldNumbers(Connection &cnn, int option)
{
    static QStringList numbers[2];
    QStringList &list = numbers[option == leasing::ByChassisNo ? 0 : 1];
    if (list.isEmpty()) {
        core::db::Statement all = cnn.prepare(
            option == leasing::ByChassisNo ? QStringLiteral("select ChassisNo from UnionSale where ChassisNo <> ''")
                                           : QStringLiteral("select EngineNo from UnionSale where EngineNo <> ''"));
        while (all.step())
            list << all.value(0).toString();
    }
    return list;
}

double percentile(std::vector<double> times, int p)
{
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, times.size() * size_t(p) / 100)];
}

// Random sold numbers typed whole (fragment false) or as a fragment of 3 to 8
// characters from a random place (seed 11). Reports p50/p99/max of all, and
// of the texts by how many units they list: up to 1,000, up to 100,000, more.
void BM_SoldUnitSearch(benchmark::State &state, int option, bool fragment)
{
    if (!bench::haveReference(state))
        return;
    Connection &cnn = bench::referenceDatabase();
    const QStringList &numbers = soldNumbers(cnn, option);
    core::FlexGrid grid;
    std::mt19937 random(11);
    std::vector<double> all, few, many, most;
    double rows = 0;
    Timed slowest;
    QString slowestText;
    for (auto _ : state) {
        const QString number = numbers.at(qsizetype(random() % unsigned(numbers.size())));
        QString text = number;
        if (fragment) {
            const int length = std::min<int>(int(number.size()), 3 + int(random() % 6));
            const int start = int(random() % unsigned(number.size() - length + 1));
            text = number.mid(start, length);
        }
        const Timed t = searchAndFill(cnn, grid, option, text);
        state.SetIterationTime(t.ms / 1000);
        all.push_back(t.ms);
        (t.rows <= 1000 ? few : t.rows <= 100000 ? many : most).push_back(t.ms);
        rows += t.rows;
        if (t.ms > slowest.ms) {
            slowest = t;
            slowestText = text;
        }
    }
    state.SetLabel(QStringLiteral("slowest \"%1\" %2 rows").arg(slowestText).arg(slowest.rows).toStdString());
    state.counters["p50_ms"] = percentile(all, 50);
    state.counters["p99_ms"] = percentile(all, 99);
    state.counters["max_ms"] = percentile(all, 100);
    state.counters["upto1k_n"] = double(few.size());
    state.counters["upto1k_p99_ms"] = percentile(few, 99);
    state.counters["upto100k_n"] = double(many.size());
    state.counters["upto100k_p50_ms"] = percentile(many, 50);
    state.counters["upto100k_max_ms"] = percentile(many, 100);
    state.counters["over100k_n"] = double(most.size());
    state.counters["over100k_max_ms"] = percentile(most, 100);
    state.counters["rows_each"] = rows / double(std::max<size_t>(all.size(), 1));
}
BENCHMARK_CAPTURE(BM_SoldUnitSearch, whole_chassis, int(leasing::ByChassisNo), false)
    ->Name("SoldUnits/whole_chassis")
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoldUnitSearch, whole_engine, int(leasing::ByEngineNo), false)
    ->Name("SoldUnits/whole_engine")
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoldUnitSearch, fragment_chassis, int(leasing::ByChassisNo), true)
    ->Name("SoldUnits/fragment_chassis")
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoldUnitSearch, fragment_engine, int(leasing::ByEngineNo), true)
    ->Name("SoldUnits/fragment_engine")
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// One fixed text: "" lists every sold unit.
void BM_SoldUnitText(benchmark::State &state, const char *text)
{
    if (!bench::haveReference(state))
        return;
    Connection &cnn = bench::referenceDatabase();
    core::FlexGrid grid;
    int rows = 0;
    for (auto _ : state) {
        const Timed t = searchAndFill(cnn, grid, leasing::ByChassisNo, QString::fromLatin1(text));
        state.SetIterationTime(t.ms / 1000);
        rows = t.rows;
    }
    state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(BM_SoldUnitText, every, "")
    ->Name("SoldUnits/every_unit")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoldUnitText, CH0, "CH0")
    ->Name("SoldUnits/text_CH0")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoldUnitText, H00, "H00")
    ->Name("SoldUnits/text_H00")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoldUnitText, 000, "000")
    ->Name("SoldUnits/text_000")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoldUnitText, CH001, "CH001")
    ->Name("SoldUnits/text_CH001")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// "Search Product sold" as a user works it: "Chasis #" clicked, the text
// typed, Enter pressed; timed from the Enter until the window shows the
// count of every row and its first rows are painted. The list reads the
// rest of its rows while the program is idle: `all_rows_ms` is the time
// from the Enter until the last is read (events processed meanwhile), and
// `peak_MB` the memory the process took over what it held before, at its
// highest, for the last search; `frozen_max_ms` the longest a click waited
// while the rest was read (bench::FreezeWatch). The texts: "000", "CH001" (what every
// number of a run of units begins with), a whole chassis number, and texts
// shorter than the index serves: "CH" (every sold unit) and "12".
void BM_SoldUnitWindow(benchmark::State &state, const char *typed)
{
    if (!bench::haveReference(state))
        return;
    static bool registered = false;
    if (!registered) {
        leasing::ui::registerLeasingWindows();
        registered = true;
    }
    core::Session &s = core::session();
    if (!s.Cnn.isOpen())
        bench::openReference(s.Cnn);
    s.rights.fill(true);
    QString text = QString::fromLatin1(typed);
    if (text.isEmpty()) {
        const QStringList &numbers = soldNumbers(s.Cnn, leasing::ByChassisNo);
        text = numbers.at(numbers.size() / 2);
    }
    core::ui::WindowRegistry &registry = core::ui::WindowRegistry::instance();
    QWidget *window = registry.open(QStringLiteral("frmSPS"));
    window->findChild<QRadioButton *>(QStringLiteral("Opt_6"))->click();
    auto *box = window->findChild<QLineEdit *>(QStringLiteral("Text1"));
    auto *count = window->findChild<QLabel *>(QStringLiteral("Label2"));
    auto *grid = window->findChild<core::FlexGrid *>(QStringLiteral("MSS"));
    QApplication::processEvents();
    QElapsedTimer clock;
    double allRowsMs = 0;
    double peakMB = 0;
    double firstCpuMs = 0;
    double frozenMs = 0;
    for (auto _ : state) {
        grid->setContents({}, std::vector<QString>{}); // the last search's rows gone first
        bench::startMemoryCount();
        const double before = bench::residentMegabytes();
        box->clear();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
        count->setText(QString());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        const double cpuBefore = bench::threadCpuMs();
        clock.start();
        QApplication::sendEvent(box, &enter);
        while (count->text().isEmpty())
            QApplication::processEvents();
        window->repaint();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        firstCpuMs = bench::threadCpuMs() - cpuBefore;
        const bench::FreezeWatch freezes;
        while (grid->gridModel()->fetching())
            QApplication::processEvents();
        frozenMs = freezes.longestMs();
        allRowsMs = double(clock.nsecsElapsed()) / 1e6;
        peakMB = bench::peakMegabytes() - before;
    }
    state.counters["all_rows_ms"] = allRowsMs;
    state.counters["peak_MB"] = peakMB;
    state.counters["first_cpu_ms"] = firstCpuMs;
    state.counters["frozen_max_ms"] = frozenMs;
    state.SetLabel(QStringLiteral("\"%1\" %2").arg(text, count->text()).toStdString());
    registry.unload(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}
BENCHMARK_CAPTURE(BM_SoldUnitWindow, 000, "000")
    ->Name("SoldUnitWindow/000")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoldUnitWindow, CH001, "CH001")
    ->Name("SoldUnitWindow/CH001")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoldUnitWindow, CH, "CH")
    ->Name("SoldUnitWindow/CH")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoldUnitWindow, 12, "12")
    ->Name("SoldUnitWindow/12")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoldUnitWindow, whole, "")
    ->Name("SoldUnitWindow/whole_chassis")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
