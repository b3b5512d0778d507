#pragma once

// The text boxes a window's clear routine empties, and the one way a box
// becomes an amount box.
//
//   for (QLineEdit *box : kit::textBoxes(this))
//       box->clear();
//   kit::amountBox(Text22);

#include <QList>

class QLineEdit;
class QWidget;

namespace core::ui::kit {

// Every line edit inside `window`, except the editor a date box (or any spin
// box) keeps for itself: its text is the date, and emptied it would show no
// date while one is held, and take no typed key.
QList<QLineEdit *> textBoxes(QWidget *window);

// What an amount box holds: the largest amount a save takes, with its sign and
// cents ("-999,999,999,999.99" typed without separators is 16 characters), and
// room for digits beyond it. A box never drops typed digits of an amount that
// is too large: the save's amount limit refuses it, with its message.
inline constexpr int kAmountBoxLength = 20;

// Makes `box` an amount box: right-aligned, holding kAmountBoxLength
// characters, its amount selected by a click as by Tab (core::selectOnClick),
// a lone 0 in it replaced by the first digit typed (core::zeroGivesWay).
// Its key filter stays the window's (whole numbers or decimals).
void amountBox(QLineEdit *box);

} // namespace core::ui::kit
