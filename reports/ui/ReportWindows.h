#pragma once

namespace reports::ui {

// The report windows by name: frmPurchRep, frmReport.
void registerReportsWindows();

} // namespace reports::ui
