#pragma once

// The start-up check of the objects the steps make beside the business
// tables: every index, trigger and view, and the tables the program derives
// from the business tables (SoldUnitNumbers and the tables the engine keeps
// it in, CashMonthSums, UnitNumber). The steps run on a database in memory
// say what each object should be; a file whose object is missing, or whose
// definition differs (an older release's console, an outside tool, a table
// dropped and made again, a column renamed under the triggers) gets it back
// at start, and the rows of a derived table whose object was put back are
// filled again, all in one unit of work (openDatabase). When nothing is
// wrong the check is one read of the file's schema.
//
// An object is put back only where the business tables it names have every
// column the steps gave them: a trigger or view the engine rewrote for a
// renamed column or table stays as it is (it still works with the new name;
// one put back would not, and would stop the rename from being undone), and
// the start says what is missing.

#include "core/db/Migrations.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace core::db {

// One object of the schema: "index", "trigger", "view" or "table".
struct SchemaObject
{
    QString type;
    QString name;
    QString table; // the table an index or trigger is on, the object's own name else
    QString sql;
};

// Every object the steps make but the business tables, in the order they
// are made.
const std::vector<SchemaObject> &expectedProgramObjects();

// A definition with its runs of white space outside quotes made one space,
// and no ";" at its end: two definitions that differ only so are one.
QString normalisedSql(const QString &sql);

struct ProgramObjectsCheck
{
    std::vector<SchemaObject> putBack; // missing or rewritten, to make again (in making order)
    QStringList cannotPutBack;         // why an object cannot be put back, one message each
    bool empty() const { return putBack.empty(); }
};

// Compares the file's objects with expectedProgramObjects(). When every
// object is as the steps make it, reads nothing but the schema table.
ProgramObjectsCheck checkProgramObjects(Connection &cnn);

// Drops what stands in the place of each object of `check.putBack`, makes it
// again and fills the rows of the derived tables it belongs to. Runs inside
// the caller's transaction; tells `report` as an upgrade does.
void putBackProgramObjects(Connection &cnn, const ProgramObjectsCheck &check, const UpgradeReport &report = {});

// For tests: runs `sql` as a tool outside the program may (one that need not
// keep the engine's own tables read-only).
void runAsOutsideToolForTesting(Connection &cnn, const QString &sql);

} // namespace core::db
