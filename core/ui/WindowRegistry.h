#pragma once

// Which working windows and named actions exist. Each subsystem registers its
// windows (by their object names, e.g. "frmLease") and actions (e.g. the menu
// reports) at start-up; the frame's menus and the dashboard's buttons route by
// name, and an entry whose window or action is not registered stays disabled.

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

namespace core::ui {

using WindowFactory = std::function<QWidget *()>;
using Action = std::function<void()>;

class WindowRegistry
{
public:
    static WindowRegistry &instance();

    void registerWindow(const QString &name, WindowFactory factory);
    bool hasWindow(const QString &name) const;
    // A new, not yet loaded instance; nullptr when the name is unknown.
    QWidget *create(const QString &name) const;

    void registerAction(const QString &id, Action action);
    bool hasAction(const QString &id) const;
    bool runAction(const QString &id) const;

private:
    QHash<QString, WindowFactory> m_windows;
    QHash<QString, Action> m_actions;
};

} // namespace core::ui
