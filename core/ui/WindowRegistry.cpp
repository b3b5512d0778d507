#include "core/ui/WindowRegistry.h"

namespace core::ui {

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::registerWindow(const QString &name, WindowFactory factory)
{
    m_windows.insert(name.toLower(), std::move(factory));
}

bool WindowRegistry::hasWindow(const QString &name) const
{
    return m_windows.contains(name.toLower());
}

QWidget *WindowRegistry::create(const QString &name) const
{
    const auto it = m_windows.constFind(name.toLower());
    return it == m_windows.constEnd() ? nullptr : (*it)();
}

void WindowRegistry::registerAction(const QString &id, Action action)
{
    m_actions.insert(id.toLower(), std::move(action));
}

bool WindowRegistry::hasAction(const QString &id) const
{
    return m_actions.contains(id.toLower());
}

bool WindowRegistry::runAction(const QString &id) const
{
    const auto it = m_actions.constFind(id.toLower());
    if (it == m_actions.constEnd())
        return false;
    (*it)();
    return true;
}

} // namespace core::ui
