#pragma once

namespace masterdata::ui {

// Registers the master data windows with the window registry.
void registerMasterdataWindows();

} // namespace masterdata::ui
