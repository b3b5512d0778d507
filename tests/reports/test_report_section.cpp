// The report section: the units in stock, the months in default on a given
// day, the sold units of every kind under each criterion, what each tab
// prints, and the window driven as a user drives it.

#include "reports/ReportSection.h"
#include "reports/engine/Binding.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/Renderer.h"
#include "reports/layouts/Catalogue.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"
#include "reports/ui/frmReport.h"
#include "core/Conventions.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/kit/DateBox.h"
#include "TestSupport.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QPainter>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace reports;

namespace {

// A fixed day makes the due dates built from it, and the expected month labels, the same on every
// run; it is also the date of the dealer sale.
const QDate kToday(2026, 12, 12);

// Two makers, two godowns; three units in stock (two Harlo, one Yarvex) and
// five sold: three leased (one lease closed), one on a general sale invoice,
// one on a dealer invoice. Lease 1 has one month overdue; lease 2 two, and a
// third that falls due on `today` itself; the closed lease 3 has one unpaid
// month long past.
void shop(core::db::Connection &cnn, const QDate &today)
{
    // Units with Qty 1 (PDID 101 to 103) are in stock; Qty 0 units are sold: 104, 108 and 109
    // through leases, 105 on the general invoice, and 106 on dealer invoice 7.
    const char *statements[] = {
        "insert into Company (CMPID, CmpName) values (1, 'Harlo'), (2, 'Yarvex')",
        "insert into Godown (GDID, GDName) values (1, 'Main'), (12345, 'Far Yard')",
        "insert into Product (SNO, PID, PName, CMPID, CC) values (1, 10, 'CJ 70', 1, '70 CC'), "
        "(2, 11, 'YTX 125', 2, '125 CC')",
        "insert into Purchase (SNO, PID, PDID, PName, Qty, GDID, ModelNo, ChassisNo, engineNo, CRD) values "
        "(1, 10, 101, 'CJ 70', 1, 1, '2026', 'CH-101', 'EN-101', 1), "
        "(2, 10, 102, 'CJ 70', 1, 12345, '2026', 'CH-102', 'EN-102', 1), "
        "(3, 11, 103, 'YTX 125', 1, 1, '2026', 'CH-103', 'EN-103', 1), "
        "(4, 10, 104, 'CJ 70', 0, 1, '2026', 'CH-104', 'EN-104', 1), "
        "(5, 11, 105, 'YTX 125', 0, 1, '2026', 'CH-105', 'EN-105', 1), "
        "(6, 11, 106, 'YTX 125', 0, 2, '2026', 'CH-106', 'EN-106', 1), "
        "(7, 11, 108, 'YTX 125', 0, 2, '2025', 'CH-108', 'EN-108', 1), "
        "(8, 10, 109, 'CJ 70', 0, 1, '2025', 'XY-109', 'EN-109', 1)",
        "insert into Customer (CID, Name, Address, Contact) values (1, 'Aslam Khan', 'Lahore', '0300'), "
        "(2, 'Bilal Ahmed', 'Multan', '0301')",
        "insert into Dealer (DID, Name, Address, Contact) values (3, 'City Motors', 'Karachi', '021')",
        "insert into Lease (LID, LName, Ldate, CID, PDID, PID, TAmount, Installment, Act) values "
        "(1, 'CJ 70 Aslam', '2026-11-05', 1, 104, 10, 90000, 5000, 1), "
        "(2, 'YTX Bilal', '2026-09-20', 2, 108, 11, 120000, 8000, 1), "
        "(3, 'CJ 70 old', '2026-08-01', 1, 109, 10, 80000, 4000, 0)",
        "insert into Invoice (InvnO, dat, Name, Address, ContactNo, PID, PDID, PName, CC, Company, ModelNo, "
        "ChassisNo, engineNo, Net) values "
        "(1, '2026-12-01', 'Kamran', 'Sialkot', '0302', 11, 105, 'YTX 125', '125 CC', 'Yarvex', '2026', 'CH-105', "
        "'EN-105', 150000)",
        "insert into SaleM (InvnO, DID, Dat) values (7, 3, '2026-12-12')",
        "insert into SaleDetail (SNO, PDID, PID, PName, Qty, Sale, ModelNo, ChassisNo, engineNo, InvnO, Net) values "
        "(1, 106, 11, 'YTX 125', 1, 140000, '2026', 'CH-106', 'EN-106', 7, 140000)",
    };
    // The statements run in the order listed, one per call.
    for (const char *sql : statements)
        cnn.execute(QString::fromLatin1(sql));

    // LID, SNO, CID, month label, due date, paid, balance.
    struct Month
    {
        int lid, sno, cid;
        QDate due;
        bool paid;
        double balance;
    };
    // With today as 2026-12-12 the due dates are 11-05 (paid), 12-05, 2027-01-05, 10-05, 11-04,
    // today itself, and 08-14 on the closed lease. Both December months are labelled
    // "December-2026", but only the one due 12-05 is past due.
    const Month months[] = {
        {1, 1, 1, today.addDays(-37), true, 60000},  {1, 2, 1, today.addDays(-7), false, 60000},
        {1, 3, 1, today.addDays(24), false, 60000},  {2, 1, 2, today.addDays(-68), false, 50000},
        {2, 2, 2, today.addDays(-38), false, 50000}, {2, 3, 2, today, false, 50000},
        {3, 1, 1, today.addDays(-120), false, 70000},
    };
    for (const Month &m : months) {
        // These are the Installment amounts of leases 1, 2 and 3 in the Lease rows.
        const double installment = m.lid == 1 ? 5000 : m.lid == 2 ? 8000 : 4000;
        // A paid month records its installment in Rec and its due date in Dat; an unpaid month has
        // Rec 0 and a null Dat. AmountBal and Balance both take the month's balance.
        cnn.execute(QStringLiteral("insert into Installment (LID, SNO, CID, MonthName, AmountBal, Rec, Balance, Dat, "
                                   "DueDate) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {m.lid, m.sno, m.cid,
                     QLocale(QLocale::English).toString(m.due, QStringLiteral("MMMM-yyyy")), m.balance,
                     m.paid ? installment : 0.0, m.balance, m.paid ? QVariant(core::sqlDate(m.due)) : QVariant(),
                     core::sqlDate(m.due)});
    }
}

// The rows of a query, one text per row: the given columns joined by blanks.
QStringList rowsOf(core::db::Connection &cnn, const BoundQuery &q, const QList<int> &columns)
{
    // The query's bound parameters go with it, so typed criteria are not spliced into the SQL.
    const core::db::Recordset rs = cnn.query(q.sql, q.params);
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList cells;
        for (int c : columns)
            cells << core::cellText(rs.value(r, c));
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

// This returns null when renderReport yields nothing, which is why callers QVERIFY the result.
// findLayout's result is dereferenced without a check, so the layout name must exist.
std::shared_ptr<const RenderedReport> rendered(core::db::Connection &cnn, const QString &layout, const BoundQuery &q,
                                               const ReportSettings &settings)
{
    std::optional<RenderedReport> pages =
        renderReport(prepareReport(cnn, *findLayout(layout), q.sql, false, settings, q.params));
    return pages ? std::make_shared<const RenderedReport>(std::move(*pages)) : nullptr;
}

// Apart from the kind, the criteria keep their default values.
SaleCriteria saleOf(SaleKind kind)
{
    SaleCriteria c;
    c.kind = kind;
    return c;
}

} // namespace

// Most tests rebuild the shop in a fresh temporary database, so no test sees another test's
// changes.
class TestReportSection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stockListsUnitsInHand_data();
    void stockListsUnitsInHand();
    void defaultersAreTheMonthsPastTheirDueDate();
    void saleCriteriaSelectAndOrder_data();
    void saleCriteriaSelectAndOrder();
    void saleReportNamesItsCriteria();
    void windowListsAndPrintsEachTab();
    void windowSaleCriteriaAndErrors();
    void windowOverEmptyLists();
    void stockListReadByMakerIsTheWholeList_data();
    void stockListReadByMakerIsTheWholeList();
    void screens();
};

void TestReportSection::stockListsUnitsInHand_data()
{
    QTest::addColumn<int>("by");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QStringList>("rows"); // Company PName GDName Qty
    QTest::addColumn<QString>("caption");

    // Units with Qty 0 are left out; each unit in stock is listed with a Qty of 1.
    QTest::newRow("all available: units in stock only")
        << int(StockBy::All) << qint64(0)
        << QStringList{"Harlo CJ 70 Main 1", "Harlo CJ 70 Far Yard 1", "Yarvex YTX 125 Main 1"}
        << "All Available stock";
    // The caption is "<kind> :<id>" followed by six blanks and the item's name.
    QTest::newRow("one maker") << int(StockBy::Company) << qint64(2) << QStringList{"Yarvex YTX 125 Main 1"}
                               << "Company :2      Yarvex";
    // The godown id 12345 checks that a five-digit id appears whole in both the list and the
    // caption.
    QTest::newRow("a godown numbered past four digits")
        << int(StockBy::Godown) << qint64(12345) << QStringList{"Harlo CJ 70 Far Yard 1"}
        << "Godown :12345      Far Yard";
    // Company 9 has no row at all; the caption simply echoes the item text it is given, and the
    // footer count comes out as 0.
    QTest::newRow("a maker with nothing in stock") << int(StockBy::Company) << qint64(9) << QStringList{}
                                                   << "Company :9      Sulvan";
}

void TestReportSection::stockListsUnitsInHand()
{
    QFETCH(int, by);
    QFETCH(qint64, id);
    QFETCH(QStringList, rows);
    QFETCH(QString, caption);
    testing_support::TempDatabase db;
    shop(db.cnn(), kToday);

    const StockChoice choice{StockBy(by), id};
    const BoundQuery q = stockQuery(choice);
    // Columns 1, 2, 5 and 6 of the stock query are Company, PName, GDName and Qty.
    QCOMPARE(rowsOf(db.cnn(), q, {1, 2, 5, 6}), rows);

    // The item is everything after the colon, for example "2      Yarvex", which has the same
    // shape as a Combo1 entry.
    const QString item = caption.mid(caption.indexOf(QLatin1Char(':')) + 1);
    QCOMPARE(stockCaption(StockBy(by), item), caption);
    // The settings carry the caption into the layout's Label7.
    const auto pages = rendered(db.cnn(), QStringLiteral("rptStockRep"), q, stockReportSettings(caption));
    QVERIFY(pages);
    QCOMPARE(pages->textsOf(0, QStringLiteral("Label7")), QStringList{caption});
    // The footer counts the units listed.
    QCOMPARE(pages->textsOf(pages->pageCount() - 1, QStringLiteral("Function1")),
             QStringList{QString::number(rows.size())});
}

void TestReportSection::defaultersAreTheMonthsPastTheirDueDate()
{
    testing_support::TempDatabase db;
    shop(db.cnn(), kToday);

    // Paid months, months due today or later and the closed lease are left out;
    // the label "December-2026" of the month due today does not make it overdue.
    QCOMPARE(rowsOf(db.cnn(), defaulterListQuery(kToday), {0, 2, 3, 4, 7}),
             (QStringList{"1 CJ 70 Aslam 5000 December-2026 60000", "2 YTX Bilal 8000 October-2026 50000",
                          "2 YTX Bilal 8000 November-2026 50000"}));
    // A day later the lease-2 month due on kToday is also past due, which makes four rows.
    QCOMPARE(rowsOf(db.cnn(), defaulterListQuery(kToday.addDays(1)), {0}).size(), 4);
    // On 2026-10-05 the earliest open month falls due that same day, so it is not yet overdue;
    // lease 3's earlier unpaid month is excluded because the lease is closed.
    QCOMPARE(rowsOf(db.cnn(), defaulterListQuery(QDate(2026, 10, 5)), {0}), QStringList{});

    // The report lists the same months; its total counts each lease's balance once.
    const BoundQuery report = defaulterReportQuery(kToday);
    // Columns 0, 3, 4, 5 and 6 are LID, month name, installment, amount received and balance.
    QCOMPARE(rowsOf(db.cnn(), report, {0, 3, 4, 5, 6}),
             (QStringList{"1 December-2026 5000 0 60000", "2 October-2026 8000 0 50000",
                          "2 November-2026 8000 0 50000"}));
    const auto pages = rendered(db.cnn(), QStringLiteral("rptDefaulter"), report, {});
    QVERIFY(pages);
    // Function1 is the sum of the installments: 5000 + 8000 + 8000 = 21,000.
    QCOMPARE(pages->textsOf(0, QStringLiteral("Function1")), QStringList{QStringLiteral("21,000.00")});
    // Function2 counts lease 1's 60000 once and lease 2's 50000 once, giving 110,000 rather than
    // 160,000.
    QCOMPARE(pages->textsOf(0, QStringLiteral("Function2")), QStringList{QStringLiteral("110,000.00")});
    QVERIFY(pages->textsOf(0, QStringLiteral("Text7")).contains(QStringLiteral("50,000.00")));
}

void TestReportSection::saleCriteriaSelectAndOrder_data()
{
    QTest::addColumn<SaleCriteria>("criteria");
    QTest::addColumn<QStringList>("sales"); // kind and sale number, by date

    // Each entry is a kind letter followed by the sale number (LID or invoice number). Dates run
    // L3 08-01, L2 09-20, L1 11-05, G1 12-01, D7 12-12.
    QTest::newRow("no criterion: every sale by date") << SaleCriteria{}
                                                      << QStringList{"L3", "L2", "L1", "G1", "D7"};
    QTest::newRow("leases") << saleOf(SaleKind::Lease) << QStringList{"L3", "L2", "L1"};
    QTest::newRow("general sales") << saleOf(SaleKind::General) << QStringList{"G1"};
    QTest::newRow("dealer sales") << saleOf(SaleKind::Dealer) << QStringList{"D7"};

    SaleCriteria yarvex;
    yarvex.company = 2;
    // Company 2 makes product 11, which is sold in lease 2, invoice 1 and dealer invoice 7.
    QTest::newRow("company from its number") << yarvex << QStringList{"L2", "G1", "D7"};
    SaleCriteria yarvexDealer = yarvex;
    yarvexDealer.kind = SaleKind::Dealer;
    QTest::newRow("company and kind") << yarvexDealer << QStringList{"D7"};

    SaleCriteria dates;
    dates.byDate = true;
    dates.from = QDate(2026, 11, 5);
    dates.to = QDate(2026, 12, 12);
    // From 11-05 to 12-12 keeps L1, G1 and D7, whose dates fall exactly on the two ends.
    QTest::newRow("dates: both ends included") << dates << QStringList{"L1", "G1", "D7"};
    dates.from = QDate(2026, 11, 6);
    dates.to = QDate(2026, 12, 11);
    QTest::newRow("dates: a day inside each end") << dates << QStringList{"G1"};

    SaleCriteria chassis;
    chassis.chassis = QStringLiteral("h-10");
    // Matched against the chassis numbers CH-104, CH-108, CH-105 and CH-106 regardless of case;
    // L3's XY-109 does not match.
    QTest::newRow("chassis part, any case") << chassis << QStringList{"L2", "L1", "G1", "D7"};
    chassis.chassis = QStringLiteral("%");
    // No chassis number contains a literal percent sign, so nothing is listed.
    QTest::newRow("a typed % is taken literally") << chassis << QStringList{};
    SaleCriteria engine;
    engine.engine = QStringLiteral("N-106");
    // EN-106 is the engine of the dealer sale's unit.
    QTest::newRow("engine part") << engine << QStringList{"D7"};
    SaleCriteria name;
    name.name = QStringLiteral("khan");
    // Leases 1 and 3 are both for customer 1, Aslam Khan.
    QTest::newRow("name part") << name << QStringList{"L3", "L1"};
    name.name = QStringLiteral("O'Brien' or 1=1 --");
    // The whole string is matched as a name part, so it matches no one rather than changing the
    // query.
    QTest::newRow("an apostrophe is only text") << name << QStringList{};
}

void TestReportSection::saleCriteriaSelectAndOrder()
{
    QFETCH(SaleCriteria, criteria);
    QFETCH(QStringList, sales);
    testing_support::TempDatabase db;
    shop(db.cnn(), kToday);

    const SaleQueries q = saleQueries(criteria);
    // The list shows Totalsale's columns; the key's last (Line) follows them.
    const core::db::Recordset list = db.cnn().query(q.list.sql, q.list.params);
    // "where 0" returns no rows, only the view's column names.
    const core::db::Recordset view = db.cnn().query(QStringLiteral("select * from Totalsale where 0"));
    QCOMPARE(q.list.shownColumns, view.fieldCount());
    QCOMPARE(list.fieldCount(), view.fieldCount() + 1);
    for (int c = 0; c < view.fieldCount(); ++c)
        QCOMPARE(list.fieldName(c), view.fieldName(c));
    QStringList got;
    // Each row's kind and number are joined, for example "L3".
    const int kind = list.fieldIndex(QStringLiteral("sty")), number = list.fieldIndex(QStringLiteral("SaleNo"));
    for (int r = 0; r < list.recordCount(); ++r)
        got << list.value(r, kind).toString() + list.value(r, number).toString();
    QCOMPARE(got, sales);

    // The report prints the same sales in the same order, its eight columns
    // in the layout's order first.
    const core::db::Recordset report = db.cnn().query(q.report.sql, q.report.params);
    QStringList columns;
    // Only the first eight columns have a fixed order; further columns such as sty and SaleNo are
    // found by name.
    for (int c = 0; c < 8; ++c)
        columns << report.fieldName(c);
    QCOMPARE(columns.join(u','), QStringLiteral("Dat,PName,CC,ModelNo,EngineNo,Name,Address,Sale"));
    QStringList printed;
    const int printedKind = report.fieldIndex(QStringLiteral("sty"));
    const int printedNumber = report.fieldIndex(QStringLiteral("SaleNo"));
    for (int r = 0; r < report.recordCount(); ++r)
        printed << report.value(r, printedKind).toString() + report.value(r, printedNumber).toString();
    QCOMPARE(printed, sales);
}

void TestReportSection::saleReportNamesItsCriteria()
{
    testing_support::TempDatabase db;
    shop(db.cnn(), kToday);
    // With no criterion set, the company item is not used, and the line keeps its trailing blanks.
    QCOMPARE(saleCriteriaLine(SaleCriteria{}, QStringLiteral("1      Harlo")), QStringLiteral("All Type Sale   "));

    SaleCriteria c;
    c.kind = SaleKind::Lease;
    c.company = 2;
    c.byDate = true;
    c.from = QDate(2026, 9, 1);
    c.to = QDate(2026, 9, 30);
    c.chassis = QStringLiteral("CH");
    c.name = QStringLiteral("bilal "); // matched as typed, named trimmed
    // Only lease 2 (Bilal, Yarvex, 2026-09-20, chassis CH-108) meets every criterion. "bilal "
    // with its trailing blank still matches "Bilal Ahmed". Dates print as dd-MMM-yyyy.
    const QString line = saleCriteriaLine(c, QStringLiteral("2      Yarvex"));
    QCOMPARE(line, QStringLiteral("Sale Type : Lease, Company : 2      Yarvex, Date From : 01-Sep-2026 to: "
                                  "30-Sep-2026, Name Like : bilal"));

    const auto pages = rendered(db.cnn(), QStringLiteral("rptSaleDet"), saleQueries(c).report, saleReportSettings(line));
    QVERIFY(pages);
    QCOMPARE(pages->textsOf(0, QStringLiteral("Label7")), QStringList{line});
    QCOMPARE(pages->textsOf(0, QStringLiteral("Text4")), QStringList{QStringLiteral("Bilal Ahmed")});
    // The total is lease 2's amount of 120000.
    QCOMPARE(pages->textsOf(0, QStringLiteral("Function1")), QStringList{QStringLiteral("120,000.00")});
}

void TestReportSection::windowListsAndPrintsEachTab()
{
    testing_support::WindowFixture f;
    // The window works from the real current date, so the shop is built around that date and
    // yields the same overdue months as with kToday.
    const QDate today = QDate::currentDate();
    shop(f.cnn(), today);
    f.open(QStringLiteral("frmReport"));
    auto *tabs = f.find<QTabWidget>(QStringLiteral("SST"));
    // The window opens on the Sale tab, and the company box on the Stock tab stays hidden until a
    // choice needs it.
    QCOMPARE(tabs->currentIndex(), 2);
    QVERIFY(!f.find<QComboBox>(QStringLiteral("Combo1"))->isVisible());
    // The sale date range defaults to the period from the first of this month to today.
    QCOMPARE(f.find<core::ui::kit::DateBox>(QStringLiteral("DTF"))->value(), QDate(today.year(), today.month(), 1));
    QCOMPARE(f.find<core::ui::kit::DateBox>(QStringLiteral("DTT"))->value(), today);

    // Stock: all, then by company (the list is rebuilt on each pick), then all again.
    tabs->setCurrentIndex(0);
    auto *mss = f.find<core::FlexGrid>(QStringLiteral("MSS"));
    QVERIFY(mss->textMatrix(1, 2).isEmpty()); // nothing listed before a choice
    f.click(QStringLiteral("Option1"));
    // Four rows: a header plus the three units in stock.
    QCOMPARE(mss->rows(), 4);
    QCOMPARE(mss->textMatrix(0, 7), QStringLiteral("Qty"));
    // Column 0 is hidden.
    QCOMPARE(mss->colWidth(0), 0);
    f.click(QStringLiteral("Option2"));
    auto *combo1 = f.find<QComboBox>(QStringLiteral("Combo1"));
    QVERIFY(combo1->isVisible());
    QCOMPARE(combo1->count(), 2);
    // Choosing Company fills Combo1 with both makers and lists the first one, Harlo: two units
    // plus the header.
    QCOMPARE(mss->rows(), 3); // Harlo, the first item
    combo1->setCurrentIndex(1);
    // Yarvex has one unit, plus the header.
    QCOMPARE(mss->rows(), 2);
    QCOMPARE(mss->textMatrix(1, 2), QStringLiteral("Yarvex"));
    // Command9 prints the stock list, and findPreview finds the preview by its layout name.
    f.click(QStringLiteral("Command9"));
    f.expectNoMessage();
    ReportPreview *stock = findPreview(QStringLiteral("rptStockRep"));
    QVERIFY(stock && stock->report());
    QCOMPARE(stock->report()->textsOf(0, QStringLiteral("Label7")), QStringList{QStringLiteral("Company :2      Yarvex")});
    f.click(QStringLiteral("Option3"));
    // Godown 1, the first item, holds units 101 and 103.
    QCOMPARE(mss->rows(), 3); // godown 1
    QCOMPARE(combo1->itemText(1), QStringLiteral("12345      Far Yard"));
    combo1->setCurrentIndex(1);
    QCOMPARE(mss->rows(), 2);
    QCOMPARE(mss->textMatrix(1, 6), QStringLiteral("Far Yard"));
    f.click(QStringLiteral("Option1"));
    QVERIFY(!combo1->isVisible());
    QCOMPARE(mss->rows(), 4);
    // A double click on the tab strip lists the stock afresh.
    f.cnn().execute(QStringLiteral("update Purchase set Qty=0 where PDID=101"));
    // After unit 101 is marked sold, a double click on the tab strip lists the stock again: two
    // units plus the header.
    QTest::mouseDClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    QCOMPARE(mss->rows(), 3);

    // Defaulters: the months past due today; rebuilt when the tab is shown again.
    tabs->setCurrentIndex(1);
    auto *msd = f.find<core::FlexGrid>(QStringLiteral("MSD"));
    // A header plus the three overdue months.
    QCOMPARE(msd->rows(), 4);
    QCOMPARE(msd->textMatrix(0, 5), QStringLiteral("MonthName"));
    // Paying lease 2's first month leaves two overdue months; the list changes only once the tab
    // is shown again.
    f.cnn().execute(QStringLiteral("update Installment set Dat=?, Rec=8000 where LID=2 and SNO=1"),
                    {core::sqlDate(today)});
    tabs->setCurrentIndex(2);
    tabs->setCurrentIndex(1);
    QCOMPARE(msd->rows(), 3);
    f.click(QStringLiteral("Command4"));
    f.expectNoMessage();
    ReportPreview *defaulters = findPreview(QStringLiteral("rptDefaulter"));
    QVERIFY(defaulters && defaulters->report());
    // Lease 2 still has an overdue month, so its balance is still counted once and the total stays
    // 110,000.
    QCOMPARE(defaulters->report()->textsOf(0, QStringLiteral("Function2")), QStringList{QStringLiteral("110,000.00")});

    // Sale: every sale, then the report.
    tabs->setCurrentIndex(2);
    f.click(QStringLiteral("Command1"));
    auto *mssl = f.find<core::FlexGrid>(QStringLiteral("MSSL"));
    // A header plus the five sales, in 15 columns with column 12 hidden; the last row, the latest
    // by date, is the dealer sale.
    QCOMPARE(mssl->rows(), 6);
    QCOMPARE(mssl->cols(), 15);
    QCOMPARE(mssl->colWidth(12), 0);
    QCOMPARE(mssl->textMatrix(5, 14), QStringLiteral("D"));
    f.click(QStringLiteral("Command2"));
    f.expectNoMessage();
    ReportPreview *sales = findPreview(QStringLiteral("rptSaleDet"));
    QVERIFY(sales && sales->report());
    QCOMPARE(sales->report()->textsOf(0, QStringLiteral("Label7")), QStringList{QStringLiteral("All Type Sale   ")});
    // 80000 + 120000 + 90000 + 150000 + 140000 = 580,000.
    QCOMPARE(sales->report()->textsOf(0, QStringLiteral("Function1")), QStringList{QStringLiteral("580,000.00")});
}

void TestReportSection::windowSaleCriteriaAndErrors()
{
    testing_support::WindowFixture f;
    shop(f.cnn(), QDate::currentDate());
    f.open(QStringLiteral("frmReport"));
    auto *mssl = f.find<core::FlexGrid>(QStringLiteral("MSSL"));

    // Fields follow their boxes; an unticked field's text is kept but not used.
    auto *text3 = f.find<QLineEdit>(QStringLiteral("Text3"));
    // The name box is enabled only while Check5 is ticked.
    QVERIFY(!text3->isEnabled());
    f.click(QStringLiteral("Check5"));
    QVERIFY(text3->isEnabled());
    f.type(QStringLiteral("Text3"), QStringLiteral("khan"));
    f.click(QStringLiteral("Command1"));
    // "khan" matches leases 1 and 3, which gives two rows plus the header.
    QCOMPARE(mssl->rows(), 3);
    f.click(QStringLiteral("Check5"));
    QVERIFY(!text3->isEnabled());
    QCOMPARE(text3->text(), QStringLiteral("khan"));
    f.click(QStringLiteral("Command1"));
    // With the box unticked, its kept text no longer filters the list, and all five sales are
    // back.
    QCOMPARE(mssl->rows(), 6);

    // The company comes from the item chosen, the kind from the option.
    QVERIFY(!f.find<QComboBox>(QStringLiteral("Combo2"))->isEnabled());
    f.click(QStringLiteral("Check1"));
    auto *combo2 = f.find<QComboBox>(QStringLiteral("Combo2"));
    // Combo2 entries use the same "<id>      <name>" form as Combo1.
    QCOMPARE(combo2->itemText(1), QStringLiteral("2      Yarvex"));
    combo2->setCurrentIndex(1);
    f.click(QStringLiteral("Option5"));
    f.click(QStringLiteral("Command1"));
    // Yarvex together with Option5 leaves only lease 2, and the buyer's name is in column 8.
    QCOMPARE(mssl->rows(), 2);
    QCOMPARE(mssl->textMatrix(1, 8), QStringLiteral("Bilal Ahmed"));

    // A ticked date range with an empty end is refused.
    f.click(QStringLiteral("Check2"));
    f.find<core::ui::kit::DateBox>(QStringLiteral("DTT"))->clearValue();
    f.click(QStringLiteral("Command1"));
    // The message box has an OK button only, a critical icon and the title "Date", and focus then
    // moves to the empty end box.
    f.expectMessage(QStringLiteral("Enter the date range"), core::vbOKOnly | core::vbCritical, QStringLiteral("Date"));
    QCOMPARE(f.focused(), QStringLiteral("DTT"));
    // Unticking the date range keeps it out of the checks that follow.
    f.click(QStringLiteral("Check2"));

    // A failing list is shown (it reads the sales' own tables); the window
    // stays usable.
    f.cnn().execute(QStringLiteral("drop table SaleDetail"));
    // With SaleDetail dropped, the sale list's query fails and shows exactly one Error message
    // that names the table.
    f.click(QStringLiteral("Command1"));
    QCOMPARE(f.messages.messages.size(), size_t(1));
    QCOMPARE(f.messages.last().title, QStringLiteral("Error"));
    QVERIFY(f.messages.last().text.contains(QStringLiteral("SaleDetail")));
    f.messages.clear();
    // So is a failing report.
    f.click(QStringLiteral("Command2"));
    QCOMPARE(f.messages.messages.size(), size_t(1));
    QVERIFY(f.messages.last().text.contains(QStringLiteral("SaleDetail")));
    f.messages.clear();
    // The Stock tab does not read SaleDetail, so it still lists the three units without a message.
    f.find<QTabWidget>(QStringLiteral("SST"))->setCurrentIndex(0);
    f.click(QStringLiteral("Option1"));
    f.expectNoMessage();
    QCOMPARE(f.find<core::FlexGrid>(QStringLiteral("MSS"))->rows(), 4);

    // Rights: the sale list and report need SaleRpt, the defaulters report LeaseRpt.
    f.setRights({core::LeaseRpt});
    // With only LeaseRpt granted, the two sale buttons are disabled, while the defaulters print
    // button and the stock print button stay enabled.
    QVERIFY(!f.find<QPushButton>(QStringLiteral("Command1"))->isEnabled());
    QVERIFY(!f.find<QPushButton>(QStringLiteral("Command2"))->isEnabled());
    QVERIFY(f.find<QPushButton>(QStringLiteral("Command4"))->isEnabled());
    QVERIFY(f.find<QPushButton>(QStringLiteral("Command9"))->isEnabled());

    // The close box closes the window.
    QPointer<QWidget> window = f.window();
    // Label1 acts as the close box; the QPointer becomes null once the window is deleted, which
    // QTRY_VERIFY waits for.
    QTest::mouseClick(f.find<QLabel>(QStringLiteral("Label1")), Qt::LeftButton);
    QTRY_VERIFY(!window);
}

// The Stock tab's list, read a maker at a time while the program is idle,
// holds stockQuery's rows in its order: makers sharing a name, a maker with
// nothing in stock, products of one name, units of no product or of a
// product without a maker (listed first, under no name), for each choice.
void TestReportSection::stockListReadByMakerIsTheWholeList_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("item"); // the row of Combo1 chosen
    QTest::addColumn<bool>("nameless");
    // When nameless is true, product 15 (whose maker 99 has no Company row) and PID 77 (which has
    // no Product row) also get units.
    QTest::newRow("all available") << "Option1" << -1 << true;
    QTest::newRow("all available, every unit with a maker") << "Option1" << -1 << false;
    // Companies 2 and 3 are both named Beta.
    QTest::newRow("a maker sharing its name") << "Option2" << 2 << true;
    QTest::newRow("a godown") << "Option3" << 1 << true;
}

void TestReportSection::stockListReadByMakerIsTheWholeList()
{
    QFETCH(QString, option);
    QFETCH(int, item);
    QFETCH(bool, nameless);
    testing_support::WindowFixture f;
    core::db::Connection &cnn = f.cnn();
    cnn.execute(QStringLiteral("insert into Company (CMPID, CmpName) values (1, 'Delta'), (2, 'Beta'), "
                               "(3, 'Beta'), (4, 'Alpha'), (5, 'Gamma')"));
    cnn.execute(QStringLiteral("insert into Godown (GDID, GDName) values (1, 'Main'), (2, 'Yard'), (3, 'Shed')"));
    // Products: two of one name under one maker, one of each other maker,
    // one whose maker is not stored, Gamma's with nothing in stock.
    cnn.execute(QStringLiteral(
        "insert into Product (SNO, PID, PName, CMPID, CC) values (1, 10, 'Rider', 1, '70 CC'), "
        "(2, 11, 'Rider', 1, '100 CC'), (3, 12, 'Sprint', 2, '125 CC'), (4, 13, 'Apex', 3, '150 CC'), "
        "(5, 14, 'Zeal', 4, '70 CC'), (6, 15, 'Orbit', 99, '90 CC'), (7, 16, 'Gust', 5, '70 CC')"));
    // For each data row the product list has five entries, or seven when nameless is true.
    const QList<int> products = nameless ? QList<int>{10, 11, 12, 13, 14, 15, 77} : QList<int>{10, 11, 12, 13, 14};
    // All 4001 inserts go through one transaction and one prepared statement.
    core::db::Transaction transaction(cnn);
    core::db::Statement insert = cnn.prepare(
        QStringLiteral("insert into Purchase (SNO, PID, PDID, PName, Qty, GDID, ChassisNo, CRD) values (?, ?, ?, ?, ?, ?, ?, 1)"));
    for (int unit = 1; unit <= 4000; ++unit) {
        // The product cycles through the list: with seven products, unit 1 takes index 3 (PID 13)
        // and unit 2 takes index 6 (PID 77).
        const int pid = products.at((unit * 3) % products.size());
        // PDIDs fall as the units rise, so key order runs opposite to insertion order. Every fifth
        // unit has Qty 0, and the godowns cycle 2, 3, 1.
        insert.execute({unit, pid, 100000 - unit * 3, QStringLiteral("P%1").arg(pid), unit % 5 == 0 ? 0 : 1,
                        1 + unit % 3, QStringLiteral("CH%1").arg(unit)});
    }
    // Gust's only unit has Qty 0, so its maker Gamma has nothing in stock.
    insert.execute({4001, 16, 1, QStringLiteral("Gust"), 0, 1, QStringLiteral("CH-G")});
    transaction.commit();

    f.open(QStringLiteral("frmReport"));
    f.click(option);
    auto *combo = f.find<QComboBox>(QStringLiteral("Combo1"));
    if (item >= 0)
        combo->setCurrentIndex(item);
    auto *mss = f.find<core::FlexGrid>(QStringLiteral("MSS"));
    // The grid reads its rows while the program is idle, so the test waits up to 60 seconds for
    // the read to finish.
    QTRY_VERIFY_WITH_TIMEOUT(!mss->gridModel()->fetching(), 60000);
    f.expectNoMessage();

    StockChoice choice;
    if (option != QLatin1String("Option1")) {
        choice.by = option == QLatin1String("Option2") ? StockBy::Company : StockBy::Godown;
        // The id is the text before the first blank of the chosen item; for example "12345
        // Far Yard" gives 12345.
        choice.id = combo->currentText().section(QLatin1Char(' '), 0, 0).toLongLong();
    }
    // FillGrid shows a Null as "0".
    QStringList whole;
    const BoundQuery q = stockQuery(choice);
    const core::db::Recordset rs = cnn.query(q.sql, q.params);
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList cells;
        // The query's first seven columns match grid columns 1 to 7, since grid column 0 is
        // hidden.
        for (int c = 0; c < 7; ++c)
            cells << (rs.value(r, c).isNull() ? QStringLiteral("0") : core::cellText(rs.value(r, c)));
        whole << cells.join(QLatin1Char(' '));
    }
    // For each choice the list is far above 400 rows; one product's share is roughly 4000/7 units,
    // four in five of them in stock.
    QVERIFY(whole.size() > 400);
    QStringList listed;
    // Reading starts after the fixed header rows.
    for (int r = mss->fixedRows(); r < mss->rows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 7; ++c)
            cells << mss->textMatrix(r, c);
        listed << cells.join(QLatin1Char(' '));
    }
    // Comparing the sizes first makes a short or long list fail with a count rather than a long
    // text diff.
    QCOMPARE(listed.size(), whole.size());
    QCOMPARE(listed, whole);
}

void TestReportSection::windowOverEmptyLists()
{
    testing_support::WindowFixture f;
    // With one company and no godown, only the godown choice is disabled.
    f.cnn().execute(QStringLiteral("insert into Company (CMPID, CmpName) values (1, 'Harlo')"));
    f.open(QStringLiteral("frmReport"));
    // No godown to choose, and no company for the sale criterion once the
    // window opens over an empty company list.
    QVERIFY(f.find<QRadioButton>(QStringLiteral("Option2"))->isEnabled());
    QVERIFY(!f.find<QRadioButton>(QStringLiteral("Option3"))->isEnabled());
    QVERIFY(f.find<QCheckBox>(QStringLiteral("Check1"))->isEnabled());
    // The window reads its lists when it opens, so it is closed and opened again after the
    // companies are deleted.
    f.closeAll();
    f.cnn().execute(QStringLiteral("delete from Company"));
    f.open(QStringLiteral("frmReport"));
    QVERIFY(!f.find<QRadioButton>(QStringLiteral("Option2"))->isEnabled());
    QVERIFY(!f.find<QCheckBox>(QStringLiteral("Check1"))->isEnabled());

    // Empty lists are no error: the grids show their header row only.
    f.click(QStringLiteral("Command1"));
    // An empty sale list and an empty stock list both raise no message.
    f.find<QTabWidget>(QStringLiteral("SST"))->setCurrentIndex(0);
    f.click(QStringLiteral("Option1"));
    f.expectNoMessage();
    // The sale grid still shows its header, with sty in column 14, and the stock grid has no data
    // in its first row.
    QCOMPARE(f.find<core::FlexGrid>(QStringLiteral("MSSL"))->textMatrix(0, 14), QStringLiteral("sty"));
    QCOMPARE(f.find<core::FlexGrid>(QStringLiteral("MSS"))->textMatrix(1, 2), QString());
}

void TestReportSection::screens()
{
    // Without this variable set the test is skipped; with it set, the three tabs are saved as
    // images into that folder.
    const QString folder = qEnvironmentVariable("LEASE_SCREENS_DIR");
    if (folder.isEmpty())
        QSKIP("set LEASE_SCREENS_DIR to write the screens");
    testing_support::WindowFixture f;
    shop(f.cnn(), QDate::currentDate());
    QWidget *window = f.open(QStringLiteral("frmReport"));
    // A fixed size keeps the saved images the same from run to run.
    window->resize(1100, 560);
    auto *tabs = f.find<QTabWidget>(QStringLiteral("SST"));
    tabs->setCurrentIndex(0);
    f.click(QStringLiteral("Option2"));
    QVERIFY(window->grab().save(QDir(folder).filePath(QStringLiteral("frmReport-stock.png"))));
    tabs->setCurrentIndex(1);
    QVERIFY(window->grab().save(QDir(folder).filePath(QStringLiteral("frmReport-defaulters.png"))));
    tabs->setCurrentIndex(2);
    // This ticks the name criterion and filters the sales by "an" before the Sale tab is grabbed.
    f.click(QStringLiteral("Check5"));
    f.type(QStringLiteral("Text3"), QStringLiteral("an"));
    f.click(QStringLiteral("Command1"));
    QVERIFY(window->grab().save(QDir(folder).filePath(QStringLiteral("frmReport-sales.png"))));
}

QTEST_MAIN(TestReportSection)
#include "test_report_section.moc"
