#pragma once

// The line-entry card window: a party (supplier, dealer) with its balance, a
// card number, line boxes filled by a search, a line grid edited and removed
// from, two search lists, the totals and the commands. The purchase window
// and the dealer invoice window are cards; each gives its captions and
// layout in a CardShape and its rules through the hooks below.
//
// The card on screen is fresh (nothing to save), a new card with unsaved
// lines, or a stored card (loaded, or saved once), which keeps its number.

#include "core/Refusal.h"
#include "core/ui/KeyFilters.h"
#include "core/ui/kit/Checks.h"
#include "core/ui/WorkingWindow.h"
#include "core/ui/kit/KeyTable.h"
#include "core/ui/kit/Refusals.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimer>

#include <optional>
#include <vector>

namespace core {
class FlexGrid;
}
namespace core::db {
class Connection;
}
namespace core::ui::kit {
class DateBox;
}

namespace core::ui::kit {

// A line box's place under its caption in the line boxes' grid.
struct LineBoxPlace
{
    const char *caption;
    int row, column, span, stretch;
};

// Line boxes side by side under their captions: caption and stretch of each.
std::vector<LineBoxPlace> boxesInOneRow(const std::vector<std::pair<const char *, int>> &boxes);

// The window's object name and title, and the captions that name its party.
struct CardCaptions
{
    QString name, title, party, number, partyList, paid;
};

// What one card window shows differently.
struct CardShape
{
    CardCaptions captions;
    bool captionOverReport = false; // an empty caption stands over the Report button
    bool footInColumns = false;     // commands and totals in two grids, not one row
    bool unitListByChassis = false; // the unit list has its "Chassis No" box `Text18`
    // Read-only line boxes: party name, S.No, quantity, CC, colour.
    bool nameFixed = false, snoFixed = false, quantityFixed = false, productFixed = false;
    QString refreshQuestion;        // asked before unsaved lines are cleared
    bool refreshAsQuestion = false; // with the question mark icon
    // Boxes in creation order: Text11, Text3, Text4, Text6, Text7, Text9, Combo1,
    // Text5, Text8, Text13, Text14, Text15, Text10.
    std::vector<LineBoxPlace> lineBoxes;
    bool tabToTotal = false;        // the tab order ends at the line's Total box
    int columns = 0;                // line grid columns
    bool roundShownBalance = false; // the previous balance shown to the cent
    bool amountFromSale = false;    // a line's amount is sale (not cost) x quantity
    KeyFilter codeFilter = KeyFilter::None;
    QString costEnterTo, quantityEnterTo, saleEnterTo;
    KeyFilter colorFilter = KeyFilter::None;
    QString colorEnterTo;
    // The party list's columns of the party's number and name, as its query gives them.
    int partyNumberColumn = 0, partyNameColumn = 1;
};

// A stored card's header as the window shows it.
struct StoredHeader
{
    int number = 0;
    int partyCode = 0;
    QString partyName;
    QDate date;
    double paid = 0;
    double balanceBefore = 0; // the party's balance without this card
};

// The header boxes of a card about to be saved.
struct HeaderToSave
{
    int number = 0; // a stored card keeps its own number
    bool stored = false;
    QString partyCode;
    QDate date;
    QTime time;
    double paid = 0;
};

class LineCardWindow : public core::ui::WorkingWindow
{
    Q_OBJECT

public:
    // Empties every box and proposes a new card number (the grid is left as it is).
    void ClearAll();
    // Lays the line grid out: titles, widths, 18 rows.
    void SetGrid();
    int nextRow() const { return NextRow; }

protected:
    LineCardWindow(const CardShape &shape, QWidget *parent);

    void Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // ---- What each card decides
    virtual QString godownListSql() const = 0;
    virtual int proposedNumber() = 0;
    // Shows stored card `number` on the cleared window, when there is one.
    virtual void showNumber(int number) = 0;
    virtual void step(bool up) = 0;
    virtual void clearMore() {}
    // Print is usable (a stored card to print). While lines written or
    // removed are not saved, Print says "Save the card first" instead.
    virtual bool printAllowed() const = 0;
    virtual double linesTotal() const = 0;
    virtual double balanceAfter() const = 0;
    // The parties whose code or name matches `text`: number and name.
    virtual std::vector<std::pair<int, QString>> findParties(const QString &text) = 0;
    // Fills the party list `DG` with the rows matching `text`.
    virtual void listParties(const QString &text) = 0;
    virtual void partiesFound(bool) {}
    virtual void partyListKey() {}
    virtual void takeParty(int number, const QString &name) = 0;
    // Fills the unit search list `DGp2` with the rows matching the code box.
    virtual void listMatches(const QString &text) = 0;
    virtual void takeTyped(int number) = 0;
    virtual void pickFromList() = 0;
    virtual void unitListEscape() {}
    // The line boxes as grid cells, or nothing when a check refused them.
    virtual std::optional<QStringList> acceptedLine() = 0;
    virtual void lineWritten() = 0;
    // Asked before line `row` goes; false leaves it.
    virtual bool mayRemoveLine(int row) = 0;
    virtual bool linesToSave() const { return true; }
    virtual std::optional<core::Refusal> checkCard() = 0;
    virtual std::optional<core::Refusal> saveCard() = 0;
    // Where the fields of the card rule's refusals are shown; a refused line
    // is also brought forward in the line grid.
    virtual RefusalPlaces refusalPlaces() const = 0;
    virtual void cardSaved() = 0;
    virtual QString alreadySavedText() const = 0;
    virtual void printStored() = 0;
    virtual void showPartyAccount(int code) = 0;
    // Clears the window for a new card.
    virtual void clearForNew() = 0;

    // ---- Shared steps
    // Enter in the number box: the card it names, or a fresh card.
    void showTyped();
    // The number and name of each party row a search found.
    template <class Row>
    static std::vector<std::pair<int, QString>> partiesOf(const std::vector<Row> &rows, int Row::*number,
                                                          QString Row::*name)
    {
        std::vector<std::pair<int, QString>> out;
        for (const Row &row : rows)
            out.emplace_back(row.*number, row.*name);
        return out;
    }
    // The line checks every card makes: a product code, the prices, and the
    // model, chassis and engine numbers.
    Check codeGiven();
    std::vector<Check> pricesGiven();
    std::vector<Check> numbersGiven();
    // The line boxes as the cells of a line, in card column order up to "Amount".
    QStringList boxCells() const;
    HeaderToSave headerToSave() const;
    // Shows stored card `header` with its lines' cells as loaded.
    void showStored(const StoredHeader &header, const std::vector<QStringList> &lines);
    // The grid's lines as the card's own line type.
    template <class Line> std::vector<Line> typedLines() const
    {
        std::vector<Line> out;
        for (const QStringList &cells : lineCells())
            out.push_back(Line::fromCells(cells));
        return out;
    }
    static core::db::Connection &cnn();
    static double valueOf(const QLineEdit *box);
    static int wholeValueOf(const QLineEdit *box);
    // The row picked in a search list; 0 when none is.
    static int pickedRow(const core::FlexGrid &list);
    std::vector<QStringList> lineCells() const;
    void writeLine(const QStringList &cells);
    void fillLines(const std::vector<QStringList> &lines);
    void setStates(bool saved, bool loaded);
    void setPreviousBalance(double balance);
    void ComputeInvoiceTotal();
    void ComputeBalance();
    void ComputeLineAmount();
    void clearLineBoxes();
    void closePartyList();

    // Header and totals
    QLineEdit *Text1, *Text2, *txtInv, *Text12, *Text16, *Text17;
    core::ui::kit::DateBox *DTP;
    QLabel *Label1;
    QPushButton *Command1, *Command8, *Command9, *Command3, *Command7;
    core::FlexGrid *DG1;
    QGroupBox *Frame2;
    core::FlexGrid *DG;
    QStatusBar *SB;
    QTimer *Timer1;
    // Line boxes
    QLineEdit *Text11, *Text3, *Text4, *Text6, *Text7, *Text9, *Text5, *Text8, *Text13, *Text14, *Text15, *Text10;
    QComboBox *Combo1;
    QGroupBox *Frame4;
    QLineEdit *Text18 = nullptr;
    core::FlexGrid *DGp2;

    int NextRow = 1;
    bool RowEdit = false;
    int EditRow = 0;
    bool Saved = true;
    bool Loaded = false;
    bool LinesChanged = false;  // lines written or removed since the card was shown or saved
    int CurrentNumber = 0;
    double previousBalance = 0; // what Label1 shows
    bool picking = false;       // a line is being taken from the list

private:
    void lookUpParty();
    void pickParty();
    void codeEnter();
    void completeLine();
    void reEditLine(int row);
    void removeLine(int row);
    void Save();
    void refuse(const core::Refusal &refusal);
    void Print();
    void partyReport();
    void searchChanged();
    void newCard();

    const CardShape shape;
};

} // namespace core::ui::kit
