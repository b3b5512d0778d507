/*
 * Builds the shared arrangements of the layout families. ledger() and documentLines() create the
 * five sections in order and fill the report header with the business header and title. They then
 * call captionRow, detailBoxes and rowRule for the page header, detail boxes and detail rule. One
 * Shape counter runs through each layout: captionRow starts it and returns the next free number,
 * and the builders use that number for their footer rules so that names do not repeat. formFields
 * is separate: it places the caption and value pairs of a one-record form.
 */
#include "reports/layouts/Families.h"

#include "reports/layouts/Catalogue.h"

#include <algorithm>
#include <cmath>

namespace reports::layouts {

namespace {

// Returns "Shape<next>" and advances the caller's counter, so each call within one layout yields a
// new name.
QString shapeName(int &next)
{
    return QStringLiteral("Shape%1").arg(next++);
}

} // namespace

int captionRow(Section &pageHeader, int width, CaptionFrame frame, const std::vector<Column> &columns,
               int firstLabel, const FontSpec &font)
{
    // Numbering starts at 2 because ledger names its report header rule Shape1 itself.
    int shape = 2;
    int top = 30;
    int captionHeight = 240;
    const int height = pageHeader.height;
    switch (frame) {
    case CaptionFrame::RuleBelow:
        break;
    case CaptionFrame::RulesAboveAndBelow:
        pageHeader.rule(shapeName(shape), 0, 0, width);
        top = 100;
        break;
    case CaptionFrame::RoundedFrame: {
        // The rounded frame stops 6 short of the section's height.
        const int inside = height - 6;
        pageHeader.frame(shapeName(shape), 0, 0, width, inside, true);
        top = 60;
        // The frame is too low for the default captions, so they are centred inside it. For
        // example, with a section height of 300, inside is 294 and 60+240 exceeds it. With a size
        // of 8.25, line is ceil(189.75)=190, top is (294-190)/2=52 and captionHeight is 242.
        if (top + captionHeight > inside) {
            // A low frame: the captions sit in its middle, inside it (a line
            // of the caption fonts is about 1.15 of their size).
            const int line = int(std::ceil(font.size * 20 * 1.15));
            top = std::max(0, (inside - line) / 2);
            captionHeight = inside - top;
        }
        break;
    }
    }
    int n = firstLabel;
    for (const Column &c : columns) {
        // A nonzero captionWidth pins the caption to the column's right end. For example, a column
        // at 1000 of width 1500 with captionWidth 900 gives a label at 1600 of width 900.
        // captionWidth is capped at the column width.
        const int captionWidth = c.captionWidth ? std::min(c.width, c.captionWidth) : c.width;
        Control &label = pageHeader.label(QStringLiteral("Label%1").arg(n++), c.caption,
                                          c.left + c.width - captionWidth, top, captionWidth, captionHeight);
        label.withFont(font);
        if (c.right)
            label.right();
    }
    // Every frame except the rounded one gets a closing rule 21 above the section's bottom.
    if (frame != CaptionFrame::RoundedFrame)
        pageHeader.rule(shapeName(shape), 0, height - 21, width);
    // Returns the next unused Shape number. For example, RulesAboveAndBelow uses Shape2 and Shape3
    // and returns 4.
    return shape;
}

void detailBoxes(Section &detail, const std::vector<Column> &columns, const std::vector<Box> &boxes, int top,
                 int height)
{
    for (const Box &b : boxes) {
        // at() throws std::out_of_range when b.column is not an index into columns.
        const Column &c = columns.at(size_t(b.column));
        // Each box takes its column's left and width and is appended in the order given, which is
        // the binding order.
        Control &box = detail.text(b.name, c.left, top, c.width, height).field(b.field).fmt(b.format);
        if (b.right)
            box.right();
        if (b.font)
            box.withFont(*b.font);
        if (b.grows)
            box.grows();
    }
}

void rowRule(Section &detail, RowRule rule, int width)
{
    if (rule == RowRule::None)
        return;
    // There is a single line named Line1, placed 10 above the detail's bottom.
    Control &line = detail.line(QStringLiteral("Line1"), 0, detail.height - 10, width);
    if (rule == RowRule::DottedLine)
        line.style(LineStyle::Dot);
}

Layout ledger(const LedgerSpec &spec)
{
    Layout layout(spec.name, spec.caption, spec.width, spec.margins);
    const int w = spec.width;
    const Heights &h = spec.heights;
    const int shift = spec.headerShift;

    Section &header = layout.section(kReportHeader, h.reportHeader);
    businessHeader(header, w, shift);
    Control &title =
        titleLabel(header, QStringLiteral("Label1"), spec.title, w, 1250 + shift, spec.titleFont.value_or(times()),
                   spec.titleWidth);
    if (spec.borderedTitle)
        title.bordered();
    header.label(QStringLiteral("Label11"), QStringLiteral("Label11"), 0, 1680 + shift, 5600, 330)
        .withFont(spec.partyFont.value_or(arial(12, true)));
    header.label(QStringLiteral("Label15"), QStringLiteral("Label15"), 0, 2060 + shift, 5600, 255)
        .withFont(spec.secondFont.value_or(arial(9, true)));
    header.label(QStringLiteral("Label2"), QStringLiteral("Reporting Date :    %D"), w - 4400, 1700 + shift, 4400, 240)
        .right();
    if (spec.openingBalance)
        header.label(QStringLiteral("Label6"), QStringLiteral("Opening Bal =  0.00"), w - 4400, 2060 + shift, 4400, 270)
            .right()
            .withFont(arial(9.75, true))
            .color(*spec.openingBalance);
    // Clamps 2335+shift into the range from reportHeader-170 to reportHeader-30. For example, with
    // reportHeader 2600 and shift 0, max(2430,2335) gives 2430, which is below 2570, so the rule
    // sits at 2430.
    const int ruleTop = std::min(h.reportHeader - 30, std::max(h.reportHeader - 170, 2335 + shift));
    Control &rule = header.rule(QStringLiteral("Shape1"), 0, ruleTop, w, 30);
    if (spec.headerRuleEdge)
        rule.edge(*spec.headerRuleEdge);

    Section &pageHeader = layout.section(kPageHeader, h.pageHeader);
    int shape = captionRow(pageHeader, w, spec.captionFrame, spec.columns, spec.firstCaptionLabel,
                           spec.captionFont.value_or(captionFont()));

    Section &detail = layout.section(kDetail, h.detail);
    // Details at least 250 high start their boxes 20 down. Box height is capped at 210 and kept 7
    // clear of the bottom. For example, a detail height of 240 gives top 0 and height
    // min(210,233)=210.
    const int boxTop = h.detail >= 250 ? 20 : 0;
    detailBoxes(detail, spec.columns, spec.boxes, boxTop, std::min(210, h.detail - boxTop - 7));
    rowRule(detail, spec.rowRule, w);

    layout.section(kPageFooter, h.pageFooter);

    Section &footer = layout.section(kReportFooter, h.reportFooter);
    // Continues the Shape numbering returned by captionRow.
    if (spec.footerRule)
        footer.rule(shapeName(shape), 0, 30, w);
    if (spec.closingBalance)
        footer.label(QStringLiteral("Label7"), QStringLiteral("Closing Balance = 0.00"), w / 2, 120, w - w / 2, 270)
            .right()
            .withFont(arial(9.75, true))
            .color(*spec.closingBalance);
    return layout;
}

Layout documentLines(const DocumentSpec &spec)
{
    Layout layout(spec.name, spec.caption, spec.width, spec.margins);
    const int w = spec.width;
    const Heights &h = spec.heights;

    Section &header = layout.section(kReportHeader, h.reportHeader);
    businessHeader(header, w);
    titleLabel(header, QStringLiteral("Label1"), spec.title, w, spec.titleTop, times(), spec.titleWidth);

    Section &pageHeader = layout.section(kPageHeader, h.pageHeader);
    const FontSpec captions = spec.captionFont.value_or(captionFont());
    int shape = captionRow(pageHeader, w, spec.captionFrame, spec.columns, spec.firstCaptionLabel, captions);

    Section &detail = layout.section(kDetail, h.detail);
    detailBoxes(detail, spec.columns, spec.boxes, spec.boxTop, 220);
    rowRule(detail, spec.rowRule, w);

    layout.section(kPageFooter, h.pageFooter);

    Section &footer = layout.section(kReportFooter, h.reportFooter);
    // One footer rule is always drawn at 30; doubleRule adds a second at 75. Both continue the
    // Shape numbering.
    footer.rule(shapeName(shape), 0, 30, w);
    if (spec.doubleRule)
        footer.rule(shapeName(shape), 0, 75, w);
    // The total caption and the sum share one font, which falls back to the caption font.
    const FontSpec totalFont = spec.totalFont.value_or(captions);
    footer.label(spec.totalLabel, spec.totalCaption, spec.totalCaptionLeft, 160, spec.totalCaptionWidth, 255)
        .withFont(totalFont);
    // A right-aligned Sum of totalColumn, on the same row as the total caption.
    footer.sum(QStringLiteral("Function1"), spec.totalColumn, spec.totalLeft, 160, spec.totalWidth, 255)
        .right()
        .fmt(spec.totalFormat)
        .withFont(totalFont);
    return layout;
}

int formFields(Section &section, const std::vector<FormColumn> &columns, const std::vector<FormField> &fields,
               const FormStyle &style)
{
    int n = style.firstCaptionLabel;
    const FontSpec font = style.captionFont.value_or(captionFont());
    for (const FormField &f : fields) {
        const FormColumn &c = columns.at(size_t(f.column));
        // Caption labels are numbered from style.firstCaptionLabel upwards, one per field.
        Control &caption = section.label(QStringLiteral("Label%1").arg(n++), f.caption, c.captionLeft, f.top,
                                         c.captionWidth, f.height);
        caption.withFont(font).color(style.captionColor);
        if (style.captionsRight)
            caption.right();
        // A width of 0 means the column's value width.
        const int width = f.width ? f.width : c.valueWidth;
        // With valueLabel, the value is a label showing its design caption. Otherwise it is a text
        // box bound to field and member. Both kinds then get the field's alignment and optional
        // font.
        Control &value = f.valueLabel ? section.label(f.box, f.design, c.valueLeft, f.top, width, f.height)
                                      : section.text(f.box, c.valueLeft, f.top, width, f.height)
                                            .field(f.field)
                                            .member(f.member)
                                            .fmt(f.format);
        value.align = f.align;
        if (f.font)
            value.withFont(*f.font);
    }
    // Returns the next free label number so that a later call can continue the numbering.
    return n;
}

} // namespace reports::layouts
