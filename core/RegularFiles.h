#pragma once

// Files the program reads (settings files, the database, photographs) are
// opened only when they are regular files. A pipe, a device or a socket in a
// file's place would hold the program on its first read, with no window to
// say why; it is treated like a damaged file instead.

#include <QFile>
#include <QString>

namespace core {

enum class FileOpening { Opened, NotRegular, Failed };

// Opens `file` (its file name set) for reading without waiting on it: the
// file is opened non-blocking, checked to be a regular file, and only then
// handed to `file`. `why` gets the system's reason when it fails.
FileOpening openRegularFile(QFile &file, QString *why = nullptr);

// True when nothing stands at `path` or a regular file does (a link is
// followed); false for a folder, a pipe, a device or a socket.
bool regularOrMissing(const QString &path);

} // namespace core
