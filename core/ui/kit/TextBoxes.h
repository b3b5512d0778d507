#pragma once

// The text boxes a window's clear routine empties.
//
//   for (QLineEdit *box : kit::textBoxes(this))
//       box->clear();

#include <QList>

class QLineEdit;
class QWidget;

namespace core::ui::kit {

// Every line edit inside `window`, except the editor a date box (or any spin
// box) keeps for itself: its text is the date, and emptied it would show no
// date while one is held, and take no typed key.
QList<QLineEdit *> textBoxes(QWidget *window);

} // namespace core::ui::kit
