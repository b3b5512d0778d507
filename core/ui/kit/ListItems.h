#pragma once

// Fixed lists, and the code a list item stands for. Lists filled with FillCombo show the code
// first ("12      North Store"); lists filled by hand may keep the code as the
// item's data. Either way the window reads it here, whole: the item of
// godown 12 gives 12, of godown 123 gives 123.

class QComboBox;
class QListWidget;
class QWidget;

namespace core::ui::kit {

// A drop-down list of fixed items for a key table row with
// KeyFilter::ChoiceOnly: the user only chooses, yet the program can still
// show a stored text that is none of the items (setCurrentText).
QComboBox *choiceBox(QWidget *parent);

// Keeps the current item of an editable list in step with the text it shows,
// however the text was set (setCurrentText, setEditText, clear): the item
// with exactly that text becomes current, and a text that is no item leaves
// no item current, so the next arrow key steps from what is shown. Every
// choice-only list gets it (choiceBox, and the key table's ChoiceOnly rows).
void keepCurrentItemWithText(QComboBox *box);

// The current item's data when it has any, else the whole number the box's
// text begins with (the text the program may have set that is no item
// included); 0 when the text begins with no number.
int itemNumber(const QComboBox &box);
// The current row's data when it has any, else the whole number its text
// begins with; 0 when no row is current.
int itemNumber(const QListWidget &list);

} // namespace core::ui::kit
