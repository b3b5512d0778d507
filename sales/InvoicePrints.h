#pragma once

// What the invoice window hands to the report layouts: the stored dealer
// invoice (rptDealerSale) and the dealer's account (rptdealerAcc), each as
// the header captions, the query and its values.

#include "core/db/Connection.h"
#include "purchasing/CardPrints.h"

#include <optional>

namespace sales {

// Stored invoice `invno` as the database holds it: dealer, number and date in
// the header, the lines in S.No order. Nothing when the invoice has no header.
std::optional<purchasing::PrintRequest> invoicePrint(core::db::Connection &cnn, int invno);

// Dealer `did`'s ledger, its balances recalculated first, with the closing
// balance in the footer. Nothing when no dealer has the code.
std::optional<purchasing::PrintRequest> dealerAccountPrint(core::db::Connection &cnn, int did);

} // namespace sales
