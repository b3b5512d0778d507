#pragma once

#include <QString>
#include <QStringList>

namespace core {

// Where the program keeps its data: the program folder holds Data/ZID.db, the
// system folder holds the settings folder BSP.
struct AppPaths
{
    QString programFolder; // no trailing separator
    QString systemFolder;  // no trailing separator

    QString dataFolder() const { return programFolder + QStringLiteral("/Data"); }
    QString databaseFile() const { return dataFolder() + QStringLiteral("/ZID.db"); }
    // The system folder with a trailing separator, as the settings code expects it.
    QString sysPath() const { return systemFolder + QLatin1Char('/'); }
};

// --home DIR, else LEASE_HOME, else the per-user application data folder;
// --sysdir DIR, else LEASE_SYSDIR, else the per-user configuration folder.
AppPaths resolvePaths(const QStringList &arguments);

// The program's title: message boxes that name no title of their own carry it,
// and PDF files name it as their creator.
QString applicationTitle();

// The machine's name as the settings files record it.
QString computerName();

} // namespace core
