// Writing a list grid of 100,000 rows and ten columns (the lease sale list's
// shape: row number, date, name, address, product, chassis and engine numbers,
// three amounts) to a workbook file, beside a plain libxlsxwriter writer of
// the very same cells, the two run in turn in one process.

#include "BenchSupport.h"
#include "core/ui/Grid.h"
#include "reports/ui/FlexExcel.h"

#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using reports::ColumnKind;

const std::vector<ColumnKind> kColumns = {ColumnKind::Number, ColumnKind::Date,   ColumnKind::Text,
                                          ColumnKind::Text,   ColumnKind::Text,   ColumnKind::Code,
                                          ColumnKind::Code,   ColumnKind::Number, ColumnKind::Number,
                                          ColumnKind::Number};
const std::vector<int> kAlignment = {7, 1, 1, 1, 1, 1, 1, 7, 7, 7};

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
    for (int c = 0; c < 10; ++c)
        grid.setColAlignment(c, kAlignment[size_t(c)]);
}

// The same cells as plain values: what a program holding them in their own
// types hands to libxlsxwriter.
struct PlainCells
{
    std::vector<std::string> header;
    std::vector<double> numbers;       // per row: S.NO, Price, Advance, Balance
    std::vector<std::string> strings;  // per row: Name, Address, PName, ChasisNo, EngineNo
    std::vector<int> widths;
    int rows = 0;
};

PlainCells plainCells(const core::GridModel &grid)
{
    PlainCells p;
    p.rows = grid.rows() - 1;
    p.widths.assign(10, 0);
    for (int c = 0; c < 10; ++c)
        p.header.push_back(grid.cell(0, c).toStdString());
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 0; c < 10; ++c) {
            const QString text = grid.cell(r, c);
            p.widths[size_t(c)] = std::max(p.widths[size_t(c)], int(text.size()));
            if (c == 0 || c >= 7) {
                double value = 0;
                reports::plainNumber(text, &value);
                p.numbers.push_back(value);
            } else if (c != 1) {
                p.strings.push_back(text.toStdString());
            }
        }
    for (int c = 0; c < 10; ++c)
        p.widths[size_t(c)] = std::max(p.widths[size_t(c)], int(p.header[size_t(c)].size()));
    return p;
}

// A plain libxlsxwriter program: the same formats, cells and widths, streamed.
bool writePlain(const PlainCells &p, const char *path)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(path, &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    const auto format = [&](bool header, int align, bool date) {
        lxw_format *f = workbook_add_format(book);
        if (header)
            format_set_bold(f);
        format_set_border(f, header ? LXW_BORDER_THIN : LXW_BORDER_HAIR);
        format_set_align(f, align);
        if (date)
            format_set_num_format(f, "dd-mmm-yyyy");
        return f;
    };
    lxw_format *headLeft = format(true, LXW_ALIGN_LEFT, false), *headRight = format(true, LXW_ALIGN_RIGHT, false);
    lxw_format *left = format(false, LXW_ALIGN_LEFT, false), *right = format(false, LXW_ALIGN_RIGHT, false);
    lxw_format *date = format(false, LXW_ALIGN_LEFT, true);
    for (int c = 0; c < 10; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), p.header[size_t(c)].c_str(),
                               kAlignment[size_t(c)] == 7 ? headRight : headLeft);
    lxw_datetime day{2026, 3, 5, 0, 0, 0};
    const double *number = p.numbers.data();
    const std::string *text = p.strings.data();
    for (int r = 1; r <= p.rows; ++r) {
        const auto row = lxw_row_t(r);
        worksheet_write_number(sheet, row, 0, *number++, right);
        worksheet_write_datetime(sheet, row, 1, &day, date);
        for (lxw_col_t c = 2; c <= 6; ++c)
            worksheet_write_string(sheet, row, c, (text++)->c_str(), left);
        for (lxw_col_t c = 7; c <= 9; ++c)
            worksheet_write_number(sheet, row, c, *number++, right);
    }
    for (int c = 0; c < 10; ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::min(80, p.widths[size_t(c)]) * 1.1 + 2,
                             nullptr);
    return workbook_close(book) == LXW_NO_ERROR;
}

void BM_ExportGrid(benchmark::State &state)
{
    core::GridModel grid;
    fill(grid, int(state.range(0)));
    const reports::SheetSource sheet = reports::ui::sheetOf(grid);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.xlsx"));
    for (auto _ : state) {
        const QString error = reports::writeGridWorkbook(path, sheet, {.columns = kColumns});
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExportGrid)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The export and the plain writer in turn (the order swapped every round, so
// neither always runs on a warm or a cold cache). Reported: the median, least
// and most milliseconds of each side and the ratio of the medians.
void BM_ExportBesidePlain(benchmark::State &state)
{
    const int rounds = int(state.range(1));
    core::GridModel grid;
    fill(grid, int(state.range(0)));
    const reports::SheetSource sheet = reports::ui::sheetOf(grid);
    const PlainCells plain = plainCells(grid);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.xlsx"));
    const QByteArray plainPath = dir.filePath(QStringLiteral("plain.xlsx")).toUtf8();
    std::vector<double> ours, theirs;
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            for (int side = 0; side < 2; ++side) {
                const bool exportFirst = round % 2 == 0;
                const auto start = Clock::now();
                if ((side == 0) == exportFirst) {
                    if (!reports::writeGridWorkbook(path, sheet, {.columns = kColumns}).isEmpty())
                        state.SkipWithError("export failed");
                    ours.push_back(ms(Clock::now() - start));
                } else {
                    if (!writePlain(plain, plainPath.constData()))
                        state.SkipWithError("plain writer failed");
                    theirs.push_back(ms(Clock::now() - start));
                }
            }
        }
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    };
    const auto report = [&](const char *name, const std::vector<double> &v) {
        state.counters[std::string(name) + "_min_ms"] = *std::min_element(v.begin(), v.end());
        state.counters[std::string(name) + "_median_ms"] = median(v);
        state.counters[std::string(name) + "_max_ms"] = *std::max_element(v.begin(), v.end());
    };
    report("export", ours);
    report("plain", theirs);
    state.counters["ratio_of_medians"] = median(ours) / median(theirs);
}
BENCHMARK(BM_ExportBesidePlain)->Args({100000, 9})->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
