#include "reports/engine/Layout.h"

namespace reports {

namespace {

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
    return const_cast<Control *>(std::as_const(*this).find(controlName));
}

Control &Section::label(const QString &name, const QString &caption, int left, int top, int width, int height)
{
    Control &c = append(*this, ControlKind::Label, name, left, top, width, height);
    c.caption = caption;
    return c;
}

Control &Section::text(const QString &name, int left, int top, int width, int height)
{
    return append(*this, ControlKind::TextBox, name, left, top, width, height);
}

Control &Section::line(const QString &name, int left, int top, int width)
{
    return append(*this, ControlKind::Line, name, left, top, width, 0);
}

Control &Section::rule(const QString &name, int left, int top, int width, int height)
{
    Control &c = append(*this, ControlKind::Shape, name, left, top, width, height);
    c.filled = true;
    return c;
}

Control &Section::frame(const QString &name, int left, int top, int width, int height, bool rounded)
{
    Control &c = append(*this, ControlKind::Shape, name, left, top, width, height);
    c.shape = rounded ? ShapeKind::RoundedRectangle : ShapeKind::Rectangle;
    return c;
}

Control &Section::rowCount(const QString &name, int left, int top, int width, int height)
{
    Control &c = append(*this, ControlKind::Function, name, left, top, width, height);
    c.aggregate = Aggregate::RowCount;
    return c;
}

Control &Section::sum(const QString &name, const QString &column, int left, int top, int width, int height)
{
    Control &c = append(*this, ControlKind::Function, name, left, top, width, height);
    c.aggregate = Aggregate::Sum;
    c.dataField = column;
    return c;
}

Control &Section::image(const QString &name, int left, int top, int width, int height)
{
    return append(*this, ControlKind::Image, name, left, top, width, height);
}

Layout::Layout(QString layoutName, QString previewCaption, int reportWidth, Margins pageMargins)
    : name(std::move(layoutName)), caption(std::move(previewCaption)), width(reportWidth), margins(pageMargins)
{
}

Section &Layout::section(const QString &sectionName, int height)
{
    Section s;
    s.name = sectionName;
    s.height = height;
    sections.push_back(std::move(s));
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
    if (const Section *detail = find(kDetail))
        for (const Control &c : detail->controls)
            if (c.kind == ControlKind::TextBox)
                boxes.push_back(&c);
    return boxes;
}

} // namespace reports
