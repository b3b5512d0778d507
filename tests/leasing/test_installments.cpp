// Collecting months of a lease, customer vouchers and the sold-unit search as
// rules over the database.

#include "core/Conventions.h"
#include "core/db/Connection.h"
#include "leasing/Installments.h"
#include "leasing/SoldUnits.h"
#include "leasing/Vouchers.h"
#include "reports/ReportSection.h"
#include "TestSupport.h"

#include <QtTest>

#include <algorithm>

using core::db::Connection;
using leasing::Payment;
using testing_support::TempDatabase;

namespace {

// Lease `lid` of customer `cid` over `months` months, every month owing the
// financed balance as the lease save writes them.
void addLease(Connection &cnn, int lid, int cid, double financed, double installment, int months, bool active = true)
{
    // Lease starts owing its whole financed amount (DPayment 0, Balance = financed), with PDID 100
    // + lid, so lease 1 points at purchase 101; Act is 1 for an open lease and 0 for a closed one.
    cnn.execute(QStringLiteral("insert into Lease (LID, LName, Ldate, CID, GID, GID2, PDID, PID, TAmount, DPayment, "
                               "Balance, Mschedule, Installment, startdate, Act) "
                               "values (?, ?, '2021-02-10', ?, 1, 0, ?, 10, ?, 0, ?, '3 Months', ?, '2021-03-01', ?)"),
                {lid, QStringLiteral("Lease %1").arg(lid), cid, 100 + lid, financed, financed, installment,
                 active ? 1 : 0});
    // Month sno falls on the first of month 2 + sno of 2021, so month 1 is March and month 3 is
    // May; every row starts with AmountBal and Balance at the full financed amount and Rec 0, as
    // if nothing were paid.
    for (int sno = 1; sno <= months; ++sno)
        cnn.execute(QStringLiteral("insert into Installment (LID, SNO, CID, MonthName, DueDate, AmountBal, Rec, "
                                   "Balance) values (?, ?, ?, ?, ?, ?, 0, ?)"),
                    {lid, sno, cid, QDate(2021, 2 + sno, 1).toString(QStringLiteral("MMMM-yyyy")),
                     core::sqlDate(QDate(2021, 2 + sno, 1)), financed, financed});
}

// "AmountBal/Rec/Balance" of each month, paid months marked with *.
QStringList chain(Connection &cnn, int lid)
{
    // One entry per month in the order loadSchedule returns them, so whole chains can be compared
    // as lists.
    QStringList out;
    for (const leasing::ScheduleMonth &m : leasing::loadSchedule(cnn, lid))
        out << QStringLiteral("%1/%2/%3%4")
                   .arg(core::textOf(m.amountBal), core::textOf(m.rec), core::textOf(m.balance),
                        m.paid.isValid() ? QStringLiteral("*") : QString());
    return out;
}

// Reads the stored column rather than recomputing, so tests can check it against
// leasing::customerOwes.
double customerBalance(Connection &cnn, int cid)
{
    return core::toNumber(cnn.scalar(QStringLiteral("select Balance from Customer where CID = ?"), {cid}));
}

// Every payment is dated 5 March 2021; received stays text so rows can pass empty or out-of-range
// input, and a nullopt balance means no net balance was typed.
Payment pay(int lid, int sno, const QString &received, std::optional<QString> balance = std::nullopt)
{
    return Payment{.lease = lid, .month = sno, .date = QDate(2021, 3, 5), .received = received, .balance = balance};
}

} // namespace

// Lets QTest data columns and QFETCH carry these types.
Q_DECLARE_METATYPE(leasing::Payment)
Q_DECLARE_METATYPE(leasing::LeaseFind)

class TestInstallments : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDatabase> m_db;
    // Builds a new database for each call and drops the one before, so a reference from an earlier
    // call must not be used after the next one.
    Connection &fresh()
    {
        m_db = std::make_unique<TempDatabase>();
        Connection &cnn = m_db->cnn();
        // SQLite skips waiting for disk writes; the database is thrown away after the test.
        cnn.execute(QStringLiteral("PRAGMA synchronous=OFF"));
        // Customers start at balance 0; the tests show the balance set by the first payment saved.
        cnn.execute(QStringLiteral("insert into Customer (CID, Name, Balance) values (1, 'Asad Ali', 0), "
                                   "(2, 'Bilal Khan', 0), (3, 'Sana Mir', 0)"));
        // Customer 1: lease 1 (3000 over three months) and lease 2 (5000, nothing
        // paid); lease 3, closed, no longer counts.
        addLease(cnn, 1, 1, 3000, 1000, 3);
        // Lease 2 owes 5000 over five months and is never paid, so it adds a fixed 5000 to
        // customer 1's totals.
        addLease(cnn, 2, 1, 5000, 1000, 5);
        // Closed lease of a single month, for checking that searches and totals leave inactive
        // leases out.
        addLease(cnn, 3, 1, 700, 700, 1, false);
        // Both the leases and the customers exist before any test runs.
        return cnn;
    }

private Q_SLOTS:
    // Each _data slot fills the rows that QTest runs through the slot of the same name.
    void findLeases_data();
    void findLeases();

    // Payment rules on lease 1: saving, correcting, forgiving, refusing and rolling back.
    void payThenCorrectKeepsTheChain();
    void leasePaidOffEarlyIsSettled();
    void defaultersAreTheLeasesThatStillOwe_data();
    void defaultersAreTheLeasesThatStillOwe();
    void typedBalanceForgivesTheRest();
    void correctionRefusedWhenLaterMonthsTookAll();
    void refusedPaymentsWriteNothing_data();
    void refusedPaymentsWriteNothing();
    void proposals_data();
    void proposals();
    void lastMonthSettlesARoundedSchedule();
    void failureMidSaveLeavesNothing();

    // Voucher scratch lines and the ledger rows a save writes.
    void voucherSavedTwiceHoldsItsLinesOnce();
    void scratchRowsOfTwoUsersStayApart();
    void voucherRefusals_data();
    void voucherRefusals();

    // Search for sold units across leases, dealer sales and invoices.
    void soldUnitSearch_data();
    void soldUnitSearch();
};

// Each row gives a search mode, the typed text and the lease numbers expected.
void TestInstallments::findLeases_data()
{
    QTest::addColumn<leasing::LeaseFind>("by");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("found");
    using leasing::LeaseFind;
    QTest::newRow("number of an active lease") << LeaseFind::ByNumber << "2" << QList<int>{2};
    // Lease 3 exists but is closed, so its number finds nothing.
    QTest::newRow("number of a closed lease") << LeaseFind::ByNumber << "3" << QList<int>{};
    // Text that is not a number gives an empty result rather than a refusal.
    QTest::newRow("text that is no number") << LeaseFind::ByNumber << "Lease" << QList<int>{};
    // "ease" sits inside all three titles, but lease 3 is closed, leaving 1 and 2.
    QTest::newRow("title anywhere, closed left out") << LeaseFind::ByTitle << "ease" << QList<int>{1, 2};
    // The spaces are dropped before matching, so only "Lease 2" is found.
    QTest::newRow("title typed with spaces around") << LeaseFind::ByTitle << "  Lease 2 " << QList<int>{2};
    // No title holds a percent sign, so the match must not treat it as a wildcard.
    QTest::newRow("wildcard taken literally") << LeaseFind::ByTitle << "%" << QList<int>{};
}

void TestInstallments::findLeases()
{
    QFETCH(leasing::LeaseFind, by);
    QFETCH(QString, text);
    QFETCH(QList<int>, found);
    Connection &cnn = fresh();
    // The numbers from findLeases are compared in their own order, while the list query's rows are
    // sorted first.
    const std::vector<int> numbers = leasing::findLeases(cnn, by, text);
    QCOMPARE(QList<int>(numbers.begin(), numbers.end()), found);
    // The list finds the same leases, each number in its column.
    const leasing::Query list = leasing::leaseListQuery(by, text);
    const core::db::Recordset rs = cnn.query(list.sql, list.params);
    QList<int> listed;
    for (const QVariantList &row : rs.rows())
        listed << row.at(leasing::LeaseListCol::LID - 1).toInt();
    // Only which leases are listed matters, not the order of the rows.
    std::sort(listed.begin(), listed.end());
    QCOMPARE(listed, found);
}

void TestInstallments::payThenCorrectKeepsTheChain()
{
    Connection &cnn = fresh();
    // Month 1 of lease 1 pays its installment: 3000 less 1000 leaves 2000, which becomes the
    // AmountBal and Balance of the unpaid months after it.
    leasing::PaymentOutcome out = leasing::payMonth(cnn, pay(1, 1, QStringLiteral("1000")));
    QVERIFY(!out.refusal);
    QCOMPARE(chain(cnn, 1), (QStringList{"3000/1000/2000*", "2000/0/2000", "2000/0/2000"}));
    QCOMPARE(out.leaseBalance, 2000.0);
    QCOMPARE(customerBalance(cnn, 1), 7000.0); // 2000 on lease 1 and 5000 on lease 2

    // Month 2 starts from 2000 and leaves 1000; the customer drops by another 1000.
    out = leasing::payMonth(cnn, pay(1, 2, QStringLiteral("1000")));
    QVERIFY(!out.refusal);
    QCOMPARE(chain(cnn, 1), (QStringList{"3000/1000/2000*", "2000/1000/1000*", "1000/0/1000"}));
    QCOMPARE(customerBalance(cnn, 1), 6000.0);

    // Month 1 corrected to 500: month 2 keeps what it received and the chain follows.
    out = leasing::payMonth(cnn, pay(1, 1, QStringLiteral("500")));
    // A correction of a paid month is accepted like a first payment.
    QVERIFY(!out.refusal);
    QCOMPARE(chain(cnn, 1), (QStringList{"3000/500/2500*", "2500/1000/1500*", "1500/0/1500"}));
    QCOMPARE(out.leaseBalance, 1500.0);
    QCOMPARE(customerBalance(cnn, 1), 6500.0);
    // The stored customer balance and the computed debt agree: 1500 on lease 1 plus 5000 on lease
    // 2.
    QCOMPARE(leasing::customerOwes(cnn, 1), 6500.0);
    // Lease 2 was never touched.
    QCOMPARE(chain(cnn, 2).first(), QStringLiteral("5000/0/5000"));
}

// Lease 1 (3000 over March to May) paid off in April: May owes nothing, so it
// is no default after its due date, no month is left to collect, and the
// customer owes only lease 2.
void TestInstallments::leasePaidOffEarlyIsSettled()
{
    // Each step of this test builds on the one before.
    Connection &cnn = fresh();
    QVERIFY(!leasing::payMonth(cnn, pay(1, 1, QStringLiteral("1000"))).refusal);
    // Month 2 takes the whole 2000 left, so month 3 is left owing 0.
    QVERIFY(!leasing::payMonth(cnn, pay(1, 2, QStringLiteral("2000"))).refusal);
    QCOMPARE(chain(cnn, 1), (QStringList{"3000/1000/2000*", "2000/2000/0*", "0/0/0"}));

    // With no month owing anything firstUnpaidMonth gives -1; lease 2's first month, index 0, is
    // unpaid.
    QCOMPARE(leasing::firstUnpaidMonth(leasing::loadSchedule(cnn, 1)), -1);
    QCOMPARE(leasing::firstUnpaidMonth(leasing::loadSchedule(cnn, 2)), 0);
    QCOMPARE(customerBalance(cnn, 1), 5000.0);
    QCOMPARE(leasing::customerOwes(cnn, 1), 5000.0);

    // After May's due date only lease 2's months are in default.
    const reports::BoundQuery defaulters = reports::defaulterListQuery(QDate(2021, 5, 2));
    // Collects each defaulter row as its lease title and month name.
    QStringList listed;
    const core::db::Recordset rs = cnn.query(defaulters.sql, defaulters.params);
    for (const QVariantList &row : rs.rows())
        listed << row.at(2).toString() + QLatin1Char(' ') + row.at(4).toString();
    // Lease 1 is left out although May is unpaid, because nothing is owed on it.
    QCOMPARE(listed, (QStringList{"Lease 2 March-2021", "Lease 2 April-2021", "Lease 2 May-2021"}));
}

// Lease 1 (3000 over March to May 2021, 1000 a month) after the payments
// given ("month:received" or "month:received/net balance"): the months the
// defaulters list shows on `today`, the month the window offers to collect,
// and what the lease owes. Every reader agrees on that amount: the schedule,
// the customer's balance and the report's total (once the lease is listed).
void TestInstallments::defaultersAreTheLeasesThatStillOwe_data()
{
    // Each payment is "month:received" or "month:received/balance", applied to lease 1 in order.
    QTest::addColumn<QStringList>("payments");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("listed"); // month AmountBal/Rec/Balance
    QTest::addColumn<int>("toCollect");      // the month's index, -1 for none
    QTest::addColumn<double>("owes");
    // May's due date is 1 May; this day is one past it.
    const QDate mayDue(2021, 5, 2);
    // On 15 April the March and April months are past due; May is not yet.
    QTest::newRow("nothing paid, two months past due")
        << QStringList{} << QDate(2021, 4, 15) << QStringList{"March-2021 3000/0/3000", "April-2021 3000/0/3000"} << 0
        << 3000.0;
    QTest::newRow("last month paid short, due")
        << QStringList{"1:1000", "2:1000", "3:500"} << mayDue << QStringList{"May-2021 1000/500/500"} << -1 << 500.0;
    QTest::newRow("last month paid short, not yet due")
        << QStringList{"1:1000", "2:1000", "3:500"} << QDate(2021, 4, 20) << QStringList{} << -1 << 500.0;
    // A month still owing is not listed on its own due day, only after it.
    QTest::newRow("last month paid short on its due day")
        << QStringList{"1:1000", "2:1000", "3:500"} << QDate(2021, 5, 1) << QStringList{} << -1 << 500.0;
    QTest::newRow("every month paid in full")
        << QStringList{"1:1000", "2:1000", "3:1000"} << mayDue << QStringList{} << -1 << 0.0;
    QTest::newRow("last month short, the rest forgiven by a typed net balance")
        << QStringList{"1:1000", "2:1000", "3:500/0"} << mayDue << QStringList{} << -1 << 0.0;
    // Month 2 leaves 2000 - 500 = 1500, month 3 takes 1000 of it, so May is listed with 500 and
    // April's shortfall shows only through May's AmountBal.
    QTest::newRow("a middle month short, the later ones paid")
        << QStringList{"1:1000", "2:500", "3:1000"} << mayDue << QStringList{"May-2021 1500/1000/500"} << -1 << 500.0;
    QTest::newRow("a middle month short, the last one pays the rest")
        << QStringList{"1:1000", "2:500", "3:1500"} << mayDue << QStringList{} << -1 << 0.0;
    // April, never paid, is listed with 2000 and is the month offered; May takes 500 of that 2000,
    // leaving 1500 owed.
    QTest::newRow("a month unpaid before a last month paid short")
        << QStringList{"1:1000", "3:500"} << mayDue << QStringList{"April-2021 2000/0/2000", "May-2021 2000/500/1500"}
        << 1 << 1500.0;
    // Month 2 took all 3000, so month 1, unpaid, owes nothing and is neither listed nor offered.
    QTest::newRow("a later month paid the lease off, an earlier one unpaid")
        << QStringList{"2:3000"} << mayDue << QStringList{} << -1 << 0.0;
}

void TestInstallments::defaultersAreTheLeasesThatStillOwe()
{
    QFETCH(QStringList, payments);
    QFETCH(QDate, today);
    QFETCH(QStringList, listed);
    QFETCH(int, toCollect);
    QFETCH(double, owes);
    Connection &cnn = fresh();
    // Applies the row's payments in the order given, since each one moves the months after it.
    for (const QString &payment : payments) {
        const QStringList month = payment.split(u':');
        const QStringList amounts = month.at(1).split(u'/');
        // The part after the slash, when present, is the typed net balance.
        const std::optional<QString> balance = amounts.size() > 1 ? std::optional(amounts.at(1)) : std::nullopt;
        const leasing::PaymentOutcome out = leasing::payMonth(cnn, pay(1, month.at(0).toInt(), amounts.at(0), balance));
        // The failing payment text is printed if a setup payment is refused.
        QVERIFY2(!out.refusal, qPrintable(payment));
    }

    const reports::BoundQuery list = reports::defaulterListQuery(today);
    QStringList shown;
    const core::db::Recordset listRows = cnn.query(list.sql, list.params);
    // Lease 2's rows are ignored; columns 5 to 7 are AmountBal, Rec and Balance.
    for (const QVariantList &row : listRows.rows())
        if (row.at(2).toString() == QLatin1String("Lease 1"))
            shown << QStringLiteral("%1 %2/%3/%4")
                         .arg(row.at(4).toString(), core::textOf(row.at(5)), core::textOf(row.at(6)),
                              core::textOf(row.at(7)));
    QCOMPARE(shown, listed);

    const std::vector<leasing::ScheduleMonth> months = leasing::loadSchedule(cnn, 1);
    QCOMPARE(leasing::firstUnpaidMonth(months), toCollect);
    QCOMPARE(leasing::leaseOwes(months), owes);
    // Lease 2 adds its untouched 5000.
    QCOMPARE(leasing::customerOwes(cnn, 1), owes + 5000); // lease 2 owes 5000
    // The printout lists the same months and counts what the lease owes once.
    const reports::BoundQuery report = reports::defaulterReportQuery(today);
    int printed = 0;
    double total = 0;
    const core::db::Recordset reportRows = cnn.query(report.sql, report.params);
    for (const QVariantList &row : reportRows.rows()) {
        if (row.at(2).toString() == QLatin1String("Lease 1")) {
            ++printed;
            // Sums the printed Balance column of lease 1's rows.
            total += core::toNumber(row.at(7));
        }
    }
    QCOMPARE(printed, int(listed.size()));
    // With April and May listed, 0 + 1500 must sum to 1500: what the lease owes is printed once,
    // not once per month.
    QCOMPARE(total, listed.isEmpty() ? 0.0 : owes);
}

// A net balance typed lower than the payment leaves forgives the rest: the
// month, the months after it and the customer owe the typed balance, and the
// month keeps taking off what it forgave when an earlier month is corrected.
void TestInstallments::typedBalanceForgivesTheRest()
{
    // Month 1 pays 1000 with no balance typed, leaving 2000.
    Connection &cnn = fresh();
    QVERIFY(!leasing::payMonth(cnn, pay(1, 1, QStringLiteral("1000"))).refusal);
    // The balance the payment leaves, typed as it stands, takes off what was received.
    QVERIFY(!leasing::payMonth(cnn, pay(1, 2, QStringLiteral("1000"), QStringLiteral("1000"))).refusal);
    QCOMPARE(chain(cnn, 1), (QStringList{"3000/1000/2000*", "2000/1000/1000*", "1000/0/1000"}));

    // Received 500 against 1000, Net Balance 0.
    leasing::PaymentOutcome out = leasing::payMonth(cnn, pay(1, 3, QStringLiteral("500"), QStringLiteral("0")));
    QVERIFY(!out.refusal);
    QCOMPARE(chain(cnn, 1), (QStringList{"3000/1000/2000*", "2000/1000/1000*", "1000/500/0*"}));
    QCOMPARE(out.leaseBalance, 0.0);
    QCOMPARE(customerBalance(cnn, 1), 5000.0); // lease 2 alone
    QCOMPARE(leasing::customerOwes(cnn, 1), 5000.0);

    // Month 2 forgives 700 of the 1000 it leaves; month 3, paid, keeps its 500
    // and its forgiven 500.
    out = leasing::payMonth(cnn, pay(1, 2, QStringLiteral("300"), QStringLiteral("1000")));
    QVERIFY(!out.refusal);
    QCOMPARE(chain(cnn, 1), (QStringList{"3000/1000/2000*", "2000/300/1000*", "1000/500/0*"}));
    // Month 1 corrected down to 600: 400 more is owed from there on.
    out = leasing::payMonth(cnn, pay(1, 1, QStringLiteral("600")));
    QVERIFY(!out.refusal);
    QCOMPARE(chain(cnn, 1), (QStringList{"3000/600/2400*", "2400/300/1400*", "1400/500/400*"}));
    QCOMPARE(out.leaseBalance, 400.0);
    // 400 on lease 1 plus lease 2's 5000.
    QCOMPARE(customerBalance(cnn, 1), 5400.0);
    QCOMPARE(leasing::customerOwes(cnn, 1), 5400.0);
}

// Month 2 paid the whole 3000 while month 1 was unpaid: month 1 can take
// nothing more, and the refusal says so.
void TestInstallments::correctionRefusedWhenLaterMonthsTookAll()
{
    // Months after the changed one keep what they received and forgave while their AmountBal
    // follows the new balance.
    Connection &cnn = fresh();
    // Month 1 is skipped; month 2 is paid the full 3000.
    QVERIFY(!leasing::payMonth(cnn, pay(1, 2, QStringLiteral("3000"))).refusal);
    const QStringList before = chain(cnn, 1);
    // Month 2 would start from 2000 and take 3000, ending 1000 below zero; as month 2 already
    // takes everything, nothing at all is allowed for month 1.
    const leasing::PaymentOutcome out = leasing::payMonth(cnn, pay(1, 1, QStringLiteral("1000")));
    QVERIFY(out.refusal);
    QCOMPARE(out.refusal->message,
             QStringLiteral("This payment would take the balance of month 2 (April-2021), paid already, "
                            "1000 below zero. Nothing can be received for this month."));
    // The title names the field the refusal is about.
    QCOMPARE(out.refusal->title, QStringLiteral("Received"));
    // The refused payment changes no month.
    QCOMPARE(chain(cnn, 1), before);
}

void TestInstallments::refusedPaymentsWriteNothing_data()
{
    // Each row is tried after months 1 and 2 have each been paid 1000.
    QTest::addColumn<Payment>("payment");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    const QString over = QStringLiteral("Installment amount should not be greater that balance.");
    // Month 3 owes 1000, so 1001 is one too many.
    QTest::newRow("overpayment of month 3") << pay(1, 3, "1001") << over << "received";
    // Month 1 starts from the full 3000.
    QTest::newRow("overpayment of month 1 corrected") << pay(1, 1, "3001") << over << "received";
    // Month 1 may take no more than 3000 less the 2000 months 2 and 3 took off.
    const QString monthTwoShort = QStringLiteral("This payment would take the balance of month 2 (April-2021), "
                                                 "paid already, %1 below zero. ");
    // 3000 less 2500 leaves 500 for month 2, which received 1000: 500 below zero, and month 1 may
    // receive at most 2000 so month 2 ends at 0.
    QTest::newRow("correction leaving month 2 below zero")
        << pay(1, 1, "2500") << monthTwoShort.arg(500) + "At most 2000 can be received for this month."
        << "received";
    // 2000.01 sends month 2 to -0.01; the shortfall is shown to the cent.
    QTest::newRow("correction leaving month 2 below zero by a cent")
        << pay(1, 1, "2000.01") << monthTwoShort.arg(0.01) + "At most 2000 can be received for this month."
        << "received";
    // Zero and empty text are both refused as no amount.
    QTest::newRow("received 0") << pay(1, 3, "0") << "Enter the amount received." << "received";
    QTest::newRow("received empty") << pay(1, 3, "") << "Enter the amount received." << "received";
    // Month 0, an unknown lease and a month past the last all get the same refusal on the month
    // field.
    QTest::newRow("no month picked") << pay(1, 0, "500") << "Select a month of the lease to pay." << "month";
    QTest::newRow("month of no such lease") << pay(9, 1, "500") << "Select a month of the lease to pay." << "month";
    QTest::newRow("month beyond the schedule") << pay(1, 4, "500") << "Select a month of the lease to pay." << "month";
    // Month 3 owes 1000 and receives 500, so the balance must lie between 0 and 500.
    const QString between = QStringLiteral("Net Balance should be between 0 and 500 (Amount Bal less Received).");
    QTest::newRow("net balance above what the payment leaves") << pay(1, 3, "500", "501") << between << "balance";
    QTest::newRow("net balance below 0") << pay(1, 3, "500", "-1") << between << "balance";
    // A balance of only spaces counts as empty, unlike the nullopt of no balance typed.
    QTest::newRow("net balance emptied") << pay(1, 3, "500", " ") << "Enter the net balance."
                                         << "balance";
    // One more than the largest amount allowed, checked before the range.
    QTest::newRow("net balance beyond the largest amount")
        << pay(1, 3, "500", "1000000000000") << "Net Balance must not be more than 999,999,999,999.99."
        << "balance";
    // Receiving 500 and typing 500 forgives 2000, so month 2 starts at 500 and ends 500 below
    // zero; a balance of 1000 would leave month 2 at exactly 0.
    QTest::newRow("forgiving month 1 leaves month 2 below zero")
        << pay(1, 1, "500", "500") << monthTwoShort.arg(500) + "Net Balance should be at least 1000."
        << "balance";
    // Received 2500 and balance 0 sends month 2 to -1000; the refusal points at received, not at
    // the balance.
    QTest::newRow("forgiving month 1, received too much as well")
        << pay(1, 1, "2500", "0") << monthTwoShort.arg(1000) + "At most 2000 can be received for this month."
        << "received";
}

void TestInstallments::refusedPaymentsWriteNothing()
{
    QFETCH(Payment, payment);
    QFETCH(QString, message);
    QFETCH(QString, field);
    Connection &cnn = fresh();
    // Two paid months, so corrections of month 1 have to account for month 2.
    QVERIFY(!leasing::payMonth(cnn, pay(1, 1, QStringLiteral("1000"))).refusal);
    QVERIFY(!leasing::payMonth(cnn, pay(1, 2, QStringLiteral("1000"))).refusal);
    const QStringList before = chain(cnn, 1);

    // Only the row's payment is tried on the paid chain.
    const leasing::PaymentOutcome out = leasing::payMonth(cnn, payment);
    QVERIFY(out.refusal);
    QCOMPARE(out.refusal->message, message);
    QCOMPARE(out.refusal->field, field);
    QCOMPARE(chain(cnn, 1), before);
    // 1000 on lease 1 plus 5000 on lease 2, unchanged by the refusal.
    QCOMPARE(customerBalance(cnn, 1), 6000.0);
}

void TestInstallments::proposals_data()
{
    // Columns are the installment, the amount due, whether it is the last month, and the amount
    // expected to be offered.
    QTest::addColumn<double>("installment");
    QTest::addColumn<double>("due");
    QTest::addColumn<bool>("last");
    QTest::addColumn<double>("proposed");
    // A normal month offers the installment when that much is due.
    QTest::newRow("installment within the amount due") << 1000.0 << 3000.0 << false << 1000.0;
    // Never offers more than is due.
    QTest::newRow("less owed than the installment") << 1000.0 << 400.0 << false << 400.0;
    // The last month offers all that is due even above the installment, so rounding leaves no
    // remainder.
    QTest::newRow("last month takes the whole amount due") << 3333.33 << 3333.34 << true << 3333.34;
    // A shortfall from earlier months is offered in full in the last month.
    QTest::newRow("last month after a short payment") << 1000.0 << 1500.0 << true << 1500.0;
    // Nothing due offers 0.
    QTest::newRow("nothing owed") << 1000.0 << 0.0 << false << 0.0;
}

void TestInstallments::proposals()
{
    QFETCH(double, installment);
    QFETCH(double, due);
    QFETCH(bool, last);
    QFETCH(double, proposed);
    // Needs no database; the arguments alone decide the result.
    QCOMPARE(leasing::proposedAmount(installment, due, last), proposed);
}

void TestInstallments::lastMonthSettlesARoundedSchedule()
{
    Connection &cnn = fresh();
    // 10000 in three installments of 3333.33 leaves a cent over after two months, which the last
    // month must take.
    addLease(cnn, 4, 2, 10000, 3333.33, 3);
    for (int sno = 1; sno <= 3; ++sno) {
        // Reloaded every pass, because each payment changes the AmountBal of the month after it.
        const std::vector<leasing::ScheduleMonth> months = leasing::loadSchedule(cnn, 4);
        const leasing::ScheduleMonth &m = months.at(size_t(sno - 1));
        // Month 3 is passed as the last, so it offers its 3333.34 due rather than the installment.
        const double proposed = leasing::proposedAmount(3333.33, m.amountBal, sno == 3);
        // The proposal goes in as text, the same way typed input does.
        QVERIFY(!leasing::payMonth(cnn, pay(4, sno, core::textOf(proposed))).refusal);
    }
    QCOMPARE(chain(cnn, 4),
             (QStringList{"10000/3333.33/6666.67*", "6666.67/3333.33/3333.34*", "3333.34/3333.34/0*"}));
    // Customer 2 has only this lease, so it owes nothing once the lease is settled.
    QCOMPARE(customerBalance(cnn, 2), 0.0);
}

void TestInstallments::failureMidSaveLeavesNothing()
{
    Connection &cnn = fresh();
    // Any update of a Customer row aborts, so the save fails after it may already have changed
    // installments.
    cnn.execute(QStringLiteral("create trigger fail_customer before update on Customer "
                               "begin select raise(abort, 'injected failure'); end"));
    const QStringList before = chain(cnn, 1);
    // The error reaches the caller as a DbError.
    QVERIFY_THROWS_EXCEPTION(core::db::DbError, leasing::payMonth(cnn, pay(1, 1, QStringLiteral("1000"))));
    // No installment change from the failed save is left behind.
    QCOMPARE(chain(cnn, 1), before);
    // The failure leaves no transaction open on the connection.
    QVERIFY(!cnn.inTransaction());
}

void TestInstallments::voucherSavedTwiceHoldsItsLinesOnce()
{
    Connection &cnn = fresh();
    // Scratch lines belong to a user on a desk.
    const leasing::ScratchOwner owner{QStringLiteral("Admin"), QStringLiteral("DESK-1")};
    // Customer 2 has an earlier ledger row leaving 200.
    cnn.execute(QStringLiteral("insert into CustAcc (SNO, Dat, CID, Entry, Details, Credit, Debit, Balance) "
                               "values (1, '2021-01-02', 2, 4, 'Cash Transaction', 200, 0, 200)"));
    // Without a count the scratch is reset to 100 lines.
    leasing::resetScratch(cnn, owner);
    std::vector<leasing::VoucherLine> lines = leasing::loadScratch(cnn, owner);
    QCOMPARE(int(lines.size()), 100);
    // Only the first two lines are filled; the rest stay blank.
    lines[0].cid = 1;
    lines[0].name = QStringLiteral("Asad Ali");
    lines[0].credit = QStringLiteral("500");
    lines[1].cid = 2;
    lines[1].name = QStringLiteral("Bilal Khan");
    lines[1].prevB = QStringLiteral("200");
    lines[1].debit = QStringLiteral("50");
    // Credits sum to paid and debits to received; details are filled in, and the running balance
    // is the previous balance less the debit: 200 - 50 = 150.
    const leasing::VoucherTotals totals = leasing::completeLines(lines);
    QCOMPARE(totals.paid, 500.0);
    QCOMPARE(totals.received, 50.0);
    // A customer with no previous balance on the line gets the opening adjustment details.
    QCOMPARE(lines[0].details, QStringLiteral("Opening Bal Adjustment"));
    QCOMPARE(lines[1].details, QStringLiteral("Cash Transaction"));
    QCOMPARE(lines[1].bal, QStringLiteral("150"));
    // Only the filled lines are written back to the scratch table.
    for (int i = 0; i < 2; ++i)
        leasing::storeScratchRow(cnn, owner, lines[size_t(i)], QDate(2021, 3, 5));

    const leasing::VoucherSave save{.entry = 0, .date = QDate(2021, 3, 5), .owner = owner};
    // Entry 0 asks for a new voucher number; the only earlier Entry is 4, so it gets 5.
    const leasing::VoucherOutcome first = leasing::saveVoucher(cnn, save);
    QVERIFY(!first.refusal);
    QCOMPARE(first.entry, 5); // the highest Entry plus one, taken inside the save
    QCOMPARE(first.lines, 2);
    // Saving under the same entry number replaces the voucher's lines instead of adding a second
    // set.
    const leasing::VoucherOutcome again = leasing::saveVoucher(cnn, {.entry = first.entry, .date = save.date, .owner = owner});
    QVERIFY(!again.refusal);
    QCOMPARE(again.entry, 5);

    const core::db::Recordset rows = cnn.query(QStringLiteral(
        "select CID, SNO, Entry, Details, Credit, Debit, Balance, loc from CustAcc where Entry = 5 order by CID"));
    // Two rows prove the second save did not duplicate the lines.
    QCOMPARE(rows.recordCount(), 2);
    // Customer 1 has no earlier ledger row, so SNO is 1 and the balance is its 500 credit.
    QCOMPARE(rows.rows().at(0),
             (QVariantList{1, 1, 5, QStringLiteral("Opening Bal Adjustment"), 500.0, 0.0, 500.0, 3.0}));
    // Customer 2's earlier row was SNO 1, so this line is SNO 2, leaving 200 - 50 = 150.
    QCOMPARE(rows.rows().at(1), (QVariantList{2, 2, 5, QStringLiteral("Cash Transaction"), 0.0, 50.0, 150.0, 3.0}));
    // After the save the new ledger row gives the previous balance.
    QCOMPARE(leasing::previousBalance(cnn, 2), 150.0);
    QCOMPARE(leasing::openingBalance(cnn, 2), 0.0);
}

void TestInstallments::scratchRowsOfTwoUsersStayApart()
{
    Connection &cnn = fresh();
    // Same user on another desk, and another user on the same desk, are each a separate owner.
    const leasing::ScratchOwner admin{QStringLiteral("Admin"), QStringLiteral("DESK-1")};
    const leasing::ScratchOwner adminElsewhere{QStringLiteral("Admin"), QStringLiteral("DESK-2")};
    const leasing::ScratchOwner clerk{QStringLiteral("Clerk"), QStringLiteral("DESK-1")};
    // Three lines each, so a reset to 100 can be told apart.
    leasing::resetScratch(cnn, admin, 3);
    leasing::resetScratch(cnn, adminElsewhere, 3);
    leasing::resetScratch(cnn, clerk, 3);
    std::vector<leasing::VoucherLine> clerkLines = leasing::loadScratch(cnn, clerk);
    clerkLines[0].cid = 3;
    clerkLines[0].credit = QStringLiteral("75");
    // Only the clerk's first line is stored with a customer and credit.
    leasing::storeScratchRow(cnn, clerk, clerkLines[0], QDate(2021, 3, 5));

    // The reset uses the default of 100 lines and touches no other owner's rows.
    leasing::resetScratch(cnn, admin); // a new voucher for Admin on DESK-1
    QCOMPARE(int(leasing::loadScratch(cnn, admin).size()), 100);
    QCOMPARE(int(leasing::loadScratch(cnn, adminElsewhere).size()), 3);
    const std::vector<leasing::VoucherLine> kept = leasing::loadScratch(cnn, clerk);
    QCOMPARE(int(kept.size()), 3);
    QCOMPARE(kept[0].cid, 3);
    QCOMPARE(kept[0].credit, QStringLiteral("75"));
    // Each scratch line carries a 20-character token, different from line to line.
    QCOMPARE(kept[0].token.size(), 20);
    QVERIFY(kept[0].token != kept[1].token);
}

void TestInstallments::voucherRefusals_data()
{
    // The credits list gives each line's amount as typed.
    QTest::addColumn<QList<int>>("customers"); // per line, 0 for none
    QTest::addColumn<QStringList>("credits");
    QTest::addColumn<QString>("message");
    // A customer appearing on two lines refuses the voucher.
    QTest::newRow("same customer on two lines") << QList<int>{1, 1} << QStringList{"10", "20"}
                                                << "The Code is already entered.";
    // The message is compared as the code gives it, spaces included.
    QTest::newRow("customer without amount") << QList<int>{1} << QStringList{""} << "Enter Amount   please";
    // The refusal numbers the line from 1.
    QTest::newRow("amount without customer") << QList<int>{1, 0} << QStringList{"10", "20"}
                                             << "Line 2 has an amount but no customer.";
    // A voucher with every line blank is refused.
    QTest::newRow("nothing on the voucher") << QList<int>{} << QStringList{} << "Enter a customer and an amount first.";
}

void TestInstallments::voucherRefusals()
{
    QFETCH(QList<int>, customers);
    QFETCH(QStringList, credits);
    QFETCH(QString, message);
    Connection &cnn = fresh();
    const leasing::ScratchOwner owner{QStringLiteral("Admin"), QStringLiteral("DESK-1")};
    // Five blank lines, of which each row fills at most two.
    leasing::resetScratch(cnn, owner, 5);
    std::vector<leasing::VoucherLine> lines = leasing::loadScratch(cnn, owner);
    for (int i = 0; i < customers.size(); ++i) {
        lines[size_t(i)].cid = customers[i];
        lines[size_t(i)].credit = credits[i];
        leasing::storeScratchRow(cnn, owner, lines[size_t(i)], QDate(2021, 3, 5));
    }
    // With no entry given the voucher is saved as a new one.
    const leasing::VoucherOutcome out = leasing::saveVoucher(cnn, {.date = QDate(2021, 3, 5), .owner = owner});
    QVERIFY(out.refusal);
    QCOMPARE(out.refusal->message, message);
    // The fresh database has no ledger rows, so any row would come from the refused save.
    QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from CustAcc")).toInt(), 0);
}

void TestInstallments::soldUnitSearch_data()
{
    // The option is passed as an int, the type soldUnitSearch takes.
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found"); // "kind:sale number"
    // Renamed customer 1 on lease 1, dealer 4 and invoice 12 all hold "khan", in any letter case;
    // L, D and G mark leases, dealer sales and invoices.
    QTest::newRow("client name across the three kinds") << int(leasing::ByClientName) << "khan"
                                                        << QStringList{"L:1", "D:7", "G:12"};
    // Only the invoice's contact starts with 0333; customer 1 has 0300 and dealer 4 has 0421.
    QTest::newRow("mobile") << int(leasing::ByMobile) << "0333" << QStringList{"G:12"};
    // The identity card must match the whole value.
    QTest::newRow("identity card whole value") << int(leasing::ByCnic) << "35202-1" << QStringList{"L:1"};
    QTest::newRow("identity card part finds nothing") << int(leasing::ByCnic) << "35202" << QStringList{};
    // The quoted text is matched as a plain value and finds no row.
    QTest::newRow("identity card injection lists nothing") << int(leasing::ByCnic) << "' or '1'='1" << QStringList{};
    QTest::newRow("address") << int(leasing::ByAddress) << "canal" << QStringList{"D:7"};
    // The guarantor is joined only to leases, through GID 1.
    QTest::newRow("guarantor finds leases only") << int(leasing::ByGuarantor) << "Umar" << QStringList{"L:1"};
    // The invoice's model is stored with a leading space and still matches; lease 1's purchase
    // model is 2021.
    QTest::newRow("model number") << int(leasing::ByModelNo) << "2019" << QStringList{"G:12", "D:7"};
    // Letters in a model search give no rows rather than an error.
    QTest::newRow("model letters find nothing") << int(leasing::ByModelNo) << "abc" << QStringList{};
    // Lease 1 reaches its chassis through purchase 101.
    QTest::newRow("chassis") << int(leasing::ByChassisNo) << "CH101" << QStringList{"L:1"};
    // Only the invoice holds the engine number EN-G.
    QTest::newRow("engine") << int(leasing::ByEngineNo) << "EN-G" << QStringList{"G:12"};
    QTest::newRow("percent taken literally") << int(leasing::ByClientName) << "%" << QStringList{};
}

void TestInstallments::soldUnitSearch()
{
    QFETCH(int, option);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    Connection &cnn = fresh();
    // Gives customer 1 the details the search rows look for.
    cnn.execute(QStringLiteral("update Customer set Name = 'Asad Khan', cnic = '35202-1', Contact = '0300', "
                               "Address = 'Mall Road' where CID = 1"));
    cnn.execute(QStringLiteral("insert into Guarantor (GID, Name) values (1, 'Umar Farooq')"));
    // PDID 101 is the purchase lease 1 was given by addLease.
    cnn.execute(QStringLiteral("insert into Purchase (PDID, PID, PName, Qty, ModelNo, ChassisNo, engineNo) "
                               "values (101, 10, 'CJ 70', 0, '2021', 'CH101', 'EN101')"));
    // Leaves only lease 1, so leases 2 and 3 add no rows.
    cnn.execute(QStringLiteral("delete from Lease where LID <> 1"));
    cnn.execute(QStringLiteral("insert into Dealer (DID, Name, Address, Contact) values (4, 'Khan Motors', "
                               "'Canal Road', '0421')"));
    // Dealer sale 7, with its one unit in SaleDetail below.
    cnn.execute(QStringLiteral("insert into SaleM (InvnO, DID, Dat) values (7, 4, '2021-04-01')"));
    cnn.execute(QStringLiteral("insert into SaleDetail (SNO, PDID, PID, PName, ModelNo, ChassisNo, engineNo, InvnO) "
                               "values (1, 102, 10, 'CJ 70', '2019', 'CH102', 'EN102', 7)"));
    // Invoice 12 carries its client details on the row itself.
    cnn.execute(QStringLiteral("insert into Invoice (InvnO, dat, Name, cnic, ContactNo, Address, PDID, PName, "
                               "ModelNo, ChassisNo, engineNo, PaperDel) values (12, '2021-05-01', 'Zara Khan', "
                               "'61101-9', '0333-1', 'Gulberg', 103, 'CK 125', ' 2019', 'CH-G', 'EN-G', 1)"));

    // soldUnitSearch builds the query from the option and text and also takes the connection.
    const leasing::Query q = leasing::soldUnitSearch(cnn, option, text);
    QStringList got;
    const core::db::Recordset rows = cnn.query(q.sql, q.params); // kept: the loop reads its rows
    for (const QVariantList &row : rows.rows())
        got << QStringLiteral("%1:%2").arg(row.at(15).toString(), row.at(0).toString());
    // The model search finds two kinds whose order is not part of what is checked, so both sides
    // are sorted.
    if (option == leasing::ByModelNo)
        got.sort();
    QStringList want = found;
    if (option == leasing::ByModelNo)
        want.sort();
    QCOMPARE(got, want);
}

// Runs the tests with a QCoreApplication, needing no display.
QTEST_GUILESS_MAIN(TestInstallments)
#include "test_installments.moc"
