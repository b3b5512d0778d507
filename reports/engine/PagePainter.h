#pragma once

// The one painter of rendered pages. The preview, the printer and the PDF
// writer all call paintPage with a painter scaled to twips.

#include "reports/engine/Pages.h"

#include <QRectF>
#include <QString>

#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace reports {

// Where a text item's text is drawn, in twips: the part of it that shows and
// the rectangle it takes. A text on one line that is wider than its box shows
// the whole characters that fit, from its start, never a part of a letter and
// never beyond the box; lines broken when the page was laid out take what
// their lines take; another text laid out in lines (right to left) takes its
// box.
struct TextPlacement
{
    QString shown;
    QRectF extent;
    bool cut = false;
    bool inLines = false;
};
TextPlacement placeText(const RenderedReport &report, const Page &page, const PageItem &item, const QString &text);

// Draws one page; the painter's coordinates must be twips from the paper's
// top-left corner.
void paintPage(QPainter &painter, const RenderedReport &report, int page);

// Writes every page to a PDF file (US Letter). On failure returns false with
// the reason in *error. progress(pagesDone, pageCount) may cancel by returning
// false; a cancelled file is removed.
bool writePdf(const RenderedReport &report, const QString &path, QString *error = nullptr,
              const std::function<bool(int, int)> &progress = {});

// Prints pages first..last (0-based, inclusive) on a printer set up by the
// caller, whose painter starts at the paper's corner (QPrinter::setFullPage).
bool printReport(QPagedPaintDevice &printer, const RenderedReport &report, int first, int last);

} // namespace reports
