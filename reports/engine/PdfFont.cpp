/*
 * Builds a TrueType font to embed in a PDF file from a QRawFont, keeping only the glyphs the text
 * uses. The constructor checks that the face has the tables needed for embedding and works out
 * each glyph's advance in thousandths of an em. While text is written, stands marks glyphs as used
 * and records the text each one stands for in a ToUnicodeMap. write, called afterwards, emits the
 * subset font file, the ToUnicode CMap, a font descriptor, a CIDFontType2 descendant with widths,
 * and the Type0 font under m_object. The helpers read and write big-endian values, the byte order
 * TrueType uses.
 */
#include "reports/engine/PdfFont.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace reports {

namespace {

// Reads out of range return 0, so a missing or short table reads as zeros instead of failing.
quint32 be16(const QByteArray &data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(data.constData()) + at;
    return quint32(p[0]) << 8 | p[1];
}

qint32 signed16(const QByteArray &data, qsizetype at)
{
    return qint16(quint16(be16(data, at)));
}

quint32 be32(const QByteArray &data, qsizetype at)
{
    return be16(data, at) << 16 | be16(data, at + 2);
}

void set16(QByteArray &data, qsizetype at, quint32 value)
{
    data[at] = char(value >> 8);
    data[at + 1] = char(value);
}

void set32(QByteArray &data, qsizetype at, quint32 value)
{
    set16(data, at, value >> 16);
    set16(data, at + 2, value & 0xffff);
}

void append16(QByteArray &data, quint32 value)
{
    data.append(char(value >> 8));
    data.append(char(value));
}

void append32(QByteArray &data, quint32 value)
{
    append16(data, value >> 16);
    append16(data, value & 0xffff);
}

// This is the TrueType table checksum: the sum of big-endian 32-bit words, with the last word
// zero-padded and the sum wrapping modulo 2^32.
quint32 checksum(const QByteArray &data)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < data.size(); i += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k)
            word = word << 8 | (i + k < data.size() ? uchar(data[i + k]) : 0);
        sum += word;
    }
    return sum;
}

// Numbers get at most three decimals with trailing zeros dropped. 12.5 gives "12.5", 3.0 gives
// "3", and -0.0001 rounds to "-0.000", is trimmed to "-0" and becomes "0".
std::string number(double value)
{
    QByteArray text = QByteArray::number(value, 'f', 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    if (text == "-0")
        text = "0";
    return text.toStdString();
}

// Writes four uppercase hex digits; 300 gives "012C".
void hex16(std::string &out, quint32 value)
{
    static const char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(value >> shift) & 15];
}

} // namespace

QString PdfFont::faceKey(const QRawFont &raw)
{
    return raw.familyName() + u'|' + raw.styleName() + u'|' + QString::number(raw.weight()) + u'|'
        + QString::number(int(raw.style()));
}

PdfFont::PdfFont(const QRawFont &raw, int index) : m_raw(raw)
{
    m_resource = QByteArray("F" + QByteArray::number(index)).toStdString();
    // A subset is named by six capitals before the face's name.
    std::string tag(6, 'A');
    for (int i = 5, n = index; i >= 0 && n > 0; --i, n /= 26)
        tag[size_t(i)] = char('A' + n % 26);
    std::string name;
    // Only ASCII letters, digits and hyphens go into the name.
    for (QChar c : raw.familyName() + u'-' + raw.styleName())
        if (c.unicode() < 128 && (c.isLetterOrNumber() || c == u'-'))
            name += char(c.unicode());
    m_baseName = tag;
    m_baseName += '+';
    m_baseName += name;

    const QByteArray head = raw.fontTable("head");
    const QByteArray hhea = raw.fontTable("hhea");
    const QByteArray hmtx = raw.fontTable("hmtx");
    const QByteArray maxp = raw.fontTable("maxp");
    // The glyph count is the 16-bit value at offset 4 of maxp.
    const int glyphCount = int(be16(maxp, 4));
    // head must reach offset 50 (the loca format) and hhea must reach offset 34 (the count of long
    // metrics), both of which are read below.
    m_embeds = raw.isValid() && head.size() >= 54 && hhea.size() >= 36 && !hmtx.isEmpty() && glyphCount > 0
        && !raw.fontTable("glyf").isEmpty() && !raw.fontTable("loca").isEmpty();
    if (!m_embeds)
        return;
    // The face's units per em are read from offset 18 of head, with 16 as the smallest value used.
    m_unitsPerEm = std::max<quint32>(16, be16(head, 18));
    const quint32 metrics = std::max<quint32>(1, be16(hhea, 34));
    m_widths.resize(size_t(glyphCount));
    for (int g = 0; g < glyphCount; ++g) {
        // hmtx has 4 bytes per long metric, and glyphs past the last one reuse its advance. An
        // advance of 1000 units at 2048 per em gives 488.28125, which is stored as 488.281.
        const quint32 advance = be16(hmtx, 4 * qsizetype(std::min<quint32>(quint32(g), metrics - 1)));
        // As the file writes it, so that the text's positions count with the same figure.
        m_widths[size_t(g)] = std::round(advance * 1000.0 / m_unitsPerEm * 1000) / 1000;
    }
    m_used.assign(size_t(glyphCount), false);
    m_text = ToUnicodeMap(size_t(glyphCount));
}

// The glyph is marked used even when its text cannot be recorded.
bool PdfFont::stands(quint32 glyph, const QString &text)
{
    if (glyph >= m_used.size() || text.isEmpty())
        return false;
    m_used[glyph] = true;
    return m_text.stands(glyph, text);
}

// The first text given for a glyph is kept. A later call returns true only if it gives the same
// text, so a glyph never maps to two texts.
bool ToUnicodeMap::stands(quint32 glyph, QStringView text)
{
    if (glyph >= m_text.size() || text.isEmpty())
        return false;
    // The first glyph of a heap of marks that another face draws carries
    // the whole heap: far longer than an entry may be.
    if (text.size() > kLongestMapped)
        return false;
    QString &mapped = m_text[glyph];
    if (mapped.isEmpty())
        mapped = text.toString();
    return mapped == text;
}

// Glyph ids are kept unchanged. An unused glyph gets an empty loca entry, so the Identity
// CIDToGIDMap still points at the right outlines.
QByteArray PdfFont::subset() const
{
    const QByteArray head = m_raw.fontTable("head");
    const QByteArray loca = m_raw.fontTable("loca");
    const QByteArray glyf = m_raw.fontTable("glyf");
    const qsizetype glyphCount = qsizetype(m_used.size());
    // Offset 50 of head is 1 for 32-bit loca offsets. Otherwise the offsets are 16-bit values
    // counting pairs of bytes, hence the doubling.
    const bool longOffsets = signed16(head, 50) == 1;
    auto offset = [&](qsizetype g) -> qsizetype {
        return longOffsets ? qsizetype(be32(loca, 4 * g)) : qsizetype(be16(loca, 2 * g)) * 2;
    };
    // Offsets are clamped to glyf, and an end before its start gives an empty slice.
    auto glyphData = [&](qsizetype g) {
        const qsizetype start = std::min(offset(g), glyf.size());
        const qsizetype end = std::min(std::max(offset(g + 1), start), glyf.size());
        return QByteArrayView(glyf).sliced(start, end - start);
    };

    // Glyph 0, the used glyphs and, through composites, their parts.
    std::vector<bool> keep(m_used);
    // Glyph 0 is kept in every subset.
    keep[0] = true;
    std::vector<qsizetype> pending;
    for (qsizetype g = 0; g < glyphCount; ++g)
        if (keep[size_t(g)])
            pending.push_back(g);
    while (!pending.empty()) {
        const QByteArray data = glyphData(pending.back()).toByteArray();
        pending.pop_back();
        // A negative contour count marks a composite glyph, whose component records begin after
        // the 10-byte glyph header; every other glyph is skipped.
        if (data.size() < 10 || signed16(data, 0) >= 0)
            continue;
        qsizetype at = 10;
        quint32 flags = 0;
        do {
            if (at + 4 > data.size())
                break;
            // Each component has flags and a glyph id. Its arguments are words if 0x1 is set and
            // bytes otherwise, followed by a scale of 2, 4 or 8 bytes (0x8, 0x40, 0x80). 0x20
            // means another component follows.
            flags = be16(data, at);
            const quint32 part = be16(data, at + 2);
            at += 4 + ((flags & 0x1) ? 4 : 2);
            if (flags & 0x8)
                at += 2;
            else if (flags & 0x40)
                at += 4;
            else if (flags & 0x80)
                at += 8;
            // Each new part is queued, so composites nested inside composites are followed as
            // well.
            if (part < keep.size() && !keep[part]) {
                keep[part] = true;
                pending.push_back(qsizetype(part));
            }
        } while (flags & 0x20);
    }

    QByteArray newGlyf;
    QByteArray newLoca;
    // loca gets one entry per glyph plus a final end entry, and each glyph is padded to 4 bytes. A
    // dropped glyph shares its offset with the next, so it has length zero.
    for (qsizetype g = 0; g < glyphCount; ++g) {
        append32(newLoca, quint32(newGlyf.size()));
        if (!keep[size_t(g)])
            continue;
        newGlyf.append(glyphData(g));
        while (newGlyf.size() % 4)
            newGlyf.append('\0');
    }
    append32(newLoca, quint32(newGlyf.size()));

    QByteArray newHead = head;
    // checkSumAdjustment must be zero while the checksums are computed. The loca format is set to
    // 1 because newLoca holds 32-bit offsets.
    set32(newHead, 8, 0);  // checkSumAdjustment, set below
    set16(newHead, 50, 1); // long offsets in loca

    // std::map orders the tags by their bytes, which gives the sorted table directory the format
    // requires.
    std::map<QByteArray, QByteArray> tables; // in the order of their tags
    tables["head"] = newHead;
    tables["loca"] = newLoca;
    tables["glyf"] = newGlyf;
    for (const char *tag : {"hhea", "hmtx", "maxp", "cvt ", "fpgm", "prep", "OS/2", "cmap"}) {
        const QByteArray table = m_raw.fontTable(tag);
        if (!table.isEmpty())
            tables[tag] = table;
    }
    // The glyph names are not needed: a version 3 table of the same figures.
    QByteArray post = m_raw.fontTable("post").left(32);
    if (post.size() == 32) {
        set32(post, 0, 0x00030000);
        tables["post"] = post;
    }

    // power becomes the largest power of two not above count. For 12 tables it is 8, with log2 3,
    // searchRange 128 and rangeShift 64.
    const quint32 count = quint32(tables.size());
    quint32 power = 1;
    quint32 log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray file;
    append32(file, 0x00010000);
    append16(file, count);
    append16(file, power * 16);
    append16(file, log2);
    append16(file, count * 16 - power * 16);
    // Table data starts after the 12-byte header and the 16-byte directory entries, and each
    // offset is rounded up to a multiple of 4.
    quint32 at = 12 + 16 * count;
    qsizetype headAt = 0;
    for (const auto &[tag, table] : tables) {
        file.append(tag);
        append32(file, checksum(table));
        append32(file, at);
        append32(file, quint32(table.size()));
        if (tag == "head")
            headAt = qsizetype(at);
        at += quint32((table.size() + 3) / 4 * 4);
    }
    for (const auto &[tag, table] : tables) {
        file.append(table);
        while (file.size() % 4)
            file.append('\0');
    }
    // This is computed while the field is still zero, which makes the whole file sum to
    // 0xB1B0AFBA.
    set32(file, headAt + 8, 0xB1B0AFBA - checksum(file));
    return file;
}

// Codes are two-byte glyph ids and each text is written as hex UTF-16 units. Entries go in blocks
// of at most 100, so 250 mapped glyphs give blocks of 100, 100 and 50.
std::string ToUnicodeMap::write() const
{
    std::vector<quint32> mapped;
    for (size_t g = 0; g < m_text.size(); ++g)
        if (!m_text[g].isEmpty())
            mapped.push_back(quint32(g));
    std::string out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    for (size_t i = 0; i < mapped.size(); i += 100) {
        const size_t end = std::min(mapped.size(), i + 100);
        out += std::to_string(end - i) + " beginbfchar\n";
        for (size_t k = i; k < end; ++k) {
            out += '<';
            hex16(out, mapped[k]);
            out += "> <";
            for (QChar c : m_text[mapped[k]])
                hex16(out, c.unicode());
            out += ">\n";
        }
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

// Objects are numbered through newObject in the order they are written. /Length1 carries the size
// of the font file before any stream filtering.
void PdfFont::write(const StreamOut &stream, const ObjectOut &plain, const std::function<int()> &newObject) const
{
    const QByteArray file = subset();
    const int fontFile = newObject();
    stream(fontFile, file, "/Length1 " + std::to_string(file.size()));
    const int cmap = newObject();
    const std::string unicode = m_text.write();
    stream(cmap, QByteArray::fromRawData(unicode.data(), qsizetype(unicode.size())), {});

    const QByteArray head = m_raw.fontTable("head");
    const QByteArray hhea = m_raw.fontTable("hhea");
    const QByteArray os2 = m_raw.fontTable("OS/2");
    const QByteArray post = m_raw.fontTable("post");
    // Metrics are scaled to 1000 units per em.
    const double scale = 1000 / m_unitsPerEm;
    const double ascent = signed16(hhea, 4) * scale;
    const double descent = signed16(hhea, 6) * scale;
    // The cap height is taken from OS/2 at offset 88 when the table's version is 2 or later and it
    // is long enough; otherwise the ascent stands in.
    const double capHeight = be16(os2, 0) >= 2 && os2.size() >= 90 ? signed16(os2, 88) * scale : ascent;
    // post stores the italic angle at offset 4 as a 16.16 fixed-point number.
    const double italicAngle = qint32(be32(post, 4)) / 65536.0;
    // The weight class comes from offset 4 of OS/2, or 400 when the table is short.
    const double weight = os2.size() >= 6 ? be16(os2, 4) : 400;
    // Weight 400 gives 10 + 220 × (350/900)² ≈ 43.27, rounded to 43; weight 700 gives about
    // 124.75, rounded to 125.
    const double stemV = 10 + 220 * std::pow(std::max(0.0, weight - 50) / 900, 2);
    // Non-zero isFixedPitch at offset 12 of post adds 1, and a slanted or non-normal style adds
    // 64.
    int flags = 4; // symbolic: the glyphs are named by their ids
    if (be32(post, 12) != 0)
        flags |= 1; // fixed pitch
    if (italicAngle != 0 || m_raw.style() != QFont::StyleNormal)
        flags |= 64;

    const int descriptor = newObject();
    plain(descriptor, "<< /Type /FontDescriptor /FontName /" + m_baseName + " /Flags " + std::to_string(flags)
                          + " /FontBBox [" + number(signed16(head, 36) * scale) + ' '
                          + number(signed16(head, 38) * scale) + ' ' + number(signed16(head, 40) * scale) + ' '
                          + number(signed16(head, 42) * scale) + "] /ItalicAngle " + number(italicAngle)
                          + " /Ascent " + number(ascent) + " /Descent " + number(descent) + " /CapHeight "
                          + number(capHeight) + " /StemV " + number(std::round(stemV)) + " /FontFile2 "
                          + std::to_string(fontFile) + " 0 R >>");

    // Widths of the used glyphs, a run of consecutive ids at a time.
    std::string widths = "[";
    // With glyphs 3, 4, 5 and 9 used, this produces "[3 [w3 w4 w5] 9 [w9] ]".
    for (size_t g = 0; g < m_used.size();) {
        if (!m_used[g]) {
            ++g;
            continue;
        }
        widths += std::to_string(g) + " [";
        for (bool first = true; g < m_used.size() && m_used[g]; ++g, first = false) {
            if (!first)
                widths += ' ';
            widths += number(m_widths[g]);
        }
        widths += "] ";
    }
    widths += ']';
    const int descendant = newObject();
    // /DW 0 means glyphs missing from /W have no advance.
    plain(descendant, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + m_baseName
                          + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                            " /FontDescriptor "
                          + std::to_string(descriptor) + " 0 R /CIDToGIDMap /Identity /DW 0 /W " + widths + " >>");
    // Identity-H makes each two-byte code in the text a CID, and CIDToGIDMap /Identity makes that
    // CID the glyph id.
    plain(m_object, "<< /Type /Font /Subtype /Type0 /BaseFont /" + m_baseName
                        + " /Encoding /Identity-H /DescendantFonts [" + std::to_string(descendant)
                        + " 0 R] /ToUnicode " + std::to_string(cmap) + " 0 R >>");
}

} // namespace reports
