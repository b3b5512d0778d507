#include "reports/engine/PagePainter.h"

#include "core/AppPaths.h"
#include "reports/engine/TextMeasure.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextBoundaryFinder>
#include <QTextOption>

#include <algorithm>
#include <memory>

namespace reports {

namespace {

constexpr double kPenWidth = 10; // twips, about half a point
constexpr double kCornerRadius = 90;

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

// The pictures of the layouts, read once from the program's resources.
struct Picture
{
    std::unique_ptr<QSvgRenderer> svg;
    QImage image;
};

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

void paintPicture(QPainter &painter, const PageItem &item)
{
    if (!item.source)
        return;
    const Picture &p = picture(item.source->picture);
    if (p.svg)
        p.svg->render(&painter, QRectF(item.rect));
    else if (!p.image.isNull())
        painter.drawImage(QRectF(item.rect), p.image);
}

// A filled shape: solid, or filled along its length in its line style (a
// dash-dot rule stays dash-dot).
void paintFilled(QPainter &painter, const PageItem &item, const QRectF &rect)
{
    const QColor fill = QColor::fromRgba(item.foreColor);
    if (item.lineStyle == LineStyle::Solid) {
        painter.fillRect(rect, fill);
    } else {
        QPen pen(fill, std::max<double>(rect.height(), kPenWidth), penStyle(item.lineStyle), Qt::FlatCap);
        pen.setDashOffset(0);
        painter.setPen(pen);
        const double y = rect.top() + rect.height() / 2;
        painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    }
    if (item.lineColor != item.foreColor) {
        painter.setPen(QPen(QColor::fromRgba(item.lineColor), kPenWidth, penStyle(item.lineStyle)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
    }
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

void paintText(QPainter &painter, const RenderedReport &report, const FontSet &fonts, const PageItem &item,
               const QString &text)
{
    const QRectF rect(item.rect);
    if (qAlpha(item.backColor) != 0)
        painter.fillRect(rect, QColor::fromRgba(item.backColor));
    if (item.border) {
        painter.setPen(QPen(QColor::fromRgba(item.foreColor), kPenWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
    }
    if (text.isEmpty())
        return;
    const TextMeasure &measure = *fonts.measures[size_t(item.font)];
    painter.setFont(measure.font());
    painter.setPen(QColor::fromRgba(item.foreColor));

    if (item.lines >= 0 && !item.rightToLeft) {
        // Lines broken when the page was laid out, each at its baseline; they
        // fit the box, which grew to hold them all.
        const std::vector<int> &starts = report.lineStarts[size_t(item.lines)];
        for (size_t i = 0; i < starts.size(); ++i) {
            const QStringView line = TextMeasure::line(text, starts, i);
            const double advance = item.align == Align::Left ? 0 : measure.width(line);
            double x = rect.left();
            if (item.align == Align::Right)
                x = rect.right() - advance;
            else if (item.align == Align::Center)
                x = rect.left() + (rect.width() - advance) / 2;
            measure.draw(painter, QPointF(x, rect.top() + i * measure.lineHeight() + measure.ascent()), line);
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
        painter.save();
        painter.setClipRect(rect);
        painter.drawText(rect, text, option);
        painter.restore();
        return;
    }

    // One line: the common case, drawn at its baseline; clipped only when it
    // does not fit its box (a font taller than the box).
    const QPointF baseline(placed.extent.left(), rect.top() + measure.ascent());
    if (measure.lineHeight() <= rect.height() + 0.5) {
        measure.draw(painter, baseline, placed.shown);
    } else {
        painter.save();
        painter.setClipRect(rect);
        measure.draw(painter, baseline, placed.shown);
        painter.restore();
    }
}

} // namespace

TextPlacement placeText(const RenderedReport &report, const PageItem &item, const QString &text)
{
    return placeWith(TextMeasure::of(report.fonts.at(size_t(item.font))), item, text);
}

void paintPage(QPainter &painter, const RenderedReport &report, int page)
{
    const FontSet fonts(report);
    painter.save();
    for (const PageItem &item : report.pages.at(size_t(page)).items) {
        if (item.clipBottom) {
            // A band cut at the page footer: only what lies above the cut.
            painter.save();
            const double margin = 2 * kPenWidth;
            painter.setClipRect(QRectF(item.rect.left() - margin, item.rect.top() - margin,
                                       item.rect.width() + 2 * margin, item.clipBottom - item.rect.top() + margin),
                                Qt::IntersectClip);
        }
        switch (item.kind) {
        case PageItem::Kind::Text:
            paintText(painter, report, fonts, item, item.pageFields ? withPageFields(report, page, item) : item.text);
            break;
        case PageItem::Kind::Line: {
            QPen pen(QColor::fromRgba(item.lineColor), kPenWidth, penStyle(item.lineStyle));
            painter.setPen(pen);
            painter.drawLine(QPointF(item.rect.left(), item.rect.top()),
                             QPointF(item.rect.left() + item.rect.width(), item.rect.top()));
            break;
        }
        case PageItem::Kind::Rect: {
            const QRectF rect(item.rect.left(), item.rect.top(), item.rect.width(), item.rect.height());
            if (item.filled) {
                paintFilled(painter, item, rect);
                break;
            }
            painter.setPen(QPen(QColor::fromRgba(item.lineColor), kPenWidth, penStyle(item.lineStyle)));
            painter.setBrush(Qt::NoBrush);
            if (item.rounded)
                painter.drawRoundedRect(rect, kCornerRadius, kCornerRadius);
            else
                painter.drawRect(rect);
            break;
        }
        case PageItem::Kind::Image:
            paintPicture(painter, item);
            break;
        }
        if (item.clipBottom)
            painter.restore();
    }
    painter.restore();
}

bool writePdf(const RenderedReport &report, const QString &path, QString *error,
              const std::function<bool(int, int)> &progress)
{
    // Written beside the target and moved into place at the end, so a failed
    // or cancelled save leaves whatever file was there before.
    QSaveFile file(path);
    // Owner-only, like every file the program writes.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (error)
            *error = QStringLiteral("The file %1 cannot be written: %2.").arg(path, file.errorString());
        return false;
    }
    bool cancelled = false;
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(1200);
        writer.setCreator(core::applicationTitle());
        if (report.layout)
            writer.setTitle(report.layout->caption);
        QPainter painter;
        if (painter.begin(&writer)) {
            const double scale = writer.resolution() / 1440.0;
            for (int i = 0; i < report.pageCount(); ++i) {
                if (progress && !progress(i, report.pageCount())) {
                    cancelled = true;
                    break;
                }
                if (i > 0)
                    writer.newPage();
                painter.resetTransform();
                painter.scale(scale, scale);
                paintPage(painter, report, i);
            }
            painted = painter.end();
        }
    }
    if (cancelled) {
        file.cancelWriting();
        if (error)
            *error = QStringLiteral("Cancelled.");
        return false;
    }
    if (!painted || !file.commit()) { // an uncommitted file is discarded
        if (error)
            *error = QStringLiteral("The file %1 cannot be written: %2.").arg(path, file.errorString());
        return false;
    }
    return true;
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
