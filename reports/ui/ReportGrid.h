#pragma once

// What the period report windows share around their criteria panel and list
// grid: the naming of their controls, the criterion frames that follow their
// check boxes, the lists of numbered items, the product name beside a product
// code, and the grid zoom.

#include "core/db/Connection.h"
#include "core/ui/kit/Checks.h"
#include "reports/Workbook.h"

#include <QString>

#include <functional>
#include <vector>

class QBoxLayout;
class QGridLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace core {
class FlexGrid;
}
namespace core::ui::kit {
class DateBox;
}

namespace reports::ui {

// `widget`, given its object name ("Command1", "MSG").
template <class W> W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// A criterion's frame, usable only while its check box is ticked (addCriterion).
QGroupBox *criterionFrame(QWidget *parent, const QString &name, const QString &title);
// Adds the check box and its frame to the panel; the frame is usable exactly
// while the box is ticked (its own state, never a flip of the frame's), as the
// window declares it with `setState` (its setControlState).
void addCriterion(QBoxLayout &panel, QCheckBox *check, QGroupBox *frame,
                  const std::function<void(QWidget *, bool)> &setState);

// Fills a range criterion's frame: "From:" beside `from`, "To:" beside `to`.
void rangeRows(QGroupBox &frame, QWidget *from, QWidget *to);
// The date range the windows open with: the first of this month to today.
void startMonthToDate(core::ui::kit::DateBox &from, core::ui::kit::DateBox &to);

// The buttons under the criteria: the list and the report on the first row,
// the export and the closing on the second.
QGridLayout *reportButtons(QWidget *showList, QWidget *report, QWidget *toExcell, QWidget *close);

// Fills `box` with the rows of `sql` (a number, then a name) as "12      North
// Store", each item keeping the number as its data; the first item is chosen.
void fillNumberedCombo(core::db::Connection &cnn, const QString &sql, QComboBox &box);

// Fills the product criterion's frame: the code box `Text1` (initially "00")
// and beside it `Label1`, showing the name of the product whose code the box
// holds ("0" for none), looked up on the shared connection whenever the code
// changes and when the box loses the focus.
void productRows(QGroupBox &frame, QLineEdit *&code, QLabel *&name);

// The checks of a ticked date range (both dates given: "Enter both dates of
// the range.", titled "Date Range") and of a ticked product code (a whole
// number: "The product code must be a whole number.", titled "Product Code").
// An unticked criterion is never refused.
core::ui::kit::Check dateRangeCheck(const QCheckBox &check, core::ui::kit::DateBox &from, core::ui::kit::DateBox &to);
core::ui::kit::Check productCodeCheck(const QCheckBox &check, QLineEdit &code);

// A double click on the list grid: with `fullWidth` the grid takes the whole
// window (the criteria panel set aside) in a bold font, else it stands beside
// the panel in the plain font. The column widths follow the layout and the
// list's form (`detailed`); only the columns the grid has are set.
void zoomReportGrid(core::FlexGrid &grid, QWidget &panel, bool fullWidth, bool detailed);
// The same for a list of one form, with the widths of the new layout.
void zoomReportGrid(core::FlexGrid &grid, QWidget &panel, bool fullWidth, const std::vector<int> &widths);

// Column widths in twips from column 0 up; only the columns the grid has are set.
void setReportGridWidths(core::FlexGrid &grid, const std::vector<int> &widths);

// Aligns each column by its kind: numbers right, dates, codes and texts left.
void setReportGridColumns(core::FlexGrid &grid, const std::vector<ColumnKind> &kinds);

} // namespace reports::ui
