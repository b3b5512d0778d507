#pragma once

// Expense heads and expenses, and the profit and expense summary of a period.
// Every listing reads all expenses whatever their head: an expense whose head
// was removed from an older database still lists, with an empty name.

#include "accounts/CashBook.h"
#include "core/db/Connection.h"

#include <QDate>
#include <QString>

#include <optional>

namespace accounts {

// A refusal names the field at fault: "code" of a head; "headText", "detail"
// or "amountText" of an expense, "heads" when there is no head at all.

// A head's code is a whole number above 0 that no other head has. `oldCode`
// is the code the head had before the change, none for a new head.
std::optional<core::Refusal> checkExpenseHead(core::db::Connection &cnn, const QString &codeText,
                                              std::optional<int> oldCode);
bool expenseHeadInUse(core::db::Connection &cnn, int code);
std::optional<core::Refusal> checkHeadRemoval(core::db::Connection &cnn, int code);
// Writes a head, changing the one with `oldCode` or adding one. Refused
// (core::db::DbError) as by checkExpenseHead; a head in use keeps its code.
void saveExpenseHead(core::db::Connection &cnn, std::optional<int> oldCode, int code, const QString &name,
                     const QString &remarks);
// Removes a head no expense uses; refused (core::db::DbError) otherwise.
void removeExpenseHead(core::db::Connection &cnn, int code);

// The heads as list items, "code      name" (six blanks), ordered by code.
QStringList expenseHeadItems(core::db::Connection &cnn);
// The head a list item or typed text names, none when no head has that code.
std::optional<int> expenseHeadOf(core::db::Connection &cnn, const QString &itemText);

struct Expense
{
    int sno = 0;
    QDate date;
    QString headText; // as typed or picked in the head list
    QString detail;
    QString amountText;
    // The window proposed the serial for a new expense (core::KeySeen).
    bool newWhenSeen = false;
};

// The first refusal in the window's order: no head at all, a head not in the
// list, empty details, empty amount.
std::optional<core::Refusal> checkExpense(core::db::Connection &cnn, const Expense &expense);
// Adds the expense or changes the one with its serial, date included.
// Refused as by checkExpense (core::db::DbError). A serial proposed new that
// another copy of the program has used meanwhile is refused, nothing written
// (core::addedMeanwhile, "sno").
std::optional<core::Refusal> saveExpense(core::db::Connection &cnn, const Expense &expense);
// Removes the expense and the head transactions of its token; false when there
// is no expense with that serial.
bool deleteExpense(core::db::Connection &cnn, int sno, const QString &token);

struct ExpenseSearch
{
    std::optional<Period> dates;
    std::optional<int> head;
};
// Sno, EDate, ExId, ExName, Detail, Amount ordered by serial.
core::db::Recordset searchExpenses(core::db::Connection &cnn, const ExpenseSearch &search);
// The statement searchExpenses runs, with the values for its "?" marks (for
// list grids and printouts that read the statement themselves).
struct ExpenseQuery
{
    QString sql;
    core::db::Params params;
};
ExpenseQuery expenseSearchQuery(const ExpenseSearch &search);
// Columns of a list grid filled from expenseSearchQuery, after the row number
// the grid puts first.
enum ExpenseListColumn : int {
    ExpenseListRowNo,
    ExpenseListSno,
    ExpenseListDate,
    ExpenseListHeadCode,
    ExpenseListHeadName,
    ExpenseListDetail,
    ExpenseListAmount
};
bool expenseExists(core::db::Connection &cnn, int sno);
// The serial a new expense is given.
int nextExpenseSerial(core::db::Connection &cnn);
// Every head by code: ExID, ExName, Remarks.
QString expenseHeadListSql();
enum ExpenseHeadListColumn : int { ExpenseHeadListCode, ExpenseHeadListName, ExpenseHeadListRemarks };
double expenseTotal(core::db::Connection &cnn, const ExpenseSearch &search);

struct ProfitSummary
{
    double profit = 0;
    double expenses = 0;
    double net = 0;
};
ProfitSummary profitSummary(core::db::Connection &cnn, const Period &period);

} // namespace accounts
