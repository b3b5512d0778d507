/*
 * Keeps the program's folders and files open to their owner only. makeOwnerOnlyFolder creates any
 * missing folders with mode 0700, starting from the outermost. tightenToOwner strips the group and
 * other bits from an existing path and logs the change. prepareOwnerOnlyFile opens or creates a
 * file at 0600 and checks that it is a regular file before anything is written to it.
 */
#include "core/OwnerOnly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcFiles, "lease.files")

namespace core {

namespace {

constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                             | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                             | QFileDevice::WriteOther | QFileDevice::ExeOther;

constexpr QFileDevice::Permissions kOwnerFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner;

} // namespace

bool makeOwnerOnlyFolder(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    if (info.exists())
        return false;
    const QString parent = info.absolutePath();
    // The recursion creates missing ancestors first; a path that equals its own parent is the
    // root, where it stops.
    if (parent != info.absoluteFilePath() && !QFileInfo(parent).isDir() && !makeOwnerOnlyFolder(parent))
        return false;
    // A mkdir that fails because the folder appeared meanwhile still counts as success, through
    // the second isDir check.
    return QDir().mkdir(info.absoluteFilePath(), kOwnerFolder) || QFileInfo(path).isDir();
}

bool tightenToOwner(const QString &path)
{
    const QFileInfo info(path);
    // A symbolic link returns false, and its target's permissions are left as they are.
    if (!info.exists() || info.isSymLink())
        return false;
    const QFileDevice::Permissions now = QFile::permissions(path);
    // A path that is already owner-only needs no change, so the result is false.
    if (!(now & kOthers))
        return false;
    if (!QFile::setPermissions(path, now & ~kOthers)) {
        qCWarning(lcFiles, "%s can be read by other users and its permissions could not be narrowed",
                  qUtf8Printable(QDir::toNativeSeparators(path)));
        return false;
    }
    qCWarning(lcFiles, "%s could be read by other users; it is now its owner's alone",
              qUtf8Printable(QDir::toNativeSeparators(path)));
    return true;
}

bool prepareOwnerOnlyFile(const QString &path, QString *why)
{
    const auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    // Non-blocking: a pipe in the file's place must not hold the program.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info;
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // A mode that is exactly 0600 skips fchmod; any other mode, 0640 or 0700 for example, is set
    // to 0600.
    const bool narrowed = regular && ((info.st_mode & 0777) == 0600 || ::fchmod(fd, 0600) == 0);
    // errno is saved before close, which may change it, so that the reason reported belongs to
    // fstat or fchmod.
    const int error = errno;
    ::close(fd);
    if (!regular)
        return fail(QStringLiteral("it is not a regular file"));
    if (!narrowed)
        return fail(QString::fromLocal8Bit(std::strerror(error)));
    return true;
}

} // namespace core
