// The dealer invoice and general sale windows as a user drives them: keys in
// the real boxes, the line grid, the totals, the messages and the prints.

#include "ReportFiles.h"
#include "SalesData.h"
#include "WindowFixture.h"
#include "core/Conventions.h"
#include "core/ui/Grid.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/WorkingWindow.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/Pages.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"
#include "sales/GeneralSales.h"
#include "sales/InvoiceSave.h"
#include "sales/ui/frmInv.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

using namespace sales_test;
using testing_support::WindowFixture;

namespace {

// Fixture for the dealer invoice tests: a WindowFixture that puts master data in its connection
// and opens frmInv. Each test builds its own, and the shortcuts below drive the real boxes by
// name.
struct InvoiceFixture : WindowFixture
{
    InvoiceFixture()
    {
        // Master data goes in before the window opens, so the first invoice number the window
        // proposes, and the dealer and unit lookups on Enter, see it.
        addMasterData(cnn());
        open(QStringLiteral("frmInv"));
    }

    // Reads the named QLineEdit as the window shows it, so tests compare what a user would see
    // rather than any stored value.
    QString text(const QString &box) const { return find<QLineEdit>(box)->text(); }
    core::FlexGrid *grid() const { return find<core::FlexGrid>(QStringLiteral("DG1")); }
    // qobject_cast gives null when the fixture's current window is not a frmInv, for example after
    // a test has opened frmGSale through the same fixture.
    sales::ui::frmInv *invoice() const { return qobject_cast<sales::ui::frmInv *>(window()); }
    // Commits a value the way a user does: the text first, then Enter in the same box. Dealer
    // codes and invoice numbers are only looked up on that Enter.
    void typeEnter(const QString &box, const QString &text)
    {
        type(box, text);
        enter(box);
    }
    // Unit `pdid` by its number: Enter in the unit box with no list open,
    // then a cost of 50, the sale price and Enter in "Engine No.".
    void addUnit(int pdid, const QString &sale)
    {
        // Focus goes to the unit box first, so the Enter that follows is handled there as a user's
        // would be.
        find<QLineEdit>(QStringLiteral("Text3"))->setFocus();
        typeEnter(QStringLiteral("Text3"), QString::number(pdid));
        // The number also names products in the unit list: take the unit itself.
        if (find(QStringLiteral("Frame4"))->isVisible()) {
            // Frame4 holds the unit list. Escape on its grid DGp2 dismisses the list, and the
            // second Enter in Text3 then looks up the typed number with no list in the way.
            QTest::keyClick(find(QStringLiteral("DGp2")), Qt::Key_Escape);
            enter(QStringLiteral("Text3"));
        }
        // The cost of 50 is typed with no Enter. Only the sale price box Text9 and the "Engine
        // No." box Text15 get Enter, and the last Enter adds the line to the grid.
        type(QStringLiteral("Text6"), QStringLiteral("50"));
        typeEnter(QStringLiteral("Text9"), sale);
        enter(QStringLiteral("Text15"));
    }
    // Lets a test compare a SQL count or sum with an int literal.
    int count(const QString &sql) { return cnn().scalar(sql).toInt(); }
};

} // namespace

// Each private slot is one QtTest case. A slot ending in _data supplies the rows that the slot of
// the same name reads with QFETCH.
class TestSalesWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void invoiceThroughTheWindow();
    void lineRefusalsInTheWindow_data();
    void lineRefusalsInTheWindow();
    void saveRefusalsFocusTheirBox_data();
    void saveRefusalsFocusTheirBox();
    void totalsOnEntryAndReload();
    void removingALoadedLineReturnsItsUnit();
    void pendingChangeEndsWithClearing();
    void emptyInvoiceSaysWhy();
    void printsTheStoredInvoice();
    void steppingThroughStoredInvoices();
    void loadedInvoiceNumbersItsLines();
    void generalSaleThroughTheWindow();
    void soldUnitRefusedWhenLookedUp_data();
    void soldUnitRefusedWhenLookedUp();
    void generalSaleKeepsItsPlaceForItsLists_data();
    void generalSaleKeepsItsPlaceForItsLists();
    void generalSaleUnitListGivesWayToTheBoxesItCovers();
    void rightsControlsExist();
    void screens();
};

// One invoice from start to finish: three lines, the totals, a save, a refused second save, and
// then one more line saved onto the same invoice.
void TestSalesWindows::invoiceThroughTheWindow()
{
    InvoiceFixture f;
    // A window opened on data with no stored invoice proposes number 1.
    QCOMPARE(f.text("txtInv"), QStringLiteral("1"));
    f.type(QStringLiteral("Text8"), QStringLiteral("Blue"));
    QCOMPARE(f.text("Text8"), QStringLiteral("Blue")); // the colour box takes text
    // Enter on dealer code 7 fills the dealer's name into Text2 and moves the focus on to the unit
    // box Text3.
    f.typeEnter(QStringLiteral("Text1"), QStringLiteral("7"));
    QCOMPARE(f.text("Text2"), QStringLiteral("Bilal Autos"));
    QCOMPARE(f.focused(), QStringLiteral("Text3"));
    f.addUnit(101, QStringLiteral("90000"));
    QCOMPARE(f.text("Text4"), QString()); // the line boxes were emptied for the next line
    f.addUnit(102, QStringLiteral("91000.5"));
    f.addUnit(103, QStringLiteral("92000"));
    // Row 2 holds the second unit. Column 1 is the unit number, and column 12 is the sale price
    // shown with two decimals.
    QCOMPARE(f.grid()->textMatrix(2, 1), QStringLiteral("102"));
    QCOMPARE(f.grid()->textMatrix(2, 12), QStringLiteral("91000.50"));
    // The total box shows 90000 + 91000.5 + 92000 = 273000.5 rounded to 273001. The stored BillTot
    // keeps the exact 273000.5.
    QCOMPARE(f.text("Text12"), QStringLiteral("273001"));
    f.type(QStringLiteral("Text16"), QStringLiteral("73000.5"));
    // The balance updates on typing, with no Enter: 273000.5 − 73000.5 = 200000.
    QCOMPARE(f.text("Text17"), QStringLiteral("200000"));

    f.click(QStringLiteral("Command8"));
    // Two messages come up: the save question, then the confirmation. No answer was queued, and
    // the save still went ahead.
    QCOMPARE(f.messages.messages.size(), size_t(2));
    QCOMPARE(f.messages.messages[0].text, QStringLiteral("Do you want to save these records?"));
    f.expectMessage(QStringLiteral("Sale Detail Saved"), core::vbInformation, QStringLiteral("SaleDetail"));
    QCOMPARE(f.count(QStringLiteral("select count(*) from DealerAcc where InvnO=1")), 1);
    QCOMPARE(f.cnn().scalar(QStringLiteral("select BillTot from DealerAcc where InvnO=1")).toDouble(), 273000.5);
    // Each sold unit's Purchase quantity drops to 0, so the sum over the three units is 0.
    QCOMPARE(f.count(QStringLiteral("select sum(Qty) from Purchase where PDID in (101, 102, 103)")), 0);
    // After the save, Label1 reads 0 while the balance box keeps 200000, and the focus moves to
    // Command3.
    QCOMPARE(f.find<QLabel>("Label1")->text(), QStringLiteral("0"));
    QCOMPARE(f.text("Text17"), QStringLiteral("200000"));
    QCOMPARE(f.focused(), QStringLiteral("Command3"));

    // Saving again with nothing changed is refused with its own message.
    f.click(QStringLiteral("Command8"));
    f.expectMessage(QStringLiteral("Sale Detail is already saved."), core::vbCritical, QStringLiteral("Already Saved"));

    // One more line and a second save: the same invoice, no second header.
    f.addUnit(104, QStringLiteral("1000"));
    // A new line makes the invoice savable again. The header tables SaleM and DealerAcc keep one
    // row each, and SaleDetail now has 4 lines for invoice 1.
    f.click(QStringLiteral("Command8"));
    f.expectMessage(QStringLiteral("Sale Detail Saved"), core::vbInformation, QStringLiteral("SaleDetail"));
    QCOMPARE(f.count(QStringLiteral("select count(*) from SaleM")), 1);
    QCOMPARE(f.count(QStringLiteral("select count(*) from SaleDetail where InvnO=1")), 4);
    QCOMPARE(f.count(QStringLiteral("select count(*) from DealerAcc")), 1);
}

// Each row gives a unit number that is refused when its line is committed, with the expected
// message and title.
void TestSalesWindows::lineRefusalsInTheWindow_data()
{
    QTest::addColumn<int>("pdid");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("unit already on a line") << 101 << "Product with the code : 101 is already on line 1." << "Code ??";
    // Unit 105 is refused because it is sold through saveGeneralSale before the window sees it.
    QTest::newRow("unit sold elsewhere") << 105 << "Product with the code : 105 is not in stock." << "Stock";
    QTest::newRow("no such unit") << 999 << "Product with the code : 999 does not exists." << "Code ??";
}

void TestSalesWindows::lineRefusalsInTheWindow()
{
    QFETCH(int, pdid);
    QFETCH(QString, message);
    QFETCH(QString, title);
    InvoiceFixture f;
    // Throughout these tests, a false result from saveGeneralSale goes with a sale that was
    // stored. Here the sale takes unit 105 out of stock.
    QVERIFY(!sales::saveGeneralSale(f.cnn(), sales::GeneralSale{.invno = 1, .buyerId = QStringLiteral("1"),
                                                                  .date = QDate(2026, 4, 1), .pdid = 105,
                                                                  .amount = 1000}));
    f.addUnit(101, QStringLiteral("90000"));
    f.messages.clear();
    // The number is typed with no Enter, so no lookup runs. Frame4 is hidden by hand in case the
    // typed text opened the unit list, so the Enter in Text15 reaches the line check.
    f.type(QStringLiteral("Text3"), QString::number(pdid));
    f.find<QWidget>(QStringLiteral("Frame4"))->hide();
    // Every line box is filled by hand, because no lookup filled them.
    for (const auto &[box, value] : {std::pair{"Text6", "80000"}, std::pair{"Text9", "90000"},
                                     std::pair{"Text13", "2026"}, std::pair{"Text14", "CH"},
                                     std::pair{"Text15", "EN"}})
        f.type(QString::fromLatin1(box), QString::fromLatin1(value));
    f.enter(QStringLiteral("Text15"));
    f.expectMessage(message, core::vbCritical, title);
    // After the refusal the focus returns to the unit box, and the next row is still 2: nothing
    // was added to the grid.
    QCOMPARE(f.focused(), QStringLiteral("Text3"));
    QCOMPARE(f.invoice()->nextRow(), 2);
}

// Each row sets the dealer, the invoice number, the received amount and whether unit 104 is sold
// elsewhere before saving. It also gives the expected message, its title and the box that must end
// up with the focus.
void TestSalesWindows::saveRefusalsFocusTheirBox_data()
{
    QTest::addColumn<QString>("dealer");
    QTest::addColumn<QString>("invno");
    QTest::addColumn<QString>("received");
    QTest::addColumn<bool>("sellSecondUnit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no dealer code") << "" << "1" << "0" << false << "Enter Dealer Code Please" << "Dealer" << "Text1";
    QTest::newRow("invoice number 0") << "7" << "0" << "0" << false << "The Invoice Number must be 1 or more."
                                      << "Invoice Number" << "txtInv";
    // The received amount 1000000000000 is beyond what the amount check accepts. The expected text
    // comes from core::amountTooLargeMessage, so this row follows that function's wording.
    QTest::newRow("received too large") << "7" << "1" << "1000000000000" << false
                                        << core::amountTooLargeMessage(QStringLiteral("Received")) << "Received"
                                        << "Text16";
    QTest::newRow("unit sold since it was put on line 2")
        << "7" << "1" << "0" << true << "Product with the code : 104 is not in stock." << "Stock" << "DG1";
}

// The invoice rule names the field at fault; the window puts the focus in its
// box, and on the refused line of the grid.
void TestSalesWindows::saveRefusalsFocusTheirBox()
{
    QFETCH(QString, dealer);
    QFETCH(QString, invno);
    QFETCH(QString, received);
    QFETCH(bool, sellSecondUnit);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    InvoiceFixture f;
    // An empty dealer skips typing altogether, so Text1 stays empty for the first row.
    if (!dealer.isEmpty())
        f.typeEnter(QStringLiteral("Text1"), dealer);
    f.addUnit(101, QStringLiteral("90000"));
    f.addUnit(104, QStringLiteral("91000"));
    if (sellSecondUnit)
        QVERIFY(!sales::saveGeneralSale(f.cnn(), sales::GeneralSale{.invno = 1, .buyerId = QStringLiteral("1"),
                                                                      .date = QDate(2026, 4, 1), .pdid = 104,
                                                                      .amount = 1000}));
    // The invoice number and the received amount are typed with no Enter, so the number 0 is never
    // looked up before the save checks it.
    f.type(QStringLiteral("txtInv"), invno);
    f.type(QStringLiteral("Text16"), received);
    f.messages.clear();
    f.click(QStringLiteral("Command8"));
    QCOMPARE(f.messages.messages.size(), size_t(1)); // refused before the question
    f.expectMessage(message, core::vbCritical, title);
    QCOMPARE(f.focused(), focus);
    if (sellSecondUnit)
        QCOMPARE(f.grid()->row(), 2);
    // A refused save writes no SaleM header.
    QCOMPARE(f.count(QStringLiteral("select count(*) from SaleM")), 0);
}

// Totals as lines are entered, and again after the invoice is reloaded: 100.50 + 100.50 = 201,
// with 50 received.
void TestSalesWindows::totalsOnEntryAndReload()
{
    InvoiceFixture f;
    f.typeEnter(QStringLiteral("Text1"), QStringLiteral("7"));
    f.addUnit(101, QStringLiteral("100.50"));
    f.addUnit(102, QStringLiteral("100.50"));
    QCOMPARE(f.text("Text12"), QStringLiteral("201"));
    f.type(QStringLiteral("Text16"), QStringLiteral("50"));
    f.click(QStringLiteral("Command8"));
    // Command3 clears the window for a new invoice. The number moves on to 2 and the grid starts
    // again at row 1.
    f.click(QStringLiteral("Command3"));
    QCOMPARE(f.text("txtInv"), QStringLiteral("2"));
    QCOMPARE(f.invoice()->nextRow(), 1);

    // Entering number 1 loads the stored invoice back into the window.
    f.typeEnter(QStringLiteral("txtInv"), QStringLiteral("1"));
    QVERIFY(f.invoice()->isStoredInvoice());
    QCOMPARE(f.text("Text12"), QStringLiteral("201"));
    QCOMPARE(f.text("Text16"), QStringLiteral("50"));
    QCOMPARE(f.find<QLabel>("Label1")->text(), QStringLiteral("0")); // the invoice is not counted twice
    // On reload the balance is worked out again from the stored values: 201 − 50 = 151.
    QCOMPARE(f.text("Text17"), QStringLiteral("151"));
    QCOMPARE(f.text("Text2"), QStringLiteral("Bilal Autos"));
}

// Deleting a line of a loaded invoice shifts the lines below it up, and the save puts the removed
// unit back into stock.
void TestSalesWindows::removingALoadedLineReturnsItsUnit()
{
    InvoiceFixture f;
    // Invoice 1 for dealer 7 is stored through saveInvoice with units 101, 102 and 103 at 1000,
    // 1500 and 2000, before the window loads it.
    QVERIFY(sales::saveInvoice(f.cnn(), newInvoice(1, 7, {{101, 1000}, {102, 1500}, {103, 2000}}, 0)).saved());
    f.typeEnter(QStringLiteral("txtInv"), QStringLiteral("1"));
    // Row 2 (unit 102) is selected, and vbYes is queued as the answer to the delete question.
    f.grid()->setRow(2);
    f.messages.answers = {core::vbYes};
    QTest::keyClick(f.grid(), Qt::Key_Delete);
    QCOMPARE(f.messages.messages.back().text, QStringLiteral("DO YOU WANT TO DELTE?"));
    QCOMPARE(f.grid()->textMatrix(2, 0), QStringLiteral("2"));
    QCOMPARE(f.grid()->textMatrix(2, 1), QStringLiteral("103"));
    QCOMPARE(f.grid()->textMatrix(3, 1), QString());
    // The total left is 1000 + 2000 = 3000.
    QCOMPARE(f.text("Text12"), QStringLiteral("3000"));
    // The window holds unit 102 as removed until the save returns it to stock.
    QCOMPARE(f.invoice()->removedUnits(), std::vector<int>{102});

    f.click(QStringLiteral("Command8"));
    f.expectMessage(QStringLiteral("Sale Detail Saved"), core::vbInformation, QStringLiteral("SaleDetail"));
    // The save puts unit 102 back (Qty 1) and stores the new total of 3000 as BillTot.
    QCOMPARE(f.count(QStringLiteral("select Qty from Purchase where PDID=102")), 1);
    QCOMPARE(f.cnn().scalar(QStringLiteral("select BillTot from DealerAcc where InvnO=1")).toDouble(), 3000.0);

    // Delete right after a save does nothing.
    f.messages.clear();
    QTest::keyClick(f.grid(), Qt::Key_Delete);
    f.expectNoMessage();
}

void TestSalesWindows::pendingChangeEndsWithClearing()
{
    InvoiceFixture f;
    f.addUnit(101, QStringLiteral("1000"));
    // A double-click below the last line does nothing.
    Q_EMIT f.grid()->cellDoubleClicked(5, 1);
    QCOMPARE(f.text("Text3"), QString());
    Q_EMIT f.grid()->cellDoubleClicked(1, 1);
    QCOMPARE(f.text("Text3"), QStringLiteral("101"));
    // Command3 asks a question before clearing; vbYes lets it clear. The checks below show that
    // the next unit goes on row 1 as a new line, with the next row at 2.
    f.messages.answers = {core::vbYes};
    f.click(QStringLiteral("Command3"));
    // The next line is a new line, not the pending change of the old row.
    f.addUnit(102, QStringLiteral("1500"));
    QCOMPARE(f.invoice()->nextRow(), 2);
    QCOMPARE(f.grid()->textMatrix(1, 1), QStringLiteral("102"));
}

// Deleting the only line and then saving gives an explicit message instead of an empty invoice.
void TestSalesWindows::emptyInvoiceSaysWhy()
{
    InvoiceFixture f;
    f.typeEnter(QStringLiteral("Text1"), QStringLiteral("7"));
    f.addUnit(101, QStringLiteral("1000"));
    f.grid()->setRow(1);
    f.messages.answers = {core::vbYes};
    QTest::keyClick(f.grid(), Qt::Key_Delete);
    // The delete question is cleared so that only the save's message is checked.
    f.messages.clear();
    f.click(QStringLiteral("Command8"));
    f.expectMessage(QStringLiteral("The invoice has no lines. Nothing was saved."), core::vbCritical,
                    QStringLiteral("Sale Detail"));
    QCOMPARE(f.count(QStringLiteral("select count(*) from SaleM")), 0);
}

// The printed invoice and the dealer account report take their values from the stored invoice, not
// from the boxes.
void TestSalesWindows::printsTheStoredInvoice()
{
    InvoiceFixture f;
    QVERIFY(sales::saveInvoice(f.cnn(), newInvoice(1, 7, {{101, 1000}, {102, 1500.5}}, 0)).saved());
    f.typeEnter(QStringLiteral("txtInv"), QStringLiteral("1"));
    // A loaded invoice is not yet the stored one unchanged: Print waits for a save.
    QVERIFY(!f.find<QPushButton>("Command9")->isEnabled());
    // Saving the loaded invoice with no change enables Print (Command9).
    f.click(QStringLiteral("Command8"));
    QVERIFY(f.find<QPushButton>("Command9")->isEnabled());
    // Text typed over the name box after the save does not reach the print: Label15 still shows
    // the stored dealer.
    f.type(QStringLiteral("Text2"), QStringLiteral("typed over"));
    f.click(QStringLiteral("Command9"));
    // findPreview finds the open preview by its layout name. Each one is deleted at the end of the
    // test.
    const reports::ReportPreview *invoice = reports::findPreview(QStringLiteral("rptDealerSale"));
    QVERIFY(invoice && invoice->report());
    QCOMPARE(invoice->report()->textsOf(0, QStringLiteral("Label15")), QStringList{"Dealer : 7 / Bilal Autos"});
    QCOMPARE(invoice->report()->textsOf(0, QStringLiteral("Label7")), QStringList{"Invoice  # 1"});
    // Label3 is the invoice date in dd-MMM-yyyy form.
    QCOMPARE(invoice->report()->textsOf(0, QStringLiteral("Label3")), QStringList{"02-Apr-2026"});
    // The total 1000 + 1500.5 = 2500.5 prints with a thousands separator and two decimals. Text6
    // prints once per line.
    QCOMPARE(invoice->report()->textsOf(0, QStringLiteral("Function1")), QStringList{"2,500.50"});
    QCOMPARE(invoice->report()->textsOf(0, QStringLiteral("Text6")), (QStringList{"CH101", "CH102"}));

    // Command1 opens the dealer account report, where Label7 shows the same total with no
    // separator.
    f.click(QStringLiteral("Command1"));
    const reports::ReportPreview *account = reports::findPreview(QStringLiteral("rptdealerAcc"));
    QVERIFY(account && account->report());
    QCOMPARE(account->report()->textsOf(0, QStringLiteral("Label11")), QStringList{"Dealer : 7 / Bilal Autos"});
    QCOMPARE(account->report()->textsOf(0, QStringLiteral("Label7")), QStringList{"2500.50"});
    // The previews are deleted so that a later findPreview cannot return these.
    delete reports::findPreview(QStringLiteral("rptDealerSale"));
    delete reports::findPreview(QStringLiteral("rptdealerAcc"));
}

// Up and Down in the invoice number box step through stored numbers. Previous and Next do the same
// in the general sale window.
void TestSalesWindows::steppingThroughStoredInvoices()
{
    InvoiceFixture f;
    // Invoices 1, 2 and 4 are stored, each with unit 100 + n priced at 1000 × n, which leaves a
    // gap at 3.
    for (int invno : {1, 2, 4})
        QVERIFY(sales::saveInvoice(f.cnn(), newInvoice(invno, 7, {{100 + invno, 1000.0 * invno}}, 0)).saved());
    auto *number = f.find<QLineEdit>(QStringLiteral("txtInv"));
    f.typeEnter(QStringLiteral("txtInv"), QStringLiteral("2"));
    QCOMPARE(f.grid()->textMatrix(1, 1), QStringLiteral("102"));
    QTest::keyClick(number, Qt::Key_Up); // 3 is missing: nothing
    QCOMPARE(number->text(), QStringLiteral("2"));
    // Down loads invoice 1, and the grid shows its unit 101.
    QTest::keyClick(number, Qt::Key_Down);
    QCOMPARE(number->text(), QStringLiteral("1"));
    QCOMPARE(f.grid()->textMatrix(1, 1), QStringLiteral("101"));
    QTest::keyClick(number, Qt::Key_Down); // the lowest loads itself again
    QCOMPARE(number->text(), QStringLiteral("1"));
    // A number past every stored one is replaced by the next new number, 5 (the highest, 4, plus
    // 1), and the window is then not on a stored invoice.
    f.typeEnter(QStringLiteral("txtInv"), QStringLiteral("99"));
    QCOMPARE(number->text(), QStringLiteral("5"));
    QVERIFY(!f.invoice()->isStoredInvoice());

    // The general sale: Previous and Next by number.
    f.cnn().execute(QStringLiteral("insert into Invoice (InvnO, ID, Name, PDID, Net) values (1, 1, 'Buyer 1', 0, 1), "
                                   "(2, 2, 'Buyer 2', 0, 1), (3, 3, 'Buyer 3', 0, 1)"));
    f.open(QStringLiteral("frmGSale"));
    // Shows the sale number and the buyer name together, so each step checks both at once.
    const auto shown = [&] { return f.find<QLineEdit>(QStringLiteral("Text1"))->text() + u' '
                                    + f.find<QLineEdit>(QStringLiteral("Text3"))->text(); };
    QCOMPARE(shown(), QStringLiteral("4 "));
    // Command6 (Next) from the new number 4 stays there. Command5 (Previous) steps down through 3
    // to 1 and stops at 1.
    f.click(QStringLiteral("Command6"));
    QCOMPARE(shown(), QStringLiteral("4 "));
    f.click(QStringLiteral("Command5"));
    QCOMPARE(shown(), QStringLiteral("3 Buyer 3"));
    f.click(QStringLiteral("Command6"));
    QCOMPARE(shown(), QStringLiteral("3 Buyer 3"));
    f.click(QStringLiteral("Command5"));
    f.click(QStringLiteral("Command5"));
    QCOMPARE(shown(), QStringLiteral("1 Buyer 1"));
    f.click(QStringLiteral("Command5"));
    QCOMPARE(shown(), QStringLiteral("1 Buyer 1"));
}

// Lines added to a stored invoice are numbered after its lines, whatever the
// S.No box holds: the grid shows the numbers the invoice is stored with.
void TestSalesWindows::loadedInvoiceNumbersItsLines()
{
    InvoiceFixture f;
    QVERIFY(sales::saveInvoice(f.cnn(), newInvoice(1, 7, {{101, 1000}}, 0)).saved());
    f.typeEnter(QStringLiteral("txtInv"), QStringLiteral("1"));
    // After a one-line invoice loads, the S.No box Text11 proposes 2.
    QCOMPARE(f.text("Text11"), QStringLiteral("2"));
    f.addUnit(102, QStringLiteral("1500"));
    // The 9 typed into S.No is ignored: the third line is still numbered 3, and the box then shows
    // 4.
    f.type(QStringLiteral("Text11"), QStringLiteral("9"));
    f.addUnit(103, QStringLiteral("1600"));
    QCOMPARE((QStringList{f.grid()->textMatrix(1, 0), f.grid()->textMatrix(2, 0), f.grid()->textMatrix(3, 0)}),
             (QStringList{"1", "2", "3"}));
    QCOMPARE(f.text("Text11"), QStringLiteral("4"));

    f.messages.answers = {core::vbYes};
    f.click(QStringLiteral("Command8"));
    f.expectMessage(QStringLiteral("Sale Detail Saved"), core::vbInformation, QStringLiteral("SaleDetail"));
    // group_concat over a subquery ordered by SNO joins SNO:PDID pairs in line order, so the
    // stored numbers can be compared with the grid's.
    QCOMPARE(f.cnn().scalar(QStringLiteral("select group_concat(SNO || ':' || PDID) from (select * from SaleDetail "
                                           "where InvnO=1 order by SNO)")).toString(),
             QStringLiteral("1:101,2:102,3:103"));
}

// Each row gives the window, the unit typed into it, and the refusal expected for it (empty when
// the unit is in stock).
void TestSalesWindows::soldUnitRefusedWhenLookedUp_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("pdid");
    QTest::addColumn<QString>("message"); // empty: the unit is in stock and shown
    QTest::addColumn<QString>("title");
    const QString sold = QStringLiteral("Unit %1 is not in stock. It cannot be sold.");
    const QString soldLine = QStringLiteral("Product with the code : %1 is not in stock.");
    // Unit 101 is on a dealer invoice, 102 on a general sale, 104 on a lease, and 103 is left in
    // stock, as the test body sets them up.
    QTest::newRow("general sale, unit on a general sale") << "frmGSale" << 102 << sold.arg(102) << "Product";
    QTest::newRow("general sale, unit on a dealer invoice") << "frmGSale" << 101 << sold.arg(101) << "Product";
    QTest::newRow("general sale, unit leased") << "frmGSale" << 104 << sold.arg(104) << "Product";
    QTest::newRow("general sale, unit in stock") << "frmGSale" << 103 << QString() << QString();
    QTest::newRow("dealer invoice, unit on a general sale") << "frmInv" << 102 << soldLine.arg(102) << "Stock";
    QTest::newRow("dealer invoice, unit leased") << "frmInv" << 104 << soldLine.arg(104) << "Stock";
    QTest::newRow("dealer invoice, unit in stock") << "frmInv" << 103 << QString() << QString();
}

// The number of a unit typed and Enter: a unit that has left stock is
// refused at once and fills nothing (no name, quantity or price to save and
// be refused later); a unit in stock fills the boxes.
void TestSalesWindows::soldUnitRefusedWhenLookedUp()
{
    QFETCH(QString, window);
    QFETCH(int, pdid);
    QFETCH(QString, message);
    QFETCH(QString, title);
    WindowFixture f;
    addMasterData(f.cnn());
    QVERIFY(sales::saveInvoice(f.cnn(), newInvoice(1, 7, {{101, 1000}}, 0)).saved());
    QVERIFY(!sales::saveGeneralSale(f.cnn(), sales::GeneralSale{.invno = 1, .buyerId = QStringLiteral("1"),
                                                                  .date = QDate(2026, 4, 1), .pdid = 102,
                                                                  .amount = 1000}));
    // The lease needs both steps: a Lease row for unit 104, and its Purchase quantity set to 0.
    f.cnn().execute(QStringLiteral("insert into Lease (LID, CID, PDID, PID) values (1, 1, 104, 10)"));
    f.cnn().execute(QStringLiteral("update Purchase set Qty = 0 where PDID = 104"));
    f.open(window);
    // The two windows use different box names: the unit box and the three boxes a lookup fills.
    const bool general = window == QStringLiteral("frmGSale");
    const QString unitBox = general ? QStringLiteral("Text8") : QStringLiteral("Text3");
    const QStringList filled = general ? QStringList{"Text9", "Text17", "Text18"} : QStringList{"Text4", "Text7", "Text9"};
    // Typed, then Enter: looked up, or picked at once from the list of the
    // one unit in stock the number finds.
    f.type(unitBox, QString::number(pdid));
    f.messages.clear();
    f.enter(unitBox);
    if (message.isEmpty()) {
        f.expectNoMessage();
        // The first filled box shows the product name from the master data.
        QCOMPARE(f.find<QLineEdit>(filled.first())->text(), QStringLiteral("CJ 70"));
        return;
    }
    f.expectMessage(message, core::vbCritical, title);
    // A refused lookup keeps the focus in the unit box and leaves every filled box empty.
    QCOMPARE(f.focused(), unitBox);
    for (const QString &box : filled)
        QVERIFY2(f.find<QLineEdit>(box)->text().isEmpty(), qPrintable(box));
}

// A general sale from start to finish: unit lookup, save, a refused change of unit, a search by
// name, and both kinds of print.
void TestSalesWindows::generalSaleThroughTheWindow()
{
    WindowFixture f;
    addMasterData(f.cnn());
    f.open(QStringLiteral("frmGSale"));
    // A new sale proposes number 1, and Text20 starts disabled.
    QCOMPARE(f.find<QLineEdit>("Text1")->text(), QStringLiteral("1"));
    QVERIFY(!f.find<QLineEdit>("Text20")->isEnabled());
    f.type(QStringLiteral("Text8"), QStringLiteral("104"));
    // Enter on unit 104 fills the chassis, the godown and the price boxes.
    f.enter(QStringLiteral("Text8"));
    QCOMPARE(f.find<QLineEdit>("Text14")->text(), QStringLiteral("CH104"));
    QCOMPARE(f.find<QLineEdit>("Text16")->text(), QStringLiteral("1    Main Store"));
    QCOMPARE(f.find<QLineEdit>("Text18")->text(), QStringLiteral("90000"));
    // The buyer's name holds a quote, so the save and the later search both have to carry an
    // apostrophe through.
    for (const auto &[box, value] : {std::pair{"Text3", "D'Souza"}, std::pair{"Text4", "Peter"},
                                     std::pair{"Text5", "Mall Road"}})
        f.type(QString::fromLatin1(box), QString::fromUtf8(value));
    f.click(QStringLiteral("Command1"));
    f.expectMessage(QStringLiteral("Invoice Saved"), core::vbInformation, QStringLiteral("Save"));
    // The stored row joins cnic, colour and GDID. No cnic was typed, so its value is the one the
    // window stores for an empty box.
    QCOMPARE(f.cnn().scalar(QStringLiteral("select cnic || '/' || Color || '/' || GDID from Invoice")).toString(),
             QStringLiteral("00/Red/1"));
    // The sold unit leaves stock.
    QCOMPARE(f.cnn().scalar(QStringLiteral("select Qty from Purchase where PDID=104")).toInt(), 0);

    // A changed unit on the stored invoice is refused.
    f.type(QStringLiteral("Text8"), QStringLiteral("105"));
    // Frame4 is hidden so that the Enter looks up unit 105 itself.
    f.find<QWidget>(QStringLiteral("Frame4"))->hide();
    f.enter(QStringLiteral("Text8"));
    f.messages.clear();
    f.messages.answers = {core::vbYes};
    f.click(QStringLiteral("Command1"));
    QCOMPARE(f.messages.messages.size(), size_t(1)); // refused before the question
    f.expectMessage(QStringLiteral("Invoice 1 was saved with unit 104. A saved invoice keeps its unit: nothing was "
                                   "saved."),
                    core::vbCritical, QStringLiteral("Product"));

    // Search by the buyer's name, quote included, and load from the list.
    f.click(QStringLiteral("Command3"));
    QCOMPARE(f.find<QLineEdit>("Text1")->text(), QStringLiteral("2"));
    f.type(QStringLiteral("Text21"), QStringLiteral("'s"));
    QVERIFY(f.find(QStringLiteral("Frame1"))->isVisible());
    auto *list = f.find<core::FlexGrid>(QStringLiteral("MSS"));
    list->setRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(f.find<QLineEdit>("Text1")->text(), QStringLiteral("1"));
    QCOMPARE(f.find<QLineEdit>("Text3")->text(), QStringLiteral("D'Souza"));
    QVERIFY(!f.find(QStringLiteral("Frame1"))->isVisible());

    // Printed without labels: the values alone.
    f.cnn().execute(QStringLiteral("insert or replace into Info (nbr, Valu) values (1, 'Bilal Motors'), "
                                   "(2, '12 Circular Road, Lahore'), (4, 'Tel 042-1234567')"));
    // With Check2 off, the print shows the amounts in Text12 and Text13 and leaves Label1 empty.
    // With Check2 on, Label1 shows its caption.
    f.find<QCheckBox>(QStringLiteral("Check2"))->setChecked(false);
    f.click(QStringLiteral("Command2"));
    const reports::ReportPreview *print = reports::findPreview(QStringLiteral("rptInv1"));
    QVERIFY(print && print->report());
    QCOMPARE(print->report()->textsOf(0, QStringLiteral("Text12")), QStringList{"90000"});
    QCOMPARE(print->report()->textsOf(0, QStringLiteral("Text13")), QStringList{"90000"});
    QVERIFY(print->report()->textsOf(0, QStringLiteral("Label1")).isEmpty());
    f.find<QCheckBox>(QStringLiteral("Check2"))->setChecked(true);
    f.click(QStringLiteral("Command2"));
    print = reports::findPreview(QStringLiteral("rptInv1"));
    QCOMPARE(print->report()->textsOf(0, QStringLiteral("Label1")), QStringList{QStringLiteral("نام خريدار:")});
    // The selling business's name from its stored lines, in the header and at the signature.
    QCOMPARE(print->report()->textsOf(0, QStringLiteral("Label10")), QStringList{"Bilal Motors"});
    QCOMPARE(print->report()->textsOf(0, QStringLiteral("Label22")), QStringList{"Bilal Motors"});
    // The preview is deleted so that it cannot be found by a later test.
    delete reports::findPreview(QStringLiteral("rptInv1"));
}

void TestSalesWindows::generalSaleKeepsItsPlaceForItsLists_data()
{
    // Each row names the search box typed into, the text typed, and the list frame that text
    // should show.
    QTest::addColumn<QString>("box");  // the search box typed into
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("list"); // the list it shows
    QTest::newRow("unit list") << "Text8" << "CJ" << "Frame4";
    QTest::newRow("invoice list") << "Text21" << "Asif" << "Frame1";
}

// In the frame, the general sale's lists appear inside the window's own
// room: the window keeps its place and size, so Save stays where it was.
void TestSalesWindows::generalSaleKeepsItsPlaceForItsLists()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, list);
    WindowFixture f;
    addMasterData(f.cnn());
    // A stored sale to a buyer named for the invoice list row, on a unit whose product name
    // matches the unit list row.
    QVERIFY(!sales::saveGeneralSale(
        f.cnn(), sales::GeneralSale{.invno = 1, .buyerId = QStringLiteral("1"), .date = QDate(2026, 4, 3),
                                    .name = QStringLiteral("Asif Ali"), .fname = QStringLiteral("Ali"),
                                    .address = QStringLiteral("Mall Road"), .pid = 10, .pdid = 105,
                                    .pname = QStringLiteral("CJ 70"), .amount = 95000}));
    // An MDI area of 1280×720 becomes the registry host, so open() puts the window inside a
    // QMdiSubWindow frame. The host is set back to nullptr before area, a local, goes out of
    // scope.
    QMdiArea area;
    area.resize(1280, 720);
    area.show();
    core::ui::WindowRegistry::instance().setHost(&area);
    QWidget *sale = f.open(QStringLiteral("frmGSale"));
    auto *frame = qobject_cast<QMdiSubWindow *>(sale->parentWidget());
    QVERIFY(frame);
    // Posted layout requests are handled before the geometry is read, so the frame has its settled
    // size.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect before = frame->geometry();
    auto *save = f.find<QPushButton>(QStringLiteral("Command1"));
    // Save's position is taken relative to the sale window, so a move inside the frame would show
    // up even if the frame stayed put.
    const QPoint saveAt = save->mapTo(sale, QPoint(0, 0));

    f.type(box, text);
    // The flush runs twice, so any layout request posted while the first was handled is done
    // before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    QWidget *shown = f.find(list);
    QVERIFY(shown->isVisible());
    QCOMPARE(frame->geometry(), before);
    QCOMPARE(save->mapTo(sale, QPoint(0, 0)), saveAt);
    const QRect listRect(shown->mapTo(sale, QPoint(0, 0)), shown->size());
    // The list must lie inside the sale window and must not overlap Save.
    QVERIFY(sale->rect().contains(listRect));
    QVERIFY(!listRect.intersects(QRect(saveAt, save->size())));
    // Every window is closed while the area still exists.
    f.closeAll();
    core::ui::WindowRegistry::instance().setHost(nullptr);
}

// The unit list lies over the unit's boxes: Tab from the unit number into
// them closes it, so nothing is typed under it unseen.
void TestSalesWindows::generalSaleUnitListGivesWayToTheBoxesItCovers()
{
    WindowFixture f;
    addMasterData(f.cnn());
    f.open(QStringLiteral("frmGSale"));
    f.type(QStringLiteral("Text8"), QStringLiteral("CJ"));
    QVERIFY(f.find(QStringLiteral("Frame4"))->isVisible());
    QTest::keyClick(f.find(QStringLiteral("Text8")), Qt::Key_Tab);
    // Tab moves on to Text16 and hides the list, and the typed "CJ" stays in the unit box.
    QCOMPARE(f.focused(), QStringLiteral("Text16"));
    QVERIFY(!f.find(QStringLiteral("Frame4"))->isVisible());
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text8"))->text(), QStringLiteral("CJ"));
}

// The rights controls exist in both windows, and with no rights every guarded button is disabled.
void TestSalesWindows::rightsControlsExist()
{
    InvoiceFixture f;
    // An empty list from missingRightsControls is expected for each window.
    QCOMPARE(core::ui::missingRightsControls(f.window()), QStringList());
    // Rights set on the fixture also hold for windows it opens later: the frmGSale buttons are
    // checked below without setting rights again.
    f.setRights({});
    for (const char *button : {"Command8", "Command1", "Command9"})
        QVERIFY2(!f.find<QPushButton>(button)->isEnabled(), button);
    f.open(QStringLiteral("frmGSale"));
    QCOMPARE(core::ui::missingRightsControls(f.window()), QStringList());
    for (const char *button : {"Command1", "Command2", "Command5", "Command6"})
        QVERIFY2(!f.find<QPushButton>(button)->isEnabled(), button);
}

// Writes PNGs of both windows and their reports into the folder named by LEASE_SCREENS_DIR. The
// test is skipped when that variable is unset.
void TestSalesWindows::screens()
{
    const QString folder = qEnvironmentVariable("LEASE_SCREENS_DIR");
    if (folder.isEmpty())
        QSKIP("set LEASE_SCREENS_DIR to write the screens");
    InvoiceFixture f;
    // A stored three-line invoice gives the window and its reports real content.
    QVERIFY(sales::saveInvoice(f.cnn(), newInvoice(1, 7, {{101, 95000}, {102, 96500.5}, {103, 97000}}, 100000))
                .saved());
    f.typeEnter(QStringLiteral("txtInv"), QStringLiteral("1"));
    f.window()->resize(1280, 640);
    QVERIFY(f.window()->grab().save(QDir(folder).filePath(QStringLiteral("frmInv.png"))));
    f.cnn().execute(QStringLiteral("insert or replace into Info (nbr, Valu) values (1, 'Bilal Motors'), "
                                   "(2, '12 Circular Road, Lahore'), (3, 'Opposite Railway Station'), "
                                   "(4, 'Tel 042-1234567')"));
    // The save enables Print, as printsTheStoredInvoice shows. Command9 then opens the dealer sale
    // report and Command1 the dealer account report.
    f.click(QStringLiteral("Command8"));
    f.click(QStringLiteral("Command9"));
    f.click(QStringLiteral("Command1"));
    for (const QString &layout : {QStringLiteral("rptDealerSale"), QStringLiteral("rptdealerAcc")}) {
        const reports::ReportPreview *preview = reports::findPreview(layout);
        QVERIFY(preview && preview->report());
        // Each report's first page is saved at scale 0.6, and its preview is deleted afterwards.
        QVERIFY(testing_support::saveFirstPage(*preview->report(), QDir(folder).filePath(layout + QStringLiteral(".png")),
                                               0.6));
        delete preview;
    }

    // Every field of the general sale is filled, so every box of the window and of the print has a
    // value.
    QVERIFY(!sales::saveGeneralSale(
        f.cnn(), sales::GeneralSale{.invno = 1, .buyerId = QStringLiteral("1"), .date = QDate(2026, 4, 3),
                                    .name = QStringLiteral("Asif Ali"), .fname = QStringLiteral("Ali Ahmad"),
                                    .cnic = QStringLiteral("35202-1234567-1"), .contact = QStringLiteral("0300-1234567"),
                                    .address = QStringLiteral("12 Mall Road, Lahore"), .pid = 10, .pdid = 104,
                                    .pname = QStringLiteral("CJ 70"), .cc = QStringLiteral("70"),
                                    .company = QStringLiteral("Harlo"), .model = QStringLiteral("2026"),
                                    .chassis = QStringLiteral("CH104"), .engine = QStringLiteral("EN104"),
                                    .color = QStringLiteral("Red"), .gdid = 1, .amount = 95000}));
    QWidget *sale = f.open(QStringLiteral("frmGSale"));
    // Previous from the new number 2 loads sale 1 into the window.
    f.click(QStringLiteral("Command5"));
    sale->resize(1100, 640);
    QVERIFY(sale->grab().save(QDir(folder).filePath(QStringLiteral("frmGSale.png"))));
    f.click(QStringLiteral("Command2"));
    const reports::ReportPreview *print = reports::findPreview(QStringLiteral("rptInv1"));
    QVERIFY(print && print->report());
    // rptInv1 is painted by hand: the image is kPageWidth × 0.07 by kPageHeight × 0.07, and the
    // painter is scaled by the same factor, so page 0 fills it.
    const double scale = 0.07;
    QImage image(int(reports::kPageWidth * scale), int(reports::kPageHeight * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    reports::paintPage(painter, *print->report(), 0);
    painter.end();
    QVERIFY(image.save(QDir(folder).filePath(QStringLiteral("rptInv1.png"))));
    delete reports::findPreview(QStringLiteral("rptInv1"));
}

// QTEST_MAIN creates the application and runs each slot. The moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestSalesWindows)
#include "test_sales_windows.moc"
