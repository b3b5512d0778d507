/*
 * Runs a window's ordered checks and reports only the first refusal. isBlank is the common refusal
 * test, and RequireEntry joins the two into the single blank-box check.
 */
#include "core/ui/kit/Checks.h"
#include "core/ui/kit/Refusals.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace core::ui::kit {

bool passChecks(const std::vector<Check> &checks, QWidget *parent)
{
    for (const Check &check : checks) {
        if (!check.refusedWhen())
            continue;
        // The check's icon is ORed with the OK-only flag, so one value carries both the buttons
        // and the icon.
        MsgBox(check.message, vbOKOnly | check.icon, check.title, parent);
        focusRefused(check.focus);
        return false;
    }
    return true;
}

bool isBlank(const QWidget *box)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(box))
        return edit->text().trimmed().isEmpty();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->toPlainText().trimmed().isEmpty();
    if (auto *rich = qobject_cast<const QTextEdit *>(box))
        return rich->toPlainText().trimmed().isEmpty();
    if (auto *combo = qobject_cast<const QComboBox *>(box))
        return combo->currentText().trimmed().isEmpty();
    // Any other kind of widget never counts as blank, so a blank check built on it always passes.
    return false;
}

bool RequireEntry(QWidget *box)
{
    return passChecks({{.refusedWhen = [box] { return isBlank(box); },
                        .message = QStringLiteral("Entry is Invalid"),
                        .title = QStringLiteral("Invalid"),
                        .focus = box}},
                      box ? box->window() : nullptr);
}

} // namespace core::ui::kit
