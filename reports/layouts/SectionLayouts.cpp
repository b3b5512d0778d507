// Lists printed from the report section (stock, defaulters, sale details)
// and the lists that no window opens yet (fixed assets, stock position).

#include "reports/layouts/Catalogue.h"

namespace reports::layouts {

namespace {

// One caption of a caption row: its text, left, width and whether the text is right-aligned.
struct Caption
{
    QString text;
    int left, width;
    bool right = false;
};

// One detail box: the control name, its position, the bound column, its alignment and a display
// format, which is empty by default.
struct Field
{
    QString name;
    int left, width;
    QString column;
    bool right = false;
    QString format = {};
};

// A caption row at `top` of the section, labels Label<first> upwards.
void captionRow(Section &section, const std::vector<Caption> &captions, int top, int first,
                const FontSpec &font = captionFont())
{
    // first is a copy, so counting it up names the labels in list order: rptStockRep's four
    // captions, starting from 8, become Label8 to Label11.
    for (const Caption &c : captions) {
        // Labels are 240 high and take the font given, which is the caption font unless a row
        // passes another.
        Control &label = section.label(QStringLiteral("Label%1").arg(first++), c.text, c.left, top, c.width, 240);
        label.withFont(font);
        if (c.right)
            label.right();
    }
}

// Detail boxes in binding order at `top`.
void detailRow(Section &detail, const std::vector<Field> &fields, int top)
{
    // Boxes are 210 high and appended in list order, so the last Field becomes
    // detail.controls.back(), which rptSaleDet relies on.
    for (const Field &f : fields) {
        Control &box = detail.text(f.name, f.left, top, f.width, 210).field(f.column).fmt(f.format);
        if (f.right)
            box.right();
    }
}

// Stock list: one row per company, product and godown with its quantity, and a footer that counts
// the rows.
Layout rptStockRep()
{
    const int w = 9036;
    Layout layout(QStringLiteral("rptStockRep"), QStringLiteral("Stock Report"), w, Margins{800, 800, 1440, 1440});
    Section &header = layout.section(kReportHeader, 1710);
    businessHeader(header, w);
    titleLabel(header, QStringLiteral("Label1"), QStringLiteral("STOCK LIST"), w, 1300);
    // The date label ends at the right edge: it starts at 9036 - 3200 = 5836 and is right-aligned.
    header.label(QStringLiteral("Label2"), QStringLiteral("Date: %D"), w - 3200, 1330, 3200, 240).right();

    // Label7 names the selection on every page.
    Section &pageHeader = layout.section(kPageHeader, 765);
    // Label7 is empty in the layout, 5500 wide on the left; the page number beside it starts at
    // 9036 - 3000 = 6036.
    pageHeader.label(QStringLiteral("Label7"), QString(), 0, 0, 5500, 255).withFont(captionFont());
    pageHeader.label(QStringLiteral("Label3"), QStringLiteral("Page #:  %p of %P"), w - 3000, 0, 3000, 240).right();
    // The frame spans 375 to 705, and the captions, 240 high at 430, sit inside it.
    pageHeader.frame(QStringLiteral("Shape1"), 0, 375, w, 330);
    // Each caption covers a code box and a name box below it: Company, from 60 to 2460, spans
    // Text1 (60 to 560) and Text2 (600 to 2460).
    captionRow(pageHeader,
               {{QStringLiteral("Compny"), 60, 2400}, {QStringLiteral("Product"), 2560, 3000},
                {QStringLiteral("Godown"), 5660, 2200}, {QStringLiteral("Quantity"), 7960, 1000, true}},
               430, 8);

    Section &detail = layout.section(kDetail, 255);
    detailRow(detail,
              {{QStringLiteral("Text1"), 60, 500, QStringLiteral("CmpID")},
               {QStringLiteral("Text2"), 600, 1860, QStringLiteral("Company")},
               {QStringLiteral("Text3"), 2560, 2100, QStringLiteral("PName")},
               {QStringLiteral("Text4"), 4700, 860, QStringLiteral("CC")},
               {QStringLiteral("Text5"), 5660, 500, QStringLiteral("GDID")},
               {QStringLiteral("Text6"), 6200, 1700, QStringLiteral("GDName")},
               {QStringLiteral("Text7"), 7960, 1000, QStringLiteral("Qty"), true}},
              20);
    // The line sits 10 above the bottom of the 255-high row.
    detail.line(QStringLiteral("Line1"), 0, 245, w);
    holdCodes(detail, {"Text1", "Text5"}); // CmpID, GDID

    // The page footer has height 0 and holds nothing.
    layout.section(kPageFooter, 0);
    Section &footer = layout.section(kReportFooter, 225);
    footer.label(QStringLiteral("Label20"), QStringLiteral("TOTAL:"), 60, 0, 900, 225).withFont(captionFont());
    // Function1 counts the rows rather than summing a column, and prints next to TOTAL:.
    footer.rowCount(QStringLiteral("Function1"), 1000, 0, 900, 225).withFont(captionFont());
    return layout;
}

// Defaulters list: customer, lease, month and the installment, received and balance amounts, with
// two totals.
Layout rptDefaulter()
{
    const int w = 8928;
    Layout layout(QStringLiteral("rptDefaulter"), QStringLiteral("Defaulters List"), w, Margins{1440, 1440, 1440, 1440});
    Section &header = layout.section(kReportHeader, 2010);
    businessHeader(header, w);
    titleLabel(header, QStringLiteral("Label1"), QStringLiteral("DEFAULTERS LIST"), w, 1300);
    // The date prints under the title, left-aligned, in the caption font.
    header.label(QStringLiteral("Label2"), QStringLiteral("As on Date : %D"), 0, 1700, 4500, 240).withFont(captionFont());

    Section &pageHeader = layout.section(kPageHeader, 396);
    // The frame runs from 20 to 370; the captions at 80 are Label3 to Label9.
    pageHeader.frame(QStringLiteral("Shape1"), 0, 20, w, 350);
    // The month prints with its year ("September-2026"); the amounts take
    // no more room than their captions.
    captionRow(pageHeader,
               {{QStringLiteral("CID"), 60, 500}, {QStringLiteral("Name"), 610, 1700},
                {QStringLiteral("Lease Name"), 2360, 2360}, {QStringLiteral("Month"), 4770, 1300},
                {QStringLiteral("Installment"), 6120, 900, true}, {QStringLiteral("Received"), 7070, 780, true},
                {QStringLiteral("Balance"), 7900, 970, true}},
               80, 3);

    const QString money = QStringLiteral("#,##0.00");
    Section &detail = layout.section(kDetail, 324);
    // Text2 is bound first and prints in the leftmost CID column; the list, not the names, sets
    // the control order. Received uses "0.00" without separators, while the other two amounts use
    // money.
    detailRow(detail,
              {{QStringLiteral("Text2"), 60, 500, QStringLiteral("CID")},
               {QStringLiteral("Text1"), 610, 1700, QStringLiteral("Name")},
               {QStringLiteral("Text3"), 2360, 2360, QStringLiteral("LName")},
               {QStringLiteral("Text4"), 4770, 1300, QStringLiteral("MonthName")},
               {QStringLiteral("Text5"), 6120, 900, QStringLiteral("Installment"), true, money},
               {QStringLiteral("Text6"), 7070, 780, QStringLiteral("Received"), true, QStringLiteral("0.00")},
               {QStringLiteral("Text7"), 7900, 970, QStringLiteral("Balance"), true, money}},
              40);
    detail.line(QStringLiteral("Line1"), 0, 310, w).style(LineStyle::DashDot);
    holdCodes(detail, {"Text2"}); // CID

    layout.section(kPageFooter, 0);
    Section &footer = layout.section(kReportFooter, 399);
    footer.rule(QStringLiteral("Shape2"), 0, 20, w);
    footer.label(QStringLiteral("Label20"), QStringLiteral("Total Balance"), 2360, 100, 1700, 240).withFont(captionFont());
    // Each sum starts left of its column but ends where the column ends: 5520 + 1500 = 7020 = 6120
    // + 900 for Installment, and 7270 + 1600 = 8870 = 7900 + 970 for Balance, so the totals get
    // more room than the detail values.
    footer.sum(QStringLiteral("Function1"), QStringLiteral("Installment"), 5520, 100, 1500, 240)
        .right()
        .fmt(money)
        .withFont(captionFont());
    footer.sum(QStringLiteral("Function2"), QStringLiteral("Balance"), 7270, 100, 1600, 240)
        .right()
        .fmt(money)
        .withFont(captionFont());
    return layout;
}

// Always bold, because arial is called with true; only the family is swapped, and the size is
// kept.
FontSpec arialNarrow(double size)
{
    FontSpec f = arial(size, true);
    f.family = QStringLiteral("Arial Narrow");
    return f;
}

Layout rptSaleDet()
{
    const int w = 9825;
    Layout layout(QStringLiteral("rptSaleDet"), QStringLiteral("Invoice Details"), w, Margins{1400, 100, 700, 700});
    Section &header = layout.section(kReportHeader, 2556);
    businessHeader(header, w);
    titleLabel(header, QStringLiteral("Label1"), QStringLiteral("Sale Details"), w, 1300, captionFont());
    header.label(QStringLiteral("Label2"), QStringLiteral("Reporting Date : %D"), w - 5000, 1700, 5000, 240).right();
    // Label7 spans the whole width at 2000 and carries its own name as text in the layout.
    header.label(QStringLiteral("Label7"), QStringLiteral("Label7"), 0, 2000, w, 255).withFont(captionFont());
    header.rule(QStringLiteral("Shape1"), 0, 2480, w, 30);

    Section &pageHeader = layout.section(kPageHeader, 285);
    pageHeader.frame(QStringLiteral("Shape2"), 0, 0, w, 280, true);
    // The first and last captions clear the frame's rounded corners. Names
    // (a dealer's with its trade name) and addresses take the room that the
    // short codes and numbers leave.
    captionRow(pageHeader,
               {{QStringLiteral("Date"), 90, 740}, {QStringLiteral("Name"), 880, 1810},
                {QStringLiteral("Address"), 2740, 2590}, {QStringLiteral("Product Details"), 5380, 1660},
                {QStringLiteral("CC"), 7090, 330}, {QStringLiteral("Model"), 7470, 500},
                {QStringLiteral("Engin #"), 8020, 980}, {QStringLiteral("Amount"), 9055, 680, true}},
               20, 8);

    Section &detail = layout.section(kDetail, 252);
    // The fields are not listed from left to right; only Text8, the amount, must stay last,
    // because the next statement styles the last control.
    detailRow(detail,
              {{QStringLiteral("Text1"), 90, 740, QStringLiteral("Dat"), false, QStringLiteral("dd. M. yy")},
               {QStringLiteral("Text3"), 5380, 1660, QStringLiteral("PName")},
               {QStringLiteral("Text5"), 7090, 330, QStringLiteral("CC")},
               {QStringLiteral("Text6"), 7470, 500, QStringLiteral("ModelNo")},
               {QStringLiteral("Text7"), 8020, 980, QStringLiteral("EngineNo")},
               {QStringLiteral("Text4"), 880, 1810, QStringLiteral("Name")},
               {QStringLiteral("Text2"), 2740, 2590, QStringLiteral("Address")},
               {QStringLiteral("Text8"), 9055, 680, QStringLiteral("Sale"), true}},
              20);
    // Gives the amount box bold Arial Narrow 9; it is the last control because Text8 ends the list
    // above.
    detail.controls.back().withFont(arialNarrow(9));
    detail.line(QStringLiteral("Line1"), 0, 245, w);
    // The model and engine numbers print whole in their narrow columns.
    holdCodes(detail, {"Text6", "Text7"});

    layout.section(kPageFooter, 0);
    Section &footer = layout.section(kReportFooter, 291);
    // The total ends where the amount column ends.
    footer.label(QStringLiteral("Label20"), QStringLiteral("Total:"), 7090, 20, 1000, 240).withFont(captionFont());
    // 8135 + 1600 = 9735, which equals 9055 + 680, so the total gets a 1600 box against the row's
    // 680.
    footer.sum(QStringLiteral("Function1"), QStringLiteral("Sale"), 8135, 20, 1600, 250)
        .right()
        .fmt(QStringLiteral("#,##0.00"))
        .withFont(arialNarrow(9.75));
    return layout;
}

// Fixed assets list: serial number, name and details, quantity, unit and total cost, with a row
// count and the total cost in the footer.
Layout rptFixAss()
{
    const int w = 9000;
    Layout layout(QStringLiteral("rptFixAss"), QStringLiteral("Fixed Assets"), w, Margins{1440, 600, 600, 600});
    Section &header = layout.section(kReportHeader, 1800);
    businessHeader(header, w);
    titleLabel(header, QStringLiteral("Label1"), QStringLiteral("FIXED ASSETTS"), w, 1350);

    Section &pageHeader = layout.section(kPageHeader, 615);
    // The date and the page number sit in the page header here, so both repeat on every page.
    pageHeader.label(QStringLiteral("Label2"), QStringLiteral("Date: %D"), 0, 0, 4500, 240);
    pageHeader.label(QStringLiteral("Label3"), QStringLiteral("Page #:  %p of %P"), w - 3000, 0, 3000, 240).right();
    pageHeader.frame(QStringLiteral("Shape1"), 0, 260, w, 330);
    // The single caption Name and Details, from 700 to 4600, spans two boxes: Name from 700 to
    // 2500 and Details from 2550 to 4600.
    captionRow(pageHeader,
               {{QStringLiteral("S.No."), 60, 600}, {QStringLiteral("Name and Details"), 700, 3900},
                {QStringLiteral("Quantity"), 4650, 1200, true}, {QStringLiteral("Unit Cost"), 5900, 1400, true},
                {QStringLiteral("Total Cost"), 7350, 1600, true}},
               310, 4);

    Section &detail = layout.section(kDetail, 225);
    detailRow(detail,
              {{QStringLiteral("Text1"), 60, 600, QStringLiteral("SNo")},
               {QStringLiteral("Text2"), 700, 1800, QStringLiteral("Name")},
               {QStringLiteral("Text3"), 2550, 2050, QStringLiteral("Details")},
               {QStringLiteral("Text4"), 4650, 1200, QStringLiteral("Qty"), true, QStringLiteral("0")},
               {QStringLiteral("Text5"), 5900, 1400, QStringLiteral("Cost"), true, QStringLiteral("0.00")},
               {QStringLiteral("Text6"), 7350, 1600, QStringLiteral("Total"), true, QStringLiteral("#,##0.00")}},
              10);
    holdCodes(detail, {"Text1"}); // SNo

    layout.section(kPageFooter, 0);
    Section &footer = layout.section(kReportFooter, 435);
    footer.rule(QStringLiteral("Shape2"), 0, 30, w);
    footer.label(QStringLiteral("Label20"), QStringLiteral("TOTAL:"), 60, 100, 900, 240).withFont(captionFont());
    footer.rowCount(QStringLiteral("Function1"), 1000, 100, 900, 240).withFont(captionFont());
    // The total cost sum ends at 6950 + 2000 = 8950, which is the Total Cost column's right end,
    // 7350 + 1600.
    footer.sum(QStringLiteral("Function2"), QStringLiteral("Total"), 6950, 100, 2000, 240)
        .right()
        .fmt(QStringLiteral("#,##0.00"))
        .withFont(captionFont());
    return layout;
}

// Stock movements line by line, with stock in, stock out and a balance; the report footer, 360
// high, holds no control.
Layout rptStockPosition()
{
    const int w = 8748;
    Layout layout(QStringLiteral("rptStockPosition"), QStringLiteral("Stock Position"), w,
                  Margins{1440, 1440, 1440, 1440});
    Section &header = layout.section(kReportHeader, 2163);
    businessHeader(header, w);
    titleLabel(header, QStringLiteral("Label3"), QStringLiteral("Stock Position"), w, 1250);
    // Label1 and Label2 carry their own names as text, 4300 wide on the left; the reporting date
    // takes the right 4300 at 1880.
    header.label(QStringLiteral("Label1"), QStringLiteral("Label1"), 0, 1620, 4300, 240).withFont(captionFont());
    header.label(QStringLiteral("Label2"), QStringLiteral("Label2"), 0, 1880, 4300, 240).withFont(captionFont());
    header.label(QStringLiteral("Label4"), QStringLiteral("Reporting Date: %D"), w - 4300, 1880, 4300, 240).right();

    Section &pageHeader = layout.section(kPageHeader, 402);
    pageHeader.frame(QStringLiteral("Shape1"), 0, 20, w, 360);
    // Eight captions at 80, inside the frame from 20 to 380, named Label5 to Label12.
    captionRow(pageHeader,
               {{QStringLiteral("S.No"), 40, 460}, {QStringLiteral("Date"), 560, 960},
                {QStringLiteral("Details"), 1580, 2260}, {QStringLiteral("Ref. No"), 3900, 900, true},
                {QStringLiteral("Type"), 4870, 850}, {QStringLiteral("Stock In"), 5780, 950, true},
                {QStringLiteral("Stock Out"), 6790, 910, true}, {QStringLiteral("Balance"), 7760, 960, true}},
               80, 5);

    Section &detail = layout.section(kDetail, 255);
    detailRow(detail,
              {{QStringLiteral("Text1"), 40, 460, QStringLiteral("SNo")},
               {QStringLiteral("Text2"), 560, 960, QStringLiteral("Dat")},
               {QStringLiteral("Text3"), 1580, 2260, QStringLiteral("Details")},
               {QStringLiteral("Text4"), 3900, 900, QStringLiteral("RefNo"), true},
               {QStringLiteral("Text5"), 4870, 850, QStringLiteral("Typ")},
               {QStringLiteral("Text6"), 5780, 950, QStringLiteral("StockIn"), true},
               {QStringLiteral("Text7"), 6790, 910, QStringLiteral("StockOut"), true},
               {QStringLiteral("Text8"), 7760, 960, QStringLiteral("Balance"), true}},
              20);
    holdCodes(detail, {"Text1", "Text4"}); // SNo, RefNo

    layout.section(kPageFooter, 0);
    layout.section(kReportFooter, 360);
    return layout;
}

} // namespace

// Appends one fresh layout per list and leaves the existing entries of out in place.
void addSectionLayouts(std::vector<Layout> &out)
{
    out.push_back(rptStockRep());
    out.push_back(rptDefaulter());
    out.push_back(rptSaleDet());
    out.push_back(rptFixAss());
    out.push_back(rptStockPosition());
}

} // namespace reports::layouts
