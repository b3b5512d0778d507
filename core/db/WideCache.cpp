#include "core/db/WideCache.h"

#include "core/db/Connection.h"

namespace core::db {

WideCache::WideCache(Connection &cnn, int kiB) : m_cnn(cnn)
{
    if (!cnn.isOpen())
        return;
    m_before = cnn.scalar(QStringLiteral("PRAGMA cache_size")).toInt();
    cnn.execute(QStringLiteral("PRAGMA cache_size = %1").arg(-kiB));
    m_set = true;
}

WideCache::~WideCache()
{
    if (!m_set || !m_cnn.isOpen())
        return;
    try {
        m_cnn.execute(QStringLiteral("PRAGMA cache_size = %1").arg(m_before));
    } catch (const DbError &) {
        // The cache stays wide; nothing the user did is undone or lost.
    }
}

} // namespace core::db
