#pragma once

// Fixtures shared by the tests: a fresh database in a temporary folder, with
// the whole schema, and a session pointed at it.

#include "core/Session.h"
#include "core/db/Connection.h"

#include <QTemporaryDir>

#include <memory>

namespace testing_support {

// A temporary program folder and system folder, a migrated database opened on
// the session's shared connection, and fast password hashing. The session is
// reset (logged out, rights off) on construction and on destruction.
class TempEnvironment
{
public:
    TempEnvironment();
    ~TempEnvironment();

    QString home() const { return m_home.path(); }
    QString sysdir() const { return m_sys.path(); }
    core::db::Connection &cnn() { return core::session().Cnn; }
    // Runs the settings and database start-up as the program does.
    void startUp();

private:
    QTemporaryDir m_home;
    QTemporaryDir m_sys;
};

// A standalone migrated database in a temporary folder (no session).
class TempDatabase
{
public:
    TempDatabase();
    core::db::Connection &cnn() { return m_cnn; }
    QString path() const { return m_dir.path() + QStringLiteral("/Data/ZID.db"); }

private:
    QTemporaryDir m_dir;
    core::db::Connection m_cnn;
};

void resetSession();

// Test databases do not wait for the disk after each write (the program's own
// opening, asserted in test_database, keeps synchronous=FULL).
void writeWithoutWaiting(core::db::Connection &cnn);

// Every row of `sql` as text, to compare a table before and after: cells
// joined by "|", rows by "/", Null as "<null>".
QString rowsText(core::db::Connection &cnn, const QString &sql);

} // namespace testing_support
