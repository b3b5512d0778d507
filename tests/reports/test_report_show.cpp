// Printing as the windows do it: ShowReport with the business header, the one
// preview per layout, refused prints, the menu reports, and PDF output of the
// layouts from a dealership's fixture data.

#include "ReportFiles.h"
#include "Screens.h"
#include "TestSupport.h"
#include "core/ui/MessageService.h"
#include "core/ui/WindowRegistry.h"
#include "reports/layouts/Catalogue.h"
#include "reports/ui/ReportActions.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolButton>
#include <QFileInfo>
#include <QtTest>

using namespace reports;
using core::db::Connection;

namespace {

// Builds one "?" placeholder per column by counting the commas in the column list, prepares the
// insert once, then runs it for each row. For example, "nbr, Vallu, Valu" has 2 commas, so it gets
// 3 marks and "values (?,?,?)". Each row must carry exactly that many values in column order, and
// no column name may contain a comma. An empty row list prepares the statement and inserts
// nothing.
void insert(Connection &cnn, const QString &table, const QString &columns, const QList<core::db::Params> &rows)
{
    const int n = int(columns.count(u',')) + 1;
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    // Only the values are bound: the table and column names are spliced into the SQL text, so they
    // must be literal names from this file.
    core::db::Statement st = cnn.prepare(
        QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns, marks.join(u',')));
    for (const core::db::Params &row : rows)
        st.execute(row);
}

// A small dealership: three makers' products listed in display order SNO
// (which differs from the product codes and from the order the rows were
// stored in), units in stock and one sold, and parties with and without a
// balance.
void seedDealership(Connection &cnn)
{
    // Rows 1 to 4 feed the business header in that order: name, two address lines and phone.
    // businessHeaderFromInfo nulls row 2 and deletes row 3 to test empty lines.
    insert(cnn, QStringLiteral("Info"), QStringLiteral("nbr, Vallu, Valu"),
           {{1, QStringLiteral("Name"), QStringLiteral("Moon Motors")},
            {2, QStringLiteral("Address"), QStringLiteral("Plot 12, Main Boulevard")},
            {3, QStringLiteral("Address"), QStringLiteral("Gulberg III, Lahore")},
            {4, QStringLiteral("Phone"), QStringLiteral("Tel: 042-3577 1234")}});
    insert(cnn, QStringLiteral("Company"), QStringLiteral("CMPID, CmpName, SHtName, Address, Contact"),
           {{1, QStringLiteral("Harlo Arlin"), QStringLiteral("HRL"), QStringLiteral("Lahore"), QStringLiteral("042-111")},
            {2, QStringLiteral("Yarvex Motors"), QStringLiteral("YMH"), QStringLiteral("Karachi"),
             QStringLiteral("021-222")}});
    // The rows are stored as SNO 3, 2, 1, with PIDs 20, 10, 30. A report that orders by SNO
    // therefore lists CJ 70 Dream, CK 125 Special, YTX 125G, an order that neither the storage
    // order nor the PID order gives.
    insert(cnn, QStringLiteral("Product"), QStringLiteral("SNO, PID, PName, CMPID, CC, mcolor, Remarks"),
           {{3, 20, QStringLiteral("YTX 125G"), 2, QStringLiteral("125 CC"), QStringLiteral("Blue"),
             QStringLiteral("New model")},
            {2, 10, QStringLiteral("CK 125 Special"), 1, QStringLiteral("125 CC"), QStringLiteral("Black"), QString()},
            {1, 30, QStringLiteral("CJ 70 Dream"), 1, QStringLiteral("70 CC"), QStringLiteral("Red"),
             QStringLiteral("Best seller")}});
    insert(cnn, QStringLiteral("PurchM"), QStringLiteral("CRD, SID, Dat"),
           {{1, 1, QStringLiteral("2026-02-01")}, {2, 1, QStringLiteral("2026-02-15")}});
    // Card CRD 1 holds three units: 74500.5 + 125000 + 125000 = 324500.5, which is the
    // "324,500.50" total the purchase report shows. PDID 3 has Qty 0, the sold unit that the stock
    // value report must skip. Card CRD 2 holds only the YTX 125G at 185000.
    insert(cnn, QStringLiteral("Purchase"),
           QStringLiteral("SNO, PID, PDID, PName, Cost, Qty, Sale, GDID, ModelNo, ChassisNo, engineNo, CRD, Net"),
           {{1, 30, 1, QStringLiteral("CJ 70 Dream"), 74500.5, 1, 82000, 1, QStringLiteral("2026"),
             QStringLiteral("CH-1001"), QStringLiteral("EN-5001"), 1, 74500.5},
            {2, 10, 2, QStringLiteral("CK 125 Special"), 125000, 1, 138000, 1, QStringLiteral("2026"),
             QStringLiteral("CH-1002"), QStringLiteral("EN-5002"), 1, 125000},
            {3, 10, 3, QStringLiteral("CK 125 Special"), 125000, 0, 138000, 1, QStringLiteral("2026"),
             QStringLiteral("CH-1003"), QStringLiteral("EN-5003"), 1, 125000},
            {1, 20, 4, QStringLiteral("YTX 125G"), 185000, 1, 199000, 1, QStringLiteral("2026"),
             QStringLiteral("CH-2001"), QStringLiteral("EN-6001"), 2, 185000}});
    // Supplier, dealer and customer each get one party with a balance and one at 0. The
    // outstanding report sums 12000 + 150000 + 25000.5 = 187000.5, printed rounded as "187,001",
    // and counts 3 parties.
    insert(cnn, QStringLiteral("Supplier"), QStringLiteral("SID, Name, Address, Contact, Balance"),
           {{1, QStringLiteral("Khan Traders"), QStringLiteral("Circular Road, Lahore"), QStringLiteral("0300-1111111"),
             150000.0},
            {2, QStringLiteral("Settled Supplies"), QStringLiteral("Multan"), QStringLiteral("0300-2222222"), 0.0}});
    insert(cnn, QStringLiteral("Dealer"), QStringLiteral("DID, Name, Address, Contact, Balance"),
           {{1, QStringLiteral("City Autos"), QStringLiteral("Multan Road"), QStringLiteral("0301-3333333"), 25000.5},
            {2, QStringLiteral("Quiet Dealer"), QStringLiteral("Sialkot"), QStringLiteral("0301-4444444"), 0.0}});
    insert(cnn, QStringLiteral("Customer"), QStringLiteral("CID, Name, FName, Address, Contact, Typ, Balance"),
           {{1, QStringLiteral("Ali Raza"), QStringLiteral("Raza Ahmed"), QStringLiteral("House 4, Street 9, Township"),
             QStringLiteral("0302-5555555"), QStringLiteral("Lease"), 12000.0},
            {2, QStringLiteral("Bilal Aslam"), QStringLiteral("Aslam Khan"), QStringLiteral("Model Town"),
             QStringLiteral("0302-6666666"), QStringLiteral("Cash"), 0.0}});
    insert(cnn, QStringLiteral("Guarantor"), QStringLiteral("GID, Name, Address, Contact, Occupation"),
           {{1, QStringLiteral("Usman Ghani"), QStringLiteral("Johar Town"), QStringLiteral("0303-7777777"),
             QStringLiteral("Teacher")}});
    insert(cnn, QStringLiteral("Godown"), QStringLiteral("GDID, GDName, Place, Remarks"),
           {{1, QStringLiteral("Main Store"), QStringLiteral("Lahore"), QStringLiteral("Ground floor")}});
    insert(cnn, QStringLiteral("Bank"), QStringLiteral("BID, BName, Accno, Contact"),
           {{1, QStringLiteral("Hamar Bank, Gulberg Branch"), QStringLiteral("0042-7900-1234-03"),
             QStringLiteral("042-3575 1122")},
            {2, QStringLiteral("Alvent Bank, Mall Road"), QStringLiteral("0010-0456-7788-01"),
             QStringLiteral("042-3631 4455")}});
    // The ledger runs from a bill of 324500.5 (balance 324500.5) to a cash debit of 174500.5,
    // leaving the closing balance of 150000.0 that matches Supplier 1's Balance.
    insert(cnn, QStringLiteral("SuppAcc"),
           QStringLiteral("EntryNo, SNO, SID, CRD, dat, Detail, BillTot, Credit, debit, Balance"),
           {{0, 1, 1, 1, QStringLiteral("2026-02-01"), QStringLiteral("Purchase card 1"), 324500.5, 324500.5, 0.0,
             324500.5},
            {1, 2, 1, 0, QStringLiteral("2026-02-10"), QStringLiteral("Paid in cash"), 0.0, 0.0, 174500.5,
             150000.0}});
}

// Tests that read a PDF's text call this after writing and checking the file, and skip only the
// text checks when pdftotext is not on the PATH.
bool havePdfText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QString pdfText(const QString &path)
{
    // Runs of blanks collapse: the extraction does not keep double spaces.
    return testing_support::pdfText(path, true).simplified();
}

} // namespace

// Each test function starts with a fresh seeded database and message recorder from init(), and
// cleanup() closes every preview window. The result is that findPreview never returns a window
// left over from an earlier test.
class TestReportShow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void menuReportsPrintToPdf_data();
    void menuReportsPrintToPdf();
    void marketOutstandingListsPartiesWithABalance();
    void refusedPrintLeavesThePreviewAsItWas_data();
    void refusedPrintLeavesThePreviewAsItWas();
    void captionsOfOneOpeningDoNotLeakIntoTheNext();
    void businessHeaderFromInfo();
    void showingAgainReplacesTheOnePreview();
    void failedPdfSaveIsReportedAndKeepsTheOldFile();
    void everyLayoutPrintsFromFixture_data();
    void everyLayoutPrintsFromFixture();
    void previewOpensAtPageWidth();
    void rightToLeftLayoutKeepsAValuesOrder();
    void longReportPagesAfterPageOneShows();

private:
    // Rebuilt for every test in init() and dropped in cleanup(), after the previews are deleted.
    std::unique_ptr<testing_support::TempEnvironment> m_env;
    // Collects every message box the code under test raises; tests assert on its count, icon,
    // title and text.
    std::unique_ptr<core::ScopedMessageRecorder> m_messages;
    // A single output folder that lives as long as the test object, so PDFs written by one test
    // remain there for the later ones.
    QTemporaryDir m_out;
};

// Runs once before all tests, so that WindowRegistry::runAction can find the report actions by
// name.
void TestReportShow::initTestCase()
{
    registerReportActions();
}

void TestReportShow::init()
{
    // Seeding happens after startUp, on the environment's connection, so every test sees the same
    // dealership data.
    m_env = std::make_unique<testing_support::TempEnvironment>();
    m_env->startUp();
    seedDealership(m_env->cnn());
    m_messages = std::make_unique<core::ScopedMessageRecorder>();
}

// Deleting by each layout's name removes any preview a test opened; for layouts that were never
// shown, findPreview's result is deleted, and deleting a null pointer does nothing.
void TestReportShow::cleanup()
{
    for (const Layout &layout : allLayouts())
        delete findPreview(layout.name);
    // showingAgainReplacesTheOnePreview installs a host callback that captures a local list by
    // reference. Clearing the host keeps later tests from calling into that finished test's stack.
    setPreviewHost({});
    m_messages.reset();
    m_env.reset();
}

void TestReportShow::failedPdfSaveIsReportedAndKeepsTheOldFile()
{
    // The menu action opens the stock preview. Messages are then cleared so that only those raised
    // by the saves below are counted.
    QVERIFY(core::ui::WindowRegistry::instance().runAction(QStringLiteral("rptStock")));
    ReportPreview *preview = findPreview(QStringLiteral("rptStock"));
    QVERIFY(preview);
    m_messages->clear();

    // A folder that does not exist: the failure is said, not reported as a save.
    QVERIFY(!preview->saveAsPdf(m_out.filePath(QStringLiteral("missing/stock.pdf"))));
    // One critical message box per failed save, and saveAsPdf returns false.
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->last().icon(), int(core::vbCritical));
    QVERIFY2(m_messages->last().text.contains(QLatin1String("cannot be written")), qPrintable(m_messages->last().text));

    // A file that cannot be replaced (a folder stands in its place) stays as it was.
    const QString blocked = m_out.filePath(QStringLiteral("blocked.pdf"));
    // A directory named blocked.pdf sits where the file would go, so the save cannot write it. The
    // check afterwards shows the directory was neither removed nor replaced.
    QVERIFY(QDir().mkpath(blocked));
    m_messages->clear();
    QVERIFY(!preview->saveAsPdf(blocked));
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QVERIFY(QFileInfo(blocked).isDir());

    // And a good save still works afterwards.
    QVERIFY(preview->saveAsPdf(m_out.filePath(QStringLiteral("stock.pdf"))));
    QVERIFY(QFileInfo(m_out.filePath(QStringLiteral("stock.pdf"))).size() > 0);
    VERIFY_SOUND_PDF(m_out.filePath(QStringLiteral("stock.pdf")));
}

// Each row of rowsInOrder is a regular expression searched in the extracted PDF text, and the rows
// must appear in the listed order. count is the figure expected after the letter-spaced TOTAL
// caption.
void TestReportShow::menuReportsPrintToPdf_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("rowsInOrder");
    QTest::addColumn<QString>("count");
    QTest::newRow("stockItemsInDisplayOrder")
        << "rptStock" << "STOCK REPORT"
        << QStringList{QStringLiteral("CJ 70 Dream"), QStringLiteral("CK 125 Special"), QStringLiteral("YTX 125G")}
        << "3";
    // The sold unit (quantity 0) is left out; cost "0" and total "0.00".
    QTest::newRow("stockAmountOfUnitsInStock")
        << "rptStockAmt" << "STOCK VALUE  REPORT"
        << QStringList{QStringLiteral("30\\s+CJ 70 Dream\\s+Harlo Arlin\\s+70 CC\\s+74501\\s+1\\s+74500\\.50"),
                       QStringLiteral("10\\s+CK 125 Special\\s+Harlo Arlin\\s+125 CC\\s+125000\\s+1\\s+125000\\.00"),
                       QStringLiteral("20\\s+YTX 125G\\s+Yarvex Motors\\s+125 CC\\s+185000\\s+1\\s+185000\\.00")}
        << "3";
}

// Both menu actions are run through the window registry as the menu would run them, then saved as
// PDF. The PDF must carry the four header lines from Info, the report title, the rows in order,
// the total count and a single page.
void TestReportShow::menuReportsPrintToPdf()
{
    QFETCH(QString, action);
    QFETCH(QString, title);
    QFETCH(QStringList, rowsInOrder);
    QFETCH(QString, count);

    QVERIFY(core::ui::WindowRegistry::instance().runAction(action));
    QVERIFY2(m_messages->messages.empty(), m_messages->messages.empty() ? "" : qPrintable(m_messages->last().text));
    ReportPreview *preview = findPreview(action);
    QVERIFY(preview);
    // Both stock actions are expected to give their window the same "Stock Report" title.
    QCOMPARE(preview->windowTitle(), QStringLiteral("Stock Report"));

    const QString path = m_out.filePath(action + QStringLiteral(".pdf"));
    QVERIFY(preview->saveAsPdf(path));
    VERIFY_SOUND_PDF(path);
    // The skip comes after the PDF has been written and checked, so without pdftotext the save is
    // still tested.
    if (!havePdfText())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF's text is not read");
    const QString text = pdfText(path);
    for (const char *header : {"Moon Motors", "Plot 12, Main Boulevard", "Gulberg III, Lahore", "Tel: 042-3577 1234"})
        QVERIFY2(text.contains(QLatin1String(header)), header);
    // The title is simplified because pdfText collapses blanks; "STOCK VALUE  REPORT" with two
    // spaces then matches "STOCK VALUE REPORT".
    QVERIFY2(text.contains(title.simplified()), qPrintable(text));
    // Each pattern is searched from just after the previous match's start, and its start must lie
    // beyond it. If CJ 70 Dream matches at position p, CK 125 Special is looked for from p + 1
    // onward, so a swapped order fails.
    qsizetype last = -1;
    for (const QString &row : rowsInOrder) {
        const QRegularExpressionMatch m = QRegularExpression(row).match(text, last + 1);
        QVERIFY2(m.hasMatch(), qPrintable(row + QStringLiteral("\n") + text));
        QVERIFY(m.capturedStart() > last);
        last = m.capturedStart();
    }
    // " ?" between the letters accepts TOTAL printed with or without single spaces between its
    // letters. \b after the count keeps "3" from matching the start of a longer number such as
    // "30".
    QVERIFY2(QRegularExpression(QStringLiteral("T ?O ?T ?A ?L ?: %1\\b").arg(count)).match(text).hasMatch(),
             qPrintable(text));
    QVERIFY(text.contains(QLatin1String("Page: 1 /1")));
}

// Only the three parties with a nonzero balance are listed, in the order customer, supplier,
// dealer. Balances are rounded to whole numbers with thousands separators, so 25000.5 becomes
// "25,001". Function1 counts the parties (3), and Function2 sums the balances: 187000.5 becomes
// "187,001".
void TestReportShow::marketOutstandingListsPartiesWithABalance()
{
    QVERIFY(core::ui::WindowRegistry::instance().runAction(QStringLiteral("rptMarketBal")));
    const ReportPreview *preview = findPreview(QStringLiteral("rptMarketBal"));
    QVERIFY(preview);
    const RenderedReport &pages = *preview->report();
    QCOMPARE(pages.textsOf(0, QStringLiteral("Text2")),
             (QStringList{QStringLiteral("Ali Raza"), QStringLiteral("Khan Traders"), QStringLiteral("City Autos")}));
    QCOMPARE(pages.textsOf(0, QStringLiteral("Text3")),
             (QStringList{QStringLiteral("Customer"), QStringLiteral("Supplier"), QStringLiteral("Dealer")}));
    QCOMPARE(pages.textsOf(0, QStringLiteral("Text5")),
             (QStringList{QStringLiteral("12,000"), QStringLiteral("150,000"), QStringLiteral("25,001")}));
    QCOMPARE(pages.textsOf(0, QStringLiteral("Function1")), QStringList{QStringLiteral("3")});
    QCOMPARE(pages.textsOf(0, QStringLiteral("Function2")), QStringList{QStringLiteral("187,001")});
}

// Three ways a print is refused: a query with fewer columns than the stock layout prints, a query
// that fails, and a caption aimed at a label the layout lacks. reason is a substring that the
// error text must contain, ignoring case.
void TestReportShow::refusedPrintLeavesThePreviewAsItWas_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("label"); // a caption the opener sets
    QTest::addColumn<QString>("reason");
    QTest::newRow("tooFewColumns") << "select PID, PName from product" << "" << "prints 7 columns";
    QTest::newRow("queryFails") << "select PID from NoSuchTable" << "" << "NoSuchTable";
    QTest::newRow("unknownLabel") << stockItemsSql() << "Label99" << "Label99";
}

// A good stock report is shown first. A refused ShowReport must then raise one critical message
// titled like the window and leave the same window, the same RenderedReport object and the same
// page texts, still visible.
void TestReportShow::refusedPrintLeavesThePreviewAsItWas()
{
    QFETCH(QString, sql);
    QFETCH(QString, label);
    QFETCH(QString, reason);

    QVERIFY(ShowReport(QStringLiteral("rptStock"), stockItemsSql(), true));
    ReportPreview *preview = findPreview(QStringLiteral("rptStock"));
    QVERIFY(preview);
    const RenderedReport *before = preview->report();
    const QStringList textsBefore = before->pageTexts(0);

    ReportSettings settings;
    // An empty label sets no caption, so only the SQL makes the print fail.
    if (!label.isEmpty())
        settings.setCaption(QStringLiteral("Section4"), label, QStringLiteral("x"));
    QVERIFY(!ShowReport(QStringLiteral("rptStock"), sql, true, settings));

    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->last().icon(), int(core::vbCritical));
    QCOMPARE(m_messages->last().title, QStringLiteral("Stock Report"));
    QVERIFY2(m_messages->last().text.contains(reason, Qt::CaseInsensitive), qPrintable(m_messages->last().text));
    QCOMPARE(findPreview(QStringLiteral("rptStock")), preview);
    // A pointer comparison: the old rendering object is kept, not replaced by an equal copy.
    QCOMPARE(preview->report(), before);
    QCOMPARE(preview->report()->pageTexts(0), textsBefore);
    QVERIFY(preview->isVisible());
}

// The first opening sets three captions on the purchase card, with section and label names written
// in other letter cases ("section4", "LABEL7") than the names textsOf reads back. The second
// opening passes no settings, and each label must show its design caption again instead of the
// first opening's text.
void TestReportShow::captionsOfOneOpeningDoNotLeakIntoTheNext()
{
    const QString card = QStringLiteral("select SNO,pid,pName,Cost,qty,Net from Purchase where CRD=? order by sno");
    ReportSettings first;
    first.setCaption(QStringLiteral("section4"), QStringLiteral("LABEL7"), QStringLiteral("1 / Khan Traders"));
    first.setCaption(QStringLiteral("Section4"), QStringLiteral("Label14"), QStringLiteral("1"));
    first.setCaption(QStringLiteral("Section4"), QStringLiteral("Label15"), QStringLiteral("01-Feb-2026"));
    // The parameter 1 binds CRD=1: three purchase rows totalling 324,500.50.
    QVERIFY(ShowReport(QStringLiteral("rptPurch"), card, true, first, {1}));
    const ReportPreview *preview = findPreview(QStringLiteral("rptPurch"));
    QCOMPARE(preview->report()->textsOf(0, QStringLiteral("Label7")), QStringList{QStringLiteral("1 / Khan Traders")});
    QCOMPARE(preview->report()->textsOf(0, QStringLiteral("Function1")), QStringList{QStringLiteral("324,500.50")});

    // Card CRD 2 has one row, the YTX 125G at 185000, so the total drops to 185,000.00 in the same
    // reused window.
    QVERIFY(ShowReport(QStringLiteral("rptPurch"), card, true, {}, {2}));
    QCOMPARE(findPreview(QStringLiteral("rptPurch")), preview);
    const RenderedReport &second = *preview->report();
    QCOMPARE(second.textsOf(0, QStringLiteral("Label7")), QStringList{QStringLiteral("Label7")});
    QCOMPARE(second.textsOf(0, QStringLiteral("Label14")), QStringList{QStringLiteral("Label14")});
    QCOMPARE(second.textsOf(0, QStringLiteral("Text3")), QStringList{QStringLiteral("YTX 125G")});
    QCOMPARE(second.textsOf(0, QStringLiteral("Function1")), QStringList{QStringLiteral("185,000.00")});
}

// The header labels map to the Info rows: Lbcomp to row 1, Lbadd1 to row 2, Lbadd2 to row 3 and
// LbTel to row 4. A null value and a missing row both leave their label with no text.
void TestReportShow::businessHeaderFromInfo()
{
    Connection &cnn = m_env->cnn();
    cnn.execute(QStringLiteral("update Info set Valu = null where nbr = 2"));
    cnn.execute(QStringLiteral("delete from Info where nbr = 3"));
    const QString sql = QStringLiteral("select GDID, GDName, Place, Remarks from Godown");

    QVERIFY(ShowReport(QStringLiteral("rptGodown"), sql, true));
    const RenderedReport *pages = findPreview(QStringLiteral("rptGodown"))->report();
    QCOMPARE(pages->textsOf(0, QStringLiteral("Lbcomp")), QStringList{QStringLiteral("Moon Motors")});
    QVERIFY(pages->textsOf(0, QStringLiteral("Lbadd1")).isEmpty()); // Null prints empty
    QVERIFY(pages->textsOf(0, QStringLiteral("Lbadd2")).isEmpty()); // a missing row too, not "0"
    QCOMPARE(pages->textsOf(0, QStringLiteral("LbTel")), QStringList{QStringLiteral("Tel: 042-3577 1234")});

    // Without the header the labels keep their design captions.
    QVERIFY(ShowReport(QStringLiteral("rptGodown"), sql, false));
    pages = findPreview(QStringLiteral("rptGodown"))->report();
    QCOMPARE(pages->textsOf(0, QStringLiteral("Lbadd1")), QStringList{QStringLiteral("Label12")});
    QVERIFY(m_messages->messages.empty());
}

// The host callback is called with each preview widget that needs placing. Two openings of rptCust
// must call it once, and the later opening's data must show in that same window.
void TestReportShow::showingAgainReplacesTheOnePreview()
{
    QList<QWidget *> hosted;
    setPreviewHost([&](QWidget *w) {
        hosted << w;
        w->show();
    });
    const QString list = QStringLiteral("select CID, Name, Address, Contact, Balance, Typ from Customer where CID = ?");
    QVERIFY(ShowReport(QStringLiteral("rptCust"), list, true, {}, {1}));
    QVERIFY(ShowReport(QStringLiteral("rptCust"), list, true, {}, {2}));
    QCOMPARE(hosted.size(), 1); // placed once, then reused
    // The name is looked up in upper case here, while the window's object name is "rptCust"; the
    // test expects the lookup to find it anyway.
    ReportPreview *preview = findPreview(QStringLiteral("RPTCUST"));
    QCOMPARE(hosted.first(), preview);
    QCOMPARE(preview->report()->textsOf(0, QStringLiteral("Text2")), QStringList{QStringLiteral("Bilal Aslam")});
    int open = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        open += qobject_cast<ReportPreview *>(w) && w->objectName() == QLatin1String("rptCust");
    QCOMPARE(open, 1);

    // Paging through a longer list.
    Connection &cnn = m_env->cnn();
    // Adds 128 customers, for 130 in all. With 49 rows on page 1 and 56 on each page after it, 49
    // + 56 = 105 < 130 ≤ 161, which gives the 3 pages checked below.
    for (int cid = 3; cid <= 130; ++cid)
        cnn.execute(QStringLiteral("insert into Customer (CID, Name, Balance) values (?, ?, 1)"),
                    {cid, QStringLiteral("Customer %1").arg(cid)});
    QVERIFY(ShowReport(QStringLiteral("rptCust"),
                       QStringLiteral("select CID, Name, Address, Contact, Balance, Typ from Customer order by CID"),
                       true));
    QCOMPARE(preview->pageCount(), 3);
    QCOMPARE(preview->currentPage(), 0);
    // currentPage counts from 0, while the label counts from 1: after Next the page is 1 and the
    // label reads "Page 2 of 3".
    preview->findChild<QToolButton *>(QStringLiteral("cmdNext"))->click();
    QCOMPARE(preview->currentPage(), 1);
    QCOMPARE(preview->findChild<QLabel *>(QStringLiteral("lblPage"))->text(), QStringLiteral("Page 2 of 3"));
    preview->findChild<QToolButton *>(QStringLiteral("cmdLast"))->click();
    QCOMPARE(preview->currentPage(), 2);
    QVERIFY(!preview->findChild<QToolButton *>(QStringLiteral("cmdNext"))->isEnabled());
}

// One row per layout, each printed from the fixture data. captions holds label=text pairs, and
// expected holds substrings that the PDF text must contain after blanks are collapsed.
void TestReportShow::everyLayoutPrintsFromFixture_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QStringList>("captions"); // label=text pairs in Section4 and Section5
    QTest::addColumn<QStringList>("expected");

    const QStringList none;
    QTest::newRow("rptCust") << "rptCust"
                             << "select CID, Name, Address, Contact, Balance, Typ from Customer order by CID"
                             << QVariantList{} << none
                             << QStringList{"CUSTOMER LIST", "Ali Raza", "12,000", "Lease"};
    QTest::newRow("rptGuarantor") << "rptGuarantor"
                                  << "select GID, Name, Address, Contact, Occupation from Guarantor order by GID"
                                  << QVariantList{} << none << QStringList{"Guarantor  LIST", "Usman Ghani", "Teacher"};
    QTest::newRow("rptCompany") << "rptCompany"
                                << "select CMPID, CmpName, Address, Contact, SHtName from Company order by CMPID"
                                << QVariantList{} << none << QStringList{"COMPANIES  LIST", "Yarvex Motors", "YMH"};
    QTest::newRow("rptSupp") << "rptSupp" << "select SID, Name, Address, Contact, Balance from Supplier order by SID"
                             << QVariantList{} << none << QStringList{"SUPPLIERS  LIST", "Khan Traders", "150,000"};
    QTest::newRow("rptDealer") << "rptDealer"
                               << "select DID, Name, Address, Contact, Balance from Dealer order by DID"
                               << QVariantList{} << none << QStringList{"DEALERS LIST", "City Autos", "25,001"};
    QTest::newRow("rptGodown") << "rptGodown" << "select GDID, GDName, Place, Remarks from Godown order by GDID"
                               << QVariantList{} << none << QStringList{"GODOWN REPORT", "Main Store", "Ground floor"};
    QTest::newRow("rptBank") << "rptBank" << "select BID, BName, Accno, Contact from Bank order by BID"
                             << QVariantList{} << none
                             << QStringList{"BANK LIST", "Alvent Bank, Mall Road", "0042-7900-1234-03"};
    // The total is the same 187000.5 balance sum shown rounded by
    // marketOutstandingListsPartiesWithABalance.
    QTest::newRow("rptMarketBal") << "rptMarketBal" << marketOutstandingSql() << QVariantList{} << none
                                  << QStringList{"MARKET OUTSTANDING", "City Autos", "187,001"};
    QTest::newRow("rptStock") << "rptStock" << stockItemsSql() << QVariantList{} << none
                              << QStringList{"STOCK REPORT", "Best seller", "Harlo Arlin"};
    QTest::newRow("rptStockAmt") << "rptStockAmt" << stockAmountSql() << QVariantList{} << none
                                 << QStringList{"STOCK VALUE  REPORT", "185000.00"};
    // CRD 1's three rows: "74500.50" is one line's Net, and "324,500.50" is the card's total.
    QTest::newRow("rptPurch") << "rptPurch"
                              << "select SNO,pid,pName,Cost,qty,Net from Purchase where CRD=? order by sno"
                              << QVariantList{1}
                              << QStringList{"Label7=1 / Khan Traders", "Label14=1", "Label15=01-Feb-2026"}
                              << QStringList{"PURCHASE REPORT", "1 / Khan Traders", "74500.50", "324,500.50"};
    // The ledger's two rows print the date as "01-Feb-26", and the bill and debit amounts rounded
    // to whole numbers (324500.5 becomes "324,501", 174500.5 becomes "174,501").
    QTest::newRow("rptSuppAcc") << "rptSuppAcc"
                                << "SELECT Dat,SNO,Detail,Billtot,Credit,Debit,Balance from suppacc where SID=? "
                                   "order by SNO"
                                << QVariantList{1}
                                << QStringList{"Label11=1 / Khan Traders", "Label15=Circular Road, Lahore",
                                               "Label6=Opening Bal =  0.00", "Label7=Closing Balance = 150000.00"}
                                << QStringList{"SUPPLIER ACCOUNT", "01-Feb-26", "324,501", "174,501",
                                               "Closing Balance = 150000.00"};
}

// Every layout must open without a message, fit on one page and save a PDF that carries the
// business name and each expected string.
void TestReportShow::everyLayoutPrintsFromFixture()
{
    QFETCH(QString, layout);
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, expected);

    ReportSettings settings;
    for (const QString &pair : captions) {
        // The label is the text before the first '='. section(u'=', 1) keeps everything after it,
        // extra '=' included, so "Label6=Opening Bal =  0.00" sets Label6 to "Opening Bal =
        // 0.00".
        const QString label = pair.section(u'=', 0, 0);
        // The supplier account's Label7, the closing balance, is placed in Section5; every other
        // caption goes to Section4.
        settings.setCaption(label == QLatin1String("Label7") && layout == QLatin1String("rptSuppAcc")
                                ? QStringLiteral("Section5")
                                : QStringLiteral("Section4"),
                            label, pair.section(u'=', 1));
    }
    QVERIFY(ShowReport(layout, sql, true, settings, params));
    QVERIFY(m_messages->messages.empty());
    ReportPreview *preview = findPreview(layout);
    QCOMPARE(preview->pageCount(), 1);
    testing_support::keepPrintout(layout.toLatin1().constData());

    // LEASE_REPORT_SAMPLES names a folder that keeps the PDFs (for pictures of the layouts).
    const QString folder = qEnvironmentVariable("LEASE_REPORT_SAMPLES", m_out.path());
    const QString path = QDir(folder).filePath(layout + QStringLiteral(".pdf"));
    QVERIFY(preview->saveAsPdf(path));
    VERIFY_SOUND_PDF(path);
    if (!havePdfText())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF's text is not read");
    const QString text = pdfText(path);
    QVERIFY2(text.contains(QLatin1String("Moon Motors")), qPrintable(text));
    for (const QString &e : expected)
        QVERIFY2(text.contains(e.simplified()), qPrintable(e + QStringLiteral(" missing in\n") + text));
}

void TestReportShow::rightToLeftLayoutKeepsAValuesOrder()
{
    // The general sale invoice: Urdu captions, right-to-left labels. The
    // business's name and address go into two of those labels, the buyer's
    // address into a value box.
    ReportSettings settings;
    // These captions are typed left to right with digits at an end. The checks below require the
    // printed text to keep their words in the typed order.
    settings.setCaption(QStringLiteral("Section4"), QStringLiteral("Label10"), QStringLiteral("Bilal Motors 2"));
    settings.setCaption(QStringLiteral("Section4"), QStringLiteral("Label11"), QStringLiteral("1 Mall Road"));
    settings.setCaption(QStringLiteral("Section4"), QStringLiteral("Label12"), QStringLiteral("Tel 042-1234567"));
    // A one-row literal query stands in for the invoice data; the header flag is false because the
    // business lines come from the captions above.
    const QString sql = QStringLiteral(
        "select 7 as Invno, '2026-04-03' as Dat, 'Asif 2nd' as Name, 'Ali Ahmad' as FName, "
        "'12 Circular Road, Lahore' as Address, '35202-1234567-1' as CNIC, 'EN104' as EngineNo, "
        "'CH104' as ChassisNo, '2026' as ModelNo, 'Red' as Color, 'CJ 70' as Pname, 95000 as Net, 95000 as Net, "
        "'Harlo' as Company");
    QVERIFY(ShowReport(QStringLiteral("rptInv1"), sql, false, settings));
    QVERIFY2(m_messages->messages.empty(), m_messages->messages.empty() ? "" : qPrintable(m_messages->last().text));
    ReportPreview *preview = findPreview(QStringLiteral("rptInv1"));
    QVERIFY(preview);
    const QString path = m_out.filePath(QStringLiteral("rptInv1.pdf"));
    QVERIFY(preview->saveAsPdf(path));
    VERIFY_SOUND_PDF(path);
    if (!havePdfText())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF's text is not read");
    const QString text = pdfText(path);
    // The date '2026-04-03' must print as "03-Apr-2026".
    for (const char *typed : {"Bilal Motors 2", "1 Mall Road", "12 Circular Road, Lahore", "Asif 2nd", "03-Apr-2026"})
        QVERIFY2(text.contains(QLatin1String(typed)), qPrintable(QLatin1String(typed) + QStringLiteral(" in\n") + text));
    // These are the typed captions with their number moved to the other end; they must not appear
    // in the text.
    for (const char *reordered : {"2 Bilal Motors", "Mall Road 1"})
        QVERIFY2(!text.contains(QLatin1String(reordered)), reordered);
}

// The preview opens in page-width mode, which zoom() reports as 0.0 and the zoom box shows as
// "Page width". The page must fill the viewport's width within 2 pixels, with no horizontal scroll
// bar, and refit when the window is resized.
void TestReportShow::previewOpensAtPageWidth()
{
    QVERIFY(ShowReport(QStringLiteral("rptStock"), stockItemsSql(), true));
    ReportPreview *preview = findPreview(QStringLiteral("rptStock"));
    preview->resize(900, 700);
    QCOMPARE(preview->zoom(), 0.0);
    QCOMPARE(preview->findChild<QComboBox *>(QStringLiteral("cmbZoom"))->currentText(), QStringLiteral("Page width"));
    auto *scroll = preview->findChild<QScrollArea *>(QStringLiteral("scrPage"));
    // Lets the resize and layout events run, so the scroll bars and page size reflect the 900 by
    // 700 window before they are checked.
    QApplication::processEvents();
    // The page fills the width beside the vertical scroll bar: no horizontal one.
    QVERIFY(scroll->verticalScrollBar()->isVisible());
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    const int slack = scroll->viewport()->width() - scroll->widget()->width();
    QVERIFY2(slack >= 0 && slack <= 2, qPrintable(QString::number(slack)));

    // Narrower and wider windows refit.
    for (int width : {600, 1300}) {
        preview->resize(width, 700);
        QApplication::processEvents();
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        QVERIFY(scroll->viewport()->width() - scroll->widget()->width() <= 2);
    }
}

// A recursive query yields 6000 customer rows. The preview shows page 1 while later pages are
// still being laid out, and the page label ends in "..." until paging is done.
void TestReportShow::longReportPagesAfterPageOneShows()
{
    const QString sql =
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 6000) "
                       "select i, 'Customer ' || i, 'Street ' || i, '0300', 1.0 as Balance, 'Lease' from n");
    QVERIFY(ShowReport(QStringLiteral("rptCust"), sql, true));
    ReportPreview *preview = findPreview(QStringLiteral("rptCust"));
    auto *label = preview->findChild<QLabel *>(QStringLiteral("lblPage"));
    QVERIFY(preview->isPaging());
    QVERIFY(preview->pageCount() >= 1);
    QVERIFY2(label->text().endsWith(QLatin1String("...")), qPrintable(label->text()));
    QCOMPARE(preview->report()->textsOf(0, QStringLiteral("Text2")).first(), QStringLiteral("Customer 1"));

    // Saving finishes the paging first; the page count is then on every page.
    const QString path = m_out.filePath(QStringLiteral("customers.pdf"));
    // Saving finishes the paging first. 6000 rows need 108 pages, because 49 + 56 × 106 = 5985
    // falls short of 6000, while 49 + 56 × 107 = 6041 covers it.
    QVERIFY(preview->saveAsPdf(path));
    VERIFY_SOUND_PDF(path);
    QVERIFY(!preview->isPaging());
    const int pages = preview->pageCount();
    QCOMPARE(pages, 108); // 49 rows on page 1, 56 on each after it
    QCOMPARE(label->text(), QStringLiteral("Page 1 of 108"));
    // The last page's footer carries the final count, which is known only once paging has
    // finished.
    QCOMPARE(preview->report()->textsOf(pages - 1, QStringLiteral("Label3")),
             QStringList{QStringLiteral("Page #:  108 of 108")});

    // Left alone, a report pages itself to the end between the window's events.
    QVERIFY(ShowReport(QStringLiteral("rptCust"), sql, true));
    QVERIFY(preview->isPaging());
    QTRY_VERIFY_WITH_TIMEOUT(!preview->isPaging(), 20000);
    QCOMPARE(preview->pageCount(), 108);
}

// Creates the application object the widgets need and runs each private slot in declared order,
// with init and cleanup around every one.
QTEST_MAIN(TestReportShow)
#include "test_report_show.moc"
