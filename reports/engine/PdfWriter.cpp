#include "reports/engine/PdfWriter.h"

#include "core/AppPaths.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/PageSink.h"
#include "reports/engine/PdfFont.h"
#include "reports/engine/ShapedText.h"
#include "reports/engine/TextMeasure.h"

#include <QGlyphRun>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QSvgRenderer>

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

    // Text written beside glyphs for what the font's character map cannot
    // say: glyphs [first, first + count) stand for `text` (for nothing when
    // it is empty).
    struct ActualText
    {
        qsizetype first = 0;
        qsizetype count = 0;
        QString text;
    };

    // Glyphs of one font at `size` (twips), placed at `origin` plus their
    // positions; glyph ids written as they are, the font's own advances
    // corrected where the run places a glyph elsewhere. `texts` are in the
    // order of the glyphs.
    void glyphs(PdfFont &font, double size, const QPointF &origin, const QList<quint32> &ids,
                const QList<QPointF> &positions, QRgb color, const std::vector<ActualText> &texts = {})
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
            hiddenText(font, origin, ids, positions, texts);
            return;
        }
        if (ids.isEmpty())
            return;
        const double scale = 1000 / size;
        page += "BT /";
        page += font.resourceName();
        page += ' ';
        put(page, size);
        page += " Tf";
        bool open = false; // a TJ array
        auto close = [&] {
            if (open)
                page += ">] TJ";
            open = false;
        };
        size_t next = 0; // the next text written beside
        double y = 0;
        double pen = 0;
        for (qsizetype i = 0; i < ids.size(); ++i) {
            if (next < texts.size() && texts[next].first == i) {
                close();
                page += " /Span << /ActualText ";
                page += textString(texts[next].text);
                page += " >> BDC";
            }
            if (i == 0 || positions[i].y() != y) {
                // Each baseline (marks may sit above it) placed anew.
                close();
                y = positions[i].y();
                pen = positions[i].x();
                page += " 1 0 0 -1 ";
                put(page, origin.x() + pen);
                page += ' ';
                put(page, origin.y() + y);
                page += " Tm [<";
                open = true;
            } else if (!open) {
                page += " [<";
                open = true;
            }
            // The face's advances and the run's differ by rounding, a
            // hundredth of a twip a glyph; corrected once they drift half a
            // twip apart.
            if (std::abs(pen - positions[i].x()) >= kDrift) {
                page += '>';
                put(page, (pen - positions[i].x()) * scale);
                page += '<';
                pen = positions[i].x();
            }
            putHex4(page, ids[i]);
            pen += font.width(ids[i]) / scale;
            if (next < texts.size() && texts[next].first + texts[next].count == i + 1) {
                close();
                page += " EMC";
                ++next;
            }
        }
        page += open ? ">] TJ ET\n" : " ET\n";
    }

    // The face that carries the text of glyphs drawn as shapes, and its glyph.
    PdfFont *carrier = nullptr;
    quint32 carrierGlyph = 0;
    bool carrierSought = false;

    // Shapes say nothing to a reader: the text of each group of glyphs drawn
    // as shapes (`texts`, which a face that is not embedded gives for every
    // group) stands beside an invisible glyph of an embedded face stretched
    // over the group, so the file reads back as the page shows.
    void hiddenText(const PdfFont &font, const QPointF &origin, const QList<quint32> &ids,
                    const QList<QPointF> &positions, const std::vector<ActualText> &texts)
    {
        if (!carrierSought) {
            carrierSought = true;
            PdfFont *face = fontOf(QRawFont::fromFont(twipFont(FontSpec{QStringLiteral("Arial"), 12})));
            const QList<quint32> x = face->raw().glyphIndexesForString(QStringLiteral("x"));
            if (face->embeds() && x.size() == 1 && x.front() != 0 && face->width(x.front()) > 0) {
                carrier = face;
                carrierGlyph = x.front();
            }
        }
        if (!carrier || texts.empty())
            return;
        const double size = font.raw().pixelSize();
        const double carrierWidth = carrier->width(carrierGlyph) * size / 1000;
        const QList<QPointF> advances = font.raw().advancesForGlyphIndexes(ids);
        carrier->use(carrierGlyph);
        page += "BT 3 Tr /";
        page += carrier->resourceName();
        page += ' ';
        put(page, size);
        page += " Tf";
        for (const ActualText &t : texts) {
            if (t.text.isEmpty() || t.count <= 0)
                continue;
            double left = positions[t.first].x();
            double right = left;
            for (qsizetype k = t.first; k < t.first + t.count; ++k) {
                left = std::min(left, positions[k].x());
                right = std::max(right, positions[k].x() + advances[k].x());
            }
            page += " /Span << /ActualText ";
            page += textString(t.text);
            page += " >> BDC ";
            put(page, 100 * std::max(right - left, 1.0) / carrierWidth);
            page += " Tz 1 0 0 -1 ";
            put(page, origin.x() + left);
            page += ' ';
            put(page, origin.y() + positions[t.first].y());
            page += " Tm [<";
            putHex4(page, carrierGlyph);
            page += ">] TJ EMC";
        }
        // The text state outlives the object: back to visible, unstretched text.
        page += " 0 Tr 100 Tz ET\n";
    }

    void text(const TextMeasure &measure, const QPointF &origin, QStringView text, QRgb color) override
    {
        static thread_local QList<quint32> ids;
        static thread_local QList<QPointF> positions;
        static thread_local std::vector<ActualText> beside;
        if (!measure.glyphRun(text, ids, positions)) {
            shaped(ShapedText(measure.font(), origin, text.toString()), color);
            return;
        }
        if (ids.isEmpty())
            return;
        PdfFont *&font = fontByMeasure[&measure];
        if (!font)
            font = fontOf(measure.rawFont());
        // Glyph by glyph the characters they stand for: every printing
        // character of the run has its glyph.
        beside.clear();
        qsizetype g = 0;
        for (QChar c : text) {
            if (!c.isPrint())
                continue;
            if (!font->stands(ids[g], c))
                beside.push_back({g, 1, QString(c)});
            ++g;
        }
        glyphs(*font, measure.rawFont().pixelSize(), origin, ids, positions, color, beside);
    }

    void laidOutText(const TextMeasure &measure, const QRectF &rect, const QString &text, const QTextOption &option,
                     QRgb color) override
    {
        shaped(ShapedText(measure.font(), rect, text, option), color);
    }

    // Writes text laid out by Qt: the glyphs the painter draws, each
    // cluster standing for its characters, through the font's character
    // map where one glyph stands for them and it can say so, written beside
    // the glyphs otherwise. Blank glyphs of characters that do not print (a
    // bidirectional control) are left out.
    //
    // A right-to-left run is written from left to right, as the glyphs show,
    // and the characters of each of its clusters in that order too: readers
    // (pdftotext among them) take a line's characters from left to right and
    // turn the right-to-left ones round, a ligature's included, so that lam
    // and alef drawn as one glyph read back as lam, alef.
    void shaped(const ShapedText &text, QRgb color)
    {
        QList<quint32> kept;
        QList<QPointF> keptPositions;
        std::vector<ActualText> beside;
        for (const ShapedText::Run &run : text.runs()) {
            PdfFont *font = fontOf(run.glyphs.rawFont());
            const QList<quint32> ids = run.glyphs.glyphIndexes();
            const QList<QPointF> positions = run.glyphs.positions();
            const bool rightToLeft = run.glyphs.flags().testFlag(QGlyphRun::RightToLeft);
            kept.clear();
            keptPositions.clear();
            beside.clear();
            const qsizetype clusters = qsizetype(run.clusters.size());
            for (qsizetype c = 0; c < clusters; ++c) {
                const ShapedText::Cluster &cluster = run.clusters[size_t(rightToLeft ? clusters - 1 - c : c)];
                const qsizetype first = cluster.firstGlyph;
                const qsizetype count = cluster.glyphCount;
                if (cluster.text.isEmpty()) {
                    bool blank = true;
                    for (qsizetype k = 0; k < count && blank; ++k)
                        blank = font->raw().pathForGlyph(ids[first + k]).isEmpty();
                    if (blank)
                        continue;
                    beside.push_back({kept.size(), count, QString()});
                } else {
                    const QString shown = rightToLeft ? leftToRight(cluster.text) : cluster.text;
                    const qsizetype lead = first + (rightToLeft ? count - 1 : 0); // the glyph written first
                    bool level = true;
                    for (qsizetype k = 0; k < count && level; ++k)
                        level = positions[first + k].y() == positions[lead].y();
                    if (count == 1) {
                        if (!font->stands(ids[first], shown))
                            beside.push_back({kept.size(), 1, shown});
                    } else if (level) {
                        beside.push_back({kept.size(), count, shown});
                    } else {
                        // Marks above or below their letter: readers place
                        // the text between the first glyph's origin and the
                        // last one's end, and drop it whole when that reaches
                        // off the page (a letter under a heap of marks). The
                        // text stands beside the first glyph alone, the
                        // others stand for nothing.
                        beside.push_back({kept.size(), 1, shown});
                        beside.push_back({kept.size() + 1, count - 1, QString()});
                    }
                }
                for (qsizetype k = 0; k < count; ++k) {
                    const qsizetype g = first + (rightToLeft ? count - 1 - k : k);
                    font->use(ids[g]);
                    kept.append(ids[g]);
                    keptPositions.append(positions[g]);
                }
            }
            glyphs(*font, run.glyphs.rawFont().pixelSize(), QPointF(), kept, keptPositions, color, beside);
        }
    }

    // The characters of a right-to-left text in the order they stand on the
    // page (a pair of surrogates kept as it is).
    static QString leftToRight(const QString &text)
    {
        QString out;
        out.reserve(text.size());
        for (qsizetype i = text.size(); i > 0;) {
            const qsizetype length = i >= 2 && text[i - 1].isLowSurrogate() && text[i - 2].isHighSurrogate() ? 2 : 1;
            i -= length;
            out += QStringView(text).mid(i, length);
        }
        return out;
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
