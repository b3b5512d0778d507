#pragma once

// A dealer invoice as the invoice window holds it: one line per stock unit,
// each line the cell texts of one row of the line grid (the thirteen columns
// of the purchase card's grid, with the unit number in "ID").
//
// Totals: the invoice total is the exact sum of the lines' amounts (doubles,
// brought to whole cents once at the end). The window shows it without
// decimals; the dealer's ledger is posted with its decimals. Entry, reload and
// save all take it from invoiceTotal().

#include "core/LineCards.h"

#include <array>

namespace sales {

// Columns of the line grid: the first thirteen card columns, "ID" holding
// the stock unit number (PDID); "Amount" is sale x quantity.
using enum core::lines::CardColumn;
constexpr int ColUnit = ColId;
constexpr int InvoiceColumnCount = ColPdid;

struct InvoiceLine
{
    QString sno, pdid, pname, cost, qty, sale, gdid, cc, color, model, chassis, engine, amount;

    // The unit number the line names; 0 when the cell holds no whole number.
    int unitNumber() const;
    // The cells in grid order, and a line from them (missing cells read as empty text).
    QStringList cells() const;
    static InvoiceLine fromCells(const QStringList &cells);
    static const std::array<QString InvoiceLine::*, InvoiceColumnCount> cellFields;
};

// The amount of a line, sale price x quantity, as "0.00".
QString lineAmountText(double sale, double quantity);

// The sum of the lines' amounts, exact to the cent, and what the dealer owes
// after the invoice: previous balance + total - received.
double invoiceTotal(const std::vector<InvoiceLine> &lines);
double invoiceBalance(double previousBalance, double total, double received);

} // namespace sales
