#pragma once

// Stock recount of a unit, transaction tokens and temporary files.

#include "core/db/Connection.h"

#include <QString>

namespace core {

// The unit's Purchase rows less its SaleDetail, Invoice and Lease rows, stored
// in Purchase.Qty of its rows and returned (1 in stock, 0 gone; a unit sold
// twice counts -1). A table that cannot be counted (locked, damaged) raises
// db::DbError and Qty stays as it was: a failed count never puts a leased or
// sold unit back in stock.
int RefreshUnitStock(db::Connection &cnn, int pdid);

// How often the unit was invoiced to a dealer, sold or leased. Writes nothing;
// a table that cannot be counted raises db::DbError.
int SoldCount(db::Connection &cnn, int pdid);

// A random token of `length` characters: a capital letter, then digits and
// capital letters with even odds, that no RNDT value of `table1` or of
// `table2` (when not blank) holds. A blank table, or one without an RNDT
// column, counts as holding none; a table that cannot be counted raises
// db::DbError. Table names are program text, never typed input.
QString NewToken(db::Connection &cnn, int length, const QString &table1, const QString &table2);

// Creates a new, empty file readable and writable by its owner only, in the
// program's private temporary folder, and returns its full path; the name
// begins with "per". The caller deletes it. Throws db::DbError with the
// system's reason when the file cannot be made.
QString TempFileName();

} // namespace core
