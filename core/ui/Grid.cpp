#include "core/ui/Grid.h"

#include <QBrush>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>

#include <algorithm>

namespace core {

namespace {

constexpr int kGeneralAlignment = 9;

Qt::Alignment alignmentOf(int code, const QString &text)
{
    switch (code) {
    case 0: return Qt::AlignLeft | Qt::AlignTop;
    case 1: return Qt::AlignLeft | Qt::AlignVCenter;
    case 2: return Qt::AlignLeft | Qt::AlignBottom;
    case 3: return Qt::AlignHCenter | Qt::AlignTop;
    case 4: return Qt::AlignHCenter | Qt::AlignVCenter;
    case 5: return Qt::AlignHCenter | Qt::AlignBottom;
    case 6: return Qt::AlignRight | Qt::AlignTop;
    case 7: return Qt::AlignRight | Qt::AlignVCenter;
    case 8: return Qt::AlignRight | Qt::AlignBottom;
    default: {
        bool number = false;
        if (!text.isEmpty())
            text.toDouble(&number);
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    }
}

} // namespace

// ---------------------------------------------------------------- GridModel

GridModel::GridModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_cells(size_t(m_rows * m_cols))
    , m_alignment(size_t(m_cols), kGeneralAlignment)
{
}

void GridModel::resize(int rows, int cols)
{
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (cols == m_cols) {
        m_cells.resize(size_t(rows) * size_t(cols));
    } else {
        std::vector<QString> cells(size_t(rows) * size_t(cols));
        const int keepRows = std::min(rows, m_rows);
        const int keepCols = std::min(cols, m_cols);
        for (int r = 0; r < keepRows; ++r) {
            for (int c = 0; c < keepCols; ++c)
                cells[size_t(r) * size_t(cols) + size_t(c)] = std::move(m_cells[size_t(r) * size_t(m_cols) + size_t(c)]);
        }
        m_cells = std::move(cells);
        m_alignment.resize(size_t(cols), kGeneralAlignment);
    }
    m_rows = rows;
    m_cols = cols;
}

void GridModel::setRows(int rows)
{
    rows = std::max(rows, headerRows());
    if (rows == m_rows)
        return;
    const int first = m_rows - headerRows();
    const int last = rows - headerRows() - 1;
    if (rows > m_rows) {
        beginInsertRows({}, first, last);
        resize(rows, m_cols);
        endInsertRows();
    } else {
        beginRemoveRows({}, last + 1, first - 1);
        resize(rows, m_cols);
        endRemoveRows();
    }
}

void GridModel::setCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols == m_cols)
        return;
    beginResetModel();
    resize(m_rows, cols);
    endResetModel();
}

void GridModel::setFixedRows(int fixedRows)
{
    fixedRows = std::max(fixedRows, 0);
    if (fixedRows == m_fixedRows)
        return;
    beginResetModel();
    m_fixedRows = fixedRows;
    if (m_rows < headerRows())
        resize(headerRows(), m_cols);
    endResetModel();
}

void GridModel::setFixedCols(int fixedCols)
{
    m_fixedCols = std::max(fixedCols, 0);
    if (rowCount() > 0 && m_cols > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1), {Qt::BackgroundRole});
}

QString GridModel::cell(int row, int col) const
{
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return QString();
    return m_cells[size_t(row) * size_t(m_cols) + size_t(col)];
}

void GridModel::setCell(int row, int col, const QString &text)
{
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return;
    m_cells[size_t(row) * size_t(m_cols) + size_t(col)] = text;
    if (row < headerRows()) {
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex at = index(row - headerRows(), col);
        Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
    }
}

void GridModel::clearTexts()
{
    beginResetModel();
    for (QString &text : m_cells)
        text.clear();
    endResetModel();
}

void GridModel::removeRow(int row)
{
    if (row < headerRows() || row >= m_rows)
        return;
    const int modelRow = row - headerRows();
    beginRemoveRows({}, modelRow, modelRow);
    const auto first = m_cells.begin() + qsizetype(row) * m_cols;
    m_cells.erase(first, first + m_cols);
    --m_rows;
    endRemoveRows();
}

void GridModel::insertRow(int row, const QStringList &texts)
{
    row = std::clamp(row, headerRows(), m_rows);
    const int modelRow = row - headerRows();
    beginInsertRows({}, modelRow, modelRow);
    std::vector<QString> cells(static_cast<size_t>(m_cols));
    for (int c = 0; c < m_cols && c < texts.size(); ++c)
        cells[size_t(c)] = texts.at(c);
    m_cells.insert(m_cells.begin() + qsizetype(row) * m_cols, std::make_move_iterator(cells.begin()),
                   std::make_move_iterator(cells.end()));
    ++m_rows;
    endInsertRows();
}

void GridModel::setContents(const QStringList &header, std::vector<QString> &&body)
{
    beginResetModel();
    const int cols = int(header.size());
    if (cols != m_cols)
        m_alignment.resize(size_t(cols), kGeneralAlignment);
    m_cols = cols;
    const int bodyRows = cols > 0 ? int(body.size() / size_t(cols)) : 0;
    body.resize(size_t(bodyRows) * size_t(cols));
    m_cells.clear();
    m_cells.reserve(size_t(bodyRows + 1) * size_t(cols));
    for (const QString &title : header)
        m_cells.push_back(title);
    std::move(body.begin(), body.end(), std::back_inserter(m_cells));
    m_rows = bodyRows + 1;
    endResetModel();
}

int GridModel::colAlignment(int col) const
{
    if (col < 0 || col >= m_cols)
        return kGeneralAlignment;
    return m_alignment[size_t(col)];
}

void GridModel::setColAlignment(int col, int code)
{
    if (col < 0 || col >= m_cols)
        return;
    m_alignment[size_t(col)] = code;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, col), index(rowCount() - 1, col), {Qt::TextAlignmentRole});
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows - headerRows();
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row() + headerRows();
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return cell(row, col);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(colAlignment(col), cell(row, col)));
    case Qt::BackgroundRole:
        if (row < m_fixedRows || col < m_fixedCols)
            return QBrush(QGuiApplication::palette().color(QPalette::Button));
        return {};
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && headerRows() > 0)
        return cell(0, section);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + headerRows();
    return {};
}

// ----------------------------------------------------------------- FlexGrid

FlexGrid::FlexGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new GridModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // Fixed row heights keep a grid of many rows as quick as a small one.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_widths.assign(size_t(cols()), -1);
    m_row = fixedRows();
    m_col = fixedCols();

    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        Q_EMIT cellClicked(index.row() + m_model->headerRows(), index.column());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        Q_EMIT cellDoubleClicked(index.row() + m_model->headerRows(), index.column());
    });
    // A model reset shows the columns again; the widths say which stay hidden.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { applyWidths(0); });
}

void FlexGrid::setRows(int rows)
{
    m_model->setRows(rows);
    m_row = std::min(m_row, this->rows() - 1);
}

void FlexGrid::setCols(int cols)
{
    const int before = this->cols();
    m_model->setCols(cols);
    m_widths.resize(size_t(this->cols()), -1);
    applyWidths(std::min(before, this->cols()));
    m_col = std::min(m_col, std::max(this->cols() - 1, 0));
}

void FlexGrid::setFixedRows(int fixedRows)
{
    m_model->setFixedRows(fixedRows);
    syncHeader();
}

void FlexGrid::syncHeader()
{
    horizontalHeader()->setVisible(m_model->headerRows() > 0);
}

int FlexGrid::twipsToPixels(int twips) const
{
    return qRound(double(twips) * logicalDpiX() / 1440.0);
}

int FlexGrid::colWidth(int col) const
{
    if (col < 0 || col >= int(m_widths.size()))
        return -1;
    return m_widths[size_t(col)];
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols())
        return;
    m_widths[size_t(col)] = twips;
    applyWidths(col);
}

void FlexGrid::applyWidths(int fromCol)
{
    m_widths.resize(size_t(cols()), -1);
    const int defaultWidth = horizontalHeader()->defaultSectionSize();
    for (int c = fromCol; c < cols(); ++c) {
        const int twips = m_widths[size_t(c)];
        setColumnHidden(c, twips == 0);
        if (twips != 0)
            setColumnWidth(c, twips < 0 ? defaultWidth : twipsToPixels(twips));
    }
}

QModelIndex FlexGrid::indexOf(int row, int col) const
{
    return m_model->index(row - m_model->headerRows(), col);
}

void FlexGrid::setRow(int row)
{
    if (row < 0 || row >= rows())
        return;
    m_row = row;
    const QModelIndex at = indexOf(m_row, m_col);
    if (at.isValid())
        setCurrentIndex(at);
}

void FlexGrid::setCol(int col)
{
    if (col < 0 || col >= cols())
        return;
    m_col = col;
    const QModelIndex at = indexOf(m_row, m_col);
    if (at.isValid())
        setCurrentIndex(at);
}

void FlexGrid::clear()
{
    m_model->clearTexts();
}

void FlexGrid::removeItem(int row)
{
    m_model->removeRow(row);
    m_row = std::min(m_row, rows() - 1);
}

void FlexGrid::addItem(const QString &item, int index)
{
    m_model->insertRow(index < 0 ? rows() : index, item.split(QLatin1Char('\t')));
}

void FlexGrid::setContents(const QStringList &header, std::vector<QString> &&body)
{
    m_model->setContents(header, std::move(body));
    m_row = 0;
    m_col = 0;
}

void FlexGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid()) {
        m_row = current.row() + m_model->headerRows();
        m_col = current.column();
    }
}

void FlexGrid::keyPressEvent(QKeyEvent *event)
{
    Q_EMIT keyDown(event);
    QTableView::keyPressEvent(event);
}

} // namespace core
