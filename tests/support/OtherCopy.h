#pragma once

// Another copy of the program saving on the same database file: its own
// connection. It can add a row at once, or take the write lock with its row
// not yet committed and commit it the moment this copy's save waits for the
// lock: what this copy read before its save began does not hold the row, what
// its save's own transaction reads does.
//
//   OtherCopy other(f.cnn());
//   other.run("insert into Bank (BID, BName) values (?, ?)", {2, "Other Bank"});

#include "core/db/Connection.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace testing_support {

class OtherCopy
{
public:
    // Opens the file `waiting` (this copy's connection) has open.
    explicit OtherCopy(core::db::Connection &waiting) : m_waiting(waiting) { cnn.open(waiting.path()); }
    ~OtherCopy()
    {
        m_waiting.setBusyWatcher({});
        m_unit.reset();
    }
    OtherCopy(const OtherCopy &) = delete;
    OtherCopy &operator=(const OtherCopy &) = delete;

    // Runs `statements` (the other copy's save, one unit) and commits them
    // when this copy first waits for the write lock.
    void saveWhenWaitedFor(const QStringList &statements)
    {
        m_unit.emplace(cnn);
        for (const QString &sql : statements)
            cnn.execute(sql);
        m_waiting.setBusyWatcher([this](const core::db::Connection::BusyReport &) {
            if (m_unit) {
                m_unit->commit();
                m_unit.reset();
            }
        });
    }
    // Runs one statement of the other copy's, committed at once.
    void run(const QString &sql, const core::db::Params &params = {}) { cnn.execute(sql, params); }
    // True once the held row has been committed (this copy waited for it).
    bool committed() const { return !m_unit; }

    core::db::Connection cnn;

private:
    core::db::Connection &m_waiting;
    std::optional<core::db::Transaction> m_unit;
};

// The refusal a window gives when another copy saved the number first: the
// next free number is already in its box.
inline QString renumbered(const QString &what, int number, int next)
{
    return QStringLiteral("%1 %2 was added by another user while this one was being entered. Nothing was saved; "
                          "what you typed is still here. It now has the new number %3: save again to keep it.")
        .arg(what)
        .arg(number)
        .arg(next);
}

} // namespace testing_support
