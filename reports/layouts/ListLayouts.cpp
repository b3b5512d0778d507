// Printed lists: the master-data lists and the stock lists.

#include "reports/layouts/Catalogue.h"

#include <algorithm>

namespace reports::layouts {

namespace {

// A caption in the page header. left and width also place every detail box that names this column.
// right aligns only the caption, while the box below takes its own alignment from Box.
struct Column
{
    QString caption;
    int left;
    int width;
    bool right = false;
};

// A detail text box. The constructor lets brace lists give just name, column and field and leave
// the rest at their defaults. For example, {T(2), 1, kName, false, {}, true} makes a left-aligned,
// unformatted box under column 1 that grows.
struct Box
{
    Box(QString boxName, int under, QString dataField, bool alignRight = false, QString pattern = {},
        bool canGrow = false)
        : name(std::move(boxName)), column(under), field(std::move(dataField)), right(alignRight),
          format(std::move(pattern)), grows(canGrow)
    {
    }
    QString name;
    // masterList uses this as an index into MasterList::columns without a range check, so it must
    // be below the number of columns.
    int column; // the caption it stands under
    QString field;
    bool right = false;
    QString format;
    bool grows = false;
};

// Section heights in the order masterList and stockList create the sections. A 0 is passed on
// unchanged as that section's height.
struct Heights
{
    int reportHeader, pageHeader, detail, pageFooter, reportFooter;
};

// The arrangement shared by the master-data lists: business header and title;
// date and page number over a framed caption row; one ruled line per row; a
// footer with the row count and, in the lists with a balance, its sum.
struct MasterList
{
    QString name, caption, title;
    int width;
    Margins margins;
    Heights heights;
    std::vector<Column> columns;
    std::vector<Box> boxes; // binding order
    // Adds a BALANCE sum lined up under the last column, so a list that sets this must put its
    // balance column last.
    bool sumBalance = false;
    // Draws a rule at 30 across the footer and moves the TOTAL: label and row count from top 20
    // down to 100.
    bool footerRule = true;
    // The bank list: only the date, at the right, over a rounded frame, and
    // no totals.
    bool bankStyle = false;
};

// Builds the five sections in a fixed order: report header, page header, detail, page footer,
// report footer. It places captions from spec.columns and binds one text box per entry of
// spec.boxes under the column that entry names.
Layout masterList(const MasterList &spec)
{
    Layout layout(spec.name, spec.caption, spec.width, spec.margins);
    const int w = spec.width;

    Section &header = layout.section(kReportHeader, spec.heights.reportHeader);
    businessHeader(header, w);
    // The last argument is the report header height less 420, never below 1200. A height of 1842
    // gives 1422, while 1560 gives 1140, which is raised to 1200.
    titleLabel(header, QStringLiteral("Label1"), spec.title, w, std::max(1200, spec.heights.reportHeader - 420));

    Section &pageHeader = layout.section(kPageHeader, spec.heights.pageHeader);
    // The bank style shows only the date, right-aligned at the page edge, and no page number.
    if (spec.bankStyle) {
        pageHeader.label(QStringLiteral("Label2"), QStringLiteral("Date: %D"), w - 3000, 0, 3000, 240).right();
    } else {
        pageHeader.label(QStringLiteral("Label2"), QStringLiteral("Date: %D"), 0, 0, 4500, 240);
        pageHeader.label(QStringLiteral("Label3"), QStringLiteral("Page #:  %p of %P"), w - 3000, 0, 3000, 240).right();
    }
    // The caption frame is 330 high and ends 60 above the page header's bottom. With a height of
    // 693 it starts at 303, and the captions sit 55 lower, at 358.
    const int frameTop = spec.heights.pageHeader - 390;
    // The last argument follows bankStyle, which gives the bank list its rounded frame.
    pageHeader.frame(QStringLiteral("Shape1"), 0, frameTop, w, 330, spec.bankStyle);
    for (size_t i = 0; i < spec.columns.size(); ++i) {
        const Column &c = spec.columns[i];
        // Captions are numbered from Label4 whatever the style, so in the bank list there is
        // simply no Label3.
        Control &label = pageHeader.label(QStringLiteral("Label%1").arg(i + 4), c.caption, c.left, frameTop + 55,
                                          c.width, 240);
        label.withFont(captionFont());
        if (c.right)
            label.right();
    }

    Section &detail = layout.section(kDetail, spec.heights.detail);
    // Rows of 290 or more put boxes at 40, and shorter rows at 20. Boxes are 210 high and the line
    // sits 10 above the row's bottom. A row of 255 gives a box at 20–230 and a line at 245; a row
    // of 294 gives 40–250 and 284.
    const int boxTop = spec.heights.detail >= 290 ? 40 : 20;
    for (const Box &b : spec.boxes) {
        const Column &c = spec.columns[size_t(b.column)];
        Control &box = detail.text(b.name, c.left, boxTop, c.width, 210).field(b.field).fmt(b.format);
        if (b.right)
            box.right();
        if (b.grows)
            box.grows();
    }
    detail.line(QStringLiteral("Line1"), 0, spec.heights.detail - 10, w);

    // The page footer gets its height but no controls.
    layout.section(kPageFooter, spec.heights.pageFooter);

    Section &footer = layout.section(kReportFooter, spec.heights.reportFooter);
    // The bank list stops here with a report footer that has no count, no sum and no rule.
    if (spec.bankStyle)
        return layout;
    int textTop = 20;
    if (spec.footerRule) {
        footer.rule(QStringLiteral("Shape2"), 0, 30, w);
        textTop = 100;
    }
    footer.label(QStringLiteral("Label20"), QStringLiteral("TOTAL:"), 60, textTop, 900, 240).withFont(captionFont());
    footer.rowCount(QStringLiteral("Function1"), 1000, textTop, 900, 240).withFont(captionFont());
    if (spec.sumBalance) {
        // The sum is widened 600 to the left but keeps the column's right edge. Balance at 7900,
        // 1150 wide, ends at 9050, and the sum runs from 7300 for 1750, to the same 9050.
        const Column &balance = spec.columns.back();
        footer.sum(QStringLiteral("Function2"), QStringLiteral("BALANCE"), balance.left - 600, textTop,
                   balance.width + 600, 240)
            .right()
            .fmt(QStringLiteral("#,##0"))
            .withFont(arial(9, true));
    }
    return layout;
}

// Filled by position in rptStock and rptStockAmt, so the order of its fields is the order of their
// brace lists.
struct StockList
{
    QString name, title;
    int width;
    Heights heights;
    bool headerRule;
    std::vector<Column> columns;
    // Captions whose text matches an entry exactly get the caption font; all others keep the
    // label's default.
    std::vector<QString> boldCaptions;
};

// rptStock and rptStockAmt: header with the reporting date, captions in a
// rounded frame, a page footer with the page number and a row count at the end.
Layout stockList(const StockList &spec)
{
    // Both stock layouts share the caption Stock Report and these margins; only name, title,
    // width, heights, header rule and columns vary.
    Layout layout(spec.name, QStringLiteral("Stock Report"), spec.width, Margins{800, 800, 1440, 1440});
    const int w = spec.width;

    Section &header = layout.section(kReportHeader, spec.heights.reportHeader);
    businessHeader(header, w);
    titleLabel(header, QStringLiteral("Label1"), spec.title, w, 1300);
    // Label14 is created with no text, centred across the full width at 1764 in the caption font.
    header.label(QStringLiteral("Label14"), QString(), 0, 1764, w, 255).center().withFont(captionFont());
    header.label(QStringLiteral("Label2"), QStringLiteral("Reporting Date: %D"), w - 5000, 2124, 5000, 240).right();
    // Lines are placed from the header's bottom. rptStock's 2556 puts Line1 at 2446 and, since
    // headerRule is set, the rule at 2496.
    const int foot = spec.heights.reportHeader;
    header.line(QStringLiteral("Line1"), 0, foot - 110, w);
    if (spec.headerRule)
        header.rule(QStringLiteral("Shape1"), 0, foot - 60, w);

    Section &pageHeader = layout.section(kPageHeader, spec.heights.pageHeader);
    // The rounded caption frame fills the page header except for 6 at its foot. Captions are
    // numbered from Label3, at top 60.
    pageHeader.frame(QStringLiteral("Shape2"), 0, 0, w, spec.heights.pageHeader - 6, true);
    for (size_t i = 0; i < spec.columns.size(); ++i) {
        const Column &c = spec.columns[i];
        Control &label = pageHeader.label(QStringLiteral("Label%1").arg(i + 3), c.caption, c.left, 60, c.width, 240);
        if (std::find(spec.boldCaptions.begin(), spec.boldCaptions.end(), c.caption) != spec.boldCaptions.end())
            label.withFont(captionFont());
        if (c.right)
            label.right();
    }

    // Detail is created empty. rptStock and rptStockAmt reach it through find afterwards to add
    // their boxes and the row line.
    layout.section(kDetail, spec.heights.detail);

    Section &pageFooter = layout.section(kPageFooter, spec.heights.pageFooter);
    pageFooter.line(QStringLiteral("Line2"), 0, 0, w);
    // The page number sits right-aligned in the last 2500 of the width, 40 below the page footer's
    // top line.
    pageFooter.label(QStringLiteral("Label11"), QStringLiteral("Page: %p /%P"), w - 2500, 40, 2500, 225)
        .right()
        .grows();

    Section &footer = layout.section(kReportFooter, spec.heights.reportFooter);
    footer.rule(QStringLiteral("Shape3"), 0, 30, w);
    footer.label(QStringLiteral("Label12"), QStringLiteral("T O T A L :"), 100, 100, 1500, 240).withFont(captionFont());
    footer.rowCount(QStringLiteral("Function1"), 1700, 100, 1000, 240).withFont(captionFont());
    return layout;
}

// Every stock detail box shares top 40 and height 210. In a 294 row it ends at 250, above the line
// both callers draw at 284. The format is empty unless one is given.
void detailBox(Section &detail, const QString &name, const Column &under, const QString &field,
               const QString &format = QString())
{
    detail.text(name, under.left, 40, under.width, 210).field(field).fmt(format);
}

Layout rptStock()
{
    const std::vector<Column> columns = {
        {QStringLiteral("Code"), 100, 700},          {QStringLiteral("Product Name"), 850, 2600},
        {QStringLiteral("CMPID"), 3500, 700, true},  {QStringLiteral("Company"), 4350, 2000},
        {QStringLiteral("CC"), 6400, 900},           {QStringLiteral("Color"), 7350, 1300},
        {QStringLiteral("Remarks"), 8700, 1400},
    };
    // Only Color and Remarks captions take the caption font, and this report draws the extra
    // header rule.
    Layout layout = stockList({QStringLiteral("rptStock"), QStringLiteral("STOCK REPORT"), 10155,
                               {2556, 336, 294, 276, 384}, true, columns,
                               {QStringLiteral("Color"), QStringLiteral("Remarks")}});
    Section *detail = layout.find(kDetail);
    detailBox(*detail, QStringLiteral("Text1"), columns[0], QStringLiteral("PID"));
    detailBox(*detail, QStringLiteral("Text2"), columns[1], QStringLiteral("PName"));
    detailBox(*detail, QStringLiteral("Text3"), columns[2], QStringLiteral("CMPID"), QStringLiteral("0"));
    // Right-aligns the CMPID box, the one just added and so the last control in the section.
    detail->controls.back().right();
    detailBox(*detail, QStringLiteral("Text4"), columns[3], QStringLiteral("CmpName"), QStringLiteral("0.00"));
    detailBox(*detail, QStringLiteral("Text5"), columns[4], QStringLiteral("CC"), QStringLiteral("0"));
    detailBox(*detail, QStringLiteral("Text6"), columns[5], QStringLiteral("MColor"), QStringLiteral("0.00"));
    detailBox(*detail, QStringLiteral("Text7"), columns[6], QStringLiteral("Remarks"), QStringLiteral("0.00"));
    detail->line(QStringLiteral("Line3"), 0, 284, layout.width);
    // Text1 and Text3 are the boxes bound to PID and CMPID.
    holdCodes(*detail, {"Text1", "Text3"}); // PID, CMPID
    return layout;
}

Layout rptStockAmt()
{
    const std::vector<Column> columns = {
        {QStringLiteral("Code"), 100, 700},      {QStringLiteral("Product Name"), 850, 2700},
        {QStringLiteral("Company"), 3600, 2000}, {QStringLiteral("CC"), 5650, 900},
        {QStringLiteral("Cost"), 6600, 1100, true}, {QStringLiteral("Qty"), 7800, 600},
        {QStringLiteral("Total"), 8500, 1550, true},
    };
    // Every caption goes into the bold list, so this report's whole caption row uses the caption
    // font.
    QList<QString> bold;
    for (const Column &c : columns)
        bold << c.caption;
    // headerRule is false, so the report header ends with Line1 alone.
    Layout layout = stockList({QStringLiteral("rptStockAmt"), QStringLiteral("STOCK VALUE  REPORT"), 10191,
                               {2610, 339, 294, 276, 384}, false, columns,
                               std::vector<QString>(bold.begin(), bold.end())});
    Section *detail = layout.find(kDetail);
    detailBox(*detail, QStringLiteral("Text1"), columns[0], QStringLiteral("PID"));
    detailBox(*detail, QStringLiteral("Text2"), columns[1], QStringLiteral("PName"));
    // Text3 binds Cost from columns[4], so box names follow the binding order rather than column
    // order.
    detailBox(*detail, QStringLiteral("Text3"), columns[4], QStringLiteral("Cost"), QStringLiteral("0"));
    detail->controls.back().right();
    detailBox(*detail, QStringLiteral("Text4"), columns[2], QStringLiteral("CmpName"), QStringLiteral("0.00"));
    detailBox(*detail, QStringLiteral("Text5"), columns[3], QStringLiteral("CC"), QStringLiteral("0"));
    detailBox(*detail, QStringLiteral("Text6"), columns[5], QStringLiteral("Qty"), QStringLiteral("0"));
    // Qty is centred under its 600-wide column.
    detail->controls.back().center();
    detailBox(*detail, QStringLiteral("Text7"), columns[6], QStringLiteral("Total"), QStringLiteral("0.00"));
    // Total is both right-aligned and set in the caption font, unlike the other detail boxes.
    detail->controls.back().right().withFont(captionFont());
    detail->line(QStringLiteral("Line3"), 0, 284, layout.width);
    holdCodes(*detail, {"Text1"}); // PID
    return layout;
}

// Strings shared by the master lists. Name, Address, Contact and Balance serve both as column
// captions and as bound field names; Code serves only as a caption.
const QString kCode = QStringLiteral("Code");
const QString kName = QStringLiteral("Name");
const QString kAddress = QStringLiteral("Address");
const QString kContact = QStringLiteral("Contact");
const QString kBalance = QStringLiteral("Balance");

} // namespace

// Appends the eight master lists and then the two stock lists. Each holdCodes call works on
// out.back(), so it must come straight after the push_back of the layout it belongs to.
void addListLayouts(std::vector<Layout> &out)
{
    // Builds box names such as Text1 from a number.
    const auto T = [](int n) { return QStringLiteral("Text%1").arg(n); };
    const QString money = QStringLiteral("#,##0");

    // The trailing true, true set sumBalance and footerRule. Box Text6 binds Typ under column 3,
    // after the balance box.
    out.push_back(masterList({QStringLiteral("rptCust"), QStringLiteral("Customer Report"),
                              QStringLiteral("CUSTOMER LIST"), 9108, Margins{1400, 500, 400, 400},
                              {1842, 693, 255, 0, 435},
                              {{kCode, 60, 600}, {kName, 700, 2150}, {kAddress, 2900, 2600},
                               {QStringLiteral("Type"), 5550, 900}, {kContact, 6500, 1350},
                               {kBalance, 7900, 1150, true}},
                              {{T(1), 0, QStringLiteral("CID")},
                               {T(2), 1, kName, false, {}, true},
                               {T(3), 2, kAddress, false, {}, true},
                               {T(4), 4, kContact},
                               {T(5), 5, kBalance, true, money},
                               {T(6), 3, QStringLiteral("Typ")}},
                              true, true}));
    // Text1 and Text4 are the CID and Contact boxes.
    holdCodes(*out.back().find(kDetail), {"Text1", "Text4"}); // CID, Contact

    const std::vector<Column> partyColumns = {{kCode, 60, 700},       {kName, 800, 2500},
                                              {kAddress, 3350, 3000}, {kContact, 6400, 1400},
                                              {kBalance, 7850, 1250, true}};
    // The supplier and dealer lists share columns and boxes. They differ only in the field of the
    // code box: SID or DID.
    const auto partyBoxes = [&](const QString &code) {
        return std::vector<Box>{{T(1), 0, code},
                                {T(2), 1, kName, false, {}, true},
                                {T(3), 2, kAddress, false, {}, true},
                                {T(4), 3, kContact},
                                {T(5), 4, kBalance, true, money}};
    };
    // Both this list and the dealer list sum their balance and draw the footer rule, with the same
    // widths, margins and heights.
    out.push_back(masterList({QStringLiteral("rptSupp"), QStringLiteral("Suppliers  Report"),
                              QStringLiteral("SUPPLIERS  LIST"), 9180, Margins{1400, 600, 400, 400},
                              {1770, 690, 255, 0, 435}, partyColumns, partyBoxes(QStringLiteral("SID")), true,
                              true}));
    holdCodes(*out.back().find(kDetail), {"Text1", "Text4"}); // SID, Contact
    out.push_back(masterList({QStringLiteral("rptDealer"), QStringLiteral("DEALERS Report"),
                              QStringLiteral("DEALERS LIST"), 9180, Margins{1400, 600, 400, 400},
                              {1770, 690, 255, 0, 435}, partyColumns, partyBoxes(QStringLiteral("DID")), true,
                              true}));
    holdCodes(*out.back().find(kDetail), {"Text1", "Text4"}); // DID, Contact

    // No balance column, so both flags are false. ShtName is bound last even though its column is
    // the third.
    out.push_back(masterList({QStringLiteral("rptCompany"), QStringLiteral("Company List"),
                              QStringLiteral("COMPANIES  LIST"), 9078, Margins{800, 800, 1440, 1440},
                              {1560, 726, 294, 0, 261},
                              {{kCode, 60, 700}, {kName, 800, 2300}, {QStringLiteral("Short Nm"), 3150, 1100},
                               {kAddress, 4300, 3000}, {kContact, 7350, 1650}},
                              {{T(1), 0, QStringLiteral("CMPID")},
                               {T(2), 1, QStringLiteral("CMPName")},
                               {T(3), 3, kAddress},
                               {T(4), 4, kContact},
                               {T(5), 2, QStringLiteral("ShtName")}},
                              false, false}));
    holdCodes(*out.back().find(kDetail), {"Text1", "Text4"}); // CMPID, Contact

    out.push_back(masterList({QStringLiteral("rptGuarantor"), QStringLiteral("Guarantor List"),
                              QStringLiteral("Guarantor  LIST"), 9396, Margins{800, 800, 1440, 1440},
                              {1560, 726, 294, 0, 261},
                              {{kCode, 60, 700}, {kName, 800, 2300}, {kAddress, 3150, 3000},
                               {QStringLiteral("Occupation"), 6200, 1500}, {kContact, 7750, 1550}},
                              {{T(1), 0, QStringLiteral("GID")},
                               {T(2), 1, kName},
                               {T(3), 2, kAddress},
                               {T(4), 4, kContact},
                               {T(5), 3, QStringLiteral("Occupation")}},
                              false, false}));
    holdCodes(*out.back().find(kDetail), {"Text1", "Text4"}); // GID, Contact

    // The godown list has only four columns and no Contact box, so just the code box goes to
    // holdCodes.
    out.push_back(masterList({QStringLiteral("rptGodown"), QStringLiteral("Godown Report"),
                              QStringLiteral("GODOWN REPORT"), 9075, Margins{800, 1440, 1000, 1440},
                              {1590, 765, 255, 0, 360},
                              {{kCode, 60, 700}, {kName, 800, 2500}, {QStringLiteral("Place"), 3350, 2500},
                               {QStringLiteral("Remarks"), 5900, 3100}},
                              {{T(1), 0, QStringLiteral("GDID")},
                               {T(2), 1, QStringLiteral("gdName")},
                               {T(3), 2, QStringLiteral("Place")},
                               {T(4), 3, QStringLiteral("Remarks")}},
                              false, false}));
    holdCodes(*out.back().find(kDetail), {"Text1"}); // GDID

    // Boxes are named Text1, Text2, Text5 and Text3, with no Text4. Balance is the last of the
    // four columns, as the sum requires.
    out.push_back(masterList({QStringLiteral("rptMarketBal"), QStringLiteral("DEALERS Report"),
                              QStringLiteral("MARKET OUTSTANDING"), 8745, Margins{1400, 600, 400, 400},
                              {1770, 690, 255, 0, 435},
                              {{kCode, 60, 900}, {kName, 1000, 3800}, {QStringLiteral("Type"), 4900, 1800},
                               {kBalance, 6800, 1850, true}},
                              {{T(1), 0, QStringLiteral("ID")},
                               {T(2), 1, kName, false, {}, true},
                               {T(5), 3, kBalance, true, money},
                               {T(3), 2, QStringLiteral("Typ")}},
                              true, true}));
    holdCodes(*out.back().find(kDetail), {"Text1"}); // ID

    // The trailing false, false, true turn off the sum and the footer rule and set bankStyle. The
    // report footer height is 0.
    out.push_back(masterList({QStringLiteral("rptBank"), QStringLiteral("Bank List"), QStringLiteral("BANK  LIST"),
                              9000, Margins{1400, 500, 600, 1440}, {1842, 666, 255, 0, 0},
                              {{kCode, 60, 700}, {kName, 800, 3700}, {QStringLiteral("Account No."), 4600, 1900, true},
                               {kContact, 6700, 2250}},
                              {{T(1), 0, QStringLiteral("BID")},
                               {T(2), 1, QStringLiteral("BName")},
                               {T(3), 2, QStringLiteral("AccNo"), true},
                               {T(4), 3, kContact}},
                              false, false, true}));
    // Text1, Text3 and Text4 are bound to BID, AccNo and Contact.
    holdCodes(*out.back().find(kDetail), {"Text1", "Text3", "Text4"}); // BID, AccNo, Contact

    // The stock lists come last and set their own holdCodes inside their builders.
    out.push_back(rptStock());
    out.push_back(rptStockAmt());
}

} // namespace reports::layouts
