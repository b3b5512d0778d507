#pragma once

// Key filters for entry boxes, and the one way entry boxes are wired:
// a filter on typed characters, Enter moving to the next field, select-all
// when the box gets the focus.

#include <QObject>
#include <QString>

#include <functional>

class QWidget;
class QKeyEvent;
class QLineEdit;

namespace core {

// One typed character code in, the code to insert out (0 cancels the key).
int NumKey(int keyAscii);      // digits, Backspace, Enter
int DecKey(int keyAscii);      // digits, ".", Backspace, Enter
QString NoSqlChars(int keyAscii); // "0" for ' * / ; [ ], else the code as decimal text

// ChoiceOnly: a combo box that offers a fixed list or a list read from a
// table takes no typed key; Enter still moves on.
enum class KeyFilter { None, Numbers, Decimals, NoSqlChars, ChoiceOnly };

struct FieldOptions
{
    KeyFilter filter = KeyFilter::None;
    bool selectAllOnFocus = false;
    // Enter: runs this when set, else moves the focus to the next field in tab order.
    std::function<void()> onEnter;
    // Enter is handled by the box's own code (e.g. a line entry); only the filter applies.
    bool enterMovesFocus = true;
};

// Attaches the behaviour to a line edit, combo box or other field; owned by the field.
// A line edit that takes numbers only (Numbers, Decimals) selects its text on
// a click as on Tab (selectOnClick), and a lone 0 in it gives way to the first
// digit typed (zeroGivesWay).
void attachField(QWidget *field, const FieldOptions &options);

// A click that gives `box` the focus selects its whole text, as Tab does, so
// that digits typed next replace the amount instead of joining it; a click
// into the box once it has the focus places the cursor. A second call does
// nothing.
void selectOnClick(QLineEdit *box);

// While `box` shows only "0", the first digit typed takes the place of the 0,
// wherever the cursor stands (before or after it, or the 0 selected): "0"
// and 8 typed give "8", never "80" or "08". Other keys, and a box showing
// anything else, are left as they are. A second call does nothing.
void zeroGivesWay(QLineEdit *box);

// Moves the focus from `from` to the next focusable widget in tab order
// within the same working window, wrapping from its last field to its first;
// never into another window open in the frame. Disabled and hidden widgets
// are skipped, so a move never fails.
void focusNext(QWidget *from);

// The field after `from` (or before it) in tab order within the same working
// window, wrapping round; nullptr when there is no other.
QWidget *nextField(QWidget *from, bool forward);

// Whether Tab may land on `widget` now: enabled, shown, taking the focus by
// Tab, not standing in for another widget, and not a read-only box (a box
// that only shows a value is skipped by Tab and Enter alike).
bool takesTab(const QWidget *widget);
// A text, number or date box that only shows its value.
bool isReadOnlyBox(const QWidget *widget);

// The property attachField sets on a box whose Enter it decides (moving on,
// running a step, or leaving Enter to the box's own code).
extern const char *const kEnterHandled;

// The working window `field` belongs to: the widget a frame's MDI child
// holds, or the field's top-level window.
QWidget *workingWindowOf(QWidget *field);

// The character code a key event carries in the program's terms: 8 for
// Backspace, 13 for Enter, the character for printable keys, 0 for keys that
// type nothing (Tab, Backtab, Delete, arrows, Home, End, function keys), which
// no filter sees.
int keyAsciiOf(const QKeyEvent *event);

} // namespace core
