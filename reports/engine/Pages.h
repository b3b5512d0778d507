#pragma once

// A rendered report: pages of positioned items in twips, measured once on the
// reference metrics, so that the preview, the printer and the PDF file draw
// the very same pages.

#include "reports/engine/Layout.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

namespace reports {

struct PageItem
{
    enum class Kind : quint8 { Text, Line, Rect, Image };

    Kind kind = Kind::Text;
    Align align = Align::Left;
    bool wrap = false;        // can-grow text laid out by the painter (right to left, page fields)
    bool rightToLeft = false;
    bool border = false;      // a solid border around a text item
    bool rounded = false;     // rounded rectangle
    bool filled = false;      // rectangle filled with the line colour
    bool pageFields = false;  // text still holds %p / %P (replaced after paging)
    LineStyle lineStyle = LineStyle::Solid;
    qint16 font = 0;          // index into RenderedReport::fonts
    QRgb foreColor = 0xff000000;
    QRgb backColor = 0;       // alpha 0: transparent
    QRgb lineColor = 0xff000000;
    QRect rect;               // twips from the paper's top-left corner
    int clipBottom = 0;       // when set: nothing of the item prints at or below this line
    qint32 lines = -1;        // can-grow text broken into lines: index into its Page::lineStarts
    QString text;
    const Control *source = nullptr; // the layout control the item comes from
};

struct Page
{
    std::vector<PageItem> items;
    // Where each line of a wrapped text begins (the first at 0), measured once
    // when the page is laid out; the painter draws the lines as they are.
    std::vector<std::vector<int>> lineStarts;
};

// The pages of a report. The first kWholePages stay in memory as they are;
// every later page, once the next one is begun, is kept compressed in a
// temporary file of its own and read back when it is asked for (a few of
// them kept at hand), so a report of any length holds about as much memory
// as a short one. The last page is the one being laid out.
class PageList
{
public:
    static constexpr size_t kWholePages = 48;

    PageList();
    ~PageList();
    PageList(PageList &&) noexcept;
    PageList &operator=(PageList &&) noexcept;

    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    // The page; valid until a few other pages have been asked for.
    const Page &at(size_t index) const;
    const Page &operator[](size_t index) const { return at(index); }
    const Page &front() const { return at(0); }
    Page &back();
    void push_back(Page page);
    void emplace_back() { push_back(Page{}); }
    void resize(size_t count);
    // Pages kept in the file (tests).
    size_t pagesStored() const;

    class const_iterator
    {
    public:
        const_iterator(const PageList *list, size_t index) : m_list(list), m_index(index) {}
        const Page &operator*() const { return m_list->at(m_index); }
        const Page *operator->() const { return &m_list->at(m_index); }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }
        bool operator!=(const const_iterator &other) const { return m_index != other.m_index; }

    private:
        const PageList *m_list;
        size_t m_index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_count}; }

private:
    class Store;
    void storeLast();
    std::vector<Page> m_whole;  // the first pages, and the last one
    std::unique_ptr<Store> m_store;
    size_t m_count = 0;
};

struct RenderedReport
{
    const Layout *layout = nullptr;
    int pageWidth = kPageWidth;
    int pageHeight = kPageHeight;
    std::vector<FontSpec> fonts;
    PageList pages;
    bool complete = false; // every page laid out: "%P" is known

    int pageCount() const { return int(pages.size()); }
    // The texts of one page from top to bottom, left to right (tests, search),
    // "%p" and "%P" filled in once the report is complete.
    QStringList pageTexts(int page) const;
    // The texts printed on a page by the control of that name.
    QStringList textsOf(int page, const QString &controlName) const;
};

// The font a FontSpec names, sized in twips (pixel size = points x 20), with
// Arial, Arial Narrow, Arial Black and Times New Roman mapped to their
// metric-compatible Liberation families.
QFont twipFont(const FontSpec &spec);
QString resolveFamily(const QString &family);

} // namespace reports
