#pragma once

// Writing a grid into a spreadsheet workbook (.xlsx): the header row in bold
// with thin borders, the rows below with hairline borders, every column as
// wide as its longest text and aligned as the grid aligns it.
//
// Each column has one kind, so a column is typed as a whole, never cell by
// cell: a number column writes its plain decimals ("1250", "-3.5",
// "1,250.00") as numbers, a date column its "dd-MMM-yyyy" texts as dates
// shown the same way, and code and text columns write every cell as text
// exactly as the grid shows it. Codes with leading zeros ("0012"), ranges
// ("3-4"), exponent-looking codes ("1E5") and texts that begin with "=" never
// turn into numbers, dates or formulas; a cell of a number or date column
// that is not a plain number or a date stays text too.

#include <QDate>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

namespace reports {

enum class ColumnKind : unsigned char { Number, Date, Code, Text };

struct WorkbookOptions
{
    // The kind of each grid column from column 0. A column not given takes
    // its kind from its texts: numbers when every text is a plain decimal,
    // dates when every one is a "dd-MMM-yyyy" date, else text.
    std::vector<ColumnKind> columns;
    // Called after each data row with (rows done, rows in all).
    std::function<void(int, int)> progress;
};

// The number a grid text stands for when it is a plain decimal number.
bool plainNumber(QStringView text, double *value);

// The date of a text shown as the lists show dates, "05-Mar-2026".
std::optional<QDate> shownDate(QStringView text);

// The texts of a grid: row 0 is the header row; `alignment` holds the grid's
// alignment code of each column (0-8 left/centre/right by top/centre/bottom,
// 9 general).
struct SheetSource
{
    int rows = 0, cols = 0;
    std::function<QString(int row, int col)> cell;
    std::vector<int> alignment;
};

// Writes every column of the grid (header row from grid row 0) to a new
// workbook at `path`. Returns an empty string on success, else what failed.
QString writeGridWorkbook(const QString &path, const SheetSource &grid, const WorkbookOptions &options = {});

} // namespace reports
