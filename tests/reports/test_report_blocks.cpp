// Reports read a block of rows at a time as their pages need them: the same
// pages as a report read whole, page 1 before the rest is read, no statement
// left open between blocks, every page in a PDF saved while paging, pages
// kept compact past the first few, and a closed preview gives back what it took.
// A footer's totals computed late: not before page 1, once, waiting for a
// busy connection, and a failure of theirs shown as a failing read is.

#include "ReportFiles.h"
#include "TestSupport.h"
#include "accounts/CashBook.h"
#include "core/Conventions.h"
#include "core/ui/MessageService.h"
#include "reports/PurchaseReport.h"
#include "reports/ReportSection.h"
#include "reports/engine/Renderer.h"
#include "reports/layouts/Catalogue.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"

#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <QtTest>

#include <malloc.h>

using namespace reports;
using core::db::Connection;

namespace {

// `count` customers; with `sameNames` every fifth has no name and the others
// share a few names, so that the order by name needs the code to be unique.
void addCustomers(Connection &cnn, int count, bool sameNames)
{
    // With sameNames every fifth customer has a Null name and the rest share "Customer 0" to
    // "Customer 6" (i % 7); otherwise each name is unique. The parameters are the count and
    // sameNames twice, once per placeholder.
    cnn.execute(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                               "insert into Customer (CID, Name, Address, Contact, Balance, Typ) "
                               "select i, case when ? and i % 5 = 0 then null when ? then 'Customer ' || (i % 7) "
                               "else 'Customer ' || i end, 'Street ' || i, '0300-' || i, i % 9 * 250.5, 'Lease' "
                               "from n"),
                {count, sameNames, sameNames});
}

// Cash entries and expenses on the same days, several of each per day.
void addCashMovements(Connection &cnn, int days)
{
    // Entries 1 to days × 4, each dated i / 4 days after 1 January 2024: three on the first day,
    // four on each later one, with SNO repeating every three entries.
    cnn.execute(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                               "insert into Cash (SNO, code, Details, dat, AmtIn, AMTOut, USR) "
                               "select 1 + i / 3, 1, 'Entry ' || i, date('2024-01-01', '+' || (i / 4) || ' days'), "
                               "i * 10.25, 0, 'Admin' from n"),
                {days * 4});
    // Three expenses a day, i / 3 days after the same start, so cash and expense rows share their
    // days.
    cnn.execute(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                               "insert into Expense (SNO, EDate, ExID, Detail, Amount) "
                               "select i, date('2024-01-01', '+' || (i / 3) || ' days'), 1, 'Spent ' || i, i * 3.5 "
                               "from n"),
                {days * 3});
}

// Units bought on a few days, many cards a day and several units a card,
// each card's lines stored out of their order; some cards without a date and
// some units whose card is not stored, so that the list's order (date, card)
// ties everywhere and its Null dates come first.
void addPurchases(Connection &cnn, int cards)
{
    cnn.execute(QStringLiteral("insert into Product (SNO, PID, PName, CMPID) values (1, 10, 'CJ 70', 1), "
                               "(2, 11, 'YTX 125', 1)"));
    // Cards whose number is a multiple of 17 are not stored and every 23rd card has no date; the
    // rest fall on 11 days (i × 7 % 11), not in card order.
    cnn.execute(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                               "insert into PurchM (CRD, SID, Dat) select i, 1, case when i % 23 = 0 then null "
                               "else date('2025-01-01', '+' || (i * 7 % 11) || ' days') end from n where i % 17 <> 0"),
                {cards});
    // Units 0 to cards × 3 - 1, three to a card (CRD 1 + i / 3), with SNO 2, 1, 2 in each card so
    // its lines are stored out of order; 40 cards make 120 units, 1500 make 4500.
    cnn.execute(QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < ?) "
                               "insert into Purchase (SNO, PID, PDID, PName, Qty, CRD, Net) "
                               "select 1 + (i % 3 <> 1), 10 + i % 2, 1000 + i, 'Unit ' || i, 1, 1 + i / 3, i * 12.5 from n"),
                {cards * 3 - 1});
}

// Leases, general sales and dealer invoices of several lines over a few
// days: sales of one day tie on the date, a dealer invoice's lines on their
// chassis and engine numbers (equal, or missing), stored out of order.
void addSales(Connection &cnn, int sales)
{
    cnn.execute(QStringLiteral("insert into Product (SNO, PID, PName, CMPID, CC) values (1, 10, 'CJ 70', 1, '70 CC')"));
    cnn.execute(QStringLiteral("insert into Customer (CID, Name, Address) values (1, 'Aslam', 'Lahore')"));
    cnn.execute(QStringLiteral("insert into Dealer (DID, Name, Address) values (3, 'City Motors', 'Karachi')"));
    // Sales fall on seven days, i × 5 % 7, not in their own order.
    const QString days = QStringLiteral("date('2025-03-01', '+' || (i * 5 % 7) || ' days')");
    cnn.execute(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                               "insert into Lease (LID, LName, Ldate, CID, PID, TAmount, Installment, Act) "
                               "select i, 'Lease ' || i, %1 || ' 10:00', 1, 10, i * 100.5, 1, 1 from n")
                    .arg(days),
                {sales});
    cnn.execute(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                               "insert into Invoice (InvnO, dat, Name, PID, PName, ChassisNo, engineNo, Net) "
                               "select i, %1, 'Buyer ' || i, 10, 'CJ 70', 'GC' || i, 'GE' || i, i * 7.25 from n")
                    .arg(days),
                {sales});
    // One dealer invoice per four sales.
    cnn.execute(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                               "insert into SaleM (InvnO, DID, Dat) select i, 3, %1 from n")
                    .arg(days),
                {sales / 4});
    // Lines count their SNO down from 4; every third has no chassis number and the others share
    // one per eight lines, every fifth has no engine number and the rest share "de"; (i × 7) %
    // (sales / 4) spreads them over the invoices.
    cnn.execute(QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < ?) "
                               "insert into SaleDetail (SNO, PID, PName, ChassisNo, engineNo, InvnO, Net) "
                               "select 4 - i % 4, 10, 'Line ' || i, case when i % 3 = 0 then null else 'DC' || (i / 8) end, "
                               "case when i % 5 = 0 then null else 'de' end, 1 + (i * 7) % ?, i * 1.5 from n"),
                {sales - 1, sales / 4});
}

QString customerSql(bool byName)
{
    // Ordering by name adds CID, so names that tie or are Null still give one order.
    return QStringLiteral("Select CID,Name,Address,Contact,Balance,Typ from Customer order by %1")
        .arg(byName ? QStringLiteral("Name, CID") : QStringLiteral("CID"));
}

QStringList allTexts(const RenderedReport &pages)
{
    QStringList out;
    for (int page = 0; page < pages.pageCount(); ++page)
        out << QStringLiteral("-- page %1").arg(page + 1) << pages.pageTexts(page);
    return out;
}

// The heap the program holds, freed memory given back first.
size_t heapInUse()
{
    // Free memory is handed back first so the count is not swayed by what the allocator keeps
    // cached.
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    // glibc's bytes in use from the heap plus those in mmapped blocks.
    return info.uordblks + info.hblkhd;
}

// The same settings, each late caption counting the times it is computed.
ReportSettings countingLateCaptions(const ReportSettings &settings, int &computed)
{
    ReportSettings out;
    for (const ReportSettings::Caption &c : settings.captions()) {
        // A plain caption is copied unchanged.
        if (!c.late.text) {
            out.setCaption(c.section, c.control, c.text);
            continue;
        }
        // The wrapper counts, then returns the original's text on the same connection; computed is
        // referred to, so it must outlive the settings.
        out.setLateCaption(c.section, c.control, *c.late.cnn, [text = c.late.text, &computed] {
            ++computed;
            return text();
        });
    }
    return out;
}

void closeAndDestroy(ReportPreview *preview)
{
    preview->closePreview();
    // closePreview is followed by delivering the deferred deletes, which destroys the preview
    // before the caller looks for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class TestReportBlocks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void blocksGiveTheSamePages_data();
    void blocksGiveTheSamePages();
    void pageOneComesBeforeTheRowsAreRead();
    void noStatementStaysOpenWhileThePreviewPages();
    void pdfOfAReportStillPagingHasEveryPage();
    void printOfAReportStillPagingHasEveryPage();
    void closedPreviewGivesBackWhatItTook_data();
    void closedPreviewGivesBackWhatItTook();
    void footerTotalsComeAfterPageOne_data();
    void footerTotalsComeAfterPageOne();
    void lateCaptionWaitsWhileTheConnectionIsBusy();
    void failingLateCaptionEndsThePagingWithItsMessage_data();
    void failingLateCaptionEndsThePagingWithItsMessage();

private:
    // Made afresh by init and dropped by cleanup, for each test function.
    std::unique_ptr<testing_support::TempEnvironment> m_env;
    // Records the message boxes raised, for the checks on messages.
    std::unique_ptr<core::ScopedMessageRecorder> m_messages;
    QTemporaryDir m_out;
};

void TestReportBlocks::init()
{
    m_env = std::make_unique<testing_support::TempEnvironment>();
    m_env->startUp();
    m_messages = std::make_unique<core::ScopedMessageRecorder>();
}

void TestReportBlocks::cleanup()
{
    // Any preview still open is deleted for every layout, and deferred deletes delivered, before
    // the recorder and the environment go.
    for (const Layout &layout : allLayouts())
        delete findPreview(layout.name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_messages.reset();
    m_env.reset();
}

void TestReportBlocks::blocksGiveTheSamePages_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("block");
    // Blocks that end inside a page, on a run of equal names, and on a day.
    QTest::newRow("customers by code") << "code" << 37;
    QTest::newRow("customers by name, alike and missing") << "name" << 11;
    QTest::newRow("cash book over two kinds of movement") << "cash" << 29;
    QTest::newRow("purchases by date and card, tied and undated") << "purchase" << 13;
    QTest::newRow("sales of three kinds, tied on a day and within an invoice") << "sale" << 17;
}

void TestReportBlocks::blocksGiveTheSamePages()
{
    QFETCH(QString, kind);
    QFETCH(int, block);
    Connection &cnn = m_env->cnn();
    std::optional<RenderedReport> whole, blocks;
    // The report read in blocks, kept whole until its reader is asked.
    std::optional<BoundReport> bound;
    // Points into the rows moved into bound below; it stays valid while bound holds them.
    KeyedRows *reader = nullptr;
    if (kind == QLatin1String("cash")) {
        addCashMovements(cnn, 200);
        const accounts::Period period{QDate(2024, 1, 1), QDate(2024, 12, 31)};
        const Layout &layout = *findLayout(QStringLiteral("rptCashTransaction"));
        // The whole read: the cash rows the report takes, all at once.
        whole = renderReport(bindReport(layout, accounts::cashReportRows(cnn, period), {}));
        const accounts::CashStatement statement = accounts::cashReportStatement(period);
        // The same statement read block rows at a time from the cash report's key.
        auto rows = std::make_unique<KeyedRows>(cnn, statement.sql, statement.params, accounts::cashReportKey(), block);
        reader = rows.get();
        bound.emplace(bindReport(layout, std::move(rows), {}));
        blocks = renderReport(*bound);
    } else if (kind == QLatin1String("purchase")) {
        addPurchases(cnn, 300);
        const PurchaseCriteria criteria;
        const Layout &layout = *findLayout(purchaseLayoutName(criteria));
        ReportSettings settings;
        // Both reads get the same header so the pages can differ only by their rows.
        SetReportHeader(cnn, settings);
        const BoundQuery list = purchaseListQuery(criteria);
        whole = renderReport(bindReport(layout, cnn.query(list.sql, list.params), settings));
        const BoundQuery report = purchaseReportQuery(criteria);
        auto rows = std::make_unique<KeyedRows>(cnn, report.sql, report.params, report.key, block);
        reader = rows.get();
        bound.emplace(bindReport(layout, std::move(rows), settings));
        blocks = renderReport(*bound);
    } else if (kind == QLatin1String("sale")) {
        addSales(cnn, 240);
        const Layout &layout = *findLayout(QStringLiteral("rptSaleDet"));
        ReportSettings settings;
        SetReportHeader(cnn, settings);
        // As the report read its rows before it was read in blocks.
        whole = renderReport(bindReport(
            layout,
            cnn.query(QStringLiteral("Select Dat,PName,CC,ModelNo,EngineNo,Name,Address,Sale from Totalsale "
                                     "ORDER BY Dat, sty, SaleNo, ChassisNo, EngineNo")),
            settings));
        const BoundQuery report = saleQueries(SaleCriteria{}).report;
        auto rows = std::make_unique<KeyedRows>(cnn, report.sql, report.params, report.key, block);
        reader = rows.get();
        bound.emplace(bindReport(layout, std::move(rows), settings));
        blocks = renderReport(*bound);
    } else {
        const bool byName = kind == QLatin1String("name");
        addCustomers(cnn, 700, byName);
        const Layout &layout = *findLayout(QStringLiteral("rptCust"));
        const QStringList key = byName ? QStringList{QStringLiteral("Name"), QStringLiteral("CID")}
                                       : QStringList{QStringLiteral("CID")};
        // Without settings or key, prepareReport reads the customers whole.
        whole = renderReport(prepareReport(cnn, layout, customerSql(byName), true));
        ReportSettings header;
        SetReportHeader(cnn, header);
        auto rows = std::make_unique<KeyedRows>(cnn, customerSql(byName), core::db::Params{}, key, block);
        reader = rows.get();
        bound.emplace(bindReport(layout, std::move(rows), header));
        blocks = renderReport(*bound);
    }
    QVERIFY(whole && blocks);
    // More than five pages and more than three blocks, so block edges fall inside and across
    // pages.
    QVERIFY2(whole->pageCount() > 5, qPrintable(QString::number(whole->pageCount())));
    QVERIFY2(reader->blocksRead() > 3, qPrintable(QString::number(reader->blocksRead())));
    QCOMPARE(blocks->pageCount(), whole->pageCount());
    // Every page's text, markers included, must match the whole read's.
    QCOMPARE(allTexts(*blocks), allTexts(*whole));
}

void TestReportBlocks::pageOneComesBeforeTheRowsAreRead()
{
    Connection &cnn = m_env->cnn();
    addCustomers(cnn, 6000, false);
    // First block 100 rows.
    auto rows = std::make_unique<KeyedRows>(cnn, customerSql(false), core::db::Params{}, QStringList{QStringLiteral("CID")},
                                            100);
    KeyedRows *reader = rows.get();
    ReportPager pager(std::make_shared<const BoundReport>(
        bindReport(*findLayout(QStringLiteral("rptCust")), std::move(rows), {})));
    // step(16) does a slice of work and returns false until the pages are all laid out.
    while (pager.readyPages() < 1)
        QVERIFY(!pager.step(16));
    // Page 1 holds 49 rows: one block, and the next begun.
    QVERIFY2(reader->blocksRead() <= 2, qPrintable(QString::number(reader->blocksRead())));
    // -1 while the row count is still unknown.
    QCOMPARE(pager.rowCount(), -1);
    QCOMPARE(pager.pages().textsOf(0, QStringLiteral("Text2")).first(), QStringLiteral("Customer 1"));
    pager.finish();
    // Blocks grow 100, 200, 400, 800, which is 1,500 rows; the other 4,500 take five blocks of
    // 1,000, nine blocks in all.
    QCOMPARE(reader->blocksRead(), 9); // 100, 200, 400, 800, then 1,000 rows at a time
    QCOMPARE(pager.rowCount(), 6000);
    // The count on the last page includes all 6,000 customers.
    QCOMPARE(pager.pages().textsOf(pager.pages().pageCount() - 1, QStringLiteral("Function1")),
             QStringList{QStringLiteral("6000")});
}

void TestReportBlocks::noStatementStaysOpenWhileThePreviewPages()
{
    addCustomers(m_env->cnn(), 6000, false);
    // Passing a key makes the preview read in blocks and page while it shows.
    QVERIFY(ShowReport(QStringLiteral("rptCust"), customerSql(false), true, {}, {}, {QStringLiteral("CID")}));
    ReportPreview *preview = findPreview(QStringLiteral("rptCust"));
    QVERIFY(preview);
    QVERIFY(preview->isPaging());
    QVERIFY(preview->pageCount() >= 1);

    // Another copy saves between the preview's slices without waiting.
    Connection other;
    // A second connection to the same database file.
    other.open(m_env->cnn().path());
    // With no busy wait, an insert meets any lock the preview still holds at once instead of
    // waiting for it.
    other.setBusyWait(0);
    for (int i = 0; i < 5 && preview->isPaging(); ++i) {
        QTest::qWait(30);
        other.execute(QStringLiteral("insert into Expense (EDate, ExID, Detail, Amount) values (?, 1, 'other', 1)"),
                      {QStringLiteral("2026-01-0%1").arg(i + 1)});
    }
    // An insert that failed would leave a message behind.
    QVERIFY(m_messages->messages.empty());
}

void TestReportBlocks::pdfOfAReportStillPagingHasEveryPage()
{
    addCustomers(m_env->cnn(), 6000, false);
    QVERIFY(ShowReport(QStringLiteral("rptCust"), customerSql(false), true, {}, {}, {QStringLiteral("CID")}));
    ReportPreview *preview = findPreview(QStringLiteral("rptCust"));
    auto *label = preview->findChild<QLabel *>(QStringLiteral("lblPage"));
    QVERIFY(preview->isPaging());
    // While paging, the page label ends in "..." since the page count is not yet known.
    QVERIFY2(label->text().endsWith(QLatin1String("...")), qPrintable(label->text()));

    const QString path = m_out.filePath(QStringLiteral("customers.pdf"));
    // Saving pages the rest first, so the PDF holds every page and paging has ended.
    QVERIFY(preview->saveAsPdf(path));
    VERIFY_SOUND_PDF(path);
    QVERIFY(!preview->isPaging());
    // 49 + 107 × 56 = 6,041 rows cover the 6,000 customers; 107 pages, 5,985 rows, do not.
    QCOMPARE(preview->pageCount(), 108); // 49 rows on page 1, 56 on each after it
    QCOMPARE(label->text(), QStringLiteral("Page 1 of 108"));

    // Pages past the first few are kept compact and read back whole.
    const RenderedReport &pages = *preview->report();
    QVERIFY(pages.pages.pagesStored() > 50);
    // Page index 100 starts after 49 + 99 × 56 = 5,593 rows, with customer 5,594.
    QCOMPARE(pages.textsOf(100, QStringLiteral("Text2")).first(), QStringLiteral("Customer %1").arg(49 + 99 * 56 + 1));
    QCOMPARE(pages.textsOf(107, QStringLiteral("Label3")), QStringList{QStringLiteral("Page #:  108 of 108")});

    const QString text = testing_support::pdfText(path);
    if (text.isNull())
        QSKIP("pdftotext is not installed");
    // pdftotext ends each page with a form feed, one per page.
    QCOMPARE(text.count(QLatin1Char('\f')), 108);
    QVERIFY(text.contains(QLatin1String("Customer 6000")));
    // Either the full page caption or just its count is accepted in the extracted text.
    QVERIFY(text.contains(QLatin1String("Page #:  57 of 108")) || text.contains(QLatin1String("57 of 108")));
}

void TestReportBlocks::printOfAReportStillPagingHasEveryPage()
{
    addCustomers(m_env->cnn(), 6000, false);
    QVERIFY(ShowReport(QStringLiteral("rptCust"), customerSql(false), true, {}, {}, {QStringLiteral("CID")}));
    ReportPreview *preview = findPreview(QStringLiteral("rptCust"));
    QVERIFY(preview->isPaging());

    // The print dialog, answered: the printer writes to a file.
    const QString path = m_out.filePath(QStringLiteral("printed.pdf"));
    int rangeOffered = 0;
    // A zero-time timer fires inside the print dialog's modal loop, which answers the dialog and
    // sends its output to a file.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The page range offered is 108, so paging finished before the dialog opened.
        rangeOffered = dialog->maxPage();
        dialog->printer()->setOutputFileName(path);
        dialog->done(QDialog::Accepted);
    });
    preview->findChild<QToolButton *>(QStringLiteral("cmdPrint"))->click();
    QVERIFY(!preview->isPaging());
    QCOMPARE(rangeOffered, 108);
    QVERIFY(QFileInfo::exists(path));
    const QString text = testing_support::pdfText(path);
    if (text.isNull())
        QSKIP("pdftotext is not installed");
    QCOMPARE(text.count(QLatin1Char('\f')), 108);
    QVERIFY(text.contains(QLatin1String("Customer 6000")));
}

void TestReportBlocks::closedPreviewGivesBackWhatItTook_data()
{
    QTest::addColumn<bool>("inBlocks");
    QTest::newRow("read in blocks") << true;
    QTest::newRow("read whole") << false;
}

void TestReportBlocks::closedPreviewGivesBackWhatItTook()
{
    QFETCH(bool, inBlocks);
    addCustomers(m_env->cnn(), 3000, false);
    // An empty key reads the whole report at once.
    const QStringList key = inBlocks ? QStringList{QStringLiteral("CID")} : QStringList{};
    size_t settled = 0;
    for (int round = 1; round <= 10; ++round) {
        QVERIFY(ShowReport(QStringLiteral("rptCust"), customerSql(false), true, {}, {}, key));
        ReportPreview *preview = findPreview(QStringLiteral("rptCust"));
        QVERIFY(preview);
        QVERIFY(preview->finishPaging());
        // 49 + 53 × 56 = 3,017 rows cover 3,000 customers: 54 pages.
        QCOMPARE(preview->pageCount(), 54);
        // A later page is shown so that close has more drawn pages to give back.
        preview->setPage(40);
        closeAndDestroy(preview);
        QVERIFY(!findPreview(QStringLiteral("rptCust")));
        // The first rounds fill the caches of fonts and glyphs for good.
        if (round == 2)
            settled = heapInUse();
    }
    const size_t after = heapInUse();
    // One report kept would hold its 3,000 rows and 54 pages, several
    // megabytes; ten rounds must not hold more than a trace of one.
    const qint64 grown = qint64(after) - qint64(settled);
    // Less than 1 MiB may remain after the last eight rounds.
    QVERIFY2(grown < 1024 * 1024, qPrintable(QStringLiteral("grew by %1 bytes").arg(grown)));
}

void TestReportBlocks::footerTotalsComeAfterPageOne_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the preview left to page as page 1 is read") << "paging";
    QTest::newRow("Save as PDF while paging") << "pdf";
    QTest::newRow("Print while paging") << "print";
}

void TestReportBlocks::footerTotalsComeAfterPageOne()
{
    QFETCH(QString, how);
    Connection &cnn = m_env->cnn();
    addPurchases(cnn, 1500);
    const PurchaseCriteria criteria;
    int computed = 0;
    const ReportSettings settings =
        countingLateCaptions(purchaseReportSettings(cnn, criteria, {.today = QDate(2026, 12, 12)}), computed);
    const BoundQuery report = purchaseReportQuery(criteria);
    const QString name = purchaseLayoutName(criteria);
    QVERIFY(ShowReport(name, report.sql, true, settings, report.params, report.key));
    ReportPreview *preview = findPreview(name);
    QVERIFY(preview);
    QVERIFY(preview->isPaging());
    QVERIFY(preview->pageCount() >= 1);
    QCOMPARE(preview->report()->textsOf(0, QStringLiteral("Label17")),
             QStringList{QStringLiteral("Reporting Date : December 12, 2026")});
    // Page 1 is shown without computing either footer caption.
    QCOMPARE(computed, 0);

    // The rest is paged: the footer's two captions are computed then, once
    // each, and print the totals of the selection.
    const QString path = m_out.filePath(how + QStringLiteral(".pdf"));
    if (how == QLatin1String("paging")) {
        // Paging is left to finish on its own, up to 60 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!preview->isPaging(), 60000);
    } else if (how == QLatin1String("pdf")) {
        QVERIFY(preview->saveAsPdf(path));
        VERIFY_SOUND_PDF(path);
    } else {
        QTimer::singleShot(0, this, [&] {
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                dialog->printer()->setOutputFileName(path);
                dialog->done(QDialog::Accepted);
            }
        });
        preview->findChild<QToolButton *>(QStringLiteral("cmdPrint"))->click();
        QVERIFY(QFileInfo::exists(path));
    }
    QVERIFY(!preview->isPaging());
    // Label18 and Label22, one computation each.
    QCOMPARE(computed, 2);
    QVERIFY(m_messages->messages.empty());
    const PurchaseTotals totals = purchaseTotals(cnn, criteria);
    // 1,500 cards of three units each.
    QCOMPARE(totals.units, 4500.0);
    const QString net = core::formatNumber(totals.net, u"0.00");
    const RenderedReport &pages = *preview->report();
    const int last = pages.pageCount() - 1;
    QVERIFY(last > 10);
    QCOMPARE(pages.textsOf(last, QStringLiteral("Label18")), QStringList{net});
    QCOMPARE(pages.textsOf(last, QStringLiteral("Label22")), QStringList{QStringLiteral("Units : 4500")});
    // Showing the last page again does not compute the captions anew.
    preview->setPage(last);
    QCOMPARE(computed, 2);

    if (how == QLatin1String("paging"))
        return;
    const QString text = testing_support::pdfText(path);
    if (text.isNull())
        QSKIP("pdftotext is not installed");
    QVERIFY2(text.contains(net), qPrintable(net));
    QVERIFY(text.contains(QLatin1String("Units : 4500")));
}

void TestReportBlocks::lateCaptionWaitsWhileTheConnectionIsBusy()
{
    Connection &cnn = m_env->cnn();
    addPurchases(cnn, 40);
    int computed = 0;
    ReportSettings settings;
    // The late caption queries the same connection the pages read from.
    settings.setLateCaption(kReportFooter, QStringLiteral("Label18"), cnn, [&] {
        ++computed;
        return cnn.scalar(QStringLiteral("select total(Net) from Purchase")).toString();
    });
    const BoundQuery list = purchaseListQuery({});
    ReportPager pager(std::make_shared<const BoundReport>(
        prepareReport(cnn, *findLayout(QStringLiteral("rptPurchRep")), list.sql, false, settings, list.params)));

    // Another statement of the connection lets the events run in its middle
    // (the Running window): the pages reach the footer and wait for it.
    bool stepped = false, waited = false;
    {
        // The handler runs while the long statement below is executing, so its first tick steps
        // the pager in the middle of that statement.
        core::db::ProgressHandler ticks(cnn, [&] {
            if (!stepped) {
                stepped = true;
                // A large budget lets the pager lay out every row and reach the footer.
                pager.step(1000000);
                // At the footer the pager waits rather than run its caption's query on the busy
                // connection.
                waited = pager.waiting() && !pager.finished();
            }
            return true;
        });
        // A count long enough to give the progress handler ticks.
        cnn.scalar(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
                                  "select count(*) from n"));
    }
    QVERIFY(stepped);
    QVERIFY(waited);
    QCOMPARE(computed, 0);
    // All 40 cards × 3 = 120 rows were laid out, cards that are not stored included.
    QCOMPARE(pager.rowsDone(), 120);

    // With the connection free, one step computes the caption once and finishes.
    QVERIFY(pager.step(1));
    QCOMPARE(computed, 1);
    const RenderedReport &pages = pager.pages();
    QCOMPARE(pages.textsOf(pages.pageCount() - 1, QStringLiteral("Label18")),
             QStringList{cnn.scalar(QStringLiteral("select total(Net) from Purchase")).toString()});
}

void TestReportBlocks::failingLateCaptionEndsThePagingWithItsMessage_data()
{
    QTest::addColumn<int>("cards");
    QTest::newRow("a long report: the footer while paging on") << 1500;
    QTest::newRow("a short report: the footer before the preview shows") << 10;
}

void TestReportBlocks::failingLateCaptionEndsThePagingWithItsMessage()
{
    QFETCH(int, cards);
    Connection &cnn = m_env->cnn();
    addPurchases(cnn, cards);
    ReportSettings settings;
    // The table does not exist, so the caption's query fails.
    settings.setLateCaption(kReportFooter, QStringLiteral("Label18"), cnn, [&cnn] {
        return cnn.scalar(QStringLiteral("select total(Net) from PurchaseGone")).toString();
    });
    const BoundQuery report = purchaseReportQuery({});
    QVERIFY(ShowReport(QStringLiteral("rptPurchRep"), report.sql, true, settings, report.params, report.key));
    ReportPreview *preview = findPreview(QStringLiteral("rptPurchRep"));
    QVERIFY(preview);
    const bool paging = preview->isPaging();
    // Only the long report is still paging when ShowReport returns; 30 rows fit before the preview
    // shows.
    QCOMPARE(paging, cards > 100);
    if (paging) {
        // Paging on reaches the footer.
        QVERIFY(m_messages->messages.empty());
        // finishPaging reports the failed footer with false.
        QVERIFY(!preview->finishPaging());
    }
    // The engine's message in the critical box, under the report's name;
    // the preview stays with the pages laid out before the footer's.
    QCOMPARE(m_messages->messages.size(), size_t(1));
    const auto &box = m_messages->messages.front();
    QCOMPARE(box.icon(), int(core::vbCritical));
    QCOMPARE(box.title, QStringLiteral("Purchase Report"));
    QVERIFY2(box.text.contains(QLatin1String("no such table: PurchaseGone")), qPrintable(box.text));
    // The preview stays open after the failure.
    QCOMPARE(findPreview(QStringLiteral("rptPurchRep")), preview);
    QVERIFY(!preview->isPaging());
    // The long report keeps its earlier pages; the short one may have none.
    QCOMPARE(preview->pageCount() > 10, paging);
    preview->setPage(preview->pageCount() - 1);
    // max keeps the expected page at 0 when there are no pages.
    QCOMPARE(preview->currentPage(), std::max(0, preview->pageCount() - 1));
    closeAndDestroy(preview);
    QVERIFY(!findPreview(QStringLiteral("rptPurchRep")));
}

QTEST_MAIN(TestReportBlocks)
#include "test_report_blocks.moc"
