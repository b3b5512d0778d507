#pragma once

// Saving a lease with its installment schedule, reloading it, and recording
// the delivery of its papers. The lease window gathers its boxes into a
// LeaseForm, keeps what it has looked up in a LeaseWindowState, and calls
// these functions; they decide and write, the window shows the outcome.

#include "core/Refusal.h"
#include "core/db/Connection.h"

#include <QDate>
#include <QString>

#include <optional>

namespace leasing {

// The boxes of the lease window, as typed.
struct LeaseForm
{
    QString number;      // Text11, lease number
    QString name;        // Text12, description
    QDate leaseDate;     // DTL
    QString customer;    // Text1
    QString guarantor;   // Text6
    QString guarantor2;  // Text31, empty or 0 for none
    QString unit;        // Text13, the unit's PDID
    QString product;     // Text26, its PID
    QString total;       // Text22
    QString downPayment; // Text23, empty counts 0
    int schedule = -1;   // Combo1's position
    QString installment; // Text25
    QDate startDate;     // DTS, the first month's due date
    // The Papers tab; an edit stores them with the lease.
    bool paperDelivered = false; // Check1
    QString deliveredBy;         // Text28
    QDate paperDate;             // DTP
    QString remarks;             // Text30
};

// What the window holds besides its boxes.
struct LeaseWindowState
{
    // The number the window proposed for a new lease, or of the lease it holds.
    int number = 0;
    // The window holds a stored lease: saved by it (a further save rewrites
    // that lease) or loaded through the lease number (edit mode).
    bool stored = false;
    bool editMode = false;
    // The parties last looked up and shown; 0 when the last lookup found none.
    int customer = 0;
    int guarantor = 0;
    int guarantor2 = 0;
};

// The checks that need no more than the form and the parties' existence, in
// the save's order. The first that fails is returned.
std::optional<core::Refusal> checkLease(core::db::Connection &cnn, const LeaseForm &form, const LeaseWindowState &state);

struct SaveOutcome
{
    std::optional<core::Refusal> refusal; // nothing was written when set
    int number = 0;                 // the lease saved
    bool scheduleWritten = false;   // the schedule rows were (re)made
};

// A refusal names the LeaseForm field at fault ("downPayment"); "number" for
// the lease itself, "deliveredBy" for a paper delivery.
//
// The save read the amounts as they stand: it was not refused, or refused by
// the checks of the amounts against each other (check 11 and on). An empty
// down payment then counts 0 in the window.
bool amountsReached(const SaveOutcome &outcome);

// The number the next new lease takes.
int nextLeaseNumber(core::db::Connection &cnn);
// True when a lease with the number is stored.
bool leaseStored(core::db::Connection &cnn, int number);

// Checks and saves in one transaction: the lease row, its schedule rows and
// the unit leaving stock, or nothing at all.
//  - A new lease takes the next free number at the moment of saving (another
//    window may have taken the proposed one); its unit must still be in stock:
//    Qty above 0 and held by no lease, dealer invoice or general sale.
//  - A stored lease keeps its unit. While none of its months is paid, a change
//    of the amounts, the schedule, the first due date or the customer makes
//    the schedule again; once a month is paid such a change is refused.
//  - An edit (the lease was loaded) stores the Papers tab as well and keeps the
//    lease date and the second guarantor; a re-save stores those two and
//    leaves the papers alone.
// Database errors pass to the caller with nothing written.
SaveOutcome saveLease(core::db::Connection &cnn, const LeaseForm &form, const LeaseWindowState &state);

// A stored lease as the window shows it: texts ("" for an empty column).
struct StoredLease
{
    int number = 0;
    QString name;
    QDate leaseDate;
    QString customer, guarantor, guarantor2;
    QString unit, product;
    QString total, downPayment, balance, installment;
    QString schedule; // the stored text
    QDate startDate;
    bool paperDelivered = false;
    QDate paperDate; // invalid when none is stored
    QString deliveredBy, remarks;
    // The unit's particulars, read whether or not it is in stock; all empty
    // when the unit row is gone.
    QString productName, company, modelNo, cc, chassisNo, engineNo, colour, godownName, godown;
};

std::optional<StoredLease> loadLease(core::db::Connection &cnn, int number);

// True when the lease has a month with a payment.
bool hasPaidMonth(core::db::Connection &cnn, int number);

struct PaperForm
{
    bool delivered = false;
    QString deliveredBy;
    QDate date;
    QString remarks;
};

struct PaperOutcome
{
    std::optional<core::Refusal> refusal;
    bool found = false;  // a lease row was written
    // The name and remarks as stored: empty for papers not delivered, "...."
    // for empty remarks of delivered ones. The window shows these after a save.
    QString deliveredBy;
    QString remarks;
};

// Stores the paper delivery of lease `number` with the date of the form.
// Delivered papers need the delivery man's name; papers not delivered store
// no name and no remarks.
PaperOutcome savePaperDelivery(core::db::Connection &cnn, int number, const PaperForm &form);

} // namespace leasing
