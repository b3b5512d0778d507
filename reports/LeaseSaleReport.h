#pragma once

// The lease sale report's rules: the leases of a selection (a date range, a
// range of lease numbers, a customer, an engine capacity, a product, in any
// combination), one line per lease with a quantity of 1, so the report's sum
// of Qty counts them. Criterion values are always bound.

#include "core/db/Connection.h"
#include "reports/ReportCriteria.h"
#include "reports/Workbook.h"
#include "reports/engine/Binding.h"

#include <QDate>
#include <QString>

#include <optional>

namespace reports {

struct LeaseSaleCriteria
{
    bool byDate = false;
    QDate from, to; // both days belong to the range
    bool byNumber = false;
    qint64 numberFrom = 0, numberTo = 0; // LID
    std::optional<qint64> customer;      // CID
    std::optional<QString> cc;
    std::optional<qint64> product;       // PID
};

// Dated, LiD, CName, PName, ModelNo, ChassisNo, CC, EngineNo, Qty: every
// lease of the selection, by lease date and then lease number.
BoundQuery leaseSaleListQuery(const LeaseSaleCriteria &criteria);
// The number of rows of that list.
BoundQuery leaseSaleCountQuery(const LeaseSaleCriteria &criteria);

// The kind of each column of the list grid (the row number first): the grid
// aligns and the workbook types its columns by it.
const std::vector<ColumnKind> &leaseSaleListColumns();

// The capacities the CC list offers, each once, in order.
QString capacityListQuery();
// The customers the customer list offers, by name (NumberedListColumn).
QString leaseSaleCustomerListQuery();

// What the report prints for the criteria as the user gave them: the lease
// numbers as typed, the chosen customer and capacity items, the product code.
struct LeaseSaleTexts
{
    QString numberFrom, numberTo;
    QString customerItem, ccItem;
    QString productCode;
    QDate today;
};

// The six criteria captions of rptSale. The product's name is looked up
// here ("0" when no product has the code).
ReportSettings leaseSaleReportSettings(core::db::Connection &cnn, const LeaseSaleCriteria &criteria,
                                       const LeaseSaleTexts &texts);

inline const QString kLeaseSaleLayout = QStringLiteral("rptSale");

} // namespace reports
