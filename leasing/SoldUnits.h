#pragma once

// The sold-unit search over UnionSale: a lease, a dealer invoice line or a
// general sale, found by the buyer, a lease guarantor or the unit's numbers.

#include "leasing/LeaseLookups.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace leasing {

enum SoldUnitSearch {
    ByClientName = 0,
    ByMobile = 1,
    ByCnic = 2,
    ByAddress = 3,
    ByGuarantor = 4,
    ByModelNo = 5,
    ByChassisNo = 6,
    ByEngineNo = 7,
};

struct SoldUnitOption
{
    QString caption;
    QString prompt;
};

// The eight options by index, as the window shows them.
const SoldUnitOption &soldUnitOption(int option);
inline constexpr int kSoldUnitOptions = 8;

// The rows of UnionSale that the option's criterion selects, ordered by the
// searched column and then the sale number, every typed value bound: the pattern searches take the
// text anywhere in the column (%, _ and '\' literally), the identity card
// the whole value, the model the number the text begins with (text that is
// no number finds nothing). The chassis and engine searches of three letters
// or more first ask the index of the sold units' numbers which sales can
// hold the text, so the statement reads those sales alone by their keys (a
// few of them; more are counted so and listed in the column's order); the
// rows are those of the plain search either way. The statement reads each
// kind of sale of UnionSale as the view does and merges them in order (its
// first rows come before all are read); `count` gives the number of its
// rows. Reads the database (DbError passes on).
// The list's statement gives UnionSale's columns and then the row's own key;
// `key` names the columns it is ordered by, unique together, from which a
// list reads on (core::GridReading::key), the first `shownColumns` of its
// columns shown.
struct SoldUnitQueries
{
    Query list;
    Query count;
    QStringList key;
    int shownColumns = 0;
    // The list's statement for the rows whose searched value is `first` or
    // after (core::GridReading::startingAt).
    std::function<Query(const QVariant &first)> startingAt;
};
SoldUnitQueries soldUnitQueries(core::db::Connection &cnn, int option, const QString &text);
// The list statement alone.
Query soldUnitSearch(core::db::Connection &cnn, int option, const QString &text);

// The search list's columns: the grid's fixed column, then UnionSale's own.
struct SoldUnitCol
{
    enum : int { SaleId = 1, SaleDate, Name, Address, ContactNo, Cnic, PName, Company, EngineNo, ModelNo, ChassisNo,
                 CC, PaperDel, DeliveredBy, DeliveredDate, Kind, GName };
};

// How the chassis and engine searches use the index: a text longer than
// kEndPiece letters is looked up by its last kEndPiece letters first, the
// whole text when they name more than kFewIndexedSales sales. The sales of
// a text that more than kFewIndexedSales hold are listed by reading every
// sale in the column's order, and counted by their keys unless more than
// one sale in kShareReadByKey holds it (then every sale is read for the
// count too).
inline constexpr int kEndPiece = 6;
inline constexpr int kFewIndexedSales = 2000;
inline constexpr int kShareReadByKey = 3;

// The detail pane's "Category:" for the sale kind column.
QString saleCategory(const QString &kind);

} // namespace leasing
