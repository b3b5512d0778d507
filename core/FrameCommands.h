#pragma once

// The frame's own commands that are not windows: the database update and
// finding a calculator program.

#include "core/db/Connection.h"

#include <QString>
#include <QStringList>

namespace core {

enum class DatabaseUpdateResult { ColumnAdded, ColumnExisted };

// "Alter table LEASE add column GID2 long", then "Update Lease set GID2=0
// where GID2 is null", in one transaction. When the column is there already
// the first statement fails; that is reported as ColumnExisted and the second
// statement runs all the same. Any other failure passes to the caller
// (db::DbError) with nothing changed.
DatabaseUpdateResult DatabaseUpdate(db::Connection &cnn);

// Calculator programs of the usual Linux desktops, in the order they are tried.
QStringList calculatorPrograms();
// The full path of the first of `programs` found on the PATH, or empty text.
QString findCalculator(const QStringList &programs = calculatorPrograms());

} // namespace core
