#pragma once

// The detail rows of a report read as its pages need them, a block at a time,
// instead of the whole result held in memory before page 1.
//
// KeyedRows reads a statement whose ORDER BY is a unique order of some of its
// output columns (the key): each block is a short statement of its own,
//
//     select * from (<sql>) where k1 >= ? and (k1, k2, ...) > (?, ?, ...) limit <block>
//
// run to its end and finished before the block is handed over, so no
// statement stays open between blocks (an open read holds the file's read
// lock against every other copy's save). The engine pushes the condition into
// the statement (into each branch of a UNION ALL), where an index on the first
// key column reads from the last key on. The key columns must be those of the
// statement's ORDER BY, in its order, ascending, and unique together (a key
// column may hold Null, which orders first).

#include "core/db/Connection.h"

#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

namespace reports {

class ReportRows
{
public:
    virtual ~ReportRows() = default;

    const QStringList &fieldNames() const { return m_columns; }
    int fieldIndex(const QString &name) const; // ignoring case; -1 when missing
    // Appends the next rows, about `wanted` of them, to `out`; false once
    // every row has been handed over (nothing appended then).
    virtual bool read(std::vector<QVariantList> &out, int wanted) = 0;
    // True while the rows cannot be read now (the connection is in the middle
    // of another statement); read() may be called again later.
    virtual bool waiting() const { return false; }

protected:
    QStringList m_columns;
};

// The unique order a statement's rows come in: output column names.
using RowKey = QStringList;

class KeyedRows : public ReportRows
{
public:
    // The first block's rows; each later block twice the last, up to
    // kGrowth times the first.
    static constexpr int kBlockRows = 400;
    static constexpr int kGrowth = 10;

    // Reads the first block at once: a statement that fails, or whose output
    // lacks a key column, throws core::db::DbError here.
    KeyedRows(core::db::Connection &cnn, const QString &sql, const core::db::Params &params, const RowKey &key,
              int blockRows = kBlockRows);

    bool read(std::vector<QVariantList> &out, int wanted) override;
    bool waiting() const override;
    // Blocks read so far (tests).
    int blocksRead() const { return m_blocks; }

private:
    void readBlock();
    QString after(core::db::Params &params) const;

    core::db::Connection &m_cnn;
    std::weak_ptr<const void> m_open;
    QString m_first;   // the first block's statement
    QString m_inner;   // the statement as every later block reads it, before its condition
    QString m_limit;
    QStringList m_keyNames; // quoted
    core::db::Params m_params;
    std::vector<int> m_keyColumns;
    int m_blockRows;
    int m_mostRows;
    std::vector<QVariantList> m_block; // read, not yet handed over
    size_t m_taken = 0;
    QVariantList m_lastKey;
    bool m_ended = false;
    int m_blocks = 0;
};

} // namespace reports
