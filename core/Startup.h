#pragma once

// The non-visual steps of start-up, in the order the frame and the login
// window run them. Windows call these and show what they return.

#include "core/Session.h"
#include "core/db/Connection.h"
#include "core/db/Migrations.h"

#include <QStringList>

#include <functional>

namespace core {

// Frame: the settings folder and the files it reads (ADM.mmc, PrtSet.mmc,
// OpGen.mmc, OpMisc.mmc, Apadm.sys) into the session. Returns the problems met,
// each a message for the user; start-up goes on with defaults.
QStringList loadFrameState(Session &s);

// Opens the program's database at `path` (created and migrated when needed).
// A new database gets its first user, in the same unit as its schema: UID 1
// named `firstUserName` (trimmed) with the hash of `firstUserPassword` and
// every right of the seven sections. The program's own objects are checked
// and put back as db::openDatabase says; what cannot be is added to `problems`.
void openProgramDatabase(db::Connection &cnn, const QString &path, const QString &firstUserName,
                         const QString &firstUserPassword, const db::UpgradeReport &report = {},
                         QStringList *problems = nullptr);

// Asked before an existing database file of zero bytes is made a new
// database; gets the question's text, answers yes or no.
using ConfirmNewDatabase = std::function<bool(const QString &question)>;

// Login window: opens Data/ZID.db (created and migrated when needed; a new
// database gets its first user from ADM.mmc), then ensures and reads Pnt.sys,
// DServr.sys, AAUser.mmc and PP.mmc. Returns the last user's name for the
// user-name box. Throws db::DbError naming the file and the engine's reason
// when the database cannot be opened, db::DatabaseBusy when another copy of
// the program held it for the connection's whole wait (only an upgrade, or a
// copy in the middle of writing, makes a start wait); the connection is then
// closed. An existing empty file is turned into
// a new database only when `confirm` says yes (no `confirm`: never). A file
// the program may only read is opened and listed in `problems`. The data
// folder and the database are narrowed to their owner when others could read
// them.
// An upgrade of the database tells `report` how it goes (db::migrate).
QString openDatabaseAndLoginState(Session &s, QStringList &problems, const ConfirmNewDatabase &confirm = {},
                                  const db::UpgradeReport &report = {});

// Every problem of one start in one message, each in its own paragraph.
QString startProblemsText(const QStringList &problems);

} // namespace core
