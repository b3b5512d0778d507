#pragma once

// The administration windows: frmAdmin, frmSetting, frmGrid, frmDataClear.

namespace core::ui {

// Registers the four windows with the window registry by their names.
void registerAdminWindows();

} // namespace core::ui
