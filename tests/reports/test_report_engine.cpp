// The report engine without windows: binding by position and by name, the
// functions, formats, paging with page numbers, can-grow bands, and the
// layouts of the catalogue.

#include "TestSupport.h"
#include "reports/engine/Binding.h"
#include "reports/engine/Renderer.h"
#include "reports/layouts/Catalogue.h"

#include <QtTest>

using namespace reports;

namespace {

// Prepares the layout against the SQL, then dereferences the optional result, so it expects a
// finished render. Pinning today keeps the date printed in the report header identical on every
// run. Settings and params pass through unchanged.
RenderedReport render(core::db::Connection &cnn, const Layout &layout, const QString &sql,
                      const core::db::Params &params = {}, const ReportSettings &settings = {})
{
    const BoundReport bound = prepareReport(cnn, layout, sql, false, settings, params);
    return *renderReport(bound, {.today = QDate(2026, 3, 5)});
}

// 1..n as rows of a customer list: code, name, address, contact, balance, type.
QString numberedCustomers(int n)
{
    // A recursive query yields rows 1 to n; for n = 3 it gives codes 1, 2, 3. Every row has the
    // same contact and type and a balance of 10.0. Only the balance is aliased, as Balance, so the
    // layout's sum can find it by name.
    return QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                          "select i, 'Customer ' || i, 'Street ' || i, '0300', 10.0 as Balance, 'Lease' from n")
        .arg(n);
}

// A one-box layout for format cases.
Layout oneBox(const QString &format)
{
    // Width 6000 with zero margins. Every section is zero high except the detail, which is 300
    // high and holds one 3000 by 250 box at its origin carrying the format under test. The five
    // sections are added in the order the catalogue test expects.
    Layout layout(QStringLiteral("rptProbe"), QStringLiteral("Probe"), 6000, Margins{});
    layout.section(kReportHeader, 0);
    layout.section(kPageHeader, 0);
    layout.section(kDetail, 300).text(QStringLiteral("Text1"), 0, 0, 3000, 250).fmt(format);
    layout.section(kPageFooter, 0);
    layout.section(kReportFooter, 0);
    return layout;
}

} // namespace

// QtTest runs each slot in declaration order, and each name_data slot feeds rows to the slot of
// the same name.
class TestReportEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bindsDetailBoxesByPosition_data();
    void bindsDetailBoxesByPosition();
    void sumFindsItsColumnIgnoringCase_data();
    void sumFindsItsColumnIgnoringCase();
    void emptyQueryPrintsHeadersAndZeroFooter();
    void pageNumbersAndCountOnEveryPage();
    void canGrowPushesTheRestOfTheBandDown();
    void cancelledRenderGivesNoPages();
    void formatsRoundHalvesAwayFromZero_data();
    void formatsRoundHalvesAwayFromZero();
    void catalogueLayouts_data();
    void catalogueLayouts();

private:
    // One temporary database serves every case through its connection. Most cases build their rows
    // in SQL; only the empty-query case reads its Customer table.
    testing_support::TempDatabase m_db;
};

void TestReportEngine::bindsDetailBoxesByPosition_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("plainNames") << "select 7 as ID, 'Khan Traders' as Name, 1500.5 as Balance, 'Dealer' as Typ";
    // The fourth column is named Balance, yet Text5 still prints the third column, so binding
    // ignores column names.
    QTest::newRow("aliasedColumns") << "select 7 as a, 'Khan Traders' as b, 1500.5 as c, 'Dealer' as Balance";
    // Five columns for four boxes: the extra one is dropped rather than printed or refused.
    QTest::newRow("surplusColumnNotPrinted")
        << "select 7, 'Khan Traders', 1500.5 as BALANCE, 'Dealer', 'never printed'";
}

void TestReportEngine::bindsDetailBoxesByPosition()
{
    QFETCH(QString, sql);
    // rptMarketBal stores Text5 (the rightmost, "Balance") before Text3 ("Type").
    const RenderedReport pages = render(m_db.cnn(), *findLayout(QStringLiteral("rptMarketBal")), sql);
    // rptMarketBal stores its boxes as Text1, Text2, Text5, Text3, so the third column lands in
    // Text5 and the fourth in Text3.
    QCOMPARE(pages.textsOf(0, QStringLiteral("Text1")), QStringList{QStringLiteral("7")});
    QCOMPARE(pages.textsOf(0, QStringLiteral("Text2")), QStringList{QStringLiteral("Khan Traders")});
    // 1500.5 under the layout's thousands format rounds half away from zero to 1,501.
    QCOMPARE(pages.textsOf(0, QStringLiteral("Text5")), QStringList{QStringLiteral("1,501")});
    QCOMPARE(pages.textsOf(0, QStringLiteral("Text3")), QStringList{QStringLiteral("Dealer")});
    QVERIFY(!pages.pageTexts(0).contains(QStringLiteral("never printed")));
}

void TestReportEngine::sumFindsItsColumnIgnoringCase_data()
{
    QTest::addColumn<QString>("balanceColumn");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<QString>("sum"); // empty: refused
    // 1200.5 plus 799.5 is 2000, printed with a thousands separator.
    QTest::newRow("sameCase") << "BALANCE" << 1200.5 << 799.5 << "2,000";
    QTest::newRow("mixedCase") << "Balance" << 1200.5 << 799.5 << "2,000";
    QTest::newRow("lowerCase") << "balance" << 1200.5 << 799.5 << "2,000";
    QTest::newRow("noSuchColumnRefused") << "Amount" << 1200.5 << 799.5 << "";
    // Single precision holds 16777216 but not one more.
    QTest::newRow("beyondSinglePrecision") << "Balance" << 16777216.0 << 1.0 << "16,777,217";
    // 12345678.5 plus 0.25 is 12345678.75, which rounds to 12,345,679; a float could not even hold
    // the .5.
    QTest::newRow("centsOfLargeAmounts") << "Balance" << 12345678.5 << 0.25 << "12,345,679";
}

void TestReportEngine::sumFindsItsColumnIgnoringCase()
{
    QFETCH(QString, balanceColumn);
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(QString, sum);
    // Only the first select names the fifth column, and a union takes its column names from the
    // first select. Both amounts are written with two decimals, so 1200.5 becomes 1200.50.
    const QString sql = QStringLiteral("select 1, 'A', 'x', 'c', %2 as %1 union all "
                                       "select 2, 'B', 'y', 'd', %3")
                            .arg(balanceColumn, QString::number(first, 'f', 2), QString::number(second, 'f', 2));
    const Layout &layout = *findLayout(QStringLiteral("rptSupp"));
    if (sum.isEmpty()) {
        // When no column matches the sum's name, the report raises ReportError instead of printing
        // a blank total.
        QVERIFY_THROWS_EXCEPTION(ReportError, render(m_db.cnn(), layout, sql));
        return;
    }
    const RenderedReport pages = render(m_db.cnn(), layout, sql);
    // Function2 is the sum of the balances; Function1 counts rows, two here.
    QCOMPARE(pages.textsOf(0, QStringLiteral("Function2")), QStringList{sum});
    QCOMPARE(pages.textsOf(0, QStringLiteral("Function1")), QStringList{QStringLiteral("2")});
}

void TestReportEngine::emptyQueryPrintsHeadersAndZeroFooter()
{
    // CID < 0 selects no rows, which exercises the empty path over the real Customer columns.
    const RenderedReport pages = render(m_db.cnn(), *findLayout(QStringLiteral("rptCust")),
                                        QStringLiteral("select CID, Name, Address, Contact, Balance, Typ "
                                                       "from Customer where CID < 0"));
    // Even with no rows the report yields a single page, not zero pages.
    QCOMPARE(pages.pageCount(), 1);
    const QStringList texts = pages.pageTexts(0);
    // These are header, page-header and footer captions. The page label has two spaces after the
    // colon.
    for (const char *expected : {"CUSTOMER LIST", "Date: Thursday, March 05, 2026", "Page #:  1 of 1", "Code",
                                 "Balance", "TOTAL:"})
        QVERIFY2(texts.contains(QLatin1String(expected)), expected);
    // With no rows the count and the sum print 0, not blank.
    QCOMPARE(pages.textsOf(0, QStringLiteral("Function1")), QStringList{QStringLiteral("0")});
    QCOMPARE(pages.textsOf(0, QStringLiteral("Function2")), QStringList{QStringLiteral("0")});
    QVERIFY(pages.textsOf(0, QStringLiteral("Text1")).isEmpty());
}

void TestReportEngine::pageNumbersAndCountOnEveryPage()
{
    // 49 rows fit under the report header of page 1, 56 on a following page.
    const RenderedReport pages =
        render(m_db.cnn(), *findLayout(QStringLiteral("rptCust")), numberedCustomers(130));
    // 49 rows on page 1, 56 on page 2, and the remaining 25 on page 3 give three pages.
    QCOMPARE(pages.pageCount(), 3);
    QCOMPARE(pages.textsOf(1, QStringLiteral("Label3")), QStringList{QStringLiteral("Page #:  2 of 3")});
    QCOMPARE(pages.textsOf(2, QStringLiteral("Label3")), QStringList{QStringLiteral("Page #:  3 of 3")});
    // The report header prints once, the page header on every page.
    QCOMPARE(pages.textsOf(0, QStringLiteral("Label1")), QStringList{QStringLiteral("CUSTOMER LIST")});
    // Label1 is the report-header title, so it is absent after page 1.
    QVERIFY(pages.textsOf(1, QStringLiteral("Label1")).isEmpty());
    QCOMPARE(pages.textsOf(2, QStringLiteral("Label4")), QStringList{QStringLiteral("Code")});

    // Every row once, in order, and the footer on the last page only.
    QStringList codes;
    // Joining Text1 across the pages in page order must give 1 to 130 with no gaps or repeats at
    // the page breaks.
    for (int page = 0; page < 3; ++page)
        codes += pages.textsOf(page, QStringLiteral("Text1"));
    QCOMPARE(codes.size(), 130);
    for (int i = 0; i < 130; ++i)
        QCOMPARE(codes.at(i), QString::number(i + 1));
    // The middle page is a full page and holds exactly 56 rows.
    QCOMPARE(pages.textsOf(1, QStringLiteral("Text1")).size(), 56);
    // Function1 sits in the report footer, so only the last page carries the count.
    QVERIFY(pages.textsOf(1, QStringLiteral("Function1")).isEmpty());
    QCOMPARE(pages.textsOf(2, QStringLiteral("Function1")), QStringList{QStringLiteral("130")});

    // Nothing crosses the bottom margin.
    for (const Page &page : pages.pages)
        for (const PageItem &item : page.items)
            QVERIFY(item.rect.top() + item.rect.height() <= kPageHeight - 400);
}

void TestReportEngine::canGrowPushesTheRestOfTheBandDown()
{
    // The address is long enough to wrap in the Text3 box, which can grow.
    const QString longAddress = QStringLiteral("House 14, Street 9, Block C, Gulshan-e-Iqbal, near the old "
                                               "vegetable market, opposite the filling station, Karachi");
    const RenderedReport pages = render(
        m_db.cnn(), *findLayout(QStringLiteral("rptCust")),
        QStringLiteral("select 1, 'Ali', ?, '0300', 5 as Balance, 'Lease' union all select 2, 'Bilal', 'Short', '0301', 6, 'Cash'"),
        {longAddress});
    // Collects the page-1 items whose source control has the given name, in the order they were
    // placed, so index 0 is the first row. Items without a source control are skipped.
    const auto items = [&](const QString &name) {
        std::vector<const PageItem *> found;
        for (const PageItem &item : pages.pages[0].items)
            if (item.source && item.source->name == name)
                found.push_back(&item);
        return found;
    };
    const auto address = items(QStringLiteral("Text3"));
    const auto codes = items(QStringLiteral("Text1"));
    const auto contacts = items(QStringLiteral("Text4"));
    const auto rules = items(QStringLiteral("Line1"));
    QCOMPARE(address.size(), size_t(2));
    QVERIFY2(address[0]->rect.height() >= 3 * 190, "the long address takes three lines or more");
    QCOMPARE(address[1]->rect.height(), 210); // a short one keeps its size
    QCOMPARE(contacts[0]->rect.height(), 210); // boxes that cannot grow keep theirs
    // The rule under the first row and the whole second row come below the grown address.
    const int grownBottom = address[0]->rect.top() + address[0]->rect.height();
    // Both the rule under row one and row two's code must start at or below the bottom of the
    // grown address.
    QVERIFY(rules[0]->rect.top() >= grownBottom);
    QVERIFY(codes[1]->rect.top() >= grownBottom);
    QCOMPARE(address[0]->text, longAddress);
}

void TestReportEngine::cancelledRenderGivesNoPages()
{
    // A thousand rows are prepared once, and only the rendering is cancelled.
    const BoundReport bound =
        prepareReport(m_db.cnn(), *findLayout(QStringLiteral("rptCust")), numberedCustomers(1000), false);
    QList<int> seen;
    // The callback returns true to go on. Progress is reported at 0, 256 and 512; it returns false
    // at 512, so rendering stops and yields no value instead of partial pages.
    const RenderOptions options{.progress = [&](int done, int total) {
        seen << done;
        return total == 1000 && done < 512; // the user cancels at the third report of progress
    }};
    QVERIFY(!renderReport(bound, options).has_value());
    QCOMPARE(seen, (QList<int>{0, 256, 512}));
}

void TestReportEngine::formatsRoundHalvesAwayFromZero_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("printed");
    // Half of 274.5 rounds up to 275.
    QTest::newRow("wholeHalfUp") << "#,##0" << QVariant(274.5) << "275";
    QTest::newRow("thousandsSeparated") << "#,##0" << QVariant(1234567.5) << "1,234,568";
    // Halves move away from zero, so -2.5 prints as -3, not -2.
    QTest::newRow("negativeHalfAwayFromZero") << "#,##0" << QVariant(-2.5) << "-3";
    // In binary, 2.675 is stored slightly below 2.675, so naive rounding would give 2.67.
    // Expecting 2.68 checks that the formatter rounds the decimal value.
    QTest::newRow("centsHalfUp") << "0.00" << QVariant(2.675) << "2.68";
    QTest::newRow("centsPadded") << "0.00" << QVariant(185000) << "185000.00";
    QTest::newRow("zeroDecimalsHalfUp") << "0" << QVariant(0.5) << "1";
    // Text that is not a number passes through a numeric format untouched.
    QTest::newRow("companyNameUnchanged") << "0.00" << QVariant(QStringLiteral("Harlo Arlin")) << "Harlo Arlin";
    QTest::newRow("capacityTextUnchanged") << "0" << QVariant(QStringLiteral("125 CC")) << "125 CC";
    // Text that is a number is formatted like a number: 70 becomes 70.00.
    QTest::newRow("numberTextFormatted") << "0.00" << QVariant(QStringLiteral("70")) << "70.00";
    // A date stored as text is parsed and printed in the dd-mmm-yy pattern.
    QTest::newRow("storedDate") << "dd-mmm-yy" << QVariant(QStringLiteral("2026-03-05")) << "05-Mar-26";
    // A null value prints nothing.
    QTest::newRow("nullPrintsNothing") << "#,##0" << QVariant() << "";
}

void TestReportEngine::formatsRoundHalvesAwayFromZero()
{
    QFETCH(QString, format);
    QFETCH(QVariant, value);
    QFETCH(QString, printed);
    const Layout layout = oneBox(format);
    // The value is bound as a parameter, so its type (double, string or null) reaches the
    // formatter as given.
    const RenderedReport pages = render(m_db.cnn(), layout, QStringLiteral("select ?"), {value});
    const QStringList texts = pages.textsOf(0, QStringLiteral("Text1"));
    // value(0) yields an empty string if no text was printed at all, so the null row passes
    // whether the box is skipped or printed blank.
    QCOMPARE(texts.value(0), printed);
}

void TestReportEngine::catalogueLayouts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("detailBoxes"); // stored order
    // Turns numbers into box names: {1, 2} gives Text1 and Text2.
    const auto boxes = [](std::initializer_list<int> numbers) {
        QStringList out;
        for (int n : numbers)
            out << QStringLiteral("Text%1").arg(n);
        return out;
    };
    QTest::newRow("rptCust") << "rptCust" << "Customer Report" << "CUSTOMER LIST" << boxes({1, 2, 3, 4, 5, 6});
    QTest::newRow("rptGuarantor") << "rptGuarantor" << "Guarantor List" << "Guarantor  LIST" << boxes({1, 2, 3, 4, 5});
    QTest::newRow("rptCompany") << "rptCompany" << "Company List" << "COMPANIES  LIST" << boxes({1, 2, 3, 4, 5});
    QTest::newRow("rptSupp") << "rptSupp" << "Suppliers  Report" << "SUPPLIERS  LIST" << boxes({1, 2, 3, 4, 5});
    QTest::newRow("rptDealer") << "rptDealer" << "DEALERS Report" << "DEALERS LIST" << boxes({1, 2, 3, 4, 5});
    QTest::newRow("rptGodown") << "rptGodown" << "Godown Report" << "GODOWN REPORT" << boxes({1, 2, 3, 4});
    // Stored order, not numeric order: Text5 comes before Text3.
    QTest::newRow("rptMarketBal") << "rptMarketBal" << "DEALERS Report" << "MARKET OUTSTANDING"
                                  << boxes({1, 2, 5, 3});
    QTest::newRow("rptStock") << "rptStock" << "Stock Report" << "STOCK REPORT" << boxes({1, 2, 3, 4, 5, 6, 7});
    QTest::newRow("rptStockAmt") << "rptStockAmt" << "Stock Report" << "STOCK VALUE  REPORT"
                                 << boxes({1, 2, 3, 4, 5, 6, 7});
    // rptPurch has no detail boxes numbered 6 to 8.
    QTest::newRow("rptPurch") << "rptPurch" << "Purchase Report" << "PURCHASE REPORT" << boxes({1, 2, 3, 4, 5, 9});
    QTest::newRow("rptSuppAcc") << "rptSuppAcc" << "Party Accounts Details" << "SUPPLIER ACCOUNT"
                                << boxes({1, 2, 3, 4, 5, 6, 7});
}

void TestReportEngine::catalogueLayouts()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QStringList, detailBoxes);
    // The lookup uses the upper-cased name, yet the found layout must keep its own casing.
    const Layout *layout = findLayout(name.toUpper()); // found ignoring case
    QVERIFY(layout);
    QCOMPARE(layout->name, name);
    QCOMPARE(layout->caption, caption);
    QVERIFY(layout->hasBusinessHeader());
    QStringList stored;
    for (const Control *box : layout->detailTextBoxes())
        stored << box->name;
    QCOMPARE(stored, detailBoxes);

    QStringList order;
    for (const Section &s : layout->sections)
        order << s.name;
    QCOMPARE(order, (QStringList{kReportHeader, kPageHeader, kDetail, kPageFooter, kReportFooter}));
    bool titled = false;
    // The title may be on any control in the report header.
    for (const Control &c : layout->find(kReportHeader)->controls)
        titled = titled || c.caption == title;
    QVERIFY(titled);

    // Everything lies inside the report width and its section, and the page
    // fits a portrait US Letter sheet.
    QVERIFY(layout->margins.left + layout->width + layout->margins.right <= kPageWidth);
    for (const Section &s : layout->sections)
        for (const Control &c : s.controls) {
            // Each control must fit inside the report width and its own section's height. The
            // failure message names the section and the control.
            QVERIFY2(c.left >= 0 && c.left + c.width <= layout->width, qPrintable(s.name + u' ' + c.name));
            QVERIFY2(c.top >= 0 && c.top + c.height <= s.height, qPrintable(s.name + u' ' + c.name));
        }
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestReportEngine)
#include "test_report_engine.moc"
