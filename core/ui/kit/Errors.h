#pragma once

// One way a handler step reports a failure: the step runs, and a database
// error or any other error it throws is shown in one critical box titled
// "Error" with the error's own message. The window stays as it is and usable;
// the step's transaction, if it opened one, has rolled back.
//
//   if (!attempt([&] { savePerson(session().Cnn, PersonKind::Customer, person); }, this))
//       return; // shown already
//   MsgBox("Recode Saved", vbInformation, "Save", this);

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace core::ui::kit {

// The title of every error box.
QString errorTitle();

// Runs `step`; true when it ran to its end, false when it threw (shown).
bool attempt(const std::function<void()> &step, QWidget *parent = nullptr);

// Shows an error that was caught elsewhere the same way (db::DbError's
// message, or what() of any other error).
void showError(const std::exception &error, QWidget *parent = nullptr);

} // namespace core::ui::kit
