#include "core/ui/frmMD.h"

#include "core/FrameCommands.h"
#include "core/Session.h"
#include "core/Startup.h"
#include "core/ui/EndProgram.h"
#include "core/ui/MessageService.h"
#include "core/ui/Pictures.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/WorkingWindow.h"
#include "core/ui/kit/Errors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QUrl>

namespace core::ui {

namespace {
frmMD *g_frame = nullptr;

// The frame's area. Ctrl+Tab and Ctrl+Shift+Tab switch its windows in the
// order they were used (windowsByUse): Ctrl+Tab once brings forward the
// window used before the one in front, and each further Tab while Ctrl is
// held the one used before that. The login window kept behind is never
// brought forward so. Qt's own switching, which Qt's area takes from any
// widget inside it, never runs: it also brought the login window forward,
// and it keeps the place of the window it would switch to while windows come
// and go. Keys switch windows only from the frame's own widgets, and never
// while a message box or dialog is open: a key pressed in a box stays in the
// box. Nor does any window of the area close while one is open (the window
// frames' own Ctrl+W and Ctrl+F4 reach them from a box): the handler that
// raised the box may be the window's own.
class FrameArea : public QMdiArea
{
public:
    using QMdiArea::QMdiArea;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == window()
                && !boxOrDialogOpen() && switchWindows(static_cast<QKeyEvent *>(event)))
                return true;
            return QObject::eventFilter(watched, event);
        }
        if (event->type() == QEvent::Close && qobject_cast<QMdiSubWindow *>(watched) && boxOrDialogOpen()) {
            event->ignore();
            return true;
        }
        return QMdiArea::eventFilter(watched, event);
    }

private:
    // True when `key` is Ctrl+Tab or Ctrl+Shift+Tab (switched on its press).
    bool switchWindows(const QKeyEvent *key)
    {
        const bool press = key->type() == QEvent::KeyPress;
        if (key->key() == Qt::Key_Control) {
            // Ctrl let go: the next Ctrl+Tab starts again from the window in front.
            if (!press)
                m_round.clear();
            return false;
        }
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            || !(key->modifiers() & Qt::ControlModifier))
            return false;
        if (press)
            step(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier) ? 1 : -1);
        return true;
    }

    void step(int direction)
    {
        QMdiSubWindow *front = activeSubWindow();
        if (m_round.isEmpty() || m_at < 0 || m_at >= m_round.size() || m_round.at(m_at) != front) {
            m_round.clear();
            for (QMdiSubWindow *frame : windowsByUse(this))
                m_round << frame;
            m_at = front ? int(m_round.indexOf(front)) : -1;
        }
        const int count = int(m_round.size());
        for (int tries = 0; tries < count; ++tries) {
            m_at = m_at < 0 ? (direction > 0 ? 0 : count - 1) : (m_at + direction + count) % count;
            QMdiSubWindow *next = m_round.at(m_at);
            // A window closed or put away since the round began is passed over.
            if (next && next != front && next->isVisible() && next->mdiArea() == this) {
                setActiveSubWindow(next);
                return;
            }
        }
    }

    QList<QPointer<QMdiSubWindow>> m_round; // the windows of this Ctrl+Tab round, by use
    int m_at = -1;                          // the one in front among them
};

} // namespace

namespace {
const QString kFrameCaption = QStringLiteral("Lease Management");
}

frmMD::frmMD(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMD"));
    setWindowTitle(kFrameCaption);
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(pictureIcon(Picture::Logo, 32));
    setWindowIcon(QApplication::windowIcon());
    resize(1200, 800);

    m_area = new FrameArea(this);
    m_area->setObjectName(QStringLiteral("MDIArea"));
    m_area->setBackground(QColor(0x9a, 0xa8, 0xb8));
    // A maximized dashboard does not maximize every window opened over it.
    m_area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // Closing a window returns to the one used before it (the dashboard after
    // a window opened from it). The login window kept behind comes forward
    // only when the user brings it forward: its boxes take no focus from the
    // Tab order while another window is active (frmLogin).
    m_area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_area);
    // The window in front names the frame, whether it fills the area or not.
    connect(m_area, &QMdiArea::subWindowActivated, this, &frmMD::nameFrame);

    buildMenus();
    g_frame = this;
    WindowRegistry::instance().setHost(m_area);
    // Sees the keys of every box in the frame first (menu shortcuts).
    qApp->installEventFilter(this);
}

frmMD::~frmMD()
{
    // The area's windows go with the frame's base: none names it any more.
    disconnect(m_area, &QMdiArea::subWindowActivated, this, &frmMD::nameFrame);
    if (g_frame == this)
        g_frame = nullptr;
    if (WindowRegistry::instance().host() == m_area)
        WindowRegistry::instance().setHost(nullptr);
}

frmMD *frmMD::current()
{
    return g_frame;
}

void frmMD::buildMenus()
{
    for (const TopMenu &top : topMenus()) {
        QMenu *menu = menuBar()->addMenu(top.caption);
        menu->setObjectName(top.name);
        menu->menuAction()->setObjectName(top.name);
        m_menus.insert(top.name, menu);
    }
    for (const MenuEntry &entry : menuEntries()) {
        QMenu *menu = m_menus.value(entry.menu);
        Q_ASSERT(menu);
        m_topMenuOf.insert(entry.name, m_topMenuOf.value(entry.menu, entry.menu));
        if (entry.route == MenuRoute::Separator) {
            menu->addSeparator();
            continue;
        }
        if (entry.route == MenuRoute::Submenu) {
            QMenu *submenu = menu->addMenu(entry.caption);
            submenu->setObjectName(entry.name);
            submenu->menuAction()->setObjectName(entry.name);
            m_menus.insert(entry.name, submenu);
            continue;
        }
        QAction *action = menu->addAction(entry.caption);
        action->setObjectName(entry.name);
        if (!entry.shortcut.isEmpty())
            action->setShortcut(QKeySequence(entry.shortcut));
        action->setVisible(!entry.hidden);
        m_entries.insert(entry.name, action);
        connect(action, &QAction::triggered, this, [this, entry] { entryTriggered(entry); });
    }
    refreshEntries();
}

void frmMD::refreshEntries()
{
    const WindowRegistry &registry = WindowRegistry::instance();
    for (const MenuEntry &entry : menuEntries()) {
        QAction *action = m_entries.value(entry.name);
        if (!action)
            continue;
        bool usable = !entry.disabled && !entry.hidden;
        if (entry.route == MenuRoute::Window)
            usable = usable && registry.hasWindow(entry.target);
        else if (entry.route == MenuRoute::Action)
            usable = usable && registry.hasAction(entry.target);
        else if (entry.route == MenuRoute::Nothing)
            usable = false;
        action->setEnabled(usable);
    }
}

void frmMD::setMenusEnabled(bool enabled)
{
    for (const TopMenu &top : topMenus()) {
        if (top.lockedUntilLogin)
            m_menus.value(top.name)->menuAction()->setEnabled(enabled);
    }
}

bool frmMD::start()
{
    Load();
    // Without a window manager "maximized" means nothing: cover the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    WindowRegistry::instance().open(QStringLiteral("frmLogin"), {.toFront = true});
    return session().Cnn.isOpen();
}

void frmMD::Load()
{
    setMenusEnabled(false);
    refreshEntries();
    // Shown by the login window's Load, with its own, in one message.
    session().startProblems = loadFrameState(session());
}

void frmMD::entryTriggered(const MenuEntry &entry)
{
    // A shortcut does not reach past a menu that is still locked.
    const QMenu *top = m_menus.value(m_topMenuOf.value(entry.name));
    if (top && !top->menuAction()->isEnabled())
        return;
    if (entry.guarded && !session().Cnn.isOpen())
        return;
    kit::attempt([&] {
        switch (entry.route) {
        case MenuRoute::Window:
            WindowRegistry::instance().open(entry.target, {.toFront = entry.toFront, .tab = entry.tab});
            break;
        case MenuRoute::Action:
            WindowRegistry::instance().runAction(entry.target);
            break;
        case MenuRoute::Command:
            runCommand(entry.target);
            break;
        default:
            break;
        }
    });
}

void frmMD::runCommand(const QString &command)
{
    if (command == FrameCommand::MainMenu)
        MainMenu();
    else if (command == FrameCommand::Calculator)
        Calculator();
    else if (command == FrameCommand::Exit)
        endProgram();
    else if (command == FrameCommand::WebPage)
        WebPage();
    else if (command == FrameCommand::DatabaseUpdate)
        DatabaseUpdate();
}

void frmMD::CloseAllForms()
{
    if (boxOrDialogOpen())
        return;
    const QStringList keep = {QStringLiteral("frmMain")};
    WindowRegistry::instance().unloadAllExcept(keep);
    // Windows opened by other means than the registry go too.
    for (WorkingWindow *window : WorkingWindow::loadedWindows()) {
        if (!keep.contains(window->objectName(), Qt::CaseInsensitive)
            && WindowRegistry::instance().loaded(window->objectName()) != window)
            WindowRegistry::instance().unload(window);
    }
    // So do the frame's other children, the report previews among them.
    for (QMdiSubWindow *sub : m_area->subWindowList()) {
        if (sub->widget() && keep.contains(sub->widget()->objectName(), Qt::CaseInsensitive))
            continue;
        putAway(sub);
    }
}

void frmMD::MainMenu()
{
    CloseAllForms();
    WindowRegistry::instance().open(QStringLiteral("frmMain"), {.toFront = true, .maximized = true});
}

void frmMD::Calculator()
{
    const QString program = findCalculator();
    if (program.isEmpty() || !QProcess::startDetached(program, {}))
        MsgBox(QStringLiteral("Calculater missing"), vbExclamation, QStringLiteral("Calculater Missing"));
}

void frmMD::WebPage()
{
    QDesktopServices::openUrl(QUrl(m_entries.value(QStringLiteral("mnuWeb"))->text()));
}

void frmMD::DatabaseUpdate()
{
    if (core::DatabaseUpdate(session().Cnn) == DatabaseUpdateResult::ColumnExisted)
        MsgBox(QStringLiteral("The database is already up to date: table Lease has the column GID2. "
                              "Empty second guarantors were set to 0."),
               vbInformation, QStringLiteral("Database Update"));
}

bool frmMD::isMenuShortcut(const QKeySequence &keys) const
{
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
        const QAction *action = it.value();
        if (action->shortcut() != keys || !action->isEnabled())
            continue;
        const QMenu *top = m_menus.value(m_topMenuOf.value(it.key()));
        return !top || top->menuAction()->isEnabled();
    }
    return false;
}

void frmMD::nameFrame()
{
    // The area's current window stays current while a message box is open
    // (the area is not active then), so the caption does not flicker.
    if (!m_area)
        return; // the frame is being made
    QMdiSubWindow *front = m_area->currentSubWindow();
    // The menu bar's window buttons are those of the window in front, when it
    // fills the area. Qt leaves them with a window that fills the area while
    // another comes in front of it, and hands them, when that one goes, to
    // another such window behind (the login window kept behind then owned
    // the close box and named the frame): a window behind keeps none.
    for (QMdiSubWindow *frame : m_area->subWindowList()) {
        if (frame == front)
            continue;
        for (const auto &[corner, held] : {std::pair{Qt::TopRightCorner, frame->maximizedButtonsWidget()},
                                           std::pair{Qt::TopLeftCorner, frame->maximizedSystemMenuIconWidget()}}) {
            if (held && menuBar()->cornerWidget(corner) == held) {
                menuBar()->setCornerWidget(nullptr, corner);
                held->hide();
            }
        }
    }
    QString title = kFrameCaption;
    if (front && front->isVisible() && front->widget())
        title += QStringLiteral(" - [%1]").arg(front->widget()->windowTitle());
    if (windowTitle() == title)
        return;
    m_naming = true;
    setWindowTitle(title);
    m_naming = false;
}

void frmMD::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // A window that fills the area puts its own name in the frame's caption
    // when it is shown or put away, also while another window is in front
    // (a dashboard closed by the menu bar's close box named the login window
    // kept behind): the caption goes back to the window in front, at once
    // and again once control is back in the loop (Qt may set it more than
    // once while a window is put away).
    if (event->type() != QEvent::WindowTitleChange || m_naming)
        return;
    nameFrame();
    if (!m_namingQueued) {
        m_namingQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_namingQueued = false;
                nameFrame();
            },
            Qt::QueuedConnection);
    }
}

bool frmMD::eventFilter(QObject *watched, QEvent *event)
{
    // A window that fills the area, made active, names the frame after the
    // caption it finds then: the caption is the frame's own at that moment.
    if (event->type() == QEvent::ChildAdded && m_area && watched == m_area->viewport()) {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(static_cast<QChildEvent *>(event)->child()))
            connect(frame, &QMdiSubWindow::aboutToActivate, this, [this] {
                m_naming = true;
                setWindowTitle(kFrameCaption);
                m_naming = false;
            });
    }
    // A text box claims some Ctrl keys for itself (Ctrl+A selects all, Ctrl+E
    // goes to the end of the line, Ctrl+K deletes to it). A usable menu
    // entry's shortcut wins: the box is told the keys are not its own, and
    // the shortcut fires instead.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & Qt::ControlModifier) && isMenuShortcut(QKeySequence(key->keyCombination()))) {
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMD::closeEvent(QCloseEvent *event)
{
    event->accept();
    endProgram();
}

} // namespace core::ui
