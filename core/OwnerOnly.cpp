#include "core/OwnerOnly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    if (parent != info.absoluteFilePath() && !QFileInfo(parent).isDir() && !makeOwnerOnlyFolder(parent))
        return false;
    return QDir().mkdir(info.absoluteFilePath(), kOwnerFolder) || QFileInfo(path).isDir();
}

bool tightenToOwner(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isSymLink())
        return false;
    const QFileDevice::Permissions now = QFile::permissions(path);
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

} // namespace core
