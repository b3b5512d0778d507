#pragma once

namespace core::ui {

// Registers the login window, the dashboard, the business information window
// and the About window with the window registry.
void registerShellWindows();

} // namespace core::ui
