#pragma once

// Which working windows and named actions exist, and which windows are open.
// Each subsystem registers its windows (by their object names, e.g. "frmLease")
// and actions (e.g. the menu reports) at start-up; the frame's menus and the
// dashboard's buttons route by name, and an entry whose window or action is
// not registered stays disabled.
//
// Every window exists at most once: open() shows the one instance, creating
// and loading it only when it is not open; unload() (or the window's own close
// box) destroys it, so the next open() loads a new one. Windows are shown
// inside the frame's MDI area (setHost), except those whose property
// "outsideFrame" is true, which open as windows of their own. A window whose
// property "keptBehind" is true (the login window) stays in the frame behind
// the others: no key brings it forward (windowsByUse).
//
// Each window is registered with its one opening rule (WindowOpening), applied
// when a new instance is first shown, whichever menu entry, button or window
// opens it. A window in the frame never opens smaller than its contents need,
// and grows to fit when a part of it that was hidden appears (a password
// gate's working part), within the frame's area.

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

#include <QMdiArea>

namespace core::ui {

using WindowFactory = std::function<QWidget *()>;
using RegisteredAction = std::function<void()>;

// How a window opens: maximised in the frame, or at a size and place. An
// empty size is the window's own preferred size; without `at` the window is
// centred in the frame's area. A size or place that does not fit the area is
// brought inside it, and no window opens smaller than its contents need.
// Windows outside the frame place themselves unless `at` is given.
struct WindowOpening
{
    bool maximized = false;
    QSize size;
    std::optional<QPoint> at; // top-left corner in the frame's area
};

struct OpenOptions
{
    bool toFront = false;   // bring in front of the other windows
    int tab = -1;           // then select this tab of the window's tab control "SST"
    bool maximized = false; // maximise it now, also when it is open already ("Main Menu")
};

// Whether a box or dialog is open: a message box, a file dialog, the Running
// window, any modal window. The handler of the window that raised it is still
// running, inside the box's own event loop; so while one is open no working
// window is closed or destroyed (Ctrl+F4, the close box, unload()), and no
// key switches the frame's windows behind it.
bool boxOrDialogOpen();

// The window frames of `area` that Ctrl+Tab and Ctrl+Shift+Tab switch
// between: the one in front first, then the others from the one used last,
// each shown and holding a window. A window kept behind ("keptBehind") is
// among them only while it is in front.
QList<QMdiSubWindow *> windowsByUse(const QMdiArea *area);

// Takes a window frame out of the frame's area for good, without asking its
// window: the window used before it comes forward first (so the focus and
// the next keys never stay in a window that is going), then the frame leaves
// the area and is destroyed once control returns to the event loop. Nothing
// in the area (Ctrl+Tab, the order of use, a report preview shown again)
// sees it meanwhile.
void putAway(QMdiSubWindow *frame);

class WindowRegistry
{
public:
    static WindowRegistry &instance();

    void registerWindow(const QString &name, WindowFactory factory, const WindowOpening &opening);
    bool hasWindow(const QString &name) const;
    // The names of every registered window, as registered, sorted.
    QStringList registeredNames() const;
    // The opening rule `name` was registered with.
    WindowOpening opening(const QString &name) const;
    // A new, not yet loaded instance; nullptr when the name is unknown.
    QWidget *create(const QString &name) const;

    void registerAction(const QString &id, RegisteredAction action);
    bool hasAction(const QString &id) const;
    bool runAction(const QString &id) const;

    // Where windows open; nullptr shows them as windows of their own.
    void setHost(QMdiArea *host);
    QMdiArea *host() const { return m_host; }

    // Shows the one instance of `name` modeless, loading it first when it is
    // not open. Returns it, or nullptr when the name is not registered.
    QWidget *open(const QString &name, const OpenOptions &options = {});
    // The open instance of `name`, or nullptr.
    QWidget *loaded(const QString &name) const;
    // Names of the open windows, in the order they were opened.
    QStringList loadedNames() const;
    // Closes and destroys an open window at once, without asking it; nothing
    // while a box or dialog is open (boxOrDialogOpen).
    void unload(QWidget *window);
    // Unloads every open window whose name is not in `keep`.
    void unloadAllExcept(const QStringList &keep);
    // Drops a window that is closing by itself from the open ones.
    void forget(QWidget *window);

private:
    void track(const QString &name, QWidget *window);

    struct Registered
    {
        WindowFactory factory;
        WindowOpening opening;
        QString name; // as registered
    };
    QHash<QString, Registered> m_windows;
    QHash<QString, RegisteredAction> m_actions;
    QPointer<QMdiArea> m_host;
    QList<QPair<QString, QPointer<QWidget>>> m_open; // name as registered (lower case)
};

} // namespace core::ui
