#pragma once

// The cash book: the opening capital and cash adjustments kept in table Cash,
// and the figures of a period read from the movement views QAccSummary and
// QCashTran. Every sum is taken in SQL as a double; dates are bound as days.

#include "core/Refusal.h"
#include "core/db/Connection.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace accounts {

// A period of whole days, both ends included. A period whose start lies after
// its end holds no day.
struct Period
{
    QDate from;
    QDate to;
};

enum class CashPeriod { Today, ThisMonth, Duration };

// The days a choice of period stands for: today; the whole month of today
// (list and sums alike); the two picked days.
Period cashPeriod(CashPeriod choice, const QDate &today, const QDate &from = {}, const QDate &to = {});

// The text heading the printout: "Today (12-Dec-2026)", "This Month (December-2026)",
// "From:  01-Dec-2026  To:12-Dec-2026".
QString cashPeriodText(CashPeriod choice, const QDate &today, const Period &period);

// One line of the summary: the movement category, its caption and whether it
// sums the cash received (AmtIn) or paid (AmtOut). A line with no category
// always shows 0.
struct CashLine
{
    const char *typ;
    const char *caption;
    const char *label;
};
const QList<CashLine> &cashInLines();
const QList<CashLine> &cashOutLines();

struct CashFigures
{
    double opening = 0; // cash held before the first day
    double closing = 0; // cash held at the end of the last day
    QList<double> in;   // by cashInLines()
    QList<double> out;  // by cashOutLines()
    double totalIn = 0;
    double totalOut = 0;
};
CashFigures cashFigures(core::db::Connection &cnn, const Period &period);
// For tests: runs after cashFigures has summed its months and before it
// stores those it summed afresh (to write from another connection
// meanwhile); an empty function removes it.
void setBeforeMonthSumsStoredForTesting(std::function<void()> hook);

// The movements of the period ordered by day and number: SNO, dat, Details,
// AmtIn, AmtOut. The statement and its values are given apart too, for the
// window's grid to read them as it shows them: the list's statement then
// gives its key's columns too after the five shown ones, and names the key
// (core::GridReading::key) from which the grid reads on, a block at a time.
struct CashStatement
{
    QString sql;
    core::db::Params params;
    QStringList key;      // none: the statement is read whole
    int shownColumns = 0; // 0: all of the statement's columns
};
// The list's statement for the days from `first` (a day as the list gives
// it, 'yyyy-MM-dd') to the end of the period: what the list reads on from,
// each branch from that day in its day index.
CashStatement cashMovementsStatement(const Period &period, const QVariant &first);
CashStatement cashMovementsStatement(const Period &period);
core::db::Recordset cashMovements(core::db::Connection &cnn, const Period &period);
// The same without the number, for the printout (dat, Details, AmtIn, AmtOut).
core::db::Recordset cashReportRows(core::db::Connection &cnn, const Period &period);
// The printout's statement, read a block at a time as its pages need them:
// dat, Details, AmtIn, Amtout, then SNO, Typ and RID, which with dat make
// the unique order of the rows (cashReportKey).
CashStatement cashReportStatement(const Period &period);
QStringList cashReportKey();
// The cash book's own entries of the period: SNO, Dat, Details, AmtIn, AmtOut.
CashStatement cashEntriesStatement(const Period &period);
// Columns of both lists, movements and entries, as a grid without a row
// number shows them.
enum CashListColumn : int { CashListSno, CashListDate, CashListDetails, CashListIn, CashListOut };
core::db::Recordset cashEntries(core::db::Connection &cnn, const Period &period);

bool openingCapitalExists(core::db::Connection &cnn);

// Why an opening capital cannot be saved (an exclamation): one exists already,
// or the amount typed ("amount") is empty, not above 0 or too large.
std::optional<core::Refusal> checkOpeningCapital(core::db::Connection &cnn, const QString &amountText);
// Adds the opening capital (code 0) dated `today`. Refuses, as the check, by
// throwing core::db::DbError when one exists already or the amount is too large.
void saveOpeningCapital(core::db::Connection &cnn, double amount, const QString &user, const QDate &today);

// An adjustment can be saved while the amounts added and deducted are above 0 together.
bool adjustmentAllowed(double add, double deduct);
// Why an adjustment cannot be saved: an amount ("add", "deduct") beyond
// core::kLargestAmount.
std::optional<core::Refusal> checkAdjustment(double add, double deduct);
// Adds one adjustment row (code 1) dated `today`; refuses, as the check, by
// throwing core::db::DbError.
void saveAdjustment(core::db::Connection &cnn, double add, double deduct, const QString &user, const QDate &today);

} // namespace accounts
