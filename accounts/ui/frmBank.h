#pragma once

// The bank window: banks added and removed, deposits and withdrawals entered,
// changed and deleted with each bank's register and current balance, and the
// bank statement for a period.

#include "core/Records.h"
#include "core/ui/WorkingWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace core {
class FlexGrid;
}
namespace core::ui::kit {
class DateBox;
}

namespace accounts::ui {

class frmBank : public core::ui::WorkingWindow
{
    Q_OBJECT

public:
    explicit frmBank(QWidget *parent = nullptr);

    void ClearAll();
    // Fills the deposit and withdrawal registers of `bid` and its balance.
    void BankLdg(int bid);
    int currentBank() const { return CurrentBID; }

protected:
    void Load() override;

private:
    // One of the twin deposit and withdrawal tabs.
    struct MovementTab
    {
        QComboBox *bankList;
        QLabel *bankCaption, *token, *balance;
        QLineEdit *serial, *details, *amount;
        core::ui::kit::DateBox *date;
        core::FlexGrid *grid;
        QPushButton *save, *remove, *clear;
        core::KeySeen serialSeen; // the serial proposed, or the entry called up
    };

    QWidget *buildBankTab();
    QWidget *buildMovementTab(MovementTab &tab, bool deposit);
    QWidget *buildReportTab();
    void tabChanged(int index);
    void FillBankGrid();
    void saveBank();
    void deleteBank();
    void pickBank(MovementTab &tab);
    void callUpMovement(MovementTab &tab);
    void saveMovement(MovementTab &tab, bool deposit);
    void deleteMovement(MovementTab &tab);
    void listStatement();
    void printStatement();
    int statementBank() const;

    QTabWidget *SST;
    QLineEdit *Text1, *Text2, *Text3, *Text4;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command12, *Command13;
    core::FlexGrid *GRDS, *MSR;
    MovementTab depositTab{}, withdrawalTab{};
    QComboBox *Combo3;
    core::ui::kit::DateBox *DT1, *DT2;
    QRadioButton *Option1, *Option2, *Option3;
    int CurrentBID = 0;
    core::KeySeen bankSeen; // the code proposed, or the bank called up
};

} // namespace accounts::ui
