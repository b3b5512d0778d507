#pragma once

// A wheel step over a list box or a date or number box changes its value only
// while the box has the focus (or its list is dropped down, when the list has
// the wheel): a clerk scrolling past a box with the pointer resting on it
// changes nothing. The step goes on to whatever scrolls around the box (a
// scrolled page, a grid). Such boxes take the focus by a click or Tab, never
// by the wheel. A tab bar never changes page by the wheel, focused or not:
// its page changes by a click or its keys only, and the step goes on too.

namespace core::ui {

// From now on, for the whole application; a second call does nothing. The
// first working window calls it.
void ignoreStrayWheel();

} // namespace core::ui
