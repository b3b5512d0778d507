#pragma once

// The fixture of every window test: temporary program and system folders,
// the program's start-up (settings, database, first user), every window
// registered as the program registers them, the user's rights, and a message
// recorder. Windows are opened by name as the menus open them, and driven as
// a user drives them: typing, Enter, clicks.
//
//   WindowFixture f;                          // every right on
//   f.open("frmCustomerEntry");
//   f.type("Text1", "7");
//   f.enter("Text1");
//   f.click("Command2");
//   f.expectMessage("Entry is Invalid", core::vbCritical, "Invalid");
//
// A control that the window does not have ends the test program at once with
// the window's name, the control's name and the type asked for.

#include "TestSupport.h"

#include "core/Rights.h"
#include "core/Session.h"
#include "core/ui/MessageService.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <initializer_list>

namespace testing_support {

class WindowFixture
{
public:
    enum class Start {
        Done,    // the program's start-up has run: settings read, database open
        ByFrame, // folders and registrations only: the test starts the frame
    };
    // Every right on.
    explicit WindowFixture(Start start = Start::Done);
    // Closes every window it opened.
    ~WindowFixture();
    // Closes every open window at once (the next open() loads a new one).
    void closeAll();

    TempEnvironment env;
    core::ScopedMessageRecorder messages;

    core::db::Connection &cnn() const { return core::session().Cnn; }

    // Only the given rights on (none for an empty list); windows already
    // loaded take them as after a login.
    void setRights(std::initializer_list<core::Right> on);
    void grantAll();

    // Opens the registered window `name` through the registry (loaded, shown,
    // activated) and makes it the window the controls are found in. Fails
    // the program when `name` is not registered.
    QWidget *open(const QString &name);
    // The window controls are looked up in (the last opened, or one set here).
    QWidget *window() const { return m_window; }
    void setWindow(QWidget *window) { m_window = window; }

    // The control `name` of the current window, of type T.
    template <class T = QWidget> T *find(const QString &name) const
    {
        QWidget *control = findWidget(name);
        auto *typed = qobject_cast<T *>(control);
        if (!typed)
            failMissing(name, T::staticMetaObject.className());
        return typed;
    }

    // Replaces the text of a line edit, plain text box or editable combo
    // box with `text`, typed key by key (so the key filters apply).
    void type(const QString &name, const QString &text) const;
    void enter(const QString &name) const; // Enter in the control
    void click(const QString &name) const; // a left click on a button or box
    // The control that has the focus, by object name ("" when none).
    QString focused() const;

    // The last message shown is `text` with `style` and `title`; the recorder
    // is cleared afterwards. A test fails when no message was shown.
    void expectMessage(const QString &text, int style, const QString &title);
    // No message was shown since the recorder was last cleared.
    void expectNoMessage() const;

private:
    QWidget *findWidget(const QString &name) const;
    [[noreturn]] void failMissing(const QString &name, const char *type) const;

    QPointer<QWidget> m_window;
};

} // namespace testing_support
