#pragma once

// The frame's menu bar as data: the seven top-level menus and every entry,
// in their order on the bar. frmMD builds its menus from these tables and
// routes each entry by its target: a window name (opened through
// WindowRegistry), an action id (run through WindowRegistry; the menu
// reports), or one of the frame's own commands.

#include <QString>

#include <vector>

namespace core::ui {

struct TopMenu
{
    QString name;    // object name, e.g. "mnuMain"
    QString caption;
    bool lockedUntilLogin = true; // disabled from the frame's start until a successful login
};

enum class MenuRoute {
    Window,    // open `target` (a window name)
    Action,    // run the registered action `target`
    Command,   // one of the frame's commands (FrameCommand ids below)
    Submenu,   // a submenu; its entries name it as their menu
    Separator,
    Nothing,   // an entry with no action
};

// The frame's own commands.
namespace FrameCommand {
inline const QString MainMenu = QStringLiteral("mainMenu");
inline const QString Calculator = QStringLiteral("calculator");
inline const QString Exit = QStringLiteral("exit");
inline const QString WebPage = QStringLiteral("webPage");
inline const QString DatabaseUpdate = QStringLiteral("databaseUpdate");
} // namespace FrameCommand

struct MenuEntry
{
    QString menu;     // the top-level menu or submenu it sits in
    QString name;     // object name of the entry (empty for a separator)
    QString caption;
    QString shortcut; // e.g. "Ctrl+M"
    MenuRoute route = MenuRoute::Nothing;
    QString target;   // window name, action id or frame command
    bool toFront = false;
    int tab = -1;     // tab of the window's tab control "SST" to select
    bool guarded = false;  // does nothing unless the database connection is open
    bool hidden = false;
    bool disabled = false; // disabled for good
};

// The maker's web page, the caption of "mnuWeb".
QString makerWebAddress();

const std::vector<TopMenu> &topMenus();
const std::vector<MenuEntry> &menuEntries();

} // namespace core::ui
