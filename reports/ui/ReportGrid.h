#pragma once

// What the period report windows share around their list grid: the lists of
// numbered items and the grid zoom.

#include "core/db/Connection.h"

#include <vector>

class QComboBox;
class QWidget;

namespace core {
class FlexGrid;
}

namespace reports::ui {

// Fills `box` with the rows of `sql` (a number, then a name) as "12      North
// Store", each item keeping the number as its data; the first item is chosen.
void fillNumberedCombo(core::db::Connection &cnn, const QString &sql, QComboBox &box);

// A double click on the list grid: with `fullWidth` the grid takes the whole
// window (the criteria panel set aside) in a bold font, else it stands beside
// the panel in the plain font. The column widths follow the layout and the
// list's form (`detailed`); only the columns the grid has are set.
void zoomReportGrid(core::FlexGrid &grid, QWidget &panel, bool fullWidth, bool detailed);
// The same for a list of one form, with the widths of the new layout.
void zoomReportGrid(core::FlexGrid &grid, QWidget &panel, bool fullWidth, const std::vector<int> &widths);

// Column widths in twips from column 0 up; only the columns the grid has are set.
void setReportGridWidths(core::FlexGrid &grid, const std::vector<int> &widths);

} // namespace reports::ui
