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
#include <QStringList>
#include <QTableView>

#include <vector>

namespace core {

// Cell texts of a flex grid, stored row by row. The Qt model shows the rows
// below the fixed header row; the header row is the horizontal header.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit GridModel(QObject *parent = nullptr);

    int rows() const { return m_rows; }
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

    // Alignment code of a column as the grid's users give it: 0 to 8 are
    // left/centre/right by top/centre/bottom, 9 (the default) puts numbers
    // right and other texts left.
    int colAlignment(int col) const;
    void setColAlignment(int col, int code);

    // Grid row of a model row and back.
    int headerRows() const { return m_fixedRows > 0 ? 1 : 0; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void resize(int rows, int cols);

    int m_rows = 2;
    int m_cols = 2;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    std::vector<QString> m_cells; // m_rows * m_cols
    std::vector<int> m_alignment; // per column
};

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
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int twipsToPixels(int twips) const;

    int colAlignment(int col) const { return m_model->colAlignment(col); }
    void setColAlignment(int col, int code) { m_model->setColAlignment(col, code); }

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

Q_SIGNALS:
    void cellClicked(int row, int col);
    void cellDoubleClicked(int row, int col);
    // Every key pressed in the grid, before the grid's own handling.
    void keyDown(QKeyEvent *event);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyWidths(int fromCol);
    void syncHeader();
    QModelIndex indexOf(int row, int col) const;

    GridModel *m_model;
    std::vector<int> m_widths; // twips per column, -1 default
    int m_row = 0;
    int m_col = 0;
};

} // namespace core
