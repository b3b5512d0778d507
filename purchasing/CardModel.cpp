#include "purchasing/CardModel.h"

#include "core/Conventions.h"

namespace purchasing {

const std::vector<LineColumnLayout> &lineColumns()
{
    static const std::vector<LineColumnLayout> columns = {
        {"S.No", 700}, {"ID", 1000},    {"Product Name", 2200}, {"Cost", 1200},    {"Qty", 600},
        {"Sale", 1500}, {"GDID", 800},  {"CC", 1000},           {"Color", 0},      {"Model", 1000},
        {"Chassis", 1000}, {"Engine", 1000}, {"Amount", 1500},  {"PDID", 1500},
    };
    return columns;
}

CardLine CardLine::fromCells(const QStringList &cells)
{
    const auto at = [&](int column) { return cells.value(column); };
    return CardLine{at(ColSno),   at(ColPid),   at(ColName),    at(ColCost),   at(ColQty),
                    at(ColSale),  at(ColGodown), at(ColCC),     at(ColColor),  at(ColModel),
                    at(ColChassis), at(ColEngine), at(ColAmount), at(ColUnit)};
}

QStringList CardLine::cells() const
{
    return {sno, pid, pname, cost, qty, sale, gdid, cc, color, model, chassis, engine, amount, pdid};
}

int CardLine::unitNumber() const
{
    bool ok = false;
    const int number = pdid.trimmed().toInt(&ok);
    return ok ? number : 0;
}

double cardTotal(const std::vector<CardLine> &lines)
{
    double sum = 0;
    for (const CardLine &line : lines)
        sum += core::numberFromText(line.amount);
    return core::roundHalfAway(sum, 0);
}

double cardBalance(double previousBalance, double total, double paid)
{
    return core::roundHalfAway(previousBalance + total - paid, 0);
}

QString lineAmountText(double cost, double quantity)
{
    return core::formatNumber(cost * quantity, u"0.00");
}

} // namespace purchasing
