#pragma once

// The dealer and supplier ledger windows: a party found by code or name
// start, its ledger, manual entries added and changed, and the printouts.
// The two windows differ in their party table, the meaning of the amount
// boxes, and the supplier's settlement ("Cash Payment" or "Bank online").

#include "accounts/LedgerEntries.h"
#include "core/Records.h"
#include "core/ui/WorkingWindow.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace core {
class FlexGrid;
}

namespace accounts::ui {

class LedgerWindow : public core::ui::WorkingWindow
{
    Q_OBJECT

public:
    void ClearAll();
    // Shows one party with its ledger.
    void LoadParty(int code);

protected:
    LedgerWindow(bool supplier, QWidget *parent);
    void Load() override;

private:
    void search();
    void pickFromList();
    void netBalance();
    void Save();
    void showRefusal(core::Refusal refusal);
    void Edit();
    // The entry number of the ledger row Edit would take up: 0 for a row
    // posted by an invoice or card, which Edit refuses; none without a row.
    std::optional<int> rowEntry() const;
    // Whether the code or name in the code box finds several parties, whose
    // list a search opens without clearing anything.
    bool searchListsSeveral();
    void printReceipt();
    void printLedger();
    void fillLedger(int code);
    void modeChanged();

    const bool m_supplier;
    QLineEdit *Text1, *Text2, *Text3, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10;
    QPlainTextEdit *Text4;
    QGroupBox *Frame1;
    core::FlexGrid *MSD, *MSDA;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
    QLabel *Label2 = nullptr;
    core::KeySeen entrySeen; // the entry number proposed, or the entry called up by Edit
};

class frmDealerAcc : public LedgerWindow
{
    Q_OBJECT

public:
    explicit frmDealerAcc(QWidget *parent = nullptr) : LedgerWindow(false, parent) {}
};

class frmSuppAcc : public LedgerWindow
{
    Q_OBJECT

public:
    explicit frmSuppAcc(QWidget *parent = nullptr) : LedgerWindow(true, parent) {}
};

} // namespace accounts::ui
