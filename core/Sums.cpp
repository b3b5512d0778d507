/*
 * Totals the first column of a query in double precision and formats it. numericValue decides
 * which values count, SumColumnValue steps the statement and adds them up, and SumColumn formats
 * the result with kTotalFormat.
 */
#include "core/Sums.h"

#include "core/Conventions.h"

#include <cmath>

namespace core {

namespace {

// A value that counts in a total: numbers and texts that read wholly as a number.
bool numericValue(const QVariant &value, double &number)
{
    // Integers, reals and texts that parse completely after trimming count; Null, blobs and any
    // other type do not.
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        number = value.toDouble();
        return true;
    case QMetaType::QString: {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        // A text that parses to an infinite or NaN value is treated as not a number.
        return ok && std::isfinite(number);
    }
    default:
        return false;
    }
}

} // namespace

double SumColumnValue(db::Connection &cnn, const QString &sql, const db::Params &params)
{
    db::Statement statement = cnn.prepare(sql);
    statement.bindAll(params);
    int rows = 0;
    double total = 0;
    QVariant first;
    while (statement.step()) {
        const QVariant value = statement.value(0);
        if (rows == 0)
            first = value;
        double number = 0;
        if (numericValue(value, number))
            total += number;
        ++rows;
    }
    // Only a single row holding non-numeric, non-Null text throws. The same value among two or
    // more rows just counts 0, and no row at all gives 0.
    if (rows == 1 && !first.isNull()) {
        double number = 0;
        if (!numericValue(first, number))
            throw db::DbError(QStringLiteral("Type mismatch"));
    }
    return total;
}

QString SumColumn(db::Connection &cnn, const QString &sql, const db::Params &params)
{
    return formatNumber(SumColumnValue(cnn, sql, params), kTotalFormat);
}

} // namespace core
