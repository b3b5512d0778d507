#pragma once

// The flex grid: a table of cell texts addressed by row and column, with a
// fixed header row, column widths in twips and a current cell. Windows use it
// for lists filled from queries (FillGrid) and for document line grids they
// write cell by cell.
//
// Grid coordinates: row 0 is the first row of the grid. While the grid has a
// fixed row, row 0 is shown as the column header and the rows below it as the
// body. A column whose width is 0 is hidden.

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QTableView>

class QLabel;

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace core {

// Rows of values as a query gave them, packed into few large blocks and
// turned into cell texts only when a cell is read: a grid of a million rows
// keeps about the size of its values rather than millions of strings.
// With `numbered`, column 0 of every row is its number, counted from 1 in the
// order added, and the values follow from column 1; without, the values start
// at column 0. A Null value reads as `nullText`; other values read as textOf()
// gives them.
//
// A text or blob longer than kLongValueBytes is far beyond any record the
// program stores (a name, an address, a remark): only its first
// kLongValueShown characters (bytes of a blob) are kept, and its cell reads
// them followed by its length, "... (20,000,000 characters)" with an
// ellipsis, so that neither the grid nor its painting holds the whole value.
class GridRows
{
public:
    static constexpr qsizetype kLongValueBytes = qsizetype(64) << 10;
    static constexpr qsizetype kLongValueShown = 1000;
    // What a grid's byte limit weighs for a value of `bytes` bytes (its text
    // or blob), before it is appended: its whole size and the room of its tag.
    static constexpr qsizetype weightOf(qsizetype bytes) { return bytes + 16; }

    explicit GridRows(int columnCount = 0, const QString &nullText = QString(), bool numbered = true);
    GridRows(GridRows &&) = default;
    GridRows &operator=(GridRows &&) = default;
    // Rows that held much memory hand it back to the system as they go, so
    // that a long list closed leaves the program as small as before.
    ~GridRows();

    int columnCount() const { return m_columns; }
    // The last column that holds a value.
    int lastColumn() const { return m_numbered ? m_columns : m_columns - 1; }
    qsizetype size() const { return qsizetype(m_rows.size()); }
    // The memory the rows take: their blocks and the place of each row.
    qsizetype memoryBytes() const { return m_blockBytes + size() * qsizetype(sizeof(quint32)); }
    // The memory the rows take with each long value counted whole, though
    // only its beginning is kept: what a grid's byte limit weighs.
    qsizetype countedBytes() const { return memoryBytes() + m_leftOut; }

    // One row: its values in column order, then endRow().
    void appendNull() { *room(1) = char(kNull); }
    void appendInteger(qint64 value);
    void appendReal(double value);
    void appendText(QByteArrayView utf8);
    void appendBlob(QByteArrayView bytes);
    // Ends the row whose values were appended since the last endRow().
    void endRow();

    // The text of column `col` of row `row` (from 0).
    QString text(qsizetype row, int col) const;

private:
    // kRealWhole: a real that is a whole number within 32 bits, kept in 4
    // bytes and read back as the same real. kLongText and kLongBlob: the
    // beginning of a long value and its whole length.
    enum Tag : quint8 { kNull, kInt32, kInt64, kReal, kShortText, kText, kBlob, kRealWhole, kLongText, kLongBlob };
    // Keeps the beginning of a value longer than kLongValueBytes.
    void appendLong(Tag tag, QByteArrayView bytes);
    // `bytes` more bytes at the end of the row being appended.
    char *room(qsizetype bytes);
    // A tag and a fixed-size value after it.
    template<typename T>
    void put(Tag tag, T value)
    {
        char *at = room(1 + qsizetype(sizeof value));
        *at = char(tag);
        std::memcpy(at + 1, &value, sizeof value);
    }
    const char *rowStart(qsizetype row) const;
    QVariant value(qsizetype row, int col) const;

    int m_columns = 0;
    QString m_nullText;
    bool m_numbered = true;
    struct Block
    {
        std::unique_ptr<char[]> bytes;
        qsizetype size = 0;
        qsizetype firstRow = 0; // the first row that starts in it
    };
    std::vector<Block> m_blocks;
    qsizetype m_blockUsed = 0;                // bytes used in the last block, the row being appended included
    qsizetype m_rowBegin = 0;                 // where the row being appended begins in the last block
    qsizetype m_blockBytes = 0;               // the sizes of all blocks
    qsizetype m_leftOut = 0;                  // bytes of long values not kept
    std::deque<quint32> m_rows;               // where each row begins in its block
};

// Where the rest of a grid's rows come from while they are still being read
// (FillGrid's statement).
class GridRowSource
{
public:
    virtual ~GridRowSource() = default;
    // Appends up to `count` rows to `rows`. False when the source has no more
    // (it is then dropped). A failure throws: the grid keeps the rows read so
    // far, shows the error in a critical box and reads no further.
    virtual bool fetch(GridRows &rows, int count) = 0;
};

// Cell texts of a flex grid, stored row by row. The Qt model shows the rows
// below the fixed header row; the header row is the horizontal header.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit GridModel(QObject *parent = nullptr);

    int rows() const
    {
        fetchAll();
        return m_rows;
    }
    int cols() const { return m_cols; }
    void setRows(int rows);
    void setCols(int cols);
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int fixedRows);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int fixedCols);

    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString &text);
    // Empties every cell, the header row included; the size stays.
    void clearTexts();
    void removeRow(int row);
    void insertRow(int row, const QStringList &texts);
    // Replaces everything at once: row 0 from `header`, then `body` row by row
    // (header.size() texts per row). One model reset, however many rows.
    void setContents(const QStringList &header, std::vector<QString> &&body);
    // The same with rows kept packed: row r + 1 of the grid is row r of
    // `body`, its texts made when they are read. Rows that `more` still has
    // follow: the views get them as they scroll to them and, a block at a
    // time, while the program is idle; anything that asks for the grid's
    // rows by number (rows(), cell(), an edit) first reads them all.
    void setContents(const QStringList &header, GridRows &&body, std::unique_ptr<GridRowSource> more = {});
    // True while rows are still to be read.
    bool fetching() const { return m_source != nullptr; }

    // Alignment code of a column as the grid's users give it: 0 to 8 are
    // left/centre/right by top/centre/bottom, 9 (the default) puts numbers
    // right and other texts left.
    int colAlignment(int col) const;
    void setColAlignment(int col, int code);
    // The pattern a column's numbers are shown in (core::formatNumber, e.g.
    // "0.00"); empty, the default, shows each value's own text. Only what the
    // grid shows changes: cell() keeps the stored text, and a cell that is no
    // number shows as it is. Filling the grid again (setContents) clears
    // every column's pattern: it belongs to the columns of one statement.
    QString colFormat(int col) const { return m_formats.value(col); }
    void setColFormat(int col, QStringView pattern);

    // Grid row of a model row and back.
    int headerRows() const { return m_fixedRows > 0 ? 1 : 0; }

    int rowCount(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // A grid row: its own texts, a packed row of m_packed, or empty.
    struct Row
    {
        static constexpr quint32 kNone = 0xffffffffu;
        quint32 owned = kNone;  // index into m_owned
        quint32 packed = kNone; // row of m_packed
    };
    void resize(int rows, int cols);
    // Reads up to `count` more rows from the source (all of them: -1).
    void fetchRows(int count);
    void fetchAll() const;
    void fetchInBackground();
    // Tells the views of the rows removed since the last notice.
    void showRemovals();
    std::vector<QString> &ownTexts(Row &row);
    void release(Row &row);

    int m_rows = 2;
    int m_cols = 2;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    // Rows in grid order. A deque, so that rows leave the top or the bottom
    // in constant time.
    std::deque<Row> m_order;
    std::vector<std::vector<QString>> m_owned; // texts of rows written cell by cell
    std::vector<quint32> m_freeOwned;          // reusable entries of m_owned
    std::unique_ptr<GridRows> m_packed;
    std::unique_ptr<GridRowSource> m_source;
    bool m_fetching = false; // a read of the source is under way (it may let events run)
    int m_viewRows = -1; // rows the views know while removals wait to be shown, else -1
    int m_packedCols = 0;                      // packed columns still shown
    std::vector<int> m_alignment;              // per column
    QHash<int, QString> m_formats;             // by column, set ones only
};

// The characters of a cell that column fitting measures: more than a screen
// shows across, so a longer text is cut on the screen whatever its width.
constexpr qsizetype kCharsMeasured = 300;
// The characters of a cell that are painted (a long value's beginning and
// its length, GridRows::kLongValueShown, among them); cell() keeps them all.
constexpr qsizetype kCharsShown = 2000;

class FlexGrid : public QTableView
{
    Q_OBJECT

public:
    explicit FlexGrid(QWidget *parent = nullptr);

    GridModel *gridModel() const { return m_model; }

    int rows() const { return m_model->rows(); }
    void setRows(int rows);
    int cols() const { return m_model->cols(); }
    void setCols(int cols);
    int fixedRows() const { return m_model->fixedRows(); }
    void setFixedRows(int fixedRows);
    int fixedCols() const { return m_model->fixedCols(); }
    void setFixedCols(int fixedCols) { m_model->setFixedCols(fixedCols); }

    QString textMatrix(int row, int col) const { return m_model->cell(row, col); }
    void setTextMatrix(int row, int col, const QString &text) { m_model->setCell(row, col, text); }

    // Width in twips (1440 to the inch); 0 hides the column. -1 is the default width.
    // A shown column is never narrower than its caption and the texts of its
    // first rows need (their first kCharsMeasured characters), so a value is
    // never cut on a screen whose font is
    // larger than the widths were drawn for; colWidth() keeps the twips given.
    // On the screen, while the columns are wider together than the grid,
    // those given more room than their texts need give up the surplus, in
    // proportion, so that every column fits whole where it can (a column
    // the user drags keeps its width until the widths are set again).
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int twipsToPixels(int twips) const;

    int colAlignment(int col) const { return m_model->colAlignment(col); }
    void setColAlignment(int col, int code) { m_model->setColAlignment(col, code); }
    // See GridModel::setColFormat: a window's amount columns take the format
    // of the totals it shows beside them. The column is widened to fit.
    void setColFormat(int col, QStringView pattern);

    // The current cell in grid coordinates.
    int row() const { return m_row; }
    int col() const { return m_col; }
    void setRow(int row);
    void setCol(int col);
    QString text() const { return textMatrix(m_row, m_col); }
    void setText(const QString &text) { setTextMatrix(m_row, m_col, text); }

    // Empties every cell; rows, columns and widths stay.
    void clear();
    // Removes one row; the rows below move up.
    void removeItem(int row);
    // Adds a row whose cells are the tab-separated parts of `item`, at `index`
    // or at the end.
    void addItem(const QString &item, int index = -1);
    // Replaces the contents at once (see GridModel::setContents).
    void setContents(const QStringList &header, std::vector<QString> &&body);
    void setContents(const QStringList &header, GridRows &&body, std::unique_ptr<GridRowSource> more = {});

    // The grid's note line, under its rows: what a list says of itself
    // (it stops at a limit, the data changed while it was read). Empty
    // hides it; new contents empty it.
    void setNote(const QString &text);
    QString note() const;

Q_SIGNALS:
    // A click on a cell, or Space on the current one (Enter too, when the
    // grid has no double-click to run). The click comes as Space on its row.
    void cellClicked(int row, int col);
    // A double-click on a cell, or Enter on the current one. The double-click
    // comes as Enter on its row.
    void cellDoubleClicked(int row, int col);
    // Every key pressed in the grid, before the grid's own handling. A key
    // after which the grid has lost the focus goes no further. A double-click
    // on a row comes as Enter on it, so that a list whose window picks its
    // row on Enter picks it on a double-click too.
    void keyDown(QKeyEvent *event);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void updateGeometries() override;

private:
    // Makes `index` current and presses `key` there, through the grid's filters.
    void pressOnRow(const QModelIndex &index, int key);
    void applyWidths(int fromCol);
    // Sets every shown column's pixels from its twips and texts (see setColWidth).
    void fitColumns();
    // Pixels that column `col`'s caption and the shown texts of its first
    // rows need; measured once per fill, widened as cells are written.
    int contentWidth(int col);
    int textWidth(const QString &text) const;
    void widenFor(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    // Widens column 0 to its last row's text (a list's row number).
    void widenFirstColumn();
    void captionsChanged(Qt::Orientation orientation, int first, int last);
    void syncHeader();
    QModelIndex indexOf(int row, int col) const;

    GridModel *m_model;
    QLabel *m_note = nullptr; // made with the first note
    std::vector<int> m_widths; // twips per column, -1 default
    std::vector<int> m_fit;    // contentWidth per column, -1 not measured yet
    int m_row = 0;
    int m_col = 0;
    bool m_sizing = false;    // the grid itself is setting widths
    bool m_handSized = false; // the user dragged a column since the widths were set
};

} // namespace core
