// Dealer invoices and general sales without windows: the save with its
// ledger posting and stock recount, the refusals, the totals, reloading, and
// the general sale's unit rules.

#include "SalesData.h"
#include "TestSupport.h"
#include "core/Conventions.h"
#include "sales/GeneralSales.h"
#include "sales/InvoiceSave.h"
#include "sales/Invoices.h"

#include <QtTest>

using core::db::Connection;
using sales::InvoiceToSave;
using namespace sales_test;
using testing_support::TempDatabase;

namespace {

double number(Connection &cnn, const QString &sql, const core::db::Params &params = {})
{
    return cnn.scalar(sql, params).toDouble();
}

int stockOf(Connection &cnn, int pdid)
{
    return cnn.scalar(QStringLiteral("select Qty from Purchase where PDID=?"), {pdid}).toInt();
}

// The invoice as the invoice window holds it after loading: a stored invoice.
InvoiceToSave reloaded(Connection &cnn, int invno)
{
    const std::optional<sales::StoredInvoice> stored = sales::loadInvoice(cnn, invno);
    InvoiceToSave invoice;
    invoice.invno = invno;
    invoice.stored = true;
    invoice.dealerCode = QString::number(stored->did);
    invoice.date = stored->date;
    invoice.time = QTime(11, 0);
    invoice.received = stored->received;
    invoice.lines = stored->lines;
    return invoice;
}

sales::GeneralSale generalSale(int invno, int pdid, double amount)
{
    return sales::GeneralSale{.invno = invno,
                              .buyerId = QStringLiteral("1"),
                              .date = QDate(2026, 4, 3),
                              .name = QStringLiteral("Asif Ali"),
                              .fname = QStringLiteral("Ali Ahmad"),
                              .cnic = QStringLiteral("00"),
                              .contact = QStringLiteral("00"),
                              .address = QStringLiteral("Mall Road"),
                              .pid = 10,
                              .pdid = pdid,
                              .pname = QStringLiteral("CJ 70"),
                              .gdid = 1,
                              .amount = amount};
}

} // namespace

class TestSalesInvoices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void threeUnitsPostOneLedgerRowAndLeaveStock();
    void resaveWithRemovedLineReturnsUnitAndReposts();
    void dealerChangeRecalculatesBoth();
    void failureMidSaveLeavesDatabaseUnchanged_data();
    void failureMidSaveLeavesDatabaseUnchanged();
    void refusals_data();
    void refusals();
    void emptyInvoiceSaysWhyAndKeepsStoredLines();
    void totalIsExactOnEntryAndReload();
    void reloadShowsReceivedAndBalanceBefore();
    void viewKeepsLinesWithoutMasterRows();
    void generalSaleUnitRules_data();
    void generalSaleUnitRules();
    void generalSaleResaveUpdatesBuyerOnly();
    void searchesTakeQuotesLiterally();
};

void TestSalesInvoices::threeUnitsPostOneLedgerRowAndLeaveStock()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    cnn.execute(QStringLiteral("insert into DealerAcc (EntryNo, SNO, DID, InvnO, dat, Details, BillTot, debit, Credit, "
                               "Balance) values (1, 1, 7, 0, '2026-01-01', 'opening', 0, 0, 1000, 0)"));

    const sales::SavedInvoice saved =
        sales::saveInvoice(cnn, newInvoice(1, 7, {{101, 90000.25}, {102, 91000.50}, {103, 92000}}, 50000));
    QVERIFY(saved.saved());
    QCOMPARE(saved.total, 273000.75);
    QCOMPARE(number(cnn, QStringLiteral("select count(*) from DealerAcc where InvnO=1")), 1.0);
    const core::db::Recordset row = cnn.query(
        QStringLiteral("select SNO, DID, BillTot, debit, Credit, Balance, Details, EntryNo from DealerAcc where InvnO=1"));
    QCOMPARE(row.value(0, 0).toInt(), 2);
    QCOMPARE(row.value(0, 1).toInt(), 7);
    QCOMPARE(row.value(0, 2).toDouble(), 273000.75);
    QCOMPARE(row.value(0, 3).toDouble(), 50000.0);
    QCOMPARE(row.value(0, 4).toDouble(), 223000.75);
    QCOMPARE(row.value(0, 5).toDouble(), 224000.75);
    QCOMPARE(row.value(0, 6).toString(), QStringLiteral("Sale Detail from Bilal Autos"));
    QCOMPARE(row.value(0, 7).toInt(), 0);
    QCOMPARE(number(cnn, QStringLiteral("select Balance from Dealer where DID=7")), 224000.75);
    QCOMPARE(saved.dealerBalance, 224001.0);
    for (int pdid : {101, 102, 103})
        QCOMPARE(stockOf(cnn, pdid), 0);
    QCOMPARE(stockOf(cnn, 104), 1);
    QCOMPARE(number(cnn, QStringLiteral("select count(*) from SaleM where InvnO=1")), 1.0);
    QCOMPARE(cnn.scalar(QStringLiteral("select group_concat(SNO || ':' || PDID || ':' || PID, ',') from "
                                       "(select * from SaleDetail where InvnO=1 order by SNO)"))
                 .toString(),
             QStringLiteral("1:101:10,2:102:10,3:103:10"));
}

void TestSalesInvoices::resaveWithRemovedLineReturnsUnitAndReposts()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    QVERIFY(sales::saveInvoice(cnn, newInvoice(1, 7, {{101, 1000}, {102, 1500}, {103, 2000}}, 500)).saved());
    cnn.execute(QStringLiteral("insert into DealerAcc (EntryNo, SNO, DID, InvnO, dat, Details, BillTot, debit, Credit, "
                               "Balance) values (1, 2, 7, 0, '2026-04-05', 'received', 0, 300, 0, 0)"));

    InvoiceToSave invoice = reloaded(cnn, 1);
    QCOMPARE(invoice.received, 500.0);
    invoice.lines.erase(invoice.lines.begin() + 1);
    invoice.removedUnits = {102};
    const sales::SavedInvoice saved = sales::saveInvoice(cnn, invoice);
    QVERIFY(saved.saved());

    QCOMPARE(stockOf(cnn, 102), 1);
    QCOMPARE(stockOf(cnn, 101), 0);
    QCOMPARE(stockOf(cnn, 103), 0);
    QCOMPARE(cnn.scalar(QStringLiteral("select group_concat(SNO || ':' || PDID, ',') from "
                                       "(select * from SaleDetail where InvnO=1 order by SNO)"))
                 .toString(),
             QStringLiteral("1:101,2:103"));
    QCOMPARE(number(cnn, QStringLiteral("select count(*) from SaleM")), 1.0);
    // The posting moved to the end of the dealer's ledger with the new total.
    const core::db::Recordset row =
        cnn.query(QStringLiteral("select SNO, BillTot, debit, Credit, Balance from DealerAcc where InvnO=1"));
    QCOMPARE(row.recordCount(), 1);
    QCOMPARE(row.value(0, 0).toInt(), 3);
    QCOMPARE(row.value(0, 1).toDouble(), 3000.0);
    QCOMPARE(row.value(0, 3).toDouble(), 2500.0);
    QCOMPARE(row.value(0, 4).toDouble(), 2200.0); // -300 received before, then 3000 less 500
    QCOMPARE(saved.dealerBalance, 2200.0);
}

// A stored invoice moved to another dealer leaves the first dealer's ledger
// and balance as if it had never been his.
void TestSalesInvoices::dealerChangeRecalculatesBoth()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    QVERIFY(sales::saveInvoice(cnn, newInvoice(1, 7, {{101, 1000}, {102, 1500.5}}, 400)).saved());
    QCOMPARE(number(cnn, QStringLiteral("select Balance from Dealer where DID=7")), 2100.5);
    InvoiceToSave invoice = reloaded(cnn, 1);
    invoice.dealerCode = QStringLiteral("8");

    const sales::SavedInvoice saved = sales::saveInvoice(cnn, invoice);

    QVERIFY(saved.saved());
    QCOMPARE(saved.dealerBalance, 2101.0);
    QCOMPARE(number(cnn, QStringLiteral("select Balance from Dealer where DID=7")), 0.0);
    QCOMPARE(number(cnn, QStringLiteral("select Balance from Dealer where DID=8")), 2100.5);
    QCOMPARE(cnn.scalar(QStringLiteral("select group_concat(DID || ':' || Details, ',') from DealerAcc")).toString(),
             QStringLiteral("8:Sale Detail from City Motors"));
    QCOMPARE(number(cnn, QStringLiteral("select DID from SaleM where InvnO=1")), 8.0);
}

void TestSalesInvoices::failureMidSaveLeavesDatabaseUnchanged_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("resave");
    QTest::newRow("second line, new invoice")
        << "before insert on SaleDetail when new.SNO = 2" << false;
    QTest::newRow("stock recount, new invoice") << "before update on Purchase when new.PDID = 103" << false;
    QTest::newRow("ledger row, new invoice") << "before insert on DealerAcc" << false;
    QTest::newRow("dealer balance, re-save") << "before update on Dealer" << true;
    QTest::newRow("removed unit back in stock, re-save")
        << "before update on Purchase when new.PDID = 102 and new.Qty = 1" << true;
}

void TestSalesInvoices::failureMidSaveLeavesDatabaseUnchanged()
{
    QFETCH(QString, trigger);
    QFETCH(bool, resave);
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    InvoiceToSave invoice = newInvoice(1, 7, {{101, 1000}, {102, 1500}, {103, 2000}}, 0);
    if (resave) {
        QVERIFY(sales::saveInvoice(cnn, invoice).saved());
        invoice = reloaded(cnn, 1);
        invoice.lines.erase(invoice.lines.begin() + 1);
        invoice.removedUnits = {102};
        invoice.received = 100;
    }
    const QStringList before = snapshot(cnn);
    cnn.execute(QStringLiteral("create trigger fail_save %1 begin select raise(abort, 'injected failure'); end")
                    .arg(trigger));
    QVERIFY_THROWS_EXCEPTION(core::db::DbError, sales::saveInvoice(cnn, invoice));
    QCOMPARE(snapshot(cnn), before);
}

void TestSalesInvoices::refusals_data()
{
    QTest::addColumn<QString>("dealerCode");
    QTest::addColumn<int>("invno");
    QTest::addColumn<QList<int>>("units");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");

    QTest::newRow("no dealer code") << " " << 2 << QList<int>{104} << "dealerCode"
                                    << "Enter Dealer Code Please"
                                    << "Dealer";
    QTest::newRow("no such dealer") << "999" << 2 << QList<int>{104} << "dealerCode"
                                    << " Dealer with code 999 does not exist."
                                    << "Dealer";
    QTest::newRow("invoice number 0") << "7" << 0 << QList<int>{104} << "invno"
                                      << "The Invoice Number must be 1 or more."
                                      << "Invoice Number";
    QTest::newRow("stored number on a new invoice")
        << "7" << 1 << QList<int>{104} << "invno"
        << "Invoice Number 1 is already used. Press Enter in the number box to show that invoice, or save under a "
           "new number."
        << "Invoice Number";
    QTest::newRow("duplicate unit") << "7" << 2 << QList<int>{104, 103, 104} << "lines"
                                    << "Product with the code : 104 is already on line 1."
                                    << "Code ??";
    QTest::newRow("unit out of stock") << "7" << 2 << QList<int>{104, 101} << "lines"
                                       << "Product with the code : 101 is not in stock."
                                       << "Stock";
    QTest::newRow("unit on a general sale") << "7" << 2 << QList<int>{105} << "lines"
                                            << "Product with the code : 105 is not in stock."
                                            << "Stock";
    QTest::newRow("no such unit") << "7" << 2 << QList<int>{999} << "lines"
                                  << "Product with the code : 999 does not exists."
                                  << "Code ??";
}

void TestSalesInvoices::refusals()
{
    QFETCH(QString, dealerCode);
    QFETCH(int, invno);
    QFETCH(QList<int>, units);
    QFETCH(QString, field);
    QFETCH(QString, message);
    QFETCH(QString, title);
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    QVERIFY(sales::saveInvoice(cnn, newInvoice(1, 7, {{101, 1000}}, 0)).saved());
    QVERIFY(!sales::saveGeneralSale(cnn, generalSale(1, 105, 95000)));

    QList<QPair<int, double>> lines;
    for (int pdid : units)
        lines.append({pdid, 1000});
    InvoiceToSave invoice = newInvoice(invno, 7, lines, 0);
    invoice.dealerCode = dealerCode;
    const QStringList before = snapshot(cnn);
    const sales::SavedInvoice saved = sales::saveInvoice(cnn, invoice);
    QVERIFY(saved.refusal);
    QCOMPARE(saved.refusal->field, field);
    QCOMPARE(saved.refusal->message, message);
    QCOMPARE(saved.refusal->title, title);
    QCOMPARE(snapshot(cnn), before);
}

void TestSalesInvoices::emptyInvoiceSaysWhyAndKeepsStoredLines()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    QVERIFY(sales::saveInvoice(cnn, newInvoice(1, 7, {{101, 1000}}, 0)).saved());
    InvoiceToSave invoice = reloaded(cnn, 1);
    invoice.lines.clear();
    invoice.removedUnits = {101};
    const QStringList before = snapshot(cnn);
    const sales::SavedInvoice saved = sales::saveInvoice(cnn, invoice);
    QVERIFY(saved.refusal);
    QCOMPARE(saved.refusal->message, QStringLiteral("The invoice has no lines. Nothing was saved: the stored invoice "
                                                    "keeps its lines and its ledger posting."));
    QCOMPARE(snapshot(cnn), before);
    QCOMPARE(sales::checkInvoice(cnn, newInvoice(2, 7, {}, 0))->message,
             QStringLiteral("The invoice has no lines. Nothing was saved."));
}

void TestSalesInvoices::totalIsExactOnEntryAndReload()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    const InvoiceToSave invoice = newInvoice(1, 7, {{101, 100.50}, {102, 100.50}}, 0);
    QCOMPARE(sales::invoiceTotal(invoice.lines), 201.0);
    QCOMPARE(core::formatNumber(sales::invoiceTotal(invoice.lines), u"0"), QStringLiteral("201"));
    QVERIFY(sales::saveInvoice(cnn, invoice).saved());
    const std::optional<sales::StoredInvoice> stored = sales::loadInvoice(cnn, 1);
    QCOMPARE(sales::invoiceTotal(stored->lines), 201.0);
    // A reloaded line shows its amount as a line just entered does.
    QCOMPARE(stored->lines[0].amount, sales::lineAmountText(100.5, 1));
    QCOMPARE(number(cnn, QStringLiteral("select BillTot from DealerAcc where InvnO=1")), 201.0);
    // Decimals that doubles carry inexactly still add up to the cent.
    QCOMPARE(sales::invoiceTotal({line(1, 101, 0.10), line(2, 102, 0.20)}), 0.30);
    QCOMPARE(sales::lineAmountText(100.5, 2), QStringLiteral("201.00"));
}

void TestSalesInvoices::reloadShowsReceivedAndBalanceBefore()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    cnn.execute(QStringLiteral("insert into DealerAcc (EntryNo, SNO, DID, InvnO, dat, Details, BillTot, debit, Credit, "
                               "Balance) values (1, 1, 7, 0, '2026-01-01', 'opening', 0, 0, 1000, 0)"));
    QVERIFY(sales::saveInvoice(cnn, newInvoice(1, 7, {{101, 5000}}, 1200)).saved());
    const std::optional<sales::StoredInvoice> stored = sales::loadInvoice(cnn, 1);
    QVERIFY(stored);
    QCOMPARE(stored->did, 7);
    QCOMPARE(stored->dealerName, QStringLiteral("Bilal Autos"));
    QCOMPARE(stored->date, QDate(2026, 4, 2));
    QCOMPARE(stored->received, 1200.0);
    QCOMPARE(stored->balanceBefore, 1000.0); // 4800 stored, less the invoice's own 3800
    QCOMPARE(sales::dealerBalanceBefore(cnn, 7, 1), 1000.0);
    QCOMPARE(sales::dealerBalanceBefore(cnn, 7, 0), 4800.0);
    QCOMPARE(stored->lines.front().cc, QStringLiteral("70"));
    QCOMPARE(stored->lines.front().color, QStringLiteral("Red"));
    QVERIFY(!sales::loadInvoice(cnn, 2));
}

void TestSalesInvoices::viewKeepsLinesWithoutMasterRows()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    QVERIFY(sales::saveInvoice(cnn, newInvoice(1, 7, {{101, 5000}, {102, 6000}}, 0)).saved());
    cnn.execute(QStringLiteral("delete from Dealer"));
    cnn.execute(QStringLiteral("delete from Company"));
    const core::db::Recordset rows = cnn.query(
        QStringLiteral("select SNO, Name, CmpName, CC from GenSaleDealer where InvnO=1 order by SNO"));
    QCOMPARE(rows.recordCount(), 2);
    QVERIFY(rows.value(0, 1).isNull());
    QVERIFY(rows.value(0, 2).isNull());
    QCOMPARE(rows.value(0, 3).toString(), QStringLiteral("70"));
    QCOMPARE(sales::loadInvoice(cnn, 1)->lines.size(), size_t(2));
}

void TestSalesInvoices::generalSaleUnitRules_data()
{
    QTest::addColumn<int>("pdid");
    QTest::addColumn<QString>("message");
    QTest::newRow("in stock") << 103 << QString();
    QTest::newRow("leased") << 104 << "Unit 104 is not in stock. It cannot be sold.";
    QTest::newRow("on a dealer invoice") << 101 << "Unit 101 is not in stock. It cannot be sold.";
    QTest::newRow("on a general sale") << 102 << "Unit 102 is not in stock. It cannot be sold.";
    QTest::newRow("without purchase row") << 999 << "Unit 999 has no purchase record. It cannot be sold.";
}

void TestSalesInvoices::generalSaleUnitRules()
{
    QFETCH(int, pdid);
    QFETCH(QString, message);
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    QVERIFY(sales::saveInvoice(cnn, newInvoice(1, 7, {{101, 1000}}, 0)).saved());
    QVERIFY(!sales::saveGeneralSale(cnn, generalSale(1, 102, 95000)));
    cnn.execute(QStringLiteral("insert into Lease (LID, PDID) values (1, 104)"));
    cnn.execute(QStringLiteral("update Purchase set Qty=0 where PDID=104"));

    const QStringList before = snapshot(cnn);
    const std::optional<core::Refusal> refusal = sales::saveGeneralSale(cnn, generalSale(2, pdid, 97000));
    if (message.isEmpty()) {
        QVERIFY(!refusal);
        QCOMPARE(stockOf(cnn, pdid), 0);
        const core::db::Recordset row = cnn.query(QStringLiteral("select Cost, Sale, Net, Qty from Invoice where InvnO=2"));
        QCOMPARE(row.value(0, 0).toDouble(), 80000.0);
        QCOMPARE(row.value(0, 1).toDouble(), 97000.0);
        QCOMPARE(row.value(0, 2).toDouble(), 97000.0);
        QCOMPARE(row.value(0, 3).toInt(), 1);
    } else {
        QVERIFY(refusal);
        QCOMPARE(refusal->message, message);
        QCOMPARE(snapshot(cnn), before);
    }
}

void TestSalesInvoices::generalSaleResaveUpdatesBuyerOnly()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    sales::GeneralSale sale = generalSale(1, 102, 95000);
    sale.paperDelivered = true;
    sale.deliveredBy = QStringLiteral("Hamid");
    sale.deliveryDate = QDate(2026, 4, 4);
    QVERIFY(!sales::saveGeneralSale(cnn, sale));

    sale.name = QStringLiteral("Asif Ali Khan");
    sale.amount = 94000;
    sale.paperDelivered = false;
    sale.deliveredBy.clear();
    QVERIFY(!sales::saveGeneralSale(cnn, sale));
    const std::optional<sales::GeneralSale> stored = sales::loadGeneralSale(cnn, 1);
    QCOMPARE(stored->name, QStringLiteral("Asif Ali Khan"));
    QCOMPARE(stored->amount, 94000.0);
    QCOMPARE(stored->deliveredBy, QStringLiteral("Hamid"));
    QCOMPARE(stored->deliveryDate, QDate(2026, 4, 4));
    QVERIFY(!stored->paperDelivered);
    QCOMPARE(number(cnn, QStringLiteral("select Sale from Invoice where InvnO=1")), 95000.0);
    QCOMPARE(number(cnn, QStringLiteral("select count(*) from Invoice")), 1.0);

    // A changed unit is refused, not ignored.
    sale.pdid = 103;
    const QStringList before = snapshot(cnn);
    const std::optional<core::Refusal> refusal = sales::saveGeneralSale(cnn, sale);
    QVERIFY(refusal);
    QCOMPARE(refusal->message,
             QStringLiteral("Invoice 1 was saved with unit 102. A saved invoice keeps its unit: nothing was saved."));
    QCOMPARE(snapshot(cnn), before);
    QCOMPARE(stockOf(cnn, 103), 1);
}

void TestSalesInvoices::searchesTakeQuotesLiterally()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    cnn.execute(QStringLiteral("insert into Dealer (DID, Name) values (9, 'O''Brien Motors')"));
    const std::vector<sales::DealerRow> dealers = sales::findDealers(cnn, QStringLiteral("O'B"));
    QCOMPARE(dealers.size(), size_t(1));
    QCOMPARE(dealers.front().did, 9);
    QCOMPARE(sales::findDealers(cnn, QStringLiteral("%")).size(), size_t(0));
    sales::GeneralSale sale = generalSale(1, 102, 95000);
    sale.name = QStringLiteral("D'Souza");
    QVERIFY(!sales::saveGeneralSale(cnn, sale));
    QCOMPARE(cnn.query(sales::buyerSearchSql(), sales::buyerSearchParams(QStringLiteral("'S"))).recordCount(), 1);
    QCOMPARE(cnn.query(sales::unitSearchSql(), sales::unitSearchParams(QStringLiteral("'"))).recordCount(), 0);
}

QTEST_GUILESS_MAIN(TestSalesInvoices)
#include "test_sales_invoices.moc"
