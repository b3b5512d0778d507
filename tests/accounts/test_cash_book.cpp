// The cash book's movement views, figures of a period, opening capital and
// adjustments; expense heads and expenses; the profit and expense summary.

#include "accounts/CashBook.h"
#include "accounts/Expenses.h"
#include "core/Conventions.h"
#include "TestSupport.h"

#include <QtTest>

using core::db::Connection;
using testing_support::TempDatabase;

namespace {

// The one day that the single-day checks look at; taken as today, ThisMonth spans 1 to 28 February
// 2026.
const QDate kDay(2026, 2, 10);

// Passes the literal SQL as Latin-1 with no parameters by default, so the fixed inserts below need
// no placeholders.
void exec(Connection &cnn, const char *sql, const core::db::Params &params = {})
{
    cnn.execute(QString::fromLatin1(sql), params);
}

// One movement of every category on kDay, and cash held before it: an opening
// capital of 100000 on 1 February and an expense of 250 on 5 February.
void addDayOfEveryCategory(Connection &cnn)
{
    // The capital (second column 0) on 1 February less the expense on 5 February makes the opening
    // cash of kDay 100000 - 250 = 99750.
    exec(cnn, "insert into Cash values (1, 0, 'Opening Capital', '2026-02-01', 100000, 0, 'Admin')");
    exec(cnn, "insert into ExpHead values (7, 'Fuel', '')");
    exec(cnn, "insert into Expense values (1, '2026-02-05', 7, 'diesel', 250)");
    // GSL: a general sale received 41000.5 (Net), charged 42000 first.
    exec(cnn, "insert into Invoice (InvnO, dat, Name, Cost, Sale, Net) values (3, '2026-02-10', 'Ali', 35000, 42000, 41000.5)");
    // SDL: a dealer invoice of 90000 of which 30000 was received.
    exec(cnn, "insert into DealerAcc (EntryNo, SNO, DID, InvnO, dat, Details, BillTot, debit, Credit) "
              "values (0, 1, 4, 12, '2026-02-10', 'Sale Detail from D', 90000, 30000, 60000)");
    // DREC: received 1500 from a dealer, paid 700 to one.
    exec(cnn, "insert into DealerAcc (EntryNo, SNO, DID, InvnO, dat, Details, BillTot, debit, Credit) "
              "values (5, 2, 4, 0, '2026-02-10', 'cash from dealer', 0, 1500, 700)");
    // PUR: a purchase card of 80000 with 20000 paid.
    exec(cnn, "insert into SuppAcc (EntryNo, SNO, SID, CRD, dat, Detail, BillTot, Credit, debit, CashMode, BID) "
              "values (0, 1, 2, 9, '2026-02-10', 'Purchase from S', 80000, 20000, 60000, '0', 0)");
    // SPP: paid 3000 cash to a supplier, received 400.
    exec(cnn, "insert into SuppAcc (EntryNo, SNO, SID, CRD, dat, Detail, BillTot, Credit, debit, CashMode, BID, BSNo) "
              "values (6, 2, 2, 0, '2026-02-10', 'cash paid', 0, 3000, 400, 'Cash Payment', 1, 0)");
    // BNK: 2500 withdrawn from the bank, 6000 deposited.
    exec(cnn, "insert into BankStat values (1, 1, '2026-02-10', 'withdrawal', 0, 2500, 0)");
    // A deposit takes cash to the bank and a withdrawal brings it back, so the figures below count
    // 6000 as cash out and 2500 as cash in.
    exec(cnn, "insert into BankStat values (2, 1, '2026-02-10', 'deposit', 6000, 0, 0)");
    // INST: an installment of 4500 paid that day; an unpaid month never counts.
    exec(cnn, "insert into Installment (LID, SNO, CID, Rec, Dat) values (8, 1, 1, 4500, '2026-02-10')");
    // Rec 0 with a null date lies in no period and adds nothing, so the day lists one installment.
    exec(cnn, "insert into Installment (LID, SNO, CID, Rec, Dat) values (8, 2, 1, 0, null)");
    // DPM: a lease with a down payment of 15000.
    exec(cnn, "insert into Lease (LID, LName, Ldate, DPayment) values (8, 'Bilal', '2026-02-10', 15000)");
    // CAD: an adjustment adding 500 and deducting 200.
    exec(cnn, "insert into Cash values (2, 1, 'Cash Adjustment', '2026-02-10', 500, 200, 'Admin')");
    // EXP: 1200 spent.
    exec(cnn, "insert into Expense values (2, '2026-02-10', 7, 'repairs', 1200)");
}

// Adds one column over every row as doubles; a row whose cell does not read as a number adds 0,
// and an empty recordset sums to 0.
double sumColumn(const core::db::Recordset &rows, int column)
{
    double sum = 0;
    for (const QVariantList &row : rows.rows())
        sum += row.at(column).toDouble();
    return sum;
}

} // namespace

// Each slot builds its own TempDatabase or fixture, so no rows pass from one check to the next.
class TestCashBook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dayOfEveryCategory();
    void supplierPaidThroughBankMovesNoCash();
    void periods_data();
    void periods();
    void thisMonthListsAndSumsTheSameRange();
    void openingCapital_data();
    void openingCapital();
    void adjustment();
    void expenseHeads_data();
    void expenseHeads();
    void headInUseCannotBeRemoved();
    void expenses();
    void expenseSearchListsEveryHead();
    void profitSummary();
};

void TestCashBook::dayOfEveryCategory()
{
    TempDatabase db;
    addDayOfEveryCategory(db.cnn());
    // A period whose from and to are both kDay: only the day's movements are listed, and
    // everything dated earlier feeds the opening.
    const accounts::CashFigures f = accounts::cashFigures(db.cnn(), {kDay, kDay});

    // 100000 capital on 1 February less the 250 expense on 5 February.
    QCOMPARE(f.opening, 99750.0);
    // CAP, GSL, SDL, BNK, SPP, DREC, INST, CAD, DPM
    QCOMPARE(f.in, (QList<double>{0, 41000.5, 30000, 2500, 400, 1500, 4500, 500, 15000}));
    // SPP, BNK, customers, EXP, PUR, DREC, CAD
    QCOMPARE(f.out, (QList<double>{3000, 6000, 0, 1200, 20000, 700, 200}));
    // Sum of the nine in categories: 41000.5 + 30000 + 2500 + 400 + 1500 + 4500 + 500 + 15000 =
    // 95400.5.
    QCOMPARE(f.totalIn, 95400.5);
    // 3000 + 6000 + 0 + 1200 + 20000 + 700 + 200 = 31100.
    QCOMPARE(f.totalOut, 31100.0);
    // 99750 + 95400.5 - 31100 = 164050.5.
    QCOMPARE(f.closing, 164050.5);
    QCOMPARE(f.closing, f.opening + f.totalIn - f.totalOut);

    // The printout lists the same movements: its sums reconcile the same way.
    const core::db::Recordset report = accounts::cashReportRows(db.cnn(), {kDay, kDay});
    // GSL, SDL, DREC, PUR, SPP, two bank rows, INST, DPM, CAD and EXP: a DREC, SPP or CAD entry is
    // one line that carries both its in and its out, and the unpaid installment is not listed.
    QCOMPARE(report.recordCount(), 11);
    // Column 2 holds the cash received and column 3 the cash paid; both must match the figures.
    QCOMPARE(sumColumn(report, 2), 95400.5);
    QCOMPARE(sumColumn(report, 3), 31100.0);

    // Over the whole month the opening capital is a listed category.
    const accounts::CashFigures month = accounts::cashFigures(db.cnn(), {QDate(2026, 2, 1), QDate(2026, 2, 28)});
    // 1 February is the first dated row, so nothing lies before the month.
    QCOMPARE(month.opening, 0.0);
    QCOMPARE(month.in.first(), 100000.0);
    QCOMPARE(month.closing, month.totalIn - month.totalOut);
    // The month holds every row, including the 250 expense: 100000 + 95400.5 - 31100 - 250 gives
    // the same closing as the single day.
    QCOMPARE(month.closing, 164050.5);
}

void TestCashBook::supplierPaidThroughBankMovesNoCash()
{
    // A supplier payment made through a bank, matched to its bank row by bank and serial, moves no
    // cash on either side.
    TempDatabase db;
    Connection &cnn = db.cnn();
    // 5000 paid to a supplier through bank 2: the ledger entry and its bank row.
    exec(cnn, "insert into SuppAcc (EntryNo, SNO, SID, CRD, dat, Detail, BillTot, Credit, debit, CashMode, BID, BSNo) "
              "values (1, 1, 2, 0, '2026-02-10', 'through bank', 0, 5000, 0, 'Bank online', 2, 4)");
    // Bank 2, serial 4: the bank side of the ledger entry above, so it is not a withdrawal of
    // cash.
    exec(cnn, "insert into BankStat values (4, 2, '2026-02-10', 'Supplier Transaction', 0, 5000, 0)");
    // A withdrawal of bank 1 that happens to carry the same serial is cash.
    exec(cnn, "insert into BankStat values (4, 1, '2026-02-10', 'withdrawal', 0, 800, 0)");

    // Only the bank 1 row counts: the matching must use both the bank and the serial, not the
    // serial alone.
    const accounts::CashFigures f = accounts::cashFigures(cnn, {kDay, kDay});
    QCOMPARE(f.totalIn, 800.0);
    QCOMPARE(f.totalOut, 0.0);
    QCOMPARE(f.closing, 800.0);
    // The list agrees with the figures: one line, the 800 withdrawal.
    QCOMPARE(accounts::cashMovements(cnn, {kDay, kDay}).recordCount(), 1);
}

void TestCashBook::periods_data()
{
    // The choice is stored as an int and cast back to CashPeriod in periods().
    QTest::addColumn<int>("choice");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("text");
    QTest::newRow("today") << int(accounts::CashPeriod::Today) << kDay << kDay << kDay
                           << QStringLiteral("Today (10-Feb-2026)");
    // From any day of a month, ThisMonth runs from its first day to its last, not to today.
    QTest::newRow("this month, whole month") << int(accounts::CashPeriod::ThisMonth) << kDay << QDate(2026, 2, 1)
                                             << QDate(2026, 2, 28) << QStringLiteral("This Month (February-2026)");
    // A leap February ends on the 29th.
    QTest::newRow("this month, leap February") << int(accounts::CashPeriod::ThisMonth) << QDate(2028, 2, 29)
                                               << QDate(2028, 2, 1) << QDate(2028, 2, 29)
                                               << QStringLiteral("This Month (February-2028)");
    // A duration keeps the dates it is given and ignores today; its text has two spaces after
    // "From:" and none after "To:".
    QTest::newRow("duration") << int(accounts::CashPeriod::Duration) << kDay << QDate(2026, 1, 3) << QDate(2026, 2, 4)
                              << QStringLiteral("From:  03-Jan-2026  To:04-Feb-2026");
}

void TestCashBook::periods()
{
    QFETCH(int, choice);
    QFETCH(QDate, today);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, text);
    const auto c = accounts::CashPeriod(choice);
    // The same from and to are passed in and expected back, which only holds for Today and
    // ThisMonth because these rows choose them to match.
    const accounts::Period p = accounts::cashPeriod(c, today, from, to);
    QCOMPARE(p.from, from);
    QCOMPARE(p.to, to);
    QCOMPARE(accounts::cashPeriodText(c, today, p), text);
}

void TestCashBook::thisMonthListsAndSumsTheSameRange()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    exec(cnn, "insert into ExpHead values (7, 'Fuel', '')");
    exec(cnn, "insert into Expense values (1, '2026-02-01', 7, 'first', 100)");
    // Dated after kDay but inside the month: ThisMonth must still hold it.
    exec(cnn, "insert into Expense values (2, '2026-02-20', 7, 'after today', 0.1)");
    exec(cnn, "insert into Expense values (3, '2026-02-28', 7, 'last day', 0.2)");
    // The first day of the next month falls outside the period.
    exec(cnn, "insert into Expense values (4, '2026-03-01', 7, 'next month', 50)");

    // Called without from and to, which a ThisMonth period does not need.
    const accounts::Period month = accounts::cashPeriod(accounts::CashPeriod::ThisMonth, kDay);
    const core::db::Recordset list = accounts::cashMovements(cnn, month);
    // The three February expenses; the March one is left out.
    QCOMPARE(list.recordCount(), 3);
    const accounts::CashFigures f = accounts::cashFigures(cnn, month);
    // Column 4 of the list is the cash paid; the figures must sum exactly what the list shows.
    QCOMPARE(f.totalOut, sumColumn(list, 4));
    // 100 + 0.1 + 0.2; QCOMPARE compares doubles fuzzily, so the sum need not be exact in binary.
    QCOMPARE(f.totalOut, 100.3);
    // With no capital and nothing received, the closing cash is minus the expenses.
    QCOMPARE(f.closing, -100.3);

    // A period that ends before it starts holds nothing.
    const accounts::CashFigures none = accounts::cashFigures(cnn, {QDate(2026, 2, 28), QDate(2026, 2, 1)});
    QCOMPARE(none.totalOut, 0.0);
    QCOMPARE(accounts::cashMovements(cnn, {QDate(2026, 2, 28), QDate(2026, 2, 1)}).recordCount(), 0);
}

void TestCashBook::openingCapital_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("message");
    // A positive amount passes the check and gives no message.
    QTest::newRow("saved") << QStringLiteral("125000") << false << QString();
    QTest::newRow("empty") << QStringLiteral("  ") << false << QStringLiteral("Enter a reasonable amount plz.");
    QTest::newRow("zero") << QStringLiteral("0") << false << QStringLiteral("Enter a reasonable amount plz.");
    QTest::newRow("no number") << QStringLiteral("abc") << false << QStringLiteral("Enter a reasonable amount plz.");
    // A second capital is refused whatever the amount once one exists.
    QTest::newRow("second") << QStringLiteral("5") << true
                            << QStringLiteral("Opening capital already saved. Try the adjustment section Please.");
}

void TestCashBook::openingCapital()
{
    QFETCH(QString, typed);
    QFETCH(bool, existing);
    QFETCH(QString, message);
    TempDatabase db;
    Connection &cnn = db.cnn();
    // Stores the first capital so that the check sees one already saved.
    if (existing)
        accounts::saveOpeningCapital(cnn, 1000, QStringLiteral("Admin"), kDay);
    // An empty optional means the typed text would be accepted.
    const auto refusal = accounts::checkOpeningCapital(cnn, typed);
    QCOMPARE(refusal ? refusal->message : QString(), message);
    if (existing)
        QVERIFY_THROWS_EXCEPTION(core::db::DbError, accounts::saveOpeningCapital(cnn, 5, QStringLiteral("Admin"), kDay));
    if (refusal)
        return;
    // Reached only by the row "saved": 125000 parsed from the typed text.
    accounts::saveOpeningCapital(cnn, core::numberFromText(typed), QStringLiteral("Admin"), kDay);
    // Serial 1, code 0, the fixed detail, the date as stored text, amount in, amount out 0 and the
    // user.
    QCOMPARE(testing_support::rowsText(cnn, QStringLiteral("select * from Cash")),
             QStringLiteral("1|0|Opening Capital|2026-02-10|125000|0|Admin"));
    QVERIFY(accounts::openingCapitalExists(cnn));
}

void TestCashBook::adjustment()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    // An adjustment needs at least one non-zero amount: (0, 0) is refused and (0, 1) allowed.
    QVERIFY(!accounts::adjustmentAllowed(0, 0));
    QVERIFY(accounts::adjustmentAllowed(0, 1));
    accounts::saveOpeningCapital(cnn, 125000, QStringLiteral("Admin"), kDay);
    accounts::saveAdjustment(cnn, 500, 200, QStringLiteral("Admin"), kDay);
    // The adjustment takes the next serial, 2, with code 1, and keeps 500 in and 200 out.
    QCOMPARE(testing_support::rowsText(cnn, QStringLiteral("select * from Cash where code=1")),
             QStringLiteral("2|1|Cash Adjustment|2026-02-10|500|200|Admin"));
    // Both Cash rows of the day, the capital and the adjustment, are listed.
    QCOMPARE(accounts::cashEntries(cnn, {kDay, kDay}).recordCount(), 2);
    // 125000 + 500 - 200.
    QCOMPARE(accounts::cashFigures(cnn, {kDay, kDay}).closing, 125300.0);
}

void TestCashBook::expenseHeads_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("oldCode"); // 0: a new head
    QTest::addColumn<bool>("refused");
    // A code must be a positive whole number that no other head uses.
    QTest::newRow("new code") << QStringLiteral("3") << 0 << false;
    QTest::newRow("zero") << QStringLiteral("0") << 0 << true;
    QTest::newRow("negative") << QStringLiteral("-2") << 0 << true;
    QTest::newRow("fraction") << QStringLiteral("2.5") << 0 << true;
    QTest::newRow("empty") << QString() << 0 << true;
    QTest::newRow("taken") << QStringLiteral("7") << 0 << true;
    // Keeping its own code is not a clash with itself.
    QTest::newRow("unchanged") << QStringLiteral("8") << 8 << false;
    QTest::newRow("unused head renumbered") << QStringLiteral("9") << 8 << false;
    // Head 7 carries an expense, so it cannot take a new code.
    QTest::newRow("used head renumbered") << QStringLiteral("9") << 7 << true;
}

void TestCashBook::expenseHeads()
{
    QFETCH(QString, code);
    QFETCH(int, oldCode);
    QFETCH(bool, refused);
    TempDatabase db;
    Connection &cnn = db.cnn();
    // std::nullopt as the old code saves a new head.
    accounts::saveExpenseHead(cnn, std::nullopt, 7, QStringLiteral("Fuel"), QString());
    accounts::saveExpenseHead(cnn, std::nullopt, 8, QStringLiteral("Rent"), QString());
    exec(cnn, "insert into Expense values (1, '2026-02-05', 7, 'diesel', 250)");
    // The data row's 0 becomes no old code, a head being added.
    const std::optional<int> old = oldCode ? std::optional<int>(oldCode) : std::nullopt;
    QCOMPARE(accounts::checkExpenseHead(cnn, code, old).has_value(), refused);
}

void TestCashBook::headInUseCannotBeRemoved()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    accounts::saveExpenseHead(cnn, std::nullopt, 7, QStringLiteral("Fuel"), QString());
    accounts::saveExpenseHead(cnn, std::nullopt, 8, QStringLiteral("Rent"), QString());
    exec(cnn, "insert into Expense values (1, '2026-02-05', 7, 'diesel', 250)");
    // Head 7 is used by an expense and the store refuses to remove it.
    QVERIFY_THROWS_EXCEPTION(core::db::DbError, accounts::removeExpenseHead(cnn, 7));
    accounts::removeExpenseHead(cnn, 8);
    // The remaining head as a list item: its code, six spaces, then its name.
    QCOMPARE(accounts::expenseHeadItems(cnn), QStringList{QStringLiteral("7      Fuel")});
}

void TestCashBook::expenses()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    // headText takes the list item's form, code then name, as expenseHeadItems gives it.
    accounts::Expense e{.sno = 1, .date = kDay, .headText = QStringLiteral("7      Fuel"),
                        .detail = QStringLiteral("diesel"), .amountText = QStringLiteral("250")};
    // Head 7 does not exist yet, so the expense is refused until it is added.
    QCOMPARE(accounts::checkExpense(cnn, e)->message, QStringLiteral("Add Expense head please"));
    accounts::saveExpenseHead(cnn, std::nullopt, 7, QStringLiteral("Fuel"), QString());
    QVERIFY(!accounts::checkExpense(cnn, e));

    accounts::Expense typed = e;
    typed.headText = QStringLiteral("12");
    // A code that names no head is refused and the refusal names the headText field.
    QCOMPARE(accounts::checkExpense(cnn, typed)->field, QStringLiteral("headText"));
    typed = e;
    // Details of spaces only count as empty.
    typed.detail = QStringLiteral("  ");
    QCOMPARE(accounts::checkExpense(cnn, typed)->message, QStringLiteral("Enter Details Please"));
    typed = e;
    typed.amountText.clear();
    QCOMPARE(accounts::checkExpense(cnn, typed)->message, QStringLiteral("Enter Amount Please"));

    // The second save keeps sno 1 and overwrites the first row, so one row remains, with the new
    // date and amount.
    accounts::saveExpense(cnn, e);
    e.date = QDate(2026, 2, 3);
    e.amountText = QStringLiteral("300");
    accounts::saveExpense(cnn, e);
    QCOMPARE(testing_support::rowsText(cnn, QStringLiteral("select * from Expense")),
             QStringLiteral("1|2026-02-03|7|diesel|300"));

    // The token row that deleteExpense is handed.
    exec(cnn, "insert into AccHeadTr values ('TOKEN')");
    // No expense numbered 2 exists, so nothing is deleted and false is returned.
    QVERIFY(!accounts::deleteExpense(cnn, 2, QStringLiteral("TOKEN")));
    QVERIFY(accounts::deleteExpense(cnn, 1, QStringLiteral("TOKEN")));
    QCOMPARE(testing_support::rowsText(cnn, QStringLiteral("select count(*) from Expense")), QStringLiteral("0"));
    // The successful delete also removes the token row.
    QCOMPARE(testing_support::rowsText(cnn, QStringLiteral("select count(*) from AccHeadTr")), QStringLiteral("0"));
}

void TestCashBook::expenseSearchListsEveryHead()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    exec(cnn, "insert into ExpHead values (7, 'Fuel', '')");
    exec(cnn, "insert into Expense values (1, '2026-02-05', 7, 'diesel', 250)");
    // Head 99 has no ExpHead row, yet the search lists it and the totals count it.
    exec(cnn, "insert into Expense values (2, '2026-02-06', 99, 'head gone', 40.25)");
    exec(cnn, "insert into Expense values (3, '2026-03-01', 7, 'later', 10)");

    const core::db::Recordset all = accounts::searchExpenses(cnn, {});
    QCOMPARE(all.recordCount(), 3);
    // An empty search sets no filter: 250 + 40.25 + 10.
    QCOMPARE(accounts::expenseTotal(cnn, {}), 300.25);
    const accounts::ExpenseSearch february{.dates = accounts::Period{QDate(2026, 2, 1), QDate(2026, 2, 28)}};
    QCOMPARE(accounts::searchExpenses(cnn, february).recordCount(), 2);
    // The March expense drops out: 250 + 40.25.
    QCOMPARE(accounts::expenseTotal(cnn, february), 290.25);
    const accounts::ExpenseSearch fuel{.dates = february.dates, .head = 7};
    // Head and dates together leave only the diesel expense.
    QCOMPARE(accounts::expenseTotal(cnn, fuel), 250.0);
}

void TestCashBook::profitSummary()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    // An empty database gives a net of 0, not an error.
    QCOMPARE(accounts::profitSummary(cnn, {kDay, kDay}).net, 0.0);

    exec(cnn, "insert into Invoice (InvnO, dat, Cost, Net) values (1, '2026-02-10', 35000, 36000)");
    // The SaleM row numbered 5 dates the two SaleDetail rows of InvnO 5, which carry no date of
    // their own.
    exec(cnn, "insert into SaleM values (5, 4, '2026-02-12', '10:00')");
    exec(cnn, "insert into SaleDetail (SNO, InvnO, Cost, Net) values (1, 5, 1000, 1500)");
    exec(cnn, "insert into SaleDetail (SNO, InvnO, Cost, Net) values (2, 5, 2000, 2000)");
    exec(cnn, "insert into Invoice (InvnO, dat, Cost, Net) values (2, '2026-03-01', 100, 900)");
    exec(cnn, "insert into Expense values (1, '2026-02-11', 7, 'rent', 2000)");
    exec(cnn, "insert into Expense values (2, '2026-01-31', 7, 'before', 99)");

    const accounts::Period feb{QDate(2026, 2, 1), QDate(2026, 2, 28)};
    const accounts::ProfitSummary s = accounts::profitSummary(cnn, feb);
    // Invoice 1 gives 36000 - 35000 = 1000 and the sale details (1500 - 1000) + (2000 - 2000) =
    // 500; the March invoice is outside.
    QCOMPARE(s.profit, 1500.0);
    // The expense of 31 January is outside February.
    QCOMPARE(s.expenses, 2000.0);
    QCOMPARE(s.net, -500.0);
    const accounts::ProfitSummary day = accounts::profitSummary(cnn, {QDate(2026, 2, 12), QDate(2026, 2, 12)});
    // Only the sale details dated by SaleM fall on 12 February; the rent of the 11th does not.
    QCOMPARE(day.profit, 500.0);
    QCOMPARE(day.expenses, 0.0);
}

// The checks use only the database and the library calls, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestCashBook)
#include "test_cash_book.moc"
