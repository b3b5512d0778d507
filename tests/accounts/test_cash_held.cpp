// The cash held before and after a period: every kind of movement counted as
// the movement list counts it, days written with a time of day, the first and
// last day of a month, periods running backwards or missing a day; and the
// order of movements that share a day, number and category.

#include "TestSupport.h"
#include "accounts/CashBook.h"
#include "core/Conventions.h"

#include <QtTest>

using core::db::Connection;
using testing_support::TempDatabase;

namespace {

// The period runs to the 28th because February 2026 has no 29th, so the last day of the month is
// covered exactly; three tests share this period.
const accounts::Period kFebruary{QDate(2026, 2, 1), QDate(2026, 2, 28)};

// The result of the statement is dropped: the tests only need the rows in place before the figures
// are read.
void exec(Connection &cnn, const QString &sql)
{
    cnn.execute(sql);
}

// The rows as text: cells joined by "|", rows by newlines.
QString listText(const core::db::Recordset &rows)
{
    // Comparing text rather than values lets one QCOMPARE check a whole list, and a failure prints
    // every row; numbers appear as QVariant::toString gives them, so 300.0 reads as 300.
    QStringList lines;
    for (const QVariantList &row : rows.rows()) {
        QStringList cells;
        for (const QVariant &cell : row)
            cells << cell.toString();
        lines << cells.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n'));
}

// What the movement list says a period moved: in less out over its rows.
double listedNet(Connection &cnn, const accounts::Period &period)
{
    // Columns 3 and 4 are AmtIn and AmtOut, the order the list's query selects them in; a row
    // taking in 1500 and paying out 700 adds 800.
    double net = 0;
    const core::db::Recordset list = accounts::cashMovements(cnn, period);
    for (const QVariantList &row : list.rows())
        net += row.at(3).toDouble() - row.at(4).toDouble();
    return net;
}

} // namespace

// Each test builds its own TempDatabase, so no rows carry over from one test or data row to the
// next.
class TestCashHeld : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyKindOfMovement_data();
    void everyKindOfMovement();
    void edgesOfAMonth();
    void oddPeriods_data();
    void oddPeriods();
    void sameDayNumberAndCategoryInEntryOrder();
};

// Each row gives inserts dated in January and the net cash they leave; where a row has both sides,
// the held figure is in less out: the adjustment 500 less 200 gives 300, the dealer invoice
// received 30000 of 60000, and the supplier row paid 3000 against 400 in gives -2600.
void TestCashHeld::everyKindOfMovement_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<double>("held");

    // Shared by two rows: a supplier paid online through bank 2 with serial 4, then a bank row of
    // that serial under bank 2 (not counted, held 0) or under bank 1 (a withdrawal, counted as 800
    // in).
    const QString bankOnline =
        QStringLiteral("insert into SuppAcc (EntryNo, SNO, SID, CRD, dat, Detail, Credit, debit, CashMode, BID, BSNo) "
                       "values (1, 1, 2, 0, '2026-01-20', 'through bank', 5000, 0, 'Bank online', 2, 4)");
    QTest::newRow("opening capital") << QStringList{QStringLiteral(
        "insert into Cash values (1, 0, 'Opening Capital', '2026-01-03', 100000, 0, 'Admin')")}
                                     << 100000.0;
    QTest::newRow("adjustment") << QStringList{QStringLiteral(
        "insert into Cash values (2, 1, 'Cash Adjustment', '2026-01-31 23:59:59', 500, 200, 'Admin')")}
                                << 300.0;
    QTest::newRow("general sale") << QStringList{QStringLiteral(
        "insert into Invoice (InvnO, dat, Name, Net) values (3, '2026-01-10 14:05:00', 'Ali', 41000.5)")}
                                  << 41000.5;
    QTest::newRow("general sale without amount")
        << QStringList{QStringLiteral("insert into Invoice (InvnO, dat, Name) values (4, '2026-01-10', 'Ali')")} << 0.0;
    QTest::newRow("dealer invoice, received part")
        << QStringList{QStringLiteral("insert into DealerAcc (EntryNo, SNO, DID, InvnO, dat, debit, Credit) "
                                      "values (0, 1, 4, 12, '2026-01-12', 30000, 60000)")}
        << 30000.0;
    QTest::newRow("dealer cash in and out")
        << QStringList{QStringLiteral("insert into DealerAcc (EntryNo, SNO, DID, InvnO, dat, debit, Credit) "
                                      "values (5, 2, 4, null, '2026-01-12T09:30:00', 1500, 700)")}
        << 800.0;
    QTest::newRow("purchase, paid part") << QStringList{QStringLiteral(
        "insert into SuppAcc (EntryNo, SNO, SID, CRD, dat, Credit, debit, CashMode) "
        "values (0, 1, 2, 9, '2026-01-15', 20000, 60000, '0')")}
                                         << -20000.0;
    QTest::newRow("supplier cash in and out")
        << QStringList{QStringLiteral("insert into SuppAcc (EntryNo, SNO, SID, CRD, dat, Credit, debit, CashMode) "
                                      "values (6, 2, 2, null, '2026-01-15 10:00', 3000, 400, null)")}
        << -2600.0;
    QTest::newRow("supplier paid through a bank")
        << QStringList{bankOnline,
                       QStringLiteral("insert into BankStat values (4, 2, '2026-01-20', 'Supplier', 0, 5000, 0)")}
        << 0.0;
    QTest::newRow("another bank's row of the same serial")
        << QStringList{bankOnline,
                       QStringLiteral("insert into BankStat values (4, 1, '2026-01-20', 'withdrawal', 0, 800, 0)")}
        << 800.0;
    // A deposit moves cash out to the bank and a withdrawal brings it back in: 2500 less 6000
    // gives -3500.
    QTest::newRow("bank deposit and withdrawal")
        << QStringList{QStringLiteral("insert into BankStat values (1, 1, '2026-01-21', 'deposit', 6000, 0, 0)"),
                       QStringLiteral(
                           "insert into BankStat values (2, 1, '2026-01-21 16:00:00', 'withdrawal', 0, 2500, 0)")}
        << -3500.0;
    QTest::newRow("down payment") << QStringList{QStringLiteral(
        "insert into Lease (LID, LName, Ldate, DPayment) values (8, 'Bilal', '2026-01-25', 15000)")}
                                  << 15000.0;
    // Only the paid installment with a date counts: the unpaid one adds 0, and the 900 without a
    // day falls in no period.
    QTest::newRow("installments, paid and unpaid")
        << QStringList{QStringLiteral(
                           "insert into Installment (LID, SNO, CID, Rec, Dat) values (8, 1, 1, 4500, '2026-01-28')"),
                       QStringLiteral(
                           "insert into Installment (LID, SNO, CID, Rec, Dat) values (8, 2, 1, 0, '2026-01-28')"),
                       QStringLiteral("insert into Installment (LID, SNO, CID, Rec, Dat) values (8, 3, 1, 900, null)")}
        << 4500.0;
    // Head 99 exists nowhere, yet the 1200 still counts as paid out.
    QTest::newRow("expense, head gone") << QStringList{QStringLiteral(
        "insert into Expense values (1, '2026-01-30 08:00:00', 99, 'repairs', 1200)")}
                                        << -1200.0;
}

// The cash held before February is what January's list moved, whatever the
// kind of movement; February starts with it and, moving nothing, ends with it.
void TestCashHeld::everyKindOfMovement()
{
    // The row's inserts run in the order given, so a bank row can follow the supplier row it
    // matches.
    QFETCH(QStringList, rows);
    QFETCH(double, held);
    TempDatabase db;
    for (const QString &sql : rows)
        exec(db.cnn(), sql);

    // Every row is dated from January 3 to the last second of January 31, so nothing lies before
    // this period and its opening is 0.
    const accounts::Period month{QDate(2026, 1, 1), QDate(2026, 1, 31)};
    const accounts::CashFigures january = accounts::cashFigures(db.cnn(), month);
    QCOMPARE(january.opening, 0.0);
    QCOMPARE(january.closing, held);
    QCOMPARE(listedNet(db.cnn(), month), held);
    // The list and the category sums are the saved query's rows.
    const core::db::Params days{core::sqlDate(month.from), core::sqlDate(month.to)};
    QCOMPARE(listText(accounts::cashMovements(db.cnn(), month)),
             listText(db.cnn().query(QStringLiteral("select SNO, Dat, Details, AmtIn, AmtOut from QAccSummary "
                                                    "where Dat >= ? and Dat <= ? order by Dat, SNO, Typ, RID"),
                                     days)));
    // total() is used so that a category with no rows in the period sums to 0 and still compares
    // equal to its figure.
    const auto viewSum = [&](const char *column, const char *typ) {
        return db.cnn()
            .scalar(QStringLiteral("select total(%1) from QAccSummary where Dat >= ? and Dat <= ? and Typ = ?")
                        .arg(QString::fromLatin1(column)),
                    {days.at(0), days.at(1), QString::fromLatin1(typ)})
            .toDouble();
    };
    // The figures' in and out lists follow the order of cashInLines and cashOutLines, and each
    // line's typ picks its rows from the view.
    for (qsizetype i = 0; i < accounts::cashInLines().size(); ++i)
        QCOMPARE(january.in.at(i), viewSum("AmtIn", accounts::cashInLines().at(i).typ));
    for (qsizetype i = 0; i < accounts::cashOutLines().size(); ++i)
        QCOMPARE(january.out.at(i), viewSum("AmtOut", accounts::cashOutLines().at(i).typ));
    // Nothing is dated in February, so the whole January result is both its opening and its
    // closing.
    const accounts::CashFigures february = accounts::cashFigures(db.cnn(), kFebruary);
    QCOMPARE(february.opening, held);
    QCOMPARE(february.closing, held);
    // The same cash seen from a period that runs backwards over January.
    const accounts::CashFigures back = accounts::cashFigures(db.cnn(), {QDate(2026, 2, 1), QDate(2026, 1, 2)});
    QCOMPARE(back.opening, held);
    QCOMPARE(back.closing, 0.0);
}

// Times of day must not move a movement across a month boundary: the 23:59:59 capital counts
// before February, and the March 1 midnight expense stays out.
void TestCashHeld::edgesOfAMonth()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    exec(cnn, QStringLiteral("insert into Cash values (1, 0, 'Opening Capital', '2026-01-31 23:59:59', 1000, 0, 'A')"));
    exec(cnn, QStringLiteral("insert into Expense values (1, '2026-02-01 00:00:00', 1, 'first hour', 10)"));
    exec(cnn, QStringLiteral("insert into Expense values (2, '2026-02-01', 1, 'first day', 20)"));
    exec(cnn,
         QStringLiteral("insert into Invoice (InvnO, dat, Name, Net) values (3, '2026-02-28T08:00:00', 'B', 300)"));
    exec(cnn, QStringLiteral("insert into Expense values (4, '2026-02-28 23:59:59', 1, 'last minute', 40)"));
    exec(cnn, QStringLiteral("insert into Expense values (5, '2026-03-01 00:00:00', 1, 'next month', 50)"));

    // Days are listed without their time, rows sort by day then number, and the invoice's detail
    // is built from its number and customer.
    const core::db::Recordset list = accounts::cashMovements(cnn, kFebruary);
    QCOMPARE(listText(list),
             QStringLiteral("1|2026-02-01|first hour|0|10\n"
                            "2|2026-02-01|first day|0|20\n"
                            "3|2026-02-28|General sale, invoice 3 to B|300|0\n"
                            "4|2026-02-28|last minute|0|40"));
    // Out is 10 + 20 + 40 = 70, so closing is 1000 + 300 - 70 = 1230.
    const accounts::CashFigures february = accounts::cashFigures(cnn, kFebruary);
    QCOMPARE(february.opening, 1000.0);
    QCOMPARE(february.totalIn, 300.0);
    QCOMPARE(february.totalOut, 70.0);
    QCOMPARE(february.closing, 1230.0);

    // Opening on the last day is 1000 less the two February 1 expenses, 970; the last minute's 40
    // lands inside the day.
    const accounts::CashFigures lastDay = accounts::cashFigures(cnn, {QDate(2026, 2, 28), QDate(2026, 2, 28)});
    QCOMPARE(lastDay.opening, 970.0);
    QCOMPARE(lastDay.closing, 1230.0);
    // March starts from February's 1230 and pays out the 50 dated at its first midnight, closing
    // at 1180.
    const accounts::CashFigures march = accounts::cashFigures(cnn, {QDate(2026, 3, 1), QDate(2026, 3, 31)});
    QCOMPARE(march.opening, 1230.0);
    QCOMPARE(march.closing, 1180.0);
}

// Periods the duration boxes can give besides a forward one: the first day
// after the last (nothing listed; the opening is still the cash held before
// the first day and the closing the cash held at the end of the last), and a
// box left empty (an end without a day holds no cash).
void TestCashHeld::oddPeriods_data()
{
    // Backwards: opening is held before February 28 (1000 - 100 - 200 = 700) and closing is held
    // after February 1 (900). No first day: the start is unbounded, so opening is 0 and the
    // capital plus three expenses are listed, 4 rows. No last day: closing and list are empty.
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<double>("opening");
    QTest::addColumn<double>("closing");
    QTest::addColumn<double>("totalOut");
    QTest::addColumn<int>("listed");
    QTest::newRow("first day after the last") << QDate(2026, 2, 28) << QDate(2026, 2, 1) << 700.0 << 900.0 << 0.0 << 0;
    QTest::newRow("no first day") << QDate() << QDate(2026, 2, 28) << 0.0 << 300.0 << 700.0 << 4;
    QTest::newRow("no last day") << QDate(2026, 2, 1) << QDate() << 1000.0 << 0.0 << 0.0 << 0;
}

void TestCashHeld::oddPeriods()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(double, opening);
    QFETCH(double, closing);
    QFETCH(double, totalOut);
    QFETCH(int, listed);
    TempDatabase db;
    Connection &cnn = db.cnn();
    // One capital and three expenses on February's first, middle and last days serve all three
    // data rows.
    exec(cnn, QStringLiteral("insert into Cash values (1, 0, 'Opening Capital', '2026-01-05', 1000, 0, 'A')"));
    exec(cnn, QStringLiteral("insert into Expense values (1, '2026-02-01 09:00', 1, 'first day', 100)"));
    exec(cnn, QStringLiteral("insert into Expense values (2, '2026-02-14', 1, 'middle', 200)"));
    exec(cnn, QStringLiteral("insert into Expense values (3, '2026-02-28', 1, 'last day', 400)"));

    const accounts::CashFigures f = accounts::cashFigures(cnn, {from, to});
    QCOMPARE(f.opening, opening);
    QCOMPARE(f.closing, closing);
    QCOMPARE(f.totalOut, totalOut);
    // Counting rows checks that the list and the figures agree on which movements a period takes
    // in.
    QCOMPARE(accounts::cashMovements(cnn, {from, to}).recordCount(), listed);
}

// Two months of one lease paid on one day share the day, the lease number and
// the category: they list in the order they were entered, not by amount.
void TestCashHeld::sameDayNumberAndCategoryInEntryOrder()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    // Inserted as installments 3, 2 and 4 of lease 8; the expected rows keep that order, so
    // neither the installment number nor the amount decides it.
    exec(cnn, QStringLiteral("insert into Installment (LID, SNO, CID, Rec, Dat) values (8, 3, 1, 5000, '2026-02-10')"));
    exec(cnn, QStringLiteral("insert into Installment (LID, SNO, CID, Rec, Dat) values (8, 2, 1, 2000, '2026-02-10')"));
    exec(cnn, QStringLiteral("insert into Installment (LID, SNO, CID, Rec, Dat) values (8, 4, 1, 3000, '2026-02-10')"));

    // The report rows drop the number column and keep day, detail, in and out.
    QCOMPARE(listText(accounts::cashReportRows(cnn, kFebruary)),
             QStringLiteral("2026-02-10|Installment 3, lease 8|5000|0\n"
                            "2026-02-10|Installment 2, lease 8|2000|0\n"
                            "2026-02-10|Installment 4, lease 8|3000|0"));
}

// The moc include below is needed because the Q_OBJECT class is declared in this .cpp file rather
// than in a header.
QTEST_MAIN(TestCashHeld)
#include "test_cash_held.moc"
