// Rendering the stock list (rptStock) of 1,000, 10,000 and 100,000 products:
// query and binding, paging, the first page as the preview draws it, and the
// whole report written to PDF.

#include "core/db/Migrations.h"
#include "core/Passwords.h"
#include "reports/ui/ReportActions.h"
#include "reports/engine/Binding.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/Renderer.h"
#include "reports/layouts/Catalogue.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

struct Catalogue
{
    QTemporaryDir dir;
    core::db::Connection cnn;
};

// One database per size, filled once.
core::db::Connection &catalogue(int products)
{
    static std::map<int, std::unique_ptr<Catalogue>> made;
    auto &slot = made[products];
    if (!slot) {
        slot = std::make_unique<Catalogue>();
        core::passwords::useFastHashing(true);
        core::db::openDatabase(slot->cnn, slot->dir.filePath(QStringLiteral("ZID.db")), QStringLiteral("Admin"),
                               QStringLiteral("bench"));
        core::db::Transaction transaction(slot->cnn);
        for (int c = 1; c <= 20; ++c)
            slot->cnn.execute(QStringLiteral("insert into Company (CMPID, CmpName) values (?, ?)"),
                              {c, QStringLiteral("Maker %1 Motors").arg(c)});
        core::db::Statement product = slot->cnn.prepare(QStringLiteral(
            "insert into Product (SNO, PID, PName, CMPID, CC, mcolor, Remarks) values (?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= products; ++i)
            product.execute({i, 100000 + i, QStringLiteral("Model %1 Deluxe").arg(i), 1 + i % 20,
                             QStringLiteral("%1 CC").arg(70 + (i % 4) * 55), QStringLiteral("Red"),
                             i % 3 ? QString() : QStringLiteral("Alloy wheels")});
        transaction.commit();
    }
    return slot->cnn;
}

const reports::Layout &stockLayout()
{
    return *reports::findLayout(QStringLiteral("rptStock"));
}

// What the preview needs before it can show page 1: query, binding and paging,
// then the first page painted at screen size.
void BM_StockFirstPreviewPage(benchmark::State &state)
{
    core::db::Connection &cnn = catalogue(int(state.range(0)));
    QImage screen(900, 1165, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const reports::BoundReport bound =
            reports::prepareReport(cnn, stockLayout(), reports::stockItemsSql(), true);
        const auto pages = reports::renderReport(bound);
        QPainter painter(&screen);
        painter.fillRect(screen.rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(900.0 / reports::kPageWidth, 900.0 / reports::kPageWidth);
        reports::paintPage(painter, *pages, 0);
        benchmark::DoNotOptimize(pages->pageCount());
    }
}

// The two steps before painting, apart: query and binding, then paging.
void BM_StockQueryAndBind(benchmark::State &state)
{
    core::db::Connection &cnn = catalogue(int(state.range(0)));
    for (auto _ : state) {
        const reports::BoundReport bound =
            reports::prepareReport(cnn, stockLayout(), reports::stockItemsSql(), true);
        benchmark::DoNotOptimize(bound.rows.recordCount());
    }
}

void BM_StockPaging(benchmark::State &state)
{
    core::db::Connection &cnn = catalogue(int(state.range(0)));
    const reports::BoundReport bound = reports::prepareReport(cnn, stockLayout(), reports::stockItemsSql(), true);
    for (auto _ : state) {
        const auto pages = reports::renderReport(bound);
        benchmark::DoNotOptimize(pages->pageCount());
    }
}

// The whole report from query to PDF file.
void BM_StockToPdf(benchmark::State &state)
{
    core::db::Connection &cnn = catalogue(int(state.range(0)));
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("stock.pdf"));
    int pageCount = 0;
    for (auto _ : state) {
        const reports::BoundReport bound =
            reports::prepareReport(cnn, stockLayout(), reports::stockItemsSql(), true);
        const auto pages = reports::renderReport(bound);
        pageCount = pages->pageCount();
        if (!reports::writePdf(*pages, path))
            state.SkipWithError("the PDF could not be written");
    }
    state.counters["pages"] = pageCount;
}

} // namespace

BENCHMARK(BM_StockFirstPreviewPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockQueryAndBind)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockPaging)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockToPdf)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
