// Rendering the stock list (rptStock) of 1,000, 10,000 and 100,000 products,
// and the customer list (rptCust) with long names and addresses that wrap
// over several lines: query and binding, paging, the first page as the
// preview shows it, and the whole report from the user's click to its PDF
// file in a fresh process of its own (the preview shown and laid out, then
// saved as PDF), as a user's first report of the day pays it.

#include "BenchSupport.h"

#include "core/db/Migrations.h"
#include "core/Passwords.h"
#include "core/Session.h"
#include "core/Startup.h"
#include "core/ui/Grid.h"
#include "core/ui/WindowRegistry.h"
#include "masterdata/People.h"
#include "reports/ui/ReportActions.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"
#include "reports/ui/ReportWindows.h"
#include "reports/engine/Binding.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/Renderer.h"
#include "reports/layouts/Catalogue.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QTabWidget>
#include <QRadioButton>
#include <QLineEdit>
#include <QCheckBox>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <sys/resource.h>

namespace {

struct Catalogue
{
    QTemporaryDir dir;
    core::db::Connection cnn;
};

// One scratch database per kind and size, filled once by `fill` in one transaction.
core::db::Connection &scratchDatabase(const std::string &kind, int size,
                                      const std::function<void(core::db::Connection &, int)> &fill)
{
    static std::map<std::pair<std::string, int>, std::unique_ptr<Catalogue>> made;
    auto &slot = made[{kind, size}];
    if (!slot) {
        slot = std::make_unique<Catalogue>();
        core::openProgramDatabase(slot->cnn, slot->dir.filePath(QStringLiteral("ZID.db")), QStringLiteral("Admin"),
                               QStringLiteral("bench"));
        core::db::Transaction transaction(slot->cnn);
        fill(slot->cnn, size);
        transaction.commit();
    }
    return slot->cnn;
}

core::db::Connection &catalogue(int products)
{
    return scratchDatabase("products", products, [](core::db::Connection &cnn, int count) {
        for (int c = 1; c <= 20; ++c)
            cnn.execute(QStringLiteral("insert into Company (CMPID, CmpName) values (?, ?)"),
                        {c, QStringLiteral("Maker %1 Motors").arg(c)});
        core::db::Statement product = cnn.prepare(QStringLiteral(
            "insert into Product (SNO, PID, PName, CMPID, CC, mcolor, Remarks) values (?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= count; ++i)
            product.execute({i, 100000 + i, QStringLiteral("Model %1 Deluxe").arg(i), 1 + i % 20,
                             QStringLiteral("%1 CC").arg(70 + (i % 4) * 55), QStringLiteral("Red"),
                             i % 3 ? QString() : QStringLiteral("Alloy wheels")});
    });
}

// Customers whose names and addresses wrap over two and four lines of the
// list's columns.
core::db::Connection &customers(int count)
{
    return scratchDatabase("customers", count, [](core::db::Connection &cnn, int n) {
        core::db::Statement customer = cnn.prepare(QStringLiteral(
            "insert into Customer (CID, Name, Address, Contact, Typ, Balance) values (?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= n; ++i)
            customer.execute({i, QStringLiteral("Muhammad Abdullah Khan Niazi son of Ghulam Rasool %1").arg(i),
                              QStringLiteral("House %1, Street %2, Block C, Gulshan-e-Iqbal, near the old vegetable "
                                             "market, opposite the filling station, Karachi")
                                  .arg(i)
                                  .arg(1 + i % 40),
                              QStringLiteral("0300-%1").arg(1000000 + i),
                              i % 3 ? QStringLiteral("Lease") : QStringLiteral("Cash"), double(i % 7 * 1250)});
    });
}

// The customer window's "Report": every customer by code.
QString customerListSql()
{
    return masterdata::personReportQuery(masterdata::PersonKind::Customer, false);
}

const reports::Layout &stockLayout()
{
    return *reports::findLayout(QStringLiteral("rptStock"));
}

const reports::Layout &customerLayout()
{
    return *reports::findLayout(QStringLiteral("rptCust"));
}

// What the preview does before page 1 shows: query and binding, paging until
// page 1 is complete, then page 1 painted at screen size.
void firstPreviewPage(benchmark::State &state, core::db::Connection &cnn, const reports::Layout &layout,
                      const QString &sql)
{
    QImage screen(900, 1165, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto bound = std::make_shared<const reports::BoundReport>(reports::prepareReport(cnn, layout, sql, true));
        reports::ReportPager pager(bound);
        while (pager.readyPages() < 1)
            pager.step(64);
        QPainter painter(&screen);
        painter.fillRect(screen.rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(900.0 / reports::kPageWidth, 900.0 / reports::kPageWidth);
        reports::paintPage(painter, pager.pages(), 0);
        benchmark::DoNotOptimize(pager.rowsDone());
    }
}

void BM_StockFirstPreviewPage(benchmark::State &state)
{
    firstPreviewPage(state, catalogue(int(state.range(0))), stockLayout(), reports::stockItemsSql());
}

void BM_CustFirstPreviewPage(benchmark::State &state)
{
    firstPreviewPage(state, customers(int(state.range(0))), customerLayout(), customerListSql());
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

void BM_CustPaging(benchmark::State &state)
{
    core::db::Connection &cnn = customers(int(state.range(0)));
    const reports::BoundReport bound = reports::prepareReport(cnn, customerLayout(), customerListSql(), true);
    int pageCount = 0;
    for (auto _ : state) {
        const auto pages = reports::renderReport(bound);
        pageCount = pages->pageCount();
    }
    state.counters["pages"] = pageCount;
}

// ---- From the click to the PDF file, in a fresh process
//
// Each repetition starts this program again as a child ("--report-child"),
// so that fonts, glyph caches and the text measure's advances are cold as in
// a user's process. The child opens the database, then is timed from the
// click: the stock list as the menu's "Stock Items" runs it, the customer
// list as the customer window's "Report" shows it; the preview shows page 1,
// lays out the rest in its slices between events until paging ends, then
// "Save as PDF" writes the file (the file dialog's answer given). It prints
// its milliseconds, wall clock and processor time, on one line.

double processorMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

int reportChild(const QString &kind, const QString &database, const QString &pdf)
{
    core::session().Cnn.open(database);
    reports::registerReportActions();
    const bool stock = kind == QLatin1String("stock");
    const QString layout = stock ? QStringLiteral("rptStock") : QStringLiteral("rptCust");
    QElapsedTimer clock;
    clock.start();
    const double cpuStart = processorMs();
    if (stock)
        core::ui::WindowRegistry::instance().runAction(QStringLiteral("rptStock"));
    else
        reports::ShowReport(layout, customerListSql(), true);
    reports::ReportPreview *preview = reports::findPreview(layout);
    if (!preview)
        return 1;
    const double shown = double(clock.nsecsElapsed()) / 1e6;
    QApplication::processEvents(); // page 1 painted
    const double firstPage = double(clock.nsecsElapsed()) / 1e6;
    const double cpuFirstPage = processorMs();
    while (preview->isPaging())
        QApplication::processEvents();
    const double laidOut = double(clock.nsecsElapsed()) / 1e6;
    const double cpuLaidOut = processorMs();
    if (!preview->saveAsPdf(pdf))
        return 1;
    const double written = double(clock.nsecsElapsed()) / 1e6;
    const double cpuWritten = processorMs();
    // In the order of ChildTimes.
    std::printf("%.3f %.3f %.3f %.3f %.3f %.3f %.3f %d %.3f\n", shown, firstPage, cpuFirstPage - cpuStart, laidOut,
                cpuLaidOut - cpuStart, written - laidOut, cpuWritten - cpuLaidOut, preview->pageCount(),
                double(QFileInfo(pdf).size()) / (1024 * 1024));
    return 0;
}

// What a child reports, in milliseconds from the click: the preview shown,
// page 1 painted, paging ended (each with the processor time to it), then
// the writing of the PDF file alone; and the pages and the file's size.
struct ChildTimes
{
    double shown = 0, firstPage = 0, firstPageCpu = 0, preview = 0, previewCpu = 0, pdf = 0, pdfCpu = 0;
    int pages = 0;
    double fileMB = 0;
    double process = 0; // measured by the parent: the child's start to its end
};

std::optional<ChildTimes> runChild(const QString &kind, const QString &database, const QString &pdf)
{
    QProcess child;
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--report-child"), kind, database, pdf});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    ChildTimes t;
    t.process = double(clock.nsecsElapsed()) / 1e6;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 9)
        return std::nullopt;
    t.shown = fields[0].toDouble();
    t.firstPage = fields[1].toDouble();
    t.firstPageCpu = fields[2].toDouble();
    t.preview = fields[3].toDouble();
    t.previewCpu = fields[4].toDouble();
    t.pdf = fields[5].toDouble();
    t.pdfCpu = fields[6].toDouble();
    t.pages = fields[7].toInt();
    t.fileMB = fields[8].toDouble();
    return t;
}

// One child per iteration; the iteration's time is the click to the PDF
// written. Counters: the least, median and most of each part.
void toPdf(benchmark::State &state, core::db::Connection &cnn, const QString &kind)
{
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("report.pdf"));
    std::vector<double> total, shown, firstPage, firstPageCpu, preview, pdf, previewCpu, pdfCpu, process;
    ChildTimes last;
    for (auto _ : state) {
        const std::optional<ChildTimes> t = runChild(kind, cnn.path(), path);
        if (!t) {
            state.SkipWithError("the report's process failed");
            break;
        }
        state.SetIterationTime((t->preview + t->pdf) / 1000);
        total.push_back(t->preview + t->pdf);
        shown.push_back(t->shown);
        firstPage.push_back(t->firstPage);
        firstPageCpu.push_back(t->firstPageCpu);
        preview.push_back(t->preview);
        pdf.push_back(t->pdf);
        previewCpu.push_back(t->previewCpu);
        pdfCpu.push_back(t->pdfCpu);
        process.push_back(t->process);
        last = *t;
    }
    bench::reportSpread(state, "total", total);
    bench::reportSpread(state, "shown", shown);
    bench::reportSpread(state, "first_page", firstPage);
    bench::reportSpread(state, "first_page_cpu", firstPageCpu);
    bench::reportSpread(state, "preview", preview);
    bench::reportSpread(state, "preview_cpu", previewCpu);
    bench::reportSpread(state, "pdf", pdf);
    bench::reportSpread(state, "pdf_cpu", pdfCpu);
    bench::reportSpread(state, "process", process);
    state.counters["pages"] = last.pages;
    state.counters["file_MB"] = last.fileMB;
}

void BM_StockToPdf(benchmark::State &state)
{
    toPdf(state, catalogue(int(state.range(0))), QStringLiteral("stock"));
}

void BM_CustToPdf(benchmark::State &state)
{
    toPdf(state, customers(int(state.range(0))), QStringLiteral("customers"));
}

// The menu's "Stock Items" opened twice on the same preview, timed until
// every page of the second is laid out: the memory the process takes at its
// peak and keeps then, over what it held before.
void BM_StockPreviewTwice(benchmark::State &state)
{
    core::db::Connection &cnn = catalogue(int(state.range(0)));
    double peak = 0;
    double held = 0;
    int pageCount = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::startMemoryCount();
        const double before = bench::residentMegabytes();
        state.ResumeTiming();
        for (int opening = 0; opening < 2; ++opening)
            reports::ShowReport(cnn, stockLayout(), reports::stockItemsSql(), true);
        // The preview lays out the rest between events: memory is read once
        // every page is laid out, as it stays while the preview is open.
        reports::ReportPreview *preview = reports::findPreview(stockLayout().name);
        while (preview && preview->isPaging())
            QApplication::processEvents();
        state.PauseTiming();
        QApplication::processEvents();
        peak = std::max(peak, bench::peakMegabytes() - before);
        malloc_trim(0);
        held = std::max(held, bench::residentMegabytes() - before);
        pageCount = preview ? preview->pageCount() : 0;
        if (preview)
            preview->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["pages"] = pageCount;
    state.counters["peak_MB"] = peak;
    state.counters["held_MB"] = held;
}

// A report window opened on the reference database as the menu opens it,
// every right given.
QWidget *openReportWindow(const QString &name)
{
    static bool registered = false;
    if (!registered) {
        reports::ui::registerReportsWindows();
        registered = true;
    }
    core::Session &s = core::session();
    if (!s.Cnn.isOpen())
        bench::openReference(s.Cnn);
    s.rights.fill(true);
    return core::ui::WindowRegistry::instance().open(name);
}

// A report window's "Show List" on the reference database
// (LEASE_BENCH_HOME), as the user runs it: the window opened, no criterion
// ticked, "Show List" clicked; timed from the click until the count shows and
// the first rows are painted. The list reads the rest of its rows while the
// program is idle: `all_rows_ms` is the time from the click until the last is
// read (events processed meanwhile), `peak_MB` what the process took at its
// highest over what it held before.
void timeShowList(benchmark::State &state, const QString &windowName,
                  const QString &countLabel = QStringLiteral("Label3"))
{
    if (!bench::haveReference(state))
        return;
    core::ui::WindowRegistry &registry = core::ui::WindowRegistry::instance();
    QWidget *window = openReportWindow(windowName);
    auto *grid = window->findChild<core::FlexGrid *>(QStringLiteral("MSG"));
    auto *count = window->findChild<QLabel *>(countLabel);
    auto *showList = window->findChild<QPushButton *>(QStringLiteral("Command1"));
    QApplication::processEvents();
    QElapsedTimer clock;
    double allRowsMs = 0;
    double peakMB = 0;
    double firstCpuMs = 0;
    double frozenMs = 0;
    for (auto _ : state) {
        grid->setContents({}, std::vector<QString>{}); // the last list's rows gone first
        count->setText(QString());
        bench::startMemoryCount();
        const double before = bench::residentMegabytes();
        const double cpuBefore = bench::threadCpuMs();
        clock.start();
        showList->click();
        window->repaint();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        firstCpuMs = bench::threadCpuMs() - cpuBefore;
        // The longest a click waited while the rest was read.
        const bench::FreezeWatch freezes;
        while (grid->gridModel()->fetching())
            QApplication::processEvents();
        frozenMs = freezes.longestMs();
        allRowsMs = double(clock.nsecsElapsed()) / 1e6;
        peakMB = bench::peakMegabytes() - before;
    }
    state.counters["all_rows_ms"] = allRowsMs;
    state.counters["frozen_max_ms"] = frozenMs;
    state.counters["peak_MB"] = peakMB;
    state.counters["first_cpu_ms"] = firstCpuMs;
    state.SetLabel(count->text().toStdString());
    registry.unload(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// The report section's lists at ten times, clicked as the clerk clicks
// them: Stock's "All Available", the Defaulters tab, and Sale's Show with
// "Chassis No" ticked and "000" typed. Timed from the click until the first
// rows are painted; `all_rows_ms` until the last row is read (the program's
// events running meanwhile), and `frozen_max_ms` the longest the program let
// no event through while it read them (a 10 ms timer's longest gap: how late
// a click of the clerk's is answered).
void BM_ReportSectionList(benchmark::State &state, const char *list)
{
    if (!bench::haveReference(state))
        return;
    core::ui::WindowRegistry &registry = core::ui::WindowRegistry::instance();
    QWidget *window = openReportWindow(QStringLiteral("frmReport"));
    const QString which = QString::fromLatin1(list);
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("SST"));
    const bool stock = which.startsWith(QLatin1String("stock"));
    const char *gridName = stock ? "MSS" : which == QLatin1String("defaulters") ? "MSD" : "MSSL";
    auto *grid = window->findChild<core::FlexGrid *>(QString::fromLatin1(gridName));
    if (which == QLatin1String("sale_000")) {
        tabs->setCurrentIndex(2);
        window->findChild<QCheckBox *>(QStringLiteral("Check3"))->click();
        window->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("000"));
    }
    QApplication::processEvents();
    while (grid->gridModel()->fetching())
        QApplication::processEvents();
    QElapsedTimer clock;
    double allRowsMs = 0;
    double frozenMs = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        grid->setContents({}, std::vector<QString>{});
        if (which == QLatin1String("defaulters"))
            tabs->setCurrentIndex(0);
        QApplication::processEvents();
        clock.start();
        if (which == QLatin1String("stock"))
            window->findChild<QRadioButton *>(QStringLiteral("Option1"))->click();
        else if (which == QLatin1String("stock_company")) {
            // "Company", then the last maker of the list chosen.
            window->findChild<QRadioButton *>(QStringLiteral("Option1"))->click();
            while (grid->gridModel()->fetching())
                QApplication::processEvents();
            grid->setContents({}, std::vector<QString>{});
            clock.start();
            window->findChild<QRadioButton *>(QStringLiteral("Option2"))->click();
            auto *makers = window->findChild<QComboBox *>(QStringLiteral("Combo1"));
            makers->setCurrentIndex(makers->count() - 1);
        }
        else if (which == QLatin1String("defaulters"))
            tabs->setCurrentIndex(1);
        else
            window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        window->repaint();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        const bench::FreezeWatch freezes;
        while (grid->gridModel()->fetching())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        frozenMs = freezes.longestMs();
        allRowsMs = double(clock.nsecsElapsed()) / 1e6;
        rows = grid->rows() - grid->fixedRows();
    }
    state.counters["all_rows_ms"] = allRowsMs;
    state.counters["frozen_max_ms"] = frozenMs;
    state.counters["rows"] = double(rows);
    registry.unload(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// "Sale Report" (frmSale): every lease.
void BM_SaleReportWindow(benchmark::State &state)
{
    timeShowList(state, QStringLiteral("frmSale"));
}

// "Purchase Report" (frmPurchRep): every unit bought, detailed; the units
// line shows with the list.
void BM_PurchaseReportWindow(benchmark::State &state)
{
    timeShowList(state, QStringLiteral("frmPurchRep"), QStringLiteral("Label8"));
}

// "Sale and Profit Report" (frmSaleProfit): every unit sold on an invoice.
void BM_SaleProfitWindow(benchmark::State &state)
{
    timeShowList(state, QStringLiteral("frmSaleProfit"));
}

} // namespace

BENCHMARK(BM_SaleProfitWindow)->Name("SaleProfitWindow/every_sale")->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PurchaseReportWindow)->Name("PurchaseReportWindow/every_purchase")->UseManualTime()->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaleReportWindow)->Name("SaleReportWindow/every_lease")->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReportSectionList, stock, "stock")->Name("ReportSectionList/stock_all")->UseManualTime()
    ->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReportSectionList, stock_company, "stock_company")->Name("ReportSectionList/stock_one_maker")
    ->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReportSectionList, defaulters, "defaulters")->Name("ReportSectionList/defaulters")
    ->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReportSectionList, sale_000, "sale_000")->Name("ReportSectionList/sale_chassis_000")
    ->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockPreviewTwice)->Arg(350000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_StockFirstPreviewPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockQueryAndBind)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockPaging)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockToPdf)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(5);
BENCHMARK(BM_CustFirstPreviewPage)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustPaging)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CustToPdf)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(5);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--report-child") == 0)
        return reportChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                           QString::fromLocal8Bit(argv[4]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
