#pragma once

// "Settings": key codes of typed keys, and a console that runs one typed SQL
// statement or lists its rows in the list window. The console can change
// every table, so it stays hidden until the administrator password is given.

#include "core/ui/WorkingWindow.h"

class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace core::ui {

// The key number of a pressed key, as the keyboard numbers it: the same for
// a capital and a small letter (65 for A and a), and given for keys that type
// nothing (16 Shift, 37 Left); 0 for a key it does not know.
int keyCodeOf(const QKeyEvent *event);

class PausedCheck;

class frmSetting : public WorkingWindow
{
    Q_OBJECT

public:
    explicit frmSetting(QWidget *parent = nullptr);

    // Empties every text box of the window.
    void ClearAll();
    void lockGate() override;

protected:
    void Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkPassword();
    void execute();
    void showInGrid();

    QLineEdit *Text1;
    QLineEdit *Text2;
    QLineEdit *Text3;
    QLineEdit *Text4;
    QLineEdit *Text5;
    QGroupBox *m_gate;
    QLineEdit *m_password;
    QGroupBox *m_console;
    PausedCheck *m_pause;
};

} // namespace core::ui
