// Writing a list grid of 100,000 rows and ten columns (the lease sale list's
// shape: row number, dates, names, chassis and engine numbers, amounts) to a
// workbook file.

#include "core/ui/Grid.h"
#include "reports/ui/FlexExcel.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void fill(core::GridModel &grid, int rows)
{
    const QStringList header = {QStringLiteral("S.NO"),    QStringLiteral("Dat"),     QStringLiteral("Name"),
                                QStringLiteral("Address"), QStringLiteral("PName"),   QStringLiteral("ChasisNo"),
                                QStringLiteral("EngineNo"), QStringLiteral("Price"), QStringLiteral("Advance"),
                                QStringLiteral("Balance")};
    std::vector<QString> body;
    body.reserve(size_t(rows) * 10);
    for (int i = 1; i <= rows; ++i) {
        body.push_back(QString::number(i));
        body.push_back(QStringLiteral("05-Mar-2026"));
        body.push_back(QStringLiteral("Customer %1").arg(i));
        body.push_back(QStringLiteral("House %1, Street %2, Lahore").arg(i).arg(i % 40));
        body.push_back(QStringLiteral("CD 70 Deluxe"));
        body.push_back(QStringLiteral("KZ70-%1").arg(i, 7, 10, QLatin1Char('0')));
        body.push_back(QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
        body.push_back(QStringLiteral("95,000.00"));
        body.push_back(QString::number(20000 + i % 500));
        body.push_back(QStringLiteral("%1.50").arg(75000 - i % 500));
    }
    grid.setContents(header, std::move(body));
}

void BM_ExportGrid(benchmark::State &state)
{
    core::GridModel grid;
    fill(grid, int(state.range(0)));
    const reports::SheetSource sheet = reports::ui::sheetOf(grid);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.xlsx"));
    for (auto _ : state) {
        const QString error = reports::writeGridWorkbook(path, sheet, {.textColumns = {5, 6}});
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExportGrid)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
