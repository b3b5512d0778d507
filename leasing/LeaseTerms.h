#pragma once

// The arithmetic of a lease's terms: schedules, the months of a schedule with
// their labels and due dates, and the amounts the lease window proposes.

#include <QDate>
#include <QString>
#include <QStringList>

namespace leasing {

// The schedule texts in the order of the schedule combo; an item's position
// gives its number of months (3, 6, 9, 12, 18, 24).
const QStringList &scheduleTexts();
// Months of the schedule at `index`; 0 for no valid index.
int scheduleMonths(int index);
// The position of a schedule text, matched exactly; -1 when it is none of them.
int scheduleIndex(const QString &text);
// The schedule selected when a window starts a new lease ("9 Months").
inline constexpr int kDefaultScheduleIndex = 2;

// The first day of the month after `today` (December gives 1 January).
QDate firstInstallmentDate(const QDate &today);
// The lease date plus 90 days, the book delivery date.
QDate bookDeliveryDate(const QDate &leaseDate);

// Month `sno` (from 1) of a schedule whose first month falls due on `start`:
// due `sno` - 1 months later, on the last day of a shorter month.
QDate installmentDueDate(const QDate &start, int sno);
// The label of the month a date falls in: the English month name, a hyphen
// and the year ("November-2021"), whatever the system's language.
QString monthLabel(const QDate &due);

// 30 % of the total, whole, a half to the even neighbour (105 -> 32, 115 -> 34),
// whatever its size.
double proposedDownPayment(double total);
// The balance over the months, whole, a half to the even neighbour
// (45 over 18 -> 2), whatever its size. `months` must be above 0.
double proposedInstallment(double balance, int months);

} // namespace leasing
