/*
 * Delivers each event inside a try block, turning any escaping exception into an error box instead
 * of ending the program.
 */
#include "core/ui/SafeApplication.h"

#include "core/db/Connection.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/Errors.h"

#include <exception>

namespace core::ui {

SafeApplication::SafeApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool SafeApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        kit::showError(e);
    } catch (...) {
        kit::showError(std::runtime_error("An unexpected error occurred."));
    }
    // A delivery that threw reports the event unhandled.
    return false;
}

} // namespace core::ui
