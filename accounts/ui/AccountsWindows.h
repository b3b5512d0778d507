#pragma once

namespace accounts::ui {

// Registers the dealer and supplier ledger windows and the bank window.
void registerAccountsWindows();

} // namespace accounts::ui
