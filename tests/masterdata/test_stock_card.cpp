// The product window driven as a user drives it: lookup by code, the checks
// in order, save without a question, the guarded delete with its No default,
// the list, the report and the keys.

#include "Screens.h"
#include "WindowFixture.h"

#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"
#include "core/ui/WindowRegistry.h"
#include "masterdata/ui/frmStockCard.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"
#include "reports/engine/Pages.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using core::FlexGrid;
using masterdata::ui::frmStockCard;

namespace {

const QString productRows = QStringLiteral("select SNO, PID, PName, CMPID, CC, mcolor, Remarks from Product order by SNO");

} // namespace

// QtTest runs each private slot as a case in declaration order. init() reseeds the tables and
// opens a fresh window before every case, and cleanup() closes it. Cases therefore share only the
// fixture made once in initTestCase().
class TestStockCard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void loadFillsListsAndProposesSerial();
    void emptyCatalogueShowsSerialOne();
    void lookupByCode_data();
    void lookupByCode();
    void checksInOrder_data();
    void checksInOrder();
    void saveInsertsThenOverwritesWithoutQuestion();
    void deleteRefusalsInOrder_data();
    void deleteRefusalsInOrder();
    void deleteAsksWithNoAsDefault();
    void keysOfTheBoxesAndCombos();
    void pickFromTheList();
    void reportPrintsTheCatalogue();
    void rightsAndOpening();

private:
    // Finds a child of the fixture's current window by object name and type. The short helpers
    // below let a case read as the names of the window's own controls.
    template<typename T = QWidget>
    T *get(const char *name) const
    {
        return m_f->find<T>(QLatin1String(name));
    }
    QLineEdit *box(const char *name) const { return get<QLineEdit>(name); }
    QComboBox *combo(const char *name) const { return get<QComboBox>(name); }
    QString focusName() const { return m_f->focused(); }
    // Types the code into Text1 and presses Enter there, the same way a user looks up a product,
    // so the window's own key handling runs.
    void lookup(const QString &code)
    {
        m_f->type(QStringLiteral("Text1"), code);
        m_f->enter(QStringLiteral("Text1"));
    }
    void openWindow();
    void closeWindows();
    core::db::Connection &cnn() { return m_f->cnn(); }

    // Owns the database connection, the message recorder and the open windows for the whole run.
    // It is created once in initTestCase and outlives every case.
    std::unique_ptr<testing_support::WindowFixture> m_f;
    // Points into the fixture's message service, which records each message box instead of showing
    // it and answers questions from its answers list. It is valid as long as m_f lives.
    core::RecordingMessageService *m_messages = nullptr;
    // The window opened for the current case. It is set back to null whenever windows are closed,
    // so no case reaches a destroyed window through it.
    frmStockCard *m_window = nullptr;
};

void TestStockCard::initTestCase()
{
    // One program folder for all cases; each case seeds the tables again.
    m_f = std::make_unique<testing_support::WindowFixture>();
    m_messages = &m_f->messages;
    cnn().execute(QStringLiteral("PRAGMA synchronous=OFF"));
}

void TestStockCard::openWindow()
{
    // Closing first keeps a single stock card window open, so name lookups through the fixture
    // find this window's controls.
    closeWindows();
    m_window = qobject_cast<frmStockCard *>(m_f->open(QStringLiteral("frmStockCard")));
    QVERIFY(m_window);
    // Waits until the window is active so that focus checks and simulated keys reach it rather
    // than an earlier window.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestStockCard::closeWindows()
{
    m_f->closeAll();
    m_window = nullptr;
}

void TestStockCard::init()
{
    // Rights go back to all before each case because rightsAndOpening narrows them. Without this,
    // later cases would open with disabled buttons.
    m_f->grantAll();
    // Purchase, SaleDetail and Lease are emptied as well, because the delete refusal cases insert
    // rows there that would block deletes in later cases.
    for (const char *table : {"Company", "Product", "Purchase", "SaleDetail", "Lease"})
        cnn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    for (const char *sql : {
             "insert into Company (CMPID, CmpName) values (3, 'Harlo')",
             "insert into Company (CMPID, CmpName) values (12345, 'Yarvex')",
             // Stored out of display order: the list follows SNO.
             "insert into Product (SNO, PID, PName, CMPID, CC, mcolor, Remarks) values (2, 20, 'CK 125', 3, '125 CC', 'Black', 'new')",
             "insert into Product (SNO, PID, PName, CMPID, CC, mcolor, Remarks) values (1, 10, 'CJ 70', 3, '70 CC', 'Red', 'old')",
             "insert into Product (SNO, PID, PName, CMPID, CC, mcolor, Remarks) values (3, 30, 'YTX', 12345, '125 CC', 'Maroon', 'x')"})
        cnn().execute(QString::fromLatin1(sql));
    // Drops messages left from earlier cases so that counts such as size 1 see only this case's
    // messages.
    m_messages->clear();
    openWindow();
}

void TestStockCard::cleanup()
{
    closeWindows();
    // Removes any stock report preview left by the report case. If findPreview yields null, the
    // delete does nothing.
    delete reports::findPreview(QStringLiteral("rptStock"));
}

void TestStockCard::loadFillsListsAndProposesSerial()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Stock Card"));
    // Two companies are seeded, so there are two entries. The first is shown as its number, six
    // spaces and the name.
    QCOMPARE(combo("Combo1")->count(), 2);
    QCOMPARE(combo("Combo1")->currentText(), QStringLiteral("3      Harlo"));
    QCOMPARE(combo("Combo2")->currentText(), QStringLiteral("70 CC"));
    QCOMPARE(combo("Combo2")->count(), 8);
    QCOMPARE(combo("Combo3")->currentText(), QStringLiteral("Red"));
    // With serials 1 to 3 stored, the proposed serial is 4. emptyCatalogueShowsSerialOne checks
    // that an empty table gives 1.
    QCOMPARE(get<QLabel>("Label2")->text(), QStringLiteral("4"));
    const FlexGrid *grid = get<FlexGrid>("PGRD");
    // One header row plus three product rows. Column 2 holds PID, and the rows come out as 10, 20,
    // 30 in SNO order, even though serial 2 was inserted first.
    QCOMPARE(grid->rows(), 4);
    QCOMPARE(grid->textMatrix(0, 2), QStringLiteral("PID"));
    QCOMPARE((QStringList{grid->textMatrix(1, 2), grid->textMatrix(2, 2), grid->textMatrix(3, 2)}),
             (QStringList{"10", "20", "30"}));
    // Column 0 is hidden with width 0 and column 8 is set to 4400, so the grid has at least nine
    // columns.
    QCOMPARE(grid->colWidth(0), 0);
    QCOMPARE(grid->colWidth(8), 4400);
}

void TestStockCard::emptyCatalogueShowsSerialOne()
{
    cnn().execute(QStringLiteral("delete from Product"));
    openWindow();
    // Only the header row remains when Product is empty.
    QCOMPARE(get<FlexGrid>("PGRD")->rows(), 1);
    QCOMPARE(get<QLabel>("Label2")->text(), QStringLiteral("1"));
}

void TestStockCard::lookupByCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown"); // serial, code, name, company, cc, colour, remarks
    // The leading zeros in "0020" still find PID 20, so the typed code is read as a number and not
    // compared as text.
    QTest::newRow("found") << "0020" << QStringList{"2", "20", "CK 125", "3    Harlo", "125 CC", "Black", "new"};
    // Company 12345 is shown with four spaces after a lookup, and the colour Maroon is shown even
    // though the row name says it is not among Combo3's entries.
    QTest::newRow("foundWithColourNotInTheList")
        << "30" << QStringList{"3", "30", "YTX", "12345    Yarvex", "125 CC", "Maroon", "x"};
    // An unknown code keeps the typed text, clears the name and remarks, returns the combos to
    // their first entries and proposes serial 4 again.
    QTest::newRow("missingKeepsCodeAndCombos")
        << "44" << QStringList{"4", "44", "", "3      Harlo", "70 CC", "Red", ""};
    // Only the leading digits count, so "20abc" finds product 20.
    QTest::newRow("lettersAfterTheCodeFindItsProduct")
        << "20abc" << QStringList{"2", "20", "CK 125", "3    Harlo", "125 CC", "Black", "new"};
    // Text with no leading digits finds nothing and behaves like a missing code, while the box
    // keeps what was typed.
    QTest::newRow("lettersAloneFindNothing") << "abc" << QStringList{"4", "abc", "", "3      Harlo", "70 CC", "Red", ""};
}

void TestStockCard::lookupByCode()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    // Both boxes are filled beforehand so the missing-code rows prove that a lookup clears them
    // rather than leaving old text.
    box("Text2")->setText(QStringLiteral("left over"));
    box("Text3")->setText(QStringLiteral("left over"));
    lookup(typed);
    QCOMPARE((QStringList{get<QLabel>("Label2")->text(), box("Text1")->text(), box("Text2")->text(),
                          combo("Combo1")->currentText(), combo("Combo2")->currentText(),
                          combo("Combo3")->currentText(), box("Text3")->text()}),
             shown);
    // Focus moves to the name box after every lookup, whether or not a product was found.
    QCOMPARE(focusName(), QStringLiteral("Text2"));
    QVERIFY(m_messages->messages.empty());
}

void TestStockCard::checksInOrder_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("remarks");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    // The checks run in the order code, name, company, remarks. Each row breaks one field and
    // leaves the later ones valid or empty, so the first bad field decides the message, the title
    // and where focus lands.
    QTest::newRow("codeFirst") << " " << "" << "" << "" << "Enter Item Code please" << "Code" << "Text1";
    // Unlike a lookup, saving refuses any code that is not wholly a number, so "5 or 1=1" and
    // "12abc" stop at the code check.
    QTest::newRow("codeInjection") << "5 or 1=1" << "N" << "3      Harlo" << "R" << "Enter Item Code please" << "Code"
                                   << "Text1";
    QTest::newRow("codeWithLetters") << "12abc" << "N" << "3      Harlo" << "R" << "Enter Item Code please" << "Code"
                                     << "Text1";
    // A name made only of spaces counts as empty, like the single-space code in the first row.
    QTest::newRow("name") << "5" << "  " << "" << "" << "Enter Item Name please" << "Name" << "Text2";
    QTest::newRow("companyEmpty") << "5" << "N" << " " << "" << "Enter Company code please" << "Company" << "Combo1";
    // A non-empty company text that does not begin with a number is still refused.
    QTest::newRow("companyNoNumber") << "5" << "N" << "Harlo" << "R" << "Enter Company code please" << "Company"
                                     << "Combo1";
    QTest::newRow("remarks") << "5" << "N" << "3      Harlo" << " " << "Enter Remarks please" << "Remarks" << "Text3";
}

void TestStockCard::checksInOrder()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, company);
    QFETCH(QString, remarks);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    // A snapshot is taken before the click so the last check can prove that a refused save wrote
    // nothing.
    const QString before = testing_support::rowsText(cnn(), productRows);
    box("Text1")->setText(code);
    box("Text2")->setText(name);
    // setEditText places free text in the combo's edit field, which is how the company rows get a
    // value with no leading number.
    combo("Combo1")->setEditText(company);
    box("Text3")->setText(remarks);
    get<QPushButton>("Command1")->click();
    // Every refusal shows exactly one critical message, with no question before it.
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->last().text, message);
    QCOMPARE(m_messages->last().title, title);
    QCOMPARE(m_messages->last().icon(), int(core::vbCritical));
    QCOMPARE(focusName(), focus);
    QCOMPARE(testing_support::rowsText(cnn(), productRows), before);
}

void TestStockCard::saveInsertsThenOverwritesWithoutQuestion()
{
    // A new code: the next serial, the company's whole number, texts as typed.
    box("Text1")->setText(QStringLiteral("40"));
    // The stored name is trimmed to "Jog'50" while the box keeps its spaces. The quote is stored
    // as part of the text.
    box("Text2")->setText(QStringLiteral(" Jog'50 "));
    // Index 1 is Yarvex, so the stored CMPID must be the whole number 12345 taken from before the
    // spaces.
    combo("Combo1")->setCurrentIndex(1);
    combo("Combo2")->setCurrentIndex(0);
    // Remarks containing a quote and two dashes must be stored unchanged.
    box("Text3")->setText(QStringLiteral("x' --"));
    get<QPushButton>("Command1")->click();
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->last().text, QStringLiteral("Record Saved"));
    QCOMPARE(m_messages->last().title, QStringLiteral("Saved"));
    QCOMPARE(m_messages->last().icon(), int(core::vbInformation));
    QCOMPARE(focusName(), QStringLiteral("Command2"));
    // Offset 3 picks the fourth row in SNO order, which is the new product with serial 4.
    QCOMPARE(testing_support::rowsText(cnn(), productRows + QStringLiteral(" limit 1 offset 3")),
             QStringLiteral("4|40|Jog'50|12345|50 CC|Red|x' --"));
    // The grid is reloaded to hold the header plus four products.
    QCOMPARE(get<FlexGrid>("PGRD")->rows(), 5);
    QCOMPARE(box("Text2")->text(), QStringLiteral(" Jog'50 "));

    // An existing code after a lookup: overwritten in place, serial kept, no question.
    m_messages->clear();
    lookup(QStringLiteral("10"));
    // After a lookup the company shows four spaces instead of the six shown on load, and the save
    // must still read it as 3.
    QCOMPARE(combo("Combo1")->currentText(), QStringLiteral("3    Harlo"));
    box("Text2")->setText(QStringLiteral("CJ 70 Dream"));
    combo("Combo3")->setCurrentIndex(2);
    get<QPushButton>("Command1")->click();
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->last().text, QStringLiteral("Record Saved"));
    // Serial 1, company, CC and remarks are kept; only the name and colour (index 2, stored as
    // Blue) change.
    QCOMPARE(testing_support::rowsText(cnn(), productRows + QStringLiteral(" limit 1")), QStringLiteral("1|10|CJ 70 Dream|3|70 CC|Blue|old"));
    // There are still four rows and only one message was recorded, so the product was overwritten
    // in place without a question.
    QCOMPARE(testing_support::rowsText(cnn(), QStringLiteral("select count(*) from Product")), QStringLiteral("4"));
}

void TestStockCard::deleteRefusalsInOrder_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("references");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    // A blank code gives an information message; every other refusal is critical.
    QTest::newRow("empty") << " " << QStringList{} << "Enter a Product code to be deleted" << int(core::vbInformation);
    // The leading number names the product; the rest of the text is no part of any statement.
    QTest::newRow("lettersAfterTheCode") << "10abc" << QStringList{"insert into Lease (CID, PID) values (1, 10)"}
                                         << "Product with the given code has record in Lease. can not delete."
                                         << int(core::vbCritical);
    // Like "10abc", this text is read as product 10, so a purchase row for 10 alone blocks the
    // delete.
    QTest::newRow("injection") << "10 or 1=1" << QStringList{"insert into Purchase (PDID, PID) values (1, 10)"}
                               << "Product with the given code has record in purchase. can not delete."
                               << int(core::vbCritical);
    QTest::newRow("lettersAlone") << "abc" << QStringList{} << "Product with the given code does not exist."
                                  << int(core::vbCritical);
    QTest::newRow("missing") << "11" << QStringList{} << "Product with the given code does not exist."
                             << int(core::vbCritical);
    // All three tables refer to product 10 but the purchase message wins. The next row drops the
    // purchase to show that sales are checked before leases.
    QTest::newRow("purchaseBeforeSaleAndLease")
        << "10"
        << QStringList{"insert into Lease (CID, PID) values (1, 10)", "insert into SaleDetail (PDID, PID) values (1, 10)",
                       "insert into Purchase (PDID, PID) values (1, 10)"}
        << "Product with the given code has record in purchase. can not delete." << int(core::vbCritical);
    QTest::newRow("saleBeforeLease") << "10"
                                     << QStringList{"insert into Lease (CID, PID) values (1, 10)",
                                                    "insert into SaleDetail (PDID, PID) values (1, 10)"}
                                     << "Product with the given code has record in Sale. can not delete."
                                     << int(core::vbCritical);
    QTest::newRow("lease") << "10" << QStringList{"insert into Lease (CID, PID) values (1, 10)"}
                           << "Product with the given code has record in Lease. can not delete." << int(core::vbCritical);
}

void TestStockCard::deleteRefusalsInOrder()
{
    QFETCH(QString, code);
    QFETCH(QStringList, references);
    QFETCH(QString, message);
    QFETCH(int, icon);
    // The references are inserted before the snapshot, so the snapshot compares only the Product
    // table.
    for (const QString &sql : references)
        cnn().execute(sql);
    const QString before = testing_support::rowsText(cnn(), productRows);
    box("Text1")->setText(code);
    get<QPushButton>("Command3")->click();
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->last().text, message);
    QCOMPARE(m_messages->last().title, QStringLiteral("Delete"));
    QCOMPARE(m_messages->last().icon(), icon);
    QCOMPARE(testing_support::rowsText(cnn(), productRows), before);
}

void TestStockCard::deleteAsksWithNoAsDefault()
{
    // The lookup fills the name box, so the No answer can be seen leaving the form as it was.
    lookup(QStringLiteral("20"));
    const QString before = testing_support::rowsText(cnn(), productRows);
    // The recorder answers the next question with No, as if the user accepted the default.
    m_messages->answers = {core::vbNo};
    get<QPushButton>("Command3")->click();
    QCOMPARE(m_messages->last().text, QStringLiteral("Are you sure to delete the product?"));
    QCOMPARE(m_messages->last().title, core::applicationTitle());
    QCOMPARE(m_messages->last().icon(), int(core::vbQuestion));
    // The question's default button is checked as 1, the No that the case name refers to.
    QCOMPARE(m_messages->last().defaultButton(), 1);
    QCOMPARE(testing_support::rowsText(cnn(), productRows), before);
    QCOMPARE(box("Text2")->text(), QStringLiteral("CK 125"));

    m_messages->clear();
    m_messages->answers = {core::vbYes};
    get<QPushButton>("Command3")->click();
    // Two messages are recorded: the question and the confirmation.
    QCOMPARE(m_messages->messages.size(), size_t(2));
    QCOMPARE(m_messages->last().text, QStringLiteral("product deleted"));
    QCOMPARE(m_messages->last().title, QStringLiteral("Deletd"));
    // Only PIDs 10 and 30 remain, with rows joined by "/".
    QCOMPARE(testing_support::rowsText(cnn(), QStringLiteral("select PID from Product order by SNO")), QStringLiteral("10/30"));
    // The code stays but the name is cleared. The proposed serial is 4 although only two products
    // remain, so it follows the highest serial (3 plus 1), not the count.
    QCOMPARE(box("Text1")->text(), QStringLiteral("20"));
    QCOMPARE(box("Text2")->text(), QString());
    QCOMPARE(get<QLabel>("Label2")->text(), QStringLiteral("4"));
    // The header row plus the two remaining products.
    QCOMPARE(get<FlexGrid>("PGRD")->rows(), 3);
}

void TestStockCard::keysOfTheBoxesAndCombos()
{
    // Quotes and the other SQL characters are dropped as they are typed.
    box("Text1")->clear();
    // The box filter drops the quote and the semicolon as they are typed, so "2'0;" becomes "20".
    QTest::keyClicks(box("Text1"), QStringLiteral("2'0;"));
    QCOMPARE(box("Text1")->text(), QStringLiteral("20"));
    QTest::keyClick(box("Text1"), Qt::Key_Return);
    QCOMPARE(box("Text2")->text(), QStringLiteral("CK 125"));
    QCOMPARE(focusName(), QStringLiteral("Text2"));
    // Down and Up move between the text boxes without changing their contents.
    QTest::keyClick(box("Text2"), Qt::Key_Down);
    QCOMPARE(focusName(), QStringLiteral("Text3"));
    QTest::keyClick(box("Text3"), Qt::Key_Up);
    QCOMPARE(focusName(), QStringLiteral("Text2"));
    QTest::keyClick(box("Text2"), Qt::Key_Up);
    QCOMPARE(focusName(), QStringLiteral("Text1"));
    // Enter in the code box looks up 20 again and moves to the name box; Enter there moves to the
    // company combo.
    QTest::keyClick(box("Text1"), Qt::Key_Return);
    QTest::keyClick(box("Text2"), Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("Combo1"));

    // The combo boxes take no typed key; arrows choose, Enter moves on.
    const QString company = combo("Combo1")->currentText();
    // The keys are sent to whatever holds focus, as a user's keys would be, and the chosen company
    // must stay the same.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("99 Other"));
    QCOMPARE(combo("Combo1")->currentText(), company);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("Combo2"));
    // Down steps on from the CC the product shows ("125 CC").
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // One step down from 125 CC gives 175 CC.
    QCOMPARE(combo("Combo2")->currentText(), QStringLiteral("175 CC"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("Combo3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("Text3"));
    QTest::keyClick(box("Text3"), Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("Command1"));
    // Enter on the save button saves like a click, overwriting product 20, and then moves focus to
    // Command2.
    QTest::keyClick(get("Command1"), Qt::Key_Return);
    QCOMPARE(m_messages->last().text, QStringLiteral("Record Saved"));
    QCOMPARE(focusName(), QStringLiteral("Command2"));
}

void TestStockCard::pickFromTheList()
{
    FlexGrid *grid = get<FlexGrid>("PGRD");
    const QModelIndex index = grid->model()->index(2, 3);
    const QPoint point = grid->visualRect(index).center();
    // A single click selects and a double click picks, as a user does. The picked row fills the
    // code and company and moves focus to the name box.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(box("Text1")->text(), QStringLiteral("30"));
    QCOMPARE(combo("Combo1")->currentText(), QStringLiteral("12345    Yarvex"));
    QCOMPARE(focusName(), QStringLiteral("Text2"));
    testing_support::keepScreen(m_window, "frmStockCard");
    // Saved again, the company stays 12345.
    get<QPushButton>("Command1")->click();
    // The company number survives the save even though the combo shows it with spaces after the
    // number.
    QCOMPARE(testing_support::rowsText(cnn(), QStringLiteral("select CMPID from Product where PID=30")), QStringLiteral("12345"));
}

void TestStockCard::reportPrintsTheCatalogue()
{
    // Opening the report shows no message when products exist.
    get<QPushButton>("Command5")->click();
    QVERIFY(m_messages->messages.empty());
    reports::ReportPreview *preview = reports::findPreview(QStringLiteral("rptStock"));
    QVERIFY(preview);
    // The Text2 control of section 0 lists the product names in SNO order.
    QCOMPARE(preview->report()->textsOf(0, QStringLiteral("Text2")), (QStringList{"CJ 70", "CK 125", "YTX"}));
}

void TestStockCard::rightsAndOpening()
{
    // Checked first with all rights, as granted in init().
    QVERIFY(core::ui::missingRightsControls(m_window).isEmpty());
    // With only GenEdt, the window is reopened so the rights take effect when it opens. Delete and
    // report are then disabled and the other buttons stay enabled.
    m_f->setRights({core::GenEdt});
    openWindow();
    QVERIFY(!get("Command3")->isEnabled());
    QVERIFY(!get("Command5")->isEnabled());
    QVERIFY(get("Command1")->isEnabled());
    QVERIFY(get("Command2")->isEnabled());
    QVERIFY(get("Command4")->isEnabled());

    // Opened in the frame's area, the window opens maximized.
    closeWindows();
    // A local MDI area serves as host. It is unset at the end so that later cases never open
    // windows into the destroyed area.
    QMdiArea area;
    core::ui::WindowRegistry::instance().setHost(&area);
    QWidget *window = core::ui::WindowRegistry::instance().open(QStringLiteral("frmStockCard"), {.toFront = true});
    QVERIFY(window);
    // The registry wraps the window in a QMdiSubWindow, which is its parent widget.
    QVERIFY(qobject_cast<QMdiSubWindow *>(window->parentWidget())->isMaximized());
    closeWindows();
    core::ui::WindowRegistry::instance().setHost(nullptr);
}

QTEST_MAIN(TestStockCard)
#include "test_stock_card.moc"
