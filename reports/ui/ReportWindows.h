#pragma once

namespace reports::ui {

// The report windows by name: frmPurchRep.
void registerReportsWindows();

} // namespace reports::ui
