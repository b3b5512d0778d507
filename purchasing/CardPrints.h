#pragma once

// What the purchase windows hand to the report layouts: the purchase card
// (rptPurch) and the supplier's account (rptSuppAcc), each as the header
// captions, the query and its values.

#include "core/db/Connection.h"
#include "reports/engine/Binding.h"

#include <optional>

namespace purchasing {

struct PrintRequest
{
    QString layout;
    QString sql;
    core::db::Params params;
    reports::ReportSettings settings;
};

// Stored card `crd` as the database holds it: supplier, number and date in
// the header, the units in S.No order. Nothing when the card has no header.
std::optional<PrintRequest> cardPrint(core::db::Connection &cnn, int crd);

// Supplier `sid`'s ledger: its balances recalculated first, then the opening
// balance (the running balance of its first row), the supplier line and the
// closing balance. Nothing when no supplier has the code.
std::optional<PrintRequest> supplierAccountPrint(core::db::Connection &cnn, int sid);

} // namespace purchasing
