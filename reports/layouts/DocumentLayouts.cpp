// Layouts that print one document: the purchase card, the lease particulars
// sheet and the authority letter.

#include "reports/layouts/Catalogue.h"

#include <QImage>

// The pictures of printed forms live in the library's resources.
static QImage formPicture(const QString &name)
{
    Q_INIT_RESOURCE(forms);
    return QImage(QStringLiteral(":/reports/forms/") + name);
}

namespace reports::layouts {

namespace {

Layout rptPurch()
{
    Layout layout(QStringLiteral("rptPurch"), QStringLiteral("Purchase Report"), 9210, Margins{1400, 400, 200, 500});
    const int w = layout.width;
    const FontSpec caption9 = arial(9, true);

    Section &header = layout.section(kReportHeader, 2820);
    businessHeader(header, w);
    titleLabel(header, QStringLiteral("Label1"), QStringLiteral("PURCHASE REPORT"), w, 1260);
    header.label(QStringLiteral("Label2"), QStringLiteral("SUPPLIER:"), 0, 1750, 1500, 240).withFont(caption9);
    header.label(QStringLiteral("Label7"), QStringLiteral("Label7"), 0, 2010, 4965, 510).withFont(times());
    header.label(QStringLiteral("Label3"), QStringLiteral("Card No:"), 5900, 1750, 1100, 240).withFont(caption9);
    header.label(QStringLiteral("Label14"), QStringLiteral("Label14"), 7050, 1750, 2100, 240).withFont(arial(9));
    header.label(QStringLiteral("Label4"), QStringLiteral("Date:"), 5900, 2050, 1100, 240).withFont(caption9);
    header.label(QStringLiteral("Label15"), QStringLiteral("Label15"), 7050, 2050, 2100, 240).withFont(arial(9));

    struct Column
    {
        const char *caption;
        int left, width;
        bool right;
    };
    const Column columns[] = {{"S.No", 60, 600, false},   {"Code", 700, 900, false},
                              {"Item Name", 1650, 3600, false}, {"TP", 5300, 1200, true},
                              {"Qty", 6550, 800, true},   {"Net", 7400, 1750, true}};

    Section &pageHeader = layout.section(kPageHeader, 411);
    pageHeader.rule(QStringLiteral("Shape1"), 0, 0, w);
    int n = 8;
    for (const Column &c : columns) {
        Control &label = pageHeader.label(QStringLiteral("Label%1").arg(n++), QString::fromLatin1(c.caption), c.left,
                                          100, c.width, 240);
        label.withFont(caption9);
        if (c.right)
            label.right();
    }
    pageHeader.rule(QStringLiteral("Shape2"), 0, 390, w);

    Section &detail = layout.section(kDetail, 288);
    const auto box = [&](const QString &name, const Column &c, const QString &field) -> Control & {
        Control &t = detail.text(name, c.left, 40, c.width, 220).field(field);
        if (c.right)
            t.right();
        return t;
    };
    box(QStringLiteral("Text1"), columns[0], QStringLiteral("SNO"));
    box(QStringLiteral("Text2"), columns[1], QStringLiteral("pid"));
    box(QStringLiteral("Text3"), columns[2], QStringLiteral("pName"));
    box(QStringLiteral("Text4"), columns[3], QStringLiteral("Cost")).fmt(QStringLiteral("0.00"));
    box(QStringLiteral("Text5"), columns[4], QStringLiteral("qty"));
    box(QStringLiteral("Text9"), columns[5], QStringLiteral("Net")).fmt(QStringLiteral("#,##0.00")).withFont(captionFont());
    detail.line(QStringLiteral("Line1"), 0, 278, w);

    layout.section(kPageFooter, 0);

    Section &footer = layout.section(kReportFooter, 477);
    footer.rule(QStringLiteral("Shape3"), 0, 30, w);
    footer.rule(QStringLiteral("Shape4"), 0, 75, w);
    footer.label(QStringLiteral("Label20"), QStringLiteral("T O T A L :"), 3600, 160, 1500, 255).withFont(caption9);
    footer.sum(QStringLiteral("Function1"), QStringLiteral("Net"), 6400, 160, 2750, 255)
        .right()
        .fmt(QStringLiteral("#,##0.00"))
        .withFont(caption9);
    return layout;
}

// One lease with its customer, both guarantors, unit and terms, in four blocks.
Layout rptLeaseInfo()
{
    Layout layout(QStringLiteral("rptLeaseInfo"), QStringLiteral("Lead Details"), 9000, Margins{1440, 1440, 1440, 1440});
    const int w = layout.width;

    Section &header = layout.section(kReportHeader, 1935);
    businessHeader(header, w);
    titleLabel(header, QStringLiteral("Label1"), QStringLiteral("Lease Details"), w, 1440, captionFont());
    layout.section(kPageHeader, 0);

    Section &detail = layout.section(kDetail, 9015);
    const QColor customerColour(0, 0, 192), guarantorColour(0, 64, 0), termsColour(192, 64, 0);
    int labelNo = 2;
    const auto heading = [&](const QString &caption, int left, int top) {
        detail.label(QStringLiteral("Label%1").arg(labelNo++), caption, left, top, 2500, 255).withFont(arial(9, true));
    };
    heading(QStringLiteral("Customer Details:"), 36, 0);
    heading(QStringLiteral("Guarantor Details:"), 4500, 0);
    detail.line(QStringLiteral("Line1"), 0, 300, w);
    heading(QStringLiteral("Product Details:"), 36, 4896);
    heading(QStringLiteral("Lease Details:"), 4500, 4896);
    detail.line(QStringLiteral("Line2"), 0, 5256, w);

    struct Box
    {
        bool right; // the right column
        int top;
        const char *caption;
        const char *column;
        QColor colour;
    };
    const Box boxes[] = {
        {false, 468, "Customer Name:", "CName", customerColour},  {false, 828, "Father Name:", "CFname", customerColour},
        {false, 1188, "CNIC:", "CCNIC", customerColour},          {false, 1512, "Contact #:", "CCONTACT", customerColour},
        {false, 1872, "Age:", "age", customerColour},             {false, 2232, "Gender:", "gender", customerColour},
        {false, 2628, "Address::", "CAddress", customerColour},   {true, 504, "Guarantor Name:", "GName", guarantorColour},
        {true, 864, "Father Name:", "GFName", guarantorColour},   {true, 1188, "CNIC:", "GCNIC", guarantorColour},
        {true, 1584, "Contact #", "GContact", guarantorColour},   {true, 1944, "Address:", "GAddress", guarantorColour},
        {false, 5400, "Product ID.:", "PDID", termsColour},       {false, 5760, "Product Name:", "PName", termsColour},
        {false, 6120, "Company:", "CmpName", termsColour},        {false, 6480, "Model:", "ModelNo", termsColour},
        {false, 6840, "CC :", "CC", termsColour},                 {false, 7128, "Engine No.", "EngineNo", termsColour},
        {false, 7452, "Chassis No.", "ChassisNo", termsColour},   {false, 7812, "Color:", "MColor", termsColour},
        {true, 5400, "Lease ID:", "LID", termsColour},            {true, 5760, "Lease Title:", "LName", termsColour},
        {true, 6048, "Date::", "LDate", termsColour},             {true, 6408, "Inst. Date:", "startdate", termsColour},
        {true, 6732, "Total Amount:", "TAmount", termsColour},    {true, 7092, "Down Payments:", "Dpayment", termsColour},
        {true, 7416, "Installment:", "Installment", termsColour}, {true, 7740, "Schedule", "MSchedule", termsColour},
        {true, 2700, "Guarantor Name:", "G2Name", guarantorColour}, {true, 3060, "Father Name:", "G2FName", guarantorColour},
        {true, 3384, "CNIC:", "G2CNIC", guarantorColour},         {true, 3780, "Contact #", "G2Contact", guarantorColour},
        {true, 4140, "Address:", "G2Address", guarantorColour},
    };
    int textNo = 1;
    for (const Box &b : boxes) {
        const int captionLeft = b.right ? 4500 : 36;
        const int valueLeft = b.right ? 6192 : 1764;
        detail.label(QStringLiteral("Label%1").arg(labelNo++), QString::fromUtf8(b.caption), captionLeft, b.top,
                     1545, 255)
            .right()
            .withFont(captionFont())
            .color(b.colour);
        Control &box = detail.text(QStringLiteral("Text%1").arg(textNo), valueLeft, b.top,
                                   (b.right ? w : 4400) - valueLeft, 255)
                           .field(QString::fromLatin1(b.column));
        if (textNo == 23 || textNo == 24)
            box.fmt(QStringLiteral("dd MMMM yyyy"));
        ++textNo;
    }
    detail.label(QStringLiteral("Label%1").arg(labelNo++), QStringLiteral("Manager"), 6120, 8520, 2880, 255)
        .center()
        .withFont(captionFont());
    detail.line(QStringLiteral("Line3"), 6120, 8820, 2880);

    layout.section(kPageFooter, 360);
    layout.section(kReportFooter, 360);
    return layout;
}

// The authority letter: the picture of the printed form with the lease's
// particulars over its blanks. No business header; the form carries its own.
Layout rptauthority()
{
    Layout layout(QStringLiteral("rptauthority"), QStringLiteral("Authority Letter"), 10410,
                  Margins{300, 200, 200, 500});
    layout.section(kReportHeader, 0);
    layout.section(kPageHeader, 30);

    Section &detail = layout.section(kDetail, 18300);
    detail.image(QStringLiteral("Image1"), 180, 36, 10230, 13980).image =
        formPicture(QStringLiteral("authority-letter.png"));
    const FontSpec narrow{.family = QStringLiteral("Arial Narrow"), .size = 9.75};
    const FontSpec narrowBold{.family = QStringLiteral("Arial Narrow"), .size = 9.75, .bold = true};
    const FontSpec plain = arial(9.75);
    const auto box = [&](int n, int left, int top, int width, const char *column, const FontSpec &font) -> Control & {
        return detail.text(QStringLiteral("Text%1").arg(n), left, top, width, 255)
            .field(QString::fromLatin1(column))
            .withFont(font);
    };
    box(1, 8460, 1728, 1728, "LDate", narrow).center().fmt(QStringLiteral("dd MMM yyyy"));
    box(2, 2124, 3852, 5175, "CmpName", narrowBold).center();
    box(3, 5652, 4608, 3210, "EngineNo", narrowBold).center();
    box(4, 540, 4644, 2670, "ChassisNo", narrowBold).center();
    box(5, 648, 6336, 3210, "CName", narrowBold).center();
    box(6, 6912, 7164, 2700, "CFname", narrowBold).center();
    box(7, 2844, 7164, 2655, "Installment", narrowBold).center();
    box(8, 2592, 10260, 1755, "GName", plain).right();
    box(9, 396, 10260, 1620, "GFName", plain).right();
    box(10, 1548, 10728, 2265, "GCNIC", plain);
    box(11, 540, 11232, 3570, "GAddress", plain).right().grows().height = 540;
    box(12, 1224, 12204, 2910, "GContact", plain).right();
    box(13, 324, 684, 1875, "LName", narrow).center();
    detail.label(QStringLiteral("Label1"), QString(), 1620, 8820, 3855, 360).center().withFont(arial(12, true));

    layout.section(kPageFooter, 3);
    layout.section(kReportFooter, 0);
    return layout;
}

} // namespace

void addDocumentLayouts(std::vector<Layout> &out)
{
    out.push_back(rptPurch());
    out.push_back(rptLeaseInfo());
    out.push_back(rptauthority());
}

} // namespace reports::layouts
