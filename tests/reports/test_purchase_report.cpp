// The purchase report: the list in both forms and its totals from one
// selection, the report's captions and pages, the workbook, and the window
// driven as a user drives it.

#include "reports/PurchaseReport.h"
#include "reports/PurchaseWorkbook.h"
#include "reports/engine/Binding.h"
#include "reports/engine/Renderer.h"
#include "reports/layouts/Catalogue.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"
#include "reports/ui/frmPurchRep.h"
#include "core/Conventions.h"
#include "core/ui/Grid.h"
#include "TestSupport.h"
#include "ReportFiles.h"
#include "WorkbookFile.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using namespace reports;

namespace {

// Two makers, two suppliers, three cards over November and December; one
// unit of a product that has no maker.
void purchases(core::db::Connection &cnn)
{
    // Six units over three cards: cards 1 and 3 belong to supplier 5 and card 2 to supplier 6, and
    // the nets add to 100.5 + 100.25 + 250 + 80 + 260.75 + 101 = 892.5. Product 12 has a Null
    // CMPID, so a company criterion drops its unit while no criterion keeps it. Unit 103 is stored
    // with Qty 0, yet the expected figures below still count it as one listed unit.
    const char *statements[] = {
        "insert into Company (CMPID, CmpName) values (1, 'Harlo'), (2, 'Yarvex')",
        "insert into Supplier (SID, Name) values (5, 'Ali Traders'), (6, 'Bilal Motors')",
        "insert into Product (SNO, PID, PName, CMPID) values (1, 10, 'CJ 70', 1), (2, 11, 'YTX 125', 2), "
        "(3, 12, 'Rickshaw', NULL)",
        "insert into PurchM (CRD, SID, Dat) values (1, 5, '2026-11-03'), (2, 6, '2026-11-20'), (3, 5, '2026-12-02')",
        "insert into Purchase (SNO, PID, PDID, PName, Qty, CRD, Net) values "
        "(1, 10, 101, 'CJ 70', 1, 1, 100.5), (2, 10, 102, 'CJ 70', 1, 1, 100.25), (3, 11, 103, 'YTX 125', 0, 1, 250), "
        "(1, 12, 104, 'Rickshaw', 1, 2, 80), (2, 11, 105, 'YTX 125', 1, 2, 260.75), "
        "(1, 10, 106, 'CJ 70', 1, 3, 101)",
    };
    for (const char *sql : statements)
        cnn.execute(QString::fromLatin1(sql));
}

// The totals of one list as read back from its rows, set against the totals the report works out
// on its own.
struct Listed
{
    int rows = 0;
    double units = 0, net = 0;
};

// The list of `criteria` as printed: its rows and the sums of its
// quantity and amount columns (the last two).
Listed listed(core::db::Connection &cnn, const PurchaseCriteria &criteria)
{
    const BoundQuery q = purchaseListQuery(criteria);
    const core::db::Recordset rs = cnn.query(q.sql, q.params);
    Listed out;
    out.rows = rs.recordCount();
    // Both the detailed and the summary list end with the quantity and the amount, so counting
    // from the field count reaches those two columns whatever comes before them.
    const int m = rs.fieldCount();
    // An empty selection leaves rows, units and net at zero, which the "nothing selected" data row
    // expects.
    for (int r = 0; r < rs.recordCount(); ++r) {
        out.units += rs.value(r, m - 2).toDouble();
        out.net += rs.value(r, m - 1).toDouble();
    }
    return out;
}

} // namespace

class TestPurchaseReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listAndTotalsShareTheSelection_data();
    void listAndTotalsShareTheSelection();
    void cardTextsCountTheirLeadingDigits();
    void reportPrintsTheCriteriaAndTotals();
    void periodLayoutsRender();
    void workbookHoldsTheListAndItsTotal();
    void windowListsPrintsAndZooms();
    void screens();
};

void TestPurchaseReport::listAndTotalsShareTheSelection_data()
{
    // Each data row gives the units (rows of the detailed list), the distinct products (rows of
    // the summary) and the net sum that its criteria select.
    QTest::addColumn<PurchaseCriteria>("criteria");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("products");
    QTest::addColumn<double>("net");

    PurchaseCriteria all;
    // Default criteria filter nothing: all six units, products 10, 11 and 12, and a net of 892.5.
    QTest::newRow("no criterion: every unit, the one without a maker too") << all << 6 << 3 << 892.5;
    PurchaseCriteria november = all;
    november.byDate = true;
    november.from = QDate(2026, 11, 1);
    november.to = QDate(2026, 11, 30);
    // Cards 1 and 2 are dated in November: units 101 to 105, net 892.5 - 101 = 791.5, still all
    // three products.
    QTest::newRow("date range") << november << 5 << 3 << 791.5;
    PurchaseCriteria cards = all;
    cards.byCard = true;
    cards.cardFrom = QStringLiteral("2x");
    cards.cardTo = QStringLiteral("3");
    // The card bounds are typed text; "2x" counts as 2, so cards 2 and 3 give units 104, 105 and
    // 106 and a net of 80 + 260.75 + 101 = 441.75, one unit of each product.
    QTest::newRow("card range typed with letters") << cards << 3 << 3 << 441.75;
    PurchaseCriteria harlo = all;
    harlo.company = 1;
    // Company 1 makes only product 10: units 101, 102 and 106, net 301.75.
    QTest::newRow("company") << harlo << 3 << 1 << 301.75;
    PurchaseCriteria ali = all;
    ali.supplier = 5;
    // Supplier 5 holds cards 1 and 3: units 101, 102, 103 and 106, net 551.75, over products 10
    // and 11.
    QTest::newRow("supplier") << ali << 4 << 2 << 551.75;
    PurchaseCriteria both = all;
    both.company = 2;
    both.supplier = 6;
    // Supplier 6's only card is 2, and of its units only 105 is company 2's product 11.
    QTest::newRow("company and supplier") << both << 1 << 1 << 260.75;
    // Copied from the November criteria so that byDate stays set; only the range moves.
    PurchaseCriteria none = november;
    none.from = QDate(2026, 12, 1);
    none.to = QDate(2026, 12, 31);
    none.company = 2;
    // December holds only card 3, whose one unit is product 10, so company 2 leaves the list empty
    // and every total at zero.
    QTest::newRow("nothing selected") << none << 0 << 0 << 0.0;
}

void TestPurchaseReport::listAndTotalsShareTheSelection()
{
    QFETCH(PurchaseCriteria, criteria);
    QFETCH(int, units);
    QFETCH(int, products);
    QFETCH(double, net);
    // A database of its own for each data row, so no row sees another's inserts.
    testing_support::TempDatabase db;
    purchases(db.cnn());

    // The data rows leave the form unset; it is set here and the same criteria serve the summary
    // and the totals further down.
    criteria.detailed = true;
    const Listed detailed = listed(db.cnn(), criteria);
    QCOMPARE(detailed.rows, units);
    // Every listed unit adds one to the quantity column, so its sum equals the row count.
    QCOMPARE(detailed.units, double(units));
    QCOMPARE(detailed.net, net);

    // The window reads the detailed list from the report's statement, in
    // blocks from its key: the list's rows, in its order.
    {
        const BoundQuery list = purchaseListQuery(criteria);
        // The reading statement is what the window pages through; it must give the same rows as
        // the list in the same order, keyed for blocks.
        const BoundQuery reading = purchaseListReading(criteria);
        // Only the first six columns, the shown ones, are compared between the two statements.
        QCOMPARE(reading.shownColumns, 6);
        QVERIFY(!reading.key.isEmpty());
        const core::db::Recordset a = db.cnn().query(list.sql, list.params);
        const core::db::Recordset b = db.cnn().query(reading.sql, reading.params);
        QStringList rowsA, rowsB, orderA, orderB;
        for (int r = 0; r < a.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 6; ++c)
                cells << a.value(r, c).toString();
            rowsA << cells.join(u'|');
            // The order checked is that of the first two columns alone; rows that tie on them may
            // come in either order, so the full rows are compared only after sorting.
            orderA << cells.mid(0, 2).join(u'|');
        }
        for (int r = 0; r < b.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 6; ++c)
                cells << b.value(r, c).toString();
            rowsB << cells.join(u'|');
            orderB << cells.mid(0, 2).join(u'|');
        }
        QCOMPARE(orderB, orderA);
        rowsA.sort();
        rowsB.sort();
        QCOMPARE(rowsB, rowsA);
    }

    // The same selection grouped by product: one row per product, the same sums.
    criteria.detailed = false;
    const Listed summary = listed(db.cnn(), criteria);
    QCOMPARE(summary.rows, products);
    // Grouping must neither drop nor double a unit, so the summary's sums match the detailed ones.
    QCOMPARE(summary.units, detailed.units);
    QCOMPARE(summary.net, detailed.net);

    // The totals are queried apart from the list and must agree with its sums in both forms.
    const PurchaseTotals totals = purchaseTotals(db.cnn(), criteria);
    QCOMPARE(totals.units, double(units));
    QCOMPARE(totals.net, net);

    // The report's footer prints them, in both forms.
    for (const bool lines : {true, false}) {
        // The report's own statement and key, with the layout chosen from the form; the reporting
        // date is fixed so the pages do not depend on the day they are made.
        criteria.detailed = lines;
        const BoundQuery q = purchaseReportQuery(criteria);
        const std::optional<RenderedReport> pages = renderReport(
            prepareReport(db.cnn(), *findLayout(purchaseLayoutName(criteria)), q.sql, lines,
                          purchaseReportSettings(db.cnn(), criteria, {.today = QDate(2026, 12, 12)}), q.params, q.key));
        QVERIFY(pages);
        // Footer totals are printed on the last page only.
        const int last = pages->pageCount() - 1;
        // The net is printed with two decimals, e.g. 892.5 as "892.50".
        QCOMPARE(pages->textsOf(last, QStringLiteral("Label18")), QStringList{core::formatNumber(net, u"0.00")});
        // The units line is Label22 on the detailed layout and Label20 on the summary layout.
        QCOMPARE(pages->textsOf(last, lines ? QStringLiteral("Label22") : QStringLiteral("Label20")),
                 QStringList{QStringLiteral("Units : %1").arg(units)});
    }
}

void TestPurchaseReport::cardTextsCountTheirLeadingDigits()
{
    // leadingNumber reads digits from the start and stops at the first other character.
    QCOMPARE(leadingNumber(QStringLiteral("12ab")), 12);
    // A leading space is passed over before the digits.
    QCOMPARE(leadingNumber(QStringLiteral(" 7")), 7);
    // Text that starts with a letter, and empty text, count as 0.
    QCOMPARE(leadingNumber(QStringLiteral("ab12")), 0);
    QCOMPARE(leadingNumber(QString()), 0);
    // A typed value never reaches the statement's text.
    PurchaseCriteria c;
    c.byCard = true;
    // Only the leading 1 of this text is used, and it travels as a bound parameter rather than
    // inside the SQL.
    c.cardFrom = QStringLiteral("1 or 1=1");
    c.cardTo = QStringLiteral("2");
    const BoundQuery q = purchaseListQuery(c);
    QVERIFY(!q.sql.contains(QStringLiteral("1=1 or")));
    // Both bounds are 64-bit integer parameters, in from-to order.
    QCOMPARE(q.params, (core::db::Params{qint64(1), qint64(2)}));
}

void TestPurchaseReport::reportPrintsTheCriteriaAndTotals()
{
    testing_support::TempDatabase db;
    purchases(db.cnn());
    PurchaseCriteria c;
    c.byCard = true;
    c.cardFrom = QStringLiteral("2x");
    c.cardTo = QStringLiteral("3");
    c.company = 2;
    // The captions take the card texts as typed and the company as its combo item; the reporting
    // date is fixed.
    const ReportSettings settings = purchaseReportSettings(
        db.cnn(), c,
        {.cardFrom = c.cardFrom, .cardTo = c.cardTo, .companyItem = QStringLiteral("2      Yarvex"),
         .today = QDate(2026, 12, 12)});
    QHash<QString, QString> captions;
    for (const ReportSettings::Caption &caption : settings.captions())
        captions.insert(caption.control, caption.text);
    // With no date criterion the date caption reads "All".
    QCOMPARE(captions.value(QStringLiteral("Label10")), QStringLiteral("Date:  All"));
    // The card caption repeats the typed text "2x", not the number 2 it selects by.
    QCOMPARE(captions.value(QStringLiteral("Label11")), QStringLiteral("From Card No # 2x  To Card No # 3"));
    // The company item is printed in upper case after its label.
    QCOMPARE(captions.value(QStringLiteral("Label13")), QStringLiteral("Company : 2      YARVEX"));
    QCOMPARE(captions.value(QStringLiteral("Label14")), QStringLiteral("Supplier : All"));
    QCOMPARE(captions.value(QStringLiteral("Label17")), QStringLiteral("Reporting Date : December 12, 2026"));

    // The footer's totals are printed as the pages reach it.
    const auto footer = [&](const ReportSettings &opening) {
        const BoundQuery q = purchaseReportQuery(c);
        const RenderedReport pages = *renderReport(
            prepareReport(db.cnn(), *findLayout(purchaseLayoutName(c)), q.sql, c.detailed, opening, q.params, q.key));
        const int last = pages.pageCount() - 1;
        return pages.textsOf(last, QStringLiteral("Label18"))
            + pages.textsOf(last, c.detailed ? QStringLiteral("Label22") : QStringLiteral("Label20"));
    };
    // Cards 2 and 3 with company 2 leave unit 105 alone: 260.75 and one unit.
    QCOMPARE(footer(settings), (QStringList{QStringLiteral("260.75"), QStringLiteral("Units : 1")}));

    c.detailed = false;
    // Settings built without the typed texts still give the same footer, since its totals come
    // from the criteria, not from the captions.
    const ReportSettings summary = purchaseReportSettings(db.cnn(), c, {.today = QDate(2026, 12, 12)});
    QCOMPARE(footer(summary), (QStringList{QStringLiteral("260.75"), QStringLiteral("Units : 1")}));
}

void TestPurchaseReport::periodLayoutsRender()
{
    testing_support::TempDatabase db;
    purchases(db.cnn());
    // The sale layout is checked along with the two purchase layouts.
    for (const QString &name : {QStringLiteral("rptPurchRep"), QStringLiteral("rptPurchRep2"), QStringLiteral("rptSale2")}) {
        const Layout *layout = findLayout(name);
        QVERIFY2(layout, qPrintable(name));
        // Any layout problems are joined into the failure message.
        QVERIFY2(layoutProblems(*layout).isEmpty(), qPrintable(layoutProblems(*layout).join(QLatin1Char('\n'))));
        // Criteria and footer labels that no window sets print empty.
        for (const QString &label : {QStringLiteral("Label10"), QStringLiteral("Label16")})
            QCOMPARE(layout->find(kReportHeader)->find(label)->caption, QString());
    }
    PurchaseCriteria c;
    const BoundQuery q = purchaseListQuery(c);
    // Called without parameters or key, prepareReport reads the rows whole.
    const BoundReport report = prepareReport(db.cnn(), *findLayout(QStringLiteral("rptPurchRep")), q.sql, true,
                                             purchaseReportSettings(db.cnn(), c, {.today = QDate(2026, 12, 12)}));
    // Default criteria, detailed: all six units.
    QCOMPARE(report.rows.recordCount(), 6);
    c.detailed = false;
    const BoundQuery s = purchaseListQuery(c);
    // The summary layout binds the three product rows.
    QCOMPARE(prepareReport(db.cnn(), *findLayout(QStringLiteral("rptPurchRep2")), s.sql, false).rows.recordCount(), 3);
    // A literal row with the columns the sale layout binds, so it can be prepared without stored
    // sales.
    const BoundQuery sale = {QStringLiteral("select 10 as PID, 'CJ 70' as PName, 2 as Qty, 30.5 as Profit, 200 as Net"),
                             {}};
    QCOMPARE(prepareReport(db.cnn(), *findLayout(QStringLiteral("rptSale2")), sale.sql, false).rows.recordCount(), 1);
}

void TestPurchaseReport::workbookHoldsTheListAndItsTotal()
{
    testing_support::TempDatabase db;
    purchases(db.cnn());
    QTemporaryDir home;
    // The workbook lives under the home folder's Data/Excell, named Sale.xlsx.
    const QString path = saleWorkbookPath(home.path());
    QVERIFY(path.endsWith(QStringLiteral("/Data/Excell/Sale.xlsx")));

    PurchaseCriteria c;
    c.company = 1;
    // writeSaleWorkbook returns the rows written: company 1's three units.
    QCOMPARE(writeSaleWorkbook(db.cnn(), c, QStringLiteral("1      Harlo"), QDate(2026, 12, 12), path), 3);
    using testing_support::WorkbookCell;
    using T = WorkbookCell::Type;
    // Checks each cell's type, value and formula; a mismatch prints what the cell holds.
    const auto expectCells = [](const testing_support::WorkbookFile &book,
                                const QList<std::tuple<QString, T, QString, QString>> &cells) {
        QVERIFY2(book.isRead(), qPrintable(book.error()));
        for (const auto &[ref, type, value, formula] : cells) {
            const WorkbookCell got = book.cell(ref);
            QVERIFY2(got.type == type && got.value == value && got.formula == formula,
                     qPrintable(QStringLiteral("%1: %2 \"%3\" =%4").arg(ref, testing_support::toString(got.type),
                                                                          got.value, got.formula)));
        }
    };
    const testing_support::WorkbookFile book(path);
    // Dates are date cells, numbers numbers, names texts; the total formula
    // two rows below the list carries its value.
    expectCells(book, {{QStringLiteral("A1"), T::String, QStringLiteral("Sale Report"), QString()},
                       {QStringLiteral("A2"), T::String, QStringLiteral("Company :"), QString()},
                       {QStringLiteral("B2"), T::String, QStringLiteral("1      Harlo"), QString()},
                       {QStringLiteral("B3"), T::Number, QStringLiteral("46368"), QString()},
                       {QStringLiteral("F5"), T::String, QStringLiteral("NetAmount"), QString()},
                       {QStringLiteral("A6"), T::Number, QStringLiteral("46329"), QString()},
                       {QStringLiteral("A8"), T::Number, QStringLiteral("46358"), QString()},
                       {QStringLiteral("B6"), T::Number, QStringLiteral("1"), QString()},
                       {QStringLiteral("D6"), T::String, QStringLiteral("CJ 70"), QString()},
                       {QStringLiteral("F6"), T::Number, QStringLiteral("100.5"), QString()},
                       {QStringLiteral("F11"), T::Number, QStringLiteral("301.75"), QStringLiteral("SUM(F6:F8)")}});
    // The reporting date in B3 and the purchase date in A6 carry a date format, not only a number.
    for (const QString &ref : {QStringLiteral("B3"), QStringLiteral("A6")})
        QVERIFY2(book.style(ref).showsDate(), qPrintable(ref));
    // The list looks as the grid's workbooks do: its column names bold with
    // thin borders, its cells hairline, each column as wide as its longest
    // text (the titles above the list included) and no wider than a little
    // room around it.
    for (const QChar column : QStringLiteral("ABCDEF")) {
        const auto head = book.style(column + QStringLiteral("5"));
        const auto cell = book.style(column + QStringLiteral("8"));
        QVERIFY2(head.bold && head.border == QLatin1String("thin"), qPrintable(column));
        QVERIFY2(!cell.bold && cell.border == QLatin1String("hair"), qPrintable(column));
    }
    QVERIFY(book.style(QStringLiteral("A8")).showsDate());
    // The title in A1 is not bold, unlike the column names.
    QVERIFY(!book.style(QStringLiteral("A1")).bold);
    // The longest text of each column: in A it is the "Reporting Date:" title, in B the company
    // item, elsewhere the column name.
    const QList<QPair<int, QString>> longest = {{0, QStringLiteral("Reporting Date:")}, {1, QStringLiteral("1      Harlo")},
                                                {2, QStringLiteral("PID")},             {3, QStringLiteral("PName")},
                                                {4, QStringLiteral("Quantity")},        {5, QStringLiteral("NetAmount")}};
    for (const auto &[column, text] : longest) {
        const std::optional<double> width = book.columnWidth(column);
        // A width must leave a character of room and stay within 1.2 times the text plus 3; for
        // "NetAmount", 9 characters, that is 10 to 13.8.
        QVERIFY2(width && *width >= text.size() + 1 && *width <= text.size() * 1.2 + 3,
                 qPrintable(QStringLiteral("%1: %2").arg(text).arg(width.value_or(0))));
    }
    // No temporary file is left next to the workbook once it is written.
    QVERIFY(!QFileInfo::exists(home.path() + QStringLiteral("/Data/Excell/~Sale.xlsx.tmp")));

    // A second fill replaces the whole file: nothing of the longer list stays.
    c.company.reset();
    c.detailed = false;
    // All three products, so the total moves to the summary's fourth column.
    QCOMPARE(writeSaleWorkbook(db.cnn(), c, QString(), QDate(2026, 12, 12), path), 3);
    const testing_support::WorkbookFile second(path);
    // The summary has PID in A, PName in B and the net in D, 892.5 summed over D6:D8; F6 from the
    // detailed list is gone.
    expectCells(second, {{QStringLiteral("A6"), T::Number, QStringLiteral("10"), QString()},
                         {QStringLiteral("B6"), T::String, QStringLiteral("CJ 70"), QString()},
                         {QStringLiteral("D11"), T::Number, QStringLiteral("892.5"), QStringLiteral("SUM(D6:D8)")},
                         {QStringLiteral("F6"), T::Missing, QString(), QString()}});
    // The summary's column names are styled as the detailed ones.
    for (const QString &ref : {QStringLiteral("A5"), QStringLiteral("D5")})
        QVERIFY2(second.style(ref).bold && second.style(ref).border == QLatin1String("thin"), qPrintable(ref));
    // Column index 5 (F) has no width since the summary has only four columns.
    QVERIFY(!second.columnWidth(5)); // no column beyond the list
}

void TestPurchaseReport::windowListsPrintsAndZooms()
{
    testing_support::WindowFixture f;
    purchases(f.cnn());
    f.open(QStringLiteral("frmPurchRep"));
    auto *window = qobject_cast<reports::ui::frmPurchRep *>(f.window());
    QVERIFY(window);
    // Text5 opens holding "3".
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text5"))->text(), QStringLiteral("3"));
    // Combo2 lists the two companies.
    QCOMPARE(f.find<QComboBox>(QStringLiteral("Combo2"))->count(), 2);
    // Frame6 stays disabled until Check4 is ticked.
    QVERIFY(!f.find<QGroupBox>(QStringLiteral("Frame6"))->isEnabled());

    f.click(QStringLiteral("Check4"));
    QVERIFY(f.find<QGroupBox>(QStringLiteral("Frame6"))->isEnabled());
    f.find<QComboBox>(QStringLiteral("Combo2"))->setCurrentIndex(1); // Yarvex
    f.click(QStringLiteral("Command1"));
    auto *grid = f.find<core::FlexGrid>(QStringLiteral("MSG"));
    // Company 2's units are 103 and 105, so the label shows 250 + 260.75 = 510.75.
    QCOMPARE(grid->rows(), 3); // header and two units
    // Unit 103 is on card 1, dated 3 November; dates show as day, short month and year.
    QCOMPARE(grid->textMatrix(1, 1), QStringLiteral("03-Nov-2026"));
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label2"))->text(), QStringLiteral("510.75"));
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label8"))->text(), QStringLiteral("Units : 2"));
    // The amounts show as their total does; the cells keep the stored value.
    const auto shown = [grid](int row, int col) { return grid->model()->index(row - 1, col).data().toString(); };
    // The model shows 250 with two decimals while textMatrix still returns the stored 250.
    QCOMPARE(shown(1, 6), QStringLiteral("250.00"));
    QCOMPARE(grid->textMatrix(1, 6), QStringLiteral("250"));

    f.click(QStringLiteral("Check4"));
    QVERIFY(!f.find<QGroupBox>(QStringLiteral("Frame6"))->isEnabled());
    // Option2 selects the summary form; with Check4 cleared there is no company criterion.
    f.click(QStringLiteral("Option2"));
    f.click(QStringLiteral("Command1"));
    // Products 10, 11 and 12, with a net of 892.50 over all six units.
    QCOMPARE(grid->rows(), 4); // header and three products
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label2"))->text(), QStringLiteral("892.50"));
    // Row 3 is the product without a maker, its one unit of 80.
    QCOMPARE(shown(3, 4), QStringLiteral("80.00"));
    QCOMPARE(shown(3, 3), QStringLiteral("1")); // a quantity is no amount

    // Command2 prints the list the window shows; the summary form opens the rptPurchRep2 preview.
    f.click(QStringLiteral("Command2"));
    // Printing must raise no message box.
    f.expectNoMessage();
    ReportPreview *preview = findPreview(QStringLiteral("rptPurchRep2"));
    QVERIFY(preview);
    // The footer prints the totals the list shows.
    QVERIFY(preview->finishPaging());
    const RenderedReport &pages = *preview->report();
    QCOMPARE(pages.textsOf(pages.pageCount() - 1, QStringLiteral("Label18")), QStringList{QStringLiteral("892.50")});
    QCOMPARE(pages.textsOf(pages.pageCount() - 1, QStringLiteral("Label20")),
             QStringList{f.find<QLabel>(QStringLiteral("Label8"))->text()});
    // Label8 still shows the summary's units, the six the footer printed.
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label8"))->text(), QStringLiteral("Units : 6"));

    QVERIFY(!window->gridFullWidth());
    // A double click on a cell widens the grid over the window and hides Frame2; a second one
    // brings it back.
    Q_EMIT grid->cellDoubleClicked(1, 1);
    QVERIFY(window->gridFullWidth());
    QVERIFY(!f.find<QGroupBox>(QStringLiteral("Frame2"))->isVisible());
    // Widened, column 2 is 3000 wide.
    QCOMPARE(grid->colWidth(2), 3000);
    Q_EMIT grid->cellDoubleClicked(1, 1);
    QVERIFY(f.find<QGroupBox>(QStringLiteral("Frame2"))->isVisible());
}

void TestPurchaseReport::screens()
{
    // Screens are written only when LEASE_SCREENS_DIR names a folder.
    const QString folder = qEnvironmentVariable("LEASE_SCREENS_DIR");
    if (folder.isEmpty())
        QSKIP("set LEASE_SCREENS_DIR to write the screens");
    testing_support::WindowFixture f;
    purchases(f.cnn());
    QWidget *window = f.open(QStringLiteral("frmPurchRep"));
    // Check5 is ticked before listing so that the window's shot shows it.
    f.click(QStringLiteral("Check5"));
    f.click(QStringLiteral("Command1"));
    window->resize(1100, 560);
    QVERIFY(window->grab().save(QDir(folder).filePath(QStringLiteral("frmPurchRep.png"))));

    for (const bool detailed : {true, false}) {
        PurchaseCriteria c;
        c.detailed = detailed;
        c.supplier = 5;
        const BoundQuery q = purchaseListQuery(c);
        ReportSettings settings = purchaseReportSettings(
            f.cnn(), c, {.supplierItem = QStringLiteral("5      Ali Traders"), .today = QDate(2026, 12, 12)});
        const QString name = purchaseLayoutName(c);
        // Only the detailed page gets the header from SetReportHeader.
        if (detailed)
            SetReportHeader(f.cnn(), settings);
        const RenderedReport pages =
            *renderReport(prepareReport(f.cnn(), *findLayout(name), q.sql, detailed, settings, q.params));
        // The first page is saved at 0.45 scale.
        QVERIFY(testing_support::saveFirstPage(pages, QDir(folder).filePath(name + QStringLiteral(".png")), 0.45));
    }

    // The sale report by product, over November.
    ReportSettings sale;
    // The sale report's captions are set by hand here.
    sale.setCaption(kReportHeader, QStringLiteral("Label10"),
                    dateRangeCaption(true, QDate(2026, 11, 1), QDate(2026, 11, 30)));
    sale.setCaption(kReportHeader, QStringLiteral("Label13"), QStringLiteral("Company : All"));
    sale.setCaption(kReportHeader, QStringLiteral("Label17"), reportingDateCaption(QDate(2026, 12, 12)));
    sale.setCaption(kReportFooter, QStringLiteral("Label20"), unitsLine(6));
    // A fixed figure for the footer's net, next to the six units.
    sale.setCaption(kReportFooter, QStringLiteral("Label18"), QStringLiteral("893500.00"));
    // Three literal rows stand for the sold products, with the columns rptSale2 binds.
    const QString soldByProduct = QStringLiteral(
        "select column1 as PID, column2 as PName, column3 as Quantity, column4 as Profit, column5 as \"Net Amount\" "
        "from (values (10, 'CJ 70', 3, 10500.5, 285000), (11, 'YTX 125', 2, 18250, 398500), "
        "(12, 'Rickshaw', 1, 6000, 210000))");
    const RenderedReport salePages =
        *renderReport(prepareReport(f.cnn(), *findLayout(QStringLiteral("rptSale2")), soldByProduct, false, sale));
    QVERIFY(testing_support::saveFirstPage(salePages, QDir(folder).filePath(QStringLiteral("rptSale2.png")), 0.45));
}

QTEST_MAIN(TestPurchaseReport)
#include "test_purchase_report.moc"
