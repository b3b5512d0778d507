// The SQL console ("Settings") and its list window ("List"): key codes, the
// administrator gate, Execute and Show in Grid.

#include "Screens.h"
#include "Watchdog.h"
#include "WindowFixture.h"
#include "accounts/CashBook.h"
#include "core/Admin.h"
#include "core/Conventions.h"
#include "core/Passwords.h"
#include "core/Session.h"
#include "core/db/Migrations.h"
#include "core/ui/AdminWindows.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/MessageService.h"
#include "core/ui/RunningStatement.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/frmGrid.h"
#include "core/ui/frmSetting.h"
#include "leasing/Lease.h"
#include "leasing/SoldUnits.h"
#include "masterdata/Masters.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <optional>

using core::ui::WindowRegistry;

namespace {

// While it lives, lists may hold 2 MiB of rows, and a typed statement may
// take 16 MiB of the engine's memory, so that tests reach the limits with a
// few rows and little memory.
struct SmallMemoryLimits
{
    // The small limits are set on construction and stay until the object is destroyed.
    SmallMemoryLimits()
    {
        // 2 << 20 is 2,097,152 bytes, 2 MiB, for the rows a list may hold.
        core::gridByteLimit() = qsizetype(2) << 20;
        // 16 << 20 is 16,777,216 bytes, shown as 16 MB in the console's messages; only heapBytes
        // is named, so the designated initialiser leaves every other bound at its default.
        core::db::typedStatementBounds() = {.heapBytes = qint64(16) << 20};
    }
    ~SmallMemoryLimits()
    {
        // Putting the program's list limit back when the object goes, even on a failed check's
        // early return, keeps the small limit from reaching later tests.
        core::gridByteLimit() = core::kGridByteLimit;
        // Empty braces restore the default bounds; under them the console's refusal names 256 MB,
        // as statementBeyondItsMemoryIsRefused expects of its rows without small limits.
        core::db::typedStatementBounds() = {};
    }
    // Not copyable: each copy's destructor would put the limits back, possibly while the original
    // still means them to be small.
    SmallMemoryLimits(const SmallMemoryLimits &) = delete;
    SmallMemoryLimits &operator=(const SmallMemoryLimits &) = delete;
};

struct ConsoleFixture : testing_support::WindowFixture
{
    // Each test gets two godowns in the fixture's database and the console window open, still
    // locked.
    ConsoleFixture()
    {
        // Two godowns, the second without a Place, which showInGrid reads as 0; most tests count
        // on exactly these two rows.
        cnn().execute(QStringLiteral("insert into Godown (GDID, GDName, Place) values (1, 'North', 'Hill Road')"));
        cnn().execute(QStringLiteral("insert into Godown (GDID, GDName, Place) values (2, 'South', NULL)"));
        open(QStringLiteral("frmSetting"));
    }

    // Boxes and buttons are found by object name.
    QLineEdit *box(const char *name) const { return find<QLineEdit>(QString::fromLatin1(name)); }
    void click(const char *name) const { WindowFixture::click(QString::fromLatin1(name)); }
    // The console counts as shown exactly while its FrameConsole group box is visible.
    bool consoleShown() const { return find<QGroupBox>(QStringLiteral("FrameConsole"))->isVisible(); }
    void unlock(const QString &password = QStringLiteral("Qerlo")) const
    {
        // Typed into the password box, then Return submits it.
        type(QStringLiteral("TextPassword"), password);
        enter(QStringLiteral("TextPassword"));
    }
    void run(const QString &statement) const
    {
        // Set whole rather than typed key by key, so the statement arrives exactly; Command2 is
        // Execute.
        box("Text5")->setText(statement);
        click("Command2");
    }
    // The program's own table, whatever the temp schema might hold.
    int godowns() const { return cnn().scalar(QStringLiteral("select count(*) from main.Godown")).toInt(); }
};

// Units 100 to 103 (chassis "CH100", engine "EN100", ...) to lease, with a
// customer and a guarantor.
void addUnitsToLease(core::db::Connection &cnn)
{
    // A company, and product 10 of it, that the units below belong to.
    cnn.execute(QStringLiteral("insert into Company (CMPID, CmpName) values (1, 'Harlo')"));
    cnn.execute(QStringLiteral("insert into Product (PID, PName, CMPID, CC, mcolor) values (10, 'CJ 70', 1, '70 CC', 'Red')"));
    // Four units, PDID 100 to 103, of product 10 in godown 1; unit 103, for one, gets chassis
    // "CH103" and engine "EN103".
    for (int pdid = 100; pdid <= 103; ++pdid)
        cnn.execute(QStringLiteral("insert into Purchase (PDID, PID, PName, Qty, Sale, GDID, ModelNo, ChassisNo, "
                                   "engineNo) values (?, 10, 'CJ 70', 1, 64000, 1, '2021', ?, ?)"),
                    {pdid, QStringLiteral("CH%1").arg(pdid), QStringLiteral("EN%1").arg(pdid)});
    // Customer 1 and guarantor 1, whom the lease names.
    cnn.execute(QStringLiteral("insert into Customer (CID, Name, FName, Contact, Address) "
                               "values (1, 'Asad Ali', 'Ali Raza', '0300', 'Main Road')"));
    cnn.execute(QStringLiteral("insert into Guarantor (GID, Name, FName, Contact, Address, cnic) "
                               "values (1, 'Guarantor', 'F', '0311', 'Canal Road', '35202')"));
}

// Saves lease 1 of unit 100 as the lease window does; a refusal fails the test.
void saveLeaseOfUnit100(core::db::Connection &cnn)
{
    leasing::LeaseForm form;
    // The form holds what the lease window's boxes would hold, numbers as text; only unit 100 is
    // leased here, so units 101 to 103 stay unsold.
    form.number = QStringLiteral("1");
    form.name = QStringLiteral("Bike lease");
    form.leaseDate = QDate(2021, 2, 10);
    form.customer = QStringLiteral("1");
    form.guarantor = QStringLiteral("1");
    form.guarantor2 = QStringLiteral("0");
    form.unit = QStringLiteral("100");
    form.product = QStringLiteral("10");
    form.total = QStringLiteral("64000");
    form.downPayment = QStringLiteral("19200");
    form.schedule = 2;
    form.installment = QStringLiteral("4978");
    form.startDate = QDate(2021, 3, 1);
    // The window state carries lease, customer and guarantor 1, as after choosing them in the
    // window.
    const leasing::SaveOutcome saved =
        leasing::saveLease(cnn, form, leasing::LeaseWindowState{.number = 1, .customer = 1, .guarantor = 1});
    // A refusal fails with its own message; a failing QVERIFY2 returns from this helper only, so
    // the calling test runs on and its next checks fail too.
    QVERIFY2(!saved.refusal, qPrintable(saved.refusal ? saved.refusal->message : QString()));
}

// The sales the sold-unit search finds by a piece of a chassis or engine number.
int soldUnitsFound(core::db::Connection &cnn, int option, const QString &piece)
{
    // The search gives its SQL and parameters; running them and counting the records gives the
    // number of sales found.
    const leasing::Query search = leasing::soldUnitSearch(cnn, option, piece);
    return cnn.query(search.sql, search.params).recordCount();
}

// The console's refusal of a change of the schema, naming the statement
// ("CREATE INDEX y2 ON Godown").
QString schemaRefused(const QString &change)
{
    // The statement's description leads, as in "CREATE INDEX y2 ON Godown was refused: ...",
    // followed by the same fixed explanation for every schema refusal.
    return change + QStringLiteral(" was refused: the console changes rows only. Tables, views, indexes, triggers "
                                   "and columns cannot be created, changed or dropped from it: they would run inside "
                                   "the program's later saves, or cut the program off from the data it keeps of its "
                                   "own. Only a trigger or index that is not the program's may be dropped.");
}

// The console's refusal of a write to one of the engine's own tables.
QString engineTableRefused(const QString &table)
{
    // The engine table's name leads, in the small letters the engine spells it with, followed by
    // the fixed explanation.
    return table + QStringLiteral(" is the database engine's own table: the console may read it, but cannot write "
                                  "it. The engine keeps it for itself, and plans or numbers the program's statements "
                                  "by it.");
}

QString analyzeRefused()
{
    // ANALYZE has one message whether it names a table or nothing.
    return QStringLiteral("ANALYZE cannot be run from the console: it writes the database engine's own table "
                          "sqlite_stat1, by which the engine plans every statement of the program.");
}

// Every object of the file's schema and of the connection's temp schema, as
// the engine keeps them, and what the engine's own tables hold (the
// statistics and the key numbers must be there).
QString schemaAndEngineTables(core::db::Connection &cnn)
{
    // Both schema tables joined and sorted by type then name, one line per object with type, name,
    // table and SQL; coalesce turns a missing SQL, as automatic indexes have, into empty text
    // instead of a null line.
    QString all = cnn.scalar(QStringLiteral("select group_concat(type || ' ' || name || ' on ' || tbl_name || ': ' || "
                                            "coalesce(sql, ''), char(10)) from (select * from sqlite_schema union all "
                                            "select * from sqlite_temp_schema order by type, name)"))
                      .toString();
    // The statistics rows, each as table, index (empty for a table's own row) and figures, joined
    // by bars; an ANALYZE or a write to sqlite_stat1 would change this part.
    all += QLatin1Char('\n')
           + cnn.scalar(QStringLiteral("select group_concat(tbl || ' ' || coalesce(idx, '') || ' ' || stat, '|') "
                                       "from sqlite_stat1"))
                 .toString();
    // Each autoincrement table's name and last key number; setting a sequence back would change
    // this part.
    all += QLatin1Char('\n')
           + cnn.scalar(QStringLiteral("select group_concat(name || ' ' || seq, '|') from sqlite_sequence")).toString();
    // The text is compared whole before and after a refused statement.
    return all;
}

// A godown and a company saved as their windows save them; a failure fails
// the test.
void saveGodownAndCompany(core::db::Connection &cnn)
{
    using masterdata::Master;
    // Godown 3 and company 4 through the program's own master save, so that whatever the schema
    // holds by then runs inside that save; each must report Inserted.
    QCOMPARE(masterdata::saveMaster(cnn, Master::Godown, {"3", {"East", "Canal Road", ""}}, false),
             core::SaveOutcome::Inserted);
    QCOMPARE(masterdata::saveMaster(cnn, Master::Company, {"4", {"Harlo", "HR", "", ""}}, false),
             core::SaveOutcome::Inserted);
    // Read back from main, so that a temp object named Godown or Company could not answer in their
    // place.
    QCOMPARE(cnn.scalar(QStringLiteral("select GDName from main.Godown where GDID = 3")).toString(),
             QStringLiteral("East"));
    QCOMPARE(cnn.scalar(QStringLiteral("select CmpName from main.Company where CMPID = 4")).toString(),
             QStringLiteral("Harlo"));
}

// The guard's refusal of a "%c" repeated `times` times, under a bound of
// `megabytes`.
QString repeatRefused(qint64 times, int megabytes)
{
    // The count read from the statement and the bound in megabytes are filled in;
    // repeatRefused(999999999, 16) names both as the console does.
    return QStringLiteral("printf() and format() cannot repeat a character %1 times from the console: the text "
                          "would take more memory than the console allows (%2 MB while it runs). The statement was "
                          "stopped before making it, and nothing it was changing has been kept.")
        .arg(times)
        .arg(megabytes);
}

} // namespace

class TestConsole : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before every test of the class.
    void initTestCase()
    {
        // Fast hashing keeps the password work of each unlock short.
        core::passwords::useFastHashing(true);
        // Registers the console and list windows, which the fixture opens and the tests look up by
        // name in the window registry.
        core::ui::registerAdminWindows();
    }

    // One statement per run, whatever the window.
    void executeStatement_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("ran");
        QTest::addColumn<QString>("error");
        // Blank text runs nothing and returns false without an error.
        QTest::newRow("blank runs nothing") << "   " << false << "";
        QTest::newRow("a select runs") << " select * from Godown " << true << "";
        // One trailing semicolon still makes one statement; GDID 9 matches no row.
        QTest::newRow("one statement with its semicolon") << "delete from Godown where GDID=9;" << true << "";
        // The engine's own messages for a syntax error or a missing table come through unchanged.
        QTest::newRow("misspelt") << "delet from Godown" << false << "near \"delet\": syntax error";
        QTest::newRow("missing table") << "delete from Godowns" << false << "no such table: Godowns";
        // Two statements are refused as a whole before the first runs, which is why the count at
        // the end still finds the one godown.
        QTest::newRow("two statements") << "delete from Godown where GDID=1; delete from Godown" << false
                                        << "Characters found after end of SQL statement.";
        // The console shares the program's connection: a pragma may report,
        // never change the connection or the file.
        const auto pragma = [](const char *name) {
            return QStringLiteral("PRAGMA %1 cannot be set from the console: the console shares the program's "
                                  "connection, and only reads what a pragma reports.")
                .arg(QLatin1String(name));
        };
        const auto pragmaRun = [](const char *name) {
            return QStringLiteral("PRAGMA %1 cannot be run from the console: the console shares the program's "
                                  "connection, and only reads what a pragma reports.")
                .arg(QLatin1String(name));
        };
        QTest::newRow("writable_schema") << "PRAGMA writable_schema=ON" << false << pragma("writable_schema");
        // A schema prefix, blanks round the equals sign and mixed case do not hide the name; the
        // message gives it in small letters.
        QTest::newRow("writable_schema of main, mixed case") << "pragma Main.Writable_Schema = 1" << false
                                                             << pragma("writable_schema");
        QTest::newRow("journal_mode") << "PRAGMA journal_mode=OFF" << false << pragma("journal_mode");
        QTest::newRow("synchronous") << "PRAGMA synchronous=0" << false << pragma("synchronous");
        QTest::newRow("locking_mode") << "PRAGMA locking_mode=EXCLUSIVE" << false << pragma("locking_mode");
        QTest::newRow("ignore_check_constraints") << "PRAGMA ignore_check_constraints=1" << false
                                                  << pragma("ignore_check_constraints");
        // foreign_keys is refused too, though the program itself sets it outside the console, as
        // the end of the test does.
        QTest::newRow("foreign_keys") << "PRAGMA foreign_keys=ON" << false << pragma("foreign_keys");
        QTest::newRow("schema_version") << "PRAGMA schema_version=1" << false << pragma("schema_version");
        QTest::newRow("user_version") << "PRAGMA user_version=3" << false << pragma("user_version");
        // One message for ATTACH, DETACH and VACUUM INTO, each of which reaches a database file
        // other than the program's.
        const QString attach = QStringLiteral("ATTACH, DETACH and VACUUM INTO cannot be run from the console: it "
                                              "works on the program's own database only.");
        // The file this would make is looked for after the statement.
        QTest::newRow("attach") << "ATTACH DATABASE 'console-attached.db' AS other" << false << attach;
        QTest::newRow("detach") << "DETACH DATABASE main" << false << attach;
        QTest::newRow("vacuum into") << "VACUUM INTO 'console-attached.db'" << false << attach;
        QTest::newRow("reading a pragma runs") << "PRAGMA user_version" << true << "";
        // Settings of the connection or the file, set.
        QTest::newRow("hard_heap_limit") << "PRAGMA hard_heap_limit=1000" << false << pragma("hard_heap_limit");
        // Setting 0 is refused as much as setting 1000: any value given counts as setting.
        QTest::newRow("hard_heap_limit back to none")
            << "PRAGMA hard_heap_limit=0" << false << pragma("hard_heap_limit");
        // query_only would stop the program's own saves, which the test makes afterwards.
        QTest::newRow("query_only") << "PRAGMA query_only=1" << false << pragma("query_only");
        QTest::newRow("soft_heap_limit") << "PRAGMA soft_heap_limit=1" << false << pragma("soft_heap_limit");
        QTest::newRow("cell_size_check") << "PRAGMA cell_size_check=0" << false << pragma("cell_size_check");
        // A negative value with the main prefix is still a setting.
        QTest::newRow("cache_size, negative, of main") << "PRAGMA main.cache_size=-64" << false << pragma("cache_size");
        QTest::newRow("mmap_size") << "PRAGMA mmap_size=268435456" << false << pragma("mmap_size");
        QTest::newRow("busy_timeout") << "PRAGMA busy_timeout=0" << false << pragma("busy_timeout");
        QTest::newRow("trusted_schema") << "PRAGMA trusted_schema=1" << false << pragma("trusted_schema");
        QTest::newRow("secure_delete") << "PRAGMA secure_delete=ON" << false << pragma("secure_delete");
        QTest::newRow("page_size") << "PRAGMA page_size=512" << false << pragma("page_size");
        QTest::newRow("max_page_count") << "PRAGMA max_page_count=2" << false << pragma("max_page_count");
        QTest::newRow("temp_store in brackets") << "PRAGMA temp_store(MEMORY)" << false << pragma("temp_store");
        // Pragmas that act rather than report.
        QTest::newRow("optimize") << "PRAGMA optimize" << false << pragmaRun("optimize");
        QTest::newRow("shrink_memory") << "PRAGMA shrink_memory" << false << pragmaRun("shrink_memory");
        QTest::newRow("wal_checkpoint") << "PRAGMA wal_checkpoint" << false << pragmaRun("wal_checkpoint");
        QTest::newRow("incremental_vacuum") << "PRAGMA incremental_vacuum" << false << pragmaRun("incremental_vacuum");
        QTest::newRow("case_sensitive_like")
            << "PRAGMA case_sensitive_like=1" << false << pragma("case_sensitive_like");
        QTest::newRow("unknown pragma") << "PRAGMA no_such_thing" << false << pragmaRun("no_such_thing");
        // Reports.
        QTest::newRow("table_info") << "PRAGMA table_info(Lease)" << true << "";
        QTest::newRow("table_info quoted") << "PRAGMA table_info('Godown')" << true << "";
        QTest::newRow("index_list") << "PRAGMA index_list(Purchase)" << true << "";
        // Checks that only report run.
        QTest::newRow("foreign_key_check") << "PRAGMA foreign_key_check" << true << "";
        QTest::newRow("integrity_check") << "PRAGMA integrity_check" << true << "";
        // A count limiting the report does not make it a setting.
        QTest::newRow("quick_check of at most 5 problems") << "PRAGMA quick_check(5)" << true << "";
        QTest::newRow("cache_size read") << "PRAGMA cache_size" << true << "";
        QTest::newRow("journal_mode read") << "PRAGMA journal_mode" << true << "";
        QTest::newRow("hard_heap_limit read") << "PRAGMA hard_heap_limit" << true << "";
        QTest::newRow("pragma function in a select") << "select * from pragma_table_info('Lease')" << true << "";
        // What else the engine would refuse with a bare "not authorized".
        QTest::newRow("vacuum") << "VACUUM" << false
                                << "VACUUM cannot be run from the console: it rewrites the whole database file "
                                   "while other copies of the program may be using it.";
        // load_extension is refused by name, whatever library it is given.
        QTest::newRow("load_extension") << "select load_extension('libm.so.6')" << false
                                        << "load_extension cannot be run from the console: the program loads no "
                                           "code into its database.";
        // fts3_tokenizer hands out the engine's code addresses, and given one
        // would make the engine jump there.
        const QString tokenizer = QStringLiteral("fts3_tokenizer cannot be run from the console: it hands out the "
                                                 "addresses of the database engine's code, and could point the "
                                                 "engine at any code.");
        // Refused with one argument and with two alike.
        QTest::newRow("fts3_tokenizer reading an address") << "select fts3_tokenizer('simple')" << false << tokenizer;
        QTest::newRow("fts3_tokenizer given an address")
            << "select fts3_tokenizer('simple', x'4141414141414141')" << false << tokenizer;
        // Found in capitals and nested inside another function, with a table after it.
        QTest::newRow("fts3_tokenizer in capitals, inside an expression")
            << "select length(FTS3_TOKENIZER('porter')) from Godown" << false << tokenizer;
        // Nothing is created in the temp schema, however it is written: the
        // schema is never changed at the console (schemaStaysAsItWas).
        const auto schema = [](const char *change) { return schemaRefused(QLatin1String(change)); };
        // A temp table named after a program table would stand in front of it for every
        // unqualified name; the message gives the name without its schema.
        QTest::newRow("temp table over a program table, as select")
            << "create temp table Godown as select * from main.Godown" << false << schema("CREATE TABLE Godown");
        // TEMPORARY is refused as TEMP is.
        QTest::newRow("temporary table") << "CREATE TEMPORARY TABLE Notes (x)" << false << schema("CREATE TABLE Notes");
        // The temp. prefix names the temp schema as the TEMP keyword does; the message drops the
        // prefix.
        QTest::newRow("table named into temp") << "create table temp.Godown (GDID integer)" << false
                                               << schema("CREATE TABLE Godown");
        // IF NOT EXISTS and AS SELECT do not change the refusal, and TEMP in capitals is still the
        // temp schema.
        QTest::newRow("table named into temp, as select, if not there")
            << "create table if not exists TEMP.Copy as select * from Godown" << false << schema("CREATE TABLE Copy");
        // A temp view under a program table's name.
        QTest::newRow("temp view named like a table")
            << "create temp view Godown as select 1 as GDID" << false << schema("CREATE VIEW Godown");
        QTest::newRow("view named into temp") << "create view temp.Stores as select * from Godown" << false
                                              << schema("CREATE VIEW Stores");
        // A trigger's message also names its table, without the main prefix.
        QTest::newRow("temp trigger on a program table")
            << "create temp trigger Loader after insert on main.Godown begin select load_extension('libm.so.6'); end"
            << false << schema("CREATE TRIGGER Loader ON Godown");
        QTest::newRow("trigger named into temp")
            << "create trigger temp.Wipe after insert on Godown begin delete from Godown; end" << false
            << schema("CREATE TRIGGER Wipe ON Godown");
        // An index of a temp table is refused like any other; the message names Scratch, the table
        // the test makes.
        QTest::newRow("index of a temp table") << "create index temp.ScratchX on Scratch (x)" << false
                                               << schema("CREATE INDEX ScratchX ON Scratch");
        // A virtual table's message names its module, fts3 here and fts5 next.
        QTest::newRow("fts3 table in temp") << "create virtual table temp.t using fts3(x, tokenize=simple)" << false
                                            << schema("CREATE VIRTUAL TABLE t USING fts3");
        QTest::newRow("fts5 table in temp") << "create virtual table temp.f using fts5(x)" << false
                                            << schema("CREATE VIRTUAL TABLE f USING fts5");
        // Dropping Scratch, the temp table the test itself made, is a schema change too.
        QTest::newRow("a temp table of the program's dropped") << "drop table temp.Scratch" << false
                                                               << schema("DROP TABLE Scratch");
        // The rows of a temporary table are rows like any other.
        QTest::newRow("a row of a temp table") << "insert into temp.Scratch values (1)" << true << "";
    }
    void executeStatement()
    {
        QFETCH(QString, sql);
        QFETCH(bool, ran);
        QFETCH(QString, error);
        testing_support::TempDatabase db;
        // One godown, so the count at the end shows whether any case deleted or added one.
        db.cnn().execute(QStringLiteral("insert into Godown (GDID) values (1)"));
        // A temporary table of the program's own, for the index case.
        db.cnn().execute(QStringLiteral("create temp table Scratch (x)"));
        QString got;
        bool result = false;
        // executeStatement returns whether a statement ran; refusals and the engine's errors both
        // come as DbError, whose message is compared.
        try {
            result = core::admin::executeStatement(db.cnn(), sql);
        } catch (const core::db::DbError &e) {
            got = e.message();
        }
        // Both must match: a case that ran leaves no message, a refused one returns false.
        QCOMPARE(result, ran);
        QCOMPARE(got, error);
        // Still one godown: no case that ran touched it, and the refused ones ran nothing.
        QCOMPARE(db.cnn().scalar(QStringLiteral("select count(*) from Godown")).toInt(), 1);
        // An attach would have made the file (taken away again for the next run).
        QVERIFY(!QFile::remove(QStringLiteral("console-attached.db")));
        // The program's own settings of the file stand.
        QCOMPARE(db.cnn().scalar(QStringLiteral("PRAGMA writable_schema")).toInt(), 0);
        // The file's journal mode is still delete, and its schema version the latest migration's.
        QCOMPARE(db.cnn().scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
        QCOMPARE(db.cnn().userVersion(), core::db::latestSchemaVersion());
        // Nothing refused has changed the connection: saves still go through.
        QCOMPARE(db.cnn().scalar(QStringLiteral("PRAGMA hard_heap_limit")).toLongLong(), 0);
        // query_only and cell_size_check keep their off values.
        QCOMPARE(db.cnn().scalar(QStringLiteral("PRAGMA query_only")).toInt(), 0);
        QCOMPARE(db.cnn().scalar(QStringLiteral("PRAGMA cell_size_check")).toInt(), 0);
        {
            // A save in the program's own transaction still commits after each case.
            core::db::Transaction save(db.cnn());
            db.cnn().execute(QStringLiteral("insert into Godown (GDID, GDName) values (2, 'South')"));
            db.cnn().execute(QStringLiteral("update Godown set Place = 'Hill Road' where GDID = 2"));
            save.commit();
        }
        // The update made inside the transaction took effect.
        QCOMPARE(db.cnn().scalar(QStringLiteral("select Place from main.Godown where GDID = 2")).toString(),
                 QStringLiteral("Hill Road"));
        // The temp schema holds what the program put there, nothing else.
        QCOMPARE(db.cnn().scalar(QStringLiteral("select group_concat(name) from sqlite_temp_schema")).toString(),
                 QStringLiteral("Scratch"));
        // Outside the console the program sets its own pragmas as before.
        db.cnn().execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
    }

    // Key code: the key's number, the same for A and a. Character code: the
    // typed character's own.
    void keyCodes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keyCode");
        QTest::addColumn<QString>("keyAscii");
        // Shift+A and a share the key code 65 but differ as characters, 65 and 97.
        QTest::newRow("capital A") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << "65" << "65";
        QTest::newRow("small a") << int(Qt::Key_A) << int(Qt::NoModifier) << "a" << "65" << "97";
        QTest::newRow("digit 7") << int(Qt::Key_7) << int(Qt::NoModifier) << "7" << "55" << "55";
        // The keypad's 7 has a key code of its own, 103, but types the same character, 55.
        QTest::newRow("keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier) << "7" << "103" << "55";
        // Shift+1 comes as Qt's Key_Exclam, yet the key code is the 1 key's, 49, and the character
        // '!' is 33.
        QTest::newRow("shifted 1 is the 1 key") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << "!" << "49" << "33";
        // The full stop's key code is 190 and its character 46; the key codes follow the
        // virtual-key numbers of Windows.
        QTest::newRow("full stop") << int(Qt::Key_Period) << int(Qt::NoModifier) << "." << "190" << "46";
        // A key that types nothing shows its key code and leaves the character box empty: Shift is
        // 16, Left 37, F5 116.
        QTest::newRow("Shift alone types nothing") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "" << "16" << "";
        QTest::newRow("Left arrow types nothing") << int(Qt::Key_Left) << int(Qt::NoModifier) << "" << "37" << "";
        QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier) << "" << "116" << "";
    }
    void keyCodes()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, keyCode);
        QFETCH(QString, keyAscii);
        ConsoleFixture f;
        // Text1 shows, in Text2, the key code of a key pressed in it.
        QKeyEvent down(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QApplication::sendEvent(f.box("Text1"), &down);
        QCOMPARE(f.box("Text2")->text(), keyCode);
        // A new event for Text3, which shows its character code in Text4.
        QKeyEvent typed(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QApplication::sendEvent(f.box("Text3"), &typed);
        QCOMPARE(f.box("Text4")->text(), keyAscii);
        // The keys still reach their boxes.
        QCOMPARE(f.box("Text1")->text(), text);
        // Keys that type nothing leave both boxes empty.
        QCOMPARE(f.box("Text3")->text(), text);
    }

    // The console opens empty and hidden; only the exact administrator
    // password shows it, and any other text hides it again.
    void gate()
    {
        ConsoleFixture f;
        // The statement box starts empty and the console hidden.
        QCOMPARE(f.box("Text5")->text(), QString());
        QVERIFY(!f.consoleShown());
        // A difference of case keeps it hidden.
        f.unlock(QStringLiteral("qerlo"));
        QVERIFY(!f.consoleShown());
        f.unlock();
        QVERIFY(f.consoleShown());
        // Once shown, a changed text with a trailing blank hides it again.
        f.unlock(QStringLiteral("Qerlo "));
        QVERIFY(!f.consoleShown());
        // None of the three tries raised a message.
        QVERIFY(f.messages.messages.empty());
    }

    // The window opens in the password box: a password typed at once is
    // masked there, never shown in clear in the key boxes.
    void opensInThePasswordBox()
    {
        ConsoleFixture f;
        // The password box has the focus as the window opens.
        QCOMPARE(f.focused(), QStringLiteral("TextPassword"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Qerlo"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(f.consoleShown());
        // The key boxes got nothing from what was typed, so the password does not appear there in
        // clear.
        QCOMPARE(f.box("Text1")->text(), QString());
        QCOMPARE(f.box("Text2")->text(), QString());
        QCOMPARE(f.box("TextPassword")->text(), QStringLiteral("Qerlo"));
    }

    void execute_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("godownsLeft");
        // GDID 99 matches no godown: still Completed, both godowns left.
        QTest::newRow("delete matching nothing")
            << "delete from Godown where GDID=99" << "Completed" << int(core::vbInformation) << "Executed" << 2;
        // 'north' removes the North row though written in small letters, and the blanks round the
        // statement do not matter.
        QTest::newRow("delete matching one")
            << "  delete from Godown where GDName='north'  " << "Completed" << int(core::vbInformation) << "Executed" << 1;
        QTest::newRow("misspelt statement")
            << "delet from Godown" << "near \"delet\": syntax error" << int(core::vbCritical) << "Error" << 2;
        // Refused before either delete runs, so both godowns stay.
        QTest::newRow("two statements refused")
            << "delete from Godown where GDID=1; delete from Godown" << "Characters found after end of SQL statement."
            << int(core::vbCritical) << "Error" << 2;
        // A schema refusal shows as a critical Error box like the engine's errors.
        QTest::newRow("a temp table in front of a program table")
            << "create temp table Godown as select * from main.Godown" << schemaRefused("CREATE TABLE Godown")
            << int(core::vbCritical) << "Error" << 2;
        QTest::newRow("a temp trigger on a program table")
            << "create temp trigger Loader after insert on main.Godown begin select load_extension('libm.so.6'); end"
            << schemaRefused("CREATE TRIGGER Loader ON Godown") << int(core::vbCritical) << "Error" << 2;
        QTest::newRow("a pragma set refused by name")
            << "PRAGMA hard_heap_limit=1000"
            << "PRAGMA hard_heap_limit cannot be set from the console: the console shares the program's connection, "
               "and only reads what a pragma reports."
            << int(core::vbCritical) << "Error" << 2;
    }
    void execute()
    {
        QFETCH(QString, sql);
        QFETCH(QString, text);
        QFETCH(int, style);
        QFETCH(QString, title);
        QFETCH(int, godownsLeft);
        ConsoleFixture f;
        f.unlock();
        f.run(sql);
        // Each run shows exactly one message.
        QCOMPARE(f.messages.messages.size(), size_t(1));
        QCOMPARE(f.messages.last().text, text);
        QCOMPARE(f.messages.last().style, style);
        QCOMPARE(f.messages.last().title, title);
        QCOMPARE(f.godowns(), godownsLeft);
        // The console's refusals leave the program's own saves working.
        f.messages.clear();
        // After any case, a row written at the console still completes and adds one godown.
        f.run(QStringLiteral("insert into Godown (GDID, GDName) values (7, 'East')"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Completed"));
        QCOMPARE(f.godowns(), godownsLeft + 1);
    }

    // The program keeps its own transactions: a typed BEGIN (or SAVEPOINT)
    // is refused, so that what the console runs next is written for good and
    // later saves still run in their own transaction.
    void transactionStatementsAreRefused_data()
    {
        QTest::addColumn<QString>("sql");
        // Each row hides the word behind blanks, form feeds or comments, or writes it in another
        // case; END is refused with COMMIT and RELEASE with SAVEPOINT.
        QTest::newRow("begin") << "begin";
        QTest::newRow("begin transaction after a comment") << "-- safely\n BEGIN TRANSACTION";
        QTest::newRow("savepoint") << "savepoint first";
        // A form feed counts as a blank before the word.
        QTest::newRow("form feed before begin") << "\fBEGIN";
        QTest::newRow("form feed before commit") << "\f\fcommit";
        // A block comment with no space between it and the word.
        QTest::newRow("block comment before begin") << "/* nightly */BEGIN IMMEDIATE";
        QTest::newRow("tab, return and comment before end") << "\t\r\n-- done\r\nEND";
        QTest::newRow("rollback") << "ROLLBACK TRANSACTION";
        QTest::newRow("release") << "release first";
        // Mixed case after blanks, a form feed and an empty comment, with a trailing semicolon.
        QTest::newRow("mixed case after a form feed and an empty comment") << " \f/**/ bEgIn EXCLUSIVE ;";
    }
    void transactionStatementsAreRefused()
    {
        QFETCH(QString, sql);
        ConsoleFixture f;
        f.unlock();
        f.run(sql);
        QCOMPARE(f.messages.messages.size(), size_t(1));
        // Every form is refused with the one message, as a critical Error box.
        QCOMPARE(f.messages.last().style, int(core::vbCritical));
        QCOMPARE(f.messages.last().title, QStringLiteral("Error"));
        QCOMPARE(f.messages.last().text, QStringLiteral("BEGIN, COMMIT, ROLLBACK and SAVEPOINT cannot be run as "
                                                        "statements: the program keeps its own transactions."));
        // The refused statement left no transaction open.
        QVERIFY(!f.cnn().inTransaction());

        f.messages.clear();
        // A console delete then writes at once, and a program save follows in its own transaction.
        f.run(QStringLiteral("delete from Godown where GDID=1"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Completed"));
        {
            core::db::Transaction save(f.cnn());
            f.cnn().execute(QStringLiteral("delete from Godown where GDID=2"));
            save.commit();
        }
        // Opened afresh, the database holds both deletions.
        const QString file = f.cnn().path();
        // Closing and opening the file again shows both deletions reached it, not a transaction
        // left open.
        f.cnn().close();
        f.cnn().open(file);
        QCOMPARE(f.godowns(), 0);
    }

    void blankStatementDoesNothing()
    {
        ConsoleFixture f;
        f.unlock();
        f.run(QStringLiteral("   "));
        // Show in Grid (Command5) with the same blank text.
        f.click("Command5");
        QVERIFY(f.messages.messages.empty());
        // No list window was loaded.
        QVERIFY(!WindowRegistry::instance().loaded(QStringLiteral("frmGrid")));
    }

    // Show in Grid lists the rows under their column names; while the list
    // stays open a further Show in Grid leaves it as it is.
    void showInGrid()
    {
        ConsoleFixture f;
        f.unlock();
        // The blanks round the statement are not kept in what GridSQL holds.
        f.box("Text5")->setText(QStringLiteral(" select GDID, GDName as Name, Place from Godown order by GDID "));
        f.click("Command5");
        // Show in Grid loaded the list window and showed it.
        QWidget *list = WindowRegistry::instance().loaded(QStringLiteral("frmGrid"));
        QVERIFY(list);
        QVERIFY(list->isVisible());
        auto *grid = list->findChild<core::FlexGrid *>(QStringLiteral("GRD"));
        // Three rows: the header and the two godowns.
        QCOMPARE(grid->rows(), 3);
        // The headers sit in columns 1 to 3, column 0 being the S.NO column; the alias Name stands
        // for GDName.
        const QStringList header{grid->textMatrix(0, 1), grid->textMatrix(0, 2), grid->textMatrix(0, 3)};
        QCOMPARE(header, (QStringList{"GDID", "Name", "Place"}));
        QCOMPARE(grid->textMatrix(1, 2), QStringLiteral("North"));
        // Row 2 is the second godown.
        QCOMPARE(grid->textMatrix(2, 1), QStringLiteral("2"));
        QCOMPARE(grid->textMatrix(2, 3), QStringLiteral("0")); // an empty value shows 0
        // The statement the list ran, without its surrounding blanks.
        QCOMPARE(core::ui::GridSQL(), QStringLiteral("select GDID, GDName as Name, Place from Godown order by GDID"));
        // Both windows go to keepScreen with their names and sizes.
        testing_support::keepScreen(f.window(), "frmSetting", {1000, 700});
        testing_support::keepScreen(list, "frmGrid", {900, 560});

        f.box("Text5")->setText(QStringLiteral("select GDName from Godown"));
        f.click("Command5");
        // The same list window is still loaded, and its header still reads Name: the new statement
        // was not listed.
        QCOMPARE(WindowRegistry::instance().loaded(QStringLiteral("frmGrid")), list);
        QCOMPARE(grid->textMatrix(0, 2), QStringLiteral("Name"));

        // Closed and shown again, it lists the new statement.
        QTest::mouseClick(list->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        // The list's Command1 unloaded it.
        QVERIFY(!WindowRegistry::instance().loaded(QStringLiteral("frmGrid")));
        f.click("Command5");
        list = WindowRegistry::instance().loaded(QStringLiteral("frmGrid"));
        QVERIFY(list);
        // A new list window shows the second statement's GDName header.
        QCOMPARE(list->findChild<core::FlexGrid *>(QStringLiteral("GRD"))->textMatrix(0, 1), QStringLiteral("GDName"));
        QVERIFY(f.messages.messages.empty());
    }

    // A statement the list cannot run is reported; the list opens empty and
    // can be closed.
    void listOfFailingStatement()
    {
        ConsoleFixture f;
        f.unlock();
        f.box("Text5")->setText(QStringLiteral("select * from Nowhere"));
        f.click("Command5");
        QCOMPARE(f.messages.messages.size(), size_t(1));
        // The engine's message, shown as a critical box.
        QCOMPARE(f.messages.last().text, QStringLiteral("no such table: Nowhere"));
        QCOMPARE(f.messages.last().style, int(core::vbCritical));
        QWidget *list = WindowRegistry::instance().loaded(QStringLiteral("frmGrid"));
        QVERIFY(list);
        auto *grid = list->findChild<core::FlexGrid *>(QStringLiteral("GRD"));
        // The list still has its header, with the S.NO column, and no rows.
        QCOMPARE(grid->textMatrix(0, 0), QStringLiteral("S.NO"));
        // The empty list still closes with its Command1.
        QTest::mouseClick(list->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY(!WindowRegistry::instance().loaded(QStringLiteral("frmGrid")));
    }

    // What the console refuses, the list refuses too.
    void listRefusesWhatTheConsoleRefuses()
    {
        ConsoleFixture f;
        f.unlock();
        f.box("Text5")->setText(QStringLiteral("PRAGMA writable_schema=ON"));
        f.click("Command5");
        // One message, the same text Execute gives.
        QCOMPARE(f.messages.messages.size(), size_t(1));
        QCOMPARE(f.messages.last().text,
                 QStringLiteral("PRAGMA writable_schema cannot be set from the console: the "
                                "console shares the program's connection, and only reads "
                                "what a pragma reports."));
        // writable_schema is still off.
        QCOMPARE(f.cnn().scalar(QStringLiteral("PRAGMA writable_schema")).toInt(), 0);
    }

    // A statement without end shows the running window; its Cancel stops the
    // statement, undoes what it was writing, and leaves the console usable.
    void endlessStatementIsCancelled_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sql");
        // A recursive query with no end condition: it counts up without stopping.
        const QString endless = QStringLiteral("with recursive c(x) as (select 1 union all select x+1 from c) ");
        QTest::newRow("select executed") << "Command2" << endless + "select x from c";
        // The insert would go on adding godowns from GDID 101 upward until cancelled; the count at
        // the end shows none were kept.
        QTest::newRow("insert executed")
            << "Command2" << "insert into Godown (GDID) " + endless + "select x + 100 from c";
        // x < 0 never holds, so the list waits for a first row that never comes.
        QTest::newRow("list whose first row never comes") << "Command5" << endless + "select x from c where x < 0";
    }
    void endlessStatementIsCancelled()
    {
        QFETCH(QString, button);
        QFETCH(QString, sql);
        ConsoleFixture f;
        f.unlock();
        QStringList shown;
        // The hook receives the running window as it shows; it checks the window is visible, modal
        // for the whole application and has a Cancel button.
        core::ui::setRunningWindowHook([&](QWidget *window) {
            shown << window->objectName();
            QVERIFY(window->isVisible());
            QCOMPARE(window->windowModality(), Qt::ApplicationModal);
            auto *cancel = window->findChild<QPushButton *>(QStringLiteral("cmdCancel"));
            QVERIFY(cancel);
            testing_support::keepScreen(window, "frmRunning", {320, 100});
            // Cancel is clicked 200 ms later, while the statement runs; with the button as the
            // timer's context, the call is dropped if the button is gone first.
            QTimer::singleShot(200, cancel, [cancel] { cancel->click(); });
        });
        {
            // The guard bounds the wait for the click to return to 30 seconds, naming what went
            // wrong.
            const testing_support::Watchdog guard(std::chrono::seconds(30), "an endless statement was not cancelled");
            f.box("Text5")->setText(sql);
            f.click(button.toLatin1().constData());
        }
        // An empty hook, so later tests do not have their running windows cancelled.
        core::ui::setRunningWindowHook({});
        // Exactly one running window was shown.
        QCOMPARE(shown, QStringList{QStringLiteral("frmRunning")});
        // One critical message saying the statement was cancelled and its changes dropped.
        QCOMPARE(f.messages.messages.size(), size_t(1));
        QCOMPARE(f.messages.last().text,
                 QStringLiteral("The statement was cancelled; nothing it was changing has been kept."));
        QCOMPARE(f.messages.last().style, int(core::vbCritical));
        // No running window is left visible.
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY(top->objectName() != QLatin1String("frmRunning") || !top->isVisible());
        // Still two godowns and no transaction: what the insert wrote was undone.
        QCOMPARE(f.godowns(), 2);
        QVERIFY(!f.cnn().inTransaction());
        f.messages.clear();
        // The console runs statements as before.
        f.run(QStringLiteral("delete from Godown where GDID=1"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Completed"));
        QCOMPARE(f.godowns(), 1);
    }

    // The list stops at its row limit and says so, whatever the statement
    // still has: memory stays bounded.
    void listStopsAtItsRowLimit_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("told");
        const QString endless = QStringLiteral("with recursive c(x) as (select 1 union all select x+1 from c) ");
        // An endless list and one of 2,501 rows are cut and told; exactly 2,500 fits and says
        // nothing.
        QTest::newRow("endless") << endless + "select x from c" << true;
        QTest::newRow("one row more than the limit") << endless + "select x from c limit 2501" << true;
        QTest::newRow("exactly the limit") << endless + "select x from c limit 2500" << false;
    }
    void listStopsAtItsRowLimit()
    {
        QFETCH(QString, sql);
        QFETCH(bool, told);
        // The limit is 2,500 for this test and is put back when the test ends, even when a check
        // fails half way.
        struct Limit
        {
            Limit() { core::ui::listRowLimit() = 2500; }
            ~Limit() { core::ui::listRowLimit() = core::ui::kListRowLimit; }
        } limit;
        ConsoleFixture f;
        f.unlock();
        f.box("Text5")->setText(sql);
        f.click("Command5");
        auto *grid = WindowRegistry::instance().loaded(QStringLiteral("frmGrid"))->findChild<core::FlexGrid *>(
            QStringLiteral("GRD"));
        // The list fetches in the background; wait up to 10 seconds for it to finish.
        QTRY_VERIFY_WITH_TIMEOUT(!grid->gridModel()->fetching(), 10000);
        // Pending events carry the last fetched rows into the grid.
        QCoreApplication::processEvents();
        // 2,501 grid rows in each case: the header and 2,500 rows.
        QCOMPARE(grid->rows(), 2501);
        // The last row holds x = 2500.
        QCOMPARE(grid->textMatrix(2500, 1), QStringLiteral("2500"));
        // Said on the list's own note line, never in a box.
        QVERIFY(f.messages.messages.empty());
        // The note gives the limit with its thousands separator.
        QCOMPARE(grid->note(), told ? QStringLiteral("The list shows the first 2,500 rows only; the statement has more.")
                                    : QString());
    }

    // Rows that take much memory stop the list at its memory limit, with the
    // row limit's message; closed, the list lets its rows go.
    void listStopsAtItsMemoryLimit()
    {
        const SmallMemoryLimits limit;
        ConsoleFixture f;
        f.unlock();
        // Rows of about 100 KB each, weighed whole though the list keeps only
        // the beginning of each picture: the first opens a 1 MiB block, the
        // eleventh would take the rows past the 2 MiB.
        f.box("Text5")->setText(QStringLiteral("with recursive c(x) as (select 1 union all select x+1 from c) "
                                               "select x, zeroblob(100000) as Picture from c"));
        f.click("Command5");
        QWidget *list = WindowRegistry::instance().loaded(QStringLiteral("frmGrid"));
        auto *grid = list->findChild<core::FlexGrid *>(QStringLiteral("GRD"));
        QTRY_VERIFY_WITH_TIMEOUT(!grid->gridModel()->fetching(), 10000);
        QCoreApplication::processEvents();
        // 11 grid rows: the header and the ten rows that fit.
        QCOMPARE(grid->rows(), 11);
        // Row 10 is x = 10, the last that fit.
        QCOMPARE(grid->textMatrix(10, 1), QStringLiteral("10"));
        // The picture cell shows its beginning, an ellipsis and the value's whole size.
        QVERIFY(grid->textMatrix(10, 2).endsWith(QStringLiteral("\u2026 (100,000 bytes)")));
        QVERIFY(f.messages.messages.empty());
        // The note names 10 rows, the count the memory let through, not the row limit.
        QCOMPARE(grid->note(), QStringLiteral("The list shows the first 10 rows only; the statement has more."));

        // A guarded pointer to the list's rows turns null once the model is deleted.
        const QPointer<core::GridModel> rows(grid->gridModel());
        QTest::mouseClick(list->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        // Deferred deletions wait for the event loop; sending them now frees the closed list's
        // objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Null: the model, and the rows it held, are gone.
        QVERIFY(rows.isNull());
    }

    // One value longer than the list's memory limit: the list says so at
    // once, showing no rows, and the console goes on. A long value within the
    // limit lists its beginning and its length, and the list closes at once.
    void listOfOneHugeValue_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("message");
        // hex of 2,000,000 bytes is 4,000,000 characters, past the 2 MiB a list may hold, so only
        // the header row stays.
        QTest::newRow("beyond the limit") << "select hex(zeroblob(2000000)) as Big" << 1 << ""
                                          << "The list shows no rows: the first row alone takes more memory than a "
                                             "list may hold.";
        // hex of 500,000 zero bytes is 1,000,000 zeros: the cell shows the first 1,000, an
        // ellipsis and the whole count.
        QTest::newRow("within the limit") << "select hex(zeroblob(500000)) as Big" << 2
                                          << QString(1000, u'0') + QStringLiteral("\u2026 (1,000,000 characters)")
                                          << "";
    }
    void listOfOneHugeValue()
    {
        QFETCH(QString, sql);
        QFETCH(int, rows);
        QFETCH(QString, cell);
        QFETCH(QString, message);
        const SmallMemoryLimits limit;
        ConsoleFixture f;
        f.unlock();
        f.box("Text5")->setText(sql);
        f.click("Command5");
        QWidget *list = WindowRegistry::instance().loaded(QStringLiteral("frmGrid"));
        auto *grid = list->findChild<core::FlexGrid *>(QStringLiteral("GRD"));
        QTRY_VERIFY_WITH_TIMEOUT(!grid->gridModel()->fetching(), 10000);
        QCoreApplication::processEvents();
        // 1 row for the header alone, 2 with the one listed row.
        QCOMPARE(grid->rows(), rows);
        QCOMPARE(grid->textMatrix(0, 1), QStringLiteral("Big"));
        QCOMPARE(grid->textMatrix(1, 1), cell);
        QVERIFY(f.messages.messages.empty());
        // The note tells why no rows show, or is empty when the value fitted.
        QCOMPARE(grid->note(), message);
        QTest::mouseClick(list->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        // Closing unloads the list at once.
        QVERIFY(!WindowRegistry::instance().loaded(QStringLiteral("frmGrid")));
        f.messages.clear();
        f.run(QStringLiteral("delete from Godown where GDID=1"));
        // The console still runs statements.
        QCOMPARE(f.messages.last().text, QStringLiteral("Completed"));
    }

    // The pair that would have the engine jump to an address typed in: both
    // refused by name (the full-text table by the rule of the schema), and a
    // full-text table made afterwards works with the engine's own tokenizer.
    void tokenizerPairIsRefused()
    {
        ConsoleFixture f;
        f.unlock();
        // The tokenizer call is refused by name, the fts3 table in temp by the schema rule.
        f.run(QStringLiteral("select fts3_tokenizer('simple', x'4141414141414141')"));
        f.run(QStringLiteral("create virtual table temp.t using fts3(x, tokenize=simple)"));
        // One message for each.
        QCOMPARE(f.messages.messages.size(), size_t(2));
        QCOMPARE(f.messages.messages[0].text,
                 QStringLiteral("fts3_tokenizer cannot be run from the console: it hands out the addresses of the "
                                "database engine's code, and could point the engine at any code."));
        QCOMPARE(f.messages.messages[1].text, schemaRefused(QStringLiteral("CREATE VIRTUAL TABLE t USING fts3")));
        for (const auto &message : f.messages.messages) {
            // Both as critical Error boxes.
            QCOMPARE(message.style, int(core::vbCritical));
            QCOMPARE(message.title, QStringLiteral("Error"));
        }
        // The table as an older file may hold it, its rows written at the console.
        f.cnn().execute(QStringLiteral("create virtual table Words using fts3(x, tokenize=simple)"));
        f.messages.clear();
        // A row written at the console into the full-text table already in the file completes.
        f.run(QStringLiteral("insert into Words values ('North Store')"));
        QCOMPARE(f.messages.messages.size(), size_t(1));
        QCOMPARE(f.messages.last().text, QStringLiteral("Completed"));
        // The simple tokenizer splits 'North Store' into words and matches 'store' without regard
        // to case.
        QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from Words where x match 'store'")).toInt(), 1);
    }

    // A statement that needs more memory than the console allows is stopped
    // at once with a message, whichever button ran it; nothing it was
    // changing is kept, and the program's own statements run as before.
    void statementBeyondItsMemoryIsRefused_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("small");
        QTest::addColumn<QString>("message");
        // The bound as it stands by default: 256 MB.
        const QString asSet = QStringLiteral("The statement needs more memory than the console allows (256 MB while "
                                             "it runs). It was stopped, and nothing it was changing has been kept.");
        // The bound with SmallMemoryLimits in force: 16 MB.
        const QString small = QStringLiteral("The statement needs more memory than the console allows (16 MB while "
                                             "it runs). It was stopped, and nothing it was changing has been kept.");
        // Four values of 999,999,999 characters each, close to four billion together, each alone
        // past the 16 MiB bound.
        const QString fourBillions = QStringLiteral(
            "select length(printf('%.*c', 999999999, 'x')), length(printf('%.*c', 999999999, 'y')), "
            "length(printf('%.*c', 999999999, 'z')), length(printf('%.*c', 999999999, 'w'))");
        // A character repeated past the bound is refused by printf()'s guard,
        // before the text is made (printfGuardReadsItsArguments).
        const QString billion = repeatRefused(999999999, 16);
        // Every row given the billion message sets small, so the message names 16 MB.
        QTest::newRow("four values of a billion characters, executed") << "Command2" << fourBillions << true
                                                                       << billion;
        QTest::newRow("four values of a billion characters, listed") << "Command5" << fourBillions << true
                                                                     << billion;
        // The ! flag with a negative precision, under format(); the count is named without its
        // sign.
        QTest::newRow("a billion characters by a negative precision, under another name")
            << "Command2" << "select format('%s%!.*c', 'a', -999999999, 'x')" << true << billion;
        // One allocation past the bound fails at once, with the bound as set.
        const QString hexOfBlob = QStringLiteral("select hex(zeroblob(300000000))");
        // hex of 300,000,000 bytes would be 600,000,000 characters, past 256 MB in one allocation.
        QTest::newRow("600 million characters, listed") << "Command5" << hexOfBlob << false << asSet;
        QTest::newRow("600 million characters, executed") << "Command2" << hexOfBlob << false << asSet;
        // A 300,000,000-byte zero blob alone is past the 256 MB.
        QTest::newRow("a zero blob listed") << "Command5" << "select 1, zeroblob(300000000)" << false << asSet;
        // 2,000,000,000 bytes is past the bound and past the engine's longest value; the console's
        // own message is the one shown.
        QTest::newRow("a zero blob longer than the engine takes")
            << "Command2" << "select zeroblob(2000000000)" << false << asSet;
        // A written value of a billion characters is refused the same way, and GDName stays as it
        // was.
        QTest::newRow("a value written beyond the memory")
            << "Command2" << "update Godown set GDName = printf('%.*c', 999999999, 'x')" << true << billion;
        // Each value within the bound, all of them together beyond it.
        QString many = QStringLiteral("select 1");
        // Eight values of 3,000,000 characters: each is within the 16,777,216 bytes, so printf's
        // guard lets it through, but together they come to 24,000,000 and the engine's bound stops
        // the statement with the general message.
        for (int i = 0; i < 8; ++i)
            many += QStringLiteral(", printf('%.*c', 3000000, 'x')");
        QTest::newRow("values together beyond the memory, executed") << "Command2" << many << true << small;
        QTest::newRow("values together beyond the memory, listed") << "Command5" << many << true << small;
    }
    void statementBeyondItsMemoryIsRefused()
    {
        QFETCH(QString, button);
        QFETCH(QString, sql);
        QFETCH(bool, small);
        QFETCH(QString, message);
        // The small limits only for rows that ask for them, kept to the end of the test.
        std::optional<SmallMemoryLimits> limits;
        if (small)
            limits.emplace();
        ConsoleFixture f;
        f.unlock();
        {
            // The guard bounds the run to 60 seconds; the pending events let what the click left
            // queued finish before the guard ends.
            const testing_support::Watchdog guard(std::chrono::seconds(60), "a statement beyond its memory ran on");
            f.box("Text5")->setText(sql);
            f.click(button.toLatin1().constData());
            QCoreApplication::processEvents();
        }
        // One critical message, the one the row expects.
        QCOMPARE(f.messages.messages.size(), size_t(1));
        QCOMPARE(f.messages.last().text, message);
        QCOMPARE(f.messages.last().style, int(core::vbCritical));
        // Close the list if Show in Grid opened one.
        if (QWidget *list = WindowRegistry::instance().loaded(QStringLiteral("frmGrid")))
            QTest::mouseClick(list->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        // Nothing changed; the engine's bounds are what they were.
        QCOMPARE(f.cnn().scalar(QStringLiteral("select group_concat(GDName) from Godown")).toString(),
                 QStringLiteral("North,South"));
        // No heap limit, hard or soft, stays on the connection after the statement.
        QCOMPARE(f.cnn().scalar(QStringLiteral("PRAGMA hard_heap_limit")).toLongLong(), 0);
        QCOMPARE(f.cnn().scalar(QStringLiteral("PRAGMA soft_heap_limit")).toLongLong(), 0);
        // A save writes, and the console goes on.
        {
            // A program save still writes in its own transaction.
            core::db::Transaction save(f.cnn());
            f.cnn().execute(QStringLiteral("insert into Godown (GDID, GDName) values (3, 'East')"));
            save.commit();
        }
        // North, South and East.
        QCOMPARE(f.godowns(), 3);
        f.messages.clear();
        f.run(QStringLiteral("delete from Godown where GDID=1"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Completed"));
        // The console delete removed GDID 1.
        QCOMPARE(f.godowns(), 2);
    }

    // A long value within the bound runs, executed and listed; the program's
    // own statements are not bound by it.
    void longValueWithinTheBoundRuns()
    {
        const SmallMemoryLimits limits;
        ConsoleFixture f;
        f.unlock();
        // 4,000,000 characters are within the 16 MiB bound and are written.
        f.run(QStringLiteral("update Godown set Place = printf('%.*c', 4000000, 'x') where GDID = 2"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Completed"));
        // Listed: the stored length, the length of hex of 1,500,000 bytes (3,000,000), and printf
        // conversions where %05d pads 42 to 00042, %-3s pads a to three places, %.2f rounds
        // 3.14159 to 3.14, %.3c repeats y three times and %q doubles the text's single quote.
        f.box("Text5")->setText(QStringLiteral("select length(Place) as Chars, length(hex(zeroblob(1500000))) as Hex, "
                                               "printf('%05d|%-3s|%.2f|%.3c|%q', 42, 'a', 3.14159, 'y', 'O''Neil') "
                                               "as Printed from Godown where GDID = 2"));
        f.click("Command5");
        auto *grid = WindowRegistry::instance().loaded(QStringLiteral("frmGrid"))->findChild<core::FlexGrid *>(
            QStringLiteral("GRD"));
        // The header and one row.
        QCOMPARE(grid->rows(), 2);
        // The stored Place is 4,000,000 characters long.
        QCOMPARE(grid->textMatrix(1, 1), QStringLiteral("4000000"));
        QCOMPARE(grid->textMatrix(1, 2), QStringLiteral("3000000"));
        QCOMPARE(grid->textMatrix(1, 3), QStringLiteral("00042|a  |3.14|yyy|O''Neil"));
        // Only the update's Completed: the list raised no message.
        QCOMPARE(f.messages.messages.size(), size_t(1));
        // The program's own statement, through scalar, makes 40,000,000 characters, past the
        // console's bound.
        QCOMPARE(f.cnn().scalar(QStringLiteral("select length(printf('%.*c', 40000000, 'x'))")).toInt(), 40000000);
    }

    // The objects the program keeps for itself are refused by name, however
    // the statement reaches them; the rows of the business tables stay the
    // administrator's. After each, a lease saved is found by the sold-unit
    // search by a piece of its chassis and of its engine number.
    void programObjectsStayThePrograms_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("leaseAfter");
        // The refusal for an object the program keeps, naming it and what it is kept for.
        const auto refused = [](const char *object, const char *keptFor) {
            return QStringLiteral("%1 is kept by the program for %2: the console may read it, but cannot drop, "
                                  "change or write it, nor make anything of its name or on it.")
                .arg(QLatin1String(object), QLatin1String(keptFor));
        };
        const auto schema = [](const char *change) { return schemaRefused(QLatin1String(change)); };
        // The purposes the messages name.
        const char *const soldUnits = "the sold-unit search by chassis or engine number";
        const char *const counter = "the unit numbers it hands out, so that no number is given twice";
        // Dropping one of the program's triggers is refused, naming the trigger and its purpose.
        QTest::newRow("drop trigger") << "drop trigger SoldUnitNumbers_Lease_insert"
                                      << refused("SoldUnitNumbers_Lease_insert", soldUnits) << true;
        // Small letters, IF EXISTS and the main prefix still find the trigger; the message spells
        // its name as the program does.
        QTest::newRow("drop trigger of main, small letters, if there")
            << "DROP TRIGGER IF EXISTS main.soldunitnumbers_purchase_update"
            << refused("SoldUnitNumbers_Purchase_update", soldUnits) << true;
        // Made, changed or dropped: the schema stays as it is, whoever's the
        // object (schemaStaysAsItWas).
        QTest::newRow("drop the index") << "drop table SoldUnitNumbers" << schema("DROP TABLE SoldUnitNumbers")
                                        << true;
        // The tables the index is kept in are dropped no more than the index itself.
        QTest::newRow("drop a table the index is kept in")
            << "drop table SoldUnitNumbers_content" << schema("DROP TABLE SoldUnitNumbers_content") << true;
        QTest::newRow("rename the index") << "alter table SoldUnitNumbers rename to Numbers"
                                          << schema("ALTER TABLE SoldUnitNumbers") << true;
        // Writing the index's rows is refused by name, not by the schema rule.
        QTest::newRow("insert into the index")
            << "insert into SoldUnitNumbers (rowid, ChassisNo, EngineNo) values (5, 'CH100', 'EN100')"
            << refused("SoldUnitNumbers", soldUnits) << true;
        // Inserting 'delete-all' into the column named after the table is the full-text table's
        // command to empty it; it is refused as any write is.
        QTest::newRow("empty the index by its command")
            << "insert into SoldUnitNumbers (SoldUnitNumbers) values ('delete-all')"
            << refused("SoldUnitNumbers", soldUnits) << true;
        QTest::newRow("update the index") << "update SoldUnitNumbers set ChassisNo = 'none'"
                                          << refused("SoldUnitNumbers", soldUnits) << true;
        QTest::newRow("delete from the index")
            << "delete from SoldUnitNumbers" << refused("SoldUnitNumbers", soldUnits) << true;
        // The engine's own refusals, met before the console's.
        QTest::newRow("write a table the index is kept in")
            << "delete from SoldUnitNumbers_data" << "table SoldUnitNumbers_data may not be modified" << true;
        // The engine finds the name taken before the console judges the statement.
        QTest::newRow("a trigger of the same name")
            << "create trigger SoldUnitNumbers_Lease_insert after insert on Godown begin select 1; end"
            << "trigger SoldUnitNumbers_Lease_insert already exists" << true;
        // A view named like a program trigger falls to the schema rule.
        QTest::newRow("a view of a trigger's name")
            << "create view SoldUnitNumbers_Lease_delete as select 1" << schema("CREATE VIEW SoldUnitNumbers_Lease_delete")
            << true;
        QTest::newRow("drop the unit counter") << "drop table UnitNumber" << schema("DROP TABLE UnitNumber") << true;
        // Setting the counter back would let unit numbers already handed out come again.
        QTest::newRow("set the unit counter back")
            << "update UnitNumber set LastPDID = 0" << refused("UnitNumber", counter) << true;
        QTest::newRow("a trigger on the unit counter")
            << "create trigger Watch after update on UnitNumber begin select 1; end"
            << schema("CREATE TRIGGER Watch ON UnitNumber") << true;
        QTest::newRow("an index on the unit counter")
            << "create index ix_Watch on UnitNumber (LastPDID)" << schema("CREATE INDEX ix_Watch ON UnitNumber") << true;
        QTest::newRow("drop the stock view") << "drop view ProductInfoAll" << schema("DROP VIEW ProductInfoAll") << true;
        // Allowed.
        QTest::newRow("read the index") << "select count(*) from SoldUnitNumbers where SoldUnitNumbers match 'H10'"
                                        << "Completed" << true;
        // The business tables' rows stay writable at the console.
        QTest::newRow("a business table written") << "insert into Godown (GDID, GDName) values (5, 'East')"
                                                  << "Completed" << true;
        // A business table is not dropped either: the program's triggers on
        // it would go with it.
        QTest::newRow("a business table dropped") << "drop table SaleDetail" << schema("DROP TABLE SaleDetail") << true;
    }
    void programObjectsStayThePrograms()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QFETCH(bool, leaseAfter);
        ConsoleFixture f;
        // Units, customer and guarantor are in place before the statement, for the lease saved
        // afterwards.
        addUnitsToLease(f.cnn());
        f.unlock();
        f.run(sql);
        QCOMPARE(f.messages.messages.size(), size_t(1));
        QCOMPARE(f.messages.last().text, message);
        // A refusal must name one of the objects concerned and show as a critical Error box.
        if (message != QLatin1String("Completed")) {
            // Refused by name.
            QVERIFY(message.contains(QLatin1String("SoldUnitNumbers")) || message.contains(QLatin1String("UnitNumber"))
                    || message.contains(QLatin1String("ProductInfoAll")) || message.contains(QLatin1String("SaleDetail")));
            QCOMPARE(f.messages.last().style, int(core::vbCritical));
            QCOMPARE(f.messages.last().title, QStringLiteral("Error"));
        }
        // What the program keeps stands: its triggers index a lease saved.
        QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from sqlite_schema where type = 'trigger' and "
                                               "name like 'SoldUnitNumbers%'"))
                     .toInt(),
                 12);
        // The unit counter keeps its single row.
        QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from UnitNumber")).toInt(), 1);
        // Every row sets leaseAfter, so the lease check runs after each.
        if (!leaseAfter)
            return;
        // A lease of unit 100, saved the program's way.
        saveLeaseOfUnit100(f.cnn());
        // H100 is a piece of CH100, N100 of EN100.
        QCOMPARE(soldUnitsFound(f.cnn(), leasing::ByChassisNo, QStringLiteral("H100")), 1);
        QCOMPARE(soldUnitsFound(f.cnn(), leasing::ByEngineNo, QStringLiteral("N100")), 1);
        // H10 is also a piece of CH101 to CH103, yet finds one sale: only unit 100 is leased.
        QCOMPARE(soldUnitsFound(f.cnn(), leasing::ByChassisNo, QStringLiteral("H10")), 1);
    }

    // A lease typed at the console is indexed by the program's own trigger.
    // A trigger that is not the program's cannot write the index either: a
    // database from before the console refused triggers may hold one, made
    // at its console; whoever's statement fires it is refused naming it,
    // until it is dropped at the console.
    void triggersWritingTheIndex()
    {
        ConsoleFixture f;
        addUnitsToLease(f.cnn());
        f.unlock();
        // A lease of unit 103, written at the console rather than through the lease save.
        f.run(QStringLiteral("insert into Lease (LID, Ldate, CID, GID, PDID, PID, Act) "
                             "values (7, '2021-02-10', 1, 1, 103, 10, 1)"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Completed"));
        // The program's trigger on Lease indexed CH103.
        QCOMPARE(soldUnitsFound(f.cnn(), leasing::ByChassisNo, QStringLiteral("H103")), 1);

        // The trigger as the older database holds it: made outside the
        // console's rules, which now refuse it.
        f.cnn().execute(
            QStringLiteral("create trigger Wipe after insert on Lease begin delete from SoldUnitNumbers; end"));
        // The refusal names the trigger and the index, and says how to go on.
        const QString refused = QStringLiteral(
            "The trigger Wipe writes into SoldUnitNumbers, which the program keeps for the sold-unit search by "
            "chassis or engine number: only the program's own statements write it. Drop the trigger from the "
            "console to go on.");
        f.messages.clear();
        f.run(QStringLiteral("insert into Lease (LID, Ldate, CID, GID, PDID, PID, Act) "
                             "values (8, '2021-02-10', 1, 1, 102, 10, 1)"));
        // The console insert fires Wipe and is refused with that message.
        QCOMPARE(f.messages.last().text, refused);
        QString saveRefused;
        try {
            // The program's own save meets the same refusal, as a DbError.
            saveLeaseOfUnit100(f.cnn());
        } catch (const core::db::DbError &e) {
            saveRefused = e.message();
        }
        QCOMPARE(saveRefused, refused);
        // Only lease 7: neither refused lease was written.
        QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from Lease")).toInt(), 1);
        // CH103 is still found: Wipe emptied nothing.
        QCOMPARE(soldUnitsFound(f.cnn(), leasing::ByChassisNo, QStringLiteral("H103")), 1);

        f.messages.clear();
        f.run(QStringLiteral("drop trigger Wipe"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Completed"));
        // With Wipe dropped, the same save goes through, and both units are found.
        saveLeaseOfUnit100(f.cnn());
        QCOMPARE(soldUnitsFound(f.cnn(), leasing::ByChassisNo, QStringLiteral("H100")), 1);
        QCOMPARE(soldUnitsFound(f.cnn(), leasing::ByChassisNo, QStringLiteral("H103")), 1);
    }

    // No trigger is made at the console, however it is written: a trigger
    // runs later inside the program's own saves, beyond the console's bound
    // and Cancel. The program's saves then run only their own statements.
    void triggersAreRefused_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("change");
        // The body every row appends.
        const QString body = QStringLiteral(" begin select 1; end");
        const QString mine = QStringLiteral("CREATE TRIGGER Mine ON Godown");
        QTest::newRow("small letters") << "Command2" << "create trigger Mine after insert on Godown" + body << mine;
        // The trigger's name stays as typed, in capitals, while the table is spelt as the program
        // spells it.
        QTest::newRow("capitals") << "Command2" << "CREATE TRIGGER MINE AFTER INSERT ON GODOWN BEGIN SELECT 1; END"
                                  << "CREATE TRIGGER MINE ON Godown";
        QTest::newRow("if not exists, mixed case")
            << "Command2" << "Create Trigger If Not Exists Mine After Insert On Godown" + body << mine;
        QTest::newRow("after a line comment") << "Command2" << "-- tidy up\ncreate trigger Mine after insert on Godown"
                                                                  + body << mine;
        QTest::newRow("after a block comment and blanks")
            << "Command2" << " \t/* nightly */ create/**/trigger Mine after insert on Godown" + body << mine;
        // A quoted name is given without its quotes, its blank kept.
        QTest::newRow("name in double quotes") << "Command2" << "create trigger \"My Trigger\" after insert on Godown"
                                                                   + body << "CREATE TRIGGER My Trigger ON Godown";
        QTest::newRow("name in brackets, table quoted")
            << "Command2" << "create trigger [Mine] after insert on \"Godown\"" + body << mine;
        // Back quotes and the main prefix go from the name and from the table.
        QTest::newRow("name in back quotes, of main") << "Command2" << "create trigger main.`Mine` after insert on "
                                                                       "main.Godown" + body << mine;
        // TEMP, TEMPORARY and the temp. prefix change nothing: the message is the same.
        QTest::newRow("temp") << "Command2" << "create temp trigger Mine after insert on Godown" + body << mine;
        QTest::newRow("temporary, if not exists")
            << "Command2" << "CREATE TEMPORARY TRIGGER IF NOT EXISTS Mine AFTER INSERT ON Godown" + body << mine;
        QTest::newRow("named into temp") << "Command2" << "create trigger temp.Mine after insert on Godown" + body
                                         << mine;
        // FOR EACH ROW and WHEN do not change the refusal; the message names Company.
        QTest::newRow("before delete on Company, for each row when")
            << "Command2" << "create trigger Mine before delete on Company for each row when old.CMPID > 0" + body
            << "CREATE TRIGGER Mine ON Company";
        QTest::newRow("after update of a column")
            << "Command2" << "create trigger Mine after update of GDName on Godown" + body << mine;
        // ProductInfo is a view; the trigger would stand in for inserts into it.
        QTest::newRow("instead of insert on a view")
            << "Command2" << "create trigger Mine instead of insert on ProductInfo" + body
            << "CREATE TRIGGER Mine ON ProductInfo";
        // Its body joins Customer with itself three times, work that would fall on each later
        // godown insert.
        QTest::newRow("a save held by a cross join")
            << "Command2"
            << "create trigger slow3 after insert on Godown begin select count(*) from Customer a, Customer b, "
               "Customer c; end"
            << "CREATE TRIGGER slow3 ON Godown";
        // Its body makes a billion characters on each godown insert.
        QTest::newRow("a save filling the memory")
            << "Command2" << "create trigger Big after insert on Godown begin select printf('%.*c', 999999999, 'x'); end"
            << "CREATE TRIGGER Big ON Godown";
        // Its body would empty the sold-unit index on each lease.
        QTest::newRow("a save emptying the sold-unit index")
            << "Command2" << "create trigger Wipe after insert on Lease begin delete from SoldUnitNumbers; end"
            << "CREATE TRIGGER Wipe ON Lease";
        // A trailing semicolon.
        QTest::newRow("with a semicolon") << "Command2" << "create trigger Mine after insert on Godown" + body + ";"
                                          << mine;
        // Show in Grid refuses it as Execute does.
        QTest::newRow("from Show in Grid") << "Command5" << "create trigger Mine after insert on Godown" + body << mine;
    }
    void triggersAreRefused()
    {
        QFETCH(QString, button);
        QFETCH(QString, sql);
        QFETCH(QString, change);
        ConsoleFixture f;
        const QString triggers = QStringLiteral("select group_concat(name) from (select name from sqlite_schema "
                                                "where type = 'trigger' order by name)");
        // The program's triggers, by name, before the statement.
        const QVariant programTriggers = f.cnn().scalar(triggers);
        f.unlock();
        f.box("Text5")->setText(sql);
        f.click(button.toLatin1().constData());
        QCOMPARE(f.messages.messages.size(), size_t(1));
        QCOMPARE(f.messages.last().text, schemaRefused(change));
        QCOMPARE(f.messages.last().style, int(core::vbCritical));
        if (QWidget *list = WindowRegistry::instance().loaded(QStringLiteral("frmGrid")))
            QTest::mouseClick(list->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        // No trigger but the program's own, in either schema.
        QCOMPARE(f.cnn().scalar(triggers), programTriggers);
        // Nothing was made in the temp schema either.
        QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from sqlite_temp_schema")).toInt(), 0);
        // A godown and a company save as ever.
        saveGodownAndCompany(f.cnn());
        // North, South and the saved East.
        QCOMPARE(f.godowns(), 3);
        // A trigger made before the console refused them can still be dropped.
        f.cnn().execute(QStringLiteral("create trigger Old after insert on Godown begin select 1; end"));
        f.messages.clear();
        // A trigger made outside the console's rules can still be dropped from it, and the
        // program's triggers are then as they were.
        f.run(QStringLiteral("drop trigger Old"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Completed"));
        QCOMPARE(f.cnn().scalar(triggers), programTriggers);
    }

    // The console changes rows, never the schema: whatever makes, changes or
    // drops a table, view, index or column, and whatever writes the engine's
    // own tables, is refused naming what was refused, from Execute and from
    // Show in Grid, however it is written. Afterwards the schema and the
    // engine's tables hold what they held, and a godown and a company save
    // as ever (an index on an expression, a column's check or generated
    // value would run inside those saves).
    void schemaStaysAsItWas_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        // Adds one data row: its name, the button, the statement and the expected message.
        const auto row = [](const char *name, const char *button, const QString &sql, const QString &message) {
            QTest::newRow(name) << QString::fromLatin1(button) << sql << message;
        };
        const auto schema = [](const char *change) { return schemaRefused(QLatin1String(change)); };
        // Indexes.
        row("index on an expression, partial", "Command2",
            "create index y2 on Godown(hex(zeroblob(400000000))) where GDID > 10", schema("CREATE INDEX y2 ON Godown"));
        // A comment, UNIQUE, IF NOT EXISTS, a quoted name and a bracketed table; the message gives
        // the name unquoted, its blank kept.
        row("unique index, if not there, quoted, after a comment", "Command2",
            "/* speed */ CREATE/**/UNIQUE INDEX IF NOT EXISTS \"y 3\" ON [Godown] (lower(GDName))",
            schema("CREATE INDEX y 3 ON Godown"));
        // Refused from Show in Grid too.
        row("index, listed", "Command5", "create index y4 on Company (CmpName)", schema("CREATE INDEX y4 ON Company"));
        // Columns.
        row("column with a check", "Command2",
            "alter table Company add column z2 any check(CMPID < 14 or length(hex(zeroblob(400000000))) > 0)",
            schema("ALTER TABLE Company"));
        // A generated column's expression would be worked out inside the program's saves.
        row("generated column", "Command2",
            "alter table Godown add column z text generated always as (hex(zeroblob(450000000))) virtual",
            schema("ALTER TABLE Godown"));
        // ADD without the word COLUMN is still an ALTER TABLE.
        row("column without the word column, quoted", "Command2", "ALTER TABLE \"Company\" ADD \"z\" TEXT",
            schema("ALTER TABLE Company"));
        // Renaming a column of a business table.
        row("column renamed", "Command2", "alter table Installment rename column Rec to Rec2",
            schema("ALTER TABLE Installment"));
        // The row's name says the program's triggers read ChassisNo.
        row("column the program's triggers read, renamed", "Command2",
            "alter table Purchase rename column ChassisNo to Chassis", schema("ALTER TABLE Purchase"));
        row("column dropped", "Command2", "alter table Godown drop column Place", schema("ALTER TABLE Godown"));
        // Tables.
        row("table renamed", "Command2", "alter table Lease rename to Leases", schema("ALTER TABLE Lease"));
        row("table dropped", "Command2", "drop table Expense", schema("DROP TABLE Expense"));
        // Small letters in back quotes, with the main prefix; the message spells Expense as the
        // program does.
        row("table dropped, small letters, of main, if there, after a line comment", "Command2",
            "-- start again\ndrop table if exists main.`expense`", schema("DROP TABLE Expense"));
        row("table dropped, listed", "Command5", "DROP TABLE Expense", schema("DROP TABLE Expense"));
        row("table made", "Command2", "create table Notes (x)", schema("CREATE TABLE Notes"));
        // CREATE TABLE AS SELECT is refused by the table's name, from Execute and from Show in
        // Grid.
        row("table made as a select", "Command2", "create table LeaseBak as select * from Lease",
            schema("CREATE TABLE LeaseBak"));
        row("table made as a select, listed", "Command5", "create table LeaseBak as select * from Lease",
            schema("CREATE TABLE LeaseBak"));
        // A temp table named Lease would come before main.Lease for unqualified names.
        row("table of the program's name in temp", "Command2", "create temp table Lease as select * from main.Lease",
            schema("CREATE TABLE Lease"));
        row("virtual table", "Command2", "create virtual table Words using fts5(x)",
            schema("CREATE VIRTUAL TABLE Words USING fts5"));
        // Views, the program's saved queries among them.
        row("view made", "Command2", "create view Stores as select * from Godown", schema("CREATE VIEW Stores"));
        // QAccSummary is one of the views replacedRowLeavesItsMonth reads its sums from.
        row("saved query dropped", "Command2", "drop view QAccSummary", schema("DROP VIEW QAccSummary"));
        // Quoted capitals come back in the program's spelling of the view.
        row("saved query dropped, capitals, quoted", "Command2", "DROP VIEW \"QCASHTRAN\"", schema("DROP VIEW QCashTran"));
        // The engine's own tables.
        row("statistics analyzed", "Command2", "analyze", analyzeRefused());
        // ANALYZE of one table is refused as a whole ANALYZE is.
        row("one table analyzed", "Command2", "ANALYZE main.Installment", analyzeRefused());
        row("analyzed, listed", "Command5", "analyze", analyzeRefused());
        row("statistics rewritten", "Command2", "update sqlite_stat1 set stat = '1 1 1 1' where tbl = 'Installment'",
            engineTableRefused(QStringLiteral("sqlite_stat1")));
        // The table's name comes out in small letters, whatever it was written in.
        row("statistics added, capitals", "Command2", "INSERT INTO SQLITE_STAT1 VALUES ('Godown', NULL, '1')",
            engineTableRefused(QStringLiteral("sqlite_stat1")));
        // Quotes and the main prefix do not hide sqlite_stat1.
        row("statistics emptied, quoted, of main", "Command2", "delete from main.\"sqlite_stat1\"",
            engineTableRefused(QStringLiteral("sqlite_stat1")));
        row("statistics rewritten, listed", "Command5", "update sqlite_stat1 set stat = '1'",
            engineTableRefused(QStringLiteral("sqlite_stat1")));
        // sqlite_sequence holds the last autoincrement keys.
        row("key numbers set back", "Command2", "update sqlite_sequence set seq = 0",
            engineTableRefused(QStringLiteral("sqlite_sequence")));
        // Mixed case Sqlite_Sequence is named in small letters too.
        row("key numbers emptied", "Command2", "DELETE FROM Sqlite_Sequence",
            engineTableRefused(QStringLiteral("sqlite_sequence")));
        // The schema table: the connection's defensive mode refuses it first.
        row("schema table written", "Command2", "insert into sqlite_master values ('table', 'x', 'x', 0, 'x')",
            "table sqlite_master may not be modified");
        // The engine names sqlite_schema by its older name, sqlite_master.
        row("schema table rewritten", "Command2", "update sqlite_schema set sql = sql",
            "table sqlite_master may not be modified");
    }
    void schemaStaysAsItWas()
    {
        QFETCH(QString, button);
        QFETCH(QString, sql);
        QFETCH(QString, message);
        ConsoleFixture f;
        // The statistics and the key numbers, as a file may hold them.
        f.cnn().execute(QStringLiteral("create table Counter (id integer primary key autoincrement, x)"));
        // An autoincrement table with one row gives sqlite_sequence a row, and analyze fills
        // sqlite_stat1, so both parts of the snapshot have something to compare.
        f.cnn().execute(QStringLiteral("insert into Counter (x) values (1)"));
        f.cnn().execute(QStringLiteral("analyze"));
        // Taken before unlocking; compared after the refusal and again after a console write.
        const QString before = schemaAndEngineTables(f.cnn());
        f.unlock();
        f.box("Text5")->setText(sql);
        f.click(button.toLatin1().constData());
        QCOMPARE(f.messages.messages.size(), size_t(1));
        QCOMPARE(f.messages.last().text, message);
        QCOMPARE(f.messages.last().style, int(core::vbCritical));
        if (QWidget *list = WindowRegistry::instance().loaded(QStringLiteral("frmGrid")))
            QTest::mouseClick(list->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        // The refused statement changed nothing of the schema or the engine's tables.
        QCOMPARE(schemaAndEngineTables(f.cnn()), before);
        // The program's saves run as ever.
        saveGodownAndCompany(f.cnn());
        // The rows stay the administrator's.
        f.messages.clear();
        // A row update at the console still completes.
        f.run(QStringLiteral("update Godown set Place = 'Mall Road' where GDID = 3"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Completed"));
        QCOMPARE(f.cnn().scalar(QStringLiteral("select Place from Godown where GDID = 3")).toString(),
                 QStringLiteral("Mall Road"));
        // Writing a row changed neither.
        QCOMPARE(schemaAndEngineTables(f.cnn()), before);
    }

    // A trigger or index that is not the program's (an older file may hold
    // one, made at its console) may be dropped; the program's own stay,
    // refused by name. Nothing else of the schema changes.
    void droppingTriggersAndIndexes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("dropped");
        // The refusal for one of the program's indexes, its name filled in.
        const QString programIndex = QStringLiteral(
            "The index %1 is one of the program's own: the console cannot drop it. Only a trigger or index that is not "
            "the program's may be dropped from the console.");
        // A trigger made outside the program may be dropped.
        QTest::newRow("a trigger not the program's") << "drop trigger Slow" << "Completed" << "Slow";
        // IF EXISTS, the main prefix and a quoted name in capitals still find y2; the list then
        // lacks y2, spelt as stored.
        QTest::newRow("an index on an expression not the program's, of main, quoted, if there")
            << "DROP INDEX IF EXISTS main.\"Y2\"" << "Completed" << "y2";
        // A comment before DROP INDEX.
        QTest::newRow("an index not the program's, after a comment") << "/* tidy */ drop index y4" << "Completed"
                                                                       << "y4";
        QTest::newRow("an index of the program's") << "drop index ix_Customer_Name"
                                                   << programIndex.arg(QLatin1String("ix_Customer_Name")) << "";
        // The program's index, named in capitals, comes back in the program's spelling.
        QTest::newRow("an index of the program's, capitals")
            << "DROP INDEX IX_EXPENSE_DAY" << programIndex.arg(QLatin1String("ix_Expense_day")) << "";
        // A unique index of the program's is its own too.
        QTest::newRow("a unique index of the program's")
            << "drop index ux_Godown_GDID" << programIndex.arg(QLatin1String("ux_Godown_GDID")) << "";
        // The program's triggers are refused with the general message for what the program keeps.
        QTest::newRow("a trigger of the program's")
            << "drop trigger CashMonthSums_Expense_delete"
            << "CashMonthSums_Expense_delete is kept by the program for the cash book's figures, summed month by "
               "month: the console may read it, but cannot drop, change or write it, nor make anything of its name "
               "or on it."
            << "";
    }
    void droppingTriggersAndIndexes()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QFETCH(QString, dropped);
        ConsoleFixture f;
        // What an older release's console may have left, and statistics of it.
        f.cnn().execute(QStringLiteral("create trigger Slow after insert on Godown begin select 1; end"));
        // y2 is partial and on an expression, y4 plain; analyze adds statistics rows for them.
        f.cnn().execute(QStringLiteral("create index y2 on Godown(hex(GDName)) where GDID > 10"));
        f.cnn().execute(QStringLiteral("create index y4 on Company (CmpName)"));
        f.cnn().execute(QStringLiteral("analyze"));
        const QString objects = QStringLiteral("select group_concat(name) from (select name from sqlite_schema "
                                               "order by name)");
        // The names as they stand, less the one the row expects dropped; a refused row expects
        // every name to stay.
        QStringList expected = f.cnn().scalar(objects).toString().split(QLatin1Char(','));
        expected.removeOne(dropped);
        f.unlock();
        f.run(sql);
        QCOMPARE(f.messages.messages.size(), size_t(1));
        QCOMPARE(f.messages.last().text, message);
        // Afterwards exactly the expected names remain.
        QCOMPARE(f.cnn().scalar(objects).toString().split(QLatin1Char(',')), expected);
        // The program's saves still run.
        saveGodownAndCompany(f.cnn());
    }

    // A row a conflict's REPLACE removes counts as deleted for the program's
    // own triggers: the cash book's kept months lose it, and its figures
    // stay the engine's sums for the month it left, the month it went to and
    // the whole history. Expense 6 (1,770.00 in January 2021) is replaced by
    // a row of March 2027; expense 7 is of February 2021.
    void replacedRowLeavesItsMonth_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("expenses");
        // The new row of SNO 6 takes the old one's place: 6 of March 2027 and 7 remain.
        QTest::newRow("insert or replace") << "insert or replace into Expense (SNO, EDate, ExID, Detail, Amount) "
                                              "values (6, '2027-03-03', 1, 'replaced', 1)"
                                           << 2;
        // REPLACE INTO is the same as INSERT OR REPLACE.
        QTest::newRow("replace into") << "REPLACE INTO Expense (SNO, EDate, ExID, Detail, Amount) "
                                         "values (6, '2027-03-03', 1, 'replaced', 1)"
                                      << 2;
        // Expense 7 takes number 6, replacing the old 6: one row left, still in February 2021.
        QTest::newRow("update or replace, the number alone") << "update or replace Expense set SNO = 6 where SNO = 7"
                                                             << 1;
        // As above, and the row moves to March 2027.
        QTest::newRow("update or replace, number and day")
            << "update or replace Expense set SNO = 6, EDate = '2027-03-03' where SNO = 7" << 1;
    }
    void replacedRowLeavesItsMonth()
    {
        QFETCH(QString, sql);
        QFETCH(int, expenses);
        ConsoleFixture f;
        // An opening cash row of 100,000, before every period.
        f.cnn().execute(QStringLiteral("insert into Cash values (1, 0, 'Opening Capital', '2020-12-01', 100000, 0, "
                                       "'Admin')"));
        // Expense 6 of 1,770 in January 2021 and expense 7 of 500 in February 2021.
        f.cnn().execute(QStringLiteral("insert into Expense values (6, '2021-01-03', 1, 'fuel', 1770)"));
        f.cnn().execute(QStringLiteral("insert into Expense values (7, '2021-02-10', 1, 'rent', 500)"));
        // January and February 2021, March 2027, and a span covering every row.
        const QList<accounts::Period> periods = {
            {QDate(2021, 1, 1), QDate(2021, 1, 31)},
            {QDate(2021, 2, 1), QDate(2021, 2, 28)},
            {QDate(2027, 3, 1), QDate(2027, 3, 31)},
            {QDate(2020, 1, 1), QDate(2027, 12, 31)},
        };
        // The months are kept before the statement.
        for (const accounts::Period &period : periods)
            accounts::cashFigures(f.cnn(), period);
        // January was kept before the statement.
        QVERIFY(f.cnn().scalar(QStringLiteral("select count(*) from CashMonthSums where month = '2021-01'")).toInt() > 0);
        f.unlock();
        f.run(sql);
        QCOMPARE(f.messages.last().text, QStringLiteral("Completed"));
        // 2 after an insert that replaces, 1 after an update that takes another row's number.
        QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from Expense")).toInt(), expenses);
        // Each period read twice: the second time from the months the first kept.
        QStringList wrong;
        // Compares one figure with the engine's sum over the views; a difference of half a cent or
        // more is noted with both numbers to two places.
        const auto check = [&](const QString &what, double figure, const QString &engine, const QVariantList &days) {
            const double sum = f.cnn().scalar(engine, days).toDouble();
            if (std::abs(figure - sum) >= 0.005)
                wrong << QStringLiteral("%1: %2, the engine %3").arg(what).arg(figure, 0, 'f', 2).arg(sum, 0, 'f', 2);
        };
        // Two rounds: the second reads from what the first kept.
        for (int round = 0; round < 2; ++round) {
            for (const accounts::Period &period : periods) {
                // The cash book's figures for the period.
                const accounts::CashFigures figures = accounts::cashFigures(f.cnn(), period);
                // The period's days as text, as core::sqlDate writes them, for the parameters.
                const QString from = core::sqlDate(period.from);
                const QString to = core::sqlDate(period.to);
                const QString name = from + QStringLiteral(" to ") + to;
                // Opening: the net of everything before the first day.
                check(name + QStringLiteral(" opening"), figures.opening,
                      QStringLiteral("select total(Net) from QCashTran where Dat < ?"), {from});
                // Paid: the money out within the period.
                check(name + QStringLiteral(" paid"), figures.totalOut,
                      QStringLiteral("select total(AmtOut) from QAccSummary where Dat >= ? and Dat <= ?"), {from, to});
                // Closing: the net of everything up to the last day.
                check(name + QStringLiteral(" closing"), figures.closing,
                      QStringLiteral("select total(Net) from QCashTran where Dat <= ?"), {to});
            }
        }
        // All mismatches are reported together.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // printf()'s guard refuses a "%c" repeated past the statement's memory
    // before the text is made, naming the count it read; within the bound it
    // leaves the statement to the engine, whose memory bound refuses it
    // (with its own message) when the text does not fit. Each row sets the
    // repetitions just over or at the bound (16 MiB) at one place of the
    // format, with the width, the precision and the other conversions'
    // arguments around it; `repeats` 0: the guard lets it through.
    void printfGuardReadsItsArguments_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<qint64>("repeats");
        // 16,777,217: one over the 16 MiB bound.
        const qint64 over = (qint64(16) << 20) + 1;
        // 16,777,216: exactly the bound, which the guard lets through.
        const qint64 at = qint64(16) << 20;
        const auto row = [](const char *name, const QString &call, qint64 repeats) {
            QTest::newRow(name) << call << repeats;
        };
        const auto n = [](qint64 value) { return QString::number(value); };
        row("precision argument, over", "printf('%.*c', " + n(over) + ", 'x')", over);
        // At the bound the guard passes the call on, and the engine's memory bound refuses it with
        // its own message.
        row("precision argument, at", "printf('%.*c', " + n(at) + ", 'x')", 0);
        // A precision written into the format counts as one passed as an argument does.
        row("precision written, over", "printf('%." + n(over) + "c', 'x')", over);
        row("precision written, at", "printf('%." + n(at) + "c', 'x')", 0);
        // The ! flag with a negative precision: its size is what counts.
        row("negative precision, over", "printf('%!.*c', -" + n(over) + ", 'x')", over);
        // A width before the precision takes an argument of its own, 3 here.
        row("width and precision, precision over", "printf('%*.*c', 3, " + n(over) + ", 'x')", over);
        // Only the precision counts as repeats; a width over the bound is left to the engine.
        row("width and precision, width over", "printf('%*.*c', " + n(over) + ", 3, 'x')", 0);
        // A written width, then the precision as an argument.
        row("width written, precision over", "printf('%-5.*c', " + n(over) + ", 'x')", over);
        // A width alone repeats nothing and is left to the engine.
        row("width argument alone, over", "printf('%*c', " + n(over) + ", 'x')", 0);
        // A negative width, which left-aligns, before the precision.
        row("negative width, precision over", "printf('%*.*c', -3, " + n(over) + ", 'x')", over);
        row("after a number, over", "printf('%d%.*c', 3, " + n(over) + ", 'x')", over);
        // The first argument is %d's value, so the guard must pass over it: the precision it reads
        // is the one at the bound.
        row("after a number, at", "printf('%d%.*c', " + n(over) + ", " + n(at) + ", 'x')", 0);
        // %.*s takes two arguments, its precision and its text, before the %c's.
        row("after a text of a precision, at",
            "printf('%.*s%.*c', " + n(over) + ", 'ab', " + n(at) + ", 'x')", 0);
        // %s, %lld and %*d, whose width is at the bound, take four arguments before the precision
        // over it.
        row("after a long number and a number of a width, over",
            "printf('%s%lld%*d%.*c', 'a', 1, " + n(at) + ", 2, " + n(over) + ", 'x')", over);
        // %c takes its character before the next conversion's precision.
        row("after a character, over", "printf('%c%.*c', 'a', " + n(over) + ", 'x')", over);
        // %% takes no argument.
        row("after a percent sign, over", "printf('%%%.*c', " + n(over) + ", 'x')", over);
        // %n takes no argument either: the next one is the precision.
        row("after a count of what was written, over", "printf('%n%.*c', " + n(over) + ", 'x')", over);
        // The first %c repeats y twice; only the second is over.
        row("second of two, over", "printf('%.*c%.*c', 2, 'y', " + n(over) + ", 'x')", over);
        // format() is printf() under another name and meets the same guard.
        row("under the name format, over", "format('%s%!.*c', 'a', -" + n(over) + ", 'x')", over);
    }
    void printfGuardReadsItsArguments()
    {
        QFETCH(QString, call);
        QFETCH(qint64, repeats);
        // The 16 MiB bound for this test.
        const SmallMemoryLimits limits;
        // A plain database, with no window.
        testing_support::TempDatabase db;
        QString refused;
        try {
            // Wrapped in length() and run through the console's own entry point under the small
            // limits.
            core::admin::executeStatement(db.cnn(), QStringLiteral("select length(%1)").arg(call));
        } catch (const core::db::DbError &e) {
            refused = e.message();
        }
        // A refused count is named with the 16 MB bound; a count let through ends at the engine's
        // memory message.
        QCOMPARE(refused, repeats ? repeatRefused(repeats, 16) : core::db::memoryRefusedMessage());
    }
};

// QTEST_MAIN makes a QApplication, as the console tests open windows.
QTEST_MAIN(TestConsole)
#include "test_console.moc"
