#include "reports/ReportSection.h"

#include "core/Conventions.h"
#include "core/LikeSearch.h"
#include "reports/engine/Layout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <memory>
#include <vector>

namespace reports {

namespace {

// The stock units of `choice` in ProductInfo: " where" and its condition, or
// nothing for every unit.
BoundQuery stockCondition(const StockChoice &choice)
{
    if (choice.by == StockBy::All)
        return {};
    return {choice.by == StockBy::Company ? QStringLiteral(" where CmpID=?") : QStringLiteral(" where GDID=?"),
            {choice.id}};
}

} // namespace

BoundQuery stockQuery(const StockChoice &choice)
{
    const BoundQuery where = stockCondition(choice);
    BoundQuery q{QStringLiteral("SELECT CmpID, Company, PName, CC, GDID, GDName, Qty, PDID from ProductInfo") + where.sql,
                 where.params};
    q.sql += QStringLiteral(" ORDER BY Company, PName, PDID");
    q.key = {QStringLiteral("Company"), QStringLiteral("PName"), QStringLiteral("PDID")};
    q.shownColumns = 7;
    return q;
}

namespace {

// The makers' names in the list's order, each with the products it names:
// a unit's maker is its product's (the product's first row), whose maker is
// the maker's first row, as ProductInfoAll joins them. Units of no product
// or of a product without a maker name come first, under a Null.
struct StockMaker
{
    QVariant name;
    QJsonArray products; // PID
    bool nameless = false;
    bool orphans = false; // the units of no product too
};

QString jsonOf(const QJsonArray &values)
{
    return QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
}

std::vector<StockMaker> stockMakers(core::db::Connection &cnn, const StockChoice &choice)
{
    std::vector<StockMaker> makers(1);
    makers.front().nameless = true;
    // A maker chosen: its products alone (a unit's CmpID is its product's).
    const bool oneMaker = choice.by == StockBy::Company;
    core::db::Statement rows = cnn.prepare(
        QStringLiteral("SELECT M.CmpName, P.PID FROM Product P "
                       "LEFT JOIN Company M ON M.rowid = (SELECT min(rowid) FROM Company WHERE CMPID = P.CMPID) "
                       "WHERE P.PID IS NOT NULL AND P.rowid = (SELECT min(rowid) FROM Product WHERE PID = P.PID)")
        + (oneMaker ? QStringLiteral(" AND P.CMPID = ?") : QString()) + QStringLiteral(" ORDER BY M.CmpName"));
    if (oneMaker)
        rows.bindAll({choice.id});
    while (rows.step()) {
        const QVariant name = rows.value(0);
        if (!name.isNull() && (makers.size() == 1 || !(makers.back().name == name)))
            makers.push_back({name, {}, false});
        (name.isNull() ? makers.front() : makers.back()).products.append(QJsonValue::fromVariant(rows.value(1)));
    }
    // Units without a maker's name are few or none; when none is in stock
    // the list starts with the first maker (a look through the units' index
    // of products).
    // Units of no product have no maker, so a maker chosen has none of them.
    makers.front().orphans = !oneMaker;
    const QString orphans = oneMaker ? QString()
                                     : QStringLiteral("PID IS NULL OR PID NOT IN (SELECT PID FROM Product "
                                                      "WHERE PID IS NOT NULL) OR ");
    const bool nameless = cnn.scalar(QStringLiteral("SELECT 1 FROM Purchase WHERE (") + orphans
                                         + QStringLiteral("PID IN (SELECT value FROM json_each(?))) AND Qty > 0 LIMIT 1"),
                                     {jsonOf(makers.front().products)})
                              .isValid();
    if (!nameless)
        makers.erase(makers.begin());
    return makers;
}

} // namespace

StockList stockList(core::db::Connection &cnn, const StockChoice &choice)
{
    const BoundQuery whole = stockQuery(choice);
    const BoundQuery where = stockCondition(choice);
    const auto makers = std::make_shared<const std::vector<StockMaker>>(stockMakers(cnn, choice));
    // `q` narrowed by `condition` too.
    const auto narrowed = [where](BoundQuery q, const BoundQuery &condition) {
        const QString joined = (where.sql.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) + condition.sql;
        const qsizetype order = q.sql.lastIndexOf(QStringLiteral(" ORDER BY "));
        q.sql.insert(order < 0 ? q.sql.size() : order, joined);
        q.params << condition.params;
        return q;
    };
    // The units of maker `at` in stock, as the list selects them.
    const auto unitsOf = [makers](size_t at) {
        const StockMaker &maker = (*makers)[at];
        BoundQuery q;
        q.sql = QStringLiteral("PID IN (SELECT value FROM json_each(?))");
        q.params << jsonOf(maker.products);
        if (maker.orphans)
            q.sql = QStringLiteral("(") + q.sql
                + QStringLiteral(" OR PID IS NULL OR PID NOT IN (SELECT PID FROM Product WHERE PID IS NOT NULL))");
        return q;
    };
    // A look at the units alone (no product, maker or godown joined): the
    // products name the maker, the godown is the unit's own.
    const auto hasUnits = [&cnn, choice, unitsOf](size_t at) {
        const BoundQuery units = unitsOf(at);
        BoundQuery q{QStringLiteral("SELECT 1 FROM Purchase WHERE ") + units.sql + QStringLiteral(" AND Qty > 0"),
                     units.params};
        if (choice.by == StockBy::Godown) {
            q.sql += QStringLiteral(" AND GDID = ?");
            q.params << choice.id;
        }
        return cnn.scalar(q.sql + QStringLiteral(" LIMIT 1"), q.params).isValid();
    };
    StockList list;
    list.key = whole.key;
    list.shownColumns = whole.shownColumns;
    list.startingAt = [whole, makers, narrowed, unitsOf, hasUnits](const QVariant &first) {
        // The maker of `first`, then the next one with units in stock.
        if (makers->empty())
            return StockPart{whole, false};
        size_t at = 0;
        if (!first.isNull()) {
            while (at < makers->size() && !((*makers)[at].name == first && !(*makers)[at].nameless))
                ++at;
            if (at == makers->size()) {
                // A maker the list did not know (renamed meanwhile): the
                // rest whole, from its name on.
                return StockPart{narrowed(whole, {QStringLiteral("Company >= ?"), {first}}), false};
            }
        }
        size_t next = at + 1;
        while (next < makers->size() && !hasUnits(next))
            ++next;
        StockPart part;
        BoundQuery units = unitsOf(at);
        if (next < makers->size()) {
            const BoundQuery more = unitsOf(next);
            units.sql = QStringLiteral("(") + units.sql + QStringLiteral(" OR ") + more.sql + QLatin1Char(')');
            units.params << more.params;
            part.partial = next + 1 < makers->size();
        }
        part.rows = narrowed(whole, units);
        return part;
    };
    return list;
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
    return {QStringLiteral("Select CID,Name,LName,Installment,MonthName,AmountBal,Rec as Received,Balance, LID, SNO "
                           "from Defaulter where DueDate<? order by LID, SNO"),
            {core::sqlDate(today)},
            {QStringLiteral("LID"), QStringLiteral("SNO")},
            8};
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

// " where 1=1 and ..." for each criterion, in the order company, date,
// chassis, engine, name, then the kind, over Totalsale's columns.
BoundQuery saleConditions(const SaleCriteria &c)
{
    BoundQuery q{QStringLiteral(" where 1=1"), {}};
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
    return q;
}

const QString kSaleOrder = QStringLiteral(" ORDER BY Dat, sty, SaleNo, ChassisNo, EngineNo");

// Totalsale's columns, those of each part before its Line.
constexpr int kTotalsaleColumns = 14;

// Totalsale's three parts, each with its columns and Line: the dealer
// invoice's line (its row), 0 for a lease or a general sale, whose number
// is its one unit's. The printout reads them so that each part comes in
// its order from the index of its dates.
const char *const kSaleParts[] = {
    "SELECT date(L.Ldate) AS Dat, coalesce(P.PName, U.PName) AS PName, P.CC AS CC, "
    "U.ModelNo AS ModelNo, U.engineNo AS EngineNo, U.ChassisNo AS ChassisNo, L.LID AS SaleNo, "
    "C.Name AS Name, C.Address AS Address, M.CmpName AS Company, L.TAmount AS Sale, "
    "P.CMPID AS cmpID, C.Contact AS Contact, 'L' AS sty, 0 AS Line "
    "FROM Lease L LEFT JOIN Customer C ON C.CID = L.CID "
    "LEFT JOIN Purchase U ON U.PDID = L.PDID "
    "LEFT JOIN Product P ON P.rowid = (SELECT min(rowid) FROM Product WHERE PID = L.PID) "
    "LEFT JOIN Company M ON M.rowid = (SELECT min(rowid) FROM Company WHERE CMPID = P.CMPID)",
    "SELECT date(I.dat) AS Dat, coalesce(I.PName, P.PName) AS PName, coalesce(I.CC, P.CC) AS CC, "
    "I.ModelNo AS ModelNo, I.engineNo AS EngineNo, I.ChassisNo AS ChassisNo, I.InvnO AS SaleNo, I.Name AS Name, "
    "I.Address AS Address, coalesce(I.Company, M.CmpName) AS Company, I.Net AS Sale, P.CMPID AS cmpID, "
    "I.ContactNo AS Contact, 'G' AS sty, 0 AS Line "
    "FROM Invoice I "
    "LEFT JOIN Product P ON P.rowid = (SELECT min(rowid) FROM Product WHERE PID = I.PID) "
    "LEFT JOIN Company M ON M.rowid = (SELECT min(rowid) FROM Company WHERE CMPID = P.CMPID)",
    "SELECT date(S.Dat) AS Dat, coalesce(P.PName, SD.PName) AS PName, P.CC AS CC, SD.ModelNo AS ModelNo, "
    "SD.engineNo AS EngineNo, SD.ChassisNo AS ChassisNo, S.InvnO AS SaleNo, D.Name AS Name, D.Address AS Address, "
    "M.CmpName AS Company, SD.Net AS Sale, P.CMPID AS cmpID, D.Contact AS Contact, 'D' AS sty, SD.rowid AS Line "
    "FROM SaleDetail SD JOIN SaleM S ON S.InvnO = SD.InvnO "
    "LEFT JOIN Dealer D ON D.rowid = (SELECT min(rowid) FROM Dealer WHERE DID = S.DID) "
    "LEFT JOIN Product P ON P.rowid = (SELECT min(rowid) FROM Product WHERE PID = SD.PID) "
    "LEFT JOIN Company M ON M.rowid = (SELECT min(rowid) FROM Company WHERE CMPID = P.CMPID)",
};

} // namespace

SaleQueries saleQueries(const SaleCriteria &criteria)
{
    const BoundQuery where = saleConditions(criteria);
    SaleQueries q;
    // The list and the printout: Totalsale's rows in the list's order, each
    // part of it ordered apart and merged, so that a block reads on from its
    // last row through the parts' indexes of dates instead of every sale
    // sorted again. Line makes the order unique: the rows of one dealer
    // invoice alike in chassis and engine number come in the order they were
    // stored. The list shows Totalsale's columns, Line after them unshown.
    const QStringList key = {QStringLiteral("Dat"),       QStringLiteral("sty"),      QStringLiteral("SaleNo"),
                             QStringLiteral("ChassisNo"), QStringLiteral("EngineNo"), QStringLiteral("Line")};
    QStringList listed;
    QStringList printed;
    for (const char *part : kSaleParts) {
        const QString from = QStringLiteral(" from (") + QString::fromLatin1(part) + QLatin1Char(')') + where.sql;
        listed << QStringLiteral("Select *") + from;
        printed << QStringLiteral("Select Dat,PName,CC,ModelNo,EngineNo,Name,Address,Sale,sty,SaleNo,ChassisNo,Line")
                       + from;
        q.list.params << where.params;
        q.report.params << where.params;
    }
    q.list.sql = listed.join(QStringLiteral(" UNION ALL ")) + kSaleOrder + QStringLiteral(", Line");
    q.list.key = key;
    q.list.shownColumns = kTotalsaleColumns;
    q.report.sql = printed.join(QStringLiteral(" UNION ALL ")) + kSaleOrder + QStringLiteral(", Line");
    q.report.key = key;
    return q;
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
