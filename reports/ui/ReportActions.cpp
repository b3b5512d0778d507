/*
 * Registers three menu reports by name with the window registry. Each action calls ShowReport with
 * one fixed statement text; the texts are public functions too.
 */
#include "reports/ui/ReportActions.h"

#include "core/ui/WindowRegistry.h"
#include "reports/ui/ShowReport.h"

namespace reports {

QString stockItemsSql()
{
    return QStringLiteral("SELECT  PID, PName, product.CMPID,  CmpName,CC,MColor,   Remarks FROM Company INNER JOIN "
                          "product ON Company.CmpID = product.CMPID order by SNO");
}

QString stockAmountSql()
{
    // The units in stock in the order they were bought (stored): the unit's
    // row is the report's order (stockAmountKey).
    return QStringLiteral("SELECT product.PID, product.PName, Purchase.Cost, Company.CmpName, product.CC, "
                          "Purchase.Qty, [Cost]*[Qty] AS Total, Purchase.rowid AS UnitRow ")
        + QStringLiteral(" FROM (Company INNER JOIN product ON Company.CmpID = product.CMPID) INNER JOIN Purchase ON "
                         "product.PID = Purchase.PID WHERE (((Purchase.Qty)>0)) ORDER BY UnitRow");
}

RowKey stockAmountKey()
{
    // UnitRow is the purchase rowid alias that the statement also orders by, so each row has a
    // distinct key that follows the report's order.
    return {QStringLiteral("UnitRow")};
}

QString marketOutstandingSql()
{
    // Keeps every nonzero balance, positive or negative.
    return QStringLiteral("SELECT ID, Name, Balance, Typ FROM QMarketBala where Balance<>0");
}

void registerReportActions()
{
    auto &registry = core::ui::WindowRegistry::instance();
    registry.registerAction(QStringLiteral("rptStock"),
                            [] { ShowReport(QStringLiteral("rptStock"), stockItemsSql(), true); });
    registry.registerAction(QStringLiteral("rptStockAmt"),
                            [] { ShowReport(QStringLiteral("rptStockAmt"), stockAmountSql(), true, {}, {}, stockAmountKey()); });
    registry.registerAction(QStringLiteral("rptMarketBal"),
                            [] { ShowReport(QStringLiteral("rptMarketBal"), marketOutstandingSql(), true); });
}

} // namespace reports
