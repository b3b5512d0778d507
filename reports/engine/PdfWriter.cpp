#include "reports/engine/PdfWriter.h"

#include "core/AppPaths.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/PageSink.h"
#include "reports/engine/PdfFont.h"
#include "reports/engine/TextMeasure.h"

#include <QGlyphRun>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextLayout>
#include <QTextOption>

#include <charconv>
#include <cmath>
#include <unordered_map>

namespace reports {

namespace {

// Page streams compress fast at level 1 and are small; fonts and pictures
// are written once and take the default level.
constexpr int kPageLevel = 1;
constexpr int kOnceLevel = 6;
constexpr double kPictureDpi = 300;
constexpr double kDrift = 0.5; // twips a glyph may lie from where the run places it

void put(std::string &out, long long value)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// A number as PDF writes it: whole when it is, otherwise up to three decimals.
void put(std::string &out, double value)
{
    long long scaled = std::llround(value * 1000);
    if (scaled < 0) {
        out += '-';
        scaled = -scaled;
    }
    put(out, scaled / 1000);
    int fraction = int(scaled % 1000);
    if (fraction == 0)
        return;
    char digits[4] = {char('0' + fraction / 100), char('0' + fraction / 10 % 10), char('0' + fraction % 10), 0};
    int length = 3;
    while (digits[length - 1] == '0')
        --length;
    out += '.';
    out.append(digits, size_t(length));
}

void putHex4(std::string &out, quint32 value)
{
    static const char hex[] = "0123456789ABCDEF";
    out += hex[(value >> 12) & 15];
    out += hex[(value >> 8) & 15];
    out += hex[(value >> 4) & 15];
    out += hex[value & 15];
}

void putColor(std::string &out, QRgb color)
{
    put(out, qRed(color) / 255.0);
    out += ' ';
    put(out, qGreen(color) / 255.0);
    out += ' ';
    put(out, qBlue(color) / 255.0);
}

// A text string of the document information: UTF-16 with its byte order mark.
std::string textString(const QString &text)
{
    std::string out = "<FEFF";
    for (QChar c : text)
        putHex4(out, c.unicode());
    out += '>';
    return out;
}

QByteArray deflate(const char *data, size_t size, int level)
{
    // qCompress puts the length before zlib's own stream.
    return qCompress(reinterpret_cast<const uchar *>(data), qsizetype(size), level).mid(4);
}

// Texts that Qt lays out (right to left, word wrapped, other scripts) are
// laid out by a painter on this device; its engine hands over each piece of
// a line in one font and direction, at its baseline.
struct TextPiece
{
    QPointF origin;
    QString text;
    QFont font;
    bool rightToLeft = false;
};

class PieceEngine final : public QPaintEngine
{
public:
    std::vector<TextPiece> pieces;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        pieces.push_back({p, textItem.text(), textItem.font(), bool(textItem.renderFlags() & QTextItem::RightToLeft)});
    }
    Type type() const override { return QPaintEngine::User; }
};

class PieceDevice final : public QPaintDevice
{
public:
    PieceEngine engine;

    QPaintEngine *paintEngine() const override { return const_cast<PieceEngine *>(&engine); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1 << 20;
        case PdmWidthMM:
        case PdmHeightMM:
            return (1 << 20) * 254 / 14400;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 1440;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }
};

struct ImageObject
{
    int object = 0;
    QByteArray name;
};

} // namespace

struct PdfWriter::Impl final : PageSink
{
    QIODevice &device;
    std::string out; // written to the device a page at a time
    qint64 written = 0;
    bool failed = false;
    std::vector<qint64> offsets{0}; // by object number
    std::vector<int> pageObjects;

    static constexpr int kCatalog = 1, kPages = 2, kResources = 3, kInfo = 4;

    std::vector<std::unique_ptr<PdfFont>> fonts;
    QHash<QString, PdfFont *> fontByFace;
    std::unordered_map<const TextMeasure *, PdfFont *> fontByMeasure;
    QHash<QString, ImageObject> images;

    // The page being drawn and the graphics state its stream has set.
    std::string page;
    struct State
    {
        QRgb fill = 0, stroke = 0;
        bool fillSet = false, strokeSet = false;
        double width = -1;
        int cap = -1;
        LineStyle dash = LineStyle::Solid;
        double dashWidth = 0;
    };
    State state;
    std::vector<State> saved;

    Impl(QIODevice &d) : device(d) {}

    // ---- the file

    int newObject()
    {
        offsets.push_back(-1);
        return int(offsets.size() - 1);
    }
    void beginObject(int object)
    {
        offsets[size_t(object)] = written + qint64(out.size());
        put(out, (long long)object);
        out += " 0 obj\n";
    }
    void endObject() { out += "endobj\n"; }
    void flush()
    {
        if (out.empty())
            return;
        if (!failed && device.write(out.data(), qint64(out.size())) != qint64(out.size()))
            failed = true;
        written += qint64(out.size());
        out.clear();
    }
    // A stream object; `dictionary` holds its entries other than the length
    // and the filter.
    void streamObject(int object, const QByteArray &compressed, const std::string &dictionary = {})
    {
        beginObject(object);
        out += "<< /Length ";
        put(out, (long long)compressed.size());
        out += " /Filter /FlateDecode";
        if (!dictionary.empty()) {
            out += ' ';
            out += dictionary;
        }
        out += " >>\nstream\n";
        out.append(compressed.constData(), size_t(compressed.size()));
        out += "\nendstream\n";
        endObject();
    }

    // ---- graphics state

    void fillColor(QRgb color)
    {
        color |= 0xff000000;
        if (state.fillSet && state.fill == color)
            return;
        putColor(page, color);
        page += " rg\n";
        state.fill = color;
        state.fillSet = true;
    }
    void strokeStyle(QRgb color, double width, LineStyle style, int cap)
    {
        color |= 0xff000000;
        if (!state.strokeSet || state.stroke != color) {
            putColor(page, color);
            page += " RG\n";
            state.stroke = color;
            state.strokeSet = true;
        }
        if (state.width != width) {
            put(page, width);
            page += " w\n";
            state.width = width;
        }
        if (state.cap != cap) {
            put(page, (long long)cap);
            page += " J\n";
            state.cap = cap;
        }
        if (state.dash != style || (style != LineStyle::Solid && state.dashWidth != width)) {
            page += '[';
            const QList<qreal> pattern = dashPattern(style);
            for (qsizetype i = 0; i < pattern.size(); ++i) {
                if (i)
                    page += ' ';
                put(page, pattern[i] * width);
            }
            page += "] 0 d\n";
            state.dash = style;
            state.dashWidth = width;
        }
    }
    void rectPath(const QRectF &rect)
    {
        put(page, rect.x());
        page += ' ';
        put(page, rect.y());
        page += ' ';
        put(page, rect.width());
        page += ' ';
        put(page, rect.height());
        page += " re\n";
    }
    void point(const QPointF &p, const char *op)
    {
        put(page, p.x());
        page += ' ';
        put(page, p.y());
        page += op;
    }
    void pathOf(const QPainterPath &path)
    {
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            switch (e.type) {
            case QPainterPath::MoveToElement:
                point(e, " m\n");
                break;
            case QPainterPath::LineToElement:
                point(e, " l\n");
                break;
            case QPainterPath::CurveToElement:
                point(e, " ");
                point(path.elementAt(i + 1), " ");
                point(path.elementAt(i + 2), " c\n");
                i += 2;
                break;
            case QPainterPath::CurveToDataElement:
                break;
            }
        }
    }

    // ---- the sink

    void pushClip(const QRectF &rect) override
    {
        page += "q\n";
        saved.push_back(state);
        rectPath(rect);
        page += "W n\n";
    }
    void popClip() override
    {
        page += "Q\n";
        state = saved.back();
        saved.pop_back();
    }
    void fillRect(const QRectF &rect, QRgb color) override
    {
        fillColor(color);
        rectPath(rect);
        page += "f\n";
    }
    void strokeLine(const QLineF &line, QRgb color, double width, LineStyle style, bool flat) override
    {
        strokeStyle(color, width, style, flat ? 0 : 2);
        point(line.p1(), " m ");
        point(line.p2(), " l S\n");
    }
    void strokeRect(const QRectF &rect, QRgb color, LineStyle style, bool rounded) override
    {
        strokeStyle(color, kPenWidth, style, 2);
        if (rounded) {
            QPainterPath path;
            path.addRoundedRect(rect, kCornerRadius, kCornerRadius);
            pathOf(path);
            page += "h S\n";
        } else {
            rectPath(rect);
            page += "S\n";
        }
    }

    PdfFont *fontOf(const QRawFont &raw)
    {
        const QString face = PdfFont::faceKey(raw);
        PdfFont *&slot = fontByFace[face];
        if (!slot) {
            fonts.push_back(std::make_unique<PdfFont>(raw, int(fonts.size() + 1)));
            slot = fonts.back().get();
            if (slot->embeds())
                slot->setObject(newObject());
        }
        return slot;
    }

    // Glyphs of one font at `size` (twips), placed at `origin` plus their
    // positions; glyph ids written as they are, the font's own advances
    // corrected where the run places a glyph elsewhere.
    void glyphs(PdfFont &font, double size, const QPointF &origin, const QList<quint32> &ids,
                const QList<QPointF> &positions, QRgb color)
    {
        fillColor(color);
        if (!font.embeds()) {
            // Outlines the file cannot embed are drawn as shapes.
            QPainterPath outlines;
            for (qsizetype i = 0; i < ids.size(); ++i)
                outlines.addPath(font.raw().pathForGlyph(ids[i]).translated(origin + positions[i]));
            if (!outlines.isEmpty()) {
                pathOf(outlines);
                page += "f\n";
            }
            return;
        }
        const double scale = 1000 / size;
        qsizetype i = 0;
        while (i < ids.size()) {
            // One text object for each baseline (marks may sit above it).
            const double y = positions[i].y();
            page += "BT /";
            page += font.resourceName();
            page += ' ';
            put(page, size);
            page += " Tf 1 0 0 -1 ";
            put(page, origin.x() + positions[i].x());
            page += ' ';
            put(page, origin.y() + y);
            page += " Tm [<";
            double pen = positions[i].x();
            for (; i < ids.size() && positions[i].y() == y; ++i) {
                // The face's advances and the run's differ by rounding, a
                // hundredth of a twip a glyph; corrected once they drift
                // half a twip apart.
                if (std::abs(pen - positions[i].x()) >= kDrift) {
                    page += '>';
                    put(page, (pen - positions[i].x()) * scale);
                    page += '<';
                    pen = positions[i].x();
                }
                putHex4(page, ids[i]);
                pen += font.width(ids[i]) / scale;
            }
            page += ">] TJ ET\n";
        }
    }

    void text(const TextMeasure &measure, const QPointF &origin, QStringView text, QRgb color) override
    {
        static thread_local QList<quint32> ids;
        static thread_local QList<QPointF> positions;
        if (!measure.glyphRun(text, ids, positions)) {
            drawPieces(measure, [&](QPainter &painter) { painter.drawText(origin, text.toString()); }, color);
            return;
        }
        if (ids.isEmpty())
            return;
        PdfFont *&font = fontByMeasure[&measure];
        if (!font)
            font = fontOf(measure.rawFont());
        // Glyph by glyph the characters they stand for: every printing
        // character of the run has its glyph.
        qsizetype g = 0;
        for (QChar c : text) {
            if (c.isPrint())
                font->use(ids[g++], c);
        }
        glyphs(*font, measure.rawFont().pixelSize(), origin, ids, positions, color);
    }

    void laidOutText(const TextMeasure &measure, const QRectF &rect, const QString &text, const QTextOption &option,
                     QRgb color) override
    {
        drawPieces(measure, [&](QPainter &painter) { painter.drawText(rect, text, option); }, color);
    }

    // Lays out a text as the painter does and writes each piece's glyphs,
    // shaped again in its font and direction.
    template<typename Draw>
    void drawPieces(const TextMeasure &measure, Draw draw, QRgb color)
    {
        PieceDevice pieces;
        {
            QPainter painter(&pieces);
            painter.setFont(measure.font());
            painter.setPen(Qt::black);
            draw(painter);
        }
        for (const TextPiece &piece : pieces.engine.pieces) {
            QTextLayout layout(piece.text, piece.font);
            QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
            option.setTextDirection(piece.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
            option.setWrapMode(QTextOption::NoWrap);
            layout.setTextOption(option);
            layout.setCacheEnabled(true);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            layout.endLayout();
            if (!line.isValid())
                continue;
            // The characters each glyph stands for, for text extraction.
            for (qsizetype i = 0; i < piece.text.size(); ++i) {
                const qsizetype length = piece.text.at(i).isHighSurrogate() && i + 1 < piece.text.size() ? 2 : 1;
                const QString characters = piece.text.mid(i, length);
                for (const QGlyphRun &run : layout.glyphRuns(int(i), int(length))) {
                    PdfFont *font = fontOf(run.rawFont());
                    for (quint32 id : run.glyphIndexes())
                        font->use(id, characters);
                }
                i += length - 1;
            }
            const QPointF origin = piece.origin - QPointF(0, line.ascent());
            for (const QGlyphRun &run : layout.glyphRuns()) {
                PdfFont *font = fontOf(run.rawFont());
                glyphs(*font, run.rawFont().pixelSize(), origin, run.glyphIndexes(), run.positions(), color);
            }
        }
    }

    void image(const QRectF &rect, const QString &resource) override
    {
        const Picture &p = picture(resource);
        QString key = resource;
        if (p.svg)
            key += QStringLiteral("|%1x%2").arg(rect.width()).arg(rect.height());
        else if (p.image.isNull())
            return;
        ImageObject &slot = images[key];
        if (!slot.object) {
            QImage argb;
            if (p.svg) {
                const QSize size(std::max(1, int(std::lround(rect.width() * kPictureDpi / 1440))),
                                 std::max(1, int(std::lround(rect.height() * kPictureDpi / 1440))));
                argb = QImage(size, QImage::Format_ARGB32_Premultiplied);
                argb.fill(Qt::transparent);
                QPainter painter(&argb);
                painter.setRenderHint(QPainter::Antialiasing);
                p.svg->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
            } else {
                argb = p.image;
            }
            slot.object = writeImage(argb.convertToFormat(QImage::Format_ARGB32));
            slot.name = "Im" + QByteArray::number(images.size());
        }
        page += "q ";
        put(page, rect.width());
        page += " 0 0 ";
        put(page, -rect.height());
        page += ' ';
        point(rect.bottomLeft(), " cm /");
        page.append(slot.name.constData(), size_t(slot.name.size()));
        page += " Do Q\n";
    }

    int writeImage(const QImage &image)
    {
        const int w = image.width();
        const int h = image.height();
        std::string rgb;
        std::string alpha;
        rgb.reserve(size_t(w) * size_t(h) * 3);
        alpha.reserve(size_t(w) * size_t(h));
        bool opaque = true;
        for (int y = 0; y < h; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                rgb += char(qRed(line[x]));
                rgb += char(qGreen(line[x]));
                rgb += char(qBlue(line[x]));
                alpha += char(qAlpha(line[x]));
                opaque = opaque && qAlpha(line[x]) == 255;
            }
        }
        std::string size = "/Type /XObject /Subtype /Image /Width ";
        put(size, (long long)w);
        size += " /Height ";
        put(size, (long long)h);
        size += " /BitsPerComponent 8";
        int mask = 0;
        if (!opaque) {
            mask = newObject();
            streamObject(mask, deflate(alpha.data(), alpha.size(), kOnceLevel), size + " /ColorSpace /DeviceGray");
        }
        const int object = newObject();
        std::string dictionary = size + " /ColorSpace /DeviceRGB";
        if (mask) {
            dictionary += " /SMask ";
            put(dictionary, (long long)mask);
            dictionary += " 0 R";
        }
        streamObject(object, deflate(rgb.data(), rgb.size(), kOnceLevel), dictionary);
        return object;
    }
};

PdfWriter::PdfWriter(QIODevice &device, const QString &title, const QString &creator)
    : d(std::make_unique<Impl>(device))
{
    for (int i = 0; i < Impl::kInfo; ++i)
        d->newObject();
    std::string &out = d->out;
    out += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    d->beginObject(Impl::kCatalog);
    out += "<< /Type /Catalog /Pages 2 0 R >>\n";
    d->endObject();
    d->beginObject(Impl::kInfo);
    out += "<< /Title " + textString(title) + " /Creator " + textString(creator) + " >>\n";
    d->endObject();
    d->flush();
}

PdfWriter::~PdfWriter() = default;

void PdfWriter::addPage(const RenderedReport &report, int page)
{
    d->page.clear();
    d->state = Impl::State();
    d->saved.clear();
    // Twips from the paper's top-left corner, y down; lines join bevelled.
    d->page += "0.05 0 0 -0.05 0 792 cm 2 j\n";
    walkPage(*d, report, page);

    const int content = d->newObject();
    d->streamObject(content, deflate(d->page.data(), d->page.size(), kPageLevel));
    const int object = d->newObject();
    d->beginObject(object);
    d->out += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources 3 0 R /Contents ";
    put(d->out, (long long)content);
    d->out += " 0 R >>\n";
    d->endObject();
    d->pageObjects.push_back(object);
    d->flush();
}

bool PdfWriter::finish()
{
    std::string &out = d->out;
    for (const auto &font : d->fonts) {
        if (!font->embeds())
            continue;
        font->write([this](int object, const QByteArray &data, const std::string &dictionary) {
            d->streamObject(object, deflate(data.constData(), size_t(data.size()), kOnceLevel), dictionary);
        },
                    [this](int object, const std::string &body) {
                        d->beginObject(object);
                        d->out += body;
                        d->out += '\n';
                        d->endObject();
                    },
                    [this] { return d->newObject(); });
        d->flush();
    }

    d->beginObject(Impl::kResources);
    out += "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<";
    for (const auto &font : d->fonts) {
        if (!font->embeds())
            continue;
        out += " /";
        out += font->resourceName();
        out += ' ';
        put(out, (long long)font->object());
        out += " 0 R";
    }
    out += " >> /XObject <<";
    for (auto i = d->images.cbegin(); i != d->images.cend(); ++i) {
        out += " /";
        out.append(i->name.constData(), size_t(i->name.size()));
        out += ' ';
        put(out, (long long)i->object);
        out += " 0 R";
    }
    out += " >> >>\n";
    d->endObject();

    d->beginObject(Impl::kPages);
    out += "<< /Type /Pages /Count ";
    put(out, (long long)d->pageObjects.size());
    out += " /Kids [";
    for (int object : d->pageObjects) {
        put(out, (long long)object);
        out += " 0 R ";
    }
    out += "] >>\n";
    d->endObject();

    const qint64 xref = d->written + qint64(out.size());
    out += "xref\n0 ";
    put(out, (long long)d->offsets.size());
    out += "\n0000000000 65535 f \n";
    for (size_t i = 1; i < d->offsets.size(); ++i) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", (long long)d->offsets[i]);
        out += entry;
    }
    out += "trailer\n<< /Size ";
    put(out, (long long)d->offsets.size());
    out += " /Root 1 0 R /Info 4 0 R >>\nstartxref\n";
    put(out, (long long)xref);
    out += "\n%%EOF\n";
    d->flush();
    return !d->failed;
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
    bool written = false;
    {
        PdfWriter writer(file, report.layout ? report.layout->caption : QString(), core::applicationTitle());
        for (int i = 0; i < report.pageCount(); ++i) {
            if (progress && !progress(i, report.pageCount())) {
                cancelled = true;
                break;
            }
            writer.addPage(report, i);
        }
        if (!cancelled)
            written = writer.finish();
    }
    if (cancelled) {
        file.cancelWriting();
        if (error)
            *error = QStringLiteral("Cancelled.");
        return false;
    }
    if (!written || !file.commit()) { // an uncommitted file is discarded
        if (error)
            *error = QStringLiteral("The file %1 cannot be written: %2.").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace reports
