#pragma once

// The login window: opens the database at its Load, checks a user name and
// password, and on success loads the user's rights, unlocks the frame's menus,
// seeds the business information and shows the dashboard.

#include "core/ui/WorkingWindow.h"

class QLabel;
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

    // The frame's six menus: off, on, and on followed by the business-information seed.
    void Disb();
    void ActMenu();
    void Enb();

    // The Login action ("&Login", or Enter in the password box).
    void Login();

protected:
    void Load() override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool CheckLogin();
    void tick();

    QLineEdit *Text2 = nullptr;
    QLineEdit *Text3 = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *LbDate = nullptr;
    QLabel *LbTime = nullptr;
    QTimer *Timer1 = nullptr;
};

} // namespace core::ui
