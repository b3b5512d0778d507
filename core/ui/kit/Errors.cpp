/*
 * Shows a handler step's failures in critical boxes titled "Error"; attempt catches what the step
 * throws and returns false.
 */
#include "core/ui/kit/Errors.h"

#include "core/ui/MessageService.h"

namespace core::ui::kit {

QString errorTitle()
{
    return QStringLiteral("Error");
}

void showError(const std::exception &error, QWidget *parent)
{
    MsgBox(QString::fromUtf8(error.what()), vbCritical, errorTitle(), parent);
}

bool attempt(const std::function<void()> &step, QWidget *parent)
{
    try {
        step();
        return true;
    } catch (const std::exception &error) {
        showError(error, parent);
    } catch (...) {
        MsgBox(QStringLiteral("An unexpected error occurred."), vbCritical, errorTitle(), parent);
    }
    return false;
}

} // namespace core::ui::kit
