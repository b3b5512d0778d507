#pragma once

// Writing a grid into a spreadsheet workbook (.xlsx): the header row in bold
// with thin borders, the rows below with hairline borders, every column as
// wide as its longest text and aligned as the grid aligns it.
//
// Cells are typed from their text: a plain decimal number ("1250", "-3.5",
// "1,250.00") becomes a number; everything else is written as text exactly as
// the grid shows it, so codes with leading zeros ("0012"), ranges ("3-4"),
// exponent-looking codes ("1E5"), chassis and engine numbers and texts that
// begin with "=" never turn into numbers, dates or formulas. A column the
// caller names as text is text throughout, digits or not.

#include <QSet>
#include <QString>

#include <functional>
#include <vector>

namespace reports {

struct WorkbookOptions
{
    QSet<int> textColumns; // grid columns written as text whatever they hold
    // Called after each data row with (rows done, rows in all).
    std::function<void(int, int)> progress;
};

// The number a grid text stands for when it is a plain decimal number.
bool plainNumber(const QString &text, double *value);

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
