#pragma once

// What the period report windows share about their criteria: the selection
// (an always-true head and one " and ..." clause per ticked criterion, every
// value bound), the numbers typed into criteria boxes, and the captions that
// print a criterion or "All".

#include "core/db/Connection.h"
#include "reports/BoundQuery.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace reports {

// The columns of a criterion's list of numbered items (a company, a customer,
// a supplier): its number, then its name.
enum NumberedListColumn : int { ListNumber, ListName };

// Appends " and <column>>=? and <column><=?": both ends belong to the range.
void andBetween(BoundQuery &query, const QString &column, const QVariant &from, const QVariant &to);
// Appends " and <column>=?".
void andEqual(BoundQuery &query, const QString &column, const QVariant &value);

// The number at the start of `text` ("12ab" -> 12, "ab" -> 0).
qint64 leadingNumber(const QString &text);

// The whole number `text` holds, blanks around it allowed ("12", " 7 "); no
// value for anything else ("", "12ab", "-3", "1.5", more than 18 digits).
std::optional<qint64> wholeNumber(const QString &text);

// The name of the product whose code is `code` as typed, or "0" when no
// product has that code (a text that is no whole number has none).
QString productName(core::db::Connection &cnn, const QString &code);

// "From Date : 01-Dec-2026   To Date : 12-Dec-2026", or "Date:  All".
QString dateRangeCaption(bool byDate, const QDate &from, const QDate &to);
// "Reporting Date : December 12, 2026".
QString reportingDateCaption(const QDate &today);

} // namespace reports
