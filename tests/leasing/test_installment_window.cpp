// The installment window and the sold-unit search as a user drives them.

#include "core/Conventions.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"
#include "core/ui/RunningStatement.h"
#include "leasing/SoldUnits.h"
#include "core/ui/kit/Grids.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"
#include "Screens.h"
#include "Watchdog.h"
#include "WindowFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using testing_support::keepScreen;
using SoldUnitColumn = leasing::SoldUnitCol;

namespace {

// Drives the installment window, the sold-unit search and the customer account voucher through
// their widgets as a user would, then checks boxes, grids, stored rows, messages and report
// previews. Each test builds an Installments value, whose fixture opens the database and seeds it
// with one customer, one guarantor, one product unit and two leases. Each lease has three unpaid
// 3000 installments; lease 1 is active and lease 2 is closed. A test opens a window by name, types
// into boxes, presses Enter or clicks buttons, and queues answers in the fixture's message service
// before any click that asks a question. Report previews are looked up by name after a print
// button is clicked.
struct Installments
{
    // The fixture owns the open window, the database connection and the recorded messages; every
    // helper below reaches the window through it.
    testing_support::WindowFixture f;
    // Seeds the rows that every test starts from, so each test case gets its own fresh data.
    Installments()
    {
        core::db::Connection &cnn = f.cnn();
        // Stops SQLite from waiting for each write to reach the disk, which keeps the many seeding
        // and test inserts fast.
        cnn.execute(QStringLiteral("PRAGMA synchronous=OFF"));
        cnn.execute(QStringLiteral("insert into Info (nbr, Valu) values (1, 'City Motors'), (2, 'GT Road'), "
                                   "(3, 'Gujranwala'), (4, '055-1234')"));
        cnn.execute(QStringLiteral("insert into Customer (CID, Name, FName, cnic, Contact, Address, Balance) values "
                                   "(1, 'Asad Ali', 'Ali Raza', '35202-1', '0300', 'Mall Road', 0)"));
        cnn.execute(QStringLiteral("insert into Guarantor (GID, Name) values (1, 'Umar Farooq')"));
        cnn.execute(QStringLiteral("insert into Company (CMPID, CmpName) values (1, 'Harlo')"));
        cnn.execute(QStringLiteral("insert into Product (PID, PName, CMPID, CC) values (10, 'CJ 70', 1, '70')"));
        cnn.execute(QStringLiteral("insert into Purchase (PDID, PID, PName, Qty, ModelNo, ChassisNo, engineNo) "
                                   "values (100, 10, 'CJ 70', 0, '2021', 'CH100', 'EN100')"));
        // For lid 1 this writes "Bike lease" with Act true; for lid 2 it writes "Closed lease"
        // with Act false. Both have a total of 4000, a down payment of 1000 and a balance of 3000,
        // spread over three months at 1000 each.
        for (int lid : {1, 2}) {
            cnn.execute(QStringLiteral("insert into Lease (LID, LName, Ldate, CID, GID, GID2, PDID, PID, TAmount, "
                                       "DPayment, Balance, Mschedule, Installment, startdate, Act) values "
                                       "(?, ?, '2021-02-10', 1, 1, 0, 100, 10, 4000, 1000, 3000, '3 Months', 1000, "
                                       "'2021-03-01', ?)"),
                        {lid, lid == 1 ? QStringLiteral("Bike lease") : QStringLiteral("Closed lease"), lid == 1});
            // sno 1 to 3 give QDate(2021, 3..5, 1), formatted as "March-2021", "April-2021" and
            // "May-2021". Each row starts with Amount Bal 3000, nothing received and a balance of
            // 3000.
            for (int sno = 1; sno <= 3; ++sno)
                cnn.execute(QStringLiteral("insert into Installment (LID, SNO, CID, MonthName, AmountBal, Rec, Balance) "
                                           "values (?, ?, 1, ?, 3000, 0, 3000)"),
                            {lid, sno, QDate(2021, 2 + sno, 1).toString(QStringLiteral("MMMM-yyyy"))});
        }
    }
    // Reads the text of a line edit found by object name; the object name must exist or find
    // fails.
    QString text(const char *name) { return f.find<QLineEdit>(QLatin1String(name))->text(); }
    core::FlexGrid *grid(const char *name) { return f.find<core::FlexGrid>(QLatin1String(name)); }
    // Types the received amount, queues one Yes for the "save?" question, then clicks Save. The
    // answer is queued before the click so that the question finds it when it is asked.
    void save(const QString &received)
    {
        // Text14 is the Received box, and Command1 is the window's Save button.
        f.find<QLineEdit>(QStringLiteral("Text14"))->setText(received);
        f.messages.answers = {core::vbYes};
        f.click(QStringLiteral("Command1"));
    }
};

} // namespace

// Each private slot is one QtTest case. A slot ending in _data supplies the rows that the slot of
// the same name without _data runs once per row.
class TestInstallmentWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensOnNewestActiveLeaseAndCollects();
    void searchListHidesWhenLeft();
    void refusedBeforeTheQuestion_data();
    void refusedBeforeTheQuestion();
    void correctionRefusedForALaterMonth();
    void receiptOfThePaidMonthOnly();
    void leasePaidOffEarly();
    void netBalanceTypedOverForgivesTheRest();
    void savedPaymentIsNoTypingToLose_data();
    void savedPaymentIsNoTypingToLose();
    void scheduleReportSumsTheLease();
    void scheduleReportOfTheLeaseInTheBox_data();
    void scheduleReportOfTheLeaseInTheBox();
    void soldUnitSearchNeedsTheReportRight();
    void soldUnitDetailsByKeys();
    void soldUnitSearchCancelledKeepsTheList();
    void soldUnitSearchReadsEveryRowInBlocks();
    void voucherClearAsksForTypedLines();
    void voucherTypedSavedTwiceAndPrinted();
    void ledgerOfABrokenDatabaseShowsOneError();
    void voucherEnterWalksTheLine();
};

void TestInstallmentWindow::opensOnNewestActiveLeaseAndCollects()
{
    // Opening the window with no lease typed shows the newest lease. Here that is the closed lease
    // 2, so the search list opens.
    Installments w;
    w.f.open(QStringLiteral("frmInstallment"));
    // Lease 2 is the newest but closed: the empty list shows; lease 1 by title.
    QVERIFY(w.f.find<QWidget>(QStringLiteral("Frame2"))->isVisible());
    // Typing part of the title and pressing Enter looks the lease up by title; the search treats
    // "bike" and "Bike lease" as a match regardless of case.
    w.f.type(QStringLiteral("Text2"), QStringLiteral("bike"));
    w.f.enter(QStringLiteral("Text2"));
    QCOMPARE(w.text("Text1"), QStringLiteral("1"));
    QCOMPARE(w.text("Text4"), QStringLiteral("Asad Ali"));
    QCOMPARE(w.text("Text11"), QStringLiteral("1"));
    // Amount Bal of month 1 is its stored 3000; Received defaults to the 1000 installment; Net
    // Balance is 3000 - 1000 = 2000.
    QCOMPARE(w.text("Text13"), QStringLiteral("3000"));
    QCOMPARE(w.text("Text14"), QStringLiteral("1000"));
    QCOMPARE(w.text("Text15"), QStringLiteral("2000"));

    // Saving 1000 must ask the question once, and the customer's balance in the database drops to
    // the 2000 that remains.
    w.save(QStringLiteral("1000"));
    QCOMPARE(w.f.messages.last().text, QStringLiteral("Are you sure to save the record?"));
    // After the save, the April row of the schedule carries 2000 in column 3, the balance month 1
    // left behind.
    QCOMPARE(w.grid("DGL")->textMatrix(2, 3), QStringLiteral("2000"));
    QCOMPARE(w.text("Text10"), QStringLiteral("2000"));
    QCOMPARE(core::toNumber(w.f.cnn().scalar(QStringLiteral("select Balance from Customer where CID = 1"))), 2000.0);

    // No answer is queued here, so an amount of 0 must be refused outright rather than asked
    // about.
    w.f.messages.clear();
    w.f.find<QLineEdit>(QStringLiteral("Text14"))->setText(QStringLiteral("0"));
    w.f.click(QStringLiteral("Command1"));
    w.f.expectMessage(QStringLiteral("Enter the amount received."), core::vbCritical, QStringLiteral("Ampunt"));
    // keepScreen hands the window to the support code under that name after the checks pass.
    keepScreen(w.f.window(), "frmInstallment");
}

// A payment that would be refused is refused at once: no question first, and
// nothing written.
void TestInstallmentWindow::refusedBeforeTheQuestion_data()
{
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    // The first row is 3500, which is above month 1's Amount Bal of 3000.
    QTest::newRow("above the balance") << "3500" << "Installment amount should not be greater that balance."
                                       << "Ampunt";
    QTest::newRow("nothing received") << "0" << "Enter the amount received." << "Ampunt";
    // Sixteen digits is one more place than the largest amount the box allows, so the refusal
    // names that limit, under the title "Received".
    QTest::newRow("beyond the largest amount")
        << "1000000000000000" << "Received must not be more than 999,999,999,999.99." << "Received";
}

void TestInstallmentWindow::refusedBeforeTheQuestion()
{
    QFETCH(QString, received);
    QFETCH(QString, message);
    QFETCH(QString, title);
    Installments w;
    w.f.open(QStringLiteral("frmInstallment"));
    w.f.type(QStringLiteral("Text2"), QStringLiteral("bike"));
    w.f.enter(QStringLiteral("Text2"));
    w.f.messages.clear();
    w.save(received);
    // Exactly one message means only the refusal appeared; the "save?" question that save() queued
    // an answer for was never asked.
    QCOMPARE(w.f.messages.messages.size(), size_t(1));
    w.f.expectMessage(message, core::vbCritical, title);
    // Focus goes back to the Received box so that the user can retype the amount.
    QCOMPARE(w.f.focused(), QStringLiteral("Text14"));
    // A null Dat on month 1 shows that nothing was written for it.
    QVERIFY(w.f.cnn().scalar(QStringLiteral("select Dat from Installment where LID=1 and SNO=1")).isNull());
}

// Months 1 and 2 paid 1000 each; month 1 picked again shows Amount Bal 3000.
// Above it, the amount is refused as greater than the balance; within it but
// leaving month 2 below zero, the refusal names month 2 and the most month 1
// can take. Nothing is written until an amount that fits is saved.
void TestInstallmentWindow::correctionRefusedForALaterMonth()
{
    Installments w;
    w.f.open(QStringLiteral("frmInstallment"));
    // This time the lease is found by number in Text1, and month 1 is the row picked.
    w.f.type(QStringLiteral("Text1"), QStringLiteral("1"));
    w.f.enter(QStringLiteral("Text1"));
    w.save(QStringLiteral("1000"));
    // Emitting the double-click signal directly picks April as the month to pay, with no mouse
    // event involved.
    Q_EMIT w.grid("DGL")->cellDoubleClicked(2, 0);
    w.save(QStringLiteral("1000"));
    Q_EMIT w.grid("DGL")->cellDoubleClicked(1, 0);
    QCOMPARE(w.text("Text13"), QStringLiteral("3000"));
    const QString month1 = QStringLiteral("select Rec || '/' || Balance from Installment where LID=1 and SNO=1");
    // SQLite joins the two numbers as reals, hence "1000.0/2000.0": month 1 received 1000 and kept
    // a balance of 2000.
    QCOMPARE(w.f.cnn().scalar(month1).toString(), QStringLiteral("1000.0/2000.0"));

    // Each refusal is typed, Save is clicked with no answer queued, and the test checks for a lone
    // message, focus on Received and month 1 unchanged.
    const struct
    {
        const char *received, *message, *title;
    } refusals[] = {
        {"3500", "Installment amount should not be greater that balance.", "Ampunt"},
        {"2500",
         "This payment would take the balance of month 2 (April-2021), paid already, 500 below zero. At most 2000 "
         "can be received for this month.",
         "Received"},
    };
    for (const auto &refusal : refusals) {
        w.f.type(QStringLiteral("Text14"), QLatin1String(refusal.received));
        w.f.messages.clear();
        w.f.click(QStringLiteral("Command1"));
        QCOMPARE(w.f.messages.messages.size(), size_t(1)); // refused, not asked about
        w.f.expectMessage(QLatin1String(refusal.message), core::vbCritical, QLatin1String(refusal.title));
        QCOMPARE(w.f.focused(), QStringLiteral("Text14"));
        QCOMPARE(w.f.cnn().scalar(month1).toString(), QStringLiteral("1000.0/2000.0"));
    }

    // 2000 is within that limit. Net Balance becomes 3000 - 2000 = 1000, which is April's Amount
    // Bal, and April's 1000 received brings its balance to 0.
    w.f.type(QStringLiteral("Text14"), QStringLiteral("2000"));
    QCOMPARE(w.text("Text15"), QStringLiteral("1000"));
    w.f.messages.answers = {core::vbYes};
    w.f.click(QStringLiteral("Command1"));
    QCOMPARE(w.f.messages.last().text, QStringLiteral("Are you sure to save the record?"));
    // Column 5 of the April row is its balance after the correction, 1000 - 1000 = 0.
    QCOMPARE(w.grid("DGL")->textMatrix(2, 5), QStringLiteral("0"));
    QCOMPARE(w.text("Text10"), QStringLiteral("0"));
}

void TestInstallmentWindow::searchListHidesWhenLeft()
{
    Installments w;
    w.f.open(QStringLiteral("frmInstallment"));
    QWidget *list = w.f.find<QWidget>(QStringLiteral("Frame2"));
    QVERIFY(list->isVisible()); // the newest lease is closed: the list is open
    // A focus-out event sent straight to the MSLS grid stands in for the user clicking somewhere
    // else.
    QFocusEvent away(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(w.grid("MSLS"), &away);
    QVERIFY(!list->isVisible());
    QCOMPARE(w.text("Text1"), QStringLiteral("2")); // the boxes keep what they held
}

void TestInstallmentWindow::receiptOfThePaidMonthOnly()
{
    Installments w;
    w.f.open(QStringLiteral("frmInstallment"));
    w.f.type(QStringLiteral("Text1"), QStringLiteral("1"));
    w.f.enter(QStringLiteral("Text1"));
    // Row 2 is April, which nothing has paid, so the receipt button Command4 refuses it.
    w.grid("DGL")->setRow(2); // month 2, not paid
    w.f.click(QStringLiteral("Command4"));
    w.f.expectMessage(QStringLiteral("This month is not paid yet."), core::vbCritical, QStringLiteral("Receipt"));

    // Back on row 1 (March), a payment of 1000 is saved, and the receipt of that same row is then
    // asked for.
    w.grid("DGL")->setRow(1);
    w.save(QStringLiteral("1000"));
    w.f.click(QStringLiteral("Command4")); // the row just paid stays current
    // The preview named "receipt" is found among the open previews; its first page must show the
    // lease title, customer, month, Amount Bal 3000, Received 1000 and Balance 2000.
    reports::ReportPreview *preview = reports::findPreview(QStringLiteral("receipt"));
    QVERIFY(preview);
    const reports::RenderedReport *report = preview->report();
    QVERIFY(report);
    QCOMPARE(report->textsOf(0, QStringLiteral("Label9")), QStringList{QStringLiteral("Bike lease")});
    QCOMPARE(report->textsOf(0, QStringLiteral("Label11")), QStringList{QStringLiteral("Asad Ali")});
    QCOMPARE(report->textsOf(0, QStringLiteral("Label12")), QStringList{QStringLiteral("March-2021")});
    QCOMPARE(report->textsOf(0, QStringLiteral("Label13")), QStringList{QStringLiteral("3000")});
    QCOMPARE(report->textsOf(0, QStringLiteral("Label14")), QStringList{QStringLiteral("1000")});
    QCOMPARE(report->textsOf(0, QStringLiteral("Label15")), QStringList{QStringLiteral("2000")});
    keepScreen(preview, "receipt");
}

// Month 2 pays the rest: on reloading, no month is left to collect, and the
// month that owes nothing has no receipt of its own, for the right reason.
void TestInstallmentWindow::leasePaidOffEarly()
{
    Installments w;
    w.f.open(QStringLiteral("frmInstallment"));
    w.f.type(QStringLiteral("Text1"), QStringLiteral("1"));
    w.f.enter(QStringLiteral("Text1"));
    // March is paid 1000, leaving 2000. April then takes that whole 2000 as its Amount Bal, so
    // April's balance is 0 and nothing is left to collect.
    w.save(QStringLiteral("1000"));
    Q_EMIT w.grid("DGL")->cellDoubleClicked(2, 0);
    w.save(QStringLiteral("2000"));
    // Looking the lease up again reloads it, which is what clears the entry row when no month
    // still owes anything.
    w.f.type(QStringLiteral("Text1"), QStringLiteral("1"));
    w.f.enter(QStringLiteral("Text1"));
    // No month picked: the entry row no longer holds month 2, and Save pays nothing.
    for (const char *box : {"Text11", "Text12", "Text13", "Text14", "Text15"})
        QVERIFY2(w.text(box).isEmpty(), box);
    QCOMPARE(w.text("Text10"), QStringLiteral("0"));
    // The Rec/Balance pairs of all three months are taken as one string, so any write made by the
    // refused Save would show as a difference.
    const QString paid = QStringLiteral("select group_concat(Rec || '/' || Balance) from Installment where LID=1");
    const QString before = w.f.cnn().scalar(paid).toString();
    w.f.messages.clear();
    w.f.click(QStringLiteral("Command1"));
    QCOMPARE(w.f.messages.messages.size(), size_t(1)); // refused, not asked about
    w.f.expectMessage(QStringLiteral("Select a month of the lease to pay."), core::vbCritical,
                      QStringLiteral("Installment"));
    QCOMPARE(w.f.cnn().scalar(paid).toString(), before);
    // Row 3 is May, which was never paid but owes nothing, because April settled the lease.
    w.grid("DGL")->setRow(3);
    w.f.messages.clear();
    w.f.click(QStringLiteral("Command4"));
    w.f.expectMessage(QStringLiteral("This month owes nothing: an earlier payment settled the lease."),
                      core::vbCritical, QStringLiteral("Receipt"));
}

// Received 500 of month 1's 3000 and Net Balance typed 0: the lease is
// settled, the rest forgiven. A balance above what the payment leaves is
// refused at the box.
void TestInstallmentWindow::netBalanceTypedOverForgivesTheRest()
{
    Installments w;
    w.f.open(QStringLiteral("frmInstallment"));
    w.f.type(QStringLiteral("Text1"), QStringLiteral("1"));
    w.f.enter(QStringLiteral("Text1"));
    // Received 500 makes Net Balance 3000 - 500 = 2500, which is the upper bound the next refusal
    // names.
    w.f.type(QStringLiteral("Text14"), QStringLiteral("500"));
    QCOMPARE(w.text("Text15"), QStringLiteral("2500"));
    // Return in Received moves focus on to Net Balance instead of saving.
    QTest::keyClick(w.f.find<QLineEdit>(QStringLiteral("Text14")), Qt::Key_Return);
    QCOMPARE(w.f.focused(), QStringLiteral("Text15"));

    // 2501 is one above 2500, so Save refuses it under the title "Net Balance", keeps focus there
    // and writes nothing.
    w.f.type(QStringLiteral("Text15"), QStringLiteral("2501"));
    w.f.messages.clear();
    w.f.click(QStringLiteral("Command1"));
    w.f.expectMessage(QStringLiteral("Net Balance should be between 0 and 2500 (Amount Bal less Received)."),
                      core::vbCritical, QStringLiteral("Net Balance"));
    QCOMPARE(w.f.focused(), QStringLiteral("Text15"));
    QVERIFY(w.f.cnn().scalar(QStringLiteral("select Dat from Installment where LID=1 and SNO=1")).isNull());

    // The box drops the non-digit character, so typing "0x" leaves "0".
    w.f.type(QStringLiteral("Text15"), QStringLiteral("0x"));
    QCOMPARE(w.text("Text15"), QStringLiteral("0"));
    // Return in Net Balance moves focus on to the Save button.
    QTest::keyClick(w.f.find<QLineEdit>(QStringLiteral("Text15")), Qt::Key_Return);
    QCOMPARE(w.f.focused(), QStringLiteral("Command1"));
    w.f.messages.answers = {core::vbYes};
    w.f.click(QStringLiteral("Command1"));
    QCOMPARE(w.f.messages.last().text, QStringLiteral("Are you sure to save the record?"));
    // With the rest forgiven, every month's balance in column 5 is 0, while March keeps its 500
    // received in column 4.
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(w.grid("DGL")->textMatrix(row, 5), QStringLiteral("0"));
    QCOMPARE(w.grid("DGL")->textMatrix(1, 4), QStringLiteral("500"));
    QCOMPARE(w.text("Text10"), QStringLiteral("0"));
    // The customer's stored balance goes to 0 along with the lease.
    QCOMPARE(core::toNumber(w.f.cnn().scalar(QStringLiteral("select Balance from Customer where CID = 1"))), 0.0);
}

// A partial payment typed and saved is stored: the next month picked by Enter
// or a double-click, or the lease looked up again by its number, asks nothing,
// and the entry row shows that month.
void TestInstallmentWindow::savedPaymentIsNoTypingToLose_data()
{
    QTest::addColumn<QString>("next"); // "month": the next month of the grid; "lease": Lease ID and Enter
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("nextMonth/key") << "month" << false;
    QTest::newRow("nextMonth/mouse") << "month" << true;
    QTest::newRow("leaseId/key") << "lease" << false;
}

void TestInstallmentWindow::savedPaymentIsNoTypingToLose()
{
    QFETCH(QString, next);
    QFETCH(bool, byMouse);
    Installments w;
    w.f.open(QStringLiteral("frmInstallment"));
    w.f.type(QStringLiteral("Text1"), QStringLiteral("1"));
    w.f.enter(QStringLiteral("Text1"));
    // Received 500 leaves Net Balance at 2500. Two Returns carry focus through Net Balance to
    // Save, and a third Return on Save saves the payment.
    w.f.type(QStringLiteral("Text14"), QStringLiteral("500"));
    QTest::keyClick(w.f.find<QLineEdit>(QStringLiteral("Text14")), Qt::Key_Return);
    QTest::keyClick(w.f.find<QLineEdit>(QStringLiteral("Text15")), Qt::Key_Return);
    QCOMPARE(w.f.focused(), QStringLiteral("Command1"));
    w.f.messages.clear();
    // Yes answers the "save?" question. The No is there so that a second question, if one were
    // asked, would not block; the count check then shows that only one was asked.
    w.f.messages.answers = {core::vbYes, core::vbNo};
    QTest::keyClick(w.f.find<QPushButton>(QStringLiteral("Command1")), Qt::Key_Return);
    QCOMPARE(w.f.messages.messages.size(), size_t(1));
    // The 500 is in the database before the next month is picked, so moving on has no typed work
    // left to lose.
    QCOMPARE(w.f.cnn().scalar(QStringLiteral("select Rec from Installment where LID=1 and SNO=1")).toInt(), 500);

    w.f.messages.clear();
    // No is queued so that any "not saved" question would get an answer; the check below requires
    // that none was asked at all.
    w.f.messages.answers = {core::vbNo};
    if (next == QStringLiteral("lease")) {
        w.f.type(QStringLiteral("Text1"), QStringLiteral("1"));
        w.f.enter(QStringLiteral("Text1"));
    } else {
        core::FlexGrid *schedule = w.grid("DGL");
        schedule->setRow(2);
        schedule->setFocus(Qt::TabFocusReason);
        if (byMouse) {
            // The pending layout events are run so that the grid's cells have their on-screen
            // rectangles before one is clicked.
            QCoreApplication::processEvents();
            QModelIndex cell = schedule->currentIndex();
            // Hidden columns have empty rectangles, so the loop walks along row 2 to the first
            // column that is shown.
            for (int col = 0; col < schedule->model()->columnCount() && schedule->visualRect(cell).isEmpty(); ++col)
                cell = schedule->model()->index(cell.row(), col);
            QVERIFY(!schedule->visualRect(cell).isEmpty());
            const QPoint at = schedule->visualRect(cell).center();
            // A press and click, then a double-click, then a release, in the order a real
            // double-click sends them to the viewport.
            QTest::mouseClick(schedule->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(schedule->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(schedule->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::keyClick(schedule, Qt::Key_Return);
        }
    }
    // On failure, the message reports the text of the unexpected question.
    QVERIFY2(w.f.messages.messages.empty(), qPrintable(w.f.messages.messages.empty() ? QString() : w.f.messages.last().text));
    QCOMPARE(w.text("Text11"), QStringLiteral("2"));
    // April now carries 3000 - 500 = 2500 as its Amount Bal.
    QCOMPARE(w.text("Text13"), QStringLiteral("2500"));
}

void TestInstallmentWindow::scheduleReportSumsTheLease()
{
    Installments w;
    w.f.open(QStringLiteral("frmInstallment"));
    w.f.type(QStringLiteral("Text1"), QStringLiteral("1"));
    w.f.enter(QStringLiteral("Text1"));
    w.save(QStringLiteral("1000"));
    // Month 2 through the row pick.
    Q_EMIT w.grid("DGL")->cellDoubleClicked(2, 0);
    // The lease has received 1000 in March and 500 in April.
    w.save(QStringLiteral("500"));
    w.f.click(QStringLiteral("Command2"));
    reports::ReportPreview *preview = reports::findPreview(QStringLiteral("rptLease"));
    QVERIFY(preview);
    const reports::RenderedReport *report = preview->report();
    QVERIFY(report);
    QCOMPARE(report->textsOf(0, QStringLiteral("txtLID")), QStringList{QStringLiteral("1")});
    QCOMPARE(report->textsOf(0, QStringLiteral("txtSNO")), (QStringList{"1", "2", "3"}));
    // Function2 sums what the lease received, 1000 + 500, and prints it with a thousands separator
    // as "1,500".
    QCOMPARE(report->textsOf(0, QStringLiteral("Function2")), QStringList{QStringLiteral("1,500")});
    keepScreen(preview, "rptLease");
}

// Report prints the lease whose number the Lease ID box holds, typed without
// Enter while another lease is shown; a box with no stored lease is refused
// and prints nothing.
void TestInstallmentWindow::scheduleReportOfTheLeaseInTheBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal"); // empty: the report of that lease
    // An empty typed value clears the box, leaving no number to look up.
    QTest::newRow("empty") << QString() << QStringLiteral("Type the number of a lease in Lease ID first.");
    QTest::newRow("never stored") << QStringLiteral("9")
                                  << QStringLiteral("No lease 9 is stored: type the number of a stored lease in "
                                                    "Lease ID.");
    // 0 is refused like any number with no stored lease behind it.
    QTest::newRow("zero") << QStringLiteral("0")
                          << QStringLiteral("No lease 0 is stored: type the number of a stored lease in Lease ID.");
    // Lease 2 is closed but stored, so its report prints even though lease 1 is the one on screen.
    QTest::newRow("another stored lease") << QStringLiteral("2") << QString();
    QTest::newRow("the lease shown") << QStringLiteral("1") << QString();
}

void TestInstallmentWindow::scheduleReportOfTheLeaseInTheBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    Installments w;
    w.f.open(QStringLiteral("frmInstallment"));
    w.f.type(QStringLiteral("Text1"), QStringLiteral("1"));
    w.f.enter(QStringLiteral("Text1"));
    QCOMPARE(w.text("Text2"), QStringLiteral("Bike lease"));
    // Typed, not looked up: the window still shows lease 1.
    w.f.type(QStringLiteral("Text1"), typed);
    QCOMPARE(w.text("Text2"), QStringLiteral("Bike lease"));
    w.f.messages.clear();
    w.f.click(QStringLiteral("Command2"));
    reports::ReportPreview *preview = reports::findPreview(QStringLiteral("rptLease"));
    if (!refusal.isEmpty()) {
        w.f.expectMessage(refusal, core::vbCritical, QStringLiteral("Report"));
        // On a refusal, a preview may exist only while it is closing; focus goes back to Lease ID.
        QVERIFY(!preview || preview->isGoing());
        QCOMPARE(w.f.focused(), QStringLiteral("Text1"));
        return;
    }
    w.f.expectNoMessage();
    QVERIFY(preview && preview->report());
    // The report's lease number is the typed one, not the number of the lease on screen.
    QCOMPARE(preview->report()->textsOf(0, QStringLiteral("txtLID")), QStringList{typed});
}

void TestInstallmentWindow::soldUnitSearchNeedsTheReportRight()
{
    Installments w;
    // One general sale to a buyer whose name contains "Khan"; the customer Asad Ali does not match
    // that search.
    w.f.cnn().execute(QStringLiteral("insert into Invoice (InvnO, dat, Name, cnic, ContactNo, Address, PDID, PName, "
                                     "Company, ModelNo, ChassisNo, engineNo, CC, PaperDel, DelBy, DelDate) values "
                                     "(12, '2021-01-05', 'Zara Khan', '61101-9', '0333', 'Gulberg', 101, 'CK 125', "
                                     "'Harlo', '2019', 'CH-G', 'EN-G', '125', 1, 'Bilal', '2021-01-20')"));
    w.f.open(QStringLiteral("frmSPS"));
    w.f.type(QStringLiteral("Text1"), QStringLiteral("khan"));
    w.f.enter(QStringLiteral("Text1"));
    QCOMPARE(w.f.find<QLabel>(QStringLiteral("Label2"))->text(), QStringLiteral("Record(s): 1"));
    // A click of the mouse on the row shows it.
    core::FlexGrid *list = w.grid("MSS");
    // The row's rectangle is taken from the SaleId column, which is shown, so the click lands on a
    // visible cell.
    const QRect row = list->visualRect(list->model()->index(0, SoldUnitColumn::SaleId));
    QVERIFY(!row.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    // The sale's date is shown spelled out, the sale kind is named "General Sale", and PaperDel 1
    // shows as "Yes".
    QCOMPARE(w.f.find<QLabel>(QStringLiteral("Label5"))->text(), QStringLiteral("January 05, 2021"));
    QCOMPARE(w.f.find<QLabel>(QStringLiteral("Label6"))->text(), QStringLiteral("General Sale"));
    QCOMPARE(w.f.find<QLabel>(QStringLiteral("Label17"))->text(), QStringLiteral("Yes"));
    keepScreen(w.f.window(), "frmSPS");

    // A chassis search reads the database to build its statement: a failure
    // there is shown like any other, and the list stays as it was.
    w.f.cnn().execute(QStringLiteral("drop table SoldUnitNumbers"));
    // Opt_6 switches the search to chassis number, which reads SoldUnitNumbers while the statement
    // is built, and that table has just been dropped.
    w.f.find<QRadioButton>(QStringLiteral("Opt_6"))->click();
    w.f.type(QStringLiteral("Text1"), QStringLiteral("CH-G"));
    w.f.enter(QStringLiteral("Text1"));
    // Exactly one critical message, naming the missing table, and the earlier count of 1 is kept.
    QCOMPARE(w.f.messages.messages.size(), size_t(1));
    QVERIFY2(w.f.messages.last().text.contains(QLatin1String("SoldUnitNumbers")),
             qPrintable(w.f.messages.last().text));
    QCOMPARE(w.f.messages.last().icon(), int(core::vbCritical));
    w.f.messages.messages.clear();
    QCOMPARE(w.f.find<QLabel>(QStringLiteral("Label2"))->text(), QStringLiteral("Record(s): 1"));

    // With only the LeaseRpt right granted, pressing Enter in the search box is refused with the
    // same message as the button.
    w.f.setRights({core::LeaseRpt});
    w.f.type(QStringLiteral("Text1"), QStringLiteral("asad"));
    w.f.enter(QStringLiteral("Text1")); // Enter is held to the right as the button is
    w.f.expectMessage(QStringLiteral("You are not allowed to view this report."), core::vbExclamation,
                      QStringLiteral("Rights"));
    QCOMPARE(w.f.find<QLabel>(QStringLiteral("Label2"))->text(), QStringLiteral("Record(s): 1"));
}

// The details of a found sale come up from the keyboard too: Enter or Space
// on a row of the list shows it as a click does.
void TestInstallmentWindow::soldUnitDetailsByKeys()
{
    Installments w;
    w.f.cnn().execute(QStringLiteral("insert into Invoice (InvnO, dat, Name, cnic, ContactNo, Address, PDID, PName, "
                                     "Company, ModelNo, ChassisNo, engineNo, CC, PaperDel, DelBy, DelDate) values "
                                     "(12, '2021-01-05', 'Zara Khan', '61101-9', '0333', 'Gulberg', 101, 'CK 125', "
                                     "'Harlo', '2019', 'CH-G', 'EN-G', '125', 1, 'Bilal', '2021-01-20')"));
    // A second Khan sale, with papers not delivered (PaperDel 0) and no delivery date.
    w.f.cnn().execute(QStringLiteral("insert into Invoice (InvnO, dat, Name, cnic, ContactNo, Address, PDID, PName, "
                                     "Company, ModelNo, ChassisNo, engineNo, CC, PaperDel, DelBy, DelDate) values "
                                     "(13, '2021-03-09', 'Asif Khan', '61101-4', '0345', 'Saddar', 102, 'CJ 70', "
                                     "'Harlo', '2020', 'CH-A', 'EN-A', '70', 0, '', null)"));
    w.f.open(QStringLiteral("frmSPS"));
    w.f.type(QStringLiteral("Text1"), QStringLiteral("khan"));
    w.f.enter(QStringLiteral("Text1"));
    QCOMPARE(w.f.find<QLabel>(QStringLiteral("Label2"))->text(), QStringLiteral("Record(s): 2"));
    core::FlexGrid *list = w.grid("MSS");
    list->setFocus();
    // Row 2 of the list is invoice 12, so the list shows invoice 13 first and then invoice 12.
    list->setRow(2);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(w.f.find<QLabel>(QStringLiteral("Label4"))->text(), QStringLiteral("12"));
    QCOMPARE(w.f.find<QLabel>(QStringLiteral("Label7"))->text(), QStringLiteral("Zara Khan"));
    QCOMPARE(w.f.find<QLabel>(QStringLiteral("Label5"))->text(), QStringLiteral("January 05, 2021"));
    QCOMPARE(w.f.find<QLabel>(QStringLiteral("Label17"))->text(), QStringLiteral("Yes"));
    // Up moves to row 1, and Space shows that sale, invoice 13, with "No" for papers delivered.
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(w.f.find<QLabel>(QStringLiteral("Label4"))->text(), QStringLiteral("13"));
    QCOMPARE(w.f.find<QLabel>(QStringLiteral("Label7"))->text(), QStringLiteral("Asif Khan"));
    QCOMPARE(w.f.find<QLabel>(QStringLiteral("Label5"))->text(), QStringLiteral("March 09, 2021"));
    QCOMPARE(w.f.find<QLabel>(QStringLiteral("Label17"))->text(), QStringLiteral("No"));
    QCOMPARE(list->row(), 1);
    w.f.expectNoMessage();
}

// A search whose rows take for ever to read shows the Running window; its
// Cancel leaves the list and its count as they were, without a message.
void TestInstallmentWindow::soldUnitSearchCancelledKeepsTheList()
{
    Installments w;
    w.f.open(QStringLiteral("frmSPS"));
    // "asad" matches both leases of customer Asad Ali, giving two records.
    w.f.type(QStringLiteral("Text1"), QStringLiteral("asad"));
    w.f.enter(QStringLiteral("Text1"));
    auto *count = w.f.find<QLabel>(QStringLiteral("Label2"));
    QCOMPARE(count->text(), QStringLiteral("Record(s): 2"));
    core::FlexGrid *list = w.grid("MSS");
    // Collects every cell of the list, header included, so that the list can be compared whole
    // before and after the cancelled search.
    const auto listed = [&] {
        QStringList texts;
        for (int r = 0; r < list->rows(); ++r) {
            for (int c = 0; c < list->cols(); ++c)
                texts << list->textMatrix(r, c);
        }
        return texts;
    };
    const QStringList before = listed();

    // The customer's name now takes for ever to read; the guarantor's does not.
    w.f.cnn().execute(QStringLiteral(
        "create temp view Customer as select CID, (with recursive n(i) as (select 1 union all select i + 1 from n) "
        "select count(*) from n) as Name, FName, Address, Contact, cnic from main.Customer"));
    int running = 0;
    // The hook runs when the Running window is shown: it counts the window and presses its Cancel
    // at once.
    core::ui::setRunningWindowHook([&](QWidget *window) {
        ++running;
        window->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
    // The guard clears the hook when the test leaves, so later tests see no Running window being
    // cancelled.
    const auto restore = qScopeGuard([] { core::ui::setRunningWindowHook({}); });
    // Opt_4 searches by guarantor; "umar" matches Umar Farooq, who guarantees both leases, so the
    // rows still need the customer's name.
    w.f.find<QRadioButton>(QStringLiteral("Opt_4"))->click();
    w.f.type(QStringLiteral("Text1"), QStringLiteral("umar"));
    {
        // A list whose first read is not under the Running window reads for ever.
        const testing_support::Watchdog guard(std::chrono::seconds(60), "the search's list was not cancelled");
        w.f.enter(QStringLiteral("Text1"));
    }
    QCOMPARE(running, 1);
    QCOMPARE(count->text(), QStringLiteral("Record(s): 2"));
    QCOMPARE(listed(), before);
    w.f.expectNoMessage();

    // With the view dropped, the same search reads at once; the counter stays at 1, so no Running
    // window was shown this time.
    w.f.cnn().execute(QStringLiteral("drop view temp.Customer"));
    w.f.enter(QStringLiteral("Text1"));
    QCOMPARE(running, 1);
    QCOMPARE(count->text(), QStringLiteral("Record(s): 2"));
    // Column Kind of the first data row is "L", a lease sale.
    QCOMPARE(list->textMatrix(1, SoldUnitColumn::Kind), QStringLiteral("L"));
    w.f.expectNoMessage();
}

// A search with thousands of sold units, many sharing a chassis number
// across kinds of sale: read in blocks while the program idles, each from the
// last row's number on, the list holds exactly the statement's rows in its
// order.
void TestInstallmentWindow::soldUnitSearchReadsEveryRowInBlocks()
{
    Installments w;
    core::db::Connection &cnn = w.f.cnn();
    cnn.execute(QStringLiteral("insert into SaleM (InvnO, DID, Dat) values (7, 1, '2021-04-01')"));
    // 1800 sale lines with chassis numbers CHX0000 to CHX0699, where i % 700 makes each number
    // recur two or three times.
    cnn.execute(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 1800) "
        "insert into SaleDetail (SNO, PDID, PID, PName, ChassisNo, engineNo, InvnO) "
        "select i, 1000 + i, 10, 'CJ 70', 'CHX' || printf('%04d', i % 700), 'E' || i, 7 from n"));
    // 1500 invoices with lower-case chassis numbers chx0000 to chx0649, which the search must
    // match regardless of case.
    cnn.execute(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 1500) "
        "insert into Invoice (InvnO, dat, Name, PDID, PName, ChassisNo, engineNo) "
        "select 100 + i, '2021-05-01', 'Buyer ' || i, 5000 + i, 'CJ 70', 'chx' || printf('%04d', i % 650), "
        "'G' || i from n"));
    // The search statement is run directly to give the expected rows: 1800 + 1500 = 3300, with the
    // seeded lease unit CH100 not matching.
    const leasing::Query whole = leasing::soldUnitSearch(cnn, leasing::ByChassisNo, QStringLiteral("CHX"));
    const core::db::Recordset expected = cnn.query(whole.sql, whole.params);
    QCOMPARE(expected.recordCount(), 3300);

    w.f.open(QStringLiteral("frmSPS"));
    w.f.find<QRadioButton>(QStringLiteral("Opt_%1").arg(leasing::ByChassisNo))->click();
    w.f.type(QStringLiteral("Text1"), QStringLiteral("CHX"));
    w.f.enter(QStringLiteral("Text1"));
    core::FlexGrid *list = w.grid("MSS");
    // Right after Enter the list is still reading blocks, and QTRY keeps the event loop running
    // for up to 60 seconds until it stops.
    QVERIFY(list->gridModel()->fetching());
    QTRY_VERIFY_WITH_TIMEOUT(!list->gridModel()->fetching(), 60000);
    // One header row plus one row for each of the 3300 rows of the statement.
    QCOMPARE(list->rows(), 1 + 3300);
    for (int row = 0; row < expected.recordCount(); ++row) {
        const QString got = list->textMatrix(row + 1, SoldUnitColumn::SaleId) + u'|'
                          + list->textMatrix(row + 1, SoldUnitColumn::Kind) + u'|'
                          + list->textMatrix(row + 1, SoldUnitColumn::ChassisNo);
        // Statement columns 0, 15 and 10 are compared with the list's SaleId, Kind and ChassisNo
        // columns, row by row in order.
        const QString want = expected.value(row, 0).toString() + u'|' + expected.value(row, 15).toString() + u'|'
                           + expected.value(row, 10).toString();
        QCOMPARE(got, want);
    }
    // An empty note means that reading finished with nothing to report on the list.
    QCOMPARE(list->note(), QString());
}

void TestInstallmentWindow::voucherTypedSavedTwiceAndPrinted()
{
    Installments w;
    w.f.open(QStringLiteral("frmCustAcc"));
    auto *grid = w.f.find<core::ui::kit::EditGrid>(QStringLiteral("DG1"));
    core::ui::kit::EditGridModel *model = grid->gridModel();
    // The voucher grid starts with 100 empty lines, and the voucher number box shows 1.
    QCOMPARE(model->rowCount(), 100);
    QCOMPARE(w.text("Text1"), QStringLiteral("1"));
    // Entering code 1 in column 1 fills the customer's name into column 2.
    model->setData(model->index(0, 1), QStringLiteral("1"));
    QCOMPARE(model->cell(0, 2), QStringLiteral("Asad Ali"));
    // Cash paid of 500 in column 6 appears in column 8 of the line and in the voucher total,
    // Label1.
    model->setData(model->index(0, 6), QStringLiteral("500"));
    QCOMPARE(model->cell(0, 8), QStringLiteral("500"));
    QCOMPARE(w.f.find<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("500"));
    model->setData(model->index(1, 1), QStringLiteral("1")); // the same customer again
    w.f.expectMessage(QStringLiteral("The Code is already entered."), core::vbCritical, QStringLiteral("Double"));
    QCOMPARE(model->cell(1, 1), QString());

    // The voucher is saved twice, and each save reports voucher 1; the count below shows the
    // second save kept one stored line, not two.
    for (int i = 0; i < 2; ++i) {
        w.f.messages.answers = {core::vbYes};
        w.f.click(QStringLiteral("Command2"));
        w.f.expectMessage(QStringLiteral("Voucher 1 saved."), core::vbInformation, QStringLiteral("Accounts"));
    }
    QCOMPARE(w.f.cnn().scalar(QStringLiteral("select count(*) from CustAcc where Entry = 1")).toInt(), 1);
    keepScreen(w.f.window(), "frmCustAcc");

    // The ledger print, Command5, works on the customer of the current line.
    grid->setCurrentIndex(model->index(0, 1));
    w.f.click(QStringLiteral("Command5"));
    reports::ReportPreview *preview = reports::findPreview(QStringLiteral("AccDetail"));
    QVERIFY(preview);
    // The ledger shows an opening balance of 0 and the 500 just saved.
    QCOMPARE(preview->report()->textsOf(0, QStringLiteral("Label6")), QStringList{QStringLiteral("Opening Balance :  0")});
    QCOMPARE(preview->report()->textsOf(0, QStringLiteral("Label12")), QStringList{QStringLiteral("500.00")});
    testing_support::keepPrintout("AccDetail");
}

// Clear from the keyboard asks while the voucher holds lines typed since it
// was cleared or saved; a saved voucher clears at once.
void TestInstallmentWindow::voucherClearAsksForTypedLines()
{
    Installments w;
    w.f.open(QStringLiteral("frmCustAcc"));
    core::ui::kit::EditGridModel *model = w.f.find<core::ui::kit::EditGrid>(QStringLiteral("DG1"))->gridModel();
    // Command4 is Clear. It is pressed from the keyboard, with Return and then Space, not clicked.
    auto *clear = w.f.find<QPushButton>(QStringLiteral("Command4"));
    model->setData(model->index(0, 1), QStringLiteral("1"));
    model->setData(model->index(0, 6), QStringLiteral("500"));
    clear->setFocus();
    // Answering No to the question keeps the typed line as it was.
    w.f.messages.answers = {core::vbNo};
    QTest::keyClick(clear, Qt::Key_Return);
    w.f.expectMessage(QStringLiteral("What you typed is not saved. Clear it?"),
                      core::vbYesNo | core::vbQuestion | core::vbDefaultButton2, QStringLiteral("Not Saved"));
    QCOMPARE(model->cell(0, 2), QStringLiteral("Asad Ali"));
    QCOMPARE(model->cell(0, 6), QStringLiteral("500"));

    w.f.messages.answers = {core::vbYes};
    w.f.click(QStringLiteral("Command2"));
    w.f.expectMessage(QStringLiteral("Voucher 1 saved."), core::vbInformation, QStringLiteral("Accounts"));
    // After a save, nothing is left unsaved, so Clear empties the grid without asking and the
    // voucher number moves on to 2.
    QTest::keyClick(clear, Qt::Key_Space);
    w.f.expectNoMessage();
    QCOMPARE(model->cell(0, 2), QString());
    QCOMPARE(w.text("Text1"), QStringLiteral("2"));
}

void TestInstallmentWindow::ledgerOfABrokenDatabaseShowsOneError()
{
    Installments w;
    w.f.open(QStringLiteral("frmCustAcc"));
    auto *grid = w.f.find<core::ui::kit::EditGrid>(QStringLiteral("DG1"));
    core::ui::kit::EditGridModel *model = grid->gridModel();
    model->setData(model->index(0, 1), QStringLiteral("1"));
    // With CustAcc dropped, reading the ledger fails.
    w.f.cnn().execute(QStringLiteral("drop table CustAcc"));
    // Previews outlive their windows, so an AccDetail preview left by another test would satisfy
    // the last check.
    delete reports::findPreview(QStringLiteral("AccDetail")); // one an earlier case left open
    grid->setCurrentIndex(model->index(0, 1));
    w.f.click(QStringLiteral("Command5"));
    // The database's own error text is shown once, and the check that follows confirms that no
    // second message appeared.
    w.f.expectMessage(QStringLiteral("no such table: CustAcc"), core::vbCritical, QStringLiteral("Error"));
    w.f.expectNoMessage();
    QVERIFY(!reports::findPreview(QStringLiteral("AccDetail")));
}

void TestInstallmentWindow::voucherEnterWalksTheLine()
{
    Installments w;
    w.f.cnn().execute(QStringLiteral("insert into Customer (CID, Name, Balance) values (2, 'Asim Khan', 0)"));
    w.f.open(QStringLiteral("frmCustAcc"));
    auto *grid = w.f.find<core::ui::kit::EditGrid>(QStringLiteral("DG1"));
    core::ui::kit::EditGridModel *model = grid->gridModel();
    const auto enter = [&] { QTest::keyClick(grid, Qt::Key_Return); };
    const auto column = [&] { return grid->currentIndex().column(); };
    QCOMPARE(column(), 1);
    auto *clock = w.f.find<QLabel>(QStringLiteral("LbTime"));
    // The clock label holds a valid hh:mm:ss time, and Timer1 runs once a second.
    QVERIFY(QTime::fromString(clock->text(), QStringLiteral("hh:mm:ss")).isValid());
    auto *timer = w.f.window()->findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    enter(); // no customer yet: Enter stays
    QCOMPARE(column(), 1);
    model->setData(model->index(0, 1), QStringLiteral("1"));
    enter();
    // From the code, Enter moves to Details, skipping the name column.
    QCOMPARE(column(), 3); // Details, past the name
    enter();
    QCOMPARE(column(), 6); // Cash Paid, past the hidden and previous-balance columns
    enter();
    QCOMPARE(column(), 7);
    // With both cash paid and received at nothing, Enter refuses and sends the cursor back to Cash
    // Paid.
    enter(); // nothing paid, nothing received
    w.f.expectMessage(QStringLiteral("Enter Amount   please"), core::vbCritical, QStringLiteral("Amount"));
    QCOMPARE(column(), 6);
    model->setData(model->index(0, 6), QStringLiteral("500"));
    // Once 500 is paid, Enter moves to column 7 and then on to the next line's code. Empty Details
    // take "Opening Bal Adjustment", and received becomes 0.
    enter();
    enter();
    QCOMPARE(grid->currentIndex().row(), 1); // the line done: the next line's code
    QCOMPARE(column(), 1);
    QCOMPARE(model->cell(0, 3), QStringLiteral("Opening Bal Adjustment"));
    QCOMPARE(model->cell(0, 7), QStringLiteral("0"));
    QCOMPARE(model->cell(0, 8), QStringLiteral("500"));
    QCOMPARE(w.f.find<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("500"));
    QTest::keyClick(grid, Qt::Key_Down); // from an empty code cell: held
    QCOMPARE(grid->currentIndex().row(), 1);

    // F1 opens the customer list for the current line, and Text4 filters it by name.
    QTest::keyClick(grid, Qt::Key_F1); // the customer list for line 2
    QVERIFY(w.f.find<QWidget>(QStringLiteral("Frame2"))->isVisible());
    w.f.type(QStringLiteral("Text4"), QStringLiteral("Asad"));
    QCOMPARE(w.grid("DGp2")->textMatrix(1, 1), QStringLiteral("Asad Ali"));
    w.grid("DGp2")->setRow(1);
    QTest::keyClick(w.grid("DGp2"), Qt::Key_Return); // already on line 1
    w.f.expectMessage(QStringLiteral("The Code is already entered."), core::vbCritical, QStringLiteral("Double"));
    QTest::keyClick(w.grid("DGp2"), Qt::Key_Escape);
    QVERIFY(!w.f.find<QWidget>(QStringLiteral("Frame2"))->isVisible());
    QCOMPARE(model->cell(1, 1), QString());

    QTest::keyClick(grid, Qt::Key_F1);
    w.f.type(QStringLiteral("Text4"), QStringLiteral("Asim"));
    QCOMPARE(w.grid("DGp2")->rows(), 2); // the header and Asim Khan
    w.grid("DGp2")->setRow(1);
    // Picking Asim Khan fills code 2, the name and the default Details, closes the list and leaves
    // the cursor in Details.
    QTest::keyClick(w.grid("DGp2"), Qt::Key_Return);
    QVERIFY(!w.f.find<QWidget>(QStringLiteral("Frame2"))->isVisible());
    QCOMPARE(model->cell(1, 1), QStringLiteral("2"));
    QCOMPARE(model->cell(1, 2), QStringLiteral("Asim Khan"));
    QCOMPARE(model->cell(1, 3), QStringLiteral("Opening Bal Adjustment"));
    QCOMPARE(grid->currentIndex().row(), 1);
    QCOMPARE(column(), 3);
}

// QTEST_MAIN supplies main, which creates the application object and runs every private slot. The
// moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestInstallmentWindow)
#include "test_installment_window.moc"
