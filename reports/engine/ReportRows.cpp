#include "reports/engine/ReportRows.h"

namespace reports {

namespace {

QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

int ReportRows::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

KeyedRows::KeyedRows(core::db::Connection &cnn, const QString &sql, const core::db::Params &params, const RowKey &key,
                     int blockRows)
    : m_cnn(cnn), m_open(cnn.openToken()), m_params(params), m_blockRows(std::max(1, blockRows)),
      m_mostRows(m_blockRows * kGrowth)
{
    if (key.isEmpty())
        throw core::db::DbError(QStringLiteral("A report read in blocks needs the columns of its order."));
    for (const QString &k : key)
        m_keyNames << quoted(k);
    m_inner = QStringLiteral("select * from (") + sql + QStringLiteral(") ");
    m_limit = QStringLiteral(" limit %1").arg(m_blockRows);
    m_first = m_inner + m_limit;

    core::db::Statement statement = m_cnn.prepare(m_first);
    for (int c = 0; c < statement.columnCount(); ++c)
        m_columns << statement.columnName(c);
    for (const QString &k : key) {
        const int column = fieldIndex(k);
        if (column < 0)
            throw core::db::DbError(QStringLiteral("The report's rows have no column \"%1\" to read them in order.").arg(k));
        m_keyColumns.push_back(column);
    }
    readBlock();
}

bool KeyedRows::waiting() const
{
    return m_cnn.isBusy();
}

void KeyedRows::readBlock()
{
    if (m_open.expired())
        throw core::db::DbError(QStringLiteral("The database was closed while the report was read."));
    core::db::Params params = m_params;
    const bool first = m_blocks == 0;
    const QString sql = first ? m_first : m_inner + QStringLiteral("where ") + after(params) + m_limit;
    m_block.clear();
    m_taken = 0;
    {
        // Read to its end and finished here: nothing stays open between blocks.
        core::db::Statement statement = m_cnn.prepare(sql);
        statement.bindAll(params);
        const int columns = statement.columnCount();
        while (statement.step()) {
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.append(statement.value(c));
            m_block.push_back(std::move(row));
        }
    }
    ++m_blocks;
    if (int(m_block.size()) < m_blockRows)
        m_ended = true;
    // Later blocks grow: a statement that finds its place again slowly (the
    // rows of the same first key passed once more) pays it less often.
    if (m_blockRows < m_mostRows) {
        m_blockRows = std::min(m_mostRows, m_blockRows * 2);
        m_limit = QStringLiteral(" limit %1").arg(m_blockRows);
    }
    if (!m_block.empty()) {
        const QVariantList &last = m_block.back();
        m_lastKey.clear();
        for (int column : m_keyColumns)
            m_lastKey << last.at(column);
    }
}

// The rows after the last one read, in the order of the key, whose values
// are added to `params`. The first key alone lets an index on it start at the
// last row read; the whole key then passes the rows of that first value
// already read. Null comes before every value, as the engine orders it.
QString KeyedRows::after(core::db::Params &params) const
{
    bool nulls = false;
    for (const QVariant &value : m_lastKey)
        nulls = nulls || value.isNull();
    QString condition;
    if (!m_lastKey.first().isNull()) {
        condition = m_keyNames.first() + QStringLiteral(" >= ? and ");
        params << m_lastKey.first();
    }
    if (!nulls) {
        QStringList marks;
        for (qsizetype i = 0; i < m_keyNames.size(); ++i)
            marks << QStringLiteral("?");
        params << m_lastKey;
        return condition + QStringLiteral("(%1) > (%2)").arg(m_keyNames.join(u','), marks.join(u','));
    }
    // k1 > v1 or (k1 = v1 and (k2 > v2 or (k2 = v2 and ...))), a Null value
    // compared as the engine orders it.
    QString tail;
    for (qsizetype i = m_keyNames.size() - 1; i >= 0; --i) {
        const QString &k = m_keyNames.at(i);
        const bool null = m_lastKey.at(i).isNull();
        const QString greater = null ? k + QStringLiteral(" is not null") : k + QStringLiteral(" > ?");
        const QString equal = null ? k + QStringLiteral(" is null") : k + QStringLiteral(" = ?");
        tail = tail.isEmpty() ? greater : QStringLiteral("(%1 or (%2 and %3))").arg(greater, equal, tail);
    }
    // The marks in the order they were written: k1's greater, k1's equal, k2's...
    for (qsizetype i = 0; i < m_keyNames.size(); ++i) {
        if (m_lastKey.at(i).isNull())
            continue;
        params << m_lastKey.at(i); // greater
        if (i + 1 < m_keyNames.size())
            params << m_lastKey.at(i); // equal
    }
    return condition + tail;
}

bool KeyedRows::read(std::vector<QVariantList> &out, int wanted)
{
    int given = 0;
    while (given < wanted) {
        if (m_taken >= m_block.size()) {
            if (m_ended)
                break;
            readBlock();
            continue;
        }
        out.push_back(std::move(m_block[m_taken++]));
        ++given;
    }
    if (m_taken >= m_block.size() && m_ended) {
        std::vector<QVariantList>().swap(m_block);
        m_taken = 0;
    }
    return given > 0;
}

} // namespace reports
