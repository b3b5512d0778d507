// The cash book opening a month on the reference database made by lease-seed,
// found through LEASE_BENCH_HOME (the --home given to lease-seed). The
// database is brought to the program's schema first. See docs/PERFORMANCE.md.

#include "accounts/CashBook.h"
#include "core/db/Connection.h"
#include "core/db/Migrations.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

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
// and the two halves of June apart.
enum Part { ListAndFigures, ListOnly, FiguresOnly };

void openMonth(benchmark::State &state, const QDate &day, Part part)
{
    Connection *cnn = referenceDatabase(state);
    if (!cnn)
        return;
    const accounts::Period month = accounts::cashPeriod(accounts::CashPeriod::ThisMonth, day);
    for (auto _ : state) {
        if (part != FiguresOnly)
            benchmark::DoNotOptimize(accounts::cashMovements(*cnn, month).recordCount());
        if (part != ListOnly)
            benchmark::DoNotOptimize(accounts::cashFigures(*cnn, month).closing);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const struct
    {
        const char *name;
        QDate day;
        Part part;
    } cases[] = {
        {"CashBookMonth", QDate(2025, 6, 15), ListAndFigures},
        {"CashBookLastMonth", QDate(2025, 12, 15), ListAndFigures},
        {"CashBookMonthList", QDate(2025, 6, 15), ListOnly},
        {"CashBookMonthFigures", QDate(2025, 6, 15), FiguresOnly},
    };
    for (const auto &c : cases)
        benchmark::RegisterBenchmark(c.name, [c](benchmark::State &state) { openMonth(state, c.day, c.part); })
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
