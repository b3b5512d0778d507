#pragma once

// Filling grids and lists from a query (column totals: core/Sums.h). Every statement
// takes its typed values as bound parameters for its "?" marks. Errors of the
// statement pass to the caller as db::DbError.

#include "core/Sums.h"
#include "core/db/Connection.h"

#include <QString>
#include <QVariant>

#include <functional>

class QComboBox;
class QListWidget;

namespace core {

class FlexGrid;


// The text a stored value shows in a grid cell or a list item: numbers in
// their plain form (12, 30.75, never an exponent), text as stored, "" for Null.
QString cellText(const QVariant &value);

// Fills `grid` with the whole result of `sql`: row 0 the column names (aliases
// as the query gives them) after "S.NO" in column 0, then one row per record
// with its row number in column 0 and "0" for every Null value. Column 0 is
// hidden, column 1 is 600 twips wide and every further column 1500; one fixed
// row. Other settings of the grid stay. When the statement cannot run the grid
// is left cleared with the one header cell "S.NO" and the error passes on; a
// first read cancelled through the reading's `around` (db::StatementCancelled)
// leaves the grid as it was.
void FillGrid(db::Connection &cnn, const QString &sql, FlexGrid &grid, const db::Params &params = {});

// The most memory the rows of one grid filled from a statement may take
// (GridRows::countedBytes), whatever their number: about a million rows of
// usual lists, a few thousand of rows carrying pictures. Each row is weighed
// before any of its values is copied, a long value whole though the grid
// keeps only its beginning (GridRows::kLongValueBytes); a row that would pass
// the limit stops the statement there, as at a row limit (tests lower it).
constexpr qsizetype kGridByteLimit = qsizetype(256) << 20;
qsizetype &gridByteLimit();

// What a list says when it stops at its limit of rows or of memory, having
// shown `shown` rows (none: its first row alone passed the memory limit).
QString gridLimitMessage(qsizetype shown);

// How a grid of a statement is read: at most `rowLimit` rows (0: all of
// them) and rows taking at most `byteLimit` bytes (0: no limit), `onLimit`
// told once, with the number of rows shown, when the statement had rows
// beyond either; without `onLimit` the grid says gridLimitMessage() in a box
// of its own once control returns to the program's events. Each read of
// rows, the first included, runs through `around` (the console's cancellable
// run), whose errors pass on as the read's own. A db::StatementCancelled of
// the first read passes on with the grid as it was; of a later read, it ends
// the rows there, told as at a limit.
struct GridReading
{
    qsizetype rowLimit = 0;
    qsizetype byteLimit = gridByteLimit();
    std::function<void(qsizetype shown)> onLimit;
    std::function<void(const std::function<void()> &read)> around;
};
void FillGrid(db::Connection &cnn, const QString &sql, FlexGrid &grid, const db::Params &params,
              const GridReading &reading);

// How FillGrid and the window kit's grid binding read a query into a grid:
// row 0 the column names (after "S.NO" when `numbered`, which puts each row's
// number in column 0), then the rows with `nullText` for a Null value. The
// first screens of rows are read at once, the rest as they are needed (see
// GridModel::setContents). A statement that cannot run raises its
// db::DbError and leaves the grid as it was.
void readIntoGrid(db::Connection &cnn, const QString &sql, const db::Params &params, FlexGrid &grid, bool numbered,
                  const QString &nullText, const GridReading &reading = {});

// Fills a combo box or list box with the first column of `sql` or, with
// `twoCols`, the first and second joined by six blanks ("12      North Store").
// An empty value gives empty text. When there are rows the first item is
// selected afterwards, which raises the box's own click handler exactly once
// (QComboBox::currentIndexChanged, QListWidget::currentRowChanged); filling
// raises nothing else. Without rows the box stays empty with nothing selected.
void FillCombo(db::Connection &cnn, const QString &sql, QComboBox &cbo, bool twoCols, const db::Params &params = {});
void FillCombo(db::Connection &cnn, const QString &sql, QListWidget &list, bool twoCols, const db::Params &params = {});

// A pick list of records that grow with the business (customers, units,
// leases, invoices), filled as FillCombo fills it but read in two steps, so
// that a window opens at once whatever their number. Now only the first row
// of `sql` is read: the box holds that one item, selected as FillCombo selects
// it (the box's own click handler raised once), or nothing when there are no
// rows. The whole list is read the first time the clerk needs it: a click on
// the box (opening its list), a key that opens it or moves through it (F4,
// Alt+Down, Alt+Up, Space, the arrows, Page Up, Page Down, Home, End), or a
// wheel step over it, the focus on it (core::ui::ignoreStrayWheel); the
// program asks for it with fillWholeList. The item shown stays current,
// without a click; when it is no longer stored the first item is selected
// (the click handler raised). A statement that fails when the list is opened
// shows its error and leaves the box as it was, the step not taken, to be
// read again on the next opening. However many items it holds, the box's
// drop-down list shows without measuring them: it drops below the box, as
// wide as the box, every row as high as the first. FillCombo or a new
// FillComboWhenOpened replace the list.
void FillComboWhenOpened(db::Connection &cnn, const QString &sql, QComboBox &cbo, bool twoCols,
                         const db::Params &params = {});
// Reads the whole list of a box filled with FillComboWhenOpened now, when it
// has not been read yet (the program is about to look for an item in it).
// Errors pass to the caller as db::DbError, the box as it was. Any other box
// is left alone.
void fillWholeList(QComboBox &cbo);
// Whether the box was filled with FillComboWhenOpened and not read whole yet.
bool wholeListPending(const QComboBox &cbo);

} // namespace core
