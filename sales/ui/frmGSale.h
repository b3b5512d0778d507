#pragma once

// The general sale window: one stock unit sold for cash to a walk-in buyer.
// The buyer is typed on the invoice; the unit is typed or picked from the
// units in stock. Stored invoices are stepped through or found by the
// buyer's name, saved again (buyer, date, amount, paper delivery) and printed.

#include "core/Records.h"
#include "core/ui/WorkingWindow.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace core {
class FlexGrid;
}
namespace core::ui::kit {
class DateBox;
}
namespace sales {
struct UnitRow;
}

namespace sales::ui {

class frmGSale : public core::ui::WorkingWindow
{
    Q_OBJECT

public:
    explicit frmGSale(QWidget *parent = nullptr);

    // A fresh invoice under the next free numbers; the unit number box keeps
    // its text, the unit's other boxes are emptied.
    void ClearAll();
    // Shows stored invoice `invno`; a fresh invoice when there is none.
    void LoadInvoice(int invno);

protected:
    void Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void unitChanged();
    void unitEnter();
    void pickUnit();
    // Shows unit `pdid` when it is in stock; refuses a sold one.
    void takeUnit(int pdid);
    void closeUnitList();
    void placeUnitList();
    void showUnit(const UnitRow &unit);
    void paperSwitch();
    void searchBuyer();
    void openFound();
    void closeFound();
    void Save();
    void Print();
    // Whether "<-" and "->" would show another stored invoice.
    bool hasPreviousInvoice() const;
    bool hasNextInvoice();
    void previousInvoice();
    void nextInvoice();

    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7;
    QLineEdit *Text8, *Text9, *Text10, *Text11, *Text12, *Text13, *Text14, *Text15, *Text16, *Text17, *Text18,
        *Text19, *Text20, *Text21;
    core::ui::kit::DateBox *DTP1, *DtP2;
    QCheckBox *Check1, *Check2;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6;
    QGroupBox *Frame1, *Frame4;
    QGroupBox *productBlock;
    QWidget *unitRow;
    core::FlexGrid *MSS, *DGp2;
    bool loading = false; // a stored invoice is being shown: its unit number is no search
    core::KeySeen invoiceSeen; // the number proposed, or the invoice loaded
    int proposedBuyer = 0;     // the buyer number proposed with the invoice number
};

} // namespace sales::ui
