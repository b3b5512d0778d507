/*
 * Runs the start-up steps that need no window. loadFrameState copies the frame settings from the
 * settings folder into the Session. openDatabaseAndLoginState then opens the database through
 * openProgramDatabase, using the loaded user name and password to seed a new database, and reads
 * the login settings. Problems that do not stop the start are gathered in a QStringList, which
 * startProblemsText joins into one message; failures that stop it are thrown as db::DbError or
 * db::DatabaseBusy. The order matters: the database step reads the s.UserName, s.UserPass and
 * s.SysPath that the frame step fills, and it clears the password once it has been used.
 */
#include "core/Startup.h"

#include "core/OwnerOnly.h"
#include "core/Passwords.h"
#include "core/SettingsFiles.h"
#include "core/db/Migrations.h"

#include <QDir>
#include <QFileInfo>

namespace core {

QStringList loadFrameState(Session &s)
{
    // The computer name is looked up only when the session has none, so a name set by an earlier
    // call is kept.
    if (s.ComputerName.isEmpty())
        s.ComputerName = computerName();
    s.SysPath = s.paths.sysPath();
    settings::SettingsFolder folder(s.SysPath);
    // Problems with the settings files come back as messages in loaded.problems and are returned,
    // not thrown; the fields keep whatever defaults the loader gives.
    settings::FrameSettings loaded = settings::loadFrameSettings(folder);
    s.UserName = loaded.userName;
    s.UserPass = loaded.userPass;
    s.PrtSet1 = loaded.prtSet1;
    s.PrtSet2 = loaded.prtSet2;
    s.PrtSet3 = loaded.prtSet3;
    s.PrtSet4 = loaded.prtSet4;
    s.PrtSet5 = loaded.prtSet5;
    s.PrtSet6 = loaded.prtSet6;
    s.AdminName = loaded.adminName;
    // The admin password is kept as the hash the settings loader yields, never as typed text.
    s.AdminPass = loaded.adminPassHash;
    return loaded.problems;
}

void openProgramDatabase(db::Connection &cnn, const QString &path, const QString &firstUserName,
                         const QString &firstUserPassword, const db::UpgradeReport &report, QStringList *problems)
{
    // The lambda seeds the users. Its first check counts the usr rows, so a database that already
    // holds any user is never given a second first user.
    db::openDatabase(cnn, path, [&](db::Connection &created) {
        if (created.scalar(QStringLiteral("select count(*) from usr")).toInt() != 0)
            return;
        // UID 1 is fixed; the name is trimmed and only the password's hash is stored.
        created.execute(QStringLiteral("insert into usr (UID, Name, pw) values (1, ?, ?)"),
                        {firstUserName.trimmed(), passwords::hashUserPassword(firstUserPassword)});
        db::Statement right =
            created.prepare(QStringLiteral("insert into UsrRight (UID, Sect, EDT, DLT, RPT) values (1, ?, 1, 1, 1)"));
        // Sections 1 to 7 each get edit, delete and report rights (all 1) for UID 1, through seven
        // runs of one prepared statement.
        for (int sect = 1; sect <= 7; ++sect)
            right.execute({sect});
    }, report, problems);
}

QString openDatabaseAndLoginState(Session &s, QStringList &problems, const ConfirmNewDatabase &confirm,
                                  const db::UpgradeReport &report)
{
    // Closing first means a failure below leaves no connection from an earlier open behind.
    s.Cnn.close();
    const QString file = s.paths.databaseFile();
    const QString shown = QDir::toNativeSeparators(file);
    const QFileInfo found(file);
    // Only an existing regular file of zero bytes raises the question; a missing file goes
    // straight on to be created.
    if (found.exists() && found.isFile() && found.size() == 0) {
        // An emptied file may be a damaged database worth saving: nothing is
        // written into it unless the user says so.
        const QString question = QStringLiteral("The database file %1 is empty (0 bytes). It may have been damaged "
                                                "or emptied by another program.\n\nCreate a new, empty database in "
                                                "its place? Choose No to leave the file as it is.")
                                     .arg(shown);
        // When no confirm callback is given, the answer counts as No.
        if (!confirm || !confirm(question))
            throw db::DbError(QStringLiteral("The database %1 is empty and was left as it is.").arg(shown));
    }
    // Both the folder and the file are narrowed before the engine opens them.
    tightenToOwner(s.paths.dataFolder());
    tightenToOwner(file);
    // A blank name or password from the settings falls back to "Admin" and a fixed default. These
    // values matter only when the database is new, because the seeding lambda does nothing
    // otherwise.
    try {
        // The first user of a new database takes the name and password of ADM.mmc.
        openProgramDatabase(s.Cnn, file, s.UserName.isEmpty() ? QStringLiteral("Admin") : s.UserName,
                         s.UserPass.isEmpty() ? QStringLiteral("8264") : s.UserPass, report, &problems);
    } catch (const db::DatabaseBusy &e) {
        // DatabaseBusy derives from DbError, so it must be caught first. Each handler closes the
        // connection and rethrows the same kind with the shown path, so a caller can still tell
        // busy from other errors.
        s.Cnn.close();
        throw db::DatabaseBusy(QStringLiteral("The database %1 cannot be opened: %2").arg(shown, e.message()));
    } catch (const db::DbError &e) {
        s.Cnn.close();
        throw db::DbError(QStringLiteral("The database %1 cannot be opened: %2").arg(shown, e.message()));
    }
    // A database that can only be read is not an error: the start goes on and the user is told
    // through problems.
    if (s.Cnn.isReadOnly() || !QFileInfo(s.paths.dataFolder()).isWritable())
        problems << QStringLiteral("The database %1 can only be read: nothing can be saved until the file and its "
                                   "folder may be written.")
                        .arg(shown);
    // The password read from ADM.mmc has served its purpose.
    s.UserPass.clear();
    // SysPath is normally set by loadFrameState; when it is empty, the path is asked of s.paths
    // again.
    settings::SettingsFolder folder(s.SysPath.isEmpty() ? s.paths.sysPath() : s.SysPath);
    settings::LoginSettings loaded = settings::loadLoginSettings(folder, s.ComputerName);
    problems << loaded.problems;
    // The last user's name is what the login window puts in its user-name box.
    return loaded.lastUser;
}

QString startProblemsText(const QStringList &problems)
{
    // An empty list gives an empty string; otherwise each problem becomes its own paragraph,
    // separated by a blank line.
    return problems.join(QStringLiteral("\n\n"));
}

} // namespace core
