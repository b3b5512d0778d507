#pragma once

// The lease window: a customer, one or two guarantors and a unit in stock
// become a lease with its down payment and monthly schedule. The window
// gathers its boxes and calls the rules of leasing/Lease.h; the amount
// proposals follow leasing/LeaseTerms.h as the user types.

#include "core/ui/WorkingWindow.h"
#include "leasing/Lease.h"
#include "leasing/LeaseLookups.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace core {
class FlexGrid;
}
namespace core::ui::kit {
class DateBox;
}
namespace masterdata {
enum class PhotoOwner;
}

namespace leasing::ui {

class frmLease : public core::ui::WorkingWindow
{
    Q_OBJECT
public:
    explicit frmLease(QWidget *parent = nullptr);

    // Resets the window for a new lease under the next free number.
    void ClearAll();
    // Enter in the lease number: shows the stored lease for editing, or a new
    // lease when the number has none.
    void reloadLease();
    void Save();
    void savePapers();
    void printLeaseInfo();
    void printAuthority();

    // The stock search option selected (an index of leasing::StockSearch).
    int stockOption() const;

protected:
    void Load() override;

private:
    void lookupCustomer();
    void lookupGuarantor();
    void lookupSecondGuarantor();
    void searchStock();
    void pickUnit(int row);
    void totalChanged();
    void downPaymentChanged();
    void proposeInstallment();
    void tabChanged(int index);
    LeaseForm gatherForm() const;
    void showParty(const std::optional<Party> &party, masterdata::PhotoOwner owner, QLineEdit *code, QLineEdit *name,
                   QLineEdit *father, QLineEdit *contact, QPlainTextEdit *address, QLabel *picture);
    void showRefusal(const core::Refusal &refusal);
    // Runs a step that reads or writes the database; a failure is shown in
    // the one error box. True when the step went through.
    bool attempt(const std::function<void()> &step);

    LeaseWindowState m_state;

    QLineEdit *Text11 = nullptr, *Text12 = nullptr;
    core::ui::kit::DateBox *DTL = nullptr, *DTB = nullptr;
    QTabWidget *SST = nullptr;
    // Customer information
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    QPlainTextEdit *Text5 = nullptr;
    QLabel *cstImg = nullptr;
    // Guarantor information
    QLineEdit *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr;
    QPlainTextEdit *Text10 = nullptr;
    QLabel *grtImg = nullptr;
    QLineEdit *Text31 = nullptr, *Text32 = nullptr, *Text33 = nullptr, *Text34 = nullptr;
    QPlainTextEdit *Text35 = nullptr;
    QLabel *grtImg2 = nullptr;
    // Product details
    QLineEdit *Text13 = nullptr, *Text26 = nullptr, *Text14 = nullptr, *Text15 = nullptr, *Text16 = nullptr,
              *Text17 = nullptr, *Text18 = nullptr, *Text19 = nullptr, *Text20 = nullptr, *Text21 = nullptr,
              *Text29 = nullptr, *Text27 = nullptr;
    QRadioButton *Option1[7] = {};
    core::FlexGrid *MSP = nullptr;
    // Terms and references
    QLineEdit *Text22 = nullptr, *Text23 = nullptr, *Text24 = nullptr, *Text25 = nullptr;
    QComboBox *Combo1 = nullptr;
    core::ui::kit::DateBox *DTS = nullptr;
    // Papers delivery
    QCheckBox *Check1 = nullptr;
    QLineEdit *Text28 = nullptr;
    core::ui::kit::DateBox *DTP = nullptr;
    QPlainTextEdit *Text30 = nullptr;
    QPushButton *Command6 = nullptr;
    // Buttons
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command7 = nullptr, *Command5 = nullptr;
};

} // namespace leasing::ui
