#pragma once

// A rendered report: pages of positioned items in twips, measured once on the
// reference metrics, so that the preview, the printer and the PDF file draw
// the very same pages.

#include "reports/engine/Layout.h"

#include <QFont>
#include <QRect>
#include <QString>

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
    qint32 lines = -1;        // can-grow text broken into lines: index into RenderedReport::lineStarts
    QString text;
    const Control *source = nullptr; // the layout control the item comes from
};

struct Page
{
    std::vector<PageItem> items;
};

struct RenderedReport
{
    const Layout *layout = nullptr;
    int pageWidth = kPageWidth;
    int pageHeight = kPageHeight;
    std::vector<FontSpec> fonts;
    std::vector<Page> pages;
    // Where each line of a wrapped text begins (the first at 0), measured once
    // when the page is laid out; the painter draws the lines as they are.
    std::vector<std::vector<int>> lineStarts;
    bool complete = false; // every page laid out and "%P" filled in

    int pageCount() const { return int(pages.size()); }
    // The texts of one page from top to bottom, left to right (tests, search).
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
