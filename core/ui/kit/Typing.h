#pragma once

// Typing the user has not saved, and the buttons that would throw it away.
//
// A box holds typing while text the user typed (or pasted) stands in it and
// the program has not put other text there since: a record shown, a proposed
// code or a cleared box hold no typing. Only text and multi-line boxes count
// (not the editor of a date or number spin box); a choice in a list or a tick
// is no typing.
//
// One rule for the keys and the mouse alike: a control that clears the
// window, or shows another stored record in its boxes, first asks when its
// part of the window holds typing; No keeps everything as it is. A clearing
// button (Clear, a new code, New) asks when Enter or Space presses it and
// when a click does:
//
//   kit::guardClearing(Command2, {.parts = {Frame1}});
//   ...
//   if (saved) kit::typingSaved(this);        // the boxes keep their text, saved
//
// A control that shows another stored record over the boxes is guarded the
// same way, declared in one table per window, after its key table:
//
//   kit::guardLoading(this, {
//       {.control = "Command5", .acts = ...},          // "<-": Enter, Space or a click
//       {.control = "MSS"},                            // a search list: Enter or a double-click on its row
//       {.control = "txtInv", .keys = {Qt::Key_Up}},   // a number box: Enter (and its steps)
//   });
//
// A grid's click and double-click come to it as Space and Enter on the row
// (core::FlexGrid), so a list asks for the mouse as for the keys. A choice
// list asks whichever way its choice would change: a pick from its open
// drop-down list (a click or Enter), a step of its keys (the arrows, Page
// Up/Down, Home, End) or a wheel step; a pick of the choice it shows closes
// the drop-down list and does nothing else. A control that would neither
// clear nor load asks nothing: a list showing no rows, a step past the last
// choice, and a control whose `acts` says so ("->" on the newest record).

#include <QList>
#include <QString>

#include <functional>
#include <vector>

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
    std::function<bool()> acts;       // whether pressed now it would clear anything; unset: always
};

// `button` empties `clearing.parts`. Enter or Space on it, or a click, while
// they hold typing (or moreWork says so) asks clearTypingQuestion() first,
// unless asksItself says the action asks its own or acts says it would do
// nothing; No leaves everything as it is, the focus on the button.
void guardClearing(QAbstractButton *button, Clearing clearing = {});

// A control that loads another stored record into the boxes: a stepping
// button, a search list whose Enter (or pick key) loads its current row, a
// number box whose Enter loads the record of the number typed, an Edit button
// that takes a listed row into the boxes, a choice list whose pick shows
// another record (a QComboBox taking no typed key).
struct Loading
{
    QString control;                  // its object name in the window
    QList<QWidget *> parts;           // the boxes the record shown replaces; empty: the whole window
    std::function<bool()> moreWork;   // unsaved work held elsewhere (lines typed into a grid)
    QList<int> keys;                  // keys that load besides Enter (Up and Down stepping in a number box)
    bool everyKey = false;            // a list that loads its current row on any key (Tab aside)
    std::function<bool()> acts;       // whether it would load anything now; unset: always
};

// Guards every control of `table` (found by name in `window`; a misspelt name
// throws): a key or a click that loads (Enter, Space or a click on a button;
// Enter, `keys`, or any key with `everyKey`, on a list with a current row or
// in a box, a double-click on a list's row; a choice list's step to another
// choice by a key or the wheel, or a pick of another choice from its
// drop-down list) while the parts hold typing, or moreWork says so, asks
// clearTypingQuestion() first, unless acts says it would load nothing.
// No leaves the typing as it is and the key, click or wheel step does
// nothing (a choice list keeps its choice and the focus), and a box gets
// back the number it showed (the one the typing belongs to); Yes lets the
// control load. A box's own text (the number typed to be loaded) is not
// counted. A choice list picked again at the choice it shows loads nothing,
// typing or not. Attached after the window's key table, so the question
// comes before the box's own Enter.
void guardLoading(QWidget *window, const std::vector<Loading> &table);

} // namespace core::ui::kit
