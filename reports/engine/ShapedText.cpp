#include "reports/engine/ShapedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace reports {

ShapedText::ShapedText(const QFont &font, const QPointF &origin, const QString &text) : m_layout(text, font)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    m_layout.setTextOption(option);
    m_layout.setCacheEnabled(true);
    m_layout.beginLayout();
    const QTextLine line = m_layout.createLine();
    m_layout.endLayout();
    if (line.isValid())
        m_offsets.push_back(origin - QPointF(0, line.ascent()));
}

ShapedText::ShapedText(const QFont &font, const QRectF &rect, const QString &text, const QTextOption &given)
{
    const bool rightToLeft = given.textDirection() == Qt::RightToLeft;
    // Left and right swap in a right-to-left text unless the alignment is absolute.
    Qt::Alignment align = given.alignment();
    if (rightToLeft && !(align & Qt::AlignAbsolute) && (align & (Qt::AlignLeft | Qt::AlignRight)))
        align ^= Qt::AlignLeft | Qt::AlignRight;
    // Tabs keep their stops only where the lines start at the box's edge.
    const bool tabs = (align & Qt::AlignLeft) ? !rightToLeft : (align & Qt::AlignRight) && rightToLeft;
    QString laid = text;
    for (QChar &c : laid) {
        if (c == u'\r' || (c == u'\t' && !tabs))
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    }
    m_layout.setText(laid);
    m_layout.setFont(font);
    const bool wrap = given.wrapMode() != QTextOption::NoWrap;
    QTextOption option = given;
    option.setAlignment(Qt::AlignLeft); // the lines are placed below
    if (!wrap)
        option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces); // a line keeps its blanks
    m_layout.setTextOption(option);
    m_layout.setCacheEnabled(true);

    const QFontMetricsF metrics(font);
    const double lineWidth = wrap ? std::max<qreal>(0, rect.width()) : 0x01000000;
    const double leading = metrics.leading();
    double height = -leading;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
        if (height >= rect.height())
            break;
    }
    m_layout.endLayout();

    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        double x = 0;
        if (align & Qt::AlignRight) {
            x = rect.width() - line.horizontalAdvance();
            // A right-to-left line broken after blanks ends on the left: the
            // blanks stand left of the text and push it off the right edge.
            if (rightToLeft && i + 1 < m_layout.lineCount() && !(option.flags() & QTextOption::IncludeTrailingSpaces)) {
                const qsizetype end = line.textStart() + line.textLength();
                qsizetype blanks = 0;
                while (blanks < line.textLength() && laid.at(end - 1 - blanks) != QChar::LineSeparator
                       && laid.at(end - 1 - blanks).isSpace())
                    ++blanks;
                if (blanks)
                    x -= metrics.horizontalAdvance(laid.mid(end - blanks, blanks));
            }
        } else if (align & Qt::AlignHCenter) {
            x = (rect.width() - line.horizontalAdvance()) / 2;
        }
        m_offsets.push_back(rect.topLeft() + QPointF(x, 0));
    }
}

void ShapedText::draw(QPainter &painter) const
{
    for (size_t i = 0; i < m_offsets.size(); ++i)
        m_layout.lineAt(int(i)).draw(&painter, m_offsets[i]);
}

QString ShapedText::openControls(QStringView text, qsizetype at)
{
    QString open;
    qsizetype isolates = 0;
    for (qsizetype i = 0; i < std::min(at, text.size()); ++i) {
        switch (text[i].unicode()) {
        case 0x202A: // left-to-right embedding
        case 0x202B: // right-to-left embedding
        case 0x202D: // left-to-right override
        case 0x202E: // right-to-left override
            open += text[i];
            break;
        case 0x2066: // left-to-right isolate
        case 0x2067: // right-to-left isolate
        case 0x2068: // first strong isolate
            open += text[i];
            ++isolates;
            break;
        case 0x202C: // pop directional formatting: not out of an isolate
            if (!open.isEmpty() && open.back().unicode() < 0x2066)
                open.chop(1);
            break;
        case 0x2069: // pop directional isolate: the latest one and all inside it
            if (isolates) {
                while (!open.isEmpty() && open.back().unicode() < 0x2066)
                    open.chop(1);
                open.chop(1);
                --isolates;
            }
            break;
        case QChar::ParagraphSeparator:
            open.clear();
            isolates = 0;
            break;
        default:
            break;
        }
    }
    return open;
}

namespace {

// Characters that print: a bidirectional control, a joiner, a soft hyphen or
// a line separator stands for nothing in the text.
QString printing(QStringView text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        if (QChar::isPrint(c))
            out += text.mid(i, length);
        i += length - 1;
    }
    return out;
}

} // namespace

std::vector<ShapedText::Run> ShapedText::runs() const
{
    std::vector<Run> out;
    const QString &text = m_layout.text();
    for (size_t l = 0; l < m_offsets.size(); ++l) {
        const QTextLine line = m_layout.lineAt(int(l));
        const QList<QGlyphRun> whole = line.glyphRuns();
        if (whole.isEmpty())
            continue;
        // The glyphs of the line numbered through its runs.
        std::vector<qsizetype> first(size_t(whole.size()) + 1, 0);
        for (qsizetype r = 0; r < whole.size(); ++r)
            first[size_t(r + 1)] = first[size_t(r)] + whole[r].glyphIndexes().size();
        const size_t glyphCount = size_t(first.back());

        // Qt hands out the glyphs of a range of characters: the whole
        // cluster of each character. Characters that share a glyph are one
        // cluster (union by the lowest character).
        const int start = line.textStart();
        const int end = start + line.textLength();
        std::vector<int> owner(glyphCount, -1); // the first character that drew each glyph
        std::vector<int> root(size_t(end - start));
        std::iota(root.begin(), root.end(), 0);
        std::vector<bool> drawn(size_t(end - start), false);
        auto find = [&](int c) {
            while (root[size_t(c)] != c)
                c = root[size_t(c)] = root[size_t(root[size_t(c)])];
            return c;
        };
        qsizetype hint = 0; // the run the previous character's glyphs were found in
        for (int at = start; at < end;) {
            const int length = text.at(at).isHighSurrogate() && at + 1 < end ? 2 : 1;
            const int c = at - start;
            for (const QGlyphRun &part : line.glyphRuns(at, length)) {
                const QList<quint32> ids = part.glyphIndexes();
                const QList<QPointF> places = part.positions();
                for (qsizetype k = 0; k < ids.size(); ++k) {
                    // The same glyph of the whole line: same face, id and place.
                    qsizetype found = -1;
                    for (qsizetype step = 0; step < whole.size() && found < 0; ++step) {
                        const qsizetype r = (hint + step) % whole.size();
                        if (whole[r].rawFont() != part.rawFont())
                            continue;
                        const QList<quint32> &wholeIds = whole[r].glyphIndexes();
                        const QList<QPointF> &wholePlaces = whole[r].positions();
                        for (qsizetype g = 0; g < wholeIds.size(); ++g) {
                            if (wholeIds[g] == ids[k] && wholePlaces[g] == places[k]) {
                                found = first[size_t(r)] + g;
                                hint = r;
                                break;
                            }
                        }
                    }
                    if (found < 0)
                        continue;
                    drawn[size_t(c)] = true;
                    int &o = owner[size_t(found)];
                    if (o < 0) {
                        o = c;
                    } else {
                        const int a = find(o);
                        const int b = find(c);
                        root[size_t(std::max(a, b))] = std::min(a, b);
                    }
                }
            }
            at += length;
        }

        // A cluster is a range of characters: the lowest character of each
        // union up to its highest, ranges that overlap joined.
        std::vector<int> last(size_t(end - start), -1);
        for (int c = 0; c < end - start; ++c)
            if (drawn[size_t(c)])
                last[size_t(find(c))] = c;
        std::vector<int> clusterOf(size_t(end - start), -1);
        std::vector<QString> texts;
        for (int c = 0; c < end - start;) {
            if (!drawn[size_t(c)] || find(c) != c) {
                ++c;
                continue;
            }
            int upTo = last[size_t(c)];
            for (int k = c; k <= upTo; ++k)
                if (drawn[size_t(k)])
                    upTo = std::max(upTo, last[size_t(find(k))]);
            for (int k = c; k <= upTo; ++k)
                clusterOf[size_t(k)] = int(texts.size());
            texts.push_back(printing(QStringView(text).mid(start + c, upTo - c + 1)));
            c = upTo + 1;
        }

        std::vector<bool> told(texts.size(), false);
        for (qsizetype r = 0; r < whole.size(); ++r) {
            Run run;
            run.glyphs = whole[r];
            QList<QPointF> places = run.glyphs.positions();
            for (QPointF &p : places)
                p += m_offsets[l];
            run.glyphs.setPositions(places);
            int current = -2;
            for (qsizetype g = 0; g < places.size(); ++g) {
                const int o = owner[size_t(first[size_t(r)] + g)];
                const int cluster = o < 0 ? -1 : clusterOf[size_t(o)];
                if (cluster == current && cluster >= 0) {
                    ++run.clusters.back().glyphCount;
                    continue;
                }
                current = cluster;
                Cluster part{g, 1, {}};
                if (cluster >= 0 && !told[size_t(cluster)]) {
                    part.text = texts[size_t(cluster)];
                    told[size_t(cluster)] = true;
                }
                run.clusters.push_back(part);
            }
            out.push_back(std::move(run));
        }
    }
    return out;
}

} // namespace reports
