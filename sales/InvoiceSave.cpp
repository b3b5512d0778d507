/*
 * Checks and saves dealer invoices across the SaleM header, SaleDetail lines and DealerAcc ledger.
 * saveInvoice runs checkInvoice inside its own transaction. It collects the dealers the invoice
 * was posted to before deleting anything, then rewrites the lines and the ledger row and
 * recalculates balances. checkInvoice calls unitRefusal with only the earlier lines, so a repeated
 * unit is blamed on its later line.
 */
#include "sales/InvoiceSave.h"

#include "core/Conventions.h"
#include "core/Ledgers.h"
#include "core/Stock.h"
#include "sales/Invoices.h"

namespace sales {

using core::db::Connection;

namespace {

core::Refusal lineRefusal(int line, const QString &message, const QString &title)
{
    // Line refusals name the field lines and carry the 1-based line number.
    return core::Refusal{.message = message, .title = title, .field = QStringLiteral("lines"), .line = line};
}

QList<int> ledgerDealersOf(Connection &cnn, int invno)
{
    QList<int> dealers;
    // The union covers both the ledger and the header and drops repeated dealers. A NULL DID is
    // skipped.
    core::db::Statement statement = cnn.prepare(
        QStringLiteral("select DID from DealerAcc where InvnO=? union select DID from SaleM where InvnO=?"));
    statement.bindAll({invno, invno});
    while (statement.step()) {
        if (!statement.isNull(0))
            dealers.append(statement.value(0).toInt());
    }
    return dealers;
}

} // namespace

std::optional<core::Refusal> unitRefusal(Connection &cnn, const QString &unitText,
                                         const std::vector<InvoiceLine> &lines, int line, int storedInvno)
{
    // Text that is no whole number is looked up as unit 0.
    const int pdid = core::wholeNumberOf(unitText).value_or(0);
    const QString code = QStringLiteral("Product with the code : ") + unitText;
    // storedInvno lets units already on this stored invoice count as in stock.
    switch (unitState(cnn, pdid, storedInvno)) {
    case UnitState::Unknown:
        return lineRefusal(line, code + QStringLiteral(" does not exists."), QStringLiteral("Code ??"));
    case UnitState::OutOfStock:
        return lineRefusal(line, code + QStringLiteral(" is not in stock."), QStringLiteral("Stock"));
    case UnitState::Available:
        break;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        if (int(i) + 1 != line && lines[i].unitNumber() == pdid)
            return lineRefusal(line, code + QStringLiteral(" is already on line %1.").arg(i + 1),
                               QStringLiteral("Code ??"));
    }
    return std::nullopt;
}

std::optional<core::Refusal> checkInvoice(Connection &cnn, const InvoiceToSave &invoice)
{
    // An empty invoice is refused first. For a stored invoice, the message says its lines and
    // posting stay.
    if (invoice.lines.empty())
        return core::Refusal{
            .message = invoice.stored
                ? QStringLiteral("The invoice has no lines. Nothing was saved: the stored invoice keeps its lines "
                                 "and its ledger posting.")
                : QStringLiteral("The invoice has no lines. Nothing was saved."),
            .title = QStringLiteral("Sale Detail"),
            .field = QStringLiteral("lines")};
    if (invoice.dealerCode.trimmed().isEmpty())
        return core::Refusal{.message = QStringLiteral("Enter Dealer Code Please"),
                             .title = QStringLiteral("Dealer"),
                             .field = QStringLiteral("dealerCode")};
    // A code that is no whole number becomes dealer 0.
    const int did = core::wholeNumberOf(invoice.dealerCode).value_or(0);
    if (!dealerName(cnn, did))
        return core::Refusal{.message = QStringLiteral(" Dealer with code %1 does not exist.").arg(did),
                             .title = QStringLiteral("Dealer"),
                             .field = QStringLiteral("dealerCode")};
    if (invoice.invno < 1)
        return core::Refusal{.message = QStringLiteral("The Invoice Number must be 1 or more."),
                             .title = QStringLiteral("Invoice Number"),
                             .field = QStringLiteral("invno")};
    // Only a new invoice is tested for a used number; a stored one keeps its own.
    if (!invoice.stored && invoiceNumberUsed(cnn, invoice.invno))
        return core::Refusal{.message = QStringLiteral("Invoice Number %1 is already used. Press Enter in the "
                                                       "number box to show that invoice, or save under a new number.")
                                            .arg(invoice.invno),
                             .title = QStringLiteral("Invoice Number"),
                             .field = QStringLiteral("invno")};
    const int storedInvno = invoice.stored ? invoice.invno : 0;
    // A unit twice is refused on its later line.
    for (size_t i = 0; i < invoice.lines.size(); ++i) {
        const std::vector<InvoiceLine> before(invoice.lines.begin(), invoice.lines.begin() + qsizetype(i));
        if (std::optional<core::Refusal> refusal =
                unitRefusal(cnn, invoice.lines[i].pdid, before, int(i) + 1, storedInvno))
            return refusal;
        const InvoiceLine &line = invoice.lines[i];
        // Each line's sale price and amount text are checked against the amount limit.
        for (const auto &[text, what] : {std::pair{&line.sale, "the sale price"}, std::pair{&line.amount, "the amount"}})
            if (core::amountTooLarge(core::numberFromText(*text)))
                return lineRefusal(int(i) + 1,
                                   QStringLiteral("Line %1: ").arg(i + 1) + core::amountTooLargeMessage(QLatin1String(what)),
                                   QStringLiteral("Sale"));
    }
    if (core::amountTooLarge(invoice.received))
        return core::Refusal{.message = core::amountTooLargeMessage(QStringLiteral("Received")),
                             .title = QStringLiteral("Received"),
                             .field = QStringLiteral("received")};
    // The total is checked after the lines, since lines that each pass can still sum beyond the
    // limit.
    if (core::amountTooLarge(invoiceTotal(invoice.lines)))
        return core::Refusal{.message = core::amountTooLargeMessage(QStringLiteral("The invoice total")),
                             .title = QStringLiteral("Total"),
                             .field = QStringLiteral("lines")};
    return std::nullopt;
}

SavedInvoice saveInvoice(Connection &cnn, const InvoiceToSave &invoice)
{
    // The check runs inside the transaction; returning before commit writes nothing.
    core::db::Transaction transaction(cnn);
    SavedInvoice result;
    result.refusal = checkInvoice(cnn, invoice);
    if (result.refusal)
        return result;

    const int invno = invoice.invno;
    const int did = core::wholeNumberOf(invoice.dealerCode).value_or(0);
    // The previous dealers must be read before DealerAcc rows are deleted, or a dealer who lost
    // the invoice would keep a stale balance.
    const QList<int> previousDealers = ledgerDealersOf(cnn, invno);
    const QString date = core::sqlDate(invoice.date);
    const QString time = invoice.time.toString(QStringLiteral("HH:mm:ss"));

    // All lines and ledger rows of the number are deleted and written anew. The header is updated,
    // or inserted when no row changed.
    cnn.execute(QStringLiteral("delete from SaleDetail where InvnO=?"), {invno});
    cnn.execute(QStringLiteral("delete from DealerAcc where InvnO=?"), {invno});
    if (cnn.execute(QStringLiteral("update SaleM set Dat=?, NTime=?, DID=? where InvnO=?"), {date, time, did, invno})
        == 0)
        cnn.execute(QStringLiteral("insert into SaleM (InvnO, DID, Dat, NTime) values (?, ?, ?, ?)"),
                    {invno, did, date, time});

    // PID comes from the unit's Purchase row, or 0 when there is none, so the unit number is bound
    // twice.
    core::db::Statement insert = cnn.prepare(
        QStringLiteral("insert into SaleDetail (SNO, PDID, PID, PName, Cost, Qty, Sale, ModelNo, ChassisNo, InvnO, "
                       "engineNo, GDID, Net) values (?, ?, coalesce((select PID from Purchase where PDID=?), 0), ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?)"));
    QList<int> units;
    for (size_t i = 0; i < invoice.lines.size(); ++i) {
        const InvoiceLine &line = invoice.lines[i];
        const int pdid = line.unitNumber();
        // S.No is renumbered 1 to n in grid order. Cost, quantity, sale and amount are stored as
        // numbers read from the cell text.
        insert.execute({int(i) + 1, pdid, pdid, line.pname, core::numberFromText(line.cost),
                        core::numberFromText(line.qty), core::numberFromText(line.sale), line.model, line.chassis,
                        invno, line.engine, core::wholeNumberOf(line.gdid).value_or(0), core::numberFromText(line.amount)});
        units.append(pdid);
    }
    // Every unit is recounted only after all lines are inserted, so each count sees the new lines.
    for (int pdid : units)
        core::RefreshUnitStock(cnn, pdid);
    // Removed units that are back on the invoice were already recounted above.
    for (int pdid : invoice.removedUnits) {
        if (!units.contains(pdid))
            core::RefreshUnitStock(cnn, pdid);
    }

    result.total = invoiceTotal(invoice.lines);
    // NextDealerAccSNO puts the row at the end of the dealer's ledger. BillTot is the total, debit
    // the amount received, and Credit the rest: total 5000 with 2000 received gives Credit 3000.
    // Balance starts at 0 and is set by the recalculation below.
    cnn.execute(QStringLiteral("insert into DealerAcc (SNO, dat, InvnO, DID, Details, BillTot, debit, Credit, Balance) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                {core::NextDealerAccSNO(cnn, did), date, invno, did,
                 QStringLiteral("Sale Detail from ") + dealerName(cnn, did).value_or(QString()), result.total,
                 invoice.received, result.total - invoice.received});

    // A former dealer is recalculated so their balance drops the moved posting.
    for (int previous : previousDealers) {
        if (previous != did)
            core::RecalcDealerBalance(cnn, previous);
    }
    // The present dealer is recalculated last, and that balance is returned.
    result.dealerBalance = core::RecalcDealerBalance(cnn, did);
    transaction.commit();
    return result;
}

} // namespace sales
