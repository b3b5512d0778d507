#pragma once

namespace accounts::ui {

// Registers the dealer and supplier ledger windows, the bank window, the cash
// book and the profit and expense summary.
void registerAccountsWindows();

} // namespace accounts::ui
