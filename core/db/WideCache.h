#pragma once

// A larger page cache for one read of many rows. Such a list looks up its
// customers, units and products all over their tables, and with the
// engine's usual cache (2,000 KiB) most lookups read their page from the
// file again; a sort of many rows also stays in memory only below the
// cache's size. The cache takes memory only as pages are read; when the
// guard ends the connection's earlier cache size is put back and the pages
// beyond it are given back, so the program does not keep them.

namespace core::db {

class Connection;

class WideCache
{
public:
    static constexpr int kKiB = 262144;

    // A closed connection is left alone.
    explicit WideCache(Connection &cnn, int kiB = kKiB);
    ~WideCache();
    WideCache(const WideCache &) = delete;
    WideCache &operator=(const WideCache &) = delete;

private:
    Connection &m_cnn;
    int m_before = 0;
    bool m_set = false;
};

} // namespace core::db
