#include "leasing/LeaseTerms.h"

#include "core/Conventions.h"

#include <cmath>

namespace leasing {

const QStringList &scheduleTexts()
{
    static const QStringList texts = {QStringLiteral("3 Months"),  QStringLiteral("6 Months"),
                                      QStringLiteral("9 Months"),  QStringLiteral("1 Year"),
                                      QStringLiteral("18 Months"), QStringLiteral("2 Years")};
    return texts;
}

int scheduleMonths(int index)
{
    static const int months[] = {3, 6, 9, 12, 18, 24};
    return index >= 0 && index < int(std::size(months)) ? months[index] : 0;
}

int scheduleIndex(const QString &text)
{
    return int(scheduleTexts().indexOf(text));
}

QDate firstInstallmentDate(const QDate &today)
{
    return QDate(today.year(), today.month(), 1).addMonths(1);
}

QDate bookDeliveryDate(const QDate &leaseDate)
{
    return leaseDate.addDays(90);
}

QDate installmentDueDate(const QDate &start, int sno)
{
    return start.addMonths(sno - 1);
}

QString monthLabel(const QDate &due)
{
    static const char *const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    return QStringLiteral("%1-%2").arg(QLatin1String(names[due.month() - 1])).arg(due.year(), 4, 10, QLatin1Char('0'));
}

namespace {

// Whole, a half to the even neighbour, at any size an amount box holds (a
// proposal is an amount, not a 32-bit number: the save's amount limit judges it).
double wholeAmount(double value)
{
    return std::nearbyint(value) + 0.0; // the default mode sends halves to even; never -0
}

} // namespace

double proposedDownPayment(double total)
{
    // Three tenths rather than 0.3 times: 105 * 0.3 is just below 31.5.
    return wholeAmount(total * 3 / 10);
}

double proposedInstallment(double balance, int months)
{
    return wholeAmount(balance / months);
}

} // namespace leasing
