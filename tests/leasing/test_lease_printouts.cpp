// The lease particulars sheet and the authority letter, checked on their pages.

#include "core/db/Connection.h"
#include "leasing/Lease.h"
#include "leasing/LeasePrintouts.h"
#include "reports/engine/Renderer.h"
#include "reports/layouts/Catalogue.h"
#include "Screens.h"
#include "TestSupport.h"

#include <QtTest>

using core::db::Connection;
using testing_support::keepPage;
using testing_support::TempDatabase;

namespace {

// Builds lease 1 through saveLease with customer 1, guarantor 1, unit 100 and product 10. The
// second guarantor is the given code, and the tests pass 0 for a lease without one. Every test
// calls this first, so lease 1 always exists before anything is rendered.
void seed(Connection &cnn, int guarantor2)
{
    // Stops SQLite from syncing each write to disk, which speeds up the seeding inserts on the
    // temporary database.
    cnn.execute(QStringLiteral("PRAGMA synchronous=OFF"));
    // Info row 1 is the business name that the sheet prints in Lbcomp as "Star Motors". The
    // authority letter must leave it out.
    cnn.execute(QStringLiteral("insert into Info (nbr, Valu) values (1, 'Star Motors'), (2, 'GT Road'), (3, 'Gujrat'), "
                               "(4, '053-111')"));
    cnn.execute(QStringLiteral("insert into Company (CMPID, CmpName) values (1, 'Harlo')"));
    cnn.execute(QStringLiteral("insert into Product (PID, PName, CMPID, CC, mcolor) values (10, 'CJ 70', 1, '70 CC', 'Red')"));
    cnn.execute(QStringLiteral("insert into Purchase (PDID, PID, PName, Qty, Sale, GDID, ModelNo, ChassisNo, engineNo) "
                               "values (100, 10, 'CJ 70', 1, 64000, 3, '2021', 'CH100', 'EN100')"));
    cnn.execute(QStringLiteral("insert into Customer (CID, Name, FName, Contact, Address, cnic, Age, Gender) "
                               "values (1, 'Asad Ali', 'Ali Raza', '0300-1', 'Main Road', '34201-1', '30 Years', 'Male')"));
    cnn.execute(QStringLiteral("insert into Guarantor (GID, Name, FName, Contact, Address, cnic) values "
                               "(1, 'Bilal Khan', 'Khan Sahib', '0311-2', 'Canal Road', '34202-2'), "
                               "(2, 'Tariq Mehmood', 'Mehmood Ali', '0322-3', 'Mall Road', '34203-3')"));
    // The amounts agree with each other: 19200 is 30% of 64000, which leaves a balance of 44800.
    // Schedule index 2 prints as "9 Months", and 44800 / 9 = 4977.8, stored as the installment
    // 4978.
    leasing::LeaseForm form{.number = QStringLiteral("1"),
                            .name = QStringLiteral("Asad CJ70"),
                            .leaseDate = QDate(2021, 2, 10),
                            .customer = QStringLiteral("1"),
                            .guarantor = QStringLiteral("1"),
                            .guarantor2 = QString::number(guarantor2),
                            .unit = QStringLiteral("100"),
                            .product = QStringLiteral("10"),
                            .total = QStringLiteral("64000"),
                            .downPayment = QStringLiteral("19200"),
                            .schedule = 2,
                            .installment = QStringLiteral("4978"),
                            .startDate = QDate(2021, 3, 1)};
    // A QCOMPARE failure here records the failure and returns from seed only. The calling test
    // then goes on with whatever rows were saved.
    const leasing::LeaseWindowState state{.number = 1, .customer = 1, .guarantor = 1, .guarantor2 = guarantor2};
    QCOMPARE(leasing::saveLease(cnn, form, state).number, 1);
}

// Finds the printout's layout by name, binds its SQL, header, settings and parameters to the
// connection, and returns the rendered pages. qFatal ends the whole test run when the layout name
// is unknown, not just this test.
reports::RenderedReport render(Connection &cnn, const leasing::Printout &printout)
{
    const reports::Layout *layout = reports::findLayout(printout.layout);
    if (!layout)
        qFatal("no layout %s", qPrintable(printout.layout));
    const reports::BoundReport bound = reports::prepareReport(cnn, *layout, printout.query.sql, printout.header,
                                                              printout.settings, printout.query.params);
    return *reports::renderReport(bound);
}

} // namespace

// Each slot seeds its own TempDatabase, so no test depends on rows left by another.
class TestLeasePrintouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leaseInfoWithTwoGuarantors();
    void leaseInfoKeptWithoutSecondGuarantor();
    void authorityLetter();
    void unknownLeaseGivesEmptySheet();
};

// Each pair names a control on the sheet and the one text it must show. Dates print with the full
// month name, and schedule 2 prints as "9 Months".
void TestLeasePrintouts::leaseInfoWithTwoGuarantors()
{
    TempDatabase db;
    seed(db.cnn(), 2);
    const reports::RenderedReport pages = render(db.cnn(), leasing::leaseInfoPrintout(1));
    QCOMPARE(pages.pageCount(), 1);
    const QStringList expected[] = {
        {"Text1", "Asad Ali"},    {"Text3", "34201-1"},     {"Text5", "30 Years"},  {"Text7", "Main Road"},
        {"Text8", "Bilal Khan"},  {"Text12", "Canal Road"}, {"Text13", "100"},      {"Text15", "Harlo"},
        {"Text17", "70 CC"},      {"Text19", "CH100"},      {"Text20", "Red"},      {"Text21", "1"},
        {"Text22", "Asad CJ70"},  {"Text23", "10 February 2021"}, {"Text24", "01 March 2021"},
        {"Text25", "64000"},      {"Text26", "19200"},      {"Text27", "4978"},     {"Text28", "9 Months"},
        {"Text29", "Tariq Mehmood"}, {"Text31", "34203-3"}, {"Text33", "Mall Road"},
    };
    // Comparing against a one-element list fails if the control is printed twice or not at all.
    for (const QStringList &pair : expected)
        QCOMPARE(pages.textsOf(0, pair.at(0)), QStringList{pair.at(1)});
    QCOMPARE(pages.textsOf(0, QStringLiteral("Lbcomp")), QStringList{QStringLiteral("Star Motors")});
    QVERIFY(pages.pageTexts(0).contains(QStringLiteral("Lease Details")));
    QVERIFY(pages.pageTexts(0).contains(QStringLiteral("Manager")));
    keepPage(pages, "rptLeaseInfo");
}

// With guarantor2 = 0 the sheet must still render on one page, with the first guarantor's fields
// filled.
void TestLeasePrintouts::leaseInfoKeptWithoutSecondGuarantor()
{
    TempDatabase db;
    seed(db.cnn(), 0);
    const reports::RenderedReport pages = render(db.cnn(), leasing::leaseInfoPrintout(1));
    QCOMPARE(pages.pageCount(), 1);
    QCOMPARE(pages.textsOf(0, QStringLiteral("Text1")), QStringList{QStringLiteral("Asad Ali")});
    QCOMPARE(pages.textsOf(0, QStringLiteral("Text8")), QStringList{QStringLiteral("Bilal Khan")});
    // Text29 to Text33 hold the second guarantor's fields. Joining the texts passes whether a
    // control is absent or printed blank.
    for (int n = 29; n <= 33; ++n)
        QVERIFY(pages.textsOf(0, QStringLiteral("Text%1").arg(n)).join(QString()).isEmpty());
}

// The letter is dated 5 March 2021, and Label1 prints that as "05-Mar-2021". The lease date uses
// the short month ("10 Feb 2021"), unlike the particulars sheet.
void TestLeasePrintouts::authorityLetter()
{
    TempDatabase db;
    seed(db.cnn(), 2);
    const reports::RenderedReport pages =
        render(db.cnn(), leasing::authorityPrintout(1, QDate(2021, 3, 5)));
    // The letter may run to more pages, but only page 0 is inspected.
    QVERIFY(pages.pageCount() >= 1);
    QCOMPARE(pages.textsOf(0, QStringLiteral("Label1")), QStringList{QStringLiteral("05-Mar-2021")});
    const QStringList expected[] = {
        {"Text1", "10 Feb 2021"}, {"Text2", "Harlo"},      {"Text3", "EN100"},      {"Text4", "CH100"},
        {"Text5", "Asad Ali"},    {"Text6", "Ali Raza"},   {"Text7", "4978"},       {"Text8", "Bilal Khan"},
        {"Text9", "Khan Sahib"},  {"Text10", "34202-2"},   {"Text11", "Canal Road"}, {"Text12", "0311-2"},
        {"Text13", "Asad CJ70"},
    };
    for (const QStringList &pair : expected)
        QCOMPARE(pages.textsOf(0, pair.at(0)), QStringList{pair.at(1)});
    // The form's picture is on the first page; no business header, no second guarantor, no lease number.
    const auto &items = pages.pages.front().items;
    // Passes if at least one image item on page 0 has a source whose picture data is not empty.
    QVERIFY(std::any_of(items.begin(), items.end(), [](const reports::PageItem &item) {
        return item.kind == reports::PageItem::Kind::Image && item.source && !item.source->picture.isEmpty();
    }));
    // Tariq Mehmood is the second guarantor, whom the letter must not name anywhere on the page.
    QVERIFY(!pages.pageTexts(0).contains(QStringLiteral("Tariq Mehmood")));
    QVERIFY(pages.textsOf(0, QStringLiteral("Lbcomp")).isEmpty());
    keepPage(pages, "rptauthority");
}

// Lease 99 matches no row, so Text1 must carry no text. The page count is not asserted here.
void TestLeasePrintouts::unknownLeaseGivesEmptySheet()
{
    TempDatabase db;
    seed(db.cnn(), 0);
    const reports::RenderedReport pages = render(db.cnn(), leasing::leaseInfoPrintout(99));
    QVERIFY(pages.textsOf(0, QStringLiteral("Text1")).isEmpty());
}

QTEST_MAIN(TestLeasePrintouts)
#include "test_lease_printouts.moc"
