// Long prints through the windows' own buttons, on a copy of a reference
// database: the cash book's "Print Report" over 01-Jan-2020..30-Dec-2026, the
// purchase report and the sale report of every row, the defaulters report,
// the customer window's "Report" and the menu's "Stock Amount Details".
//
//   build/bench/bench_prints HOME [report...]
//
// HOME holds Data/ZID.db (a copy: brought to this build's schema first, as the
// program's start does; nothing else is written). Each report runs in a
// fresh process of its own, so caches are cold and memory counts start
// clean. The child clicks the button and reports, from the click: the
// preview shown with page 1 painted; the peak resident memory (VmHWM) until
// then and until every page is laid out (the preview left to page between
// events, as it does while the clerk reads page 1; three minutes at most),
// the pages laid out and the time that took; the longest pass of the event
// loop meanwhile (the longest the window went without answering: a slice of
// paging, or a late step such as a footer's totals); the resident memory with
// the preview still open, and after it is closed and destroyed, each over
// what the process held before the click.

#include "BenchSupport.h"

#include "accounts/ui/AccountsWindows.h"
#include "core/Session.h"
#include "core/db/Migrations.h"
#include "core/ui/MessageService.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/kit/DateBox.h"
#include "masterdata/ui/MasterdataWindows.h"
#include "reports/ui/ReportActions.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ReportWindows.h"
#include "reports/ui/ShowReport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

struct Print
{
    const char *name;
    const char *layout;
    // Opens the window and clicks; returns the window (nullptr: a menu action).
    std::function<QWidget *(core::ui::WindowRegistry &)> click;
};

QPushButton *button(QWidget *window, const char *name)
{
    return window->findChild<QPushButton *>(QString::fromLatin1(name));
}

const Print kPrints[] = {
    {"cashbook", "rptCashTransaction",
     [](core::ui::WindowRegistry &registry) {
         QWidget *window = registry.open(QStringLiteral("frmCashTr"));
         window->findChild<QTabWidget *>(QStringLiteral("SST"))->setCurrentIndex(1);
         QApplication::processEvents();
         window->findChild<QRadioButton *>(QStringLiteral("Option3"))->click();
         window->findChild<core::ui::kit::DateBox *>(QStringLiteral("DTP1"))->setValue(QDate(2020, 1, 1));
         window->findChild<core::ui::kit::DateBox *>(QStringLiteral("DtP2"))->setValue(QDate(2026, 12, 30));
         QApplication::processEvents();
         return window;
     }},
    {"purchase", "rptPurchRep", [](core::ui::WindowRegistry &registry) { return registry.open(QStringLiteral("frmPurchRep")); }},
    {"saleprofit", "rptSaleprofit",
     [](core::ui::WindowRegistry &registry) { return registry.open(QStringLiteral("frmSaleProfit")); }},
    {"sale", "rptSaleDet", [](core::ui::WindowRegistry &registry) { return registry.open(QStringLiteral("frmReport")); }},
    {"defaulters", "rptDefaulter", [](core::ui::WindowRegistry &registry) { return registry.open(QStringLiteral("frmReport")); }},
    {"customers", "rptCust", [](core::ui::WindowRegistry &registry) { return registry.open(QStringLiteral("frmCustomerEntry")); }},
    {"stockamount", "rptStockAmt", [](core::ui::WindowRegistry &) { return static_cast<QWidget *>(nullptr); }},
};

const char *buttonOf(const QString &name)
{
    if (name == QLatin1String("cashbook"))
        return "Command6";
    if (name == QLatin1String("purchase") || name == QLatin1String("saleprofit"))
        return "Command2";
    if (name == QLatin1String("sale"))
        return "Command2";
    if (name == QLatin1String("defaulters"))
        return "Command4";
    if (name == QLatin1String("customers"))
        return "Command6";
    return nullptr;
}

constexpr int kPagingSeconds = 180;

int child(const QString &name, const QString &home)
{
    const core::ScopedMessageRecorder boxes; // a box would wait for a click
    core::session().Cnn.open(home + QStringLiteral("/Data/ZID.db"));
    // As the program's start does: a copy made by an older build gets the
    // schema (and indexes) of this one before the click.
    core::db::migrate(core::session().Cnn);
    // The seed's first user, who may print every report.
    core::session().UserName = QStringLiteral("Admin");
    core::session().rights.fill(true);
    accounts::ui::registerAccountsWindows();
    masterdata::ui::registerMasterdataWindows();
    reports::ui::registerReportsWindows();
    reports::registerReportActions();
    core::ui::WindowRegistry &registry = core::ui::WindowRegistry::instance();
    const Print *print = nullptr;
    for (const Print &p : kPrints)
        if (name == QLatin1String(p.name))
            print = &p;
    if (!print)
        return 2;
    QWidget *window = print->click(registry);
    if (window) {
        window->resize(1100, 700);
        window->show();
        QApplication::processEvents();
    }
    bench::startMemoryCount();
    const double before = bench::residentMegabytes();
    QElapsedTimer clock;
    clock.start();
    if (window)
        button(window, buttonOf(name))->click();
    else
        registry.runAction(QString::fromLatin1(print->layout));
    reports::ReportPreview *preview = reports::findPreview(QString::fromLatin1(print->layout));
    if (!preview) {
        for (const auto &box : boxes.messages)
            std::fprintf(stderr, "%s\n", qPrintable(box.text));
        if (window)
            std::fprintf(stderr, "button enabled: %d\n", int(button(window, buttonOf(name))->isEnabled()));
        return 3;
    }
    preview->resize(900, 700);
    preview->show();
    preview->repaint(); // page 1 painted
    const double firstPage = double(clock.nsecsElapsed()) / 1e6;
    const double peakFirst = bench::peakMegabytes() - before;
    // Paging is left to run as the clerk reads, at most kPagingSeconds.
    double longest = 0;
    while (preview->isPaging() && clock.elapsed() < kPagingSeconds * 1000) {
        QElapsedTimer pass;
        pass.start();
        QApplication::processEvents();
        longest = std::max(longest, double(pass.nsecsElapsed()) / 1e6);
    }
    const double paged = double(clock.nsecsElapsed()) / 1e6;
    const int pages = preview->pageCount();
    const double peakAll = bench::peakMegabytes() - before;
    const double open = bench::residentMegabytes() - before;
    preview->closePreview();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    const double closed = bench::residentMegabytes() - before;
    std::printf("%.0f %.0f %.0f %d %.0f %.0f %.0f %.0f\n", firstPage, peakFirst, paged, pages, peakAll, open, closed,
                longest);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args.at(1) == QLatin1String("--child"))
        return child(args.at(2), args.at(3));
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_prints HOME [report...]\n");
        return 2;
    }
    QStringList wanted = args.mid(2);
    if (wanted.isEmpty())
        for (const Print &p : kPrints)
            wanted << QString::fromLatin1(p.name);
    std::printf("%-12s %10s %10s %10s %7s %10s %10s %10s %10s\n", "report", "page1_ms", "peak1_MB", "paged_ms",
                "pages", "peak_MB", "open_MB", "closed_MB", "longest_ms");
    for (const QString &name : wanted) {
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), name, args.at(1)});
        if (!run.waitForFinished(-1) || run.exitCode() != 0) {
            std::printf("%-12s failed (%d)\n", qPrintable(name), run.exitCode());
            continue;
        }
        const QList<QByteArray> f = run.readAllStandardOutput().trimmed().split(' ');
        if (f.size() != 8)
            continue;
        std::printf("%-12s %10s %10s %10s %7s %10s %10s %10s %10s\n", qPrintable(name), f[0].constData(),
                    f[1].constData(), f[2].constData(), f[3].constData(), f[4].constData(), f[5].constData(),
                    f[6].constData(), f[7].constData());
        std::fflush(stdout);
    }
    return 0;
}
