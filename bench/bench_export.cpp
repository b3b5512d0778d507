// "To Excell" of the lease sale report as the user runs it: the window
// frmSale open on a database of its own with 1,000 or 100,000 leases, "Show
// List" clicked with no criterion ticked (every lease listed in the grid
// MSG), then "To Excell" clicked: the grid's cells made from its packed rows,
// typed by the list's column kinds, written to the workbook with the window's
// progress bar advancing and painted, the file closed. Beside it, a plain
// libxlsxwriter writer of the very same cells held in their own types, the
// two run in turn in one process. See docs/PERFORMANCE.md.

#include "BenchSupport.h"

#include "core/Session.h"
#include "core/Startup.h"
#include "core/ui/Grid.h"
#include "core/ui/WindowRegistry.h"
#include "reports/LeaseSaleReport.h"
#include "reports/ui/FlexExcel.h"
#include "reports/ui/ReportWindows.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace {

using reports::ColumnKind;

QTemporaryDir &scratchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// A database of its own with `leases` leases (and as many units, 20,000
// customers, 120 products), made once per run; returns its path.
QString leaseDatabase(int leases)
{
    static std::map<int, QString> made;
    QString &path = made[leases];
    if (!path.isEmpty())
        return path;
    path = scratchFolder().path() + QStringLiteral("/leases%1/ZID.db").arg(leases);
    core::db::Connection cnn;
    core::openProgramDatabase(cnn, path, QStringLiteral("Admin"), QStringLiteral("bench"));
    core::db::Transaction transaction(cnn);
    constexpr int kCustomers = 20000, kProducts = 120;
    core::db::Statement customer =
        cnn.prepare(QStringLiteral("insert into Customer (CID, Name, Address) values (?, ?, ?)"));
    for (int c = 1; c <= kCustomers; ++c)
        customer.execute({c, QStringLiteral("Muhammad Customer %1").arg(c),
                          QStringLiteral("House %1, Street %2, Lahore").arg(c).arg(c % 40)});
    core::db::Statement product =
        cnn.prepare(QStringLiteral("insert into Product (SNO, PID, PName, CMPID, CC) values (?, ?, ?, 1, ?)"));
    for (int p = 1; p <= kProducts; ++p)
        product.execute({p, p, QStringLiteral("CJ 70 Deluxe %1").arg(p), p % 2 ? QStringLiteral("70")
                                                                             : QStringLiteral("125")});
    core::db::Statement unit = cnn.prepare(
        QStringLiteral("insert into Purchase (SNO, PID, PDID, PName, Qty, ModelNo, ChassisNo, engineNo, CRD) "
                       "values (1, ?, ?, ?, 0, ?, ?, ?, 1)"));
    core::db::Statement lease = cnn.prepare(QStringLiteral(
        "insert into Lease (LID, LName, Ldate, CID, GID, PDID, PID, TAmount, DPayment, Balance, Act) "
        "values (?, ?, ?, ?, 0, ?, ?, 95000, 28500, 66500, 1)"));
    const QDate first(2021, 1, 1);
    for (int i = 1; i <= leases; ++i) {
        const int p = 1 + i % kProducts;
        unit.execute({p, i, QStringLiteral("CJ 70 Deluxe %1").arg(p), QString::number(2021 + i % 5),
                      QStringLiteral("KZ70-%1").arg(i, 7, 10, QLatin1Char('0')),
                      QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))});
        lease.execute({i, QStringLiteral("Lease %1").arg(i), first.addDays(i % 1826).toString(Qt::ISODate),
                       1 + i % kCustomers, i, p});
    }
    transaction.commit();
    return path;
}

// The lease sale report open on `leases` leases with every lease listed, as
// after "Show List"; the workbook's file choice answers `workbook` and the
// written file is not opened (the desktop's spreadsheet program is not ours
// to time).
struct ListedWindow
{
    QWidget *window = nullptr;
    core::FlexGrid *grid = nullptr;
    QPushButton *toExcell = nullptr;
};

ListedWindow listedWindow(int leases, const QString &workbook)
{
    static bool registered = false;
    if (!registered) {
        reports::ui::registerReportsWindows();
        registered = true;
    }
    core::Session &s = core::session();
    s.Cnn.open(leaseDatabase(leases));
    s.rights.fill(true);
    reports::ui::setWorkbookFileChooser([workbook](const QString &) { return workbook; });
    reports::ui::setWorkbookOpener([](const QUrl &) {});
    ListedWindow w;
    w.window = core::ui::WindowRegistry::instance().open(QStringLiteral("frmSale"));
    w.grid = w.window->findChild<core::FlexGrid *>(QStringLiteral("MSG"));
    w.toExcell = w.window->findChild<QPushButton *>(QStringLiteral("Command4"));
    w.window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    QApplication::processEvents();
    return w;
}

void closeWindow(ListedWindow &w)
{
    core::ui::WindowRegistry::instance().unload(w.window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    core::session().Cnn.close();
    reports::ui::setWorkbookFileChooser({});
    reports::ui::setWorkbookOpener({});
}

// "To Excell" clicked; the milliseconds until the workbook is written, or a
// negative value when it was not.
double clickToExcell(ListedWindow &w, const QString &workbook)
{
    QFile::remove(workbook);
    QElapsedTimer clock;
    clock.start();
    w.toExcell->click();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return QFile::exists(workbook) ? ms : -1;
}

// ---- The plain writer

using PlainCell = std::variant<std::monostate, double, lxw_datetime, std::string>;

// The window's grid as a program holding the cells in their own types has
// them: numbers as doubles, dates as dates, texts as UTF-8, the widths known.
struct PlainSheet
{
    std::vector<std::string> header;
    std::vector<PlainCell> cells; // row by row
    std::vector<int> alignment;
    std::vector<int> widths;
    int rows = 0, cols = 0;
};

PlainSheet plainSheet(const core::GridModel &grid, const std::vector<ColumnKind> &kinds)
{
    const reports::SheetSource source = reports::ui::sheetOf(grid);
    PlainSheet p;
    p.rows = source.rows - 1;
    p.cols = source.cols;
    p.alignment = source.alignment;
    p.widths.assign(size_t(p.cols), 0);
    for (int c = 0; c < p.cols; ++c) {
        p.header.push_back(source.cell(0, c).toStdString());
        p.widths[size_t(c)] = int(source.cell(0, c).size());
    }
    p.cells.reserve(size_t(p.rows) * size_t(p.cols));
    for (int r = 1; r < source.rows; ++r)
        for (int c = 0; c < p.cols; ++c) {
            const QString text = source.cell(r, c);
            p.widths[size_t(c)] = std::max(p.widths[size_t(c)], int(text.size()));
            double number = 0;
            const std::optional<QDate> day = reports::shownDate(text);
            if (text.isEmpty())
                p.cells.emplace_back(std::monostate());
            else if (kinds[size_t(c)] == ColumnKind::Number && reports::plainNumber(text, &number))
                p.cells.emplace_back(number);
            else if (kinds[size_t(c)] == ColumnKind::Date && day)
                p.cells.emplace_back(lxw_datetime{day->year(), day->month(), day->day(), 0, 0, 0});
            else
                p.cells.emplace_back(text.toStdString());
        }
    return p;
}

// A plain libxlsxwriter program: the workbook's formats (bold header with
// thin borders, hairline borders below, the grid's alignment, dates shown as
// the grid shows them), every cell in its type, the widths, streamed.
bool writePlain(const PlainSheet &p, const char *path)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(path, &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    const auto format = [&](bool header, int alignment, bool date) {
        lxw_format *f = workbook_add_format(book);
        if (header)
            format_set_bold(f);
        format_set_border(f, header ? LXW_BORDER_THIN : LXW_BORDER_HAIR);
        if (date)
            format_set_num_format(f, "dd-mmm-yyyy");
        if (alignment >= 0 && alignment <= 8)
            format_set_align(f, alignment <= 2 ? LXW_ALIGN_LEFT : alignment <= 5 ? LXW_ALIGN_CENTER : LXW_ALIGN_RIGHT);
        return f;
    };
    // One format of each look: the library looks up again, at every cell, a
    // format object that repeats another's properties.
    std::map<std::tuple<bool, int, bool>, lxw_format *> made;
    const auto shared = [&](bool header, int alignment, bool date) {
        const int horizontal = alignment >= 0 && alignment <= 8 ? alignment / 3 : 3;
        lxw_format *&f = made[{header, horizontal, date}];
        if (!f)
            f = format(header, alignment, date);
        return f;
    };
    std::vector<lxw_format *> headerOf, bodyOf, dateOf;
    for (int c = 0; c < p.cols; ++c) {
        headerOf.push_back(shared(true, p.alignment[size_t(c)], false));
        bodyOf.push_back(shared(false, p.alignment[size_t(c)], false));
        dateOf.push_back(shared(false, p.alignment[size_t(c)], true));
    }
    for (int c = 0; c < p.cols; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), p.header[size_t(c)].c_str(), headerOf[size_t(c)]);
    const PlainCell *cell = p.cells.data();
    for (int r = 1; r <= p.rows; ++r) {
        for (int c = 0; c < p.cols; ++c, ++cell) {
            const auto row = lxw_row_t(r);
            const auto col = lxw_col_t(c);
            if (const double *number = std::get_if<double>(cell)) {
                worksheet_write_number(sheet, row, col, *number, bodyOf[size_t(c)]);
            } else if (const std::string *text = std::get_if<std::string>(cell)) {
                worksheet_write_string(sheet, row, col, text->c_str(), bodyOf[size_t(c)]);
            } else if (const lxw_datetime *day = std::get_if<lxw_datetime>(cell)) {
                lxw_datetime shown = *day;
                worksheet_write_datetime(sheet, row, col, &shown, dateOf[size_t(c)]);
            } else {
                worksheet_write_blank(sheet, row, col, bodyOf[size_t(c)]);
            }
        }
    }
    for (int c = 0; c < p.cols; ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::min(80, p.widths[size_t(c)]) * 1.1 + 2, nullptr);
    return workbook_close(book) == LXW_NO_ERROR;
}

// ---- The cases

// "To Excell" clicked on the listed leases, each click timed from the click
// to the file written (the first click of the process loads the spreadsheet
// library, as the user's first export does).
void BM_ExportWindow(benchmark::State &state)
{
    QTemporaryDir out;
    const QString workbook = out.filePath(QStringLiteral("List.xlsx"));
    ListedWindow w = listedWindow(int(state.range(0)), workbook);
    if (w.grid->rows() - 1 != state.range(0)) {
        state.SkipWithError("the list did not show every lease");
        closeWindow(w);
        return;
    }
    std::vector<double> clicks;
    for (auto _ : state) {
        const double ms = clickToExcell(w, workbook);
        if (ms < 0) {
            state.SkipWithError("the workbook was not written");
            break;
        }
        state.SetIterationTime(ms / 1000);
        clicks.push_back(ms);
    }
    bench::reportSpread(state, "click", clicks);
    closeWindow(w);
}
BENCHMARK(BM_ExportWindow)->Name("ExportWindow")->Arg(1000)->Arg(100000)->UseManualTime()->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The window's export and the plain writer in turn (the order swapped every
// round, so neither always runs on a warm or a cold cache), each timed by
// the wall clock to the closed file. Reported: the least, median and most
// milliseconds of each side and the ratio of the medians, and the medians of
// the thread's processor time with their ratio.
void BM_ExportBesidePlain(benchmark::State &state)
{
    const int rounds = int(state.range(1));
    QTemporaryDir out;
    const QString workbook = out.filePath(QStringLiteral("List.xlsx"));
    const QByteArray plainPath = out.filePath(QStringLiteral("plain.xlsx")).toUtf8();
    ListedWindow w = listedWindow(int(state.range(0)), workbook);
    const PlainSheet plain = plainSheet(*w.grid->gridModel(), reports::leaseSaleListColumns());
    bench::SideBySide times;
    QElapsedTimer clock;
    for (auto _ : state) {
        times.take(
            rounds,
            [&](bool ours) {
                if (!ours)
                    QFile::remove(QString::fromUtf8(plainPath));
            },
            [&](bool ours) {
                if (ours) {
                    const double ms = clickToExcell(w, workbook);
                    if (ms < 0)
                        state.SkipWithError("the workbook was not written");
                    return ms;
                }
                clock.start();
                if (!writePlain(plain, plainPath.constData()))
                    state.SkipWithError("the plain writer failed");
                return double(clock.nsecsElapsed()) / 1e6;
            });
    }
    // The two files hold the same cells: their sizes differ by little.
    state.counters["export_MB"] = double(QFileInfo(workbook).size()) / (1024 * 1024);
    state.counters["plain_MB"] = double(QFileInfo(QString::fromUtf8(plainPath)).size()) / (1024 * 1024);
    state.counters["rows"] = plain.rows;
    times.report(state, "export", "plain");
    closeWindow(w);
}
BENCHMARK(BM_ExportBesidePlain)->Name("ExportBesidePlain")->Args({100000, 9})->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
