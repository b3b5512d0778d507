#include "core/ui/WindowRegistry.h"

#include "core/ui/WorkingWindow.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

namespace core::ui {

namespace {

// The frame around a window in the MDI area. Closing it with its close box
// unloads the window it holds.
class FrameChild : public QMdiSubWindow
{
public:
    explicit FrameChild(QWidget *parent = nullptr) : QMdiSubWindow(parent)
    {
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        QMdiSubWindow::closeEvent(event);
        if (event->isAccepted())
            WindowRegistry::instance().forget(widget());
    }
};

bool opensOutsideFrame(const QWidget *window)
{
    return window->property("outsideFrame").toBool();
}

void selectTab(QWidget *window, int tab)
{
    if (tab < 0)
        return;
    if (auto *working = qobject_cast<WorkingWindow *>(window)) {
        working->selectTab(tab);
    } else if (auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("SST"))) {
        tabs->setCurrentIndex(tab);
    }
}

} // namespace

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

void WindowRegistry::setHost(QMdiArea *host)
{
    m_host = host;
}

QWidget *WindowRegistry::loaded(const QString &name) const
{
    const QString key = name.toLower();
    for (const auto &entry : m_open) {
        if (entry.first == key && entry.second)
            return entry.second;
    }
    return nullptr;
}

QStringList WindowRegistry::loadedNames() const
{
    QStringList names;
    for (const auto &entry : m_open) {
        if (entry.second)
            names << entry.second->objectName();
    }
    return names;
}

void WindowRegistry::track(const QString &name, QWidget *window)
{
    m_open.append({name.toLower(), window});
    QObject::connect(window, &QObject::destroyed, window, [this, window] { forget(window); });
}

void WindowRegistry::forget(QWidget *window)
{
    m_open.removeIf([window](const auto &entry) { return !entry.second || entry.second == window; });
}

QWidget *WindowRegistry::open(const QString &name, const OpenOptions &options)
{
    QWidget *window = loaded(name);
    const bool isNew = window == nullptr;
    if (isNew) {
        window = create(name);
        if (!window)
            return nullptr;
        if (window->objectName().isEmpty())
            window->setObjectName(name);
        track(name, window);
        if (auto *working = qobject_cast<WorkingWindow *>(window))
            working->ensureLoaded();
        if (!loaded(name)) // its Load unloaded it again
            return nullptr;
    }

    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    if (isNew && m_host && !opensOutsideFrame(window)) {
        frame = new FrameChild;
        frame->setWidget(window);
        frame->setWindowTitle(window->windowTitle());
        frame->setWindowIcon(window->windowIcon());
        m_host->addSubWindow(frame);
    } else if (isNew) {
        window->setAttribute(Qt::WA_DeleteOnClose);
    }

    QWidget *shown = frame ? static_cast<QWidget *>(frame) : window;
    if (options.maximized || (isNew && window->property("openMaximized").toBool()))
        shown->showMaximized();
    else if (isNew || shown->isHidden())
        shown->show();
    if (options.toFront) {
        if (frame && m_host)
            m_host->setActiveSubWindow(frame);
        shown->raise();
        shown->activateWindow();
    }
    selectTab(window, options.tab);
    return window;
}

void WindowRegistry::unload(QWidget *window)
{
    if (!window)
        return;
    forget(window);
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        frame->hide();
        frame->deleteLater();
    } else {
        window->hide();
        window->deleteLater();
    }
}

void WindowRegistry::unloadAllExcept(const QStringList &keep)
{
    const auto open = m_open;
    for (const auto &entry : open) {
        if (!entry.second)
            continue;
        bool kept = false;
        for (const QString &name : keep)
            kept = kept || name.compare(entry.first, Qt::CaseInsensitive) == 0;
        if (!kept)
            unload(entry.second);
    }
}

} // namespace core::ui
