#pragma once

// Ending the program at once (Exit, the dashboard's Close, the login window's
// close mark): no question, no window asked whether it may close.

#include <functional>

namespace core::ui {

void endProgram();
// Tests replace what ending does; an empty handler restores the default.
void setEndProgramHandler(std::function<void()> handler);

} // namespace core::ui
