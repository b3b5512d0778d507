#pragma once

// The sale and profit report: the units sold on invoices with their cost, sale
// amount and profit, for a date range, a maker company and a product; listed
// with the count, printed as rptSaleprofit with the gross profit, the
// period's expenses and the net profit, and copied into a new workbook.

#include "core/ui/WorkingWindow.h"
#include "reports/SaleProfitReport.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace core {
class FlexGrid;
}
namespace core::ui::kit {
class DateBox;
}

namespace reports::ui {

class frmSaleProfit : public core::ui::WorkingWindow
{
    Q_OBJECT

public:
    explicit frmSaleProfit(QWidget *parent = nullptr);

    // The criteria as the boxes stand; nothing (the refusal shown) when the
    // ticked product criterion holds no product code.
    std::optional<SaleProfitCriteria> BuildSaleProfitQuery();
    // The list grid spans the window (true) or stands beside the criteria.
    bool gridFullWidth() const { return m_fullWidth; }

protected:
    void Load() override;

private:
    void ShowList();
    void Report();
    void ToExcell();
    void ZoomGrid();

    QGroupBox *Frame2, *Frame3, *Frame7, *Frame8;
    QCheckBox *Check1, *Check5, *Check7;
    core::ui::kit::DateBox *DTP1, *DtP2;
    QComboBox *Combo3;
    QLineEdit *Text1;
    QLabel *Label1, *Label3;
    QProgressBar *PG;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    core::FlexGrid *MSG;
    bool m_fullWidth = false;
    int m_listed = 0; // rows of the last list read whole
};

} // namespace reports::ui
