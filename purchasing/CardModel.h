#pragma once

// A purchase card as the purchase windows hold it: one line per stock unit,
// each line the cell texts of one row of the line grid. The purchase window
// shows all fourteen columns, the purchase view the first thirteen.
//
// Totals: the card total is the sum of the lines' amounts in doubles, rounded
// once at the end to whole units (halves away from zero); the purchase
// window, a loaded card and the purchase view all take it from cardTotal().

#include "core/LineCards.h"

#include <array>

namespace purchasing {

// Columns of the line grid: all fourteen of the card columns, "ID" holding
// the product code and "PDID" the line's stored unit number.
using enum core::lines::CardColumn;
constexpr int ColPid = ColId;
constexpr int ColUnit = ColPdid;
constexpr int LineColumnCount = CardColumnCount;

using LineColumnLayout = core::lines::ColumnLayout;

// Titles and widths of the fourteen columns, in column order.
inline const std::vector<LineColumnLayout> &lineColumns()
{
    return core::lines::cardColumns();
}

// The rows the line grid is laid out with before it grows: the title row and 17 line rows.
constexpr int kLineGridRows = core::lines::kGridRows;

// One line: the texts of its cells, in grid order.
struct CardLine
{
    QString sno, pid, pname, cost, qty, sale, gdid, cc, color, model, chassis, engine, amount, pdid;
    // The fields above in column order.
    static const std::array<QString CardLine::*, LineColumnCount> cellFields;

    // Missing cells read as empty text.
    static CardLine fromCells(const QStringList &cells);
    QStringList cells() const;
    // The stored unit number the line carries; 0 for a new line.
    int unitNumber() const;
};

// The card total: the lines' amounts added as doubles, rounded once to whole units.
double cardTotal(const std::vector<CardLine> &lines);

// What the supplier is owed after the card: previous balance + total - paid, in whole units.
double cardBalance(double previousBalance, double total, double paid);

// The amount of a line, cost x quantity, as the line's Total box shows it ("0.00").
QString lineAmountText(double cost, double quantity);

} // namespace purchasing
