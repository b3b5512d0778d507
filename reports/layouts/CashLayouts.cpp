// The expense report and the cash transactions of a period. Their header
// labels (the criteria, the opening and closing cash) are set by the window
// that prints them.

#include "reports/layouts/Catalogue.h"
#include "reports/layouts/Families.h"

namespace reports::layouts {

namespace {

FontSpec arialBlack(double size)
{
    // Keeps Arial's size and bold setting and replaces only the family.
    FontSpec f = arial(size, true);
    f.family = QStringLiteral("Arial Black");
    return f;
}

Layout rptExp()
{
    // The second and third strings become the layout's name and caption; widths and positions are
    // in twips.
    Layout layout(QStringLiteral("rptExp"), QStringLiteral("Expense Report"), 9720, Margins{1400, 600, 1440, 1440});
    const int w = layout.width;

    Section &header = layout.section(kReportHeader, 2685);
    businessHeader(header, w);
    titleLabel(header, QStringLiteral("Label4"), QStringLiteral("Expense Report"), w, 1300);
    // Right-aligned and ending at the report's right edge: w - 4000 is 5720 for a width of 9720.
    header.label(QStringLiteral("Label5"), QStringLiteral("Reporting Date :    %D"), w - 4000, 1760, 4000, 240).right();
    const FontSpec criteria = arial(9, true);
    // Label1, Label2 and Label3 are left empty here; the window that prints the report sets their
    // captions.
    header.label(QStringLiteral("Label1"), QString(), 0, 1760, 5400, 240).withFont(criteria);
    header.label(QStringLiteral("Label2"), QString(), 0, 2040, 5400, 240).withFont(criteria);
    header.label(QStringLiteral("Label3"), QString(), w - 4000, 2040, 4000, 240).withFont(criteria).right();
    // A blue rule 30 high across the full width, just below the criteria.
    header.rule(QStringLiteral("Shape1"), 0, 2500, w, 30).edge(QColor(0, 0, 255));

    // Spans: SNO 60–660, Date 780–1880, Head 1950–2550, Name 2620–4420, Details 4500–8000, Amount
    // 8080–9660, all inside the width of 9720. The same list builds the caption row and places the
    // detail boxes, whose second value is an index into it.
    const std::vector<Column> columns = {{QStringLiteral("SNO"), 60, 600, true},
                                         {QStringLiteral("Date"), 780, 1100},
                                         {QStringLiteral("Head"), 1950, 600},
                                         {QStringLiteral("Name"), 2620, 1800},
                                         {QStringLiteral("Details"), 4500, 3500},
                                         {QStringLiteral("Amount"), 8080, 1580, true}};
    Section &pageHeader = layout.section(kPageHeader, 291);
    captionRow(pageHeader, w, CaptionFrame::RoundedFrame, columns, 21, captionFont());

    Section &detail = layout.section(kDetail, 255);
    // The order of the boxes is the order in which the detail's controls are declared.
    detailBoxes(detail, columns,
                {{QStringLiteral("Text1"), 0, QStringLiteral("Sno"), {}, true},
                 {QStringLiteral("Text2"), 1, QStringLiteral("EDate")},
                 {QStringLiteral("Text3"), 2, QStringLiteral("ExId")},
                 {QStringLiteral("Text4"), 3, QStringLiteral("ExName")},
                 {QStringLiteral("Text5"), 4, QStringLiteral("Detail"), {}, false, {}, true},
                 {QStringLiteral("Text6"), 5, QStringLiteral("Amount"), {}, true, captionFont()}},
                20, 210);
    rowRule(detail, RowRule::Line, w);
    // holdCodes throws unless the names exist, so it runs after detailBoxes has made Text1 and
    // Text3.
    holdCodes(detail, {"Text1", "Text3"}); // Sno, ExId

    // A page footer of height 0 takes no room on the page.
    layout.section(kPageFooter, 0);

    Section &footer = layout.section(kReportFooter, 285);
    // Left 7080 plus width 2580 ends at 9660, the right edge of the Amount column, so the
    // right-aligned total lines up with the amounts above it.
    footer.sum(QStringLiteral("Function2"), QStringLiteral("Amount"), 7080, 30, 2580, 240)
        .right()
        .fmt(QStringLiteral("#,##0"))
        .withFont(captionFont());
    return layout;
}

Layout rptCashTransaction()
{
    Layout layout(QStringLiteral("rptCashTransaction"), QStringLiteral("Cash Transaction"), 9756,
                  Margins{500, 500, 1440, 1440});
    const int w = layout.width;

    Section &header = layout.section(kReportHeader, 2595);
    businessHeader(header, w);
    // Keeps the four labels of the business header but empties their captions; find() is
    // dereferenced without a check, so businessHeader must have made them first.
    for (const char *name : {"Lbcomp", "Lbadd1", "Lbadd2", "LbTel"})
        header.find(QString::fromLatin1(name))->caption.clear();
    // The picture fills the top-left corner, where the business header would otherwise start.
    header.image(QStringLiteral("mono"), 0, 0, 1485, 1440);
    titleLabel(header, QStringLiteral("Label3"), QStringLiteral("Cash Transactions"), w, 1500, captionFont());
    header.label(QStringLiteral("Label5"), QStringLiteral("Reporting Date : %D"), w - 4000, 1900, 4000, 240).right();
    header.label(QStringLiteral("Label7"), QString(), 0, 2220, 5000, 255).withFont(captionFont());
    // Right-aligned at w - 4500, which is 5256, on the same row as Label7.
    header.label(QStringLiteral("Label1"), QString(), w - 4500, 2220, 4500, 270).withFont(arialBlack(9)).right();

    // Amount In spans 6750–8200 and Amount Out 8250–9700, both inside the width of 9756.
    const std::vector<Column> columns = {{QStringLiteral("Date"), 60, 1300},
                                         {QStringLiteral("Details"), 1450, 5200},
                                         {QStringLiteral("Amount In"), 6750, 1450, true},
                                         {QStringLiteral("Amount Out"), 8250, 1450, true}};
    Section &pageHeader = layout.section(kPageHeader, 285);
    captionRow(pageHeader, w, CaptionFrame::RoundedFrame, columns, 21, captionFont());

    Section &detail = layout.section(kDetail, 297);
    // One format string serves the detail amounts and both footer totals.
    const QString money = QStringLiteral("#,##0");
    detailBoxes(detail, columns,
                {{QStringLiteral("Text2"), 0, QStringLiteral("dat"), QStringLiteral("dd MMM yyyy")},
                 {QStringLiteral("Text3"), 1, QStringLiteral("Details"), {}, false, {}, true},
                 {QStringLiteral("Text5"), 2, QStringLiteral("AmtIn"), money, true},
                 {QStringLiteral("Text6"), 3, QStringLiteral("AmtOut"), money, true}},
                30, 225);
    rowRule(detail, RowRule::DottedLine, w);

    layout.section(kPageFooter, 0);

    Section &footer = layout.section(kReportFooter, 1218);
    footer.rule(QStringLiteral("Shape1"), 0, 30, w, 30);
    // Placed at the Date column's left edge, on the row of the two totals.
    footer.label(QStringLiteral("Label2"), QStringLiteral("TOTAL:"), 60, 150, 1300, 255).withFont(arial(9.75, true));
    const FontSpec totals = arial(9.75, true);
    // Given the left and width of the Amount In column, so the total sits under that column.
    footer.sum(QStringLiteral("Function1"), QStringLiteral("AmtIn"), 6750, 150, 1450, 255)
        .right()
        .fmt(money)
        .withFont(totals);
    footer.sum(QStringLiteral("Function2"), QStringLiteral("Amtout"), 8250, 150, 1450, 255)
        .right()
        .fmt(money)
        .withFont(totals);
    // Same left and width as Label1 in the header, lower down in the footer.
    footer.label(QStringLiteral("Label4"), QString(), w - 4500, 600, 4500, 270).withFont(arialBlack(9)).right();
    return layout;
}

} // namespace

void addCashLayouts(std::vector<Layout> &out)
{
    // Pushed in this order, which is the order these two reports take in the catalogue.
    out.push_back(rptExp());
    out.push_back(rptCashTransaction());
}

} // namespace reports::layouts
