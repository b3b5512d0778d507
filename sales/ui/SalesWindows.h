#pragma once

namespace sales::ui {

// Registers the sales windows (frmInv, frmGSale) with the window registry.
void registerSalesWindows();

} // namespace sales::ui
