#pragma once

// The eleven categories of cash movement, in one table: the cash book's list
// and figures (accounts/CashBook.cpp), the month sums the program keeps in
// CashMonthSums (their triggers and their fill) are all made from it. The
// saved queries QAccSummary and QCashTran (Migrations.cpp, step 23) list the
// same movements in words of their own; test_cash_month_sums
// (categoriesAgreeWithSavedQueries) and test_cash_held hold them together.
//
// What the kept months rely on. A row of CashMonthSums holds what one
// category moved in one month; a month counts only with a row for every
// category. Every write that can change a month's figures drops that month's
// rows in the same statement, through the triggers CashMonthSums_<table>_insert,
// _update and _delete on each table of cashTables():
//   - an insert or delete of any row of the eight tables;
//   - an update of a column the table's `decides` names (the day, what the
//     row moves, what puts it in a category); other columns, as the running
//     balances a ledger walk rewrites, move no cash and keep the month;
//   - on SuppAcc also the month of the bank row a supplier entry paid
//     through the bank names (BankStat's BNK depends on it).
// A row the engine removes for a REPLACE conflict counts as deleted only
// because every connection runs with recursive triggers (Connection::open).
// A write that fires none of the triggers leaves stale months behind: a
// table dropped (its triggers go with it) and made again, a column renamed
// under the triggers, a write by a tool without them. The start-up check
// (ProgramObjects.h) puts the triggers back and fills the months again; a
// rule that empties a table without its per-row triggers drops the months
// its categories feed itself (cashMonthFeed).

#include "core/db/Connection.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace core::db {

// A table of cash movements and its day column (the cash book compares
// date(day), the expression of the table's day index ix_<table>_day).
struct CashTable
{
    const char *table;
    const char *day;
    // Every column that decides what a row moves, or in which month or
    // category: only an update of one of them drops the month.
    const char *decides;
};
const std::vector<CashTable> &cashTables();

// One category (QAccSummary's Typ): its table, the rows of the table that
// are its movements, and each row's number, text and amounts.
struct CashCategory
{
    const char *kind;  // "CAP", "GSL", ...
    const char *table; // one of cashTables()
    const char *where; // the category's rows; "" for every row
    // The rows `where` leaves out move nothing: a sum need not test it.
    bool sumsAllRows;
    const char *sno;     // the number the list shows
    const char *details; // the text the list shows (an expression)
    const char *in;      // the column of what comes in; "" for none
    const char *out;     // the column of what goes out; "" for none
};
// In QAccSummary's order.
constexpr std::size_t kCashCategoryCount = 11;
const std::array<CashCategory, kCashCategoryCount> &cashCategories();
const CashTable &cashTableOf(const CashCategory &category);

// The amount of a category as the list shows it: coalesce(column, 0), or 0.
QString cashAmount(const char *column);

// One of the program's triggers: its name and its whole CREATE statement.
struct ProgramTrigger
{
    QString name;
    QString sql;
};

// What a table of movements feeds of the kept months: the categories whose
// month rows its writes decide (its own, and for SuppAcc the bank rows' BNK
// too) and the triggers on it that drop those months.
struct CashMonthFeed
{
    QString table;
    QStringList ownKinds; // the categories of its own rows
    QStringList kinds;    // ownKinds, and those of other tables' rows it decides
    std::vector<ProgramTrigger> triggers;
};
// For a table of cashTables() (any case); an empty feed for another table.
CashMonthFeed cashMonthFeed(const QString &table);

// Every month trigger of every table, as step 28 made them.
std::vector<ProgramTrigger> cashMonthTriggers();

// Sums every category into CashMonthSums (empty before) for each month that
// holds a movement: each table read once through its day index, its days
// added up by month; a month that holds a movement gets a row for every
// category, none moved included. Months without a movement get no row.
void fillCashMonthSums(Connection &cnn);

} // namespace core::db
