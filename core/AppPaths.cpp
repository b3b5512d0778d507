/*
 * Works out the program and system folders, each from a command-line option, then an environment
 * variable, then the platform's per-user location, and makes each a clean absolute path; also
 * gives the program title and the machine name.
 */
#include "core/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

namespace core {

QString applicationTitle()
{
    return QStringLiteral("Lease Management System");
}

namespace {

// Accepts both "--home DIR" and "--home=DIR", and the first match wins. A bare name at the very
// end, with nothing after it, is skipped. An empty result lets the caller fall back to the next
// source.
QString option(const QStringList &arguments, const QString &name)
{
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == name && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (arguments.at(i).startsWith(name + QLatin1Char('=')))
            return arguments.at(i).mid(name.size() + 1);
    }
    return QString();
}

QString clean(const QString &path)
{
    // A relative path resolves against the current working directory; cleanPath drops "." and ".."
    // parts and any trailing separator.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

AppPaths resolvePaths(const QStringList &arguments)
{
    AppPaths paths;
    QString home = option(arguments, QStringLiteral("--home"));
    if (home.isEmpty())
        home = qEnvironmentVariable("LEASE_HOME");
    if (home.isEmpty())
        home = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QString sys = option(arguments, QStringLiteral("--sysdir"));
    if (sys.isEmpty())
        sys = qEnvironmentVariable("LEASE_SYSDIR");
    if (sys.isEmpty())
        sys = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    paths.programFolder = clean(home);
    paths.systemFolder = clean(sys);
    return paths;
}

QString computerName()
{
    const QString name = QSysInfo::machineHostName();
    // Upper-cased host name, or "localhost" when the system reports none.
    return name.isEmpty() ? QStringLiteral("localhost") : name.toUpper();
}

} // namespace core
