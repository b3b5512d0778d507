#pragma once

// The purchase window: one purchase card (header, one grid line per stock
// unit, totals) entered line by line from the keyboard, saved with its
// supplier posting, reloaded by number or by stepping, and printed.
//
// The card on screen is in one of three states: fresh (nothing to save),
// a new card with unsaved lines, or a stored card (loaded, or saved once),
// which keeps its number and its units' numbers through every later save.

#include "core/ui/kit/LineCardWindow.h"
#include "purchasing/CardSave.h"

namespace purchasing {
struct CardLine;
}

namespace purchasing::ui {

class frmPurch : public core::ui::kit::LineCardWindow
{
    Q_OBJECT

public:
    explicit frmPurch(QWidget *parent = nullptr);

    // Enter in the card number box: shows card `txtInv` for editing, or a
    // fresh card when no card has that number. The purchase view calls it.
    void showTypedCard() { showTyped(); }
    // The purchase view's Edit: card `crd` into the number box, then as Enter.
    void showCard(int crd);

    // The lines of the grid, rows 1 to NextRow - 1.
    std::vector<CardLine> lines() const;
    bool isStoredCard() const { return Loaded; }

protected:
    QString godownListSql() const override;
    int proposedNumber() override;
    void showNumber(int crd) override;
    void step(bool up) override;
    void clearMore() override { supplierSid = 0; }
    bool printAllowed() const override { return Loaded; }
    double linesTotal() const override;
    double balanceAfter() const override;
    std::vector<std::pair<int, QString>> findParties(const QString &text) override;
    void listParties(const QString &text) override;
    void takeParty(int sid, const QString &name) override;
    void listMatches(const QString &text) override;
    void takeTyped(int pid) override;
    void pickFromList() override;
    std::optional<QStringList> acceptedLine() override;
    void lineWritten() override;
    bool mayRemoveLine(int row) override;
    bool linesToSave() const override { return NextRow > 1; }
    std::optional<core::Refusal> checkCard() override;
    std::optional<core::Refusal> saveCard() override;
    core::ui::kit::RefusalPlaces refusalPlaces() const override;
    void cardSaved() override;
    QString alreadySavedText() const override;
    void printStored() override;
    void showPartyAccount(int sid) override;
    void clearForNew() override;

private:
    void LoadPurchase(int crd);
    void proposeFor(int pid, const QString &name, const QString &cc, const QString &color);

    int supplierSid = 0; // the supplier confirmed by the last lookup, pick or load
    CardToSave pending;  // the card being saved
    SavedCard saved;
};

} // namespace purchasing::ui
