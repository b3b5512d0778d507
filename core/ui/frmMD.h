#pragma once

// The frame: the program's outer window with the menu bar and the MDI area in
// which every working window opens. Its menus are built from FrameMenus.h.

#include "core/ui/FrameMenus.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QKeySequence;
class QMdiArea;
class QMenu;

namespace core::ui {

class frmMD : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMD(QWidget *parent = nullptr);
    ~frmMD() override;

    // The frame of the run (nullptr before it exists).
    static frmMD *current();

    // Start-up: the frame's Load (settings folder into the session, the six
    // menus locked), then the login window, whose Load opens the database.
    // False when the database could not be opened: the program must not go on.
    bool start();

    // Enables or disables the six menus a login unlocks.
    void setMenusEnabled(bool enabled);
    // Entries whose window or action is not registered are disabled.
    void refreshEntries();
    // Unloads every window but the dashboard (the login window too) and
    // closes every other child of the frame, report previews included.
    void CloseAllForms();
    // "Main Menu": CloseAllForms, then the dashboard in front, maximized.
    void MainMenu();

    QMdiArea *mdiArea() const { return m_area; }

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The caption: "Lease Management - [the window in front]".
    void nameFrame();
    void Load();
    void buildMenus();
    void entryTriggered(const MenuEntry &entry);
    void runCommand(const QString &command);
    void Calculator();
    void WebPage();
    void DatabaseUpdate();
    // True when `keys` are the shortcut of an entry that can be chosen now.
    bool isMenuShortcut(const QKeySequence &keys) const;

    QMdiArea *m_area = nullptr;
    bool m_naming = false;       // nameFrame is setting the caption
    bool m_namingQueued = false; // nameFrame is due once control is back in the loop
    QHash<QString, QMenu *> m_menus;      // top-level menus and submenus by name
    QHash<QString, QString> m_topMenuOf;  // entry or submenu name -> its top-level menu
    QHash<QString, QAction *> m_entries;  // entry name -> action
};

} // namespace core::ui
