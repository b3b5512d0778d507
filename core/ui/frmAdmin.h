#pragma once

// "Administrator": users, their rights and the administrator's own login,
// behind the administrator password. What a save writes lives in core/Admin.h.

#include "core/Records.h"
#include "core/Rights.h"
#include "core/ui/WorkingWindow.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace core {
class FlexGrid;
namespace ui::kit {
class TypedKey;
}
}

namespace core::ui {

class PausedCheck;

class frmAdmin : public WorkingWindow
{
    Q_OBJECT

public:
    explicit frmAdmin(QWidget *parent = nullptr);

    // Empties every box and proposes the next user number.
    void ClearAll();
    void CLRCheck();
    // Shows the stored rights of user `uid` in the 21 boxes.
    void USRLoad(int uid);
    void lockGate() override;

protected:
    void Load() override;

private:
    void checkPassword();
    void saveUser();
    void deleteUser();
    void pickUser(int row);
    void changeAdminLogin();
    void clearAdminLogin();
    void tabChanged(int index);
    void userChosen();
    void saveRights();
    void refillUsers(const QString &passwordHeader);
    RightsFlags checkedRights() const;

    QGroupBox *Frame2;
    QLineEdit *Text1;
    QPushButton *Command1;
    QPushButton *Command2;
    QTabWidget *SST;
    QLineEdit *Text2;
    QLineEdit *Text3;
    QLineEdit *Text4;
    QPushButton *Command3;
    QPushButton *Command4;
    QPushButton *Command5;
    core::FlexGrid *GRD;
    QLineEdit *Text7;
    QLineEdit *Text8;
    QLineEdit *Text9;
    QPushButton *Command6;
    QPushButton *Command7;
    QComboBox *Combo1;
    QLabel *Label7;
    std::array<QCheckBox *, RightCount> Check{};
    QPushButton *Command8;

    // A loaded user's password box starts empty; only a box typed in (or
    // deliberately emptied) replaces the stored password.
    bool m_passwordTyped = false;
    // The user number last proposed, picked, saved or deleted, and whether a
    // user was stored under it then.
    KeySeen m_seen;
    kit::TypedKey *m_typed = nullptr; // looks up a number typed in Text2
    PausedCheck *m_pause;
};

} // namespace core::ui
