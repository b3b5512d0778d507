#pragma once

// Text that Qt shapes and lays out: right to left, word wrapped, scripts
// beyond Latin-1, a face lacking a character. It is laid out here once for
// every sink, so the preview, the printer and the PDF file show the same
// glyphs in the same order at the same places (bidirectional controls such
// as a right-to-left override included), and the file can tell which
// characters each group of glyphs stands for.

#include <QGlyphRun>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <vector>

class QFont;
class QPainter;
class QTextOption;

namespace reports {

class ShapedText
{
public:
    // One line, its baseline starting at `origin`, as QPainter::drawText(origin, text)
    // lays it out (left to right, no line breaks).
    ShapedText(const QFont &font, const QPointF &origin, const QString &text);
    // A text in `rect` as QPainter::drawText(rect, text, option) lays it out:
    // line feeds break lines, the option's alignment places each line, lines
    // below the first one that reaches the bottom of `rect` are left out.
    // Nothing is clipped: the caller clips to `rect`.
    ShapedText(const QFont &font, const QRectF &rect, const QString &text, const QTextOption &option);

    void draw(QPainter &painter) const;

    // The directional embeddings, overrides and isolates of `text` still open
    // at `at`, in the order they were opened. One layout of a whole text keeps
    // them over its lines; a line laid out on its own starts with them to
    // read as it would there.
    static QString openControls(QStringView text, qsizetype at);

    // A group of glyphs that together stand for `text`: one glyph for one
    // character, a ligature for several, a letter and its marks. Only
    // characters that print count (a bidirectional control stands for
    // nothing); a group drawn in two faces keeps its text with its first part.
    struct Cluster
    {
        qsizetype firstGlyph = 0;
        qsizetype glyphCount = 0;
        QString text;
    };
    // Glyphs of one face, positions from the page's origin, with their
    // clusters in the order of the glyphs (together covering every glyph).
    struct Run
    {
        QGlyphRun glyphs;
        std::vector<Cluster> clusters;
    };
    std::vector<Run> runs() const;

private:
    QTextLayout m_layout;
    std::vector<QPointF> m_offsets; // where each line is drawn
};

} // namespace reports
