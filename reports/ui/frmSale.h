#pragma once

// The lease sale report: the leases of a customer, a range of lease numbers,
// a date range, an engine capacity and a product, in any combination, with
// their count; printed as rptSale and copied to a new workbook.

#include "core/ui/WorkingWindow.h"
#include "reports/LeaseSaleReport.h"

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

class frmSale : public core::ui::WorkingWindow
{
    Q_OBJECT

public:
    explicit frmSale(QWidget *parent = nullptr);

    // The criteria as the boxes stand; nothing when a ticked criterion holds
    // no valid value (the refusal was shown and its box has the focus).
    std::optional<LeaseSaleCriteria> BuildLeaseSaleQuery();
    // The list grid spans the window (true) or stands beside the criteria.
    bool gridFullWidth() const { return m_fullWidth; }

protected:
    void Load() override;

private:
    void ShowList();
    void Report();
    void ToExcell();
    void ZoomGrid();

    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame7, *Frame8;
    QCheckBox *Check1, *Check2, *Check5, *Check6, *Check7;
    QComboBox *Combo3, *Combo4;
    QLineEdit *Text1, *Text4, *Text5;
    core::ui::kit::DateBox *DTP1, *DtP2;
    QLabel *Label1, *Label3;
    QProgressBar *PG;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    core::FlexGrid *MSG;
    bool m_fullWidth = false;
    int m_listed = 0; // leases of the last Show List
};

} // namespace reports::ui
