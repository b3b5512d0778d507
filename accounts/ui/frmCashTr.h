#pragma once

// The cash book: the opening capital and cash adjustments on the first tab,
// the movements of a period with the cash in and out by category and the
// opening and closing cash on the second.

#include "accounts/CashBook.h"
#include "core/ui/WorkingWindow.h"

#include <QMap>

#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace core {
class FlexGrid;
}
namespace core::ui::kit {
class DateBox;
}

namespace accounts::ui {

class frmCashTr : public core::ui::WorkingWindow
{
    Q_OBJECT

public:
    explicit frmCashTr(QWidget *parent = nullptr);

    QTabWidget *SST;
    QLineEdit *Text1;
    QLineEdit *Text2;
    QLineEdit *Text3;
    QPushButton *Command8;
    QPushButton *Command2;
    core::FlexGrid *CGRD;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QRadioButton *Option3;
    QFrame *Frame3;
    core::ui::kit::DateBox *DTP1;
    core::ui::kit::DateBox *DtP2;
    QPushButton *Command9;
    QPushButton *Command3;
    QPushButton *Command5;
    QPushButton *Command6;
    QPushButton *Command1;
    QTabWidget *SST2;
    core::FlexGrid *MSF;
    QMap<QString, QLabel *> figures; // by label name: Label9, Label24, Label10 ...

    // The period the options and the pickers choose.
    Period period() const;

protected:
    void Load() override;

private:
    CashPeriod choice() const;
    void GRD1();
    // The list and the figures read for long on a long period: each read
    // shows the "Running" window with Cancel past a moment, and a Cancel
    // leaves the list and the figures as they were (false, no message).
    bool FillCashMovements();
    std::optional<CashFigures> readFigures();
    void showFigures(const CashFigures &f);
    // The figures are shown on the Details tab: read when it shows, not
    // before (they sum the whole history before the period).
    bool figuresShown() const;
    void showDueFigures();
    void ChoosePeriod();
    void SaveOpeningCapital();
    void SaveAdjustment();
    // The list, the figures (now, or once their tab shows) and the entries
    // of the period; false when cancelled or failed, nothing changed then.
    bool Refresh(bool figuresNow);
    // Refresh of the chosen dates, under the wait cursor, ending with the
    // information "Completed".
    void RefreshDuration();
    void PrintReport();

    bool m_figuresDue = true; // the figures shown are not those of the period
};

} // namespace accounts::ui
