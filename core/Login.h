#pragma once

// The login check, without the window: who the typed name and password are,
// and what a successful or failed attempt leaves in the session.

#include "core/Rights.h"
#include "core/Session.h"
#include "core/db/Connection.h"

#include <optional>

namespace core {

struct LoginMatch
{
    int uid = 0;
    QString name;   // as stored
    QString pwHash; // as stored
};

// The first user whose Name equals `typedName` with its leading and trailing
// blanks removed (letters compared without regard to case) and whose password
// hash matches `typedPassword` exactly as typed, letters again without regard
// to case. Name and password are bound values; nothing typed becomes SQL.
std::optional<LoginMatch> CheckLogin(db::Connection &cnn, const QString &typedName, const QString &typedPassword);

// A successful login, once every step that reads or writes the database has
// succeeded: the user's name, password hash, UID and 21 rights flags (as
// UserRights read them) replace those of the session.
void acceptLogin(Session &s, const LoginMatch &match, const RightsFlags &rights);

// A failed attempt: the user name and password are cleared; rights stay.
void refuseLogin(Session &s);

// The gate of the administrator's windows (users and rights, the SQL console,
// data clearing): `typed` is exactly the administrator password (case and
// blanks count), checked against the session's AdminPass at this moment.
bool isAdminPassword(const QString &typed);

} // namespace core
