/*
 * Turns the scratch rows of TempAcc, kept apart for each user and computer, into rows of the
 * customer ledger CustAcc. resetScratch and addScratchRow create numbered empty rows, loadScratch
 * reads them back as typed texts, and storeScratchRow writes one edited line back. completeLines
 * fills the defaults and balances for display. saveVoucher reloads the scratch rows from the
 * database and checks them. Then, in one transaction, it replaces the voucher's ledger rows, works
 * out each balance from the customer's latest ledger Balance, and writes each completed line back
 * to its scratch row.
 */
#include "leasing/Vouchers.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/Ledgers.h"
#include "core/LikeSearch.h"
#include "core/Stock.h"

#include <QSet>

namespace leasing {

using core::Refusal;
using core::db::Connection;

namespace {

// The default Details of a line whose previous balance is 0; any other line gets kCashDetails.
const QString kOpeningDetails = QStringLiteral("Opening Bal Adjustment");
const QString kCashDetails = QStringLiteral("Cash Transaction");

// A blank or empty cell counts as "0"; anything else is kept trimmed, so " 250 " becomes "250".
QString amountText(const QString &typed)
{
    return typed.trimmed().isEmpty() ? QStringLiteral("0") : typed.trimmed();
}

// Fills the empty cells of a line with a customer and works out its balance.
void completeLine(VoucherLine &line)
{
    line.prevB = amountText(line.prevB);
    line.credit = amountText(line.credit);
    line.debit = amountText(line.debit);
    if (line.details.trimmed().isEmpty())
        line.details = core::numberFromText(line.prevB) == 0 ? kOpeningDetails : kCashDetails;
    // Example: PrevB "1000", credit "500", debit "" gives debit "0" and a balance of 1000 + 500 −
    // 0 = 1500, passed through core::tidyAmount before it turns back into text.
    line.bal = core::textOf(core::tidyAmount(core::numberFromText(line.prevB) + core::numberFromText(line.credit) -
                                             core::numberFromText(line.debit)));
}

Refusal refuse(const QString &message, const QString &title)
{
    // Every refusal names the field "lines", which the window's showRefusal call maps to no
    // control.
    return Refusal{.check = 1, .message = message, .title = title, .field = QStringLiteral("lines")};
}

} // namespace

void resetScratch(Connection &cnn, const ScratchOwner &owner, int lines)
{
    // The deletion and the new rows are committed together, only after every row has been added.
    core::db::Transaction tx(cnn);
    // Only this owner's rows are removed; rows of other users or computers stay.
    cnn.execute(QStringLiteral("DELETE FROM TempAcc WHERE USR = ? AND CompN = ?"), {owner.user, owner.computer});
    for (int sno = 1; sno <= lines; ++sno)
        addScratchRow(cnn, owner, sno);
    tx.commit();
}

void addScratchRow(Connection &cnn, const ScratchOwner &owner, int sno)
{
    // Each row gets a fresh token from core::NewToken; saveVoucher later writes it as the ledger
    // row's RNDT.
    cnn.execute(QStringLiteral("INSERT INTO TempAcc (SNO, USR, CompN, RNDT) VALUES (?, ?, ?, ?)"),
                {sno, owner.user, owner.computer,
                 core::NewToken(cnn, 20, QStringLiteral("CustAcc"), QStringLiteral("TempAcc"))});
}

std::vector<VoucherLine> loadScratch(Connection &cnn, const ScratchOwner &owner)
{
    std::vector<VoucherLine> lines;
    const core::db::Recordset rs =
        cnn.query(QStringLiteral("SELECT SNO, CID, Name, Details, PrevB, Credit, debit, Bal, RNDT FROM TempAcc "
                                 "WHERE USR = ? AND CompN = ? ORDER BY SNO"),
                  {owner.user, owner.computer});
    for (const QVariantList &row : rs.rows()) {
        // NULL cells become empty texts; a NULL CID reads as 0, so a line without a customer has
        // cid 0.
        auto text = [&](int c) { return row.at(c).isNull() ? QString() : core::textOf(row.at(c)); };
        lines.push_back(VoucherLine{.sno = row.at(0).toInt(),
                                    .cid = row.at(1).toInt(),
                                    .name = text(2),
                                    .details = text(3),
                                    .prevB = text(4),
                                    .credit = text(5),
                                    .debit = text(6),
                                    .bal = text(7),
                                    .token = text(8)});
    }
    return lines;
}

void storeScratchRow(Connection &cnn, const ScratchOwner &owner, const VoucherLine &line, const QDate &date)
{
    // Blank amounts are stored as NULL rather than 0, so a reload shows them empty again.
    auto amount = [](const QString &t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(core::numberFromText(t)); };
    // CID and dat stay NULL for a line without a customer; the row is found by owner and SNO.
    cnn.execute(QStringLiteral("UPDATE TempAcc SET CID = ?, Name = ?, Details = ?, PrevB = ?, Credit = ?, debit = ?, "
                               "Bal = ?, dat = ? WHERE USR = ? AND CompN = ? AND SNO = ?"),
                {line.cid > 0 ? QVariant(line.cid) : QVariant(), line.name, line.details, amount(line.prevB),
                 amount(line.credit), amount(line.debit), amount(line.bal),
                 line.cid > 0 ? QVariant(core::sqlDate(date)) : QVariant(), owner.user, owner.computer, line.sno});
}

double previousBalance(Connection &cnn, int cid)
{
    // Ordering by SNO descending takes the Balance of the newest ledger row.
    return core::toNumber(
        cnn.scalar(QStringLiteral("SELECT Balance FROM CustAcc WHERE CID = ? ORDER BY SNO DESC LIMIT 1"), {cid}));
}

double openingBalance(Connection &cnn, int cid)
{
    // Undoes the first row to get the balance before it. Example: a first row with Balance 1500,
    // Credit 500 and Debit 0 gives 1500 − 500 + 0 = 1000.
    return core::tidyAmount(core::toNumber(cnn.scalar(
        QStringLiteral("SELECT coalesce(Balance, 0) - coalesce(Credit, 0) + coalesce(Debit, 0) FROM CustAcc "
                       "WHERE CID = ? ORDER BY SNO LIMIT 1"),
        {cid})));
}

bool isCodeEntered(const std::vector<VoucherLine> &lines, int cid, int exceptSno)
{
    // The cid > 0 test means lines without a customer never count as duplicates.
    for (const VoucherLine &line : lines)
        if (line.sno != exceptSno && line.cid == cid && cid > 0)
            return true;
    return false;
}

VoucherTotals completeLines(std::vector<VoucherLine> &lines)
{
    VoucherTotals totals;
    for (VoucherLine &line : lines) {
        if (line.cid <= 0)
            break;
        completeLine(line);
        totals.paid = core::tidyAmount(totals.paid + core::numberFromText(line.credit));
        totals.received = core::tidyAmount(totals.received + core::numberFromText(line.debit));
    }
    return totals;
}

VoucherOutcome saveVoucher(Connection &cnn, const VoucherSave &save)
{
    VoucherOutcome outcome;
    // Reads the scratch rows from the database, not the window's copy, so only what
    // storeScratchRow wrote gets saved.
    std::vector<VoucherLine> lines = loadScratch(cnn, save.owner);
    std::vector<VoucherLine> toSave;
    QSet<int> customers;
    // Unlike completeLines, the checks walk every line. Each refusal returns before the
    // transaction opens, so nothing is written.
    for (VoucherLine &line : lines) {
        const bool hasAmount = core::numberFromText(line.credit) != 0 || core::numberFromText(line.debit) != 0;
        if (line.cid <= 0) {
            if (hasAmount) {
                outcome.refusal = refuse(QStringLiteral("Line %1 has an amount but no customer.").arg(line.sno),
                                         QStringLiteral("Invalid"));
                return outcome;
            }
            continue;
        }
        // A customer already seen is refused before its amount is checked.
        if (customers.contains(line.cid)) {
            outcome.refusal = refuse(QStringLiteral("The Code is already entered."), QStringLiteral("Double"));
            return outcome;
        }
        customers.insert(line.cid);
        if (!hasAmount) {
            outcome.refusal = refuse(QStringLiteral("Enter Amount   please"), QStringLiteral("Amount"));
            return outcome;
        }
        // Credit and debit are each checked against core::amountTooLarge; the caption appears in
        // both the message and the refusal's title.
        for (const auto &[text, caption] : {std::pair{&line.credit, "Credit"}, std::pair{&line.debit, "Debit"}})
            if (core::amountTooLarge(core::numberFromText(*text))) {
                outcome.refusal = refuse(QStringLiteral("Line %1: ").arg(line.sno)
                                             + core::amountTooLargeMessage(QLatin1String(caption)),
                                         QLatin1String(caption));
                return outcome;
            }
        toSave.push_back(line);
    }
    if (toSave.empty()) {
        outcome.refusal = refuse(QStringLiteral("Enter a customer and an amount first."), QStringLiteral("Accounts"));
        return outcome;
    }

    core::db::Transaction tx(cnn);
    // A new voucher takes its number inside the transaction; a voucher saved before keeps its
    // number.
    outcome.entry = save.entry > 0 ? save.entry : nextVoucherEntry(cnn);
    // Deleting the entry's rows first makes a second save replace the voucher instead of adding to
    // it.
    cnn.execute(QStringLiteral("DELETE FROM CustAcc WHERE Entry = ?"), {outcome.entry});
    core::db::Statement insert = cnn.prepare(
        QStringLiteral("INSERT INTO CustAcc (SNO, Dat, RefNo, CID, Entry, Details, BillTot, Credit, Debit, Balance, "
                       "USR, RNDT, CompN, loc) VALUES (?, ?, 0, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, 3)"));
    for (VoucherLine &line : toSave) {
        // PrevB is worked out again from the ledger after the voucher's own rows were deleted; the
        // grid's PrevB is not used.
        line.prevB = core::textOf(previousBalance(cnn, line.cid));
        completeLine(line);
        // SNO comes from core::NextCustAccSNO for each customer; RefNo, BillTot and loc are fixed
        // in the statement.
        insert.execute({core::NextCustAccSNO(cnn, line.cid), core::sqlDate(save.date), line.cid, outcome.entry,
                        line.details, core::numberFromText(line.credit), core::numberFromText(line.debit),
                        core::numberFromText(line.bal), save.owner.user, line.token, save.owner.computer});
        // The completed texts go back into the scratch row, so a reload shows the saved details
        // and balances.
        storeScratchRow(cnn, save.owner, line, save.date);
    }
    tx.commit();
    outcome.lines = int(toSave.size());
    return outcome;
}

int nextVoucherEntry(Connection &cnn)
{
    return core::NextNumber(cnn, QStringLiteral("CustAcc"), QStringLiteral("Entry"));
}

std::optional<QString> customerName(Connection &cnn, int cid)
{
    const QVariant name = cnn.scalar(QStringLiteral("SELECT Name FROM Customer WHERE CID = ?"), {cid});
    if (!name.isValid())
        return std::nullopt;
    return core::textOf(name);
}

Query customerListQuery(const QString &text)
{
    // The name pattern is bound as a parameter; customers numbered 0 or below are left out.
    return {QStringLiteral("select CID,Name,Address,balance FROM Customer WHERE ") +
                core::likeContains(QStringLiteral("Name")) + QStringLiteral(" and CID>0"),
            {core::startsWithPattern(text)}};
}

} // namespace leasing
