#include "accounts/LedgerEntries.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/Ledgers.h"

namespace accounts {

using core::db::Connection;
using core::db::Transaction;

QString entryDetails(const QString &typed)
{
    return typed.trimmed().isEmpty() ? QStringLiteral("......") : typed;
}

EntryRefusal checkDealerEntry(Connection &cnn, const DealerEntry &entry)
{
    if (entry.entryNo <= 0)
        return EntryRefusal::PostedRow;
    if (core::CountRows(cnn, QStringLiteral("Dealer"), QStringLiteral("DID=?"), {entry.did}) == 0)
        return EntryRefusal::UnknownParty;
    if (entry.credit == 0 && entry.received == 0)
        return EntryRefusal::NoAmount;
    if (core::amountTooLarge(entry.credit))
        return EntryRefusal::FirstAmountTooLarge;
    if (core::amountTooLarge(entry.received))
        return EntryRefusal::SecondAmountTooLarge;
    const QVariant storedDid =
        cnn.scalar(QStringLiteral("select DID from DealerAcc where EntryNo=?"), {entry.entryNo});
    if (storedDid.isValid() && storedDid.toInt() != entry.did)
        return EntryRefusal::PartyChanged;
    return EntryRefusal::None;
}

EntryRefusal saveDealerEntry(Connection &cnn, const DealerEntry &entry, const QDate &today)
{
    Transaction transaction(cnn);
    if (const EntryRefusal refusal = checkDealerEntry(cnn, entry); refusal != EntryRefusal::None)
        return refusal;
    const QVariant storedDid =
        cnn.scalar(QStringLiteral("select DID from DealerAcc where EntryNo=?"), {entry.entryNo});
    if (storedDid.isValid()) {
        cnn.execute(QStringLiteral("update DealerAcc set Details=?, debit=?, Credit=?, Balance=? where EntryNo=?"),
                    {entryDetails(entry.details), entry.received, entry.credit, entry.netBalance, entry.entryNo});
    } else {
        const int sno = core::NextDealerAccSNO(cnn, entry.did);
        cnn.execute(QStringLiteral("insert into DealerAcc (EntryNo, SNO, DID, InvnO, dat, Details, BillTot, debit, "
                                   "Credit, Balance) values (?, ?, ?, 0, ?, ?, 0, ?, ?, ?)"),
                    {entry.entryNo, sno, entry.did, today, entryDetails(entry.details), entry.received, entry.credit,
                     entry.netBalance});
    }
    core::RecalcDealerBalance(cnn, entry.did);
    transaction.commit();
    return EntryRefusal::None;
}

StoredBankLink supplierEntryBankLink(Connection &cnn, int entryNo)
{
    core::db::Recordset rs = cnn.query(
        QStringLiteral("select BSNo, BID, CashMode from SuppAcc where EntryNo=? and EntryNo>0"), {entryNo});
    if (rs.recordCount() == 0 || rs.field(QStringLiteral("CashMode")).toString() != QLatin1String(kBankOnline))
        return {};
    return {.bankSerial = rs.field(QStringLiteral("BSNo")).toInt(), .bid = rs.field(QStringLiteral("BID")).toInt()};
}

EntryRefusal checkSupplierEntry(Connection &cnn, const SupplierEntry &entry)
{
    if (entry.entryNo <= 0)
        return EntryRefusal::PostedRow;
    if (core::CountRows(cnn, QStringLiteral("Supplier"), QStringLiteral("SID=?"), {entry.sid}) == 0)
        return EntryRefusal::UnknownParty;
    if (entry.received == 0 && entry.paid == 0)
        return EntryRefusal::NoAmount;
    if (core::amountTooLarge(entry.received))
        return EntryRefusal::FirstAmountTooLarge;
    if (core::amountTooLarge(entry.paid))
        return EntryRefusal::SecondAmountTooLarge;
    if (entry.bankOnline &&
        (entry.bid <= 0 || core::CountRows(cnn, QStringLiteral("Bank"), QStringLiteral("BID=?"), {entry.bid}) == 0))
        return EntryRefusal::NoBank;
    const QVariant storedSid = cnn.scalar(QStringLiteral("select SID from SuppAcc where EntryNo=?"), {entry.entryNo});
    if (storedSid.isValid() && storedSid.toInt() != entry.sid)
        return EntryRefusal::PartyChanged;
    return EntryRefusal::None;
}

SupplierSaved saveSupplierEntry(Connection &cnn, const SupplierEntry &entry, const QDate &today)
{
    Transaction transaction(cnn);
    if (const EntryRefusal refusal = checkSupplierEntry(cnn, entry); refusal != EntryRefusal::None)
        return {.refusal = refusal};
    const QVariant storedSid = cnn.scalar(QStringLiteral("select SID from SuppAcc where EntryNo=?"), {entry.entryNo});

    // The entry owns exactly the bank row it posted: the serial and bank it
    // stored while "Bank online". That row goes; an online entry keeps its
    // serial, an entry going online for the first time draws a new one.
    const StoredBankLink stored = supplierEntryBankLink(cnn, entry.entryNo);
    if (stored.bankSerial > 0)
        cnn.execute(QStringLiteral("delete from BankStat where nbr=? and BID=? and Detail='Supplier Transaction'"),
                    {stored.bankSerial, stored.bid});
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
    core::RecalcAllBankBalances(cnn);
    transaction.commit();
    return {.refusal = EntryRefusal::None, .bankSerial = serial};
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

QString dealerReceiptSql()
{
    return QStringLiteral("Select EntryNo,Dat,InvNo,details,balance+debit-credit as Prev,Credit,debit,Balance "
                          "from DealerAcc where entryno=? and DID=?");
}

bool hasReceipt(int entryNo)
{
    return entryNo > 0;
}

} // namespace accounts
