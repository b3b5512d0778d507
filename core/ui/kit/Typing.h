#pragma once

// Typing the user has not saved, and the buttons that would throw it away.
//
// A box holds typing while text the user typed (or pasted) stands in it and
// the program has not put other text there since: a record shown, a proposed
// code or a cleared box hold no typing. Only text and multi-line boxes count
// (not the editor of a date or number spin box); a choice in a list or a tick
// is no typing.
//
// A clearing button (Clear, a new code, New) pressed from the keyboard, Enter
// or Space while it has the focus, first asks when its part of the window
// holds typing:
//
//   kit::guardClearing(Command2, {.parts = {Frame1}});
//   ...
//   if (saved) kit::typingSaved(this);        // the boxes keep their text, saved
//
// A mouse click clears at once, as it always did.

#include <QList>
#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;

namespace core::ui::kit {

// The question a clearing button asks: Yes/No, question icon, No the default,
// titled "Not Saved".
QString clearTypingQuestion();

// Whether a box inside any of `parts` (a part may be a box itself) holds typing.
bool holdsTyping(const QList<QWidget *> &parts);

// `box` holds no work of its own (a search box): its text is never typing.
void notTyping(QWidget *box);

// The typing inside `part` is saved (or taken up, as a code looked up): the
// boxes keep their text and hold no typing.
void typingSaved(QWidget *part);

// What a clearing button would throw away, beyond the typing of its parts.
struct Clearing
{
    QList<QWidget *> parts;           // the parts it empties; empty: the whole window
    std::function<bool()> moreWork;   // unsaved work held elsewhere (lines typed into a grid)
    std::function<bool()> asksItself; // the button's own action asks its own question now
};

// `button` empties `clearing.parts`. Enter or Space on it while they hold
// typing (or moreWork says so) asks clearTypingQuestion() first, unless
// asksItself says the action asks its own; No leaves everything as it is,
// the focus on the button. A mouse click is never asked.
void guardClearing(QAbstractButton *button, Clearing clearing = {});

} // namespace core::ui::kit
