// The sale and profit report: the list, its gross profit and the period's
// expenses for a table of criteria; the list's and the printout's own
// statement give the view's rows for every criteria, read whole or on from
// their key, each part from its index of days; gross less expenses equals net
// on the printed page, the footer's totals computed after page 1; the window
// driven as a user drives it.

#include "reports/SaleProfitReport.h"
#include "reports/engine/Binding.h"
#include "reports/engine/Renderer.h"
#include "reports/engine/ReportRows.h"
#include "reports/layouts/Catalogue.h"
#include "reports/ui/FlexExcel.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"
#include "reports/ui/frmSaleProfit.h"
#include "core/Conventions.h"
#include "core/ui/Grid.h"
#include "core/ui/kit/DateBox.h"
#include "ReportFiles.h"
#include "WorkbookFile.h"
#include "TestSupport.h"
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

// Two makers and a product of none; three general sales and three dealer
// lines over November and December (dealer invoice 1 and general invoice 1
// share the 5th of November), a dealer line whose invoice header is missing,
// and expenses on both edges of November and outside it.
void sales(core::db::Connection &cnn)
{
    const char *statements[] = {
        "insert into Company (CMPID, CmpName) values (2, 'Yarvex'), (1, 'Harlo')",
        "insert into Product (SNO, PID, PName, CMPID) values (1, 10, 'CJ 70', 1), (2, 11, 'YTX 125', 2), "
        "(3, 12, 'Rickshaw', NULL)",
        "insert into Invoice (InvnO, dat, PID, PDID, PName, Company, Cost, Sale, Net, Qty) values "
        "(1, '2026-11-05', 10, 101, 'CJ 70', 'Harlo', 100, 112.5, 112.5, 1), "
        "(2, '2026-11-30', 11, 102, 'YTX 125', 'Yarvex', 200, 210, 205.25, 1), "
        "(3, '2026-12-01', 12, 103, 'Rickshaw', NULL, 50, 60, 60, 1)",
        "insert into SaleM (InvnO, DID, Dat) values (1, 7, '2026-11-05'), (2, 7, '2026-12-15')",
        "insert into SaleDetail (SNO, PDID, PID, PName, Cost, Qty, Sale, InvnO, Net) values "
        "(2, 105, 10, 'CJ 70', 100, 1, 99, 1, 99), (1, 104, 11, 'YTX 125', 200, 1, 230, 1, 230), "
        "(1, 106, 10, 'CJ 70', 100, 1, 110.75, 2, 110.75), (1, 107, 10, 'CJ 70', 100, 1, 500, 9, 500)",
        "insert into Expense (SNO, EDate, ExID, Detail, Amount) values (1, '2026-11-01', 1, 'Tea', 2), "
        "(2, '2026-11-30', 1, 'Fuel', 3.5), (3, '2026-12-01', 1, 'Rent', 4), (4, '2026-10-31', 1, 'Sign', 100)",
    };
    // The statements run one at a time in array order. Each literal is plain ASCII, so it is read
    // as Latin-1.
    for (const char *sql : statements)
        cnn.execute(QString::fromLatin1(sql));
}

// The fixture's units sold, as listed: Dat|InvNo|PID|CmpName|PName|Cost|Sale|Prof.
const QString kDealer104 = QStringLiteral("05-Nov-2026|1|11|Yarvex|YTX 125|200|230|30");
// The sale of 99 is under the cost of 100, so this row carries a loss of -1 and lowers every gross
// it is part of.
const QString kDealer105 = QStringLiteral("05-Nov-2026|1|10|Harlo|CJ 70|100|99|-1");
// This row shares its day and invoice number 1 with both dealer lines. In the expected lists it
// comes after them, and the dealer lines come in SNO order: 104 (SNO 1) before 105 (SNO 2).
const QString kGeneral101 = QStringLiteral("05-Nov-2026|1|10|Harlo|CJ 70|100|112.5|12.5");
const QString kGeneral102 = QStringLiteral("30-Nov-2026|2|11|Yarvex|YTX 125|200|205.25|5.25");
// Product 12 has no maker, so the company cell is empty, and a company criterion always leaves
// this row out.
const QString kGeneral103 = QStringLiteral("01-Dec-2026|3|12||Rickshaw|50|60|10");
const QString kDealer106 = QStringLiteral("15-Dec-2026|2|10|Harlo|CJ 70|100|110.75|10.75");

// The rows as texts, their first `columns` columns (all: 0).
QStringList rowsOf(const core::db::Recordset &rs, int columns = 0)
{
    QStringList out;
    // A count of zero or less means every field of the recordset. A positive count hides any
    // trailing columns the statement returns beyond those shown.
    const int shown = columns > 0 ? columns : rs.fieldCount();
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < shown; ++c)
            cells << core::textOf(rs.value(r, c));
        // Cells are joined with '|' so each row compares as one string against the k-constants
        // above.
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The same, each row's values given apart.
QStringList rowsOf(const std::vector<QVariantList> &rows, int columns)
{
    // Every row must hold at least `columns` values, since each one is read by index.
    QStringList out;
    for (const QVariantList &row : rows) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << core::textOf(row.at(c));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// What the list and the printout were read from before they had statements
// of their own: the view, narrowed by the same criteria, in the same order.
BoundQuery viewRows(const SaleProfitCriteria &c, bool withCode)
{
    // With `withCode`, the product code is the third column, matching the list. Without it, the
    // columns are the printout's. "where 1=1" lets each criterion below append its own " and ..."
    // clause.
    BoundQuery q{QStringLiteral("SELECT format(V.Dat,'dd-MMM-yyyy') AS Dat, V.InvNo,")
                     + (withCode ? QStringLiteral(" V.PID,") : QString())
                     + QStringLiteral(" V.CmpName, V.PName, V.Cost, V.Sale, V.Prof FROM QrySaleProfit AS V where 1=1"),
                 {}};
    if (c.byDate) {
        // Both ends are inclusive, so a period of one day (from equal to to) still matches that
        // day.
        q.sql += QStringLiteral(" and V.Dat>=? and V.Dat<=?");
        q.params << core::sqlDate(c.from) << core::sqlDate(c.to);
    }
    if (c.product) {
        q.sql += QStringLiteral(" and V.PID=?");
        q.params << *c.product;
    }
    if (c.company) {
        q.sql += QStringLiteral(" and V.CMPID=?");
        q.params << *c.company;
    }
    // Sorting on the raw date puts rows with no date first. Kind, SNO and PDID then fix the order
    // of rows that share a day and an invoice number.
    q.sql += QStringLiteral(" ORDER BY V.Dat, V.InvNo, V.Kind, V.SNO, V.PDID");
    return q;
}

// Sales the view orders by more than their day: a general sale and a dealer
// invoice without a date, a date with its time, a dealer invoice of several
// lines, two of them of one line number, on the day of a general invoice of
// the same number, and a product of no maker sold by a dealer.
void awkwardSales(core::db::Connection &cnn)
{
    const char *statements[] = {
        "insert into Invoice (InvnO, dat, PID, PDID, PName, Company, Cost, Net) values "
        "(4, NULL, 10, 108, NULL, NULL, 100, 120), (5, '2026-11-30 16:45:00', 12, NULL, 'Rickshaw', NULL, 40, 45), "
        "(6, '', 11, 109, 'YTX 125', 'Yarvex', 200, 199)",
        "insert into SaleM (InvnO, DID, Dat) values (3, 7, NULL), (4, 7, '2026-11-30'), (5, 7, '2026-12-01 09:00')",
        "insert into SaleDetail (SNO, PDID, PID, PName, Cost, Qty, Sale, InvnO, Net) values "
        "(1, 110, 12, NULL, 50, 1, 70, 3, 70), (2, 111, 10, 'CJ 70', 100, 1, 90, 3, 90), "
        "(3, 113, 11, 'YTX 125', 200, 1, 260, 4, 260), (1, 114, 12, 'Rickshaw', 50, 1, 55, 4, 55), "
        "(3, 112, 10, NULL, NULL, 1, NULL, 4, NULL), (2, 115, 11, 'YTX 125', 200, 1, 210, 5, 210)",
    };
    // These rows refer to products 10, 11 and 12, which sales() inserts, so this must run after
    // it.
    for (const char *sql : statements)
        cnn.execute(QString::fromLatin1(sql));
}

// Only the date criterion is set; product and company stay empty, so they do not narrow the rows.
SaleProfitCriteria period(const QDate &from, const QDate &to)
{
    SaleProfitCriteria c;
    c.byDate = true;
    c.from = from;
    c.to = to;
    return c;
}

// The 30th keeps general invoice 2 and the 3.5 fuel expense inside November. The 1st of December
// alone holds invoice 3 and the rent of 4.
const QDate kNov1(2026, 11, 1), kNov30(2026, 11, 30), kDec1(2026, 12, 1);

// The footer of the last printed page: gross, expenses, net.
QStringList footerOf(const RenderedReport &pages)
{
    // The last page is index pageCount() - 1, so at least one page must exist. A control missing
    // from that page shortens the joined list, and the comparison fails.
    const int last = pages.pageCount() - 1;
    return pages.textsOf(last, QStringLiteral("Function1")) + pages.textsOf(last, QStringLiteral("Label12"))
        + pages.textsOf(last, QStringLiteral("Label13"));
}

} // namespace

// Each private slot is one test. A slot ending in _data supplies the table of rows that the slot
// of the same name fetches.
class TestSaleProfitReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listAndTotalsFollowTheCriteria_data();
    void listAndTotalsFollowTheCriteria();
    void rowsAreTheViewsForEveryCriteria();
    void eachPartIsReadOnInDateOrder();
    void productCodesAreWholeNumbers();
    void printedNetIsGrossLessExpenses_data();
    void printedNetIsGrossLessExpenses();
    void windowListsPrintsExportsAndZooms();
    void windowRefusesAndShowsErrors();
    void footerTotalsComeAfterPageOne();
    void buttonsNeedSaleAndAccountReports_data();
    void buttonsNeedSaleAndAccountReports();
    void screens();
};

// Each row gives the criteria, the list's rows in order, and the three totals the criteria must
// produce.
void TestSaleProfitReport::listAndTotalsFollowTheCriteria_data()
{
    QTest::addColumn<SaleProfitCriteria>("criteria");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<double>("gross");
    QTest::addColumn<double>("expenses");
    QTest::addColumn<double>("net");

    // A default-constructed criteria has no date range, product or company.
    const SaleProfitCriteria all;
    // The net is 67.5 - 109.5 = -42: every sale's profit against every expense.
    QTest::newRow("no criterion: every sale, the expenses of all time")
        << all << QStringList{kDealer104, kDealer105, kGeneral101, kGeneral102, kGeneral103, kDealer106} << 67.5
        << 109.5 << -42.0;
    // Gross is 30 - 1 + 12.5 + 5.25 = 46.75, and less 5.5 of expenses the net is 41.25. The 1
    // November tea and the 30 November fuel both count.
    QTest::newRow("November, both ends included")
        << period(kNov1, kNov30) << QStringList{kDealer104, kDealer105, kGeneral101, kGeneral102} << 46.75 << 5.5
        << 41.25;
    // Gross is 10 from invoice 3, less the rent of 4, giving a net of 6.
    QTest::newRow("one day") << period(kDec1, kDec1) << QStringList{kGeneral103} << 10.0 << 4.0 << 6.0;
    SaleProfitCriteria harlo = all;
    harlo.company = 1;
    // Harlo's rows are -1 + 12.5 + 10.75 = 22.25. Expenses stay at the all-time 109.5, so the net
    // is -87.25.
    QTest::newRow("company limits the profit, not the expenses")
        << harlo << QStringList{kDealer105, kGeneral101, kDealer106} << 22.25 << 109.5 << -87.25;
    SaleProfitCriteria ytx = all;
    ytx.product = 11;
    // Product 11's rows are 30 + 5.25 = 35.25, and 35.25 - 109.5 = -74.25.
    QTest::newRow("product limits the profit, not the expenses")
        << ytx << QStringList{kDealer104, kGeneral102} << 35.25 << 109.5 << -74.25;
    SaleProfitCriteria every = period(kNov1, kNov30);
    every.company = 1;
    every.product = 10;
    // Product 10 sold by Harlo in November gives -1 + 12.5 = 11.5, and 11.5 - 5.5 = 6.
    QTest::newRow("date, company and product") << every << QStringList{kDealer105, kGeneral101} << 11.5 << 5.5
                                               << 6.0;
    SaleProfitCriteria none = all;
    none.company = 2;
    none.product = 10;
    // Product 10 belongs to Harlo, so company 2 and product 10 match no row. The gross is then 0,
    // not null.
    QTest::newRow("nothing sold") << none << QStringList{} << 0.0 << 109.5 << -109.5;
    // October holds only the sign expense of 100, with no sales, so the net is -100.
    QTest::newRow("a period with expenses and no sales")
        << period(QDate(2026, 10, 1), QDate(2026, 10, 31)) << QStringList{} << 0.0 << 100.0 << -100.0;
}

void TestSaleProfitReport::listAndTotalsFollowTheCriteria()
{
    QFETCH(SaleProfitCriteria, criteria);
    QFETCH(QStringList, rows);
    QFETCH(double, gross);
    QFETCH(double, expenses);
    QFETCH(double, net);
    // A fresh database for each data row keeps the rows of one case out of another.
    testing_support::TempDatabase db;
    sales(db.cnn());

    const BoundQuery list = saleProfitListQuery(criteria);
    // Only the first shownColumns columns are compared, so the statement may carry extra trailing
    // columns.
    QCOMPARE(rowsOf(db.cnn().query(list.sql, list.params), list.shownColumns), rows);

    // The printed rows are the list's without the product code.
    QStringList printed;
    for (QString row : rows) {
        QStringList cells = row.split(QLatin1Char('|'));
        // Index 2 is the product code, the one column the list has that the printout lacks.
        cells.removeAt(2);
        printed << cells.join(QLatin1Char('|'));
    }
    const BoundQuery report = saleProfitReportQuery(criteria);
    QCOMPARE(rowsOf(db.cnn().query(report.sql, report.params), report.shownColumns), printed);

    // net() is compared as gross less expenses. Expenses follow only the dates, never the product
    // or company.
    const SaleProfitTotals totals = saleProfitTotals(db.cnn(), criteria);
    QCOMPARE(totals.gross, gross);
    QCOMPARE(totals.expenses, expenses);
    QCOMPARE(totals.net(), net);
}

void TestSaleProfitReport::rowsAreTheViewsForEveryCriteria()
{
    testing_support::TempDatabase db;
    core::db::Connection &cnn = db.cnn();
    sales(cnn);
    awkwardSales(cnn);

    // 4 periods × 4 products × 3 companies give 48 criteria, each checked for both the list and
    // the printout. The 2020 period and product 99 match nothing.
    const std::vector<std::optional<std::pair<QDate, QDate>>> periods = {
        std::nullopt, std::pair{kNov1, kNov30}, std::pair{kDec1, kDec1}, std::pair{QDate(2020, 1, 1), QDate(2020, 2, 1)}};
    const std::vector<std::optional<qint64>> products = {std::nullopt, 10, 12, 99};
    const std::vector<std::optional<qint64>> companies = {std::nullopt, 1, 2};
    int rowsSeen = 0;
    for (const auto &dates : periods) {
        for (const std::optional<qint64> &product : products) {
            for (const std::optional<qint64> &company : companies) {
                SaleProfitCriteria c;
                c.byDate = dates.has_value();
                if (dates) {
                    c.from = dates->first;
                    c.to = dates->second;
                }
                c.product = product;
                c.company = company;
                const QString name = QStringLiteral("dates %1, product %2, company %3")
                                         .arg(dates ? dates->first.toString(Qt::ISODate) : QStringLiteral("-"),
                                              product ? QString::number(*product) : QStringLiteral("-"),
                                              company ? QString::number(*company) : QStringLiteral("-"));
                // The list is compared with the view that includes the product code; the printout
                // with the view that omits it.
                for (const bool listed : {true, false}) {
                    const BoundQuery ours = listed ? saleProfitListQuery(c) : saleProfitReportQuery(c);
                    const BoundQuery view = viewRows(c, listed);
                    const core::db::Recordset expected = cnn.query(view.sql, view.params);
                    const core::db::Recordset got = cnn.query(ours.sql, ours.params);
                    // The same columns first, by name (the grid's headings) and
                    // by position (the layout's fields), the same rows in the
                    // same order.
                    QCOMPARE(ours.shownColumns, expected.fieldCount());
                    for (int column = 0; column < expected.fieldCount(); ++column)
                        QCOMPARE(got.fieldName(column), expected.fieldName(column));
                    const QStringList rows = rowsOf(expected);
                    QVERIFY2(rowsOf(got, ours.shownColumns) == rows, qPrintable(name));
                    rowsSeen += int(rows.size());

                    // Read on from the key two rows at a time, as the pages and
                    // the list read them: the same rows again.
                    KeyedRows blocks(cnn, ours.sql, ours.params, ours.key, 2);
                    std::vector<QVariantList> read;
                    while (blocks.read(read, 1000)) {
                    }
                    QVERIFY2(rowsOf(read, ours.shownColumns) == rows, qPrintable(name));
                }
            }
        }
    }
    // The fixture's rows are compared, undated ones included.
    QVERIFY(rowsSeen > 60);
    const BoundQuery every = saleProfitListQuery({});
    // With no criteria, the first listed row has a null date, because undated sales sort ahead of
    // dated ones.
    QCOMPARE(cnn.query(every.sql, every.params).value(0, 0), QVariant());
}

void TestSaleProfitReport::eachPartIsReadOnInDateOrder()
{
    // Both parts read from their index of days from the last day read on, and
    // order only the rows of one day (no part sorted whole).
    testing_support::TempDatabase db;
    core::db::Connection &cnn = db.cnn();
    sales(cnn);
    awkwardSales(cnn);
    for (const bool listed : {true, false}) {
        // The period is kept while byDate is switched off and on, so both forms of the statement
        // are planned.
        SaleProfitCriteria c = period(kNov1, QDate(2026, 12, 31));
        for (const bool byDate : {true, false}) {
            c.byDate = byDate;
            const BoundQuery q = listed ? saleProfitListQuery(c) : saleProfitReportQuery(c);
            // The extra values are the outer query's own: a first day, then the key of a row to
            // read past. Row values compare column by column, so rows after that key on the same
            // day still qualify. The statement must expose columns named Day, InvNo, Kind, SNO and
            // PDID.
            core::db::Params params = q.params;
            params << QStringLiteral("2026-11-30") << QStringLiteral("2026-11-30") << 2 << QStringLiteral("G") << 0
                   << 102;
            const core::db::Recordset plan = cnn.query(
                QStringLiteral("EXPLAIN QUERY PLAN select * from (%1) where Day >= ? and (Day, InvNo, Kind, SNO, PDID) "
                               "> (?, ?, ?, ?, ?) limit 400")
                    .arg(q.sql),
                params);
            QStringList steps;
            for (int r = 0; r < plan.recordCount(); ++r)
                steps << plan.value(r, plan.fieldCount() - 1).toString();
            const QString text = steps.join(QLatin1Char('\n'));
            QVERIFY2(text.contains(QLatin1String("SEARCH I USING INDEX ix_Invoice_day")), qPrintable(text));
            QVERIFY2(text.contains(QLatin1String("SEARCH S USING INDEX ix_SaleM_day")), qPrintable(text));
            QVERIFY2(!text.contains(QLatin1String("TEMP B-TREE FOR ORDER BY")), qPrintable(text));
        }
    }
}

void TestSaleProfitReport::productCodesAreWholeNumbers()
{
    // Spaces around the digits are ignored, and leading zeros still give a number ("00" gives 0).
    QCOMPARE(wholeNumber(QStringLiteral(" 11 ")), std::optional<qint64>(11));
    QCOMPARE(wholeNumber(QStringLiteral("00")), std::optional<qint64>(0));
    // Empty text, a trailing letter, statement text, a minus sign and this 19-digit value must all
    // be refused.
    for (const QString &text : {QString(), QStringLiteral("11a"), QStringLiteral("1 or 1=1"), QStringLiteral("-3"),
                                QStringLiteral("1234567890123456789")})
        QVERIFY2(!wholeNumber(text), qPrintable(text));

    testing_support::TempDatabase db;
    sales(db.cnn());
    // An unknown code and text that is not a number both give "0", not an empty name.
    QCOMPARE(productName(db.cnn(), QStringLiteral("11")), QStringLiteral("YTX 125"));
    QCOMPARE(productName(db.cnn(), QStringLiteral("99")), QStringLiteral("0"));
    QCOMPARE(productName(db.cnn(), QStringLiteral("1x")), QStringLiteral("0"));
}

void TestSaleProfitReport::printedNetIsGrossLessExpenses_data()
{
    QTest::addColumn<QString>("profits"); // Net - Cost of each invoice, Cost 100
    QTest::addColumn<double>("expenses");
    QTest::addColumn<QStringList>("footer");

    // Net 112.5 less cost 100 gives a gross of 12.50; less 2.00 of expenses, the net is 10.50.
    QTest::newRow("12.50 less 2.00") << QStringLiteral("112.5") << 2.0
                                     << QStringList{QStringLiteral("12.50"), QStringLiteral("2.00"),
                                                    QStringLiteral("10.50")};
    // 13.50 less 2.00 prints 11.50, the same subtraction with one more unit.
    QTest::newRow("13.50 less 2.00") << QStringLiteral("113.5") << 2.0
                                     << QStringList{QStringLiteral("13.50"), QStringLiteral("2.00"),
                                                    QStringLiteral("11.50")};
    // Profits of 0.1 and 0.2 come from two invoices. The footer must still print their sum as 0.30
    // at two decimals.
    QTest::newRow("two sales, cents adding up") << QStringLiteral("100.1,100.2") << 0.0
                                                << QStringList{QStringLiteral("0.30"), QStringLiteral("0.00"),
                                                               QStringLiteral("0.30")};
    // 99.25 - 100 = -0.75, and -0.75 - 1000 = -1000.75. The expenses print as 1000.00, with no
    // group separator.
    QTest::newRow("a loss") << QStringLiteral("99.25") << 1000.0
                            << QStringList{QStringLiteral("-0.75"), QStringLiteral("1000.00"),
                                           QStringLiteral("-1000.75")};
}

void TestSaleProfitReport::printedNetIsGrossLessExpenses()
{
    QFETCH(QString, profits);
    QFETCH(double, expenses);
    QFETCH(QStringList, footer);
    testing_support::TempDatabase db;
    int invoice = 0;
    // Each comma-separated net becomes its own invoice, numbered from 1 and dated 5 November, so
    // every one falls in the period.
    for (const QString &net : profits.split(QLatin1Char(',')))
        db.cnn().execute(QStringLiteral("insert into Invoice (InvnO, dat, PID, PName, Cost, Net) "
                                        "values (?, '2026-11-05', 10, 'CJ 70', 100, ?)"),
                         {++invoice, net.toDouble()});
    db.cnn().execute(QStringLiteral("insert into Expense (SNO, EDate, Amount) values (1, '2026-11-05', ?)"),
                     {expenses});

    const SaleProfitCriteria c = period(kNov1, kNov30);
    // Fixing today keeps the report's dated caption the same on every run.
    ReportSettings settings = saleProfitReportSettings(db.cnn(), c, {.today = QDate(2026, 12, 12)});
    const BoundQuery q = saleProfitReportQuery(c);
    // The layout must exist, because its lookup is dereferenced. renderReport gives no value on
    // failure, which the next check catches.
    const std::optional<RenderedReport> pages =
        renderReport(prepareReport(db.cnn(), *findLayout(QStringLiteral("rptSaleprofit")), q.sql, true, settings,
                                   q.params));
    QVERIFY(pages);
    QCOMPARE(footerOf(*pages), footer);
}

void TestSaleProfitReport::windowListsPrintsExportsAndZooms()
{
    testing_support::WindowFixture f;
    // Without companies the company criterion cannot be ticked.
    f.open(QStringLiteral("frmSaleProfit"));
    // With no company rows, the company criterion cannot be ticked.
    QVERIFY(!f.find<QCheckBox>(QStringLiteral("Check5"))->isEnabled());
    // Closing every window makes the next open read the companies that sales() adds.
    f.closeAll();

    sales(f.cnn());
    f.open(QStringLiteral("frmSaleProfit"));
    auto *window = qobject_cast<reports::ui::frmSaleProfit *>(f.window());
    QVERIFY(window);
    auto *combo = f.find<QComboBox>(QStringLiteral("Combo3"));
    QCOMPARE(combo->count(), 2);
    // Harlo (code 1) is listed first, although Yarvex was inserted first. Each item shows the
    // code, then the name.
    QCOMPARE(combo->itemText(0), QStringLiteral("1      Harlo"));
    for (const QString &frame : {QStringLiteral("Frame3"), QStringLiteral("Frame7"), QStringLiteral("Frame8")})
        QVERIFY(!f.find<QGroupBox>(frame)->isEnabled());
    // The code box starts at "00", and the name label shows "0", the same text productName gives
    // for a code with no product.
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("00"));
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("0"));

    // Every criterion: November, Harlo, product 10.
    f.click(QStringLiteral("Check1"));
    QVERIFY(f.find<QGroupBox>(QStringLiteral("Frame3"))->isEnabled());
    f.find<core::ui::kit::DateBox>(QStringLiteral("DTP1"))->setValue(kNov1);
    f.find<core::ui::kit::DateBox>(QStringLiteral("DtP2"))->setValue(kNov30);
    f.click(QStringLiteral("Check5"));
    f.click(QStringLiteral("Check7"));
    f.type(QStringLiteral("Text1"), QStringLiteral("1x0"));
    // The non-digit is dropped as it is typed, so "1x0" becomes "10".
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("10"));
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("CJ 70"));
    f.click(QStringLiteral("Command1"));
    f.expectNoMessage();
    auto *grid = f.find<core::FlexGrid>(QStringLiteral("MSG"));
    // Row 0 holds the headings, so three rows mean the two records kDealer105 and kGeneral101.
    // Column 3, the product code, is hidden at width 0.
    QCOMPARE(grid->rows(), 3);
    QCOMPARE(grid->textMatrix(0, 1), QStringLiteral("Dat"));
    QCOMPARE(grid->textMatrix(1, 5), QStringLiteral("CJ 70"));
    // Column 8 is the profit, here the 12.5 of general invoice 1.
    QCOMPARE(grid->textMatrix(2, 8), QStringLiteral("12.5"));
    QCOMPARE(grid->colWidth(3), 0);
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("Total Record(s) : 2"));

    // Unticked, a criterion no longer counts, whatever its box holds.
    f.click(QStringLiteral("Check7"));
    QVERIFY(!f.find<QGroupBox>(QStringLiteral("Frame8"))->isEnabled());
    f.click(QStringLiteral("Check5"));
    f.click(QStringLiteral("Command1"));
    // With only the dates left, all four November sales are listed.
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("Total Record(s) : 4"));

    f.click(QStringLiteral("Command2"));
    f.expectNoMessage();
    ReportPreview *preview = findPreview(QStringLiteral("rptSaleprofit"));
    QVERIFY(preview);
    // finishPaging() lays out every page, so the footer on the last page holds its totals.
    QVERIFY(preview->finishPaging());
    const RenderedReport &pages = *preview->report();
    QCOMPARE(footerOf(pages), (QStringList{QStringLiteral("46.75"), QStringLiteral("5.50"), QStringLiteral("41.25")}));
    QVERIFY(pages.pageTexts(0).contains(QStringLiteral("From Date : 01-Nov-2026   To Date : 30-Nov-2026")));
    // The company box was unticked, so the heading reads "All".
    QVERIFY(pages.pageTexts(0).contains(QStringLiteral("Company : All")));

    QString written;
    QTemporaryDir folder;
    // The chooser records the path it returns and the opener does nothing, so the export writes to
    // a temporary folder and opens no other program.
    ui::setWorkbookFileChooser([&](const QString &) { return written = folder.filePath(QStringLiteral("s.xlsx")); });
    ui::setWorkbookOpener([](const QUrl &) {});
    f.click(QStringLiteral("Command4"));
    f.expectNoMessage();
    {
        // Every listed row read back: the date a date cell, the invoice and
        // the amounts numbers aligned right, the names texts aligned left.
        const testing_support::WorkbookFile book(written);
        QVERIFY2(book.isRead(), qPrintable(book.error()));
        using T = testing_support::WorkbookCell::Type;
        // Grid row r is sheet row r + 1, below the sheet's heading row. Grid column c is sheet
        // column 'A' + c.
        for (int r = 1; r < grid->rows(); ++r) {
            const QString row = QString::number(r + 1);
            const auto cell = [&](char column) { return book.cell(QLatin1Char(column) + row); };
            const std::optional<QDate> day = reports::shownDate(grid->textMatrix(r, 1));
            QVERIFY(day);
            QCOMPARE(cell('B').type, T::Number);
            // A date cell holds the day count from 30 December 1899, the spreadsheet's serial
            // date.
            QCOMPARE(cell('B').number(), double(QDate(1899, 12, 30).daysTo(*day)));
            QVERIFY(book.style(QStringLiteral("B") + row).showsDate());
            for (const char column : {'C', 'G', 'H', 'I'}) {
                QCOMPARE(cell(column).type, T::Number);
                QCOMPARE(cell(column).number(), grid->textMatrix(r, column - 'A').toDouble());
                QCOMPARE(book.style(QLatin1Char(column) + row).horizontal, QStringLiteral("right"));
            }
            for (const char column : {'E', 'F'}) {
                // An empty grid cell must become a blank cell, not an empty string.
                QCOMPARE(cell(column).type, grid->textMatrix(r, column - 'A').isEmpty() ? T::Blank : T::String);
                QCOMPARE(cell(column).value, grid->textMatrix(r, column - 'A'));
                QCOMPARE(book.style(QLatin1Char(column) + row).horizontal, QStringLiteral("left"));
            }
        }
    }
    // An empty list is not exported.
    f.find<core::ui::kit::DateBox>(QStringLiteral("DTP1"))->setValue(QDate(2020, 1, 1));
    f.find<core::ui::kit::DateBox>(QStringLiteral("DtP2"))->setValue(QDate(2020, 1, 31));
    f.click(QStringLiteral("Command1"));
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("Total Record(s) : 0"));
    // Clearing the path shows whether the chooser is called at all: with no rows it must not be.
    written.clear();
    f.click(QStringLiteral("Command4"));
    QVERIFY(written.isEmpty());
    // Empty hooks are restored so later tests do not write through this test's chooser and opener.
    ui::setWorkbookFileChooser({});
    ui::setWorkbookOpener({});

    QVERIFY(!window->gridFullWidth());
    // Double-clicking the heading toggles the full-width grid. It hides Frame2, widens the name
    // column from 1400 to 3000, and keeps the code column hidden.
    Q_EMIT grid->cellDoubleClicked(0, 1);
    QVERIFY(window->gridFullWidth());
    QVERIFY(!f.find<QGroupBox>(QStringLiteral("Frame2"))->isVisible());
    QCOMPARE(grid->colWidth(5), 3000);
    QCOMPARE(grid->colWidth(3), 0);
    // A second double-click restores the frame and the name column's width.
    Q_EMIT grid->cellDoubleClicked(0, 1);
    QVERIFY(!window->gridFullWidth());
    QVERIFY(f.find<QGroupBox>(QStringLiteral("Frame2"))->isVisible());
    QCOMPARE(grid->colWidth(5), 1400);
}

void TestSaleProfitReport::windowRefusesAndShowsErrors()
{
    // Any preview left by an earlier test is deleted, so the lookups below find only this test's.
    delete findPreview(QStringLiteral("rptSaleprofit"));
    testing_support::WindowFixture f;
    sales(f.cnn());
    f.open(QStringLiteral("frmSaleProfit"));

    // A ticked product criterion needs a code.
    f.click(QStringLiteral("Check7"));
    f.type(QStringLiteral("Text1"), QString());
    for (const QString &button : {QStringLiteral("Command1"), QStringLiteral("Command2")}) {
        f.click(button);
        f.expectMessage(QStringLiteral("The product code must be a whole number."), core::vbCritical,
                        QStringLiteral("Product Code"));
        // After each refusal the focus returns to the code box.
        QCOMPARE(f.focused(), QStringLiteral("Text1"));
    }
    QVERIFY(!findPreview(QStringLiteral("rptSaleprofit")));

    // A ticked date range needs both dates.
    f.click(QStringLiteral("Check1"));
    f.find<core::ui::kit::DateBox>(QStringLiteral("DtP2"))->clearValue();
    f.click(QStringLiteral("Command1"));
    f.expectMessage(QStringLiteral("Enter both dates of the range."), core::vbCritical, QStringLiteral("Date Range"));
    // Unticking the dates again leaves only the product criterion for the checks below.
    f.click(QStringLiteral("Check1"));

    // A failing statement is shown; the window goes on. The footer's totals
    // fail as the pages reach the footer: the preview keeps the pages laid
    // out before it and the box gives the engine's message.
    f.type(QStringLiteral("Text1"), QStringLiteral("10"));
    // With the expense table renamed, only the totals statement fails: the rows themselves still
    // read.
    f.cnn().execute(QStringLiteral("alter table Expense rename to ExpenseGone"));
    f.click(QStringLiteral("Command2"));
    // Exactly one box shows the failure, not one per page or per caption.
    QCOMPARE(f.messages.messages.size(), size_t(1));
    QCOMPARE(f.messages.last().title, QStringLiteral("Sale and Profit Report"));
    QCOMPARE(f.messages.last().icon(), int(core::vbCritical));
    QVERIFY2(f.messages.last().text.contains(QLatin1String("no such table: Expense")),
             qPrintable(f.messages.last().text));
    ReportPreview *failed = findPreview(QStringLiteral("rptSaleprofit"));
    QVERIFY(failed);
    // The preview stays open with the pages laid out before the failure, and it has stopped
    // paging.
    QVERIFY(!failed->isPaging());
    delete failed;
    f.messages.clear();
    f.click(QStringLiteral("Command1"));
    f.expectNoMessage();
    // The list does not read the expenses, so it still works: product 10 over all dates gives 105,
    // 101 and 106.
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("Total Record(s) : 3"));

    // A list that cannot be read counts nothing and exports nothing.
    f.cnn().execute(QStringLiteral("drop view QrySaleProfit"));
    // With the view dropped, the list fails in a box titled "Error", and the count falls to 0.
    f.click(QStringLiteral("Command1"));
    QCOMPARE(f.messages.messages.size(), size_t(1));
    QCOMPARE(f.messages.last().title, QStringLiteral("Error"));
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("Total Record(s) : 0"));
    f.messages.clear();
    bool chosen = false;
    ui::setWorkbookFileChooser([&](const QString &) {
        chosen = true;
        return QString();
    });
    // An export after the failed list must not even ask for a file.
    f.click(QStringLiteral("Command4"));
    ui::setWorkbookFileChooser({});
    QVERIFY(!chosen);
    f.expectNoMessage();
}

void TestSaleProfitReport::footerTotalsComeAfterPageOne()
{
    delete findPreview(QStringLiteral("rptSaleprofit"));
    testing_support::WindowFixture f;
    core::db::Connection &cnn = f.cnn();
    sales(cnn);
    // Invoices 10 to 3000 are added, each dated 1 November plus i % 29 days, so every one falls in
    // November. Each has a profit of i % 7 on a cost of 100, enough for many pages.
    cnn.execute(QStringLiteral("with recursive n(i) as (select 10 union all select i + 1 from n where i < 3000) "
                               "insert into Invoice (InvnO, dat, PID, PDID, PName, Cost, Net) "
                               "select i, date('2026-11-01', '+' || (i % 29) || ' days'), 10, 1000 + i, 'CJ 70', 100, "
                               "100 + i % 7 from n"));
    const SaleProfitCriteria c = period(kNov1, kNov30);

    // Each late caption counts the times it is computed.
    int computed = 0;
    const ReportSettings opening = saleProfitReportSettings(cnn, c, {.today = QDate(2026, 12, 12)});
    ReportSettings settings;
    // Plain captions are copied as they are. Each late caption is wrapped so that computing it
    // also counts the call, keeping its own connection.
    for (const ReportSettings::Caption &caption : opening.captions()) {
        if (!caption.late.text) {
            settings.setCaption(caption.section, caption.control, caption.text);
            continue;
        }
        settings.setLateCaption(caption.section, caption.control, *caption.late.cnn,
                                [text = caption.late.text, &computed] {
                                    ++computed;
                                    return text();
                                });
    }
    const BoundQuery q = saleProfitReportQuery(c);
    // ShowReport, given the key, lays out pages as they are needed, so on return only the first
    // pages exist and paging goes on.
    QVERIFY(ShowReport(QStringLiteral("rptSaleprofit"), q.sql, true, settings, q.params, q.key));
    ReportPreview *preview = findPreview(QStringLiteral("rptSaleprofit"));
    QVERIFY(preview);
    QVERIFY(preview->isPaging());
    QVERIFY(preview->pageCount() >= 1);
    QCOMPARE(preview->report()->textsOf(0, QStringLiteral("Label17")),
             QStringList{QStringLiteral("Reporting Date : December 12, 2026")});
    // Page 1 shows the fixed reporting date, and no footer total has been computed yet.
    QCOMPARE(computed, 0);

    // The footer's captions are computed as the pages reach it, once each
    // (the two shown: Label6, the gross kept hidden, is never laid out), and
    // print the selection's totals.
    QVERIFY(preview->finishPaging());
    QCOMPARE(computed, 2);
    f.expectNoMessage();
    const SaleProfitTotals totals = saleProfitTotals(cnn, c);
    const RenderedReport &pages = *preview->report();
    const int last = pages.pageCount() - 1;
    QVERIFY(last > 10);
    QVERIFY(totals.gross > 1000);
    // The gross uses a group separator ("#,##0.00"), while the expenses and the net use "0.00".
    QCOMPARE(footerOf(pages), (QStringList{core::formatNumber(totals.gross, u"#,##0.00"),
                                           core::formatNumber(totals.expenses, u"0.00"),
                                           core::formatNumber(totals.net(), u"0.00")}));
    preview->setPage(last);
    // Moving to the last page computes nothing again.
    QCOMPARE(computed, 2);
    delete preview;
}

void TestSaleProfitReport::buttonsNeedSaleAndAccountReports_data()
{
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<bool>("usable");
    QTest::newRow("neither") << QList<int>{} << false;
    QTest::newRow("sale reports alone") << QList<int>{core::SaleRpt} << false;
    QTest::newRow("account reports alone") << QList<int>{core::AccRpt} << false;
    QTest::newRow("both") << QList<int>{core::SaleRpt, core::AccRpt} << true;
}

void TestSaleProfitReport::buttonsNeedSaleAndAccountReports()
{
    QFETCH(QList<int>, rights);
    QFETCH(bool, usable);
    testing_support::WindowFixture f;
    f.open(QStringLiteral("frmSaleProfit"));
    f.setRights({});
    // Rights are first all cleared, then set one by one, indexed by their number.
    for (int right : rights)
        core::session().rights[size_t(right)] = true;
    // Windows already open take the new rights only when they are reapplied.
    core::ui::WorkingWindow::reapplyRightsToLoadedWindows();
    for (const QString &button : {QStringLiteral("Command1"), QStringLiteral("Command2"), QStringLiteral("Command4")})
        QCOMPARE(f.find<QPushButton>(button)->isEnabled(), usable);
    // Command3 stays enabled whatever the rights.
    QVERIFY(f.find<QPushButton>(QStringLiteral("Command3"))->isEnabled());
}

void TestSaleProfitReport::screens()
{
    const QString folder = qEnvironmentVariable("LEASE_SCREENS_DIR");
    // Screens are written only when a folder is given; otherwise the test is skipped.
    if (folder.isEmpty())
        QSKIP("set LEASE_SCREENS_DIR to write the screens");
    testing_support::WindowFixture f;
    sales(f.cnn());
    QWidget *window = f.open(QStringLiteral("frmSaleProfit"));
    f.click(QStringLiteral("Check1"));
    f.find<core::ui::kit::DateBox>(QStringLiteral("DTP1"))->setValue(kNov1);
    f.find<core::ui::kit::DateBox>(QStringLiteral("DtP2"))->setValue(QDate(2026, 12, 31));
    f.click(QStringLiteral("Command1"));
    // A fixed size makes each grab the same from one run to the next.
    window->resize(1100, 520);
    QVERIFY(window->grab().save(QDir(folder).filePath(QStringLiteral("frmSaleProfit.png"))));

    // These Info rows feed the report's heading through SetReportHeader below.
    f.cnn().execute(QStringLiteral("insert or replace into Info (nbr, Valu) values (1, 'Star Motors'), "
                                   "(2, 'GT Road'), (3, 'Gujrat'), (4, 'Tel 053-3520000')"));
    const SaleProfitCriteria c = period(kNov1, QDate(2026, 12, 31));
    ReportSettings settings = saleProfitReportSettings(f.cnn(), c, {.today = QDate(2026, 12, 12)});
    SetReportHeader(f.cnn(), settings);
    const BoundQuery q = saleProfitReportQuery(c);
    const RenderedReport pages = *renderReport(
        prepareReport(f.cnn(), *findLayout(QStringLiteral("rptSaleprofit")), q.sql, true, settings, q.params));
    // Only the first page is saved, at half scale.
    QVERIFY(testing_support::saveFirstPage(pages, QDir(folder).filePath(QStringLiteral("rptSaleprofit.png")), 0.5));
}

// The test class is declared in this file, so the moc output is included here for Q_OBJECT.
QTEST_MAIN(TestSaleProfitReport)
#include "test_sale_profit_report.moc"
