// Period reports that list the rows of a selection with the criteria in the
// header and the totals in the footer, set by the opening window: the
// purchase report in its two forms, the lease sale report, the summarized
// sale report and the sale and profit report.

#include "reports/layouts/Catalogue.h"
#include "reports/layouts/Families.h"

namespace reports::layouts {

namespace {

// Criteria label: its name, left or right half of the width, top.
struct CriterionLabel
{
    QString name;
    // When set, the label starts at half the width and its text is right-aligned, so it ends at
    // the report's right edge.
    bool right;
    int top;
};

// Everything periodList needs to build one period report; a report fills it with designated
// initializers, or starts from summarized and then sets its columns and boxes. Members left at
// their defaults give no business header, a title at the top, the usual caption font, no rule
// above the captions and no line under each row.
struct PeriodSpec
{
    QString name, caption, title;
    int width = 0;
    Margins margins;
    // Read by name as reportHeader, pageHeader, detail, pageFooter and reportFooter; the page
    // header's value also places its bottom rule, and the detail's value places the row line.
    Heights heights;
    bool businessHeader = false;
    // Top of the 330-high title label: 1300 or 1332 under a business header, 60 in the summarized
    // reports that have none.
    int titleTop = 0;
    std::vector<CriterionLabel> criteria;
    // Used only for the column captions of the page header; the criteria labels take
    // layouts::captionFont() whatever this holds.
    FontSpec captionFont = layouts::captionFont();
    // When set, a rule is drawn 30 into the page header and the captions move down from 60 to 120
    // to clear it.
    bool ruleAboveCaptions = false;
    // Page header captions in order; their left and width also place the detail boxes, which refer
    // to them by index.
    std::vector<Column> columns;
    // Detail boxes, each bound to a field and placed at the left and width of the column its index
    // names; the index must lie within columns, because operator[] does not check it.
    std::vector<Box> boxes;
    // Draws Line1 across the full width, 10 above the bottom of each detail row.
    bool rowLine = false;
    // The total's caption and the labels beside it, right-aligned, empty until
    // the window sets them; the last is the total. Without labels and sum the
    // footer holds its rule only.
    QString totalCaption = QStringLiteral("Amount Total :");
    std::vector<QString> footerLabels;
    QString sumOf = {}; // or the total is Function1, the sum of this column, after the labels
};

// Criteria labels print empty until the window sets them.
Layout periodList(const PeriodSpec &spec)
{
    // Adds the sections in the order report header, page header, detail, page footer, report
    // footer, so callers can find any of them afterwards; every position is in the same units as
    // width.
    Layout layout(spec.name, spec.caption, spec.width, spec.margins);
    const int w = spec.width;
    // Criteria labels are half the width each; at width 10551, half is 5275, so a right label
    // spans 5275 to 10550.
    const int half = w / 2;

    Section &header = layout.section(kReportHeader, spec.heights.reportHeader);
    // Without the business header, the header holds only the title and the criteria, which is why
    // summarized puts the title at 60. The title is centred by its left, (w - 5000) / 2: at width
    // 10551 it runs from 2775 to 7775.
    if (spec.businessHeader)
        businessHeader(header, w);
    // The spaced titles are wider than the usual title label.
    header.label(QStringLiteral("Label1"), spec.title, (w - 5000) / 2, spec.titleTop, 5000, 330)
        .center()
        .withFont(times());
    // Each criterion label is 240 high; a row pairs a left and a right label at the same top, as
    // rptPurchRep's tops 1800, 2160 and 2460 show.
    for (const CriterionLabel &c : spec.criteria) {
        Control &label = header.label(c.name, QString(), c.right ? half : 0, c.top, half, 240);
        label.withFont(captionFont());
        if (c.right)
            label.right();
    }

    Section &pageHeader = layout.section(kPageHeader, spec.heights.pageHeader);
    // Captions sit 60 into the page header unless a rule above them pushes them down to 120.
    int captionTop = 60;
    if (spec.ruleAboveCaptions) {
        pageHeader.rule(QStringLiteral("Shape3"), 0, 30, w);
        captionTop += 60;
    }
    // Caption labels are named Label30 upwards, one per column (six columns give Label30 to
    // Label35), which keeps them clear of the criteria names in the teens and of the footer names.
    for (size_t i = 0; i < spec.columns.size(); ++i) {
        const Column &c = spec.columns[i];
        Control &label = pageHeader.label(QStringLiteral("Label%1").arg(i + 30), c.caption, c.left, captionTop,
                                          c.width, 240);
        label.withFont(spec.captionFont);
        if (c.right)
            label.right();
    }
    // The closing rule sits 60 above the page header's bottom: 495 - 60 = 435 in rptPurchRep.
    pageHeader.rule(QStringLiteral("Shape1"), 0, spec.heights.pageHeader - 60, w);

    Section &detail = layout.section(kDetail, spec.heights.detail);
    // Boxes are added in list order, 20 below the row's top and 210 high, and take their column's
    // left and width so each value lines up under its caption.
    for (const Box &b : spec.boxes) {
        const Column &c = spec.columns[size_t(b.column)];
        Control &box = detail.text(b.name, c.left, 20, c.width, 210).field(b.field).fmt(b.format);
        if (b.right)
            box.right();
        if (b.font)
            box.withFont(*b.font);
    }
    // For a row 258 high, the line falls at 248.
    if (spec.rowLine)
        detail.line(QStringLiteral("Line1"), 0, spec.heights.detail - 10, w);

    // The page footer gets only its height; no control is placed in it.
    layout.section(kPageFooter, spec.heights.pageFooter);

    Section &footer = layout.section(kReportFooter, spec.heights.reportFooter);
    // The rule opens every report footer, including one that returns right after it.
    footer.rule(QStringLiteral("Shape2"), 0, 30, w);
    // With neither labels nor a sum, the footer ends at its rule; rptSaleprofit relies on this and
    // adds its own footer controls afterwards.
    if (spec.footerLabels.empty() && spec.sumOf.isEmpty())
        return layout;
    // The total's caption sits at the left edge, apart from the right-aligned values.
    footer.label(QStringLiteral("Label3"), spec.totalCaption, 60, 100, 1800, 255).withFont(arial(9.75, true));
    // Each label or sum takes an 1800 slot, and its control is 60 narrower to leave a gap.
    const int slot = 1800;
    const bool sums = !spec.sumOf.isEmpty();
    // The slots are packed against the right edge: rptPurchRep's four labels start at 10551 - 4 ×
    // 1800 = 3351 and take 3351, 5151, 6951 and 8751; rptSale's one label and sum start at 10548 -
    // 2 × 1800 = 6948, with the sum at 8748.
    int left = w - slot * (int(spec.footerLabels.size()) + (sums ? 1 : 0));
    // left advances with i, so after the loop it holds the slot after the last label, which is
    // where the sum goes.
    for (size_t i = 0; i < spec.footerLabels.size(); ++i, left += slot) {
        Control &label = footer.label(spec.footerLabels[i], QString(), left, 100, slot - 60, 255).right();
        // Without a sum, the last label is the total and is the only one made bold; with a sum,
        // the sum is the total.
        if (!sums && i + 1 == spec.footerLabels.size())
            label.withFont(arial(9.75, true));
    }
    // Function1 totals the sumOf column with no decimals, bold at 8.25.
    if (sums)
        footer.sum(QStringLiteral("Function1"), spec.sumOf, left, 100, slot - 60, 255)
            .right()
            .fmt(QStringLiteral("#,##0"))
            .withFont(arial(8.25, true));
    return layout;
}

// Two decimals without thousands separators, used by the money boxes of the detail rows.
const QString kMoney = QStringLiteral("0.00");

// Label17 has no left partner, so the last criteria row holds it alone at 2772; of the four footer
// labels, Label18 comes last and prints bold as the total.
Layout rptPurchRep()
{
    Layout layout = periodList(
        {.name = QStringLiteral("rptPurchRep"),
         .caption = QStringLiteral("Purchase Report"),
         .title = QStringLiteral("P U R C H A S E   R E P O R T"),
         .width = 10551,
         .margins = Margins{600, 600, 600, 800},
         .heights = {3030, 495, 258, 3, 399},
         .businessHeader = true,
         .titleTop = 1300,
         .criteria = {{QStringLiteral("Label10"), false, 1800},
                      {QStringLiteral("Label11"), true, 1800},
                      {QStringLiteral("Label14"), false, 2160},
                      {QStringLiteral("Label13"), true, 2160},
                      {QStringLiteral("Label16"), false, 2460},
                      {QStringLiteral("Label15"), true, 2460},
                      {QStringLiteral("Label17"), true, 2772}},
         .columns = {{QStringLiteral("Dated"), 60, 1300},
                     {QStringLiteral("Ref No"), 1450, 900},
                     {QStringLiteral("Code"), 2450, 900},
                     {QStringLiteral("Item Name"), 3450, 3600},
                     {QStringLiteral("Qty"), 7150, 900, true},
                     {QStringLiteral("Net Amount"), 8200, 2300, true}},
         .boxes = {{QStringLiteral("Text1"), 0, QStringLiteral("Dated")},
                   {QStringLiteral("Text2"), 1, QStringLiteral("CRD")},
                   {QStringLiteral("Text3"), 2, QStringLiteral("PID")},
                   {QStringLiteral("Text4"), 3, QStringLiteral("PName")},
                   {QStringLiteral("Text5"), 4, QStringLiteral("Quantity"), {}, true},
                   {QStringLiteral("Text9"), 5, QStringLiteral("NetAmount"), kMoney, true, arial(8.25, true)}},
         .rowLine = true,
         .footerLabels = {QStringLiteral("Label20"), QStringLiteral("Label22"), QStringLiteral("Label6"),
                          QStringLiteral("Label18")}});
    // periodList always creates the detail section, so find has one to return here.
    holdCodes(*layout.find(kDetail), {"Text2", "Text3"}); // CRD, PID
    return layout;
}

// All nine boxes print in bold Arial Narrow 9, and the captions shrink to bold Arial 6.75 so that
// nine fit in 10548. The Qty sum ends at 8748 + 1740 = 10488, just inside the Quantity column's
// right end of 9750 + 740 = 10490.
Layout rptSale()
{
    const FontSpec narrow{.family = QStringLiteral("Arial Narrow"), .size = 9, .bold = true};
    Layout layout = periodList({.name = QStringLiteral("rptSale"),
                                .caption = QStringLiteral("Sale Report"),
                                .title = QStringLiteral("S A L E   R E P O R T"),
                                .width = 10548,
                                .margins = Margins{600, 600, 600, 800},
                                .heights = {2685, 450, 255, 3, 399},
                                .businessHeader = true,
                                .titleTop = 1332,
                                .criteria = {{QStringLiteral("Label10"), false, 1800},
                                             {QStringLiteral("Label11"), true, 1800},
                                             {QStringLiteral("Label14"), false, 2160},
                                             {QStringLiteral("Label15"), true, 2160},
                                             {QStringLiteral("Label16"), false, 2412},
                                             {QStringLiteral("Label17"), true, 2412}},
                                .captionFont = arial(6.75, true),
                                .columns = {{QStringLiteral("Dated"), 60, 1000},
                                            {QStringLiteral("R. No"), 1100, 600},
                                            {QStringLiteral("Customer"), 1750, 1900},
                                            {QStringLiteral("Product"), 3700, 1600},
                                            {QStringLiteral("Model No."), 5350, 800},
                                            {QStringLiteral("Chassis No."), 6200, 1400},
                                            {QStringLiteral("CC"), 7650, 700},
                                            {QStringLiteral("Engine No."), 8400, 1300},
                                            {QStringLiteral("Quantity"), 9750, 740, true}},
                                .boxes = {{QStringLiteral("Text1"), 0, QStringLiteral("Dated"), {}, false, narrow},
                                          {QStringLiteral("Text2"), 1, QStringLiteral("LiD"), {}, false, narrow},
                                          {QStringLiteral("Text3"), 2, QStringLiteral("CName"), {}, false, narrow},
                                          {QStringLiteral("Text4"), 3, QStringLiteral("PName"), {}, false, narrow},
                                          {QStringLiteral("Text5"), 4, QStringLiteral("ModelNo"), {}, false, narrow},
                                          {QStringLiteral("Text6"), 5, QStringLiteral("ChassisNo"), {}, false, narrow},
                                          {QStringLiteral("Text7"), 6, QStringLiteral("CC"), {}, false, narrow},
                                          {QStringLiteral("Text8"), 7, QStringLiteral("EngineNo"), {}, false, narrow},
                                          {QStringLiteral("Text9"), 8, QStringLiteral("Qty"), {}, true, narrow}},
                                .rowLine = true,
                                .totalCaption = QStringLiteral("Total :"),
                                .footerLabels = {QStringLiteral("Label6")},
                                .sumOf = QStringLiteral("Qty")});
    holdCodes(*layout.find(kDetail), {"Text2", "Text5", "Text6", "Text8"}); // LiD, ModelNo, ChassisNo, EngineNo
    return layout;
}

// The summarized arrangement without business header: the purchase report
// by product and the sale report by product.
PeriodSpec summarized(QString name, QString caption, QString title, int headerHeight)
{
    // Width 9990 with equal 600 margins, a page footer of height 0, the title at 60 and criteria
    // rows at 480, 780 and 1080. The four footer labels start at 9990 - 4 × 1800 = 2790, and
    // columns and boxes are left for the caller.
    return {.name = std::move(name),
            .caption = std::move(caption),
            .title = std::move(title),
            .width = 9990,
            .margins = Margins{600, 600, 600, 600},
            .heights = {headerHeight, 525, 255, 0, 399},
            .titleTop = 60,
            .criteria = {{QStringLiteral("Label10"), false, 480},
                         {QStringLiteral("Label11"), true, 480},
                         {QStringLiteral("Label14"), false, 780},
                         {QStringLiteral("Label13"), true, 780},
                         {QStringLiteral("Label16"), false, 1080},
                         {QStringLiteral("Label17"), true, 1080}},
            .footerLabels = {QStringLiteral("Label2"), QStringLiteral("Label20"), QStringLiteral("Label6"),
                             QStringLiteral("Label18")}};
}

Layout rptPurchRep2()
{
    PeriodSpec spec = summarized(QStringLiteral("rptPurchRep2"), QStringLiteral("Purchase  Report"),
                                 QStringLiteral("P U R C H  A S E   R E P O R T"), 1443);
    // The last column ends at 7400 + 2500 = 9900, inside the width of 9990.
    spec.columns = {{QStringLiteral("Code"), 60, 1200},
                    {QStringLiteral("Item Name"), 1350, 4500},
                    {QStringLiteral("Sale Qty"), 5950, 1300, true},
                    {QStringLiteral("Net Amount"), 7400, 2500, true}};
    spec.boxes = {{QStringLiteral("Text1"), 0, QStringLiteral("PID")},
                  {QStringLiteral("Text2"), 1, QStringLiteral("PName")},
                  {QStringLiteral("Text3"), 2, QStringLiteral("Quantity"), {}, true},
                  {QStringLiteral("Text7"), 3, QStringLiteral("Net Amount"), kMoney, true, arial(8.25, true)}};
    Layout layout = periodList(spec);
    holdCodes(*layout.find(kDetail), {"Text1"}); // PID
    return layout;
}

// Adds a Profit column between quantity and amount, under a header 1875 high against
// rptPurchRep2's 1443.
Layout rptSale2()
{
    PeriodSpec spec = summarized(QStringLiteral("rptSale2"), QStringLiteral("Sale Report"),
                                 QStringLiteral("S A L E   R E P O R T"), 1875);
    // The last column ends at 8050 + 1850 = 9900, the same right end as in rptPurchRep2.
    spec.columns = {{QStringLiteral("Code"), 60, 1000},
                    {QStringLiteral("Item Name"), 1150, 3900},
                    {QStringLiteral("Sale Qty"), 5150, 1100, true},
                    {QStringLiteral("Profit"), 6350, 1600, true},
                    {QStringLiteral("Net Amount"), 8050, 1850, true}};
    spec.boxes = {{QStringLiteral("Text1"), 0, QStringLiteral("PID")},
                  {QStringLiteral("Text2"), 1, QStringLiteral("PName")},
                  {QStringLiteral("Text3"), 2, QStringLiteral("Quantity"), {}, true},
                  {QStringLiteral("Text6"), 3, QStringLiteral("Profit"), kMoney, true},
                  {QStringLiteral("Text7"), 4, QStringLiteral("Net Amount"), kMoney, true, arial(8.25, true)}};
    Layout layout = periodList(spec);
    holdCodes(*layout.find(kDetail), {"Text1"}); // PID
    return layout;
}

// The footer prints the gross profit from its own sum of Prof, the expenses
// (Label12) and the net profit (Label13) that the window sets.
Layout rptSaleprofit()
{
    const FontSpec narrowBox{.family = QStringLiteral("Arial Narrow"), .size = 9, .bold = true};
    // No footer labels or sum are given, so periodList leaves the footer at its rule and the code
    // below fills it.
    Layout layout = periodList(
        {.name = QStringLiteral("rptSaleprofit"),
         .caption = QStringLiteral("Sale and Profit Report"),
         // Words three blanks apart, as in the other letter-spaced titles:
         // one blank after "AND" read as "ANDP R O F I T".
         .title = QStringLiteral("S A L E   AND   P R O F I T   R E P O R T"),
         .width = 10260,
         .margins = Margins{600, 600, 600, 800},
         .heights = {2415, 630, 255, 3, 1602},
         .businessHeader = true,
         .titleTop = 1332,
         .criteria = {{QStringLiteral("Label10"), false, 1800},
                      {QStringLiteral("Label11"), true, 1800},
                      {QStringLiteral("Label16"), false, 2160},
                      {QStringLiteral("Label17"), true, 2160}},
         .captionFont = {.family = QStringLiteral("Arial Narrow"), .size = 9.75, .bold = true},
         .ruleAboveCaptions = true,
         .columns = {{QStringLiteral("Dated"), 60, 1100},
                     {QStringLiteral("R. No"), 1200, 700},
                     {QStringLiteral("Company"), 1950, 1900},
                     {QStringLiteral("Product Name"), 3900, 2700},
                     {QStringLiteral("Cost Pr."), 6650, 1150, true},
                     {QStringLiteral("Sale Pr."), 7850, 1150, true},
                     {QStringLiteral("Profit"), 9050, 1150, true}},
         .boxes = {{QStringLiteral("Text1"), 0, QStringLiteral("Dat"), {}, false, narrowBox},
                   {QStringLiteral("Text2"), 1, QStringLiteral("InvNo"), {}, false, narrowBox},
                   {QStringLiteral("Text4"), 2, QStringLiteral("CmpName"), {}, false, narrowBox},
                   {QStringLiteral("Text5"), 3, QStringLiteral("PName"), {}, false, narrowBox},
                   {QStringLiteral("Text7"), 4, QStringLiteral("Cost"), {}, true, narrowBox},
                   {QStringLiteral("Text8"), 5, QStringLiteral("Sale"), {}, true, narrowBox},
                   {QStringLiteral("Text9"), 6, QStringLiteral("Prof"), {}, true, narrowBox}},
         .rowLine = true});
    // periodList always adds both the detail section and the report footer section that are looked
    // up here and below.
    holdCodes(*layout.find(kDetail), {"Text2"}); // InvNo

    Section &footer = *layout.find(kReportFooter);
    // Values sit at 10260 - 2300 = 7960 and are 2240 wide, so they end at 10200, where the Profit
    // column (9050 + 1150) ends; their captions run from 5960 to 7860, 100 short of the values.
    const int valueLeft = layout.width - 2300, valueWidth = 2240;
    // Each caption is right-aligned in the caption font, on the same top as the value it names.
    const auto caption = [&](const QString &name, const QString &text, int top) {
        footer.label(name, text, valueLeft - 2000, top, 1900, 255).right().withFont(captionFont());
    };
    caption(QStringLiteral("Label7"), QStringLiteral("Gross Profit:"), 150);
    // The gross profit is the report's own sum of the Prof column, with two decimals and
    // separators.
    footer.sum(QStringLiteral("Function1"), QStringLiteral("Prof"), valueLeft, 150, valueWidth, 255)
        .right()
        .withFont(captionFont())
        .fmt(QStringLiteral("#,##0.00"));
    caption(QStringLiteral("Label8"), QStringLiteral("Expenses:"), 480);
    // Expenses and net profit print "0" unless they are given other text.
    footer.label(QStringLiteral("Label12"), QStringLiteral("0"), valueLeft, 480, valueWidth, 255)
        .right()
        .withFont(captionFont());
    // The rule runs from 8560 to 10200, over the right part of the value column, between the
    // expenses row (480 to 735) and the net profit row at 880.
    footer.rule(QStringLiteral("Shape4"), valueLeft + 600, 800, valueWidth - 600);
    caption(QStringLiteral("Label9"), QStringLiteral("Net Profit:"), 880);
    footer.label(QStringLiteral("Label13"), QStringLiteral("0"), valueLeft, 880, valueWidth, 255)
        .right()
        .withFont(captionFont());
    footer.label(QStringLiteral("Label6"), QStringLiteral("Label6"), 60, 150, 1800, 255).hidden();
    return layout;
}

} // namespace

// Builds each period layout afresh and appends it; out keeps whatever it already held.
void addPeriodLayouts(std::vector<Layout> &out)
{
    out.push_back(rptPurchRep());
    out.push_back(rptPurchRep2());
    out.push_back(rptSale2());
    out.push_back(rptSale());
    out.push_back(rptSaleprofit());
}

} // namespace reports::layouts
