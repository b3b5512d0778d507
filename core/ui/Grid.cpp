/*
 * Shows tabular data in a table view, backed by a model whose rows hold either their own strings
 * or a reference into GridRows, a compact store of tagged binary values kept in large blocks. Grid
 * rows are numbered from the top, and the first headerRows() of them feed the horizontal header;
 * views see only the rows below, so model row r is grid row r + headerRows(). A GridRowSource can
 * supply more packed rows later, read in timer-driven steps or all at once before any edit.
 * Removals reach views in one batch when control returns to the event loop. FlexGrid sizes columns
 * from twip widths and measured texts, and turns clicks, Enter and Space into cellClicked and
 * cellDoubleClicked.
 */
#include "core/ui/Grid.h"

#include "core/Conventions.h"
#include "core/ui/MessageService.h"

#include <QBrush>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMetaMethod>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace core {

namespace {

// Any code outside 0 to 8 takes the default case of alignmentOf, so every column starts aligned by
// its own text.
constexpr int kGeneralAlignment = 9;

// Codes 0 to 8 run left, centre, right in steps of three, and top, middle, bottom within each
// step: 5 gives HCenter|Bottom and 7 gives Right|VCenter. Any other code centres the text
// vertically and puts it right if it parses as a double, so "12.5" goes right and "abc" goes left.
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
        // An empty text is never parsed and stays left-aligned.
        if (!text.isEmpty())
            text.toDouble(&number);
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    }
}

} // namespace

// ----------------------------------------------------------------- GridRows

namespace {

// The smallest block room() allocates; a larger row gets a block sized to hold it.
constexpr qsizetype kBlockBytes = 1 << 20;

// Values sit at any byte offset inside a block, so they are copied out instead of read through a
// cast pointer; p is moved past the value for the next read.
template <typename T>
T readAt(const char *&p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    p += sizeof value;
    return value;
}

} // namespace

// A negative column count is stored as 0.
GridRows::GridRows(int columnCount, const QString &nullText, bool numbered)
    : m_columns(std::max(columnCount, 0))
    , m_nullText(nullText)
    , m_numbered(numbered)
{
}

// The block sizes are summed before the blocks are freed, and malloc_trim runs only at 32 MiB or
// more and only on glibc.
GridRows::~GridRows()
{
    // The allocator keeps freed blocks for the program's later use; after
    // many of them (a long list closed) it is told to give them back.
    constexpr qsizetype kGiveBackFrom = qsizetype(32) << 20;
    qsizetype held = 0;
    for (const Block &block : m_blocks)
        held += block.size;
    m_blocks.clear();
    m_rows.clear();
#if defined(__GLIBC__)
    if (held >= kGiveBackFrom)
        malloc_trim(0);
#endif
}

// Each row's bytes lie in one block, because row offsets are relative to their block. If no block
// has room, the part of the row already written is copied to the start of a new block of max(1
// MiB, 2 × (so far + needed)) bytes. Example: 100 bytes free, 40 written, 200 needed gives a 1 MiB
// block, 40 bytes copied, and a pointer at offset 40.
char *GridRows::room(qsizetype bytes)
{
    // Values are written straight into the last block; a row that does not
    // fit what is left of it moves, with what it has so far, to a new one.
    if (m_blocks.empty() || m_blocks.back().size - m_blockUsed < bytes) {
        const qsizetype sofar = m_blocks.empty() ? 0 : m_blockUsed - m_rowBegin;
        Block block;
        block.size = std::max(kBlockBytes, 2 * (sofar + bytes));
        block.bytes.reset(new char[size_t(block.size)]);
        // The row being built becomes this block's first row, which is what rowStart searches by.
        // The copied bytes stay unused at the old block's tail.
        block.firstRow = size();
        if (sofar > 0)
            std::memcpy(block.bytes.get(), m_blocks.back().bytes.get() + m_rowBegin, size_t(sofar));
        m_blockBytes += block.size;
        m_blocks.push_back(std::move(block));
        m_rowBegin = 0;
        m_blockUsed = sofar;
    }
    char *at = m_blocks.back().bytes.get() + m_blockUsed;
    m_blockUsed += bytes;
    return at;
}

// Values that fit 32 bits take a 4-byte payload: 3000000000 is stored as kInt64 and -5 as kInt32.
void GridRows::appendInteger(qint64 value)
{
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        put(kInt32, qint32(value));
    else
        put(kInt64, value);
}

// Only whole values in the qint32 range with a clear sign bit take kRealWhole. Any negative value,
// -0.0 included, stays an 8-byte kReal, so -0.0 is not read back as +0.0. NaN fails the
// comparisons and also stays kReal.
void GridRows::appendReal(double value)
{
    // Amounts are mostly whole: 4 bytes instead of 8, the same real when read.
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()
        && double(qint32(value)) == value && !std::signbit(value))
        put(kRealWhole, qint32(value));
    else
        put(kReal, value);
}

// Layout: tag, quint32 count of kept bytes, qint64 full length, then the kept bytes. A blob keeps
// min(size, kLongValueShown) bytes and counts bytes. A text counts UTF-8 lead bytes (any byte not
// of the form 10xxxxxx) and keeps exactly kLongValueShown characters with all their continuation
// bytes.
void GridRows::appendLong(Tag tag, QByteArrayView bytes)
{
    // A text is cut between characters and counted in characters.
    qint64 length = bytes.size();
    qsizetype kept = std::min(bytes.size(), kLongValueShown);
    if (tag == kLongText) {
        const auto isLead = [](char c) { return (quint8(c) & 0xc0) != 0x80; };
        qsizetype shown = 0;
        kept = 0;
        // The scan stops on the lead byte that would begin one character too many. With a limit of
        // 2, "aéb" (61 C3 A9 62) keeps 61 C3 A9.
        while (kept < bytes.size() && !(isLead(bytes[kept]) && shown == kLongValueShown)) {
            shown += isLead(bytes[kept]);
            ++kept;
        }
        // The full length is in characters: the kept ones plus the lead bytes after them, so the
        // example gives 3.
        length = shown + std::count_if(bytes.begin() + kept, bytes.end(), isLead);
    }
    const quint32 keptLength = quint32(kept);
    char *at = room(1 + qsizetype(sizeof keptLength) + qsizetype(sizeof length) + kept);
    *at++ = char(tag);
    std::memcpy(at, &keptLength, sizeof keptLength);
    at += sizeof keptLength;
    std::memcpy(at, &length, sizeof length);
    at += sizeof length;
    std::memcpy(at, bytes.data(), size_t(kept));
    // Running total of bytes dropped across all long values.
    m_leftOut += bytes.size() - kept;
}

// Texts longer than kLongValueBytes are cut by appendLong. Under 256 bytes the length takes one
// byte, otherwise four: a 10-byte text takes 12 bytes in all, a 300-byte text 305.
void GridRows::appendText(QByteArrayView utf8)
{
    if (utf8.size() > kLongValueBytes) {
        appendLong(kLongText, utf8);
        return;
    }
    char *at;
    if (utf8.size() < 256) {
        at = room(2 + utf8.size());
        *at++ = char(kShortText);
        *at++ = char(quint8(utf8.size()));
    } else {
        const quint32 length = quint32(utf8.size());
        at = room(1 + qsizetype(sizeof length) + utf8.size());
        *at++ = char(kText);
        std::memcpy(at, &length, sizeof length);
        at += sizeof length;
    }
    // An empty text writes only its tag and length.
    if (!utf8.isEmpty())
        std::memcpy(at, utf8.data(), size_t(utf8.size()));
}

// A blob always has a 4-byte length, unlike text's short form.
void GridRows::appendBlob(QByteArrayView bytes)
{
    if (bytes.size() > kLongValueBytes) {
        appendLong(kLongBlob, bytes);
        return;
    }
    const quint32 length = quint32(bytes.size());
    char *at = room(1 + qsizetype(sizeof length) + bytes.size());
    *at++ = char(kBlob);
    std::memcpy(at, &length, sizeof length);
    at += sizeof length;
    if (!bytes.isEmpty())
        std::memcpy(at, bytes.data(), size_t(bytes.size()));
}

// room(0) makes sure a first block exists before the offset is recorded. The offset is stored as
// quint32 and is relative to its block; the next row begins where this one ended.
void GridRows::endRow()
{
    if (m_blocks.empty())
        room(0);
    m_rows.push_back(quint32(m_rowBegin));
    m_rowBegin = m_blockUsed;
}

// upper_bound gives the first block whose firstRow is past row, and the block before it holds the
// row. Example: blocks starting at rows 0, 5000 and 9100 put row 7000 in the second.
const char *GridRows::rowStart(qsizetype row) const
{
    // The last block whose first row is at or before `row`.
    const auto block = std::upper_bound(m_blocks.begin(), m_blocks.end(), row,
                                        [](qsizetype r, const Block &b) { return r < b.firstRow; }) - 1;
    return block->bytes.get() + m_rows[size_t(row)];
}

// Stored values are numbered from 1 and read in order, each one skipped by the payload size its
// tag gives, so the cost grows with the column's position. The loop ends only on reaching col, so
// col must name a value the row holds.
QVariant GridRows::value(qsizetype row, int col) const
{
    const char *p = rowStart(row);
    for (int c = 1;; ++c) {
        const auto tag = Tag(*p++);
        qsizetype skip = 0;
        switch (tag) {
        case kNull:
            if (c == col)
                return QVariant();
            break;
        case kInt32:
            if (c == col)
                return QVariant(qlonglong(readAt<qint32>(p)));
            skip = sizeof(qint32);
            break;
        case kInt64:
            if (c == col)
                return QVariant(qlonglong(readAt<qint64>(p)));
            skip = sizeof(qint64);
            break;
        case kReal:
            if (c == col)
                return QVariant(readAt<double>(p));
            skip = sizeof(double);
            break;
        case kRealWhole:
            if (c == col)
                return QVariant(double(readAt<qint32>(p)));
            skip = sizeof(qint32);
            break;
        case kShortText:
        case kText:
        case kBlob: {
            // kShortText has a one-byte length; kText and kBlob have a quint32 length.
            const qsizetype length = tag == kShortText ? qsizetype(quint8(*p++)) : qsizetype(readAt<quint32>(p));
            if (c == col) {
                if (tag == kBlob)
                    return QVariant(QByteArray(p, length));
                return QVariant(QString::fromUtf8(p, length));
            }
            skip = length;
            break;
        }
        case kLongText:
        case kLongBlob: {
            const qsizetype kept = qsizetype(readAt<quint32>(p));
            const qint64 length = readAt<qint64>(p);
            // A cut value reads as its kept prefix, an ellipsis and the full length with English
            // grouping, e.g. "… (12,345 characters)". Kept blob bytes are decoded as UTF-8 too.
            if (c == col)
                return QVariant(QString::fromUtf8(p, kept)
                                + (tag == kLongText ? QStringLiteral("\u2026 (%1 characters)")
                                                    : QStringLiteral("\u2026 (%1 bytes)"))
                                      .arg(QLocale(QLocale::English).toString(length)));
            skip = kept;
            break;
        }
        }
        p += skip;
    }
}

// Out-of-range requests give an empty string. In a numbered store, column 0 is the 1-based row
// number and column c is stored value c. Otherwise column c is stored value c + 1. A null value
// shows m_nullText.
QString GridRows::text(qsizetype row, int col) const
{
    if (row < 0 || row >= size() || col < 0 || col > lastColumn())
        return QString();
    if (m_numbered && col == 0)
        return QString::number(row + 1);
    const QVariant v = value(row, m_numbered ? col : col + 1);
    return v.isNull() ? m_nullText : textOf(v);
}

// ---------------------------------------------------------------- GridModel

GridModel::GridModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_order(size_t(m_rows))
    , m_alignment(size_t(m_cols), kGeneralAlignment)
{
}

// A row gets its own strings on its first write. A packed row is copied out for the columns up to
// m_packedCols and then loses its link to the packed store. Freed slots are reused before the slot
// vector grows.
std::vector<QString> &GridModel::ownTexts(Row &row)
{
    if (row.owned == Row::kNone) {
        std::vector<QString> texts(static_cast<size_t>(m_cols));
        if (row.packed != Row::kNone) {
            for (int c = 0; c < m_cols && c <= m_packedCols; ++c)
                texts[size_t(c)] = m_packed->text(row.packed, c);
        }
        if (m_freeOwned.empty()) {
            row.owned = quint32(m_owned.size());
            m_owned.push_back(std::move(texts));
        } else {
            row.owned = m_freeOwned.back();
            m_freeOwned.pop_back();
            m_owned[row.owned] = std::move(texts);
        }
        row.packed = Row::kNone;
    }
    std::vector<QString> &texts = m_owned[row.owned];
    // Columns may have been added since the row's texts were made, so the vector is padded to the
    // current width.
    if (texts.size() < size_t(m_cols))
        texts.resize(size_t(m_cols));
    return texts;
}

// The slot is emptied and kept for reuse instead of erased, since other rows refer to slots by
// index.
void GridModel::release(Row &row)
{
    if (row.owned != Row::kNone) {
        m_owned[row.owned] = {};
        m_freeOwned.push_back(row.owned);
    }
    row = Row();
}

// Emits no model signals, so callers wrap it. Rows past the new end release their slots first.
// Narrower columns trim every owned vector and cap m_packedCols at cols − 1, which is −1 for zero
// columns, so no packed column is read.
void GridModel::resize(int rows, int cols)
{
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    while (int(m_order.size()) > rows) {
        release(m_order.back());
        m_order.pop_back();
    }
    m_order.resize(size_t(rows));
    if (cols < m_cols) {
        // Texts beyond the last column go with it.
        for (std::vector<QString> &texts : m_owned) {
            if (texts.size() > size_t(cols))
                texts.resize(size_t(cols));
        }
        m_packedCols = std::min(m_packedCols, cols - 1);
    }
    m_alignment.resize(size_t(cols), kGeneralAlignment);
    m_rows = rows;
    m_cols = cols;
}

// Counts include header rows and never go below headerRows(). Reading the rest of the source first
// and flushing pending removals make the begin/end ranges match what the views hold. Example: 1
// header row, 5 rows going to 8 inserts model rows 4 to 6; going to 3 removes model rows 2 to 3.
void GridModel::setRows(int rows)
{
    fetchAll();
    showRemovals();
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

// A reset already tells the views everything, so any pending removal count is dropped rather than
// reported.
void GridModel::setCols(int cols)
{
    fetchAll();
    cols = std::max(cols, 0);
    if (cols == m_cols)
        return;
    beginResetModel();
    resize(m_rows, cols);
    m_viewRows = -1;
    endResetModel();
}

// The fixed-row count changes how grid rows map to model rows, so views are reset; the grid grows
// to at least headerRows() rows.
void GridModel::setFixedRows(int fixedRows)
{
    fixedRows = std::max(fixedRows, 0);
    if (fixedRows == m_fixedRows)
        return;
    beginResetModel();
    m_fixedRows = fixedRows;
    if (m_rows < headerRows())
        resize(headerRows(), m_cols);
    m_viewRows = -1;
    endResetModel();
}

// Only the button-coloured shading changes, so only BackgroundRole is signalled.
void GridModel::setFixedCols(int fixedCols)
{
    m_fixedCols = std::max(fixedCols, 0);
    if (rowCount() > 0 && m_cols > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1), {Qt::BackgroundRole});
}

// Takes grid row numbers, header included. A row past those loaded reads the rest of the source
// first. Owned texts win over the packed row, and packed columns past m_packedCols read as empty.
QString GridModel::cell(int row, int col) const
{
    if (row >= m_rows)
        fetchAll();
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return QString();
    const Row &at = m_order[size_t(row)];
    if (at.owned != Row::kNone) {
        const std::vector<QString> &texts = m_owned[at.owned];
        return size_t(col) < texts.size() ? texts[size_t(col)] : QString();
    }
    if (at.packed != Row::kNone && col <= m_packedCols)
        return m_packed->text(at.packed, col);
    return QString();
}

// A header row's change goes out as header data for that column, a body row's as data at its model
// row.
void GridModel::setCell(int row, int col, const QString &text)
{
    fetchAll();
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return;
    ownTexts(m_order[size_t(row)])[size_t(col)] = text;
    if (row < headerRows()) {
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex at = index(row - headerRows(), col);
        Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
    }
}

// Row and column counts stay; every cell becomes empty and the packed store and source are
// dropped.
void GridModel::clearTexts()
{
    fetchAll();
    beginResetModel();
    for (Row &row : m_order)
        row = Row();
    m_owned.clear();
    m_freeOwned.clear();
    m_packed.reset();
    m_source.reset();
    m_packedCols = 0;
    m_viewRows = -1;
    endResetModel();
}

// Header rows cannot be removed this way.
void GridModel::removeRow(int row)
{
    fetchAll();
    if (row < headerRows() || row >= m_rows)
        return;
    // The views hear of removals once control returns to the event loop,
    // however many rows went meanwhile: each notice costs a table view time
    // in proportion to all its rows, so a grid emptied one row at a time
    // would otherwise take time growing with the square of its rows.
    if (m_viewRows < 0) {
        // The count the views know is kept, and rowCount reports it until showRemovals runs on the
        // timer or before the next insertion.
        m_viewRows = rowCount();
        QTimer::singleShot(0, this, &GridModel::showRemovals);
    }
    const auto at = m_order.begin() + row;
    release(*at);
    m_order.erase(at);
    --m_rows;
}

// The position is clamped between the last header row and the end. Texts past the column count are
// ignored and missing ones stay empty.
void GridModel::insertRow(int row, const QStringList &texts)
{
    fetchAll();
    showRemovals();
    row = std::clamp(row, headerRows(), m_rows);
    const int modelRow = row - headerRows();
    beginInsertRows({}, modelRow, modelRow);
    Row added;
    std::vector<QString> &cells = ownTexts(added);
    for (int c = 0; c < m_cols && c < texts.size(); ++c)
        cells[size_t(c)] = texts.at(c);
    m_order.insert(m_order.begin() + row, added);
    ++m_rows;
    endInsertRows();
}

// Row 0 is the header and body is read row by row, header.size() strings each; an incomplete last
// row is dropped, so 7 strings in 3 columns give 2 rows. Column formats are cleared and existing
// alignments kept.
void GridModel::setContents(const QStringList &header, std::vector<QString> &&body)
{
    const int cols = int(header.size());
    const int bodyRows = cols > 0 ? int(body.size() / size_t(cols)) : 0;
    beginResetModel();
    m_order.clear();
    m_owned.clear();
    m_freeOwned.clear();
    m_packed.reset();
    m_source.reset();
    m_packedCols = 0;
    m_alignment.resize(size_t(cols), kGeneralAlignment);
    m_formats.clear();
    m_cols = cols;
    m_rows = bodyRows + 1;
    m_owned.reserve(size_t(m_rows));
    m_owned.emplace_back(header.cbegin(), header.cend());
    for (int r = 0; r < bodyRows; ++r) {
        const auto first = body.begin() + qsizetype(r) * cols;
        m_owned.emplace_back(std::make_move_iterator(first), std::make_move_iterator(first + cols));
    }
    for (int r = 0; r < m_rows; ++r)
        m_order.push_back(Row{quint32(r), Row::kNone});
    m_viewRows = -1;
    endResetModel();
}

// The header is owned slot 0 and body row r becomes packed row r, its columns capped by the header
// width. Any source is read from the next event-loop pass on.
void GridModel::setContents(const QStringList &header, GridRows &&body, std::unique_ptr<GridRowSource> more)
{
    const int cols = int(header.size());
    beginResetModel();
    m_order.clear();
    m_owned.clear();
    m_freeOwned.clear();
    m_alignment.resize(size_t(cols), kGeneralAlignment);
    m_formats.clear();
    m_cols = cols;
    m_rows = int(body.size()) + 1;
    m_owned.emplace_back(header.cbegin(), header.cend());
    m_order.push_back(Row{0, Row::kNone});
    for (qsizetype r = 0; r < body.size(); ++r)
        m_order.push_back(Row{Row::kNone, quint32(r)});
    m_packedCols = std::min(body.lastColumn(), cols - 1);
    m_packed = std::make_unique<GridRows>(std::move(body));
    m_source = std::move(more);
    m_viewRows = -1;
    endResetModel();
    if (m_source)
        QTimer::singleShot(0, this, &GridModel::fetchInBackground);
}

// count < 0 reads everything left. m_fetching turns away a second call made while the source lets
// events run.
void GridModel::fetchRows(int count)
{
    // A source may let events run while it reads: a view asking for more
    // meanwhile waits for this read.
    if (!m_source || m_fetching)
        return;
    const qsizetype before = m_packed->size();
    bool more = false;
    m_fetching = true;
    QString failure;
    try {
        more = m_source->fetch(*m_packed, count < 0 ? std::numeric_limits<int>::max() : count);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // The source is dropped when it reports no more rows and also when it throws, since more then
    // stays false.
    if (!more)
        m_source.reset();
    m_fetching = false;
    // The grid keeps the rows read before the failure.
    if (!failure.isEmpty())
        MsgBox(failure, vbCritical);
    // New rows are counted from the store's growth, so rows added before a failure still show.
    const int added = int(m_packed->size() - before);
    if (added == 0)
        return;
    // Pending removals are reported first so the insertion starts at the row count the views hold.
    showRemovals();
    beginInsertRows({}, rowCount(), rowCount() + added - 1);
    for (qsizetype r = before; r < m_packed->size(); ++r)
        m_order.push_back(Row{Row::kNone, quint32(r)});
    m_rows += added;
    endInsertRows();
}

// cell() is const and must read the rest of the source first, hence the const_cast.
void GridModel::fetchAll() const
{
    if (m_source)
        const_cast<GridModel *>(this)->fetchRows(-1);
}

// Reads up to 20000 rows per pass and schedules itself again until the source is dropped.
void GridModel::fetchInBackground()
{
    // Small blocks keep the window answering while the rest arrives.
    constexpr int kBlock = 20000;
    fetchRows(kBlock);
    if (m_source)
        QTimer::singleShot(0, this, &GridModel::fetchInBackground);
}

bool GridModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_source != nullptr;
}

// Views asking for more rows get up to 1000 at a time.
void GridModel::fetchMore(const QModelIndex &parent)
{
    constexpr int kScreenfuls = 1000;
    if (!parent.isValid())
        fetchRows(kScreenfuls);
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

// A format is stored even for a column not yet present; an empty pattern removes it.
void GridModel::setColFormat(int col, QStringView pattern)
{
    if (col < 0)
        return;
    if (pattern.isEmpty())
        m_formats.remove(col);
    else
        m_formats.insert(col, pattern.toString());
    if (col < m_cols && rowCount() > 0)
        Q_EMIT dataChanged(index(0, col), index(rowCount() - 1, col), {Qt::DisplayRole});
}

// Header rows are never counted.
int GridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_viewRows >= 0 ? m_viewRows : m_rows - headerRows();
}

// Example: the views hold 10 rows and 7 remain. Rows 7 to 9 are removed, and rows 0 to 6 are
// reported changed because their contents moved up.
void GridModel::showRemovals()
{
    if (m_viewRows < 0)
        return;
    const int now = m_rows - headerRows();
    // Rows are addressed by number: the rows below a removed one moved up,
    // so the views lose rows at the end and see the rest changed.
    if (m_viewRows > now) {
        beginRemoveRows({}, now, m_viewRows - 1);
        m_viewRows = now;
        endRemoveRows();
    }
    m_viewRows = -1;
    if (now > 0 && m_cols > 0)
        Q_EMIT dataChanged(index(0, 0), index(now - 1, m_cols - 1));
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

// Display text is formatted with the column's pattern only when the stored text is an exact
// number. The alignment code is applied to the cell's own text, and fixed rows and columns get the
// palette's button colour.
QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row() + headerRows();
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        const QString stored = cell(row, col);
        if (const auto format = m_formats.constFind(col); format != m_formats.cend())
            if (const std::optional<double> number = exactNumber(stored))
                return formatNumber(*number, *format);
        // A screen shows far fewer characters across, and a text is laid
        // out whole at every paint: a long one is painted by its beginning.
        return shownText(stored).left(kCharsShown);
    }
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

// The horizontal header shows grid row 0; the vertical one shows grid row numbers.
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
    // Tab goes on to the window's next field; the arrows move between cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    // Fixed row heights keep a grid of many rows as quick as a small one.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row is one line of text plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Widths are in twips: −1 means the default width and 0 keeps the column hidden.
    m_widths.assign(size_t(cols()), -1);
    // The current cell starts at the first cell past the fixed rows and columns.
    m_row = fixedRows();
    m_col = fixedCols();

    // The mouse picks as the keys do: a click on a row of a grid whose click
    // shows a row is Space on it, a double-click on a row of a grid that picks
    // (by double-click or by its window's keys) is Enter on it. The key goes
    // through the grid's filters first, so a question asked before typing is
    // thrown away is asked for the mouse too.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // Nothing happens unless something listens to cellClicked; the Space sent then becomes
        // that signal in keyPressEvent.
        if (isSignalConnected(QMetaMethod::fromSignal(&FlexGrid::cellClicked)))
            pressOnRow(index, Qt::Key_Space);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // A keyDown listener counts as well, since the sent Return reaches it first.
        if (isSignalConnected(QMetaMethod::fromSignal(&FlexGrid::cellDoubleClicked))
            || isSignalConnected(QMetaMethod::fromSignal(&FlexGrid::keyDown)))
            pressOnRow(index, Qt::Key_Return);
    });
    // A model reset shows the columns again; the widths say which stay hidden.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // Cached text widths are dropped and every column is hidden or shown and fitted again.
        m_fit.clear();
        applyWidths(0);
        widenFirstColumn();
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this, &FlexGrid::widenFor);
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, &FlexGrid::captionsChanged);
    // Rows read on may outgrow the first column's width: a list's row
    // numbers grow with it, the last the widest.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { widenFirstColumn(); });
    // A column the user drags to a width keeps it until the widths are set again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        // m_sizing marks widths set by the grid itself, so only a change made while a mouse button
        // is down stops the automatic fitting.
        if (!m_sizing && QGuiApplication::mouseButtons() != Qt::NoButton)
            m_handSized = true;
    });
}

void FlexGrid::setRows(int rows)
{
    m_model->setRows(rows);
    m_row = std::min(m_row, this->rows() - 1);
}

// Hidden states are reapplied from the first new column; new columns start at the default width.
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
    // 1440 twips to the inch: at 96 dpi, 1440 twips are 96 pixels and 2000 twips 133.
    return qRound(double(twips) * logicalDpiX() / 1440.0);
}

int FlexGrid::colWidth(int col) const
{
    // An unknown column reads as −1, the same as one never set.
    if (col < 0 || col >= int(m_widths.size()))
        return -1;
    return m_widths[size_t(col)];
}

void FlexGrid::setColFormat(int col, QStringView pattern)
{
    m_model->setColFormat(col, pattern);
    // A new format changes the shown text, so the column is measured again.
    if (col >= 0 && col < int(m_fit.size()))
        m_fit[size_t(col)] = -1;
    if (col >= 0 && col < cols())
        applyWidths(col);
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols())
        return;
    m_widths[size_t(col)] = twips;
    applyWidths(col);
}

// Setting widths again ends any hand sizing, and all columns are then fitted.
void FlexGrid::applyWidths(int fromCol)
{
    m_widths.resize(size_t(cols()), -1);
    m_sizing = true;
    for (int c = fromCol; c < cols(); ++c)
        setColumnHidden(c, m_widths[size_t(c)] == 0);
    m_sizing = false;
    m_handSized = false;
    fitColumns();
}

// Each shown column wants the larger of its set or default width and its measured content. On
// screen, the surplus over the view is taken back in proportion to each column's room above its
// content, rounded up. Example: wanted 200 and 150, content 100 and 150, 300 pixels of room: the
// total 350 is 50 over, so the first gives up 50 and both become 150.
void FlexGrid::fitColumns()
{
    const int defaultWidth = horizontalHeader()->defaultSectionSize();
    const int count = cols();
    std::vector<int> wanted(size_t(count), 0), least(size_t(count), 0);
    qint64 total = 0, spare = 0;
    for (int c = 0; c < count; ++c) {
        const int twips = m_widths[size_t(c)];
        if (twips == 0)
            continue;
        least[size_t(c)] = contentWidth(c);
        wanted[size_t(c)] = std::max(twips < 0 ? defaultWidth : twipsToPixels(twips), least[size_t(c)]);
        total += wanted[size_t(c)];
        spare += wanted[size_t(c)] - least[size_t(c)];
    }
    // On the screen, columns wider than their texts give up the room they do
    // not need, in proportion, while the columns overflow the view (leaving
    // room for the vertical scroll bar a longer list brings).
    qint64 over = 0;
    if (isVisible()) {
        // Room is measured without any vertical scroll bar and less a standard bar's width, so the
        // fit holds whether or not the bar shows.
        const int room = viewport()->width() + (verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0)
            - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        over = std::clamp(total - room, qint64(0), spare);
    }
    m_sizing = true;
    for (int c = 0; c < count; ++c) {
        if (m_widths[size_t(c)] == 0)
            continue;
        const qint64 room = wanted[size_t(c)] - least[size_t(c)];
        const qint64 given = spare > 0 ? (room * over + spare - 1) / spare : 0;
        // Rounding up can ask for more than a column's room, so the cut is capped there.
        setColumnWidth(c, wanted[size_t(c)] - int(std::min(given, room)));
    }
    m_sizing = false;
}

void FlexGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // Columns the user dragged keep their widths.
    if (!m_handSized)
        fitColumns();
}

void FlexGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    if (!m_handSized)
        fitColumns();
}

// A new caption drops the column's cached width and widens a shown column to fit; columns are
// never narrowed here.
void FlexGrid::captionsChanged(Qt::Orientation orientation, int first, int last)
{
    if (orientation != Qt::Horizontal)
        return;
    for (int c = first; c <= last && c < int(m_fit.size()); ++c) {
        m_fit[size_t(c)] = -1;
        if (c < int(m_widths.size()) && m_widths[size_t(c)] != 0) {
            m_sizing = true;
            setColumnWidth(c, std::max(columnWidth(c), contentWidth(c)));
            m_sizing = false;
        }
    }
}

namespace {
// Rows measured for a column's width: the first screen of any list (measuring
// a text costs about as much as reading it).
constexpr int kRowsMeasured = 40;
} // namespace

int FlexGrid::textWidth(const QString &text) const
{
    if (text.isEmpty())
        return 0;
    // The item view's text margins on either side, and a little air.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // Only the first kCharsMeasured characters are measured; the margin is added on each side,
    // plus 4.
    return fontMetrics().horizontalAdvance(text.left(kCharsMeasured)) + 2 * margin + 4;
}

// Cached per column, with −1 meaning not measured; the whole cache starts over when the column
// count changes. The fit is the caption's width in the header font with header margins, or any of
// the first 40 rows' shown text if wider.
int FlexGrid::contentWidth(int col)
{
    if (m_fit.size() != size_t(cols()))
        m_fit.assign(size_t(cols()), -1);
    int &fit = m_fit[size_t(col)];
    if (fit < 0) {
        fit = 0;
        if (m_model->headerRows() > 0) {
            const QString caption = m_model->cell(0, col);
            if (!caption.isEmpty())
                fit = horizontalHeader()->fontMetrics().horizontalAdvance(caption.left(kCharsMeasured))
                      + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader()) + 4;
        }
        const int measured = std::min(m_model->rowCount(), kRowsMeasured);
        for (int r = 0; r < measured; ++r)
            fit = std::max(fit, textWidth(m_model->data(m_model->index(r, col)).toString()));
    }
    return fit;
}

// Only columns already measured are updated, and only from rows within the first 40; a shown
// column is widened, never narrowed.
void FlexGrid::widenFor(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!topLeft.isValid() || m_fit.size() != size_t(cols()))
        return;
    const int lastRow = std::min(bottomRight.row(), kRowsMeasured - 1);
    for (int c = topLeft.column(); c <= bottomRight.column() && c < cols(); ++c) {
        int &fit = m_fit[size_t(c)];
        if (fit < 0)
            continue; // measured whole when its width is next applied
        for (int r = topLeft.row(); r <= lastRow; ++r)
            fit = std::max(fit, textWidth(m_model->data(m_model->index(r, c)).toString()));
        if (!isColumnHidden(c) && columnWidth(c) < fit) {
            m_sizing = true;
            setColumnWidth(c, fit);
            m_sizing = false;
        }
    }
}

// Only the last row's first cell is measured. A hidden column or one set to width 0 is left alone.
void FlexGrid::widenFirstColumn()
{
    const int rowCount = m_model->rowCount();
    if (cols() == 0 || rowCount == 0 || isColumnHidden(0) || m_widths.empty() || m_widths.front() == 0)
        return;
    const int fit = textWidth(m_model->data(m_model->index(rowCount - 1, 0)).toString());
    if (!m_fit.empty() && m_fit.front() >= 0)
        m_fit.front() = std::max(m_fit.front(), fit);
    if (columnWidth(0) < fit) {
        m_sizing = true;
        setColumnWidth(0, fit);
        m_sizing = false;
    }
}

QModelIndex FlexGrid::indexOf(int row, int col) const
{
    // Header rows map to negative model rows and so to an invalid index.
    return m_model->index(row - m_model->headerRows(), col);
}

void FlexGrid::setRow(int row)
{
    // A header row can become the current row, but no view index is set for it.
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
    // The item's texts are tab-separated; a negative index appends.
    m_model->insertRow(index < 0 ? rows() : index, item.split(QLatin1Char('\t')));
}

void FlexGrid::setNote(const QString &text)
{
    // The label is created on the first non-empty note; an empty note only hides it.
    if (!m_note) {
        if (text.isEmpty())
            return;
        m_note = new QLabel(this);
        m_note->setObjectName(QStringLiteral("gridNote"));
        m_note->setWordWrap(true);
        m_note->setAutoFillBackground(true);
        m_note->setBackgroundRole(QPalette::ToolTipBase);
        m_note->setForegroundRole(QPalette::ToolTipText);
        m_note->setContentsMargins(4, 2, 4, 2);
    }
    m_note->setText(text);
    m_note->setVisible(!text.isEmpty());
    updateGeometries();
}

QString FlexGrid::note() const
{
    return m_note ? m_note->text() : QString();
}

// The bottom viewport margin is the note's height at the viewport's width, or zero when there is
// none, and is changed only when it differs. The note is placed directly below the viewport.
void FlexGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // The note takes a line under the rows, above the horizontal scroll bar.
    int height = 0;
    if (m_note && !m_note->isHidden())
        height = std::max(m_note->heightForWidth(viewport()->width()), m_note->sizeHint().height());
    const QMargins margins = viewportMargins();
    if (margins.bottom() != height)
        setViewportMargins(margins.left(), margins.top(), margins.right(), height);
    if (height > 0) {
        const QRect shown = viewport()->geometry();
        m_note->setGeometry(shown.left(), shown.bottom() + 1, shown.width(), height);
        m_note->raise();
    }
}

void FlexGrid::setContents(const QStringList &header, std::vector<QString> &&body)
{
    setNote({});
    m_model->setContents(header, std::move(body));
    // The current cell goes to grid row 0, column 0.
    m_row = 0;
    m_col = 0;
}

void FlexGrid::setContents(const QStringList &header, GridRows &&body, std::unique_ptr<GridRowSource> more)
{
    setNote({});
    m_model->setContents(header, std::move(body), std::move(more));
    m_row = 0;
    m_col = 0;
}

void FlexGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid()) {
        // The view's model row is kept as a grid row number.
        m_row = current.row() + m_model->headerRows();
        m_col = current.column();
    }
}

void FlexGrid::pressOnRow(const QModelIndex &index, int key)
{
    // Ignored while a cell is being edited.
    if (!index.isValid() || state() == EditingState)
        return;
    setCurrentIndex(index);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // Sent as a real event, so the grid's event filters see it before keyPressEvent.
    QCoreApplication::sendEvent(this, &press);
}

// keyDown goes out first for every key. Enter with cellDoubleClicked connected emits that signal.
// Otherwise Enter or Space with cellClicked connected emits cellClicked, and any other key goes to
// the table view.
void FlexGrid::keyPressEvent(QKeyEvent *event)
{
    const bool focused = hasFocus();
    Q_EMIT keyDown(event);
    // A window's handler that took the key (a row loaded, the list closed)
    // and moved the focus on has used it up: passed on, Enter would also
    // press the button the focus went to.
    if (focused && (!hasFocus() || !isVisible())) {
        event->accept();
        return;
    }
    // Enter picks the current row as a double-click does, in a grid whose
    // double-click picks; in a grid whose click shows a row, Enter and Space
    // show the current row as the click does.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool space = event->key() == Qt::Key_Space;
    // The keypad modifier is ignored, so keypad Enter counts as plain Enter.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const QModelIndex current = currentIndex();
    if ((enter || space) && plain && state() != EditingState && current.isValid()) {
        const int row = current.row() + m_model->headerRows();
        if (enter && isSignalConnected(QMetaMethod::fromSignal(&FlexGrid::cellDoubleClicked))) {
            Q_EMIT cellDoubleClicked(row, current.column());
            event->accept();
            return;
        }
        if (isSignalConnected(QMetaMethod::fromSignal(&FlexGrid::cellClicked))) {
            Q_EMIT cellClicked(row, current.column());
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

} // namespace core
