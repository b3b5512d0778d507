/*
 * Builds layouts and checks them. The Section helpers append controls to a section in stored
 * order, and Layout::section appends sections while enforcing the fixed section order through each
 * name's rank. Lookups of sections and controls ignore case and return the first match.
 * sectionRoom works out how much of a page a band can fill from the margins and the page bands,
 * and layoutProblems uses that room and the paper width to list controls that can never print.
 */
#include "reports/engine/Layout.h"

#include <QFile>

namespace reports {

namespace {

// The stored order of the sections; a layout may leave any of them out.
const QString *const kSectionOrder[] = {&kReportHeader, &kPageHeader, &kGroupHeader, &kDetail,
                                        &kGroupFooter,  &kPageFooter, &kReportFooter};

// The position of the name in kSectionOrder, ignoring case, so "section1" gives 3. Any other name
// gives -1.
int sectionRank(const QString &name)
{
    for (int i = 0; i < int(std::size(kSectionOrder)); ++i)
        if (kSectionOrder[i]->compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A missing section counts as 0 twips, so a layout without page bands gives their room to the
// body.
int heightOf(const Layout &layout, const QString &sectionName)
{
    const Section *s = layout.find(sectionName);
    return s ? s->height : 0;
}

// Returns a reference into the section's vector. The next push_back into that section may
// reallocate it, so fluent modifiers have to be chained before the next helper is called on the
// same section.
Control &append(Section &section, ControlKind kind, const QString &name, int left, int top, int width, int height)
{
    Control c;
    c.kind = kind;
    c.name = name;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    section.controls.push_back(std::move(c));
    return section.controls.back();
}

} // namespace

const Control *Section::find(const QString &controlName) const
{
    for (const Control &c : controls)
        if (c.name.compare(controlName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

Control *Section::find(const QString &controlName)
{
    // Reuses the const search. The cast only drops the constness that the const call added to a
    // non-const section.
    return const_cast<Control *>(std::as_const(*this).find(controlName));
}

Control &Section::label(const QString &controlName, const QString &caption, int left, int top, int width, int controlHeight)
{
    Control &c = append(*this, ControlKind::Label, controlName, left, top, width, controlHeight);
    c.caption = caption;
    return c;
}

Control &Section::text(const QString &controlName, int left, int top, int width, int controlHeight)
{
    return append(*this, ControlKind::TextBox, controlName, left, top, width, controlHeight);
}

Control &Section::line(const QString &controlName, int left, int top, int width)
{
    return append(*this, ControlKind::Line, controlName, left, top, width, 0);
}

// Only the fill is set; the shape stays the default Rectangle.
Control &Section::rule(const QString &controlName, int left, int top, int width, int controlHeight)
{
    Control &c = append(*this, ControlKind::Shape, controlName, left, top, width, controlHeight);
    c.filled = true;
    return c;
}

// Leaves filled false, which makes the inside transparent.
Control &Section::frame(const QString &controlName, int left, int top, int width, int controlHeight, bool rounded)
{
    Control &c = append(*this, ControlKind::Shape, controlName, left, top, width, controlHeight);
    c.shape = rounded ? ShapeKind::RoundedRectangle : ShapeKind::Rectangle;
    return c;
}

Control &Section::rowCount(const QString &controlName, int left, int top, int width, int controlHeight)
{
    Control &c = append(*this, ControlKind::Function, controlName, left, top, width, controlHeight);
    c.aggregate = Aggregate::RowCount;
    return c;
}

Control &Section::sum(const QString &controlName, const QString &column, int left, int top, int width, int controlHeight)
{
    Control &c = append(*this, ControlKind::Function, controlName, left, top, width, controlHeight);
    c.aggregate = Aggregate::Sum;
    c.dataField = column;
    return c;
}

Control &Section::image(const QString &controlName, int left, int top, int width, int controlHeight)
{
    return append(*this, ControlKind::Image, controlName, left, top, width, controlHeight);
}

Layout::Layout(QString layoutName, QString previewCaption, int reportWidth, Margins pageMargins)
    : name(std::move(layoutName)), caption(std::move(previewCaption)), width(reportWidth), margins(pageMargins)
{
}

Section &Layout::section(const QString &sectionName, int height)
{
    const int rank = sectionRank(sectionName);
    // A rank below 0 means the name is not one of the seven sections.
    if (rank < 0)
        throw LayoutError(QStringLiteral("The report layout %1 has a section \"%2\", which is not a section name "
                                         "(Section1 to Section7).")
                              .arg(name, sectionName));
    // Comparing only with the last section is enough, because each earlier call passed the same
    // check and ranks therefore rise strictly. An equal rank rejects a repeat, such as Section1
    // twice. A lower rank rejects a wrong order, such as Section1 (rank 3) after Section3 (rank
    // 5).
    if (!sections.empty() && sectionRank(sections.back().name) >= rank)
        throw LayoutError(QStringLiteral("The report layout %1 declares the section %2 after %3; sections are stored "
                                         "in the order Section4, Section2, Section6, Section1, Section7, Section3, "
                                         "Section5, each once.")
                              .arg(name, sectionName, sections.back().name));
    Section s;
    s.name = sectionName;
    s.height = height;
    sections.push_back(std::move(s));
    // The next call to section() may move this reference as the vector grows.
    return sections.back();
}

const Section *Layout::find(const QString &sectionName) const
{
    for (const Section &s : sections)
        if (s.name.compare(sectionName, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

Section *Layout::find(const QString &sectionName)
{
    return const_cast<Section *>(std::as_const(*this).find(sectionName));
}

bool Layout::hasBusinessHeader() const
{
    const Section *header = find(kReportHeader);
    if (!header)
        return false;
    // All four labels must be present, and each must be a Label. A missing label, or a control of
    // another kind with that name, makes the result false.
    for (const QString &label : kHeaderLabels) {
        const Control *c = header->find(label);
        if (!c || c->kind != ControlKind::Label)
            return false;
    }
    return true;
}

std::vector<const Control *> Layout::detailTextBoxes() const
{
    std::vector<const Control *> boxes;
    // Only the detail section is searched. A layout without Section1 gives an empty list.
    if (const Section *detail = find(kDetail))
        for (const Control &c : detail->controls)
            if (c.kind == ControlKind::TextBox)
                boxes.push_back(&c);
    return boxes;
}

bool Layout::isGrouped() const
{
    // Either group band alone makes the layout grouped.
    return find(kGroupHeader) || find(kGroupFooter);
}

int sectionRoom(const Layout &layout, const QString &sectionName)
{
    // With the default 1440-twip margins, printable is 15840 − 2880 = 12960. With a 720 page
    // header and a 360 page footer, that gives body bands 11880, the page header 12600 and the
    // page footer 12960.
    const int printable = kPageHeight - layout.margins.top - layout.margins.bottom;
    const int pageHeader = heightOf(layout, kPageHeader);
    const int pageFooter = heightOf(layout, kPageFooter);
    if (sectionName.compare(kPageFooter, Qt::CaseInsensitive) == 0)
        return printable;
    if (sectionName.compare(kPageHeader, Qt::CaseInsensitive) == 0)
        return printable - pageFooter;
    // The report header shares page 1 with the page header, like every body band.
    return printable - pageHeader - pageFooter;
}

QStringList layoutProblems(const Layout &layout)
{
    QStringList problems;
    // c.left is measured from the left margin, so with a 1440 margin a control at 10800 or more
    // starts off the paper.
    const int paperRight = kPageWidth - layout.margins.left;
    for (const Section &s : layout.sections) {
        const int room = sectionRoom(layout, s.name);
        for (const Control &c : s.controls) {
            // Hidden controls are skipped entirely, including the picture check.
            if (!c.visible)
                continue;
            // Only one position problem is reported per control, and being below the room takes
            // precedence over being off to the right.
            if (c.top >= room)
                problems << QStringLiteral("%1: %2 in %3 starts %4 twips down, below the %5 twips a page gives "
                                           "the section; it never prints.")
                                .arg(layout.name, c.name, s.name)
                                .arg(c.top)
                                .arg(room);
            else if (c.left >= paperRight)
                problems << QStringLiteral("%1: %2 in %3 starts %4 twips to the right, beyond the paper; it never "
                                           "prints.")
                                .arg(layout.name, c.name, s.name)
                                .arg(c.left);
            // An empty picture path is not reported. QFile::exists also resolves Qt resource paths
            // that start with ":".
            if (c.kind == ControlKind::Image && !c.picture.isEmpty() && !QFile::exists(c.picture))
                problems << QStringLiteral("%1: %2 in %3 shows the picture %4, which the program does not have.")
                                .arg(layout.name, c.name, s.name, c.picture);
        }
    }
    return problems;
}

} // namespace reports
