#include "reports/ReportSection.h"

#include "core/Conventions.h"
#include "core/LikeSearch.h"
#include "reports/engine/Layout.h"

namespace reports {

BoundQuery stockQuery(const StockChoice &choice)
{
    BoundQuery q{QStringLiteral("SELECT CmpID, Company, PName, CC, GDID, GDName, Qty from ProductInfo"), {}};
    if (choice.by != StockBy::All) {
        q.sql += choice.by == StockBy::Company ? QStringLiteral(" where CmpID=?") : QStringLiteral(" where GDID=?");
        q.params << choice.id;
    }
    q.sql += QStringLiteral(" ORDER BY Company, PName, PDID");
    return q;
}

QString stockItemChoicesSql(StockBy by)
{
    return by == StockBy::Company ? QStringLiteral("select CMPID,CMPName from company order by CMPID")
                                  : QStringLiteral("select GDID,GDName from godown order by GDID");
}

bool stockItemsExist(core::db::Connection &cnn, StockBy by)
{
    return cnn.scalar(by == StockBy::Company ? QStringLiteral("select count(*) from Company")
                                             : QStringLiteral("select count(*) from Godown"))
               .toLongLong() > 0;
}

QString saleCompanyChoicesSql()
{
    return QStringLiteral("select CMPID,CMPName from Company order by CMPName");
}

QString stockCaption(StockBy by, const QString &item)
{
    switch (by) {
    case StockBy::All:
        return QStringLiteral("All Available stock");
    case StockBy::Company:
        return QStringLiteral("Company :") + item;
    case StockBy::Godown:
        break;
    }
    return QStringLiteral("Godown :") + item;
}

ReportSettings stockReportSettings(const QString &caption)
{
    ReportSettings s;
    s.setCaption(kPageHeader, QStringLiteral("Label7"), caption);
    return s;
}

// A month is in default once the day it fell due has passed.
BoundQuery defaulterListQuery(const QDate &today)
{
    return {QStringLiteral("Select CID,Name,LName,Installment,MonthName,AmountBal,Rec as Received,Balance "
                           "from Defaulter where DueDate<? order by LID, SNO"),
            {core::sqlDate(today)}};
}

BoundQuery defaulterReportQuery(const QDate &today)
{
    // What a lease owes is counted once, on its first month in the list: the
    // balance after its last month, which a month paid after an unpaid one
    // has lowered below what the unpaid month shows.
    return {QStringLiteral("Select CID,Name,LName,MonthName,Installment,Rec as Received,Balance as MonthBalance, "
                           "CASE WHEN row_number() OVER (PARTITION BY LID ORDER BY SNO) = 1 "
                           "THEN coalesce(LeaseBalance, 0) ELSE 0 END as Balance, LID, SNO "
                           "from Defaulter where DueDate<? order by LID, SNO"),
            {core::sqlDate(today)},
            {QStringLiteral("LID"), QStringLiteral("SNO")}};
}

namespace {

// " and ..." for each criterion, in the order company, date, chassis,
// engine, name, then the kind.
BoundQuery saleSelection(const SaleCriteria &c)
{
    BoundQuery q{QStringLiteral(" from Totalsale where 1=1"), {}};
    if (c.company) {
        q.sql += QStringLiteral(" and cmpID=?");
        q.params << *c.company;
    }
    if (c.byDate) {
        q.sql += QStringLiteral(" and Dat>=? and Dat<=?");
        q.params << core::sqlDate(c.from) << core::sqlDate(c.to);
    }
    const std::pair<const std::optional<QString> *, QString> parts[] = {
        {&c.chassis, QStringLiteral("ChassisNo")}, {&c.engine, QStringLiteral("EngineNo")}, {&c.name, QStringLiteral("Name")}};
    for (const auto &[typed, column] : parts) {
        if (*typed) {
            q.sql += QStringLiteral(" and ") + core::likeContains(column);
            q.params << core::containsPattern(**typed);
        }
    }
    static const char *const kinds[] = {nullptr, "L", "G", "D"};
    if (const char *kind = kinds[int(c.kind)]) {
        q.sql += QStringLiteral(" and sty=?");
        q.params << QString::fromLatin1(kind);
    }
    q.sql += QStringLiteral(" ORDER BY Dat, sty, SaleNo, ChassisNo, EngineNo");
    return q;
}

} // namespace

SaleQueries saleQueries(const SaleCriteria &criteria)
{
    const BoundQuery where = saleSelection(criteria);
    return {{QStringLiteral("Select *") + where.sql, where.params},
            {QStringLiteral("Select Dat,PName,CC,ModelNo,EngineNo,Name,Address,Sale") + where.sql, where.params}};
}

QString saleCriteriaLine(const SaleCriteria &criteria, const QString &companyItem)
{
    static const char *const kinds[] = {"All Type Sale", "Sale Type : Lease", "Sale Type : General",
                                        "Sale Type : Dealer"};
    const QString blank = QStringLiteral(" ");
    QString line = QString::fromLatin1(kinds[int(criteria.kind)]);
    line += criteria.company ? QStringLiteral(", Company : ") + companyItem : blank;
    line += criteria.byDate ? QStringLiteral(", Date From : ") + core::showDate(criteria.from) + QStringLiteral(" to: ")
                                  + core::showDate(criteria.to)
                            : blank;
    line += criteria.name ? QStringLiteral(", Name Like : ") + criteria.name->trimmed() : blank;
    return line;
}

ReportSettings saleReportSettings(const QString &criteriaLine)
{
    ReportSettings s;
    s.setCaption(kReportHeader, QStringLiteral("Label7"), criteriaLine);
    return s;
}

} // namespace reports
