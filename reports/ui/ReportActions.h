#pragma once

// The frame's menu reports as named actions: "rptStock" (Stock Items),
// "rptStockAmt" (Stock Amount Details) and "rptMarketBal" (Market Outsatnding).

#include <QString>

namespace reports {

void registerReportActions();

// The statement texts the three menu reports print.
QString stockItemsSql();
QString stockAmountSql();
QString marketOutstandingSql();

} // namespace reports
