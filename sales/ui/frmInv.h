#pragma once

// The dealer invoice window: one invoice (dealer, date, one grid line per
// stock unit, totals) entered line by line from the keyboard, saved with its
// dealer posting and stock recount, reloaded by number or by stepping, and
// printed with the dealer's ledger.
//
// The invoice on screen is fresh (nothing to save), a new invoice with
// unsaved lines, or a stored invoice (loaded, or saved once), which keeps its
// number through every later save.

#include "core/ui/WorkingWindow.h"

#include <vector>

class QComboBox;
class QGroupBox;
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

namespace sales {
struct InvoiceLine;
}

namespace sales::ui {

class frmInv : public core::ui::WorkingWindow
{
    Q_OBJECT

public:
    explicit frmInv(QWidget *parent = nullptr);

    // Empties every box, ends a pending line change and proposes a new
    // invoice number (the grid is left as it is).
    void ClearAll();
    // Lays the line grid out: titles, widths, 18 rows.
    void SetGrid();
    // Enter in the invoice number box: shows invoice `txtInv`, or a fresh
    // invoice when no invoice has that number.
    void showTypedInvoice();

    // The lines of the grid, rows 1 to NextRow - 1.
    std::vector<InvoiceLine> lines() const;
    int nextRow() const { return NextRow; }
    bool isSaved() const { return Saved; }
    bool isStoredInvoice() const { return Loaded; }
    const std::vector<int> &removedUnits() const { return removed; }

protected:
    void Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadInvoice(int invno);
    void ComputeInvoiceTotal();
    void ComputeBalance();
    void ComputeLineAmount();
    void setPreviousBalance(double balance);
    void setStates(bool saved, bool loaded);
    void stepInvoice(bool up);

    void lookUpDealer();
    void takeDealer(int did, const QString &name);
    void pickDealer();
    void closeDealerList();

    void unitChanged();
    void chassisChanged();
    void unitEnter();
    void pickUnit();
    void closeUnitList();
    void takeUnit(int pdid);
    void enterModel();
    void enterChassis();
    void completeLine();
    void reEditLine(int row);
    void removeLine(int row);

    void Save();
    void Print();
    void dealerReport();
    void newInvoice();

    // Header and totals
    QLineEdit *Text1, *Text2, *txtInv, *Text12, *Text16, *Text17;
    core::ui::kit::DateBox *DTP;
    QLabel *Label1;
    QPushButton *Command1, *Command8, *Command9, *Command3, *Command7;
    core::FlexGrid *DG1;
    QGroupBox *Frame2;
    core::FlexGrid *DG;
    QStatusBar *SB;
    QTimer *Timer1;
    // Line boxes
    QLineEdit *Text11, *Text3, *Text4, *Text6, *Text7, *Text9, *Text5, *Text8, *Text13, *Text14, *Text15, *Text10;
    QComboBox *Combo1;
    QGroupBox *Frame4;
    QLineEdit *Text18;
    core::FlexGrid *DGp2;

    int NextRow = 1;
    bool RowEdit = false;
    int EditRow = 0;
    bool Saved = true;
    bool Loaded = false;
    int CurrentInvNo = 0;
    double previousBalance = 0; // what Label1 shows
    bool picking = false;       // a unit is being taken from the list
    std::vector<int> removed;   // units taken off the invoice since it was cleared
};

} // namespace sales::ui
