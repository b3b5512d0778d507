#pragma once

// The lease sale report: the leases of a customer, a range of lease numbers,
// a date range, an engine capacity and a product, in any combination, with
// their count; printed as rptSale and copied to a new workbook.

#include "reports/LeaseSaleReport.h"
#include "reports/ui/CriteriaReportWindow.h"

#include <optional>

namespace reports::ui {

class frmSale : public CriteriaReportWindow
{
    Q_OBJECT

public:
    explicit frmSale(QWidget *parent = nullptr);

    // The criteria as the boxes stand; nothing when a ticked criterion holds
    // no valid value (the refusal was shown and its box has the focus).
    std::optional<LeaseSaleCriteria> BuildLeaseSaleQuery();

protected:
    void fillCriteria(core::db::Connection &cnn) override;
    void ShowList() override;
    void Report() override;

private:
    QGroupBox *Frame1, *Frame4, *Frame7, *Frame8;
    QCheckBox *Check2, *Check5, *Check6, *Check7;
    QComboBox *Combo3, *Combo4;
    QLineEdit *Text1, *Text4, *Text5;
    QLabel *Label1, *Label3;
};

} // namespace reports::ui
