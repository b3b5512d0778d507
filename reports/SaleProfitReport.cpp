#include "reports/SaleProfitReport.h"

#include "core/Conventions.h"
#include "core/Sums.h"

#include <memory>
#include <optional>

namespace reports {

namespace {

// The WHERE clause shared by the list, the printed rows and the gross profit:
// every unit sold, a sale without a date included, narrowed by the criteria.
BoundQuery selection(const SaleProfitCriteria &c)
{
    BoundQuery q{QStringLiteral(" where 1=1"), {}};
    if (c.byDate)
        andBetween(q, QStringLiteral("Dat"), core::sqlDate(c.from), core::sqlDate(c.to));
    if (c.product)
        andEqual(q, QStringLiteral("PID"), *c.product);
    if (c.company)
        andEqual(q, QStringLiteral("CMPID"), *c.company);
    return q;
}

// QrySaleProfit's two parts, as the view writes them (core/db migration 22):
// general sales, then dealer invoice lines. The list and the printout read
// these instead of the view, so that each part comes in date order from the
// index of its dates (ix_Invoice_day, ix_SaleM_day) and a block reads on from
// its last day in both; a change of the view's parts must be made here too.
const char *const kSaleProfitParts[] = {
    "SELECT date(I.dat) AS Dat, I.InvnO AS InvNo, I.PID AS PID, "
    "coalesce(I.Company, M.CmpName, '') AS CmpName, coalesce(I.PName, P.PName) AS PName, "
    "coalesce(I.Cost, 0) AS Cost, coalesce(I.Net, 0) AS Sale, "
    "coalesce(I.Net, 0) - coalesce(I.Cost, 0) AS Prof, P.CMPID AS CMPID, "
    "'G' AS Kind, 0 AS SNO, I.PDID AS PDID "
    "FROM Invoice I "
    "LEFT JOIN Product P ON P.rowid = (SELECT min(rowid) FROM Product WHERE PID = I.PID) "
    "LEFT JOIN Company M ON M.rowid = (SELECT min(rowid) FROM Company WHERE CMPID = P.CMPID)",
    "SELECT date(S.Dat) AS Dat, SD.InvnO AS InvNo, SD.PID AS PID, coalesce(M.CmpName, '') AS CmpName, "
    "coalesce(SD.PName, P.PName) AS PName, coalesce(SD.Cost, 0) AS Cost, coalesce(SD.Net, 0) AS Sale, "
    "coalesce(SD.Net, 0) - coalesce(SD.Cost, 0) AS Prof, P.CMPID AS CMPID, "
    "'D' AS Kind, SD.SNO AS SNO, SD.PDID AS PDID "
    "FROM SaleDetail SD JOIN SaleM S ON S.InvnO = SD.InvnO "
    "LEFT JOIN Product P ON P.rowid = (SELECT min(rowid) FROM Product WHERE PID = SD.PID) "
    "LEFT JOIN Company M ON M.rowid = (SELECT min(rowid) FROM Company WHERE CMPID = P.CMPID)",
};

// The listed (or printed) columns, then the unique order the rows come in:
// the day as stored (Day), the invoice, its kind and its line. Each part
// narrowed by the criteria and ordered apart, the engine merges them; the key
// lets a list or a printout read on a block at a time from the last row read.
BoundQuery rowsQuery(const SaleProfitCriteria &criteria, bool withCode)
{
    const BoundQuery where = selection(criteria);
    const QString columns = QStringLiteral("SELECT format(Dat,'dd-MMM-yyyy') AS Dat, InvNo,")
        + (withCode ? QStringLiteral(" PID,") : QString())
        + QStringLiteral(" CmpName, PName, Cost, Sale, Prof, Dat AS Day, Kind, SNO, PDID FROM (");
    QStringList parts;
    BoundQuery q;
    for (const char *part : kSaleProfitParts) {
        parts << columns + QString::fromLatin1(part) + QLatin1Char(')') + where.sql;
        q.params << where.params;
    }
    q.sql = parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY Day, InvNo, Kind, SNO, PDID");
    q.key = {QStringLiteral("Day"), QStringLiteral("InvNo"), QStringLiteral("Kind"), QStringLiteral("SNO"),
             QStringLiteral("PDID")};
    q.shownColumns = withCode ? 8 : 7;
    return q;
}

double cents(double amount)
{
    return core::roundHalfAway(amount, 2);
}

} // namespace

BoundQuery saleProfitListQuery(const SaleProfitCriteria &criteria)
{
    return rowsQuery(criteria, true);
}

BoundQuery saleProfitCountQuery(const SaleProfitCriteria &criteria)
{
    BoundQuery q = selection(criteria);
    q.sql.prepend(QStringLiteral("SELECT count(*) FROM QrySaleProfit"));
    return q;
}

const std::vector<ColumnKind> &saleProfitListColumns()
{
    using enum ColumnKind;
    static const std::vector<ColumnKind> kinds = {Number, Date, Number, Number, Text, Text, Number, Number, Number};
    return kinds;
}

BoundQuery saleProfitReportQuery(const SaleProfitCriteria &criteria)
{
    return rowsQuery(criteria, false);
}

double SaleProfitTotals::net() const
{
    return core::tidyAmount(cents(gross) - cents(expenses));
}

SaleProfitTotals saleProfitTotals(core::db::Connection &cnn, const SaleProfitCriteria &criteria)
{
    const BoundQuery q = selection(criteria);
    SaleProfitTotals totals;
    totals.gross = core::SumColumnValue(
        cnn, QStringLiteral("SELECT SaleInvoice.Prof FROM QrySaleProfit AS SaleInvoice") + q.sql, q.params);
    if (criteria.byDate)
        totals.expenses = core::SumColumnValue(
            cnn, QStringLiteral("select Amount from Expense where date(EDate)>=? and date(EDate)<=?"),
            {core::sqlDate(criteria.from), core::sqlDate(criteria.to)});
    else
        totals.expenses = core::SumColumnValue(cnn, QStringLiteral("select Amount from Expense"));
    return totals;
}

ReportSettings saleProfitReportSettings(core::db::Connection &cnn, const SaleProfitCriteria &criteria,
                                        const SaleProfitReportTexts &texts)
{
    const QString head = kReportHeader;
    const QString foot = kReportFooter;
    ReportSettings s;
    s.setCaption(head, QStringLiteral("Label10"), dateRangeCaption(criteria.byDate, criteria.from, criteria.to));
    s.setCaption(head, QStringLiteral("Label11"),
                 criteria.company ? QStringLiteral("Company : ") + texts.companyItem.toUpper()
                                  : QStringLiteral("Company : All"));
    s.setCaption(head, QStringLiteral("Label16"),
                 criteria.product ? QStringLiteral("Product Name Name : ") + texts.productText + QStringLiteral(": ")
                                        + texts.productName
                                  : QStringLiteral("Name : All"));
    s.setCaption(head, QStringLiteral("Label17"), reportingDateCaption(texts.today));
    // The footer's totals pass over every unit sold: made when the pages
    // reach the footer, once for its three captions.
    auto totals = std::make_shared<std::optional<SaleProfitTotals>>();
    const auto once = [&cnn, criteria, totals] {
        if (!*totals)
            *totals = saleProfitTotals(cnn, criteria);
        return **totals;
    };
    s.setLateCaption(foot, QStringLiteral("Label6"), cnn,
                     [once] { return core::formatNumber(once().gross, u"0.00"); });
    s.setLateCaption(foot, QStringLiteral("Label12"), cnn,
                     [once] { return core::formatNumber(once().expenses, u"0.00"); });
    s.setLateCaption(foot, QStringLiteral("Label13"), cnn,
                     [once] { return core::formatNumber(once().net(), u"0.00"); });
    return s;
}

QString saleProfitCompanyListQuery()
{
    return QStringLiteral("Select CMPID, CMPname from Company order by CMPName");
}

} // namespace reports
