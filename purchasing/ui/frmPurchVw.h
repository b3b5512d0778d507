#pragma once

// The purchase view: one stored purchase card at a time, from the newest,
// with each unit's stock flag as stored. Stepping with Up and Down, Print,
// and Edit handing the card to the purchase window. Writes nothing.

#include "core/ui/WorkingWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTimer;

namespace core {
class FlexGrid;
}
namespace core::ui::kit {
class DateBox;
}

namespace purchasing::ui {

class frmPurchVw : public core::ui::WorkingWindow
{
    Q_OBJECT

public:
    explicit frmPurchVw(QWidget *parent = nullptr);

    // Empties the boxes and proposes the newest card's number (the grid is left as it is).
    void ClearAll();
    // Lays the grid out: titles, widths, 18 rows.
    void SetGrid();
    // Enter in the card number box: shows that card, or a cleared window.
    void showTypedCard();

protected:
    void Load() override;

private:
    void LoadPurchase(int crd);
    void showCardNumber(int crd);
    void ComputeViewBalance();
    void stepCard(bool up);
    void Edit();
    void Print();

    QLineEdit *txtInv, *Text1, *Text2, *Text12, *Text14, *Text16;
    core::ui::kit::DateBox *DTP;
    QLabel *Label1;
    core::FlexGrid *DG1;
    QPushButton *Command8, *Command9, *Command10;
    QStatusBar *SB;
    QTimer *Timer1;

    int NextRow = 1;
    int shownCard = 0; // the card on screen; 0 when the window is cleared
};

} // namespace purchasing::ui
