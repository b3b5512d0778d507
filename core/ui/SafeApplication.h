#pragma once

#include <QApplication>

namespace core::ui {

// The application object. An error that escapes an event handler (a database
// error a window did not catch, a conversion that overflowed) is shown in a
// critical box with its message instead of ending the program; the event that
// raised it is dropped.
class SafeApplication : public QApplication
{
public:
    SafeApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace core::ui
