/*
 * Checks, stores and reloads a lease entered in the lease window, writes its monthly schedule, and
 * records the delivery of its papers. saveLease opens a transaction, runs checkLease, and then
 * either inserts a new lease or updates a stored one. A new lease takes its unit out of stock and
 * gets a fresh schedule. A stored lease gets its schedule rewritten only when its terms changed
 * and no month has been received yet. checkLease compares the typed IDs with the LeaseWindowState,
 * so every ID must have been loaded with Enter before a save goes through. Every refusal carries a
 * check number, a message, a caption and the field to focus.
 */
#include "leasing/Lease.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "leasing/LeaseTerms.h"

namespace leasing {

using core::Refusal;
using core::db::Connection;
using core::db::Params;
using core::db::Recordset;
using core::db::Transaction;

namespace {


// Text made only of spaces counts as blank, like empty text.
bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// The check number tells how far validation got; amountsReached relies on these numbers being in
// order.
Refusal refuse(int check, const QString &message, const QString &title, const QString &field)
{
    return Refusal{.check = check, .message = message, .title = title, .field = field};
}

// balance is the financed amount, that is the total less the down payment; it is never read from
// the form.
struct Amounts
{
    double total = 0, downPayment = 0, balance = 0, installment = 0;
};

// Example: total "100000", down payment "20000" and installment "8000" give a balance of 80000.
Amounts amountsOf(const LeaseForm &form)
{
    Amounts a;
    a.total = core::numberFromText(form.total);
    a.downPayment = core::numberFromText(form.downPayment);
    a.balance = a.total - a.downPayment;
    a.installment = core::numberFromText(form.installment);
    return a;
}

// An invalid date is written as SQL NULL rather than as a date string.
QVariant dateOrNull(const QDate &date)
{
    return date.isValid() ? QVariant(core::sqlDate(date)) : QVariant();
}

// A unit is free to lease while its purchase row counts it in stock and no
// lease, dealer invoice line or general sale holds it.
bool unitInStock(Connection &cnn, int pdid)
{
    return cnn.scalar(QStringLiteral("SELECT 1 FROM Purchase WHERE PDID = ? AND Qty > 0 "
                                     "AND NOT EXISTS (SELECT 1 FROM Lease WHERE PDID = ?) "
                                     "AND NOT EXISTS (SELECT 1 FROM SaleDetail WHERE PDID = ?) "
                                     "AND NOT EXISTS (SELECT 1 FROM Invoice WHERE PDID = ?)"),
                      {pdid, pdid, pdid, pdid})
        .isValid();
}

// Deletes the lease's old rows first, so a rewrite replaces the schedule instead of adding to it.
// Every month starts unreceived (Rec 0, no Dat), owing the whole financed balance before and
// after. Example: a 12-month schedule with balance 80000 writes SNO 1 to 12, each with AmountBal
// 80000 and Balance 80000. A schedule with 0 months writes no rows.
void writeSchedule(Connection &cnn, int number, int customer, const QString &schedule, double balance,
                   const QDate &start)
{
    cnn.execute(QStringLiteral("DELETE FROM Installment WHERE LID = ?"), {number});
    core::db::Statement add = cnn.prepare(
        QStringLiteral("INSERT INTO Installment (LID, SNO, CID, MonthName, DueDate, AmountBal, Rec, Balance) "
                       "VALUES (?, ?, ?, ?, ?, ?, 0, ?)"));
    // The stored schedule text is mapped back to its index to count the months.
    const int months = scheduleMonths(scheduleIndex(schedule));
    for (int sno = 1; sno <= months; ++sno) {
        const QDate due = installmentDueDate(start, sno);
        add.execute({number, sno, customer, monthLabel(due), core::sqlDate(due), balance, balance});
    }
}

} // namespace

// Returns only the first failing check, in a fixed order. IDs must exist in the database and must
// also match what the window last loaded.
std::optional<Refusal> checkLease(Connection &cnn, const LeaseForm &form, const LeaseWindowState &state)
{
    const QString guarantorTitle = QStringLiteral("Guarantor");
    if (blank(form.number))
        return refuse(1, QStringLiteral("Lease ID must not be blank"), QStringLiteral("Lease ID"), QStringLiteral("number"));
    // Refuses when the typed number differs from the lease loaded into the state.
    if (core::numberFromText(form.number) != state.number)
        return refuse(1,
                      QStringLiteral("The Lease ID %1 has not been loaded. Press Enter in Lease ID to load it, "
                                     "or Clear to start a new lease.")
                          .arg(form.number.trimmed()),
                      QStringLiteral("Lease ID"), QStringLiteral("number"));
    if (blank(form.name))
        return refuse(2, QStringLiteral("Lease Name must not be blank"), QStringLiteral("Lease Name"), QStringLiteral("name"));
    if (form.leaseDate > form.startDate)
        return refuse(3,
                      QStringLiteral("Lease installment starting date must not be greater that Lease saving date"),
                      QStringLiteral("Date"), QStringLiteral("leaseDate"));

    if (blank(form.customer))
        return refuse(4, QStringLiteral("Customer ID must not be blank"), QStringLiteral("Customer ID"), QStringLiteral("customer"));
    // An ID that is not a whole number is read as 0.
    const int customer = core::wholeNumberOf(form.customer).value_or(0);
    if (core::CountRows(cnn, QStringLiteral("customer"), QStringLiteral("CID=?"), {customer}) == 0)
        return refuse(5, QStringLiteral("Customer with the code : %1 does not exist.").arg(form.customer),
                      QStringLiteral("Customer"), QStringLiteral("customer"));
    // Existence is checked before the match with the state, so an unknown code gets the "does not
    // exist" message, not the "press Enter" one.
    if (customer != state.customer)
        return refuse(5,
                      QStringLiteral("Press Enter in Customer ID to show the customer with the code : %1.")
                          .arg(form.customer),
                      QStringLiteral("Customer"), QStringLiteral("customer"));

    if (blank(form.guarantor))
        return refuse(6, QStringLiteral("Guarantor ID must not be blank"), QStringLiteral("Guarantor ID"), QStringLiteral("guarantor"));
    const int guarantor = core::wholeNumberOf(form.guarantor).value_or(0);
    if (core::CountRows(cnn, QStringLiteral("Guarantor"), QStringLiteral("GID=?"), {guarantor}) == 0)
        return refuse(7, QStringLiteral("Guarantor with the code : %1 does not exist.").arg(form.guarantor),
                      guarantorTitle, QStringLiteral("guarantor"));
    if (guarantor != state.guarantor)
        return refuse(7,
                      QStringLiteral("Press Enter in Guarantor ID to show the guarantor with the code : %1.")
                          .arg(form.guarantor),
                      guarantorTitle, QStringLiteral("guarantor"));
    // A second guarantor is optional: 0, or text that is not a whole number, means none. When one
    // is given, it goes through the same checks as the first and must differ from it.
    if (const int second = core::wholeNumberOf(form.guarantor2).value_or(0); second != 0) {
        if (second == guarantor)
            return refuse(7, QStringLiteral("The second guarantor must not be the first guarantor."),
                          guarantorTitle, QStringLiteral("guarantor2"));
        if (core::CountRows(cnn, QStringLiteral("Guarantor"), QStringLiteral("GID=?"), {second}) == 0)
            return refuse(7, QStringLiteral("Guarantor with the code : %1 does not exist.").arg(form.guarantor2),
                          guarantorTitle, QStringLiteral("guarantor2"));
        if (second != state.guarantor2)
            return refuse(7,
                          QStringLiteral("Press Enter in Guarantor ID to show the guarantor with the code : %1.")
                              .arg(form.guarantor2),
                          guarantorTitle, QStringLiteral("guarantor2"));
    }

    // The unit and the product must both be filled in; either one blank gives the same refusal.
    if (blank(form.unit) || blank(form.product))
        return refuse(8, QStringLiteral("Product ID must not be blank"), QStringLiteral("Product ID"), QStringLiteral("unit"));

    const Amounts a = amountsOf(form);
    if (blank(form.total) || a.total <= 0)
        return refuse(9, QStringLiteral("Sale value must be positive"), QStringLiteral("Product ID"), QStringLiteral("total"));
    // Amounts whose cents a double cannot hold are refused before any other
    // check reads them.
    const struct { double value; const char *caption; const char *field; } amounts[] = {
        {a.total, "Total Amount", "total"}, {a.downPayment, "Down Payment", "downPayment"},
        {a.installment, "Installment", "installment"}};
    for (const auto &amount : amounts)
        if (core::amountTooLarge(amount.value))
            return refuse(9, core::amountTooLargeMessage(QLatin1String(amount.caption)), QLatin1String(amount.caption),
                          QLatin1String(amount.field));
    // form.schedule is an index; a choice with 0 months counts as no choice made.
    if (scheduleMonths(form.schedule) == 0)
        return refuse(10, QStringLiteral("Choose the monthly schedule."), QStringLiteral("Installment"), QStringLiteral("schedule"));
    // One refusal object is shared by the zero-installment check and the negative-installment
    // check further down.
    const Refusal notPositive = refuse(11, QStringLiteral("Installment value must be positive"),
                                      QStringLiteral("Installment"), QStringLiteral("installment"));
    // Only a zero installment is caught here; a negative one is caught after the down-payment and
    // balance checks.
    if (blank(form.installment) || a.installment == 0)
        return notPositive;
    // Example: total 50000 with down payment 60000 is refused, and so is any negative down
    // payment.
    if (a.total < a.downPayment || a.downPayment < 0)
        return refuse(12, QStringLiteral("Down Payment value must not be greater than total cost."),
                      QStringLiteral("DP"), QStringLiteral("downPayment"));
    // Example: total 100000, down payment 20000 and installment 90000 give a balance of 80000,
    // which is below 90000, so this is refused.
    if (a.balance < a.installment)
        return refuse(13, QStringLiteral("Installment value must not be greater than balance amount."),
                      QStringLiteral("Installment"), QStringLiteral("installment"));
    // A negative installment passes the checks above only with a sound down
    // payment (a down payment above the total makes the proposal negative, and
    // that is what the user is told first).
    if (a.installment < 0)
        return notPositive;
    return std::nullopt;
}

// True when validation got past the schedule check, that is no refusal at all, or one numbered 11
// or higher.
bool amountsReached(const SaveOutcome &outcome)
{
    return !outcome.refusal || outcome.refusal->check >= 11;
}

// A month counts as received when it has a nonzero Rec or a payment date.
bool hasPaidMonth(Connection &cnn, int number)
{
    return cnn.scalar(QStringLiteral("SELECT 1 FROM Installment WHERE LID = ? AND (Rec <> 0 OR Dat IS NOT NULL)"),
                      {number})
        .isValid();
}

int nextLeaseNumber(Connection &cnn)
{
    return core::NextNumber(cnn, QStringLiteral("Lease"), QStringLiteral("LID"));
}

bool leaseStored(Connection &cnn, int number)
{
    return core::CountRows(cnn, QStringLiteral("Lease"), QStringLiteral("LID=?"), {number}) > 0;
}

SaveOutcome saveLease(Connection &cnn, const LeaseForm &form, const LeaseWindowState &state)
{
    SaveOutcome outcome;
    // The checks and the writes share one transaction; commit is called only on the paths that
    // succeed.
    Transaction transaction(cnn);
    if ((outcome.refusal = checkLease(cnn, form, state)))
        return outcome;

    const Amounts a = amountsOf(form);
    const int customer = core::wholeNumberOf(form.customer).value_or(0);
    const int guarantor = core::wholeNumberOf(form.guarantor).value_or(0);
    const int guarantor2 = core::wholeNumberOf(form.guarantor2).value_or(0);
    const int unit = core::wholeNumberOf(form.unit).value_or(0);
    // The schedule index has already passed check 10, so it names a real schedule.
    const QString schedule = scheduleTexts().at(form.schedule);
    const QString name = form.name.trimmed();
    const QString unitTitle = QStringLiteral("Product ID");

    // A new lease gets the next free number here, not the typed one. Its unit must still be free.
    if (!state.stored) {
        if (!unitInStock(cnn, unit)) {
            outcome.refusal = refuse(8, QStringLiteral("The unit with the code : %1 is not in stock.").arg(form.unit),
                                     unitTitle, QStringLiteral("unit"));
            return outcome;
        }
        // The product and godown are copied from the unit's purchase row, not taken from the form.
        const Recordset unitRow =
            cnn.query(QStringLiteral("SELECT PID, GDID FROM Purchase WHERE PDID = ?"), {unit});
        const int number = nextLeaseNumber(cnn);
        // Act is set to 1 on insert. A missing second guarantor is stored as 0.
        cnn.execute(QStringLiteral("INSERT INTO Lease (LID, LName, Ldate, CID, GID, GID2, PDID, PID, TAmount, "
                                   "DPayment, Balance, Mschedule, Installment, startdate, GDID, Act) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                    {number, name, core::sqlDate(form.leaseDate), customer, guarantor, guarantor2, unit,
                     unitRow.field(0), a.total, a.downPayment, a.balance, schedule, a.installment,
                     core::sqlDate(form.startDate), unitRow.field(1)});
        writeSchedule(cnn, number, customer, schedule, a.balance, form.startDate);
        // Setting Qty to 0 keeps unitInStock from offering this unit to another lease.
        cnn.execute(QStringLiteral("UPDATE Purchase SET Qty = 0 WHERE PDID = ?"), {unit});
        transaction.commit();
        outcome.number = number;
        outcome.scheduleWritten = true;
        return outcome;
    }

    const int number = state.number;
    const Recordset stored = cnn.query(
        QStringLiteral("SELECT PDID, CID, TAmount, DPayment, Installment, Mschedule, startdate FROM Lease WHERE LID = ?"),
        {number});
    // The lease loaded in the window may have been deleted since it was loaded.
    if (stored.recordCount() == 0) {
        outcome.refusal = refuse(1, QStringLiteral("Lease %1 does not exist.").arg(number), QStringLiteral("Lease ID"), QStringLiteral("number"));
        return outcome;
    }
    if (core::toNumber(stored.field(0)) != unit) {
        outcome.refusal = refuse(8, QStringLiteral("The unit of a stored lease cannot be changed."), unitTitle, QStringLiteral("unit"));
        return outcome;
    }
    // Only the customer, the amounts, the schedule and the start date count as terms. The name,
    // the guarantors and the paper fields update without touching the schedule. The amounts are
    // compared as exact doubles.
    const bool termsChanged = core::toNumber(stored.field(1)) != customer ||
                              core::toNumber(stored.field(2)) != a.total ||
                              core::toNumber(stored.field(3)) != a.downPayment ||
                              core::toNumber(stored.field(4)) != a.installment ||
                              core::textOf(stored.field(5)) != schedule ||
                              core::dateFromValue(stored.field(6)) != form.startDate;
    if (termsChanged) {
        // Rewriting the schedule would wipe out received months, so changed terms are refused once
        // any month has been received.
        if (hasPaidMonth(cnn, number)) {
            outcome.refusal = refuse(
                11,
                QStringLiteral("Installments of this lease have been received: its amounts, schedule and customer "
                               "can no longer be changed."),
                QStringLiteral("Save"), QStringLiteral("total"));
            return outcome;
        }
        // Resets every month to unpaid with the full new balance.
        writeSchedule(cnn, number, customer, schedule, a.balance, form.startDate);
        outcome.scheduleWritten = true;
    }

    // Edit mode also writes the paper fields, clearing the delivered-by name and the remarks when
    // the papers are not delivered, but it leaves Ldate and GID2 unchanged. The other branch
    // writes Ldate and GID2 but leaves the paper fields alone.
    if (state.editMode) {
        const bool delivered = form.paperDelivered;
        cnn.execute(QStringLiteral("UPDATE Lease SET LName = ?, CID = ?, GID = ?, TAmount = ?, DPayment = ?, "
                                   "Balance = ?, Mschedule = ?, Installment = ?, startdate = ?, PaperDel = ?, "
                                   "Deliveredby = ?, PaperDate = ?, Remarks = ? WHERE LID = ?"),
                    {name, customer, guarantor, a.total, a.downPayment, a.balance, schedule, a.installment,
                     core::sqlDate(form.startDate), delivered ? 1 : 0, delivered ? form.deliveredBy : QString(),
                     dateOrNull(form.paperDate), delivered ? form.remarks : QString(),
                     number});
    } else {
        cnn.execute(QStringLiteral("UPDATE Lease SET LName = ?, Ldate = ?, CID = ?, GID = ?, GID2 = ?, TAmount = ?, "
                                   "DPayment = ?, Balance = ?, Mschedule = ?, Installment = ?, startdate = ? "
                                   "WHERE LID = ?"),
                    {name, core::sqlDate(form.leaseDate), customer, guarantor, guarantor2, a.total, a.downPayment,
                     a.balance, schedule, a.installment, core::sqlDate(form.startDate), number});
    }
    transaction.commit();
    outcome.number = number;
    return outcome;
}

// Returns nothing when no lease has the number. Columns are read as text for the window's boxes.
std::optional<StoredLease> loadLease(Connection &cnn, int number)
{
    const Recordset rs = cnn.query(QStringLiteral("SELECT * FROM Lease WHERE LID = ?"), {number});
    if (rs.recordCount() == 0)
        return std::nullopt;
    const auto text = [&](const char *column) { return core::textOf(rs.field(QLatin1String(column))); };
    const auto date = [&](const char *column) { return core::dateFromValue(rs.field(QLatin1String(column))); };
    StoredLease lease;
    lease.number = number;
    lease.name = text("LName");
    lease.leaseDate = date("Ldate");
    lease.customer = text("CID");
    lease.guarantor = text("GID");
    // A NULL second guarantor is shown as "0", which checkLease treats as none.
    lease.guarantor2 = rs.field(QStringLiteral("GID2")).isNull() ? QStringLiteral("0") : text("GID2");
    lease.unit = text("PDID");
    lease.product = text("PID");
    lease.total = text("TAmount");
    lease.downPayment = text("DPayment");
    lease.balance = text("Balance");
    lease.installment = text("Installment");
    lease.schedule = text("Mschedule");
    lease.startDate = date("startdate");
    // Only a PaperDel of exactly 1 counts as delivered.
    lease.paperDelivered = core::toNumber(rs.field(QStringLiteral("PaperDel"))) == 1;
    lease.paperDate = date("PaperDate");
    lease.deliveredBy = text("Deliveredby");
    lease.remarks = text("Remarks");

    // The leased unit is out of stock: read it through the unfiltered view.
    const Recordset unit = cnn.query(
        QStringLiteral("SELECT PName, Company, ModelNo, CC, ChassisNo, EngineNo, MColor, GDName, GDID "
                       "FROM ProductInfoAll WHERE PDID = ?"),
        {rs.field(QStringLiteral("PDID"))});
    // The boxes follow the column order of the SELECT. When the unit row is missing, these fields
    // are left as they are.
    if (unit.recordCount() > 0) {
        QString *const boxes[] = {&lease.productName, &lease.company, &lease.modelNo,   &lease.cc,    &lease.chassisNo,
                                  &lease.engineNo,    &lease.colour,  &lease.godownName, &lease.godown};
        for (int i = 0; i < 9; ++i)
            *boxes[i] = core::textOf(unit.field(i));
    }
    return lease;
}

// A single UPDATE with no transaction. Delivered papers need a delivery man's name.
PaperOutcome savePaperDelivery(Connection &cnn, int number, const PaperForm &form)
{
    PaperOutcome outcome;
    if (form.delivered && blank(form.deliveredBy)) {
        outcome.refusal = refuse(0, QStringLiteral("Enter the delivery man name please."), QStringLiteral("Paper"), QStringLiteral("deliveredBy"));
        return outcome;
    }
    outcome.deliveredBy = form.delivered ? form.deliveredBy : QString();
    // When the papers are delivered with blank remarks, "...." is stored; when they are not
    // delivered, both the name and the remarks are cleared.
    outcome.remarks = !form.delivered           ? QString()
                      : blank(form.remarks)     ? QStringLiteral("....")
                                                : form.remarks;
    const int changed = cnn.execute(
        QStringLiteral("UPDATE Lease SET PaperDel = ?, Deliveredby = ?, PaperDate = ?, Remarks = ? WHERE LID = ?"),
        {form.delivered ? 1 : 0, outcome.deliveredBy, dateOrNull(form.date), outcome.remarks, number});
    // found is false when no lease has the number, because then no row changed.
    outcome.found = changed > 0;
    return outcome;
}

} // namespace leasing
