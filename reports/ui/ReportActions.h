#pragma once

// The frame's menu reports as named actions: "rptStock" (Stock Items),
// "rptStockAmt" (Stock Amount Details) and "rptMarketBal" (Market Outsatnding).

#include "reports/engine/ReportRows.h"

#include <QString>

namespace reports {

void registerReportActions();

// The statement texts the three menu reports print.
QString stockItemsSql();
QString stockAmountSql();
// The unique order of stockAmountSql's rows: it is read a block at a time.
RowKey stockAmountKey();
QString marketOutstandingSql();

} // namespace reports
