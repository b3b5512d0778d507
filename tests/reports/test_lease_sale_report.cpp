// The lease sale report: the list for each combination of criteria, the
// report's criteria captions and total, and the window driven as a user
// drives it.

#include "reports/LeaseSaleReport.h"
#include "reports/engine/Binding.h"
#include "reports/engine/Renderer.h"
#include "reports/layouts/Catalogue.h"
#include "reports/ui/FlexExcel.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"
#include "reports/ui/frmSale.h"
#include "core/ui/Grid.h"
#include "core/ui/RunningStatement.h"
#include "core/ui/kit/DateBox.h"
#include "TestSupport.h"
#include "ReportFiles.h"
#include "WorkbookFile.h"
#include "Watchdog.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace reports;

namespace {

// Four customers (one with a six-digit number), three products over two
// capacities, six leases over October to December: two on the same day, one
// whose customer is missing.
void leases(core::db::Connection &cnn)
{
    const char *statements[] = {
        "insert into Customer (CID, Name) values (1, 'Zahid'), (2, 'Asad'), (3, 'Bashir'), (123456, 'Kamran')",
        "insert into Product (SNO, PID, PName, CC) values (1, 10, 'CJ 70', '70'), (2, 11, 'YTX 125', '125'), "
        "(3, 12, 'CK 125', '125')",
        "insert into Purchase (SNO, PID, PDID, PName, Qty, ModelNo, ChassisNo, engineNo, CRD) values "
        "(1, 10, 101, 'CJ 70', 0, '2026', '00123', 'E-1', 1), (2, 11, 102, 'YTX 125', 0, '2026', '556677', '1E5', 1), "
        "(3, 12, 103, 'CK 125', 0, '2025', 'CH-3', 'E-3', 1), (4, 11, 104, 'YTX 125', 0, '2026', 'CH-4', 'E-4', 1), "
        "(5, 10, 105, 'CJ 70', 0, '2026', 'CH-5', 'E-5', 1), (6, 12, 106, 'CK 125', 0, '2025', 'CH-6', 'E-6', 1)",
        "insert into Lease (LID, Ldate, CID, PDID, PID) values (1, '2026-11-03', 2, 101, 10), "
        "(2, '2026-11-30', 123456, 102, 11), (3, '2026-12-01', 2, 103, 12), (4, '2026-11-03', 3, 104, 11), "
        "(5, '2026-12-12', 1, 105, 10), (6, '2026-10-15', NULL, 106, 12)",
    };
    for (const char *sql : statements)
        cnn.execute(QString::fromLatin1(sql));
}

// Runs the engine's list query with its own bound parameters and collects column 1 of each row,
// the lease number, in the order the query returns them, so every comparison against it checks
// order as well as membership.
QList<qint64> listedLeases(core::db::Connection &cnn, const LeaseSaleCriteria &criteria)
{
    const BoundQuery q = leaseSaleListQuery(criteria);
    const core::db::Recordset rs = cnn.query(q.sql, q.params);
    QList<qint64> out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out << rs.value(r, 1).toLongLong(); // LiD
    return out;
}

// Maps each caption's control name to its text; if two captions name the same control,
// QHash::insert keeps the later one.
QHash<QString, QString> captionsOf(const ReportSettings &settings)
{
    QHash<QString, QString> captions;
    for (const ReportSettings::Caption &caption : settings.captions())
        captions.insert(caption.control, caption.text);
    return captions;
}

// Only the date criterion is switched on; every other field keeps its LeaseSaleCriteria default.
LeaseSaleCriteria dated(QDate from, QDate to)
{
    LeaseSaleCriteria c;
    c.byDate = true;
    c.from = from;
    c.to = to;
    return c;
}

} // namespace

class TestLeaseSaleReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsTheSelectedLeasesInOrder_data();
    void listsTheSelectedLeasesInOrder();
    void reportPrintsTheCriteria_data();
    void reportPrintsTheCriteria();
    void reportTotalCountsTheListedLeases();
    void windowListsPrintsExportsAndZooms();
    void windowRefusesWhatIsNoCriterion_data();
    void windowRefusesWhatIsNoCriterion();
    void windowStaysUsableAfterAFailure();
    void listCancelledLeavesTheWindowAsItWas_data();
    void listCancelledLeavesTheWindowAsItWas();
    void screens();
};

void TestLeaseSaleReport::listsTheSelectedLeasesInOrder_data()
{
    QTest::addColumn<LeaseSaleCriteria>("criteria");
    QTest::addColumn<QList<qint64>>("expected");

    // Traced through the seeded rows: lease 6 (Oct 15), then leases 1 and 4, both on Nov 3, with 1
    // first by number, then 2 (Nov 30), 3 (Dec 1) and 5 (Dec 12).
    QTest::newRow("no criterion: every lease by date then number")
        << LeaseSaleCriteria{} << QList<qint64>{6, 1, 4, 2, 3, 5};
    // Nov 3 to Nov 30 takes leases 1 and 4 on the first day and lease 2 on the last, and leaves
    // out lease 3 on Dec 1.
    QTest::newRow("date range holds both end days")
        << dated(QDate(2026, 11, 3), QDate(2026, 11, 30)) << QList<qint64>{1, 4, 2};
    LeaseSaleCriteria numbers;
    numbers.byNumber = true;
    numbers.numberFrom = 2;
    numbers.numberTo = 4;
    // Numbers 2 to 4 select leases 2, 3 and 4, yet they come back in date order: 4 (Nov 3), 2 (Nov
    // 30), 3 (Dec 1).
    QTest::newRow("lease numbers") << numbers << QList<qint64>{4, 2, 3};
    LeaseSaleCriteria asad;
    asad.customer = 2;
    QTest::newRow("customer") << asad << QList<qint64>{1, 3};
    LeaseSaleCriteria kamran;
    kamran.customer = 123456;
    QTest::newRow("customer with a six-digit number") << kamran << QList<qint64>{2};
    LeaseSaleCriteria cc;
    cc.cc = QStringLiteral("125");
    // Capacity 125 covers products 11 and 12, so leases 2, 3, 4 and 6; lease 6 is listed even
    // though its customer is NULL.
    QTest::newRow("capacity") << cc << QList<qint64>{6, 4, 2, 3};
    LeaseSaleCriteria product;
    product.product = 10;
    QTest::newRow("product") << product << QList<qint64>{1, 5};
    LeaseSaleCriteria december = dated(QDate(2026, 12, 1), QDate(2026, 12, 31));
    december.cc = QStringLiteral("125");
    // Of the December leases, 3 is product 12 (125) and 5 is product 10 (70), so only 3 remains.
    QTest::newRow("date and capacity") << december << QList<qint64>{3};
    LeaseSaleCriteria none = asad;
    none.product = 11;
    // Asad's leases are products 10 and 12, so adding product 11 leaves nothing, which also
    // exercises an empty list and a zero count.
    QTest::newRow("customer and product: nothing") << none << QList<qint64>{};
    LeaseSaleCriteria all = dated(QDate(2026, 11, 1), QDate(2026, 12, 31));
    all.byNumber = true;
    all.numberFrom = 1;
    all.numberTo = 5;
    all.customer = 2;
    all.cc = QStringLiteral("70");
    all.product = 10;
    // Only lease 1 passes all five: Nov 3, number 1, customer 2, product 10 with capacity 70;
    // lease 5 is inside the number range but belongs to customer 1.
    QTest::newRow("all five criteria") << all << QList<qint64>{1};
}

void TestLeaseSaleReport::listsTheSelectedLeasesInOrder()
{
    QFETCH(LeaseSaleCriteria, criteria);
    QFETCH(QList<qint64>, expected);
    testing_support::TempDatabase db;
    leases(db.cnn());
    QCOMPARE(listedLeases(db.cnn(), criteria), expected);
    // The count the window shows beside the list, which the engine makes.
    const BoundQuery count = leaseSaleCountQuery(criteria);
    // The count query must agree with the list's length for every row, the empty one included.
    QCOMPARE(db.cnn().scalar(count.sql, count.params).toLongLong(), qint64(expected.size()));
}

void TestLeaseSaleReport::reportPrintsTheCriteria_data()
{
    QTest::addColumn<LeaseSaleCriteria>("criteria");
    QTest::addColumn<QString>("productCode");
    // The six captions are in the same order as the label names compared below.
    QTest::addColumn<QStringList>("captions"); // Label10, 11, 14, 15, 16, 17

    // With no criterion switched on, every caption reads All, whatever texts the window would
    // show.
    QTest::newRow("no criterion")
        << LeaseSaleCriteria{} << QStringLiteral("00")
        << QStringList{QStringLiteral("Date:  All"), QStringLiteral("Inv No #   All "),
                       QStringLiteral("Customer : All"), QStringLiteral("CC: : All"), QStringLiteral("Name : All"),
                       QStringLiteral("Reporting Date : December 12, 2026")};
    // Switching everything on makes the captions use the window's texts: the customer name and
    // capacity come out upper-cased, and the product name is looked up from code 11 as YTX 125.
    LeaseSaleCriteria all = dated(QDate(2026, 11, 1), QDate(2026, 12, 12));
    all.byNumber = true;
    all.numberFrom = 1;
    all.numberTo = 6;
    all.customer = 123456;
    all.cc = QStringLiteral("125 cc");
    all.product = 11;
    QTest::newRow("every criterion")
        << all << QStringLiteral("11")
        << QStringList{QStringLiteral("From Date : 01-Nov-2026   To Date : 12-Dec-2026"),
                       QStringLiteral("From L. No # 1  To L. No # 6"),
                       QStringLiteral("Customer : 123456      KAMRAN"), QStringLiteral("C.C.  : 125 CC"),
                       QStringLiteral("Product Name Name : 11: YTX 125"),
                       QStringLiteral("Reporting Date : December 12, 2026")};
    // Product 77 matches no row, so the caption shows 0 where the name would be, the same text the
    // window's Label1 shows for that code.
    LeaseSaleCriteria unknown;
    unknown.product = 77;
    QTest::newRow("a product code no product has")
        << unknown << QStringLiteral("77")
        << QStringList{QStringLiteral("Date:  All"), QStringLiteral("Inv No #   All "),
                       QStringLiteral("Customer : All"), QStringLiteral("CC: : All"),
                       QStringLiteral("Product Name Name : 77: 0"),
                       QStringLiteral("Reporting Date : December 12, 2026")};
}

void TestLeaseSaleReport::reportPrintsTheCriteria()
{
    QFETCH(LeaseSaleCriteria, criteria);
    QFETCH(QString, productCode);
    QFETCH(QStringList, captions);
    testing_support::TempDatabase db;
    leases(db.cnn());
    // The same window texts are passed to every row and only the product code varies, so any
    // difference between rows comes from which criteria are switched on.
    const QHash<QString, QString> set = captionsOf(leaseSaleReportSettings(
        db.cnn(), criteria,
        {.numberFrom = QStringLiteral("1"), .numberTo = QStringLiteral("6"),
         .customerItem = QStringLiteral("123456      Kamran"), .ccItem = QStringLiteral("125 cc"),
         .productCode = productCode, .today = QDate(2026, 12, 12)}));
    const QStringList labels = {QStringLiteral("Label10"), QStringLiteral("Label11"), QStringLiteral("Label14"),
                                QStringLiteral("Label15"), QStringLiteral("Label16"), QStringLiteral("Label17")};
    // Compared by index, so each captions row must hold exactly six entries.
    for (qsizetype i = 0; i < labels.size(); ++i)
        QCOMPARE(set.value(labels[i]), captions[i]);
}

void TestLeaseSaleReport::reportTotalCountsTheListedLeases()
{
    testing_support::TempDatabase db;
    leases(db.cnn());
    // The layout must exist and report no problems before it is rendered, otherwise the counts
    // below would test a broken layout.
    const Layout *layout = findLayout(kLeaseSaleLayout);
    QVERIFY(layout);
    QVERIFY2(layoutProblems(*layout).isEmpty(), qPrintable(layoutProblems(*layout).join(QLatin1Char('\n'))));
    // The footer's Label6 is never set and prints empty.
    QCOMPARE(layout->find(kReportFooter)->find(QStringLiteral("Label6"))->caption, QString());

    // All six leases, the three from Nov 3 to Nov 30, and none in January 2027, so the total is
    // also checked at zero.
    for (const LeaseSaleCriteria &criteria : {LeaseSaleCriteria{}, dated(QDate(2026, 11, 3), QDate(2026, 11, 30)),
                                              dated(QDate(2027, 1, 1), QDate(2027, 1, 31))}) {
        const BoundQuery q = leaseSaleListQuery(criteria);
        const qsizetype listed = listedLeases(db.cnn(), criteria).size();
        ReportSettings settings = leaseSaleReportSettings(db.cnn(), criteria, {.today = QDate(2026, 12, 12)});
        // The report runs on the same SQL and parameters as the list, which is why its total can
        // be compared with listedLeases.
        const std::optional<RenderedReport> pages =
            renderReport(prepareReport(db.cnn(), *layout, q.sql, true, settings, q.params));
        QVERIFY(pages);
        // Function1 on the last page holds the total, and it must equal the number of leases the
        // list shows.
        QCOMPARE(pages->textsOf(pages->pageCount() - 1, QStringLiteral("Function1")),
                 QStringList{QString::number(listed)});
        // Text2 appears once per lease on the first page, so every listed lease has to fit on page
        // 0.
        QCOMPARE(pages->textsOf(0, QStringLiteral("Text2")).size(), listed);
    }
}

void TestLeaseSaleReport::windowListsPrintsExportsAndZooms()
{
    testing_support::WindowFixture f;
    leases(f.cnn());
    QTemporaryDir folder;
    const QString workbook = folder.filePath(QStringLiteral("leases.xlsx"));
    int chosen = 0;
    // The chooser always hands back the temporary workbook path and counts how often it is asked;
    // the opener does nothing, so no outside program starts.
    reports::ui::setWorkbookFileChooser([&](const QString &) {
        ++chosen;
        return workbook;
    });
    reports::ui::setWorkbookOpener([](const QUrl &) {});
    // Resets both hooks when the test leaves, even through a failed check, so other tests get the
    // default chooser and opener.
    const auto restore = qScopeGuard([] {
        reports::ui::setWorkbookFileChooser({});
        reports::ui::setWorkbookOpener({});
    });

    f.open(QStringLiteral("frmSale"));
    auto *window = qobject_cast<reports::ui::frmSale *>(f.window());
    QVERIFY(window);
    // The range boxes start at 1 and 6, the lowest and highest of the seeded lease numbers; with
    // no leases the last one shows 0.
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text4"))->text(), QStringLiteral("1"));
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text5"))->text(), QStringLiteral("6"));
    auto *customers = f.find<QComboBox>(QStringLiteral("Combo3"));
    // The first item is Asad, customer 2, which puts the customers in name order: Asad, Bashir,
    // Kamran, Zahid.
    QCOMPARE(customers->itemText(0), QStringLiteral("2      Asad"));
    auto *capacities = f.find<QComboBox>(QStringLiteral("Combo4"));
    // Three products share only two capacities, 70 and 125, so each capacity must appear once.
    QCOMPARE(capacities->count(), 2); // each capacity once
    // Each criterion frame starts disabled until its check box is ticked.
    for (const char *frame : {"Frame1", "Frame3", "Frame4", "Frame7", "Frame8"})
        QVERIFY(!f.find<QGroupBox>(QString::fromLatin1(frame))->isEnabled());

    // A customer whose number is longer than five digits.
    f.click(QStringLiteral("Check5"));
    QVERIFY(f.find<QGroupBox>(QStringLiteral("Frame7"))->isEnabled());
    // Picked by keys, the list read as the clerk steps into it.
    customers->setFocus();
    // Two steps down from Asad pass Bashir and land on Kamran, whose six-digit number must survive
    // in the item text.
    QTest::keyClick(customers, Qt::Key_Down);
    QTest::keyClick(customers, Qt::Key_Down);
    QCOMPARE(customers->currentText(), QStringLiteral("123456      Kamran"));
    f.click(QStringLiteral("Command1"));
    auto *grid = f.find<core::FlexGrid>(QStringLiteral("MSG"));
    // A header row plus one lease: lease 2 on 30-Nov-2026 for Kamran.
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(grid->textMatrix(1, 1), QStringLiteral("30-Nov-2026"));
    QCOMPARE(grid->textMatrix(1, 3), QStringLiteral("Kamran"));
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("Total Quantity : 1"));
    // Unticking disables the frame again, so the customer no longer narrows later listings.
    f.click(QStringLiteral("Check5"));
    QVERIFY(!f.find<QGroupBox>(QStringLiteral("Frame7"))->isEnabled());

    // The product's name follows its code.
    f.click(QStringLiteral("Check7"));
    // Typing updates Label1 straight away; an unknown code shows 0.
    f.type(QStringLiteral("Text1"), QStringLiteral("77"));
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("0"));
    // Listing, printing and exporting need the sale reports right.
    for (const bool saleRight : {false, true}) {
        if (saleRight)
            f.setRights({core::SaleRpt});
        else
            f.setRights({core::LeaseRpt, core::AccRpt});
        for (const char *button : {"Command1", "Command2", "Command4"})
            QCOMPARE(f.find<QPushButton>(QString::fromLatin1(button))->isEnabled(), saleRight);
        QVERIFY(f.find<QPushButton>(QStringLiteral("Command3"))->isEnabled());
    }
    // Code 10 names CJ 70; listing then gives leases 1 and 5, so three rows including the header.
    f.type(QStringLiteral("Text1"), QStringLiteral("10"));
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("CJ 70"));
    f.click(QStringLiteral("Command1"));
    QCOMPARE(grid->rows(), 3);
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("Total Quantity : 2"));
    // Printing must open the lease sale preview without showing any message.
    f.click(QStringLiteral("Command2"));
    f.expectNoMessage();
    QVERIFY(findPreview(kLeaseSaleLayout));

    // Every lease to the workbook: chassis and engine numbers stay texts.
    f.click(QStringLiteral("Check7"));
    f.click(QStringLiteral("Command1"));
    QCOMPARE(grid->rows(), 7);
    f.click(QStringLiteral("Command4"));
    f.expectNoMessage();
    QCOMPARE(chosen, 1);
    QVERIFY(QFileInfo::exists(workbook));
    {
        // Sheet row 3 is lease 1, row 5 lease 2: the date (B) a date cell,
        // the lease number (C) and quantity (J) numbers right-aligned, the
        // name (D) left; model (F), chassis (G), capacity (H) and engine (I)
        // numbers texts, digits or not.
        const testing_support::WorkbookFile book(workbook);
        QVERIFY2(book.isRead(), qPrintable(book.error()));
        using T = testing_support::WorkbookCell::Type;
        // Each entry is cell, expected type, stored value and horizontal alignment.
        const QList<std::tuple<QString, T, QString, QString>> cells = {
            {QStringLiteral("B3"), T::Number, QStringLiteral("46329"), QStringLiteral("left")},
            {QStringLiteral("C5"), T::Number, QStringLiteral("2"), QStringLiteral("right")},
            {QStringLiteral("D5"), T::String, QStringLiteral("Kamran"), QStringLiteral("left")},
            {QStringLiteral("F5"), T::String, QStringLiteral("2026"), QStringLiteral("left")},
            {QStringLiteral("G3"), T::String, QStringLiteral("00123"), QStringLiteral("left")},
            {QStringLiteral("G5"), T::String, QStringLiteral("556677"), QStringLiteral("left")},
            {QStringLiteral("H5"), T::String, QStringLiteral("125"), QStringLiteral("left")},
            {QStringLiteral("I5"), T::String, QStringLiteral("1E5"), QStringLiteral("left")},
            {QStringLiteral("J5"), T::Number, QStringLiteral("1"), QStringLiteral("right")},
        };
        // Type and value are checked together so that a failure prints the cell's actual type and
        // value; alignment is compared on its own.
        for (const auto &[ref, type, value, horizontal] : cells) {
            const testing_support::WorkbookCell cell = book.cell(ref);
            QVERIFY2(cell.type == type && cell.value == value,
                     qPrintable(ref + QStringLiteral(": ") + testing_support::toString(cell.type) + QLatin1Char(' ')
                                + cell.value));
            QCOMPARE(book.style(ref).horizontal, horizontal);
        }
        // The date column is stored as a number, so only its style shows it as a date.
        QVERIFY(book.style(QStringLiteral("B3")).showsDate());
    }

    // Two double clicks bring the grid back beside the criteria.
    QVERIFY(!window->gridFullWidth());
    // The first double click widens the grid: Frame2 is hidden, column 4 goes from 1500 to 3000
    // and the font turns bold.
    Q_EMIT grid->cellDoubleClicked(1, 1);
    QVERIFY(window->gridFullWidth());
    QVERIFY(!f.find<QGroupBox>(QStringLiteral("Frame2"))->isVisible());
    QCOMPARE(grid->colWidth(4), 3000);
    QVERIFY(grid->font().bold());
    // A second double click restores the layout and column 4's width.
    Q_EMIT grid->cellDoubleClicked(1, 1);
    QVERIFY(!window->gridFullWidth());
    QVERIFY(f.find<QGroupBox>(QStringLiteral("Frame2"))->isVisible());
    QCOMPARE(grid->colWidth(4), 1500);

    // A range without leases lists nothing, and nothing is exported.
    f.click(QStringLiteral("Check1"));
    f.find<core::ui::kit::DateBox>(QStringLiteral("DTP1"))->setValue(QDate(2027, 1, 1));
    f.find<core::ui::kit::DateBox>(QStringLiteral("DtP2"))->setValue(QDate(2027, 1, 31));
    f.click(QStringLiteral("Command1"));
    QCOMPARE(grid->rows(), 1);
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("Total Quantity : 0"));
    f.click(QStringLiteral("Command4"));
    QCOMPARE(chosen, 1);
    f.expectNoMessage();
}

void TestLeaseSaleReport::windowRefusesWhatIsNoCriterion_data()
{
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");

    // Each row ticks one criterion, pastes a text that is not a whole number into its box, and
    // expects that message and title.
    QTest::newRow("first lease number with letters")
        << "Check2" << "Text4" << "1x" << "The first lease number must be a whole number." << "Invoice Range";
    QTest::newRow("last lease number empty")
        << "Check2" << "Text5" << "" << "The last lease number must be a whole number." << "Invoice Range";
    QTest::newRow("product code not a number")
        << "Check7" << "Text1" << "1 or 1=1" << "The product code must be a whole number." << "Product Code";
}

void TestLeaseSaleReport::windowRefusesWhatIsNoCriterion()
{
    QFETCH(QString, check);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, title);
    testing_support::WindowFixture f;
    leases(f.cnn());
    f.open(QStringLiteral("frmSale"));
    const int emptyGrid = f.find<core::FlexGrid>(QStringLiteral("MSG"))->rows();
    f.click(check);
    // Typed letters never reach the box; a pasted text may.
    f.type(box, QStringLiteral("a7"));
    QCOMPARE(f.find<QLineEdit>(box)->text(), QStringLiteral("7"));
    f.find<QLineEdit>(box)->setText(text);
    // Listing and printing both refuse with a critical message and put the focus back in the
    // offending box.
    for (const char *button : {"Command1", "Command2"}) {
        f.click(QString::fromLatin1(button));
        f.expectMessage(message, core::vbCritical, title);
        QCOMPARE(f.focused(), box);
    }
    // The grid keeps the row count it had before, so a refused click lists nothing.
    QCOMPARE(f.find<core::FlexGrid>(QStringLiteral("MSG"))->rows(), emptyGrid);
}

void TestLeaseSaleReport::windowStaysUsableAfterAFailure()
{
    testing_support::WindowFixture f;
    f.open(QStringLiteral("frmSale"));
    // Nothing to choose: the list criteria cannot be ticked.
    QVERIFY(!f.find<QCheckBox>(QStringLiteral("Check5"))->isEnabled());
    QVERIFY(!f.find<QCheckBox>(QStringLiteral("Check6"))->isEnabled());
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text5"))->text(), QStringLiteral("0"));
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("0"));

    f.click(QStringLiteral("Command1"));
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("Total Quantity : 0"));
    // A lease with only a number and a date, no customer or product, is still counted.
    f.cnn().execute(QStringLiteral("insert into Lease (LID, Ldate) values (1, '2026-12-01')"));
    f.click(QStringLiteral("Command1"));
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("Total Quantity : 1"));

    // Without the view the listing fails with an Error message naming it, and the total drops to 0
    // rather than keeping the 1 from before.
    f.cnn().execute(QStringLiteral("DROP VIEW LeaseDetail"));
    f.click(QStringLiteral("Command1"));
    QVERIFY(!f.messages.messages.empty());
    QCOMPARE(f.messages.last().title, QStringLiteral("Error"));
    QVERIFY(f.messages.last().text.contains(QStringLiteral("LeaseDetail")));
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("Total Quantity : 0"));
    // Nothing listed, nothing exported.
    bool chosen = false;
    // After the failed listing there is nothing to export, so the chooser must never be asked; the
    // hook is cleared right after the click.
    reports::ui::setWorkbookFileChooser([&](const QString &) {
        chosen = true;
        return QString();
    });
    f.click(QStringLiteral("Command4"));
    reports::ui::setWorkbookFileChooser({});
    QVERIFY(!chosen);
    // Clearing the messages makes last() the one the print click shows: critical, naming the view,
    // with the window still open.
    f.messages.clear();
    f.click(QStringLiteral("Command2"));
    QCOMPARE(f.messages.last().style, core::vbCritical);
    QVERIFY(f.messages.last().text.contains(QStringLiteral("LeaseDetail")));
    QVERIFY(f.window()->isVisible());
}

// Show List of each window of the criteria base, over a list the engine
// takes for ever to read: the Running window offers Cancel, and Cancel leaves
// the list, its count or totals as they were, without a message. The list
// is read again once the statement ends.
void TestLeaseSaleReport::listCancelledLeavesTheWindowAsItWas_data()
{
    // Each row names a window, the view its list reads, and the labels it shows beside the grid.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("view");    // the view the list reads, shadowed by an endless one
    QTest::addColumn<QStringList>("labels"); // what the window shows beside the list
    QTest::newRow("lease sale: the list") << "frmSale" << "LeaseDetail" << QStringList{"Label3"};
    QTest::newRow("sale and profit: its count") << "frmSaleProfit" << "QrySaleProfit" << QStringList{"Label3"};
    QTest::newRow("purchase: its totals") << "frmPurchRep" << "QryPurchase" << QStringList{"Label2", "Label8"};
}

void TestLeaseSaleReport::listCancelledLeavesTheWindowAsItWas()
{
    QFETCH(QString, window);
    QFETCH(QString, view);
    QFETCH(QStringList, labels);
    testing_support::WindowFixture f;
    leases(f.cnn());
    // An invoice row alongside the leases; each window must list at least one row before the
    // cancel is tried.
    f.cnn().execute(QStringLiteral("insert into Invoice (InvnO, dat, PID, PDID, PName, Cost, Net) "
                                   "values (1, '2026-11-05', 10, 107, 'CJ 70', 90000, 99000)"));
    f.open(window);
    auto *grid = f.find<core::FlexGrid>(QStringLiteral("MSG"));
    // Snapshots every grid cell and each named label, so the whole visible state can be compared
    // before and after the cancel.
    const auto shown = [&] {
        QStringList texts;
        for (int r = 0; r < grid->rows(); ++r) {
            for (int c = 0; c < grid->cols(); ++c)
                texts << grid->textMatrix(r, c);
        }
        for (const QString &label : labels)
            texts << f.find<QLabel>(label)->text();
        return texts;
    };
    f.click(QStringLiteral("Command1"));
    const QStringList before = shown();
    QVERIFY2(grid->rows() > 1, qPrintable(before.join(u'|')));

    // Each row of the view waits for a count that never ends.
    f.cnn().execute(QStringLiteral("create temp view %1 as select * from main.%1 where (with recursive n(i) as "
                                   "(select 1 union all select i + 1 from n) select count(*) from n) > 0")
                        .arg(view));
    int running = 0;
    // Runs when the Running window is shown: it counts the showings, checks the title, and presses
    // Cancel at once.
    core::ui::setRunningWindowHook([&](QWidget *shownWindow) {
        ++running;
        QCOMPARE(shownWindow->windowTitle(), QStringLiteral("Running"));
        shownWindow->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
    const auto restore = qScopeGuard([] { core::ui::setRunningWindowHook({}); });
    // An extra lease means that a listing which did finish would change the snapshot, so an
    // unchanged snapshot shows that the cancel really left things alone.
    f.cnn().execute(QStringLiteral("insert into Lease (LID, Ldate, CID, PDID, PID) values (7, '2026-12-13', 1, 107, 10)"));
    {
        // A list whose first read is not under the Running window reads for ever.
        const testing_support::Watchdog guard(std::chrono::seconds(60), "the report's list was not cancelled");
        f.click(QStringLiteral("Command1"));
    }
    // Exactly one Running window, and the window shows the same as before with no message.
    QCOMPARE(running, 1);
    QCOMPARE(shown(), before);
    f.expectNoMessage();

    // With the temp view dropped, the main view is read again and the listing finishes without a
    // Running window, so the count stays 1.
    f.cnn().execute(QStringLiteral("drop view temp.%1").arg(view));
    f.click(QStringLiteral("Command1"));
    QCOMPARE(running, 1);
    f.expectNoMessage();
    // For the lease window the total is now 7: the six seeded leases plus lease 7.
    if (window == QLatin1String("frmSale"))
        QCOMPARE(f.find<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("Total Quantity : 7"));
}

void TestLeaseSaleReport::screens()
{
    // Skipped unless LEASE_SCREENS_DIR is set, so normal runs write no files.
    const QString folder = qEnvironmentVariable("LEASE_SCREENS_DIR");
    if (folder.isEmpty())
        QSKIP("set LEASE_SCREENS_DIR to write the screens");
    testing_support::WindowFixture f;
    leases(f.cnn());
    // Writes a grab of the listed window, then the first page of the lease sale report filtered to
    // capacity 125.
    QWidget *window = f.open(QStringLiteral("frmSale"));
    f.click(QStringLiteral("Check6"));
    f.click(QStringLiteral("Command1"));
    window->resize(1180, 600);
    QVERIFY(window->grab().save(QDir(folder).filePath(QStringLiteral("frmSale.png"))));

    LeaseSaleCriteria c;
    c.cc = QStringLiteral("125");
    const BoundQuery q = leaseSaleListQuery(c);
    ReportSettings settings =
        leaseSaleReportSettings(f.cnn(), c, {.ccItem = QStringLiteral("125"), .today = QDate(2026, 12, 12)});
    SetReportHeader(f.cnn(), settings);
    const RenderedReport pages =
        *renderReport(prepareReport(f.cnn(), *findLayout(kLeaseSaleLayout), q.sql, true, settings, q.params));
    QVERIFY(testing_support::saveFirstPage(pages, QDir(folder).filePath(kLeaseSaleLayout + QStringLiteral(".png")), 0.4));
}

// Runs every test slot in declaration order, each data-driven slot once per row.
QTEST_MAIN(TestLeaseSaleReport)
#include "test_lease_sale_report.moc"
