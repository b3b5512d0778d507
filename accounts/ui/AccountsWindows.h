#pragma once

namespace accounts::ui {

// Registers the cash book and the profit and expense summary.
void registerAccountsWindows();

} // namespace accounts::ui
