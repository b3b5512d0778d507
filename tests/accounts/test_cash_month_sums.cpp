// The cash book's figures summed from the cash moved month by month
// (CashMonthSums): after every kind of write to every table of movements the
// figures of a day, a month and a period across months are still the engine's
// own sums over the saved queries; a month left out of date in the table is
// seen; a copy of the program holding the file leaves the months unstored
// without a wait, and the figures right.

#include "OtherCopy.h"
#include "TestSupport.h"
#include "accounts/CashBook.h"
#include "core/Admin.h"
#include "core/Conventions.h"
#include "core/db/CashCategories.h"
#include "core/db/Migrations.h"

#include <QtTest>

#include <cmath>

using core::db::Connection;
using testing_support::TempDatabase;

namespace {

const QDate kToday(2026, 4, 15);

QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

// One table of movements: its row of February, that row's key, an amount
// and the day.
struct TableRow
{
    const char *table;
    const char *insert;
    const char *key;
    const char *amount;
    const char *day;
};

const TableRow kRows[] = {
    {"Cash", "insert into Cash values (2, 1, 'Cash Adjustment', '2026-02-10', 500, 200, 'Admin')", "SNO = 2",
     "AmtIn", "dat"},
    {"Invoice", "insert into Invoice (InvnO, dat, Name, Net) values (3, '2026-02-10 14:05:00', 'Ali', 41000.5)",
     "InvnO = 3", "Net", "dat"},
    {"DealerAcc",
     "insert into DealerAcc (EntryNo, SNO, DID, InvnO, dat, debit, Credit) values (5, 2, 4, null, '2026-02-10', 1500, 700)",
     "EntryNo = 5", "debit", "dat"},
    {"SuppAcc",
     "insert into SuppAcc (EntryNo, SNO, SID, CRD, dat, Credit, debit, CashMode) "
     "values (6, 2, 2, null, '2026-02-10', 3000, 400, null)",
     "EntryNo = 6", "Credit", "dat"},
    {"BankStat", "insert into BankStat values (1, 1, '2026-02-10', 'deposit', 6000, 0, 0)", "nbr = 1 and BID = 1",
     "Deposite", "dat"},
    {"Lease", "insert into Lease (LID, LName, Ldate, DPayment) values (8, 'Bilal', '2026-02-10', 15000)", "LID = 8",
     "DPayment", "Ldate"},
    {"Installment", "insert into Installment (LID, SNO, CID, Rec, Dat) values (8, 1, 1, 4500, '2026-02-10')",
     "LID = 8 and SNO = 1", "Rec", "Dat"},
    {"Expense", "insert into Expense values (1, '2026-02-10 08:00:00', 99, 'repairs', 1200)", "SNO = 1", "Amount",
     "EDate"},
};

// A supplier paid through the bank in February: its bank row, of January,
// moves no cash; another bank row of March.
const QString kBankPaid = QStringLiteral(
    "insert into SuppAcc (EntryNo, SNO, SID, CRD, dat, Detail, Credit, debit, CashMode, BID, BSNo) "
    "values (1, 1, 2, 0, '2026-02-15', 'through bank', 5000, 0, 'Bank online', 2, 4)");
const QStringList kAround = {
    QStringLiteral("insert into Cash values (1, 0, 'Opening Capital', '2026-01-03', 100000, 0, 'Admin')"),
    QStringLiteral("insert into BankStat values (4, 2, '2026-01-20', 'Supplier', 0, 5000, 0)"),
    QStringLiteral("insert into BankStat values (7, 2, '2026-03-20', 'Supplier', 0, 900, 0)"),
    QStringLiteral("insert into Expense values (2, '2026-03-05', 99, 'rent', 700)"),
};

// Where the figures of `period` differ from the engine's sums over the saved
// queries (to half a cent); empty when they do not.
QString differences(Connection &cnn, const QString &name, const accounts::Period &period)
{
    const accounts::CashFigures f = accounts::cashFigures(cnn, period);
    const QString from = core::sqlDate(period.from);
    const QString to = core::sqlDate(period.to);
    QStringList wrong;
    const auto check = [&](const QString &what, double figure, double engine) {
        if (std::abs(figure - engine) >= 0.005)
            wrong << QStringLiteral("%1 %2: %3, the engine %4").arg(name, what).arg(figure, 0, 'f', 2).arg(engine, 0, 'f', 2);
    };
    check(QStringLiteral("opening"), f.opening,
          cnn.scalar(QStringLiteral("select total(Net) from QCashTran where Dat < ?"), {from}).toDouble());
    check(QStringLiteral("closing"), f.closing,
          cnn.scalar(QStringLiteral("select total(Net) from QCashTran where Dat <= ?"), {to}).toDouble());
    const QString byTyp =
        QStringLiteral("select total(AmtIn), total(AmtOut) from QAccSummary where Dat >= ? and Dat <= ? and Typ = ?");
    for (qsizetype i = 0; i < accounts::cashInLines().size(); ++i) {
        const QString typ = QString::fromLatin1(accounts::cashInLines().at(i).typ);
        check(typ + QStringLiteral(" in"), f.in.at(i), cnn.query(byTyp, {from, to, typ}).rows().front().at(0).toDouble());
    }
    for (qsizetype i = 0; i < accounts::cashOutLines().size(); ++i) {
        const QString typ = QString::fromLatin1(accounts::cashOutLines().at(i).typ);
        if (!typ.isEmpty())
            check(typ + QStringLiteral(" out"), f.out.at(i),
                  cnn.query(byTyp, {from, to, typ}).rows().front().at(1).toDouble());
    }
    return wrong.join(QLatin1Char('\n'));
}

// Today, This Month and a period across months, each read twice (the second
// time from the months the first stored).
QString figuresDiffer(Connection &cnn)
{
    const QList<std::pair<QString, accounts::Period>> periods = {
        {QStringLiteral("Today"), accounts::cashPeriod(accounts::CashPeriod::Today, kToday)},
        {QStringLiteral("This Month"), accounts::cashPeriod(accounts::CashPeriod::ThisMonth, kToday)},
        {QStringLiteral("January 15 to March 10"), {QDate(2026, 1, 15), QDate(2026, 3, 10)}},
        {QStringLiteral("February"), {QDate(2026, 2, 1), QDate(2026, 2, 28)}},
    };
    QStringList wrong;
    for (int round = 0; round < 2; ++round)
        for (const auto &[name, period] : periods)
            if (const QString w = differences(cnn, name, period); !w.isEmpty())
                wrong << w;
    return wrong.join(QLatin1Char('\n'));
}

// The movements around February and each table's row of February.
void addMovements(Connection &cnn)
{
    for (const QString &sql : kAround)
        cnn.execute(sql);
    for (const TableRow &row : kRows)
        cnn.execute(QString::fromLatin1(row.insert));
}

int cachedMonths(Connection &cnn)
{
    return cnn.scalar(QStringLiteral("select count(distinct month) from CashMonthSums")).toInt();
}

} // namespace

class TestCashMonthSums : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyWrite_data();
    void everyWrite();
    void monthLeftOutOfDateIsSeen();
    void otherCopyHoldingTheFile();
    void balanceWalksKeepTheMonths();
    void upgradeFillsEveryMonthMoved();
    void farDayWalksOnlyMonthsMoved();
    void monthsNotStoredAfterAnotherCopyWrote();
    void categoriesAgreeWithSavedQueries();
};

void TestCashMonthSums::everyWrite_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QStringList>("cleared"); // boxes ticked in data clearing

    QStringList all = kAround;
    for (const TableRow &row : kRows)
        all << QString::fromLatin1(row.insert);
    for (const TableRow &row : kRows) {
        const QString table = QString::fromLatin1(row.table);
        const QString key = QString::fromLatin1(row.key);
        QStringList without = all;
        without.removeAll(QString::fromLatin1(row.insert));
        QTest::addRow("%s insert", row.table) << without << QStringList{QString::fromLatin1(row.insert)} << QStringList();
        QTest::addRow("%s amount", row.table)
            << all << QStringList{QStringLiteral("update %1 set %2 = %2 + 1234.56 where %3").arg(table, latin1(row.amount), key)}
            << QStringList();
        QTest::addRow("%s day to another month", row.table)
            << all << QStringList{QStringLiteral("update %1 set %2 = '2026-03-05' where %3").arg(table, latin1(row.day), key)}
            << QStringList();
        QTest::addRow("%s delete", row.table)
            << all << QStringList{QStringLiteral("delete from %1 where %2").arg(table, key)} << QStringList();
    }
    QTest::newRow("bank-paid entry saved") << all << QStringList{kBankPaid} << QStringList();
    QStringList bankPaid = all;
    bankPaid << kBankPaid;
    QTest::newRow("bank-paid entry paid otherwise")
        << bankPaid << QStringList{QStringLiteral("update SuppAcc set CashMode = 'Cash' where EntryNo = 1")}
        << QStringList();
    QStringList paidOtherwise = all;
    paidOtherwise << QString(kBankPaid).replace(QStringLiteral("'Bank online'"), QStringLiteral("'Cash'"));
    QTest::newRow("entry paid through the bank after all")
        << paidOtherwise << QStringList{QStringLiteral("update SuppAcc set CashMode = 'Bank online' where EntryNo = 1")}
        << QStringList();
    QTest::newRow("bank-paid entry on another bank row")
        << bankPaid << QStringList{QStringLiteral("update SuppAcc set BSNo = 7 where EntryNo = 1")} << QStringList();
    QTest::newRow("bank-paid entry deleted")
        << bankPaid << QStringList{QStringLiteral("delete from SuppAcc where EntryNo = 1")} << QStringList();
    QTest::newRow("installments cleared") << bankPaid << QStringList() << QStringList{QStringLiteral("Check2")};
    QTest::newRow("banks cleared") << bankPaid << QStringList() << QStringList{QStringLiteral("Check7")};
    QTest::newRow("expenses cleared") << bankPaid << QStringList() << QStringList{QStringLiteral("Check10")};
}

// The figures before the write fill the months; after it, they are the
// engine's sums.
void TestCashMonthSums::everyWrite()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, writes);
    QFETCH(QStringList, cleared);

    TempDatabase db;
    Connection &cnn = db.cnn();
    for (const QString &sql : before)
        cnn.execute(sql);
    QVERIFY2(figuresDiffer(cnn).isEmpty(), qPrintable(figuresDiffer(cnn)));
    QCOMPARE(cachedMonths(cnn), 3);

    for (const QString &sql : writes)
        cnn.execute(sql);
    if (!cleared.isEmpty())
        core::admin::clearData(cnn, cleared);
    const QString wrong = figuresDiffer(cnn);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// A month whose sums are out of date (written by hand here, or left so by a
// write without its trigger) shows in the figures, so the cases above would
// catch a trigger missing.
void TestCashMonthSums::monthLeftOutOfDateIsSeen()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMovements(cnn);
    QVERIFY(figuresDiffer(cnn).isEmpty());

    cnn.execute(QStringLiteral("update CashMonthSums set AmtIn = AmtIn + 10 where month = '2026-02' and kind = 'INST'"));
    QVERIFY(!figuresDiffer(cnn).isEmpty());

    cnn.execute(QStringLiteral("delete from CashMonthSums"));
    QVERIFY(figuresDiffer(cnn).isEmpty());
    cnn.execute(QStringLiteral("drop trigger CashMonthSums_Installment_update"));
    cnn.execute(QStringLiteral("update Installment set Rec = 4000 where LID = 8 and SNO = 1"));
    QVERIFY(!figuresDiffer(cnn).isEmpty());
}

// Another copy holding the file: the months summed are not stored, at once
// (no wait for its lock), and the figures are right all the same; once it
// lets go, the next figures store them.
void TestCashMonthSums::otherCopyHoldingTheFile()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMovements(cnn);
    int waits = 0;
    cnn.setBusyWatcher([&](const Connection::BusyReport &) { ++waits; });
    const int busyWait = cnn.busyWait();
    {
        testing_support::OtherCopy other(cnn);
        other.saveWhenWaitedFor({QStringLiteral("insert into Bank (BID, BName) values (9, 'Other Bank')")});
        const QString wrong = figuresDiffer(cnn);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(cachedMonths(cnn), 0);
        QCOMPARE(waits, 0);
        QVERIFY(!other.committed());
        QCOMPARE(cnn.busyWait(), busyWait);
    }
    cnn.setBusyWatcher({});
    QVERIFY(figuresDiffer(cnn).isEmpty());
    QCOMPARE(cachedMonths(cnn), 3);
}

// The ledger walks rewrite running balances, which move no cash: the months
// stay stored (a walk over a long ledger would otherwise drop, row by row,
// every month it passes). The amounts of those rows still drop their month.
void TestCashMonthSums::balanceWalksKeepTheMonths()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMovements(cnn);
    QVERIFY(figuresDiffer(cnn).isEmpty());
    QCOMPARE(cachedMonths(cnn), 3);
    for (const char *table : {"SuppAcc", "DealerAcc", "BankStat"})
        cnn.execute(QStringLiteral("update %1 set Balance = 123").arg(latin1(table)));
    QCOMPARE(cachedMonths(cnn), 3);
    for (const TableRow &row : kRows) {
        cnn.execute(QStringLiteral("update %1 set %2 = %2 where %3")
                        .arg(latin1(row.table), latin1(row.amount), latin1(row.key)));
        QVERIFY2(cachedMonths(cnn) == 2, row.table);
        QVERIFY(figuresDiffer(cnn).isEmpty());
    }
}

// The upgrade sums every month that holds a movement, as the figures would
// (months without one are neither walked nor kept).
void TestCashMonthSums::upgradeFillsEveryMonthMoved()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    for (const QString &sql : kAround)
        cnn.execute(sql);
    cnn.execute(QStringLiteral("insert into Expense values (3, '2026-06-01', 99, 'June', 50)"));
    for (const TableRow &row : kRows)
        cnn.execute(QString::fromLatin1(row.insert));
    cnn.execute(kBankPaid);
    QCOMPARE(cachedMonths(cnn), 0);
    // The step again, on the movements as they are now.
    cnn.execute(QStringLiteral("drop table CashMonthSums"));
    for (const TableRow &row : kRows)
        for (const char *event : {"insert", "update", "delete"})
            cnn.execute(QStringLiteral("drop trigger CashMonthSums_%1_%2").arg(latin1(row.table), latin1(event)));
    cnn.setUserVersion(27);
    core::db::migrate(cnn);
    QCOMPARE(cachedMonths(cnn), 4);
    QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from CashMonthSums where month = '2026-03'")).toInt(), 11);
    QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from CashMonthSums where month = '2026-04'")).toInt(), 0);

    const QString sums =
        QStringLiteral("select month, kind, round(AmtIn, 2), round(AmtOut, 2) from CashMonthSums order by 1, 2");
    const QString fromUpgrade = testing_support::rowsText(cnn, sums);
    cnn.execute(QStringLiteral("delete from CashMonthSums"));
    accounts::cashFigures(cnn, {QDate(2026, 1, 1), QDate(2026, 12, 31)});
    QCOMPARE(testing_support::rowsText(cnn, sums), fromUpgrade);
    const QString wrong = figuresDiffer(cnn);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// One movement of a year long past (an older file or the console can hold
// one): the figures walk from its month to the others' without visiting the
// centuries between, and keep only the months that hold a movement, as the
// upgrade's fill does.
void TestCashMonthSums::farDayWalksOnlyMonthsMoved()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMovements(cnn);
    cnn.execute(QStringLiteral("insert into Expense values (9, '0201-12-15', 99, 'long ago', 250)"));
    const QString wrong = figuresDiffer(cnn);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(differences(cnn, QStringLiteral("whole history"), {QDate(201, 1, 1), QDate(2026, 12, 31)}), QString());
    const QString kept = QStringLiteral("select month, count(*) from CashMonthSums group by month order by month");
    QCOMPARE(testing_support::rowsText(cnn, kept),
             QStringLiteral("0201-12|11/2026-01|11/2026-02|11/2026-03|11"));

    cnn.execute(QStringLiteral("delete from CashMonthSums"));
    core::db::fillCashMonthSums(cnn);
    QCOMPARE(testing_support::rowsText(cnn, kept),
             QStringLiteral("0201-12|11/2026-01|11/2026-02|11/2026-03|11"));
    QVERIFY(figuresDiffer(cnn).isEmpty());
}

// Another copy writes a month between the reading of the figures and the
// storing of the months they summed afresh: what was read is out of date and
// is not stored, so the next figures are the engine's sums.
void TestCashMonthSums::monthsNotStoredAfterAnotherCopyWrote()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMovements(cnn);
    int wrote = 0;
    accounts::setBeforeMonthSumsStoredForTesting([&] {
        Connection other;
        other.open(db.path());
        other.execute(QStringLiteral("insert into Expense values (5, '2026-02-12', 99, 'other copy', 333)"));
        ++wrote;
    });
    accounts::cashFigures(cnn, {QDate(2026, 1, 1), QDate(2026, 3, 31)});
    accounts::setBeforeMonthSumsStoredForTesting({});
    QCOMPARE(wrote, 1);
    const QString wrong = figuresDiffer(cnn);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(cachedMonths(cnn), 3);
}

// The categories' one home and the saved queries count the same rows and
// amounts, category by category, edge rows included (a cash row of no code,
// a month not paid, a supplier paid through the bank and its bank row).
void TestCashMonthSums::categoriesAgreeWithSavedQueries()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMovements(cnn);
    for (const char *sql : {
             "insert into Cash values (3, null, 'no code', '2026-02-11', 10, 20, 'Admin')",
             "insert into Installment (LID, SNO, CID, Rec, Dat) values (8, 2, 1, null, '2026-02-11')",
             "insert into Installment (LID, SNO, CID, Rec, Dat) values (8, 3, 1, 4500, null)",
             "insert into DealerAcc (EntryNo, SNO, DID, InvnO, dat, debit, Credit) values (6, 3, 4, 3, '2026-02-12', 900, 0)",
             "insert into SuppAcc (EntryNo, SNO, SID, CRD, dat, Credit, debit, CashMode) "
             "values (7, 3, 2, 5, '2026-02-12', 800, 0, 'Cash')",
         })
        cnn.execute(QString::fromLatin1(sql));
    cnn.execute(kBankPaid);
    for (const core::db::CashCategory &c : core::db::cashCategories()) {
        const QString in = *c.in ? latin1(c.in) : QStringLiteral("0");
        const QString out = *c.out ? latin1(c.out) : QStringLiteral("0");
        const QString home = testing_support::rowsText(
            cnn, QStringLiteral("select count(*), total(%1), total(%2), total(coalesce(%1, 0) - coalesce(%2, 0)) "
                                "from %3 where %4")
                     .arg(in, out, latin1(c.table), *c.where ? latin1(c.where) : QStringLiteral("1")));
        QCOMPARE(home, testing_support::rowsText(
                           cnn, QStringLiteral("select count(*), total(AmtIn), total(AmtOut), "
                                               "(select total(Net) from QCashTran where Typ = '%1') "
                                               "from QAccSummary where Typ = '%1'")
                                    .arg(latin1(c.kind))));
    }
}

QTEST_MAIN(TestCashMonthSums)
#include "test_cash_month_sums.moc"
