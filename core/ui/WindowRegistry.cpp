#include "core/ui/WindowRegistry.h"

#include "core/ui/KeyFilters.h"
#include "core/ui/WorkingWindow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <QTabWidget>

#include <algorithm>

namespace core::ui {

namespace {

// The frame's area as the space a window in it may take.
QRect areaRect(const QMdiArea *area)
{
    return QRect(QPoint(0, 0), area->viewport()->size());
}

// `rect` moved (and if need be shrunk) so that it lies inside `bounds`; an
// area not laid out yet bounds nothing.
QRect keptInside(QRect rect, const QRect &bounds)
{
    if (bounds.isEmpty())
        return rect;
    rect.setSize(rect.size().boundedTo(bounds.size()));
    rect.moveLeft(std::clamp(rect.left(), bounds.left(), bounds.right() - rect.width() + 1));
    rect.moveTop(std::clamp(rect.top(), bounds.top(), bounds.bottom() - rect.height() + 1));
    return rect;
}

// The frame around a window in the MDI area. Closing it with its close box
// unloads the window it holds. When the window comes to want more room than
// before (a hidden part appears), the frame grows to the window's preferred
// size, within the area; a window the user made smaller stays so otherwise.
class FrameChild : public QMdiSubWindow
{
public:
    explicit FrameChild(QWidget *parent = nullptr) : QMdiSubWindow(parent)
    {
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    bool event(QEvent *event) override
    {
        const bool result = QMdiSubWindow::event(event);
        if (event->type() == QEvent::Show && !m_wanted.isValid())
            m_wanted = sizeHint();
        if (event->type() == QEvent::LayoutRequest && m_wanted.isValid() && mdiArea()) {
            const QSize wanted = sizeHint();
            const bool wantsMore = wanted.width() > m_wanted.width() || wanted.height() > m_wanted.height();
            m_wanted = wanted;
            if (wantsMore && !isMaximized() && !isMinimized()
                && (width() < wanted.width() || height() < wanted.height()))
                setGeometry(keptInside(QRect(pos(), size().expandedTo(wanted)), areaRect(mdiArea())));
        }
        return result;
    }

    void closeEvent(QCloseEvent *event) override
    {
        QMdiSubWindow::closeEvent(event);
        if (event->isAccepted())
            WindowRegistry::instance().forget(widget());
    }

private:
    QSize m_wanted; // the window's preferred size when last laid out
};

// A push button, radio button or tab strip: never where a window just opened
// should wait for the keyboard (Enter on Close would close it again).
bool isButtonOrStrip(const QWidget *widget)
{
    return qobject_cast<const QPushButton *>(widget) || qobject_cast<const QTabBar *>(widget)
           || qobject_cast<const QRadioButton *>(widget);
}

// A box the user types into: a text, number or date box or a list.
bool isTypingBox(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
           || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
           || qobject_cast<const QTextEdit *>(widget);
}

// Gives the focus to the box `window` chose in its Load (or, brought forward
// again, the one it had), or else to its first box a user types into, else
// its first other field that takes Tab (before any push button or tab strip);
// never to a read-only box. Left elsewhere (in the login window kept behind
// the dashboard, say), the next Tab would walk that window's boxes and bring
// it forward; left on a button the frame picked because it came first, Enter
// would press it.
void takeFocus(QWidget *window, bool justOpened)
{
    QWidget *focused = QApplication::focusWidget();
    QWidget *current = focused && window->isAncestorOf(focused) ? focused : window->focusWidget();
    // Just opened, the frame has put the focus on its first field: the box
    // the window's Load chose comes first.
    if (auto *working = qobject_cast<WorkingWindow *>(window); justOpened && working && working->openingFocus())
        current = working->openingFocus();
    if (current && current != window && takesTab(current) && !(justOpened && isButtonOrStrip(current))) {
        current->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    QWidget *field = nullptr;
    QWidget *first = nullptr;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!window->isAncestorOf(w) || !takesTab(w))
            continue;
        if (isTypingBox(w)) {
            w->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
        if (!field && !isButtonOrStrip(w))
            field = w;
        if (!first)
            first = w;
    }
    if (field) {
        field->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    if (first && !(current && window->isAncestorOf(current) && current->isEnabled() && current->isVisible()))
        first->setFocus(Qt::ActiveWindowFocusReason);
}

void showOpening(QWidget *shown, QMdiArea *area, const WindowOpening &opening)
{
    if (opening.maximized) {
        shown->showMaximized();
        return;
    }
    if (!area) {
        if (opening.at)
            shown->move(*opening.at);
        if (opening.size.isValid())
            shown->resize(opening.size.expandedTo(shown->minimumSizeHint()));
        shown->show();
        return;
    }
    const QSize wanted = opening.size.isValid() ? opening.size : shown->sizeHint();
    QRect rect(QPoint(0, 0), wanted.expandedTo(shown->minimumSizeHint()));
    const QRect bounds = areaRect(area);
    if (opening.at)
        rect.moveTopLeft(*opening.at);
    else
        rect.moveCenter(bounds.center());
    shown->setGeometry(keptInside(rect, bounds));
    shown->show();
}

bool opensOutsideFrame(const QWidget *window)
{
    return window->property("outsideFrame").toBool();
}

bool keptBehind(const QMdiSubWindow *frame)
{
    return frame->widget() && frame->widget()->property("keptBehind").toBool();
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

bool boxOrDialogOpen()
{
    if (QApplication::activeModalWidget())
        return true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [](const QWidget *w) { return qobject_cast<const QDialog *>(w) && w->isVisible(); });
}

QList<QMdiSubWindow *> windowsByUse(const QMdiArea *area)
{
    QMdiSubWindow *front = area->activeSubWindow();
    // Oldest first: the last one used ends the list.
    const QList<QMdiSubWindow *> used = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    QList<QMdiSubWindow *> windows;
    if (front && front->isVisible() && front->widget())
        windows << front;
    for (auto it = used.crbegin(); it != used.crend(); ++it) {
        QMdiSubWindow *frame = *it;
        if (frame != front && frame->isVisible() && frame->widget() && !keptBehind(frame))
            windows << frame;
    }
    return windows;
}

void putAway(QMdiSubWindow *frame)
{
    if (QMdiArea *area = frame->mdiArea()) {
        QWidget *focused = QApplication::focusWidget();
        if (area->activeSubWindow() == frame || (focused && frame->isAncestorOf(focused))) {
            // The window used before it, as closing a window brings forward.
            const QList<QMdiSubWindow *> used = area->subWindowList(QMdiArea::ActivationHistoryOrder);
            for (auto it = used.crbegin(); it != used.crend(); ++it) {
                if (*it != frame && (*it)->isVisible()) {
                    area->setActiveSubWindow(*it);
                    break;
                }
            }
        }
        frame->hide();
        area->removeSubWindow(frame);
    } else {
        frame->hide();
    }
    frame->deleteLater();
}

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::registerWindow(const QString &name, WindowFactory factory, const WindowOpening &opening)
{
    m_windows.insert(name.toLower(), {std::move(factory), opening, name});
}

QStringList WindowRegistry::registeredNames() const
{
    QStringList names;
    for (const Registered &registered : m_windows)
        names << registered.name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

WindowOpening WindowRegistry::opening(const QString &name) const
{
    return m_windows.value(name.toLower()).opening;
}

bool WindowRegistry::hasWindow(const QString &name) const
{
    return m_windows.contains(name.toLower());
}

QWidget *WindowRegistry::create(const QString &name) const
{
    const auto it = m_windows.constFind(name.toLower());
    return it == m_windows.constEnd() ? nullptr : it->factory();
}

void WindowRegistry::registerAction(const QString &id, RegisteredAction action)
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
    if (isNew)
        showOpening(shown, frame ? m_host.data() : nullptr, opening(name));
    // A window chosen again comes forward, whatever menu entry, shortcut or
    // button chose it: restored when minimised, above any preview.
    const bool toFront = options.toFront || !isNew;
    if (options.maximized)
        shown->showMaximized();
    else if (shown->isMinimized())
        (shown->windowState() & Qt::WindowMaximized) ? shown->showMaximized() : shown->showNormal();
    else if (shown->isHidden())
        shown->show();
    if (toFront) {
        if (frame && m_host)
            m_host->setActiveSubWindow(frame);
        shown->raise();
        shown->activateWindow();
    }
    selectTab(window, options.tab);
    if (isNew || toFront)
        takeFocus(window, isNew);
    return window;
}

void WindowRegistry::unload(QWidget *window)
{
    if (!window || boxOrDialogOpen())
        return;
    forget(window);
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        putAway(frame);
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
