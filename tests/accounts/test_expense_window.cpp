// The expense window as a user works it: entering, calling up, changing and
// deleting expenses, the head grid's checks, the search and its printout.

#include "Screens.h"
#include "WindowFixture.h"
#include "core/Conventions.h"
#include "core/ui/Grid.h"
#include "core/ui/kit/DateBox.h"
#include "core/ui/kit/Grids.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using testing_support::WindowFixture;

namespace {

const QDate kToday = QDate::currentDate();
const QDate kEarlier = kToday.addDays(-3);

// Heads 3 Rent and 7 Fuel; expense 5 (Rent, three days ago) and expense 6,
// whose head is no longer in the table.
void addExpenses(core::db::Connection &cnn)
{
    cnn.execute(QStringLiteral("insert into ExpHead values (3, 'Rent', 'shop'), (7, 'Fuel', '')"));
    cnn.execute(QStringLiteral("insert into Expense values (5, ?, 3, 'old rent', 2000), (6, ?, 99, 'head gone', 40)"),
                {core::sqlDate(kEarlier), core::sqlDate(kEarlier)});
}

// Types `text` into a cell of the grid as a user does: F2, the text, Enter.
void typeCell(core::ui::kit::EditGrid *grid, int row, int col, const QString &text)
{
    grid->setFocus();
    grid->setCurrentIndex(grid->gridModel()->index(row, col));
    QTest::keyClick(grid, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->clear();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits through a queued call
}

// Types `text` over the current cell as a user does, without F2: the first
// key opens the cell's editor, Enter ends the edit.
void typeOver(core::ui::kit::EditGrid *grid, const QString &text)
{
    QTest::keyClick(grid, text.at(0).toLatin1());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits through a queued call
}

QString cell(core::ui::kit::EditGrid *grid, int row, int col)
{
    return grid->gridModel()->cell(row, col);
}

} // namespace

class TestExpenseWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void enterChangeAndDelete();
    void deleteReportsAnUnreadableExpenseTable();
    void entryGridFollowsShowAll();
    void headGridChecksEachChange();
    void headTypedAlongItsRow();
    void headGridWithoutTheEditRight();
    void headsTypedAreUsableAtOnce();
    void searchListAndReport();
};

void TestExpenseWindow::cleanup()
{
    delete reports::findPreview(QStringLiteral("rptExp"));
}

void TestExpenseWindow::enterChangeAndDelete()
{
    WindowFixture f;
    addExpenses(f.cnn());
    f.open(QStringLiteral("frmCashTr")); // another window open in the frame
    QWidget *window = f.open(QStringLiteral("frmExp"));
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("7"));
    QCOMPARE(f.find<QComboBox>(QStringLiteral("Combo3"))->currentText(), QStringLiteral("3      Rent"));
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label6"))->text().size(), 20);
    QCOMPARE(f.find<core::FlexGrid>(QStringLiteral("AsGrd"))->rows(), 1); // nothing today

    f.click(QStringLiteral("Command1"));
    f.expectMessage(QStringLiteral("Enter Details Please"), core::vbCritical, QStringLiteral("Expense"));
    QCOMPARE(f.focused(), QStringLiteral("Text4"));
    f.type(QStringLiteral("Text4"), QStringLiteral("diesel"));
    QTest::keyClick(f.find<QWidget>(QStringLiteral("Text4")), Qt::Key_Tab);
    QCOMPARE(f.focused(), QStringLiteral("Text5"));
    f.click(QStringLiteral("Command1"));
    f.expectMessage(QStringLiteral("Enter Amount Please"), core::vbCritical, QStringLiteral("Expense"));
    QCOMPARE(f.focused(), QStringLiteral("Text5"));
    f.type(QStringLiteral("Text5"), QStringLiteral("5x00"));
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text5"))->text(), QStringLiteral("500"));
    f.enter(QStringLiteral("Text5"));
    QCOMPARE(f.focused(), QStringLiteral("Command1"));
    // Enter on Save saves, as a click does, then goes back to the details.
    f.enter(QStringLiteral("Command1"));
    f.expectNoMessage();
    QCOMPARE(f.focused(), QStringLiteral("Text4"));
    QCOMPARE(testing_support::rowsText(f.cnn(), QStringLiteral("select SNO, Detail, Amount from Expense where SNO=7")),
             QStringLiteral("7|diesel|500"));
    // Typed characters go nowhere on Save, but Space presses it, as on any
    // button: the same expense is saved again without the mouse.
    f.find<QWidget>(QStringLiteral("Command1"))->setFocus();
    QTest::keyClicks(f.find<QWidget>(QStringLiteral("Command1")), QStringLiteral("ab"));
    QCOMPARE(f.focused(), QStringLiteral("Command1"));
    QTest::keyClick(f.find<QWidget>(QStringLiteral("Command1")), Qt::Key_Space);
    QCOMPARE(f.focused(), QStringLiteral("Command2"));
    QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from Expense")).toInt(), 3);

    // A typed head that is no head of the list is refused.
    f.type(QStringLiteral("Combo3"), QStringLiteral("9      Tyres"));
    f.click(QStringLiteral("Command1"));
    f.expectMessage(QStringLiteral("Pick an expense head from the list please."), core::vbCritical,
                    QStringLiteral("Exp Head"));
    QCOMPARE(f.focused(), QStringLiteral("Combo3"));
    f.type(QStringLiteral("Combo3"), QStringLiteral("7"));
    f.click(QStringLiteral("Command1"));
    f.expectNoMessage();
    QCOMPARE(testing_support::rowsText(f.cnn(), QStringLiteral("select SNO, EDate, ExID, Detail, Amount from Expense "
                                                               "where SNO=7")),
             QStringLiteral("7|%1|7|diesel|500").arg(core::sqlDate(kToday)));
    QCOMPARE(f.focused(), QStringLiteral("Command2"));
    auto *entries = f.find<core::FlexGrid>(QStringLiteral("AsGrd"));
    QCOMPARE(entries->rows(), 2);
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("500.00"));
    testing_support::keepScreen(window, "frmExp", {900, 560});

    // Saving again changes the same expense.
    f.type(QStringLiteral("Text5"), QStringLiteral("650"));
    f.click(QStringLiteral("Command1"));
    QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from Expense")).toInt(), 3);
    QCOMPARE(f.cnn().scalar(QStringLiteral("select Amount from Expense where SNO=7")).toDouble(), 650.0);

    // Called up from the grid, a changed date is saved with the rest.
    f.click(QStringLiteral("Check4"));
    entries->setRow(1);
    f.click(QStringLiteral("Command5"));
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("5"));
    QCOMPARE(f.find<core::ui::kit::DateBox>(QStringLiteral("DTP"))->value(), kEarlier);
    QCOMPARE(f.find<QComboBox>(QStringLiteral("Combo3"))->currentText(), QStringLiteral("3      Rent"));
    QCOMPARE(f.find<QPlainTextEdit>(QStringLiteral("Text4"))->toPlainText(), QStringLiteral("old rent"));
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text5"))->text(), QStringLiteral("2000"));
    f.find<core::ui::kit::DateBox>(QStringLiteral("DTP"))->setValue(kEarlier.addDays(-1));
    f.type(QStringLiteral("Text5"), QStringLiteral("2100"));
    f.click(QStringLiteral("Command1"));
    QCOMPARE(testing_support::rowsText(f.cnn(), QStringLiteral("select EDate, ExID, Amount from Expense where SNO=5")),
             QStringLiteral("%1|3|2100").arg(core::sqlDate(kEarlier.addDays(-1))));

    // Delete asks first; No keeps the expense.
    f.messages.answers = {core::vbNo};
    f.click(QStringLiteral("Command3"));
    f.expectMessage(QStringLiteral("Are you sure to delete this record?"),
                    core::vbYesNo | core::vbQuestion | core::vbDefaultButton2, QStringLiteral("Expense"));
    QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from Expense where SNO=5")).toInt(), 1);
    f.messages.answers = {core::vbYes};
    f.click(QStringLiteral("Command3"));
    QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from Expense where SNO=5")).toInt(), 0);
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("8"));
    QCOMPARE(entries->rows(), 3); // the two left, "Show All" still ticked
    f.messages.clear();
    f.click(QStringLiteral("Command3")); // serial 8 has no expense: nothing happens
    f.expectNoMessage();

    f.type(QStringLiteral("Text4"), QStringLiteral("half typed"));
    f.messages.answers = {core::vbYes};
    f.click(QStringLiteral("Command2"));
    f.expectMessage(QStringLiteral("What you typed is not saved. Clear it?"),
                    core::vbYesNo | core::vbQuestion | core::vbDefaultButton2, QStringLiteral("Not Saved"));
    QCOMPARE(f.find<QPlainTextEdit>(QStringLiteral("Text4"))->toPlainText(), QString());
    QCOMPARE(f.focused(), QStringLiteral("Combo3"));
}

// Whether the expense exists decides the delete: a table that cannot be read
// is reported, not taken for "no such expense".
void TestExpenseWindow::deleteReportsAnUnreadableExpenseTable()
{
    WindowFixture f;
    addExpenses(f.cnn());
    f.open(QStringLiteral("frmExp"));
    f.find<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("5"));
    f.cnn().execute(QStringLiteral("alter table Expense rename to ExpenseOld"));
    f.messages.clear();
    f.click(QStringLiteral("Command3"));
    f.expectMessage(QStringLiteral("no such table: Expense"), core::vbCritical, QStringLiteral("Error"));
    QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from ExpenseOld where SNO=5")).toInt(), 1);
}

void TestExpenseWindow::entryGridFollowsShowAll()
{
    WindowFixture f;
    addExpenses(f.cnn());
    f.cnn().execute(QStringLiteral("insert into Expense values (8, ?, 7, 'today', 300)"), {core::sqlDate(kToday)});
    f.open(QStringLiteral("frmExp"));
    auto *entries = f.find<core::FlexGrid>(QStringLiteral("AsGrd"));
    QCOMPARE(entries->rows(), 2);

    // Every expense, the one whose head is gone included.
    f.click(QStringLiteral("Check4"));
    QCOMPARE(entries->rows(), 4);
    QCOMPARE(entries->textMatrix(2, 1), QStringLiteral("6"));
    QCOMPARE(entries->textMatrix(2, 4), QString());
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("2340.00"));
    // Each amount reads as the total does; the cell keeps the stored value.
    QCOMPARE(entries->model()->index(0, 6).data().toString(), QStringLiteral("2000.00"));
    QCOMPARE(entries->textMatrix(1, 6), QStringLiteral("2000"));

    // A save keeps the list "Show All" asks for, whatever the search tab's box.
    f.find<QTabWidget>(QStringLiteral("SST"))->setCurrentIndex(1);
    f.click(QStringLiteral("Check1"));
    f.find<QTabWidget>(QStringLiteral("SST"))->setCurrentIndex(0);
    f.type(QStringLiteral("Text4"), QStringLiteral("oil"));
    f.type(QStringLiteral("Text5"), QStringLiteral("80"));
    f.click(QStringLiteral("Command1"));
    QCOMPARE(entries->rows(), 5);
    f.click(QStringLiteral("Check4"));
    QCOMPARE(entries->rows(), 3);
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("380.00"));
}

void TestExpenseWindow::headGridChecksEachChange()
{
    WindowFixture f;
    addExpenses(f.cnn());
    f.open(QStringLiteral("frmExp"));
    f.find<QTabWidget>(QStringLiteral("SST"))->setCurrentIndex(2);
    auto *heads = f.find<core::ui::kit::EditGrid>(QStringLiteral("GRDExp"));
    QCOMPARE(heads->gridModel()->rowCount(), 3); // two heads and the row for a new one
    QCOMPARE(cell(heads, 1, 1), QStringLiteral("Fuel"));

    struct Refused
    {
        int row;
        QString code;
        QString message;
        QString kept;
    };
    const Refused refusals[] = {
        {2, QStringLiteral("0"), QStringLiteral("The head's code must be a whole number above 0."), QString()},
        {2, QStringLiteral("3"), QStringLiteral("Another head has the code 3 already."), QString()},
        {1, QStringLiteral("3"), QStringLiteral("Another head has the code 3 already."), QStringLiteral("7")},
        {0, QStringLiteral("8"), QStringLiteral("Expenses are entered under the head 3: its code cannot change."),
         QStringLiteral("3")},
    };
    for (const Refused &r : refusals) {
        typeCell(heads, r.row, 0, r.code);
        f.expectMessage(r.message, core::vbCritical, QStringLiteral("Exp Head"));
        QCOMPARE(cell(heads, r.row, 0), r.kept);
    }
    QCOMPARE(testing_support::rowsText(f.cnn(), QStringLiteral("select ExID from ExpHead order by ExID")),
             QStringLiteral("3/7"));

    // A new head: the name first, written once its code is typed.
    typeCell(heads, 2, 1, QStringLiteral("Tyres"));
    QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from ExpHead")).toInt(), 2);
    typeCell(heads, 2, 0, QStringLiteral("12"));
    f.expectNoMessage();
    QCOMPARE(testing_support::rowsText(f.cnn(), QStringLiteral("select ExID, ExName from ExpHead where ExID=12")),
             QStringLiteral("12|Tyres"));
    QCOMPARE(heads->gridModel()->rowCount(), 4);
    // An unused head's code may change; a name change is written at once.
    typeCell(heads, 1, 0, QStringLiteral("4"));
    typeCell(heads, 1, 2, QStringLiteral("pumps"));
    QCOMPARE(testing_support::rowsText(f.cnn(), QStringLiteral("select ExID, ExName, Remarks from ExpHead order by ExID")),
             QStringLiteral("3|Rent|shop/4|Fuel|pumps/12|Tyres|"));

    // Removal: refused while expenses use the head, else after a question.
    heads->setCurrentIndex(heads->gridModel()->index(0, 1));
    QTest::keyClick(heads, Qt::Key_Delete);
    f.expectMessage(QStringLiteral("Expenses are entered under the head 3: it cannot be removed."), core::vbCritical,
                    QStringLiteral("Exp Head"));
    heads->setCurrentIndex(heads->gridModel()->index(2, 1));
    f.messages.answers = {core::vbYes};
    QTest::keyClick(heads, Qt::Key_Delete);
    f.expectMessage(QStringLiteral("Are you sure to delete this record?"),
                    core::vbYesNo | core::vbQuestion | core::vbDefaultButton2, QStringLiteral("Exp Head"));
    QCOMPARE(testing_support::rowsText(f.cnn(), QStringLiteral("select ExID from ExpHead order by ExID")),
             QStringLiteral("3/4"));
    QCOMPARE(heads->gridModel()->rowCount(), 3);

    // The head lists took each change at once; Refresh reads them again.
    auto *heads3 = f.find<QComboBox>(QStringLiteral("Combo3"));
    QCOMPARE(heads3->itemText(1), QStringLiteral("4      Fuel"));
    QCOMPARE(f.find<QComboBox>(QStringLiteral("Combo1"))->count(), 2);
    f.click(QStringLiteral("Command9"));
    QCOMPARE(heads3->itemText(1), QStringLiteral("4      Fuel"));
}

// Enter walks a head's row: code, name, remarks, then the next row. A refused
// code keeps the cursor; the arrows reach the head just typed.
void TestExpenseWindow::headTypedAlongItsRow()
{
    WindowFixture f;
    addExpenses(f.cnn());
    f.open(QStringLiteral("frmExp"));
    f.find<QTabWidget>(QStringLiteral("SST"))->setCurrentIndex(2);
    auto *heads = f.find<core::ui::kit::EditGrid>(QStringLiteral("GRDExp"));
    const auto at = [heads] { return QPoint(heads->currentIndex().column(), heads->currentIndex().row()); };
    heads->setFocus();
    heads->setCurrentIndex(heads->gridModel()->index(2, 0));
    typeOver(heads, QStringLiteral("12"));
    QCOMPARE(at(), QPoint(1, 2));
    typeOver(heads, QStringLiteral("Tyres"));
    QCOMPARE(at(), QPoint(2, 2));
    typeOver(heads, QStringLiteral("rims"));
    QCOMPARE(at(), QPoint(0, 3));
    f.expectNoMessage();
    QCOMPARE(
        testing_support::rowsText(f.cnn(), QStringLiteral("select ExID, ExName, Remarks from ExpHead order by ExID")),
        QStringLiteral("3|Rent|shop/7|Fuel|/12|Tyres|rims"));

    typeOver(heads, QStringLiteral("7"));
    f.expectMessage(QStringLiteral("Another head has the code 7 already."), core::vbCritical,
                    QStringLiteral("Exp Head"));
    QCOMPARE(at(), QPoint(0, 3));
    QCOMPARE(cell(heads, 3, 0), QString());

    QTest::keyClick(heads, Qt::Key_Up);
    QTest::keyClick(heads, Qt::Key_Right);
    QCOMPARE(at(), QPoint(1, 2));
    typeOver(heads, QStringLiteral("Tubes"));
    QTest::keyClick(heads, Qt::Key_Return); // not typing: Enter moves on alone
    QCOMPARE(at(), QPoint(0, 3));
    QCOMPARE(
        testing_support::rowsText(f.cnn(), QStringLiteral("select ExID, ExName, Remarks from ExpHead order by ExID")),
        QStringLiteral("3|Rent|shop/7|Fuel|/12|Tubes|rims"));

    // An arrow to another row while typing ends the edit there, no further.
    heads->setCurrentIndex(heads->gridModel()->index(2, 2));
    QTest::keyClick(heads, 'x');
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Up);
    QCoreApplication::processEvents();
    QCOMPARE(at(), QPoint(2, 1));
    QCOMPARE(cell(heads, 2, 2), QStringLiteral("x"));
}

// A new database: Save first sends the user to the Head tab; heads typed
// there are in the lists at once, and the expense saves without reopening.
void TestExpenseWindow::headsTypedAreUsableAtOnce()
{
    WindowFixture f;
    f.open(QStringLiteral("frmExp"));
    auto *tabs = f.find<QTabWidget>(QStringLiteral("SST"));
    auto *heads3 = f.find<QComboBox>(QStringLiteral("Combo3"));
    QCOMPARE(heads3->count(), 0);
    f.type(QStringLiteral("Text4"), QStringLiteral("shop rent"));
    f.type(QStringLiteral("Text5"), QStringLiteral("900"));
    f.click(QStringLiteral("Command1"));
    f.expectMessage(QStringLiteral("Add Expense head please"), core::vbCritical, QStringLiteral("Exp Head"));
    QCOMPARE(tabs->currentIndex(), 2);

    auto *heads = f.find<core::ui::kit::EditGrid>(QStringLiteral("GRDExp"));
    typeCell(heads, 0, 1, QStringLiteral("Rent"));
    typeCell(heads, 0, 0, QStringLiteral("3"));
    typeCell(heads, 1, 1, QStringLiteral("Fuel"));
    typeCell(heads, 1, 0, QStringLiteral("7"));
    f.expectNoMessage();
    QCOMPARE(heads3->count(), 2);
    QCOMPARE(f.find<QComboBox>(QStringLiteral("Combo1"))->count(), 2);

    heads3->setCurrentIndex(1);
    typeCell(heads, 1, 1, QStringLiteral("Diesel")); // a renamed head stays picked
    QCOMPARE(heads3->currentText(), QStringLiteral("7      Diesel"));
    tabs->setCurrentIndex(0);
    QCOMPARE(f.find<QPlainTextEdit>(QStringLiteral("Text4"))->toPlainText(), QStringLiteral("shop rent"));
    f.click(QStringLiteral("Command1"));
    f.expectNoMessage();
    QCOMPARE(testing_support::rowsText(f.cnn(), QStringLiteral("select ExID, Detail, Amount from Expense")),
             QStringLiteral("7|shop rent|900"));
}

void TestExpenseWindow::headGridWithoutTheEditRight()
{
    WindowFixture f;
    addExpenses(f.cnn());
    f.setRights({core::AccDlt, core::AccRpt});
    f.open(QStringLiteral("frmExp"));
    auto *heads = f.find<core::ui::kit::EditGrid>(QStringLiteral("GRDExp"));
    QVERIFY(!heads->isEditable());
    QVERIFY(!f.find<QPushButton>(QStringLiteral("Command1"))->isEnabled());
    QVERIFY(f.find<QPushButton>(QStringLiteral("Command3"))->isEnabled());
    heads->setCurrentIndex(heads->gridModel()->index(0, 1));
    QTest::keyClick(heads, Qt::Key_Delete);
    f.expectNoMessage();
    QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from ExpHead")).toInt(), 2);
}

void TestExpenseWindow::searchListAndReport()
{
    WindowFixture f;
    addExpenses(f.cnn());
    f.cnn().execute(QStringLiteral("insert into Expense values (8, ?, 7, 'diesel', 300), (9, ?, 3, 'rent', 1500)"),
                    {core::sqlDate(kToday), core::sqlDate(kToday.addDays(-40))});
    f.open(QStringLiteral("frmExp"));
    f.click(QStringLiteral("Command8")); // Print shows the search tab
    QCOMPARE(f.find<QTabWidget>(QStringLiteral("SST"))->currentIndex(), 1);
    QVERIFY(!f.find<QWidget>(QStringLiteral("DT1"))->isEnabled());
    QVERIFY(!f.find<QWidget>(QStringLiteral("Combo1"))->isEnabled());

    auto *list = f.find<core::FlexGrid>(QStringLiteral("MSS"));
    f.click(QStringLiteral("Command6"));
    QCOMPARE(list->rows(), 5);
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label4"))->text(), QStringLiteral("3840.00"));
    QCOMPARE(list->model()->index(3, 6).data().toString(), QStringLiteral("1500.00"));

    f.click(QStringLiteral("Command7"));
    const reports::ReportPreview *preview = reports::findPreview(QStringLiteral("rptExp"));
    QVERIFY(preview && preview->report());
    QCOMPARE(preview->report()->textsOf(0, QStringLiteral("Label1")), QStringList{QStringLiteral("Date  : All")});
    QCOMPARE(preview->report()->textsOf(0, QStringLiteral("Label2")),
             QStringList{QStringLiteral("Expense. Head  : All")});
    QCOMPARE(preview->report()->textsOf(0, QStringLiteral("Function2")), QStringList{QStringLiteral("3,840")});
    testing_support::keepPrintout("rptExp");

    // Both days of the range count; the head narrows further.
    f.click(QStringLiteral("Check1"));
    QVERIFY(f.find<QWidget>(QStringLiteral("DT1"))->isEnabled());
    f.find<core::ui::kit::DateBox>(QStringLiteral("DT1"))->setValue(kEarlier);
    f.find<core::ui::kit::DateBox>(QStringLiteral("DT2"))->setValue(kToday);
    f.click(QStringLiteral("Command6"));
    QCOMPARE(list->rows(), 4);
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label4"))->text(), QStringLiteral("2340.00"));
    f.click(QStringLiteral("Check2"));
    f.find<QComboBox>(QStringLiteral("Combo1"))->setCurrentIndex(1);
    f.click(QStringLiteral("Command6"));
    QCOMPARE(list->rows(), 2);
    QCOMPARE(list->textMatrix(1, 5), QStringLiteral("diesel"));

    // A key in the list calls its row up on the first tab, the list staying in front.
    list->setFocus();
    list->setRow(1);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("8"));
    QCOMPARE(f.find<QTabWidget>(QStringLiteral("SST"))->currentIndex(), 1);

    f.click(QStringLiteral("Command7"));
    preview = reports::findPreview(QStringLiteral("rptExp"));
    QVERIFY(preview && preview->report());
    QCOMPARE(preview->report()->textsOf(0, QStringLiteral("Label1")),
             QStringList{QStringLiteral("Date  : From : %1   To : %2")
                             .arg(kEarlier.toString(QStringLiteral("dd/MM/yyyy")),
                                  kToday.toString(QStringLiteral("dd/MM/yyyy")))});
    QCOMPARE(preview->report()->textsOf(0, QStringLiteral("Label2")),
             QStringList{QStringLiteral("Expense. Head  : 7      Fuel")});
    QCOMPARE(preview->report()->textsOf(0, QStringLiteral("Function2")), QStringList{QStringLiteral("300")});
}

QTEST_MAIN(TestExpenseWindow)
#include "test_expense_window.moc"
