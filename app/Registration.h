#pragma once

namespace app {

// Registers every subsystem's windows and actions with the window registry,
// before the frame builds its menus (an entry whose window is not registered
// stays disabled). The program calls it once at start-up; tests call it to
// open windows by name as the menus do. Calling it again changes nothing.
void registerAllWindows();

} // namespace app
