/*
 * Reads stored dealer invoices and the dealer and stock-unit rows the invoice window looks up, and
 * writes nothing except through the balance recalculation in dealerBalanceBefore. The invoice
 * number is the shared key: proposedInvoiceNumber and invoiceNumberUsed read it across the header,
 * line and dealer-ledger tables, while stepInvoice, invoiceExists and loadInvoice look only at
 * headers. loadInvoice and dealerBalanceBefore both subtract invoiceLedgerMovement from the
 * dealer's stored balance to get the balance the invoice started from. The search SQL builders and
 * their Params builders go in pairs, and each pair's values must follow its placeholders in order.
 */
#include "sales/Invoices.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/Ledgers.h"
#include "core/LikeSearch.h"

namespace sales {

using core::db::Connection;

namespace {

// A null value, such as the result of max() or min() over an empty table, becomes 0 and is never
// passed to toWholeNumber.
int wholeOr0(const QVariant &value)
{
    return value.isNull() ? 0 : core::toWholeNumber(value);
}

// Ends in "where " so that each builder below appends its own condition. Its twelve columns are in
// the order of UnitSearchColumn, and the list reads its cells by those indexes.
const QString kUnitColumns = QStringLiteral(
    "SELECT PDID, PName, CC, MColor, CmpID, Company, Remarks, ModelNo, ChassisNo, EngineNo, GDID, GDName "
    "FROM ProductInfo where ");

} // namespace

int proposedInvoiceNumber(Connection &cnn)
{
    // Each table's max is wrapped in coalesce, so an empty table counts as 0 and the outer max is
    // never null. With no rows anywhere the proposal is 1; with 41 in SaleM and 43 in DealerAcc it
    // is 44.
    const QVariant highest = cnn.scalar(QStringLiteral(
        "select max(coalesce((select max(InvnO) from SaleM), 0), coalesce((select max(InvnO) from SaleDetail), 0), "
        "coalesce((select max(InvnO) from DealerAcc), 0))"));
    return wholeOr0(highest) + 1;
}

bool invoiceNumberUsed(Connection &cnn, int invno)
{
    // Numbers below 1 are reported as taken without any query, so 0 and negatives are never
    // offered as free.
    if (invno < 1)
        return true;
    return core::QueryHasRows(cnn,
                              QStringLiteral("select 1 from SaleM where InvnO=? union all select 1 from SaleDetail "
                                             "where InvnO=? union all select 1 from DealerAcc where InvnO=? limit 1"),
                              {invno, invno, invno});
}

bool invoiceExists(Connection &cnn, int invno)
{
    return core::CountRows(cnn, QStringLiteral("SaleM"), QStringLiteral("InvnO=?"), {invno}) > 0;
}

std::optional<int> stepInvoice(Connection &cnn, int from, bool up)
{
    int n = from;
    if (up) {
        // When going up from the highest number, or down from the lowest, n stays put and the end
        // invoice itself is returned. For example, with max 9, stepping up from 9 returns 9 and
        // stepping up from 7 tries 8.
        if (n < wholeOr0(cnn.scalar(QStringLiteral("select max(InvnO) from SaleM"))))
            ++n;
    } else if (n > wholeOr0(cnn.scalar(QStringLiteral("select min(InvnO) from SaleM")))) {
        --n;
    }
    // A gap in the numbering gives nothing; the step does not skip ahead to the next stored
    // number.
    if (!invoiceExists(cnn, n))
        return std::nullopt;
    return n;
}

std::optional<StoredInvoice> loadInvoice(Connection &cnn, int invno)
{
    const core::db::Recordset header = cnn.query(
        QStringLiteral("select SaleM.DID, (select Name from Dealer where Dealer.DID = SaleM.DID order by rowid limit 1), "
                       "SaleM.Dat from SaleM where InvnO=?"),
        {invno});
    if (header.recordCount() == 0)
        return std::nullopt;
    StoredInvoice invoice;
    invoice.invno = invno;
    invoice.did = wholeOr0(header.value(0, 0));
    invoice.dealerName = core::textOf(header.value(0, 1));
    invoice.date = core::dateFromValue(header.value(0, 2));
    // Of several ledger rows for this invoice, the debit of the one with the highest SNO is taken.
    invoice.received = core::toNumber(core::GetFieldValue(cnn, QStringLiteral("DealerAcc"), QStringLiteral("debit"),
                                                          QStringLiteral("InvnO=? order by SNO desc"), {invno}));
    const double stored = core::toNumber(core::GetFieldValue(cnn, QStringLiteral("Dealer"), QStringLiteral("Balance"),
                                                             QStringLiteral("DID=?"), {invoice.did}));
    // The stored balance already holds this invoice's own ledger rows, so they are taken off to
    // show the balance as it stood before the invoice.
    invoice.balanceBefore = stored - invoiceLedgerMovement(cnn, invno, invoice.did);

    core::db::Statement lines = cnn.prepare(
        QStringLiteral("select SNO, PDID, PName, Cost, Qty, Sale, GDID, CC, MColor, ModelNo, ChassisNo, EngineNo, Net "
                       "from GenSaleDealer where InvnO=? order by SNO"));
    lines.bindAll({invno});
    while (lines.step()) {
        QStringList cells;
        // Cells are read by position, so the select's column order must match the InvoiceLine
        // column indexes up to InvoiceColumnCount.
        for (int c = 0; c < InvoiceColumnCount; ++c)
            cells.append(core::textOf(lines.value(c)));
        // The amount as a line just entered shows it.
        cells[ColAmount] = core::formatNumber(core::toNumber(lines.value(ColAmount)), u"0.00");
        invoice.lines.push_back(InvoiceLine::fromCells(cells));
    }
    return invoice;
}

double invoiceLedgerMovement(Connection &cnn, int invno, int did)
{
    // A new invoice (number 0) has no ledger rows of its own, so nothing is subtracted.
    if (invno < 1)
        return 0;
    // The dealer walk: BillTot when above 0, else Credit, less debit.
    return core::toNumber(cnn.scalar(
        QStringLiteral("select coalesce(sum(case when coalesce(BillTot, 0) > 0 then BillTot else coalesce(Credit, 0) end "
                       "- coalesce(debit, 0)), 0) from DealerAcc where InvnO=? and DID=?"),
        {invno, did}));
}

QString dealerSearchSql()
{
    // The like placeholder comes before DID=?, which is why dealerSearchParams lists the pattern
    // first and the number second.
    return QStringLiteral("select DID, Name, Address, balance, Contact from Dealer where ")
        + core::likeContains(QStringLiteral("Name")) + QStringLiteral(" or DID=? order by rowid");
}

core::db::Params dealerSearchParams(const QString &typed)
{
    return {core::startsWithPattern(typed), core::numberFromText(typed)};
}

std::vector<DealerRow> findDealers(Connection &cnn, const QString &typed)
{
    core::db::Statement statement = cnn.prepare(dealerSearchSql());
    statement.bindAll(dealerSearchParams(typed));
    std::vector<DealerRow> rows;
    while (statement.step())
        rows.push_back(DealerRow{wholeOr0(statement.value(0)), statement.text(1)});
    return rows;
}

std::optional<QString> dealerName(Connection &cnn, int did)
{
    const core::db::Recordset rows =
        cnn.query(QStringLiteral("select Name from Dealer where DID=? order by rowid limit 1"), {did});
    if (rows.recordCount() == 0)
        return std::nullopt;
    return core::textOf(rows.value(0, 0));
}

double dealerBalanceBefore(Connection &cnn, int did, int invno)
{
    // The recalculation writes Dealer.Balance, and it must run before the read so the subtraction
    // works on an up-to-date total.
    core::RecalcDealerBalance(cnn, did);
    const double stored = core::toNumber(core::GetFieldValue(cnn, QStringLiteral("Dealer"), QStringLiteral("Balance"),
                                                             QStringLiteral("DID=?"), {did}));
    return stored - invoiceLedgerMovement(cnn, invno, did);
}

QString unitSearchSql()
{
    // The PID placeholder comes before the name pattern, matching the order in unitSearchParams.
    return kUnitColumns + QStringLiteral("(PID=? or ") + core::likeContains(QStringLiteral("PName"))
        + QStringLiteral(")");
}

core::db::Params unitSearchParams(const QString &typed)
{
    return {core::numberFromText(typed), core::containsPattern(typed)};
}

QString unitChassisSql()
{
    return kUnitColumns + QStringLiteral("(PID=? and ") + core::likeContains(QStringLiteral("ChassisNo"))
        + QStringLiteral(")");
}

core::db::Params unitChassisParams(const QString &typed, const QString &chassis)
{
    return {core::numberFromText(typed), core::containsPattern(chassis.trimmed())};
}

std::optional<UnitRow> findUnit(Connection &cnn, int pdid)
{
    // The join with Purchase means a unit without a purchase row gives nothing, even when
    // ProductInfoAll has it.
    const core::db::Recordset rows = cnn.query(
        QStringLiteral("select u.PDID, u.PID, u.PName, u.CC, u.MColor, u.Company, u.GDID, u.GDName, u.ModelNo, "
                       "u.ChassisNo, u.EngineNo, p.Cost, p.Sale from ProductInfoAll u join Purchase p on p.PDID = "
                       "u.PDID where u.PDID=? limit 1"),
        {pdid});
    if (rows.recordCount() == 0)
        return std::nullopt;
    const auto text = [&](int c) { return core::textOf(rows.value(0, c)); };
    return UnitRow{.pdid = wholeOr0(rows.value(0, 0)),
                   .pid = wholeOr0(rows.value(0, 1)),
                   .pname = text(2),
                   .cc = text(3),
                   .color = text(4),
                   .company = text(5),
                   .gdid = wholeOr0(rows.value(0, 6)),
                   .gdname = text(7),
                   .model = text(8),
                   .chassis = text(9),
                   .engine = text(10),
                   .cost = core::toNumber(rows.value(0, 11)),
                   .sale = core::toNumber(rows.value(0, 12))};
}

UnitState unitState(Connection &cnn, int pdid, int invno)
{
    const core::db::Recordset counts = cnn.query(
        QStringLiteral("select (select count(*) from Purchase where PDID=?), "
                       "(select count(*) from SaleDetail where PDID=? and InvnO<>?) "
                       "+ (select count(*) from Invoice where PDID=?) + (select count(*) from Lease where PDID=?)"),
        {pdid, pdid, invno, pdid, pdid});
    const int bought = wholeOr0(counts.value(0, 0));
    if (bought == 0)
        return UnitState::Unknown;
    // With one purchase and one sale elsewhere, 1 - 1 = 0 gives OutOfStock. With one purchase and
    // no other holder, the unit is Available.
    return bought - wholeOr0(counts.value(0, 1)) > 0 ? UnitState::Available : UnitState::OutOfStock;
}

} // namespace sales
