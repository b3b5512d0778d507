/*
 * Read-side queries for purchase cards: number proposals and checks, stepping between card
 * headers, loading a stored card with its units, and the supplier, product, price and godown
 * lookups used by line entry. The card number is looked for in three places, PurchM headers,
 * Purchase units and SuppAcc ledger rows, so that proposals and used-number checks agree. Each
 * lookup returns an optional or a default value when nothing matches, so callers must handle the
 * empty case. The only write is RecalcSupplierBalance, reached through supplierBalanceBefore.
 */
#include "purchasing/Cards.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/Ledgers.h"
#include "core/LikeSearch.h"

namespace purchasing {

using core::db::Connection;

namespace {

// A null value, such as max() over an empty table, reads as 0.
int wholeOr0(const QVariant &value)
{
    return value.isNull() ? 0 : core::toWholeNumber(value);
}

} // namespace

int proposedCardNumber(Connection &cnn)
{
    // Takes the maximum over the three tables, with coalesce treating an empty table as 0. For
    // example, PurchM up to 5, Purchase up to 7 and SuppAcc up to 3 propose 8.
    const QVariant highest = cnn.scalar(QStringLiteral(
        "select max(coalesce((select max(CRD) from PurchM), 0), coalesce((select max(CRD) from Purchase), 0), "
        "coalesce((select max(CRD) from SuppAcc), 0))"));
    return wholeOr0(highest) + 1;
}

bool cardNumberUsed(Connection &cnn, int crd)
{
    // A number below 1 counts as used, so it can never be saved as a new card.
    if (crd < 1)
        return true;
    // With union all and limit 1, the query stops at the first row found in any of the three
    // tables.
    return core::QueryHasRows(cnn,
                              QStringLiteral("select 1 from PurchM where CRD=? union all select 1 from Purchase "
                                             "where CRD=? union all select 1 from SuppAcc where CRD=? limit 1"),
                              {crd, crd, crd});
}

int highestCardNumber(Connection &cnn)
{
    return wholeOr0(cnn.scalar(QStringLiteral("select max(CRD) from PurchM")));
}

int lowestCardNumber(Connection &cnn)
{
    return wholeOr0(cnn.scalar(QStringLiteral("select min(CRD) from PurchM")));
}

bool cardExists(Connection &cnn, int crd)
{
    return core::CountRows(cnn, QStringLiteral("PurchM"), QStringLiteral("CRD=?"), {crd}) > 0;
}

std::optional<int> stepCard(Connection &cnn, int from, bool up)
{
    int n = from;
    // Example: from 5 upward with a highest of 9 gives 6; at 9 the number stays 9 and that card is
    // returned. A gap such as 6 having no header gives nothing.
    if (up && n < highestCardNumber(cnn))
        ++n;
    else if (!up && n > lowestCardNumber(cnn))
        --n;
    if (!cardExists(cnn, n))
        return std::nullopt;
    return n;
}

double cardLedgerMovement(Connection &cnn, int crd, int sid)
{
    if (crd < 1)
        return 0;
    // Each row counts BillTot when it is positive, otherwise its debit, less its Credit. A card
    // row with BillTot 1000 and Credit 300 adds 700; no rows add 0.
    return cnn
        .scalar(QStringLiteral("select coalesce(sum((case when BillTot > 0 then BillTot else coalesce(debit, 0) end) "
                               "- coalesce(Credit, 0)), 0) from SuppAcc where CRD=? and SID=?"),
                {crd, sid})
        .toDouble();
}

std::optional<StoredCard> loadCard(Connection &cnn, int crd)
{
    // The header comes from CardLog, and debit there is read as the amount paid on the card.
    const core::db::Recordset header =
        cnn.query(QStringLiteral("select CRD, SID, Name, dat, debit from CardLog where CRD=?"), {crd});
    if (header.recordCount() == 0)
        return std::nullopt;
    StoredCard card;
    card.crd = crd;
    card.sid = wholeOr0(header.field(QStringLiteral("SID")));
    card.supplierName = core::textOf(header.field(QStringLiteral("Name")));
    card.date = core::dateFromValue(header.field(QStringLiteral("dat")));
    card.paid = core::toNumber(header.field(QStringLiteral("debit")));
    card.supplierBalance =
        core::toNumber(core::GetFieldValue(cnn, QStringLiteral("Supplier"), QStringLiteral("Balance"),
                                           QStringLiteral("SID=?"), {card.sid}));
    // Removing the card's own ledger movement gives the balance the card starts from, so a loaded
    // card does not count itself twice.
    card.balanceBefore = card.supplierBalance - cardLedgerMovement(cnn, crd, card.sid);

    core::db::Statement units = cnn.prepare(
        QStringLiteral("select SNO, PID, PName, Cost, Qty, Sale, GDID, CC, MColor, ModelNo, ChassisNo, EngineNo, "
                       "Net, PDID from QryPurchase where CRD=? order by SNO, PDID"));
    units.bindAll({crd});
    // The first LineColumnCount columns, in the query's order, become the cells of one line, so
    // the select list must keep the line column order.
    while (units.step()) {
        QStringList cells;
        for (int c = 0; c < LineColumnCount; ++c)
            cells.append(core::textOf(units.value(c)));
        // The amount as a line just entered shows it.
        cells[ColAmount] = core::formatNumber(core::toNumber(units.value(ColAmount)), u"0.00");
        card.lines.push_back(CardLine::fromCells(cells));
    }
    return card;
}

QString supplierSearchSql()
{
    // The two placeholders are bound by supplierSearchParams in order: the name pattern first,
    // then the typed number for SID.
    return QStringLiteral("select SID, Name, Address, Balance from Supplier where ") + core::likeContains(QStringLiteral("Name"))
        + QStringLiteral(" or SID=? order by rowid");
}

core::db::Params supplierSearchParams(const QString &typed)
{
    // The numeric form of the typed text is bound against SID.
    return {core::startsWithPattern(typed), core::numberFromText(typed)};
}

std::vector<SupplierRow> findSuppliers(Connection &cnn, const QString &typed)
{
    core::db::Statement statement = cnn.prepare(supplierSearchSql());
    statement.bindAll(supplierSearchParams(typed));
    std::vector<SupplierRow> rows;
    while (statement.step()) {
        rows.push_back(SupplierRow{wholeOr0(statement.value(0)), statement.text(1), statement.text(2),
                                   statement.number(3)});
    }
    return rows;
}

std::optional<QString> supplierName(Connection &cnn, int sid)
{
    const core::db::Recordset rows =
        cnn.query(QStringLiteral("select Name from Supplier where SID=? order by rowid limit 1"), {sid});
    if (rows.recordCount() == 0)
        return std::nullopt;
    return core::textOf(rows.value(0, 0));
}

double supplierBalanceBefore(Connection &cnn, int sid, int crd)
{
    // Recalculates the stored balance first, and so writes it, then removes what card crd
    // contributed; crd 0 contributes nothing.
    return core::RecalcSupplierBalance(cnn, sid) - cardLedgerMovement(cnn, crd, sid);
}

std::optional<ProductRow> findProduct(Connection &cnn, int pid)
{
    const core::db::Recordset rows =
        cnn.query(QStringLiteral("select PID, PName, CC, mcolor from Product where PID=? order by rowid limit 1"), {pid});
    if (rows.recordCount() == 0)
        return std::nullopt;
    return ProductRow{wholeOr0(rows.value(0, 0)), core::textOf(rows.value(0, 1)), core::textOf(rows.value(0, 2)),
                      core::textOf(rows.value(0, 3))};
}

QString productSearchSql()
{
    return QStringLiteral("SELECT product.PID, product.PName, product.CC, product.MColor, Company.CmpID, "
                          "Company.CmpName, product.Remarks FROM Company INNER JOIN product "
                          "ON Company.CmpID = product.CMPID where (product.PID=? or ")
        + core::likeContains(QStringLiteral("product.Pname")) + QStringLiteral(")");
}

core::db::Params productSearchParams(const QString &typed)
{
    // The order here is the reverse of the supplier search: the code comes first, matching the
    // PID=? that precedes the name pattern in productSearchSql.
    return {core::numberFromText(typed), core::containsPattern(typed)};
}

ProposedPrices proposedPrices(Connection &cnn, int pid)
{
    // The unit with the highest PDID is taken as the latest purchase of the product.
    const core::db::Recordset rows = cnn.query(
        QStringLiteral("select Cost, Sale from Purchase where PID=? order by PDID desc limit 1"), {pid});
    if (rows.recordCount() == 0)
        return {};
    return ProposedPrices{core::toNumber(rows.value(0, 0)), core::toNumber(rows.value(0, 1))};
}

QString godownListSql()
{
    return QStringLiteral("select GDID,GDName from GoDown order by GDID");
}

} // namespace purchasing
