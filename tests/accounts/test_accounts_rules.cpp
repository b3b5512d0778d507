// Ledger entries and the bank register without windows: supplier entries and
// their own bank rows, bank guards, movements, the statement, the dealer
// receipt, and failures that leave everything as it was.

#include "TestSupport.h"
#include "accounts/Banks.h"
#include "accounts/Expenses.h"
#include "accounts/LedgerEntries.h"

#include <QtTest>

using accounts::Movement;
using accounts::MovementKind;
using accounts::SupplierEntry;
using core::db::Connection;
using testing_support::TempDatabase;

namespace {

// Every save in these tests uses this fixed day, so stored dates do not depend on the clock.
const QDate kToday(2026, 5, 10);

// Every test starts from the same parties: suppliers 1 and 2, dealers 7 and 8, all at balance 0,
// and banks 1 and 2 with no rows.
void addParties(Connection &cnn)
{
    cnn.execute(QStringLiteral("insert into Supplier (SID, Name, Balance) values (1, 'Khan Traders', 0), "
                               "(2, 'Ali Motors', 0)"));
    cnn.execute(QStringLiteral("insert into Dealer (DID, Name, Balance) values (7, 'City Bikes', 0), "
                               "(8, 'Star Autos', 0)"));
    accounts::saveBank(cnn, {.bid = 1, .name = QStringLiteral("HXB"), .accountNo = QStringLiteral("11"),
                             .contact = QStringLiteral("042")});
    accounts::saveBank(cnn, {.bid = 2, .name = QStringLiteral("MXB"), .accountNo = QStringLiteral("22"),
                             .contact = QStringLiteral("051")});
}

// Always supplier 1 with detail "payment". The fields not named keep their defaults, so nothing is
// received.
SupplierEntry supplierEntry(int entryNo, double paid, bool online, int bid)
{
    return {.entryNo = entryNo, .sid = 1, .detail = QStringLiteral("payment"), .paid = paid, .bankOnline = online,
            .bid = bid};
}

// The detail is always "cash". The kind decides whether amount is stored as deposit or withdrawal.
Movement movement(MovementKind kind, int nbr, int bid, QDate date, double amount)
{
    return {.kind = kind, .nbr = nbr, .bid = bid, .date = date, .detail = QStringLiteral("cash"), .amount = amount};
}

// Every bank row as "nbr bank deposit withdrawal balance", in serial order.
QStringList bankRows(Connection &cnn)
{
    QStringList rows;
    core::db::Recordset rs = cnn.query(
        QStringLiteral("select nbr, BID, Deposite, withdrawal, Balance from BankStat order by nbr, BID"));
    // arg(double) prints 10000 as "10000" and 250.5 as "250.5", which is the form the expected
    // strings use.
    for (const QVariantList &row : rs.rows())
        rows << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(row[0].toInt())
                    .arg(row[1].toInt())
                    .arg(row[2].toDouble())
                    .arg(row[3].toDouble())
                    .arg(row[4].toDouble());
    return rows;
}

// Covers the bank rows and every row of SuppAcc, Supplier and Bank. Comparing a snapshot from
// before a refused or failed save with one from after shows the save left these tables as they
// were. Dealer tables are not included.
QStringList snapshot(Connection &cnn)
{
    QStringList all = bankRows(cnn);
    for (const QString &table : {QStringLiteral("SuppAcc"), QStringLiteral("Supplier"), QStringLiteral("Bank")}) {
        core::db::Recordset rs = cnn.query(QStringLiteral("select * from %1 order by rowid").arg(table));
        for (const QVariantList &row : rs.rows()) {
            QStringList cells;
            for (const QVariant &cell : row)
                cells << cell.toString();
            all << table + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
    }
    return all;
}

double number(Connection &cnn, const QString &sql, const core::db::Params &params = {})
{
    // The first column of the first row, as a double. It is used for counts, balances and ids
    // alike.
    return cnn.scalar(sql, params).toDouble();
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name without that ending.
class TestAccountsRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlineThenCashLeavesOnlyOwnBankRows();
    void onlineEntryMovesWithItsBank();
    void onlineEntrySavedAgainKeepsItsSerial();
    void supplierEntryRefusals_data();
    void supplierEntryRefusals();
    void failureMidSupplierSaveLeavesAllUnchanged_data();
    void failureMidSupplierSaveLeavesAllUnchanged();
    void dealerEntryKeepsItsParty();
    void dealerReceiptListsThatEntryOnly();
    void interleavedSerialsKeepEachBanksBalance();
    void movementChangeKeepsDateAndRefusesSupplierRows();
    void bankDeleteGuards_data();
    void bankDeleteGuards();
    void statementReconciles();
    void statementTypesAndPeriodText();
    void statementRowsAddUpInPrintedOrder();
    void statementFromDayCountsOnce();
    void namedColumnsAreTheStatementsColumns_data();
    void namedColumnsAreTheStatementsColumns();
};

void TestAccountsRules::onlineThenCashLeavesOnlyOwnBankRows()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addParties(cnn);
    // A deposit of bank 1 takes serial 1; the supplier entry then draws serial 2.
    QVERIFY(!accounts::saveMovement(cnn, movement(MovementKind::Deposit, 1, 1, kToday, 10000)));
    const accounts::SupplierSaved online = accounts::saveSupplierEntry(cnn, supplierEntry(1, 5000, true, 1), kToday);
    QVERIFY(!online.refusal);
    // Serial 1 is taken by the deposit, so the entry gets serial 2.
    QCOMPARE(online.bankSerial, 2);
    // Walked in serial order: 10000 deposited, then 10000 - 5000 = 5000 after the supplier's
    // withdrawal.
    QCOMPARE(bankRows(cnn), QStringList({"1 1 10000 0 10000", "2 1 0 5000 5000"}));
    QCOMPARE(cnn.scalar(QStringLiteral("select Detail from BankStat where nbr=2")).toString(),
             QStringLiteral("Supplier Transaction"));
    // A payment of 5000 with nothing received leaves the supplier at -5000.
    QCOMPARE(number(cnn, QStringLiteral("select Balance from Supplier where SID=1")), -5000.0);

    // Switched to cash: its own row goes, the deposit stays; no bank is stored.
    const accounts::SupplierSaved cash = accounts::saveSupplierEntry(cnn, supplierEntry(1, 5000, false, 1), kToday);
    QVERIFY(!cash.refusal);
    QCOMPARE(cash.bankSerial, 0);
    QCOMPARE(bankRows(cnn), QStringList({"1 1 10000 0 10000"}));
    core::db::Recordset entry =
        cnn.query(QStringLiteral("select CashMode, BID, BSNo, Balance from SuppAcc where EntryNo=1"));
    // A cash entry keeps neither bank nor serial: BID and BSNo are both 0.
    QCOMPARE(entry.rows().at(0), QVariantList({QStringLiteral("Cash Payment"), 0, 0, -5000.0}));

    // A later deposit takes serial 2; saving the cash entry again leaves it be.
    QVERIFY(!accounts::saveMovement(cnn, movement(MovementKind::Deposit, 2, 1, kToday, 300)));
    // Bank id 0 is accepted because the entry is cash. The supplier balance follows the new
    // amount: -4000.
    QVERIFY(!accounts::saveSupplierEntry(cnn, supplierEntry(1, 4000, false, 0), kToday).refusal);
    QCOMPARE(bankRows(cnn), QStringList({"1 1 10000 0 10000", "2 1 300 0 10300"}));
    QCOMPARE(number(cnn, QStringLiteral("select Balance from Supplier where SID=1")), -4000.0);

    // Online again: a fresh serial, never the deposit's.
    QCOMPARE(accounts::saveSupplierEntry(cnn, supplierEntry(1, 4000, true, 1), kToday).bankSerial, 3);
    // Serial 3 is the next free one after the deposit's 2. Its balance is 10300 - 4000 = 6300.
    QCOMPARE(bankRows(cnn), QStringList({"1 1 10000 0 10000", "2 1 300 0 10300", "3 1 0 4000 6300"}));
}

void TestAccountsRules::onlineEntryMovesWithItsBank()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addParties(cnn);
    // Created on bank 2 with serial 1, then saved on bank 1. The serial stays 1, and the row now
    // belongs to bank 1.
    QCOMPARE(accounts::saveSupplierEntry(cnn, supplierEntry(1, 5000, true, 2), kToday).bankSerial, 1);
    QCOMPARE(accounts::saveSupplierEntry(cnn, supplierEntry(1, 3000, true, 1), kToday).bankSerial, 1);
    // Only one bank row remains, now on bank 1: 0 - 3000 = -3000. Bank 2 keeps no row.
    QCOMPARE(bankRows(cnn), QStringList({"1 1 0 3000 -3000"}));
    const accounts::StoredBankLink link = accounts::supplierEntryBankLink(cnn, 1);
    QCOMPARE(link.bankSerial, 1);
    QCOMPARE(link.bid, 1);
    QCOMPARE(number(cnn, QStringLiteral("select count(*) from SuppAcc")), 1.0);
}

// The bank walk runs in serial order: an online entry saved again after a
// later deposit keeps its serial, so its withdrawal stays before the deposit.
void TestAccountsRules::onlineEntrySavedAgainKeepsItsSerial()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addParties(cnn);
    QVERIFY(!accounts::saveMovement(cnn, movement(MovementKind::Deposit, 1, 1, kToday, 10000)));
    QCOMPARE(accounts::saveSupplierEntry(cnn, supplierEntry(1, 5000, true, 1), kToday).bankSerial, 2);
    QVERIFY(!accounts::saveMovement(cnn, movement(MovementKind::Deposit, 3, 1, kToday, 300)));

    // Serial 2 is kept even though serial 3 now exists. The walk therefore gives 10000 - 4000 =
    // 6000 before the deposit of 300, which makes 6300.
    QCOMPARE(accounts::saveSupplierEntry(cnn, supplierEntry(1, 4000, true, 1), kToday).bankSerial, 2);

    QCOMPARE(bankRows(cnn), QStringList({"1 1 10000 0 10000", "2 1 0 4000 6000", "3 1 300 0 6300"}));
    QCOMPARE(accounts::currentBankBalance(cnn, 1), 6300.0);
}

void TestAccountsRules::supplierEntryRefusals_data()
{
    QTest::addColumn<int>("sid");
    QTest::addColumn<double>("paid");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("bid");
    QTest::addColumn<QString>("refusal");
    const QString noBank = QStringLiteral("Bank does not exist. Enter the Bank Name, please");
    QTest::newRow("unknown supplier") << 9 << 100.0 << false << 0
                                      << QStringLiteral("Supplier with the code:9 does not exists.");
    QTest::newRow("no amount") << 1 << 0.0 << false << 0 << QStringLiteral("Enter the amount please.");
    QTest::newRow("online without bank") << 1 << 100.0 << true << 0 << noBank;
    QTest::newRow("online, unknown bank") << 1 << 100.0 << true << 5 << noBank;
    QTest::newRow("stored entry of another supplier")
        << 2 << 100.0 << false << 0
        << QStringLiteral("This entry belongs to another supplier. Press Cear to write a new entry.");
}

void TestAccountsRules::supplierEntryRefusals()
{
    QFETCH(int, sid);
    QFETCH(double, paid);
    QFETCH(bool, online);
    QFETCH(int, bid);
    QFETCH(QString, refusal);
    TempDatabase db;
    Connection &cnn = db.cnn();
    addParties(cnn);
    // Stored entry 1 of supplier 1 exists before every row. A row with supplier 2 therefore meets
    // an entry that belongs to someone else.
    QVERIFY(!accounts::saveSupplierEntry(cnn, supplierEntry(1, 700, true, 1), kToday).refusal);
    const QStringList before = snapshot(cnn);
    // Every row uses entry number 1 and changes only the supplier after building it.
    SupplierEntry entry = supplierEntry(1, paid, online, bid);
    entry.sid = sid;
    // A save that is not refused gives an empty message here, and would fail against every row's
    // expected text.
    QCOMPARE(accounts::saveSupplierEntry(cnn, entry, kToday).refusal.value_or(core::Refusal{}).message, refusal);
    QCOMPARE(snapshot(cnn), before);
}

void TestAccountsRules::failureMidSupplierSaveLeavesAllUnchanged_data()
{
    QTest::addColumn<QString>("trigger");
    // Each row is the clause of a trigger. It fires at a different write of the save: inserting a
    // bank row, rewriting the ledger row, updating the supplier balance, and updating bank rows.
    QTest::newRow("bank row") << "before insert on BankStat";
    QTest::newRow("ledger row") << "before update on SuppAcc when new.Detail <> old.Detail";
    QTest::newRow("supplier balance") << "before update on Supplier";
    QTest::newRow("bank pass") << "before update on BankStat";
}

void TestAccountsRules::failureMidSupplierSaveLeavesAllUnchanged()
{
    QFETCH(QString, trigger);
    TempDatabase db;
    Connection &cnn = db.cnn();
    addParties(cnn);
    QVERIFY(!accounts::saveMovement(cnn, movement(MovementKind::Deposit, 1, 2, kToday, 900)));
    QVERIFY(!accounts::saveSupplierEntry(cnn, supplierEntry(1, 500, true, 1), kToday).refusal);
    const QStringList before = snapshot(cnn);
    // The trigger aborts the statement at that write. The save must throw DbError, and the
    // unchanged snapshot shows its earlier writes were undone too.
    cnn.execute(QStringLiteral("create trigger fail_save %1 begin select raise(abort, 'injected failure'); end")
                    .arg(trigger));
    SupplierEntry changed = supplierEntry(1, 800, true, 2);
    // The ledger trigger fires only when Detail differs, so the detail is changed. Amount and bank
    // change as well.
    changed.detail = QStringLiteral("changed");
    QVERIFY_THROWS_EXCEPTION(core::db::DbError, accounts::saveSupplierEntry(cnn, changed, kToday));
    QCOMPARE(snapshot(cnn), before);
}

void TestAccountsRules::dealerEntryKeepsItsParty()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addParties(cnn);
    accounts::DealerEntry entry{.entryNo = 1, .did = 7, .details = QString(), .credit = 1500.25, .received = 0};
    // Entry 1 of dealer 7 is first saved with only a credit.
    QVERIFY(!accounts::saveDealerEntry(cnn, entry, kToday));
    entry.received = 200.5;
    QVERIFY(!accounts::saveDealerEntry(cnn, entry, kToday)); // the same row, changed
    QCOMPARE(number(cnn, QStringLiteral("select count(*) from DealerAcc")), 1.0);
    QCOMPARE(cnn.scalar(QStringLiteral("select Details from DealerAcc")).toString(), QStringLiteral("......"));
    // 1500.25 of credit less 200.5 received gives 1299.75. The two saves rewrote one row rather
    // than adding a second.
    QCOMPARE(number(cnn, QStringLiteral("select Balance from Dealer where DID=7")), 1299.75);

    entry.did = 8;
    // A stored entry cannot move to another dealer. The row keeps dealer 7, and dealer 8's balance
    // stays 0.
    QCOMPARE(accounts::saveDealerEntry(cnn, entry, kToday).value_or(core::Refusal{}).message,
             QStringLiteral("This entry belongs to another dealer. Press Cear to write a new entry."));
    QCOMPARE(number(cnn, QStringLiteral("select DID from DealerAcc")), 7.0);
    QCOMPARE(number(cnn, QStringLiteral("select Balance from Dealer where DID=8")), 0.0);
    entry.entryNo = 0;
    // Entry number 0 is refused for a manual dealer entry. In the next test, 0 is the entry number
    // of invoice postings.
    QCOMPARE(accounts::saveDealerEntry(cnn, entry, kToday).value_or(core::Refusal{}).message,
             QStringLiteral("This edit is not alllowed here."));
    // An entry without an amount is refused and writes nothing.
    QCOMPARE(accounts::saveDealerEntry(cnn, {.entryNo = 2, .did = 7, .details = QStringLiteral("nothing")}, kToday).value_or(core::Refusal{}).message,
             QStringLiteral("Enter the amount please."));
    QCOMPARE(number(cnn, QStringLiteral("select count(*) from DealerAcc")), 1.0);
}

void TestAccountsRules::dealerReceiptListsThatEntryOnly()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addParties(cnn);
    // An invoice posting (entry 0) of each dealer, then manual entries 1 and 2.
    cnn.execute(QStringLiteral("insert into DealerAcc (EntryNo, SNO, DID, InvnO, BillTot, debit, Credit, Balance) "
                               "values (0, 1, 7, 5, 5000, 1000, 4000, 0), (0, 1, 8, 6, 900, 0, 900, 0)"));
    QVERIFY(!accounts::saveDealerEntry(cnn, {.entryNo = 1, .did = 7, .received = 4000}, kToday));
    QVERIFY(!accounts::saveDealerEntry(cnn, {.entryNo = 2, .did = 8, .credit = 300}, kToday));
    // The parameters are entry number 1 and dealer 7. Only that dealer's entry 1 is listed, not
    // the invoice posting that shares the dealer.
    core::db::Recordset receipt = cnn.query(accounts::dealerReceiptSql(), {1, 7});
    QCOMPARE(receipt.recordCount(), 1);
    QCOMPARE(receipt.value(0, 0).toInt(), 1);
    QCOMPARE(receipt.value(0, 4).toDouble(), 4000.0); // balance before the entry
    QCOMPARE(receipt.value(0, 7).toDouble(), 0.0);
    // Entry 1 belongs to dealer 7, so asking for it under dealer 8 lists nothing. Dealer 8's own
    // manual entry is number 2.
    QCOMPARE(cnn.query(accounts::dealerReceiptSql(), {1, 8}).recordCount(), 0);
    // Entry number 0 has no receipt.
    QVERIFY(!accounts::hasReceipt(0));
}

void TestAccountsRules::interleavedSerialsKeepEachBanksBalance()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addParties(cnn);
    // Bank 1: deposits 1000 (3) and 500 (7), withdrawal 200 (5); bank 2 between them.
    const QDate late(2026, 5, 9), early(2026, 5, 1);
    QVERIFY(!accounts::saveMovement(cnn, movement(MovementKind::Deposit, 3, 1, late, 1000)));
    QVERIFY(!accounts::saveMovement(cnn, movement(MovementKind::Deposit, 4, 2, late, 50)));
    QVERIFY(!accounts::saveMovement(cnn, movement(MovementKind::Withdrawal, 5, 1, early, 200)));
    QVERIFY(!accounts::saveMovement(cnn, movement(MovementKind::Withdrawal, 6, 2, early, 80)));
    QVERIFY(!accounts::saveMovement(cnn, movement(MovementKind::Deposit, 7, 1, early, 500)));
    // Balances follow serial order, not date: bank 1 runs 1000, 1000 - 200 = 800, 800 + 500 =
    // 1300, even though serials 5 and 7 are dated earlier than 3. Bank 2 runs 50, then 50 - 80 =
    // -30.
    QCOMPARE(bankRows(cnn), QStringList({"3 1 1000 0 1000", "4 2 50 0 50", "5 1 0 200 800", "6 2 0 80 -30",
                                         "7 1 500 0 1300"}));
    QCOMPARE(accounts::currentBankBalance(cnn, 1), 1300.0);
    QCOMPARE(accounts::currentBankBalance(cnn, 2), -30.0);

    // Changing the withdrawal and deleting bank 2's deposit rewrite only their own bank.
    QVERIFY(!accounts::saveMovement(cnn, movement(MovementKind::Withdrawal, 5, 1, early, 250.5)));
    QVERIFY(!accounts::deleteMovement(cnn, 2, 4));
    // The arguments are bank, then serial. Serial 3 is bank 1's, so bank 2 deletes nothing and
    // gets no refusal.
    QVERIFY(!accounts::deleteMovement(cnn, 2, 3)); // bank 1's serial: nothing
    // Bank 1: 1000 - 250.5 = 749.5, then + 500 = 1249.5. Bank 2 loses its deposit of 50, so -80.
    QCOMPARE(bankRows(cnn), QStringList({"3 1 1000 0 1000", "5 1 0 250.5 749.5", "6 2 0 80 -80", "7 1 500 0 1249.5"}));
    // Serial 6 already belongs to bank 2, so bank 1 cannot save under it.
    QCOMPARE(accounts::saveMovement(cnn, movement(MovementKind::Deposit, 6, 1, early, 10)).value_or(core::Refusal{}).message,
             QStringLiteral("This serial belongs to another bank."));
}

void TestAccountsRules::movementChangeKeepsDateAndRefusesSupplierRows()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addParties(cnn);
    QVERIFY(!accounts::saveMovement(cnn, movement(MovementKind::Deposit, 1, 1, QDate(2026, 5, 1), 1000)));
    // Saving serial 1 again with an earlier date rewrites the date, and the row stays a single
    // row.
    QVERIFY(!accounts::saveMovement(cnn, movement(MovementKind::Deposit, 1, 1, QDate(2026, 4, 20), 1000)));
    QCOMPARE(cnn.scalar(QStringLiteral("select dat from BankStat where nbr=1")).toDate(), QDate(2026, 4, 20));

    QCOMPARE(accounts::saveSupplierEntry(cnn, supplierEntry(1, 400, true, 1), kToday).bankSerial, 2);
    const QStringList before = snapshot(cnn);
    // Serial 2 is the supplier entry's bank row. It can be neither changed nor deleted as a plain
    // movement.
    QCOMPARE(accounts::saveMovement(cnn, movement(MovementKind::Deposit, 2, 1, kToday, 400)).value_or(core::Refusal{}).message,
             QStringLiteral("This entry belongs to a supplier account. Change it in the Supplier Account window."));
    QCOMPARE(accounts::deleteMovement(cnn, 1, 2).value_or(core::Refusal{}).message,
             QStringLiteral("This entry belongs to a supplier account. Change it in the Supplier Account window."));
    QCOMPARE(snapshot(cnn), before);
}

void TestAccountsRules::bankDeleteGuards_data()
{
    QTest::addColumn<QString>("use");
    QTest::addColumn<int>("bid");
    QTest::addColumn<QString>("refusal");
    const QString inUse = QStringLiteral("Bank Can not be deleted. Some records are attached to the Bank.");
    // An empty use means no rows point at the bank. An empty refusal means the delete must
    // succeed.
    QTest::newRow("unused bank") << "" << 2 << QString();
    QTest::newRow("unknown bank") << "" << 9 << QStringLiteral("Enter a valid Bank  please");
    QTest::newRow("deposit") << "deposit" << 2 << inUse;
    QTest::newRow("withdrawal") << "withdrawal" << 2 << inUse;
    // A SuppAcc row naming bank 2 is enough to block the delete, even though it has no bank row of
    // its own.
    QTest::newRow("supplier entry without bank row") << "supplier" << 2 << inUse;
}

void TestAccountsRules::bankDeleteGuards()
{
    QFETCH(QString, use);
    QFETCH(int, bid);
    QFETCH(QString, refusal);
    TempDatabase db;
    Connection &cnn = db.cnn();
    addParties(cnn);
    if (use == QLatin1String("deposit"))
        accounts::saveMovement(cnn, movement(MovementKind::Deposit, 1, 2, kToday, 5));
    else if (use == QLatin1String("withdrawal"))
        accounts::saveMovement(cnn, movement(MovementKind::Withdrawal, 1, 2, kToday, 5));
    else if (use == QLatin1String("supplier")) // an older cash entry that stored its listed bank
        cnn.execute(QStringLiteral("insert into SuppAcc (EntryNo, SNO, SID, CashMode, BID) "
                                   "values (1, 1, 1, 'Cash Payment', 2)"));
    QCOMPARE(accounts::deleteBank(cnn, bid).value_or(core::Refusal{}).message, refusal);
    const bool gone = refusal.isEmpty();
    // A successful delete leaves one of the two banks. A refused one leaves both.
    QCOMPARE(number(cnn, QStringLiteral("select count(*) from Bank")), gone ? 1.0 : 2.0);
}

void TestAccountsRules::statementReconciles()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addParties(cnn);
    // Entered out of date order: serial 2 is dated before the period, serial 3 inside it.
    accounts::saveMovement(cnn, movement(MovementKind::Deposit, 1, 1, QDate(2026, 4, 10), 1000));
    accounts::saveMovement(cnn, movement(MovementKind::Deposit, 3, 1, QDate(2026, 5, 2), 700));
    accounts::saveMovement(cnn, movement(MovementKind::Withdrawal, 2, 1, QDate(2026, 4, 28), 300));
    accounts::saveMovement(cnn, movement(MovementKind::Withdrawal, 4, 1, QDate(2026, 5, 20), 150));
    accounts::saveMovement(cnn, movement(MovementKind::Deposit, 5, 1, QDate(2026, 6, 2), 90)); // after the period
    accounts::saveMovement(cnn, movement(MovementKind::Deposit, 6, 2, QDate(2026, 5, 3), 999)); // another bank
    const QDate from(2026, 5, 1), to(2026, 5, 31);
    // Only rows dated before the period count: serials 1 and 2 give 1000 - 300 = 700. Serial 3 is
    // entered before serial 2 but falls inside the period.
    const double opening = accounts::openingBalance(cnn, 1, from);
    QCOMPARE(opening, 700.0);
    core::db::Recordset rows = cnn.query(accounts::statementSql(accounts::StatementType::All), {1, from, to});
    // The statement has seven columns. This test reads column 3 as the deposit and column 4 as the
    // withdrawal.
    QCOMPARE(rows.fieldCount(), 7);
    // Serial 5 lies after the period and serial 6 belongs to bank 2, so only serials 3 and 4 are
    // listed.
    QCOMPARE(rows.recordCount(), 2);
    QCOMPARE(rows.value(0, 0).toInt(), 3);
    QCOMPARE(rows.value(1, 0).toInt(), 4);
    double closing = opening;
    for (const QVariantList &row : rows.rows())
        closing += row[3].toDouble() - row[4].toDouble();
    // 700 + 700 - 150 = 1250.
    QCOMPARE(closing, 1250.0);
    // The whole of bank 1 up to the period's end sums to the same 1250 the statement reaches.
    QCOMPARE(number(cnn, QStringLiteral("select sum(Deposite - withdrawal) from BankStat where BID=1 and dat<=?"),
                    {to}),
             closing);
    // Before any row there is nothing to open with, so the opening balance is 0.
    QCOMPARE(accounts::openingBalance(cnn, 1, QDate(2026, 1, 1)), 0.0);
}

void TestAccountsRules::statementTypesAndPeriodText()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addParties(cnn);
    accounts::saveMovement(cnn, movement(MovementKind::Deposit, 1, 1, kToday, 100));
    accounts::saveMovement(cnn, movement(MovementKind::Withdrawal, 2, 1, kToday, 40));
    // This online entry both receives 5 and pays 6 on bank 1 under serial 3. It is listed among
    // deposits and among withdrawals.
    accounts::saveSupplierEntry(cnn, {.entryNo = 1, .sid = 1, .received = 5, .paid = 6, .bankOnline = true, .bid = 1},
                                kToday);
    const auto serials = [&](accounts::StatementType type) {
        QList<int> list;
        // The period is a single day, the fixed test day, as both its first and last day.
        const core::db::Recordset rs = cnn.query(accounts::statementSql(type), {1, kToday, kToday});
        for (const QVariantList &row : rs.rows())
            list << row[0].toInt();
        return list;
    };
    QCOMPARE(serials(accounts::StatementType::All), QList<int>({1, 2, 3}));
    QCOMPARE(serials(accounts::StatementType::Deposits), QList<int>({1, 3}));
    QCOMPARE(serials(accounts::StatementType::Withdrawals), QList<int>({2, 3}));
    QCOMPARE(accounts::statementPeriodText(QDate(2026, 5, 1), kToday, accounts::StatementType::All),
             QStringLiteral("From : 01/05/2026   To :10/05/2026,   Type : All Type Transactions"));
}

// Entries made out of date order: a cheque entered late for a day before the
// period (serial 5), one entered late for a day inside it (serial 6), one
// dated after it entered early (serial 2). Printed by date, the opening plus
// each row's deposit less its withdrawal is that row's balance.
void TestAccountsRules::statementRowsAddUpInPrintedOrder()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addParties(cnn);
    accounts::saveMovement(cnn, movement(MovementKind::Deposit, 1, 1, QDate(2026, 4, 10), 1000));
    accounts::saveMovement(cnn, movement(MovementKind::Deposit, 2, 1, QDate(2026, 6, 5), 80));
    accounts::saveMovement(cnn, movement(MovementKind::Deposit, 3, 1, QDate(2026, 5, 4), 700));
    accounts::saveMovement(cnn, movement(MovementKind::Withdrawal, 4, 1, QDate(2026, 5, 20), 150));
    accounts::saveMovement(cnn, movement(MovementKind::Withdrawal, 5, 1, QDate(2026, 4, 28), 300));
    accounts::saveMovement(cnn, movement(MovementKind::Deposit, 6, 1, QDate(2026, 5, 2), 50));
    accounts::saveMovement(cnn, movement(MovementKind::Deposit, 7, 2, QDate(2026, 5, 3), 999)); // another bank
    const QDate from(2026, 5, 1), to(2026, 5, 31);
    const double opening = accounts::openingBalance(cnn, 1, from);
    QCOMPARE(opening, 700.0);
    const core::db::Recordset rows = cnn.query(accounts::statementSql(accounts::StatementType::All), {1, from, to});
    QStringList printed;
    double run = opening;
    for (const QVariantList &row : rows.rows()) {
        run += row[3].toDouble() - row[4].toDouble();
        printed << QStringLiteral("%1 %2 %3").arg(row[0].toString(), row[1].toString(), row[5].toString());
        QCOMPARE(row[5].toDouble(), run);
    }
    // Rows come out in date order: serial 6 gives 700 + 50 = 750, serial 3 gives 750 + 700 = 1450,
    // serial 4 gives 1450 - 150 = 1300. Serial 2 is dated after the period and is left out.
    QCOMPARE(printed, (QStringList{"6 2026-05-02 750", "3 2026-05-04 1450", "4 2026-05-20 1300"}));

    // The deposits alone keep the bank's balance after each of them.
    const core::db::Recordset deposits =
        cnn.query(accounts::statementSql(accounts::StatementType::Deposits), {1, from, to});
    QCOMPARE(deposits.recordCount(), 2);
    // Column 5 is the bank's running balance, not a sum of deposits. The second deposit, serial 3,
    // still shows 1450.
    QCOMPARE(deposits.value(1, 5).toDouble(), 1450.0);
}

// A row dated on the From day belongs to the period: it is listed, and the
// opening balance leaves it out, so the printed statement counts it once.
void TestAccountsRules::statementFromDayCountsOnce()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addParties(cnn);
    accounts::saveMovement(cnn, movement(MovementKind::Deposit, 1, 1, QDate(2026, 4, 30), 1000));
    accounts::saveMovement(cnn, movement(MovementKind::Withdrawal, 2, 1, QDate(2026, 5, 1), 300));
    const QDate from(2026, 5, 1);
    // The withdrawal dated on the From day is left out of the opening balance, which stays 1000.
    QCOMPARE(accounts::openingBalance(cnn, 1, from), 1000.0);
    const core::db::Recordset rows = cnn.query(accounts::statementSql(accounts::StatementType::All), {1, from, from});
    QCOMPARE(rows.recordCount(), 1);
    QCOMPARE(rows.value(0, 0).toInt(), 2);
    // The listed row carries it once: 1000 - 300 = 700.
    QCOMPARE(rows.value(0, 5).toDouble(), 700.0);
}

// The windows read these lists by the names declared beside the statements;
// a statement whose columns move must move its names too. `offset` is the
// row-number column a numbered grid puts before the statement's columns.
void TestAccountsRules::namedColumnsAreTheStatementsColumns_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QStringList>("names");

    const QList<int> ledger = {accounts::LedgerBillNo, accounts::LedgerDetails, accounts::LedgerCredit,
                               accounts::LedgerReceived, accounts::LedgerBalance, accounts::LedgerEntryNo};
    const QStringList amounts = {QStringLiteral("Credit"), QStringLiteral("Received"), QStringLiteral("Balance"),
                                 QStringLiteral("EntryNo")};
    QTest::newRow("dealerLedger") << accounts::dealerLedgerSql() << 0 << ledger
                                  << (QStringList{QStringLiteral("InvNo"), QStringLiteral("Details")} + amounts);
    QTest::newRow("supplierLedger")
        << accounts::supplierLedgerSql() << 0
        << (ledger + QList<int>{accounts::LedgerCashMode, accounts::LedgerBankId})
        << (QStringList{QStringLiteral("CRD"), QStringLiteral("Detail")} + amounts
            + QStringList{QStringLiteral("CashMode"), QStringLiteral("BID")});
    const QList<int> party = {accounts::PartyDetailCode, accounts::PartyDetailName, accounts::PartyDetailAddress,
                              accounts::PartyDetailBalance};
    QTest::newRow("dealerDetails") << accounts::partyDetails(false, 1).sql << 0 << party
                                   << QStringList{QStringLiteral("DID"), QStringLiteral("Name"), QStringLiteral("Address"),
                                                  QStringLiteral("Balance")};
    QTest::newRow("supplierSearch") << accounts::partySearch(true, QStringLiteral("1")).sql << 0
                                    << QList<int>{accounts::PartyCodeColumn} << QStringList{QStringLiteral("SID")};
    const QList<int> register_ = {accounts::RegisterSerial, accounts::RegisterDate, accounts::RegisterDetails,
                                  accounts::RegisterAmount};
    QTest::newRow("deposits") << accounts::depositGridSql() << 0 << register_
                              << QStringList{QStringLiteral("Nbr"), QStringLiteral("Dated"), QStringLiteral("Detail"),
                                             QStringLiteral("Deposite")};
    QTest::newRow("withdrawals") << accounts::withdrawalGridSql() << 0 << register_
                                 << QStringList{QStringLiteral("Nbr"), QStringLiteral("Dated"), QStringLiteral("Detail"),
                                                QStringLiteral("withdrawal")};
    QTest::newRow("banks") << accounts::bankListSql() << 0
                           << QList<int>{accounts::BankCode, accounts::BankName, accounts::BankAccountNo,
                                         accounts::BankContact}
                           << QStringList{QStringLiteral("BID"), QStringLiteral("BName"), QStringLiteral("Accno"),
                                          QStringLiteral("Contact")};
    QTest::newRow("expenses") << accounts::expenseSearchQuery({}).sql << 1
                              << QList<int>{accounts::ExpenseListSno, accounts::ExpenseListDate,
                                            accounts::ExpenseListHeadCode, accounts::ExpenseListDetail,
                                            accounts::ExpenseListAmount}
                              << QStringList{QStringLiteral("Sno"), QStringLiteral("EDate"), QStringLiteral("ExId"),
                                             QStringLiteral("Detail"), QStringLiteral("Amount")};
    const QList<int> cashList = {accounts::CashListSno, accounts::CashListDate, accounts::CashListDetails,
                                 accounts::CashListIn, accounts::CashListOut};
    const QStringList cashNames = {QStringLiteral("SNO"), QStringLiteral("dat"), QStringLiteral("Details"),
                                   QStringLiteral("AmtIn"), QStringLiteral("AmtOut")};
    QTest::newRow("cashMovements") << accounts::cashMovementsStatement({}).sql << 0 << cashList << cashNames;
    QTest::newRow("cashEntries") << accounts::cashEntriesStatement({}).sql << 0 << cashList << cashNames;
    QTest::newRow("expenseHeads") << accounts::expenseHeadListSql() << 0
                                  << QList<int>{accounts::ExpenseHeadListCode, accounts::ExpenseHeadListName,
                                                accounts::ExpenseHeadListRemarks}
                                  << QStringList{QStringLiteral("ExID"), QStringLiteral("ExName"), QStringLiteral("Remarks")};
}

void TestAccountsRules::namedColumnsAreTheStatementsColumns()
{
    QFETCH(QString, sql);
    QFETCH(int, offset);
    QFETCH(QList<int>, columns);
    QFETCH(QStringList, names);
    TempDatabase db;
    // Every "?" bound to a value no row has: only the columns matter here.
    core::db::Params params;
    // Every "?" in the text gets -1, so the statement runs and returns its columns even with no
    // rows.
    for (qsizetype i = 0; i < sql.count(QLatin1Char('?')); ++i)
        params << QVariant(-1);
    const core::db::Recordset rs = db.cnn().query(sql, params);
    // A plain column comes back as its table spells it: the case is no matter.
    QStringList found, wanted;
    for (const int column : columns)
        found << rs.fieldName(column - offset).toLower();
    for (const QString &name : names)
        wanted << name.toLower();
    // Compared in lower case, both in the same order as the named constants.
    QCOMPARE(found, wanted);
}

QTEST_GUILESS_MAIN(TestAccountsRules)
#include "test_accounts_rules.moc"
