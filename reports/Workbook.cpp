#include "reports/Workbook.h"

#include <QRegularExpression>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <vector>

namespace reports {

namespace {

// Widest column, in characters, that fitting gives.
constexpr int kMaxWidth = 80;

enum Horizontal { General, Left, Centre, Right };

// The grid's alignment codes 0-8 are left/centre/right by top/centre/bottom;
// 9 (general) leaves numbers right and texts left, as the spreadsheet does.
Horizontal horizontalOf(int code)
{
    if (code >= 0 && code <= 2)
        return Left;
    if (code >= 3 && code <= 5)
        return Centre;
    if (code >= 6 && code <= 8)
        return Right;
    return General;
}

lxw_format *makeFormat(lxw_workbook *book, Horizontal align, bool header)
{
    lxw_format *format = workbook_add_format(book);
    if (header) {
        format_set_bold(format);
        format_set_border(format, LXW_BORDER_THIN);
    } else {
        format_set_border(format, LXW_BORDER_HAIR);
    }
    switch (align) {
    case Left: format_set_align(format, LXW_ALIGN_LEFT); break;
    case Centre: format_set_align(format, LXW_ALIGN_CENTER); break;
    case Right: format_set_align(format, LXW_ALIGN_RIGHT); break;
    case General: break;
    }
    return format;
}

QString failure(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

} // namespace

bool plainNumber(const QString &text, double *value)
{
    // No leading zeros, no exponent, no more digits than a double holds.
    static const QRegularExpression pattern(
        QStringLiteral("^-?(0|[1-9][0-9]{0,2}(,[0-9]{3})+|[1-9][0-9]*)(\\.[0-9]+)?$"));
    if (!pattern.match(text).hasMatch())
        return false;
    QString digits = text;
    digits.remove(QLatin1Char(','));
    int significant = 0;
    for (QChar c : digits)
        significant += c.isDigit() ? 1 : 0;
    if (significant > 15)
        return false;
    bool ok = false;
    const double number = digits.toDouble(&ok);
    if (ok && value)
        *value = number;
    return ok;
}

QString writeGridWorkbook(const QString &path, const SheetSource &grid, const WorkbookOptions &options)
{
    const int rows = grid.rows;
    const int cols = grid.cols;
    if (cols > LXW_COL_MAX || rows > LXW_ROW_MAX)
        return QStringLiteral("The list is larger than a worksheet.");

    // Column widths first: a streamed sheet takes them before its rows.
    std::vector<int> widths(size_t(cols), 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            widths[size_t(c)] = std::max(widths[size_t(c)], int(grid.cell(r, c).size()));

    const QByteArray file = path.toUtf8();
    lxw_workbook_options bookOptions = {};
    bookOptions.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(file.constData(), &bookOptions);
    if (!book)
        return QStringLiteral("The workbook could not be made.");
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    if (!sheet) {
        workbook_close(book);
        return QStringLiteral("The worksheet could not be made.");
    }

    std::array<lxw_format *, 4> headerFormats{};
    std::array<lxw_format *, 4> bodyFormats{};
    std::vector<lxw_format *> headerOf(static_cast<size_t>(cols)), bodyOf(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        const Horizontal align = horizontalOf(c < int(grid.alignment.size()) ? grid.alignment[size_t(c)] : 9);
        if (!headerFormats[align]) {
            headerFormats[align] = makeFormat(book, align, true);
            bodyFormats[align] = makeFormat(book, align, false);
        }
        headerOf[size_t(c)] = headerFormats[align];
        bodyOf[size_t(c)] = bodyFormats[align];
        // A bold header needs a little more room than its characters.
        const double width = std::min(kMaxWidth, widths[size_t(c)]) * 1.1 + 2;
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), width, nullptr);
    }

    lxw_error error = LXW_NO_ERROR;
    QByteArray utf8;
    for (int r = 0; r < rows && error == LXW_NO_ERROR; ++r) {
        for (int c = 0; c < cols && error == LXW_NO_ERROR; ++c) {
            const QString text = grid.cell(r, c);
            lxw_format *format = r == 0 ? headerOf[size_t(c)] : bodyOf[size_t(c)];
            double number = 0;
            if (r > 0 && !options.textColumns.contains(c) && plainNumber(text, &number)) {
                error = worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), number, format);
            } else if (text.isEmpty()) {
                error = worksheet_write_blank(sheet, lxw_row_t(r), lxw_col_t(c), format);
            } else {
                utf8 = text.toUtf8();
                error = worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), utf8.constData(), format);
            }
        }
        if (r > 0 && options.progress)
            options.progress(r, rows - 1);
    }
    const lxw_error closed = workbook_close(book);
    if (error != LXW_NO_ERROR)
        return failure(error);
    if (closed != LXW_NO_ERROR)
        return failure(closed);
    return {};
}

} // namespace reports
