// Two copies of the program on one database file. The window proposes a
// number for a new record (or calls a stored one up); another copy saves a
// record under that number first, before Save is pressed or while the
// window asks whether to save; then the window saves. The other copy's
// record is kept as it was, nothing of this window is written, the refusal
// names the number and what was typed stays in the window. A record this
// window called up itself is still changed as before.

#include "OtherCopy.h"
#include "WindowFixture.h"
#include "accounts/Banks.h"
#include "core/ui/Grid.h"
#include "sales/SalesData.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

#include <functional>

using testing_support::OtherCopy;
using testing_support::WindowFixture;

using Drive = std::function<void(WindowFixture &)>;
// Registering Drive as a metatype lets QTest::addColumn<Drive> hold each row's user work in its
// QVariant, so QFETCH can hand the lambda back to the test body.
Q_DECLARE_METATYPE(Drive)
// The other copy's record under a number.
using OtherRecord = std::function<QStringList(int)>;
// Used only by newNumberTakenTooIsRefusedAgain. The test calls it with each number the window
// holds in turn, so one row can have the other copy take 1 and then 2, and so on.
Q_DECLARE_METATYPE(OtherRecord)

namespace {

using testing_support::renumbered;

// Units 101 to 105 in stock and dealer 7 (the sales tests' data), a
// supplier, bank 1 and expense head 3.
void addData(core::db::Connection &cnn)
{
    sales_test::addMasterData(cnn);
    // Supplier 1 is the party ledgerEntry("1", …) looks up in the supplier ledger. Bank 1 makes
    // every bank test's first proposed bank number 2.
    cnn.execute(QStringLiteral("insert into Supplier (SID, Name, Address, Balance) values (1, 'Khan Traders', 'GT Road', 0)"));
    cnn.execute(QStringLiteral("insert into Bank (BID, BName, Accno, Contact) values (1, 'HXB', '11', '042')"));
    // Every Expense row inserted below uses ExID 3, so this head must exist before them.
    cnn.execute(QStringLiteral("insert into ExpHead (ExID, ExName) values (3, 'Fuel')"));
}

// The same refusal when the record could not be saved under the new number either.
QString renumberedButRefused(const QString &what, int number, int next, const QString &why)
{
    // `number` is the number the window proposed and `next` is the one it moved to. `why` follows
    // as its own sentence, for example "Unit 104 is not in stock. It cannot be sold." for the unit
    // the other copy has just sold.
    return QStringLiteral("%1 %2 was added by another user while this one was being entered. Nothing was saved; "
                          "what you typed is still here. It now has the new number %3. %4")
        .arg(what)
        .arg(number)
        .arg(next)
        .arg(why);
}

// A double-click on grid row `row` (row 0 is the header), as the mouse gives it.
void doubleClickRow(core::FlexGrid *grid, int row)
{
    // The model has no header row, so grid row 1 maps to model row 0. Column 1 is clicked, as
    // pickFirstRow does.
    const QModelIndex index = grid->model()->index(row - 1, 1);
    // visualRect of a row scrolled out of view lies outside the viewport, and the click would land
    // on nothing.
    grid->scrollTo(index);
    const QPoint point = grid->visualRect(index).center();
    // A plain click comes first, as a real mouse sends a press and release before the double-click
    // event.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, point);
}

// Types each box, text pair through the fixture in list order. This means a box's handler runs
// before the next box is filled.
void typeAll(WindowFixture &f, std::initializer_list<std::pair<const char *, const char *>> boxes)
{
    for (const auto &[box, text] : boxes)
        f.type(QString::fromLatin1(box), QString::fromLatin1(text));
}

// The ledger windows: the party found by its code, then the amounts.
Drive ledgerEntry(const char *code, const char *first, const char *second)
{
    // Captures the three literal pointers by value. Text2 takes the party code and Enter looks the
    // party up, then Text6 and Text7 take the amounts. In the dealer rows below, Text6 ends up in
    // Credit and Text7 in debit.
    return [=](WindowFixture &f) {
        f.type(QStringLiteral("Text2"), QString::fromLatin1(code));
        f.enter(QStringLiteral("Text2"));
        typeAll(f, {{"Text6", first}, {"Text7", second}});
    };
}

// The work of `first` saved once, then `box` typed over: the next Save
// changes the record this window has just added.
Drive savedOnce(const Drive &first, const char *save, const char *box, const char *text)
{
    // The save question is answered Yes, so the first click adds the record. The box is then typed
    // over, and the test's own later Save must change that same record rather than add a second
    // one. The test body clears these answers and messages before its Save.
    return [=](WindowFixture &f) {
        first(f);
        f.messages.answers = {core::vbYes};
        f.click(QString::fromLatin1(save));
        f.type(QString::fromLatin1(box), QString::fromLatin1(text));
    };
}

// A new general sale of unit 104 at 81200.
void generalSaleOf104(WindowFixture &f)
{
    // Enter on Text8 looks unit 104 up before the buyer and price are filled in. Saved alone, this
    // yields the invoice row "Asif:104:81200:81200".
    f.type(QStringLiteral("Text8"), QStringLiteral("104"));
    f.enter(QStringLiteral("Text8"));
    typeAll(f, {{"Text3", "Asif"}, {"Text4", "Ali"}, {"Text5", "Mall Road"}, {"Text18", "81200"}});
}

// Evaluated once when the program starts: the run's own date in ISO form. Only the called-up
// expense row uses it, while other rows carry a fixed date.
const QString kToday = QDate::currentDate().toString(Qt::ISODate);

// Each of these statements flattens a whole table into one string, with rows in key order joined
// by '|' and fields by ':'. A test can then compare a table with a single QString. An empty table
// gives NULL, which reads as an empty string.
const QString kBanks = QStringLiteral("select group_concat(BID || ':' || BName || ':' || Accno, '|') from "
                                      "(select * from Bank order by BID)");
// Sorted by nbr first because the serial runs over every bank. Serial 1 at bank 2 therefore sorts
// before serial 2 at bank 1.
const QString kBankRows = QStringLiteral(
    "select group_concat(nbr || ':' || BID || ':' || Detail || ':' || printf('%g', Deposite) || ':' || "
    "printf('%g', withdrawal), '|') from (select * from BankStat order by nbr, BID)");
// printf('%g', …) prints a whole amount without decimals, so 5000.0 compares as "5000".
const QString kExpenses = QStringLiteral("select group_concat(SNO || ':' || Detail || ':' || printf('%g', Amount), '|') "
                                         "from (select * from Expense order by SNO)");
const QString kDealerRows = QStringLiteral(
    "select group_concat(EntryNo || ':' || DID || ':' || Details || ':' || printf('%g', Credit) || ':' || "
    "printf('%g', debit), '|') from (select * from DealerAcc order by EntryNo)");
const QString kSupplierRows = QStringLiteral(
    "select group_concat(EntryNo || ':' || SID || ':' || Detail || ':' || printf('%g', debit) || ':' || "
    "printf('%g', Credit), '|') from (select * from SuppAcc order by EntryNo)");
const QString kInvoices = QStringLiteral(
    "select group_concat(InvnO || ':' || Name || ':' || PDID || ':' || printf('%g', Sale) || ':' || "
    "printf('%g', Net), '|') from (select * from Invoice order by InvnO)");

} // namespace

// The three tests each build a new WindowFixture per data row. The other copy's statements run
// through an OtherCopy made from that fixture's connection.
class TestTwoCopiesAccounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anotherCopysNewRecordIsKept_data();
    void anotherCopysNewRecordIsKept();
    void savedAgainUnderTheNewNumber_data();
    void savedAgainUnderTheNewNumber();
    // Its rows give an OtherRecord rather than fixed statements, because the other copy takes two
    // successive numbers.
    void newNumberTakenTooIsRefusedAgain_data();
    void newNumberTakenTooIsRefusedAgain();
};

void TestTwoCopiesAccounts::anotherCopysNewRecordIsKept_data()
{
    QTest::addColumn<QStringList>("before");   // rows stored before the window opens
    QTest::addColumn<QString>("window");
    QTest::addColumn<Drive>("drive");          // the user's work up to Save
    QTest::addColumn<QStringList>("other");    // the other copy's save; none: one copy alone
    QTest::addColumn<bool>("atQuestion");      // the other copy saves while the window asks
    QTest::addColumn<QString>("save");         // the button pressed
    QTest::addColumn<QString>("message");      // the last message, none when empty
    // The expected style and title of the last message. Both are ignored when message is empty;
    // those rows pass 0 and an empty title.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("rows");         // the statement reading the table afterwards
    QTest::addColumn<QString>("stored");       // what it reads
    QTest::addColumn<QString>("box");          // a box of the typing
    QTest::addColumn<QString>("typed");        // its text after the save

    // The style every refusal row expects.
    const int refused = core::vbCritical;
    // Serves both for "no rows stored before" and for "no other copy": with an empty other list,
    // the window saves alone.
    const QStringList none;

    // The bank window: a new bank, a deposit, a withdrawal (a serial runs over every bank).
    const Drive newBank = [](WindowFixture &f) {
        // Bank 1 already exists, so the window proposes 2. The other copy's bank 2 therefore turns
        // the refusal into 2 to 3.
        typeAll(f, {{"Text2", "City Bank"}, {"Text3", "77"}, {"Text4", "0300"}});
    };
    // The table must still hold only HXB and the other copy's bank, while Text2 keeps "City Bank".
    QTest::newRow("bank: new bank")
        << none << "frmBank"
        << newBank << QStringList{"insert into Bank (BID, BName, Accno, Contact) values (2, 'Other Bank', '99', '051')"} << false
        << "Command1" << renumbered(QStringLiteral("Bank"), 2, 3) << refused << "Bank" << kBanks
        << "1:HXB:11|2:Other Bank:99" << "Text2" << "City Bank";
    // The first save adds bank 2 with Accno 77. Typing 78 and saving again must change that bank,
    // with no second bank and no message.
    QTest::newRow("bank: a new bank saved again is changed")
        << none << "frmBank" << savedOnce(newBank, "Command1", "Text3", "78") << none << false << "Command1"
        << QString() << 0 << QString() << kBanks << "1:HXB:11|2:City Bank:78" << "Text3" << "78";
    // Grid row 1 of GRDS is HXB, the only bank stored. Renamed, it must stay bank 1.
    QTest::newRow("bank: a bank called up from the list is changed")
        << none << "frmBank"
        << Drive([](WindowFixture &f) {
               doubleClickRow(f.find<core::FlexGrid>(QStringLiteral("GRDS")), 1);
               f.type(QStringLiteral("Text2"), QStringLiteral("HXB Main"));
           })
        << none << false << "Command1" << QString() << 0 << QString() << kBanks << "1:HXB Main:11" << "Text2"
        << "HXB Main";
    // Page 1 of the SST tabs is the deposit page, whose serial box is Text5 (see the bank deposit
    // row further down).
    const Drive deposit700 = [](WindowFixture &f) {
        f.find<QTabWidget>(QStringLiteral("SST"))->setCurrentIndex(1);
        typeAll(f, {{"Text6", "cash in"}, {"Text7", "700"}});
    };
    // The other copy's withdrawal takes serial 1 at bank 1, so the deposit is refused with 1 to 2.
    // Only the cheque row remains.
    QTest::newRow("bank: new deposit")
        << none << "frmBank" << deposit700
        << QStringList{"insert into BankStat (nbr, BID, dat, Detail, Deposite, withdrawal, Balance) "
                       "values (1, 1, '2026-03-01', 'cheque', 0, 500, -500)"}
        << false << "Command6" << renumbered(QStringLiteral("Bank entry"), 1, 2) << refused << "Bank entry"
        << kBankRows << "1:1:cheque:0:500" << "Text7" << "700";
    // The other copy's serial 1 sits at bank 2, yet the deposit window at bank 1 is refused as
    // well, because the serial is shared by all banks.
    QTest::newRow("bank: new withdrawal, the serial used at another bank")
        << none << "frmBank"
        << Drive([](WindowFixture &f) {
               f.find<QTabWidget>(QStringLiteral("SST"))->setCurrentIndex(2);
               typeAll(f, {{"Text9", "cash out"}, {"Text8", "300"}});
           })
        << QStringList{"insert into Bank (BID, BName, Accno, Contact) values (2, 'MXB', '22', '051')",
                       "insert into BankStat (nbr, BID, dat, Detail, Deposite, withdrawal, Balance) "
                       "values (1, 2, '2026-03-01', 'opening', 4000, 0, 4000)"}
        << false << "Command11" << renumbered(QStringLiteral("Bank entry"), 1, 2) << refused << "Bank entry"
        << kBankRows << "1:2:opening:4000:0" << "Text9" << "cash out";
    // A deposit this window has just added (700) and then saved again at 750 changes serial 1 in
    // place.
    QTest::newRow("bank: a new deposit saved again is changed")
        << none << "frmBank" << savedOnce(deposit700, "Command6", "Text7", "750") << none << false << "Command6"
        << QString() << 0 << QString() << kBankRows << "1:1:cash in:750:0" << "Text7" << "750";
    // The stored deposit 1 is called up by double-clicking MSD row 1 on the deposit page. It then
    // changes from 700 to 900.
    QTest::newRow("bank: a deposit called up from the register is changed")
        << QStringList{"insert into BankStat (nbr, BID, dat, Detail, Deposite, withdrawal, Balance) "
                       "values (1, 1, '2026-03-01', 'cash in', 700, 0, 700)"}
        << "frmBank"
        << Drive([](WindowFixture &f) {
               f.find<QTabWidget>(QStringLiteral("SST"))->setCurrentIndex(1);
               doubleClickRow(f.find<core::FlexGrid>(QStringLiteral("MSD")), 1);
               f.type(QStringLiteral("Text7"), QStringLiteral("900"));
           })
        << none << false << "Command6" << QString() << 0 << QString() << kBankRows << "1:1:cash in:900:0"
        << "Text7" << "900";

    // The expense window.
    const Drive diesel = [](WindowFixture &f) { typeAll(f, {{"Text4", "diesel"}, {"Text5", "450"}}); };
    // The expense file is empty, so the window proposes 1. The other copy's rent under 1 makes it
    // 1 to 2, and Text5 keeps 450.
    QTest::newRow("expense: new expense")
        << none << "frmExp" << diesel
        << QStringList{"insert into Expense (SNO, EDate, ExID, Detail, Amount) values (1, '2026-03-01', 3, 'rent', 5000)"}
        << false << "Command1" << renumbered(QStringLiteral("Expense"), 1, 2) << refused << "Expense" << kExpenses
        << "1:rent:5000" << "Text5" << "450";
    QTest::newRow("expense: a new expense saved again is changed")
        << none << "frmExp" << savedOnce(diesel, "Command1", "Text5", "480") << none << false << "Command1"
        << QString() << 0 << QString() << kExpenses << "1:diesel:480" << "Text5" << "480";
    // Expense 1 is dated today; it is selected in AsGrd, called up with Command5, and its amount
    // is changed to 5500.
    QTest::newRow("expense: an expense called up is changed")
        << QStringList{QStringLiteral("insert into Expense (SNO, EDate, ExID, Detail, Amount) "
                                      "values (1, '%1', 3, 'rent', 5000)").arg(kToday)}
        << "frmExp"
        << Drive([](WindowFixture &f) {
               // setRow only moves the grid's current row. Command5 is what loads the selected
               // expense into the boxes.
               f.find<core::FlexGrid>(QStringLiteral("AsGrd"))->setRow(1);
               f.click(QStringLiteral("Command5"));
               f.type(QStringLiteral("Text5"), QStringLiteral("5500"));
           })
        << none << false << "Command1" << QString() << 0 << QString() << kExpenses << "1:rent:5500" << "Text5"
        << "5500";

    // The ledger windows: the other copy's entry before Save, or while the
    // window asks "Do you want to save the record?".
    const QString dealerEntry = QStringLiteral(
        "insert into DealerAcc (EntryNo, SNO, DID, InvnO, dat, Details, BillTot, debit, Credit, Balance) "
        "values (1, 1, 7, 0, '2026-03-01', 'cash received', 0, 500, 0, -500)");
    // Two rows per setting. In one, the other copy commits before Save is clicked. In the other,
    // it commits from the onShow hook while the window's Yes/No save question is on screen. The
    // same refusal is expected in both.
    for (const bool atQuestion : {false, true})
        QTest::addRow("dealer ledger: new entry, the other's %s", atQuestion ? "at the question" : "before Save")
            << none << "frmDealerAcc" << ledgerEntry("7", "2000", "0") << QStringList{dealerEntry} << atQuestion
            << "Command1" << renumbered(QStringLiteral("Entry"), 1, 2) << refused << "Entry" << kDealerRows
            << "1:7:cash received:0:500" << "Text6" << "2000";
    // Here the other copy's SuppAcc entry arrives only at the question, after the window has
    // already shown it.
    QTest::newRow("supplier ledger: new entry, the other's at the question")
        << none << "frmSuppAcc" << ledgerEntry("1", "3000", "0")
        << QStringList{"insert into SuppAcc (EntryNo, SNO, SID, CRD, dat, Detail, BillTot, debit, Credit, Balance, "
                       "CashMode, BID, BSNo) values (1, 1, 1, 0, '2026-03-01', 'paid by cheque', 0, 0, 800, -800, "
                       "'Cash Payment', 0, 0)"}
        << true << "Command1" << renumbered(QStringLiteral("Entry"), 1, 2) << refused << "Entry" << kSupplierRows
        << "1:1:paid by cheque:0:800" << "Text6" << "3000";
    // The second save changes entry 1 from 2000 to 2500 Credit. This ledger reports it with
    // "Record Saved", titled "save".
    QTest::newRow("dealer ledger: a new entry saved again is changed")
        << none << "frmDealerAcc" << savedOnce(ledgerEntry("7", "2000", "0"), "Command1", "Text6", "2500") << none
        << false << "Command1" << "Record Saved" << int(core::vbInformation) << "save" << kDealerRows
        << "1:7:......:2500:0" << "Text6" << "2500";
    // Dealer 7 is looked up, MSDA row 1 is selected, and Command5 (Edit) loads the entry. Typing
    // 500 into Text7 then changes debit from 0 to 500, while the stored Credit of 2000 stays.
    QTest::newRow("dealer ledger: an entry called up by Edit is changed")
        << QStringList{"insert into DealerAcc (EntryNo, SNO, DID, InvnO, dat, Details, BillTot, debit, Credit, "
                       "Balance) values (1, 1, 7, 0, '2026-03-01', 'credit given', 0, 0, 2000, 2000)"}
        << "frmDealerAcc"
        << Drive([](WindowFixture &f) {
               f.type(QStringLiteral("Text2"), QStringLiteral("7"));
               f.enter(QStringLiteral("Text2"));
               f.find<core::FlexGrid>(QStringLiteral("MSDA"))->setRow(1);
               f.click(QStringLiteral("Command5"));
               f.type(QStringLiteral("Text7"), QStringLiteral("500"));
           })
        << none << false << "Command1" << "Record Saved" << int(core::vbInformation) << "save" << kDealerRows
        << "1:7:credit given:2000:500" << "Text7" << "500";

    // The general sale: the other copy sold the same unit, or another, under
    // the number this window proposed. Sold meanwhile, the unit cannot be
    // sold under the new number either: the refusal says so.
    const QStringList sold104 = {
        "insert into Invoice (InvnO, ID, Name, PDID, Sale, Net, Qty) values (1, 1, 'Other Buyer', 104, 90000, 90000, 1)",
        "update Purchase set Qty=0 where PDID=104"};
    // The other copy's invoice 1 sells unit 104 and empties its stock. The new number 2 cannot
    // take the sale either, so the refusal carries the out-of-stock reason, and the buyer name
    // typed in Text3 stays.
    for (const bool atQuestion : {false, true})
        QTest::addRow("general sale: the same unit sold, the other's %s", atQuestion ? "at the question" : "before Save")
            << none << "frmGSale" << Drive(generalSaleOf104) << sold104 << atQuestion << "Command1"
            << renumberedButRefused(QStringLiteral("Invoice"), 1, 2,
                                    QStringLiteral("Unit 104 is not in stock. It cannot be sold."))
            << refused << "Invoice" << kInvoices << "1:Other Buyer:104:90000:90000" << "Text3" << "Asif";
    // Here the other copy sells unit 105, leaving 104 in stock. The refusal is then the plain
    // renumbering of 1 to 2.
    const QStringList sold105 = {"insert into Invoice (InvnO, ID, Name, PDID, Sale, Net, Qty) "
                                 "values (1, 1, 'Other Buyer', 105, 92000, 92000, 1)",
                                 "update Purchase set Qty=0 where PDID=105"};
    QTest::newRow("general sale: another unit sold, the other's at the question")
        << none << "frmGSale" << Drive(generalSaleOf104) << sold105 << true << "Command1"
        << renumbered(QStringLiteral("Invoice"), 1, 2) << refused << "Invoice" << kInvoices
        << "1:Other Buyer:105:92000:92000" << "Text18" << "81200";
    // The buyer number proposed with the invoice went to the other copy's
    // invoice too: a fresh one follows the new invoice number.
    QTest::newRow("general sale: the buyer number follows the new number")
        << none << "frmGSale" << Drive(generalSaleOf104) << sold105 << false << "Command1"
        << renumbered(QStringLiteral("Invoice"), 1, 2) << refused << "Invoice" << kInvoices
        << "1:Other Buyer:105:92000:92000" << "Text2" << "2";
    // After the first save stored Sale and Net as 81200, retyping Text18 to 85000 changes only
    // Net. The expected row is "1:Asif:104:81200:85000".
    QTest::newRow("general sale: a new invoice saved again is changed")
        << none << "frmGSale" << savedOnce(generalSaleOf104, "Command1", "Text18", "85000") << none << false
        << "Command1" << "Invoice Saved" << int(core::vbInformation) << "Save" << kInvoices
        << "1:Asif:104:81200:85000" << "Text18" << "85000";
    // Command5 shows the stored invoice 1. The new name and Net 85000 must replace the stored
    // ones, while Sale stays 90000.
    QTest::newRow("general sale: a stored invoice shown is changed")
        << QStringList{"insert into Invoice (InvnO, ID, Name, FName, Address, PID, PDID, PName, Sale, Net, Qty) "
                       "values (1, 1, 'Asif', 'Ali', 'Mall Road', 10, 104, 'CJ 70', 90000, 90000, 1)",
                       "update Purchase set Qty=0 where PDID=104"}
        << "frmGSale"
        << Drive([](WindowFixture &f) {
               f.click(QStringLiteral("Command5")); // the previous invoice
               f.type(QStringLiteral("Text3"), QStringLiteral("Asif Khan"));
               f.type(QStringLiteral("Text18"), QStringLiteral("85000"));
           })
        << none << false << "Command1" << "Invoice Saved" << int(core::vbInformation) << "Save" << kInvoices
        << "1:Asif Khan:104:90000:85000" << "Text3" << "Asif Khan";
}

// The user's work runs first, then the other copy's statements (at once, or at the save question),
// then Save. The message, the table and one box are checked afterwards.
void TestTwoCopiesAccounts::anotherCopysNewRecordIsKept()
{
    QFETCH(QStringList, before);
    QFETCH(QString, window);
    QFETCH(Drive, drive);
    QFETCH(QStringList, other);
    QFETCH(bool, atQuestion);
    QFETCH(QString, save);
    QFETCH(QString, message);
    QFETCH(int, style);
    QFETCH(QString, title);
    QFETCH(QString, rows);
    QFETCH(QString, stored);
    QFETCH(QString, box);
    QFETCH(QString, typed);

    // Each row gets its own fixture, so one row's records never reach the next.
    WindowFixture f;
    addData(f.cnn());
    for (const QString &sql : before)
        f.cnn().execute(sql);
    f.open(window);
    drive(f);

    // The other copy is made from this fixture's connection and runs each statement through run().
    OtherCopy copy(f.cnn());
    const auto otherSaves = [&] {
        for (const QString &sql : other)
            copy.run(sql);
    };
    // The hook fires on every message the window shows. Only a Yes/No request runs the other
    // copy's statements, and clearing other afterwards keeps a later Yes/No question from running
    // them twice.
    if (atQuestion) {
        f.messages.onShow = [&](const core::MessageRequest &request) {
            if (request.buttons() == core::vbYesNo && !other.isEmpty()) {
                otherSaves();
                other.clear();
            }
        };
    } else {
        // Before Save: the other copy's record is committed while the window still holds the
        // number it proposed.
        otherSaves();
    }
    // Clearing drops any message of the drive, such as savedOnce's first save, so the expected
    // message is compared with this save's alone. The queued Yes answers the save question.
    f.messages.clear();
    f.messages.answers = {core::vbYes};
    f.click(save);
    // other is emptied only by the hook. If it is still full here, no Yes/No question was asked
    // and the row could not test what it claims.
    if (atQuestion)
        QVERIFY2(other.isEmpty(), "the window asked no question");
    if (message.isEmpty())
        f.expectNoMessage();
    else
        f.expectMessage(message, style, title);
    // The flattened table must match exactly: the other copy's row whole and nothing of this
    // window's added.
    QCOMPARE(f.cnn().scalar(rows).toString(), stored);
    // Every box these rows name is a QLineEdit, whose text must still be what was typed after the
    // refusal.
    QCOMPARE(f.find<QLineEdit>(box)->text(), typed);
}

// After the refusal the window holds the next number: Save again keeps both
// copies' records.
void TestTwoCopiesAccounts::savedAgainUnderTheNewNumber_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Drive>("drive");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("number"); // the number box
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("stored");
    // The refusal moves bank 2 to 3, and the second Save stores City Bank as bank 3 beside the
    // other copy's bank 2.
    QTest::newRow("bank")
        << "frmBank" << Drive([](WindowFixture &f) { typeAll(f, {{"Text2", "City Bank"}, {"Text3", "77"}, {"Text4", "0300"}}); })
        << "insert into Bank (BID, BName, Accno, Contact) values (2, 'Other Bank', '99', '051')" << "Text1" << kBanks
        << "1:HXB:11|2:Other Bank:99|3:City Bank:77";
    QTest::newRow("expense")
        << "frmExp" << Drive([](WindowFixture &f) { typeAll(f, {{"Text4", "diesel"}, {"Text5", "450"}}); })
        << "insert into Expense (SNO, EDate, ExID, Detail, Amount) values (1, '2026-03-01', 3, 'rent', 5000)"
        << "Text1" << kExpenses << "1:rent:5000|2:diesel:450";
    QTest::newRow("dealer ledger")
        << "frmDealerAcc" << ledgerEntry("7", "2000", "0")
        << "insert into DealerAcc (EntryNo, SNO, DID, InvnO, dat, Details, BillTot, debit, Credit, Balance) "
           "values (1, 1, 7, 0, '2026-03-01', 'cash received', 0, 500, 0, -500)"
        << "Text1" << kDealerRows << "1:7:cash received:0:500|2:7:......:2000:0";
    // The other copy sells unit 105 without touching stock, so the second Save can sell 104 as
    // invoice 2.
    QTest::newRow("general sale")
        << "frmGSale" << Drive(generalSaleOf104)
        << "insert into Invoice (InvnO, ID, Name, PDID, Sale, Net, Qty) values (1, 1, 'Other Buyer', 105, 92000, 92000, 1)"
        << "Text1" << kInvoices << "1:Other Buyer:105:92000:92000|2:Asif:104:81200:81200";
}

// One refusal, a check that the number box moved, then a second Save that must store both copies'
// records.
void TestTwoCopiesAccounts::savedAgainUnderTheNewNumber()
{
    QFETCH(QString, window);
    QFETCH(Drive, drive);
    QFETCH(QString, other);
    QFETCH(QString, number);
    QFETCH(QString, rows);
    QFETCH(QString, stored);

    WindowFixture f;
    addData(f.cnn());
    f.open(window);
    drive(f);
    // A temporary OtherCopy commits its single statement before Save is clicked.
    OtherCopy(f.cnn()).run(other);
    // Two Yes answers are queued, so any question the window asks during this save gets Yes.
    f.messages.answers = {core::vbYes, core::vbYes};
    f.click(QStringLiteral("Command1"));
    QVERIFY2(!f.messages.messages.empty(), "the save was not refused");
    QVERIFY2(f.messages.last().text.contains(QStringLiteral("It now has the new number")),
             qPrintable(f.messages.last().text));
    // stored lists every row after the second save, so its row count is the number of '|' plus 1.
    // For the bank, "1:HXB:11|2:Other Bank:99|3:City Bank:77" has 2 bars, giving 3, the number the
    // box must hold now.
    QCOMPARE(f.find<QLineEdit>(number)->text(), QStringLiteral("%1").arg(stored.count(u'|') + 1));
    f.messages.clear();
    f.messages.answers = {core::vbYes, core::vbYes};
    // The second Save uses the renumbered box and must succeed without any other copy's
    // interference.
    f.click(QStringLiteral("Command1"));
    QCOMPARE(f.cnn().scalar(rows).toString(), stored);
}

// The number the window gave after a refusal is itself a new number: when
// another copy takes it too before Save is pressed again, that save is
// refused again and the other copy's record stays whole; the third number
// saves.
void TestTwoCopiesAccounts::newNumberTakenTooIsRefusedAgain_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<Drive>("drive");
    QTest::addColumn<QString>("save");      // the button pressed
    QTest::addColumn<QString>("number");    // the number box
    QTest::addColumn<OtherRecord>("other");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("stored");    // after the third save

    // The empty customer file proposes 1. The other copy takes 1 and then 2, and the third save
    // stores Own Person as 3.
    QTest::newRow("customer")
        << "frmCustomerEntry" << QStringList{}
        << Drive([](WindowFixture &f) {
               typeAll(f, {{"Text2", "Own Person"}, {"Text3", "Link Road"}, {"Text27", "35202-9"}, {"Text18", "0399"}});
           })
        << "Command2" << "Text1"
        << OtherRecord([](int n) {
               return QStringList{QStringLiteral("insert into Customer (CID, Name, Address, cnic, Contact, Balance) "
                                                 "values (%1, 'Other %1', 'Mall Road', '1', '2', 0)").arg(n)};
           })
        << "select group_concat(CID || ':' || Name, '|') from (select * from Customer order by CID)"
        << "1:Other 1|2:Other 2|3:Own Person";
    // Code 40 is typed and looked up. The other copy takes 40 and 41, and the own product lands on
    // 42. Products 10 and 11 in the expected list are not inserted here; they come from addData.
    // Company 3 must exist for the CMPID.
    QTest::newRow("product")
        << "frmStockCard" << QStringList{"insert into Company (CMPID, CmpName) values (3, 'Harlo')"}
        << Drive([](WindowFixture &f) {
               f.type(QStringLiteral("Text1"), QStringLiteral("40"));
               f.enter(QStringLiteral("Text1"));
               typeAll(f, {{"Text2", "Own Model"}, {"Text3", "mine"}});
           })
        << "Command1" << "Text1"
        << OtherRecord([](int n) {
               return QStringList{QStringLiteral("insert into Product (SNO, PID, PName, CMPID, CC, mcolor, Remarks) "
                                                 "values (%1, %1, 'Other %1', 3, '70 CC', 'Red', 'theirs')").arg(n)};
           })
        << "select group_concat(PID || ':' || PName, '|') from (select * from Product order by PID)"
        << "10:CJ 70|11:CK 125|40:Other 40|41:Other 41|42:Own Model";
    // The password entered in Text1 opens the user tabs. User 1 exists from the start, so 2 is
    // proposed, and the statement reads only UID > 1 to leave that user out.
    QTest::newRow("user")
        << "frmAdmin" << QStringList{}
        << Drive([](WindowFixture &f) {
               f.type(QStringLiteral("Text1"), QStringLiteral("Qerlo"));
               f.enter(QStringLiteral("Text1"));
               f.type(QStringLiteral("Text3"), QStringLiteral("Own User"));
           })
        << "Command3" << "Text2"
        << OtherRecord([](int n) {
               return QStringList{QStringLiteral("insert into usr (UID, Name, pw) values (%1, 'Other %1', 'hash')").arg(n)};
           })
        << "select group_concat(UID || ':' || Name, '|') from (select * from usr where UID > 1 order by UID)"
        << "2:Other 2|3:Other 3|4:Own User";
    QTest::newRow("bank")
        << "frmBank" << QStringList{}
        << Drive([](WindowFixture &f) { typeAll(f, {{"Text2", "City Bank"}, {"Text3", "77"}, {"Text4", "0300"}}); })
        << "Command1" << "Text1"
        << OtherRecord([](int n) {
               return QStringList{
                   QStringLiteral("insert into Bank (BID, BName, Accno, Contact) values (%1, 'Other %1', '99', '051')").arg(n)};
           })
        << kBanks << "1:HXB:11|2:Other 2:99|3:Other 3:99|4:City Bank:77";
    // The deposit page keeps its serial in Text5. The other copy's withdrawals take serials 1 and
    // 2 at bank 1, and the own deposit becomes 3.
    QTest::newRow("bank deposit")
        << "frmBank" << QStringList{}
        << Drive([](WindowFixture &f) {
               f.find<QTabWidget>(QStringLiteral("SST"))->setCurrentIndex(1);
               typeAll(f, {{"Text6", "cash in"}, {"Text7", "700"}});
           })
        << "Command6" << "Text5"
        << OtherRecord([](int n) {
               return QStringList{QStringLiteral("insert into BankStat (nbr, BID, dat, Detail, Deposite, withdrawal, "
                                                 "Balance) values (%1, 1, '2026-03-01', 'other %1', 0, 500, 0)").arg(n)};
           })
        << kBankRows << "1:1:other 1:0:500|2:1:other 2:0:500|3:1:cash in:700:0";
    QTest::newRow("expense")
        << "frmExp" << QStringList{}
        << Drive([](WindowFixture &f) { typeAll(f, {{"Text4", "diesel"}, {"Text5", "450"}}); })
        << "Command1" << "Text1"
        << OtherRecord([](int n) {
               return QStringList{QStringLiteral("insert into Expense (SNO, EDate, ExID, Detail, Amount) "
                                                 "values (%1, '2026-03-01', 3, 'rent %1', 5000)").arg(n)};
           })
        << kExpenses << "1:rent 1:5000|2:rent 2:5000|3:diesel:450";
    QTest::newRow("dealer ledger")
        << "frmDealerAcc" << QStringList{} << ledgerEntry("7", "2000", "0") << "Command1" << "Text1"
        << OtherRecord([](int n) {
               return QStringList{QStringLiteral("insert into DealerAcc (EntryNo, SNO, DID, InvnO, dat, Details, "
                                                 "BillTot, debit, Credit, Balance) values (%1, %1, 7, 0, '2026-03-01', "
                                                 "'cash %1', 0, 500, 0, 0)").arg(n)};
           })
        << kDealerRows << "1:7:cash 1:0:500|2:7:cash 2:0:500|3:7:......:2000:0";
    // The other copy's invoice n sells unit 104 + n (105, then 106) and empties that unit's stock.
    // Unit 104 stays free, so the third save can sell it as invoice 3.
    QTest::newRow("general sale")
        << "frmGSale" << QStringList{} << Drive(generalSaleOf104) << "Command1" << "Text1"
        << OtherRecord([](int n) {
               return QStringList{QStringLiteral("insert into Invoice (InvnO, ID, Name, PDID, Sale, Net, Qty) "
                                                 "values (%1, %1, 'Other %1', %2, 90000, 90000, 1)").arg(n).arg(104 + n),
                                  QStringLiteral("update Purchase set Qty=0 where PDID=%1").arg(104 + n)};
           })
        << kInvoices << "1:Other 1:105:90000:90000|2:Other 2:106:90000:90000|3:Asif:104:81200:81200";
}

void TestTwoCopiesAccounts::newNumberTakenTooIsRefusedAgain()
{
    QFETCH(QString, window);
    QFETCH(QStringList, before);
    QFETCH(Drive, drive);
    QFETCH(QString, save);
    QFETCH(QString, number);
    QFETCH(OtherRecord, other);
    QFETCH(QString, rows);
    QFETCH(QString, stored);

    WindowFixture f;
    addData(f.cnn());
    for (const QString &sql : before)
        f.cnn().execute(sql);
    f.open(window);
    drive(f);
    // The number the window holds after the drive: the one it proposed, or the code typed, for
    // example 40 for the product.
    const int first = f.find<QLineEdit>(number)->text().toInt();
    // Whether the box is read-only must not change across refusals; a renumbered box keeps the
    // same editability it had.
    const bool ownNumber = f.find<QLineEdit>(number)->isReadOnly(); // the window's own, never typed
    OtherCopy copy(f.cnn());
    // Two rounds, with taken = first and then first + 1. Each round the other copy takes exactly
    // the number the box now holds, the save is refused, and the box moves to taken + 1. For the
    // customer: 1 is taken, the box shows 2; 2 is taken, the box shows 3.
    for (int taken = first; taken <= first + 1; ++taken) {
        for (const QString &sql : other(taken))
            copy.run(sql);
        f.messages.clear();
        f.messages.answers = {core::vbYes, core::vbYes};
        f.click(save);
        QVERIFY2(!f.messages.messages.empty(), "the save was not refused");
        // The refusal must name the new number followed by a colon, for example "It now has the
        // new number 2:" in the first customer round.
        QVERIFY2(f.messages.last().text.contains(QStringLiteral("It now has the new number %1:").arg(taken + 1)),
                 qPrintable(f.messages.last().text));
        QCOMPARE(f.find<QLineEdit>(number)->text(), QString::number(taken + 1));
        QCOMPARE(f.find<QLineEdit>(number)->isReadOnly(), ownNumber);
    }
    // The third Save meets no other copy, so it must store the own record under first + 2.
    f.messages.clear();
    f.messages.answers = {core::vbYes, core::vbYes};
    f.click(save);
    QCOMPARE(f.cnn().scalar(rows).toString(), stored);
}

// QTEST_MAIN supplies main() with a QApplication and runs every private slot. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestTwoCopiesAccounts)
#include "test_two_copies_accounts.moc"
