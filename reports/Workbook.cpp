/*
 * Turns a grid of texts into a one-sheet .xlsx workbook through the spreadsheet library loaded at
 * run time. writeGridWorkbook first settles one kind per column, from the caller's list or from
 * the column's own texts. It then makes the few formats the columns share, writes every cell in
 * row order, and sets the widths before closing. plainNumber and shownDate are strict parsers that
 * decide whether a body cell is written as a number or a date; any text they reject is written as
 * text. The first error stops the writing, but the workbook is still closed.
 */
#include "reports/Workbook.h"

#include "reports/XlsxLibrary.h"

#include <QDate>


#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace reports {

namespace {

// The grid's alignment codes 0-8 are left/centre/right by top/centre/bottom;
// 9 (general) leaves numbers right and texts left, as the spreadsheet does.
CellAlign horizontalOf(int code)
{
    if (code >= 0 && code <= 2)
        return CellAlign::Left;
    if (code >= 3 && code <= 5)
        return CellAlign::Centre;
    if (code >= 6 && code <= 8)
        return CellAlign::Right;
    // Any code outside 0-8, such as 9 or a negative code, gives General, for which tableFormat
    // sets no alignment.
    return CellAlign::General;
}

QString failure(const XlsxLibrary &x, lxw_error error)
{
    return QString::fromUtf8(x.lxw_strerror(error));
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

std::optional<QDate> shownDate(QStringView text)
{
    static constexpr std::array<const char16_t *, 12> months = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                                 u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    // Only the fixed shape "dd-Mmm-yyyy" passes: "05-Mar-2026" is 11 characters with dashes at 2
    // and 6, while "5-Mar-2026" has 10 and fails here.
    if (text.size() != 11 || text[2] != u'-' || text[6] != u'-')
        return std::nullopt;
    for (qsizetype i : {0, 1, 7, 8, 9, 10})
        if (!isDigit(text[i]))
            return std::nullopt;
    const auto digit = [&](qsizetype i) { return text[i].unicode() - u'0'; };
    const int day = digit(0) * 10 + digit(1);
    const int year = digit(7) * 1000 + digit(8) * 100 + digit(9) * 10 + digit(10);
    int month = 0;
    // The month names compare case-sensitively, so "05-MAR-2026" is rejected.
    for (int m = 0; m < 12 && month == 0; ++m)
        if (text.sliced(3, 3) == QStringView(months[size_t(m)]))
            month = m + 1;
    // QDate::isValid turns away impossible days such as "31-Feb-2026" or day "00", and years
    // before 1900 are refused as well.
    if (month == 0 || year < 1900 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

namespace {

// Fills the library's datetime at midnight of the parsed day and leaves *date untouched when the
// text is not a date.
bool shownDate(QStringView text, lxw_datetime *date)
{
    const std::optional<QDate> day = reports::shownDate(text);
    if (!day)
        return false;
    *date = lxw_datetime{day->year(), day->month(), day->day(), 0, 0, 0};
    return true;
}

// The kind of a column the caller did not name, from all its texts.
ColumnKind kindFromTexts(const SheetSource &grid, int col)
{
    // Both kinds start as possible, and each non-empty body text can only rule them out; row 0,
    // the header, is skipped, and the loop ends early once both are ruled out.
    bool numbers = true, dates = true;
    lxw_datetime date{};
    for (int r = 1; r < grid.rows && (numbers || dates); ++r) {
        const QString text = grid.cell(r, col);
        if (text.isEmpty())
            continue;
        numbers = numbers && plainNumber(text, nullptr);
        dates = dates && shownDate(text, &date);
    }
    // A column whose body is all empty rules out neither kind, and Number is chosen first, so it
    // becomes a number column.
    return numbers ? ColumnKind::Number : dates ? ColumnKind::Date : ColumnKind::Text;
}

} // namespace

// Takes an optional minus, then a lone 0, or digits without a leading zero, or 1-3 digits followed
// by comma groups of exactly three; then an optional dot with at least one digit. Commas are left
// out of the buffer, so "-1,250.50" becomes "-1250.50" and gives -1250.5.
bool plainNumber(QStringView text, double *value)
{
    // -?(0|[1-9][0-9]{0,2}(,[0-9]{3})+|[1-9][0-9]*)(\.[0-9]+)? with no more
    // digits than a double holds: no leading zeros, no exponent, no blanks.
    constexpr qsizetype kLongest = 40;
    const qsizetype size = text.size();
    // The 40-character limit is also the buffer size; since the buffer never holds more characters
    // than the text, it cannot overflow.
    if (size == 0 || size > kLongest)
        return false;
    char plain[kLongest];
    int length = 0, digits = 0;
    qsizetype i = 0;
    const auto takeDigit = [&] {
        plain[length++] = char(text[i++].unicode());
        ++digits;
    };
    if (text[0] == u'-')
        plain[length++] = char(text[i++].unicode());
    if (i == size || !isDigit(text[i]))
        return false;
    // A leading zero is taken alone, so in "0012" the second 0 is neither a dot nor the end, and
    // the final check fails; "0.5" passes.
    if (text[i] == u'0') {
        takeDigit();
    } else {
        while (i < size && isDigit(text[i]))
            takeDigit();
        if (i < size && text[i] == u',') {
            // A first group of more than three digits, as in "1234,567", is refused.
            if (digits > 3)
                return false;
            // Each comma needs exactly three digits after it: in "1,2345" the group "234" is
            // taken, then the "5" is left over and the text fails at the end.
            while (i < size && text[i] == u',') {
                ++i;
                for (int k = 0; k < 3; ++k) {
                    if (i == size || !isDigit(text[i]))
                        return false;
                    takeDigit();
                }
            }
        }
    }
    if (i < size && text[i] == u'.') {
        plain[length++] = '.';
        ++i;
        // A trailing dot ("12.") is refused, and ".5" has already failed for lacking a first
        // digit.
        if (i == size)
            return false;
        while (i < size && isDigit(text[i]))
            takeDigit();
    }
    // Integer and fraction digits together may number at most 15; the sign and the dot do not
    // count.
    if (i != size || digits > 15)
        return false;
    double number = 0;
    // The buffer holds only a minus, digits and a dot, so from_chars never meets an exponent here.
    const auto [end, error] = std::from_chars(plain, plain + length, number);
    if (error != std::errc() || end != plain + length)
        return false;
    // value may be null, as kindFromTexts passes it only to test the text.
    if (value)
        *value = number;
    return true;
}

QString writeGridWorkbook(const QString &path, const SheetSource &grid, const WorkbookOptions &options)
{
    const int rows = grid.rows;
    const int cols = grid.cols;
    if (cols > LXW_COL_MAX || rows > LXW_ROW_MAX)
        return QStringLiteral("The list is larger than a worksheet.");

    // The caller's kinds cover the leading columns; the columns after them are inferred from their
    // texts, and extra entries in the caller's list are ignored.
    std::vector<ColumnKind> kinds(size_t(cols), ColumnKind::Text);
    for (int c = 0; c < cols; ++c)
        kinds[size_t(c)] = c < int(options.columns.size()) ? options.columns[size_t(c)] : kindFromTexts(grid, c);

    QString why;
    const XlsxLibrary *library = xlsxLibrary(&why);
    if (!library)
        return why;
    const XlsxLibrary &x = *library;

    const QByteArray file = path.toUtf8();
    lxw_workbook_options bookOptions = {};
    // In constant-memory mode rows have to be written in row order, which the row-major loop below
    // keeps.
    bookOptions.constant_memory = LXW_TRUE;
    lxw_workbook *book = x.workbook_new_opt(file.constData(), &bookOptions);
    if (!book)
        return QStringLiteral("The workbook could not be made.");
    lxw_worksheet *sheet = x.workbook_add_worksheet(book, nullptr);
    // The workbook is closed before returning, so it does not stay open.
    if (!sheet) {
        x.workbook_close(book);
        return QStringLiteral("The worksheet could not be made.");
    }

    // One format per alignment for the header, and per alignment and date
    // display for the body.
    std::array<lxw_format *, 4> headerFormats{};
    // Formats are indexed by alignment and by date display and made only when a column needs them:
    // seven General columns that are not dates make one header format and one body format.
    std::array<std::array<lxw_format *, 2>, 4> bodyFormats{};
    std::vector<lxw_format *> headerOf(static_cast<size_t>(cols)), bodyOf(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        // A column beyond the alignment list counts as code 9, General.
        const CellAlign align = horizontalOf(c < int(grid.alignment.size()) ? grid.alignment[size_t(c)] : 9);
        const auto a = size_t(align);
        const bool date = kinds[size_t(c)] == ColumnKind::Date;
        if (!headerFormats[a])
            headerFormats[a] = tableFormat(x, book, true, align);
        if (!bodyFormats[a][date])
            bodyFormats[a][date] = tableFormat(x, book, false, align, date);
        headerOf[size_t(c)] = headerFormats[a];
        bodyOf[size_t(c)] = bodyFormats[a][date];
    }

    // The widths are set once every text has been seen: the sheet writes its
    // columns when it is closed, whatever order its rows came in.
    ColumnFit widths;
    lxw_error error = LXW_NO_ERROR;
    QByteArray utf8;
    for (int r = 0; r < rows && error == LXW_NO_ERROR; ++r) {
        for (int c = 0; c < cols && error == LXW_NO_ERROR; ++c) {
            const QString text = grid.cell(r, c);
            // Every cell is measured, the header included, and an empty cell counts as 0
            // characters.
            widths.see(c, text);
            if (text.isEmpty()) {
                // An empty cell is still written as a blank so that it gets its border.
                error = x.worksheet_write_blank(sheet, lxw_row_t(r), lxw_col_t(c), r == 0 ? headerOf[size_t(c)]
                                                                                          : bodyOf[size_t(c)]);
                continue;
            }
            lxw_format *format = r == 0 ? headerOf[size_t(c)] : bodyOf[size_t(c)];
            // Header cells are always text. A body cell of a number or date column becomes a
            // number or a date only if it parses, so "n/a" in a number column stays text.
            if (r > 0) {
                const ColumnKind kind = kinds[size_t(c)];
                double number = 0;
                lxw_datetime date{};
                if (kind == ColumnKind::Number && plainNumber(text, &number)) {
                    error = x.worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), number, format);
                    continue;
                }
                if (kind == ColumnKind::Date && shownDate(text, &date)) {
                    error = x.worksheet_write_datetime(sheet, lxw_row_t(r), lxw_col_t(c), &date, format);
                    continue;
                }
            }
            utf8 = text.toUtf8();
            error = x.worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), utf8.constData(), format);
        }
        // Progress counts data rows only: a grid of 101 rows reports 1 through 100 of 100.
        if (r > 0 && options.progress)
            options.progress(r, rows - 1);
    }
    // Widths are set only when every cell was written without error.
    if (error == LXW_NO_ERROR)
        error = widths.apply(x, sheet);
    // The workbook is closed even after a failure; a writing error is reported before an error
    // from closing.
    const lxw_error closed = x.workbook_close(book);
    if (error != LXW_NO_ERROR)
        return failure(x, error);
    if (closed != LXW_NO_ERROR)
        return failure(x, closed);
    return {};
}

} // namespace reports
