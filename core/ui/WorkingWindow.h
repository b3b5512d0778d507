#pragma once

// The base of every working window (frmInfo, frmLease, frmBank, ...).
//
// A working window is a QWidget whose object name is the window's name. It is
// opened through WindowRegistry::open(name), which keeps one instance and
// shows it in the frame. Deriving windows:
//   - build the controls in the constructor, each with its object name
//     ("Command2", "Text1", the tab control "SST");
//   - put the Load steps into Load(). It runs once per instance, before the
//     window is first shown (or when it is opened through the registry);
//   - do not enable or disable rights-governed buttons yourself: right after
//     Load() the base applies the rights table (core/Rights.h) to the
//     controls by name, and applies it again at every successful login while
//     the window stays open. Override applyRights() (calling the base) only
//     for something the table cannot say;
//   - a control that is usable only for the window's own reasons as well (a
//     record loaded, a month not yet paid) is declared with
//     setControlState(control, usable), never with setEnabled: the base
//     enables it only while its right AND that state allow it, at once, after
//     Load and at every login, so a login never wakes a button the window's
//     state had put to sleep;
//   - close with unload() (the window's "Close" button): the window is
//     destroyed and the next opening runs Load again.
// Errors thrown out of Load() (database errors and any other std::exception)
// are shown in a critical message box.
//
// Keys every window has without writing them (a box's row in the window's key
// table decides first):
//   - Enter on a focused button presses it; Enter in a box that has no row
//     moves to the next field of the window, wrapping round; a multi-line box
//     keeps Enter for a new line only when its row says so (ownEnter);
//   - Tab and Shift+Tab walk the window's fields, wrapping round inside it and
//     skipping read-only boxes;
//   - Ctrl+PageDown and Ctrl+PageUp show the next and the previous tab of the
//     tab control around the focus (else the window's first);
//   - Ctrl+F4 closes the window as its close box does; a key pressed in a
//     box or dialog the window raised stays in it, and no working window
//     closes or unloads while one is open (boxOrDialogOpen, WindowRegistry.h).
// A wheel step over a list, date or number box changes it only while it has
// the focus, and a tab bar never (core/ui/StrayWheel.h).
// The control that has the focus, in this window or any other, shows it with
// a frame (core/ui/FocusFrame.h), from the first working window on.

#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace core::ui {

class WorkingWindow : public QWidget
{
    Q_OBJECT
public:
    explicit WorkingWindow(const QString &name, QWidget *parent = nullptr);
    ~WorkingWindow() override;

    bool isLoaded() const { return m_loaded; }
    // The box the window's Load gave the focus, if any: where it opens.
    QWidget *openingFocus() const { return m_openingFocus; }
    // Runs Load() and then applyRights(), once per instance.
    void ensureLoaded();

    // Sets the governed controls from the logged-in user's rights flags and
    // the window's own control states.
    virtual void applyRights();
    // Selects tab `index` of the tab control named "SST" (override when the
    // window's tabs are kept otherwise).
    virtual void selectTab(int index);
    // Closes and destroys the window at once; nothing while a box or dialog
    // is open.
    void unload();
    // Closes the window as its close box does (Ctrl+F4).
    void closeByUser();
    // Shows the next (or previous) tab of the tab control around the focus,
    // else of the window's first tab control, wrapping round (Ctrl+PageDown,
    // Ctrl+PageUp).
    void stepTab(bool forward);

    // The working windows that have run their Load, oldest first.
    static QList<WorkingWindow *> loadedWindows();
    // After a successful login: every loaded window takes the new user's rights.
    static void reapplyRightsToLoadedWindows();

    // Windows behind the administrator password hide their working part
    // again and forget the typed password. Called for every loaded window at
    // each login, and for a window when it closes, so that a gate opened by
    // one user never serves the next.
    virtual void lockGate() {}
    static void lockGatesOfLoadedWindows();

protected:
    virtual void Load() {}
    // The window's own reason for `control` to be usable or not. The control
    // is enabled (a grid governed by an editing right: editable) only while
    // its right, when the rights table lists it, and this state both allow
    // it. A control given no state counts as usable. Applies at once.
    void setControlState(QWidget *control, bool usable);
    bool controlState(const QWidget *control) const;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool m_loaded = false;
    QPointer<QWidget> m_openingFocus;
    bool m_loading = false;
    QList<QPair<QPointer<QWidget>, bool>> m_controlStates;
};

// Applies the rights table to the controls of `window`, found by the window's
// object name and the controls' object names. Controls the table does not
// list are left as they are.
void applyRights(QWidget *window);
// The controls the rights table lists for `window` that it does not have
// (for a window's own tests: every governed control must exist).
QStringList missingRightsControls(QWidget *window);

} // namespace core::ui
