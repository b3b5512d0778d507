#pragma once

// The purchase report's rules: the selection of purchased units (a date
// range, a range of card numbers, a maker company, a supplier), listed one
// line per unit or one line per product, with the total amount and the
// number of units of that same selection. Criterion values are always bound.

#include "core/db/Connection.h"
#include "reports/ReportCriteria.h"
#include "reports/Workbook.h"
#include "reports/engine/Binding.h"

#include <QDate>
#include <QString>

#include <optional>

namespace reports {

struct PurchaseCriteria
{
    bool byDate = false;
    QDate from, to;
    bool byCard = false;
    QString cardFrom, cardTo; // as typed: the digits at the start count, none counts 0
    std::optional<qint64> company;  // CmpID
    std::optional<qint64> supplier; // sID
    bool detailed = true;
};

// The list: detailed (Dated, CRD, PID, PName, Quantity, NetAmount, by date
// and card) or summarized (PID, PName, Quantity, Net Amount per product).
BoundQuery purchaseListQuery(const PurchaseCriteria &criteria);
// The report's rows: the detailed list's rows in its order, each with the
// unique order it is read by in blocks (Dat, CRD, SNO, PDID after the list's
// columns, in `key`); the summary as the list.
BoundQuery purchaseReportQuery(const PurchaseCriteria &criteria);
// The list as the window reads it, in blocks: the detailed list through the
// report's statement (its six columns shown, the key after them), the
// summary as purchaseListQuery.
BoundQuery purchaseListReading(const PurchaseCriteria &criteria);
// The kind of each column of that list, from its first column.
const std::vector<ColumnKind> &purchaseListColumns(bool detailed);

struct PurchaseTotals
{
    double net = 0;
    double units = 0;
};

// Total amount and number of units of the rows the list shows.
PurchaseTotals purchaseTotals(core::db::Connection &cnn, const PurchaseCriteria &criteria);

// The captions the report prints for these criteria. The company and supplier
// texts are the items the user chose; the footer's net total and units line
// are late captions (setLateCaption) on `cnn`, from the same selection, made
// when the pages reach the footer.
struct PurchaseReportTexts
{
    QString cardFrom, cardTo;
    QString companyItem, supplierItem;
    QDate today;
};
ReportSettings purchaseReportSettings(core::db::Connection &cnn, const PurchaseCriteria &criteria,
                                      const PurchaseReportTexts &texts);

// "Units : " and the unformatted count.
QString unitsLine(double units);

// The layout of the list form: rptPurchRep (detailed) or rptPurchRep2.
QString purchaseLayoutName(const PurchaseCriteria &criteria);

// The companies the company list offers, by code, and the suppliers the
// supplier list offers, by name (NumberedListColumn).
QString purchaseCompanyListQuery();
QString purchaseSupplierListQuery();

} // namespace reports
