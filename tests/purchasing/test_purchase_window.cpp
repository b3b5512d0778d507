// The purchase window and the purchase view as a user drives them: keys in
// the real boxes, the line grid, the totals and the messages.

#include "PurchaseData.h"
#include "WindowFixture.h"
#include "core/Conventions.h"
#include "core/ui/Grid.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/WorkingWindow.h"
#include "purchasing/CardModel.h"
#include "purchasing/ui/frmPurch.h"
#include "reports/engine/Pages.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace purchasing_test;
using core::MessageRequest;
using testing_support::WindowFixture;

namespace {

// A window fixture with the master data and one stored card of product 10
// (cost 1000, sale 6000), and the purchase window open.
struct PurchaseFixture : WindowFixture
{
    // The order matters: master data comes first, then the stored card, then the window. Because
    // of that order, a fresh window already sees one stored card and proposes card number 2, as
    // freshWindow checks.
    PurchaseFixture()
    {
        addMasterData(cnn());
        purchasing::saveCard(cnn(), newCard(1, 2, 1, 1000, 0));
        open(QStringLiteral("frmPurch"));
    }

    QString text(const QString &box) const { return find<QLineEdit>(box)->text(); }
    core::FlexGrid *grid() const { return find<core::FlexGrid>(QStringLiteral("DG1")); }
    // Collects every column of grid row r, so a whole line can be compared at once. A row with no
    // line in it compares equal to fourteen empty strings.
    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < grid()->cols(); ++c)
            cells.append(grid()->textMatrix(r, c));
        return cells;
    }
    // Only the first chord of the sequence is sent, so "Ctrl+Down" becomes a single key click
    // carrying the Control modifier. The widget takes the focus first, so the key lands where a
    // user pressing it would have put it.
    void key(const QString &box, const QString &keys) const
    {
        QWidget *widget = find(box);
        widget->setFocus();
        const QKeySequence sequence(keys);
        const QKeyCombination combination = sequence[0];
        QTest::keyClick(widget, combination.key(), combination.keyboardModifiers());
    }
    // Runs steps "type:Box:text", "enter:Box", "key:Box:Ctrl+Down", "click:Box".
    void run(const QStringList &steps)
    {
        for (const QString &step : steps) {
            const QStringList part = step.split(u':');
            if (part[0] == QLatin1String("type"))
                type(part[1], part.value(2));
            else if (part[0] == QLatin1String("enter"))
                enter(part[1]);
            else if (part[0] == QLatin1String("key"))
                key(part[1], part[2]);
            else if (part[0] == QLatin1String("click"))
                click(part[1]);
            else
                qFatal("unknown step %s", qPrintable(step));
        }
    }
    // One unit of product 10 typed in full: code, Enter (list of one product
    // taken), cost, sale price, model, chassis, engine.
    void enterUnit(const QString &chassis, const QString &cost = QStringLiteral("50000"),
                   const QString &sale = QStringLiteral("60000"))
    {
        run({"type:Text3:10", "enter:Text3", "type:Text6:" + cost, "enter:Text6", "type:Text9:" + sale,
             "enter:Text9", "type:Text13:2026", "enter:Text13", "type:Text14:" + chassis, "enter:Text14",
             "type:Text15:E" + chassis, "enter:Text15"});
    }
    // Enter in the supplier code box runs the lookup. That fills the name, or opens the pick list
    // when the code is empty.
    void lookUpSupplier(const QString &code)
    {
        type(QStringLiteral("Text1"), code);
        enter(QStringLiteral("Text1"));
    }
};

// A complete line of product 10 that still lacks the final Enter in the engine box. A case either
// appends "enter:Text15" to commit it, or swaps one step through with() first.
const QStringList fullLine = {"type:Text3:10",    "enter:Text3",       "type:Text6:50000", "enter:Text6",
                              "type:Text9:60000", "enter:Text9",       "type:Text13:2026", "enter:Text13",
                              "type:Text14:CH-1", "enter:Text14",      "type:Text15:EN-1"};

// Every step that starts with the given prefix is replaced, not only the first one. A prefix such
// as "type:Text1" would therefore also hit the Text13 to Text15 steps. The list is taken by value,
// so fullLine itself never changes.
QStringList with(QStringList steps, const QString &replace, const QString &by)
{
    for (QString &step : steps) {
        if (step.startsWith(replace))
            step = by;
    }
    return steps;
}

} // namespace

// Each slot builds its own fixture, so cards and messages do not carry over between tests. Report
// previews can carry over, which is why the print tests delete the ones they find.
class TestPurchaseWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshWindow();
    void lineKeys_data();
    void lineKeys();
    void costShowingZeroTakesTheDigitsTyped_data();
    void costShowingZeroTakesTheDigitsTyped();
    void linesGrowTheGridAndTotal();
    void supplierLookupAndPickList();
    void saveThroughTheWindow();
    void failedSaveIsShownAndKeepsTheCard();
    void saveRefusalsFocusTheirBox_data();
    void saveRefusalsFocusTheirBox();
    void loadedCardCountsOnce();
    void removalOfALoadedLine();
    void removalNeedsTheDeleteRight();
    void soldUnitIsNeverRemoved();
    void reEditKeepsTheUnitNumber();
    void newCardEndsALineReEdit();
    void steppingAndNewCard();
    void steppingAsksOverLinesNotSaved();
    void purchaseViewAndEdit();
    void purchaseViewWithoutCards();
    void printsTheStoredCard();
    void printWaitsForUnsavedLines_data();
    void printWaitsForUnsavedLines();
    void loadedCardNumbersItsNextLine();
    void rightsControlsExist();
    void screens();
};

// A window opened on top of one stored card: card number 2, zero totals, an empty eighteen-row
// grid, the first godown chosen, Print disabled and Save enabled.
void TestPurchaseWindow::freshWindow()
{
    PurchaseFixture f;
    QCOMPARE(f.text("txtInv"), QStringLiteral("2"));
    QCOMPARE(f.find<QLabel>("Label1")->text(), QStringLiteral("0"));
    for (const char *box : {"Text12", "Text16", "Text17"})
        QCOMPARE(f.text(box), QStringLiteral("0"));
    QCOMPARE(f.grid()->rows(), 18);
    QCOMPARE(f.grid()->cols(), 14);
    // Column 13 holds the stored unit number. It reads 0 until a save writes the real number back.
    QCOMPARE(f.grid()->textMatrix(0, 13), QStringLiteral("PDID"));
    QCOMPARE(f.find<QComboBox>("Combo1")->currentText(), QStringLiteral("1      Main Store"));
    QVERIFY(!f.find<QPushButton>("Command9")->isEnabled());
    QVERIFY(f.find<QPushButton>("Command8")->isEnabled());
}

// Each row drives the line boxes with keys and states where the focus must end, which critical
// message appears, and what grid row 1 holds afterwards.
void TestPurchaseWindow::lineKeys_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("message"); // "text|title" of a critical box, or empty
    QTest::addColumn<QStringList>("line"); // grid row 1 after the steps, or empty

    // Enter in the product box fills the cost and the sale price from the stored card of product
    // 10, then moves to the cost box.
    QTest::newRow("product Enter proposes the latest prices")
        << QStringList{"type:Text3:10", "enter:Text3"} << "Text6" << "" << QStringList{};
    QTest::newRow("Enter in the cost goes to the sale price")
        << QStringList{"type:Text3:10", "enter:Text3", "enter:Text6"} << "Text9" << "" << QStringList{};
    QTest::newRow("Enter in the sale price jumps to Model")
        << QStringList{"type:Text9:7000", "enter:Text9"} << "Text13" << "" << QStringList{};
    QTest::newRow("Ctrl+Down in the product box goes to Paid")
        << QStringList{"key:Text3:Ctrl+Down"} << "Text16" << "" << QStringList{};
    // F4 is a second route to Paid, alongside Ctrl+Down.
    QTest::newRow("F4 in the product box goes to Paid") << QStringList{"key:Text3:F4"} << "Text16" << "" << QStringList{};
    QTest::newRow("Left in the cost goes back to the product")
        << QStringList{"key:Text6:Left"} << "Text3" << "" << QStringList{};
    QTest::newRow("Enter in Paid focuses Save without pressing it")
        << QStringList{"type:Text16:500", "enter:Text16"} << "Command8" << "" << QStringList{};
    // The cost box filters what is typed; the exact text that survives is checked at the end of
    // lineKeys.
    QTest::newRow("letters do not reach the cost")
        << QStringList{"type:Text6:1a2.5"} << "Text6" << "" << QStringList{};
    QTest::newRow("empty model refused at its Enter")
        << QStringList{"enter:Text13"} << "Text13" << "Enter Model Number Please|Model No." << QStringList{};
    QTest::newRow("empty chassis refused at its Enter")
        << QStringList{"enter:Text14"} << "Text14" << "Enter Chassis Number Please|Chassis No." << QStringList{};

    // The committed line lists, in grid column order: line number 1, product 10, its model name,
    // cost 50000, 1, sale 60000, 1, 70, Red, model year 2026, chassis, engine, the cost formatted
    // with two decimals, and unit number 0 since it is not yet stored. The focus returns to the
    // chassis box, ready for the next unit of the same product.
    QTest::newRow("completed line") << QStringList(fullLine) + QStringList{"enter:Text15"} << "Text14" << ""
                                    << QStringList{"1",    "10",   "CJ 70", "50000", "1",        "60000",   "1",
                                                   "70",   "Red",  "2026",  "CH-1",  "EN-1",     "50000.00", "0"};
    QTest::newRow("no product code") << with(fullLine, "type:Text3", "type:Text3:") + QStringList{"enter:Text15"}
                                     << "Text3" << "Enter Product code Please|Code" << QStringList{};
    // "enter:Text3" is replaced by "enter:Text6", so product 99 is never looked up at its own
    // Enter. The refusal comes only at the final Enter in the engine box.
    QTest::newRow("product not in the catalogue")
        << with(with(fullLine, "type:Text3", "type:Text3:99"), "enter:Text3", "enter:Text6")
               + QStringList{"enter:Text15"}
        << "Text3" << "Product with the code : 99 does not exists.|Code ??" << QStringList{};
    // A cost of 0 is refused just like an empty one.
    QTest::newRow("no cost") << with(fullLine, "type:Text6", "type:Text6:0") + QStringList{"enter:Text15"} << "Text6"
                             << "Enter Cost price Please|Cost" << QStringList{};
    QTest::newRow("no sale price") << with(fullLine, "type:Text9", "type:Text9:") + QStringList{"enter:Text15"}
                                   << "Text9" << "Enter sale price Please|sale" << QStringList{};
    // The sale price must be strictly greater than the cost; equal values are refused and the
    // focus goes to the sale price.
    QTest::newRow("cost equal to the sale price")
        << with(fullLine, "type:Text9", "type:Text9:50000") + QStringList{"enter:Text15"} << "Text9"
        << "Sale price must be greater thas cost price|Sale" << QStringList{};
    QTest::newRow("no engine number") << with(fullLine, "type:Text15", "type:Text15:") + QStringList{"enter:Text15"}
                                      << "Text15" << "Enter Engine Number Please|Engine No." << QStringList{};
}

// One fixture per data row, so every case starts from the same fresh window with one stored card.
void TestPurchaseWindow::lineKeys()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, focus);
    QFETCH(QString, message);
    QFETCH(QStringList, line);
    PurchaseFixture f;

    f.run(steps);

    QCOMPARE(f.focused(), focus);
    // Either no message at all, or exactly the critical box given as "text|title" and split on the
    // bar.
    if (message.isEmpty()) {
        f.expectNoMessage();
    } else {
        const QStringList part = message.split(u'|');
        f.expectMessage(part[0], core::vbCritical, part[1]);
    }
    // After a committed line the boxes are ready for the next unit. The line number becomes 2, the
    // chassis box is emptied, the cost stays at 50000 and the total shows that one cost.
    if (!line.isEmpty()) {
        QCOMPARE(f.row(1), line);
        QCOMPARE(f.text("Text11"), QStringLiteral("2"));
        QCOMPARE(f.text("Text14"), QString());
        QCOMPARE(f.text("Text6"), QStringLiteral("50000"));
        QCOMPARE(f.text("Text12"), QStringLiteral("50000"));
    } else {
        QCOMPARE(f.row(1), QStringList(14, QString()));
    }
    // These extra checks are keyed on the data tag text; renaming the tag silently drops them.
    if (QTest::currentDataTag() == QLatin1String("product Enter proposes the latest prices")) {
        // The proposed values come from the fixture's stored card of product 10: cost 1000, sale
        // 6000, and 1000.00 in Text10.
        QCOMPARE((QStringList{f.text("Text4"), f.text("Text5"), f.text("Text8"), f.text("Text6"), f.text("Text7"),
                              f.text("Text9"), f.text("Text10")}),
                 (QStringList{"CJ 70", "70", "Red", "1000", "1", "6000", "1000.00"}));
        QVERIFY(!f.find<QWidget>("Frame4")->isVisible());
    }
    // From "1a2.5" only the digits and the point get through, leaving "12.5".
    if (QTest::currentDataTag() == QLatin1String("letters do not reach the cost"))
        QCOMPARE(f.text("Text6"), QStringLiteral("12.5"));
}

// A product never bought before proposes the cost 0, selected, after Enter in
// Product ID. However the clerk reaches the box from there (typing at once, a
// click into the box that has the focus, which puts the cursor before the 0,
// or End), the digits typed replace the 0.
void TestPurchaseWindow::costShowingZeroTakesTheDigitsTyped_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("typed at once") << "typed";
    QTest::newRow("clicked before the 0") << "click";
    QTest::newRow("End, after the 0") << "end";
}

// Product 11 has no stored card, so the cost box shows 0 and holds the focus after Enter.
void TestPurchaseWindow::costShowingZeroTakesTheDigitsTyped()
{
    QFETCH(QString, how);
    PurchaseFixture f;
    f.run({"type:Text3:11", "enter:Text3"});
    QCoreApplication::processEvents(); // the clerk reaches for the box after the Enter has been taken
    auto *cost = f.find<QLineEdit>(QStringLiteral("Text6"));
    QCOMPARE(f.focused(), QStringLiteral("Text6"));
    QCOMPARE(cost->text(), QStringLiteral("0"));
    // The 0 starts out selected, so typing at once replaces it.
    QCOMPARE(cost->selectedText(), QStringLiteral("0"));
    if (how == QStringLiteral("click")) {
        // A click two pixels from the left edge clears the selection and puts the cursor at
        // position 0, before the 0.
        QTest::mouseClick(cost, Qt::LeftButton, {}, QPoint(2, cost->height() / 2));
        QCoreApplication::processEvents();
        QVERIFY(!cost->hasSelectedText());
        QCOMPARE(cost->cursorPosition(), 0);
    } else if (how == QStringLiteral("end")) {
        // End leaves the cursor at position 1, after the 0.
        QTest::keyClick(cost, Qt::Key_End);
        QCOMPARE(cost->cursorPosition(), 1);
    }
    QTest::keyClicks(cost, QStringLiteral("80000"));
    // In all three cases the result is "80000", never "080000" or "800000".
    QCOMPARE(cost->text(), QStringLiteral("80000"));
}

// Eighteen units of product 10 at cost 100.5 and sale 200: the first is typed in full, the rest by
// chassis and engine only.
void TestPurchaseWindow::linesGrowTheGridAndTotal()
{
    PurchaseFixture f;
    f.enterUnit(QStringLiteral("A1"), QStringLiteral("100.5"), QStringLiteral("200"));
    // The next unit of the same product needs its chassis and engine only.
    for (int i = 2; i <= 18; ++i)
        f.run({"type:Text14:A" + QString::number(i), "enter:Text14", "type:Text15:E" + QString::number(i),
               "enter:Text15"});

    // Row 0 is the header, so eighteen lines need nineteen rows. The grid starts with 18 rows and
    // gains one for the last line.
    QCOMPARE(f.grid()->rows(), 19);
    QCOMPARE(f.row(18).mid(0, 2), (QStringList{"18", "10"}));
    QCOMPARE(f.text("Text11"), QStringLiteral("19"));
    // 18 x 100.50 = 1809, added as doubles and rounded once.
    QCOMPARE(f.text("Text12"), QStringLiteral("1809"));
    // Paid 9.5 gives 1809 minus 9.5, which is 1799.5, and the balance box shows it as the whole
    // number 1800.
    f.type(QStringLiteral("Text16"), QStringLiteral("9.5"));
    QCOMPARE(f.text("Text17"), QStringLiteral("1800"));
}

// Covers a lookup by code, a code holding a quote, and the pick list reached through an empty
// code.
void TestPurchaseWindow::supplierLookupAndPickList()
{
    PurchaseFixture f;
    f.lookUpSupplier(QStringLiteral("2"));
    // Supplier 2 is found by its code, and the focus moves on to the product box.
    QCOMPARE(f.text("Text2"), QStringLiteral("Lahore Motors"));
    QCOMPARE(f.find<QLabel>("Label1")->text(), QStringLiteral("1000"));
    QCOMPARE(f.focused(), QStringLiteral("Text3"));

    // A quote is part of the name searched for, not of the statement.
    f.lookUpSupplier(QStringLiteral("O'"));
    // The quoted code produces no message and no pick list; it simply matches nothing.
    f.expectNoMessage();
    QVERIFY(!f.find<QWidget>("Frame2")->isVisible());

    // An empty code lists every supplier; Down and Enter take the second.
    f.lookUpSupplier(QString());
    QVERIFY(f.find<QWidget>("Frame2")->isVisible());
    QCOMPARE(f.focused(), QStringLiteral("DG"));
    f.key(QStringLiteral("DG"), QStringLiteral("Down"));
    f.key(QStringLiteral("DG"), QStringLiteral("Return"));
    QVERIFY(!f.find<QWidget>("Frame2")->isVisible());
    QCOMPARE(f.text("Text1"), QStringLiteral("2"));
    QCOMPARE(f.text("Text2"), QStringLiteral("Lahore Motors"));
    QCOMPARE(f.focused(), QStringLiteral("Text3"));
}

// A new card for supplier 1 with three units of 50000 and 40000 paid, saved twice.
void TestPurchaseWindow::saveThroughTheWindow()
{
    PurchaseFixture f;
    f.lookUpSupplier(QStringLiteral("1"));
    f.enterUnit(QStringLiteral("A1"));
    f.run({"type:Text14:A2", "enter:Text14", "type:Text15:E2", "enter:Text15", "type:Text14:A3", "enter:Text14",
           "type:Text15:E3", "enter:Text15", "type:Text16:40000"});
    // 3 × 50000 = 150000 in total, and 150000 − 40000 = 110000 for the balance.
    QCOMPARE(f.text("Text12"), QStringLiteral("150000"));
    QCOMPARE(f.text("Text17"), QStringLiteral("110000"));

    f.click(QStringLiteral("Command8"));

    // Save asks its question first and then reports success, so exactly two messages appear.
    QCOMPARE(f.messages.messages.size(), size_t(2));
    QCOMPARE(f.messages.messages[0].text, QStringLiteral("Do you want to save these records?"));
    f.expectMessage(QStringLiteral("Purchase Saved"), core::vbInformation, QStringLiteral("Purchase"));
    // The supplier's stored balance is 110000 afterwards, the amount this card leaves owing.
    QCOMPARE(f.cnn().scalar(QStringLiteral("select Balance from Supplier where SID=1")).toDouble(), 110000.0);
    // The stored unit numbers are written back into column 13. They follow unit 1, which belongs
    // to the fixture's card.
    QCOMPARE((QStringList{f.grid()->textMatrix(1, 13), f.grid()->textMatrix(2, 13), f.grid()->textMatrix(3, 13)}),
             (QStringList{"2", "3", "4"}));
    QCOMPARE(f.find<QLabel>("Label1")->text(), QStringLiteral("0"));
    QCOMPARE(f.text("Text17"), QStringLiteral("110000"));
    // Once saved, the card can be printed, and the focus goes to the new-card button.
    QVERIFY(f.find<QPushButton>("Command9")->isEnabled());
    QCOMPARE(f.focused(), QStringLiteral("Command3"));

    // A second save with nothing changed is refused.
    f.click(QStringLiteral("Command8"));
    f.expectMessage(QStringLiteral("Purchase is already saved."), core::vbCritical, QStringLiteral("Already Saved"));

    // One more line and a second save: the same card and units, one more unit, no second header.
    f.run({"type:Text14:A4", "enter:Text14", "type:Text15:E4", "enter:Text15"});
    f.click(QStringLiteral("Command8"));
    f.expectMessage(QStringLiteral("Purchase Saved"), core::vbInformation, QStringLiteral("Purchase"));
    QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from PurchM")).toInt(), 2);
    QCOMPARE(f.cnn().scalar(QStringLiteral("select group_concat(PDID) from Purchase where CRD=2")).toString(),
             QStringLiteral("2,3,4,5"));
    QCOMPARE(f.cnn().scalar(QStringLiteral("select Balance from Supplier where SID=1")).toDouble(), 160000.0);
}

void TestPurchaseWindow::failedSaveIsShownAndKeepsTheCard()
{
    PurchaseFixture f;
    f.lookUpSupplier(QStringLiteral("1"));
    f.enterUnit(QStringLiteral("A1"));
    f.run({"type:Text14:A2", "enter:Text14", "type:Text15:E2", "enter:Text15"});
    // The trigger aborts the insert of the card's second line, partway through the save.
    f.cnn().execute(QStringLiteral("create trigger fail_save before insert on Purchase when new.SNO = 2 "
                                   "begin select raise(abort, 'disk full'); end"));

    f.click(QStringLiteral("Command8"));

    // The database error text is shown in a critical box titled "Error".
    f.expectMessage(QStringLiteral("disk full"), core::vbCritical, QStringLiteral("Error"));
    // Nothing of the failed save remains: no new header and no supplier account entry, so the
    // whole save was undone.
    QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from PurchM")).toInt(), 1);
    QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from SuppAcc where SID=1")).toInt(), 0);
    // The screen keeps the card: the line still shows unit number 0, and Print stays disabled.
    QCOMPARE(f.row(1).mid(13), QStringList{"0"});
    QVERIFY(!f.find<QPushButton>("Command9")->isEnabled());

    // The cause gone, the same card saves.
    f.cnn().execute(QStringLiteral("drop trigger fail_save"));
    f.click(QStringLiteral("Command8"));
    f.expectMessage(QStringLiteral("Purchase Saved"), core::vbInformation, QStringLiteral("Purchase"));
    // With the trigger dropped, the same screen saves both lines.
    QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from Purchase where CRD=2")).toInt(), 2);
}

// Column row names the grid row whose godown is set to 99, or 0 for none. The steps break one
// header box instead.
void TestPurchaseWindow::saveRefusalsFocusTheirBox_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("row");
    QTest::newRow("no supplier code") << QStringList{"type:Text1:"} << "Enter Supplier Code Please"
                                      << "Supplier"
                                      << "Text1" << 0;
    QTest::newRow("card number 0") << QStringList{"type:txtInv:0"} << "The Purchase Number must be 1 or more."
                                   << "Purchase Number"
                                   << "txtInv" << 0;
    QTest::newRow("paid too large") << QStringList{"type:Text16:1000000000000"}
                                    << core::amountTooLargeMessage(QStringLiteral("Paid")) << "Paid"
                                    << "Text16" << 0;
    QTest::newRow("no such godown on line 2") << QStringList{} << "Line 2: there is no godown with the code \"99\"."
                                              << "Godown"
                                              << "DG1" << 2;
}

// The card rule names the field at fault; the window puts the focus in its
// box, and on the refused line of the grid.
void TestPurchaseWindow::saveRefusalsFocusTheirBox()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    QFETCH(int, row);
    PurchaseFixture f;
    f.lookUpSupplier(QStringLiteral("1"));
    f.enterUnit(QStringLiteral("A1"));
    f.enterUnit(QStringLiteral("A2"));
    if (row > 0)
        f.grid()->setTextMatrix(row, purchasing::ColGodown, QStringLiteral("99"));
    f.run(steps);
    // Messages from entering the lines are cleared, so the count below covers the save alone.
    f.messages.clear();

    f.click(QStringLiteral("Command8"));

    QCOMPARE(f.messages.messages.size(), size_t(1)); // refused before the question
    f.expectMessage(message, core::vbCritical, title);
    QCOMPARE(f.focused(), focus);
    if (row > 0)
        QCOMPARE(f.grid()->row(), row);
    // A refused save stores nothing; the fixture's header is still the only one.
    QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from PurchM")).toInt(), 1);
}

// The card stored here shows supplier 1, three lines of 50000 and 40000 paid, and it is loaded by
// Enter in the card number box.
void TestPurchaseWindow::loadedCardCountsOnce()
{
    PurchaseFixture f;
    purchasing::saveCard(f.cnn(), newCard(2, 1, 3, 50000, 40000));
    f.type(QStringLiteral("txtInv"), QStringLiteral("2"));
    f.enter(QStringLiteral("txtInv"));

    QCOMPARE(f.text("Text1"), QStringLiteral("1"));
    QCOMPARE(f.text("Text2"), QStringLiteral("Khan Traders"));
    // The loaded totals give 150000 − 40000 = 110000, the same balance a typed card would show.
    QCOMPARE(f.text("Text12"), QStringLiteral("150000"));
    QCOMPARE(f.text("Text16"), QStringLiteral("40000"));
    QCOMPARE(f.find<QLabel>("Label1")->text(), QStringLiteral("0"));
    QCOMPARE(f.text("Text17"), QStringLiteral("110000"));
    // Three loaded lines make the next line number 4.
    QCOMPARE(f.text("Text11"), QStringLiteral("4"));
    QCOMPARE(f.row(3).mid(12), (QStringList{"50000.00", "4"})); // as a line just entered shows it
    QCOMPARE(f.focused(), QStringLiteral("Text3"));
    QVERIFY(f.find<QPushButton>("Command9")->isEnabled());
    // Looking the same supplier up again does not count the card twice either.
    f.lookUpSupplier(QStringLiteral("1"));
    QCOMPARE(f.text("Text17"), QStringLiteral("110000"));
}

// The card stored here has four units of cost 1000, with unit numbers 2 to 5.
void TestPurchaseWindow::removalOfALoadedLine()
{
    PurchaseFixture f;
    purchasing::saveCard(f.cnn(), newCard(2, 1, 4, 1000, 0));
    f.type(QStringLiteral("txtInv"), QStringLiteral("2"));
    f.enter(QStringLiteral("txtInv"));
    // Yes answers the removal question that Delete asks.
    f.messages.answers = {core::vbYes};

    f.grid()->setRow(2);
    f.key(QStringLiteral("DG1"), QStringLiteral("Delete"));

    const MessageRequest question = f.messages.last();
    QCOMPARE(question.text, QStringLiteral("DO YOU WANT TO DELTE?"));
    QCOMPARE(question.icon(), int(core::vbQuestion));
    // The question is a vbQuestion box with button 1 as its default.
    QCOMPARE(question.defaultButton(), 1);
    QCOMPARE(f.row(2).mid(0, 1) + f.row(2).mid(10, 1) + f.row(2).mid(13), (QStringList{"2", "CH2-3", "4"}));
    QCOMPARE(f.row(3).mid(0, 1) + f.row(3).mid(13), (QStringList{"3", "5"}));
    QCOMPARE(f.row(4), QStringList(14, QString()));
    QCOMPARE(f.text("Text11"), QStringLiteral("4"));
    // The next number stays 4 and the total drops to 3 × 1000 = 3000.
    QCOMPARE(f.text("Text12"), QStringLiteral("3000"));

    f.messages.clear();
    f.click(QStringLiteral("Command8"));
    f.expectMessage(QStringLiteral("Purchase Saved"), core::vbInformation, QStringLiteral("Purchase"));
    // The save deletes the removed unit and renumbers the rest: units 2, 4 and 5 end up with line
    // numbers 1, 2 and 3.
    QCOMPARE(f.cnn().scalar(QStringLiteral("select group_concat(PDID) from Purchase where CRD=2")).toString(),
             QStringLiteral("2,4,5"));
    QCOMPARE(f.cnn().scalar(QStringLiteral("select group_concat(SNO) from Purchase where CRD=2")).toString(),
             QStringLiteral("1,2,3"));
}

void TestPurchaseWindow::removalNeedsTheDeleteRight()
{
    PurchaseFixture f;
    purchasing::saveCard(f.cnn(), newCard(2, 1, 2, 1000, 0));
    f.type(QStringLiteral("txtInv"), QStringLiteral("2"));
    f.enter(QStringLiteral("txtInv"));
    // Only edit and report rights are granted, so a stored unit may not be removed.
    f.setRights({core::PurchEdt, core::PurchRpt});

    f.grid()->setRow(1);
    f.messages.answers = {core::vbYes}; // "DO YOU WANT TO DELTE?"
    f.key(QStringLiteral("DG1"), QStringLiteral("Delete"));

    f.expectMessage(QStringLiteral("You have no right to remove a stored unit from a card."), core::vbCritical,
                    QStringLiteral("Delete"));
    // The refused removal leaves unit 2 on its row.
    QCOMPARE(f.row(1).mid(13), QStringList{"2"});
}

void TestPurchaseWindow::soldUnitIsNeverRemoved()
{
    PurchaseFixture f;
    purchasing::saveCard(f.cnn(), newCard(2, 1, 2, 1000, 0));
    // A lease on unit 3 and a quantity of 0 mark that unit as sold.
    f.cnn().execute(QStringLiteral("insert into Lease (LID, PDID) values (1, 3)"));
    f.cnn().execute(QStringLiteral("update Purchase set Qty=0 where PDID=3"));
    f.type(QStringLiteral("txtInv"), QStringLiteral("2"));
    f.enter(QStringLiteral("txtInv"));

    f.grid()->setRow(2);
    f.key(QStringLiteral("DG1"), QStringLiteral("Delete"));

    // Delete on the sold unit is refused with the "Sold" box, and the row keeps unit 3.
    f.expectMessage(QStringLiteral("This product is already sold. Can not delete."), core::vbCritical,
                    QStringLiteral("Sold"));
    QCOMPARE(f.row(2).mid(13), QStringList{"3"});
    // Saved again, the leased unit keeps its number and stays out of stock.
    f.run({"type:Text3:11", "enter:Text3", "type:Text6:10", "enter:Text6", "type:Text9:20", "enter:Text9",
           "type:Text13:X", "enter:Text13", "type:Text14:C", "enter:Text14", "type:Text15:E", "enter:Text15"});
    f.click(QStringLiteral("Command8"));
    f.expectMessage(QStringLiteral("Purchase Saved"), core::vbInformation, QStringLiteral("Purchase"));
    // After the save, unit 3 keeps quantity 0 and the new unit 4 is stored with quantity 1.
    QCOMPARE(f.cnn().scalar(QStringLiteral("select group_concat(PDID || ':' || Qty) from Purchase where CRD=2")).toString(),
             QStringLiteral("2:1,3:0,4:1"));
}

void TestPurchaseWindow::reEditKeepsTheUnitNumber()
{
    PurchaseFixture f;
    purchasing::saveCard(f.cnn(), newCard(2, 1, 3, 1000, 0));
    f.type(QStringLiteral("txtInv"), QStringLiteral("2"));
    f.enter(QStringLiteral("txtInv"));

    core::FlexGrid *grid = f.grid();
    // The model row is the grid row minus the header rows, in column 2. A click first and then a
    // double-click at the cell centre copy what a user does.
    const auto doubleClick = [grid](int row) {
        const QModelIndex index = grid->gridModel()->index(row - grid->gridModel()->headerRows(), 2);
        const QPoint cell = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    };
    // A row without a line is not taken into the boxes.
    doubleClick(5);
    QCOMPARE(f.focused(), QStringLiteral("DG1"));
    QCOMPARE(f.text("Text11"), QStringLiteral("4"));

    // Row 3 is taken into the boxes: the line number shows 3 and the focus lands in Text7.
    doubleClick(3);
    QCOMPARE(f.focused(), QStringLiteral("Text7"));
    QCOMPARE(f.text("Text11"), QStringLiteral("3"));
    QVERIFY(!f.find<QWidget>("Frame4")->isVisible());
    // A new sale price, then Enter through the remaining boxes, puts the line back on row 3
    // instead of appending it.
    f.run({"type:Text9:7500", "enter:Text9", "enter:Text13", "enter:Text14", "enter:Text15"});

    // Row 3 keeps line number 3 and unit 4, with sale 7500 and 1 in the next column. Row 4 stays
    // empty and the next number returns to 4.
    QCOMPARE(f.row(3).mid(0, 1) + f.row(3).mid(5, 2) + f.row(3).mid(13), (QStringList{"3", "7500", "1", "4"}));
    QCOMPARE(f.text("Text11"), QStringLiteral("4"));
    QCOMPARE(f.row(4), QStringList(14, QString()));
    f.click(QStringLiteral("Command8"));
    // The save rewrites the stored unit 4 with the new sale price.
    QCOMPARE(f.cnn().scalar(QStringLiteral("select Sale from Purchase where PDID=4")).toDouble(), 7500.0);
}

// A line taken back into the boxes and then left for a new card: the new
// card's first line is line 1, not the old row, and it is saved.
void TestPurchaseWindow::newCardEndsALineReEdit()
{
    PurchaseFixture f;
    purchasing::saveCard(f.cnn(), newCard(2, 1, 3, 1000, 0));
    f.type(QStringLiteral("txtInv"), QStringLiteral("2"));
    f.enter(QStringLiteral("txtInv"));
    core::FlexGrid *grid = f.grid();
    // Same double-click on grid row 3 as in reEditKeepsTheUnitNumber, which puts that line into
    // the boxes.
    const QModelIndex index = grid->gridModel()->index(3 - grid->gridModel()->headerRows(), 2);
    const QPoint cell = grid->visualRect(index).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(f.text("Text11"), QStringLiteral("3"));

    // Yes answers the question asked by the new-card button.
    f.messages.answers = {core::vbYes};
    f.click(QStringLiteral("Command3"));
    // The new card starts its lines at 1, leaving the old row number behind.
    QCOMPARE(f.text("Text11"), QStringLiteral("1"));
    f.lookUpSupplier(QStringLiteral("1"));
    f.enterUnit(QStringLiteral("N1"));
    // The new line lands on row 1, and row 3 stays empty.
    QCOMPARE(f.row(1).mid(0, 2), (QStringList{"1", "10"}));
    QCOMPARE(f.row(3), QStringList(14, QString()));
    QCOMPARE(f.text("Text11"), QStringLiteral("2"));
}

// Stepping from a card whose lines changed since it was shown asks first:
// No keeps the card, Yes shows the stored one.
void TestPurchaseWindow::steppingAsksOverLinesNotSaved()
{
    PurchaseFixture f;
    purchasing::saveCard(f.cnn(), newCard(2, 1, 2, 1000, 0));
    f.type(QStringLiteral("txtInv"), QStringLiteral("2"));
    f.enter(QStringLiteral("txtInv"));
    // At least two lines are needed, since row 2 is compared after row 1 is removed.
    QCOMPARE(f.grid()->rows() > 2, true);
    // Row 2 is kept so it can be compared after the removal shifts it up to row 1.
    const QStringList second = f.row(2);
    f.messages.clear();
    f.key(QStringLiteral("txtInv"), QStringLiteral("Down")); // a stored card shown, unchanged: no question
    QVERIFY(f.messages.messages.empty());
    // Down steps from card 2 to card 1.
    QCOMPARE(f.text("txtInv"), QStringLiteral("1"));
    f.type(QStringLiteral("txtInv"), QStringLiteral("2"));
    f.enter(QStringLiteral("txtInv"));
    f.grid()->setRow(1);
    f.messages.answers = {core::vbYes}; // "DO YOU WANT TO DELTE?"
    f.key(QStringLiteral("DG1"), QStringLiteral("Delete"));
    // Row 1 now holds what row 2 held. Column 0 is left out because the line number changes.
    QCOMPARE(f.row(1).mid(1), second.mid(1));
    f.messages.clear();
    f.messages.answers = {core::vbNo};
    f.key(QStringLiteral("txtInv"), QStringLiteral("Down"));
    // The question defaults to its second button, No.
    f.expectMessage(QStringLiteral("What you typed is not saved. Clear it?"),
                    core::vbYesNo | core::vbQuestion | core::vbDefaultButton2, QStringLiteral("Not Saved"));
    // No keeps card 2 on screen, with the removal still in place.
    QCOMPARE(f.text("txtInv"), QStringLiteral("2"));
    QCOMPARE(f.row(1).mid(1), second.mid(1));
    f.messages.answers = {core::vbYes};
    f.key(QStringLiteral("txtInv"), QStringLiteral("Down"));
    // Yes drops the change and shows card 1.
    QCOMPARE(f.text("txtInv"), QStringLiteral("1"));
}

void TestPurchaseWindow::steppingAndNewCard()
{
    PurchaseFixture f;
    purchasing::saveCard(f.cnn(), newCard(2, 1, 2, 1000, 0));
    // The card number is typed without Enter, so Down steps from 2 straight to 1.
    f.type(QStringLiteral("txtInv"), QStringLiteral("2"));
    f.key(QStringLiteral("txtInv"), QStringLiteral("Down"));
    QCOMPARE(f.text("txtInv"), QStringLiteral("1"));
    QCOMPARE(f.text("Text2"), QStringLiteral("Lahore Motors"));
    // Card 1 is the lowest, so Down there stays on 1.
    f.key(QStringLiteral("txtInv"), QStringLiteral("Down"));
    QCOMPARE(f.text("txtInv"), QStringLiteral("1"));
    f.key(QStringLiteral("txtInv"), QStringLiteral("Up"));
    QCOMPARE(f.text("Text2"), QStringLiteral("Khan Traders"));
    // Up shows card 2 again, with unit 3 on its second row.
    QCOMPARE(f.row(2).mid(13), QStringList{"3"});

    // A stored card shown counts as changed: a new card asks first.
    f.messages.answers = {core::vbNo};
    f.click(QStringLiteral("Command3"));
    QCOMPARE(f.messages.last().text, QStringLiteral("The Purchase is not saved. Do you want to refresh?"));
    // No keeps the stored card on screen.
    QCOMPARE(f.text("txtInv"), QStringLiteral("2"));
    f.messages.answers = {core::vbYes};
    f.click(QStringLiteral("Command3"));
    // Yes opens a new card numbered one past the highest stored card. The grid is cleared, Print
    // is disabled and the focus goes to the supplier code.
    QCOMPARE(f.text("txtInv"), QStringLiteral("3"));
    QCOMPARE(f.row(1), QStringList(14, QString()));
    QVERIFY(!f.find<QPushButton>("Command9")->isEnabled());
    QCOMPARE(f.focused(), QStringLiteral("Text1"));
}

void TestPurchaseWindow::purchaseViewAndEdit()
{
    PurchaseFixture f;
    // Card 2 has three units of cost 100.5 and 0.5 paid. Unit 3 is then set to quantity 0.
    purchasing::saveCard(f.cnn(), newCard(2, 1, 3, 100.5, 0.5));
    f.cnn().execute(QStringLiteral("update Purchase set Qty=0 where PDID=3"));
    f.open(QStringLiteral("frmPurchVw"));

    QCOMPARE(f.text("txtInv"), QStringLiteral("2"));
    QCOMPARE(f.text("Text2"), QStringLiteral("Khan Traders"));
    core::FlexGrid *grid = f.find<core::FlexGrid>(QStringLiteral("DG1"));
    QCOMPARE(grid->cols(), 13);
    // Column 4 shows each unit's quantity: 0 for unit 3 on row 2, and 1 on row 3.
    QCOMPARE(grid->textMatrix(2, 4), QStringLiteral("0"));
    QCOMPARE(grid->textMatrix(3, 4), QStringLiteral("1"));
    // Three units of 100.5 come to 301.5, and the total box shows 302.
    QCOMPARE(f.text("Text12"), QStringLiteral("302"));
    QCOMPARE(f.text("Text16"), QStringLiteral("301.5"));
    // Typing into the view's box changes nothing; it still reads 301.5.
    f.type(QStringLiteral("Text16"), QStringLiteral("5"));
    QCOMPARE(f.text("Text16"), QStringLiteral("301.5"));
    // Down and Up step between cards in the view as in the purchase window.
    f.key(QStringLiteral("txtInv"), QStringLiteral("Down"));
    QCOMPARE(f.text("Text2"), QStringLiteral("Lahore Motors"));
    f.key(QStringLiteral("txtInv"), QStringLiteral("Up"));

    // Save in the view opens the shown card in the purchase window, found here through the window
    // registry.
    f.click(QStringLiteral("Command8"));

    auto *purchase = qobject_cast<purchasing::ui::frmPurch *>(core::ui::WindowRegistry::instance().loaded("frmPurch"));
    QVERIFY(purchase);
    QCOMPARE(purchase->findChild<QLineEdit *>(QStringLiteral("txtInv"))->text(), QStringLiteral("2"));
    QVERIFY(purchase->isStoredCard());
    // That card is loaded as a stored card, and its three lines make row 4 the next one.
    QCOMPARE(purchase->nextRow(), 4);
}

// A bare window fixture with no master data and no cards: number 0, empty and zero boxes, and both
// buttons disabled.
void TestPurchaseWindow::purchaseViewWithoutCards()
{
    WindowFixture f;
    f.open(QStringLiteral("frmPurchVw"));
    QCOMPARE(f.find<QLineEdit>("txtInv")->text(), QStringLiteral("0"));
    QCOMPARE(f.find<QLineEdit>("Text2")->text(), QString());
    for (const char *box : {"Text12", "Text14", "Text16"})
        QCOMPARE(f.find<QLineEdit>(box)->text(), QStringLiteral("0"));
    QCOMPARE(f.find<core::FlexGrid>("DG1")->textMatrix(0, 0), QString());
    QVERIFY(!f.find<QPushButton>("Command9")->isEnabled());
    QVERIFY(!f.find<QPushButton>("Command8")->isEnabled());
}

void TestPurchaseWindow::printsTheStoredCard()
{
    PurchaseFixture f;
    // Card 2 has two units of 1000 and 300 paid.
    purchasing::saveCard(f.cnn(), newCard(2, 1, 2, 1000, 300));
    f.type(QStringLiteral("txtInv"), QStringLiteral("2"));
    f.enter(QStringLiteral("txtInv"));
    // Boxes changed on screen do not reach the print: it shows the card as stored.
    f.type(QStringLiteral("Text1"), QStringLiteral("77"));

    f.click(QStringLiteral("Command9"));

    f.expectNoMessage();
    // The preview is found by report name. All texts of page 0 are joined with bars and searched.
    const reports::ReportPreview *card = reports::findPreview(QStringLiteral("rptPurch"));
    QVERIFY(card && card->report());
    const QStringList page = card->report()->pageTexts(0);
    for (const char *text : {"1 / Khan Traders", "14-Mar-2026", "CJ 70", "2,000.00"})
        QVERIFY2(page.join(u'|').contains(QLatin1String(text)), text);
    // Label14 prints the card number, 2.
    QCOMPARE(card->report()->textsOf(0, QStringLiteral("Label14")), QStringList{"2"});

    // The supplier code is restored to 1 before the supplier account is printed.
    f.type(QStringLiteral("Text1"), QStringLiteral("1"));
    f.click(QStringLiteral("Command1"));
    const reports::ReportPreview *account = reports::findPreview(QStringLiteral("rptSuppAcc"));
    QVERIFY(account && account->report());
    // The account shows 1700.00, matching the card's 2,000.00 less the 300 paid.
    QCOMPARE(account->report()->textsOf(0, QStringLiteral("Label7")), QStringList{"1700.00"});
    QCOMPARE(account->report()->textsOf(0, QStringLiteral("Label11")), QStringList{"Supplier : 1 / Khan Traders"});
    // Both previews are deleted, so later tests cannot find them.
    delete reports::findPreview(QStringLiteral("rptPurch"));
    delete reports::findPreview(QStringLiteral("rptSuppAcc"));
}

void TestPurchaseWindow::printWaitsForUnsavedLines_data()
{
    QTest::addColumn<QStringList>("change");
    QTest::addColumn<bool>("byKey");   // Enter on the focused Print, or a click
    QTest::addColumn<QString>("total"); // the printed total once saved
    // Adding one line of 50000 to the two stored units of 1000 gives 52,000.00. Removing row 2
    // leaves 1,000.00.
    const QStringList added = {"type:Text3:10",    "enter:Text3",  "type:Text6:50000", "enter:Text6",
                               "type:Text9:60000", "enter:Text9",  "type:Text13:2026", "enter:Text13",
                               "type:Text14:A9",   "enter:Text14", "type:Text15:EA9",  "enter:Text15"};
    QTest::newRow("a line added, clicked") << added << false << "52,000.00";
    QTest::newRow("a line added, by key") << added << true << "52,000.00";
    QTest::newRow("a line removed, clicked") << QStringList{"key:DG1:Delete"} << false << "1,000.00";
}

// A stored card whose lines were changed on screen does not print the card as
// stored: Print asks for a save first and prints nothing; once saved, the
// print shows what the screen showed.
void TestPurchaseWindow::printWaitsForUnsavedLines()
{
    QFETCH(QStringList, change);
    QFETCH(bool, byKey);
    QFETCH(QString, total);
    PurchaseFixture f;
    purchasing::saveCard(f.cnn(), newCard(2, 1, 2, 1000, 0));
    f.type(QStringLiteral("txtInv"), QStringLiteral("2"));
    f.enter(QStringLiteral("txtInv"));
    // Row 2 is selected for the removal case; the added-line cases do not use it.
    f.grid()->setRow(2);
    f.messages.answers = {core::vbYes}; // "DO YOU WANT TO DELTE?"
    f.run(change);
    f.messages.clear();
    // Print is pressed either by a click, or by focusing it and pressing Enter, so both routes are
    // checked.
    const auto print = [&] {
        if (byKey) {
            f.find(QStringLiteral("Command9"))->setFocus();
            f.enter(QStringLiteral("Command9"));
        } else {
            f.click(QStringLiteral("Command9"));
        }
    };

    print();

    // The refusal prints nothing, so no card preview exists afterwards.
    f.expectMessage(QStringLiteral("Save the card first"), core::vbInformation, QStringLiteral("Not Saved"));
    QVERIFY(!reports::findPreview(QStringLiteral("rptPurch")));

    // Yes answers the save question.
    f.messages.answers = {core::vbYes};
    f.click(QStringLiteral("Command8"));
    f.expectMessage(QStringLiteral("Purchase Saved"), core::vbInformation, QStringLiteral("Purchase"));
    print();
    f.expectNoMessage();
    const reports::ReportPreview *card = reports::findPreview(QStringLiteral("rptPurch"));
    QVERIFY(card && card->report());
    // Once saved, the printed total equals what the screen showed.
    QVERIFY2(card->report()->pageTexts(0).join(u'|').contains(total), qPrintable(total));
    // The preview is deleted so the next data row starts without it.
    delete card;
}

// A stored card shown, the next line takes the number after its lines, as
// the save numbers it; the grid shows the numbers the card is stored with.
void TestPurchaseWindow::loadedCardNumbersItsNextLine()
{
    PurchaseFixture f;
    purchasing::saveCard(f.cnn(), newCard(2, 1, 2, 1000, 0));
    f.type(QStringLiteral("txtInv"), QStringLiteral("2"));
    f.enter(QStringLiteral("txtInv"));
    // Two stored lines make 3 the next line number.
    QCOMPARE(f.text("Text11"), QStringLiteral("3"));
    f.enterUnit(QStringLiteral("A3"));
    f.enterUnit(QStringLiteral("A4"));
    QCOMPARE((QStringList{f.grid()->textMatrix(1, 0), f.grid()->textMatrix(2, 0), f.grid()->textMatrix(3, 0),
                          f.grid()->textMatrix(4, 0)}),
             (QStringList{"1", "2", "3", "4"}));
    f.messages.answers = {core::vbYes};
    f.click(QStringLiteral("Command8"));
    // The inner query orders by line number, so the concatenated list comes out in order.
    QCOMPARE(f.cnn().scalar(QStringLiteral("select group_concat(SNO) from (select SNO from Purchase where CRD=2 "
                                           "order by SNO)")).toString(),
             QStringLiteral("1,2,3,4"));
}

void TestPurchaseWindow::rightsControlsExist()
{
    PurchaseFixture f;
    // An empty list means every control the rights check looks for exists in the purchase window.
    QCOMPARE(core::ui::missingRightsControls(f.window()), QStringList());
    f.setRights({});
    // With no rights at all, Save, supplier account, Print and New card are all disabled.
    for (const char *button : {"Command8", "Command1", "Command9", "Command3"})
        QVERIFY2(!f.find<QPushButton>(button)->isEnabled(), button);
    f.open(QStringLiteral("frmPurchVw"));
    QCOMPARE(core::ui::missingRightsControls(f.window()), QStringList());
    QVERIFY(!f.find<QPushButton>("Command8")->isEnabled());
    // In the view, Save needs a right while Command10 stays enabled even without any.
    QVERIFY(f.find<QPushButton>("Command10")->isEnabled());
}

void TestPurchaseWindow::screens()
{
    const QString folder = qEnvironmentVariable("LEASE_SCREENS_DIR");
    // Screenshots are written only when the folder variable is set; otherwise the test is skipped.
    if (folder.isEmpty())
        QSKIP("set LEASE_SCREENS_DIR to write the screens");
    PurchaseFixture f;
    // A card of five units with one sold unit, so the pictures show both quantities.
    purchasing::saveCard(f.cnn(), newCard(2, 2, 5, 98500, 250000));
    f.cnn().execute(QStringLiteral("update Purchase set Qty=0 where PDID=4"));
    QWidget *purchase = f.window();
    f.type(QStringLiteral("txtInv"), QStringLiteral("2"));
    f.enter(QStringLiteral("txtInv"));
    // Fixed sizes make the pictures the same size on every run.
    purchase->resize(1280, 640);
    QVERIFY(purchase->grab().save(QDir(folder).filePath(QStringLiteral("frmPurch.png"))));
    QWidget *view = f.open(QStringLiteral("frmPurchVw"));
    view->resize(1280, 560);
    QVERIFY(view->grab().save(QDir(folder).filePath(QStringLiteral("frmPurchVw.png"))));
}

// QTEST_MAIN supplies main, which creates the application object these widget tests need.
QTEST_MAIN(TestPurchaseWindow)
#include "test_purchase_window.moc"
