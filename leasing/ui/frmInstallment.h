#pragma once

// The installment window: finds an active lease by number or title, shows its
// schedule with the first unpaid month picked (an empty entry row when no
// month is left to collect), and takes that month's payment, with the net
// balance as shown or as typed over it, through leasing::payMonth. Prints the receipt of a paid month and the
// schedule report of the lease on screen.

#include "core/ui/WorkingWindow.h"
#include "leasing/Installments.h"

#include <functional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core {
class FlexGrid;
}
namespace core::ui::kit {
class DateBox;
}

namespace leasing::ui {

class frmInstallment : public core::ui::WorkingWindow
{
    Q_OBJECT
public:
    explicit frmInstallment(QWidget *parent = nullptr);

    // Empties the window and opens the newest lease.
    void ClearAll();
    void LoadLease(int lid);
    void LoadSchedule(int lid);
    void searchByNumber();
    void searchByTitle();
    // Fills the entry row from the schedule row `row` (1 for the first month).
    void pickRow(int row);
    void Save();
    void printReceipt();
    void printReport();

    // The lease loaded (0 for none).
    int loadedLease() const { return m_lease; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void Load() override;

private:
    void showSearchList(LeaseFind by, const QString &text);
    void listKey(QKeyEvent *event);
    void receivedChanged();
    void clearEntryRow();
    bool attempt(const std::function<void()> &step);

    int m_lease = 0;
    double m_installment = 0;
    std::vector<ScheduleMonth> m_months;
    int m_month = 0; // the month in the entry row (its SNO)

    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
              *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr, *Text10 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Text11 = nullptr, *Text12 = nullptr, *Text13 = nullptr, *Text14 = nullptr, *Text15 = nullptr;
    core::ui::kit::DateBox *DTR = nullptr;
    core::FlexGrid *DGL = nullptr;
    QGroupBox *Frame2 = nullptr;
    core::FlexGrid *MSLS = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
};

} // namespace leasing::ui
