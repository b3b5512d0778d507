#pragma once

// Users' rights: loading a user's 21 flags from UsrRight, and the one table of
// which flag governs which control in which window. Windows never test flags
// for their buttons themselves: their Load applies this table by control name
// (core::ui::applyRights), and a window added later only needs rows here.

#include "core/Session.h"
#include "core/db/Connection.h"

#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace core {

using RightsFlags = std::array<bool, RightCount>;

// What a rule switches on its control.
enum class RightsEffect {
    Enabled,  // the control's Enabled state
    Editable, // a grid's in-place editing (the grid itself stays usable)
};

struct RightsRule
{
    QString window;      // the window's object name, e.g. "frmInfo"
    QString control;     // the control's object name, e.g. "Command2"
    QList<Right> flags;  // all must be on
    RightsEffect effect = RightsEffect::Enabled;
};

// Every rule of every window, in the order windows are listed.
const std::vector<RightsRule> &rightsTable();
// The rules of one window (names compared without regard to case).
std::vector<RightsRule> rightsFor(const QString &window);
// True when every flag of the rule is on in `flags`.
bool rightsAllow(const RightsRule &rule, const RightsFlags &flags);

// The flag of a section (1 to 7) and column (0 "Edit / Save", 1 "Delete",
// 2 "Reports").
Right rightOf(int section, int column);

// The 21 flags of user `uid`, from "select * from UsrRight where UID=? order by Sect".
// Each row fills the section its Sect names; a section with no row has all
// three rights off. Errors pass to the caller (db::DbError).
RightsFlags UserRights(db::Connection &cnn, int uid);

} // namespace core
