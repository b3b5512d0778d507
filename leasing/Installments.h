#pragma once

// Collecting the months of a lease. The installment window loads a lease and
// its schedule, proposes what to take for the month picked, and hands the
// payment to payMonth(), which writes the month, walks the lease's months
// again and brings the customer's balance up to date in one transaction.

#include "core/db/Connection.h"
#include "leasing/Lease.h"
#include "leasing/LeaseLookups.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace leasing {

// Finding a lease to collect, among the active ones: by its number (the text
// read as a whole number), or by its title holding the text (taken literally).
enum class LeaseFind { ByNumber, ByTitle };

// The numbers of the leases found, in order.
Query leaseNumbersQuery(LeaseFind by, const QString &text);
std::vector<int> findLeases(core::db::Connection &cnn, LeaseFind by, const QString &text);

// The leases found as the search list shows them, by customer name.
Query leaseListQuery(LeaseFind by, const QString &text);
struct LeaseListCol
{
    enum : int { LID = 1, LName, LDate, CName, GName, PName, CmpName, CC, ModelNo };
};

// The last lease number given (0 before the first lease).
int lastLeaseNumber(core::db::Connection &cnn);

// What the window shows of a lease it loads.
struct LeaseHeading
{
    QString customer; // the customer's number
    QString title;
    QDate date;
    QStringList particulars; // customer, guarantor, product, company, CC, engine number
    double installment = 0;
};

// Nothing when no lease has the number.
std::optional<LeaseHeading> loadLeaseHeading(core::db::Connection &cnn, int lid);

// One month of a lease's schedule as stored.
struct ScheduleMonth
{
    int sno = 0;
    QDate paid; // invalid while unpaid
    QString monthName;
    double amountBal = 0; // owed before the month's payment
    double rec = 0;
    double balance = 0; // owed after it
};

std::vector<ScheduleMonth> loadSchedule(core::db::Connection &cnn, int lid);

// A month is settled when it is paid, or when it owes nothing although
// unpaid (an earlier payment cleared the lease).
bool monthSettled(const ScheduleMonth &month);

// What the lease still owes: the balance after its last month (0 for a lease
// without months).
double leaseOwes(const std::vector<ScheduleMonth> &months);

// The month to collect: the first of `months` that is not settled (its
// index), or -1 when every month is, or when the lease owes nothing (a later
// month paid it off). A lease whose months are all paid, the last one short,
// still owes, but has no month left unpaid: it is collected by paying its
// last month again.
int firstUnpaidMonth(const std::vector<ScheduleMonth> &months);

// What the window proposes to take for a month: the monthly installment, but
// no more than the month's amount due, and the whole amount due on the last
// month of the schedule, so that a rounded schedule settles exactly.
double proposedAmount(double installment, double amountDue, bool lastMonth);

// What the customer still owes: the sum over the customer's active leases of
// each lease's financed balance less what its paid months took off (what they
// received, and any remainder forgiven).
double customerOwes(core::db::Connection &cnn, int cid);

struct Payment
{
    int lease = 0; // the lease loaded in the window
    int month = 0; // the month picked (its SNO); 0 for none
    QDate date;
    QString received; // as typed
    // The net balance as typed: what the lease owes after the month. None
    // (or the amount due less the amount received) takes off what was
    // received; a lower one forgives the difference as well.
    std::optional<QString> balance;
};

struct PaymentOutcome
{
    std::optional<core::Refusal> refusal; // nothing was written when set
    double leaseBalance = 0;        // what the lease still owes after the payment
    double customerBalance = 0;     // the customer's balance as written
};

// The first refusal payMonth() would give, without writing anything: the
// window checks before it asks whether to save.
std::optional<core::Refusal> checkPayment(core::db::Connection &cnn, const Payment &payment);

// Pays (or corrects) one month of a lease. The lease and its customer are the
// stored ones; the month must belong to the lease, the amount received must be
// above 0 and within the month's amount due, a typed net balance from 0 up to
// the amount due less the amount received, and no later paid month may end up
// owing less than nothing (the refusal names the month and says the most the
// month can take). The month's balance is carried to every later month
// (a paid one still takes off what it took off before) and the customer's
// balance becomes what the customer's active leases still owe. Database errors
// pass to the caller with nothing written.
PaymentOutcome payMonth(core::db::Connection &cnn, const Payment &payment);

} // namespace leasing

#include "reports/engine/Binding.h"

namespace leasing {

// The receipt of a paid month: the captions of `receipt` set from the month
// and the lease; nothing for a month that is not paid.
std::optional<reports::ReportSettings> receiptSettings(const ScheduleMonth &month, const QString &leaseTitle,
                                                       const QString &customer);
// The query that prints the receipt once.
inline const QString kReceiptQuery = QStringLiteral("Select nbr from info where nbr=1");

// The lease schedule report of lease `lid` only: its head and its months by
// serial, for the group sections of rptLease.
reports::GroupedRows leaseScheduleRows(core::db::Connection &cnn, int lid);
// rptLease bound to those rows, with the business header.
reports::BoundReport leaseScheduleReport(core::db::Connection &cnn, int lid);

} // namespace leasing
