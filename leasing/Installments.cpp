/*
 * Checks and records the payment of one month of a lease's installment schedule, and builds the
 * lookups and reports of leases. Every payment passes through checked(): it loads the months in
 * SNO order, walks the balance chain from the lease's financed balance to learn the month's amount
 * due, puts the payment into the month and walks again, refusing when a later month would fall
 * below zero. payMonth writes that checked chain, the month's date and amount and the customer's
 * recomputed total in one transaction, while checkPayment runs the same checks and writes nothing.
 * customerOwes counts a paid month in SQL the same way takenOff() does.
 */
#include "leasing/Installments.h"

#include "core/Conventions.h"
#include "core/LikeSearch.h"
#include "reports/layouts/Catalogue.h"

#include <algorithm>

namespace leasing {

using core::Refusal;
using core::db::Connection;

namespace {

const QString kAmountTitle = QStringLiteral("Ampunt");

Refusal refuse(int check, const QString &message, const QString &title, const QString &field)
{
    return Refusal{.check = check, .message = message, .title = title, .field = field};
}

// What a month takes off the lease: nothing while unpaid; once paid, what it
// received, or more when its balance was set lower than that leaves (the
// remainder forgiven with a typed net balance).
double takenOff(const ScheduleMonth &m)
{
    if (!m.paid.isValid())
        return 0;
    // Example: amountBal 1000, rec 300, net balance typed as 500: max(300, 500) takes 500 off,
    // forgiving 200; with no typed balance the balance is 700 and 300 is taken off.
    return std::max(m.rec, core::tidyAmount(m.amountBal - m.balance));
}

// The chain of balances for `months` from `financed`: each month starts from
// the balance before it and takes off what it took off before. Amounts due
// and balances are written back into `months`.
void walk(std::vector<ScheduleMonth> &months, double financed)
{
    double carried = financed;
    for (ScheduleMonth &m : months) {
        // takenOff reads the stored amountBal and balance, so it runs before the next lines
        // overwrite them; a forgiven remainder survives a new walk because it is measured from the
        // old values.
        const double taken = takenOff(m);
        m.amountBal = carried;
        // Example: financed 5000, first month took 1000 off, second unpaid: balances 4000 and
        // 4000, the second month's amountBal also 4000.
        m.balance = core::tidyAmount(carried - taken);
        carried = m.balance;
    }
}

double financedBalance(Connection &cnn, int lid)
{
    return core::toNumber(cnn.scalar(QStringLiteral("SELECT Balance FROM Lease WHERE LID = ?"), {lid}));
}

void writeChain(Connection &cnn, int lid, const std::vector<ScheduleMonth> &months)
{
    // Prepared once and run for each month; only the two chain columns are written, the date and
    // amount received are left to the caller.
    core::db::Statement update =
        cnn.prepare(QStringLiteral("UPDATE Installment SET AmountBal = ?, Balance = ? WHERE LID = ? AND SNO = ?"));
    for (const ScheduleMonth &m : months)
        update.execute({m.amountBal, m.balance, lid, m.sno});
}

} // namespace

std::vector<ScheduleMonth> loadSchedule(Connection &cnn, int lid)
{
    std::vector<ScheduleMonth> months;
    // ORDER BY SNO matters: walk() carries balances in vector order, and leaseOwes() reads the
    // last element as the final month.
    const core::db::Recordset rs = cnn.query(
        QStringLiteral("SELECT SNO, Dat, MonthName, AmountBal, Rec, Balance FROM Installment WHERE LID = ? ORDER BY SNO"),
        {lid});
    for (const QVariantList &row : rs.rows())
        months.push_back(ScheduleMonth{.sno = row.at(0).toInt(),
                                       .paid = core::dateFromValue(row.at(1)),
                                       .monthName = core::textOf(row.at(2)),
                                       .amountBal = core::toNumber(row.at(3)),
                                       .rec = core::toNumber(row.at(4)),
                                       .balance = core::toNumber(row.at(5))});
    return months;
}

bool monthSettled(const ScheduleMonth &month)
{
    // An unpaid month whose balance is already 0 counts as settled, so months after a paid-off
    // lease are not offered for payment.
    return month.paid.isValid() || month.balance == 0;
}

double leaseOwes(const std::vector<ScheduleMonth> &months)
{
    return months.empty() ? 0 : months.back().balance;
}

int firstUnpaidMonth(const std::vector<ScheduleMonth> &months)
{
    // The result is a vector index, not an SNO, and is -1 when the final balance is 0 even if some
    // months were never paid.
    if (leaseOwes(months) == 0)
        return -1;
    const auto it = std::find_if(months.begin(), months.end(), [](const ScheduleMonth &m) { return !monthSettled(m); });
    return it == months.end() ? -1 : int(it - months.begin());
}

double proposedAmount(double installment, double amountDue, bool lastMonth)
{
    // Example: installment 500; a middle month due 300 proposes 300, due 800 proposes 500; the
    // last month due 520 proposes the whole 520; a negative amount due proposes 0.
    if (lastMonth)
        return std::max(amountDue, 0.0);
    return std::max(std::min(installment, amountDue), 0.0);
}

double customerOwes(Connection &cnn, int cid)
{
    // The outer coalesce gives 0 to a customer with no active lease; the inner one leaves a lease
    // with no paid month at its whole financed balance. tidyAmount rounds the summed total.
    return core::tidyAmount(core::toNumber(cnn.scalar(
        // Each paid month as walk() counts it, an empty amount read as 0.
        QStringLiteral("SELECT coalesce(sum(L.Balance - coalesce((SELECT sum(max(coalesce(I.Rec, 0), "
                       "coalesce(I.AmountBal, 0) - coalesce(I.Balance, 0))) "
                       "FROM Installment I WHERE I.LID = L.LID AND I.Dat IS NOT NULL), 0)), 0) "
                       "FROM Lease L WHERE L.CID = ? AND L.Act <> 0"),
        {cid})));
}

namespace {

// A payment checked against the schedule as it stands: the first refusal, or
// the lease's months with the payment walked into them.
struct CheckedPayment
{
    std::optional<Refusal> refusal;
    int customer = 0;
    double financed = 0;
    // After an early refusal the months are as loaded (or empty) and financed may still be 0; only
    // when the checks pass the field checks do they carry the walked payment.
    std::vector<ScheduleMonth> months;
};

// The payment of `month` leaves `lowest`, a later month that was paid, owing
// less than nothing: the later months took off more than the month leaves.
// The refusal says by how much and the least the month must leave: as a net
// balance when a lower one was typed and raising it is enough, else as the
// most that can be received (the net balance following it).
Refusal laterMonthBelowZero(const ScheduleMonth &month, const ScheduleMonth &lowest)
{
    // In cents: a balance that falls below zero by a cent may carry the
    // noise of the subtraction that took it there.
    const double shortBy = std::max(core::roundHalfAway(-lowest.balance, 2), 0.01);
    // Example: month amountBal 1000, rec 300, typed balance 500 (left 700), a later month at -100:
    // least 600 is within 700, so the refusal asks for a net balance of at least 600. With no
    // typed balance (700), least is 800 and the message allows at most 200 received.
    const double least = core::tidyAmount(month.balance + shortBy);
    const double left = core::tidyAmount(month.amountBal - month.rec);
    QString message = QStringLiteral("This payment would take the balance of month %1 (%2), paid already, %3 "
                                     "below zero. ")
                          .arg(QString::number(lowest.sno), lowest.monthName, core::textOf(shortBy));
    if (month.balance < left && least <= left) {
        message += QStringLiteral("Net Balance should be at least %1.").arg(core::textOf(least));
        return refuse(5, message, QStringLiteral("Net Balance"), QStringLiteral("balance"));
    }
    const double most = core::tidyAmount(month.amountBal - least);
    message += most > 0 ? QStringLiteral("At most %1 can be received for this month.").arg(core::textOf(most))
                        : QStringLiteral("Nothing can be received for this month.");
    return refuse(4, message, QStringLiteral("Received"), QStringLiteral("received"));
}

CheckedPayment checked(Connection &cnn, const Payment &payment)
{
    CheckedPayment result;
    // The customer is looked up first: an invalid value means the lease number matches no lease,
    // which is refused with the month below.
    const QVariant customer = cnn.scalar(QStringLiteral("SELECT CID FROM Lease WHERE LID = ?"), {payment.lease});
    std::vector<ScheduleMonth> &months = result.months;
    if (payment.lease > 0)
        months = loadSchedule(cnn, payment.lease);
    const auto month = std::find_if(months.begin(), months.end(),
                                    [&](const ScheduleMonth &m) { return m.sno == payment.month; });
    // The checks run in a fixed order (month, amount received, date, net balance, amount due, net
    // balance range, later months) and the first to fail is returned, with the field to put the
    // focus on.
    if (!customer.isValid() || payment.month <= 0 || month == months.end()) {
        result.refusal = refuse(1, QStringLiteral("Select a month of the lease to pay."),
                                QStringLiteral("Installment"), QStringLiteral("month"));
        return result;
    }
    result.customer = customer.toInt();
    const double received = core::numberFromText(payment.received);
    // Written negated so zero and negative amounts are refused here.
    if (!(received > 0)) {
        result.refusal = refuse(2, QStringLiteral("Enter the amount received."), kAmountTitle, QStringLiteral("received"));
        return result;
    }
    if (core::amountTooLarge(received)) {
        result.refusal = refuse(2, core::amountTooLargeMessage(QStringLiteral("Received")), QStringLiteral("Received"),
                                QStringLiteral("received"));
        return result;
    }
    if (!payment.date.isValid()) {
        result.refusal = refuse(3, QStringLiteral("Enter the date of the payment."), QStringLiteral("Date"),
                                QStringLiteral("date"));
        return result;
    }

    std::optional<double> typedBalance;
    // An unset balance means no net balance was offered, and the month keeps what is left; a set
    // but blank one is refused.
    if (payment.balance) {
        const QString netBalanceTitle = QStringLiteral("Net Balance");
        if (payment.balance->trimmed().isEmpty()) {
            result.refusal =
                refuse(5, QStringLiteral("Enter the net balance."), netBalanceTitle, QStringLiteral("balance"));
            return result;
        }
        typedBalance = core::numberFromText(*payment.balance);
        if (core::amountTooLarge(*typedBalance)) {
            result.refusal =
                refuse(5, core::amountTooLargeMessage(netBalanceTitle), netBalanceTitle, QStringLiteral("balance"));
            return result;
        }
    }

    // The chain as it stands decides the month's amount due; with the payment
    // in it, no month may owe less than nothing (a corrected month must leave
    // room for what the later months received).
    result.financed = financedBalance(cnn, payment.lease);
    // This first walk gives the month its current amount due; a month paid before has its earlier
    // payment replaced below.
    walk(months, result.financed);
    // Example: amountBal 1000 refuses a receipt of 1200; 1000 exactly is accepted.
    if (received > month->amountBal) {
        result.refusal = refuse(4, QStringLiteral("Installment amount should not be greater that balance."),
                                kAmountTitle, QStringLiteral("received"));
        return result;
    }
    // A typed net balance may forgive what is left after the amount received,
    // not add to it.
    const double left = core::tidyAmount(month->amountBal - received);
    // Example: amountBal 1000, received 300: left is 700, so a typed net balance of 750 or -1 is
    // refused and anything from 0 to 700 accepted.
    if (typedBalance && (*typedBalance < 0 || *typedBalance > left)) {
        result.refusal = refuse(5,
                                QStringLiteral("Net Balance should be between 0 and %1 (Amount Bal less Received).")
                                    .arg(core::textOf(left)),
                                QStringLiteral("Net Balance"), QStringLiteral("balance"));
        return result;
    }
    month->paid = payment.date;
    month->rec = received;
    month->balance = typedBalance.value_or(left);
    // The second walk carries the month's new balance into every later month, lowering each by
    // what it took off before.
    walk(months, result.financed);
    // Searching starts at the paid month itself; earlier months are untouched by the payment, and
    // the paid month's own balance cannot be negative after the checks above, so a negative
    // minimum is a later month.
    const auto lowest = std::min_element(
        month, months.end(), [](const ScheduleMonth &a, const ScheduleMonth &b) { return a.balance < b.balance; });
    if (lowest->balance < 0)
        result.refusal = laterMonthBelowZero(*month, *lowest);
    return result;
}

} // namespace

std::optional<Refusal> checkPayment(Connection &cnn, const Payment &payment)
{
    return checked(cnn, payment).refusal;
}

PaymentOutcome payMonth(Connection &cnn, const Payment &payment)
{
    PaymentOutcome outcome;
    CheckedPayment check = checked(cnn, payment);
    // The refusal is copied into the outcome; on refusal nothing is written.
    if ((outcome.refusal = check.refusal))
        return outcome;
    const double received = core::numberFromText(payment.received);

    core::db::Transaction tx(cnn);
    // Dat and Rec of the paid month are written here; writeChain then writes AmountBal and Balance
    // of every month, this one included.
    cnn.execute(QStringLiteral("UPDATE Installment SET Dat = ?, Rec = ? WHERE LID = ? AND SNO = ?"),
                {core::sqlDate(payment.date), received, payment.lease, payment.month});
    writeChain(cnn, payment.lease, check.months);
    // Summed after the writes, inside the same transaction, so the customer's total already counts
    // this payment.
    outcome.customerBalance = customerOwes(cnn, check.customer);
    cnn.execute(QStringLiteral("UPDATE Customer SET Balance = ? WHERE CID = ?"), {outcome.customerBalance, check.customer});
    tx.commit();
    // The last month's balance is what the lease still owes, as leaseOwes() reads it.
    outcome.leaseBalance = check.months.empty() ? check.financed : check.months.back().balance;
    return outcome;
}

} // namespace leasing

namespace leasing {

std::optional<reports::ReportSettings> receiptSettings(const ScheduleMonth &month, const QString &leaseTitle,
                                                       const QString &customer)
{
    // Only a paid month has a receipt.
    if (!month.paid.isValid())
        return std::nullopt;
    reports::ReportSettings settings;
    const auto set = [&](const char *label, const QString &text) {
        settings.setCaption(reports::kDetail, QLatin1String(label), text);
    };
    set("Label9", leaseTitle);
    set("Label10", core::showDate(month.paid));
    set("Label11", customer);
    set("Label12", month.monthName);
    set("Label13", core::textOf(month.amountBal));
    set("Label14", core::textOf(month.rec));
    set("Label15", core::textOf(month.balance));
    return settings;
}

reports::BoundReport leaseScheduleReport(Connection &cnn, int lid)
{
    reports::ReportSettings settings;
    reports::SetReportHeader(cnn, settings);
    // The report header is filled from the database before the rows are bound to the rptLease
    // layout.
    return reports::bindGroupedReport(*reports::findLayout(QStringLiteral("rptLease")), leaseScheduleRows(cnn, lid),
                                      settings);
}

reports::GroupedRows leaseScheduleRows(Connection &cnn, int lid)
{
    // Head rows and child rows are matched on their LID columns.
    return reports::GroupedRows{
        .head = {QStringLiteral("InstallmentHead"),
                 cnn.query(QStringLiteral("SELECT * FROM InstallmetDetail WHERE LID = ?"), {lid})},
        .child = {QStringLiteral("InstDetail"),
                  cnn.query(QStringLiteral("SELECT * FROM Installment WHERE LID = ? ORDER BY SNO"), {lid})},
        .headKey = QStringLiteral("LID"),
        .childKey = QStringLiteral("LID")};
}

namespace {

Query leaseCriterion(LeaseFind by, const QString &text)
{
    // Text that is not a whole number looks for lease 0; both kinds of search list only leases
    // with Act not 0.
    if (by == LeaseFind::ByNumber)
        return {QStringLiteral("where LID = ? and Act <> 0"), {core::wholeNumberOf(text).value_or(0)}};
    return {QStringLiteral("where ") + core::likeContains(QStringLiteral("LName")) + QStringLiteral(" and Act <> 0"),
            {core::containsPattern(text.trimmed())}};
}

} // namespace

Query leaseNumbersQuery(LeaseFind by, const QString &text)
{
    const Query where = leaseCriterion(by, text);
    // Both this and leaseListQuery share one criterion, so the numbers found and the rows listed
    // cover the same leases, ordered by LID here and by CName there.
    return {QStringLiteral("select LID from LeaseDetail ") + where.sql + QStringLiteral(" order by LID"), where.params};
}

std::vector<int> findLeases(Connection &cnn, LeaseFind by, const QString &text)
{
    const Query q = leaseNumbersQuery(by, text);
    const core::db::Recordset rs = cnn.query(q.sql, q.params);
    std::vector<int> found;
    for (const QVariantList &row : rs.rows())
        found.push_back(row.at(0).toInt());
    return found;
}

Query leaseListQuery(LeaseFind by, const QString &text)
{
    const Query where = leaseCriterion(by, text);
    return {QStringLiteral("Select LID,LName,LDate,CName,GName,PName,CmpName,CC,ModelNo from LeaseDetail ") + where.sql +
                QStringLiteral(" order by CName"),
            where.params};
}

int lastLeaseNumber(Connection &cnn)
{
    // One less than the number nextLeaseNumber gives the next lease.
    return nextLeaseNumber(cnn) - 1;
}

std::optional<LeaseHeading> loadLeaseHeading(Connection &cnn, int lid)
{
    const core::db::Recordset rs = cnn.query(
        QStringLiteral("select CID, LName, Ldate, CName, GName, PName, CmpName, CC, EngineNo, Balance, Installment "
                       "from LeaseDetail where LID = ?"),
        {lid});
    // Anything but exactly one matching row gives no heading.
    if (rs.recordCount() != 1)
        return std::nullopt;
    const QVariantList &row = rs.rows().front();
    LeaseHeading heading{.customer = core::textOf(row.at(0)),
                         .title = core::textOf(row.at(1)),
                         .date = core::dateFromValue(row.at(2)),
                         .installment = core::toNumber(row.at(10))};
    // Columns 3 to 8 (CName, GName, PName, CmpName, CC, EngineNo) go into particulars in that
    // order; Balance is not read.
    for (int i = 3; i < 9; ++i)
        heading.particulars << core::textOf(row.at(i));
    return heading;
}

} // namespace leasing
