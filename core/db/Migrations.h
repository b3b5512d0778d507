#pragma once

#include "core/db/Connection.h"

#include <functional>
#include <vector>

namespace core::db {

// One numbered step of the schema. Steps run in order, all pending steps in
// one transaction, and PRAGMA user_version records the last one applied.
struct Migration
{
    int version;
    const char *description;
    std::function<void(Connection &)> apply;
};

const std::vector<Migration> &migrations();
int latestSchemaVersion();

// Brings the database up to the latest version. Returns the version it had
// before (0 for a new database). Throws DbError, leaving the file as it was,
// when a step fails or the file is newer than this program.
int migrate(Connection &cnn);

// Opens (creating when missing) the database file, folder included, and
// migrates it; returns the version it had before (0 for a new database). For
// a new database `onNewDatabase` runs in the same unit as the migration, so a
// failure leaves no half-prepared file. Throws DbError with the connection
// closed when the file cannot be opened or migrated.
int openDatabase(Connection &cnn, const QString &path, const std::function<void(Connection &)> &onNewDatabase = {});

} // namespace core::db
