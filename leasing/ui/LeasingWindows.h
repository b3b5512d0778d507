#pragma once

// The leasing windows, registered by name for the frame's menus and buttons.

namespace leasing::ui {

void registerLeasingWindows();

} // namespace leasing::ui
