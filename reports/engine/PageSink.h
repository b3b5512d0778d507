#pragma once

// The drawing of a rendered page broken into a few plain operations, so that
// the painter (preview, printer) and the PDF writer draw the very same
// geometry: walkPage decides what goes where, a sink only draws it.

#include "reports/engine/Pages.h"

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringView>

#include <memory>

class QSvgRenderer;
class QTextOption;

namespace reports {

class TextMeasure;

constexpr double kPenWidth = 10; // twips, about half a point
constexpr double kCornerRadius = 90;

// The dash pattern of a line style, in pen widths (empty: solid).
QList<qreal> dashPattern(LineStyle style);

// The pictures of the layouts, read once from the program's resources.
struct Picture
{
    std::unique_ptr<QSvgRenderer> svg;
    QImage image;
};
const Picture &picture(const QString &resource);

class PageSink
{
public:
    virtual ~PageSink() = default;

    // Nothing drawn until the matching popClip shows outside `rect`.
    virtual void pushClip(const QRectF &rect) = 0;
    virtual void popClip() = 0;
    virtual void fillRect(const QRectF &rect, QRgb color) = 0;
    // A line `width` wide, square caps unless `flat`.
    virtual void strokeLine(const QLineF &line, QRgb color, double width, LineStyle style, bool flat) = 0;
    // An outline kPenWidth wide, square corners or rounded by kCornerRadius.
    virtual void strokeRect(const QRectF &rect, QRgb color, LineStyle style, bool rounded) = 0;
    // One line of text in the measure's font, its baseline starting at `origin`
    // (TextMeasure::draw).
    virtual void text(const TextMeasure &measure, const QPointF &origin, QStringView text, QRgb color) = 0;
    // A text laid out by Qt in `rect` with `option` (ShapedText, as
    // QPainter::drawText lays it out).
    virtual void laidOutText(const TextMeasure &measure, const QRectF &rect, const QString &text,
                             const QTextOption &option, QRgb color) = 0;
    virtual void image(const QRectF &rect, const QString &resource) = 0;
};

// Draws the items of one page into the sink, in twips from the paper's corner.
void walkPage(PageSink &sink, const RenderedReport &report, int page);

} // namespace reports
