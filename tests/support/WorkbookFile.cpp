/*
 * Reads a workbook file back for tests. The whole file is unzipped in memory with zlib. The
 * styles, shared strings and first sheet are then parsed from their XML members into style
 * records, a string table, cells keyed by reference and column widths. A failure is kept as text
 * in m_error, and each later failure replaces the earlier text.
 */
#include "WorkbookFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zlib.h>

namespace testing_support {

namespace {

// Reads `bytes` bytes at `at` as a little-endian unsigned number, so the bytes 0x34 0x12 with
// bytes=2 give 0x1234; at+bytes must lie within the data.
quint32 le(const QByteArray &data, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(data.at(at + i));
    return v;
}

// The members of a zip archive by name, inflated. Empty with *error set when
// the archive cannot be read.
QHash<QString, QByteArray> unzip(const QByteArray &zip, QString *error)
{
    QHash<QString, QByteArray> out;
    // The end of the central directory: the last signature within 64 KiB.
    qsizetype end = -1;
    // The scan starts 22 bytes before the end and goes back at most 65535 bytes further; data
    // shorter than 22 bytes never enters the loop and is rejected below.
    for (qsizetype at = zip.size() - 22; at >= 0 && at >= zip.size() - 22 - 65535; --at)
        if (le(zip, at, 4) == 0x06054b50) {
            end = at;
            break;
        }
    if (end < 0) {
        *error = QStringLiteral("not a zip archive (no central directory)");
        return {};
    }
    // The entry count is read at offset 10 of that record and the directory's start at offset 16;
    // the entries are then parsed from there in turn.
    const int count = int(le(zip, end + 10, 2));
    qsizetype at = le(zip, end + 16, 4);
    for (int n = 0; n < count; ++n) {
        if (at + 46 > zip.size() || le(zip, at, 4) != 0x02014b50) {
            *error = QStringLiteral("damaged central directory");
            return {};
        }
        const quint32 method = le(zip, at + 10, 2);
        const quint32 packed = le(zip, at + 20, 4);
        const quint32 size = le(zip, at + 24, 4);
        const int nameLength = int(le(zip, at + 28, 2));
        const int extra = int(le(zip, at + 30, 2));
        const int comment = int(le(zip, at + 32, 2));
        const qsizetype local = le(zip, at + 42, 4);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        // A directory entry is 46 fixed bytes followed by its name, extra field and comment, so
        // this steps to the next entry.
        at += 46 + nameLength + extra + comment;

        if (local + 30 > zip.size() || le(zip, local, 4) != 0x04034b50) {
            *error = QStringLiteral("damaged entry %1").arg(name);
            return {};
        }
        // The data starts after the local header's 30 fixed bytes, name and extra field. Their
        // lengths are read from the local header itself rather than from the directory, because
        // the two can differ.
        const qsizetype data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
        if (data + packed > zip.size()) {
            *error = QStringLiteral("entry %1 runs past the end").arg(name);
            return {};
        }
        // Method 0 entries are copied as stored and method 8 entries are inflated; any other
        // method fails the whole archive.
        if (method == 0) {
            out.insert(name, zip.mid(data, packed));
            continue;
        }
        if (method != 8) {
            *error = QStringLiteral("entry %1 has compression method %2").arg(name).arg(method);
            return {};
        }
        // The output buffer is sized from the directory's uncompressed size, and inflate runs in a
        // single Z_FINISH call; negative window bits select raw deflate data with no zlib header.
        QByteArray inflated(qsizetype(size), Qt::Uninitialized);
        z_stream stream{};
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zip.constData() + data));
        stream.avail_in = packed;
        stream.next_out = reinterpret_cast<Bytef *>(inflated.data());
        stream.avail_out = size;
        int rc = inflateInit2(&stream, -MAX_WBITS);
        if (rc == Z_OK)
            rc = inflate(&stream, Z_FINISH);
        inflateEnd(&stream);
        // inflateEnd runs whatever inflate returned. The entry fails unless the stream ended with
        // exactly `size` bytes out, so data longer or shorter than the stated size is rejected.
        if (rc != Z_STREAM_END || stream.total_out != size) {
            *error = QStringLiteral("entry %1 does not inflate").arg(name);
            return {};
        }
        out.insert(name, inflated);
    }
    return out;
}

// Gives the format code for a built-in number format id; an id not listed comes back as text, so
// 49 gives "builtin 49".
QString builtInFormat(int id)
{
    switch (id) {
    case 0: return QStringLiteral("General");
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 14: return QStringLiteral("m/d/yyyy");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    default: return QStringLiteral("builtin %1").arg(id);
    }
}

} // namespace

const char *toString(WorkbookCell::Type type)
{
    switch (type) {
    case WorkbookCell::Type::Missing: return "missing";
    case WorkbookCell::Type::Blank: return "blank";
    case WorkbookCell::Type::Number: return "number";
    case WorkbookCell::Type::String: return "string";
    case WorkbookCell::Type::Boolean: return "boolean";
    case WorkbookCell::Type::Error: return "error";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return "?";
}

bool WorkbookCellStyle::showsDate() const
{
    QString code = numberFormat;
    // Quoted literals and bracketed parts are removed before the letters are tested, and then both
    // a d and a y must remain. "d-mmm-yy" counts as a date, "d-mmm" does not, and "\"day\" 0" is
    // cut to " 0" and does not.
    code.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]")));
    return code.contains(QLatin1Char('d'), Qt::CaseInsensitive) && code.contains(QLatin1Char('y'), Qt::CaseInsensitive);
}

WorkbookFile::WorkbookFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return;
    }
    m_members = unzip(file.readAll(), &m_error);
    if (!m_error.isEmpty()) {
        // File and archive errors are prefixed with the path so that a failing test names the
        // file.
        m_error = path + QStringLiteral(": ") + m_error;
        return;
    }
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    if (!m_members.contains(sheet)) {
        m_error = path + QStringLiteral(": no first sheet");
        return;
    }
    // Styles and shared strings must be read first: readSheet resolves shared-string indexes
    // against m_shared, and style() indexes m_styles.
    readStyles(m_members.value(QStringLiteral("xl/styles.xml")));
    readSharedStrings(m_members.value(QStringLiteral("xl/sharedStrings.xml")));
    readSheet(m_members.value(sheet));
}

QByteArray WorkbookFile::member(const QString &name) const
{
    // Gives an empty array for a name the archive does not hold.
    return m_members.value(name);
}

void WorkbookFile::readStyles(const QByteArray &xml)
{
    QHash<int, QString> formats;
    std::vector<bool> bold;
    std::vector<QString> borders;
    QXmlStreamReader r(xml);
    QString section;
    QHash<QString, QString> sides; // of the border being read
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QStringView name = r.name();
            const QXmlStreamAttributes a = r.attributes();
            if (name == u"numFmt") {
                formats.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
            } else if (name == u"fonts" || name == u"borders" || name == u"cellXfs" || name == u"cellStyleXfs") {
                // The enclosing list is remembered until its own end tag clears it, so font,
                // border and xf elements are taken only inside fonts, borders and cellXfs.
                section = name.toString();
            } else if (section == u"fonts" && name == u"font") {
                bold.push_back(false);
            } else if (section == u"fonts" && name == u"b" && !bold.empty()) {
                // A <b/> with no val counts as bold, as does any val other than "0"; it applies to
                // the font opened last.
                bold.back() = a.value(QLatin1String("val")) != u"0";
            } else if (section == u"borders" && name == u"border") {
                sides.clear();
            } else if (section == u"borders"
                       && (name == u"left" || name == u"right" || name == u"top" || name == u"bottom")) {
                // Each side's style is kept by the side's name; a side with no style attribute
                // gives an empty string.
                sides.insert(name.toString(), a.value(QLatin1String("style")).toString());
            } else if (section == u"cellXfs" && name == u"xf") {
                WorkbookCellStyle s;
                const int format = a.value(QLatin1String("numFmtId")).toInt();
                // Only formats, fonts and borders read before this xf are found, so those lists
                // must come before cellXfs; an unlisted format id falls back to builtInFormat.
                s.numberFormat = formats.contains(format) ? formats.value(format) : builtInFormat(format);
                const int font = a.value(QLatin1String("fontId")).toInt();
                // A font or border id beyond those read gives a plain cell: not bold and no
                // border.
                s.bold = font < int(bold.size()) && bold[size_t(font)];
                const int border = a.value(QLatin1String("borderId")).toInt();
                s.border = border < int(borders.size()) ? borders[size_t(border)] : QString();
                // Styles are kept in file order, so a cell's s attribute is its index here.
                m_styles.push_back(s);
            } else if (section == u"cellXfs" && name == u"alignment" && !m_styles.empty()) {
                // An alignment belongs to the xf opened just before it, which is the style pushed
                // last.
                m_styles.back().horizontal = a.value(QLatin1String("horizontal")).toString();
            }
        } else if (r.isEndElement()) {
            if (section == u"borders" && r.name() == u"border") {
                const QString left = sides.value(QStringLiteral("left"));
                bool same = true;
                for (const char *side : {"right", "top", "bottom"})
                    same = same && sides.value(QString::fromLatin1(side)) == left;
                // A border counts only when all four sides share one style: four thin sides give
                // "thin", but a missing bottom gives an empty border.
                borders.push_back(same ? left : QString());
            } else if (r.name() == section) {
                section.clear();
            }
        }
    }
    if (r.hasError())
        m_error = QStringLiteral("styles: ") + r.errorString();
}

void WorkbookFile::readSharedStrings(const QByteArray &xml)
{
    // A workbook with no shared strings leaves the table empty and m_error untouched.
    if (xml.isEmpty())
        return;
    QXmlStreamReader r(xml);
    QString current;
    bool inItem = false;
    while (!r.atEnd()) {
        r.readNext();
        // Each si is one string, and its position in the table is its index; text split into
        // several t runs is joined, so "Ab" and "c" give "Abc".
        if (r.isStartElement() && r.name() == u"si") {
            inItem = true;
            current.clear();
        } else if (r.isStartElement() && r.name() == u"t" && inItem) {
            current += r.readElementText();
        } else if (r.isEndElement() && r.name() == u"si") {
            m_shared.push_back(current);
            inItem = false;
        }
    }
    if (r.hasError())
        m_error = QStringLiteral("shared strings: ") + r.errorString();
}

void WorkbookFile::readSheet(const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    QString ref;
    WorkbookCell cell;
    QString t;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QStringView name = r.name();
            const QXmlStreamAttributes a = r.attributes();
            if (name == u"col") {
                // Column ranges are 1-based and inclusive but are stored 0-based, so min=2 max=3
                // width=12 sets width 12 for columns 1 and 2.
                for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                    m_widths.insert(c - 1, a.value(QLatin1String("width")).toDouble());
            } else if (name == u"c") {
                ref = a.value(QLatin1String("r")).toString();
                cell = WorkbookCell{};
                cell.style = a.value(QLatin1String("s")).toInt();
                t = a.value(QLatin1String("t")).toString();
                // A cell with no t, or with t="n", starts as Blank and becomes Number once a v
                // arrives; b and e give Boolean and Error, and any other t gives String.
                cell.type = t.isEmpty() || t == u"n" ? WorkbookCell::Type::Blank
                            : t == u"b"              ? WorkbookCell::Type::Boolean
                            : t == u"e"              ? WorkbookCell::Type::Error
                                                     : WorkbookCell::Type::String;
            } else if (name == u"f") {
                cell.formula = r.readElementText();
            } else if (name == u"v") {
                const QString v = r.readElementText();
                // With t="s" the value is the shared string at that index; otherwise it is the v
                // text itself.
                if (t == u"s")
                    cell.value = m_shared.at(size_t(v.toInt()));
                else
                    cell.value = v;
                if (cell.type == WorkbookCell::Type::Blank)
                    cell.type = WorkbookCell::Type::Number;
            } else if (name == u"t") {
                // Inline text is appended, so several runs of one cell join into a single value.
                cell.value += r.readElementText(); // an inline string
            }
        } else if (r.isEndElement() && r.name() == u"c") {
            // m_order keeps each reference where it first appeared; a repeated reference replaces
            // the stored cell but keeps its place.
            if (!m_cells.contains(ref))
                m_order.push_back(ref);
            m_cells.insert(ref, cell);
        }
    }
    if (r.hasError())
        m_error = QStringLiteral("sheet: ") + r.errorString();
}

WorkbookCell WorkbookFile::cell(const QString &ref) const
{
    // A reference not in the sheet gives a default-constructed cell.
    return m_cells.value(ref);
}

WorkbookCellStyle WorkbookFile::style(const QString &ref) const
{
    const int s = m_cells.value(ref).style;
    // A style index past the styles read gives a default style.
    return s < int(m_styles.size()) ? m_styles[size_t(s)] : WorkbookCellStyle{};
}

std::optional<double> WorkbookFile::columnWidth(int col) const
{
    // Column numbers are 0-based, as readSheet stores them; a column with no col entry gives no
    // value rather than 0.
    if (!m_widths.contains(col))
        return std::nullopt;
    return m_widths.value(col);
}

} // namespace testing_support
