#include "reports/engine/PagePainter.h"

#include "reports/engine/PageSink.h"
#include "reports/engine/ShapedText.h"
#include "reports/engine/TextMeasure.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QSvgRenderer>
#include <QTextBoundaryFinder>
#include <QTextOption>

#include <algorithm>
#include <memory>

namespace reports {

namespace {

// A right-to-left box places its text on the other side: its left is the
// right edge.
Align mirrored(Align align)
{
    return align == Align::Left ? Align::Right : align == Align::Right ? Align::Left : align;
}

// A right-to-left box lays out right to left only a text that reads so; a
// value that begins left to right (an English address, a number, a date)
// keeps its own order, on the side the box gives it.
bool readsRightToLeft(const PageItem &item, const QString &text)
{
    return item.rightToLeft && text.isRightToLeft();
}

Align sideOf(const PageItem &item)
{
    return item.rightToLeft ? mirrored(item.align) : item.align;
}

Qt::Alignment alignment(Align align)
{
    switch (align) {
    case Align::Right:
        return Qt::AlignRight;
    case Align::Center:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

struct FontSet
{
    std::vector<const TextMeasure *> measures;

    explicit FontSet(const RenderedReport &report)
    {
        measures.reserve(report.fonts.size());
        for (const FontSpec &spec : report.fonts)
            measures.push_back(&TextMeasure::of(spec));
    }
};

// A filled shape: solid, or filled along its length in its line style (a
// dash-dot rule stays dash-dot).
void drawFilled(PageSink &sink, const PageItem &item, const QRectF &rect)
{
    if (item.lineStyle == LineStyle::Solid) {
        sink.fillRect(rect, item.foreColor);
    } else {
        const double y = rect.top() + rect.height() / 2;
        sink.strokeLine(QLineF(rect.left(), y, rect.right(), y), item.foreColor,
                        std::max<double>(rect.height(), kPenWidth), item.lineStyle, true);
    }
    if (item.lineColor != item.foreColor)
        sink.strokeRect(rect, item.lineColor, item.lineStyle, false);
}

// A label's "%p" and "%P" while the report is still being paged.
QString withPageFields(const RenderedReport &report, int page, const PageItem &item)
{
    QString text = item.text;
    text.replace(QLatin1String("%p"), QString::number(page + 1), Qt::CaseSensitive);
    text.replace(QLatin1String("%P"), report.complete ? QString::number(report.pageCount()) : QStringLiteral("…"),
                 Qt::CaseSensitive);
    return text;
}

// The length of the longest start of `text` made of whole characters that is
// at most `width` wide.
qsizetype fittingLength(const TextMeasure &measure, const QString &text, double width)
{
    std::vector<qsizetype> ends; // where each character ends
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    while (characters.toNextBoundary() > 0)
        ends.push_back(characters.position());
    // The widths of the starts grow with their length: the last that fits.
    const auto fits = std::partition_point(ends.begin(), ends.end(), [&](qsizetype end) {
        return measure.width(QStringView(text).first(end)) <= width + 0.5;
    });
    return fits == ends.begin() ? 0 : *(fits - 1);
}

// placeText with the item's font measure at hand (the painter keeps them).
TextPlacement placeWith(const TextMeasure &measure, const PageItem &item, const QString &text)
{
    const QRectF rect(item.rect);
    TextPlacement placed;
    placed.shown = text;
    placed.extent = rect;
    const bool oneLine = item.lines < 0 && !item.wrap && !text.contains(u'\n');
    if (!oneLine || readsRightToLeft(item, text)) {
        placed.inLines = item.lines < 0 || item.rightToLeft;
        return placed;
    }
    double advance = measure.width(text);
    if (advance > rect.width() + 0.5) {
        placed.shown = text.left(fittingLength(measure, text, rect.width()));
        placed.cut = true;
        advance = measure.width(placed.shown);
    }
    const Align side = sideOf(item);
    double x = rect.left();
    if (side == Align::Right)
        x = rect.right() - advance;
    else if (side == Align::Center)
        x = rect.left() + (rect.width() - advance) / 2;
    placed.extent = QRectF(x, rect.top(), advance, measure.lineHeight());
    return placed;
}

void drawText(PageSink &sink, const Page &page, const FontSet &fonts, const PageItem &item, const QString &text)
{
    const QRectF rect(item.rect);
    if (qAlpha(item.backColor) != 0)
        sink.fillRect(rect, item.backColor);
    if (item.border)
        sink.strokeRect(rect, item.foreColor, LineStyle::Solid, false);
    if (text.isEmpty())
        return;
    const TextMeasure &measure = *fonts.measures[size_t(item.font)];

    if (item.lines >= 0 && !item.rightToLeft) {
        // Lines broken when the page was laid out, each at its baseline; they
        // fit the box, which grew to hold them all.
        const std::vector<int> &starts = page.lineStarts[size_t(item.lines)];
        QString reopened;
        for (size_t i = 0; i < starts.size(); ++i) {
            QStringView line = TextMeasure::line(text, starts, i);
            // Each line is laid out on its own: it reopens the overrides and
            // embeddings the lines above left open, so that a value under a
            // right-to-left override reads so on all its lines.
            if (i > 0) {
                const QString open = ShapedText::openControls(text, starts[i]);
                if (!open.isEmpty()) {
                    reopened = open;
                    reopened += line;
                    line = reopened;
                }
            }
            const double advance = item.align == Align::Left ? 0 : measure.width(line);
            double x = rect.left();
            if (item.align == Align::Right)
                x = rect.right() - advance;
            else if (item.align == Align::Center)
                x = rect.left() + (rect.width() - advance) / 2;
            sink.text(measure, QPointF(x, rect.top() + i * measure.lineHeight() + measure.ascent()), line,
                      item.foreColor);
        }
        return;
    }

    const TextPlacement placed = placeWith(measure, item, text);
    if (placed.inLines) {
        const bool rightToLeft = readsRightToLeft(item, text);
        QTextOption option((rightToLeft ? alignment(item.align) : alignment(sideOf(item)) | Qt::AlignAbsolute)
                           | Qt::AlignTop);
        option.setWrapMode(item.wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
        option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        sink.pushClip(rect);
        sink.laidOutText(measure, rect, text, option, item.foreColor);
        sink.popClip();
        return;
    }

    // One line: the common case, drawn at its baseline; clipped only when it
    // does not fit its box (a font taller than the box).
    const QPointF baseline(placed.extent.left(), rect.top() + measure.ascent());
    if (measure.lineHeight() <= rect.height() + 0.5) {
        sink.text(measure, baseline, placed.shown, item.foreColor);
    } else {
        sink.pushClip(rect);
        sink.text(measure, baseline, placed.shown, item.foreColor);
        sink.popClip();
    }
}

Qt::PenStyle penStyle(LineStyle style)
{
    switch (style) {
    case LineStyle::Dot:
        return Qt::DotLine;
    case LineStyle::DashDot:
        return Qt::DashDotLine;
    default:
        return Qt::SolidLine;
    }
}

QPen penOf(QRgb color, double width, LineStyle style)
{
    return QPen(QColor::fromRgba(color), width, penStyle(style));
}

// The preview's and the printer's sink: a painter scaled to twips.
class PainterSink final : public PageSink
{
public:
    explicit PainterSink(QPainter &painter) : m_painter(painter) {}

    void pushClip(const QRectF &rect) override
    {
        m_painter.save();
        m_painter.setClipRect(rect, Qt::IntersectClip);
    }
    void popClip() override { m_painter.restore(); }
    void fillRect(const QRectF &rect, QRgb color) override { m_painter.fillRect(rect, QColor::fromRgba(color)); }
    void strokeLine(const QLineF &line, QRgb color, double width, LineStyle style, bool flat) override
    {
        QPen pen = penOf(color, width, style);
        if (flat)
            pen.setCapStyle(Qt::FlatCap);
        m_painter.setPen(pen);
        m_painter.drawLine(line);
    }
    void strokeRect(const QRectF &rect, QRgb color, LineStyle style, bool rounded) override
    {
        m_painter.setPen(penOf(color, kPenWidth, style));
        m_painter.setBrush(Qt::NoBrush);
        if (rounded)
            m_painter.drawRoundedRect(rect, kCornerRadius, kCornerRadius);
        else
            m_painter.drawRect(rect);
    }
    void text(const TextMeasure &measure, const QPointF &origin, QStringView text, QRgb color) override
    {
        m_painter.setFont(measure.font());
        m_painter.setPen(QColor::fromRgba(color));
        measure.draw(m_painter, origin, text);
    }
    void laidOutText(const TextMeasure &measure, const QRectF &rect, const QString &text, const QTextOption &option,
                     QRgb color) override
    {
        m_painter.setPen(QColor::fromRgba(color));
        ShapedText(measure.font(), rect, text, option).draw(m_painter);
    }
    void image(const QRectF &rect, const QString &resource) override
    {
        const Picture &p = picture(resource);
        if (p.svg)
            p.svg->render(&m_painter, rect);
        else if (!p.image.isNull())
            m_painter.drawImage(rect, p.image);
    }

private:
    QPainter &m_painter;
};

} // namespace

TextPlacement placeText(const RenderedReport &report, const Page &page, const PageItem &item, const QString &text)
{
    const TextMeasure &measure = TextMeasure::of(report.fonts.at(size_t(item.font)));
    if (item.lines < 0 || item.rightToLeft)
        return placeWith(measure, item, text);
    // Lines broken when the page was laid out, placed as drawText places them.
    TextPlacement placed;
    placed.shown = text;
    const QRectF rect(item.rect);
    const std::vector<int> &starts = page.lineStarts.at(size_t(item.lines));
    for (size_t i = 0; i < starts.size(); ++i) {
        const double advance = measure.width(TextMeasure::line(text, starts, i));
        double x = rect.left();
        if (item.align == Align::Right)
            x = rect.right() - advance;
        else if (item.align == Align::Center)
            x = rect.left() + (rect.width() - advance) / 2;
        placed.extent |= QRectF(x, rect.top() + i * measure.lineHeight(), advance, measure.lineHeight());
    }
    return placed;
}

QList<qreal> dashPattern(LineStyle style)
{
    switch (style) {
    case LineStyle::Solid:
        return {};
    default:
        return QPen(Qt::black, 1, penStyle(style)).dashPattern();
    }
}

const Picture &picture(const QString &resource)
{
    static QHash<QString, std::shared_ptr<Picture>> cache;
    std::shared_ptr<Picture> &slot = cache[resource];
    if (!slot) {
        slot = std::make_shared<Picture>();
        if (resource.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
            slot->svg = std::make_unique<QSvgRenderer>(resource);
            if (!slot->svg->isValid())
                slot->svg.reset();
        } else {
            slot->image = QImage(resource);
        }
    }
    return *slot;
}

void walkPage(PageSink &sink, const RenderedReport &report, int page)
{
    const FontSet fonts(report);
    const Page &drawn = report.pages.at(size_t(page));
    for (const PageItem &item : drawn.items) {
        if (item.clipBottom) {
            // A band cut at the page footer: only what lies above the cut.
            const double margin = 2 * kPenWidth;
            sink.pushClip(QRectF(item.rect.left() - margin, item.rect.top() - margin,
                                 item.rect.width() + 2 * margin, item.clipBottom - item.rect.top() + margin));
        }
        switch (item.kind) {
        case PageItem::Kind::Text:
            drawText(sink, drawn, fonts, item, item.pageFields ? withPageFields(report, page, item) : item.text);
            break;
        case PageItem::Kind::Line:
            sink.strokeLine(QLineF(item.rect.left(), item.rect.top(), item.rect.left() + item.rect.width(),
                                   item.rect.top()),
                            item.lineColor, kPenWidth, item.lineStyle, false);
            break;
        case PageItem::Kind::Rect: {
            const QRectF rect(item.rect.left(), item.rect.top(), item.rect.width(), item.rect.height());
            if (item.filled)
                drawFilled(sink, item, rect);
            else
                sink.strokeRect(rect, item.lineColor, item.lineStyle, item.rounded);
            break;
        }
        case PageItem::Kind::Image:
            if (item.source)
                sink.image(QRectF(item.rect), item.source->picture);
            break;
        }
        if (item.clipBottom)
            sink.popClip();
    }
}

void paintPage(QPainter &painter, const RenderedReport &report, int page)
{
    painter.save();
    PainterSink sink(painter);
    walkPage(sink, report, page);
    painter.restore();
}

bool printReport(QPagedPaintDevice &printer, const RenderedReport &report, int first, int last)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double scale = printer.logicalDpiX() / 1440.0;
    first = std::max(0, first);
    last = std::min(report.pageCount() - 1, last);
    for (int i = first; i <= last; ++i) {
        if (i > first)
            printer.newPage();
        painter.resetTransform();
        painter.scale(scale, scale);
        paintPage(painter, report, i);
    }
    return painter.end();
}

} // namespace reports
