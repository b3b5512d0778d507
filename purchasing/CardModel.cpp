/*
 * Converts purchase card lines to and from the cell texts of the line grid and works out card
 * totals and balances, all through the shared core::lines helpers.
 */
#include "purchasing/CardModel.h"

namespace purchasing {

// The fourteen members in grid column order; cells() and fromCells() map cell i to entry i, so
// this order must match the columns.
const std::array<QString CardLine::*, LineColumnCount> CardLine::cellFields = {
    &CardLine::sno,  &CardLine::pid,   &CardLine::pname, &CardLine::cost,    &CardLine::qty,
    &CardLine::sale, &CardLine::gdid,  &CardLine::cc,    &CardLine::color,   &CardLine::model,
    &CardLine::chassis, &CardLine::engine, &CardLine::amount, &CardLine::pdid};

CardLine CardLine::fromCells(const QStringList &cells)
{
    return core::lines::fromCells<CardLine>(cells);
}

QStringList CardLine::cells() const
{
    return core::lines::cellsOf(*this);
}

int CardLine::unitNumber() const
{
    // Reads the whole number held in the PDID cell text.
    return core::lines::wholeNumberIn(pdid);
}

double cardTotal(const std::vector<CardLine> &lines)
{
    // The 0 asks for rounding to whole units, done once after all amounts are added.
    return core::lines::total(lines, 0);
}

double cardBalance(double previousBalance, double total, double paid)
{
    // Rounded after the sum: previous 1000, total 2500.5 and paid 500 give 3000.5, which rounds
    // away from zero to 3001.
    return core::roundHalfAway(previousBalance + total - paid, 0);
}

QString lineAmountText(double cost, double quantity)
{
    return core::lines::amountText(cost, quantity);
}

} // namespace purchasing
