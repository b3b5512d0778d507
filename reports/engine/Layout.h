#pragma once

// The banded report layout: a fixed arrangement of sections and controls with
// twip geometry (1440 twips = 1 inch). A layout holds no logic; the renderer
// turns it and the rows of a query into pages.
//
// Sections are declared in their stored order, each name at most once:
//   Section4 report header, Section2 page header, [Section6 group header],
//   Section1 detail, [Section7 group footer], Section3 page footer,
//   Section5 report footer.
// Any other name, or a name out of that order, throws LayoutError from
// Layout::section(): a layout is refused when it is built, never half-printed.
//
// Group sections. A layout with Section6 and/or Section7 prints groups: for
// every row of its head data set, Section6 once, then Section1 once per row of
// the child data set that belongs to that head (in the child set's order),
// then Section7. It is bound with bindGroupedReport (Binding.h), and every
// text box of it names its column (`.field("LID")`); `.member("InstDetail")`
// says which data set a box reads, by the name the opener gives the set. A
// box without a member reads the head row in Section6/Section7 and the
// detail row elsewhere. Sum and RowCount in Section6/Section7 count only the
// current group's detail rows; in any other section they count every
// detail row printed.
//
// Pictures come from the program's own resources: `.picture(":/reports/x.svg")`
// on an image control (SVG drawn as vectors, other formats as images).
//
// Codes. A label or text box that holds a code (`.holdsCode()`: a chassis,
// engine, unit, invoice, card or lease number, an identity card number, a
// record's code) prints its value whole: a value wider than its box prints in
// a smaller size of the box's font, in quarter points down to kCodeFloor, on
// the baseline the box's own font would give it; at the floor, what is still
// too wide takes further lines (in a box that reads left to right), and the
// box grows with its band as a can-grow box does. Every value is printed so,
// whatever its column: a text box's field (a name, an address, a capacity
// such as "70 CC" in a narrow column) and a function's figure are never cut.
// A label that is not a code shows the whole characters that fit.
//
// layoutProblems() lists controls that can never print (placed below the room
// a page gives their section, or beyond the paper) and pictures that do not
// exist; every layout of the catalogue must have none.

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace reports {

// A layout declared wrongly: an unknown section name or sections out of order.
class LayoutError : public std::runtime_error
{
public:
    explicit LayoutError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

struct FontSpec
{
    QString family = QStringLiteral("Arial");
    double size = 8.25; // points
    bool bold = false;
    bool italic = false;
};

enum class ControlKind { Label, TextBox, Line, Shape, Image, Function };
enum class Align { Left, Right, Center };
enum class Aggregate { Sum, RowCount };
enum class ShapeKind { Rectangle, RoundedRectangle };
enum class LineStyle { Solid, Dot, DashDot };

struct Control
{
    ControlKind kind = ControlKind::Label;
    QString name;
    int left = 0, top = 0, width = 0, height = 0;

    QString caption;   // labels; may hold %D, %p and %P
    QString dataField; // text boxes (design field) and Sum functions (column)
    QString dataMember; // grouped layouts: the data set a text box reads (empty: by section)
    Aggregate aggregate = Aggregate::Sum;
    Align align = Align::Left;
    std::optional<FontSpec> font; // the layout's font when empty
    QString format;
    bool canGrow = false;
    bool visible = true;
    bool rightToLeft = false; // right-to-left reading; the alignment mirrors (Left starts at the right edge)
    bool border = false; // a solid border around a label or text box
    bool code = false; // holds a code: printed whole, smaller or on more lines, never cut

    QColor foreColor = Qt::black;
    std::optional<QColor> backColor; // opaque back style when set

    // Lines and shapes.
    ShapeKind shape = ShapeKind::Rectangle;
    bool filled = false; // filled opaque black (rules)
    QColor lineColor = Qt::black;
    LineStyle lineStyle = LineStyle::Solid;

    QString picture; // image controls: a resource path such as ":/reports/logo.svg"

    // Fluent modifiers for declaring layouts.
    Control &right() { align = Align::Right; return *this; }
    Control &center() { align = Align::Center; return *this; }
    Control &withFont(const FontSpec &f) { font = f; return *this; }
    Control &fmt(const QString &pattern) { format = pattern; return *this; }
    Control &grows() { canGrow = true; return *this; }
    Control &field(const QString &column) { dataField = column; return *this; }
    Control &color(const QColor &c) { foreColor = c; return *this; }
    Control &back(const QColor &c) { backColor = c; return *this; }
    Control &bordered() { border = true; return *this; }
    Control &edge(const QColor &c) { lineColor = c; return *this; }
    Control &style(LineStyle s) { lineStyle = s; return *this; }
    Control &hidden() { visible = false; return *this; }
    Control &member(const QString &dataSet) { dataMember = dataSet; return *this; }
    Control &pictureFrom(const QString &resource) { picture = resource; return *this; }
    Control &rightToLeftReading() { rightToLeft = true; return *this; }
    Control &holdsCode() { code = true; return *this; }

    // A value printed whole (see Codes above): every text box and function,
    // and a label that holds a code.
    bool printsWhole() const { return code || kind == ControlKind::TextBox || kind == ControlKind::Function; }
};

// The smallest size, in points, a code is printed in to fit its box.
inline constexpr double kCodeFloor = 6.0;

struct Section
{
    QString name;
    int height = 0;
    std::vector<Control> controls; // stored order

    const Control *find(const QString &controlName) const; // ignoring case
    Control *find(const QString &controlName);

    // Declaration helpers; each appends a control in stored order.
    Control &label(const QString &name, const QString &caption, int left, int top, int width, int height);
    Control &text(const QString &name, int left, int top, int width, int height);
    Control &line(const QString &name, int left, int top, int width);
    // A filled rule (a shape 15 twips high, opaque black).
    Control &rule(const QString &name, int left, int top, int width, int height = 15);
    // An outline with a transparent inside.
    Control &frame(const QString &name, int left, int top, int width, int height, bool rounded = false);
    Control &rowCount(const QString &name, int left, int top, int width, int height);
    Control &sum(const QString &name, const QString &column, int left, int top, int width, int height);
    Control &image(const QString &name, int left, int top, int width, int height);
};

struct Margins
{
    int left = 1440, right = 1440, top = 1440, bottom = 1440;
};

// Page names of the bands.
inline const QString kReportHeader = QStringLiteral("Section4");
inline const QString kPageHeader = QStringLiteral("Section2");
inline const QString kDetail = QStringLiteral("Section1");
inline const QString kPageFooter = QStringLiteral("Section3");
inline const QString kReportFooter = QStringLiteral("Section5");
inline const QString kGroupHeader = QStringLiteral("Section6");
inline const QString kGroupFooter = QStringLiteral("Section7");

// The four labels of the business header, filled from Info rows 1 to 4.
inline const QString kHeaderLabels[4] = {QStringLiteral("Lbcomp"), QStringLiteral("Lbadd1"),
                                         QStringLiteral("Lbadd2"), QStringLiteral("LbTel")};

struct Layout
{
    QString name;    // rptStock
    QString caption; // the preview window's title
    int width = 0;   // report width in twips
    Margins margins;
    FontSpec font;
    std::vector<Section> sections; // stored order

    Layout(QString layoutName, QString previewCaption, int reportWidth, Margins pageMargins);

    // Appends a section; throws LayoutError for an unknown name, a repeated one
    // or one out of the stored order.
    Section &section(const QString &sectionName, int height);
    const Section *find(const QString &sectionName) const; // ignoring case
    Section *find(const QString &sectionName);

    // True when Section4 holds the four header labels.
    bool hasBusinessHeader() const;
    // Text boxes of the detail section in stored order.
    std::vector<const Control *> detailTextBoxes() const;
    // True when the layout has a group header or footer.
    bool isGrouped() const;
};

// US Letter, portrait, in twips.
inline constexpr int kPageWidth = 12240;
inline constexpr int kPageHeight = 15840;

// The most a page can give to a section of the layout, in twips: the page
// between the margins less the bands that share every page with it.
int sectionRoom(const Layout &layout, const QString &sectionName);

// Controls that can never print and pictures that cannot be found, one line each.
QStringList layoutProblems(const Layout &layout);

} // namespace reports
