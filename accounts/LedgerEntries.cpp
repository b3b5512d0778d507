/*
 * Checks and saves entries in the dealer ledger (DealerAcc) and the supplier ledger (SuppAcc), and
 * gives the SQL texts their grids, reports, receipts and party searches run. Each save opens a
 * transaction and runs the ledger's check inside it. On a refusal it returns the refusal instead
 * of throwing. Otherwise it updates the row with the entry number or inserts one, recomputes the
 * party's balance, and commits. A supplier entry marked "Bank online" also owns one BankStat row.
 * Each save deletes that row and writes it again, and all bank balances are recomputed. Both
 * checks refuse in the same order: entry number, party, amounts, a number taken meanwhile, a
 * changed party.
 */
#include "accounts/LedgerEntries.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/Ledgers.h"
#include "core/LikeSearch.h"
#include "core/Records.h"

namespace accounts {

using core::Refusal;
using core::db::Connection;
using core::db::Transaction;

namespace {

// Refusals are critical unless a caller passes another icon; noAmount passes the information icon.
Refusal refuse(const QString &field, const QString &message, const QString &title,
               int icon = core::kRefusalCritical)
{
    return Refusal{.message = message, .title = title, .field = field, .icon = icon};
}

// The refusals both ledgers give alike; `party` is "Dealer" or "Supplier".
Refusal unknownParty(const QString &party, const QString &field, int code)
{
    return refuse(field,
                  party + QStringLiteral(" with the code:") + QString::number(code) +
                      QStringLiteral(" does not exists."),
                  party);
}

Refusal noAmount(const QString &field)
{
    return refuse(field, QStringLiteral("Enter the amount please."), QStringLiteral("Information"),
                  core::kRefusalInformation);
}

Refusal amountTooLarge(const QString &field, const QString &caption)
{
    return refuse(field, core::amountTooLargeMessage(caption), caption);
}

// An entry number proposed for a new entry that a row of the ledger holds now
// was taken by another copy of the program meanwhile.
std::optional<Refusal> entryAddedMeanwhile(Connection &cnn, const QString &ledger, int entryNo, bool newWhenSeen)
{
    // Only an entry the window proposed as new can have been taken meanwhile. An existing entry
    // that is being edited is expected to have a row.
    if (!newWhenSeen || core::CountRows(cnn, ledger, QStringLiteral("EntryNo=?"), {entryNo}) == 0)
        return std::nullopt;
    return core::addedMeanwhile(QStringLiteral("Entry"), entryNo, QStringLiteral("entryNo"));
}

Refusal partyChanged(const QString &party)
{
    return refuse(QString(),
                  QStringLiteral("This entry belongs to another ") + party.toLower() +
                      QStringLiteral(". Press Cear to write a new entry."),
                  party);
}

} // namespace

QString entryDetails(const QString &typed)
{
    // A blank text is stored as "......". Any other text is kept as typed, blanks included.
    return typed.trimmed().isEmpty() ? QStringLiteral("......") : typed;
}

std::optional<Refusal> checkDealerEntry(Connection &cnn, const DealerEntry &entry)
{
    // Entry numbers of 0 or below are refused here. hasReceipt uses the same bound.
    if (entry.entryNo <= 0)
        return refuse(QString(), QStringLiteral("This edit is not alllowed here."), QStringLiteral("Edit"));
    if (core::CountRows(cnn, QStringLiteral("Dealer"), QStringLiteral("DID=?"), {entry.did}) == 0)
        return unknownParty(QStringLiteral("Dealer"), QStringLiteral("did"), entry.did);
    // At least one side must be non-zero. A credit of 0 with a received amount of 50 passes.
    if (entry.credit == 0 && entry.received == 0)
        return noAmount(QStringLiteral("credit"));
    if (core::amountTooLarge(entry.credit))
        return amountTooLarge(QStringLiteral("credit"), QStringLiteral("Credit Amount"));
    if (core::amountTooLarge(entry.received))
        return amountTooLarge(QStringLiteral("received"), QStringLiteral("Amount Received"));
    if (std::optional<Refusal> taken =
            entryAddedMeanwhile(cnn, QStringLiteral("DealerAcc"), entry.entryNo, entry.newWhenSeen))
        return taken;
    // The code treats a valid value as a stored row with this entry number. If that row's dealer
    // differs, editing it from another dealer's ledger is refused.
    const QVariant storedDid =
        cnn.scalar(QStringLiteral("select DID from DealerAcc where EntryNo=?"), {entry.entryNo});
    if (storedDid.isValid() && storedDid.toInt() != entry.did)
        return partyChanged(QStringLiteral("Dealer"));
    return std::nullopt;
}

std::optional<Refusal> saveDealerEntry(Connection &cnn, const DealerEntry &entry, const QDate &today)
{
    Transaction transaction(cnn);
    if (std::optional<Refusal> refusal = checkDealerEntry(cnn, entry))
        return refusal;
    const QVariant storedDid =
        cnn.scalar(QStringLiteral("select DID from DealerAcc where EntryNo=?"), {entry.entryNo});
    // An update keeps the stored SNO, DID and date. The received amount goes to the debit column
    // and the credit to Credit, as on insert.
    if (storedDid.isValid()) {
        cnn.execute(QStringLiteral("update DealerAcc set Details=?, debit=?, Credit=?, Balance=? where EntryNo=?"),
                    {entryDetails(entry.details), entry.received, entry.credit, entry.netBalance, entry.entryNo});
    } else {
        // SNO is numbered within the dealer's own rows, apart from the ledger-wide EntryNo.
        const int sno = core::NextDealerAccSNO(cnn, entry.did);
        cnn.execute(QStringLiteral("insert into DealerAcc (EntryNo, SNO, DID, InvnO, dat, Details, BillTot, debit, "
                                   "Credit, Balance) values (?, ?, ?, 0, ?, ?, 0, ?, ?, ?)"),
                    {entry.entryNo, sno, entry.did, today, entryDetails(entry.details), entry.received, entry.credit,
                     entry.netBalance});
    }
    // Recomputed after the write, so the dealer's balance includes this entry.
    core::RecalcDealerBalance(cnn, entry.did);
    transaction.commit();
    return std::nullopt;
}

StoredBankLink supplierEntryBankLink(Connection &cnn, int entryNo)
{
    core::db::Recordset rs = cnn.query(
        QStringLiteral("select BSNo, BID, CashMode from SuppAcc where EntryNo=? and EntryNo>0"), {entryNo});
    // Cash entries, and numbers with no row, give an empty link. The callers only use a link whose
    // serial is above 0.
    if (rs.recordCount() == 0 || rs.field(QStringLiteral("CashMode")).toString() != QLatin1String(kBankOnline))
        return {};
    return {.bankSerial = rs.field(QStringLiteral("BSNo")).toInt(), .bid = rs.field(QStringLiteral("BID")).toInt()};
}

std::optional<Refusal> checkSupplierEntry(Connection &cnn, const SupplierEntry &entry)
{
    if (entry.entryNo <= 0)
        return refuse(QString(), QStringLiteral("Basic entry can not be editted from here."), QStringLiteral("Edit"));
    if (core::CountRows(cnn, QStringLiteral("Supplier"), QStringLiteral("SID=?"), {entry.sid}) == 0)
        return unknownParty(QStringLiteral("Supplier"), QStringLiteral("sid"), entry.sid);
    if (entry.received == 0 && entry.paid == 0)
        return noAmount(QStringLiteral("received"));
    if (core::amountTooLarge(entry.received))
        return amountTooLarge(QStringLiteral("received"), QStringLiteral("Amount Received"));
    if (core::amountTooLarge(entry.paid))
        return amountTooLarge(QStringLiteral("paid"), QStringLiteral("Amount Paid"));
    // A bank is required only for online entries. A BID of 0 or below is refused without querying
    // the table.
    if (entry.bankOnline &&
        (entry.bid <= 0 || core::CountRows(cnn, QStringLiteral("Bank"), QStringLiteral("BID=?"), {entry.bid}) == 0))
        return refuse(QStringLiteral("bid"), QStringLiteral("Bank does not exist. Enter the Bank Name, please"), QStringLiteral("Bank ?"));
    if (std::optional<Refusal> taken =
            entryAddedMeanwhile(cnn, QStringLiteral("SuppAcc"), entry.entryNo, entry.newWhenSeen))
        return taken;
    const QVariant storedSid = cnn.scalar(QStringLiteral("select SID from SuppAcc where EntryNo=?"), {entry.entryNo});
    if (storedSid.isValid() && storedSid.toInt() != entry.sid)
        return partyChanged(QStringLiteral("Supplier"));
    return std::nullopt;
}

SupplierSaved saveSupplierEntry(Connection &cnn, const SupplierEntry &entry, const QDate &today)
{
    Transaction transaction(cnn);
    if (std::optional<Refusal> refusal = checkSupplierEntry(cnn, entry))
        return {.refusal = refusal};
    const QVariant storedSid = cnn.scalar(QStringLiteral("select SID from SuppAcc where EntryNo=?"), {entry.entryNo});

    // The entry owns exactly the bank row it posted: the serial and bank it
    // stored while "Bank online". That row goes; an online entry keeps its
    // serial, an entry going online for the first time draws a new one.
    const StoredBankLink stored = supplierEntryBankLink(cnn, entry.entryNo);
    if (stored.bankSerial > 0)
        cnn.execute(QStringLiteral("delete from BankStat where nbr=? and BID=? and Detail='Supplier Transaction'"),
                    {stored.bankSerial, stored.bid});
    // Stays 0 for a cash entry. That 0 is stored as BSNo, so a later edit finds no bank row to
    // remove.
    int serial = 0;
    if (entry.bankOnline) {
        serial = stored.bankSerial > 0 ? stored.bankSerial : core::NextNumber(cnn, QStringLiteral("BankStat"),
                                                                              QStringLiteral("NBR"));
        cnn.execute(QStringLiteral("insert into BankStat (nbr, BID, dat, Detail, Deposite, withdrawal, Balance) "
                                   "values (?, ?, ?, 'Supplier Transaction', ?, ?, ?)"),
                    {serial, entry.bid, today, entry.received, entry.paid, entry.received - entry.paid});
    }
    const QString mode = QLatin1String(entry.bankOnline ? kBankOnline : kCashPayment);
    const int bid = entry.bankOnline ? entry.bid : 0;
    if (storedSid.isValid()) {
        cnn.execute(QStringLiteral("update SuppAcc set Detail=?, debit=?, Credit=?, Balance=?, CashMode=?, BID=?, "
                                   "BSNo=? where EntryNo=?"),
                    {entryDetails(entry.detail), entry.received, entry.paid, entry.netBalance, mode, bid, serial,
                     entry.entryNo});
    } else {
        const int sno = core::NextSuppAccSNO(cnn, entry.sid);
        cnn.execute(QStringLiteral("insert into SuppAcc (EntryNo, SNO, SID, CRD, dat, Detail, BillTot, debit, Credit, "
                                   "Balance, CashMode, BID, BSNo) values (?, ?, ?, 0, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
                    {entry.entryNo, sno, entry.sid, today, entryDetails(entry.detail), entry.received, entry.paid,
                     entry.netBalance, mode, bid, serial});
    }
    core::RecalcSupplierBalance(cnn, entry.sid);
    // All banks are recomputed because an edit can move the entry's row from one bank to another,
    // and that changes both banks.
    core::RecalcAllBankBalances(cnn);
    transaction.commit();
    // The serial is returned so the caller can show the bank row the entry now owns. It is 0 for
    // cash.
    return {.refusal = std::nullopt, .bankSerial = serial};
}

QString dealerLedgerSql()
{
    return QStringLiteral("Select SNO,Dat,InvNo,Details,BillTot,Credit,Debit as Received,Balance,EntryNo "
                          "from DealerAcc where DID=? order by SNO");
}

QString supplierLedgerSql()
{
    return QStringLiteral("Select SNO,Dat,CRD,Detail,BillTot,Credit,Debit as Received,Balance,EntryNo,CashMode,BID "
                          "from suppacc where SID=? order by SNO");
}

QString dealerLedgerReportSql()
{
    return QStringLiteral("SELECT Dat,SNO,Details,Billtot,Credit,Debit,Balance from Dealeracc where DID=? order by SNO");
}

QString supplierLedgerReportSql()
{
    return QStringLiteral("SELECT Dat,SNO,Detail,Billtot,Credit,Debit,Balance from suppacc where SID=? order by SNO");
}

Statement partySearch(bool supplier, const QString &text)
{
    const QString table = supplier ? QStringLiteral("Supplier") : QStringLiteral("Dealer");
    const QString key = supplier ? QStringLiteral("SID") : QStringLiteral("DID");
    // Text that is not a whole number matches code 0. The name must start with the trimmed text.
    // The backslash is declared the LIKE escape character for the pattern.
    return {QStringLiteral("select * from %1 where %2=? or Name like ? escape '\\' order by %2").arg(table, key),
            {core::wholeNumberOf(text).value_or(0), core::startsWithPattern(text.trimmed())}};
}

Statement partyDetails(bool supplier, int code)
{
    return {supplier ? QStringLiteral("select SID, Name, Address, Balance from Supplier where SID=?")
                     : QStringLiteral("select DID, Name, Address, Balance from Dealer where DID=?"),
            {code}};
}

PartyHeading partyHeading(Connection &cnn, bool supplier, int code)
{
    const QString table = supplier ? QStringLiteral("Supplier") : QStringLiteral("dealer");
    const QString where = supplier ? QStringLiteral("SID=?") : QStringLiteral("did=?");
    // Each of the three fields is read by its own query against the same row.
    const auto field = [&](const QString &name) { return core::GetFieldValue(cnn, table, name, where, {code}); };
    return {.name = field(QStringLiteral("Name")),
            .address = field(QStringLiteral("Address")),
            .balance = field(QStringLiteral("Balance"))};
}

int nextLedgerEntryNo(Connection &cnn, bool supplier)
{
    return core::NextNumber(cnn, supplier ? QStringLiteral("suppacc") : QStringLiteral("DealerAcc"),
                            QStringLiteral("EntryNo"));
}

QString dealerReceiptSql()
{
    // Prev undoes this entry on the stored balance: balance plus debit minus credit. For example,
    // a balance of 700 with a debit of 200 and a credit of 50 gives 850.
    return QStringLiteral("Select EntryNo,Dat,InvNo,details,balance+debit-credit as Prev,Credit,debit,Balance "
                          "from DealerAcc where entryno=? and DID=?");
}

// Only entries numbered above 0 print a receipt, which matches the entry numbers the checks
// accept.
bool hasReceipt(int entryNo)
{
    return entryNo > 0;
}

} // namespace accounts
