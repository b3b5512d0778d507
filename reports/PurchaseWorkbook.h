#pragma once

// The purchase report's spreadsheet: Sale.xlsx under the data folder's
// Excell/ folder, written whole at each fill.

#include "core/db/Connection.h"
#include "reports/PurchaseReport.h"

#include <QDate>
#include <QString>

namespace reports {

// Data/Excell/Sale.xlsx under the program folder `programFolder`.
QString saleWorkbookPath(const QString &programFolder);

// Writes the list of `criteria` to `path`: "Sale Report" in A1, the company
// item (when one is chosen) in row 2, the reporting date in row 3, the column
// names in row 5, the rows from row 6 (numbers as numbers, texts as texts)
// and, two rows below the last, the sum of the amount column. The workbook is
// written under a temporary name and renamed over `path`, so a failure leaves
// the earlier file as it was. Returns the number of rows written; throws
// std::runtime_error (or db::DbError) on failure.
int writeSaleWorkbook(core::db::Connection &cnn, const PurchaseCriteria &criteria, const QString &companyItem,
                      const QDate &today, const QString &path);

} // namespace reports
