#pragma once

// The sale and profit report's rules: the units sold on invoices (QrySaleProfit)
// with their cost, sale amount and profit, narrowed by a date range, a maker
// company and a product; the gross profit of that selection, the expenses of
// the same dates (all expenses without a date range; company and product never
// narrow them) and the net profit. Criterion values are always bound.

#include "core/db/Connection.h"
#include "reports/ReportCriteria.h"
#include "reports/Workbook.h"
#include "reports/engine/Binding.h"

#include <QDate>
#include <QString>

#include <optional>

namespace reports {

struct SaleProfitCriteria
{
    bool byDate = false;
    QDate from, to;                // both days included
    std::optional<qint64> company; // CMPID
    std::optional<qint64> product; // PID
};

// The list: Dat (shown "dd-MMM-yyyy"), InvNo, PID, CmpName, PName, Cost, Sale,
// Prof, ordered by date, invoice and line; then its key, not shown (Day, the
// date as stored, Kind, SNO, PDID), from which it is read in blocks.
BoundQuery saleProfitListQuery(const SaleProfitCriteria &criteria);
// The number of rows of that list.
BoundQuery saleProfitCountQuery(const SaleProfitCriteria &criteria);

// The kind of each column of the list grid (the row number first): the grid
// aligns and the workbook types its columns by it.
const std::vector<ColumnKind> &saleProfitListColumns();
// The printed rows: the list's columns without PID, then the same key.
BoundQuery saleProfitReportQuery(const SaleProfitCriteria &criteria);

struct SaleProfitTotals
{
    double gross = 0;    // the profit of the listed rows
    double expenses = 0; // the expenses of the period
    // Gross less expenses, from the amounts as the report prints them (to the
    // cent), so that the printed gross less the printed expenses is the
    // printed net.
    double net() const;
};

SaleProfitTotals saleProfitTotals(core::db::Connection &cnn, const SaleProfitCriteria &criteria);

// The captions rptSaleprofit prints for these criteria: the criteria in the
// header (the chosen company item as the list shows it, the typed product
// code with its name) and the totals in the footer, computed when the pages
// reach it (late captions, once for the three).
struct SaleProfitReportTexts
{
    QString companyItem;
    QString productText, productName;
    QDate today;
};
ReportSettings saleProfitReportSettings(core::db::Connection &cnn, const SaleProfitCriteria &criteria,
                                        const SaleProfitReportTexts &texts);

// The companies the company list offers, by name (NumberedListColumn).
QString saleProfitCompanyListQuery();

} // namespace reports
