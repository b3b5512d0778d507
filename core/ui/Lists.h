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
// What a list says when the data changed (a save or a clearing, by this copy
// or another) while its rest was being read, having shown `shown` rows: it
// ends there, every row it holds read before the change.
QString gridChangedMessage(qsizetype shown);

// How a grid of a statement is read: at most `rowLimit` rows (0: all of
// them) and rows taking at most `byteLimit` bytes (0: no limit). When the
// statement had rows beyond either, `onLimit` is told once, with the number
// of rows shown; without `onLimit` the grid says gridLimitMessage() on its
// note line (FlexGrid::setNote) as soon as the limit is met, and no box.
// Each read of rows, the first included, runs through `around` (the
// console's cancellable run), whose errors pass on as the read's own. A
// db::StatementCancelled of the first read passes on with the grid as it
// was; of a later read, it ends the rows there, told as at a limit.
//
// The rows after the first screens are read in blocks while the program is
// idle, and no statement stays open between two blocks: an open read holds
// the file's lock, and another copy could not save meanwhile. Each block is
// a statement of its own, resumed after the rows read so far: by `key` when
// the list has one, else by passing over the rows read so far (the same
// statement over the same data gives the same rows in the same order; fine
// for lists of some thousand rows, slow for a long one, which should have a
// key). A block that finds the data changed since the block before (a
// commit by this connection or another, Connection::dataStamp) ends the
// list where it is and the grid says gridChangedMessage(): the list never
// holds rows of two states.
struct GridReading
{
    qsizetype rowLimit = 0;
    qsizetype byteLimit = gridByteLimit();
    std::function<void(qsizetype shown)> onLimit;
    std::function<void(const std::function<void()> &read)> around;
    // The list's key: result columns of the statement, by name, in the order
    // of its ORDER BY (each ascending), whose values together are never the
    // same in two rows. A block reads "select * from (statement) where
    // (key) > (the last row's key)" in the statement's own order, so the
    // statement should find the rows from a key on by an index, not by
    // sorting all of them.
    QStringList key;
    // The grid shows the statement's first `shownColumns` result columns
    // (0: all): key columns it need not show may follow them.
    int shownColumns = 0;
    // The statement and its values for the rows whose first key column is
    // `first` or after, in the same order and with the same columns. The
    // engine does not narrow a UNION ALL with its own ORDER BY by a
    // condition outside it: such a list (the cash book's) says here how its
    // statement reads from a key on, else each block would read from the
    // first row again. Without it, a block reads the statement with
    // "(first key column) >= first" outside it.
    //
    // A statement of startingAt may give only part of the rest (`partial`):
    // the rows of `first` and of the value after it, say, read through an
    // index where reading the rest whole would sort every row of it again
    // for each block. When such a statement ends, the list reads on with
    // startingAt(the last row's first key column), after the last row's key;
    // each partial statement must reach past the rows of `first`, so that
    // the list moves on. `partialFirst`: the statement given to FillGrid is
    // one of them (startingAt of a Null).
    struct Statement
    {
        QString sql;
        db::Params params;
        bool partial = false;
    };
    std::function<Statement(const QVariant &first)> startingAt;
    bool partialFirst = false;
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
