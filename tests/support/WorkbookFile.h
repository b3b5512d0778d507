#pragma once

// Reading back a workbook (.xlsx) the program wrote: the cells of its first
// sheet with their stored type, value, formula and style, and the column
// widths. The archive is read in-process, so a workbook that cannot be read
// fails the test that reads it.

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace testing_support {

struct WorkbookCellStyle
{
    QString numberFormat; // "General" when the cell has none
    bool bold = false;
    QString border;       // the style of all four sides ("thin", "hair"), "" when none or mixed
    QString horizontal;   // "left", "center", "right", "" for general
    bool showsDate() const; // a date number format (day, month, year)
};

struct WorkbookCell
{
    enum class Type { Missing, Blank, Number, String, Boolean, Error };
    Type type = Type::Missing;
    QString value;   // as stored: the number's text, the string itself
    QString formula; // without the leading "="; empty when none
    int style = 0;   // index into the cell formats
    double number() const { return value.toDouble(); }
};

class WorkbookFile
{
public:
    // Reads `path`; error() says why when it could not be read.
    explicit WorkbookFile(const QString &path);

    bool isRead() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }

    // The cell at a reference such as "B2" of the first sheet.
    WorkbookCell cell(const QString &ref) const;
    WorkbookCellStyle style(const QString &ref) const;
    // The references of every cell in the first sheet, in the sheet's order.
    const std::vector<QString> &refs() const { return m_order; }
    // The width of a 0-based column, when the sheet sets one.
    std::optional<double> columnWidth(int col) const;
    // The raw text of an archive member ("xl/styles.xml"); empty when missing.
    QByteArray member(const QString &name) const;

private:
    void readStyles(const QByteArray &xml);
    void readSharedStrings(const QByteArray &xml);
    void readSheet(const QByteArray &xml);

    QString m_error;
    QHash<QString, QByteArray> m_members;
    std::vector<QString> m_shared;
    std::vector<WorkbookCellStyle> m_styles;
    QHash<QString, WorkbookCell> m_cells;
    std::vector<QString> m_order;
    QHash<int, double> m_widths;
};

const char *toString(WorkbookCell::Type type);

} // namespace testing_support
