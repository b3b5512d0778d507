#pragma once

// The purchase window: one purchase card (header, one grid line per stock
// unit, totals) entered line by line from the keyboard, saved with its
// supplier posting, reloaded by number or by stepping, and printed.
//
// The card on screen is in one of three states: fresh (nothing to save),
// a new card with unsaved lines, or a stored card (loaded, or saved once),
// which keeps its number and its units' numbers through every later save.

#include "core/ui/WorkingWindow.h"

#include <QDate>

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

namespace purchasing {
struct CardLine;
}

namespace purchasing::ui {

class frmPurch : public core::ui::WorkingWindow
{
    Q_OBJECT

public:
    explicit frmPurch(QWidget *parent = nullptr);

    // Empties every box and proposes a new card number (the grid is left as it is).
    void ClearAll();
    // Lays the line grid out: titles, widths, 18 rows.
    void SetGrid();
    // Enter in the card number box: shows card `txtInv` for editing, or a
    // fresh card when no card has that number. The purchase view calls it.
    void showTypedCard();
    // The purchase view's Edit: card `crd` into the number box, then as Enter.
    void showCard(int crd);

    // The lines of the grid, rows 1 to NextRow - 1.
    std::vector<CardLine> lines() const;
    int nextRow() const { return NextRow; }
    bool isStoredCard() const { return Loaded; }

protected:
    void Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadPurchase(int crd);
    void ComputeInvoiceTotal();
    void ComputeBalance();
    void ComputeLineAmount();
    void setPreviousBalance(double balance);
    void stepCard(bool up);

    void lookUpSupplier();
    void takeSupplier(int sid, const QString &name);
    void pickSupplier();
    void closeSupplierList();

    void productChanged();
    void productEnter();
    void pickProduct();
    void proposeFor(int pid, const QString &name, const QString &cc, const QString &color);
    void completeLine();
    void reEditLine(int row);
    void removeLine(int row);

    void Save();
    void Print();
    void supplierReport();
    void newCard();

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
    core::FlexGrid *DGp2;

    int NextRow = 1;
    bool RowEdit = false;
    int EditRow = 0;
    bool Saved = true;
    bool Loaded = false;
    int CurrentCRD = 0;
    int supplierSid = 0;        // the supplier confirmed by the last lookup, pick or load
    double previousBalance = 0; // what Label1 shows
    bool picking = false;       // a product is being taken from the list

    void showLoaded(bool loaded);
};

} // namespace purchasing::ui
