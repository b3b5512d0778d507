/*
 * Checks typed credentials against the usr table and records the outcome in the session:
 * CheckLogin finds the matching user, then acceptLogin or refuseLogin sets the session;
 * isAdminPassword checks the administrator password on its own.
 */
#include "core/Login.h"

#include "core/Passwords.h"
#include "core/Rights.h"

namespace core {

std::optional<LoginMatch> CheckLogin(db::Connection &cnn, const QString &typedName, const QString &typedPassword)
{
    const db::Recordset users =
        cnn.query(QStringLiteral("select * from usr where Name=?"), {typedName.trimmed()});
    const int uid = users.fieldIndex(QStringLiteral("UID"));
    const int name = users.fieldIndex(QStringLiteral("Name"));
    const int pw = users.fieldIndex(QStringLiteral("pw"));
    // Several rows may share the name; each stored hash is tried in turn, and the first that
    // verifies wins.
    for (int row = 0; row < users.recordCount(); ++row) {
        const QString stored = users.value(row, pw).toString();
        if (passwords::verifyUserPassword(stored, typedPassword))
            return LoginMatch{users.value(row, uid).toInt(), users.value(row, name).toString(), stored};
    }
    return std::nullopt;
}

void acceptLogin(Session &s, const LoginMatch &match, const RightsFlags &rights)
{
    s.UserName = match.name;
    // The stored hash is kept in the session, never the typed password.
    s.UserPass = match.pwHash;
    s.CurUID = match.uid;
    s.rights = rights;
}

void refuseLogin(Session &s)
{
    s.UserName.clear();
    s.UserPass.clear();
}

bool isAdminPassword(const QString &typed)
{
    return passwords::verify(session().AdminPass, typed);
}

} // namespace core
