#pragma once

// The master data windows, registered with the window registry by their names.

namespace masterdata::ui {

void registerMasterdataWindows();

} // namespace masterdata::ui
