#pragma once

// Grids of the data-entry windows.
//
// cancellableReading: how a window's list that may be long reads its
// statement, for bindGrid or FillGrid. Its first rows are read under the
// Running window (Cancel leaves the window as it was); the rest come in
// blocks while the program is idle, each block a short read that closes
// before the program idles again, so that another copy can save between
// two blocks. The list names its key (the columns its ORDER BY sorts by,
// unique together), from which each block reads on; a list that stops at
// its limit of rows or memory, or whose data changed while it was read,
// says so on the grid's note line at once (see GridReading):
//
//   kit::bindGrid(cnn, sql, *MSF, params, {0, 1335, 8730}, kit::cancellableReading(this, {"dat", "SNO"}));
//
// bindGrid: a list grid showing a query as it comes, the way the search lists
// of the entry windows show their recordset: the query's column names (aliases
// as the query gives them) as the one header row, one row per record, no
// serial column and no fixed column, and the column widths in twips in the
// same call:
//
//   bindGrid(cnn, "select CID, Name, FName from Customer where " + likeContains("Name"),
//            *MSC, {containsPattern(Text4->text())}, {570, 2025, 2260});
//
// EditGrid: a grid whose cells the user types into (expense heads, voucher
// lines). Each column declares its header, width, key filter and whether it
// takes typed text. The rights table switches the whole grid's editing with
// a RightsEffect::Editable row naming the grid (the grid stays usable for
// moving and selecting). With setEnterWalksRow, Enter moves along the row as
// in an entry card.

#include "core/db/Connection.h"
#include "core/ui/Grid.h"
#include "core/ui/KeyFilters.h"
#include "core/ui/Lists.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>

#include <vector>

namespace core::ui::kit {

// Fills `grid` with the whole result of `sql` (Null shows as ""; rows past
// the first screens are read as they are needed, see readIntoGrid). Column c
// takes widths[c] twips (0 hides it); columns beyond `widths` keep the default
// width. When the statement cannot run the grid is left with the header only,
// no columns, and the db::DbError passes on.
void bindGrid(db::Connection &cnn, const QString &sql, FlexGrid &grid, const db::Params &params = {},
              const std::vector<int> &widths = {});
// The same, read as `reading` says; a db::StatementCancelled of the first
// rows leaves the grid as it was and passes on.
void bindGrid(db::Connection &cnn, const QString &sql, FlexGrid &grid, const db::Params &params,
              const std::vector<int> &widths, const GridReading &reading);

// The reading of a window's list (on the session's connection) whose
// statement may run for long, ordered by `key` (GridReading::key; the
// statement's first `shownColumns` columns are shown, 0: all): its first
// read runs through runCancellable (core/ui/RunningStatement.h), so that
// past 300 ms the "Running" window over `window` offers Cancel while the
// frame keeps painting; Cancel there throws db::StatementCancelled (no
// error: the window stays as it was). The later blocks, each short, run
// while the program idles; a limit or a change of the data meanwhile is
// said on the grid's note line, never in a box.
GridReading cancellableReading(QWidget *window, const QStringList &key = {}, int shownColumns = 0);

struct EditColumn
{
    QString header;
    int width = 1500;                   // twips; 0 hides the column
    KeyFilter filter = KeyFilter::None; // applies to the typed keys of the cell's editor
    bool editable = true;               // false: shown, never typed into
};

// Rows of cell texts under fixed columns.
class EditGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit EditGridModel(QObject *parent = nullptr);

    void setColumns(std::vector<EditColumn> columns);
    const std::vector<EditColumn> &columns() const { return m_columns; }

    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString &text);
    void appendRow(const QStringList &texts = {});
    void removeRow(int row);
    void clearRows();
    std::vector<QStringList> rowTexts() const { return m_rows; }
    // For a cellEdited handler that refused the typed text (and put the cell
    // back): the grid's cursor stays on the cell instead of moving on.
    void refuseEdit() { m_refused = true; }
    bool editRefused() const { return m_refused; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // A cell the user typed into (not setCell).
    void cellEdited(int row, int col);

private:
    std::vector<EditColumn> m_columns;
    std::vector<QStringList> m_rows; // each as wide as m_columns
    bool m_refused = false;          // the last typed edit was refused
};

class EditGrid : public QTableView
{
    Q_OBJECT

public:
    explicit EditGrid(QWidget *parent = nullptr);

    EditGridModel *gridModel() const { return m_model; }
    // Sets the columns (and their widths); the rows are emptied.
    void setColumns(std::vector<EditColumn> columns);
    // Typing into cells is on (the rights table turns it off for a user
    // without the grid's right).
    bool isEditable() const { return editTriggers() != QAbstractItemView::NoEditTriggers; }
    // Enter, on a cell or ending its edit, moves to the row's next typed cell
    // (hidden and read-only columns passed by), from the row's last to the
    // first typed cell of the next row; on the last row it stays. An edit
    // its handler refused (EditGridModel::refuseEdit) stays on its cell.
    // Off by default: Enter then only ends an edit.
    void setEnterWalksRow(bool on) { m_enterWalksRow = on; }

    using QTableView::edit;

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    // Tab walks the cells; past the last shown cell (Shift+Tab before the
    // first) it leaves the grid for the window's next box instead of wrapping
    // round, typing or not. Ctrl+Tab switches the frame's windows, so Tab is
    // the keyboard's only way out of a grid.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Whether Tab (`next`) or Shift+Tab from the current cell would wrap round.
    bool tabLeaves(bool next);
    // The cell Enter walks to from `from`; `from` itself when there is none.
    QModelIndex enterTarget(const QModelIndex &from) const;
    bool typedColumn(int col) const;

    EditGridModel *m_model;
    bool m_enterWalksRow = false;
    QPersistentModelIndex m_edited; // the cell of the open editor
};

// Pixels of `twips` on the widget's screen (1440 twips to the inch).
int twipsToPixels(const QWidget *widget, int twips);

} // namespace core::ui::kit
