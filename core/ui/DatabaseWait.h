#pragma once

// The wait for another copy of the program, shown. While the program's
// connection waits for the lock another copy holds on the database file (a
// save waiting for that copy's long read to end), a small window says so once
// the wait has lasted kWaitShowsAfterMs, with the wait cursor and a bar of the
// time waited, painted at once at every report of the wait. No event runs
// meanwhile (the wait is inside a statement): no timer, no posted call,
// nothing typed or clicked. The window and the cursor go when the wait ends,
// whether the lock was taken or not.

#include "core/db/Connection.h"

class QWidget;

namespace core::ui {

constexpr int kWaitShowsAfterMs = 300;

// Shows the waits of `cnn` from now on (Connection::setBusyWatcher).
void showWaitsOf(db::Connection &cnn);

// The wait window while it is shown ("frmWaiting"), else null.
QWidget *waitWindow();

} // namespace core::ui
