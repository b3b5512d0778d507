#pragma once

// What the administration windows write: users with their rights rows, the
// rights of one user, the data clearing statements and the console's one
// statement. Each action that writes more than one statement runs in one
// transaction; database errors pass to the caller (db::DbError).

#include "core/Records.h"
#include "core/Refusal.h"
#include "core/Rights.h"
#include "core/db/Connection.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace core::admin {

// The seven all-off rights rows of a user, sections 1 to 7.
void ADDRights(db::Connection &cnn, int uid);

// Adds user `uid` or changes its name, in one transaction. The name is stored
// trimmed. `password` replaces the stored password's hash when given; when it
// is not, an existing user keeps its password and a new user gets the empty
// password. A new user also gets its seven all-off rights rows.
// Returns Inserted when the user was added, Updated when it was changed.
// `newWhenSeen` (the window proposed the number, or last saw no user under
// it: KeySeen): a user holding the number now was added by another copy of
// the program meanwhile and is kept with its rights, nothing written
// (AddedMeanwhile; userAddedMeanwhile() is the refusal).
SaveOutcome saveUser(db::Connection &cnn, int uid, const QString &name, const std::optional<QString> &password,
                     bool newWhenSeen = false);
// "User 5 was added by another user while ...", naming the field "uid".
Refusal userAddedMeanwhile(int uid);

// Removes the user and all its rights rows, in one transaction. A number no
// user has removes nothing.
void deleteUser(db::Connection &cnn, int uid);

// The user list by number: UID, Name and a mask in place of the password,
// under the caption `passwordHeader`. The password itself is never read.
QString userListSql(const QString &passwordHeader);
// Columns of the list's grid, after the row number the grid puts first.
enum UserListColumn : int { UserListRowNo, UserListUid, UserListName, UserListPassword };
// The number a new user is given.
int nextUserNumber(db::Connection &cnn);
// Number and name of every user, for the choice list.
QString userChoicesSql();

// Stores the 21 rights of user `uid` (section by section: edit/save, delete,
// reports), in one transaction. A section without a row gets one.
void saveRights(db::Connection &cnn, int uid, const RightsFlags &rights);

// One box of the data clearing window and the tables it empties: what its
// caption names (a bank's ledger goes with the banks).
struct ClearTarget
{
    QString box;        // the check box's object name
    QString caption;    // its caption
    QStringList tables; // emptied in this order, each with "Delete from <table>"
};
// In the order the statements run. "Delete System Users" (Check11) has no row:
// it clears nothing.
const std::vector<ClearTarget> &clearTargets();
// The targets whose box is named in `tickedBoxes`, in running order.
std::vector<ClearTarget> clearTargetsFor(const QStringList &tickedBoxes);
// Empties the tables of the ticked boxes, in one transaction (all or nothing;
// it joins the caller's unit of work when one is open). A table of cash
// movements is emptied by the engine in one step and drops every kept month
// of the cash book's categories it decides once (db::cashMonthFeed); its
// month triggers are the same afterwards.
void clearData(db::Connection &cnn, const QStringList &tickedBoxes);

// Runs one typed statement (a select runs and its rows are dropped). The text
// is trimmed first; an empty text runs nothing and returns false. A text
// holding more than one statement is refused by the database layer, and so is
// what no typed text may do (db::TypedStatements).
bool executeStatement(db::Connection &cnn, const QString &sql);

} // namespace core::admin
