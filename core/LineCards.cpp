/*
 * Supplies the titles and widths of the line grid's columns, and the cell conversions that lines
 * use: a whole number read from a cell, and a line amount formatted as price times quantity.
 */
#include "core/LineCards.h"

namespace core::lines {

const std::vector<ColumnLayout> &cardColumns()
{
    static const std::vector<ColumnLayout> columns = {
        {"S.No", 700}, {"ID", 1000},    {"Product Name", 2200}, {"Cost", 1200},    {"Qty", 600},
        {"Sale", 1500}, {"GDID", 800},  {"CC", 1000},           {"Color", 0},      {"Model", 1000},
        {"Chassis", 1000}, {"Engine", 1000}, {"Amount", 1500},  {"PDID", 1500},
    };
    return columns;
}

int wholeNumberIn(const QString &cell)
{
    bool ok = false;
    const int number = cell.trimmed().toInt(&ok);
    // Surrounding blanks are trimmed first, so " 7 " gives 7; blank or non-integer text such as
    // 2.5 gives 0.
    return ok ? number : 0;
}

QString amountText(double price, double quantity)
{
    return formatNumber(price * quantity, u"0.00");
}

} // namespace core::lines
