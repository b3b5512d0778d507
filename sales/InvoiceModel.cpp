/*
 * Implements the invoice line helpers on top of core::lines. cellFields maps each grid column to
 * an InvoiceLine member, and cells() and fromCells() walk it in order.
 */
#include "sales/InvoiceModel.h"

namespace sales {

// The order must match the grid's column order, sno at 0 through amount at 12. Swapping two
// entries swaps those cells on read and write.
const std::array<QString InvoiceLine::*, InvoiceColumnCount> InvoiceLine::cellFields = {
    &InvoiceLine::sno,     &InvoiceLine::pdid,   &InvoiceLine::pname, &InvoiceLine::cost,  &InvoiceLine::qty,
    &InvoiceLine::sale,    &InvoiceLine::gdid,   &InvoiceLine::cc,    &InvoiceLine::color, &InvoiceLine::model,
    &InvoiceLine::chassis, &InvoiceLine::engine, &InvoiceLine::amount};

int InvoiceLine::unitNumber() const
{
    return core::lines::wholeNumberIn(pdid);
}

QStringList InvoiceLine::cells() const
{
    return core::lines::cellsOf(*this);
}

InvoiceLine InvoiceLine::fromCells(const QStringList &cells)
{
    return core::lines::fromCells<InvoiceLine>(cells);
}

QString lineAmountText(double sale, double quantity)
{
    return core::lines::amountText(sale, quantity);
}

double invoiceTotal(const std::vector<InvoiceLine> &lines)
{
    // The sum is brought to 2 decimals.
    return core::lines::total(lines, 2);
}

double invoiceBalance(double previousBalance, double total, double received)
{
    // For example, 1000 owed before, a total of 500 and 300 received give 1200.
    return previousBalance + total - received;
}

} // namespace sales
