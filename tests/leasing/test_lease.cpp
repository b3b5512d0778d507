// Lease terms, the lease save with its schedule, reload and paper delivery.

#include "core/Conventions.h"
#include "core/db/Connection.h"
#include "core/db/Migrations.h"
#include "leasing/Lease.h"
#include "leasing/LeaseLookups.h"
#include "leasing/LeaseTerms.h"
#include "TestSupport.h"

#include <QtTest>

using core::db::Connection;
using leasing::LeaseForm;
using leasing::LeaseWindowState;
using testing_support::TempDatabase;

namespace {

// Harlo CJ 70 units 100 to 103 in godown 3 at 64000, customer 1, guarantors 1 to 3.
void seed(Connection &cnn)
{
    cnn.execute(QStringLiteral("PRAGMA synchronous=OFF")); // a throw-away file: no waiting for the disk
    cnn.execute(QStringLiteral("insert into Company (CMPID, CmpName) values (1, 'Harlo')"));
    cnn.execute(QStringLiteral("insert into Product (PID, PName, CMPID, CC, mcolor) values (10, 'CJ 70', 1, '70 CC', 'Red')"));
    cnn.execute(QStringLiteral("insert into Godown (GDID, GDName) values (3, 'Main Store')"));
    // Four units, PDID 100 to 103, each with Qty 1, sale price 64000 and godown 3. Chassis and
    // engine numbers are built from the id, so unit 100 has CH100 and EN100, which the search and
    // reload tests look for.
    for (int pdid = 100; pdid <= 103; ++pdid)
        cnn.execute(QStringLiteral("insert into Purchase (PDID, PID, PName, Qty, Sale, GDID, ModelNo, ChassisNo, "
                                   "engineNo) values (?, 10, 'CJ 70', 1, 64000, 3, '2021', ?, ?)"),
                    {pdid, QStringLiteral("CH%1").arg(pdid), QStringLiteral("EN%1").arg(pdid)});
    cnn.execute(QStringLiteral("insert into Customer (CID, Name, FName, Contact, Address) "
                               "values (1, 'Asad Ali', 'Ali Raza', '0300', 'Main Road')"));
    // Three guarantors exist so the second-guarantor tests can pick 2 while guarantor 1 is the
    // first.
    for (int gid = 1; gid <= 3; ++gid)
        cnn.execute(QStringLiteral("insert into Guarantor (GID, Name, FName, Contact, Address, cnic) "
                                   "values (?, ?, 'F', '0311', 'Canal Road', '35202')"),
                    {gid, QStringLiteral("Guarantor %1").arg(gid)});
}

// Back to the seeded rows, for the data rows that share one database.
void reseed(Connection &cnn)
{
    // Each table that seed fills or a test writes to is emptied, so every data row starts from the
    // same rows and ids whatever the previous row left behind.
    for (const char *table : {"Lease", "Installment", "SaleDetail", "Invoice", "Purchase", "Customer", "Guarantor",
                              "Company", "Product", "Godown"})
        cnn.execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    seed(cnn);
}

// A new lease of unit 100: total 64000, down payment 19200, 9 months from 1 March 2021.
LeaseForm newLease(int number = 1, int unit = 100)
{
    LeaseForm f;
    f.number = QString::number(number);
    // The name carries spaces on both sides; the save test expects it stored trimmed, as "Bike
    // lease".
    f.name = QStringLiteral(" Bike lease ");
    f.leaseDate = QDate(2021, 2, 10);
    f.customer = QStringLiteral("1");
    f.guarantor = QStringLiteral("1");
    f.guarantor2 = QStringLiteral("0");
    f.unit = QString::number(unit);
    f.product = QStringLiteral("10");
    f.total = QStringLiteral("64000");
    f.downPayment = QStringLiteral("19200");
    // Schedule index 2 gives the nine installment rows the save test counts; 4978 is the 44800
    // balance over 9 months, 4977.78, rounded.
    f.schedule = 2;
    f.installment = QStringLiteral("4978");
    f.startDate = QDate(2021, 3, 1);
    return f;
}

// The window state records what the window has loaded: number 1, with customer 1 and guarantor 1
// shown. It matches newLease, so none of the "press Enter" refusals fire for an unchanged form.
LeaseWindowState newState(int number = 1)
{
    return LeaseWindowState{.number = number, .customer = 1, .guarantor = 1};
}

// A state marked stored makes saveLease rewrite the lease with that number instead of adding a new
// one.
LeaseWindowState storedState(int number)
{
    LeaseWindowState s = newState(number);
    s.stored = true;
    return s;
}

// Returns the first column of each row as text through core::textOf, so numbers compare as the
// strings the database gives, such as "44800.0" for a real.
QStringList column(Connection &cnn, const QString &sql, const core::db::Params &params = {})
{
    QStringList out;
    const core::db::Recordset rs = cnn.query(sql, params);
    for (const QVariantList &row : rs.rows())
        out << core::textOf(row.at(0));
    return out;
}

// Reads a single value, turned into text the same way as column.
QString one(Connection &cnn, const QString &sql, const core::db::Params &params = {})
{
    return core::textOf(cnn.scalar(sql, params));
}

// The trigger is always named fail_save, so only one can exist per database and a test removes it
// with drop trigger fail_save. raise(abort) fails only the inserts whose new row matches the
// condition.
void failInsertsWhere(Connection &cnn, const QString &table, const QString &condition)
{
    cnn.execute(QStringLiteral("create trigger fail_save before insert on %1 when %2 "
                               "begin select raise(abort, 'injected failure'); end")
                    .arg(table, condition));
}

} // namespace

// QtTest runs each private slot as a test, and runs a slot that has a _data partner once per data
// row.
class TestLease : public QObject
{
    Q_OBJECT

    // One database for the data rows of a table, seeded afresh for each row.
    std::unique_ptr<TempDatabase> m_shared;
    // Creates the database on first use and empties and reseeds it on every call. A test that
    // calls shared() once at its start sees the seeded rows no matter what earlier rows did.
    Connection &shared()
    {
        if (!m_shared)
            m_shared = std::make_unique<TempDatabase>();
        reseed(m_shared->cnn());
        return m_shared->cnn();
    }

private Q_SLOTS:
    void proposals_data();
    void proposals();
    void firstInstallmentDate_data();
    void firstInstallmentDate();
    void monthLabelsAcrossYearEnd();
    void scheduleByExactText();

    void newLeaseWritesScheduleAndTakesUnitOutOfStock_data();
    void newLeaseWritesScheduleAndTakesUnitOutOfStock();
    void partyCountFailureIsAnError_data();
    void partyCountFailureIsAnError();
    void failureAtFifthRowLeavesNothing();
    void twoWindowsGetTwoNumbers();
    void refusals_data();
    void refusals();
    void unitOutOfStockAtSaveIsRefused_data();
    void unitOutOfStockAtSaveIsRefused();
    void storedLeaseKeepsItsUnit();
    void regenerateWhileUnpaidRefuseOncePaid();
    void firstDueDateAloneRewritesUnpaidSchedule_data();
    void firstDueDateAloneRewritesUnpaidSchedule();
    void editStoresPapersAndKeepsLeaseDate();

    void reloadOfLeaseWhoseUnitIsGone();
    void reloadShowsEmptyColumnsAsEmptyText();

    void paperDelivery();

    void stockSearch_data();
    void stockSearch();
    void secondGuarantorLookupSkipsTheFirst();
    void viewsCompareDueDates();
    void upgradeGivesStoredMonthsTheirDueDates();
};

void TestLease::proposals_data()
{
    QTest::addColumn<double>("balanceOrTotal");
    QTest::addColumn<int>("months"); // 0: the down payment proposal
    QTest::addColumn<double>("expected");
    // The down payment proposal is 30% of the total: 64000 gives 19200, 105 gives 31.5 and 115
    // gives 34.5. The expected 32 and 34 put each half on the even whole number.
    QTest::newRow("downPayment31.5To32") << 105.0 << 0 << 32.0;
    QTest::newRow("downPayment34.5To34") << 115.0 << 0 << 34.0;
    QTest::newRow("downPaymentWhole") << 64000.0 << 0 << 19200.0;
    // An installment proposal is the balance over the months. 45 over 18 is 2.5, which goes to the
    // even 2; 49000 over 9 is 5444.44, and 73000 over 24 is 3041.67, which goes up to 3042.
    QTest::newRow("installment2.5To2") << 45.0 << 18 << 2.0;
    QTest::newRow("installmentDown") << 49000.0 << 9 << 5444.0;
    QTest::newRow("installmentUp") << 73000.0 << 24 << 3042.0;
    QTest::newRow("installmentThreeMonths") << 73000.0 << 3 << 24333.0;
    QTest::newRow("installmentOfUnitAt105") << 73.0 << 9 << 8.0;
    // Beyond 32 bits, as a too large total typed into the window proposes.
    QTest::newRow("downPaymentOfATrillion") << 1000000000000.0 << 0 << 300000000000.0;
    // 10000000005 times 0.3 is 3000000001.5, and the half again goes to the even 3000000002.
    // 700000000000 over 9 is 77777777777.78, rounded up.
    QTest::newRow("downPaymentHalfBeyond32Bits") << 10000000005.0 << 0 << 3000000002.0;
    QTest::newRow("installmentBeyond32Bits") << 700000000000.0 << 9 << 77777777778.0;
}

void TestLease::proposals()
{
    QFETCH(double, balanceOrTotal);
    QFETCH(int, months);
    QFETCH(double, expected);
    // Months 0 picks the down payment function and any other count the installment one, so one
    // table covers both.
    QCOMPARE(months == 0 ? leasing::proposedDownPayment(balanceOrTotal)
                         : leasing::proposedInstallment(balanceOrTotal, months),
             expected);
}

void TestLease::firstInstallmentDate_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("expected");
    // The first installment falls on the first of the month after today, so a December date rolls
    // into January of the next year.
    QTest::newRow("midDecemberRollsIntoJanuary") << QDate(2026, 12, 15) << QDate(2027, 1, 1);
    QTest::newRow("lastOfJanuary") << QDate(2021, 1, 31) << QDate(2021, 2, 1);
    QTest::newRow("firstOfMonth") << QDate(2021, 6, 1) << QDate(2021, 7, 1);
}

void TestLease::firstInstallmentDate()
{
    QFETCH(QDate, today);
    QFETCH(QDate, expected);
    // The result depends only on the date passed, not on the clock.
    QCOMPARE(leasing::firstInstallmentDate(today), expected);
}

void TestLease::monthLabelsAcrossYearEnd()
{
    QStringList labels, dues;
    // Due dates count whole months from the first due date: sno 1 is that date itself and sno 4 is
    // three months on.
    for (int sno = 1; sno <= 4; ++sno) {
        const QDate due = leasing::installmentDueDate(QDate(2021, 11, 15), sno);
        labels << leasing::monthLabel(due);
        dues << core::sqlDate(due);
    }
    QCOMPARE(labels, QStringList({"November-2021", "December-2021", "January-2022", "February-2022"}));
    QCOMPARE(dues, QStringList({"2021-11-15", "2021-12-15", "2022-01-15", "2022-02-15"}));
    // A month-end first due date falls on the last day of shorter months, one label each.
    QCOMPARE(leasing::installmentDueDate(QDate(2021, 1, 31), 2), QDate(2021, 2, 28));
    // The third due date from 31 January is 31 March rather than a day carried on from 28
    // February, so each date is counted from the first one.
    QCOMPARE(leasing::monthLabel(leasing::installmentDueDate(QDate(2021, 1, 31), 3)), QStringLiteral("March-2021"));
}

void TestLease::scheduleByExactText()
{
    // Matching is on the exact text. "1 Year" is index 3, while a lower-case "year" or a singular
    // "Month" finds nothing and gives -1.
    QCOMPARE(leasing::scheduleIndex(QStringLiteral("1 Year")), 3);
    QCOMPARE(leasing::scheduleMonths(leasing::scheduleIndex(QStringLiteral("2 Years"))), 24);
    QCOMPARE(leasing::scheduleIndex(QStringLiteral("1 year")), -1);
    QCOMPARE(leasing::scheduleIndex(QStringLiteral("9 Month")), -1);
    // An unknown index gives 0 months rather than an error.
    QCOMPARE(leasing::scheduleMonths(-1), 0);
}

void TestLease::newLeaseWritesScheduleAndTakesUnitOutOfStock_data()
{
    QTest::addColumn<int>("schedule");
    QTest::addColumn<QString>("downPayment");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("firstLabel");
    QTest::addColumn<QString>("lastLabel");
    QTest::addColumn<QString>("lastDue");
    // Balance is total less down payment: 64000 − 19200 = 44800 over 9 rows ending November-2021,
    // and 64000 − 16000 = 48000 over 24 rows ending February-2023.
    QTest::newRow("nineMonths") << 2 << "19200" << 9 << "44800" << "March-2021" << "November-2021" << "2021-11-01";
    QTest::newRow("twoYears") << 5 << "16000" << 24 << "48000" << "March-2021" << "February-2023" << "2023-02-01";
    // Schedule index 0 is three months. An empty down payment counts as zero, so the whole 64000
    // is the balance and the last due date is 1 May 2021.
    QTest::newRow("emptyDownPaymentCountsZero") << 0 << "" << 3 << "64000" << "March-2021" << "May-2021"
                                                << "2021-05-01";
}

void TestLease::newLeaseWritesScheduleAndTakesUnitOutOfStock()
{
    QFETCH(int, schedule);
    QFETCH(QString, downPayment);
    QFETCH(int, rows);
    QFETCH(QString, balance);
    QFETCH(QString, firstLabel);
    QFETCH(QString, lastLabel);
    QFETCH(QString, lastDue);
    Connection &cnn = shared();
    LeaseForm form = newLease();
    form.schedule = schedule;
    form.downPayment = downPayment;
    // An installment of 1000 is below every row's balance, so the installment-above-balance check
    // never refuses here.
    form.installment = QStringLiteral("1000");

    const leasing::SaveOutcome saved = leasing::saveLease(cnn, form, newState());
    QVERIFY(!saved.refusal);
    QCOMPARE(saved.number, 1);
    // Numbers come back as reals, hence "44800.0". GDID 3 is the unit's godown from Purchase, GID2
    // is 0 as the form gives, and Act is 1.
    QCOMPARE(one(cnn, QStringLiteral("select LName || '|' || Balance || '|' || GID2 || '|' || PID || '|' || GDID "
                                     "|| '|' || Act from Lease where LID=1")),
             QStringLiteral("Bike lease|%1.0|0|10|3|1").arg(balance));
    QCOMPARE(column(cnn, QStringLiteral("select SNO from Installment where LID=1 order by SNO")).size(), rows);
    // distinct folds all rows into one string. This expects every installment to start with the
    // full balance as both AmountBal and Balance, nothing received, no receipt date and customer
    // 1.
    QCOMPARE(column(cnn, QStringLiteral("select distinct AmountBal || '/' || Balance || '/' || Rec || '/' || "
                                        "coalesce(Dat, 'none') || '/' || CID from Installment")),
             QStringList{QStringLiteral("%1.0/%1.0/0.0/none/1").arg(balance)});
    const QStringList labels = column(cnn, QStringLiteral("select MonthName from Installment order by SNO"));
    QCOMPARE(labels.first(), firstLabel);
    QCOMPARE(labels.last(), lastLabel);
    // The row numbered by the schedule's length is the last month; its due date is checked as ISO
    // text.
    QCOMPARE(one(cnn, QStringLiteral("select DueDate from Installment where SNO=?"), {rows}), lastDue);
    // Taking the unit out of stock leaves its Purchase row in place with quantity zero.
    QCOMPARE(one(cnn, QStringLiteral("select Qty from Purchase where PDID=100")), QStringLiteral("0"));
    // The next search no longer lists the unit.
    const leasing::Query search = leasing::stockSearch(leasing::AllAvailable, QString());
    // The search SQL is wrapped as a subquery with its own bound parameters; AllAvailable ignores
    // the text passed in.
    QCOMPARE(column(cnn, QStringLiteral("select PDID from (%1)").arg(search.sql), search.params),
             QStringList({"101", "102", "103"}));

    // A second save of the same window rewrites the lease; the schedule stays as made.
    const leasing::SaveOutcome again = leasing::saveLease(cnn, form, storedState(1));
    QVERIFY(!again.refusal);
    QVERIFY(!again.scheduleWritten);
    QCOMPARE(one(cnn, QStringLiteral("select count(*) from Installment")), QString::number(rows));
    QCOMPARE(one(cnn, QStringLiteral("select count(*) from Lease")), QStringLiteral("1"));
}

// A party that cannot be counted is a database error, shown as the engine
// gives it, never "does not exist".
void TestLease::partyCountFailureIsAnError_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("engine");
    // Renaming the table makes the party count fail. The expected text is matched without case, so
    // the engine may spell the table either way.
    QTest::newRow("customer table gone") << "alter table Customer rename to CustomerOld" << "no such table: customer";
    QTest::newRow("guarantor table gone") << "alter table Guarantor rename to GuarantorOld"
                                          << "no such table: Guarantor";
    // Reading guarantor 2, and only it, fails.
    QTest::newRow("second guarantor unreadable")
        << "create view Guarantor as select * from GuarantorOld where GID <> 2 or abs(-9223372036854775808)"
        << "integer overflow";
}

void TestLease::partyCountFailureIsAnError()
{
    QFETCH(QString, fault);
    QFETCH(QString, engine);
    TempDatabase db;
    Connection &cnn = db.cnn();
    seed(cnn);
    // For the view row, Guarantor is renamed first so the view can take its name over
    // GuarantorOld. A row other than GID 2 already passes the first condition; for GID 2, SQLite
    // computes abs of the smallest 64-bit integer and stops with an integer overflow error.
    if (fault.startsWith(QLatin1String("create view")))
        cnn.execute(QStringLiteral("alter table Guarantor rename to GuarantorOld"));
    cnn.execute(fault);
    LeaseForm form = newLease();
    LeaseWindowState state = newState();
    // The second guarantor is 2 in both form and state, so the save has to read guarantor 2, and
    // the state agrees with the form.
    form.guarantor2 = QStringLiteral("2");
    state.guarantor2 = 2;
    // A DbError is expected, not a refusal; a refusal or a normal return fails the test and shows
    // the refusal message.
    try {
        const leasing::SaveOutcome outcome = leasing::saveLease(cnn, form, state);
        QFAIL(qPrintable(QStringLiteral("no error; refusal: ") +
                         (outcome.refusal ? outcome.refusal->message : QStringLiteral("none"))));
    } catch (const core::db::DbError &error) {
        QVERIFY2(error.message().contains(engine, Qt::CaseInsensitive), qPrintable(error.message()));
    }
    // After the error, no lease row is left.
    QCOMPARE(one(cnn, QStringLiteral("select count(*) from Lease")), QStringLiteral("0"));
}

void TestLease::failureAtFifthRowLeavesNothing()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    seed(cnn);
    // The fifth installment insert aborts partway through the nine-row schedule.
    failInsertsWhere(cnn, QStringLiteral("Installment"), QStringLiteral("new.SNO = 5"));
    // Empty tables and the untouched quantity show that the whole save is undone when any of its
    // rows fails.
    QVERIFY_THROWS_EXCEPTION(core::db::DbError, leasing::saveLease(cnn, newLease(), newState()));
    QCOMPARE(one(cnn, QStringLiteral("select count(*) from Lease")), QStringLiteral("0"));
    QCOMPARE(one(cnn, QStringLiteral("select count(*) from Installment")), QStringLiteral("0"));
    QCOMPARE(one(cnn, QStringLiteral("select Qty from Purchase where PDID=100")), QStringLiteral("1"));
    // The connection is usable again: without the fault the same save goes through.
    cnn.execute(QStringLiteral("drop trigger fail_save"));
    QCOMPARE(leasing::saveLease(cnn, newLease(), newState()).number, 1);
}

void TestLease::twoWindowsGetTwoNumbers()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    seed(cnn);
    // Both windows proposed number 1.
    const leasing::SaveOutcome first = leasing::saveLease(cnn, newLease(1, 100), newState(1));
    // The second window also proposed 1, which is already taken. It expects number 2, so a new
    // lease gets the next free number rather than the proposed one.
    const leasing::SaveOutcome second = leasing::saveLease(cnn, newLease(1, 101), newState(1));
    QCOMPARE(first.number, 1);
    QCOMPARE(second.number, 2);
    QCOMPARE(column(cnn, QStringLiteral("select LID || ':' || PDID from Lease order by LID")),
             QStringList({"1:100", "2:101"}));
    QCOMPARE(column(cnn, QStringLiteral("select LID || ':' || count(*) from Installment group by LID")),
             QStringList({"1:9", "2:9"}));
}

void TestLease::refusals_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("field");
    // Shared by the rows where the installment exceeds the balance left after the down payment.
    const QString moreThanBalance = QStringLiteral("Installment value must not be greater than balance amount.");
    // Each row names the box it changes and gives the refusal message, title and field expected;
    // an empty message means the save must go through.
    QTest::newRow("blankNumber") << "number" << " " << "Lease ID must not be blank" << "Lease ID" << "number";
    // The form shows 7 while the state still has 1 loaded, so the save is refused until 7 is
    // loaded.
    QTest::newRow("numberTypedWithoutEnter")
        << "number" << "7"
        << "The Lease ID 7 has not been loaded. Press Enter in Lease ID to load it, or Clear to start a new lease."
        << "Lease ID" << "number";
    QTest::newRow("blankName") << "name" << "  " << "Lease Name must not be blank" << "Lease Name" << "name";
    // A lease date of 2 March is after the first due date of 1 March and is refused. The same day,
    // in the next row, is saved.
    QTest::newRow("leaseDateAfterFirstDue")
        << "leaseDate" << "2021-03-02"
        << "Lease installment starting date must not be greater that Lease saving date" << "Date" << "leaseDate";
    QTest::newRow("leaseDateOnFirstDueIsSaved") << "leaseDate" << "2021-03-01" << "" << "" << "";
    QTest::newRow("blankCustomer") << "customer" << "" << "Customer ID must not be blank" << "Customer ID" << "customer";
    QTest::newRow("unknownCustomer") << "customer" << "999" << "Customer with the code : 999 does not exist."
                                     << "Customer" << "customer";
    // The form keeps customer 1, but the state shows customer 0, so the customer in the box was
    // never shown with Enter.
    QTest::newRow("customerTypedWithoutEnter")
        << "shownCustomer" << "0" << "Press Enter in Customer ID to show the customer with the code : 1."
        << "Customer" << "customer";
    QTest::newRow("blankGuarantor") << "guarantor" << "" << "Guarantor ID must not be blank" << "Guarantor ID" << "guarantor";
    QTest::newRow("unknownGuarantor") << "guarantor" << "77" << "Guarantor with the code : 77 does not exist."
                                      << "Guarantor" << "guarantor";
    // Guarantor 1 is already the first guarantor, so picking it again as the second is refused.
    QTest::newRow("secondGuarantorIsTheFirst") << "guarantor2" << "1"
                                               << "The second guarantor must not be the first guarantor."
                                               << "Guarantor" << "guarantor2";
    QTest::newRow("unknownSecondGuarantor") << "guarantor2" << "77" << "Guarantor with the code : 77 does not exist."
                                            << "Guarantor" << "guarantor2";
    // Guarantor 2 exists, but the state's guarantor2 is left unset, so it was never shown with
    // Enter.
    QTest::newRow("secondGuarantorTypedWithoutEnter")
        << "guarantor2" << "2" << "Press Enter in Guarantor ID to show the guarantor with the code : 2."
        << "Guarantor" << "guarantor2";
    QTest::newRow("noUnit") << "unit" << "" << "Product ID must not be blank" << "Product ID" << "unit";
    QTest::newRow("zeroTotal") << "total" << "0" << "Sale value must be positive" << "Product ID" << "total";
    QTest::newRow("blankInstallment") << "installment" << "" << "Installment value must be positive"
                                      << "Installment" << "installment";
    QTest::newRow("downPaymentAboveTotal") << "downPayment" << "64001"
                                           << "Down Payment value must not be greater than total cost." << "DP" << "downPayment";
    // A negative down payment gets the same message as one above the total.
    QTest::newRow("downPaymentNegative") << "downPayment" << "-1"
                                         << "Down Payment value must not be greater than total cost." << "DP" << "downPayment";
    // The installment re-proposed from such a down payment is negative: the
    // down payment is what is wrong.
    QTest::newRow("downPaymentAboveTotalWithItsNegativeInstallment")
        << "downPaymentAndInstallment" << "70000|-667" << "Down Payment value must not be greater than total cost."
        << "DP" << "downPayment";
    QTest::newRow("zeroInstallment") << "installment" << "0" << "Installment value must be positive" << "Installment"
                                     << "installment";
    QTest::newRow("negativeInstallment") << "installment" << "-5" << "Installment value must be positive"
                                         << "Installment" << "installment";
    // A down payment of 64000 leaves a balance of 0. The 4978 installment is above it, so the
    // installment box is blamed.
    QTest::newRow("downPaymentEqualTotalLeavesNoInstallment")
        << "downPayment" << "64000" << moreThanBalance << "Installment" << "installment";
    // 44801 is one above the 44800 balance; 44800 itself, in the next row, is saved.
    QTest::newRow("installmentAboveBalance") << "installment" << "44801" << moreThanBalance << "Installment" << "installment";
    QTest::newRow("installmentEqualBalanceIsSaved") << "installment" << "44800" << "" << "" << "";
}

void TestLease::refusals()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, field);
    Connection &cnn = shared();
    LeaseForm form = newLease();
    LeaseWindowState state = newState();
    // Only the box the row names is changed; everything else stays as newLease and newState set
    // it.
    if (box == "number") form.number = value;
    if (box == "name") form.name = value;
    if (box == "leaseDate") form.leaseDate = QDate::fromString(value, Qt::ISODate);
    if (box == "customer") form.customer = value;
    if (box == "shownCustomer") state.customer = value.toInt();
    if (box == "guarantor") form.guarantor = value;
    if (box == "guarantor2") form.guarantor2 = value;
    if (box == "unit") form.unit = value;
    if (box == "total") form.total = value;
    if (box == "downPayment") form.downPayment = value;
    if (box == "installment") form.installment = value;
    if (box == "downPaymentAndInstallment") {
        // The combined row carries both values as "down payment|installment", split on the bar.
        form.downPayment = value.section(QLatin1Char('|'), 0, 0);
        form.installment = value.section(QLatin1Char('|'), 1, 1);
    }

    const leasing::SaveOutcome outcome = leasing::saveLease(cnn, form, state);
    // Rows without a message must save as lease number 1, which the reseeded database leaves free.
    if (message.isEmpty()) {
        QVERIFY2(!outcome.refusal, qPrintable(outcome.refusal ? outcome.refusal->message : QString()));
        QCOMPARE(outcome.number, 1);
        return;
    }
    QVERIFY(outcome.refusal);
    QCOMPARE(outcome.refusal->message, message);
    QCOMPARE(outcome.refusal->title, title);
    QCOMPARE(outcome.refusal->field, field);
    // A refusal writes nothing: no lease, no installment, and unit 100 is still in stock.
    QCOMPARE(one(cnn, QStringLiteral("select count(*) from Lease")), QStringLiteral("0"));
    QCOMPARE(one(cnn, QStringLiteral("select count(*) from Installment")), QStringLiteral("0"));
    QCOMPARE(one(cnn, QStringLiteral("select Qty from Purchase where PDID=100")), QStringLiteral("1"));
}

void TestLease::unitOutOfStockAtSaveIsRefused_data()
{
    QTest::addColumn<QString>("taken");
    // Each row takes unit 100 in a different way: quantity zero; a lease, a dealer invoice line or
    // a general sale holding it; or no purchase row at all.
    QTest::newRow("quantityZero") << "update Purchase set Qty=0 where PDID=100";
    QTest::newRow("heldByLease") << "insert into Lease (LID, PDID) values (50, 100)";
    QTest::newRow("heldByDealerInvoice") << "insert into SaleDetail (InvnO, SNO, PDID) values (1, 1, 100)";
    QTest::newRow("heldByGeneralSale") << "insert into Invoice (InvnO, PDID) values (1, 100)";
    QTest::newRow("noSuchUnit") << "delete from Purchase where PDID=100";
}

void TestLease::unitOutOfStockAtSaveIsRefused()
{
    QFETCH(QString, taken);
    Connection &cnn = shared();
    cnn.execute(taken);
    // The heldByLease row already inserts lease 50. The count is therefore taken before the save
    // and compared after, instead of being expected to be zero.
    const int leasesBefore = one(cnn, QStringLiteral("select count(*) from Lease")).toInt();
    const leasing::SaveOutcome outcome = leasing::saveLease(cnn, newLease(), newState());
    QVERIFY(outcome.refusal);
    QCOMPARE(outcome.refusal->message, QStringLiteral("The unit with the code : 100 is not in stock."));
    QCOMPARE(outcome.refusal->title, QStringLiteral("Product ID"));
    QCOMPARE(outcome.refusal->field, QStringLiteral("unit"));
    QCOMPARE(one(cnn, QStringLiteral("select count(*) from Lease")).toInt(), leasesBefore);
    QCOMPARE(one(cnn, QStringLiteral("select count(*) from Installment")), QStringLiteral("0"));
}

void TestLease::storedLeaseKeepsItsUnit()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    seed(cnn);
    QCOMPARE(leasing::saveLease(cnn, newLease(), newState()).number, 1);
    // The stored lease 1 is saved with unit 101 instead of 100.
    const leasing::SaveOutcome outcome = leasing::saveLease(cnn, newLease(1, 101), storedState(1));
    QVERIFY(outcome.refusal);
    QCOMPARE(outcome.refusal->message, QStringLiteral("The unit of a stored lease cannot be changed."));
    // The refusal leaves lease 1 on unit 100, unit 100 still out of stock and unit 101 still in.
    QCOMPARE(one(cnn, QStringLiteral("select PDID from Lease where LID=1")), QStringLiteral("100"));
    QCOMPARE(column(cnn, QStringLiteral("select Qty from Purchase where PDID in (100, 101) order by PDID")),
             QStringList({"0", "1"}));
}

void TestLease::regenerateWhileUnpaidRefuseOncePaid()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    seed(cnn);
    QCOMPARE(leasing::saveLease(cnn, newLease(), newState()).number, 1);

    // Unpaid: a new total and schedule make the schedule again.
    LeaseForm changed = newLease();
    // 70000 less 21000 leaves 49000, and 49000 over 6 months is 8166.67, entered as 8167.
    changed.total = QStringLiteral("70000");
    changed.downPayment = QStringLiteral("21000");
    changed.schedule = 1; // 6 Months
    changed.installment = QStringLiteral("8167");
    changed.startDate = QDate(2021, 4, 1);
    const leasing::SaveOutcome regenerated = leasing::saveLease(cnn, changed, storedState(1));
    QVERIFY(!regenerated.refusal);
    QVERIFY(regenerated.scheduleWritten);
    // The rewritten schedule starts from the new first due date in April and carries the new
    // balance on all six rows.
    QCOMPARE(column(cnn, QStringLiteral("select MonthName || ' ' || Balance from Installment order by SNO")),
             QStringList({"April-2021 49000.0", "May-2021 49000.0", "June-2021 49000.0", "July-2021 49000.0",
                          "August-2021 49000.0", "September-2021 49000.0"}));
    QCOMPARE(one(cnn, QStringLiteral("select Mschedule || ' ' || Balance from Lease")),
             QStringLiteral("6 Months 49000.0"));

    // Paid: month 1 received; amounts, schedule and customer are refused, the rest saves.
    cnn.execute(QStringLiteral("update Installment set Rec=8167, Balance=40833, Dat='2021-04-03' where SNO=1"));
    // Customer 2 must exist so the customer change reaches the paid check instead of a "does not
    // exist" refusal.
    cnn.execute(QStringLiteral("insert into Customer (CID, Name) values (2, 'Other')"));
    const QString refusedText = QStringLiteral(
        "Installments of this lease have been received: its amounts, schedule and customer can no longer be changed.");
    // The variants change the installment, the schedule and the customer, each on its own. The
    // customer variant also sets the state, so it is not refused as never shown.
    for (int variant = 0; variant < 3; ++variant) {
        LeaseForm form = changed;
        LeaseWindowState state = storedState(1);
        if (variant == 0) form.installment = QStringLiteral("8000");
        if (variant == 1) form.schedule = 2;
        if (variant == 2) { form.customer = QStringLiteral("2"); state.customer = 2; }
        const leasing::SaveOutcome refused = leasing::saveLease(cnn, form, state);
        QVERIFY(refused.refusal);
        QCOMPARE(refused.refusal->message, refusedText);
        QCOMPARE(refused.refusal->title, QStringLiteral("Save"));
    }
    // After the three refusals, the schedule still has six rows and only the 8167 received on
    // month 1.
    QCOMPARE(one(cnn, QStringLiteral("select count(*) || ' ' || sum(Rec) from Installment")),
             QStringLiteral("6 8167.0"));
    // A change to the name alone still saves, and the installment and customer stay as stored.
    LeaseForm renamed = changed;
    renamed.name = QStringLiteral("Renamed");
    QVERIFY(!leasing::saveLease(cnn, renamed, storedState(1)).refusal);
    QCOMPARE(one(cnn, QStringLiteral("select LName || ' ' || Installment || ' ' || CID from Lease")),
             QStringLiteral("Renamed 8167.0 1"));
}

void TestLease::firstDueDateAloneRewritesUnpaidSchedule_data()
{
    QTest::addColumn<QDate>("firstDue");
    QTest::addColumn<bool>("rewritten");
    QTest::addColumn<QString>("months"); // first and last month, first due date
    // Moving the first due date from 1 March to 1 May shifts all nine months, so the ninth becomes
    // January-2022.
    QTest::newRow("twoMonthsLater") << QDate(2021, 5, 1) << true << "May-2021 January-2022 2021-05-01";
    QTest::newRow("laterDaySameMonth") << QDate(2021, 3, 15) << true << "March-2021 November-2021 2021-03-15";
    // The same date as stored is no change, so the schedule is not written again.
    QTest::newRow("unchanged") << QDate(2021, 3, 1) << false << "March-2021 November-2021 2021-03-01";
}

void TestLease::firstDueDateAloneRewritesUnpaidSchedule()
{
    QFETCH(QDate, firstDue);
    QFETCH(bool, rewritten);
    QFETCH(QString, months);
    TempDatabase db;
    Connection &cnn = db.cnn();
    seed(cnn);
    QCOMPARE(leasing::saveLease(cnn, newLease(), newState()).number, 1);
    LeaseForm changed = newLease();
    changed.startDate = firstDue;

    // Only the first due date differs from the stored lease; total, down payment and schedule are
    // as before.
    const leasing::SaveOutcome outcome = leasing::saveLease(cnn, changed, storedState(1));

    QVERIFY(!outcome.refusal);
    QCOMPARE(outcome.scheduleWritten, rewritten);
    QCOMPARE(one(cnn, QStringLiteral("select count(*) from Installment")), QStringLiteral("9"));
    QCOMPARE(one(cnn, QStringLiteral("select (select MonthName from Installment where SNO=1) || ' ' || "
                                     "(select MonthName from Installment where SNO=9) || ' ' || "
                                     "(select DueDate from Installment where SNO=1)")),
             months);
    // The lease row keeps the new first due date as its startdate, in ISO text.
    QCOMPARE(one(cnn, QStringLiteral("select startdate from Lease")), core::sqlDate(firstDue));
}

void TestLease::editStoresPapersAndKeepsLeaseDate()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    seed(cnn);
    QCOMPARE(leasing::saveLease(cnn, newLease(), newState()).number, 1);
    LeaseForm form = newLease();
    // In edit mode, the lease date and second guarantor given here are not stored: the row keeps
    // 2021-02-10 and GID2 0, while the paper fields are written.
    form.leaseDate = QDate(2021, 1, 5);
    form.guarantor2 = QStringLiteral("2");
    form.paperDelivered = true;
    form.deliveredBy = QStringLiteral("Bilal");
    form.paperDate = QDate(2021, 5, 6);
    form.remarks = QStringLiteral("Copy");
    LeaseWindowState state = storedState(1);
    state.editMode = true;
    state.guarantor2 = 2;
    QVERIFY(!leasing::saveLease(cnn, form, state).refusal);
    QCOMPARE(one(cnn, QStringLiteral("select Ldate || '|' || GID2 || '|' || PaperDel || '|' || Deliveredby || '|' || "
                                     "PaperDate || '|' || Remarks from Lease")),
             QStringLiteral("2021-02-10|0|1|Bilal|2021-05-06|Copy"));

    // An edit saves only the lease that was loaded: a lease that vanished is refused.
    state.number = 5;
    form.number = QStringLiteral("5");
    // The form and state now both name lease 5, which was never saved.
    const leasing::SaveOutcome missing = leasing::saveLease(cnn, form, state);
    QVERIFY(missing.refusal);
    QCOMPARE(missing.refusal->message, QStringLiteral("Lease 5 does not exist."));
    QCOMPARE(one(cnn, QStringLiteral("select count(*) from Lease")), QStringLiteral("1"));
}

void TestLease::reloadOfLeaseWhoseUnitIsGone()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    seed(cnn);
    QCOMPARE(leasing::saveLease(cnn, newLease(), newState()).number, 1);

    // Reload joins the unit to its product, company and godown so their names come back with the
    // lease.
    const std::optional<leasing::StoredLease> leased = leasing::loadLease(cnn, 1);
    QVERIFY(leased);
    QCOMPARE(leased->productName, QStringLiteral("CJ 70"));
    QCOMPARE(leased->company, QStringLiteral("Harlo"));
    QCOMPARE(leased->chassisNo, QStringLiteral("CH100"));
    QCOMPARE(leased->godownName, QStringLiteral("Main Store"));
    QCOMPARE(leased->godown, QStringLiteral("3"));

    // With the purchase row gone, the lease still loads with its unit id, the joined columns empty
    // and the schedule given as text.
    cnn.execute(QStringLiteral("delete from Purchase where PDID=100"));
    const std::optional<leasing::StoredLease> gone = leasing::loadLease(cnn, 1);
    QVERIFY(gone);
    QCOMPARE(gone->unit, QStringLiteral("100"));
    QCOMPARE(gone->productName, QString());
    QCOMPARE(gone->chassisNo, QString());
    QCOMPARE(gone->godownName, QString());
    QCOMPARE(gone->schedule, QStringLiteral("9 Months"));
    // An unknown lease number gives no value.
    QVERIFY(!leasing::loadLease(cnn, 9999));
}

void TestLease::reloadShowsEmptyColumnsAsEmptyText()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    // The database is not seeded. The lease row has only an id, a customer and PaperDel, and no
    // product, guarantor or unit row exists.
    cnn.execute(QStringLiteral("insert into Lease (LID, CID, PaperDel) values (4, 1, 0)"));
    const std::optional<leasing::StoredLease> lease = leasing::loadLease(cnn, 4);
    QVERIFY(lease);
    QCOMPARE(lease->name, QString());
    QCOMPARE(lease->guarantor, QString());
    // The missing second guarantor reads as "0", while the other missing columns read as empty
    // text and missing dates as invalid.
    QCOMPARE(lease->guarantor2, QStringLiteral("0"));
    QCOMPARE(lease->total, QString());
    QCOMPARE(lease->remarks, QString());
    QVERIFY(!lease->leaseDate.isValid());
    QVERIFY(!lease->paperDate.isValid());
}

void TestLease::paperDelivery()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    seed(cnn);
    QCOMPARE(leasing::saveLease(cnn, newLease(), newState()).number, 1);
    // Reads all four paper columns as one string, with null shown as "null", so an empty string
    // and a null can be told apart.
    const auto papers = [&] {
        return one(cnn, QStringLiteral("select PaperDel || '|' || coalesce(Deliveredby, 'null') || '|' || "
                                       "coalesce(PaperDate, 'null') || '|' || coalesce(Remarks, 'null') from Lease"));
    };

    // A name of blanks counts as no name. The refusal leaves the columns as the new lease had
    // them: not delivered and all null.
    const leasing::PaperOutcome noName = leasing::savePaperDelivery(
        cnn, 1, {.delivered = true, .deliveredBy = QStringLiteral("  "), .date = QDate(2021, 3, 5)});
    QVERIFY(noName.refusal);
    QCOMPARE(noName.refusal->message, QStringLiteral("Enter the delivery man name please."));
    QCOMPARE(noName.refusal->title, QStringLiteral("Paper"));
    QCOMPARE(noName.refusal->field, QStringLiteral("deliveredBy"));
    QCOMPARE(papers(), QStringLiteral("0|null|null|null"));

    const leasing::PaperOutcome delivered = leasing::savePaperDelivery(
        cnn, 1, {.delivered = true, .deliveredBy = QStringLiteral("Bilal"), .date = QDate(2021, 3, 5)});
    QVERIFY(delivered.found);
    // No remarks were given, so "...." is stored and returned.
    QCOMPARE(delivered.remarks, QStringLiteral("...."));
    QCOMPARE(papers(), QStringLiteral("1|Bilal|2021-03-05|...."));

    // Undoing delivery stores empty text, not null, for the name and the remarks, and keeps the
    // date the form gives.
    const leasing::PaperOutcome undone = leasing::savePaperDelivery(
        cnn, 1, {.delivered = false, .deliveredBy = QStringLiteral("Bilal"), .date = QDate(2021, 3, 9),
                 .remarks = QStringLiteral("x")});
    QVERIFY(undone.found);
    // Not delivered: no name and no remarks, the date the form shows.
    QCOMPARE(undone.deliveredBy, QString());
    QCOMPARE(undone.remarks, QString());
    QCOMPARE(papers(), QStringLiteral("0||2021-03-09|"));

    // An unknown lease is not a refusal; found is false instead.
    const leasing::PaperOutcome unknown = leasing::savePaperDelivery(
        cnn, 42, {.delivered = true, .deliveredBy = QStringLiteral("Bilal"), .date = QDate(2021, 3, 9)});
    QVERIFY(!unknown.refusal);
    QVERIFY(!unknown.found);
}

void TestLease::stockSearch_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("units");
    // The test marks units 100 and 103 out of stock, so 101 and 102 are the only units any search
    // can return.
    QTest::newRow("allAvailableIgnoresText") << int(leasing::AllAvailable) << "zzz" << QStringList{"101", "102"};
    // The name search matches the beginning and ignores case: "cj" finds "CJ 70", but "70" does
    // not.
    QTest::newRow("nameBeginsWith") << int(leasing::ByName) << "cj" << QStringList{"101", "102"};
    QTest::newRow("nameInsideDoesNotMatch") << int(leasing::ByName) << "70" << QStringList{};
    QTest::newRow("company") << int(leasing::ByCompany) << "Har" << QStringList{"101", "102"};
    QTest::newRow("chassis") << int(leasing::ByChassis) << "CH102" << QStringList{"102"};
    QTest::newRow("engine") << int(leasing::ByEngine) << "EN101" << QStringList{"101"};
    QTest::newRow("model") << int(leasing::ByModel) << "20" << QStringList{"101", "102"};
    // The godown search uses the leading number of the text, so "3x" finds godown 3.
    QTest::newRow("godownLeadingNumber") << int(leasing::ByGodown) << "3x" << QStringList{"101", "102"};
    QTest::newRow("otherGodown") << int(leasing::ByGodown) << "4" << QStringList{};
    // % and _ are matched as themselves, not as LIKE patterns, so neither finds anything.
    QTest::newRow("percentIsLiteral") << int(leasing::ByName) << "%" << QStringList{};
    QTest::newRow("underscoreIsLiteral") << int(leasing::ByChassis) << "CH_02" << QStringList{};
    // A quote in the text is taken as data: the search finds nothing, and the Purchase count
    // afterwards shows all four rows still there.
    QTest::newRow("quoteFindsNothing") << int(leasing::ByName) << "CD' or '1'='1" << QStringList{};
}

void TestLease::stockSearch()
{
    QFETCH(int, option);
    QFETCH(QString, text);
    QFETCH(QStringList, units);
    Connection &cnn = shared();
    // Two units are marked out of stock before each search.
    cnn.execute(QStringLiteral("update Purchase set Qty=0 where PDID in (100, 103)"));
    const leasing::Query search = leasing::stockSearch(option, text);
    QCOMPARE(column(cnn, QStringLiteral("select PDID from (%1) order by PDID").arg(search.sql), search.params), units);
    // The search only reads, so Purchase still holds its four rows.
    QCOMPARE(one(cnn, QStringLiteral("select count(*) from Purchase")), QStringLiteral("4"));
}

void TestLease::secondGuarantorLookupSkipsTheFirst()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    seed(cnn);
    // The third argument is the first guarantor's id, so asking for guarantor 1 while 1 is first
    // gives no value.
    QVERIFY(!leasing::findGuarantor(cnn, 1, 1));
    const std::optional<leasing::Party> second = leasing::findGuarantor(cnn, 2, 1);
    QVERIFY(second);
    QCOMPARE(second->name, QStringLiteral("Guarantor 2"));
    QCOMPARE(leasing::findCustomer(cnn, 1)->address, QStringLiteral("Main Road"));
    // Customer 0 gives no value.
    QVERIFY(!leasing::findCustomer(cnn, 0));
}

void TestLease::viewsCompareDueDates()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    seed(cnn);
    LeaseForm form = newLease();
    // A first due date on the 15th puts every due date on the 15th, which the Defaulter check
    // below relies on.
    form.startDate = QDate(2021, 3, 15);
    QCOMPARE(leasing::saveLease(cnn, form, newState()).number, 1);
    // Marking month 1 received leaves April onwards unpaid.
    cnn.execute(QStringLiteral("update Installment set Rec=4978, Dat='2021-03-15' where SNO=1"));
    // Due before 15 May: April only (March is paid, May falls due that day).
    QCOMPARE(column(cnn, QStringLiteral("select MonthName from Defaulter where DueDate < ? order by DueDate"),
                    {QStringLiteral("2021-05-15")}),
             QStringList{"April-2021"});
    // LeaseDetail joins the lease with its customer, guarantor, company and unit.
    QCOMPARE(one(cnn, QStringLiteral("select CName || '|' || GName || '|' || CmpName || '|' || ChassisNo || '|' || "
                                     "Installment || '|' || act from LeaseDetail where LID=1")),
             QStringLiteral("Asad Ali|Guarantor 1|Harlo|CH100|4978.0|1"));
    // The view's name is spelled as the database has it; the test reads the first guarantor's
    // contact and the schedule text.
    QCOMPARE(one(cnn, QStringLiteral("select CName || '|' || GContac || '|' || MSchedule from InstallmetDetail")),
             QStringLiteral("Asad Ali|0311|9 Months"));
}

void TestLease::upgradeGivesStoredMonthsTheirDueDates()
{
    // A plain folder and Connection are used instead of TempDatabase, so the test can build the
    // schema only up to version 15.
    QTemporaryDir folder;
    Connection cnn;
    cnn.open(folder.path() + QStringLiteral("/ZID.db"));
    {
        core::db::Transaction transaction(cnn);
        // Every migration below version 16 runs in one transaction, and the user version is set to
        // 15, so migrate later runs only the newer steps.
        for (const core::db::Migration &step : core::db::migrations())
            if (step.version < 16)
                step.apply(cnn);
        cnn.setUserVersion(15);
        transaction.commit();
    }
    // Lease 1 starts on 31 January and lease 2 has no start date. Their installment rows are
    // written without due dates.
    cnn.execute(QStringLiteral("insert into Lease (LID, startdate, Act) values (1, '2021-01-31', 1), (2, NULL, 1)"));
    for (int sno = 1; sno <= 3; ++sno)
        cnn.execute(QStringLiteral("insert into Installment (LID, SNO, MonthName) values (1, ?, 'x'), (2, ?, 'y')"),
                    {sno, sno});
    // The upgrade fills each due date from the lease start and the row's number: 31 January, 28
    // February and 31 March for lease 1, and nothing for lease 2.
    core::db::migrate(cnn);
    QCOMPARE(column(cnn, QStringLiteral("select coalesce(DueDate, 'none') from Installment order by LID, SNO")),
             QStringList({"2021-01-31", "2021-02-28", "2021-03-31", "none", "none", "none"}));
}

// Runs the tests under a QCoreApplication with no GUI. The moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TestLease)
#include "test_lease.moc"
