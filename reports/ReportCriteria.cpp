/*
 * Helps the report windows build their selections and captions. andBetween and andEqual append "
 * and" clauses with bound values to a query that already has its where head. leadingNumber and
 * wholeNumber read typed numbers leniently and strictly. productName looks up a product by a
 * strictly read code, and two functions format the date captions.
 */
#include "reports/ReportCriteria.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"

#include <QLocale>

namespace reports {

void andBetween(BoundQuery &query, const QString &column, const QVariant &from, const QVariant &to)
{
    // The column name fills both comparisons. For example, column "Dat" appends " and Dat>=? and
    // Dat<=?" with `from` then `to` bound in that order.
    query.sql += QStringLiteral(" and %1>=? and %1<=?").arg(column);
    query.params << from << to;
}

void andEqual(BoundQuery &query, const QString &column, const QVariant &value)
{
    query.sql += QStringLiteral(" and %1=?").arg(column);
    query.params << value;
}

qint64 leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    // At most 18 digits are read, so the value stays within qint64. "12ab" gives 12, and blank
    // text gives 0.
    while (n < t.size() && n < 18 && t.at(n).isDigit())
        ++n;
    return n == 0 ? 0 : t.left(n).toLongLong();
}

std::optional<qint64> wholeNumber(const QString &text)
{
    const QString t = text.trimmed();
    // The 18-digit limit keeps toLongLong in range. The explicit '0'–'9' test turns away signs,
    // points and other scripts' digits.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return t.toLongLong();
}

QString productName(core::db::Connection &cnn, const QString &code)
{
    const std::optional<qint64> pid = wholeNumber(code);
    // A code that is no whole number gives "0" without reading the table.
    if (!pid)
        return QStringLiteral("0");
    return core::textOf(
        core::GetFieldValue(cnn, QStringLiteral("Product"), QStringLiteral("PName"), QStringLiteral("PID=?"), {*pid}));
}

QString dateRangeCaption(bool byDate, const QDate &from, const QDate &to)
{
    if (!byDate)
        return QStringLiteral("Date:  All");
    return QStringLiteral("From Date : ") + core::showDate(from) + QStringLiteral("   To Date : ")
        + core::showDate(to);
}

QString reportingDateCaption(const QDate &today)
{
    // The English locale keeps the month name the same whatever the system locale is.
    return QStringLiteral("Reporting Date : ")
        + QLocale(QLocale::English).toString(today, QStringLiteral("MMMM dd, yyyy"));
}

} // namespace reports
