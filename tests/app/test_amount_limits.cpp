// Every save rule refuses an amount beyond the largest one a double holds to
// the cent, names the box in its message and writes nothing.

#include "accounts/Banks.h"
#include "accounts/CashBook.h"
#include "accounts/Expenses.h"
#include "accounts/LedgerEntries.h"
#include "core/Conventions.h"
#include "leasing/Installments.h"
#include "leasing/Lease.h"
#include "leasing/Vouchers.h"
#include "masterdata/People.h"
#include "purchasing/CardSave.h"
#include "sales/GeneralSales.h"
#include "sales/InvoiceSave.h"
#include "TestSupport.h"

#include <QtTest>

#include <functional>
#include <map>

using core::db::Connection;

namespace {

// The same text reaches the rules that take text as it stands, and reaches the rules that take a
// double through numberFromText, so every rule is handed the same amount.
const QString kTooMuch = QStringLiteral("1000000000000000"); // 1e15: its cents are lost in a double
// The one date given to every save below, so any row a rule wrongly wrote would carry it.
const QDate kDay(2021, 3, 5);

// Inserts the ids the forms below point at: customer 1, guarantor 1, product 10 with unit 100 in
// stock, supplier 1, dealer 7, bank 1, expense head 3, and lease 5 with two unpaid installment
// rows.
void seed(Connection &cnn)
{
    for (const char *sql : {
             "insert into Customer (CID, Name, Balance) values (1, 'Asad Ali', 3000)",
             "insert into Guarantor (GID, Name) values (1, 'Bilal Khan')",
             "insert into Company (CMPID, CmpName) values (1, 'Harlo')",
             "insert into Product (PID, PName, CMPID) values (10, 'CJ 70', 1)",
             "insert into Godown (GDID, GDName) values (1, 'Main')",
             "insert into Purchase (SNO, PID, PDID, PName, Cost, Qty, Sale, GDID, CRD, Net) "
             "values (1, 10, 100, 'CJ 70', 50000, 1, 60000, 1, 0, 50000)",
             "insert into Supplier (SID, Name, Balance) values (1, 'Khan Traders', 0)",
             "insert into Dealer (DID, Name, Balance) values (7, 'City Bikes', 0)",
             "insert into Bank (BID, BName) values (1, 'HXB')",
             "insert into ExpHead (ExID, ExName) values (3, 'Rent')",
             "insert into Lease (LID, LName, Ldate, CID, GID, GID2, PDID, PID, TAmount, DPayment, Balance, "
             "Mschedule, Installment, startdate, Act) "
             "values (5, 'Old lease', '2021-02-10', 1, 1, 0, 99, 10, 3000, 0, 3000, '3 Months', 1000, '2021-03-01', 1)",
             "insert into Installment (LID, SNO, CID, MonthName, AmountBal, Rec, Balance) values "
             "(5, 1, 1, 'March-2021', 3000, 0, 3000), (5, 2, 1, 'April-2021', 3000, 0, 3000)",
         })
        cnn.execute(QString::fromLatin1(sql));
}

// Every row of every table a save could write, as one text.
QString everything(Connection &cnn)
{
    // Each table gives "count/sum of rowids", so an added row, a removed row or a row put back
    // under another rowid changes the text; a row updated in place does not.
    QStringList counts;
    for (const char *table : {"Lease", "Installment", "Customer", "Guarantor", "PurchM", "Purchase", "SuppAcc",
                              "SaleM", "SaleDetail", "DealerAcc", "Invoice", "BankStat", "Expense", "Cash", "CustAcc"})
        counts << QString::fromLatin1(table) + QLatin1Char('=')
                      + cnn.scalar(QStringLiteral("select count(*) || '/' || coalesce(total(rowid), 0) from %1")
                                       .arg(QLatin1String(table)))
                            .toString();
    // Covers what the count line misses for Installment, where a payment changes rows in place: a
    // seeded row has no Dat, so its concatenation is null and group_concat skips it, and a row
    // given a date adds an entry.
    counts << cnn.scalar(QStringLiteral("select group_concat(Dat || ':' || Rec) from Installment")).toString();
    return counts.join(QLatin1Char(' '));
}

// Builds lease number 6 for customer 1, guarantor 1, unit 100 of product 10; only the total, down
// payment and installment texts vary between rules.
leasing::LeaseForm lease(const QString &total, const QString &downPayment, const QString &installment)
{
    leasing::LeaseForm f;
    f.number = QStringLiteral("6");
    f.name = QStringLiteral("Bike lease");
    f.leaseDate = QDate(2021, 2, 10);
    f.customer = QStringLiteral("1");
    f.guarantor = QStringLiteral("1");
    f.guarantor2 = QStringLiteral("0");
    f.unit = QStringLiteral("100");
    f.product = QStringLiteral("10");
    f.total = total;
    f.downPayment = downPayment;
    f.schedule = 2;
    f.installment = installment;
    f.startDate = QDate(2021, 3, 1);
    return f;
}

// The window state repeats the form's number, customer and guarantor; the result is "title:
// message", or an empty text when the lease was saved, which then fails the comparison.
QString leaseRefusal(Connection &cnn, const leasing::LeaseForm &form)
{
    const auto outcome =
        leasing::saveLease(cnn, form, leasing::LeaseWindowState{.number = 6, .customer = 1, .guarantor = 1});
    return outcome.refusal ? outcome.refusal->title + QStringLiteral(": ") + outcome.refusal->message : QString();
}

// The line amount is the cost because the quantity is 1.
purchasing::CardLine cardLine(const QString &cost)
{
    purchasing::CardLine line;
    line.sno = QStringLiteral("1");
    line.pid = QStringLiteral("10");
    line.pname = QStringLiteral("CJ 70");
    line.cost = cost;
    line.qty = QStringLiteral("1");
    line.sale = QStringLiteral("60000");
    line.gdid = QStringLiteral("1");
    line.amount = cost;
    return line;
}

// Saves card 1 for supplier 1 with one line; the paid amount is a double while the line cost stays
// text, so each of the two can be made too large on its own.
QString cardRefusal(Connection &cnn, double paid, const QString &cost)
{
    const auto saved = purchasing::saveCard(cnn, {.crd = 1, .sid = 1, .supplierCode = QStringLiteral("1"),
                                                  .date = kDay, .paid = paid, .lines = {cardLine(cost)}});
    return saved.refusal ? saved.refusal->title + QStringLiteral(": ") + saved.refusal->message : QString();
}

// Sells the seeded unit 100 to dealer 7 on invoice 1; received and the line's sale price are the
// two amounts tried.
QString invoiceRefusal(Connection &cnn, double received, const QString &sale)
{
    sales::InvoiceLine line;
    line.sno = QStringLiteral("1");
    line.pdid = QStringLiteral("100");
    line.pname = QStringLiteral("CJ 70");
    line.cost = QStringLiteral("50000");
    line.qty = QStringLiteral("1");
    line.sale = sale;
    line.gdid = QStringLiteral("1");
    line.amount = sale;
    const auto saved = sales::saveInvoice(cnn, {.invno = 1, .dealerCode = QStringLiteral("7"), .date = kDay,
                                                .received = received, .lines = {line}});
    return saved.refusal ? saved.refusal->title + QStringLiteral(": ") + saved.refusal->message : QString();
}

// Which amount box a ledger entry's refusal of a too large amount names: the
// first (dealer credit, supplier received) or the second (dealer received,
// supplier paid).
QString entryRefusal(const std::optional<core::Refusal> &refusal, bool supplier)
{
    if (!refusal)
        return QString();
    // Only the amount-too-large message built from the refusal's own title counts, so a refusal
    // for any other reason cannot pass as the right box.
    if (refusal->message != core::amountTooLargeMessage(refusal->title))
        return QStringLiteral("another refusal");
    // The field names differ by party: the dealer's first box is credit, the supplier's first box
    // is received.
    if (refusal->field == (supplier ? QLatin1String("received") : QLatin1String("credit")))
        return QStringLiteral("first amount box");
    if (refusal->field == (supplier ? QLatin1String("paid") : QLatin1String("received")))
        return QStringLiteral("second amount box");
    return QStringLiteral("another refusal");
}

// Runs a save and returns the message of the DbError it throws, or an empty text when it throws
// nothing; any other exception escapes and fails the test.
template <typename Save> QString thrown(Save save)
{
    try {
        save();
    } catch (const core::db::DbError &error) {
        return error.message();
    }
    return QString();
}

} // namespace

// Each rule is tried on a fresh database and must give exactly the expected refusal text and leave
// every watched table as it was.
class TestAmountLimits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusedAndNothingWritten_data();
    void refusedAndNothingWritten();
    void theLargestAmountIsSaved();
};

void TestAmountLimits::refusedAndNothingWritten_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("refusal");
    const auto tooLarge = [](const char *box) { return core::amountTooLargeMessage(QLatin1String(box)); };
    QTest::newRow("lease total") << "lease total" << "Total Amount: " + tooLarge("Total Amount");
    QTest::newRow("lease down payment") << "lease down payment" << "Down Payment: " + tooLarge("Down Payment");
    QTest::newRow("lease installment") << "lease installment" << "Installment: " + tooLarge("Installment");
    QTest::newRow("installment received") << "installment received" << "Received: " + tooLarge("Received");
    QTest::newRow("purchase card paid") << "card paid" << "Paid: " + tooLarge("Paid");
    QTest::newRow("purchase card line cost") << "card cost" << "Purchase: Line 1: " + tooLarge("the cost");
    QTest::newRow("dealer invoice received") << "invoice received" << "Received: " + tooLarge("Received");
    QTest::newRow("dealer invoice line sale") << "invoice sale" << "Sale: Line 1: " + tooLarge("the sale price");
    QTest::newRow("general sale amount") << "general sale" << "Amount: " + tooLarge("Amount");
    QTest::newRow("dealer entry credit") << "dealer credit" << "first amount box";
    QTest::newRow("supplier entry paid") << "supplier paid" << "second amount box";
    QTest::newRow("bank deposit") << "bank deposit" << "too large";
    QTest::newRow("expense amount") << "expense" << "Amount: " + tooLarge("Amount");
    QTest::newRow("opening capital") << "opening capital" << "Opening Capital: " + tooLarge("Opening Capital");
    QTest::newRow("cash adjustment") << "cash adjustment" << "Deduct: " + tooLarge("Deduct");
    QTest::newRow("customer voucher credit") << "voucher" << "Credit: Line 1: " + tooLarge("Credit");
    QTest::newRow("customer monthly income") << "customer income" << tooLarge("Monthly Income");
}

void TestAmountLimits::refusedAndNothingWritten()
{
    QFETCH(QString, rule);
    QFETCH(QString, refusal);
    testing_support::TempDatabase db;
    Connection &cnn = db.cnn();
    seed(cnn);
    cnn.execute(QStringLiteral("insert into TempAcc (SNO, CID, Name, Details, dat, PrevB, Credit, debit, Bal, USR, "
                               "CompN) values (1, 1, 'Asad Ali', 'x', '2021-03-05', 0, ?, 0, 0, 'u', 'pc')"),
                {core::numberFromText(kTooMuch)});
    // The snapshot is taken after all seeding, so only what a rule writes can differ at the end;
    // TempAcc is not among the watched tables.
    const QString before = everything(cnn);
    const double tooMuch = core::numberFromText(kTooMuch);
    // Lambdas capture the connection by reference and only the row's rule is run; at() throws on a
    // name that has no entry.
    const std::map<QString, std::function<QString()>> rules = {
        {"lease total", [&] { return leaseRefusal(cnn, lease(kTooMuch, "0", "1000")); }},
        {"lease down payment", [&] { return leaseRefusal(cnn, lease("64000", kTooMuch, "1000")); }},
        {"lease installment", [&] { return leaseRefusal(cnn, lease("64000", "19200", kTooMuch)); }},
        {"installment received",
         [&] {
             // The received amount goes in as text here, and the outcome's refusal is joined as in
             // the other helpers.
             const auto out = leasing::payMonth(cnn, {.lease = 5, .month = 1, .date = kDay, .received = kTooMuch});
             return out.refusal ? out.refusal->title + QStringLiteral(": ") + out.refusal->message : QString();
         }},
        {"card paid", [&] { return cardRefusal(cnn, tooMuch, QStringLiteral("50000")); }},
        {"card cost", [&] { return cardRefusal(cnn, 0, kTooMuch); }},
        {"invoice received", [&] { return invoiceRefusal(cnn, tooMuch, QStringLiteral("60000")); }},
        {"invoice sale", [&] { return invoiceRefusal(cnn, 0, kTooMuch); }},
        {"general sale",
         [&] {
             // This save returns the refusal itself, not an outcome that holds one.
             const auto refused = sales::saveGeneralSale(
                 cnn, {.invno = 1, .buyerId = QStringLiteral("1"), .date = kDay, .name = QStringLiteral("Peter"),
                       .pid = 10, .pdid = 100, .gdid = 1, .amount = tooMuch});
             return refused ? refused->title + QStringLiteral(": ") + refused->message : QString();
         }},
        {"dealer credit",
         [&] { return entryRefusal(accounts::saveDealerEntry(cnn, {.entryNo = 1, .did = 7, .credit = tooMuch}, kDay), false); }},
        {"supplier paid",
         [&] {
             // The supplier save returns an outcome whose refusal is taken, while the dealer
             // save's result above is passed to entryRefusal directly.
             return entryRefusal(
                 accounts::saveSupplierEntry(cnn, {.entryNo = 1, .sid = 1, .paid = tooMuch}, kDay).refusal, true);
         }},
        {"bank deposit",
         [&] {
             // Only the message is compared, using the caption "Amount"; the refusal's title is
             // not checked.
             const auto refused = accounts::saveMovement(
                 cnn, {.nbr = 1, .bid = 1, .date = kDay, .detail = QStringLiteral("cash"), .amount = tooMuch});
             return refused && refused->message == core::amountTooLargeMessage(QStringLiteral("Amount"))
                        ? QStringLiteral("too large")
                        : QString();
         }},
        {"expense",
         [&] {
             const accounts::Expense expense{.sno = 1, .date = kDay, .headText = QStringLiteral("3"),
                                             .detail = QStringLiteral("rent"), .amountText = kTooMuch};
             // The check and the save must agree: the save, run without the check, must throw a
             // DbError with the check's message, or the row yields an empty text and fails.
             const auto refused = accounts::checkExpense(cnn, expense);
             const QString thrownText = thrown([&] { accounts::saveExpense(cnn, expense); });
             return refused && thrownText == refused->message ? refused->title + QStringLiteral(": ") + refused->message
                                                              : QString();
         }},
        {"opening capital",
         [&] {
             // The check is given the typed text, while the save is given the parsed double.
             const auto refused = accounts::checkOpeningCapital(cnn, kTooMuch);
             const QString thrownText = thrown([&] { accounts::saveOpeningCapital(cnn, tooMuch, "u", kDay); });
             return refused && thrownText == refused->message ? refused->title + QStringLiteral(": ") + refused->message
                                                              : QString();
         }},
        {"cash adjustment",
         [&] {
             // As with the expense and opening capital rules, the save alone must throw the same
             // message the check gives.
             const auto refused = accounts::checkAdjustment(0, tooMuch);
             const QString thrownText = thrown([&] { accounts::saveAdjustment(cnn, 0, tooMuch, "u", kDay); });
             return refused && thrownText == refused->message ? refused->title + QStringLiteral(": ") + refused->message
                                                              : QString();
         }},
        {"voucher",
         [&] {
             const auto out = leasing::saveVoucher(cnn, {.date = kDay, .owner = {"u", "pc"}});
             return out.refusal ? out.refusal->title + QStringLiteral(": ") + out.refusal->message : QString();
         }},
        {"customer income",
         [&] {
             // Code 2 is not among the seeded customers; the expected text is the thrown message
             // alone, with no title.
             masterdata::Person person;
             person.code = 2;
             person.name = QStringLiteral("Sana");
             person.monthlyIncome = tooMuch;
             return thrown([&] { masterdata::savePerson(cnn, masterdata::PersonKind::Customer, person); });
         }},
    };
    // The refusal text is compared first, so a wrong refusal is reported before any write.
    QCOMPARE(rules.at(rule)(), refusal);
    // Every watched table matches the snapshot, so the refusal wrote nothing.
    QCOMPARE(everything(cnn), before);
}

// The limit itself keeps its cents: a deposit of it is the bank's balance.
void TestAmountLimits::theLargestAmountIsSaved()
{
    // The bank movement is the one rule tried here at the limit itself, on its own fresh database.
    testing_support::TempDatabase db;
    Connection &cnn = db.cnn();
    seed(cnn);
    // An empty result means the deposit was accepted.
    QVERIFY(!accounts::saveMovement(cnn, {.nbr = 1, .bid = 1, .date = kDay, .detail = QStringLiteral("cash"),
                                          .amount = core::kLargestAmount}));
    // The balance read back keeps both cents, so no digit of the limit is lost on its way through
    // the save.
    QCOMPARE(core::textOf(accounts::currentBankBalance(cnn, 1)), QStringLiteral("999999999999.99"));
}

// These tests call the save rules directly and need no widgets.
QTEST_GUILESS_MAIN(TestAmountLimits)
#include "test_amount_limits.moc"
