/*
 * Measures and draws report text in one font so that paging and painting agree. For Latin-1 text
 * it adds up per-character advances, breaks lines itself and draws glyph runs at those same
 * advances. Two 256-slot tables, filled lazily by advance(), cache each character's advance and
 * its glyph index in the raw face, so anything that reads m_glyph must first call advance() for
 * that character. Text beyond Latin-1, or with a character the face lacks, goes to QFontMetricsF,
 * QTextLayout or ShapedText instead. of() keeps one shared instance per font spec.
 */
#include "reports/engine/TextMeasure.h"

#include "reports/engine/Pages.h"
#include "reports/engine/ShapedText.h"

#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

#include <memory>

namespace reports {

const TextMeasure &TextMeasure::of(const FontSpec &spec)
{
    // The hash holds shared_ptrs rather than values, so rehashing on a later insert never moves a
    // TextMeasure and references returned earlier stay valid. The static is unguarded, so every
    // call must come from one thread.
    static QHash<QString, std::shared_ptr<const TextMeasure>> made;
    // Two specs that agree in family, size, bold and italic share one measure, whatever else they
    // hold.
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(spec.family).arg(spec.size).arg(spec.bold).arg(spec.italic);
    // operator[] inserts an empty pointer on the first lookup of a key, which the test below then
    // fills.
    std::shared_ptr<const TextMeasure> &slot = made[key];
    if (!slot)
        slot = std::make_shared<const TextMeasure>(twipFont(spec));
    return *slot;
}

TextMeasure::TextMeasure(const QFont &font) : m_font(font), m_metrics(font), m_raw(QRawFont::fromFont(font))
{
    // -1 marks a slot as not measured, since a measured advance is never negative; m_glyph starts
    // at all zeros from its declaration.
    m_advance.fill(-1);
}

double TextMeasure::advance(QChar c) const
{
    // The slot is indexed by the character code, so callers pass only characters up to 0xff;
    // width() and breakLines() check isLatin1() first, and hasGlyphs() checks before calling this.
    double &slot = m_advance[c.unicode()];
    if (slot >= 0)
        return slot;
    // Zero is stored before the isPrint test so that a non-printing character is cached and never
    // measured again.
    slot = 0; // control characters print nothing
    if (!c.isPrint())
        return slot;
    // Glyph index 0 is the face's missing glyph, so only a single non-zero index counts as the
    // report face having the character; otherwise m_glyph stays 0 and QFontMetricsF measures it,
    // possibly in a fallback face.
    const QList<quint32> glyphs = m_raw.isValid() ? m_raw.glyphIndexesForString(QString(c)) : QList<quint32>();
    if (glyphs.size() == 1 && glyphs.first() != 0) {
        m_glyph[c.unicode()] = glyphs.first();
        slot = m_raw.advancesForGlyphIndexes(glyphs).first().x();
    } else {
        slot = m_metrics.horizontalAdvance(c);
    }
    return slot;
}

// Returns false at the first character above 0xff, or at a printing character with no glyph of its
// own; non-printing characters pass. The advance() call fills m_glyph before it is read.
bool TextMeasure::hasGlyphs(QStringView text) const
{
    for (QChar c : text) {
        if (c.unicode() > 0xff)
            return false;
        advance(c);
        if (m_glyph[c.unicode()] == 0 && c.isPrint())
            return false;
    }
    return true;
}

// Example: for "AB" the glyphs of A and B are placed at x 0 and at the advance of A. A
// non-printing character adds no glyph, and its zero advance leaves x unchanged.
bool TextMeasure::glyphRun(QStringView text, QList<quint32> &glyphs, QList<QPointF> &positions) const
{
    glyphs.clear();
    positions.clear();
    if (!hasGlyphs(text))
        return false;
    glyphs.reserve(text.size());
    positions.reserve(text.size());
    double x = 0;
    for (QChar c : text) {
        const quint32 glyph = m_glyph[c.unicode()];
        if (glyph != 0) {
            glyphs.append(glyph);
            positions.append(QPointF(x, 0));
        }
        x += advance(c);
    }
    return true;
}

void TextMeasure::draw(QPainter &painter, const QPointF &origin, QStringView text) const
{
    QList<quint32> glyphs;
    QList<QPointF> positions;
    // When glyphRun() refuses, ShapedText lays out the same text, so that the preview and the PDF
    // shape it the same way.
    if (!glyphRun(text, glyphs, positions)) {
        ShapedText(m_font, origin, text.toString()).draw(painter);
        return;
    }
    // An empty text, or one of non-printing characters only, draws nothing.
    if (glyphs.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(m_raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(origin, run);
}

bool TextMeasure::isLatin1(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() > 0xff)
            return false;
    return true;
}

double TextMeasure::width(QStringView text) const
{
    // Beyond Latin-1 the whole string is measured at once, so shaping and joining count; a Latin-1
    // character that the face lacks is still measured on its own by QFontMetricsF inside
    // advance().
    if (!isLatin1(text))
        return m_metrics.horizontalAdvance(text.toString());
    double total = 0;
    for (QChar c : text)
        total += advance(c);
    return total;
}

// starts is appended to, never cleared, and the count returned covers only this call's lines.
int TextMeasure::breakLines(QStringView text, double width, std::vector<int> &starts) const
{
    const size_t first = starts.size();
    starts.push_back(0);
    if (!isLatin1(text)) {
        QString laid = text.toString();
        // LineSeparator forces a break inside the layout, and it is one character like the line
        // feed, so textStart() still indexes the caller's text.
        laid.replace(u'\n', QChar::LineSeparator);
        QTextLayout layout(laid, m_font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(width);
            if (l.lineNumber() > 0)
                starts.push_back(l.textStart());
        }
        layout.endLayout();
        return int(starts.size() - first);
    }

    int lineStart = 0;
    double lineWidth = 0;   // of text[lineStart, i)
    int breakAt = -1;       // the latest place after a blank on this line
    double sinceBreak = 0;  // width of text[breakAt, i)
    for (int i = 0; i < int(text.size()); ++i) {
        const QChar c = text[i];
        if (c == u'\n') {
            lineStart = i + 1;
            starts.push_back(lineStart);
            lineWidth = sinceBreak = 0;
            breakAt = -1;
            continue;
        }
        const double w = advance(c);
        if (c == u' ' || c == u'\t') {
            // Blanks may hang past the edge; a line may break after them.
            lineWidth += w;
            breakAt = i + 1;
            sinceBreak = 0;
            continue;
        }
        // Example: width 100, letters 30 wide and a space 10, text "ab cd". After "ab " lineWidth
        // is 70 and breakAt is 3. c brings it to 100, which still fits. d would make 130, so the
        // line breaks at 3 with lineWidth 30 (from c), and the call returns 2 with starts {0, 3}.
        // The i > lineStart test always places a line's first character, so a glyph wider than the
        // box cannot produce an empty line.
        if (lineWidth + w > width && i > lineStart) {
            if (breakAt > lineStart) {
                lineStart = breakAt;
                lineWidth = sinceBreak;
            } else {
                lineStart = i; // a word wider than the box
                lineWidth = 0;
            }
            starts.push_back(lineStart);
            // The carried sinceBreak has just become lineWidth, so it restarts for the new line.
            breakAt = -1;
            sinceBreak = 0;
        }
        lineWidth += w;
        sinceBreak += w;
    }
    return int(starts.size() - first);
}

QStringView TextMeasure::line(QStringView text, const std::vector<int> &starts, size_t index)
{
    // index counts positions in starts; a line ends where the next one starts or at the end of the
    // text, and the chop removes its trailing blanks and line feed.
    const qsizetype end = index + 1 < starts.size() ? starts[index + 1] : text.size();
    QStringView line = text.mid(starts[index], end - starts[index]);
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return line;
}

} // namespace reports
