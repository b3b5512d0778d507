// Record keys of the database: every number the program uses to name one row
// is a primary key or unique, and the upgrade that makes unit numbers unique
// stops, changing nothing, on a database where two units share one.

#include "core/db/Migrations.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

using core::db::Connection;
using core::db::DbError;

namespace {

// True when `column` alone is the table's primary key or carries a unique index.
bool isKeyed(Connection &cnn, const QString &table, const QString &column)
{
    const core::db::Recordset pk = cnn.query(
        QStringLiteral("select name from pragma_table_info(?) where pk > 0"), {table});
    if (pk.recordCount() == 1 && pk.value(0, 0).toString().compare(column, Qt::CaseInsensitive) == 0)
        return true;
    // Failing that, counts unique indexes with exactly one column, and that column must be
    // `column`. "unique" is quoted because it is an SQL keyword, and a unique index over several
    // columns is not counted.
    return cnn.scalar(QStringLiteral("select count(*) from pragma_index_list(?) as ix where ix.\"unique\" = 1 "
                                     "and (select count(*) from pragma_index_info(ix.name)) = 1 "
                                     "and (select name from pragma_index_info(ix.name)) = ? collate nocase"),
                      {table, column})
               .toInt()
        > 0;
}

// A database brought up to the step before `version`, as an older program left it.
void migrateUpTo(Connection &cnn, int version)
{
    // Every step runs in one transaction, so the schema and the user version are committed
    // together.
    core::db::Transaction transaction(cnn);
    for (const core::db::Migration &step : core::db::migrations()) {
        // Only steps whose version is below `version` are applied, and the user version records
        // each step as it is applied.
        if (step.version < version) {
            step.apply(cnn);
            cnn.setUserVersion(step.version);
        }
    }
    transaction.commit();
}

} // namespace

class TestSchemaKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namedKeysArePrimaryOrUnique_data();
    void namedKeysArePrimaryOrUnique();
    void secondUnitWithOneNumberIsRefused();
    void sharedUnitNumberStopsUpgrade();
    void upgradeMakesUnitNumbersUnique();
};

void TestSchemaKeys::namedKeysArePrimaryOrUnique_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    // Each row names a table and the column whose number picks out one of its rows.
    QTest::newRow("user number") << "usr" << "UID";
    QTest::newRow("business setting number") << "Info" << "nbr";
    QTest::newRow("customer number") << "Customer" << "CID";
    QTest::newRow("customer photograph") << "CustomerPic" << "CID";
    QTest::newRow("guarantor number") << "Guarantor" << "GID";
    QTest::newRow("guarantor photograph") << "GuarantorPic" << "GID";
    QTest::newRow("purchase card number") << "PurchM" << "CRD";
    QTest::newRow("stock unit number") << "Purchase" << "PDID";
    QTest::newRow("lease number") << "Lease" << "LID";
    QTest::newRow("dealer invoice number") << "SaleM" << "InvnO";
    QTest::newRow("general invoice number") << "Invoice" << "InvnO";
    QTest::newRow("bank number") << "Bank" << "BID";
    QTest::newRow("expense serial") << "Expense" << "SNO";
}

void TestSchemaKeys::namedKeysArePrimaryOrUnique()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    testing_support::TempDatabase db;
    // The table and column go into the failure text, so a failing row names what is not keyed.
    QVERIFY2(isKeyed(db.cnn(), table, column), qPrintable(table + QLatin1Char('.') + column));
}

void TestSchemaKeys::secondUnitWithOneNumberIsRefused()
{
    testing_support::TempDatabase db;
    Connection &cnn = db.cnn();
    cnn.execute(QStringLiteral("insert into Purchase (CRD, PDID, Qty) values (1, 7, 1)"));
    // A second unit with PDID 7 on another card must be refused by the database.
    QVERIFY_THROWS_EXCEPTION(DbError, cnn.execute(QStringLiteral("insert into Purchase (CRD, PDID, Qty) values (2, 7, 1)")));
    // Rows without a unit number yet are not keys.
    cnn.execute(QStringLiteral("insert into Purchase (CRD, Qty) values (3, 1)"));
    // Two rows without a PDID are both accepted, because a unique index in SQLite admits several
    // NULLs. This makes three rows in all.
    cnn.execute(QStringLiteral("insert into Purchase (CRD, Qty) values (3, 1)"));
    QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from Purchase")).toInt(), 3);
}

void TestSchemaKeys::sharedUnitNumberStopsUpgrade()
{
    // The database is a file on disk, so the rows written here outlive the connection closed at
    // the end of the block.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZID.db"));
    int before = 0;
    {
        Connection cnn;
        cnn.open(path);
        migrateUpTo(cnn, 9);
        before = cnn.userVersion();
        // PDID 7 is held by cards 3 and 5, and PDID 8 only once. The message below names 7 with
        // both of its cards.
        cnn.execute(QStringLiteral("insert into Purchase (CRD, SNO, PDID, Qty) values (3, 1, 7, 1)"));
        cnn.execute(QStringLiteral("insert into Purchase (CRD, SNO, PDID, Qty) values (3, 2, 8, 1)"));
        cnn.execute(QStringLiteral("insert into Purchase (CRD, SNO, PDID, Qty) values (5, 1, 7, 0)"));
    }

    Connection cnn;
    cnn.open(path);
    try {
        // The upgrade must throw; reaching the next line fails the test.
        core::db::migrate(cnn);
        QFAIL("the upgrade went through");
    } catch (const DbError &e) {
        QCOMPARE(e.message(), QStringLiteral("The database cannot be upgraded: more than one stock unit has the unit "
                                             "number (PDID) 7 (cards 3, 5). Each unit needs a number of its own. "
                                             "The database was left as it was."));
    }
    // The user version, the lack of a unique key on PDID and the rows all match the state before
    // the attempt.
    QCOMPARE(cnn.userVersion(), before);
    QVERIFY(!isKeyed(cnn, QStringLiteral("Purchase"), QStringLiteral("PDID")));
    QCOMPARE(cnn.scalar(QStringLiteral("select group_concat(CRD || ':' || PDID || ':' || Qty, ' ') from "
                                       "(select * from Purchase order by CRD, SNO)"))
                 .toString(),
             QStringLiteral("3:7:1 3:8:1 5:7:0"));
    // An index named ix_Purchase_PDID is still present, although the check above found nothing
    // unique on PDID.
    QVERIFY(cnn.scalar(QStringLiteral("select count(*) from sqlite_master where name = 'ix_Purchase_PDID'")).toInt()
            == 1);
}

void TestSchemaKeys::upgradeMakesUnitNumbersUnique()
{
    QTemporaryDir dir;
    Connection cnn;
    cnn.open(dir.filePath(QStringLiteral("ZID.db")));
    migrateUpTo(cnn, 9);
    // The two units have distinct numbers, so the upgrade can make PDID unique without refusing.
    cnn.execute(QStringLiteral("insert into Purchase (CRD, PDID, Qty) values (3, 7, 1)"));
    cnn.execute(QStringLiteral("insert into Purchase (CRD, PDID, Qty) values (3, 8, 1)"));
    core::db::migrate(cnn);
    // The upgrade runs to the latest version, and neither row is lost.
    QCOMPARE(cnn.userVersion(), core::db::latestSchemaVersion());
    QVERIFY(isKeyed(cnn, QStringLiteral("Purchase"), QStringLiteral("PDID")));
    QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from Purchase")).toInt(), 2);
}

QTEST_MAIN(TestSchemaKeys)
#include "test_schema_keys.moc"
