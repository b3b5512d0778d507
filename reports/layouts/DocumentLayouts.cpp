// Layouts that print one document: the purchase card and the dealer invoice,
// declared on the document family (Families.h), and the general sale invoice,
// a one-page form of its own.

#include "reports/layouts/Catalogue.h"
#include "reports/layouts/Families.h"

namespace reports::layouts {

namespace {

Layout rptPurch()
{
    const FontSpec caption9 = arial(9, true);
    Layout layout = documentLines({.name = QStringLiteral("rptPurch"),
                                   .caption = QStringLiteral("Purchase Report"),
                                   .title = QStringLiteral("PURCHASE REPORT"),
                                   .width = 9210,
                                   .margins = Margins{1400, 400, 200, 500},
                                   .heights = {2820, 411, 288, 0, 477},
                                   .captionFont = caption9,
                                   .firstCaptionLabel = 8,
                                   .columns = {{QStringLiteral("S.No"), 60, 600},
                                               {QStringLiteral("Code"), 700, 900},
                                               {QStringLiteral("Item Name"), 1650, 3600},
                                               {QStringLiteral("TP"), 5300, 1200, true},
                                               {QStringLiteral("Qty"), 6550, 800, true},
                                               {QStringLiteral("Net"), 7400, 1750, true}},
                                   .boxes = {{QStringLiteral("Text1"), 0, QStringLiteral("SNO")},
                                             {QStringLiteral("Text2"), 1, QStringLiteral("pid")},
                                             {QStringLiteral("Text3"), 2, QStringLiteral("pName")},
                                             {QStringLiteral("Text4"), 3, QStringLiteral("Cost"), QStringLiteral("0.00"), true},
                                             {QStringLiteral("Text5"), 4, QStringLiteral("qty"), {}, true},
                                             {QStringLiteral("Text9"), 5, QStringLiteral("Net"),
                                              QStringLiteral("#,##0.00"), true, captionFont()}},
                                   .totalCaption = QStringLiteral("T O T A L :"),
                                   .totalCaptionLeft = 3600,
                                   .totalColumn = QStringLiteral("Net"),
                                   .totalLeft = 6400,
                                   .totalWidth = 2750});

    Section &header = *layout.find(kReportHeader);
    header.label(QStringLiteral("Label2"), QStringLiteral("SUPPLIER:"), 0, 1750, 1500, 240).withFont(caption9);
    header.label(QStringLiteral("Label7"), QStringLiteral("Label7"), 0, 2010, 4965, 510).withFont(times());
    header.label(QStringLiteral("Label3"), QStringLiteral("Card No:"), 5900, 1750, 1100, 240).withFont(caption9);
    header.label(QStringLiteral("Label14"), QStringLiteral("Label14"), 7050, 1750, 2100, 240).withFont(arial(9));
    header.label(QStringLiteral("Label4"), QStringLiteral("Date:"), 5900, 2050, 1100, 240).withFont(caption9);
    header.label(QStringLiteral("Label15"), QStringLiteral("Label15"), 7050, 2050, 2100, 240).withFont(arial(9));
    return layout;
}

Layout rptDealerSale()
{
    const FontSpec bold = captionFont();
    Layout layout = documentLines({.name = QStringLiteral("rptDealerSale"),
                                   .caption = QStringLiteral("Sale Details"),
                                   .title = QStringLiteral("Invoice Details"),
                                   .width = 10161,
                                   .margins = Margins{800, 800, 1440, 1440},
                                   .heights = {2865, 360, 1035, 0, 291},
                                   .captionFrame = CaptionFrame::RoundedFrame,
                                   .firstCaptionLabel = 8,
                                   .columns = {{QStringLiteral("S.No."), 60, 700},
                                               {QStringLiteral("Company"), 800, 1800},
                                               {QStringLiteral("Product"), 2700, 3000},
                                               {QStringLiteral("Engine No"), 5800, 2200, true},
                                               {QStringLiteral("Amount"), 8100, 2000, true}},
                                   .boxes = {{QStringLiteral("Text1"), 0, QStringLiteral("SNO")},
                                             {QStringLiteral("Text2"), 1, QStringLiteral("CmpName")},
                                             {QStringLiteral("Text4"), 2, QStringLiteral("PName")}},
                                   .rowRule = RowRule::None,
                                   .doubleRule = false,
                                   .totalCaption = QStringLiteral("Total:"),
                                   .totalCaptionLeft = 6700,
                                   .totalCaptionWidth = 1300,
                                   .totalColumn = QStringLiteral("Net"),
                                   .totalLeft = 8100,
                                   .totalWidth = 2000,
                                   .totalFont = bold});

    Section &header = *layout.find(kReportHeader);
    header.find(QStringLiteral("Label1"))->withFont(bold).center();
    header.label(QStringLiteral("Label7"), QStringLiteral("Label7"), 0, 1900, 5000, 255).withFont(bold);
    header.label(QStringLiteral("Label15"), QStringLiteral("Label7"), 0, 2200, 6000, 255).withFont(bold);
    header.label(QStringLiteral("Label3"), QString(), 6500, 1900, 3600, 255).right().withFont(bold);
    header.rule(QStringLiteral("Shape2"), 0, 2780, layout.width, 30);

    // Two lines per unit: the serial between them, the product's particulars on the second.
    Section &detail = *layout.find(kDetail);
    detail.find(QStringLiteral("Text1"))->top = 360;
    detail.text(QStringLiteral("Text5"), 4750, 40, 900, 220).field(QStringLiteral("CC"));
    detail.label(QStringLiteral("Label5"), QStringLiteral("Model No:"), 800, 560, 900, 220).withFont(bold);
    detail.text(QStringLiteral("Text3"), 1750, 560, 1500, 220).field(QStringLiteral("ModelNo"));
    detail.label(QStringLiteral("Label6"), QStringLiteral("Chassis No:"), 3400, 560, 1000, 220).withFont(bold);
    detail.text(QStringLiteral("Text6"), 4450, 560, 2300, 220).field(QStringLiteral("ChassisNo"));
    detail.text(QStringLiteral("Text7"), 5800, 40, 2200, 220).field(QStringLiteral("EngineNo")).right();
    detail.text(QStringLiteral("Text8"), 8100, 40, 2000, 220)
        .field(QStringLiteral("Net"))
        .right()
        .fmt(QStringLiteral("#,##0.00"))
        .withFont(bold);
    detail.line(QStringLiteral("Line1"), 0, 1000, layout.width);

    Section &footer = *layout.find(kReportFooter);
    for (Control &control : footer.controls)
        control.top = control.kind == ControlKind::Shape ? 0 : 30;
    return layout;
}

// The general sale invoice: Urdu captions read right to left beside the
// values; the selling business's particulars, set by the opening window, and
// two logo pictures in the header.
Layout rptInv1()
{
    Layout layout(QStringLiteral("rptInv1"), QStringLiteral("Sale Report"), 10740, Margins{300, 200, 200, 500});
    const QColor darkRed(192, 0, 0);
    const FontSpec value12 = arial(12, true);
    const FontSpec value11 = arial(11.25, true);
    const FontSpec urdu = arial(12, true);

    Section &header = layout.section(kReportHeader, 2160);
    header.label(QStringLiteral("Label10"), QStringLiteral("Label10"), 3888, 0, 6555, 870)
        .right()
        .withFont(arial(36, true))
        .color(darkRed)
        .rightToLeftReading();
    header.label(QStringLiteral("Label11"), QStringLiteral("Label11"), 1440, 36, 2400, 840)
        .withFont(arial(18, true))
        .grows()
        .rightToLeftReading();
    header.label(QStringLiteral("Label12"), QStringLiteral("Label12"), 1620, 900, 8850, 390)
        .center()
        .withFont(arial(14.25, true))
        .color(Qt::white)
        .back(QColor(0, 0, 128));
    header.image(QStringLiteral("Image1"), 1656, 1440, 1335, 660).pictureFrom(picture(QStringLiteral("invoice-logo-left.svg")));
    header.image(QStringLiteral("Image2"), 9072, 1476, 1335, 615).pictureFrom(picture(QStringLiteral("invoice-logo-right.svg")));

    layout.section(kPageHeader, 0);

    Section &detail = layout.section(kDetail, 12156);
    detail.label(QStringLiteral("Label14"), QStringLiteral("سيلز انوائيس"), 4464, 0, 2400, 560)
        .center()
        .withFont(arial(18, true))
        .color(Qt::white)
        .back(darkRed)
        .rightToLeftReading();
    // The item table: the caption row, the rate and quantity columns and the total row.
    detail.frame(QStringLiteral("Shape1"), 1620, 2484, 8604, 504);
    detail.frame(QStringLiteral("Shape3"), 1620, 2484, 1950, 8130);
    detail.frame(QStringLiteral("Shape2"), 9360, 2484, 870, 8130);
    detail.frame(QStringLiteral("Shape4"), 1620, 10116, 8607, 510);

    const struct
    {
        const char *box;
        int left, top, width;
        const char *field;
        FontSpec font;
        Align align;
        const char *format;
        const char *label;
        const char *caption;
        int captionLeft, captionTop, captionWidth;
    } pairs[] = {
        {"Text1", 8388, 108, 1150, "Invno", value12, Align::Right, "", "Label20", "نمبر:", 9612, 108, 1000},
        {"Text2", 1368, 72, 1650, "Dat", value11, Align::Right, "dd-MMM-yyyy", "Label5", "تاريخ:", 3096, 72, 900},
        {"Text3", 5796, 684, 3400, "Name", value12, Align::Right, "", "Label1", "نام خريدار:", 9252, 684, 1350},
        {"Text4", 1368, 648, 3150, "FName", value11, Align::Right, "", "Label3", "ولديت:", 4608, 648, 1000},
        {"Text5", 1404, 1332, 7800, "Address", value12, Align::Right, "", "Label2", "پتہ:", 9612, 1260, 1000},
        {"Text6", 5472, 1908, 3400, "CNIC", value12, Align::Right, "", "Label4", "شناختي کارڈ نمبر:", 9000, 1836,
         1700},
        {"Text7", 4716, 6372, 3400, "EngineNo", value11, Align::Right, "", "Label6", "انجن نمبر:", 8301, 6372, 1300},
        {"Text8", 4716, 6876, 3300, "ChassisNo", urdu, Align::Right, "", "Label7", "چيسس نمبر:", 8136, 6876, 1450},
        {"Text9", 4716, 7380, 3400, "ModelNo", urdu, Align::Right, "", "Label8", "ماڈل:", 8316, 7416, 1100},
        {"Text10", 4716, 7956, 3400, "Color", arial(9.75, true), Align::Right, "", "Label9", "کلر:", 8316, 7956, 1100},
        {"Text11", 3708, 3204, 5346, "Pname", urdu, Align::Right, "", "Label16", "تفصيل", 6084, 2592, 1200},
        {"Text12", 1908, 3780, 1600, "Net", urdu, Align::Left, "", "Label17", "نرخ", 2160, 2592, 1000},
        {"Text13", 1944, 10296, 1600, "Net", urdu, Align::Left, "", "Label18", "ٹوٹل", 9468, 10224, 700},
        {"Text14", 3708, 3744, 5346, "Company", urdu, Align::Right, "", nullptr, nullptr, 0, 0, 0},
    };
    for (const auto &p : pairs) {
        Control &box = detail.text(QString::fromLatin1(p.box), p.left, p.top, p.width, 300)
                           .field(QString::fromLatin1(p.field))
                           .fmt(QString::fromLatin1(p.format))
                           .withFont(p.font);
        box.align = p.align;
        if (!p.label)
            continue;
        Control &caption = detail.label(QString::fromLatin1(p.label), QString::fromUtf8(p.caption), p.captionLeft,
                                        p.captionTop, p.captionWidth, 330)
                               .right()
                               .withFont(urdu)
                               .rightToLeftReading();
        if (QLatin1String(p.label) == QLatin1String("Label18"))
            caption.color(darkRed);
    }
    detail.label(QStringLiteral("Label15"), QStringLiteral("تعداد"), 9468, 2628, 700, 330)
        .right()
        .withFont(urdu)
        .rightToLeftReading();
    detail.label(QStringLiteral("Label21"), QStringLiteral("for & on behalf of"), 600, 11200, 2200, 300)
        .withFont(FontSpec{QStringLiteral("Times New Roman"), 12, true, true});
    detail.label(QStringLiteral("Label22"), QStringLiteral("Label22"), 2900, 11200, 5200, 300).withFont(arial(12, true));
    detail.label(QStringLiteral("Label23"), QStringLiteral("Signature"), 5400, 11760, 1600, 300)
        .withFont(FontSpec{QStringLiteral("Times New Roman"), 12, true, true});
    detail.line(QStringLiteral("Line1"), 2808, 12060, 2490);

    layout.section(kPageFooter, 0);
    layout.section(kReportFooter, 0);
    return layout;
}

// The receipt of one dealer ledger entry; "Amount:" is the balance before it.
Layout rptDEntry()
{
    Layout layout(QStringLiteral("rptDEntry"), QStringLiteral("Dealer Account Entry"), 8271,
                  Margins{800, 800, 1440, 1440});
    const int w = layout.width;
    Section &header = layout.section(kReportHeader, 2280);
    businessHeader(header, w);
    titleLabel(header, QStringLiteral("Label1"), QStringLiteral("DEALER RECEIPT"), w, 1320, captionFont())
        .bordered();
    header.label(QStringLiteral("Label2"), QStringLiteral("Printed Date :    %D"), 1944, 1800, w - 1944, 240).right();

    layout.section(kPageHeader, 0);

    Section &detail = layout.section(kDetail, 4887);
    detail.line(QStringLiteral("Line1"), 0, 60, w);
    detail.line(QStringLiteral("Line2"), 0, 4500, w);
    const QString money = QStringLiteral("#,##0");
    const std::vector<FormColumn> columns = {{1764, 1155, 3276, 3600}, {1224, 1695, 3276, 3600}};
    formFields(detail, columns,
               {{QStringLiteral("Ref No:"), QStringLiteral("Text3"), QStringLiteral("EntryNo"), {}, 0, 180, money},
                {QStringLiteral("Date:"), QStringLiteral("Text1"), QStringLiteral("Dat"), {}, 0, 684,
                 QStringLiteral("d MMM yyyy")},
                {QStringLiteral("Inv. No:"), QStringLiteral("Text2"), QStringLiteral("InvNo"), {}, 0, 1188, money},
                {QStringLiteral("Details:"), QStringLiteral("Text4"), QStringLiteral("details"), {}, 0, 1728, money,
                 {}, Align::Left, 585, 4995},
                {QStringLiteral("Amount:"), QStringLiteral("Text5"), QStringLiteral("Prev"), {}, 0, 2556, money},
                {QStringLiteral("Credit Amount:"), QStringLiteral("Text6"), QStringLiteral("Credit"), {}, 1, 3096,
                 money},
                {QStringLiteral("Received Amount:"), QStringLiteral("Text7"), QStringLiteral("debit"), {}, 1, 3600,
                 money},
                {QStringLiteral("Balance:"), QStringLiteral("Text8"), QStringLiteral("Balance"), {}, 1, 4104, money}},
               {.firstCaptionLabel = 3});

    Section &footer = layout.section(kPageFooter, 828);
    footer.line(QStringLiteral("Line3"), 200, 420, 2200);
    footer.label(QStringLiteral("Label20"), QStringLiteral("Checked by"), 200, 480, 2200, 240).withFont(captionFont());
    footer.line(QStringLiteral("Line4"), w - 2400, 420, 2200);
    footer.label(QStringLiteral("Label21"), QStringLiteral("Issued by"), w - 2400, 480, 2200, 240)
        .right()
        .withFont(captionFont());

    layout.section(kReportFooter, 0);
    return layout;
}

} // namespace

void addDocumentLayouts(std::vector<Layout> &out)
{
    out.push_back(rptPurch());
    out.push_back(rptDealerSale());
    out.push_back(rptInv1());
    out.push_back(rptDEntry());
}

} // namespace reports::layouts
