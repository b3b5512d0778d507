#include "sales/InvoiceModel.h"

#include "core/Conventions.h"

namespace sales {

InvoiceLine InvoiceLine::fromCells(const QStringList &cells)
{
    const auto at = [&](int column) { return cells.value(column); };
    return InvoiceLine{at(ColSno),    at(ColUnit),  at(ColName),    at(ColCost),   at(ColQty),
                       at(ColSale),   at(ColGodown), at(ColCC),     at(ColColor),  at(ColModel),
                       at(ColChassis), at(ColEngine), at(ColAmount)};
}

QStringList InvoiceLine::cells() const
{
    return {sno, pdid, pname, cost, qty, sale, gdid, cc, color, model, chassis, engine, amount};
}

int InvoiceLine::unitNumber() const
{
    bool ok = false;
    const int number = pdid.trimmed().toInt(&ok);
    return ok ? number : 0;
}

double invoiceTotal(const std::vector<InvoiceLine> &lines)
{
    double sum = 0;
    for (const InvoiceLine &line : lines)
        sum += core::numberFromText(line.amount);
    return core::roundHalfAway(sum, 2);
}

double invoiceBalance(double previousBalance, double total, double received)
{
    return previousBalance + total - received;
}

QString lineAmountText(double sale, double quantity)
{
    return core::formatNumber(sale * quantity, u"0.00");
}

} // namespace sales
