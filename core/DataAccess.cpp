/*
 * Builds SQL text from the table, column and criteria names a caller passes and runs it over a
 * db::Connection, binding the typed values as parameters. GetFieldValue, CountRecords and
 * OpenRecordset catch db::DbError and return a fallback value; CountRows, RecordExists,
 * QueryHasRows and the next-number functions let it reach the caller. NextNumber and
 * NextNumberWhere both hand a descending "limit 1" query to nextFrom, which turns the top value
 * into that value plus one. NextFreeNumber starts from NextNumber and raises the result past the
 * highest code held in each CodeUse column.
 */
#include "core/DataAccess.h"

#include "core/Conventions.h"

#include <algorithm>

namespace core {

using db::Connection;
using db::Params;
using db::Recordset;

namespace {

// Reads the first row of a query sorted descending and returns its value plus one, rounded with
// toWholeNumber, so a top value of 41.5 gives 42.5 and then 42, with the half going to the even
// neighbour.
int nextFrom(Connection &cnn, const QString &sql, const Params &params)
{
    // The last row in ascending order is the first in descending order
    // (empty values sort first ascending and so last here).
    db::Statement statement = cnn.prepare(sql);
    statement.bindAll(params);
    // An empty table, or no row matching the criteria, starts numbering at 1.
    if (!statement.step())
        return 1;
    const QVariant last = statement.value(0);
    if (last.isNull())
        throw db::DbError(QStringLiteral("Invalid use of Null"));
    // Text must parse whole as a number; toNumber alone would read "12abc" as 12 and quietly give
    // 13.
    if (last.typeId() == QMetaType::QString) {
        bool ok = false;
        last.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw db::DbError(QStringLiteral("Type mismatch"));
    }
    try {
        // A top value of 2147483647 gives 2147483648, which is beyond 32 bits and is reported as
        // "Overflow".
        return toWholeNumber(toNumber(last) + 1);
    } catch (const std::overflow_error &) {
        throw db::DbError(QStringLiteral("Overflow"));
    }
}

} // namespace

QVariant GetFieldValue(Connection &cnn, const QString &table, const QString &field, const QString &criteria,
                       const Params &params)
{
    try {
        db::Statement statement =
            cnn.prepare(QStringLiteral("Select ") + field + QStringLiteral(" from ") + table
                        + QStringLiteral(" where ") + criteria);
        statement.bindAll(params);
        // A missing row gives the whole number 0, which callers cannot tell apart from a stored 0.
        if (!statement.step())
            return QVariant(0);
        return statement.value(0);
    } catch (const db::DbError &) {
        // Any failure to prepare or run the statement also yields 0, just like a missing row.
        return QVariant(0);
    }
}

int CountRecords(Connection &cnn, const QString &table, const QString &criteria, const Params &params)
{
    try {
        return CountRows(cnn, table, criteria, params);
    } catch (const db::DbError &) {
        return 0;
    }
}

int CountRows(Connection &cnn, const QString &table, const QString &criteria, const Params &params)
{
    return cnn.scalar(QStringLiteral("Select count(*) from ") + table + QStringLiteral(" where ") + criteria, params)
        .toInt();
}

Recordset OpenRecordset(Connection &cnn, const QString &sql, const Params &params)
{
    try {
        return cnn.query(sql, params);
    } catch (const db::DbError &) {
        // A default-constructed Recordset is what callers receive when the query fails.
        return Recordset();
    }
}

bool RecordExists(Connection &cnn, const QString &table, const QString &field, const QString &criteria,
                  const Params &params)
{
    db::Statement statement = cnn.prepare(QStringLiteral("select ") + field + QStringLiteral(" from ") + table
                                          + QStringLiteral(" where ") + criteria + QStringLiteral(" order by ")
                                          + field);
    statement.bindAll(params);
    // Any prepare or step error propagates, so a failure is never read as "no such record".
    return statement.step();
}

bool QueryHasRows(Connection &cnn, const QString &sql, const Params &params)
{
    db::Statement statement = cnn.prepare(sql);
    statement.bindAll(params);
    return statement.step();
}

int NextNumber(Connection &cnn, const QString &table, const QString &field)
{
    return nextFrom(cnn,
                    QStringLiteral("select ") + field + QStringLiteral(" from ") + table + QStringLiteral(" order by ")
                        + field + QStringLiteral(" desc limit 1"),
                    {});
}

int NextNumberWhere(Connection &cnn, const QString &table, const QString &field, const QString &criteria,
                    const Params &params)
{
    return nextFrom(cnn,
                    QStringLiteral("select ") + field + QStringLiteral(" from ") + table + QStringLiteral(" where (")
                        + criteria + QStringLiteral(") order by ") + field + QStringLiteral(" desc limit 1"),
                    params);
}

int NextFreeNumber(Connection &cnn, const QString &table, const QString &field, const std::vector<CodeUse> &uses)
{
    int next = NextNumber(cnn, table, field);
    for (const CodeUse &use : uses) {
        // max() skips Nulls, so a Null or invalid result means the column holds no codes at all.
        const QVariant highest = cnn.scalar(QStringLiteral("select max(") + use.column + QStringLiteral(") from ")
                                            + use.table + QStringLiteral(" where ") + use.column
                                            + QStringLiteral(" is not null"));
        if (!highest.isValid() || highest.isNull())
            continue;
        try {
            // With NextNumber at 8 and a ledger code of 12 still present, the proposal rises to
            // 13.
            next = std::max(next, toWholeNumber(toNumber(highest) + 1));
        } catch (const std::overflow_error &) {
            throw db::DbError(QStringLiteral("Overflow"));
        }
    }
    return next;
}

} // namespace core
