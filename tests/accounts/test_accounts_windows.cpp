// The ledger and bank windows as a user works them: typing, Enter, buttons,
// the questions answered, the printouts' previews.

#include "WindowFixture.h"
#include "accounts/Banks.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/Pages.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QStyle>
#include <QtTest>

#include <algorithm>

using testing_support::WindowFixture;

namespace {

// Seeds the records most tests work against: a dealer with code 7, a supplier with code 1 and a
// bank with code 1. The dealer and supplier start at a zero balance. Tests that need a second
// party or bank add it themselves, under code 8 or bank 2.
void addParties(core::db::Connection &cnn)
{
    cnn.execute(QStringLiteral("insert into Dealer (DID, Name, Address, Balance) values (7, 'City Bikes', 'Mall Road', 0)"));
    cnn.execute(QStringLiteral("insert into Supplier (SID, Name, Address, Balance) values (1, 'Khan Traders', 'GT Road', 0)"));
    accounts::saveBank(cnn, {.bid = 1, .name = QStringLiteral("HXB"), .accountNo = QStringLiteral("11"),
                             .contact = QStringLiteral("042")});
}

// A double-click on the grid's current row, in its first column shown;
// where it was clicked.
QPoint doubleClickCurrentRow(core::FlexGrid *grid)
{
    // Starts from the grid's current cell. While that cell has no visible rect, the loop moves to
    // column 0, then 1 and so on of the same row. A hidden leading column therefore does not leave
    // the click on an empty point. If no column shows, the click lands at the center of an empty
    // rect.
    QModelIndex cell = grid->currentIndex();
    for (int col = 0; col < grid->model()->columnCount() && grid->visualRect(cell).isEmpty(); ++col)
        cell = grid->model()->index(cell.row(), col);
    const QPoint at = grid->visualRect(cell).center();
    // A plain click comes before the double-click, so the row is pressed once as a user would
    // before calling it up.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    // The point is returned so a caller can send further mouse events at the same spot.
    return at;
}

// How a control is worked: its key, or the mouse (a button clicked, a list's
// current row double-clicked, which the list takes as Enter on the row).
enum class How { Key, Mouse };

// Works a control the way a user would, in one of two modes. With How::Key it sends the given key.
// With How::Mouse a FlexGrid gets a double-click on its current row and any other widget gets a
// left click. Data-driven tests run every case once per mode, so both paths must reach the same
// handler.
void work(QWidget *control, Qt::Key key, How how)
{
    // Focus is set first in every path. Otherwise a key click would go to whatever box the
    // previous typing left focused.
    control->setFocus(Qt::TabFocusReason);
    if (how == How::Key) {
        QTest::keyClick(control, key);
        return;
    }
    if (auto *grid = qobject_cast<core::FlexGrid *>(control)) {
        // Pending events are handled first. A list that has only just been shown could otherwise
        // report empty cell rects, and the click would miss the row.
        QCoreApplication::processEvents(); // a list just shown is laid out
        const QPoint at = doubleClickCurrentRow(grid);
        // A release at the same point follows the double-click, so the grid sees the button come
        // up where it went down. doubleClickRow does not send this extra release.
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
        return;
    }
    // With no position given, QTest clicks the widget's center.
    QTest::mouseClick(control, Qt::LeftButton);
}

// Counts the "clear it?" question rather than only detecting it, so a test can tell none, once and
// twice apart. The text must match the window's wording exactly; any change there makes the count
// zero.
int askedToDropTyping(const core::RecordingMessageService &messages)
{
    return int(std::count_if(messages.messages.begin(), messages.messages.end(), [](const core::MessageRequest &m) {
        return m.text == QStringLiteral("What you typed is not saved. Clear it?");
    }));
}

// A double-click on the grid's row, in its first column shown, as a user
// calls a listed row up.
void doubleClickRow(core::FlexGrid *grid, int row)
{
    // In these tests row 0 is the grid's heading, since one posting gives rows() == 2 and is
    // picked with setRow(1). Row 2 is therefore the second listed record.
    grid->setRow(row);
    doubleClickCurrentRow(grid);
}

// Renders page 0 of the preview's report into an image at 0.09 of the page size. The painter is
// scaled by the same factor, so paintPage keeps drawing in page units. A page W units wide becomes
// int(W * 0.09) pixels.
void savePicture(const reports::ReportPreview &preview, const QString &path)
{
    const double scale = 0.09;
    QImage image(int(reports::kPageWidth * scale), int(reports::kPageHeight * scale), QImage::Format_RGB32);
    // Format_RGB32 starts with undefined contents, so the background is filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    reports::paintPage(painter, *preview.report(), 0);
    // The painter is ended before saving, so the image is no longer held by an active painter when
    // it is written.
    painter.end();
    // On failure, QVERIFY records the failure and returns from this helper only; the calling test
    // goes on.
    QVERIFY(image.save(path));
}

} // namespace

// Each private slot is a test that QtTest runs in declaration order. A slot ending in _data
// supplies the rows for its namesake, which then runs once per row. Every test builds its own
// WindowFixture and seeds it through addParties before opening a window.
class TestAccountsWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dealerEntryWithDecimalsAndReceipt();
    void editKeepsTheStoredDealer();
    void editAsksOnlyWhenItWouldLoad_data();
    void editAsksOnlyWhenItWouldLoad();
    void severalDealersAskOnceAtThePick_data();
    void severalDealersAskOnceAtThePick();
    void changedPartyRefusedBeforeTheQuestion_data();
    void changedPartyRefusedBeforeTheQuestion();
    void supplierBankOnlineEntry();
    void bankDepositAndStatement();
    void bankDeleteAsksOnlyForABankThatCanGo_data();
    void bankDeleteAsksOnlyForABankThatCanGo();
    void pickingABankWalksItsBalances();
    void listsShowEveryColumnAtTheOpeningSize();
    void screens();
};

// The net box Text8 follows the typing. With 1500.5 typed in Text6 it shows 1500.5; with 200 in
// Text7 it shows 1500.5 − 200 = 1300.5, the balance Save stores for dealer 7.
void TestAccountsWindows::dealerEntryWithDecimalsAndReceipt()
{
    WindowFixture f;
    addParties(f.cnn());
    f.open(QStringLiteral("frmDealerAcc"));
    f.type(QStringLiteral("Text2"), QStringLiteral("7"));
    f.enter(QStringLiteral("Text2"));
    QCOMPARE(f.find<QLineEdit>("Text3")->text(), QStringLiteral("City Bikes"));
    f.type(QStringLiteral("Text6"), QStringLiteral("1500.5"));
    QCOMPARE(f.find<QLineEdit>("Text8")->text(), QStringLiteral("1500.5"));
    f.type(QStringLiteral("Text7"), QStringLiteral("200"));
    QCOMPARE(f.find<QLineEdit>("Text8")->text(), QStringLiteral("1300.5"));
    // One Yes is queued for the question Save is expected to ask before it writes.
    f.messages.answers = {core::vbYes};
    f.click(QStringLiteral("Command1"));
    f.expectMessage(QStringLiteral("Record Saved"), core::vbInformation, QStringLiteral("save"));
    QCOMPARE(f.cnn().scalar(QStringLiteral("select Balance from Dealer where DID=7")).toDouble(), 1300.5);

    auto *ledger = f.find<core::FlexGrid>("MSDA");
    // Two rows: the heading and the one entry just saved.
    QCOMPARE(ledger->rows(), 2);
    ledger->setRow(1);
    f.click(QStringLiteral("Command6"));
    // Command6 prints the selected row. The preview is looked up by report name and deleted at the
    // end, so no later lookup of that name finds this one.
    const reports::ReportPreview *receipt = reports::findPreview(QStringLiteral("rptDEntry"));
    QVERIFY(receipt && receipt->report());
    // textsOf reads what the named item shows on page 0. The receipt carries entry number 1.
    QCOMPARE(receipt->report()->textsOf(0, QStringLiteral("Text3")), QStringList{"1"});
    // The stored 1300.5 prints as "1,301": rounded to a whole number and grouped by thousands.
    QCOMPARE(receipt->report()->textsOf(0, QStringLiteral("Text8")), QStringList{"1,301"});
    delete reports::findPreview(QStringLiteral("rptDEntry"));
}

void TestAccountsWindows::editKeepsTheStoredDealer()
{
    WindowFixture f;
    addParties(f.cnn());
    f.cnn().execute(QStringLiteral("insert into Dealer (DID, Name, Balance) values (8, 'Star Autos', 0)"));
    // EntryNo 0 with invoice number 5 makes this row an invoice posting, the kind Edit refuses.
    // Its balance of 4000 is where the new entry starts.
    f.cnn().execute(QStringLiteral("insert into DealerAcc (EntryNo, SNO, DID, InvnO, BillTot, debit, Credit, Balance) "
                                   "values (0, 1, 7, 5, 5000, 1000, 4000, 4000)"));
    f.open(QStringLiteral("frmDealerAcc"));
    f.type(QStringLiteral("Text2"), QStringLiteral("7"));
    f.enter(QStringLiteral("Text2"));
    f.type(QStringLiteral("Text7"), QStringLiteral("1000"));
    f.messages.answers = {core::vbYes};
    f.click(QStringLiteral("Command1"));
    f.expectMessage(QStringLiteral("Record Saved"), core::vbInformation, QStringLiteral("save"));

    auto *ledger = f.find<core::FlexGrid>("MSDA");
    ledger->setRow(1); // the invoice posting
    f.click(QStringLiteral("Command5"));
    f.expectMessage(QStringLiteral("This edit is not alllowed here."), core::vbCritical, QStringLiteral("Edit"));
    // Row 2 is the manual entry saved above, entry number 1.
    ledger->setRow(2);
    f.click(QStringLiteral("Command5"));
    QCOMPARE(f.find<QLineEdit>("Text1")->text(), QStringLiteral("1"));
    QCOMPARE(f.find<QLineEdit>("Text5")->text(), QStringLiteral("4000"));
    // Code 8 was inserted above, so this switches the loaded entry to another existing dealer.
    f.type(QStringLiteral("Text2"), QStringLiteral("8"));
    f.messages.answers = {core::vbYes};
    f.click(QStringLiteral("Command1"));
    f.expectMessage(QStringLiteral("This entry belongs to another dealer. Press Cear to write a new entry."),
                    core::vbCritical, QStringLiteral("Dealer"));
    // The refused save leaves entry 1 with dealer 7.
    QCOMPARE(f.cnn().scalar(QStringLiteral("select DID from DealerAcc where EntryNo=1")).toInt(), 7);
    // 4000 from the invoice posting less the 1000 credit gives 3000. The refused save does not
    // change it.
    QCOMPARE(f.cnn().scalar(QStringLiteral("select Balance from Dealer where DID=7")).toDouble(), 3000.0);
}

// Edit over typing asks only when it would take the row up: on a row posted
// by an invoice or a card it gives its refusal alone, and the typing stays.
void TestAccountsWindows::editAsksOnlyWhenItWouldLoad_data()
{
    // Four postings times two ways of pressing Edit gives eight rows, named like
    // "dealerInvoiceRow/key". The mode travels as int because a QTest column needs a type
    // QMetaType knows, and How is not registered.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("posting"); // the ledger's one row
    QTest::addColumn<QString>("refusal"); // empty: Edit takes the row up
    QTest::addColumn<int>("how");
    struct Row
    {
        const char *name, *window, *posting, *refusal;
    };
    // Each window gets one posting Edit refuses and one it loads. For the dealer, a nonzero
    // invoice number marks the refused posting. For the supplier, CRD 3 marks the card posting and
    // CRD 0 the manual one.
    const Row rows[] = {
        {"dealerInvoiceRow", "frmDealerAcc",
         "insert into DealerAcc (EntryNo, SNO, DID, InvnO, BillTot, debit, Credit, Balance) "
         "values (0, 1, 7, 5, 5000, 1000, 4000, 4000)",
         "This edit is not alllowed here."},
        {"supplierCardRow", "frmSuppAcc",
         "insert into SuppAcc (EntryNo, SNO, SID, CRD, Detail, BillTot, debit, Credit, Balance, CashMode, BID, BSNo) "
         "values (0, 1, 1, 3, 'Purchase', 5000, 0, 1000, 4000, '0', 0, 0)",
         "Basic entry can not be editted from here."},
        {"dealerManualRow", "frmDealerAcc",
         "insert into DealerAcc (EntryNo, SNO, DID, InvnO, Details, BillTot, debit, Credit, Balance) "
         "values (1, 1, 7, 0, 'Cash', 0, 300, 0, -300)",
         ""},
        {"supplierManualRow", "frmSuppAcc",
         "insert into SuppAcc (EntryNo, SNO, SID, CRD, Detail, BillTot, debit, Credit, Balance, CashMode, BID, BSNo) "
         "values (1, 1, 1, 0, 'Cash back', 0, 300, 0, 300, 'Cash Payment', 0, 0)",
         ""},
    };
    for (const Row &row : rows) {
        for (How how : {How::Key, How::Mouse})
            QTest::addRow("%s/%s", row.name, how == How::Key ? "key" : "mouse")
                << row.window << row.posting << row.refusal << int(how);
    }
}

// Text10 holds unsaved typing before Edit is pressed. A refused posting must give its refusal as
// the only message and leave the typing. A manual posting must ask once, load entry 1 into Text1
// and replace the typing.
void TestAccountsWindows::editAsksOnlyWhenItWouldLoad()
{
    QFETCH(QString, window);
    QFETCH(QString, posting);
    QFETCH(QString, refusal);
    QFETCH(int, how);
    WindowFixture f;
    addParties(f.cnn());
    f.cnn().execute(posting);
    f.open(window);
    // The seeded dealer has code 7 and the seeded supplier has code 1.
    f.type(QStringLiteral("Text2"), window == QStringLiteral("frmDealerAcc") ? QStringLiteral("7") : QStringLiteral("1"));
    f.enter(QStringLiteral("Text2"));
    f.type(QStringLiteral("Text10"), QStringLiteral("Typed"));
    f.find<core::FlexGrid>("MSDA")->setRow(1);
    // Messages from opening and typing are cleared, so the counts below cover only the Edit press.
    f.messages.clear();
    // Two Yes answers are queued, so an unexpected second question would still be answered and
    // show up in the size check.
    f.messages.answers = {core::vbYes, core::vbYes};
    // Space presses a focused QPushButton; in mouse mode the button is clicked instead.
    work(f.find<QPushButton>("Command5"), Qt::Key_Space, How(how));
    if (!refusal.isEmpty()) {
        QCOMPARE(askedToDropTyping(f.messages), 0);
        QCOMPARE(f.messages.messages.size(), size_t(1));
        f.expectMessage(refusal, core::vbCritical, QStringLiteral("Edit"));
        QCOMPARE(f.find<QLineEdit>("Text10")->text(), QStringLiteral("Typed"));
    } else {
        QCOMPARE(askedToDropTyping(f.messages), 1);
        QCOMPARE(f.messages.messages.size(), size_t(1));
        QCOMPARE(f.find<QLineEdit>("Text1")->text(), QStringLiteral("1"));
        QVERIFY(f.find<QLineEdit>("Text10")->text() != QStringLiteral("Typed"));
    }
}

// Enter in the dealer's code box with a name start that several dealers
// share only opens their list, clearing nothing and asking nothing; the pick
// asks once when it would replace typed amounts, and not at all over typed
// details, which it keeps.
void TestAccountsWindows::severalDealersAskOnceAtThePick_data()
{
    // typed names the box that gets 500 before the pick. An amount box (Text6) makes the pick ask
    // once; the details box (Text10) makes it ask none.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("asked"); // at the pick
    QTest::addColumn<int>("how");
    for (How how : {How::Key, How::Mouse}) {
        const char *by = how == How::Key ? "key" : "mouse";
        QTest::addRow("amountTyped/%s", by) << "Text6" << 1 << int(how);
        QTest::addRow("detailsTyped/%s", by) << "Text10" << 0 << int(how);
    }
}

void TestAccountsWindows::severalDealersAskOnceAtThePick()
{
    QFETCH(QString, typed);
    QFETCH(int, asked);
    QFETCH(int, how);
    WindowFixture f;
    addParties(f.cnn());
    // Dealer 8's name starts with the same word as dealer 7's, so that word matches two dealers.
    f.cnn().execute(QStringLiteral("insert into Dealer (DID, Name, Balance) values (8, 'City Autos', 0)"));
    f.open(QStringLiteral("frmDealerAcc"));
    f.type(QStringLiteral("Text2"), QStringLiteral("7"));
    f.enter(QStringLiteral("Text2"));
    f.type(typed, QStringLiteral("500"));

    f.messages.clear();
    f.messages.answers = {core::vbYes, core::vbYes};
    // Typing the shared start and pressing Enter must only open the list. No question is asked and
    // the typed 500 stays.
    f.type(QStringLiteral("Text2"), QStringLiteral("City"));
    f.enter(QStringLiteral("Text2"));
    QCOMPARE(askedToDropTyping(f.messages), 0);
    QVERIFY(f.find<QWidget>("Frame1")->isVisible());
    QCOMPARE(f.find<QLineEdit>(typed)->text(), QStringLiteral("500"));

    auto *list = f.find<core::FlexGrid>("MSD");
    // The heading plus the two dealers whose names start with the typed word.
    QCOMPARE(list->rows(), 3);
    list->setRow(2); // City Autos
    // In mouse mode the row is double-clicked, which the list takes as Enter.
    work(list, Qt::Key_Return, How(how));
    QCOMPARE(askedToDropTyping(f.messages), asked);
    QCOMPARE(f.find<QLineEdit>("Text3")->text(), QStringLiteral("City Autos"));
    // Typed details survive the pick. After an amount was typed, Text10 stays empty.
    QCOMPARE(f.find<QLineEdit>("Text10")->text(), typed == QStringLiteral("Text10") ? QStringLiteral("500") : QString());
}

// A manual entry loaded for editing and given another party's code is refused
// at once: no question first, and the entry keeps its party.
void TestAccountsWindows::changedPartyRefusedBeforeTheQuestion_data()
{
    // Each row gives the window, its ledger table and its party table. The party name is also the
    // message's title and, lower-cased, part of its text.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("ledger");
    QTest::addColumn<QString>("party");
    QTest::newRow("dealer") << "frmDealerAcc" << "DealerAcc" << "Dealer";
    QTest::newRow("supplier") << "frmSuppAcc" << "SuppAcc" << "Supplier";
}

void TestAccountsWindows::changedPartyRefusedBeforeTheQuestion()
{
    QFETCH(QString, window);
    QFETCH(QString, ledger);
    QFETCH(QString, party);
    WindowFixture f;
    addParties(f.cnn());
    // Suppliers are keyed by SID and dealers by DID. The code typed into Text2 is 1 or 7 to match
    // the seeded party.
    const bool supplier = party == QLatin1String("Supplier");
    const QString code = supplier ? QStringLiteral("1") : QStringLiteral("7");
    // A second party with code 8, in whichever table the window reads.
    f.cnn().execute(QStringLiteral("insert into %1 (%2, Name, Balance) values (8, 'Star Autos', 0)")
                        .arg(party, supplier ? QStringLiteral("SID") : QStringLiteral("DID")));
    f.open(window);
    f.type(QStringLiteral("Text2"), code);
    f.enter(QStringLiteral("Text2"));
    // Saving a 1000 credit makes the manual entry that is loaded next as entry 1.
    f.type(QStringLiteral("Text7"), QStringLiteral("1000"));
    f.messages.answers = {core::vbYes};
    f.click(QStringLiteral("Command1"));
    f.expectMessage(QStringLiteral("Record Saved"), core::vbInformation, QStringLiteral("save"));

    // With no other posting in the ledger, row 1 is that manual entry.
    f.find<core::FlexGrid>("MSDA")->setRow(1);
    f.click(QStringLiteral("Command5"));
    f.type(QStringLiteral("Text2"), QStringLiteral("8"));
    // After the clear, the size check counts only what this Save shows. The queued Yes means a
    // question asked before the refusal would be answered and counted as a second message.
    f.messages.clear();
    f.messages.answers = {core::vbYes};
    f.click(QStringLiteral("Command1"));
    QCOMPARE(f.messages.messages.size(), size_t(1));
    f.expectMessage(QStringLiteral("This entry belongs to another %1. Press Cear to write a new entry.")
                        .arg(party.toLower()),
                    core::vbCritical, party);
    // The stored party code is compared as text against the code first typed, 1 or 7.
    QCOMPARE(f.cnn().scalar(QStringLiteral("select %1 from %2 where EntryNo=1")
                                .arg(supplier ? QStringLiteral("SID") : QStringLiteral("DID"), ledger))
                 .toString(),
             code);
}

// Typing a name start that only the seeded supplier matches picks that supplier on Enter, with no
// list. Here 5000 typed in Text7 shows as −5000 in Text8, the opposite sign to the dealer window.
void TestAccountsWindows::supplierBankOnlineEntry()
{
    WindowFixture f;
    addParties(f.cnn());
    f.open(QStringLiteral("frmSuppAcc"));
    f.type(QStringLiteral("Text2"), QStringLiteral("Khan"));
    f.enter(QStringLiteral("Text2"));
    f.type(QStringLiteral("Text7"), QStringLiteral("5000"));
    QCOMPARE(f.find<QLineEdit>("Text8")->text(), QStringLiteral("-5000"));
    auto *mode = f.find<QComboBox>("Combo1");
    // The bank box Combo2 is disabled while Combo1 is at index 0. Moving the mode to index 1
    // enables it.
    QVERIFY(!f.find<QComboBox>("Combo2")->isEnabled());
    mode->setCurrentIndex(1);
    QVERIFY(f.find<QComboBox>("Combo2")->isEnabled());
    f.messages.answers = {core::vbYes};
    f.click(QStringLiteral("Command1"));
    f.expectMessage(QStringLiteral("Record Saved"), core::vbInformation, QStringLiteral("save"));
    // The bank mode posts the 5000 as a withdrawal on bank 1, as statement row 1.
    QCOMPARE(f.cnn().scalar(QStringLiteral("select withdrawal from BankStat where BID=1 and nbr=1")).toDouble(), 5000.0);
    QCOMPARE(f.find<QLabel>("Label2")->text(), QStringLiteral("1"));
}

// A deposit of 700 made before the window is used shows as 700 on the deposit tab, and the next
// serial is 2. Adding 1500 gives 700 + 1500 = 2200 with no message. The same totals then open and
// close the bank statement.
void TestAccountsWindows::bankDepositAndStatement()
{
    WindowFixture f;
    addParties(f.cnn());
    f.open(QStringLiteral("frmBank"));
    // A bank with rows cannot be deleted: refused without a question.
    accounts::saveMovement(f.cnn(), {.kind = accounts::MovementKind::Deposit, .nbr = 1, .bid = 1,
                                     .date = QDate::currentDate().addMonths(-2), .detail = QStringLiteral("old"),
                                     .amount = 700});
    f.find<QTabWidget>("SST")->setCurrentIndex(1);
    QCOMPARE(f.find<QLabel>("Label10")->text(), QStringLiteral("700"));
    QCOMPARE(f.find<QLineEdit>("Text5")->text(), QStringLiteral("2"));
    // The serial is the window's own: it takes no typing.
    QTest::keyClicks(f.find<QLineEdit>("Text5"), QStringLiteral("9"));
    QCOMPARE(f.find<QLineEdit>("Text5")->text(), QStringLiteral("2"));
    f.type(QStringLiteral("Text6"), QStringLiteral("cash in"));
    f.type(QStringLiteral("Text7"), QStringLiteral("1500"));
    f.click(QStringLiteral("Command6"));
    f.expectNoMessage();
    QCOMPARE(f.find<QLabel>("Label10")->text(), QStringLiteral("2200"));

    f.find<QTabWidget>("SST")->setCurrentIndex(0);
    f.type(QStringLiteral("Text1"), QStringLiteral("1"));
    // setText after the typing makes the box hold exactly "1", whatever the typing left.
    f.find<QLineEdit>("Text1")->setText(QStringLiteral("1"));
    f.messages.answers = {core::vbYes};
    f.click(QStringLiteral("Command3"));
    // The bank has the 700 and 1500 movements, so Delete must refuse with exactly one message. The
    // queued Yes goes unused.
    QCOMPARE(f.messages.messages.size(), size_t(1));
    f.expectMessage(QStringLiteral("Bank Can not be deleted. Some records are attached to the Bank."),
                    core::vbCritical, QStringLiteral("Bank"));
    f.expectNoMessage();

    f.find<QTabWidget>("SST")->setCurrentIndex(3);
    QCOMPARE(f.find<core::FlexGrid>("MSR")->rows(), 2);
    f.click(QStringLiteral("Command13"));
    const reports::ReportPreview *statement = reports::findPreview(QStringLiteral("rptBankStat"));
    QVERIFY(statement && statement->report());
    // The opening balance is the 700 moved two months earlier; the closing figure is 700 + 1500 =
    // 2200.
    QCOMPARE(statement->report()->textsOf(0, QStringLiteral("Label6")), QStringList{"Opening Balance : 700"});
    QCOMPARE(statement->report()->textsOf(0, QStringLiteral("Text6")), QStringList{"2200"});
    delete reports::findPreview(QStringLiteral("rptBankStat"));
}

void TestAccountsWindows::bankDeleteAsksOnlyForABankThatCanGo_data()
{
    // Two rows attach records to bank 2: a deposit, and a supplier entry whose BID is 2. Three
    // rows leave it free. One of those never calls the bank up; the other two answer Yes or No.
    QTest::addColumn<QString>("attached"); // what names the bank, if anything
    QTest::addColumn<bool>("calledUp");    // the bank called up from the list, else the code proposed
    QTest::addColumn<int>("answer");       // to the question, when it is asked
    QTest::newRow("deposit attached") << "insert into BankStat (nbr, BID, dat, Detail, Deposite, withdrawal, Balance) "
                                         "values (1, 2, '2026-03-01', 'a', 1000, 0, 1000)"
                                      << true << int(core::vbYes);
    QTest::newRow("supplier entry attached")
        << "insert into SuppAcc (EntryNo, SNO, SID, CRD, Detail, BillTot, debit, Credit, Balance, CashMode, BID, BSNo) "
           "values (1, 1, 1, 0, 'Paid', 0, 300, 0, 300, 'Cash Payment', 2, 0)"
        << true << int(core::vbYes);
    // With calledUp false, the window keeps the code it proposes. No bank is stored under that
    // code, so Delete refuses it as invalid.
    QTest::newRow("no bank under the code") << QString() << false << int(core::vbYes);
    QTest::newRow("free, Yes") << QString() << true << int(core::vbYes);
    QTest::newRow("free, No") << QString() << true << int(core::vbNo);
}

// Delete on the bank tab refuses a bank that cannot go at once, with no
// question; only a bank that can go is asked about (No the default), and
// deleted on Yes.
void TestAccountsWindows::bankDeleteAsksOnlyForABankThatCanGo()
{
    QFETCH(QString, attached);
    QFETCH(bool, calledUp);
    QFETCH(int, answer);
    WindowFixture f;
    addParties(f.cnn());
    // A second bank, code 2, is the one these rows try to delete. Bank 1 from addParties stays in
    // every case.
    accounts::saveBank(f.cnn(), {.bid = 2, .name = QStringLiteral("City Bank"), .accountNo = QStringLiteral("22"),
                                 .contact = QStringLiteral("042")});
    if (!attached.isEmpty())
        f.cnn().execute(attached);
    f.open(QStringLiteral("frmBank"));
    if (calledUp) {
        // In the bank list, row 1 is bank 1 and row 2 is bank 2.
        doubleClickRow(f.find<core::FlexGrid>("GRDS"), 2);
        QCOMPARE(f.find<QLineEdit>("Text1")->text(), QStringLiteral("2"));
        QCOMPARE(f.find<QLineEdit>("Text2")->text(), QStringLiteral("City Bank"));
    }
    const auto banks = [&] { return f.cnn().scalar(QStringLiteral("select count(*) from Bank where BID=2")).toInt(); };

    // One answer is queued; it is read only if the question is asked.
    f.messages.answers = {answer};
    f.click(QStringLiteral("Command3"));
    QCOMPARE(f.messages.messages.size(), size_t(1)); // a refusal or the question, never both
    if (!calledUp) {
        f.expectMessage(QStringLiteral("Enter a valid Bank  please"), core::vbCritical, QStringLiteral("Bank"));
        // After the refusal, focus is back in the name box.
        QVERIFY(f.find<QLineEdit>("Text2")->hasFocus());
    } else if (!attached.isEmpty()) {
        f.expectMessage(QStringLiteral("Bank Can not be deleted. Some records are attached to the Bank."),
                        core::vbCritical, QStringLiteral("Bank"));
    } else {
        f.expectMessage(QStringLiteral("Are you sure to delete the Bank?"),
                        core::vbYesNo | core::vbQuestion | core::vbDefaultButton2, QStringLiteral("Bank"));
    }
    f.expectNoMessage();
    // Bank 2 is gone only when it was called up, had nothing attached and the answer was Yes. For
    // example, "free, No" leaves the count at 1.
    QCOMPARE(banks(), calledUp && attached.isEmpty() && answer == core::vbYes ? 0 : 1);
}

// Balances stored as 0 (rows written by an older program) are walked again
// when the bank is picked, before its current balance is shown.
void TestAccountsWindows::pickingABankWalksItsBalances()
{
    WindowFixture f;
    addParties(f.cnn());
    // All three rows store a balance of 0. Walking them in order gives 1000, then 1000 − 200 =
    // 800, then 800 + 500 = 1300.
    f.cnn().execute(QStringLiteral("insert into BankStat (nbr, BID, dat, Detail, Deposite, withdrawal, Balance) values "
                                   "(1, 1, '2026-03-01', 'a', 1000, 0, 0), (2, 1, '2026-03-02', 'b', 0, 200, 0), "
                                   "(3, 1, '2026-03-03', 'c', 500, 0, 0)"));
    f.open(QStringLiteral("frmBank"));
    f.find<QTabWidget>("SST")->setCurrentIndex(2);
    QCOMPARE(f.find<QLabel>("Label11")->text(), QStringLiteral("1300"));
    // The walk writes the running balance back to the table, not only to the screen.
    QCOMPARE(f.cnn().scalar(QStringLiteral("select Balance from BankStat where nbr=2")).toDouble(), 800.0);
    // The one withdrawal sits in row 1 of MSW, and its balance column, 4, shows 800.
    QCOMPARE(f.find<core::FlexGrid>("MSW")->textMatrix(1, 4), QStringLiteral("800"));
}

// At the size a window opens with, its lists show every column whole: no
// amount hides off to the right of a ledger, a bank's deposits or expenses.
void TestAccountsWindows::listsShowEveryColumnAtTheOpeningSize()
{
    WindowFixture f;
    addParties(f.cnn());
    f.cnn().execute(QStringLiteral("insert into DealerAcc (EntryNo, SNO, DID, InvnO, dat, Details, BillTot, debit, "
                                   "Credit, Balance) values (1, 1, 7, 0, '2026-01-01', 'opening', 0, 0, 1000, 1000)"));
    accounts::saveMovement(f.cnn(), {.kind = accounts::MovementKind::Deposit, .nbr = 1, .bid = 1,
                                     .date = QDate(2026, 1, 5), .detail = QStringLiteral("cash in"), .amount = 700});
    // Sums the widths of the visible columns and adds the width of a vertical scroll bar. The
    // total must fit the viewport. Columns totalling 780 pixels with a 17-pixel bar need a
    // viewport of at least 797.
    const auto fits = [](const core::FlexGrid *grid) {
        int shown = 0;
        for (int c = 0; c < grid->cols(); ++c)
            if (!grid->isColumnHidden(c))
                shown += grid->columnWidth(c);
        // Room for the vertical scroll bar a longer list brings.
        return shown + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) <= grid->viewport()->width();
    };

    f.open(QStringLiteral("frmDealerAcc"));
    f.type(QStringLiteral("Text2"), QStringLiteral("7"));
    f.enter(QStringLiteral("Text2"));
    // More than 8 columns confirms the full ledger is laid out before fit is checked; an empty
    // grid would pass trivially.
    QVERIFY(f.find<core::FlexGrid>("MSDA")->cols() > 8);
    QVERIFY(fits(f.find<core::FlexGrid>("MSDA")));

    f.open(QStringLiteral("frmSuppAcc"));
    f.type(QStringLiteral("Text2"), QStringLiteral("Khan"));
    f.enter(QStringLiteral("Text2"));
    QVERIFY(f.find<core::FlexGrid>("MSDA")->cols() > 8);
    QVERIFY(fits(f.find<core::FlexGrid>("MSDA")));

    f.open(QStringLiteral("frmBank"));
    f.find<QTabWidget>("SST")->setCurrentIndex(1);
    // The heading plus the one deposit saved above.
    QCOMPARE(f.find<core::FlexGrid>("MSD")->rows(), 2);
    QVERIFY(fits(f.find<core::FlexGrid>("MSD")));

    f.open(QStringLiteral("frmExp"));
    // frmExp is checked with no expense rows seeded; only its columns are measured.
    QVERIFY(f.find<core::FlexGrid>("AsGrd")->cols() > 5);
    QVERIFY(fits(f.find<core::FlexGrid>("AsGrd")));
}

void TestAccountsWindows::screens()
{
    // Runs only when the environment variable names an output folder, so ordinary runs write no
    // files.
    const QString folder = qEnvironmentVariable("LEASE_SCREENS_DIR");
    if (folder.isEmpty())
        QSKIP("set LEASE_SCREENS_DIR to write the screens");
    WindowFixture f;
    addParties(f.cnn());
    // insert or replace writes the four Info rows even if rows with those numbers already exist.
    f.cnn().execute(QStringLiteral("insert or replace into Info (nbr, Valu) values (1, 'Star Motors'), (2, '45 Mall Road'), "
                                   "(3, 'Lahore'), (4, 'Tel 042-3630 1122')"));
    // Three movements on bank 1: 25000 in, 4000 out and 12500 in, so the tab and statement have
    // several rows to show.
    accounts::saveMovement(f.cnn(), {.kind = accounts::MovementKind::Deposit, .nbr = 1, .bid = 1,
                                     .date = QDate::currentDate().addMonths(-1), .detail = QStringLiteral("Opening cash"),
                                     .amount = 25000});
    accounts::saveMovement(f.cnn(), {.kind = accounts::MovementKind::Withdrawal, .nbr = 2, .bid = 1,
                                     .date = QDate::currentDate(), .detail = QStringLiteral("Rent"), .amount = 4000});
    accounts::saveMovement(f.cnn(), {.kind = accounts::MovementKind::Deposit, .nbr = 3, .bid = 1,
                                     .date = QDate::currentDate(), .detail = QStringLiteral("Sales cash"),
                                     .amount = 12500});
    QWidget *dealer = f.open(QStringLiteral("frmDealerAcc"));
    f.type(QStringLiteral("Text2"), QStringLiteral("7"));
    f.enter(QStringLiteral("Text2"));
    f.type(QStringLiteral("Text6"), QStringLiteral("1500"));
    // Each window is resized before grab, so every picture has a fixed size whatever the window
    // opens at.
    dealer->resize(1100, 600);
    QVERIFY(dealer->grab().save(QDir(folder).filePath(QStringLiteral("frmDealerAcc.png"))));
    f.type(QStringLiteral("Text10"), QStringLiteral("Cash received at the counter"));
    f.type(QStringLiteral("Text7"), QStringLiteral("1000"));
    f.messages.answers = {core::vbYes};
    // Saves the typed entry so the ledger has a row for the receipt to print.
    f.click(QStringLiteral("Command1"));
    f.find<core::FlexGrid>("MSDA")->setRow(1);
    f.click(QStringLiteral("Command6"));
    const reports::ReportPreview *receipt = reports::findPreview(QStringLiteral("rptDEntry"));
    QVERIFY(receipt && receipt->report());
    savePicture(*receipt, QDir(folder).filePath(QStringLiteral("rptDEntry.png")));
    delete receipt;
    QWidget *supplier = f.open(QStringLiteral("frmSuppAcc"));
    f.type(QStringLiteral("Text2"), QStringLiteral("1"));
    f.enter(QStringLiteral("Text2"));
    supplier->resize(1100, 640);
    QVERIFY(supplier->grab().save(QDir(folder).filePath(QStringLiteral("frmSuppAcc.png"))));
    QWidget *bank = f.open(QStringLiteral("frmBank"));
    f.find<QTabWidget>("SST")->setCurrentIndex(1);
    bank->resize(1100, 560);
    QVERIFY(bank->grab().save(QDir(folder).filePath(QStringLiteral("frmBank.png"))));
    // Tab 3 holds the report list and the Command13 button that opens the statement.
    f.find<QTabWidget>("SST")->setCurrentIndex(3);
    QVERIFY(bank->grab().save(QDir(folder).filePath(QStringLiteral("frmBank-reports.png"))));
    f.click(QStringLiteral("Command13"));
    const reports::ReportPreview *statement = reports::findPreview(QStringLiteral("rptBankStat"));
    QVERIFY(statement && statement->report());
    savePicture(*statement, QDir(folder).filePath(QStringLiteral("rptBankStat.png")));
    delete reports::findPreview(QStringLiteral("rptBankStat"));
}

QTEST_MAIN(TestAccountsWindows)
#include "test_accounts_windows.moc"
