/*
 * Turns numbers, dates and database values into display text and reads them back. Numbers are
 * formatted through a decimal digit string: toDecimal takes a double at 15 significant digits, and
 * fixedText rounds that text half away from zero, pads it and groups it. formatNumber,
 * roundHalfAway and textOf all go through this pair. formatDate expands runs of pattern letters,
 * and dateTimeFromValue reads dates from three text layouts. The lenient readers give 0 for text
 * without a leading number, while the exact readers give nothing.
 */
#include "core/Conventions.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace core {

namespace {

// Indexed from 0: month m uses entry m-1, and dayOfWeek() (Monday 1 to Sunday 7) uses entry day-1.
const std::array<const char *, 12> kShortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<const char *, 12> kLongMonths = {"January", "February", "March",     "April",
                                                  "May",     "June",     "July",      "August",
                                                  "September", "October", "November", "December"};
const std::array<const char *, 7> kShortDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const std::array<const char *, 7> kLongDays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                               "Friday", "Saturday", "Sunday"};

// Decimal digits and exponent of a value at 15 significant digits:
// value = 0.d1d2d3... x 10^exponent. Digits carry no trailing zeros.
struct Decimal
{
    bool negative = false;
    QByteArray digits; // empty for zero
    int exponent = 0;
};

// Example: 1234.5 prints as "1.23450000000000e+03". The sign is split off, the point removed and
// trailing zeros dropped, giving digits "12345" and exponent 3+1 = 4. Zero, NaN and infinities
// give empty digits, which the formatters show as zero.
Decimal toDecimal(double value)
{
    Decimal d;
    if (value == 0 || !std::isfinite(value))
        return d;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", value); // d.dddddddddddddde+XX
    QByteArray text(buffer);
    if (text.startsWith('-')) {
        d.negative = true;
        text.remove(0, 1);
    }
    const int e = text.indexOf('e');
    QByteArray mantissa = text.left(e);
    mantissa.remove(1, 1); // the decimal point
    d.exponent = text.mid(e + 1).toInt() + 1;
    while (mantissa.endsWith('0'))
        mantissa.chop(1);
    d.digits = mantissa;
    return d;
}

// Fixed notation of a decimal, rounded half away from zero to `decimals` places.
QString fixedText(const Decimal &source, int decimals, bool groupThousands)
{
    // Integer part digits and fraction digits as plain strings.
    QByteArray all = source.digits;
    // A value below 1 gets zeros in front. 0.05 has digits "5" and exponent -1, so one zero is
    // prepended, giving fraction "05" and an empty integer part.
    int pointAt = source.exponent; // digits before the decimal point
    if (pointAt <= 0) {
        all.prepend(QByteArray(-pointAt, '0'));
        pointAt = 0;
    } else if (all.size() < pointAt) {
        all.append(QByteArray(pointAt - all.size(), '0'));
    }
    QByteArray integerPart = all.left(pointAt);
    QByteArray fraction = all.mid(pointAt);
    if (fraction.size() > decimals) {
        // Only the first dropped digit decides, and it is a digit of the 15-digit text, not of the
        // binary value. 0.05 to one place gives 0.1, and 2.675, stored just under itself, reads as
        // 2.67500000000000 and rounds to 2.68.
        const bool roundUp = fraction.at(decimals) >= '5';
        fraction.truncate(decimals);
        if (roundUp) {
            // The carry runs through integer and fraction digits together. 9.995 to two places
            // makes "999"; every 9 turns to 0 and a 1 is prepended, giving "1000", which splits
            // into "10" and "00" for 10.00.
            QByteArray number = integerPart + fraction;
            int i = number.size() - 1;
            while (i >= 0 && number[i] == '9') {
                number[i] = '0';
                --i;
            }
            if (i >= 0)
                number[i] = char(number[i] + 1);
            else
                number.prepend('1');
            integerPart = number.left(number.size() - decimals);
            fraction = number.right(decimals);
        }
    } else {
        fraction.append(QByteArray(decimals - fraction.size(), '0'));
    }
    // Leading zeros left from padding are dropped, and an empty integer part becomes "0".
    while (integerPart.size() > 1 && integerPart.startsWith('0'))
        integerPart.remove(0, 1);
    if (integerPart.isEmpty())
        integerPart = "0";
    if (groupThousands) {
        // Commas go in every three digits from the right: "1234567" takes one at index 4 and then
        // one at index 1, giving "1,234,567".
        for (int i = integerPart.size() - 3; i > 0; i -= 3)
            integerPart.insert(i, ',');
    }
    QString result = QString::fromLatin1(integerPart);
    if (decimals > 0)
        result += QLatin1Char('.') + QString::fromLatin1(fraction);
    // A negative value that rounds to all zeros, such as -0.001 at two places, shows "0.00"
    // without a minus.
    const bool isZero = std::none_of(result.cbegin(), result.cend(),
                                     [](QChar c) { return c >= u'1' && c <= u'9'; });
    if (source.negative && !isZero)
        result.prepend(QLatin1Char('-'));
    return result;
}

bool isNumericPattern(QStringView pattern)
{
    if (pattern.isEmpty())
        return false;
    for (QChar c : pattern) {
        if (c != u'0' && c != u'#' && c != u',' && c != u'.')
            return false;
    }
    return true;
}

bool isDateValue(const QVariant &value)
{
    const auto type = value.typeId();
    return type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime;
}

} // namespace

// Reads the longest leading number: blanks and tabs, an optional sign, ASCII digits and at most
// one point. "12.5kg" gives 12.5 and " -3" gives -3. Text with no digit before the first other
// character, such as "abc" or ".", gives 0.
double numberFromText(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    return text.mid(start, i - start).toString().toDouble();
}

double toNumber(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    case QMetaType::QString:
        return numberFromText(value.toString());
    case QMetaType::QByteArray:
        return numberFromText(QString::fromUtf8(value.toByteArray()));
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return 0;
    default:
        return value.toDouble();
    }
}

int toWholeNumber(double value)
{
    if (!std::isfinite(value))
        throw std::overflow_error("Overflow");
    // Example: 2.5 becomes 2 and 3.5 becomes 4.
    const double rounded = std::nearbyint(value); // the default mode sends halves to even
    // A value outside int's range after rounding throws as well, like NaN and infinities above.
    if (rounded < double(std::numeric_limits<int>::min())
        || rounded > double(std::numeric_limits<int>::max()))
        throw std::overflow_error("Overflow");
    return int(rounded);
}

int toWholeNumber(const QVariant &value)
{
    return toWholeNumber(toNumber(value));
}

// Only overflow gives nothing. Text with no leading number reads as 0, so "abc" gives 0, while
// "5000000000" gives nullopt.
std::optional<int> wholeNumberOf(QStringView text)
{
    try {
        return toWholeNumber(numberFromText(text));
    } catch (const std::overflow_error &) {
        return std::nullopt;
    }
}

// The whole trimmed text must be an integer: "12" gives 12, and "12.0" or "12a" give nullopt.
std::optional<int> exactWholeNumber(QStringView text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The C locale makes the point the decimal separator whatever the system locale is.
std::optional<double> exactNumber(QStringView text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

double tidyAmount(double value)
{
    // A whole number of halves, quarters, eighths or sixteenths (k = 1 to 4
    // binary places, k = 0 for a whole number) is exact in k decimals: below
    // 10^(15-k) it has at most 15 digits, so "%.15g" writes it exactly and
    // reads back the same value, and the text is not needed. Ledger walks
    // tidy every running balance, most of them whole or in halves.
    const double size = std::fabs(value);
    double scaled = value;
    double below = 1e15;
    // Example: 12.25 is not whole and 24.5 is not, but 49 is, so at two binary places 12.25 is
    // returned as it is.
    for (int places = 0; places <= 4 && size < below; ++places, scaled *= 2, below /= 10) {
        if (std::trunc(scaled) == scaled)
            return value == 0 ? 0.0 : value;
    }
    // Other values go through 15-digit text: 0.1+0.2, held as 0.30000000000000004, prints as "0.3"
    // and reads back as 0.3. Both exits turn -0.0 into 0.0.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    const double tidied = std::strtod(buffer, nullptr);
    return tidied == 0 ? 0.0 : tidied;
}

// Written as a negated <= so that NaN, for which every comparison is false, counts as too large.
bool amountTooLarge(double amount)
{
    return !(std::fabs(amount) <= kLargestAmount);
}

QString amountTooLargeMessage(const QString &box)
{
    return box + QStringLiteral(" must not be more than ") + formatNumber(kLargestAmount, u"#,##0.00")
           + QLatin1Char('.');
}

// Uses the same 15-digit text as formatNumber and reads the result back, so 1.005 to two places
// gives 1.01.
double roundHalfAway(double value, int decimals)
{
    return fixedText(toDecimal(value), decimals, false).toDouble();
}

// Places come from the characters after the point, and grouping from a comma before it. "#,##0.00"
// gives two places with commas; "0" gives a whole number without them.
QString formatNumber(double value, QStringView pattern)
{
    const qsizetype point = pattern.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);
    const bool group = pattern.left(point < 0 ? pattern.size() : point).contains(u',');
    QString text = fixedText(toDecimal(value), decimals, group);
    // A pattern of only '#' before the point shows no leading zero (".5").
    const QStringView integerPattern = pattern.left(point < 0 ? pattern.size() : point);
    // With pattern "#.0", 0.5 shows ".5" and -0.5 shows "-.5"; with "#", zero shows as empty text.
    if (!integerPattern.contains(u'0')) {
        if (text.startsWith(QLatin1String("0.")))
            text.remove(0, 1);
        else if (text.startsWith(QLatin1String("-0.")))
            text.remove(1, 1);
        else if (text == QLatin1String("0"))
            text.clear();
    }
    return text;
}

// Walks the pattern in runs of one letter, ignoring case, so "DD" and "dd" both give the padded
// day. For d, 1 gives the day, 2 the padded day, 3 the short weekday and 4 or more the long one. m
// works the same for months or means minutes. For y, 1 or 2 give the two-digit year and 3 or more
// the full year. h, n and s are hour, minute and second, padded when doubled.
QString formatDate(const QDateTime &value, QStringView pattern)
{
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    const qsizetype n = pattern.size();
    bool lastWasHour = false;
    for (qsizetype i = 0; i < n;) {
        const QChar c = pattern[i].toLower();
        qsizetype run = 1;
        while (i + run < n && pattern[i + run].toLower() == c)
            ++run;
        if (c == u'd') {
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                out += QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
            else if (run == 3)
                out += QLatin1String(kShortDays[date.dayOfWeek() - 1]);
            else
                out += QLatin1String(kLongDays[date.dayOfWeek() - 1]);
            lastWasHour = false;
        } else if (c == u'm') {
            // An m or mm after an hour, with only blanks or colons between, means minutes: "hh:mm"
            // at 9 h 5 min gives "09:05", while "mmm" stays a month name.
            if (lastWasHour && run <= 2) { // minutes after an hour
                out += run == 1 ? QString::number(time.minute())
                                : QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
            } else if (run == 1) {
                out += QString::number(date.month());
            } else if (run == 2) {
                out += QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
            } else if (run == 3) {
                out += QLatin1String(kShortMonths[date.month() - 1]);
            } else {
                out += QLatin1String(kLongMonths[date.month() - 1]);
            }
            lastWasHour = false;
        } else if (c == u'y') {
            if (run <= 2)
                out += QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
            else
                out += QString::number(date.year());
            lastWasHour = false;
        } else if (c == u'h') {
            out += run == 1 ? QString::number(time.hour())
                            : QStringLiteral("%1").arg(time.hour(), 2, 10, QLatin1Char('0'));
            lastWasHour = true;
        } else if (c == u'n') {
            out += run == 1 ? QString::number(time.minute())
                            : QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
        } else if (c == u's') {
            out += run == 1 ? QString::number(time.second())
                            : QStringLiteral("%1").arg(time.second(), 2, 10, QLatin1Char('0'));
        } else {
            // Any other run is copied as it is. Blanks and colons keep a preceding hour in force;
            // other characters end it.
            out += pattern.mid(i, run).toString();
            if (!pattern[i].isSpace() && pattern[i] != u':')
                lastWasHour = false;
        }
        i += run;
    }
    return out;
}

// Null values give empty text before the pattern is looked at. Named patterns come next, then
// numeric patterns, and only then is the pattern taken as a date pattern.
QString formatValue(const QVariant &value, QStringView pattern)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (pattern.isEmpty() || pattern.compare(u"General Number", Qt::CaseInsensitive) == 0)
        return textOf(value);
    if (pattern.compare(u"Fixed", Qt::CaseInsensitive) == 0)
        return formatNumber(toNumber(value), u"0.00");
    if (pattern.compare(u"Standard", Qt::CaseInsensitive) == 0)
        return formatNumber(toNumber(value), u"#,##0.00");
    if (isNumericPattern(pattern)) {
        if (isDateValue(value))
            return textOf(value);
        const QString text = value.typeId() == QMetaType::QString ? value.toString().trimmed() : QString();
        // A string is parsed strictly on its trimmed text, so one that is not wholly a number,
        // such as "12abc", is returned unchanged rather than read as 12.
        if (value.typeId() == QMetaType::QString) {
            bool ok = false;
            const double d = text.toDouble(&ok);
            return ok ? formatNumber(d, pattern) : value.toString();
        }
        return formatNumber(toNumber(value), pattern);
    }
    // Any other pattern is a date pattern, applied only when the value reads as a date; otherwise
    // the value is shown as plain text.
    const QDateTime dt = dateTimeFromValue(value);
    if (dt.isValid())
        return formatDate(dt, pattern);
    return textOf(value);
}

QString textOf(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Negative zero prints "0" too, since -0.0 == 0.
    if (value == 0)
        return QStringLiteral("0");
    // The common cases cheaply: whole amounts, and values whose 15-digit form
    // needs no exponent.
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    char buffer[40];
    // Values whose 15-significant-digit general form has no exponent are printed in that form,
    // e.g. 0.1 as "0.1".
    const auto shortForm = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    if (shortForm.ec == std::errc() && std::find(buffer, shortForm.ptr, 'e') == shortForm.ptr)
        return QString::fromLatin1(buffer, int(shortForm.ptr - buffer));
    // Exponent forms are written out in full. 1e20 has digits "1" and exponent 21, so it gets 0
    // places and twenty zeros after the 1. 1e-7 has exponent -6, so it gets 1-(-6) = 7 places,
    // "0.0000001".
    const Decimal d = toDecimal(value);
    const int decimals = std::max(0, int(d.digits.size()) - d.exponent);
    return fixedText(d, decimals, false);
}

QString textOf(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    // Booleans show as True or False, and dates in the dd-MMM-yyyy form. Date-times add the time
    // as HH:mm:ss, and byte arrays show as UTF-8 text.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return textOf(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return showDate(value.toDate());
    case QMetaType::QDateTime:
        return showDate(value.toDateTime().date()) + QLatin1Char(' ')
            + value.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

QDate dateFromValue(const QVariant &value)
{
    return dateTimeFromValue(value).date();
}

QDateTime dateTimeFromValue(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    // Only dates, date-times and text are read; numbers and every other type give an invalid
    // value.
    switch (value.typeId()) {
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QString:
    case QMetaType::QByteArray:
        break;
    default:
        return {};
    }
    const QString text = value.toString().trimmed();
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression us(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?: (\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression shown(
        QStringLiteral("^(\\d{1,2})-([A-Za-z]{3})-(\\d{4})$"));
    QDate date;
    QTime time(0, 0);
    // Layouts are tried in order. First ISO year-month-day, with an optional time after a blank or
    // T. Then month/day/year, with an optional time. Then day-Mon-year, with a three-letter month
    // name in any case. A missing seconds group reads as 0.
    if (auto m = iso.match(text); m.hasMatch()) {
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!m.captured(4).isEmpty())
            time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    } else if (auto u = us.match(text); u.hasMatch()) {
        // Month comes first in this layout: "3/4/" followed by a year is the 4th day of month 3.
        date = QDate(u.captured(3).toInt(), u.captured(1).toInt(), u.captured(2).toInt());
        if (!u.captured(4).isEmpty())
            time = QTime(u.captured(4).toInt(), u.captured(5).toInt(), u.captured(6).toInt());
    } else if (auto s = shown.match(text); s.hasMatch()) {
        for (int i = 0; i < 12; ++i) {
            if (s.captured(2).compare(QLatin1String(kShortMonths[i]), Qt::CaseInsensitive) == 0)
                date = QDate(s.captured(3).toInt(), i + 1, s.captured(1).toInt());
        }
    } else {
        // A bare time such as "14:30" gets the fixed date written here and is returned at once.
        static const QRegularExpression timeOnly(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
        if (auto t = timeOnly.match(text); t.hasMatch())
            return QDateTime(QDate(1899, 12, 30), QTime(t.captured(1).toInt(), t.captured(2).toInt(), t.captured(3).toInt()));
    }
    // Numbers that match a layout but name no real day or time, such as month 13 or 25:00, give an
    // invalid value.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

// An invalid date gives empty text.
QString sqlDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString showDate(const QDate &date)
{
    if (!date.isValid())
        return QString();
    return formatDate(QDateTime(date, QTime(0, 0)), u"dd-MMM-yyyy");
}

// Only text in exact yyyy-MM-dd shape that names a real day is shown as a date. That means ten
// characters, dashes at 4 and 7, and digits elsewhere. Anything else, such as a 30th of February,
// comes back unchanged.
QString shownText(const QString &stored)
{
    if (stored.size() != 10 || stored[4] != u'-' || stored[7] != u'-')
        return stored;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (stored[i] < u'0' || stored[i] > u'9')
            return stored;
    const QDate date = QDate::fromString(stored, Qt::ISODate);
    return date.isValid() ? showDate(date) : stored;
}

QString headerDate(const QDate &date)
{
    if (!date.isValid())
        return QString();
    // Short month name, padded day, a comma, then the full year, with no blank after the comma.
    return formatDate(QDateTime(date, QTime(0, 0)), u"MMM DD,yyyy");
}

} // namespace core
