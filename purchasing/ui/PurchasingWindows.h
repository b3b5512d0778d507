#pragma once

namespace purchasing::ui {

// Registers the purchase window frmPurch and the purchase view frmPurchVw.
void registerPurchasingWindows();

} // namespace purchasing::ui
