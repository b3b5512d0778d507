#pragma once

// The purchase report: purchased units listed one per line or one line per
// product, for a date range, a range of card numbers, a maker company and a
// supplier, with the total amount and the number of units; printed as
// rptPurchRep or rptPurchRep2 and written to the Sale.xlsx workbook.

#include "reports/PurchaseReport.h"
#include "reports/ui/CriteriaReportWindow.h"

class QRadioButton;

namespace reports::ui {

class frmPurchRep : public CriteriaReportWindow
{
    Q_OBJECT

public:
    explicit frmPurchRep(QWidget *parent = nullptr);

    // The criteria as the boxes stand.
    PurchaseCriteria BuildPurchaseQuery() const;

protected:
    void fillCriteria(core::db::Connection &cnn) override;
    void ShowList() override;
    void Report() override;
    void ToExcell() override;

private:
    void setListWidths();

    QGroupBox *Frame4, *Frame6, *Frame7;
    QCheckBox *Check2, *Check4, *Check5;
    QLineEdit *Text4, *Text5;
    QComboBox *Combo2, *Combo3;
    QRadioButton *Option1, *Option2;
    QLabel *Label2, *Label8;
};

} // namespace reports::ui
