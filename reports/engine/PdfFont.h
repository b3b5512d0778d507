#pragma once

// One face embedded in a PDF file: a composite font (Identity-H, the codes
// are the face's glyph ids) over a subset of its TrueType file that keeps the
// glyphs the document used, with their widths and the characters they stand
// for (so the text can be read back out of the file).

#include <QRawFont>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace reports {

// The text each glyph of a face stands for, written as the face's ToUnicode
// character map (so the text can be read back out of the file). A glyph
// stands for the text of its first use; a glyph that already stands for
// another text (one glyph for a space and a no-break space, a ligature read
// the other way round in an overridden direction) does not stand for this
// one, nor does a text longer than kLongestMapped UTF-16 units: readers hold
// an entry to a length (poppler reads 63 units and drops a longer entry with
// a warning). The writer puts such a text beside the glyphs instead.
class ToUnicodeMap
{
public:
    explicit ToUnicodeMap(size_t glyphCount = 0) : m_text(glyphCount) {}

    // Whether `glyph` stands for `text` in the map. False for a glyph
    // beyond the face and for an empty text.
    bool stands(quint32 glyph, QChar text)
    {
        if (glyph >= m_text.size())
            return false;
        QString &mapped = m_text[glyph];
        if (mapped.isEmpty()) {
            mapped = QString(text);
            return true;
        }
        return mapped.size() == 1 && mapped.front() == text;
    }
    bool stands(quint32 glyph, QStringView text);
    static constexpr qsizetype kLongestMapped = 32;

    // The CMap stream: one entry for each glyph that stands for a text.
    std::string write() const;

private:
    std::vector<QString> m_text;
};

class PdfFont
{
public:
    PdfFont(const QRawFont &raw, int index);

    // Faces are told apart by family, style, weight and slant: the sizes of
    // one face share its embedded file.
    static QString faceKey(const QRawFont &raw);

    // False for a face without TrueType outlines (its glyphs are then drawn
    // as shapes, their text carried by invisible glyphs of an embedded face).
    bool embeds() const { return m_embeds; }
    const QRawFont &raw() const { return m_raw; }
    const std::string &resourceName() const { return m_resource; }
    int object() const { return m_object; }
    void setObject(int object) { m_object = object; }

    // The advance of a glyph in thousandths of the em.
    double width(quint32 glyph) const
    {
        return glyph < m_widths.size() ? m_widths[glyph] : 0;
    }
    // Marks a glyph used (its outline and width go into the file).
    void use(quint32 glyph)
    {
        if (glyph < m_used.size())
            m_used[glyph] = true;
    }
    // Marks a glyph used and tells whether it stands for `text` in the
    // file's character map (ToUnicodeMap::stands); where it does not, the
    // text is written beside the glyphs.
    bool stands(quint32 glyph, QChar text)
    {
        if (glyph >= m_used.size())
            return false;
        m_used[glyph] = true;
        return m_text.stands(glyph, text);
    }
    bool stands(quint32 glyph, const QString &text);

    using StreamOut = std::function<void(int object, const QByteArray &data, const std::string &dictionary)>;
    using ObjectOut = std::function<void(int object, const std::string &body)>;
    // Writes the font's objects (the Type0 font under object()).
    void write(const StreamOut &stream, const ObjectOut &plain, const std::function<int()> &newObject) const;

    // The face's TrueType file cut down to glyph 0, the used glyphs and the
    // parts of the used composite glyphs; glyph ids stay as they are.
    QByteArray subset() const;

private:
    QRawFont m_raw;
    bool m_embeds = false;
    std::string m_resource;
    std::string m_baseName;
    int m_object = 0;
    double m_unitsPerEm = 1000;
    std::vector<double> m_widths;
    std::vector<bool> m_used;
    ToUnicodeMap m_text;
};

} // namespace reports
