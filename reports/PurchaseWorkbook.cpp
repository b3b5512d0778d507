/*
 * Writes the purchase list chosen by the criteria into an xlsx workbook through the table of
 * functions that xlsxLibrary returns, then moves the finished file into place. writeSaleWorkbook
 * runs purchaseListQuery first, then prepares an owner-only folder and temporary file. It writes
 * the caption rows, the header in sheet row 5 and the data from row 6, with each number, date or
 * text cell recorded in a ColumnFit. It then adds a SUM formula under the amount column, applies
 * the widths, closes the book and renames it over the target. Any failure between creating and
 * closing the book removes the temporary and passes the exception on.
 */
#include "reports/PurchaseWorkbook.h"

#include "reports/XlsxLibrary.h"

#include "core/Conventions.h"
#include "core/OwnerOnly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>


#include <filesystem>
#include <stdexcept>

namespace reports {

namespace {

// Each library call's status goes through here, so the first failed write stops the workbook with
// the library's message, prefixed by the cell or step named in `what`.
void check(const XlsxLibrary &x, lxw_error error, const char *what)
{
    if (error != LXW_NO_ERROR)
        throw std::runtime_error(std::string(what) + ": " + x.lxw_strerror(error));
}

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

// Excel's letter of a 0-based column.
QString columnLetter(int col)
{
    // Counts letters from 'A', e.g. 0 gives "A" and 5 gives "F".
    return QString(QChar(u'A' + col));
}

} // namespace

QString saleWorkbookPath(const QString &programFolder)
{
    return programFolder + QStringLiteral("/Data/Excell/Sale.xlsx");
}

int writeSaleWorkbook(core::db::Connection &cnn, const PurchaseCriteria &criteria, const QString &companyItem,
                      const QDate &today, const QString &path)
{
    // When the library cannot be loaded, `unloaded` carries the reason that is thrown.
    QString unloaded;
    const XlsxLibrary *library = xlsxLibrary(&unloaded);
    if (!library)
        throw std::runtime_error(unloaded.toStdString());
    const XlsxLibrary &x = *library;

    // The rows are read before any file is touched, so a database error leaves the folder and the
    // earlier workbook as they were.
    const BoundQuery query = purchaseListQuery(criteria);
    const core::db::Recordset rows = cnn.query(query.sql, query.params);

    const QFileInfo target(path);
    if (!core::makeOwnerOnlyFolder(target.absolutePath()))
        throw std::runtime_error("Cannot create the folder " + target.absolutePath().toStdString());
    core::tightenToOwner(target.absolutePath());
    // The temporary sits beside the target, e.g. "Sale.xlsx" gives "~Sale.xlsx.tmp", so the final
    // rename stays within one folder.
    const QString temporary = target.absolutePath() + QStringLiteral("/~") + target.fileName() + QStringLiteral(".tmp");
    // A temporary left by an earlier failed run is removed before a new one is prepared.
    QFile::remove(temporary);
    // The renamed file keeps the temporary's owner-only permissions.
    QString why;
    if (!core::prepareOwnerOnlyFile(temporary, &why))
        throw std::runtime_error("Cannot create the workbook " + temporary.toStdString() + ": " + why.toStdString());

    lxw_workbook *book = x.workbook_new(QFile::encodeName(temporary).constData());
    if (!book)
        throw std::runtime_error("Cannot create the workbook " + temporary.toStdString());
    // Set just before workbook_close, so the catch does not close the book a second time when
    // closing itself fails.
    bool closed = false;
    try {
        lxw_worksheet *sheet = x.workbook_add_worksheet(book, nullptr);
        lxw_format *dateFormat = x.workbook_add_format(book);
        x.format_set_num_format(dateFormat, kShownDateFormat);
        // The list looks as the grid's workbooks do: a bold bordered header
        // row, hairline cells and columns fitted to their texts.
        lxw_format *headerFormat = tableFormat(x, book, true);
        lxw_format *cellFormat = tableFormat(x, book, false);
        lxw_format *dateCellFormat = tableFormat(x, book, false, CellAlign::General, true);
        ColumnFit widths;
        // Every text cell passes its text to `widths` before it is written, so the column fit sees
        // what the sheet shows.
        const auto writeText = [&](int row, int col, const QString &text, lxw_format *format, const char *what) {
            widths.see(col, text);
            check(x, x.worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(col), utf8(text).constData(), format),
                  what);
        };
        // A date cell shows as wide a text as "05-Mar-2026".
        const qsizetype dateWidth = 11;

        writeText(0, 0, QStringLiteral("Sale Report"), nullptr, "A1");
        if (criteria.company) {
            writeText(1, 0, QStringLiteral("Company :"), nullptr, "A2");
            writeText(1, 1, companyItem, nullptr, "B2");
        }
        writeText(2, 0, QStringLiteral("Reporting Date:"), nullptr, "A3");
        // The reporting date is stored as a date at midnight.
        lxw_datetime date{today.year(), today.month(), today.day(), 0, 0, 0};
        check(x, x.worksheet_write_datetime(sheet, 2, 1, &date, dateFormat), "B3");
        // A date cell holds no text for the fit to measure, so its column is counted as 11
        // characters wide.
        widths.see(1, dateWidth);

        const int m = rows.fieldCount();
        const std::vector<ColumnKind> &kinds = purchaseListColumns(criteria.detailed);
        double total = 0;
        // Row index 4 is sheet row 5, leaving row 4 blank under the captions.
        for (int c = 0; c < m; ++c)
            writeText(4, c, rows.fieldName(c), headerFormat, "header");
        const int n = rows.recordCount();
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < m; ++c) {
                const QVariant v = rows.value(r, c);
                const auto row = lxw_row_t(5 + r);
                const auto col = lxw_col_t(c);
                // A Null value still gets the cell format, so the borders run unbroken.
                if (v.typeId() == QMetaType::UnknownType) {
                    check(x, x.worksheet_write_blank(sheet, row, col, cellFormat), "cell");
                    continue;
                }
                // A column is typed as a whole; a value its kind does not
                // take is written as the text it is.
                const ColumnKind kind = c < int(kinds.size()) ? kinds[size_t(c)] : ColumnKind::Text;
                const bool numeric = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong
                                     || v.typeId() == QMetaType::Double;
                const QString text = core::textOf(v);
                std::optional<QDate> day;
                if (kind == ColumnKind::Number && numeric) {
                    widths.see(c, text);
                    check(x, x.worksheet_write_number(sheet, row, col, v.toDouble(), cellFormat), "cell");
                    // Only the last column is summed, the same column the formula below adds up.
                    if (c == m - 1)
                        total += v.toDouble();
                } else if (kind == ColumnKind::Date && (day = shownDate(text))) {
                    widths.see(c, dateWidth);
                    lxw_datetime stamp{day->year(), day->month(), day->day(), 0, 0, 0};
                    check(x, x.worksheet_write_datetime(sheet, row, col, &stamp, dateCellFormat), "cell");
                } else {
                    writeText(5 + r, c, text, cellFormat, "cell");
                }
            }
        }
        // The amount is the last column of either form.
        const QString amount = columnLetter(m - 1);
        // With m = 6 and n = 3 this gives "=SUM(F6:F8)". With no rows, std::max keeps
        // "=SUM(F6:F6)" instead of a reversed range.
        const QString formula = QStringLiteral("=SUM(%1%2:%1%3)").arg(amount).arg(6).arg(std::max(6, 5 + n));
        // The total carries its value, so a viewer that does not recalculate
        // shows it too.
        widths.see(m - 1, core::textOf(total));
        // Row index n+7 is sheet row n+8. With n = 3 the data ends in row 8 and the total sits in
        // row 11.
        check(x, x.worksheet_write_formula_num(sheet, lxw_row_t(n + 7), lxw_col_t(m - 1), utf8(formula).constData(),
                                          nullptr, total),
              "total");
        check(x, widths.apply(x, sheet), "Column widths");
        closed = true;
        check(x, x.workbook_close(book), "Saving the workbook");
    } catch (...) {
        // Closing releases the library's hold on the book before the temporary is removed. The
        // original exception is rethrown unchanged.
        if (!closed)
            x.workbook_close(book);
        QFile::remove(temporary);
        throw;
    }
    // Replaces the earlier workbook in one step.
    std::error_code error;
    // The error_code form turns a failed rename into the runtime_error below after removing the
    // temporary, so the file at `path` is left untouched.
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(path).toStdString(), error);
    if (error) {
        QFile::remove(temporary);
        throw std::runtime_error("Cannot replace " + path.toStdString());
    }
    // Counts data rows only, not the captions or header.
    return rows.recordCount();
}

} // namespace reports
