#pragma once

#include "core/db/Connection.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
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

// An object the steps make that the program keeps for itself and no window,
// report or user of the program names: the sold-unit search's table (and the
// tables the engine keeps it in) and the triggers that keep it in step with
// the sales, the counter of unit numbers, the view the stock views read.
// A typed statement (TypedStatements) may read it, never drop or write it
// (nor change the schema at all); and no trigger but the program's own may
// write it, whoever's statement fires it. The rows of the business tables
// stay the administrator's.
struct ProgramObject
{
    const char *name;
    const char *keptFor; // what the program keeps it for, as a refusal says it
};
const std::vector<ProgramObject> &programObjects();
// The entry of `name` (any case), or nullptr.
const ProgramObject *programObject(const char *name);

// What an upgrade tells its caller while it runs: before each pending step
// (`done` of `total` pending steps finished, `version` and `description` the
// step about to run), once more when all are done, and again, unchanged,
// about every kUpgradeTickMs while one step runs long, so that the caller can
// keep its windows answering. While it is told, the connection refuses other
// statements (see Connection::setProgressHandler).
struct UpgradeProgress
{
    int done = 0;
    int total = 0;
    int version = 0;
    QString description;
};
using UpgradeReport = std::function<void(const UpgradeProgress &)>;
constexpr int kUpgradeTickMs = 50;

// Tells an upgrade's caller of `progress`: at once by tell(), and, while it
// lives and until stop(), about every kUpgradeTickMs between the engine's
// steps of a long statement. Tells nothing when `report` is empty.
class UpgradeTeller
{
public:
    UpgradeTeller(Connection &cnn, const UpgradeReport &report, const UpgradeProgress &progress);
    void tell();
    void stop() { m_ticks.reset(); }

private:
    const UpgradeReport &m_report;
    const UpgradeProgress &m_progress;
    QElapsedTimer m_sinceTold;
    std::optional<ProgressHandler> m_ticks;
};

// Brings the database up to the latest version. Returns the version it had
// before (0 for a new database). Throws DbError, leaving the file as it was,
// when a step fails or the file is newer than this program. A database
// already up to date reports nothing.
int migrate(Connection &cnn, const UpgradeReport &report = {});

// For tests: runs inside the upgrade just before each pending step (to make
// a step slow); an empty function removes it.
void setBeforeStepForTesting(std::function<void(Connection &, int version)> hook);

// Opens (creating when missing) the database file, folder included, and
// migrates it; returns the version it had before (0 for a new database). For
// a new database `onNewDatabase` runs in the same unit as the migration, so a
// failure leaves no half-prepared file. Then the program's own objects are
// checked (ProgramObjects.h): those missing or rewritten are put back, their
// rows filled again, in one unit with the upgrade or in one of their own,
// told to `report` as an upgrade; what cannot be put back is added to
// `problems` (a message each). Throws DbError with the connection closed
// when the file cannot be opened, migrated or mended.
int openDatabase(Connection &cnn, const QString &path, const std::function<void(Connection &)> &onNewDatabase = {},
                 const UpgradeReport &report = {}, QStringList *problems = nullptr);

// The rows of the program's derived tables made afresh from the business
// tables, into the empty table: the sold units' numbers (step 25); the
// counter of unit numbers (step 14), at least `handedOut`.
void fillSoldUnitNumbers(Connection &cnn);
void fillUnitNumber(Connection &cnn, qint64 handedOut);

// Runs every step on `cnn`, a new database, without telling anyone: how the
// steps make the schema, for comparing a file with it.
void applyAllSteps(Connection &cnn);

} // namespace core::db
