#pragma once

// The program's folders and files are its user's alone: folders 0700, files
// 0600. Created that way, and tightened (with a note in the log) when found
// open to others.

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcFiles)

namespace core {

// Creates `path` and any missing parents; the folders created are owner-only.
// False when it cannot.
bool makeOwnerOnlyFolder(const QString &path);

// When `path` exists and its group or others have any access, takes that
// access away and logs it. True when it changed something.
bool tightenToOwner(const QString &path);

} // namespace core
