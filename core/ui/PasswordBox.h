#pragma once

#include <QChar>

class QLineEdit;

namespace core::ui {

// Masks a password box: every typed character shows as `mask`.
void maskPassword(QLineEdit *box, QChar mask);

} // namespace core::ui
