// Layouts that print one document: the purchase card, the return cards and
// the dealer invoice, declared on the document family (Families.h), the
// general sale invoice, a one-page form of its own, the lease particulars
// sheet, the authority letter, the installment receipt, the lease schedule
// and the dealer ledger receipt.

#include "reports/layouts/Catalogue.h"
#include "reports/layouts/Families.h"

namespace reports::layouts {

namespace {

// The purchase card and the two return cards share one arrangement: the party
// and card number beside the date over the framed lines and their total.
struct CardSpec
{
    // Name, caption and title are given to documentLines; pageHeader and detail become the second
    // and third section heights.
    QString name, caption, title;
    int pageHeader, detail;
    QString party = QStringLiteral("SUPPLIER:");
    QString card = QStringLiteral("Card No:");
    QString rate = QStringLiteral("TP");
    // When set, two columns and their boxes are appended to the six shown below.
    bool discounts = false; // DiscP and DiscR bound after the net amount
};

Layout purchaseCard(const CardSpec &spec)
{
    const FontSpec caption9 = arial(9, true);
    std::vector<Column> columns = {{QStringLiteral("S.No"), 60, 600},
                                   {QStringLiteral("Code"), 700, 900},
                                   {QStringLiteral("Item Name"), 1650, 3600},
                                   {spec.rate, 5300, 1200, true},
                                   {QStringLiteral("Qty"), 6550, 800, true},
                                   {QStringLiteral("Net"), 7400, 1750, true}};
    std::vector<Box> boxes = {{QStringLiteral("Text1"), 0, QStringLiteral("SNO")},
                              {QStringLiteral("Text2"), 1, QStringLiteral("pid")},
                              {QStringLiteral("Text3"), 2, QStringLiteral("pName")},
                              {QStringLiteral("Text4"), 3, QStringLiteral("Cost"), QStringLiteral("0.00"), true},
                              {QStringLiteral("Text5"), 4, QStringLiteral("qty"), {}, true},
                              {QStringLiteral("Text9"), 5, QStringLiteral("Net"), QStringLiteral("#,##0.00"), true,
                               captionFont()}};
    if (spec.discounts) {
        // Narrowing Item Name from 3600 to 2200 ends it at 3850, leaving DiscP at 3900–4550 and
        // DiscR at 4600–5250 before the rate column at 5300.
        columns[2].width = 2200;
        columns.push_back({QStringLiteral("DiscP"), 3900, 650, true});
        columns.push_back({QStringLiteral("DiscR"), 4600, 650, true});
        // The column indexes 6 and 7 refer to DiscP and DiscR only because those two were appended
        // to columns in this order.
        boxes.push_back({QStringLiteral("Text6"), 6, QStringLiteral("DiscP"), QStringLiteral("0.00"), true});
        boxes.push_back({QStringLiteral("Text7"), 7, QStringLiteral("DiscR"), QStringLiteral("0.00"), true});
    }
    // Designated initializers must follow the declaration order of the struct's members, so a new
    // setting has to go in its declared place.
    Layout layout = documentLines({.name = spec.name,
                                   .caption = spec.caption,
                                   .title = spec.title,
                                   .width = 9210,
                                   .margins = Margins{1400, 400, 200, 500},
                                   .heights = {2820, spec.pageHeader, spec.detail, 0, 477},
                                   .titleWidth = 3600, // room for the return card's longer title
                                   .captionFont = caption9,
                                   // eight captions run past the header's Label14, Label15 and the footer's Label20
                                   .firstCaptionLabel = spec.discounts ? 21 : 8,
                                   .columns = columns,
                                   .boxes = boxes,
                                   .totalCaption = QStringLiteral("T O T A L :"),
                                   .totalCaptionLeft = 3600,
                                   .totalColumn = QStringLiteral("Net"),
                                   .totalLeft = 6400,
                                   .totalWidth = 2750});

    // Dereferenced without a check: documentLines is relied on to have made the report header.
    Section &header = *layout.find(kReportHeader);
    header.label(QStringLiteral("Label2"), spec.party, 0, 1750, 1500, 240).withFont(caption9);
    // Two lines tall (510) for the party's name and address, in the Times title font.
    header.label(QStringLiteral("Label7"), QStringLiteral("Label7"), 0, 2010, 4965, 510).withFont(times());
    header.label(QStringLiteral("Label3"), spec.card, 5900, 1750, 1100, 240).withFont(caption9);
    header.label(QStringLiteral("Label14"), QStringLiteral("Label14"), 7050, 1750, 2100, 240)
        .withFont(arial(9))
        .holdsCode(); // the card or invoice number
    header.label(QStringLiteral("Label4"), QStringLiteral("Date:"), 5900, 2050, 1100, 240).withFont(caption9);
    header.label(QStringLiteral("Label15"), QStringLiteral("Label15"), 7050, 2050, 2100, 240).withFont(arial(9));
    // Runs after documentLines has made the detail boxes, since holdCodes throws for a missing
    // name.
    holdCodes(*layout.find(kDetail), {"Text1", "Text2"}); // SNO, pid
    return layout;
}

// One lease with its customer, both guarantors, unit and terms, in four blocks
// of caption and value pairs; the second guarantor sits in the right column
// between the first guarantor and the lease block, last in binding order.
Layout rptLeaseInfo()
{
    // All four blocks share the detail's two form columns: column 0 for the customer and the
    // product, column 1 for the guarantors and the lease.
    Layout layout(QStringLiteral("rptLeaseInfo"), QStringLiteral("Lead Details"), 9000, Margins{1440, 1440, 1440, 1440});
    const int w = layout.width;

    Section &header = layout.section(kReportHeader, 1935);
    businessHeader(header, w);
    titleLabel(header, QStringLiteral("Label1"), QStringLiteral("Lease Details"), w, 1440, captionFont());
    layout.section(kPageHeader, 0);

    Section &detail = layout.section(kDetail, 9015);
    const FontSpec heading = arial(9, true);
    // These headings use Label2 to Label5, so the first block's captions start at Label6.
    detail.label(QStringLiteral("Label2"), QStringLiteral("Customer Details:"), 36, 0, 2500, 255).withFont(heading);
    detail.label(QStringLiteral("Label3"), QStringLiteral("Guarantor Details:"), 4500, 0, 2500, 255).withFont(heading);
    detail.line(QStringLiteral("Line1"), 0, 300, w);
    detail.label(QStringLiteral("Label4"), QStringLiteral("Product Details:"), 36, 4896, 2500, 255).withFont(heading);
    detail.label(QStringLiteral("Label5"), QStringLiteral("Lease Details:"), 4500, 4896, 2500, 255).withFont(heading);
    detail.line(QStringLiteral("Line2"), 0, 5256, w);

    const std::vector<FormColumn> columns = {{.captionLeft = 36, .captionWidth = 1545, .valueLeft = 1764, .valueWidth = 2600},
                                             {.captionLeft = 4500, .captionWidth = 1545, .valueLeft = 6192, .valueWidth = 2808}};
    // Each field is 255 high; n names the box TextN, and side picks the form column.
    const auto field = [](const char *caption, int n, const char *column, int side, int top) {
        return FormField{.caption = QString::fromUtf8(caption), .box = QStringLiteral("Text%1").arg(n),
                         .field = QString::fromLatin1(column), .column = side, .top = top, .height = 255};
    };
    const QColor customer(0, 0, 192), guarantor(0, 64, 0), terms(192, 64, 0);
    // formFields returns the next free label number, and each call passes it on, so caption labels
    // are numbered consecutively across the blocks in call order.
    int label = formFields(detail, columns,
                           {field("Customer Name:", 1, "CName", 0, 468), field("Father Name:", 2, "CFname", 0, 828),
                            field("CNIC:", 3, "CCNIC", 0, 1188), field("Contact #:", 4, "CCONTACT", 0, 1512),
                            field("Age:", 5, "age", 0, 1872), field("Gender:", 6, "gender", 0, 2232),
                            field("Address::", 7, "CAddress", 0, 2628)},
                           {.captionColor = customer, .firstCaptionLabel = 6});
    label = formFields(detail, columns,
                       {field("Guarantor Name:", 8, "GName", 1, 504), field("Father Name:", 9, "GFName", 1, 864),
                        field("CNIC:", 10, "GCNIC", 1, 1188), field("Contact #", 11, "GContact", 1, 1584),
                        field("Address:", 12, "GAddress", 1, 1944)},
                       {.captionColor = guarantor, .firstCaptionLabel = label});
    // Built outside the list so that one date format can be set on both before they are passed.
    FormField leaseDate = field("Date::", 23, "LDate", 1, 6048);
    FormField firstDue = field("Inst. Date:", 24, "startdate", 1, 6408);
    leaseDate.format = firstDue.format = QStringLiteral("dd MMMM yyyy");
    label = formFields(detail, columns,
                       {field("Product ID.:", 13, "PDID", 0, 5400), field("Product Name:", 14, "PName", 0, 5760),
                        field("Company:", 15, "CmpName", 0, 6120), field("Model:", 16, "ModelNo", 0, 6480),
                        field("CC :", 17, "CC", 0, 6840), field("Engine No.", 18, "EngineNo", 0, 7128),
                        field("Chassis No.", 19, "ChassisNo", 0, 7452), field("Color:", 20, "MColor", 0, 7812),
                        field("Lease ID:", 21, "LID", 1, 5400), field("Lease Title:", 22, "LName", 1, 5760),
                        leaseDate, firstDue, field("Total Amount:", 25, "TAmount", 1, 6732),
                        field("Down Payments:", 26, "Dpayment", 1, 7092),
                        field("Installment:", 27, "Installment", 1, 7416),
                        field("Schedule", 28, "MSchedule", 1, 7740)},
                       {.captionColor = terms, .firstCaptionLabel = label});
    // Called last, so the second guarantor's captions take the highest label numbers even though
    // it prints above the lease block.
    label = formFields(detail, columns,
                       {field("Guarantor Name:", 29, "G2Name", 1, 2700), field("Father Name:", 30, "G2FName", 1, 3060),
                        field("CNIC:", 31, "G2CNIC", 1, 3384), field("Contact #", 32, "G2Contact", 1, 3780),
                        field("Address:", 33, "G2Address", 1, 4140)},
                       {.captionColor = guarantor, .firstCaptionLabel = label});
    // Identity card, contact, unit and lease numbers.
    holdCodes(
        detail,
        {"Text3", "Text4", "Text10", "Text11", "Text13", "Text16", "Text18", "Text19", "Text21", "Text31", "Text32"});
    // Takes the number left after the last block. Left 6120 plus 2880 ends at 9000, the report's
    // right edge, with Line3 drawn under it over the same span.
    detail.label(QStringLiteral("Label%1").arg(label), QStringLiteral("Manager"), 6120, 8520, 2880, 255)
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
    // 180 plus 10230 ends at the layout width of 10410, so the form picture fills the detail's
    // width.
    detail.image(QStringLiteral("Image1"), 180, 36, 10230, 13980).pictureFrom(picture(QStringLiteral("authority-letter.svg")));
    const FontSpec narrow{.family = QStringLiteral("Arial Narrow"), .size = 9.75};
    const FontSpec narrowBold{.family = QStringLiteral("Arial Narrow"), .size = 9.75, .bold = true};
    const FontSpec plain = arial(9.75);
    // Captures detail by reference and returns the control, so each call below can go on chaining
    // alignment and format.
    const auto box = [&](int n, int left, int top, int width, const char *column, const FontSpec &font) -> Control & {
        return detail.text(QStringLiteral("Text%1").arg(n), left, top, width, 255)
            .field(QString::fromLatin1(column))
            .withFont(font);
    };
    // Each box is placed over a blank of the form picture by its own left, top and width.
    box(1, 8460, 1728, 1728, "LDate", narrow).center().fmt(QStringLiteral("dd MMM yyyy"));
    box(2, 2124, 3852, 5175, "CmpName", narrowBold).center();
    box(3, 5652, 4608, 3210, "EngineNo", narrowBold).center().holdsCode();
    box(4, 540, 4644, 2670, "ChassisNo", narrowBold).center().holdsCode();
    box(5, 648, 6336, 3210, "CName", narrowBold).center();
    box(6, 6912, 7164, 2700, "CFname", narrowBold).center();
    box(7, 2844, 7164, 2655, "Installment", narrowBold).center();
    box(8, 2592, 10260, 1755, "GName", plain).right();
    box(9, 396, 10260, 1620, "GFName", plain).right();
    box(10, 1548, 10728, 2265, "GCNIC", plain).holdsCode();
    // height is set after grows(), on the control that the chain returns, giving the address two
    // lines' room.
    box(11, 540, 11232, 3570, "GAddress", plain).right().grows().height = 540;
    box(12, 1224, 12204, 2910, "GContact", plain).right().holdsCode();
    box(13, 324, 684, 1875, "LName", narrow).center();
    // Left empty, in a larger bold font than the boxes.
    detail.label(QStringLiteral("Label1"), QString(), 1620, 8820, 3855, 360).center().withFont(arial(12, true));

    layout.section(kPageFooter, 3);
    layout.section(kReportFooter, 0);
    return layout;
}


// The installment cash receipt: the installment window fills the value labels
// from the month just paid; the one-row query prints it once.
Layout receipt()
{
    Layout layout(QStringLiteral("receipt"), QStringLiteral("Cash Receipt"), 6525, Margins{600, 600, 600, 600});
    // The business header sits on the report header that this call creates.
    businessHeader(layout.section(kReportHeader, 1200), layout.width);
    layout.section(kPageHeader, 0);
    Section &detail = layout.section(kDetail, 2775);
    const FontSpec caption = arial(9);
    const FontSpec value = arial(9, true);
    struct Pair
    {
        const char *caption;
        int left, top;
        int label, valueLeft, width;
    };
    // Each entry pairs a caption with a value label: left and top place the caption, label is the
    // value label's number, and valueLeft and width place the value. Captions take Label1 to
    // Label7 in list order, and the values take the listed numbers 9 to 15.
    const Pair pairs[] = {{"Lease Title:", 0, 36, 9, 1584, 2016},      {"Date:", 3852, 36, 10, 5085, 1365},
                          {"Received From:", 0, 468, 11, 1584, 4860},  {"For the month of:", 0, 972, 12, 1584, 1860},
                          {"Last Balance:", 3852, 972, 13, 5220, 1230}, {"Received:", 0, 1656, 14, 1584, 1905},
                          {"Net Balance:", 3852, 1656, 15, 5220, 1230}};
    int n = 1;
    for (const Pair &p : pairs) {
        detail.label(QStringLiteral("Label%1").arg(n++), QLatin1String(p.caption), p.left, p.top, 1500, 255)
            .withFont(caption);
        // The value label's caption is its own number, standing in until the installment window
        // fills it.
        detail.label(QStringLiteral("Label%1").arg(p.label), QString::number(p.label), p.valueLeft, p.top, p.width, 255)
            .withFont(value);
    }
    // The signature caption, with Line1 running from its right edge.
    detail.label(QStringLiteral("Label16"), QStringLiteral("Receiving Authority:"), 0, 2520, 1700, 255).withFont(caption);
    detail.line(QStringLiteral("Line1"), 1692, 2700, 2800);
    layout.section(kPageFooter, 0);
    layout.section(kReportFooter, 0);
    return layout;
}

// The lease schedule: a group per lease head (InstallmentHead) with its months
// (InstDetail) and the sum received in the group footer.
Layout rptLease()
{
    // The group header binds to InstallmentHead and the detail rows to InstDetail.
    const QString heads = QStringLiteral("InstallmentHead");
    const QString months = QStringLiteral("InstDetail");
    Layout layout(QStringLiteral("rptLease"), QStringLiteral("Lease Details"), 9432, Margins{1200, 600, 1440, 1440});
    const int w = layout.width;
    businessHeader(layout.section(kReportHeader, 1665), w);
    layout.section(kPageHeader, 0);

    Section &head = layout.section(kGroupHeader, 2904);
    // A blue rule across the full width at the top of each group.
    head.rule(QStringLiteral("Shape1"), 0, 0, w).edge(QColor(0, 0, 255));
    // Each caption column as wide as its longest caption, so that the middle
    // column's values take a whole address.
    const std::vector<FormColumn> columns = {{.captionLeft = 0, .captionWidth = 830, .valueLeft = 870, .valueWidth = 2240},
                                             {.captionLeft = 3170, .captionWidth = 890, .valueLeft = 4100, .valueWidth = 2610},
                                             {.captionLeft = 6770, .captionWidth = 930, .valueLeft = 7740, .valueWidth = 1692}};
    // Eighteen fields of caption, box name and bound column, read six per form column.
    const char *fields[18][3] = {{"Lease ID:", "txtLID", "LID"},        {"Date:", "txtLDate", "LDate"},
                                 {"Title:", "txtLName", "LName"},       {"Customer:", "txtCName", "CName"},
                                 {"F.Name:", "txtCFName", "CFName"},    {"CNIC:", "txtCCNIC", "CCNIC"},
                                 {"C.Address:", "txtCAddress", "CAddress"}, {"C.Contact:", "txtCContact", "CContact"},
                                 {"Guarantor:", "txtgName", "gName"},   {"F.Name:", "txtGFName", "GFName"},
                                 {"CNIC:", "txtGCNIC", "GCNIC"},        {"Address:", "txtGAddress", "GAddress"},
                                 {"G.Contac:", "txtGContac", "GContac"}, {"Product:", "txtPName", "PName"},
                                 {"T.Amount:", "txtTAmount", "TAmount"}, {"D.payment:", "txtDpayment", "Dpayment"},
                                 {"Schedule:", "txtMSchedule", "MSchedule"}, {"Installment:", "txtInstallment", "Installment"}};
    const int tops[6] = {72, 396, 720, 1044, 1368, 1692};
    std::vector<FormField> form;
    // i / 6 picks the form column and i % 6 the row. Example: i = 7 (C.Contact) goes to column 1
    // at top 396; only i = 1, the lease date, gets a date format.
    for (int i = 0; i < 18; ++i)
        form.push_back({.caption = QLatin1String(fields[i][0]),
                        .box = QLatin1String(fields[i][1]),
                        .field = QLatin1String(fields[i][2]),
                        .member = heads,
                        .column = i / 6,
                        .top = tops[i % 6],
                        .format = i == 1 ? QStringLiteral("dd MMM yyyy") : QString()});
    // The returned number goes on to Installment Details, the six column captions, the total
    // caption and Manager, each taking next and advancing it.
    int next = formFields(head, columns, form, {.captionsRight = false});
    holdCodes(head, {"txtLID", "txtCCNIC", "txtCContact", "txtGCNIC", "txtGContac"});
    head.rule(QStringLiteral("Shape2"), 0, 2052, w).edge(QColor(0, 0, 255));
    head.label(QStringLiteral("Label%1").arg(next++), QStringLiteral("Installment Details"), 0, 2304, 3000, 240)
        .withFont(FontSpec{.family = QStringLiteral("Arial"), .size = 8.25, .bold = true, .italic = true})
        .color(QColor(0, 0, 128));
    head.line(QStringLiteral("Line1"), 0, 2580, w);
    struct Col
    {
        const char *caption;
        int left, width;
        bool right;
    };
    // Shared with the detail boxes below, so each value sits under its caption with the same left,
    // width and alignment.
    const Col cols[6] = {{"S.NO.", 0, 700, false},          {"Date", 800, 1500, false},
                         {"Month Name", 2400, 2000, false}, {"Amount Balance", 4400, 1600, true},
                         {"Amount Received", 6050, 1600, true}, {"Balance:", 7700, 1700, true}};
    for (const Col &c : cols) {
        Control &label = head.label(QStringLiteral("Label%1").arg(next++), QLatin1String(c.caption), c.left, 2628,
                                    c.width, 240);
        label.withFont(captionFont());
        if (c.right)
            label.right();
    }
    head.line(QStringLiteral("Line2"), 0, 2880, w);

    Section &detail = layout.section(kDetail, 240);
    const char *boxes[6][2] = {{"txtSNO", "SNO"},       {"txtDat", "Dat"}, {"txtMonthName", "MonthName"},
                               {"txtAmountBal", "AmountBal"}, {"txtRec", "Rec"}, {"txtBalance", "Balance"}};
    for (int i = 0; i < 6; ++i) {
        // Row i takes its left, width and right alignment from cols[i], and binds to the months
        // member.
        Control &box = detail.text(QLatin1String(boxes[i][0]), cols[i].left, 0, cols[i].width, 240)
                           .field(QLatin1String(boxes[i][1]))
                           .member(months);
        if (i == 1)
            box.fmt(QStringLiteral("dd MMM yyyy"));
        if (cols[i].right)
            box.right();
    }

    // After the loop, since holdCodes throws for a box that does not yet exist.
    holdCodes(detail, {"txtSNO"});

    Section &foot = layout.section(kGroupFooter, 411);
    foot.line(QStringLiteral("Line3"), 0, 0, w);
    foot.label(QStringLiteral("Label%1").arg(next++), QStringLiteral("Total Amount Received"), 3600, 80, 2400, 240)
        .withFont(captionFont());
    foot.line(QStringLiteral("Line4"), 6050, 40, 1600).edge(QColor(128, 0, 0));
    // Summed over the rows of the months member, and placed in the Amount Received column (6050,
    // 1600) between Line4 above and Line5 below.
    foot.sum(QStringLiteral("Function2"), QStringLiteral("Rec"), 6050, 80, 1600, 240)
        .member(months)
        .right()
        .withFont(captionFont())
        .fmt(QStringLiteral("#,##0"));
    foot.line(QStringLiteral("Line5"), 6050, 340, 1600).edge(QColor(128, 0, 0));
    layout.section(kPageFooter, 0);
    Section &footer = layout.section(kReportFooter, 900);
    // Manager spans 6408 to 9000, the report's right edge, with Line6 under it.
    footer.label(QStringLiteral("Label%1").arg(next++), QStringLiteral("Manager"), 6408, 300, 2592, 240)
        .withFont(captionFont())
        .center();
    footer.line(QStringLiteral("Line6"), 6408, 828, 2592);
    return layout;
}

Layout rptDealerSale()
{
    const FontSpec bold = captionFont();
    // Five columns but only three boxes are passed here; the engine number and amount boxes and
    // the second row of each unit are added below.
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
    // Assumes documentLines made Label1; find() is dereferenced without a check.
    header.find(QStringLiteral("Label1"))->withFont(bold).center();
    header.label(QStringLiteral("Label7"), QStringLiteral("Label7"), 0, 1900, 5000, 255).withFont(bold).holdsCode();
    header.label(QStringLiteral("Label15"), QStringLiteral("Label7"), 0, 2200, 6000, 255).withFont(bold);
    // Empty and right-aligned, ending at 10100 inside the width of 10161.
    header.label(QStringLiteral("Label3"), QString(), 6500, 1900, 3600, 255).right().withFont(bold);
    // A rule 30 high across the width, near the bottom of the 2865-high header.
    header.rule(QStringLiteral("Shape2"), 0, 2780, layout.width, 30);

    // Two lines per unit: the serial between them, the product's particulars on the second.
    Section &detail = *layout.find(kDetail);
    detail.find(QStringLiteral("Text1"))->top = 360;
    // 2700 plus 1950 ends at 4650, short of Text5, which starts at 4750.
    detail.find(QStringLiteral("Text4"))->width = 1950; // ends before the capacity beside it
    detail.text(QStringLiteral("Text5"), 4750, 40, 900, 220).field(QStringLiteral("CC"));
    detail.label(QStringLiteral("Label5"), QStringLiteral("Model No:"), 800, 560, 900, 220).withFont(bold);
    detail.text(QStringLiteral("Text3"), 1750, 560, 1500, 220).field(QStringLiteral("ModelNo"));
    detail.label(QStringLiteral("Label6"), QStringLiteral("Chassis No:"), 3400, 560, 1000, 220).withFont(bold);
    detail.text(QStringLiteral("Text6"), 4450, 560, 2300, 220).field(QStringLiteral("ChassisNo"));
    // Text7 and Text8 use the lefts and widths of the Engine No and Amount columns, so they line
    // up under those captions.
    detail.text(QStringLiteral("Text7"), 5800, 40, 2200, 220).field(QStringLiteral("EngineNo")).right();
    detail.text(QStringLiteral("Text8"), 8100, 40, 2000, 220)
        .field(QStringLiteral("Net"))
        .right()
        .fmt(QStringLiteral("#,##0.00"))
        .withFont(bold);
    // Drawn at 1000 in a detail 1035 high, closing each unit.
    detail.line(QStringLiteral("Line1"), 0, 1000, layout.width);
    holdCodes(detail, {"Text1", "Text3", "Text6", "Text7"}); // SNO, ModelNo, ChassisNo, EngineNo

    Section &footer = *layout.find(kReportFooter);
    // Rules go to the footer's top and every other control 30 below it, whatever top documentLines
    // gave them.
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

    // Label10 and Label11 read right to left, so a name or address in Urdu is laid out in its own
    // order.
    Section &header = layout.section(kReportHeader, 2160);
    // The business's name takes the width beside its address, so a name in
    // Latin letters at this size prints whole.
    header.label(QStringLiteral("Label10"), QStringLiteral("Label10"), 2850, 0, 7890, 870)
        .right()
        .withFont(arial(36, true))
        .color(darkRed)
        .rightToLeftReading();
    // grows() lets the address take more than its 840 when it is long.
    header.label(QStringLiteral("Label11"), QStringLiteral("Label11"), 0, 36, 2800, 840)
        .withFont(arial(18, true))
        .grows()
        .rightToLeftReading();
    // White text on a navy band.
    header.label(QStringLiteral("Label12"), QStringLiteral("Label12"), 1620, 900, 8850, 390)
        .center()
        .withFont(arial(14.25, true))
        .color(Qt::white)
        .back(QColor(0, 0, 128));
    // The two logos sit under the band, one near each side.
    header.image(QStringLiteral("Image1"), 1656, 1440, 1335, 660).pictureFrom(picture(QStringLiteral("invoice-logo-left.svg")));
    header.image(QStringLiteral("Image2"), 9072, 1476, 1335, 615).pictureFrom(picture(QStringLiteral("invoice-logo-right.svg")));

    layout.section(kPageHeader, 0);

    Section &detail = layout.section(kDetail, 12156);
    // The title band is centred over the detail at 4464–6864.
    detail.label(QStringLiteral("Label14"), QStringLiteral("سيلز انوائيس"), 4464, 0, 2400, 560)
        .center()
        .withFont(arial(18, true))
        .color(Qt::white)
        .back(darkRed)
        .rightToLeftReading();
    // The item table: the caption row, the rate and quantity columns and the total row.
    detail.frame(QStringLiteral("Shape1"), 1620, 2484, 8604, 504);
    // Column frames: the rate column at 1620–3570 and, below, the quantity column at 9360–10230,
    // both 8130 high from 2484 to 10614.
    detail.frame(QStringLiteral("Shape3"), 1620, 2484, 1950, 8130);
    detail.frame(QStringLiteral("Shape2"), 9360, 2484, 870, 8130);
    // The total row's frame, 10116–10626, overlaps the bottom of the column frames.
    detail.frame(QStringLiteral("Shape4"), 1620, 10116, 8607, 510);

    // Each row makes one value box and, unless label is null, its Urdu caption; Text14 has no
    // caption.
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
        // The unit's particulars end short of the quantity column's rule.
        {"Text7", 4716, 6372, 3264, "EngineNo", value11, Align::Right, "", "Label6", "انجن نمبر:", 8040, 6372, 1200},
        {"Text8", 4716, 6876, 3264, "ChassisNo", urdu, Align::Right, "", "Label7", "چيسس نمبر:", 8040, 6876, 1200},
        {"Text9", 4716, 7380, 3264, "ModelNo", urdu, Align::Right, "", "Label8", "ماڈل:", 8040, 7416, 1200},
        {"Text10", 4716, 7956, 3264, "Color", arial(9.75, true), Align::Right, "", "Label9", "کلر:", 8040, 7956, 1200},
        {"Text11", 3708, 3204, 5346, "Pname", urdu, Align::Right, "", "Label16", "تفصيل", 6084, 2592, 1200},
        {"Text12", 1908, 3780, 1600, "Net", urdu, Align::Left, "", "Label17", "نرخ", 2160, 2592, 1000},
        {"Text13", 1944, 10296, 1600, "Net", urdu, Align::Left, "", "Label18", "ٹوٹل", 9420, 10224, 750},
        {"Text14", 3708, 3744, 5346, "Company", urdu, Align::Right, "", nullptr, nullptr, 0, 0, 0},
    };
    for (const auto &p : pairs) {
        // Every box is 300 high; the font and format come from its row.
        Control &box = detail.text(QString::fromLatin1(p.box), p.left, p.top, p.width, 300)
                           .field(QString::fromLatin1(p.field))
                           .fmt(QString::fromLatin1(p.format))
                           .withFont(p.font);
        // Each row sets the alignment itself, replacing whatever text() gave.
        box.align = p.align;
        if (!p.label)
            continue;
        // Captions are 330 high in the Urdu font and read right to left.
        Control &caption = detail.label(QString::fromLatin1(p.label), QString::fromUtf8(p.caption), p.captionLeft,
                                        p.captionTop, p.captionWidth, 330)
                               .withFont(urdu)
                               .rightToLeftReading();
        // Only the total caption is recoloured and centred.
        if (QLatin1String(p.label) == QLatin1String("Label18"))
            caption.color(darkRed).center(); // in the quantity column, clear of its rules
    }
    holdCodes(detail, {"Text1", "Text6", "Text7", "Text8", "Text9"}); // Invno, CNIC, EngineNo, ChassisNo, ModelNo
    // Placed at 9420, width 750, inside the quantity column's frame at 9360–10230.
    detail.label(QStringLiteral("Label15"), QStringLiteral("تعداد"), 9420, 2628, 750, 330)
        .center()
        .withFont(urdu)
        .rightToLeftReading();
    // FontSpec members in order are family, size, bold and italic, so this is bold italic Times at
    // 12.
    detail.label(QStringLiteral("Label21"), QStringLiteral("for & on behalf of"), 600, 11200, 2200, 300)
        .withFont(FontSpec{QStringLiteral("Times New Roman"), 12, true, true});
    // Its caption is replaced when the report is printed, as with the header labels.
    detail.label(QStringLiteral("Label22"), QStringLiteral("Label22"), 2900, 11200, 5200, 300).withFont(arial(12, true));
    detail.label(QStringLiteral("Label23"), QStringLiteral("Signature"), 5400, 11760, 1600, 300)
        .withFont(FontSpec{QStringLiteral("Times New Roman"), 12, true, true});
    // The signature line runs under Label23's row.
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
    // A bordered title, centred on the width of 8271.
    titleLabel(header, QStringLiteral("Label1"), QStringLiteral("DEALER RECEIPT"), w, 1320, captionFont())
        .bordered();
    // Ends at the report's right edge: 1944 + (w − 1944) = w.
    header.label(QStringLiteral("Label2"), QStringLiteral("Printed Date :    %D"), 1944, 1800, w - 1944, 240).right();

    layout.section(kPageHeader, 0);

    Section &detail = layout.section(kDetail, 4887);
    detail.line(QStringLiteral("Line1"), 0, 60, w);
    detail.line(QStringLiteral("Line2"), 0, 4500, w);
    const QString money = QStringLiteral("#,##0");
    // FormColumn members in order are captionLeft, captionWidth, valueLeft and valueWidth. Both
    // columns' captions end at 2919 and both values span 3276–6876; column 1 starts earlier, at
    // 1224, for longer captions such as "Received Amount:".
    const std::vector<FormColumn> columns = {{1764, 1155, 3276, 3600}, {1224, 1695, 3276, 3600}};
    // Each field names a caption, a box, a bound column, a form column and a top; the first seven
    // share the money format.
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
    holdCodes(detail, {"Text3", "Text2"}); // EntryNo, InvNo

    // A page footer rather than a report footer, so both signature lines print on every page.
    Section &footer = layout.section(kPageFooter, 828);
    footer.line(QStringLiteral("Line3"), 200, 420, 2200);
    footer.label(QStringLiteral("Label20"), QStringLiteral("Checked by"), 200, 480, 2200, 240).withFont(captionFont());
    // w − 2400 is 5871, so this line ends at 8071, 200 from the right edge, mirroring the left
    // line's 200.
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
    // Positional members fill name, caption, title, pageHeader and detail; the rest keep the
    // purchase card's defaults.
    out.push_back(purchaseCard({QStringLiteral("rptPurch"), QStringLiteral("Purchase Report"),
                                QStringLiteral("PURCHASE REPORT"), 411, 288}));
    out.push_back(purchaseCard({QStringLiteral("rptPurchRet"), QStringLiteral("Purchase  Return Report"),
                                QStringLiteral("PURCHASE RETURN REPORT"), 411, 288}));
    // The sale return differs from the two purchase cards in its party, card and rate captions,
    // its heights and the discount columns.
    out.push_back(purchaseCard({.name = QStringLiteral("rptSaleRet"),
                                .caption = QStringLiteral("Sale Return Report"),
                                .title = QStringLiteral("SALE RETURN REPORT"),
                                .pageHeader = 441,
                                .detail = 294,
                                .party = QStringLiteral("CUSTOMER"),
                                .card = QStringLiteral("Inv No:"),
                                .rate = QStringLiteral("STP"),
                                .discounts = true}));
    // Added in this order after the three cards, which is the order these layouts take in the
    // catalogue.
    out.push_back(rptLeaseInfo());
    out.push_back(rptauthority());
    out.push_back(receipt());
    out.push_back(rptLease());
    out.push_back(rptDealerSale());
    out.push_back(rptInv1());
    out.push_back(rptDEntry());
}

} // namespace reports::layouts
