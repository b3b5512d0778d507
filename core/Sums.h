#pragma once

// Column totals of a query. Every statement takes its typed values as bound
// parameters for its "?" marks; errors of the statement pass to the caller as
// db::DbError.

#include "core/db/Connection.h"

#include <QString>

namespace core {

// The format of a total under a list (core::formatNumber). A window shows the
// amounts of the list beside it the same way (FlexGrid::setColFormat), so the
// rows and their total read alike.
inline constexpr QStringView kTotalFormat = u"0.00";

// Total of the first column of `sql`, in double precision. No row gives 0.
// Over several rows values that are not numbers (Null, other texts) count 0;
// a single row's Null counts 0 and a single row's non-numeric text is a
// "Type mismatch" error.
double SumColumnValue(db::Connection &cnn, const QString &sql, const db::Params &params = {});
// The same total formatted kTotalFormat, "0.00".
QString SumColumn(db::Connection &cnn, const QString &sql, const db::Params &params = {});

} // namespace core
