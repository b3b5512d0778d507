#include "core/ui/WorkingWindow.h"

#include "core/Rights.h"
#include "core/Session.h"
#include "core/ui/MessageService.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/kit/Errors.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QHash>
#include <QSet>
#include <QTabWidget>

#include <exception>

namespace core::ui {

namespace {

QList<WorkingWindow *> &allWindows()
{
    static QList<WorkingWindow *> windows;
    return windows;
}

QWidget *findControl(QWidget *window, const QString &name)
{
    if (window->objectName() == name)
        return window;
    return window->findChild<QWidget *>(name);
}

void setEditable(QWidget *control, bool editable)
{
    auto *view = qobject_cast<QAbstractItemView *>(control);
    if (!view)
        return;
    // Remember the grid's own triggers the first time, to give them back.
    const char *saved = "rightsEditTriggers";
    if (!view->property(saved).isValid())
        view->setProperty(saved, int(view->editTriggers()));
    view->setEditTriggers(editable ? QAbstractItemView::EditTriggers(view->property(saved).toInt())
                                   : QAbstractItemView::NoEditTriggers);
}

// The rights table on the controls of `window`, each rule ANDed with the
// control's own state; then the states of the controls the table does not
// govern.
void applyRightsAndStates(QWidget *window, const QHash<const QWidget *, bool> &states)
{
    const RightsFlags &flags = core::session().rights;
    QSet<const QWidget *> governed;
    for (const RightsRule &rule : rightsFor(window->objectName())) {
        QWidget *control = findControl(window, rule.control);
        if (!control)
            continue;
        const bool allowed = rightsAllow(rule, flags) && states.value(control, true);
        if (rule.effect == RightsEffect::Editable)
            setEditable(control, allowed);
        else
            control->setEnabled(allowed);
        governed.insert(control);
    }
    for (auto it = states.constBegin(); it != states.constEnd(); ++it) {
        if (!governed.contains(it.key()))
            const_cast<QWidget *>(it.key())->setEnabled(it.value());
    }
}

} // namespace

void applyRights(QWidget *window)
{
    applyRightsAndStates(window, {});
}

QStringList missingRightsControls(QWidget *window)
{
    QStringList missing;
    for (const RightsRule &rule : rightsFor(window->objectName())) {
        if (!findControl(window, rule.control))
            missing << rule.control;
    }
    return missing;
}

WorkingWindow::WorkingWindow(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    allWindows().append(this);
}

WorkingWindow::~WorkingWindow()
{
    allWindows().removeAll(this);
    WindowRegistry::instance().forget(this);
}

void WorkingWindow::ensureLoaded()
{
    if (m_loaded || m_loading)
        return;
    m_loading = true;
    // Any error (a database error, a conversion that overflowed) is shown;
    // the window still ends loaded, in the frame and with its rights.
    kit::attempt([this] { Load(); }, this);
    m_loading = false;
    m_loaded = true;
    applyRights();
}

void WorkingWindow::applyRights()
{
    QHash<const QWidget *, bool> states;
    for (const auto &state : m_controlStates) {
        if (state.first)
            states.insert(state.first, state.second);
    }
    applyRightsAndStates(this, states);
}

void WorkingWindow::setControlState(QWidget *control, bool usable)
{
    Q_ASSERT(control && isAncestorOf(control));
    m_controlStates.removeIf([control](const auto &state) { return !state.first || state.first == control; });
    m_controlStates.append({control, usable});
    applyRights();
}

bool WorkingWindow::controlState(const QWidget *control) const
{
    for (const auto &state : m_controlStates) {
        if (state.first == control)
            return state.second;
    }
    return true;
}

void WorkingWindow::selectTab(int index)
{
    if (auto *tabs = findChild<QTabWidget *>(QStringLiteral("SST")))
        tabs->setCurrentIndex(index);
}

void WorkingWindow::unload()
{
    lockGate();
    WindowRegistry &registry = WindowRegistry::instance();
    registry.unload(this);
}

QList<WorkingWindow *> WorkingWindow::loadedWindows()
{
    QList<WorkingWindow *> loaded;
    for (WorkingWindow *window : allWindows()) {
        if (window->isLoaded())
            loaded << window;
    }
    return loaded;
}

void WorkingWindow::reapplyRightsToLoadedWindows()
{
    for (WorkingWindow *window : loadedWindows())
        window->applyRights();
}

void WorkingWindow::lockGatesOfLoadedWindows()
{
    for (WorkingWindow *window : loadedWindows())
        window->lockGate();
}

void WorkingWindow::showEvent(QShowEvent *event)
{
    ensureLoaded();
    QWidget::showEvent(event);
}

void WorkingWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    lockGate();
    if (isWindow())
        WindowRegistry::instance().forget(this);
}

} // namespace core::ui
