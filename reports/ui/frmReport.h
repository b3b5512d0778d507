#pragma once

// The report section: the stock units in hand by maker or godown, the
// installment months in default as of today, and the sold units of every kind
// with a choice of criteria, each listed in a grid and printed (rptStockRep,
// rptDefaulter, rptSaleDet). It writes nothing.

#include "core/ui/WorkingWindow.h"
#include "reports/ReportSection.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace core {
class FlexGrid;
struct GridReading;
}
namespace core::ui::kit {
class DateBox;
}

namespace reports::ui {

class frmReport : public core::ui::WorkingWindow
{
    Q_OBJECT

public:
    explicit frmReport(QWidget *parent = nullptr);

    // Empties every text box.
    void ClearAll();
    // The Sale tab's choices as they stand.
    SaleCriteria BuildSaleQueries() const;
    // Lists the units in stock for the Stock tab's choice.
    void ShowStockList();

protected:
    void Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The Stock tab's choice; none while a company or godown is to be
    // chosen from an empty list.
    std::optional<StockChoice> stockChoice() const;
    void chooseStock(StockBy by);
    // Lists `q` in `grid` from its key; false when the first read was
    // cancelled (the grid as it was).
    bool fillList(core::FlexGrid &grid, const BoundQuery &q);
    bool fillList(core::FlexGrid &grid, const QString &sql, const core::db::Params &params,
                  const core::GridReading &reading);
    void ShowDefaulters();
    void ShowSales();
    void StockReport();
    void DefaultersReport();
    void SaleReport();

    QTabWidget *SST;
    // Stock
    QGroupBox *Frame3;
    QRadioButton *Option1, *Option2, *Option3;
    QComboBox *Combo1;
    core::FlexGrid *MSS;
    QPushButton *Command9;
    // Defaulters
    QLabel *Label5;
    core::FlexGrid *MSD;
    QPushButton *Command4;
    // Sale
    QGroupBox *Frame1, *Frame2;
    QRadioButton *Option4, *Option5, *Option6, *Option7;
    QCheckBox *Check1, *Check2, *Check3, *Check4, *Check5;
    QComboBox *Combo2;
    QLabel *Label2, *Label3;
    core::ui::kit::DateBox *DTF, *DTT;
    QLineEdit *Text1, *Text2, *Text3;
    core::FlexGrid *MSSL;
    QPushButton *Command1, *Command2;
    // Closing
    QPushButton *Command5;
    QFrame *Frame9;
    QLabel *Label1;
};

} // namespace reports::ui
