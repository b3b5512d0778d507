#include "reports/PurchaseReport.h"

#include "core/Conventions.h"

#include <memory>
#include <optional>

namespace reports {

namespace {

// The WHERE clause shared by the list and its totals: every purchased unit,
// narrowed by the ticked criteria.
BoundQuery selection(const PurchaseCriteria &c)
{
    BoundQuery q{QStringLiteral(" where 1=1"), {}};
    if (c.byDate)
        andBetween(q, QStringLiteral("Dat"), core::sqlDate(c.from), core::sqlDate(c.to));
    if (c.byCard)
        andBetween(q, QStringLiteral("CRD"), leadingNumber(c.cardFrom), leadingNumber(c.cardTo));
    if (c.company)
        andEqual(q, QStringLiteral("CmpID"), *c.company);
    if (c.supplier)
        andEqual(q, QStringLiteral("sID"), *c.supplier);
    return q;
}

} // namespace

BoundQuery purchaseListQuery(const PurchaseCriteria &criteria)
{
    BoundQuery q = selection(criteria);
    if (criteria.detailed) {
        q.sql = QStringLiteral("select format( Dat,'dd-MMM-yyyy') as Dated,CRD,PID,PName,Quantity  ,Net as NetAmount "
                               "from QryPurchase")
            + q.sql + QStringLiteral(" ORDER BY DAT,CRD");
    } else {
        q.sql = QStringLiteral("SELECT QryPurchase.PID, QryPurchase.PName, Sum(QryPurchase.Quantity) AS Quantity, "
                               "Sum(QryPurchase.Net) AS [Net Amount] From QryPurchase")
            + q.sql + QStringLiteral(" GROUP BY QryPurchase.PID, QryPurchase.PName ORDER BY QryPurchase.PID");
    }
    return q;
}

BoundQuery purchaseReportQuery(const PurchaseCriteria &criteria)
{
    if (!criteria.detailed)
        return purchaseListQuery(criteria);
    // The list's rows and order, then its unique order: card date, card,
    // then the card's line and unit, as the card's index gives a card's
    // units. Three parts, so that each reads from an index: units of a card
    // not stored and of a card without a date (the date Null, first, as the
    // list orders them), then units of dated cards, read through the cards
    // by date. The first two give their date as a plain Null, so a block
    // read on from a dated card passes them without a look.
    const BoundQuery where = selection(criteria);
    const QString columns = QStringLiteral(
        "select format( Dat,'dd-MMM-yyyy') as Dated,CRD,PID,PName,Quantity  ,Net as NetAmount, %1 as Dat, SNO, PDID "
        "from QryPurchase");
    BoundQuery q;
    q.sql = columns.arg(QStringLiteral("null")) + where.sql
        + QStringLiteral(" and CRD not in (select CRD from PurchM) union all ") + columns.arg(QStringLiteral("null"))
        + where.sql + QStringLiteral(" and CRD in (select CRD from PurchM where Dat is null) union all ")
        + columns.arg(QStringLiteral("Dat")) + where.sql
        + QStringLiteral(" and Dat >= '' ORDER BY Dat, CRD, SNO, PDID");
    q.params = where.params;
    q.params << where.params << where.params;
    q.key = {QStringLiteral("Dat"), QStringLiteral("CRD"), QStringLiteral("SNO"), QStringLiteral("PDID")};
    return q;
}

BoundQuery purchaseListReading(const PurchaseCriteria &criteria)
{
    if (!criteria.detailed)
        return purchaseListQuery(criteria);
    BoundQuery q = purchaseReportQuery(criteria);
    q.shownColumns = 6;
    return q;
}

const std::vector<ColumnKind> &purchaseListColumns(bool detailed)
{
    using enum ColumnKind;
    static const std::vector<ColumnKind> detail = {Date, Number, Number, Text, Number, Number};
    static const std::vector<ColumnKind> summary = {Number, Text, Number, Number};
    return detailed ? detail : summary;
}

PurchaseTotals purchaseTotals(core::db::Connection &cnn, const PurchaseCriteria &criteria)
{
    const BoundQuery q = selection(criteria);
    const core::db::Recordset rs = cnn.query(
        QStringLiteral("select total(Net), total(Quantity) from QryPurchase") + q.sql, q.params);
    if (rs.recordCount() == 0)
        return {};
    return {rs.value(0, 0).toDouble(), rs.value(0, 1).toDouble()};
}

QString unitsLine(double units)
{
    return QStringLiteral("Units : ") + core::textOf(units);
}

QString purchaseLayoutName(const PurchaseCriteria &criteria)
{
    return criteria.detailed ? QStringLiteral("rptPurchRep") : QStringLiteral("rptPurchRep2");
}

ReportSettings purchaseReportSettings(core::db::Connection &cnn, const PurchaseCriteria &criteria,
                                      const PurchaseReportTexts &texts)
{
    const QString head = kReportHeader;
    const QString foot = kReportFooter;
    ReportSettings s;
    s.setCaption(head, QStringLiteral("Label10"), dateRangeCaption(criteria.byDate, criteria.from, criteria.to));
    s.setCaption(head, QStringLiteral("Label11"),
                 criteria.byCard ? QStringLiteral("From Card No # ") + texts.cardFrom + QStringLiteral("  To Card No # ")
                                       + texts.cardTo
                                 : QStringLiteral("Card No #   All "));
    s.setCaption(head, QStringLiteral("Label13"),
                 criteria.company ? QStringLiteral("Company : ") + texts.companyItem.toUpper()
                                  : QStringLiteral("Company : All"));
    s.setCaption(head, QStringLiteral("Label14"),
                 criteria.supplier ? QStringLiteral("Supplier : ") + texts.supplierItem.toUpper()
                                   : QStringLiteral("Supplier : All"));
    s.setCaption(head, QStringLiteral("Label17"), reportingDateCaption(texts.today));
    // The footer's totals are one pass over every purchase selected: made
    // when the pages reach the footer, once for both its captions.
    auto totals = std::make_shared<std::optional<PurchaseTotals>>();
    const auto once = [&cnn, criteria, totals] {
        if (!*totals)
            *totals = purchaseTotals(cnn, criteria);
        return **totals;
    };
    s.setLateCaption(foot, QStringLiteral("Label18"), cnn,
                     [once] { return core::formatNumber(once().net, u"0.00"); });
    s.setLateCaption(foot, criteria.detailed ? QStringLiteral("Label22") : QStringLiteral("Label20"), cnn,
                     [once] { return unitsLine(once().units); });
    return s;
}

QString purchaseCompanyListQuery()
{
    return QStringLiteral("select CmpID,CmpName from Company  order by CmpID");
}

QString purchaseSupplierListQuery()
{
    return QStringLiteral("select SID,Name from Supplier  order by Name");
}

} // namespace reports
