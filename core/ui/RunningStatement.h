#pragma once

// A statement typed at the console may run for ever (an endless recursive
// query) or for long. It runs under the connection's progress handler: once
// it has run a moment, a small window "Running" says so and offers Cancel,
// which stops the statement (db::StatementCancelled, its changes undone). The
// window is application-modal, so nothing else starts a statement while this
// one runs; the desktop's events are let run a few times a second.

#include "core/db/Connection.h"

#include <functional>

class QWidget;

namespace core::ui {

// How long a statement runs before the window shows, and how often the
// events are let run meanwhile.
constexpr int kRunningShowsAfterMs = 300;
constexpr int kRunningEventsEveryMs = 50;
// The two delays in force (tests set both to 0, so that the window shows at
// a statement's first tick, however fast the machine).
int &runningShowsAfterMs();
int &runningEventsEveryMs();

// Runs `work` (statements of `cnn`) as above; whatever `work` throws passes on.
void runCancellable(db::Connection &cnn, QWidget *parent, const std::function<void()> &work);

// Runs `work` as one unit of work (one transaction) under the same window,
// shown at once, so that the box or question that started it is gone and the
// frame keeps painting: a Cancel pressed at any moment before the commit,
// during one long step of the engine too, or an error, undoes all of it
// (db::StatementCancelled, or the error, passes on). A step the engine takes
// whole (db::Connection::executeOneStep) runs on a thread of its own, the
// window painting and answering meanwhile.
void runCancellableUnit(db::Connection &cnn, QWidget *parent, const std::function<void()> &work);

// For tests: called with the window once it is shown.
void setRunningWindowHook(std::function<void(QWidget *window)> hook);

} // namespace core::ui
