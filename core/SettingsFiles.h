#pragma once

// The settings folder BSP: nine small text files, one value per line, CR LF,
// Latin-1. Files are rewritten whole, never edited in place, and a missing
// file is created with its defaults.

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace core::settings {

class SettingsError : public std::runtime_error
{
public:
    explicit SettingsError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// Default lines of each file. Apadm.sys line 2 is written as a hash of its default.
QStringList defaultLines(const QString &fileName, const QString &computerName = QString());

class SettingsFolder
{
public:
    // `sysPath`: the system folder with a trailing separator.
    explicit SettingsFolder(const QString &sysPath);

    QString folderPath() const;
    QString filePath(const QString &fileName) const;

    void ensureFolder();                                           // SettingsError when it cannot
    bool ensureFile(const QString &fileName, const QStringList &lines); // true when it was created
    // The same with lines made only when the file is created (a password hash).
    bool ensureFile(const QString &fileName, const std::function<QStringList()> &lines);
    QStringList readLines(const QString &fileName, int count) const;  // fewer when the file is short
    void rewrite(const QString &fileName, const QStringList &lines);

private:
    QString m_sysPath;
};

// What the frame's start reads. Problems met on the way (a file that could not
// be read or written, a short or malformed file that was repaired) are listed
// in `problems` for the caller to show; start-up goes on with the defaults.
struct FrameSettings
{
    QString userName;
    QString userPass;
    QString prtSet1;
    QString prtSet2;
    bool prtSet3 = false;
    QString prtSet4;
    bool prtSet5 = false;
    int prtSet6 = 0;
    QString adminName;
    QString adminPassHash;
    QStringList problems;
};
FrameSettings loadFrameSettings(SettingsFolder &folder);

struct LoginSettings
{
    QString lastUser;
    QStringList problems;
};
LoginSettings loadLoginSettings(SettingsFolder &folder, const QString &computerName);

// At a successful login: PP.mmc becomes one empty line (before the menus open)...
void clearPP(SettingsFolder &folder);
// ...and, last, AAUser.mmc holds the name exactly as typed.
void rememberUser(SettingsFolder &folder, const QString &typedName);

// A change of the administrator login: the name as typed, the password hashed.
// Returns the new hash.
QString changeAdminLogin(SettingsFolder &folder, const QString &name, const QString &password);

} // namespace core::settings
