#pragma once

// Lookups, counts and next numbers over the shared connection. Callers pass
// table and column names as program text and every typed value as a bound
// parameter for the "?" marks in their criteria.

#include "core/db/Connection.h"

#include <vector>

namespace core {

// First column of the first matching row as stored (Null when empty); the
// whole number 0 when no row matches or the statement cannot run.
QVariant GetFieldValue(db::Connection &cnn, const QString &table, const QString &field, const QString &criteria,
                       const db::Params &params = {});

// Rows of `table` matching `criteria`; 0 when the statement cannot run. Only
// for a count a window shows: a count that decides something (whether a unit
// is in stock, whether a value is taken) uses CountRows.
int CountRecords(db::Connection &cnn, const QString &table, const QString &criteria, const db::Params &params = {});

// Rows of `table` matching `criteria`. Errors pass to the caller (db::DbError),
// so a locked or damaged table never counts as empty.
int CountRows(db::Connection &cnn, const QString &table, const QString &criteria, const db::Params &params = {});

// The rows of `sql`; a recordset that is not open when the statement cannot run.
db::Recordset OpenRecordset(db::Connection &cnn, const QString &sql, const db::Params &params = {});

// True when the query returns a row. Errors pass to the caller (db::DbError).
bool RecordExists(db::Connection &cnn, const QString &table, const QString &field, const QString &criteria,
                  const db::Params &params = {});
bool QueryHasRows(db::Connection &cnn, const QString &sql, const db::Params &params = {});

// The highest value of `field` plus one, 1 when there is no row. Errors pass
// to the caller, among them an empty last value and a result beyond 32 bits.
int NextNumber(db::Connection &cnn, const QString &table, const QString &field);
int NextNumberWhere(db::Connection &cnn, const QString &table, const QString &field, const QString &criteria,
                    const db::Params &params = {});

// A column of another table that holds the codes of a kind of record (the
// supplier ledger's SID holds supplier codes).
struct CodeUse
{
    QString table;
    QString column;
};
// The code proposed for a new record: above the highest `field` of `table`
// and above every code that the `uses` still hold, so that a new record never
// takes over ledger rows, leases or photographs left by one removed without
// them. Empty values among the uses are skipped. Errors pass to the caller, as
// NextNumber's do.
int NextFreeNumber(db::Connection &cnn, const QString &table, const QString &field, const std::vector<CodeUse> &uses);

} // namespace core
