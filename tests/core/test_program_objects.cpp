// The program's own objects checked at start: each index, trigger, view and
// derived table dropped or rewritten by hand (as an older release's console
// or an outside tool could) is back, as the steps make it, when the database
// is opened the way the program opens it, and the rows of the derived tables
// are right again; tables made again by hand get their triggers back; a
// renamed column leaves what cannot be put back as it is and says so; the
// repair is one unit of work.

#include "ReadingCopy.h"
#include "TestSupport.h"
#include "accounts/CashBook.h"
#include "core/Passwords.h"
#include "core/Startup.h"
#include "core/db/CashCategories.h"
#include "core/db/Migrations.h"
#include "core/db/ProgramObjects.h"

#include <QtTest>

#include <cmath>

using core::db::Connection;
using core::db::SchemaObject;

namespace {

// Sales of three kinds and movements of every table over three months.
const char *const kSeed[] = {
    "insert into Purchase (SNO, PID, PDID, ChassisNo, engineNo, Qty) values (1, 1, 11, 'CHS-LEASED-001', 'ENG-001', 0)",
    "insert into Purchase (SNO, PID, PDID, ChassisNo, engineNo, Qty) values (2, 1, 12, 'CHS-LATER-002', 'ENG-002', 1)",
    "insert into Lease (LID, LName, Ldate, PDID, DPayment) values (1, 'Bilal', '2026-01-12', 11, 15000)",
    "insert into Invoice (InvnO, dat, Name, Net, ChassisNo, engineNo) values (3, '2026-02-10', 'Ali', 41000.5, "
    "'CHS-GENERAL-003', 'ENG-003')",
    "insert into SaleM (InvnO, DID, Dat) values (4, 1, '2026-02-11')",
    "insert into SaleDetail (SNO, PDID, InvnO, ChassisNo, engineNo, Net) values (1, 14, 4, 'CHS-DEALER-004', 'ENG-004', 9)",
    "insert into Cash values (1, 0, 'Opening Capital', '2026-01-03', 100000, 0, 'Admin')",
    "insert into Cash values (2, 1, 'Cash Adjustment', '2026-02-10', 500, 200, 'Admin')",
    "insert into DealerAcc (EntryNo, SNO, DID, InvnO, dat, debit, Credit) values (5, 2, 4, null, '2026-02-10', 1500, 700)",
    "insert into SuppAcc (EntryNo, SNO, SID, CRD, dat, Credit, debit, CashMode) "
    "values (6, 2, 2, null, '2026-02-10', 3000, 400, null)",
    "insert into BankStat values (1, 1, '2026-03-10', 'deposit', 6000, 0, 0)",
    "insert into Installment (LID, SNO, CID, Rec, Dat) values (1, 1, 1, 4500, '2026-02-10')",
    "insert into Expense values (1, '2026-02-10 08:00:00', 99, 'repairs', 1200)",
    "insert into Expense values (2, '2026-03-05', 99, 'rent', 700)",
};

// Writes made while an object is gone: a lease of the unit still in stock,
// and an expense in a month whose sums are kept.
const char *const kWhileGone[] = {
    "insert into Lease (LID, LName, Ldate, PDID, DPayment) values (2, 'Omar', '2026-03-12', 12, 9000)",
    "insert into Expense values (3, '2026-02-20', 99, 'paint', 5000)",
};

const accounts::Period kWhole{QDate(2026, 1, 1), QDate(2026, 12, 31)};

// Where the kept months differ from the engine's sums over the saved queries.
QString keptMonthsDiffer(Connection &cnn)
{
    const core::db::Recordset kept = cnn.query(QStringLiteral(
        "select K.month, K.kind, K.AmtIn, K.AmtOut, (select total(AmtIn) from QAccSummary where substr(Dat, 1, 7) = "
        "K.month and Typ = K.kind), (select total(AmtOut) from QAccSummary where substr(Dat, 1, 7) = K.month and "
        "Typ = K.kind) from CashMonthSums K"));
    QStringList wrong;
    for (const QVariantList &r : kept.rows())
        if (std::abs(r.at(2).toDouble() - r.at(4).toDouble()) >= 0.005
            || std::abs(r.at(3).toDouble() - r.at(5).toDouble()) >= 0.005)
            wrong << QStringLiteral("%1 %2: %3/%4, the engine %5/%6")
                         .arg(r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString(),
                              r.at(4).toString(), r.at(5).toString());
    return wrong.join(QLatin1Char('\n'));
}

double expensesOf(Connection &cnn, const accounts::Period &period)
{
    const accounts::CashFigures figures = accounts::cashFigures(cnn, period);
    for (qsizetype i = 0; i < accounts::cashOutLines().size(); ++i)
        if (QLatin1String(accounts::cashOutLines().at(i).typ) == QLatin1String("EXP"))
            return figures.out.at(i);
    return -1;
}

bool soldUnitFound(Connection &cnn, const QString &chassis)
{
    return cnn.scalar(QStringLiteral("select count(*) from SoldUnitNumbers where SoldUnitNumbers match ?"),
                      {QStringLiteral("ChassisNo : \"%1\"").arg(chassis)})
               .toInt()
         > 0;
}

// The objects of the file that are not as the steps make them, by name.
QStringList notAsMade(Connection &cnn)
{
    QStringList names;
    for (const SchemaObject &object : core::db::expectedProgramObjects()) {
        const core::db::Recordset found = cnn.query(
            QStringLiteral("select type, sql from sqlite_schema where name = ? collate nocase"), {object.name});
        const bool shadow = object.sql.startsWith(QLatin1String("CREATE TABLE '"));
        if (found.recordCount() != 1 || found.rows().front().at(0).toString() != object.type
            || (!shadow
                && core::db::normalisedSql(found.rows().front().at(1).toString()) != core::db::normalisedSql(object.sql)))
            names << object.name;
    }
    return names;
}

// What a raw statement makes in an object's place instead of its own definition.
QString rewritten(Connection &raw, const SchemaObject &object)
{
    if (object.type == QLatin1String("trigger"))
        return QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN SELECT 1; END").arg(object.name, object.table);
    if (object.type == QLatin1String("view"))
        return QStringLiteral("CREATE VIEW %1 AS SELECT 1 AS x").arg(object.name);
    if (object.type == QLatin1String("index"))
        return QStringLiteral("CREATE INDEX %1 ON %2 (%3 DESC)")
            .arg(object.name, object.table,
                 raw.scalar(QStringLiteral("select name from pragma_table_info(?) order by cid desc limit 1"),
                            {object.table})
                     .toString());
    return QStringLiteral("CREATE TABLE %1 (x)").arg(object.name);
}

} // namespace

class TestProgramObjects : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyObjectComesBack_data();
    void everyObjectComesBack();
    void tablesMadeAgainByHand_data();
    void tablesMadeAgainByHand();
    void renamedUnderTheObjects_data();
    void renamedUnderTheObjects();
    void repairIsOneUnit();

private:
    // A copy of the seeded database in a folder of its own.
    QString copyOfSeed(QTemporaryDir &dir);
    // Opens the file as the start-up does; the problems it reports.
    QStringList openAsProgram(Connection &cnn, const QString &path, int *reports = nullptr);

    QTemporaryDir m_seedDir;
    QString m_seed;
};

void TestProgramObjects::initTestCase()
{
    core::passwords::useFastHashing(true);
    m_seed = m_seedDir.path() + QStringLiteral("/Data/ZID.db");
    Connection cnn;
    QStringList problems = openAsProgram(cnn, m_seed);
    QCOMPARE(problems, QStringList());
    for (const char *sql : kSeed)
        cnn.execute(QString::fromLatin1(sql));
    cnn.execute(QStringLiteral("update UnitNumber set LastPDID = 20"));
    // The months kept as the cash book stores them.
    accounts::cashFigures(cnn, kWhole);
    QCOMPARE(cnn.scalar(QStringLiteral("select count(distinct month) from CashMonthSums")).toInt(), 3);
    QVERIFY(notAsMade(cnn).isEmpty());
}

QString TestProgramObjects::copyOfSeed(QTemporaryDir &dir)
{
    QDir().mkpath(dir.path() + QStringLiteral("/Data"));
    const QString path = dir.path() + QStringLiteral("/Data/ZID.db");
    [&] { QVERIFY(QFile::copy(m_seed, path)); }();
    return path;
}

QStringList TestProgramObjects::openAsProgram(Connection &cnn, const QString &path, int *reports)
{
    QStringList problems;
    core::openProgramDatabase(cnn, path, QStringLiteral("Admin"), QStringLiteral("bench"),
                              [&](const core::db::UpgradeProgress &) {
                                  if (reports)
                                      ++*reports;
                              },
                              &problems);
    return problems;
}

void TestProgramObjects::everyObjectComesBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("rewrite");
    for (const SchemaObject &object : core::db::expectedProgramObjects()) {
        QTest::addRow("drop %s", qPrintable(object.name)) << object.name << false;
        // The tables the engine keeps a virtual table in are its own to define.
        if (!object.sql.startsWith(QLatin1String("CREATE TABLE '")))
            QTest::addRow("rewrite %s", qPrintable(object.name)) << object.name << true;
    }
}

// Each object in turn, dropped or made otherwise under its name, then writes
// of a lease and an expense while it is so: opened as the program opens it,
// every object is as the steps make it, the sold-unit search finds the
// lease's chassis and the kept months are the engine's sums.
void TestProgramObjects::everyObjectComesBack()
{
    QFETCH(QString, name);
    QFETCH(bool, rewrite);
    const SchemaObject &object = *std::find_if(core::db::expectedProgramObjects().begin(),
                                               core::db::expectedProgramObjects().end(),
                                               [&](const SchemaObject &o) { return o.name == name; });
    QTemporaryDir dir;
    const QString path = copyOfSeed(dir);
    {
        Connection raw;
        raw.open(path);
        const QString replacement = rewritten(raw, object);
        core::db::runAsOutsideToolForTesting(raw, QStringLiteral("DROP %1 %2").arg(object.type.toUpper(), object.name));
        if (rewrite)
            raw.execute(replacement);
        QVERIFY(notAsMade(raw).contains(name));
        // A trigger left naming a table that is gone refuses the write.
        for (const char *sql : kWhileGone) {
            try {
                raw.execute(QString::fromLatin1(sql));
            } catch (const core::db::DbError &) {
            }
        }
    }
    Connection cnn;
    int reports = 0;
    QCOMPARE(openAsProgram(cnn, path, &reports), QStringList());
    QVERIFY(reports > 0);
    QCOMPARE(notAsMade(cnn), QStringList());
    // What was refused is saved now.
    if (cnn.scalar(QStringLiteral("select count(*) from Lease where LID = 2")).toInt() == 0)
        cnn.execute(QString::fromLatin1(kWhileGone[0]));
    if (cnn.scalar(QStringLiteral("select count(*) from Expense where SNO = 3")).toInt() == 0)
        cnn.execute(QString::fromLatin1(kWhileGone[1]));
    QVERIFY(soldUnitFound(cnn, QStringLiteral("CHS-LATER")));
    QVERIFY(soldUnitFound(cnn, QStringLiteral("DEALER-004")));
    QVERIFY(soldUnitFound(cnn, QStringLiteral("GENERAL-003")));
    const QString wrong = keptMonthsDiffer(cnn);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(expensesOf(cnn, {QDate(2026, 2, 1), QDate(2026, 2, 28)}), 6200.0);
    // The counter never falls below a number handed out (20 before; made
    // again, the highest unit number in use).
    QCOMPARE(cnn.scalar(QStringLiteral("select LastPDID from UnitNumber")).toInt(),
             name == QLatin1String("UnitNumber") ? 14 : 20);

    // Opened again, nothing is left to do.
    cnn.close();
    reports = 0;
    QCOMPARE(openAsProgram(cnn, path, &reports), QStringList());
    QCOMPARE(reports, 0);
}

void TestProgramObjects::tablesMadeAgainByHand_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("statements");
    // Made again from its own definition: the month triggers went with the old table.
    QTest::newRow("Expense dropped and made again")
        << QStringLiteral("Expense") << QStringList{QStringLiteral("DROP TABLE Expense"), QStringLiteral("<definition>")};
    // The usual way to change a table: its copy, with the same columns.
    QTest::newRow("Lease copied back")
        << QStringLiteral("Lease")
        << QStringList{QStringLiteral("CREATE TABLE LeaseBak AS SELECT * FROM Lease"), QStringLiteral("DROP TABLE Lease"),
                       QStringLiteral("CREATE TABLE Lease AS SELECT * FROM LeaseBak")};
}

// A business table made again by hand: the program's triggers and indexes
// come back on it, and what went by meanwhile is counted: the expense of
// 5,000 is the only expense of its period, a lease saved afterwards is found
// by its chassis.
void TestProgramObjects::tablesMadeAgainByHand()
{
    QFETCH(QString, table);
    QFETCH(QStringList, statements);
    QTemporaryDir dir;
    const QString path = copyOfSeed(dir);
    {
        Connection raw;
        raw.open(path);
        const QString definition =
            raw.scalar(QStringLiteral("select sql from sqlite_schema where name = ?"), {table}).toString();
        for (QString sql : statements)
            raw.execute(sql == QLatin1String("<definition>") ? definition : sql);
        raw.execute(QStringLiteral("insert into Expense (SNO, EDate, ExID, Detail, Amount) "
                                   "values (7, '2026-02-21', 99, 'one expense', 5000)"));
    }
    Connection cnn;
    QCOMPARE(openAsProgram(cnn, path), QStringList());
    QCOMPARE(notAsMade(cnn), QStringList());
    for (const core::db::ProgramTrigger &trigger : core::db::cashMonthFeed(table).triggers)
        QCOMPARE(cnn.scalar(QStringLiteral("select sql from sqlite_schema where name = ?"), {trigger.name}).toString(),
                 trigger.sql);
    const QString wrong = keptMonthsDiffer(cnn);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    if (table == QLatin1String("Expense")) {
        QCOMPARE(expensesOf(cnn, {QDate(2026, 2, 1), QDate(2026, 2, 28)}), 5000.0);
        QCOMPARE(expensesOf(cnn, kWhole), 5000.0);
    } else {
        QCOMPARE(expensesOf(cnn, {QDate(2026, 2, 1), QDate(2026, 2, 28)}), 6200.0);
    }
    // A lease saved afterwards, and one saved before.
    cnn.execute(QStringLiteral("insert into Lease (LID, LName, Ldate, PDID, DPayment) values (2, 'Omar', '2026-03-12', 12, 9000)"));
    QVERIFY(soldUnitFound(cnn, QStringLiteral("CHS-LATER")));
    QVERIFY(soldUnitFound(cnn, QStringLiteral("LEASED-001")));
    QVERIFY(keptMonthsDiffer(cnn).isEmpty());
}

void TestProgramObjects::renamedUnderTheObjects_data()
{
    QTest::addColumn<QString>("rename");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("why");
    QTest::newRow("column Rec") << QStringLiteral("alter table Installment rename column Rec to Rec2")
                                << QStringLiteral("alter table Installment rename column Rec2 to Rec")
                                << QStringLiteral("the table Installment has no column rec");
    QTest::newRow("column Dat") << QStringLiteral("alter table Installment rename column Dat to Day2")
                                << QStringLiteral("alter table Installment rename column Day2 to Dat")
                                << QStringLiteral("the table Installment has no column dat");
    QTest::newRow("the table") << QStringLiteral("alter table Installment rename to Inst2")
                               << QStringLiteral("alter table Inst2 rename to Installment")
                               << QStringLiteral("there is no table Installment");
}

// A rename the engine carried into the program's triggers, views and
// indexes: those cannot be put back on the old name, so they stay as the
// engine rewrote them (they work on the new name) and the start says why;
// the rename can be undone, and then everything is as the steps make it.
void TestProgramObjects::renamedUnderTheObjects()
{
    QFETCH(QString, rename);
    QFETCH(QString, back);
    QFETCH(QString, why);
    QTemporaryDir dir;
    const QString path = copyOfSeed(dir);
    QStringList rewrittenNames;
    {
        Connection raw;
        raw.open(path);
        raw.execute(rename);
        rewrittenNames = notAsMade(raw);
        QVERIFY(rewrittenNames.contains(QStringLiteral("CashMonthSums_Installment_update")));
        QVERIFY(rewrittenNames.contains(QStringLiteral("QAccSummary")));
    }
    Connection cnn;
    const QStringList problems = openAsProgram(cnn, path);
    QCOMPARE(problems.size(), rewrittenNames.size());
    for (const QString &problem : problems)
        QVERIFY2(problem.contains(why), qPrintable(problem));
    QCOMPARE(notAsMade(cnn), rewrittenNames);
    // What the engine rewrote still works.
    QVERIFY(cnn.scalar(QStringLiteral("select count(*) from QAccSummary")).toInt() > 0);
    cnn.close();

    {
        Connection raw;
        raw.open(path);
        raw.execute(back);
    }
    QCOMPARE(openAsProgram(cnn, path), QStringList());
    QCOMPARE(notAsMade(cnn), QStringList());
    QVERIFY(keptMonthsDiffer(cnn).isEmpty());
}

// The repair writes in one unit: another copy reading the file throughout
// keeps it from committing, and the file is left as it was; once the copy
// has finished, the next start puts everything back.
void TestProgramObjects::repairIsOneUnit()
{
    QTemporaryDir dir;
    const QString path = copyOfSeed(dir);
    {
        Connection raw;
        raw.open(path);
        raw.execute(QStringLiteral("drop trigger CashMonthSums_Expense_insert"));
        raw.execute(QStringLiteral("drop index ix_Lease_day"));
        raw.execute(QString::fromLatin1(kWhileGone[1]));
    }
    testing_support::ReadingCopy other(path);
    Connection cnn;
    cnn.setBusyWait(100);
    QVERIFY_THROWS_EXCEPTION(core::db::DbError, openAsProgram(cnn, path));
    other.finish();
    {
        Connection raw;
        raw.open(path);
        QCOMPARE(notAsMade(raw), (QStringList{QStringLiteral("ix_Lease_day"), QStringLiteral("CashMonthSums_Expense_insert")}));
        QVERIFY(!keptMonthsDiffer(raw).isEmpty());
    }
    QCOMPARE(openAsProgram(cnn, path), QStringList());
    QCOMPARE(notAsMade(cnn), QStringList());
    QVERIFY(keptMonthsDiffer(cnn).isEmpty());
}

QTEST_MAIN(TestProgramObjects)
#include "test_program_objects.moc"
