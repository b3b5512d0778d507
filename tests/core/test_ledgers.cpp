// Ledger serials and the supplier, dealer and bank balance walks.

#include "TestSupport.h"
#include "core/Ledgers.h"

#include <QtTest>

using core::db::Connection;
using testing_support::TempDatabase;

namespace {

// Three amounts of one ledger row in the order the fixture names them.
struct Amounts
{
    // Each amount is a QVariant so a row can leave it empty: a default QVariant binds as SQL null,
    // which the walks are expected to count as 0.
    QVariant a, b, c;
};

// Prepares sql, binds params and collects column 0 of every result row in the order the statement
// yields them, so a query with no matching rows gives an empty list.
QVariantList balances(Connection &cnn, const QString &sql, const core::db::Params &params = {})
{
    QVariantList out;
    core::db::Statement statement = cnn.prepare(sql);
    statement.bindAll(params);
    while (statement.step())
        out.append(statement.value(0));
    return out;
}

// Adds supplier sid with a Balance of 999 and one SuppAcc row per entry, numbered 1, 2, 3 and so
// on; every row's Balance starts at 12345, so a balance that a walk did not rewrite stays visible.
// Each entry's amounts go to BillTot, debit and Credit, in that order.
void addSupplierRows(Connection &cnn, int sid, const QList<Amounts> &rows)
{
    cnn.execute(QStringLiteral("insert into Supplier (SID, Name, Balance) values (?, 'S', 999)"), {sid});
    int sno = 0;
    for (const Amounts &row : rows) {
        cnn.execute(QStringLiteral("insert into SuppAcc (SNO, SID, BillTot, debit, Credit, Balance) "
                                   "values (?, ?, ?, ?, ?, 12345)"),
                    {++sno, sid, row.a, row.b, row.c});
    }
}

// Like addSupplierRows, but each entry's amounts go to BillTot, Credit and debit, in that order;
// Credit and debit swap places against the supplier rows, as dealerWalk_data says.
void addDealerRows(Connection &cnn, int did, const QList<Amounts> &rows)
{
    cnn.execute(QStringLiteral("insert into Dealer (DID, Name, Balance) values (?, 'D', 999)"), {did});
    int sno = 0;
    for (const Amounts &row : rows) {
        cnn.execute(QStringLiteral("insert into DealerAcc (SNO, DID, BillTot, Credit, debit, Balance) "
                                   "values (?, ?, ?, ?, ?, 12345)"),
                    {++sno, did, row.a, row.b, row.c});
    }
}

// Balances of supplier sid's ledger rows, ordered by serial rather than by insertion.
QVariantList supplierBalances(Connection &cnn, int sid)
{
    return balances(cnn, QStringLiteral("select Balance from SuppAcc where SID=? order by SNO"), {sid});
}

// Turns the expected doubles into QVariants so they compare directly with what balances() returns.
QVariantList toVariants(const QList<double> &values)
{
    QVariantList out;
    for (double v : values)
        out.append(v);
    return out;
}

// A trigger that makes the update of one row fail, as a full disk or a lock would.
void failUpdatesWhere(Connection &cnn, const QString &table, const QString &condition)
{
    // The trigger has a fixed name, so only one can exist per database. The condition is spliced
    // into its when clause, so "1" fails every update of the table and "old.SNO = 2" fails only
    // the second row.
    cnn.execute(QStringLiteral("create trigger fail_walk before update on %1 when %2 "
                               "begin select raise(abort, 'injected failure'); end")
                    .arg(table, condition));
}

} // namespace

// Every slot creates its own TempDatabase and fills it before calling the code it checks.
class TestLedgers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nextSerials_data();
    void nextSerials();
    void nextSerialOfEmptyLastValueFails();

    void supplierWalk_data();
    void supplierWalk();
    void dealerWalk_data();
    void dealerWalk();
    void walksTouchOnlyTheirParty();
    void bankWalk();
    void bankWalkCarriesLargeBalancesExactly();
    void secondRunChangesNothing();

    void failureMidWalkLeavesEverything_data();
    void failureMidWalkLeavesEverything();
    void walkJoinsTheCallersTransaction();
};

// Serials are inserted out of order, so the expected next serial is one past the highest for the
// party, not one past the last inserted: {1, 7, 2} gives 8.
void TestLedgers::nextSerials_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QList<int>>("serials");
    QTest::addColumn<int>("next");
    QTest::newRow("first supplier row") << "SuppAcc" << QList<int>{} << 1;
    QTest::newRow("supplier after 1 2 7") << "SuppAcc" << QList<int>{1, 7, 2} << 8;
    QTest::newRow("first dealer row") << "DealerAcc" << QList<int>{} << 1;
    QTest::newRow("dealer after 1 2 3") << "DealerAcc" << QList<int>{3, 1, 2} << 4;
    QTest::newRow("customer after 5") << "CustAcc" << QList<int>{5} << 6;
}

void TestLedgers::nextSerials()
{
    QFETCH(QString, table);
    QFETCH(QList<int>, serials);
    QFETCH(int, next);
    TempDatabase db;
    // The party column follows the table: SID for SuppAcc, DID for DealerAcc, and CID for anything
    // else, which here is CustAcc.
    const QString party = table == QLatin1String("SuppAcc") ? QStringLiteral("SID")
        : table == QLatin1String("DealerAcc")                ? QStringLiteral("DID")
                                                              : QStringLiteral("CID");
    // For each serial, party 4 gets that serial and party 5 gets serial + 100. A maximum taken
    // over the whole table would give 108 instead of 8 for {1, 7, 2}.
    for (int sno : serials) {
        db.cnn().execute(QStringLiteral("insert into %1 (SNO, %2) values (?, 4)").arg(table, party), {sno});
        // Another party's higher serials do not count.
        db.cnn().execute(QStringLiteral("insert into %1 (SNO, %2) values (?, 5)").arg(table, party), {sno + 100});
    }
    // The Next*SNO function is chosen to match the table, and each is asked only about party 4.
    const int got = table == QLatin1String("SuppAcc") ? core::NextSuppAccSNO(db.cnn(), 4)
        : table == QLatin1String("DealerAcc")         ? core::NextDealerAccSNO(db.cnn(), 4)
                                                      : core::NextCustAccSNO(db.cnn(), 4);
    QCOMPARE(got, next);
}

void TestLedgers::nextSerialOfEmptyLastValueFails()
{
    TempDatabase db;
    // The party's only serial is null. The walk is expected to throw DbError for this, instead of
    // treating the party as having no rows and returning 1.
    db.cnn().execute(QStringLiteral("insert into SuppAcc (SNO, SID) values (null, 4)"));
    QVERIFY_THROWS_EXCEPTION(core::db::DbError, core::NextSuppAccSNO(db.cnn(), 4));
}

void TestLedgers::supplierWalk_data()
{
    // Rows are (BillTot, debit, Credit).
    QTest::addColumn<QList<Amounts>>("rows");
    QTest::addColumn<QList<double>>("expected");
    // The expected balances follow one rule: a row with BillTot above zero adds BillTot minus
    // Credit and ignores its debit, and any other row adds debit minus Credit. Here 450 - 120 =
    // 330, then + 15 = 345, then - 70.5 = 274.5, with the half kept.
    QTest::newRow("card, received, paid keep the half")
        << QList<Amounts>{{450, 0, 120}, {0, 15, 0}, {0, 0, 70.5}} << QList<double>{330, 345, 274.5};
    // With BillTot set, the debit of 600 is skipped: 1000 - 400 = 600. The next row's Credit of
    // 600 brings the balance to 0.
    QTest::newRow("a card's debit is not added again")
        << QList<Amounts>{{1000, 600, 400}, {0, 0, 600}} << QList<double>{600, 0};
    // A BillTot of -100 is not above zero, so the row adds its debit instead: 500 + 40 - 10 = 530.
    QTest::newRow("negative bill total uses debit")
        << QList<Amounts>{{500, 0, 0}, {-100, 40, 10}} << QList<double>{500, 530};
    QTest::newRow("empty amounts count 0 and never restart")
        << QList<Amounts>{{450, 0, 0}, {QVariant(), QVariant(), 50}, {QVariant(), 25, QVariant()}}
        << QList<double>{450, 400, 425};
    // Cents must add up to round values: 0.1 + 0.2 gives 0.3, then 0.3 + 100.45 - 0.75 gives 100.
    QTest::newRow("cents add up exactly")
        << QList<Amounts>{{0, 0.1, 0}, {0, 0.2, 0}, {0, 100.45, 0.75}} << QList<double>{0.1, 0.3, 100};
    QTest::newRow("no rows") << QList<Amounts>{} << QList<double>{};
}

void TestLedgers::supplierWalk()
{
    QFETCH(QList<Amounts>, rows);
    QFETCH(QList<double>, expected);
    TempDatabase db;
    addSupplierRows(db.cnn(), 7, rows);
    // The final balance, or 0 with no rows. The walk is expected to return it and to write it over
    // the supplier's starting 999.
    const double last = expected.isEmpty() ? 0 : expected.last();

    QCOMPARE(core::RecalcSupplierBalance(db.cnn(), 7), last);
    QCOMPARE(supplierBalances(db.cnn(), 7), toVariants(expected));
    QCOMPARE(db.cnn().scalar(QStringLiteral("select Balance from Supplier where SID=7")).toDouble(), last);
}

void TestLedgers::dealerWalk_data()
{
    // Rows are (BillTot, Credit, debit).
    QTest::addColumn<QList<Amounts>>("rows");
    QTest::addColumn<QList<double>>("expected");
    QTest::addColumn<double>("result");
    // Dealer rows add BillTot plus Credit minus debit: 640 - 250 = 390, then + 25.25 = 415.25. The
    // rows keep the fraction, but the returned result is rounded to 415.
    QTest::newRow("invoice and credit keep the fraction")
        << QList<Amounts>{{640, 0, 250}, {0, 25.25, 0}} << QList<double>{390, 415.25} << 415.0;
    // With BillTot set, the Credit of 4000 is skipped: 5000 - 1000 = 4000. The next debit of 4000
    // gives 0, and a Credit of 300 gives 300.
    QTest::newRow("invoice, receipt, credit")
        << QList<Amounts>{{5000, 4000, 1000}, {0, 0, 4000}, {0, 300, 0}} << QList<double>{4000, 0, 300} << 300.0;
    QTest::newRow("half rounds away from zero") << QList<Amounts>{{100.5, 0, 0}} << QList<double>{100.5} << 101.0;
    QTest::newRow("negative half rounds away from zero")
        << QList<Amounts>{{0, 0, 100.5}} << QList<double>{-100.5} << -101.0;
    // 123456.78 + 0.01 must come out as 123456.79, which a single-precision float cannot hold; the
    // returned result rounds it to 123457.
    QTest::newRow("beyond single precision")
        << QList<Amounts>{{123456.78, 0, 0}, {0, 0.01, 0}} << QList<double>{123456.78, 123456.79} << 123457.0;
    QTest::newRow("empty amounts count 0")
        << QList<Amounts>{{640, QVariant(), QVariant()}, {QVariant(), QVariant(), 40}} << QList<double>{640, 600}
        << 600.0;
    QTest::newRow("no rows") << QList<Amounts>{} << QList<double>{} << 0.0;
}

void TestLedgers::dealerWalk()
{
    QFETCH(QList<Amounts>, rows);
    QFETCH(QList<double>, expected);
    QFETCH(double, result);
    TempDatabase db;
    addDealerRows(db.cnn(), 3, rows);

    QCOMPARE(core::RecalcDealerBalance(db.cnn(), 3), result);
    QCOMPARE(balances(db.cnn(), QStringLiteral("select Balance from DealerAcc where DID=3 order by SNO")),
             toVariants(expected));
    // The Dealer record is expected to get the last row's unrounded balance, so it holds 415.25
    // while the walk returns 415.
    QCOMPARE(db.cnn().scalar(QStringLiteral("select Balance from Dealer where DID=3")).toDouble(),
             expected.isEmpty() ? 0.0 : expected.last());
}

void TestLedgers::walksTouchOnlyTheirParty()
{
    TempDatabase db;
    addSupplierRows(db.cnn(), 1, {{450, 0, 120}});
    addSupplierRows(db.cnn(), 2, {{100, 0, 0}});
    // Serials out of insertion order: the walk follows SNO.
    db.cnn().execute(QStringLiteral("insert into SuppAcc (SNO, SID, BillTot, debit, Credit) values (0, 1, 0, 0, 30)"));
    QCOMPARE(core::RecalcSupplierBalance(db.cnn(), 1), 300.0);
    QCOMPARE(supplierBalances(db.cnn(), 1), (QVariantList{-30.0, 300.0}));
    // Supplier 2's row keeps its starting 12345 and its record keeps 999, so a walk of supplier 1
    // must not spill into supplier 2.
    QCOMPARE(supplierBalances(db.cnn(), 2), (QVariantList{12345.0}));
    QCOMPARE(db.cnn().scalar(QStringLiteral("select Balance from Supplier where SID=2")).toDouble(), 999.0);
}

void TestLedgers::bankWalk()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    cnn.execute(QStringLiteral("insert into Bank (BID, BName) values (1, 'City'), (2, 'Farmers')"));
    // One serial over both banks; each bank gets (1000, empty), (empty, 300), (500, 0)
    // whatever it held before.
    const QList<Amounts> movements{{1000, QVariant(), -5}, {QVariant(), 300, 77}, {500, 0, QVariant()}};
    // A single counter numbers the rows of both banks, so bank 2 gets serials 1, 3, 5 and bank 1
    // gets 2, 4, 6. Each bank's walk must skip the other bank's serials.
    int nbr = 0;
    for (const Amounts &m : movements) {
        for (int bid : {2, 1})
            cnn.execute(QStringLiteral("insert into BankStat (nbr, BID, Deposite, withdrawal, Balance) "
                                       "values (?, ?, ?, ?, ?)"),
                        {++nbr, bid, m.a, m.b, m.c});
    }
    // A row of a bank that is not in Bank is left alone.
    cnn.execute(QStringLiteral("insert into BankStat (nbr, BID, Deposite, withdrawal, Balance) "
                               "values (99, 9, 10, 0, 42)"));

    core::RecalcAllBankBalances(cnn);
    const QVariantList expected{1000.0, 700.0, 1200.0};
    QCOMPARE(balances(cnn, QStringLiteral("select Balance from BankStat where BID=1 order by nbr")), expected);
    QCOMPARE(balances(cnn, QStringLiteral("select Balance from BankStat where BID=2 order by nbr")), expected);
    QCOMPARE(cnn.scalar(QStringLiteral("select Balance from BankStat where BID=9")).toDouble(), 42.0);
}

void TestLedgers::bankWalkCarriesLargeBalancesExactly()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    cnn.execute(QStringLiteral("insert into Bank (BID, BName) values (1, 'City')"));
    // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold exactly. Adding 1
    // and taking away 0.35 must give 16777218 and then 16777217.65.
    cnn.execute(QStringLiteral("insert into BankStat (nbr, BID, Deposite, withdrawal) values "
                               "(1, 1, 16777217, 0), (2, 1, 1, 0), (3, 1, 0, 0.35)"));
    core::RecalcAllBankBalances(cnn);
    QCOMPARE(balances(cnn, QStringLiteral("select Balance from BankStat order by nbr")),
             (QVariantList{16777217.0, 16777218.0, 16777217.65}));
}

void TestLedgers::secondRunChangesNothing()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addSupplierRows(cnn, 1, {{450, 0, 120}, {0, 15, 0}, {0, 0, 70.5}});
    addDealerRows(cnn, 1, {{640, 0, 250}, {0, 25.25, 0}});
    cnn.execute(QStringLiteral("insert into Bank (BID) values (1)"));
    cnn.execute(QStringLiteral("insert into BankStat (nbr, BID, Deposite, withdrawal) values (1, 1, 1000, null), "
                               "(2, 1, null, 300)"));
    // The first round of walks brings every balance to its settled value before the logging
    // triggers exist.
    core::RecalcSupplierBalance(cnn, 1);
    core::RecalcDealerBalance(cnn, 1);
    core::RecalcAllBankBalances(cnn);

    cnn.execute(QStringLiteral("create table Changes (t text)"));
    for (const QString table : {"SuppAcc", "DealerAcc", "BankStat", "Supplier", "Dealer"}) {
        // A trigger logs an update only when Balance really changes. "is not" also treats a change
        // to or from null as a change, so rewriting a row with the same value leaves Changes
        // empty.
        cnn.execute(QStringLiteral("create trigger log_%1 after update on %1 when new.Balance is not old.Balance "
                                   "begin insert into Changes values ('%1'); end")
                        .arg(table));
    }
    QCOMPARE(core::RecalcSupplierBalance(cnn, 1), 274.5);
    QCOMPARE(core::RecalcDealerBalance(cnn, 1), 415.0);
    core::RecalcAllBankBalances(cnn);
    QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from Changes")).toInt(), 0);
}

void TestLedgers::failureMidWalkLeavesEverything_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("condition");
    // When the second supplier row fails, the first row has already been rewritten, so the
    // snapshot checks that this earlier write is undone too.
    QTest::newRow("supplier row 2") << "SuppAcc" << "old.SNO = 2";
    // The condition "1" fails the update of the Supplier record, which comes after all its rows
    // have been walked.
    QTest::newRow("supplier record") << "Supplier" << "1";
    QTest::newRow("dealer row 2") << "DealerAcc" << "old.SNO = 2";
    QTest::newRow("dealer record") << "Dealer" << "1";
    // Bank 2's rows fail after bank 1's rows may already have been rewritten from their starting
    // Balance of 5.
    QTest::newRow("second bank") << "BankStat" << "old.BID = 2";
}

void TestLedgers::failureMidWalkLeavesEverything()
{
    QFETCH(QString, table);
    QFETCH(QString, condition);
    TempDatabase db;
    Connection &cnn = db.cnn();
    addSupplierRows(cnn, 1, {{450, 0, 120}, {0, 15, 0}, {0, 0, 70.5}});
    addDealerRows(cnn, 1, {{640, 0, 250}, {0, 25.25, 0}});
    cnn.execute(QStringLiteral("insert into Bank (BID) values (1), (2)"));
    cnn.execute(QStringLiteral("insert into BankStat (nbr, BID, Deposite, withdrawal, Balance) values "
                               "(1, 1, 1000, 0, 5), (2, 2, 1000, 0, 5), (3, 1, 0, 300, 5), (4, 2, 0, 300, 5)"));
    failUpdatesWhere(cnn, table, condition);
    // Joins every Balance in the five tables into one string, so any single change between before
    // and after shows up.
    const QString snapshot = QStringLiteral(
        "select group_concat(Balance, '|') from (select Balance from SuppAcc union all select Balance from "
        "DealerAcc union all select Balance from BankStat union all select Balance from Supplier union all "
        "select Balance from Dealer)");
    const QString before = cnn.scalar(snapshot).toString();

    // The walk is chosen by the table prefix, and BankStat falls through to the bank walk. Each is
    // expected to pass the trigger's error on as DbError.
    if (table.startsWith(QLatin1String("Supp")))
        QVERIFY_THROWS_EXCEPTION(core::db::DbError, core::RecalcSupplierBalance(cnn, 1));
    else if (table.startsWith(QLatin1String("Deal")))
        QVERIFY_THROWS_EXCEPTION(core::db::DbError, core::RecalcDealerBalance(cnn, 1));
    else
        QVERIFY_THROWS_EXCEPTION(core::db::DbError, core::RecalcAllBankBalances(cnn));

    QCOMPARE(cnn.scalar(snapshot).toString(), before);
    // After a failure the walk must not leave a transaction open on the connection.
    QVERIFY(!cnn.inTransaction());
}

void TestLedgers::walkJoinsTheCallersTransaction()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addSupplierRows(cnn, 1, {{450, 0, 120}});
    {
        // A save that posts a row and recalculates, then fails before it commits.
        core::db::Transaction save(cnn);
        cnn.execute(QStringLiteral("insert into SuppAcc (SNO, SID, BillTot, debit, Credit) values (2, 1, 0, 0, 30)"));
        QCOMPARE(core::RecalcSupplierBalance(cnn, 1), 300.0);
        // The walk must neither commit nor end the caller's transaction; it works inside it.
        QVERIFY(cnn.inTransaction());
    }
    // Both the posted row 2 and the walk's rewrite of row 1 are gone, so row 1 shows its starting
    // 12345 and the record its starting 999.
    QCOMPARE(supplierBalances(cnn, 1), (QVariantList{12345.0}));
    QCOMPARE(cnn.scalar(QStringLiteral("select Balance from Supplier where SID=1")).toDouble(), 999.0);
}

QTEST_MAIN(TestLedgers)
#include "test_ledgers.moc"
