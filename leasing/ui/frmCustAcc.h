#pragma once

// The customer voucher window: one voucher number and date, one grid line per
// customer typed into the user's scratch rows, saved to the customer ledger
// through leasing::saveVoucher; prints a customer's ledger (AccDetail).

#include "core/ui/WorkingWindow.h"
#include "leasing/Vouchers.h"

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core {
class FlexGrid;
}

namespace core::ui::kit {
class DateBox;
class EditGrid;
}

namespace leasing::ui {

class frmCustAcc : public core::ui::WorkingWindow
{
    Q_OBJECT
public:
    explicit frmCustAcc(QWidget *parent = nullptr);

    // Starts a new voucher: the user's scratch rows on this computer made anew.
    void ClearAll();
    void Save();
    void printLedger();

    int voucherNumber() const { return m_entry; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void Load() override;

private:
    ScratchOwner owner() const;
    void cellEdited(int row, int col);
    // Enter in the voucher grid: on to the next cell to type, the line
    // completed from Received.
    void gridEnter();
    void completeShownLines();
    // The F1 customer list for the line m_listLine.
    void fillCustomerList();
    void closeCustomerList();
    void pickCustomer();
    int m_listLine = -1;
    QGroupBox *Frame2 = nullptr;
    QLineEdit *Text4 = nullptr;
    core::FlexGrid *DGp2 = nullptr;
    void showLines();
    void showTotals();

    std::vector<VoucherLine> m_lines;
    int m_entry = 0; // the number the voucher was saved under; 0 before its first save
    bool m_linesTyped = false; // lines typed since the voucher was cleared or saved

    QLabel *LbDate = nullptr, *LbTime = nullptr, *Label1 = nullptr, *Label2 = nullptr;
    core::ui::kit::DateBox *DT = nullptr;
    QLineEdit *Text1 = nullptr;
    core::ui::kit::EditGrid *DG1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr;
};

} // namespace leasing::ui
