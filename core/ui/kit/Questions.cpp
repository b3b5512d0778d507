#include "core/ui/kit/Questions.h"

#include "core/ui/MessageService.h"

namespace core::ui::kit {

bool askDelete(const QString &text, const QString &title, QWidget *parent)
{
    return MsgBox(text, vbYesNo | vbExclamation, title, parent) == vbYes;
}

bool askDeleteDefaultNo(const QString &text, const QString &title, QWidget *parent)
{
    return MsgBox(text, vbYesNo | vbQuestion | vbDefaultButton2, title, parent) == vbYes;
}

bool askReplace(const QString &text, const QString &title, QWidget *parent)
{
    return MsgBox(text, vbYesNo | vbInformation | vbDefaultButton2, title, parent) == vbYes;
}

} // namespace core::ui::kit
