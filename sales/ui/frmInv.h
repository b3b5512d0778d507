#pragma once

// The dealer invoice window: one invoice (dealer, date, one grid line per
// stock unit, totals) entered line by line from the keyboard, saved with its
// dealer posting and stock recount, reloaded by number or by stepping, and
// printed with the dealer's ledger.
//
// The invoice on screen is fresh (nothing to save), a new invoice with
// unsaved lines, or a stored invoice (loaded, or saved once), which keeps its
// number through every later save.

#include "core/ui/kit/LineCardWindow.h"
#include "sales/InvoiceSave.h"

#include <vector>

namespace sales {
struct InvoiceLine;
}

namespace sales::ui {

class frmInv : public core::ui::kit::LineCardWindow
{
    Q_OBJECT

public:
    explicit frmInv(QWidget *parent = nullptr);

    // Enter in the invoice number box: shows invoice `txtInv`, or a fresh
    // invoice when no invoice has that number.
    void showTypedInvoice() { showTyped(); }

    bool isStoredInvoice() const { return Loaded; }
    const std::vector<int> &removedUnits() const { return removed; }

protected:
    QString godownListSql() const override;
    int proposedNumber() override;
    void showNumber(int invno) override;
    void step(bool up) override;
    void clearMore() override;
    bool printAllowed() const override { return Saved && Loaded; }
    double linesTotal() const override;
    double balanceAfter() const override;
    std::vector<std::pair<int, QString>> findParties(const QString &text) override;
    void listParties(const QString &text) override;
    void partiesFound(bool found) override;
    void partyListKey() override;
    void takeParty(int did, const QString &name) override;
    void listMatches(const QString &text) override;
    void takeTyped(int pdid) override;
    void pickFromList() override;
    void unitListEscape() override { closeUnitList(); }
    std::optional<QStringList> acceptedLine() override;
    void lineWritten() override;
    bool mayRemoveLine(int row) override;
    std::optional<core::Refusal> checkCard() override;
    std::optional<core::Refusal> saveCard() override;
    core::ui::kit::RefusalPlaces refusalPlaces() const override;
    void cardSaved() override;
    QString alreadySavedText() const override;
    void printStored() override;
    void showPartyAccount(int did) override;
    void clearForNew() override;

private:
    // The lines of the grid, rows 1 to NextRow - 1.
    std::vector<InvoiceLine> lines() const;
    void LoadInvoice(int invno);
    void chassisChanged();
    void closeUnitList();

    std::vector<int> removed; // units taken off the invoice since it was cleared
    InvoiceToSave pending;    // the invoice being saved
};

} // namespace sales::ui
