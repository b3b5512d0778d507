#include "reports/SaleProfitReport.h"

#include "core/Conventions.h"
#include "core/Sums.h"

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

BoundQuery rowsQuery(const SaleProfitCriteria &criteria, bool withCode)
{
    BoundQuery q = selection(criteria);
    q.sql = QStringLiteral("SELECT format(SaleInvoice.Dat,'dd-MMM-yyyy') AS Dat, SaleInvoice.InvNo,")
        + (withCode ? QStringLiteral(" SaleInvoice.PID,") : QString())
        + QStringLiteral(" SaleInvoice.CmpName, SaleInvoice.PName, SaleInvoice.Cost, SaleInvoice.Sale,"
                         " SaleInvoice.Prof FROM QrySaleProfit AS SaleInvoice")
        + q.sql
        + QStringLiteral(" ORDER BY SaleInvoice.Dat, SaleInvoice.InvNo, SaleInvoice.Kind, SaleInvoice.SNO,"
                         " SaleInvoice.PDID");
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
    const SaleProfitTotals totals = saleProfitTotals(cnn, criteria);
    s.setCaption(foot, QStringLiteral("Label6"), core::formatNumber(totals.gross, u"0.00"));
    s.setCaption(foot, QStringLiteral("Label12"), core::formatNumber(totals.expenses, u"0.00"));
    s.setCaption(foot, QStringLiteral("Label13"), core::formatNumber(totals.net(), u"0.00"));
    return s;
}

QString saleProfitCompanyListQuery()
{
    return QStringLiteral("Select CMPID, CMPname from Company order by CMPName");
}

} // namespace reports
