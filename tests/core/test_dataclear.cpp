// Data clearing: which tables each box empties, the gate, the question, and
// that a failure leaves every table as it was.

#include "Screens.h"
#include "Watchdog.h"
#include "WindowFixture.h"
#include "accounts/Banks.h"
#include "accounts/CashBook.h"
#include "core/Admin.h"
#include "core/Passwords.h"
#include "core/Session.h"
#include "core/ui/MessageService.h"
#include "core/ui/RunningStatement.h"
#include "core/ui/frmDataClear.h"
#include "masterdata/Masters.h"
#include "masterdata/People.h"
#include "purchasing/Cards.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <QTimer>

#include <cmath>
#include <map>
#include <memory>

using core::db::Connection;

namespace {

// Lists the plain tables of the main schema in name order, leaving out the engine's own sqlite_
// tables. Every helper below walks this list, so a table added to the schema is filled, counted
// and compared with no change here.
QStringList userTables(Connection &cnn)
{
    QStringList tables;
    // Plain tables only: a search index's own tables are written by the
    // engine alone (pragma table_list names them virtual and shadow).
    const auto rs = cnn.query(QStringLiteral(
        "select name from pragma_table_list where schema = 'main' and type = 'table' "
        "and name not like 'sqlite_%' order by name"));
    // Each row holds the table's name alone, in its first column.
    for (const auto &row : rs.rows())
        tables << row[0].toString();
    return tables;
}

// Two rows in every table of the database; the cash book's month sums,
// made from the movements, are left as the movements make them.
void fillEveryTable(Connection &cnn)
{
    // Each table gets rows made only of column defaults, so any column without a usable default
    // makes that insert fail, and the fixture stops there.
    for (const QString &table : userTables(cnn)) {
        // Rows written here would be sums that no movement made, so this table keeps only what the
        // movement inserts leave in it.
        if (table == QLatin1String("CashMonthSums"))
            continue;
        // Two rows rather than one, so an emptied table (0) shows differently from one that lost a
        // single row (1).
        cnn.execute(QStringLiteral("insert into ") + table + QStringLiteral(" default values"));
        cnn.execute(QStringLiteral("insert into ") + table + QStringLiteral(" default values"));
    }
}

// Names are lower-cased so tests can list emptied tables as "godown" whatever case the schema
// uses. The std::map keeps them in name order.
std::map<QString, int> rowCounts(Connection &cnn)
{
    std::map<QString, int> counts;
    for (const QString &table : userTables(cnn))
        counts[table.toLower()] = cnn.scalar(QStringLiteral("select count(*) from ") + table).toInt();
    return counts;
}

// Every table keeps its rows except `emptied` (lower case), which has none.
void verifyOnlyEmptied(const std::map<QString, int> &before, const std::map<QString, int> &after,
                       const QStringList &emptied)
{
    // A table created or dropped by the clear changes the size. after.at throws std::out_of_range
    // for a table missing afterwards.
    QCOMPARE(after.size(), before.size());
    for (const auto &[table, rows] : before) {
        // Example: before {bank: 2, godown: 2} with emptied {"godown"} expects godown 0 and bank
        // 2.
        const int expected = emptied.contains(table) ? 0 : rows;
        if (after.at(table) != expected)
            QFAIL(qPrintable(QStringLiteral("%1 has %2 rows, expected %3").arg(table).arg(after.at(table)).arg(expected)));
    }
}

// A dealership's history, every record code 1: a customer with a lease, its
// months, a voucher and a photograph; a supplier with a card and ledger rows;
// a dealer with an invoice and ledger rows; a godown holding units; a bank
// with deposits and a supplier entry paid through it.
void fillHistory(Connection &cnn)
{
    // Every record uses code 1, so a new record that reused code 1 after the clear would meet
    // these rows; newRecordShowsNoHistory checks that it meets none.
    for (const char *sql : {
             "insert into Customer (CID, Name, Balance) values (1, 'Amna', 2000)",
             "insert into Guarantor (GID, Name) values (1, 'Bilal')",
             "insert into Lease (LID, CID, GID, GID2, PDID, PID, GDID, TAmount, Balance, Act) "
             "values (1, 1, 1, 0, 1, 1, 1, 3000, 3000, 1)",
             "insert into Installment (LID, SNO, CID, AmountBal, Rec, Balance) values (1, 1, 1, 3000, 1000, 2000)",
             "insert into CustAcc (SNO, CID, Entry, Credit, Balance) values (1, 1, 1, 500, 500)",
             "insert into CustomerPic (CID, FileLength) values (1, 0)",
             "insert into Supplier (SID, Name, Balance) values (1, 'Motors Ltd', 70000)",
             "insert into PurchM (CRD, SID, dat) values (1, 1, '2026-01-05')",
             "insert into SuppAcc (EntryNo, SNO, SID, CRD, BillTot, Credit, debit, Balance, BID) "
             "values (0, 1, 1, 1, 90000, 20000, 0, 70000, 0)",
             "insert into Dealer (DID, Name, Balance) values (1, 'City Bikes', 15000)",
             "insert into SaleM (InvnO, DID, Dat) values (1, 1, '2026-02-01')",
             "insert into DealerAcc (EntryNo, SNO, DID, InvnO, BillTot, debit, Credit, Balance) "
             "values (0, 1, 1, 1, 15000, 0, 0, 15000)",
             "insert into Godown (GDID, GDName) values (1, 'Main')",
             "insert into Purchase (SNO, PID, PDID, GDID, CRD, Qty) values (1, 1, 1, 1, 1, 0)",
             "insert into Bank (BID, BName) values (1, 'First Bank')",
             "insert into BankStat (nbr, BID, dat, Deposite, withdrawal, Balance) "
             "values (1, 1, '2026-03-01', 50000, 0, 50000)",
             "insert into SuppAcc (EntryNo, SNO, SID, CRD, BillTot, Credit, debit, Balance, BID, CashMode, BSNo) "
             "values (1, 2, 1, 0, 0, 0, 5000, 65000, 1, 'Bank online', 2)",
         })
        cnn.execute(QString::fromLatin1(sql));
}

// Movements of every table of the cash book in January, February and March
// (a supplier paid through the bank among them), and the cash book's months
// kept from them, every category of each.
void fillMovementsWithKeptMonths(Connection &cnn)
{
    // Dates spread over January, February and March, so the kept sums cover three months;
    // keptMonthsAfterClear expects 11 kinds in each.
    for (const char *sql : {
             "insert into Cash values (1, 0, 'Opening Capital', '2026-01-03', 100000, 0, 'Admin')",
             "insert into Cash values (2, 1, 'Cash Adjustment', '2026-02-10', 500, 200, 'Admin')",
             "insert into Invoice (InvnO, dat, Name, Net) values (3, '2026-02-10 14:05:00', 'Ali', 41000.5)",
             "insert into DealerAcc (EntryNo, SNO, DID, InvnO, dat, debit, Credit) "
             "values (5, 2, 4, null, '2026-02-10', 1500, 700)",
             "insert into SuppAcc (EntryNo, SNO, SID, CRD, dat, Credit, debit, CashMode) "
             "values (6, 2, 2, null, '2026-03-10', 3000, 400, null)",
             "insert into SuppAcc (EntryNo, SNO, SID, CRD, dat, Detail, Credit, debit, CashMode, BID, BSNo) "
             "values (1, 1, 2, 0, '2026-02-15', 'through bank', 5000, 0, 'Bank online', 2, 4)",
             "insert into Bank (BID, BName) values (2, 'First Bank')",
             "insert into BankStat values (4, 2, '2026-01-20', 'Supplier', 0, 5000, 0)",
             "insert into BankStat values (7, 2, '2026-03-20', 'Supplier', 0, 900, 0)",
             "insert into BankStat values (1, 2, '2026-02-10', 'deposit', 6000, 0, 0)",
             "insert into Lease (LID, LName, Ldate, DPayment) values (8, 'Bilal', '2026-02-10', 15000)",
             "insert into Installment (LID, SNO, CID, Rec, Dat) values (8, 1, 1, 4500, '2026-02-10')",
             "insert into Installment (LID, SNO, CID, Rec, Dat) values (8, 2, 1, 4500, '2026-03-10')",
             "insert into Installment (LID, SNO, CID, Rec, Dat) values (8, 3, 1, 4500, null)",
             "insert into ExpHead (ExID, ExName) values (99, 'Shop')",
             "insert into Expense values (1, '2026-02-10 08:00:00', 99, 'repairs', 1200)",
             "insert into Expense values (2, '2026-03-05', 99, 'rent', 700)",
             "insert into Customer (CID, Name, Balance) values (1, 'Amna', 2000)",
         })
        cnn.execute(QString::fromLatin1(sql));
    // Called for what it writes. The figures are dropped, and the months it keeps in CashMonthSums
    // are what keptMonths reads afterwards.
    accounts::cashFigures(cnn, {QDate(2026, 1, 1), QDate(2026, 3, 31)});
}

// The kept months as "month kind" with their sums, in order.
QStringList keptMonths(Connection &cnn)
{
    QStringList kept;
    // Ordered by month, then kind, so two lists are equal only when the same months hold the same
    // kinds with the same sums in the same order.
    const auto rs = cnn.query(QStringLiteral("select month, kind, AmtIn, AmtOut from CashMonthSums order by 1, 2"));
    for (const auto &row : rs.rows())
        kept << QStringLiteral("%1 %2 %3 %4").arg(row[0].toString(), row[1].toString()).arg(row[2].toDouble()).arg(
                    row[3].toDouble());
    return kept;
}

// Every trigger of the database with the statement that made it.
QStringList triggers(Connection &cnn)
{
    QStringList all;
    // The creating statement is part of each entry, so a trigger renamed, dropped or remade with
    // other text shows as a change.
    const auto rs = cnn.query(QStringLiteral("select name, sql from sqlite_schema where type = 'trigger' order by name"));
    for (const auto &row : rs.rows())
        all << row[0].toString() + QLatin1Char(' ') + row[1].toString();
    return all;
}

// Where a kept month differs from the engine's own sum of its category over
// the saved query; empty when none does.
QString keptMonthsWrong(Connection &cnn)
{
    QStringList wrong;
    // For each kept month, the two subqueries total the rows of the saved query QAccSummary with
    // the same month (the first seven characters of Dat, such as "2026-02") and the same kind.
    // total() gives 0.0 rather than null when no row matches, so a kept month with no movements is
    // compared with zero.
    const auto rs = cnn.query(QStringLiteral(
        "select M.month, M.kind, M.AmtIn, M.AmtOut, "
        "(select total(AmtIn) from QAccSummary Q where substr(Q.Dat, 1, 7) = M.month and Q.Typ = M.kind), "
        "(select total(AmtOut) from QAccSummary Q where substr(Q.Dat, 1, 7) = M.month and Q.Typ = M.kind) "
        "from CashMonthSums M"));
    for (const auto &row : rs.rows()) {
        // Half a cent of tolerance, so the two ways of adding doubles never differ by rounding
        // alone, while a real difference of a cent still fails.
        if (std::abs(row[2].toDouble() - row[4].toDouble()) >= 0.005
            || std::abs(row[3].toDouble() - row[5].toDouble()) >= 0.005)
            wrong << QStringLiteral("%1 %2: kept %3 / %4, the engine %5 / %6")
                         .arg(row[0].toString(), row[1].toString())
                         .arg(row[2].toDouble())
                         .arg(row[3].toDouble())
                         .arg(row[4].toDouble())
                         .arg(row[5].toDouble());
    }
    // The result is empty when every kept month agrees, and callers test it with isEmpty.
    return wrong.join(QLatin1Char('\n'));
}

// The cash book's figures of the quarter beside the engine's sums.
QString figuresWrong(Connection &cnn)
{
    // Same quarter as the fill used. Like the fill, this call can write kept months, so calling it
    // rebuilds any month that a clear dropped.
    const accounts::CashFigures f = accounts::cashFigures(cnn, {QDate(2026, 1, 1), QDate(2026, 3, 31)});
    // Net of every QCashTran row up to the quarter's end, which should equal the closing figure.
    const double engine = cnn.scalar(QStringLiteral("select total(Net) from QCashTran where Dat <= '2026-03-31'")).toDouble();
    // No date limit on this total: every QAccSummary row counts toward money in.
    const double in = cnn.scalar(QStringLiteral("select total(AmtIn) from QAccSummary")).toDouble();
    // Either figure off by half a cent or more is reported with both sides. The empty string means
    // the two agree.
    if (std::abs(f.closing - engine) >= 0.005 || std::abs(f.totalIn - in) >= 0.005)
        return QStringLiteral("closing %1 in %2, the engine %3 and %4").arg(f.closing).arg(f.totalIn).arg(engine).arg(in);
    return QString();
}

// Fills the database one of two ways and sets the rights before opening frmDataClear, so the
// window starts on the data and rights each case needs.
struct ClearingFixture : testing_support::WindowFixture
{
    // With the defaults (the right, and two rows in every table) the gate, question and Check11
    // cases run; the Running-window and failure cases pass false to get movements with kept
    // months.
    explicit ClearingFixture(bool generalEdit = true, bool everyTable = true)
    {
        if (everyTable)
            fillEveryTable(cnn());
        else
            fillMovementsWithKeptMonths(cnn());
        // Rights are set before the window opens, and clearDataFollowsGeneralEditRight reads
        // Command1 straight after construction, so the window has taken them by then.
        if (generalEdit)
            setRights({core::GenEdt});
        else
            setRights({});
        open(QStringLiteral("frmDataClear"));
    }
    QCheckBox *check(const char *name) const { return find<QCheckBox>(QString::fromLatin1(name)); }
    QPushButton *button(const char *name) const { return find<QPushButton>(QString::fromLatin1(name)); }
    // Frame2 holds the boxes and Command1. gate shows it hidden until the exact password is
    // entered.
    bool detailsShown() const { return find<QGroupBox>(QStringLiteral("Frame2"))->isVisible(); }
    // Types the text and then presses Enter in Text1. Each check in gate uses this same pair of
    // steps.
    void enterPassword(const QString &password) const
    {
        type(QStringLiteral("Text1"), password);
        enter(QStringLiteral("Text1"));
    }
};

} // namespace

// clearData is tested on a bare database first; the window cases then cover the gate, the right,
// the question, the Running window and failures.
class TestDataClear : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Set once before any case, so every password below is hashed in the fast mode.
    void initTestCase() { core::passwords::useFastHashing(true); }

    // Each box empties exactly its table; sale and purchase records, users
    // and every other table keep their rows.
    void eachBoxEmptiesItsTable_data()
    {
        // Box object names as the window names them; the row names give their captions.
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("emptied");
        QTest::newRow("Delete Customers") << QStringList{"Check1"} << QStringList{"customer"};
        QTest::newRow("Delete Installment Record") << QStringList{"Check2"} << QStringList{"installment"};
        QTest::newRow("Delete Suppliers") << QStringList{"Check3"} << QStringList{"supplier"};
        QTest::newRow("Delete Dealers") << QStringList{"Check5"} << QStringList{"dealer"};
        QTest::newRow("Delete Godowns") << QStringList{"Check6"} << QStringList{"godown"};
        // One box can empty two tables: the banks and their statement.
        QTest::newRow("Delete Banks and its Ledger") << QStringList{"Check7"} << QStringList{"bank", "bankstat"};
        QTest::newRow("Accounts and Cash Information") << QStringList{"Check8"} << QStringList{"custacc"};
        QTest::newRow("Delete Expenses") << QStringList{"Check10"} << QStringList{"exphead", "expense"};
        // Check11 reaches clearData but empties no table here.
        QTest::newRow("Delete System Users clears nothing") << QStringList{"Check11"} << QStringList{};
        // With an empty list clearData changes nothing.
        QTest::newRow("nothing ticked") << QStringList{} << QStringList{};
        // Boxes listed out of order still empty just their own tables.
        QTest::newRow("three boxes") << QStringList{"Check10", "Check1", "Check6"}
                                     << QStringList{"customer", "godown", "exphead", "expense"};
    }
    void eachBoxEmptiesItsTable()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, emptied);
        // A fresh temporary database for each row, so no row sees another row's clear.
        testing_support::TempDatabase db;
        fillEveryTable(db.cnn());
        const auto before = rowCounts(db.cnn());
        // clearData is called directly, with no window, question or password.
        core::admin::clearData(db.cnn(), boxes);
        verifyOnlyEmptied(before, rowCounts(db.cnn()), emptied);
    }

    // After clearing, a new record of each kind gets a code of its own: it
    // takes over no lease, ledger row, photograph, unit or statement left by
    // the record cleared, and so shows no balance and refuses no delete.
    void newRecordShowsNoHistory_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("boxes");
        // Every box that empties tables; Check11 is left out.
        const QStringList all{"Check1", "Check2", "Check3", "Check5", "Check6", "Check7", "Check8", "Check10"};
        const std::pair<const char *, const char *> ownBox[] = {
            {"customer", "Check1"}, {"supplier", "Check3"}, {"dealer", "Check5"}, {"godown", "Check6"}, {"bank", "Check7"}};
        // Ten rows: each kind once with its own box alone and once with every box.
        for (const auto &[kind, box] : ownBox) {
            // addRow formats the name, giving, for example, "customer, its own box".
            QTest::addRow("%s, its own box", kind) << QString::fromLatin1(kind) << QStringList{QString::fromLatin1(box)};
            QTest::addRow("%s, every box", kind) << QString::fromLatin1(kind) << all;
        }
    }
    void newRecordShowsNoHistory()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, boxes);
        testing_support::TempDatabase db;
        Connection &cnn = db.cnn();
        // History is written under code 1 before the clear, as the rows a new record must not
        // inherit.
        fillHistory(cnn);
        core::admin::clearData(cnn, boxes);

        using masterdata::Master;
        // The new record takes the code nextCode gives and is saved under it; the code is returned
        // for the checks.
        const auto newMaster = [&](Master master, const QStringList &fields) {
            const int code = masterdata::nextCode(cnn, master);
            masterdata::saveMaster(cnn, master, {QString::number(code), fields}, false);
            return code;
        };
        // Nothing refers to the new record: its delete is refused by no reference.
        const auto unreferenced = [&](Master master, int code) {
            // An empty optional means nothing refers to the record. When something does, its
            // message becomes the failure text.
            const auto refusal = masterdata::deleteRefusal(cnn, master, QString::number(code));
            QVERIFY2(!refusal, qPrintable(refusal ? refusal->message : QString()));
        };
        if (kind == QLatin1String("customer")) {
            // Customers are saved through the person functions rather than saveMaster.
            const int code = masterdata::nextPersonCode(cnn, masterdata::PersonKind::Customer);
            masterdata::savePerson(cnn, masterdata::PersonKind::Customer, {.code = code, .name = QStringLiteral("Sana")});
            // attachedRecord names a table holding a row tied to the customer; an empty result
            // means none.
            const auto attached = masterdata::attachedRecord(cnn, masterdata::PersonKind::Customer, code);
            QVERIFY2(!attached, qPrintable(attached ? attached->table : QString()));
            // TempAcc must hold no row for the new customer's code.
            QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from TempAcc where CID=?"), {code}).toInt(), 0);
        } else if (kind == QLatin1String("supplier")) {
            const int code = newMaster(Master::Supplier, {QStringLiteral("New Motors"), QString(), QString()});
            unreferenced(Master::Supplier, code);
            // The new supplier's balance is 0.0, so no leftover SuppAcc row counts toward it.
            QCOMPARE(purchasing::supplierBalanceBefore(cnn, code, 0), 0.0);
        } else if (kind == QLatin1String("dealer")) {
            unreferenced(Master::Dealer, newMaster(Master::Dealer, {QStringLiteral("New Bikes"), QString(), QString()}));
        } else if (kind == QLatin1String("godown")) {
            const int code = newMaster(Master::Godown, {QStringLiteral("North"), QStringLiteral("Town"), QString()});
            unreferenced(Master::Godown, code);
            // Lease, SaleDetail and Invoice all refer to godowns through GDID; none may point at
            // the new code.
            for (const char *table : {"Lease", "SaleDetail", "Invoice"})
                QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from %1 where GDID=?").arg(QLatin1String(table)),
                                    {code})
                             .toInt(),
                         0);
        } else {
            // The only kind left in the data rows is bank.
            const int code = accounts::nextBankCode(cnn);
            accounts::saveBank(cnn, {.bid = code, .name = QStringLiteral("Second Bank")});
            QCOMPARE(accounts::currentBankBalance(cnn, code), 0.0);
            QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from BankStat where BID=?"), {code}).toInt(), 0);
            // Deleting the new bank must give a false result.
            QVERIFY(!accounts::deleteBank(cnn, code));
        }
    }

    // Each kind of clear drops every kept month of the categories its tables
    // decide, once, and keeps every other (a month dropped whole would show
    // the per-row trigger ran); the triggers are as they were and still drop
    // a month written later; what stays kept, and the cash book's figures,
    // are the engine's own sums.
    void keptMonthsAfterClear_data()
    {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("dropped");
        // Installments decide the INST kind, so clearing them drops every INST month.
        QTest::newRow("Delete Installment Record") << QStringList{"Check2"} << QStringList{"INST"};
        QTest::newRow("Delete Banks and its Ledger") << QStringList{"Check7"} << QStringList{"BNK"};
        QTest::newRow("Delete Expenses") << QStringList{"Check10"} << QStringList{"EXP"};
        // Customers decide no kept kind: no month is dropped.
        QTest::newRow("Delete Customers") << QStringList{"Check1"} << QStringList{};
        QTest::newRow("Accounts and Cash Information") << QStringList{"Check8"} << QStringList{};
        // Every box together drops exactly the three kinds the single boxes drop, each once.
        QTest::newRow("every box")
            << QStringList{"Check1", "Check2", "Check3", "Check5", "Check6", "Check7", "Check8", "Check10"}
            << QStringList{"INST", "BNK", "EXP"};
    }
    void keptMonthsAfterClear()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, dropped);
        testing_support::TempDatabase db;
        Connection &cnn = db.cnn();
        fillMovementsWithKeptMonths(cnn);
        const QStringList before = keptMonths(cnn);
        // Three months times 11 kinds, all kept before the clear.
        QCOMPARE(before.size(), 3 * 11);
        // Trigger text taken before the clear, to prove the clear leaves the triggers as they
        // were.
        const QStringList madeBefore = triggers(cnn);

        core::admin::clearData(cnn, boxes);

        QStringList expected;
        // section(' ', 1, 1) takes the kind from a line such as "2026-02 INST 4500 0". Lines of
        // dropped kinds leave; the rest must stay exactly as they were.
        for (const QString &kept : before)
            if (!dropped.contains(kept.section(QLatin1Char(' '), 1, 1)))
                expected << kept;
        QCOMPARE(keptMonths(cnn), expected);
        QCOMPARE(triggers(cnn), madeBefore);
        QVERIFY2(keptMonthsWrong(cnn).isEmpty(), qPrintable(keptMonthsWrong(cnn)));
        QVERIFY2(figuresWrong(cnn).isEmpty(), qPrintable(figuresWrong(cnn)));
        // keptMonthsWrong and figuresWrong ran cashFigures for the quarter again, which keeps the
        // dropped months anew, so all 33 are back.
        QCOMPARE(keptMonths(cnn).size(), 3 * 11);

        // An installment dated in February, written after the rebuild, must drop the kept February
        // months through the triggers left in place.
        cnn.execute(QStringLiteral("insert into Installment (LID, SNO, CID, Rec, Dat) values (9, 1, 1, 800, '2026-02-20')"));
        cnn.execute(QStringLiteral("insert into BankStat values (9, 2, '2026-03-21', 'deposit', 300, 0, 0)"));
        // No "2026-02" remains anywhere: the insert dropped that month for every kind, not only
        // INST.
        QVERIFY(!keptMonths(cnn).join(QLatin1Char(' ')).contains(QLatin1String("2026-02")));
        QVERIFY(!keptMonths(cnn).join(QLatin1Char(' ')).contains(QLatin1String("2026-03")));
        // figuresWrong rebuilds the months, which must again match the engine's own sums.
        QVERIFY2(figuresWrong(cnn).isEmpty(), qPrintable(figuresWrong(cnn)));
        QVERIFY2(keptMonthsWrong(cnn).isEmpty(), qPrintable(keptMonthsWrong(cnn)));
    }

    // Yes clears under the Running window, which stands before the work
    // starts, so the question is gone at once. Cancel, pressed at once, while
    // a long step runs, or during the work's last step (which lets no tick
    // through), leaves every table, kept month and trigger as it was and says
    // so.
    void clearsUnderTheRunningWindow_data()
    {
        QTest::addColumn<QString>("cancel");
        // Empty text means Cancel is never pressed.
        QTest::newRow("not cancelled") << QString();
        QTest::newRow("Cancel at once") << QStringLiteral("at once");
        QTest::newRow("Cancel during the last step") << QStringLiteral("last step");
        QTest::newRow("Cancel while a long step runs") << QStringLiteral("long step");
    }
    void clearsUnderTheRunningWindow()
    {
        QFETCH(QString, cancel);
        // Movements with kept months, and the right to edit.
        ClearingFixture f(true, false);
        Connection &cnn = f.cnn();
        // Gives the godown step a row to delete.
        cnn.execute(QStringLiteral("insert into Godown (GDID, GDName) values (1, 'Main')"));
        if (cancel == QLatin1String("long step")) {
            // A godown's delete that runs until it is cancelled.
            cnn.execute(QStringLiteral("insert into Dealer (DID, Name) with recursive c(x) as "
                                       "(select 1 union all select x + 1 from c limit 300) select x, 'D' || x from c"));
            cnn.execute(QStringLiteral("CREATE TRIGGER slow_godowns AFTER DELETE ON Godown BEGIN "
                                       "SELECT count(*) FROM Dealer a, Dealer b, Dealer c, Dealer d; END"));
        }
        // Counts, kept months and triggers are all taken before the clear, to compare against
        // whichever way it ends.
        const auto before = rowCounts(cnn);
        const QStringList keptBefore = keptMonths(cnn);
        const QStringList madeBefore = triggers(cnn);

        QStringList shown;
        QStringList questionsOpen;
        // Runs for each Running window shown. It records the name, checks the window is visible
        // and application-modal, and notes whether a message box is still open at that moment.
        core::ui::setRunningWindowHook([&](QWidget *window) {
            shown << window->objectName();
            QVERIFY(window->isVisible());
            QCOMPARE(window->windowModality(), Qt::ApplicationModal);
            if (core::messageBoxOpen())
                questionsOpen << QStringLiteral("open");
            // The Running window's own Cancel button.
            auto *button = window->findChild<QPushButton *>(QStringLiteral("cmdCancel"));
            if (cancel == QLatin1String("at once"))
                QTest::mouseClick(button, Qt::LeftButton);
            else if (cancel == QLatin1String("last step"))
                // Posted behind the events the window's first painting runs,
                // so it arrives only once the work has run.
                QTimer::singleShot(0, button, [button] { QTimer::singleShot(0, button, [button] { button->click(); }); });
            else if (cancel == QLatin1String("long step"))
                QTimer::singleShot(100, button, [button] { button->click(); });
        });
        // The password opens the details. Space ticks each box as the keyboard would.
        f.enterPassword(QStringLiteral("Qerlo"));
        QTest::keyClick(f.check("Check2"), Qt::Key_Space);
        QTest::keyClick(f.check("Check6"), Qt::Key_Space);
        // One answer, Yes, for the single question.
        f.messages.answers = {core::vbYes};
        {
            // The click returns only when the clear and any report are done. The watchdog fails
            // the run after 60 s if a cancel never takes hold.
            const testing_support::Watchdog guard(std::chrono::seconds(60), "a clear was not cancelled");
            QTest::mouseClick(f.button("Command1"), Qt::LeftButton);
        }
        // Removed so later cases run without the hook.
        core::ui::setRunningWindowHook({});

        // One Running window over the whole clear, not one per table.
        QCOMPARE(shown, QStringList{QStringLiteral("frmRunning")});
        QVERIFY(questionsOpen.isEmpty());
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY(top->objectName() != QLatin1String("frmRunning") || !top->isVisible());
        // No transaction stays open, whichever way the clear ended.
        QVERIFY(!cnn.inTransaction());
        QCOMPARE(triggers(cnn), madeBefore);
        if (cancel.isEmpty()) {
            QCOMPARE(f.messages.messages.size(), size_t(1));
            auto after = rowCounts(cnn);
            // Kept months change by design, so their count is set aside here and checked by size
            // below.
            after[QStringLiteral("cashmonthsums")] = before.at(QStringLiteral("cashmonthsums")); // compared below
            verifyOnlyEmptied(before, after, {"installment", "godown"});
            // 33 less the 3 INST months is 30; the godown box drops no kind.
            QCOMPARE(keptMonths(cnn).size(), 3 * 10);
            return;
        }
        // The question, then the report of the cancel.
        QCOMPARE(f.messages.messages.size(), size_t(2));
        QCOMPARE(f.messages.last().text, QStringLiteral("The statement was cancelled; nothing it was changing has been kept."));
        QCOMPARE(f.messages.last().style, int(core::vbCritical));
        // With the cancel, no table is emptied, the kept months included.
        verifyOnlyEmptied(before, rowCounts(cnn), {});
        QCOMPARE(keptMonths(cnn), keptBefore);
    }

    // A table is emptied in one step of the engine, which lets no progress
    // tick through: it runs while the Running window keeps answering, the
    // connection refusing other statements meanwhile. Cancel pressed then
    // keeps nothing.
    void emptyingStepLeavesTheWindowAnswering_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("kept") << false;
        QTest::newRow("cancelled") << true;
    }
    void emptyingStepLeavesTheWindowAnswering()
    {
        QFETCH(bool, cancel);
        ClearingFixture f(true, false);
        Connection &cnn = f.cnn();
        cnn.execute(QStringLiteral("insert into Godown (GDID, GDName) values (1, 'Main')"));
        const auto before = rowCounts(cnn);

        // Posted again and again until the connection is busy with the step.
        struct Watch
        {
            bool stop = false;
            bool answered = false;
            bool refused = false;
        };
        // Shared, so each queued copy of look reads the same flags.
        const auto watch = std::make_shared<Watch>();
        // Sets stop on any way out of this function, including a failing check that returns early,
        // so look stops reposting itself instead of running on with references to cnn and look.
        struct StopWatch
        {
            std::shared_ptr<Watch> watch;
            ~StopWatch() { watch->stop = true; }
        } const stopAtEnd{watch};
        QPointer<QPushButton> cancelButton;
        // look reposts itself through the event queue until isBusy reports the clear's statement
        // running, so the queue keeps running between looks instead of blocking in a loop.
        std::function<void()> look = [watch, &cnn, &cancelButton, cancel, &look] {
            if (watch->stop)
                return;
            if (!cnn.isBusy()) {
                QMetaObject::invokeMethod(qApp, look, Qt::QueuedConnection);
                return;
            }
            // Stop is set first, so the checks below run only once.
            watch->stop = true;
            // The window is answering if its Cancel button still exists and is visible while the
            // statement runs.
            watch->answered = cancelButton && cancelButton->isVisible();
            // A second statement during the step must be refused with DbError.
            try {
                cnn.scalar(QStringLiteral("select count(*) from Godown"));
            } catch (const core::db::DbError &) {
                watch->refused = true;
            }
            // The QPointer is null if the window is already gone, and then nothing is clicked.
            if (cancel && cancelButton)
                QTest::mouseClick(cancelButton, Qt::LeftButton);
        };
        core::ui::setRunningWindowHook([&](QWidget *window) {
            cancelButton = window->findChild<QPushButton *>(QStringLiteral("cmdCancel"));
            // The first look is queued when the Running window appears.
            QMetaObject::invokeMethod(qApp, look, Qt::QueuedConnection);
        });
        f.enterPassword(QStringLiteral("Qerlo"));
        QTest::keyClick(f.check("Check6"), Qt::Key_Space);
        f.messages.answers = {core::vbYes};
        {
            const testing_support::Watchdog guard(std::chrono::seconds(60), "a clear did not end");
            QTest::mouseClick(f.button("Command1"), Qt::LeftButton);
        }
        core::ui::setRunningWindowHook({});
        // Stops a look that may still sit in the queue.
        watch->stop = true;

        QVERIFY(watch->answered);
        QVERIFY(watch->refused);
        QVERIFY(!cnn.inTransaction());
        if (cancel) {
            QCOMPARE(f.messages.messages.size(), size_t(2));
            QCOMPARE(f.messages.last().text,
                     QStringLiteral("The statement was cancelled; nothing it was changing has been kept."));
            verifyOnlyEmptied(before, rowCounts(cnn), {});
        } else {
            QCOMPARE(f.messages.messages.size(), size_t(1)); // the question alone
            // With no cancel, only Godown loses its rows.
            verifyOnlyEmptied(before, rowCounts(cnn), {"godown"});
        }
    }

    // The details stay hidden until the exact password; any other text hides
    // them again.
    void gate()
    {
        ClearingFixture f;
        QVERIFY(!f.detailsShown());
        // Letter case counts: the lower-case first letter does not open the details.
        f.enterPassword(QStringLiteral("qerlo"));
        QVERIFY(!f.detailsShown());
        f.enterPassword(QStringLiteral("Qerlo"));
        QVERIFY(f.detailsShown());
        testing_support::keepScreen(f.window(), "frmDataClear", {760, 460});
        // One character different from the exact text hides the details again.
        f.enterPassword(QStringLiteral("Qerl0"));
        QVERIFY(!f.detailsShown());
        // No message box for a wrong password.
        QVERIFY(f.messages.messages.empty());
    }

    void clearDataFollowsGeneralEditRight_data()
    {
        QTest::addColumn<bool>("generalEdit");
        QTest::newRow("with the right") << true;
        QTest::newRow("without it") << false;
    }
    void clearDataFollowsGeneralEditRight()
    {
        QFETCH(bool, generalEdit);
        ClearingFixture f(generalEdit);
        // Command1 is enabled exactly when the right is given.
        QCOMPARE(f.button("Command1")->isEnabled(), generalEdit);
    }

    // One question, No by default, naming the ticked tables; only Yes deletes.
    void onlyGodownsTicked_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("emptied");
        QTest::newRow("Yes empties Godown only") << int(core::vbYes) << QStringList{"godown"};
        QTest::newRow("No deletes nothing") << int(core::vbNo) << QStringList{};
    }
    void onlyGodownsTicked()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, emptied);
        ClearingFixture f;
        const auto before = rowCounts(f.cnn());
        f.enterPassword(QStringLiteral("Qerlo"));
        QTest::keyClick(f.check("Check6"), Qt::Key_Space);
        f.messages.answers = {answer};
        QTest::mouseClick(f.button("Command1"), Qt::LeftButton);

        QCOMPARE(f.messages.messages.size(), size_t(1));
        QCOMPARE(f.messages.last().text, QStringLiteral("Are you sure to delete all records of Godown?"));
        // Yes/No question with No as the default button.
        QCOMPARE(f.messages.last().style, core::vbYesNo | core::vbQuestion | core::vbDefaultButton2);
        verifyOnlyEmptied(before, rowCounts(f.cnn()), emptied);
        // The box stays ticked after the clear or the refusal.
        QVERIFY(f.check("Check6")->isChecked());
    }

    void systemUsersAloneAsksNothing()
    {
        ClearingFixture f;
        const auto before = rowCounts(f.cnn());
        f.enterPassword(QStringLiteral("Qerlo"));
        QTest::keyClick(f.check("Check11"), Qt::Key_Space);
        // Check11 alone brings no question, and no row goes.
        QTest::mouseClick(f.button("Command1"), Qt::LeftButton);
        QVERIFY(f.messages.messages.empty());
        verifyOnlyEmptied(before, rowCounts(f.cnn()), {});
    }

    // A statement the database refuses is reported with its text, and the
    // tables ticked before it keep their rows, the installments' kept months
    // and their triggers too.
    void failureChangesNothing()
    {
        ClearingFixture f(true, false);
        f.cnn().execute(QStringLiteral("insert into Godown (GDID, GDName) values (1, 'Main')"));
        // Any Godown delete aborts with this message.
        f.cnn().execute(QStringLiteral("CREATE TRIGGER keep_godowns BEFORE DELETE ON Godown "
                                       "BEGIN SELECT RAISE(ABORT, 'Godowns are in use'); END"));
        const auto before = rowCounts(f.cnn());
        f.enterPassword(QStringLiteral("Qerlo"));
        const QStringList keptBefore = keptMonths(f.cnn());
        const QStringList madeBefore = triggers(f.cnn());
        // Godown comes after customers, installments and suppliers in the question's order, so
        // their emptying must be undone when it fails.
        for (const char *box : {"Check1", "Check2", "Check3", "Check6", "Check10"})
            QTest::keyClick(f.check(box), Qt::Key_Space);
        f.messages.answers = {core::vbYes};
        QTest::mouseClick(f.button("Command1"), Qt::LeftButton);

        QCOMPARE(f.messages.messages.size(), size_t(2));
        QCOMPARE(f.messages.messages[0].text,
                 QStringLiteral("Are you sure to delete all records of Customer, Installment, Supplier, Godown, ExpHead, "
                                "Expense?"));
        // The trigger's RAISE text is reported as it stands.
        QCOMPARE(f.messages.last().text, QStringLiteral("Godowns are in use"));
        QCOMPARE(f.messages.last().style, int(core::vbCritical));
        // No table lost a row, the tables cleared before Godown included.
        verifyOnlyEmptied(before, rowCounts(f.cnn()), {});
        QCOMPARE(keptMonths(f.cnn()), keptBefore);
        QCOMPARE(triggers(f.cnn()), madeBefore);
        QVERIFY(!f.cnn().inTransaction());
    }
};

// QTEST_MAIN gives the test program its main with an application object. The moc include is needed
// because the Q_OBJECT class sits in this .cpp.
QTEST_MAIN(TestDataClear)
#include "test_dataclear.moc"
