#pragma once

// A window's key table, attached row by row: which filter a box's typed keys
// pass, where Enter goes and whether the box selects its text when it gets
// the focus. One row per box, in the order the window lists them:
//
//   attachKeys(this, {
//       {.control = "Text1", .filter = KeyFilter::Numbers, .onEnter = [this] { lookUpCode(); }},
//       {.control = "Text2", .filter = KeyFilter::NoSqlChars, .enterTo = "Text5", .selectAll = true},
//       {.control = "Combo1", .filter = KeyFilter::ChoiceOnly, .enterTo = "Combo2"},
//       {.control = "Text3", .filter = KeyFilter::NoSqlChars, .ownEnter = true},
//   });
//
// A control or Enter target that the window does not have is a programming
// error: attachKeys throws std::invalid_argument naming the window and the
// control, so the window's first test (or the registration test, which
// builds every window) fails at once.

#include "core/ui/KeyFilters.h"

#include <QString>
#include <Qt>

#include <functional>
#include <vector>

class QWidget;

namespace core::ui::kit {

// A key (KeyDown) that moves the focus or runs a step before the box's own
// handling: arrows between price boxes, F4 to the totals, Up and Down
// stepping through stored records. The modifiers must match exactly
// (Ctrl+Down is not Down); the key is consumed.
struct KeyMove
{
    int key = 0;                                      // Qt::Key
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString focusTo;                                  // the control that takes the focus, or
    std::function<void()> run;                        // the step to run
};

struct KeyRow
{
    QString control;                  // the box's object name
    KeyFilter filter = KeyFilter::None;
    QString enterTo;                  // Enter moves the focus to this control; empty: the next box in tab order
    std::function<void()> onEnter;    // Enter runs this instead (a lookup, adding a line)
    bool ownEnter = false;            // Enter keeps its own meaning in the box (a new line in an address)
    bool selectAll = false;           // the whole text is selected when the box gets the focus
    std::vector<KeyMove> keys;        // keys that move the focus or run a step
};

// Attaches every row of `table` to the controls of `window`, found by object
// name among its descendants. An Enter target that is disabled or hidden when
// Enter is pressed does not take the focus: the focus stays where it is.
void attachKeys(QWidget *window, const std::vector<KeyRow> &table);

// The control of `window` named `name`; throws std::invalid_argument naming
// both when there is none.
QWidget *controlOf(QWidget *window, const QString &name);

} // namespace core::ui::kit
