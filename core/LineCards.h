#pragma once

// The lines of a line-entry card (a purchase card, a dealer invoice) as their
// windows hold them: one line per stock unit, each line the cell texts of one
// row of the line grid. A line type lists its text fields in grid order as
// `cellFields`; the helpers here read and write any such line by column, and
// total the lines' amounts with the rounding the card asks for.

#include "core/Conventions.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace core::lines {

// Columns of a card's line grid. A card shows a leading part of them.
enum CardColumn : int {
    ColSno,     // "S.No", the line's number on the card
    ColId,      // "ID": the product code on a purchase card, the unit number on an invoice
    ColName,    // "Product Name"
    ColCost,    // "Cost"
    ColQty,     // "Qty"
    ColSale,    // "Sale"
    ColGodown,  // "GDID"
    ColCC,      // "CC"
    ColColor,   // "Color" (hidden)
    ColModel,   // "Model"
    ColChassis, // "Chassis"
    ColEngine,  // "Engine"
    ColAmount,  // "Amount", price x quantity
    ColPdid,    // "PDID": a purchase card line's own stored unit number, 0 for a line not stored yet
    CardColumnCount
};

struct ColumnLayout
{
    const char *title;
    int twips; // 0 hides the column
};

// Titles and widths of the columns, in column order.
const std::vector<ColumnLayout> &cardColumns();

// The rows a line grid is laid out with before it grows: the title row and 17 line rows.
constexpr int kGridRows = 18;

// A line from the texts of its cells; missing cells read as empty text.
template <class Line> Line fromCells(const QStringList &cells)
{
    Line line{};
    int column = 0;
    for (QString Line::*field : Line::cellFields)
        line.*field = cells.value(column++);
    return line;
}

// The texts of a line's cells, in grid order.
template <class Line> QStringList cellsOf(const Line &line)
{
    QStringList cells;
    for (QString Line::*field : Line::cellFields)
        cells.append(line.*field);
    return cells;
}

// The whole number a cell holds; 0 when it holds none.
int wholeNumberIn(const QString &cell);

// The lines' amounts added as doubles and rounded once, at the end, to `decimals`.
template <class Line> double total(const std::vector<Line> &lines, int decimals)
{
    double sum = 0;
    for (const Line &line : lines)
        sum += numberFromText(line.amount);
    return roundHalfAway(sum, decimals);
}

// The amount of a line, price x quantity, as its Total box shows it ("0.00").
QString amountText(double price, double quantity);

} // namespace core::lines
