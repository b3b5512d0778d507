/*
 * Two kinds of grid. FlexGrid lists are filled from SQL by bindGrid through readIntoGrid, and
 * their widths are set afterwards; cancellableReading builds a GridReading that runs a list's
 * first read under the cancellable running window. EditGrid is a table view over EditGridModel, a
 * table of strings whose columns, widths in twips and editable flags come from EditColumn. The
 * view keeps the index being edited from edit until closeEditor, so that when m_enterWalksRow is
 * set Enter moves to the next shown editable cell, and Tab at either end leaves the grid.
 */
#include "core/ui/kit/Grids.h"

#include "core/Session.h"
#include "core/ui/Lists.h"
#include "core/ui/RunningStatement.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QStyledItemDelegate>

#include <memory>

namespace core::ui::kit {

void bindGrid(db::Connection &cnn, const QString &sql, FlexGrid &grid, const db::Params &params,
              const std::vector<int> &widths)
{
    // Reads with a default, empty GridReading.
    bindGrid(cnn, sql, grid, params, widths, {});
}

void bindGrid(db::Connection &cnn, const QString &sql, FlexGrid &grid, const db::Params &params,
              const std::vector<int> &widths, const GridReading &reading)
{
    try {
        readIntoGrid(cnn, sql, params, grid, false, QString(), reading);
    } catch (const db::StatementCancelled &) {
        throw;
    } catch (const db::DbError &) {
        grid.setFixedCols(0);
        // The grid is emptied down to its one fixed title row before the error goes on to the
        // caller.
        grid.setContents({}, std::vector<QString>{});
        grid.setFixedRows(1);
        throw;
    }
    grid.setFixedCols(0);
    grid.setFixedRows(1);
    for (int c = 0; c < grid.cols(); ++c)
        grid.setColWidth(c, c < int(widths.size()) ? widths[size_t(c)] : -1);
}

GridReading cancellableReading(QWidget *window, const QStringList &key, int shownColumns)
{
    const QPointer<QWidget> owner(window);
    GridReading reading;
    reading.key = key;
    reading.shownColumns = shownColumns;
    // The first read is the one that may take long (the engine finds and
    // orders the first rows): it runs under the Running window. The rest come
    // in blocks while the program is idle, each a short read of its own that
    // closes before the program idles again (see GridReading), so that
    // neither what is typed or clicked meanwhile nor another copy's save
    // waits for the last block.
    auto started = std::make_shared<bool>(false);
    reading.around = [owner, started](const std::function<void()> &read) {
        // Once the first read has run, each later block reads directly, without the running
        // window.
        if (*started) {
            read();
            return;
        }
        *started = true;
        // owner is a QPointer, so a window closed in the meantime reaches runCancellable as null
        // and not as a dangling pointer.
        runCancellable(session().Cnn, owner, read);
    };
    return reading;
}

int twipsToPixels(const QWidget *widget, int twips)
{
    // 1440 twips make an inch: at 96 dots per inch, 1440 twips give 96 pixels and 1000 give 67.
    return qRound(double(twips) * widget->logicalDpiX() / 1440.0);
}

EditGridModel::EditGridModel(QObject *parent) : QAbstractTableModel(parent) {}

void EditGridModel::setColumns(std::vector<EditColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    // New columns also drop every row, since the rows were sized for the old columns.
    m_rows.clear();
    endResetModel();
}

QString EditGridModel::cell(int row, int col) const
{
    if (row < 0 || row >= int(m_rows.size()) || col < 0 || col >= int(m_columns.size()))
        return {};
    // appendRow pads or cuts each row to one string per column, so after the range check at(col)
    // is in range.
    return m_rows[size_t(row)].at(col);
}

void EditGridModel::setCell(int row, int col, const QString &text)
{
    if (row < 0 || row >= int(m_rows.size()) || col < 0 || col >= int(m_columns.size()))
        return;
    m_rows[size_t(row)][col] = text;
    Q_EMIT dataChanged(index(row, col), index(row, col));
}

void EditGridModel::appendRow(const QStringList &texts)
{
    // For example, three columns and texts {"a"} give {"a", "", ""}; five texts keep only the
    // first three.
    QStringList row = texts.mid(0, int(m_columns.size()));
    while (row.size() < int(m_columns.size()))
        row.append(QString());
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.push_back(row);
    endInsertRows();
}

void EditGridModel::removeRow(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void EditGridModel::clearRows()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int EditGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int EditGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant EditGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return cell(index.row(), index.column());
}

bool EditGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    setCell(index.row(), index.column(), value.toString());
    // A stored edit clears the refusal flag that editRefused reports; closeEditor walks the row
    // only while it is clear.
    m_refused = false;
    // cellEdited comes after dataChanged, so a receiver already finds the new text in the model.
    Q_EMIT cellEdited(index.row(), index.column());
    return true;
}

Qt::ItemFlags EditGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editability comes from the column alone: in an editable column every row can be edited.
    if (m_columns[size_t(index.column())].editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant EditGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < int(m_columns.size()) ? m_columns[size_t(section)].header : QString();
    // Row headers count from 1, though EditGrid hides the vertical header.
    return section + 1;
}

namespace {

// Cell editors take their column's key filter; Enter stays the editor's own
// (it ends the edit).
class FilteredCellDelegate : public QStyledItemDelegate
{
public:
    FilteredCellDelegate(EditGridModel *model, QObject *parent) : QStyledItemDelegate(parent), m_model(model) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            attachField(editor, {.filter = m_model->columns()[size_t(index.column())].filter, .enterMovesFocus = false});
        return editor;
    }

private:
    EditGridModel *m_model;
};

} // namespace

EditGrid::EditGrid(QWidget *parent) : QTableView(parent), m_model(new EditGridModel(this))
{
    setModel(m_model);
    setItemDelegate(new FilteredCellDelegate(m_model, this));
    // AnyKeyPressed lets a key typed on a selected cell open an edit that starts with that key.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
}

bool EditGrid::tabLeaves(bool next)
{
    const QModelIndex from = currentIndex();
    if (!from.isValid())
        return false;
    // Asks the base view where Tab would go, without moving there.
    const QModelIndex to = QTableView::moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
    // With no valid target, or a target equal to the current cell, Tab has nowhere to go inside
    // the grid, so it leaves.
    if (!to.isValid() || to == from)
        return true;
    const bool forward = to.row() > from.row() || (to.row() == from.row() && to.column() > from.column());
    // A target behind the current cell for Tab, or ahead of it for Shift+Tab, means the base view
    // wrapped past the grid's end, so Tab leaves.
    return forward != next;
}

QModelIndex EditGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Staying put makes the view pass Tab on to the next box.
    if ((action == MoveNext || action == MovePrevious) && tabLeaves(action == MoveNext))
        return currentIndex();
    return QTableView::moveCursor(action, modifiers);
}

void EditGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab from an open editor arrives as EditNextItem, and Shift+Tab as EditPreviousItem.
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    if ((next || hint == QAbstractItemDelegate::EditPreviousItem) && tabLeaves(next)) {
        // The edited index is cleared first, so no walk along the row follows once the focus has
        // left.
        m_edited = QPersistentModelIndex();
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        // The view takes the focus first, so that focusNextPrevChild moves on from the grid and
        // not from the closed editor.
        setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        QWidget::focusNextPrevChild(next);
        return;
    }
    // Enter ends an edit with SubmitModelCache, after the text is committed;
    // so may the view when the cursor has moved to another row: no walk then.
    const QModelIndex edited = m_edited;
    m_edited = QPersistentModelIndex();
    QTableView::closeEditor(editor, hint);
    if (m_enterWalksRow && hint == QAbstractItemDelegate::SubmitModelCache && edited.isValid()
        && edited == currentIndex() && !m_model->editRefused())
        setCurrentIndex(enterTarget(edited));
}

bool EditGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool editing = QTableView::edit(index, trigger, event);
    // Only an edit that actually opened is remembered for closeEditor.
    if (editing)
        m_edited = index;
    return editing;
}

void EditGrid::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad modifier of keypad Enter is masked out. Enter with Shift, Ctrl or Alt goes to the
    // base view, and so does Enter while an editor is open, where the editor handles it.
    if (m_enterWalksRow && enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && state() != EditingState && currentIndex().isValid()) {
        setCurrentIndex(enterTarget(currentIndex()));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool EditGrid::typedColumn(int col) const
{
    // A hidden column (width 0) or a read-only column is never a target of the walk.
    return !isColumnHidden(col) && m_model->columns()[size_t(col)].editable;
}

QModelIndex EditGrid::enterTarget(const QModelIndex &from) const
{
    const int cols = m_model->columnCount();
    for (int c = from.column() + 1; c < cols; ++c)
        if (typedColumn(c))
            return m_model->index(from.row(), c);
    if (from.row() + 1 < m_model->rowCount())
        for (int c = 0; c < cols; ++c)
            if (typedColumn(c))
                return m_model->index(from.row() + 1, c);
    // From the last typed cell of the last row, Enter stays where it is.
    return from;
}

void EditGrid::setColumns(std::vector<EditColumn> columns)
{
    m_model->setColumns(std::move(columns));
    for (int c = 0; c < int(m_model->columns().size()); ++c) {
        const int twips = m_model->columns()[size_t(c)].width;
        // A width of 0 twips hides the column; a negative width leaves the view's default width.
        setColumnHidden(c, twips == 0);
        if (twips > 0)
            setColumnWidth(c, twipsToPixels(this, twips));
    }
}

} // namespace core::ui::kit
