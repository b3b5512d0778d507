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

// Makes `path` ready to be written as a file of its owner alone (an export,
// a workbook, a PDF): created empty with 0600 when missing, narrowed to 0600
// when it exists, so that what is written next is never open to others, even
// while it is being written. False, with the system's reason in `why`, when
// it cannot or when something other than a regular file stands there.
bool prepareOwnerOnlyFile(const QString &path, QString *why = nullptr);

} // namespace core
