#include "core/ui/WorkingWindow.h"

#include "core/Rights.h"
#include "core/Session.h"
#include "core/ui/FocusFrame.h"
#include "core/ui/KeyFilters.h"
#include "core/ui/MessageService.h"
#include "core/ui/StrayWheel.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/kit/Errors.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QShortcut>
#include <QTabWidget>
#include <QTextEdit>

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

bool isMultiLine(const QWidget *widget)
{
    return qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QTextEdit *>(widget);
}

// A box whose Enter, left to it, means nothing: the window moves on instead.
bool isEntryBox(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
           || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QCheckBox *>(widget)
           || qobject_cast<const QRadioButton *>(widget);
}

bool isCloseKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_F4 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// Tab and Shift+Tab leave a date box for the next field instead of walking
// its day, month and year (the arrows do that); owned by the box.
class TabLeavesDate : public QObject
{
public:
    explicit TabLeavesDate(QDateTimeEdit *box) : QObject(box) { box->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
            return false;
        if (QWidget *field = nextField(static_cast<QWidget *>(watched), key == Qt::Key_Tab))
            field->setFocus(key == Qt::Key_Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
};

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

namespace {

// Ctrl+F4 closes the working window around the focus whatever box has it: a
// list box, for one, takes Ctrl+F4 as its own and never passes it on to the
// window. Seen by the application before any box. Only a key pressed in the
// working window itself: a message box, a file dialog or any other window of
// its own that a window raised keeps its keys, although its parent is the
// working window.
class CloseKeyFilter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()
            || !isCloseKey(static_cast<QKeyEvent *>(event)))
            return false;
        for (QWidget *w = static_cast<QWidget *>(watched); w; w = w->parentWidget()) {
            if (auto *window = qobject_cast<WorkingWindow *>(w)) {
                event->accept();
                window->closeByUser();
                return true;
            }
            if (w->isWindow())
                break;
        }
        return false;
    }
};

} // namespace

WorkingWindow::WorkingWindow(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    allWindows().append(this);
    static QPointer<CloseKeyFilter> closeKey;
    if (!closeKey) {
        closeKey = new CloseKeyFilter;
        closeKey->setParent(qApp);
        qApp->installEventFilter(closeKey);
    }
    auto shortcut = [this](QKeyCombination keys, auto step) {
        auto *key = new QShortcut(QKeySequence(keys), this);
        key->setContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, this, step);
    };
    showFocusEverywhere();
    ignoreStrayWheel();
    shortcut(Qt::CTRL | Qt::Key_PageDown, [this] { stepTab(true); });
    shortcut(Qt::CTRL | Qt::Key_PageUp, [this] { stepTab(false); });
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
    if (QWidget *chosen = focusWidget(); chosen && chosen != this)
        m_openingFocus = chosen;
    // A multi-line box that its key table leaves alone moves on with Enter too.
    for (QWidget *box : findChildren<QWidget *>()) {
        if (isMultiLine(box) && !box->property(kEnterHandled).toBool())
            attachField(box, {});
        if (auto *date = qobject_cast<QDateTimeEdit *>(box))
            new TabLeavesDate(date);
    }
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

void WorkingWindow::closeByUser()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

void WorkingWindow::stepTab(bool forward)
{
    QTabWidget *tabs = nullptr;
    for (QWidget *w = QApplication::focusWidget(); w && w != this && isAncestorOf(w); w = w->parentWidget()) {
        if (auto *around = qobject_cast<QTabWidget *>(w); around && around->isVisible()) {
            tabs = around;
            break;
        }
    }
    if (!tabs) {
        for (QTabWidget *candidate : findChildren<QTabWidget *>()) {
            if (candidate->isVisible()) {
                tabs = candidate;
                break;
            }
        }
    }
    if (!tabs || tabs->count() < 2)
        return;
    const int count = tabs->count();
    int index = tabs->currentIndex();
    QWidget *focused = QApplication::focusWidget();
    const bool focusOnPage = focused && tabs->currentWidget() && tabs->currentWidget()->isAncestorOf(focused);
    for (int step = 0; step < count; ++step) {
        index = (index + (forward ? 1 : count - 1)) % count;
        if (tabs->isTabEnabled(index) && tabs->isTabVisible(index))
            break;
    }
    tabs->setCurrentIndex(index);
    // The focus was on the page that went: the new page's first field takes
    // it, its text selected for typing over.
    focused = QApplication::focusWidget();
    if (!focusOnPage && focused && focused->isVisible() && isAncestorOf(focused))
        return;
    if (QWidget *page = tabs->currentWidget()) {
        for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
            if (!page->isAncestorOf(w))
                continue;
            if (takesTab(w)) {
                w->setFocus(Qt::TabFocusReason);
                if (auto *edit = qobject_cast<QLineEdit *>(w))
                    edit->selectAll();
                return;
            }
        }
    }
    tabs->tabBar()->setFocus(Qt::TabFocusReason);
}

bool WorkingWindow::event(QEvent *event)
{
    // Ctrl+F4 is the window's own, not the frame's: claimed before any
    // shortcut, it comes back as a key press (CloseKeyFilter).
    if (event->type() == QEvent::ShortcutOverride && isCloseKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void WorkingWindow::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    QWidget *focused = QApplication::focusWidget();
    if (enter && modifiers == Qt::NoModifier && focused && isAncestorOf(focused)) {
        // A focused button: Enter presses it as Space does.
        if (auto *button = qobject_cast<QAbstractButton *>(focused);
            button && !qobject_cast<QCheckBox *>(focused) && button->isEnabled() && !button->isCheckable()) {
            button->click();
            event->accept();
            return;
        }
        // A box that its key table leaves alone: on to the next field.
        if (isEntryBox(focused) && !focused->property(kEnterHandled).toBool()) {
            focusNext(focused);
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool WorkingWindow::focusNextPrevChild(bool next)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused))
        return QWidget::focusNextPrevChild(next);
    if (QWidget *field = nextField(focused, next))
        field->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void WorkingWindow::unload()
{
    if (boxOrDialogOpen())
        return;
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
    // Asked to close while a box or dialog is open (Ctrl+W, a key that
    // reached the frame round the box): the handler that raised the box is
    // still running in this window, or in another.
    if (boxOrDialogOpen()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    lockGate();
    if (isWindow())
        WindowRegistry::instance().forget(this);
}

} // namespace core::ui
