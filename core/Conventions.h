#pragma once

// How numbers, amounts and dates are read from and written to text all over
// the program. Amounts are doubles throughout; only display formats round.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <stdexcept>

namespace core {

// The number a text begins with: leading blanks skipped, an optional sign,
// digits with at most one decimal point. 0 when the text begins with no number
// ("" -> 0, "12abc" -> 12, "12.5.3" -> 12.5).
double numberFromText(QStringView text);

// Numeric value of a stored or typed value: Null -> 0, text -> numberFromText,
// dates -> 0, booleans -> -1/0 as the engine counts them.
double toNumber(const QVariant &value);

// Conversion to a 32-bit whole number: nearest, a half to the even neighbour
// (2.5 -> 2, 3.5 -> 4, 31.5 -> 32). Throws std::overflow_error outside the range.
int toWholeNumber(double value);
int toWholeNumber(const QVariant &value);

// Reading a box's text as a whole number, all with the rule above:
//  - wholeNumberOf: the number the text begins with (numberFromText), a half
//    to the even neighbour ("12.5" -> 12, "13.5abc" -> 14, "" -> 0); none
//    beyond the 32-bit range.
//  - exactWholeNumber: the whole text, blanks around it aside, is a whole
//    number with an optional sign ("12", "-3"); none for "", "12.5", "12abc"
//    or beyond the 32-bit range.
//  - exactNumber: the whole text, blanks around it aside, is a number ("12.5",
//    "-3", "1e3"); none for "", "12.5.3" or "12abc".
std::optional<int> wholeNumberOf(QStringView text);
std::optional<int> exactWholeNumber(QStringView text);
std::optional<double> exactNumber(QStringView text);

// Rounds half away from zero at the given number of decimals, working on the
// value's 15-significant-digit decimal form (so 2.675 rounds to 2.68, as typed).
double roundHalfAway(double value, int decimals);

// A running amount (a sum, a balance) at 15 significant digits, the precision
// every amount is shown and typed in: 0.1 + 0.2 gives 0.3, not
// 0.30000000000000004, so balances that should meet 0 do meet it. Never -0.
double tidyAmount(double value);

// The largest amount, either way, that any box or save takes: up to it a
// double holds every cent exactly, so balances add up to the cent.
inline constexpr double kLargestAmount = 999999999999.99;
// True when `amount` is beyond kLargestAmount either way, or no number at all
// (an infinity typed as 1e999).
bool amountTooLarge(double amount);
// The refusal of such an amount in the box captioned `box`:
// "Received must not be more than 999,999,999,999.99."
QString amountTooLargeMessage(const QString &box);

// Numeric display patterns: "0", "0.00", "#,##0", "#,##0.00", "0.0", "###0" ...
// Halves round away from zero (274.5 -> "275").
QString formatNumber(double value, QStringView pattern);

// The database's Format(value, pattern): numeric patterns as above, date
// patterns ("dd-MMM-yyyy", "MMM DD,yyyy", "mm/dd/yyyy", "yyyy", "mmmm" ...),
// and the named formats "Fixed", "Standard", "General Number".
QString formatValue(const QVariant &value, QStringView pattern);

// The one default text of a value: no exponent, no float noise
// (0.1 + 0.2 -> "0.3", 1e21 -> "1000000000000000000000"), Null -> "".
QString textOf(const QVariant &value);
QString textOf(double value);

// Dates. Stored as 'yyyy-MM-dd' text; shown as "dd-MMM-yyyy" with English months.
QDate dateFromValue(const QVariant &value); // invalid QDate when it is not a date
QDateTime dateTimeFromValue(const QVariant &value);
QString sqlDate(const QDate &date);
QString showDate(const QDate &date);        // "12-Dec-2026"
QString headerDate(const QDate &date);      // "Dec 12,2026"
QString formatDate(const QDateTime &value, QStringView pattern);

// What a list shows for a value's stored text: a stored date ('yyyy-MM-dd',
// nothing before or after it) as showDate gives it, any other text as it is.
// Lists keep the stored text for everyone who reads them; only the eye gets
// the display form.
QString shownText(const QString &stored);

} // namespace core
