// The report engine's sections beyond the plain list: groups with head and
// detail data sets, refused section names, bands taller than a page, the
// layout check, boxes without a format, styled rules and paging a slice at a
// time.

#include "reports/engine/Binding.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/Renderer.h"
#include "reports/engine/TextMeasure.h"
#include "reports/layouts/Catalogue.h"
#include "reports/layouts/Families.h"
#include "TestSupport.h"

#include <QPainter>
#include <QtTest>

#include <functional>

using namespace reports;

namespace {

// Tests the report engine's grouped sections, clipping, text fitting and painting against small
// layouts built in code and against every catalogue layout from allLayouts(). A grouped layout
// binds two data sets, a head query and a child query, joined on a key column; an ungrouped one
// binds one query. Helpers build a lease schedule and a band taller than the page. boundWith fills
// every bound box of any layout through placeholder selects, and paint draws a rendered page into
// an image scaled from twips to pixels. Checks over the catalogue collect fault strings and fail
// once with the whole list. Queries run on the fixture's temporary database.
const QString kHeads = QStringLiteral("InstallmentHead");
// Data member names. The layout's boxes carry them through member(), and GroupedRows tags its head
// and child queries with the same names, so binding can match boxes to data sets. A child set
// under any other name is refused.
const QString kMonths = QStringLiteral("InstDetail");

// A lease schedule in small: the lease head in the group header, its months
// in the detail, the sum and count of the months in the group footer, and the
// sum over every printed month in the report footer.
Layout leaseSchedule()
{
    // Margins list left, top, right and bottom: tallBand's test puts its footer line at the page
    // height less 500 and 400, and the picture test finds its image at 300 + 180 across and 200 +
    // 36 down. The zero-height page header and footer print nothing.
    Layout layout(QStringLiteral("rptGroupProbe"), QStringLiteral("Lease Details"), 9000, Margins{1200, 600, 1440, 1440});
    layout.section(kReportHeader, 400).label(QStringLiteral("Label1"), QStringLiteral("LEASES"), 0, 0, 3000, 300);
    layout.section(kPageHeader, 0);
    Section &head = layout.section(kGroupHeader, 600);
    head.text(QStringLiteral("txtLID"), 0, 60, 1000, 240).field(QStringLiteral("LID"));
    // Only the name box is tied to the head data set. txtLID carries no member, so boundWith sends
    // its field to the child columns, while the grouped test still prints the head's LID in it.
    head.text(QStringLiteral("txtLName"), 1200, 60, 3000, 240).field(QStringLiteral("LName")).member(kHeads);
    Section &detail = layout.section(kDetail, 240);
    detail.text(QStringLiteral("txtSNO"), 0, 0, 600, 240).field(QStringLiteral("SNO")).member(kMonths);
    detail.text(QStringLiteral("txtMonthName"), 700, 0, 2000, 240).field(QStringLiteral("MonthName")).member(kMonths);
    detail.text(QStringLiteral("txtRec"), 3000, 0, 1500, 240).field(QStringLiteral("Rec")).member(kMonths).right();
    Section &foot = layout.section(kGroupFooter, 411);
    // The group sum uses the #,##0 format, so 10000 prints as "10,000".
    foot.sum(QStringLiteral("Function2"), QStringLiteral("Rec"), 3000, 60, 1500, 240).right().fmt(QStringLiteral("#,##0"));
    // Counts the group's months: 2 for the first lease and 3 for the second in the grouped test.
    foot.rowCount(QStringLiteral("Function3"), 5000, 60, 800, 240);
    layout.section(kPageFooter, 0);
    // This sum has no format and names its field "rec" in lower case. The grouped test expects
    // 19500 = 10000 + 0 + 5000 + 4500 + 0, so the lower-case name still finds Rec, and only months
    // under a printed head are added.
    layout.section(kReportFooter, 400).sum(QStringLiteral("Function1"), QStringLiteral("rec"), 3000, 60, 1500, 240);
    return layout;
}

// A band 18300 twips high over a page that holds 14740 (an authority letter).
Layout tallBand()
{
    // Margins: left 300, top 200, right 200, bottom 500. The detail starts right under the top
    // margin because both headers have zero height.
    Layout layout(QStringLiteral("rptTallProbe"), QStringLiteral("Tall"), 10000, Margins{300, 200, 200, 500});
    layout.section(kReportHeader, 0);
    layout.section(kPageHeader, 0);
    Section &detail = layout.section(kDetail, 18300);
    // Shape1 reaches past the footer line. The painted check finds it cut there.
    detail.rule(QStringLiteral("Shape1"), 0, 0, 10000, 16000); // a picture-sized block
    detail.text(QStringLiteral("Text1"), 500, 1000, 3000, 240);
    // Text2's bottom, at 14900 twips into the band, lies past the footer line. It is clipped, and
    // layoutProblems does not count it.
    detail.text(QStringLiteral("Text2"), 500, 14600, 3000, 300); // crosses the footer line
    detail.text(QStringLiteral("Text3"), 500, 17000, 3000, 240); // below any page
    Section &footer = layout.section(kPageFooter, 400);
    // %p becomes the page's number, so the pages print "Page 1" and "Page 2".
    footer.label(QStringLiteral("Label9"), QStringLiteral("Page %p"), 6000, 100, 2000, 240);
    layout.section(kReportFooter, 0);
    return layout;
}

// The longest value a bound box may be handed: the schema gives texts no
// length, so a long address; amounts to the hundred millions; the widest
// date.
QVariant longestValue(const Control &c)
{
    // Sum functions and boxes with one of these numeric formats get an amount with eight integer
    // digits and two decimals. Any other non-empty format is treated as a date format. Unformatted
    // boxes get the long text below.
    static const QStringList numberFormats = {QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("#,##0"),
                                              QStringLiteral("#,##0.00")};
    if (c.kind == ControlKind::Function || numberFormats.contains(c.format))
        return 99999999.99;
    if (!c.format.isEmpty()) // the longest month name, else a two-digit month
        return c.format.contains(QLatin1String("MMMM")) ? QStringLiteral("2026-09-28") : QStringLiteral("2026-12-28");
    return QStringLiteral("Mohalla Islampura 1234, near the Grand Jamia Masjid Wazirabad Road, Gujranwala Cantonment");
}

// Every bound box of the layout filled with the value `valueOf` gives it, one
// row (one lease with one month in a grouped layout).
BoundReport boundWith(core::db::Connection &cnn, const Layout &layout,
                      const std::function<QVariant(const Control &)> &valueOf, const ReportSettings &settings = {})
{
    // Builds one placeholder select per data set. Each column is written as ? as "name", with its
    // value at the same index in the matching Params, so names and values stay paired.
    QStringList headColumns, rowColumns;
    core::db::Params headValues, rowValues;
    // add skips a name that is already present, ignoring case, so when two boxes share a field
    // only the first box's value is selected. An empty name becomes c<count>, for example c3 when
    // three columns exist.
    const auto add = [](QStringList &columns, core::db::Params &values, const QString &name, const QVariant &value) {
        if (!name.isEmpty() && columns.contains(QStringLiteral("? as \"%1\"").arg(name), Qt::CaseInsensitive))
            return;
        columns << QStringLiteral("? as \"%1\"").arg(name.isEmpty() ? QStringLiteral("c%1").arg(columns.size()) : name);
        values << value;
    };
    // A group header makes the layout grouped. Text boxes in the head member then feed the head
    // query, and every other bound box feeds the child query.
    const bool grouped = layout.find(kGroupHeader) != nullptr;
    for (const Section &section : layout.sections) {
        const bool detail = section.name.compare(kDetail, Qt::CaseInsensitive) == 0;
        for (const Control &c : section.controls) {
            // Only text boxes and Sum functions read a column. Labels, rules, images and other
            // functions, such as a row count, get none.
            if (c.kind != ControlKind::TextBox && !(c.kind == ControlKind::Function && c.aggregate == Aggregate::Sum))
                continue;
            // Sums always go to the child rows, even the group footer's, because they add up the
            // months.
            const bool head = grouped && c.kind == ControlKind::TextBox && c.dataMember == kHeads;
            // Ungrouped detail boxes are named by position (c0, c1, ...), so each gets its own
            // column even when two boxes share a field. The single-query binding hands unnamed
            // columns to detail boxes in order, as tallBand's and the form test's selects show.
            if (!grouped && detail && c.kind == ControlKind::TextBox)
                add(rowColumns, rowValues, QStringLiteral("c%1").arg(rowColumns.size()), valueOf(c));
            else
                add(head ? headColumns : rowColumns, head ? headValues : rowValues, c.dataField, valueOf(c));
        }
    }
    // A layout with no bound box still needs a select with one column, so it gets a one-row data
    // set to print.
    if (rowColumns.isEmpty())
        add(rowColumns, rowValues, QStringLiteral("Unbound"), 0);
    if (!grouped)
        return bindReport(layout, cnn.query(QStringLiteral("select ") + rowColumns.join(u','), rowValues), settings);
    // The month belongs to the lease, whatever its number is.
    add(headColumns, headValues, QStringLiteral("LID"), 1);
    // Finds the LID column among the head columns, ignoring case as add does. The column exists
    // after the add above, so the loop ends.
    qsizetype key = 0;
    while (headColumns.at(key).compare(QStringLiteral("? as \"LID\""), Qt::CaseInsensitive) != 0)
        ++key;
    // The child row copies the head's LID so that the single month joins the single head. If a row
    // box already bound LID, add keeps that box's value instead.
    add(rowColumns, rowValues, QStringLiteral("LID"), headValues.at(key));
    // Both data sets are keyed on LID. Each select yields exactly one row, giving one lease with
    // one month.
    GroupedRows data{.head = {kHeads, cnn.query(QStringLiteral("select ") + headColumns.join(u','), headValues)},
                     .child = {kMonths, cnn.query(QStringLiteral("select ") + rowColumns.join(u','), rowValues)},
                     .headKey = QStringLiteral("LID"),
                     .childKey = QStringLiteral("LID")};
    return bindGroupedReport(layout, std::move(data), settings);
}

// Fills every box with longestValue, for the checks that drawn text stays inside its box.
BoundReport boundWithLongestValues(core::db::Connection &cnn, const Layout &layout)
{
    return boundWith(cnn, layout, longestValue);
}

// The longest values of each kind that the reference data (bench/seed)
// holds, measured in the report fonts: the widest month with its year, the
// business name, the widest address, person name (customers, guarantors,
// fathers), dealer name, supplier name (forty suppliers for the reference
// twenty thousand customers), product name and lease title.
namespace seeded {
const QString month = QStringLiteral("September-2026");
const QString business = QStringLiteral("City Motors & Leasing");
const QString address = QStringLiteral("House 900, Street 60, Sheikhupura");
const QString person = QStringLiteral("Naveed Chaudhry");
const QString dealer = QStringLiteral("Naveed Chaudhry Autos");
const QString supplier = QStringLiteral("Kestrel Auto Distributors 40");
const QString product = QStringLiteral("Kestrel Auto Sprinter");
const QString leaseTitle = QStringLiteral("Lease of ") + product;
} // namespace seeded

// A box or a label that prints a value of the reference data.
struct Printed
{
    // Design names of the layout, section and control, plus the value that must fit there in one
    // line.
    QString layout, section, control, value;
};

// Every place a layout prints one of the values above, whether from a bound
// column or from a caption its opening window sets.
std::vector<Printed> seededValuesInPrint()
{
    using namespace seeded;
    // Short names for the sections the table uses; group is the group header.
    const QString head = kReportHeader, detail = kDetail, group = kGroupHeader;
    // Each entry pairs a control with the widest reference value it prints. A label entry gives
    // the caption a window sets, such as a number and a slash before a dealer or supplier name.
    std::vector<Printed> places = {
        {"rptGuarantor", detail, "Text2", person},      {"rptGuarantor", detail, "Text3", address},
        {"rptCompany", detail, "Text3", address},
        {"rptDefaulter", detail, "Text1", person},      {"rptDefaulter", detail, "Text4", month},
        // The sale details list dealers' sales with their names beside the customers'.
        {"rptSaleDet", detail, "Text4", dealer},        {"rptSaleDet", detail, "Text2", address},
        {"rptSale", detail, "Text3", person},
        {"rptLease", group, "txtCName", person},        {"rptLease", group, "txtCFName", person},
        {"rptLease", group, "txtCAddress", address},    {"rptLease", group, "txtgName", person},
        {"rptLease", group, "txtGFName", person},       {"rptLease", group, "txtGAddress", address},
        {"rptLease", detail, "txtMonthName", month},
        {"rptLeaseInfo", detail, "Text1", person},      {"rptLeaseInfo", detail, "Text2", person},
        {"rptLeaseInfo", detail, "Text7", address},     {"rptLeaseInfo", detail, "Text8", person},
        {"rptLeaseInfo", detail, "Text9", person},      {"rptLeaseInfo", detail, "Text12", address},
        {"rptLeaseInfo", detail, "Text29", person},     {"rptLeaseInfo", detail, "Text30", person},
        {"rptLeaseInfo", detail, "Text33", address},
        {"rptauthority", detail, "Text5", person},      {"rptauthority", detail, "Text6", person},
        {"rptauthority", detail, "Text8", person},      {"rptauthority", detail, "Text9", person},
        {"rptInv1", detail, "Text3", person},           {"rptInv1", detail, "Text4", person},
        {"rptInv1", detail, "Text5", address},
        {"rptInv1", head, "Label10", business},         {"rptInv1", detail, "Label22", business},
        {"receipt", detail, "Label11", person},         {"receipt", detail, "Label12", month},
        {"AccDetail", head, "Label11", QStringLiteral("Customer : 20000 / ") + person},
        {"rptdealerAcc", head, "Label11", QStringLiteral("Dealer : 50 / ") + dealer},
        {"rptDealerSale", head, "Label15", QStringLiteral("Dealer : 50 / ") + dealer},
        {"rptSuppAcc", head, "Label11", QStringLiteral("Supplier : 40 / ") + supplier},
        {"rptPurch", head, "Label7", QStringLiteral("40 / ") + supplier},
        {"rptDefaulter", detail, "Text3", leaseTitle},  {"rptLeaseInfo", detail, "Text22", leaseTitle},
        {"rptStock", detail, "Text2", product},         {"rptStockAmt", detail, "Text2", product},
        {"rptPurch", detail, "Text3", product},         {"rptPurchRet", detail, "Text3", product},
        {"rptSaleRet", detail, "Text3", product},       {"rptLeaseInfo", detail, "Text14", product},
        {"rptLease", group, "txtPName", product},       {"rptDealerSale", detail, "Text4", product},
        {"rptInv1", detail, "Text11", product},         {"rptStockRep", detail, "Text3", product},
        {"rptSaleDet", detail, "Text3", product},       {"rptPurchRep", detail, "Text4", product},
        {"rptPurchRep2", detail, "Text2", product},     {"rptSale2", detail, "Text2", product},
        {"rptSale", detail, "Text4", product},          {"rptSaleprofit", detail, "Text5", product},
    };
    // Every layout that has the business header also prints the business name in its first header
    // label.
    for (const Layout &layout : allLayouts())
        if (layout.hasBusinessHeader())
            places.push_back({layout.name, head, kHeaderLabels[0], business});
    return places;
}

// The image covers the whole page at the given scale. The painter is scaled so that the engine
// draws in twips, and the white fill makes unpainted paper read white in the pixel checks.
QImage paint(const RenderedReport &pages, int page, double pixelsPerTwip)
{
    QImage image(int(kPageWidth * pixelsPerTwip), int(kPageHeight * pixelsPerTwip), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(pixelsPerTwip, pixelsPerTwip);
    paintPage(painter, pages, page);
    return image;
}

} // namespace

// A Qt Test fixture: each private slot is a test case, and a slot ending in _data supplies the
// rows for the slot of the same name without it.
class TestReportSections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groupsPrintHeadMonthsAndGroupSums();
    void groupedBindingRefusals_data();
    void groupedBindingRefusals();
    void sectionNamesRefusedWhenDeclared_data();
    void sectionNamesRefusedWhenDeclared();
    void tallBandIsClippedAboveThePageFooter();
    void layoutCheckFindsControlsThatNeverPrint();
    void fixedCaptionsFitTheirLabels();
    void boundFieldsStayInTheirBoxes();
    void seededValuesPrintWhole_data();
    void seededValuesPrintWhole();
    void everyNameAddressAndMonthIsMeasured();
    void codesPrintWhole_data();
    void codesPrintWhole();
    void valuesPrintWhole_data();
    void valuesPrintWhole();
    void spacedTitlesKeepTheirWordsApart();
    void everyCodeBoxHoldsACode();
    void invoiceCaptionsStayInsideTheirCells();
    void longValueIsCutAtAWholeCharacter();
    void boxWithoutFormat_data();
    void boxWithoutFormat();
    void filledRuleKeepsItsLineStyle_data();
    void filledRuleKeepsItsLineStyle();
    void pagerShowsPageOneBeforeTheRest();
    void growingPageFooterOnEveryPage();
    void linesBreakAtBlanks_data();
    void linesBreakAtBlanks();
    void formFieldsPairCaptionsWithValues();
    void picturesComeFromTheProgramsResources_data();
    void picturesComeFromTheProgramsResources();

private:
    // Binds the lease schedule to a head query and a child query named childMember, keyed on LID.
    // A refused binding leaves as ReportError.
    BoundReport bindLeases(const QString &headSql, const QString &childSql, const QString &childMember = kMonths);

    // A single temporary database for the whole object, so rows inserted by one slot stay for the
    // slots after it.
    testing_support::TempDatabase m_db;
};

BoundReport TestReportSections::bindLeases(const QString &headSql, const QString &childSql,
                                           const QString &childMember)
{
    // The layout is built once and reused by every call.
    static const Layout layout = leaseSchedule();
    // The child key is spelled in lower case while the head's is LID; the tests that bind succeed
    // with that, so the key match ignores case.
    GroupedRows data{.head = {kHeads, m_db.cnn().query(headSql)},
                     .child = {childMember, m_db.cnn().query(childSql)},
                     .headKey = QStringLiteral("LID"),
                     .childKey = QStringLiteral("lid")};
    return bindGroupedReport(layout, std::move(data), {});
}

void TestReportSections::groupsPrintHeadMonthsAndGroupSums()
{
    // Leases 9 and 7 have heads. Lease 8 has a month but no head row, so its 99 must appear
    // nowhere, not even in the report sum.
    core::db::Connection &cnn = m_db.cnn();
    // Stored out of order and interleaved; one month belongs to no lease printed.
    const QList<core::db::Params> months = {
        {7, 2, QStringLiteral("February-2026"), 4500.0}, {9, 1, QStringLiteral("March-2026"), 10000.0},
        {7, 1, QStringLiteral("January-2026"), 5000.0},  {8, 1, QStringLiteral("January-2026"), 99.0},
        {9, 2, QStringLiteral("April-2026"), 0.0},       {7, 3, QStringLiteral("March-2026"), 0.0},
    };
    // Each Params row fills LID, SNO, MonthName and Rec in that order.
    for (const core::db::Params &m : months)
        cnn.execute(QStringLiteral("insert into Installment (LID, SNO, MonthName, Rec) values (?, ?, ?, ?)"), m);

    const BoundReport bound =
        bindLeases(QStringLiteral("select 9 as LID, 'Harlo CJ 70 / Ali Raza' as LName union all "
                                  "select 7, 'Yarvex YTX / Bilal Aslam'"),
                   QStringLiteral("select * from Installment order by LID, SNO"));
    const RenderedReport pages = *renderReport(bound);
    // Lease 9's months are 10000 and 0, giving a group sum of 10,000 and a count of 2. Lease 7's
    // are 5000, 4500 and 0, giving 9,500 and a count of 3. The report footer adds only these five
    // months, 19500, unformatted.
    QCOMPARE(pages.pageCount(), 1);
    // Heads in their own order, each followed by its months in serial order
    // and the sums of those months.
    QCOMPARE(pages.pageTexts(0),
             (QStringList{"LEASES",
                          "9", "Harlo CJ 70 / Ali Raza",
                          "1", "March-2026", "10000",
                          "2", "April-2026", "0",
                          "10,000", "2",
                          "7", "Yarvex YTX / Bilal Aslam",
                          "1", "January-2026", "5000",
                          "2", "February-2026", "4500",
                          "3", "March-2026", "0",
                          "9,500", "3",
                          "19500"}));
}

void TestReportSections::groupedBindingRefusals_data()
{
    // Each row pairs a broken binding with a text its error message must contain.
    QTest::addColumn<QString>("headSql");
    QTest::addColumn<QString>("childSql");
    QTest::addColumn<QString>("childMember");
    QTest::addColumn<QString>("reason");
    // A valid head query and a valid child query; each row replaces one of them or the child's
    // name.
    const QString heads = QStringLiteral("select 1 as LID, 'x' as LName");
    const QString months = QStringLiteral("select LID, SNO, MonthName, Rec from Installment");
    // The rows are: a child data set under a name no box uses (the message must name InstDetail,
    // the one the boxes expect); a child query without MonthName; a head query without LName; and
    // a head query whose key column is ID instead of LID.
    QTest::newRow("unknownDataSet") << heads << months << "Months" << "InstDetail";
    QTest::newRow("missingDetailColumn") << heads << "select LID, SNO, Rec from Installment" << kMonths << "MonthName";
    QTest::newRow("missingHeadColumn") << "select 1 as LID" << months << kMonths << "LName";
    QTest::newRow("missingKey") << "select 1 as ID, 'x' as LName" << months << kMonths << "LID";
}

void TestReportSections::groupedBindingRefusals()
{
    QFETCH(QString, headSql);
    QFETCH(QString, childSql);
    QFETCH(QString, childMember);
    QFETCH(QString, reason);
    // Binding must throw. QFAIL runs only if it returns.
    try {
        bindLeases(headSql, childSql, childMember);
        QFAIL("bound");
    } catch (const ReportError &e) {
        // The message is printed if it lacks the reason.
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
    }
    // A grouped layout never binds to a single query.
    QVERIFY_THROWS_EXCEPTION(ReportError, bindReport(leaseSchedule(), m_db.cnn().query(childSql), {}));
}

void TestReportSections::sectionNamesRefusedWhenDeclared_data()
{
    // A list of section names declared in turn, and whether declaring them must throw LayoutError.
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<bool>("refused");
    // The layout check reports tallBand's detail box in Section1, and a Section7 before Section1
    // is refused. Each accepted row keeps its sections in this relative order, and the names
    // compare without case.
    QTest::newRow("allSevenInOrder") << QStringList{"Section4", "Section2", "Section6", "Section1", "Section7",
                                                    "Section3", "Section5"}
                                     << false;
    QTest::newRow("caseIgnored") << QStringList{"section4", "SECTION1"} << false;
    QTest::newRow("unknownName") << QStringList{"Section4", "Section8"} << true;
    QTest::newRow("bandNameInsteadOfSection") << QStringList{"Detail"} << true;
    QTest::newRow("groupFooterBeforeDetail") << QStringList{"Section7", "Section1"} << true;
    // A name may be declared only once.
    QTest::newRow("repeated") << QStringList{"Section1", "Section1"} << true;
}

void TestReportSections::sectionNamesRefusedWhenDeclared()
{
    QFETCH(QStringList, sections);
    QFETCH(bool, refused);
    Layout layout(QStringLiteral("rptNames"), QStringLiteral("Names"), 5000, Margins{});
    // The loop runs inside a lambda so that QVERIFY_THROWS_EXCEPTION can watch all of it. A
    // refused row may throw only at its second name, after the first was already added.
    const auto declare = [&] {
        for (const QString &name : sections)
            layout.section(name, 200);
    };
    if (refused) {
        QVERIFY_THROWS_EXCEPTION(LayoutError, declare());
        return;
    }
    declare();
    // An accepted row adds exactly one section per name.
    QCOMPARE(int(layout.sections.size()), int(sections.size()));
}

void TestReportSections::tallBandIsClippedAboveThePageFooter()
{
    const Layout layout = tallBand();
    // Three unnamed columns feed Text1, Text2 and Text3 in order. There are two rows, and each
    // fills a page because the band is taller than one.
    const BoundReport bound = bindReport(layout, m_db.cnn().query(QStringLiteral(
                                                     "select 'first', 'cut', 'never' union all select 'second', 'b', 'c'")),
                                         {});
    const RenderedReport pages = *renderReport(bound);
    QCOMPARE(pages.pageCount(), 2); // one letter per page
    // The footer line is the page height less the 500-twip bottom margin and the 400-twip page
    // footer.
    const int footerTop = kPageHeight - 500 - 400;
    for (int page = 0; page < 2; ++page) {
        QCOMPARE(pages.textsOf(page, QStringLiteral("Label9")), QStringList{QStringLiteral("Page %1").arg(page + 1)});
        // Text3 lies below any page, so it never prints, whatever its value.
        QVERIFY(pages.textsOf(page, QStringLiteral("Text3")).isEmpty());
        for (const PageItem &item : pages.pages[size_t(page)].items) {
            if (item.source->name == QLatin1String("Label9"))
                continue;
            // Every other item starts above the footer line. One that reaches below it, Shape1 or
            // Text2 here, records the footer line as its clip bottom.
            QVERIFY(item.rect.top() < footerTop);
            if (item.rect.top() + item.rect.height() > footerTop)
                QCOMPARE(item.clipBottom, footerTop);
        }
    }
    // The second row prints on the second page.
    QCOMPARE(pages.textsOf(1, QStringLiteral("Text1")), QStringList{QStringLiteral("second")});

    // Painted: the block stops at the footer line; the footer's paper stays white.
    const double scale = 0.05;
    // At 0.05 pixels per twip, 100 twips is 5 pixels.
    const QImage image = paint(pages, 0, scale);
    // The probe is 9300 twips across. That is inside Shape1, which spans 300 to 10300, and right
    // of Label9, which spans 6300 to 8300, so the footer probes see bare paper.
    const int x = int((300 + 9000) * scale);
    // 100 twips above the line the block is black; 100 and 350 twips below, inside the 400-twip
    // footer, the paper is white.
    QCOMPARE(image.pixelColor(x, int((footerTop - 100) * scale)), QColor(Qt::black));
    QCOMPARE(image.pixelColor(x, int((footerTop + 100) * scale)), QColor(Qt::white));
    QCOMPARE(image.pixelColor(x, int((footerTop + 350) * scale)), QColor(Qt::white));
}

void TestReportSections::layoutCheckFindsControlsThatNeverPrint()
{
    // tallBand has exactly one problem: Text3, which starts below any page. Text2 and Shape1,
    // which only cross the footer line, are not problems.
    const QStringList problems = layoutProblems(tallBand());
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().contains(QLatin1String("Text3 in Section1 starts 17000 twips down")),
             qPrintable(problems.first()));

    // Empty margins and a 5000-twip width, for placing a control off the paper.
    Layout pictures(QStringLiteral("rptPictures"), QStringLiteral("Pictures"), 5000, Margins{});
    Section &header = pictures.section(kReportHeader, 1000);
    // A picture named from a resource that does not exist is a problem, and its message names the
    // file.
    header.image(QStringLiteral("Image1"), 0, 0, 1000, 500).pictureFrom(QStringLiteral(":/reports/no-such.svg"));
    header.image(QStringLiteral("mono"), 0, 0, 1000, 500); // holds no picture: allowed
    // Label1 starts at 13000 twips, far beyond the 5000-twip width.
    header.label(QStringLiteral("Label1"), QStringLiteral("off the paper"), 13000, 0, 500, 240);
    const QStringList found = layoutProblems(pictures);
    // Exactly two problems are expected: the picture first, then the label.
    QCOMPARE(found.size(), 2);
    QVERIFY(found.at(0).contains(QLatin1String("no-such.svg")));
    QVERIFY(found.at(1).contains(QLatin1String("Label1")));

    // Every catalogue layout must pass the check. On failure, all of its problems are printed, one
    // per line.
    for (const Layout &layout : allLayouts())
        QVERIFY2(layoutProblems(layout).isEmpty(), qPrintable(layoutProblems(layout).join(u'\n')));
}

// A one-line label cuts a caption wider than itself: a centred title loses
// both ends, a column caption its last letters. Captions with the date or page
// fields vary and are left out; windows replace the design names they show.
void TestReportSections::fixedCaptionsFitTheirLabels()
{
    QStringList tooWide;
    for (const Layout &layout : allLayouts())
        for (const Section &section : layout.sections)
            for (const Control &c : section.controls) {
                // Hidden labels never print, and a caption with % holds page or date fields whose
                // printed width varies.
                if (c.kind != ControlKind::Label || !c.visible || c.caption.contains(QLatin1Char('%')))
                    continue;
                // A label without its own font uses the layout's.
                const TextMeasure &measure = TextMeasure::of(c.font.value_or(layout.font));
                if (c.height >= 2 * measure.lineHeight())
                    continue; // room for a second line: the caption wraps
                // Both widths are in twips. A caption that measures even slightly wider than its
                // one-line label is listed.
                if (measure.width(c.caption) > c.width)
                    tooWide << QStringLiteral("%1 %2 \"%3\"").arg(layout.name, c.name, c.caption);
            }
    QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(u'\n')));
}

void TestReportSections::boundFieldsStayInTheirBoxes()
{
    // Two points between one printed text and the next on its line.
    constexpr double kClearance = 40;
    QStringList faults;
    for (const Layout &layout : allLayouts()) {
        // Each catalogue layout is filled with longestValue and rendered, and every page is then
        // checked item by item.
        const BoundReport bound = boundWithLongestValues(m_db.cnn(), layout);
        const RenderedReport pages = *renderReport(bound);
        for (int page = 0; page < pages.pageCount(); ++page) {
            const std::vector<PageItem> &items = pages.pages[size_t(page)].items;
            std::vector<TextPlacement> placed;
            // placed runs parallel to items, so placed[j] belongs to items[j]. Non-text items get
            // an empty placement that is never read.
            for (const PageItem &item : items)
                placed.push_back(item.kind == PageItem::Kind::Text ? placeText(pages, pages.pages[size_t(page)], item, item.text) : TextPlacement{});
            for (size_t i = 0; i < items.size(); ++i) {
                const PageItem &item = items[i];
                // Only bound values are checked: text items whose source is a text box or a
                // function. Labels and rules are skipped.
                if (item.kind != PageItem::Kind::Text || !item.source
                    || (item.source->kind != ControlKind::TextBox && item.source->kind != ControlKind::Function))
                    continue;
                const QRectF &extent = placed[i].extent;
                const QString where = QStringLiteral("%1 %2 \"%3\"").arg(layout.name, item.source->name, placed[i].shown);
                // The drawn extent must lie inside the item's rectangle, with one twip of rounding
                // allowed on each side.
                if (!QRectF(item.rect).adjusted(-1, -1, 1, 1).contains(extent))
                    faults << where + QStringLiteral(" leaves its box");
                for (size_t j = 0; j < items.size(); ++j) {
                    const PageItem &other = items[j];
                    if (j == i || other.kind != PageItem::Kind::Text)
                        continue;
                    const QString whom = other.source ? other.source->name : QString();
                    // The text overlaps when it enters another text item's rectangle shrunk by one
                    // twip, so rectangles that only share an edge pass. Otherwise it touches when
                    // it comes within 40 twips sideways of another non-empty text's drawn extent;
                    // the one-twip vertical shrink keeps lines above and below out.
                    if (QRectF(other.rect).adjusted(1, 1, -1, -1).intersects(extent))
                        faults << where + QStringLiteral(" overlaps the box of ") + whom;
                    else if (!other.text.isEmpty()
                             && placed[j].extent.adjusted(-kClearance, 1, kClearance, -1).intersects(extent))
                        faults << where + QStringLiteral(" touches ") + whom;
                }
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestReportSections::seededValuesPrintWhole_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    for (const Printed &p : seededValuesInPrint())
        QTest::newRow(qPrintable(p.layout + QLatin1Char(' ') + p.control)) << p.layout << p.section << p.control << p.value;
}

// A one-line box or label cuts what is wider than itself: the longest value
// of each kind in the reference data must fit where it prints.
void TestReportSections::seededValuesPrintWhole()
{
    QFETCH(QString, layout);
    QFETCH(QString, section);
    QFETCH(QString, control);
    QFETCH(QString, value);
    // Each step verifies that the name exists, so a renamed layout, section or control fails here
    // instead of being skipped.
    const Layout *design = findLayout(layout);
    QVERIFY(design);
    const Section *band = design->find(section);
    QVERIFY(band);
    const Control *c = band->find(control);
    QVERIFY(c);
    // A growing box wraps, so its width says nothing; every listed place must be a one-line box.
    QVERIFY(!c->canGrow);
    // The width is measured in twips, in the control's font or else the layout's.
    const double width = TextMeasure::of(c->font.value_or(design->font)).width(value);
    QVERIFY2(width <= c->width, qPrintable(QStringLiteral("\"%1\" is %2 twips wide, the box %3")
                                               .arg(value)
                                               .arg(width, 0, 'f', 0)
                                               .arg(c->width)));
}

// Every one-line box designed for a name, an address or a month is in the
// list above (a growing box wraps and prints whole); the exceptions say why.
void TestReportSections::everyNameAddressAndMonthIsMeasured()
{
    // Field names that hold names, addresses and months, compared without case.
    static const QStringList fields = {"Name",    "FName",   "CName",    "CFName",   "GName",
                                       "GFName",  "G2Name",  "G2FName",  "Address",  "CAddress",
                                       "GAddress", "G2Address", "MonthName", "PName", "LName"};
    static const QStringList exceptions = {
        "rptFixAss Text2", // the names of fixed assets, which the reference data has none of
        // No room: the lease head's three columns are taken by the whole
        // address in the middle and the product name on the right.
        "rptLease txtLName",
        // No room: the blank of the printed authority form.
        "rptauthority Text13",
    };
    // Keys take the form "layout control", the same form the exceptions use.
    QSet<QString> measured;
    for (const Printed &p : seededValuesInPrint())
        measured.insert(p.layout + QLatin1Char(' ') + p.control);
    QStringList missing;
    for (const Layout &layout : allLayouts())
        for (const Section &section : layout.sections)
            for (const Control &c : section.controls) {
                const QString place = layout.name + QLatin1Char(' ') + c.name;
                // A one-line text box bound to one of these fields must be in the table above or
                // among the exceptions.
                if (c.kind == ControlKind::TextBox && !c.canGrow && fields.contains(c.dataField, Qt::CaseInsensitive)
                    && !measured.contains(place) && !exceptions.contains(place))
                    missing << place;
            }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
}

// A letter-spaced title ("S A L E   R E P O R T") keeps a word that is not
// spaced three blanks from its neighbours: one blank, the gap between the
// spaced letters, glued "AND" to the next word ("ANDP R O F I T").
void TestReportSections::spacedTitlesKeepTheirWordsApart()
{
    QStringList glued;
    for (const Layout &layout : allLayouts())
        for (const Section &section : layout.sections)
            for (const Control &c : section.controls) {
                if (c.kind != ControlKind::Label)
                    continue;
                // Runs of blanks are dropped, so "S A L E   R E P O R T" gives ten one-letter
                // tokens.
                const QStringList tokens = c.caption.split(u' ', Qt::SkipEmptyParts);
                // A caption counts as letter-spaced when at least four of its tokens are single
                // characters.
                if (std::count_if(tokens.begin(), tokens.end(), [](const QString &t) { return t.size() == 1; }) < 4)
                    continue; // not letter-spaced
                // This matches each word followed by exactly one blank and another word; the
                // lookahead leaves the next word free to start the next match. A triple blank
                // never matches, because a blank follows the first one. In "S A L E S AND P R O F
                // I T", the pair AND and P is caught because AND is longer than one letter.
                static const QRegularExpression single(QStringLiteral("(\\S+) (?=(\\S+))"));
                for (auto it = single.globalMatch(c.caption); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    if (m.captured(1).size() > 1 || m.captured(2).size() > 1)
                        glued << QStringLiteral("%1 %2 \"%3\"").arg(layout.name, c.name, c.caption);
                }
            }
    QVERIFY2(glued.isEmpty(), qPrintable(glued.join(u'\n')));
}

void TestReportSections::valuesPrintWhole_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("value");
    // The capacity in the sale details' narrow CC column.
    QTest::newRow("rptSaleDet capacity") << QStringLiteral("rptSaleDet") << QStringLiteral("70 CC");
    // Every layout also gets a row with a long code-like value, to run through all its plain
    // boxes.
    for (const Layout &layout : allLayouts())
        QTest::newRow(qPrintable(layout.name)) << layout.name << QStringLiteral("MBLJF50E-7261534X/2026");
}

// A printed value is never cut, whatever its column: every text box of a
// layout that is not a can-grow box (those wrap) and takes its field as it
// is, handed `value`, prints all of it, on one line or on more.
void TestReportSections::valuesPrintWhole()
{
    QFETCH(QString, layout);
    QFETCH(QString, value);
    const Layout &design = *findLayout(layout);
    const auto plain = [](const Control &c) {
        // A plain box is a visible, one-line, unformatted text box, which prints its field exactly
        // as given.
        return c.kind == ControlKind::TextBox && !c.canGrow && c.format.isEmpty() && c.visible;
    };
    const RenderedReport pages = *renderReport(
        boundWith(m_db.cnn(), design, [&](const Control &c) { return plain(c) ? QVariant(value) : QVariant(1); }));
    QStringList faults;
    int checked = 0;
    for (int page = 0; page < pages.pageCount(); ++page) {
        for (const PageItem &item : pages.pages[size_t(page)].items) {
            // Only prints of the value by plain boxes are checked.
            if (item.kind != PageItem::Kind::Text || !item.source || !plain(*item.source) || item.text != value)
                continue;
            ++checked;
            QString drawn;
            // lines < 0 marks a one-line item, and placeText reports whether the value was cut and
            // what shows. Otherwise lines indexes the page's lineStarts, and the wrapped lines are
            // joined with blanks.
            if (item.lines < 0) {
                const TextPlacement placed = placeText(pages, pages.pages[size_t(page)], item, item.text);
                drawn = placed.cut ? placed.shown : item.text;
            } else {
                const std::vector<int> &starts = pages.pages[size_t(page)].lineStarts.at(size_t(item.lines));
                for (size_t i = 0; i < starts.size(); ++i)
                    drawn += TextMeasure::line(item.text, starts, i).toString() + QLatin1Char(' ');
            }
            // The comparison drops every blank, since a break may remove the blank it fell on or
            // the join may add one.
            if (drawn.simplified().remove(u' ') != value.simplified().remove(u' '))
                faults << QStringLiteral("%1 prints \"%2\"").arg(item.source->name, drawn);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // The skip comes after the check, so it only reports that this layout had no plain box to
    // probe.
    if (checked == 0)
        QSKIP("no text box takes its field as it is");
}

void TestReportSections::codesPrintWhole_data()
{
    QTest::addColumn<QString>("layout");
    for (const Layout &layout : allLayouts()) {
        // A layout gets a row if any of its controls is flagged as a code.
        bool codes = false;
        for (const Section &section : layout.sections)
            for (const Control &c : section.controls)
                codes = codes || c.code;
        if (codes)
            QTest::newRow(qPrintable(layout.name)) << layout.name;
    }
}

// A code cut to its box reads as another code (an engine number of twenty
// characters cut to the ten of the reference data's). Every box and label
// that holds a code, handed a long one, prints all of it: on one line inside
// its box, in a smaller size where it must; or, at the smallest size, on
// more lines, no wider than its box, with its band grown so that nothing
// that lay below the box runs into them. The smallest size is 6 points: a
// code drawn smaller is whole on the paper but cannot be read off it.
void TestReportSections::codesPrintWhole()
{
    constexpr double kSmallestCode = 6.0;
    QFETCH(QString, layout);
    const QString code = QStringLiteral("MBLJF50E-7261534X/2026");
    const Layout &design = *findLayout(layout);
    // Labels print captions rather than fields, so their code is handed in as a caption set
    // through the settings.
    ReportSettings settings;
    std::vector<const Control *> codes;
    for (const Section &section : design.sections)
        for (const Control &c : section.controls) {
            if (!c.code)
                continue;
            // A hidden code, or one in a zero-height section, could never print, so it fails at
            // once.
            QVERIFY2(c.visible && section.height > 0, qPrintable(c.name));
            codes.push_back(&c);
            if (c.kind == ControlKind::Label)
                settings.setCaption(section.name, c.name, code);
        }
    const RenderedReport pages = *renderReport(boundWith(
        m_db.cnn(), design, [&](const Control &c) { return c.code ? QVariant(code) : QVariant(1); }, settings));

    // A line crosses a rectangle it runs through; a text box, one it overlaps.
    const auto runsInto = [](const PageItem &other, const QRect &r) {
        // A line counts when its top lies strictly between r's top and bottom and it overlaps r
        // across; a text item counts when the rectangles intersect.
        if (other.kind == PageItem::Kind::Line)
            return other.rect.top() > r.top() && other.rect.top() < r.bottom()
                && other.rect.left() < r.right() && other.rect.right() > r.left();
        return other.kind == PageItem::Kind::Text && other.rect.intersects(r);
    };
    QStringList faults;
    for (const Control *c : codes) {
        QString drawn;
        // Counts the prints of this control on every page.
        int printed = 0;
        for (int page = 0; page < pages.pageCount(); ++page) {
            const std::vector<PageItem> &items = pages.pages[size_t(page)].items;
            for (const PageItem &item : items) {
                if (item.source != c || item.kind != PageItem::Kind::Text)
                    continue;
                ++printed;
                const QString where = c->name + QLatin1Char(' ');
                // Each item refers to its font by index into the report's font list.
                const FontSpec &font = pages.fonts.at(size_t(item.font));
                if (font.size < kSmallestCode)
                    faults << where + QStringLiteral("prints below 6 points: %1").arg(font.size);
                // Breaking into lines is allowed only once the size is down to 6 points.
                if (item.lines >= 0 && font.size != kSmallestCode)
                    faults << where + QStringLiteral("breaks into lines at %1 points, not at 6").arg(font.size);
                // A shrunk or wrapped code keeps its box's left edge (left margin plus the
                // control's left) and its width.
                if (item.rect.left() != design.margins.left + c->left || item.rect.width() != c->width)
                    faults << where + QStringLiteral("moved sideways");
                // A one-line print may shrink its font but not grow its box's height, and its
                // drawn extent must stay inside, with one twip of rounding allowed.
                if (item.lines < 0) {
                    const TextPlacement placed = placeText(pages, pages.pages[size_t(page)], item, item.text);
                    drawn += placed.shown;
                    if (item.rect.height() > c->height || !QRectF(item.rect).adjusted(-1, -1, 1, 1).contains(placed.extent))
                        faults << where + QStringLiteral("leaves its box");
                    continue;
                }
                const TextMeasure &measure = TextMeasure::of(font);
                const std::vector<int> &starts = pages.pages[size_t(page)].lineStarts.at(size_t(item.lines));
                for (size_t i = 0; i < starts.size(); ++i) {
                    const QStringView line = TextMeasure::line(item.text, starts, i);
                    drawn += line;
                    // Each wrapped line may exceed the box width by at most half a twip of
                    // rounding.
                    if (measure.width(line) > c->width + 0.5)
                        faults << where + QStringLiteral("line \"%1\" is wider than the box").arg(line);
                }
                // The lines, each one line height tall, must fit the grown rectangle, with one
                // twip of rounding allowed.
                if (starts.size() * measure.lineHeight() > item.rect.height() + 1)
                    faults << where + QStringLiteral("lines are taller than the grown box");
                // Nothing else on the page may run into the grown rectangle.
                for (const PageItem &other : items)
                    if (&other != &item && runsInto(other, item.rect))
                        faults << where + QStringLiteral("runs into ") + (other.source ? other.source->name : QString());
            }
        }
        if (printed == 0)
            faults << c->name + QStringLiteral(" prints nothing");
        else if (drawn != code)
            faults << c->name + QStringLiteral(" prints \"%1\"").arg(drawn);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// Every box that a layout binds to a record's code, a unit's numbers, an
// identity card, contact or account number, or a document's number holds a
// code, so that it prints whole.
void TestReportSections::everyCodeBoxHoldsACode()
{
    // Field names of codes and numbers, compared without case.
    static const QStringList fields = {
        "CID",     "SID",     "DID",     "GID",       "GDID",      "CMPID",  "BID",     "ID",   "PID",
        "PDID",    "LID",     "SNO",     "Entry",     "EntryNo",   "InvNo",  "CRD",     "RefNo", "ExId",
        "CNIC",    "CCNIC",   "GCNIC",   "G2CNIC",    "Contact",   "CContact", "GContact", "GContac",
        "G2Contact", "AccNo", "EngineNo", "ChassisNo", "ModelNo"};
    QStringList missing;
    int codes = 0;
    for (const Layout &layout : allLayouts())
        for (const Section &section : layout.sections)
            for (const Control &c : section.controls) {
                // Counts every code flag across the catalogue, whatever the control's kind.
                codes += c.code ? 1 : 0;
                if (c.kind == ControlKind::TextBox && fields.contains(c.dataField, Qt::CaseInsensitive) && !c.code)
                    missing << layout.name + QLatin1Char(' ') + c.name + QLatin1Char(' ') + c.dataField;
            }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    // More than 100 flags are expected, so the flag cannot quietly vanish from the catalogue.
    QVERIFY(codes > 100);
}

// The sale invoice's Urdu captions sit inside the cells of its item table:
// no rule of a frame or line runs through a caption's box, and the caption
// as drawn (its measured width, placed as its alignment places it) keeps a
// clearance from the rules beside it.
void TestReportSections::invoiceCaptionsStayInsideTheirCells()
{
    // 100 twips is five points.
    constexpr double kClearance = 100;
    const Layout &layout = *findLayout(QStringLiteral("rptInv1"));
    const Section &detail = *layout.find(kDetail);
    struct Rule
    {
        QString name;
        QLineF line;
    };
    std::vector<Rule> rules;
    for (const Control &c : detail.controls) {
        // A line control is taken as horizontal, at its top, from its left edge to left plus
        // width; its height is ignored.
        if (c.kind == ControlKind::Line)
            rules.push_back({c.name, QLineF(c.left, c.top, c.left + c.width, c.top)});
        if (c.kind != ControlKind::Shape)
            continue;
        const QRectF r(c.left, c.top, c.width, c.height);
        // A shape contributes its four edges. The vertical edges run from top to bottom, which the
        // crossing test below relies on.
        rules.push_back({c.name, QLineF(r.topLeft(), r.bottomLeft())});
        rules.push_back({c.name, QLineF(r.topRight(), r.bottomRight())});
        rules.push_back({c.name, QLineF(r.topLeft(), r.topRight())});
        rules.push_back({c.name, QLineF(r.bottomLeft(), r.bottomRight())});
    }
    // The item table is expected to have at least 17 rules, so a missing frame cannot make the
    // check pass.
    QVERIFY(rules.size() >= 17);

    QStringList faults;
    int urdu = 0;
    for (const Control &c : detail.controls) {
        if (c.kind != ControlKind::Label || c.caption.isEmpty())
            continue;
        // Counts right-to-left captions; exactly 15 are expected.
        urdu += c.rightToLeft ? 1 : 0;
        const double width = TextMeasure::of(c.font.value_or(layout.font)).width(c.caption);
        // Right-to-left reading mirrors the alignment: "left" starts at the right edge.
        Align side = c.align;
        if (c.rightToLeft && side != Align::Center)
            side = side == Align::Left ? Align::Right : Align::Left;
        // This is where the drawn text starts. For example, a text 1200 twips wide, centred in a
        // 2000-twip box, starts 400 twips in.
        const double left = side == Align::Left ? c.left
            : side == Align::Right              ? c.left + c.width - width
                                                : c.left + (c.width - width) / 2;
        const QRectF box(c.left, c.top, c.width, c.height);
        const QRectF drawn(left, c.top, width, c.height);
        for (const Rule &rule : rules) {
            const QLineF &l = rule.line;
            const bool vertical = l.x1() == l.x2();
            const QString where = QStringLiteral("%1 \"%2\" and %3 at %4").arg(c.name, c.caption, rule.name)
                                      .arg(vertical ? l.x1() : l.y1());
            if (vertical) {
                // A vertical rule is beside the caption when it overlaps the box vertically.
                const bool beside = l.y1() < box.bottom() && l.y2() > box.top();
                // A rule inside the box's span crosses it. Otherwise a rule within 100 twips of
                // the drawn text's ends is too close, and the smaller distance is reported.
                if (beside && l.x1() > box.left() && l.x1() < box.right())
                    faults << where + QStringLiteral(": the rule crosses the box");
                else if (beside && l.x1() > drawn.left() - kClearance && l.x1() < drawn.right() + kClearance)
                    faults << where + QStringLiteral(": the text comes within %1 twips")
                                          .arg(std::min(std::abs(l.x1() - drawn.left()), std::abs(l.x1() - drawn.right())),
                                               0, 'f', 0);
            } else if (l.x1() < box.right() && l.x2() > box.left() && l.y1() > box.top() && l.y1() < box.bottom()) {
                faults << where + QStringLiteral(": the rule crosses the box");
            }
        }
    }
    QCOMPARE(urdu, 15);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestReportSections::longValueIsCutAtAWholeCharacter()
{
    // Seven W do not fit 1000 twips; a label (a caption set by a window; a
    // value in a text box prints whole) shows the six that do and nothing of
    // the seventh.
    Layout layout(QStringLiteral("rptCut"), QStringLiteral("Cut"), 6000, Margins{1000, 1000, 1000, 1000});
    // The twelve Ws come from the label's caption.
    const QString value = QStringLiteral("WWWWWWWWWWWW");
    layout.section(kDetail, 300).label(QStringLiteral("Label1"), value, 0, 0, 1000, 250);
    const RenderedReport pages =
        *renderReport(bindReport(layout, m_db.cnn().query(QStringLiteral("select 1 as Unbound")), {}));
    // The page keeps the whole caption as its text even though fewer letters are drawn.
    QCOMPARE(pages.textsOf(0, QStringLiteral("Label1")), QStringList{value}); // what was printed, for searches
    const double advance = TextMeasure::of(layout.font).width(u"W");
    // The number of whole Ws that fit the 1000-twip label.
    const int fitting = int(1000 / advance);
    // More than 40 twips must remain after the whole letters, so a partly drawn letter would show
    // as ink.
    QVERIFY(1000 - fitting * advance > 40); // room for a part of a letter
    // The label is the page's only item.
    const TextPlacement placed = placeText(pages, pages.pages[0], pages.pages[0].items.front(), value);
    QCOMPARE(placed.shown, QString(fitting, u'W'));
    QVERIFY(placed.cut);

    const double scale = 0.1;
    const QImage image = paint(pages, 0, scale);
    // Counts dark pixels across a span of twips, within the label's height: the 1000-twip top
    // margin down to 1250.
    const auto inkBetween = [&](double fromTwips, double toTwips) {
        int ink = 0;
        for (int x = int(fromTwips * scale); x < int(toTwips * scale); ++x)
            for (int y = int(1000 * scale); y < int(1250 * scale); ++y)
                ink += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
        return ink;
    };
    QVERIFY(inkBetween(1000, 1000 + fitting * advance) > 0);
    // From 15 twips past the last whole letter to the label's right edge at 2000 twips, no ink may
    // appear.
    QCOMPARE(inkBetween(1000 + fitting * advance + 15, 2000), 0);
}

void TestReportSections::boxWithoutFormat_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("printed");
    // The rows show how an unformatted box prints: a stored text that reads as a date prints with
    // the day, the month's short name and the year; a time stays; an impossible date prints as
    // stored; plain text is unchanged; and a double prints without grouping.
    QTest::newRow("storedDate") << QVariant(QStringLiteral("2026-03-05")) << "05-Mar-2026";
    QTest::newRow("storedDateWithTime") << QVariant(QStringLiteral("2026-03-05 14:30:00")) << "05-Mar-2026 14:30:00";
    QTest::newRow("notADate") << QVariant(QStringLiteral("2026-13-45")) << "2026-13-45";
    QTest::newRow("text") << QVariant(QStringLiteral("Harlo Arlin")) << "Harlo Arlin";
    QTest::newRow("amountAsDelivered") << QVariant(1500.5) << "1500.5";
}

void TestReportSections::boxWithoutFormat()
{
    QFETCH(QVariant, value);
    QFETCH(QString, printed);
    Layout layout(QStringLiteral("rptBox"), QStringLiteral("Box"), 6000, Margins{});
    layout.section(kDetail, 300).text(QStringLiteral("Text1"), 0, 0, 3000, 250);
    // The single unnamed column feeds the only detail box.
    const RenderedReport pages = *renderReport(bindReport(layout, m_db.cnn().query(QStringLiteral("select ?"), {value}), {}));
    QCOMPARE(pages.textsOf(0, QStringLiteral("Text1")), QStringList{printed});
}

void TestReportSections::filledRuleKeepsItsLineStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("gaps");
    // The expectation is whether white pixels must appear along the rule.
    QTest::newRow("solid") << int(LineStyle::Solid) << false;
    QTest::newRow("dashDot") << int(LineStyle::DashDot) << true;
    QTest::newRow("dot") << int(LineStyle::Dot) << true;
}

void TestReportSections::filledRuleKeepsItsLineStyle()
{
    QFETCH(int, style);
    QFETCH(bool, gaps);
    Layout layout(QStringLiteral("rptRule"), QStringLiteral("Rule"), 9000, Margins{});
    // The rule is 9000 twips long and 30 twips high, 100 twips below the top of the report header.
    layout.section(kReportHeader, 300).rule(QStringLiteral("Shape1"), 0, 100, 9000, 30).style(LineStyle(style));
    const RenderedReport pages = *renderReport(bindReport(layout, m_db.cnn().query(QStringLiteral("select 1")), {}));
    const double scale = 0.1;
    const QImage image = paint(pages, 0, scale);
    // The probe row is 1440 + 115 twips down, the middle of the rule's 100 to 130. The test treats
    // empty margins as 1440 twips at the top.
    const int y = int((1440 + 115) * scale);
    int white = 0, black = 0;
    // The probe runs from 1600 to 10200 twips across, inside the rule's 1440 to 10440. Pixels with
    // a grey value above 128 count as white.
    for (int x = int(1600 * scale); x < int(10200 * scale); ++x)
        (qGray(image.pixel(x, y)) > 128 ? white : black)++;
    QVERIFY(black > 0);
    QCOMPARE(white > 0, gaps);
}

void TestReportSections::pagerShowsPageOneBeforeTheRest()
{
    // A recursive select yields 3000 numbered customer rows, each with a balance of 1.0.
    const BoundReport bound = prepareReport(
        m_db.cnn(), *findLayout(QStringLiteral("rptCust")),
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                       "select i, 'Customer ' || i, 'Street ' || i, '0300', 1.0 as Balance, 'Lease' from n"),
        false);
    // The pager shares the bound report through a shared pointer.
    ReportPager pager(std::make_shared<const BoundReport>(bound));
    // Each step of 16 must return false until the first page is ready.
    while (pager.readyPages() < 1)
        QVERIFY(!pager.step(16));
    // Page 1 is final while most rows wait; its "%P" is not known yet.
    QVERIFY(pager.rowsDone() < 100);
    QCOMPARE(pager.pages().textsOf(0, QStringLiteral("Label3")), QStringList{QStringLiteral("Page #:  %p of %P")});
    // Page 1 holds rows 1 to 49.
    QCOMPARE(pager.pages().textsOf(0, QStringLiteral("Text1")).last(), QStringLiteral("49"));
    QVERIFY(!pager.pages().complete);

    // finish runs the remaining rows, and the %P totals are then filled in.
    pager.finish();
    QVERIFY(pager.finished());
    const RenderedReport &pages = pager.pages();
    QVERIFY(pages.complete);
    // 54 pages: 49 + 53 × 56 = 3017 rows of room, while one page fewer holds only 2961.
    QCOMPARE(pager.readyPages(), pages.pageCount());
    QCOMPARE(pages.pageCount(), 54); // 49 rows, then 56 a page
    QCOMPARE(pages.textsOf(0, QStringLiteral("Label3")), QStringList{QStringLiteral("Page #:  1 of 54")});
    // The last page's Function1 prints 3000, one for each row at a balance of 1.0.
    QCOMPARE(pages.textsOf(53, QStringLiteral("Function1")), QStringList{QStringLiteral("3000")});
}

void TestReportSections::formFieldsPairCaptionsWithValues()
{
    using namespace layouts;
    Layout layout(QStringLiteral("rptForm"), QStringLiteral("Form"), 9000, Margins{});
    Section &detail = layout.section(kDetail, 2000);
    // Two columns; the binding order runs down the left, then the right, then back left.
    const int next = formFields(detail, {{36, 1545, 1764, 2500}, {4500, 1600, 6192, 2700}},
                                {{.caption = QStringLiteral("Customer Name:"), .box = QStringLiteral("Text1"), .column = 0, .top = 468},
                                 {.caption = QStringLiteral("Guarantor Name:"), .box = QStringLiteral("Text8"), .column = 1, .top = 504},
                                 {.caption = QStringLiteral("Date::"), .box = QStringLiteral("Text23"), .column = 0, .top = 828,
                                  .format = QStringLiteral("dd MMMM yyyy")},
                                 {.caption = QStringLiteral("Received From:"), .box = QStringLiteral("Label11"), .column = 1,
                                  .top = 828, .valueLabel = true, .design = QStringLiteral("11")}},
                                {.captionColor = QColor(0, 0, 192), .firstCaptionLabel = 30});
    // Captions are numbered from Label30; four fields use Label30 to Label33, so the next free
    // number is 34.
    QCOMPARE(next, 34);
    QStringList boxes;
    // Label11 is a value label, so it is not among the detail text boxes. The boxes keep the order
    // the fields were given.
    for (const Control *box : layout.detailTextBoxes())
        boxes << box->name;
    QCOMPARE(boxes, (QStringList{"Text1", "Text8", "Text23"}));

    // The three unnamed columns feed Text1, Text8 and Text23 in that order. The date box's format
    // prints the month in full.
    const RenderedReport pages = *renderReport(bindReport(
        layout, m_db.cnn().query(QStringLiteral("select 'Ali Raza', 'Usman Ghani', '2026-03-05'")), {}));
    QCOMPARE(pages.pageTexts(0), (QStringList{"Customer Name:", "Ali Raza", "Guarantor Name:", "Usman Ghani",
                                              "Date::", "05 March 2026", "Received From:", "11"}));
    // Label30, the first caption, is right-aligned in the caption colour, at the same top as its
    // box.
    const Control *caption = detail.find(QStringLiteral("Label30"));
    QCOMPARE(caption->align, Align::Right);
    QCOMPARE(caption->foreColor, QColor(0, 0, 192));
    QCOMPARE(caption->top, detail.find(QStringLiteral("Text1"))->top);
}

void TestReportSections::growingPageFooterOnEveryPage()
{
    // rptStock's page number label can grow; the page header follows it on every new page.
    const RenderedReport pages = *renderReport(prepareReport(
        m_db.cnn(), *findLayout(QStringLiteral("rptStock")),
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 100) "
                       "select i, 'Model ' || i, 1, 'Harlo', '70 CC', 'Red', '' from n"),
        false));
    // 100 rows fill three pages.
    QCOMPARE(pages.pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        // The growing page-number label and the page header's "Code" caption appear on every page.
        QCOMPARE(pages.textsOf(page, QStringLiteral("Label11")), QStringList{QStringLiteral("Page: %1 /3").arg(page + 1)});
        QCOMPARE(pages.textsOf(page, QStringLiteral("Label3")), QStringList{QStringLiteral("Code")});
    }
}

void TestReportSections::linesBreakAtBlanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widthOf"); // the box is as wide as this text
    QTest::addColumn<QStringList>("lines");
    // The box is one twip wider than the widthOf text. The line breaks at the last blank that
    // fits.
    QTest::newRow("atTheLastBlankThatFits") << "House 14, Street 9, Block C" << "House 14, Street 9,"
                                             << QStringList{"House 14, Street 9,", "Block C"};
    // The run of blanks at the break is dropped rather than starting the next line.
    QTest::newRow("blanksHangPastTheEdge") << "Street 9      Block C" << "Street 9"
                                            << QStringList{"Street 9", "Block C"};
    // A word wider than the box breaks inside itself, after what fits.
    QTest::newRow("wordWiderThanTheBox") << "Gulshan-e-Iqbal" << "Gulshan"
                                          << QStringList{"Gulshan", "-e-Iqbal"};
    // A line feed breaks the line even though the whole text would fit.
    QTest::newRow("lineFeed") << "Plot 12\nLahore" << "Plot 12, Main Boulevard" << QStringList{"Plot 12", "Lahore"};
    // A right-to-left text breaks at a blank by its shaped width.
    QTest::newRow("urduByShaping") << QString::fromUtf16(u"شناختي کارڈ نمبر") << QString::fromUtf16(u"شناختي کارڈ")
                                    << QStringList{QString::fromUtf16(u"شناختي کارڈ"), QString::fromUtf16(u"نمبر")};
}

void TestReportSections::linesBreakAtBlanks()
{
    QFETCH(QString, text);
    QFETCH(QString, widthOf);
    QFETCH(QStringList, lines);
    // All rows are measured in the layouts' Arial font.
    const TextMeasure &measure = TextMeasure::of(layouts::arial());
    std::vector<int> starts;
    // breakLines returns the number of lines and fills starts with where each line begins.
    QCOMPARE(measure.breakLines(text, measure.width(widthOf) + 1, starts), int(lines.size()));
    QStringList got;
    for (size_t i = 0; i < starts.size(); ++i)
        got << TextMeasure::line(text, starts, i).toString();
    QCOMPARE(got, lines);
}

void TestReportSections::picturesComeFromTheProgramsResources_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size"); // twips, as the layouts place them
    // Each picture is placed at the size its layout gives it.
    QTest::newRow("invoiceLogoLeft") << "invoice-logo-left.svg" << QSize(1335, 660);
    QTest::newRow("invoiceLogoRight") << "invoice-logo-right.svg" << QSize(1335, 615);
    QTest::newRow("authorityLetterForm") << "authority-letter.svg" << QSize(10230, 13980);
}

void TestReportSections::picturesComeFromTheProgramsResources()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    // Margins: left 300, top 200, right 200, bottom 500. The picture sits at 180 and 36 twips
    // inside them.
    Layout layout(QStringLiteral("rptPicture"), QStringLiteral("Picture"), 10410, Margins{300, 200, 200, 500});
    // The band is 14100 twips tall, so it holds the largest picture, which is 13980 twips high
    // starting 36 down.
    layout.section(kDetail, 14100)
        .image(QStringLiteral("Image1"), 180, 36, size.width(), size.height())
        .pictureFrom(layouts::picture(file));
    // The layout check finds the resource; a missing file would be reported here.
    QVERIFY(layoutProblems(layout).isEmpty());
    const RenderedReport pages = *renderReport(bindReport(layout, m_db.cnn().query(QStringLiteral("select 1")), {}));
    // The picture is the page's only item.
    QCOMPARE(pages.pages[0].items.size(), size_t(1));

    const double scale = 0.05;
    const QImage image = paint(pages, 0, scale);
    // The picture's rectangle on the page, 480 and 236 twips in, scaled to pixels.
    const QRect drawn(int(480 * scale), int(236 * scale), int(size.width() * scale), int(size.height() * scale));
    int inked = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                (drawn.adjusted(-1, -1, 1, 1).contains(x, y) ? inked : outside)++;
    // Ink must cover more than one fiftieth of the rectangle, and none may fall outside it.
    QVERIFY2(inked > drawn.width() * drawn.height() / 50, qPrintable(QString::number(inked)));
    QCOMPARE(outside, 0);
}

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestReportSections)
#include "test_report_sections.moc"
