#pragma once

// Where the keyboard focus is, shown in every window: a frame in the
// highlight colour over the edge of the control that has the focus, however
// the focus came there (Tab, Enter moving on, a click, the window's own code)
// and whatever the control's style or style sheet draws for itself: a line
// edit, a list, a grid, a button, a picture button of the dashboard. A
// keyboard user never counts Tabs blind.

namespace core::ui {

// Shows the frame from now on, for the whole application; a second call
// does nothing. The first working window calls it.
void showFocusEverywhere();

} // namespace core::ui
