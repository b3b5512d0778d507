#pragma once

// The purchase report: purchased units listed one per line or one line per
// product, for a date range, a range of card numbers, a maker company and a
// supplier, with the total amount and the number of units; printed as
// rptPurchRep or rptPurchRep2 and written to the Sale.xlsx workbook.

#include "core/ui/WorkingWindow.h"
#include "reports/PurchaseReport.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace core {
class FlexGrid;
}
namespace core::ui::kit {
class DateBox;
}

namespace reports::ui {

class frmPurchRep : public core::ui::WorkingWindow
{
    Q_OBJECT

public:
    explicit frmPurchRep(QWidget *parent = nullptr);

    // The criteria as the boxes stand.
    PurchaseCriteria BuildPurchaseQuery() const;
    // The list grid spans the window (true) or stands beside the criteria.
    bool gridFullWidth() const { return m_fullWidth; }

protected:
    void Load() override;

private:
    void ShowList();
    void Report();
    void ToExcell();
    void ZoomGrid();
    void setListWidths();

    QGroupBox *Frame2, *Frame3, *Frame4, *Frame6, *Frame7;
    QCheckBox *Check1, *Check2, *Check4, *Check5;
    core::ui::kit::DateBox *DTP1, *DtP2;
    QLineEdit *Text4, *Text5;
    QComboBox *Combo2, *Combo3;
    QRadioButton *Option1, *Option2;
    QLabel *Label2, *Label8;
    QProgressBar *PG;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    core::FlexGrid *MSG;
    bool m_fullWidth = false;
};

} // namespace reports::ui
