#pragma once

// The sale and profit report: the units sold on invoices with their cost, sale
// amount and profit, for a date range, a maker company and a product; listed
// with the count, printed as rptSaleprofit with the gross profit, the
// period's expenses and the net profit, and copied into a new workbook.

#include "reports/SaleProfitReport.h"
#include "reports/ui/CriteriaReportWindow.h"

#include <optional>

namespace reports::ui {

class frmSaleProfit : public CriteriaReportWindow
{
    Q_OBJECT

public:
    explicit frmSaleProfit(QWidget *parent = nullptr);

    // The criteria as the boxes stand; nothing (the refusal shown) when the
    // ticked product criterion holds no product code.
    std::optional<SaleProfitCriteria> BuildSaleProfitQuery();

protected:
    void fillCriteria(core::db::Connection &cnn) override;
    void ShowList() override;
    void Report() override;

private:
    QGroupBox *Frame7, *Frame8;
    QCheckBox *Check5, *Check7;
    QComboBox *Combo3;
    QLineEdit *Text1;
    QLabel *Label1, *Label3;
};

} // namespace reports::ui
