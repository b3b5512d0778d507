#pragma once

// The login window: opens the database at its Load, checks a user name and
// password, and on success loads the user's rights, unlocks the frame's menus,
// seeds the business information and shows the dashboard.

#include "core/Login.h"
#include "core/ui/WorkingWindow.h"

#include <optional>

class QLabel;
class QMdiSubWindow;
class QLineEdit;
class QPushButton;
class QTimer;
class QFrame;

namespace core::ui {

class frmLogin : public WorkingWindow
{
    Q_OBJECT
public:
    explicit frmLogin(QWidget *parent = nullptr);

    // The frame's six menus: off and on.
    void Disb();
    void ActMenu();

    // The Login action ("&Login", or Enter in the password box).
    void Login();

protected:
    void Load() override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The typed name and password, checked; a refusal is shown and undone.
    std::optional<LoginMatch> CheckLogin();
    // A refused or unfinished attempt: nobody logged in, the menus locked,
    // the password box ready for the next try.
    void refuseAttempt();
    // The login window in front or behind (the frame's active window).
    void followActivation(QMdiSubWindow *active);
    void tick();

    QLineEdit *Text2 = nullptr;
    QLineEdit *Text3 = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *LbDate = nullptr;
    QLabel *LbTime = nullptr;
    QTimer *Timer1 = nullptr;
};

} // namespace core::ui
