#pragma once

#include <QApplication>

namespace core::ui {

// The application object. An error that escapes an event handler (a database
// error a window did not catch, a conversion that overflowed) is shown in a
// critical box with its message instead of ending the program; the event that
// raised it is dropped. This is the last resort: on its way here the error
// has unwound through Qt's own frames, which are built without exception
// cleanups, so what they held is not freed. Handlers catch their own errors
// (kit::attempt).
class SafeApplication : public QApplication
{
public:
    SafeApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace core::ui
