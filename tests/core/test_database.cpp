// The database layer and the shared lookups: results as the windows rely on
// them, the older dialect's bits, bound values, transactions and migrations.

#include "TestSupport.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/Passwords.h"
#include "core/Startup.h"
#include "core/db/Migrations.h"
#include "core/db/WideCache.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace core;
using core::db::DbError;
using core::db::Recordset;

// Each private slot is one QtTest test. A slot whose name ends in _data fills a table of rows for
// the slot of the same name without that suffix, and QtTest then runs that slot once per row.
class TestDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookups_data();
    void lookups();
    void errorsPassOrFallBack();
    void nextNumberRefusesEmptyAndOverflow();
    void textEqualityIgnoresCase();
    void jetDateLiteralsAndFunctions_data();
    void jetDateLiteralsAndFunctions();
    void boundValuesAreStoredLiterally_data();
    void boundValuesAreStoredLiterally();
    void stackedStatementsAreRefused_data();
    void stackedStatementsAreRefused();
    void transactionRollsBackEverything();
    void wideCacheIsGivenBack();
    void recordsetNavigationAndEditing();
    void strictTablesRefuseMalformedAmounts();
    void newDatabaseHasFirstUserAndOwnerOnlyFile();
    void programDatabaseIsDurable();
    void migrationUpgradesOlderVersion();
    void programObjectsAreWhatTheStepsMake();
    void failedMigrationLeavesFileAsItWas();
    void newerDatabaseIsRefused();
    void damagedFileReportsEngineReason();
    void databaseUpdateStatements();
    void schemaTableCannotBeWrittenByHand();
    void tokenizerAddressesAreNotTaken();
};

namespace {

// Inserts one PurchM row per card number, each with the same date and SID 1, with the card bound
// to the placeholder. An empty list leaves PurchM empty, and the empty-table rows of lookups_data
// depend on that.
void seedCards(db::Connection &cnn, const QList<int> &cards)
{
    for (int card : cards)
        cnn.execute(QStringLiteral("insert into PurchM (CRD, Dat, SID) values (?, '2026-01-05', 1)"), {card});
}

} // namespace

// Each row gives the cards to seed, a verb text that lookups splits on colons (verb first, then
// its arguments) and the expected result. An expected QVariant with no value means the result must
// be Null.
void TestDatabase::lookups_data()
{
    QTest::addColumn<QList<int>>("cards");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QVariant>("expected");

    // A filter that matches no row gives the number 0, while a matching row whose column is empty
    // gives Null (see the NTime row below), so the two cases can be told apart.
    QTest::newRow("no row gives the number 0") << QList<int>{1, 2} << "get:CRD:CRD=99" << QVariant(0);
    // Max over an empty table yields one row holding Null, and GetFieldValue passes that Null on
    // rather than turning it into 0.
    QTest::newRow("max over an empty table gives Null") << QList<int>{} << "get:Max(CRD):CRD=CRD" << QVariant();
    QTest::newRow("max over rows") << QList<int>{1, 2, 7} << "get:Max(CRD):CRD=CRD" << QVariant(7);
    // An unknown column name does not raise here; the lookup falls back to 0, whereas RecordExists
    // raises for the same mistake in errorsPassOrFallBack.
    QTest::newRow("misspelt column gives 0") << QList<int>{1} << "get:CRDX:CRD=1" << QVariant(0);
    QTest::newRow("empty column gives Null") << QList<int>{3} << "get:NTime:CRD=3" << QVariant();
    // NextNumber is one more than the largest value, not the first gap: over 1, 2 and 7 it gives 7
    // + 1 = 8, never 3.
    QTest::newRow("next over 1,2,7 is 8") << QList<int>{1, 2, 7} << "next" << QVariant(8);
    QTest::newRow("next over an empty table is 1") << QList<int>{} << "next" << QVariant(1);
    // The filter is applied before the maximum is taken: of 1, 2 and 7 only 1 and 2 are below 5,
    // so the result is 2 + 1 = 3.
    QTest::newRow("next within a group") << QList<int>{1, 2, 7} << "nextwhere:CRD<5" << QVariant(3);
    QTest::newRow("next within an empty group is 1") << QList<int>{1, 2, 7} << "nextwhere:CRD>100" << QVariant(1);
    // Of 1, 2 and 7, only 2 and 7 are above 1, so the count is 2.
    QTest::newRow("count") << QList<int>{1, 2, 7} << "count:CRD>1" << QVariant(2);
    // A table that does not exist makes CountRecords return 0 instead of raising.
    QTest::newRow("count of a missing table is 0") << QList<int>{1} << "countmissing" << QVariant(0);
    QTest::newRow("exists") << QList<int>{4} << "exists:CRD=4" << QVariant(true);
    QTest::newRow("does not exist") << QList<int>{4} << "exists:CRD=5" << QVariant(false);
}

// Each row gets its own TempDatabase, so seeded cards never carry over between rows. The verb
// decides which shared lookup runs, and the other colon-separated parts become its column or
// filter text.
void TestDatabase::lookups()
{
    QFETCH(QList<int>, cards);
    QFETCH(QString, what);
    QFETCH(QVariant, expected);
    testing_support::TempDatabase database;
    db::Connection &cnn = database.cnn();
    seedCards(cnn, cards);

    // Verbs without arguments, such as next, split into part[0] alone, and only the branches for
    // verbs that carry arguments read part[1] or part[2].
    const QStringList part = what.split(QLatin1Char(':'));
    QVariant actual;
    if (part[0] == QLatin1String("get"))
        actual = GetFieldValue(cnn, QStringLiteral("PurchM"), part[1], part[2]);
    else if (part[0] == QLatin1String("next"))
        actual = NextNumber(cnn, QStringLiteral("PurchM"), QStringLiteral("CRD"));
    else if (part[0] == QLatin1String("nextwhere"))
        actual = NextNumberWhere(cnn, QStringLiteral("PurchM"), QStringLiteral("CRD"), part[1]);
    else if (part[0] == QLatin1String("count"))
        actual = CountRecords(cnn, QStringLiteral("PurchM"), part[1]);
    else if (part[0] == QLatin1String("countmissing"))
        actual = CountRecords(cnn, QStringLiteral("NoSuchTable"), QStringLiteral("1=1"));
    else if (part[0] == QLatin1String("exists"))
        actual = RecordExists(cnn, QStringLiteral("PurchM"), QStringLiteral("CRD"), part[1]);
    else
        QFAIL(qPrintable(QStringLiteral("unknown verb ") + part[0]));

    // An expected Null demands a Null result outright. Otherwise the result must not be Null and
    // is compared as text, so the numeric type the lookup returns does not matter.
    if (expected.isNull()) {
        QVERIFY2(actual.isNull(), qPrintable(actual.toString()));
    } else {
        QVERIFY(!actual.isNull());
        QCOMPARE(actual.toString(), expected.toString());
    }
}

// The shared helpers differ on a failing statement: GetFieldValue gives 0 and OpenRecordset gives
// a recordset that is not open, while RecordExists and QueryHasRows raise DbError.
void TestDatabase::errorsPassOrFallBack()
{
    testing_support::TempDatabase database;
    db::Connection &cnn = database.cnn();
    seedCards(cnn, {1});
    // A text value without quotes: the lookup falls back, the existence test raises.
    QCOMPARE(GetFieldValue(cnn, QStringLiteral("Supplier"), QStringLiteral("Name"), QStringLiteral("Name=Ahmed")),
             QVariant(0));
    QVERIFY_THROWS_EXCEPTION(DbError, RecordExists(cnn, QStringLiteral("Supplier"), QStringLiteral("Name"),
                                                   QStringLiteral("Name=Ahmed")));
    // The same misspelt column that makes GetFieldValue return 0 in the lookups rows makes
    // RecordExists raise.
    QVERIFY_THROWS_EXCEPTION(DbError, RecordExists(cnn, QStringLiteral("PurchM"), QStringLiteral("CRDX"),
                                                   QStringLiteral("CRD=1")));
    QVERIFY_THROWS_EXCEPTION(DbError, QueryHasRows(cnn, QStringLiteral("select * from NoSuchTable")));
    // OpenRecordset reports failure through isOpen rather than an exception, so callers must check
    // it before reading.
    QVERIFY(!OpenRecordset(cnn, QStringLiteral("select * from NoSuchTable")).isOpen());
    // Card 1 was seeded and is bound to the placeholder, so exactly one row comes back.
    const Recordset rs = OpenRecordset(cnn, QStringLiteral("select CRD from PurchM where CRD = ?"), {1});
    QVERIFY(rs.isOpen());
    QCOMPARE(rs.recordCount(), 1);
}

// NextNumberWhere raises in two cases: when the group has no number to add one to, and when one
// more than the group's largest value would leave the 32-bit signed range.
void TestDatabase::nextNumberRefusesEmptyAndOverflow()
{
    testing_support::TempDatabase database;
    db::Connection &cnn = database.cnn();
    // Group 1 holds only an empty SNO, so there is nothing to count on from and the call raises.
    cnn.execute(QStringLiteral("insert into SuppAcc (SID, SNO) values (1, NULL)"));
    QVERIFY_THROWS_EXCEPTION(DbError, NextNumberWhere(cnn, QStringLiteral("SuppAcc"), QStringLiteral("SNO"),
                                                      QStringLiteral("SID=?"), {1}));
    // Group 2 holds 2147483647, the largest 32-bit signed value, and adding one would overflow.
    cnn.execute(QStringLiteral("insert into SuppAcc (SID, SNO) values (2, 2147483647)"));
    QVERIFY_THROWS_EXCEPTION(DbError, NextNumberWhere(cnn, QStringLiteral("SuppAcc"), QStringLiteral("SNO"),
                                                      QStringLiteral("SID=?"), {2}));
    // Empty values sort first: a group with a number after an empty one still proposes.
    cnn.execute(QStringLiteral("insert into SuppAcc (SID, SNO) values (1, 4)"));
    // Group 1 now holds an empty SNO and 4. The empty value is passed over and the proposal is 4 +
    // 1 = 5.
    QCOMPARE(NextNumberWhere(cnn, QStringLiteral("SuppAcc"), QStringLiteral("SNO"), QStringLiteral("SID=?"), {1}), 5);
}

// Both = and like on text ignore letter case, but = still needs the whole text. A name one letter
// short matches no row, so the count is 0.
void TestDatabase::textEqualityIgnoresCase()
{
    testing_support::TempDatabase database;
    db::Connection &cnn = database.cnn();
    cnn.execute(QStringLiteral("insert into Supplier (SID, Name) values (1, 'Kamran Motors')"));
    QCOMPARE(CountRecords(cnn, QStringLiteral("Supplier"), QStringLiteral("Name=?"), {QStringLiteral("KAMRAN motors")}), 1);
    QCOMPARE(CountRecords(cnn, QStringLiteral("Supplier"), QStringLiteral("Name like ?"), {QStringLiteral("kam%")}), 1);
    QCOMPARE(CountRecords(cnn, QStringLiteral("Supplier"), QStringLiteral("Name=?"), {QStringLiteral("Kamran Motor")}), 0);
}

// Each row is a statement in the older dialect with the text of its single expected result. Two
// PurchM rows exist: CRD 1 dated 2026-01-15 and CRD 2 dated 2026-12-31.
void TestDatabase::jetDateLiteralsAndFunctions_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // A #m/d/yyyy# literal is read month first and compared as a date, so only the January row
    // falls before the last day of December.
    QTest::newRow("date literal before") << "select count(*) from PurchM where Dat < #12/31/2026#" << "1";
    // The literal compares equal to the stored text 2026-12-31, so exactly the December row
    // matches.
    QTest::newRow("date literal equal") << "select count(*) from PurchM where Dat = #12/31/2026#" << "1";
    // Hash signs inside a quoted string stay as plain text and are not read as a date literal.
    QTest::newRow("hash inside quotes untouched") << "select '#1/2/2026#'" << "#1/2/2026#";
    QTest::newRow("Month") << "select Month(Dat) from PurchM where CRD=1" << "1";
    QTest::newRow("Year") << "select Year(#3/9/2025#)" << "2025";
    // CDate also reads the month first. 2024 is a leap year, so 2/29/2024 is a valid date and Day
    // gives 29.
    QTest::newRow("Day") << "select Day(CDate('2/29/2024'))" << "29";
    QTest::newRow("Format date") << "select Format(Dat, 'dd-MMM-yyyy') from PurchM where CRD=2" << "31-Dec-2026";
    // Format rounds half away from zero at the last printed place: 274.005 with two decimals gives
    // 274.01, and 274.5 with none gives 275.
    QTest::newRow("Format 0.00") << "select Format(274.005, '0.00')" << "274.01";
    QTest::newRow("Format 0 half away") << "select Format(274.5, '0')" << "275";
    // The #,##0 pattern groups thousands with commas and rounds 1234567.5 up to 1,234,568.
    QTest::newRow("Format thousands") << "select Format(1234567.5, '#,##0')" << "1,234,568";
    QTest::newRow("IIf") << "select IIf(CRD > 1, 'big', 'small') from PurchM where CRD=2" << "big";
    // Row 1 has no NTime, so Nz returns the given replacement text.
    QTest::newRow("Nz") << "select Nz(NTime, 'none') from PurchM where CRD=1" << "none";
    // Val skips the leading spaces and reads digits and a decimal point until the first other
    // character, so the kg is dropped.
    QTest::newRow("Val") << "select Val('  12.5kg')" << "12.5";
    QTest::newRow("Left") << "select Left('abcdef', 2)" << "ab";
    // Mid counts from 1: starting at position 2 of abcdef and taking 3 characters gives bcd.
    QTest::newRow("Mid") << "select Mid('abcdef', 2, 3)" << "bcd";
    // CLng rounds a half to the even neighbour, so 2.5 becomes 2. Format above rounds 274.5 up
    // instead.
    QTest::newRow("CLng half to even") << "select CLng(2.5)" << "2";
    // Date() must give today's local date in the same text form as date('now', 'localtime'); only
    // then does the where hold and the count come out as 1.
    QTest::newRow("Date is today") << "select count(*) where Date() = date('now', 'localtime')" << "1";
}

void TestDatabase::jetDateLiteralsAndFunctions()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    testing_support::TempDatabase database;
    db::Connection &cnn = database.cnn();
    cnn.execute(QStringLiteral("insert into PurchM (CRD, Dat) values (1, '2026-01-15')"));
    cnn.execute(QStringLiteral("insert into PurchM (CRD, Dat) values (2, '2026-12-31')"));
    QCOMPARE(core::textOf(cnn.scalar(sql)), expected);
}

// Each name contains quotes, comment marks or a semicolon that would change a statement's meaning
// if pasted into its text instead of bound.
void TestDatabase::boundValuesAreStoredLiterally_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("apostrophe") << "O'Brien";
    QTest::newRow("comment injection") << "x' --";
    QTest::newRow("always true") << "' or 1=1 or '";
    QTest::newRow("stacked") << "a'); delete from Supplier; --";
}

// The name is bound to a placeholder on insert and must read back character for character through
// a second bound lookup.
void TestDatabase::boundValuesAreStoredLiterally()
{
    QFETCH(QString, name);
    testing_support::TempDatabase database;
    db::Connection &cnn = database.cnn();
    cnn.execute(QStringLiteral("insert into Supplier (SID, Name) values (1, 'Other')"));
    cnn.execute(QStringLiteral("insert into Supplier (SID, Name) values (2, ?)"), {name});
    QCOMPARE(GetFieldValue(cnn, QStringLiteral("Supplier"), QStringLiteral("Name"), QStringLiteral("SID=?"), {2})
                 .toString(),
             name);
    // Equality with the bound name finds its own row only, not the row named Other.
    QCOMPARE(CountRecords(cnn, QStringLiteral("Supplier"), QStringLiteral("Name=?"), {name}), 1);
    // Both rows remain, so no part of the stored text ran as a statement.
    QCOMPARE(CountRecords(cnn, QStringLiteral("Supplier"), QStringLiteral("1=1")), 2);
}

// Each text carries a second statement after a semicolon.
void TestDatabase::stackedStatementsAreRefused_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("two statements") << "delete from Supplier where SID=1; delete from Supplier";
    QTest::newRow("statement after select") << "select * from Supplier; drop table Supplier";
}

// execute must refuse the whole text and run none of it; otherwise the first row's delete of SID 1
// would have run before the refusal.
void TestDatabase::stackedStatementsAreRefused()
{
    QFETCH(QString, sql);
    testing_support::TempDatabase database;
    db::Connection &cnn = database.cnn();
    cnn.execute(QStringLiteral("insert into Supplier (SID, Name) values (1, 'A')"));
    cnn.execute(QStringLiteral("insert into Supplier (SID, Name) values (2, 'B')"));
    QVERIFY_THROWS_EXCEPTION(DbError, cnn.execute(sql));
    // Both suppliers still exist, confirming that no part of the refused text took effect.
    QCOMPARE(CountRecords(cnn, QStringLiteral("Supplier"), QStringLiteral("1=1")), 2);
    // A lone trailing semicolon is not a second statement.
    QCOMPARE(cnn.execute(QStringLiteral("delete from Supplier where SID=1;")), 1);
}

// The wide cache of a long read ends with its guard, also when the read
// fails, and the pages the read brought in beyond the usual cache are given
// back; a guard on a closed connection does nothing.
void TestDatabase::wideCacheIsGivenBack()
{
    testing_support::TempDatabase database;
    db::Connection &cnn = database.cnn();
    const auto cacheSize = [&] { return cnn.scalar(QStringLiteral("PRAGMA cache_size")).toInt(); };
    QCOMPARE(cacheSize(), -2000);
    try {
        db::WideCache wide(cnn);
        QCOMPARE(cacheSize(), -262144);
        // This query throws while wide is still in scope, so the guard's destructor runs during
        // unwinding. The check after the catch shows the size was restored on that path too.
        cnn.query(QStringLiteral("select * from NoSuchTable"));
        QFAIL("the failing statement should have thrown");
    } catch (const DbError &) {
    }
    QCOMPARE(cacheSize(), -2000);

    // About 8 MiB of rows, four times the usual cache.
    {
        // The rows go in under one transaction. Each row's name is 1000 copies of the letter 'a' +
        // id % 26, so 8000 rows of about 1000 bytes give the roughly 8 MiB named above.
        db::Transaction fill(cnn);
        db::Statement row = cnn.prepare(QStringLiteral("insert into Godown (GDID, GDName) values (?, ?)"));
        for (int id = 1; id <= 8000; ++id)
            row.execute({id, QString(1000, QLatin1Char('a' + id % 26))});
        fill.commit();
    }
    // This is the usual 2000 KiB cache in bytes, the level the cache must return to.
    const qint64 usual = 2000 * 1024;
    qint64 held = 0;
    {
        db::WideCache wide(cnn);
        // Only names made of z match, where id % 26 is 25: ids 25, 51 and so on up to 7983, which
        // makes 307 ids. The leading % makes the engine read every row.
        QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from Godown where GDName like '%z%'")).toInt(), 307);
        held = cnn.pageCacheBytes();
    }
    // While the guard was alive the cache held more than twice the usual size, so the scan did use
    // the wider limit.
    QVERIFY2(held > 2 * usual, qPrintable(QString::number(held)));
    QCOMPARE(cacheSize(), -2000);
    // Once the guard has ended, the cache holds no more than a tenth over the usual size. The
    // pages the scan brought in were released, not merely the limit lowered.
    QVERIFY2(cnn.pageCacheBytes() < usual + usual / 10, qPrintable(QString::number(cnn.pageCacheBytes())));

    // A Connection that was never opened stays closed with an empty cache, and a guard on it
    // neither opens it nor raises.
    db::Connection closed;
    db::WideCache nothing(closed);
    QVERIFY(!closed.isOpen());
    QCOMPARE(closed.pageCacheBytes(), 0);
}

// Units nest. An inner commit only ends the inner unit, and nothing reaches the file until the
// outermost unit commits.
void TestDatabase::transactionRollsBackEverything()
{
    testing_support::TempDatabase database;
    db::Connection &cnn = database.cnn();
    try {
        db::Transaction outer(cnn);
        cnn.execute(QStringLiteral("insert into Bank (BID, BName) values (1, 'First')"));
        {
            db::Transaction inner(cnn);
            cnn.execute(QStringLiteral("insert into Bank (BID, BName) values (2, 'Second')"));
            inner.commit();
        }
        // This statement throws before outer.commit(), so outer is destroyed uncommitted, and its
        // rollback also removes row 2 that the inner unit had committed.
        cnn.execute(QStringLiteral("insert into NoSuchTable values (1)"));
        outer.commit();
        QFAIL("the failing statement should have thrown");
    } catch (const DbError &e) {
        // DbError's message carries the engine's reason, which names the missing table.
        QVERIFY(e.message().contains(QLatin1String("NoSuchTable"), Qt::CaseInsensitive));
    }
    QCOMPARE(CountRecords(cnn, QStringLiteral("Bank"), QStringLiteral("1=1")), 0);
    // The rollback leaves no transaction open, so the later units start fresh.
    QVERIFY(!cnn.inTransaction());

    // An inner unit that fails dooms the outer one, even if the outer goes on to commit.
    {
        db::Transaction outer(cnn);
        cnn.execute(QStringLiteral("insert into Bank (BID, BName) values (3, 'Third')"));
        try {
            // inner is destroyed by the exception without a commit, and that alone marks the
            // enclosing outer unit as failed.
            db::Transaction inner(cnn);
            throw std::runtime_error("inner step failed");
        } catch (const std::runtime_error &) {
        }
        // Committing a doomed outer unit raises and keeps nothing, not even row 3, which was
        // written before the inner unit began.
        QVERIFY_THROWS_EXCEPTION(DbError, outer.commit());
    }
    QCOMPARE(CountRecords(cnn, QStringLiteral("Bank"), QStringLiteral("1=1")), 0);

    {
        // After both failures a plain unit commits normally, so the doomed state did not outlive
        // its own outer unit.
        db::Transaction ok(cnn);
        cnn.execute(QStringLiteral("insert into Bank (BID, BName) values (4, 'Kept')"));
        ok.commit();
    }
    QCOMPARE(CountRecords(cnn, QStringLiteral("Bank"), QStringLiteral("1=1")), 1);
}

void TestDatabase::recordsetNavigationAndEditing()
{
    testing_support::TempDatabase database;
    db::Connection &cnn = database.cnn();
    cnn.execute(QStringLiteral("insert into Info (nbr, Vallu) values (2, 'SALE POINT NAME')"));
    cnn.execute(QStringLiteral("insert into Info (nbr, Vallu, Valu) values (1, 'SALE POINT OWNER NAME', NULL)"));

    // Row 1's Valu is set to Null and row 2 never gets one, so both sort alike by Valu and nbr
    // decides the order: row 1, then row 2.
    Recordset rs = cnn.query(QStringLiteral("select * from info order by Valu, nbr"));
    QCOMPARE(rs.recordCount(), 2);
    // Field names are found whatever their letter case.
    QCOMPARE(rs.fieldIndex(QStringLiteral("VALLU")), rs.fieldIndex(QStringLiteral("Vallu")));
    QVERIFY(rs.field(QStringLiteral("Valu")).isNull());
    // A new recordset starts on its first row, here nbr 1.
    QCOMPARE(rs.field(0).toInt(), 1);
    rs.moveLast();
    QCOMPARE(rs.field(QStringLiteral("nbr")).toInt(), 2);
    // Moving past the last row sets eof. After that, reading by position or by an unknown name
    // raises instead of returning a value.
    rs.moveNext();
    QVERIFY(rs.eof());
    QVERIFY_THROWS_EXCEPTION(DbError, rs.field(0));
    QVERIFY_THROWS_EXCEPTION(DbError, rs.field(QStringLiteral("NoSuchColumn")));

    // addNew starts a row whose fields are set one by one and written by update. Valu is left
    // unset on the new row.
    rs.addNew();
    rs.setField(QStringLiteral("nbr"), 3);
    rs.setField(QStringLiteral("Vallu"), QStringLiteral("ADDRESS"));
    rs.update();
    // After moveFirst, setField edits the existing row 1 in place and update writes only that row:
    // row 2's Valu is still Null below, and the apostrophe is stored as given.
    rs.moveFirst();
    rs.setField(QStringLiteral("Valu"), QStringLiteral("Owner's name"));
    rs.update();
    QCOMPARE(cnn.scalar(QStringLiteral("select Vallu from Info where nbr=3")).toString(), QStringLiteral("ADDRESS"));
    QCOMPARE(cnn.scalar(QStringLiteral("select Valu from Info where nbr=1")).toString(), QStringLiteral("Owner's name"));
    QCOMPARE(cnn.scalar(QStringLiteral("select Valu from Info where nbr=2")), QVariant());

    // A joined or computed result reads but does not write.
    Recordset joined = cnn.query(QStringLiteral("select nbr, Vallu from Info"));
    // A select of a named column list, as here, is reported as not updatable, and addNew on it
    // raises.
    QVERIFY(!joined.isUpdatable());
    QVERIFY_THROWS_EXCEPTION(DbError, joined.addNew());
}

void TestDatabase::strictTablesRefuseMalformedAmounts()
{
    testing_support::TempDatabase database;
    db::Connection &cnn = database.cnn();
    // Balance refuses text with a decimal comma, which is not a number, so the insert raises and
    // stores nothing. A real number goes in and reads back exactly.
    QVERIFY_THROWS_EXCEPTION(DbError, cnn.execute(QStringLiteral("insert into Supplier (SID, Balance) values (1, ?)"),
                                                  {QStringLiteral("12,50")}));
    cnn.execute(QStringLiteral("insert into Supplier (SID, Balance) values (1, ?)"), {1234567.89});
    QCOMPARE(cnn.scalar(QStringLiteral("select Balance from Supplier")).toDouble(), 1234567.89);
}

void TestDatabase::newDatabaseHasFirstUserAndOwnerOnlyFile()
{
    testing_support::TempDatabase database;
    db::Connection &cnn = database.cnn();
    // A fresh database is at the latest schema version and has user 1 named Admin, whose stored
    // password is an argon2id hash.
    QCOMPARE(cnn.userVersion(), db::latestSchemaVersion());
    QCOMPARE(cnn.scalar(QStringLiteral("select Name from usr where UID=1")).toString(), QStringLiteral("Admin"));
    const QString stored = cnn.scalar(QStringLiteral("select pw from usr where UID=1")).toString();
    QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
    // The first user gets seven UsrRight rows, each granting edit, delete and report.
    QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from UsrRight where UID=1 and EDT=1 and DLT=1 and RPT=1"))
                 .toInt(),
             7);
    // No read or write bit for group or others is set on the new file.
    QCOMPARE(QFileInfo(database.path()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup
                                                          | QFile::WriteOther),
             QFile::Permissions());
}

// Test databases may write without waiting for the disk; the program's own
// opening keeps the rollback journal and full synchronous writes.
void TestDatabase::programDatabaseIsDurable()
{
    QTemporaryDir dir;
    db::Connection cnn;
    // The Data folder is not made beforehand, so the open has to create it along with the file.
    core::openProgramDatabase(cnn, dir.path() + QStringLiteral("/Data/ZID.db"), QStringLiteral("Admin"),
                              QStringLiteral("8264"));
    // A journal_mode of delete is the rollback journal.
    QCOMPARE(cnn.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    QCOMPARE(cnn.scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2); // FULL
}

void TestDatabase::migrationUpgradesOlderVersion()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Data/ZID.db");
    {
        // A file from before the first schema step: it has data of its own and version 0.
        QDir().mkpath(dir.path() + QStringLiteral("/Data"));
        db::Connection old;
        // A plain open sets up no schema steps, so the file keeps user_version 0 and only the
        // table made here.
        old.open(path);
        old.execute(QStringLiteral("create table Notes (t text)"));
        old.execute(QStringLiteral("insert into Notes values ('kept')"));
        QCOMPARE(old.userVersion(), 0);
    }
    db::Connection cnn;
    core::passwords::useFastHashing(true);
    // The open runs every step from version 0 up to the latest on a file that already has a table
    // of its own, and that table and its row survive.
    core::openProgramDatabase(cnn, path, QStringLiteral("Admin"), QStringLiteral("8264"));
    QCOMPARE(cnn.userVersion(), db::latestSchemaVersion());
    QCOMPARE(cnn.scalar(QStringLiteral("select t from Notes")).toString(), QStringLiteral("kept"));
    // Lease is one of the tables the steps create, so its presence shows they ran.
    QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from sqlite_schema where type='table' and name='Lease'")).toInt(),
             1);
    // Opening again changes nothing.
    cnn.close();
    // A second open with another name and password adds no user; the single first user stays as it
    // is.
    core::openProgramDatabase(cnn, path, QStringLiteral("Other"), QStringLiteral("x"));
    QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from usr")).toInt(), 1);
}

// The list of what the program keeps for itself names objects the steps
// make, as they spell them, and every trigger they make (no window or report
// names one).
void TestDatabase::programObjectsAreWhatTheStepsMake()
{
    testing_support::TempDatabase database;
    QStringList listed;
    // Every listed name must appear in sqlite_schema exactly once. Afterwards, every trigger
    // present must be one of the listed names.
    for (const db::ProgramObject &object : db::programObjects()) {
        listed << QString::fromLatin1(object.name);
        QVERIFY2(database.cnn().scalar(QStringLiteral("select count(*) from sqlite_schema where name = ?"), {listed.last()})
                         .toInt()
                     == 1,
                 object.name);
    }
    const db::Recordset triggers = database.cnn().query(QStringLiteral("select name from sqlite_schema where type = 'trigger'"));
    // At least one trigger must exist, so the loop below has something to check.
    QVERIFY(triggers.recordCount() > 0);
    for (const QVariantList &row : triggers.rows())
        QVERIFY2(listed.contains(row.at(0).toString()), qPrintable(row.at(0).toString()));
}

void TestDatabase::failedMigrationLeavesFileAsItWas()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Data/ZID.db");
    QDir().mkpath(dir.path() + QStringLiteral("/Data"));
    {
        db::Connection old;
        old.open(path);
        // An object in the way of a step: the whole upgrade must fail cleanly.
        old.execute(QStringLiteral("create view Lease as select 1 as LID"));
    }
    db::Connection cnn;
    // The view already named Lease gets in the way of a step, so the open raises DbError and
    // leaves cnn closed.
    QVERIFY_THROWS_EXCEPTION(DbError, core::openProgramDatabase(cnn, path, QStringLiteral("Admin"), QStringLiteral("8264")));
    QVERIFY(!cnn.isOpen());
    db::Connection check;
    check.open(path);
    // The file is still at version 0 with no table at all: the steps that ran before the failing
    // one were undone with it, and only the view remains.
    QCOMPARE(check.userVersion(), 0);
    QCOMPARE(check.scalar(QStringLiteral("select count(*) from sqlite_schema where type='table'")).toInt(), 0);
}

void TestDatabase::newerDatabaseIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/ZID.db");
    {
        db::Connection newer;
        newer.open(path);
        // The file is marked one version past the latest this code knows.
        newer.setUserVersion(db::latestSchemaVersion() + 1);
    }
    db::Connection cnn;
    try {
        core::openProgramDatabase(cnn, path, QStringLiteral("Admin"), QStringLiteral("8264"));
        QFAIL("a newer database must be refused");
    } catch (const DbError &e) {
        // The refusal message must say the database comes from a newer version.
        QVERIFY(e.message().contains(QLatin1String("newer version")));
    }
}

void TestDatabase::damagedFileReportsEngineReason()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/ZID.db");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 4096 bytes of the letter x lack the SQLite file header, so the engine cannot read the file
    // as a database.
    file.write(QByteArray(4096, 'x'));
    file.close();
    db::Connection cnn;
    try {
        core::openProgramDatabase(cnn, path, QStringLiteral("Admin"), QStringLiteral("8264"));
        QFAIL("a damaged file must not open");
    } catch (const DbError &e) {
        // The engine's own reason, containing not a database, reaches DbError's message, and the
        // connection is left closed.
        QVERIFY2(e.message().contains(QLatin1String("not a database")), qPrintable(e.message()));
    }
    QVERIFY(!cnn.isOpen());
}

void TestDatabase::databaseUpdateStatements()
{
    testing_support::TempDatabase database;
    db::Connection &cnn = database.cnn();
    // The column exists already in this schema: the first statement fails, the second runs.
    try {
        // The steps already give Lease a GID2 column, so adding it again fails with the engine's
        // duplicate column message.
        cnn.execute(QStringLiteral("Alter table LEASE add column GID2 long"));
        QFAIL("adding an existing column must fail");
    } catch (const DbError &e) {
        QVERIFY2(e.message().contains(QLatin1String("duplicate column")), qPrintable(e.message()));
    }
    cnn.execute(QStringLiteral("insert into Lease (LID, GID2) values (1, NULL)"));
    // execute returns the number of changed rows: here the one row whose GID2 is Null.
    QCOMPARE(cnn.execute(QStringLiteral("Update Lease set GID2=0 where GID2 is null")), 1);
    // A new column of the older type names gets a strict type.
    cnn.execute(QStringLiteral("Alter table Bank add column Extra long"));
    // The older type name long is stored in the column list as INTEGER.
    QCOMPARE(cnn.scalar(QStringLiteral("select type from pragma_table_info('Bank') where name='Extra'")).toString(),
             QStringLiteral("INTEGER"));
    cnn.execute(QStringLiteral("insert into Bank (Extra) values (5)"));
    // The new column is strictly typed, so text that is not a number is refused and the 5 stays.
    QVERIFY_THROWS_EXCEPTION(DbError, cnn.execute(QStringLiteral("update Bank set Extra = 'five'")));
    QCOMPARE(cnn.scalar(QStringLiteral("select Extra from Bank")).toInt(), 5);
}

// However a statement is written, it cannot edit the schema table by hand:
// such a file is one the engine calls malformed at the next start.
void TestDatabase::schemaTableCannotBeWrittenByHand()
{
    testing_support::TempDatabase database;
    db::Connection &cnn = database.cnn();
    // Whether turning writable_schema on is refused or accepted, the test carries on; the update
    // below must raise in either case.
    try {
        cnn.execute(QStringLiteral("PRAGMA writable_schema=ON"));
    } catch (const DbError &) {
    }
    QVERIFY_THROWS_EXCEPTION(DbError, cnn.execute(QStringLiteral("update sqlite_schema set sql = 'create table Godown (' "
                                                                 "where name = 'Godown'")));
    // Reopening on a new connection shows the schema still reads: Godown is present and empty.
    const QString path = cnn.path();
    cnn.close();
    db::Connection again;
    again.open(path);
    QCOMPARE(again.scalar(QStringLiteral("select count(*) from Godown")).toInt(), 0);
}

// fts3_tokenizer(name, address) would have the engine call whatever address
// a statement gives it (a crash at the next full-text table): every
// connection has the form switched off, its own statements included, and the
// engine's tokenizers stay its own.
void TestDatabase::tokenizerAddressesAreNotTaken()
{
    testing_support::TempDatabase database;
    db::Connection &cnn = database.cnn();
    // Calling fts3_tokenizer with a blob as its second argument raises DbError.
    QVERIFY_THROWS_EXCEPTION(DbError, cnn.scalar(QStringLiteral("select fts3_tokenizer('simple', "
                                                                "x'4141414141414141')")));
    // A full-text table in temp with the built-in simple tokenizer still works, and its
    // case-folding search for store finds the one row.
    cnn.execute(QStringLiteral("create virtual table temp.Words using fts3(x, tokenize=simple)"));
    cnn.execute(QStringLiteral("insert into temp.Words values ('North Store')"));
    QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from temp.Words where x match 'store'")).toInt(), 1);
}

// QTEST_GUILESS_MAIN builds a main that runs every slot of TestDatabase without a GUI application
// object.
QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
