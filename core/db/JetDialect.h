#pragma once

// The bits of the older engine's SQL dialect that the program's statement
// texts use, rewritten for SQLite before a statement is compiled.

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace core::db {

// Rewrites #m/d/yyyy# date literals (outside quotes) to 'yyyy-MM-dd' text and
// the column types of "ALTER TABLE ... ADD [COLUMN] name type" (long, text,
// double, date, ...) to SQLite's strict types.
QString translateJet(const QString &sql);

// The SQL functions registered on every connection, by name (case-insensitive),
// with their argument counts (-1 for "one or more").
struct JetFunction
{
    const char *name;
    int arguments;
    QVariant (*call)(const QVariantList &arguments);
};
const std::vector<JetFunction> &jetFunctions();

} // namespace core::db
