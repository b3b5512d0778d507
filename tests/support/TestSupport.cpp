/*
 * Prepares databases and the shared session for tests. The session is cleared and pointed at
 * temporary folders, then opened as the program's start-up opens it; a standalone database is
 * instead created on its own connection.
 */
#include "TestSupport.h"

#include "core/Passwords.h"
#include "core/Startup.h"
#include "core/db/Migrations.h"

namespace testing_support {

void writeWithoutWaiting(core::db::Connection &cnn)
{
    // With synchronous off, SQLite does not wait for the disk after each write, which test
    // databases do not need.
    cnn.execute(QStringLiteral("PRAGMA synchronous=OFF"));
}

void resetSession()
{
    core::Session &s = core::session();
    s.Cnn.close();
    s.UserName.clear();
    s.UserPass.clear();
    s.CurUID = 0;
    s.AdminName.clear();
    s.AdminPass.clear();
    s.rights.fill(false);
    s.startProblems.clear();
}

QString rowsText(core::db::Connection &cnn, const QString &sql)
{
    const core::db::Recordset rs = cnn.query(sql);
    QStringList rows;
    for (const QVariantList &row : rs.rows()) {
        QStringList cells;
        for (const QVariant &cell : row)
            cells << (cell.isNull() ? QStringLiteral("<null>") : cell.toString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('/'));
}

TempEnvironment::TempEnvironment()
{
    core::passwords::useFastHashing(true);
    resetSession();
    core::Session &s = core::session();
    s.paths.programFolder = m_home.path();
    s.paths.systemFolder = m_sys.path();
    s.ComputerName = QStringLiteral("TESTPC");
}

TempEnvironment::~TempEnvironment()
{
    resetSession();
}

void TempEnvironment::startUp()
{
    core::Session &s = core::session();
    core::loadFrameState(s);
    QStringList problems;
    // Start-up problems are gathered into a local list and dropped, and synchronous is switched
    // off only when the database actually opened.
    core::openDatabaseAndLoginState(s, problems);
    if (s.Cnn.isOpen())
        writeWithoutWaiting(s.Cnn);
}

TempDatabase::TempDatabase()
{
    core::passwords::useFastHashing(true);
    // The new database is opened with a fixed administrator name and password, with hashing
    // already switched to fast.
    core::openProgramDatabase(m_cnn, path(), QStringLiteral("Admin"), QStringLiteral("8264"));
    writeWithoutWaiting(m_cnn);
}

} // namespace testing_support
