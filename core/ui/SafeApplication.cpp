#include "core/ui/SafeApplication.h"

#include "core/ui/MessageService.h"
#include "core/db/Connection.h"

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
    } catch (const db::DbError &e) {
        MsgBox(e.message(), vbCritical, QStringLiteral("Error"));
    } catch (const std::exception &e) {
        MsgBox(QString::fromUtf8(e.what()), vbCritical, QStringLiteral("Error"));
    } catch (...) {
        MsgBox(QStringLiteral("An unexpected error occurred."), vbCritical, QStringLiteral("Error"));
    }
    return false;
}

} // namespace core::ui
