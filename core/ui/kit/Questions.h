#pragma once

// The questions the entry windows ask before they delete or replace a record.
// Each returns true when the user answered Yes.

#include <QString>

class QWidget;

namespace core::ui::kit {

// Yes/No, exclamation icon, Yes the default (customers, guarantors, masters).
bool askDelete(const QString &text, const QString &title, QWidget *parent = nullptr);
// Yes/No, question icon, No the default (products, users, line removal).
bool askDeleteDefaultNo(const QString &text, const QString &title, QWidget *parent = nullptr);
// Yes/No, information icon, No the default: a code that exists is about to be
// saved over ("Godown exists with the name ... Do you want to replace?").
bool askReplace(const QString &text, const QString &title, QWidget *parent = nullptr);

} // namespace core::ui::kit
