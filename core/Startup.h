#pragma once

// The non-visual steps of start-up, in the order the frame and the login
// window run them. Windows call these and show what they return.

#include "core/Session.h"
#include "core/db/Connection.h"

#include <QStringList>

namespace core {

// Frame: the settings folder and the files it reads (ADM.mmc, PrtSet.mmc,
// OpGen.mmc, OpMisc.mmc, Apadm.sys) into the session. Returns the problems met,
// each a message for the user; start-up goes on with defaults.
QStringList loadFrameState(Session &s);

// Opens the program's database at `path` (created and migrated when needed).
// A new database gets its first user, in the same unit as its schema: UID 1
// named `firstUserName` (trimmed) with the hash of `firstUserPassword` and
// every right of the seven sections.
void openProgramDatabase(db::Connection &cnn, const QString &path, const QString &firstUserName,
                         const QString &firstUserPassword);

// Login window: opens Data/ZID.db (created and migrated when needed; a new
// database gets its first user from ADM.mmc), then ensures and reads Pnt.sys,
// DServr.sys, AAUser.mmc and PP.mmc. Returns the last user's name for the
// user-name box. Throws db::DbError naming the file and the engine's reason
// when the database cannot be opened; the connection is then closed.
QString openDatabaseAndLoginState(Session &s, QStringList &problems);

} // namespace core
