#pragma once

// Shows a rule's refusal (core::Refusal) in a window: the message box, then
// the tab that holds the control at fault and the focus in that control. The
// rule names the field at fault; the window's map says where it is shown.
//
//   const std::optional<core::Refusal> refused = checkExpense(cnn(), expense);
//   if (refused) {
//       kit::showRefusal(*refused, this, {{"headText", {Combo1}}, {"detail", {Text3}}});
//       return;
//   }

#include "core/Records.h"
#include "core/Refusal.h"

#include <QString>

#include <functional>
#include <map>

class QLineEdit;
class QTabWidget;
class QWidget;

namespace core::ui::kit {

struct RefusalPlace
{
    QWidget *focus = nullptr; // takes the focus after the box; none when nullptr
    int tab = -1;             // the page of the window's tabs to bring forward first, -1 none
};
using RefusalPlaces = std::map<QString, RefusalPlace>;

// Shows the refusal's message and title in an OK box with its icon, brings
// the field's tab forward (in `tabs`) and puts the focus in its control, its
// text selected as Tab selects it (focusRefused). A refusal without a field
// changes neither; a field the map lacks throws std::logic_error (a rule and
// its window disagree).
void showRefusal(const core::Refusal &refusal, QWidget *window, const RefusalPlaces &places = {},
                 QTabWidget *tabs = nullptr);

// Puts the focus in `control` (nothing when nullptr) after a refusal, with
// its text selected as Tab leaves it: a box that had the focus already gets
// its text selected too. Every refusal that names a box (showRefusal,
// passChecks) ends here.
void focusRefused(QWidget *control);

// A refusal of a number another copy of the program took meanwhile
// (Refusal::takenMeanwhile) puts `next()` in `box` and becomes
// core::renumbered; the other boxes keep their typing. The new number is seen
// as proposed, never as stored: should another copy take it too before the
// next Save, that save is refused again and writes over nothing. Any other
// refusal is left as it is. Every window that refuses such a save (all but
// the masters window, which asks its replace question) renumbers this way.
void renumberIfTaken(core::Refusal &refusal, QLineEdit *box, core::KeySeen &seen, const std::function<int()> &next);

} // namespace core::ui::kit
