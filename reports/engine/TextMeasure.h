#pragma once

// Widths and line breaks of report text in one font, shared by the paging
// (how far a can-grow box grows) and the painter (where each line and each
// aligned text starts), so both agree to the twip.
//
// Report fonts are used without kerning, so the width of a text in the
// Latin-1 range is the sum of its characters' advances, each measured once
// per font; other texts (the Urdu captions) are measured and
// broken by Qt's shaping.

#include "reports/engine/Layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRawFont>
#include <QStringView>

class QPainter;

#include <array>
#include <vector>

namespace reports {

class TextMeasure
{
public:
    explicit TextMeasure(const QFont &font);

    const QFont &font() const { return m_font; }
    const QFontMetricsF &metrics() const { return m_metrics; }
    double width(QStringView text) const;
    double lineHeight() const { return m_metrics.height(); }
    double ascent() const { return m_metrics.ascent(); }

    // Breaks a text into lines at most `width` wide: after spaces and at line
    // feeds, within a word only when the word alone is wider. Appends where
    // each line begins (the first at 0) and returns the number of lines.
    int breakLines(QStringView text, double width, std::vector<int> &starts) const;

    // Draws a text with its baseline starting at `origin`. Latin-1 text goes
    // straight to the glyphs of the report face, placed by the same advances
    // that measured it; other text is shaped by Qt (ShapedText, as the PDF
    // writer shapes it).
    void draw(QPainter &painter, const QPointF &origin, QStringView text) const;

    // The glyphs draw() places for a Latin-1 text, with their offsets from the
    // origin along the baseline; false when the face lacks one of them (the
    // text is then a ShapedText).
    bool glyphRun(QStringView text, QList<quint32> &glyphs, QList<QPointF> &positions) const;
    const QRawFont &rawFont() const { return m_raw; }

    // A line of a broken text without its trailing blanks and line feed.
    static QStringView line(QStringView text, const std::vector<int> &starts, size_t index);

    // The one measure of a report font (see twipFont), built on first use.
    // Paging and painting run on the user-interface thread only.
    static const TextMeasure &of(const FontSpec &spec);

private:
    static bool isLatin1(QStringView text);
    double advance(QChar c) const;
    bool hasGlyphs(QStringView text) const;

    QFont m_font;
    QFontMetricsF m_metrics;
    QRawFont m_raw; // the report face itself, without fallback
    mutable std::array<double, 256> m_advance; // -1: not measured yet
    mutable std::array<quint32, 256> m_glyph{}; // 0: none in the face
};

} // namespace reports
