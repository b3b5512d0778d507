#pragma once

// What the period report windows share around their list grid: the lists of
// numbered items and the grid zoom; and the naming of their controls.

#include "core/db/Connection.h"

#include <QString>

class QComboBox;
class QWidget;

namespace core {
class FlexGrid;
}

namespace reports::ui {

// `widget`, given its object name ("Command1", "MSG").
template <class W> W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// Fills `box` with the rows of `sql` (a number, then a name) as "12      North
// Store", each item keeping the number as its data; the first item is chosen.
void fillNumberedCombo(core::db::Connection &cnn, const QString &sql, QComboBox &box);

// A double click on the list grid: with `fullWidth` the grid takes the whole
// window (the criteria panel set aside) in a bold font, else it stands beside
// the panel in the plain font. The column widths follow the layout and the
// list's form (`detailed`); only the columns the grid has are set.
void zoomReportGrid(core::FlexGrid &grid, QWidget &panel, bool fullWidth, bool detailed);

} // namespace reports::ui
