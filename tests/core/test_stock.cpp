// Stock recount, transaction tokens and temporary files.

#include "TestSupport.h"
#include "core/Stock.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <set>
#include <sys/stat.h>
#include <unistd.h>

using core::db::Connection;
using testing_support::TempDatabase;

// Qt Test runs each private slot as a test; a slot ending in _data fills rows for the slot of the
// same name, which then runs once per row and reads them with QFETCH.
class TestStock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refreshUnitStock_data();
    void refreshUnitStock();
    void leaseRemovedBringsUnitBack();
    void countThatCannotRunRaisesAndKeepsQty_data();
    void countThatCannotRunRaisesAndKeepsQty();

    void tokenShape();
    void tokenDrawsDigitsAndLettersEvenly();
    void tokenAvoidsTakenValues();
    void tokenTableThatCannotBeReadRaises();

    void tempFilesAreNewEmptyAndPrivate();
};

// Each row gives unit 42's purchases, dealer invoice lines, general invoices and leases, and the
// quantity the recount must return and store. In every row that quantity is purchases minus the
// other three; for example, one purchase, one dealer line and one lease give 1 - 2 = -1.
void TestStock::refreshUnitStock_data()
{
    QTest::addColumn<int>("purchases");
    QTest::addColumn<int>("dealerLines");
    QTest::addColumn<int>("invoices");
    QTest::addColumn<int>("leases");
    QTest::addColumn<int>("quantity");
    QTest::newRow("in stock") << 1 << 0 << 0 << 0 << 1;
    QTest::newRow("leased") << 1 << 0 << 0 << 1 << 0;
    QTest::newRow("sold on a general invoice") << 1 << 0 << 1 << 0 << 0;
    QTest::newRow("invoiced to a dealer") << 1 << 1 << 0 << 0 << 0;
    QTest::newRow("sold twice counts -1") << 1 << 1 << 0 << 1 << -1;
}

void TestStock::refreshUnitStock()
{
    QFETCH(int, purchases);
    QFETCH(int, dealerLines);
    QFETCH(int, invoices);
    QFETCH(int, leases);
    QFETCH(int, quantity);
    TempDatabase db;
    Connection &cnn = db.cnn();
    // Unit 42's purchases start at Qty 7, a value no row expects, so the count below passes only
    // when the recount overwrote each of them.
    for (int i = 0; i < purchases; ++i)
        cnn.execute(QStringLiteral("insert into Purchase (PDID, Qty) values (42, 7)"));
    // Unit 43 has a purchase but no sale; its Qty of 1 must come through the recount of unit 42
    // unchanged.
    cnn.execute(QStringLiteral("insert into Purchase (PDID, Qty) values (43, 1)"));
    for (int i = 0; i < dealerLines; ++i)
        cnn.execute(QStringLiteral("insert into SaleDetail (PDID, InvnO) values (42, ?)"), {i + 1});
    for (int i = 0; i < invoices; ++i)
        cnn.execute(QStringLiteral("insert into Invoice (InvnO, PDID) values (?, 42)"), {i + 1});
    for (int i = 0; i < leases; ++i)
        cnn.execute(QStringLiteral("insert into Lease (LID, PDID) values (?, 42)"), {i + 1});

    // SoldCount must equal the sum of the unit's dealer lines, invoices and leases.
    QCOMPARE(core::SoldCount(cnn, 42), dealerLines + invoices + leases);
    QCOMPARE(core::RefreshUnitStock(cnn, 42), quantity);
    // Counts unit 42's purchase rows that now hold the expected quantity; matching the number
    // inserted shows that the recount stored its result in every one of them.
    QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from Purchase where PDID=42 and Qty=?"), {quantity}).toInt(),
             purchases);
    // Other units keep their quantity.
    QCOMPARE(cnn.scalar(QStringLiteral("select Qty from Purchase where PDID=43")).toInt(), 1);
}

// The stored quantity follows the sale rows both ways: a lease takes the unit to 0, and once the
// lease row is deleted the next recount puts it back to 1.
void TestStock::leaseRemovedBringsUnitBack()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    cnn.execute(QStringLiteral("insert into Purchase (PDID, Qty) values (5, 1)"));
    cnn.execute(QStringLiteral("insert into Lease (LID, PDID) values (1, 5)"));
    QCOMPARE(core::RefreshUnitStock(cnn, 5), 0);
    QCOMPARE(cnn.scalar(QStringLiteral("select Qty from Purchase where PDID=5")).toInt(), 0);
    cnn.execute(QStringLiteral("delete from Lease where LID=1"));
    QCOMPARE(core::RefreshUnitStock(cnn, 5), 1);
    QCOMPARE(cnn.scalar(QStringLiteral("select Qty from Purchase where PDID=5")).toInt(), 1);
}

void TestStock::countThatCannotRunRaisesAndKeepsQty_data()
{
    // The table that cannot be read; none: the whole file is locked.
    QTest::addColumn<QString>("table");
    QTest::newRow("file locked by another program") << "";
    QTest::newRow("lease table unreadable") << "Lease";
    QTest::newRow("invoice table unreadable") << "Invoice";
    QTest::newRow("dealer lines unreadable") << "SaleDetail";
}

// A leased unit whose recount cannot read one of its tables stays out of
// stock: the recount raises instead of counting the table as empty.
void TestStock::countThatCannotRunRaisesAndKeepsQty()
{
    QFETCH(QString, table);
    TempDatabase db;
    Connection &cnn = db.cnn();
    // Qty starts at 0, which a correct recount with the lease would also give; were an unreadable
    // Lease table counted as empty, the recount would store 1 - 0 = 1 and the last check would
    // fail.
    cnn.execute(QStringLiteral("insert into Purchase (PDID, Qty) values (5, 0)"));
    cnn.execute(QStringLiteral("insert into Lease (LID, PDID) values (1, 5)"));
    Connection other;
    if (table.isEmpty()) {
        // Another connection keeps the file locked; this one does not wait.
        cnn.scalar(QStringLiteral("PRAGMA busy_timeout = 0"));
        other.open(db.path());
        // In SQLite's exclusive locking mode a connection keeps the locks it takes until it
        // closes, so the write below leaves the file locked after its commit.
        other.scalar(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        core::db::Transaction hold(other);
        other.execute(QStringLiteral("update Lease set Remarks = 'held' where LID = 1"));
        hold.commit();
    } else {
        // Only this table's count fails; Purchase can still be written.
        cnn.execute(QStringLiteral("alter table %1 rename to Unreadable").arg(table));
    }

    QVERIFY_THROWS_EXCEPTION(core::db::DbError, core::RefreshUnitStock(cnn, 5));
    QVERIFY_THROWS_EXCEPTION(core::db::DbError, core::SoldCount(cnn, 5));
    // Closing the other connection drops its lock, so the final read on cnn can run.
    other.close();
    QCOMPARE(cnn.scalar(QStringLiteral("select Qty from Purchase where PDID=5")).toInt(), 0);
}

// Each token of length 20 must be a capital letter followed by 19 capitals or digits.
void TestStock::tokenShape()
{
    TempDatabase db;
    const QRegularExpression shape(QStringLiteral("^[A-Z][A-Z0-9]{19}$"));
    std::set<QString> seen;
    for (int i = 0; i < 200; ++i) {
        // Blank table names and tables without tokens count as holding none.
        const QString token = core::NewToken(db.cnn(), 20, i % 2 ? QString() : QStringLiteral("Godown"),
                                             QStringLiteral("  "));
        QVERIFY2(shape.match(token).hasMatch(), qPrintable(token));
        seen.insert(token);
    }
    // The set keeps only distinct tokens, so a size of 200 means no draw repeated an earlier one.
    QCOMPARE(seen.size(), size_t(200));
}

void TestStock::tokenDrawsDigitsAndLettersEvenly()
{
    TempDatabase db;
    int digits = 0;
    int others = 0;
    std::set<QChar> firsts;
    std::set<QChar> used;
    for (int i = 0; i < 1000; ++i) {
        const QString token = core::NewToken(db.cnn(), 20, QString(), QString());
        firsts.insert(token.at(0));
        for (int p = 1; p < token.size(); ++p) {
            used.insert(token.at(p));
            (token.at(p).isDigit() ? digits : others)++;
        }
    }
    // 19,000 characters: even odds put the digits within a few percent of half.
    const double share = double(digits) / (digits + others);
    // A share near one half, rather than the 10 in 36 that an even pick among all 36 symbols would
    // give, requires a digit and a letter to be equally likely at each later position.
    QVERIFY2(share > 0.45 && share < 0.55, qPrintable(QString::number(share)));
    QCOMPARE(firsts.size(), size_t(26));
    QCOMPARE(used.size(), size_t(36));
}

void TestStock::tokenAvoidsTakenValues()
{
    // One-character tokens are single letters: with 25 letters taken across the
    // two tables, only the last one can come back.
    TempDatabase db;
    Connection &cnn = db.cnn();
    // AccHeadTr takes A to M (13 letters) and CustAcc takes N to Y (12), so Z is the one free
    // letter.
    for (char16_t c = u'A'; c <= u'M'; ++c)
        cnn.execute(QStringLiteral("insert into AccHeadTr (rndt) values (?)"), {QString(QChar(c))});
    for (char16_t c = u'N'; c <= u'Y'; ++c)
        cnn.execute(QStringLiteral("insert into CustAcc (RNDT) values (?)"), {QString(QChar(c))});
    // Each of the 20 calls must return Z, so a taken letter is never handed out.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(core::NewToken(cnn, 1, QStringLiteral("AccHeadTr"), QStringLiteral("CustAcc")), QStringLiteral("Z"));
}

// A token table that cannot be read never counts as free of the token.
void TestStock::tokenTableThatCannotBeReadRaises()
{
    // AccHeadTr becomes a view over a table that is then dropped: the name still exists, yet every
    // read of it fails.
    TempDatabase db;
    Connection &cnn = db.cnn();
    cnn.execute(QStringLiteral("drop table AccHeadTr"));
    cnn.execute(QStringLiteral("create table Gone (rndt TEXT)"));
    cnn.execute(QStringLiteral("create view AccHeadTr as select rndt from Gone"));
    cnn.execute(QStringLiteral("drop table Gone"));
    QVERIFY_THROWS_EXCEPTION(core::db::DbError, core::NewToken(cnn, 20, QStringLiteral("AccHeadTr"), QString()));
}

// TempFileName must create a new, empty file under an absolute path whose name starts with per.
// The file must be readable and writable by its owner alone, in a folder that only the current
// user owns and can enter.
void TestStock::tempFilesAreNewEmptyAndPrivate()
{
    const QString first = core::TempFileName();
    const QString second = core::TempFileName();
    QVERIFY(first != second);
    for (const QString &path : {first, second}) {
        const QFileInfo info(path);
        QVERIFY2(info.exists() && info.isFile(), qPrintable(path));
        QVERIFY(info.isAbsolute());
        QCOMPARE(info.size(), 0);
        QVERIFY(info.fileName().startsWith(QLatin1String("per")));
        struct stat file;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &file), 0);
        QCOMPARE(int(file.st_mode & 0777), 0600);
        struct stat folder;
        QCOMPARE(::stat(QFile::encodeName(info.absolutePath()).constData(), &folder), 0);
        QCOMPARE(int(folder.st_mode & 0777), 0700);
        QCOMPARE(folder.st_uid, ::getuid());
    }
    // The files are still on disk after the checks, so the test deletes them itself.
    QFile::remove(first);
    QFile::remove(second);
}

// QTEST_MAIN supplies main() and runs every test slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestStock)
#include "test_stock.moc"
