/*
 * Keeps a report's pages so that memory stays bounded however long the report grows. The first
 * kWholePages pages and the page being laid out live in m_whole. Every page in between is encoded,
 * compressed and appended to a temporary file when the page after it is pushed. at() sends an
 * index either to m_whole or to the Store. The Store seeks to the recorded offset, decodes the
 * page and keeps up to six decoded pages, replacing the one asked for least recently.
 */
#include "reports/engine/Pages.h"

#include <QDataStream>
#include <QTemporaryFile>

#include <stdexcept>

namespace reports {

namespace {

constexpr size_t kPagesAtHand = 6; // pages read back from the file and kept

// The field order here must match decode exactly. The six booleans are packed into bits 0 to 5 of
// flags, and the source control is written as its address, so a stored page is only meaningful to
// the process that wrote it.
QByteArray encode(const Page &page)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << quint32(page.items.size());
        for (const PageItem &item : page.items) {
            const quint16 flags = quint16(item.wrap) | quint16(item.rightToLeft) << 1 | quint16(item.border) << 2
                                | quint16(item.rounded) << 3 | quint16(item.filled) << 4
                                | quint16(item.pageFields) << 5;
            out << quint8(item.kind) << quint8(item.align) << flags << quint8(item.lineStyle) << item.font
                << item.foreColor << item.backColor << item.lineColor << item.rect << qint32(item.clipBottom)
                << item.lines << item.text << quint64(quintptr(item.source));
        }
        out << quint32(page.lineStarts.size());
        for (const std::vector<int> &starts : page.lineStarts) {
            out << quint32(starts.size());
            for (int start : starts)
                out << qint32(start);
        }
    }
    return qCompress(bytes, 1);
}

// The values are read in the order encode wrote them, and the flag bits are unpacked in the same
// order.
Page decode(const QByteArray &stored)
{
    const QByteArray bytes = qUncompress(stored);
    QDataStream in(bytes);
    Page page;
    quint32 count = 0;
    in >> count;
    page.items.resize(count);
    for (PageItem &item : page.items) {
        quint8 kind = 0, align = 0, style = 0;
        quint16 flags = 0;
        qint32 clip = 0;
        quint64 source = 0;
        in >> kind >> align >> flags >> style >> item.font >> item.foreColor >> item.backColor >> item.lineColor
            >> item.rect >> clip >> item.lines >> item.text >> source;
        item.kind = PageItem::Kind(kind);
        item.align = Align(align);
        item.lineStyle = LineStyle(style);
        item.wrap = flags & 1;
        item.rightToLeft = flags & 2;
        item.border = flags & 4;
        item.rounded = flags & 8;
        item.filled = flags & 16;
        item.pageFields = flags & 32;
        item.clipBottom = clip;
        // The address saved by encode is turned back into a pointer.
        item.source = reinterpret_cast<const Control *>(quintptr(source));
    }
    in >> count;
    page.lineStarts.resize(count);
    for (std::vector<int> &starts : page.lineStarts) {
        quint32 n = 0;
        in >> n;
        starts.resize(n);
        for (int &start : starts) {
            qint32 value = 0;
            in >> value;
            start = value;
        }
    }
    return page;
}

} // namespace

// The pages kept in the temporary file, and the few read back last.
class PageList::Store
{
public:
    // With the room reserved up front, push_back never reallocates, so a reference that get
    // returns stays put until its slot is overwritten.
    Store() { m_atHand.reserve(kPagesAtHand); }

    void put(const Page &page)
    {
        // The temporary file is created on the first page stored.
        if (!m_file.isOpen() && !m_file.open())
            throw std::runtime_error("The report's pages cannot be kept in a temporary file.");
        const QByteArray bytes = encode(page);
        // Each page is appended at the end, and its offset and size are recorded at its store
        // index.
        const qint64 offset = m_file.size();
        m_file.seek(offset);
        if (m_file.write(bytes) != bytes.size())
            throw std::runtime_error("The report's pages cannot be kept in a temporary file.");
        m_where.push_back({offset, qint32(bytes.size())});
    }

    // Each call advances m_clock. If slots holding pages 0 to 5 were used at clocks 1 to 6, a
    // request for page 6 at clock 7 replaces page 0, the least recently used.
    const Page &get(size_t index)
    {
        ++m_clock;
        for (AtHand &held : m_atHand)
            if (held.index == index) {
                held.used = m_clock;
                return held.page;
            }
        // An unknown index throws std::out_of_range.
        const auto [offset, size] = m_where.at(index);
        m_file.seek(offset);
        Page page = decode(m_file.read(size));
        if (m_atHand.size() < kPagesAtHand) {
            m_atHand.push_back({index, m_clock, std::move(page)});
            return m_atHand.back().page;
        }
        AtHand *oldest = &m_atHand.front();
        for (AtHand &held : m_atHand)
            if (held.used < oldest->used)
                oldest = &held;
        *oldest = {index, m_clock, std::move(page)};
        return oldest->page;
    }

    size_t size() const { return m_where.size(); }

private:
    struct AtHand
    {
        size_t index;
        quint64 used;
        Page page;
    };
    QTemporaryFile m_file;
    std::vector<std::pair<qint64, qint32>> m_where;
    std::vector<AtHand> m_atHand; // never reallocated past kPagesAtHand
    quint64 m_clock = 0;
};

// m_whole never holds more than kWholePages + 1 pages, since push_back moves the last page out
// before adding another once the list is that long.
PageList::PageList()
{
    // References to the pages held stay valid while later pages are added.
    m_whole.reserve(kWholePages + 1);
}
PageList::~PageList() = default;
PageList::PageList(PageList &&) noexcept = default;
PageList &PageList::operator=(PageList &&) noexcept = default;

// Index 48 is the first stored page, at store index 0. With 50 pages, page 48 comes from the file
// and page 49 is m_whole[48].
const Page &PageList::at(size_t index) const
{
    if (index >= m_count)
        throw std::out_of_range("There is no such page in the report.");
    if (index < kWholePages)
        return m_whole[index];
    if (index + 1 == m_count)
        return m_whole.back();
    return m_store->get(index - kWholePages);
}

// The page being laid out is always the last one in m_whole, so it can be changed in place.
Page &PageList::back()
{
    if (m_count == 0)
        throw std::out_of_range("The report has no page yet.");
    return m_whole.back();
}

// Pages are moved to the file only once m_count passes kWholePages, so the first pages never move.
void PageList::push_back(Page page)
{
    if (m_count > kWholePages)
        storeLast();
    m_whole.push_back(std::move(page));
    ++m_count;
}

// The last page, done with, goes to the file.
void PageList::storeLast()
{
    if (!m_store)
        m_store = std::make_unique<Store>();
    m_store->put(m_whole.back());
    m_whole.pop_back();
}

// Resizing is allowed only while no page can have gone to the file, so both sizes must stay within
// kWholePages.
void PageList::resize(size_t count)
{
    if (count > kWholePages || m_count > kWholePages)
        throw std::length_error("Only a short page list can be resized.");
    m_whole.resize(count);
    m_count = count;
}

size_t PageList::pagesStored() const
{
    return m_store ? m_store->size() : 0;
}

} // namespace reports
