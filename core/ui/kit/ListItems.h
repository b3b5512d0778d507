#pragma once

// The code a list item stands for. Lists filled with FillCombo show the code
// first ("12      North Store"); lists filled by hand may keep the code as the
// item's data. Either way the window reads it here, whole: the item of
// godown 12 gives 12, of godown 123 gives 123.

class QComboBox;
class QListWidget;

namespace core::ui::kit {

// The current item's data when it has any, else the whole number the box's
// text begins with (the text the program may have set that is no item
// included); 0 when the text begins with no number.
int itemNumber(const QComboBox &box);
// The current row's data when it has any, else the whole number its text
// begins with; 0 when no row is current.
int itemNumber(const QListWidget &list);

} // namespace core::ui::kit
