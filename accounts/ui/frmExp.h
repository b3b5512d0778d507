#pragma once

// The expense window: expenses entered, called up, changed and deleted with
// today's (or, with "Show All", every) expense in the entry grid; expenses
// listed and printed by dates and head; the expense heads kept in a grid
// that checks each change before it is written.

#include "accounts/Expenses.h"
#include "core/Records.h"
#include "core/ui/WorkingWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace core {
class FlexGrid;
}
namespace core::ui::kit {
class DateBox;
class EditGrid;
}

namespace accounts::ui {

class frmExp : public core::ui::WorkingWindow
{
    Q_OBJECT

public:
    explicit frmExp(QWidget *parent = nullptr);

    // A new expense: empty boxes, the next serial and a new token.
    void ClearAll();
    // Fills the entry grid and its total: every expense, or today's.
    void GRD(bool all);

    QTabWidget *SST;
    QLineEdit *Text1;
    core::ui::kit::DateBox *DTP;
    QComboBox *Combo3;
    QPlainTextEdit *Text4;
    QLineEdit *Text5;
    QLabel *Label6;
    QPushButton *Command1, *Command2, *Command5, *Command3, *Command8;
    core::FlexGrid *AsGrd;
    QLabel *Label3;
    QCheckBox *Check4;
    QCheckBox *Check1, *Check2;
    core::ui::kit::DateBox *DT1, *DT2;
    QComboBox *Combo1;
    QPushButton *Command6, *Command7;
    core::FlexGrid *MSS;
    QLabel *Label4;
    core::ui::kit::EditGrid *GRDExp;
    QPushButton *Command9, *Command4;

protected:
    void Load() override;

private:
    QWidget *buildAddTab();
    QWidget *buildSearchTab();
    QWidget *buildHeadTab();
    void FillHeadLists();
    void FillHeadGrid();
    void headEdited(int row, int col);
    void removeHead();
    // True when the expense was written.
    bool save();
    void callUp(const core::FlexGrid &grid, int row);
    void deleteExpense();
    ExpenseSearch BuildExpenseSearch() const;
    void showList();
    void report();
    void refreshEntryGrid() { GRD(isShowingAll()); }
    bool isShowingAll() const;

    QList<QWidget *> dateCriteria; // DT1, DT2 and their captions
    core::KeySeen serialSeen;       // the serial proposed, or the expense called up
};

} // namespace accounts::ui
