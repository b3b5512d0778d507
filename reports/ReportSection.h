#pragma once

// The report section's rules: the stock units in hand (all, of one maker or
// in one godown), the installment months in default on a given day, and the
// sold units of every kind with the chosen criteria. Every criterion value is
// bound; "today" is always the caller's.

#include "reports/BoundQuery.h"
#include "reports/engine/Binding.h"

#include <QDate>
#include <QString>

#include <QVariant>

#include <functional>
#include <optional>

namespace reports {

// ---- Stock ----

enum class StockBy { All, Company, Godown };

struct StockChoice
{
    StockBy by = StockBy::All;
    qint64 id = 0; // CmpID or GDID; unused for All
};

// The units in stock (CmpID, Company, PName, CC, GDID, GDName, Qty, then
// the unit's PDID, unshown), by maker name, then product and unit (`key`).
BoundQuery stockQuery(const StockChoice &choice);

// The Stock tab's list of stockQuery's rows, read a part at a time: the
// rows whose maker name (the key's first column) is `first` and those of
// the next maker in the list, found through the products' units by an index
// (`partial` while makers follow), instead of every unit in stock sorted
// again for each block. A Null `first`: the first part. Reads the products
// and their makers (DbError passes on).
struct StockPart
{
    BoundQuery rows;
    bool partial = false;
};
struct StockList
{
    QStringList key;
    int shownColumns = 0;
    std::function<StockPart(const QVariant &first)> startingAt;
};
StockList stockList(core::db::Connection &cnn, const StockChoice &choice);

// "All Available stock", "Company :" + item or "Godown :" + item.
QString stockCaption(StockBy by, const QString &item);

// The list a stock criterion is chosen from (Company or Godown): code and
// name by code.
QString stockItemChoicesSql(StockBy by);
// True when the table of a stock criterion (Company or Godown) holds a row.
bool stockItemsExist(core::db::Connection &cnn, StockBy by);

// rptStockRep's selection line, printed at the top of every page.
ReportSettings stockReportSettings(const QString &caption);

// ---- Defaulters ----

// The months in default whose due date is before `today`, by lease and
// month: of the active leases that still owe something, the unpaid months
// owing something and the last month, paid or not. CID, Name, LName,
// Installment, MonthName, AmountBal, Received, Balance, then LID and SNO
// (the key, unshown).
BoundQuery defaulterListQuery(const QDate &today);

// The same months for rptDefaulter: CID, Name, LName, MonthName, Installment,
// Received, MonthBalance, and Balance, which carries what the lease owes (the
// balance after its last month) on its first listed month only (0 on the
// others), so the report's total counts what each lease owes once.
BoundQuery defaulterReportQuery(const QDate &today);

// ---- Sales ----

// The makers a sale criterion is chosen from: code and name by name.
QString saleCompanyChoicesSql();

enum class SaleKind { All, Lease, General, Dealer };

struct SaleCriteria
{
    SaleKind kind = SaleKind::All;
    std::optional<qint64> company; // cmpID
    bool byDate = false;
    QDate from, to; // both days included
    // Parts of the chassis number, engine number and buyer's name, as typed.
    std::optional<QString> chassis, engine, name;
};

struct SaleQueries
{
    BoundQuery list;   // every column of Totalsale, then Line (the key's last, unshown)
    // Dat, PName, CC, ModelNo, EngineNo, Name, Address, Sale, the rows of
    // the list in its order, then sty, SaleNo, ChassisNo and Line, the
    // dealer invoice's line (0 for the others), which make the order unique
    // (`key`): the printout reads them in blocks.
    BoundQuery report;
};

// Both lists of the same selection, by date, kind, sale number and unit.
SaleQueries saleQueries(const SaleCriteria &criteria);

// The report's criteria line: the kind, then the company item, the dates and
// the name part when chosen, each else one blank. The chassis and engine
// parts are not named.
QString saleCriteriaLine(const SaleCriteria &criteria, const QString &companyItem);

// rptSaleDet's criteria line in the report header.
ReportSettings saleReportSettings(const QString &criteriaLine);

} // namespace reports
