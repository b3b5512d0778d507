// The masters window driven as a user drives it: typing, Enter, the buttons,
// the tabs and the grids; one table of cases per behaviour over the four
// masters.

#include "Screens.h"
#include "WindowFixture.h"

#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/frmLogin.h"
#include "core/ui/frmMD.h"
#include "masterdata/ui/frmAdd.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"
#include "reports/engine/Pages.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using core::FlexGrid;
using masterdata::ui::frmAdd;

namespace {

// What each tab's table holds, for comparing before and after.
const char *const tableOfTab[] = {"select CMPID, CmpName, SHtName, Address, Contact from Company order by CMPID",
                                  "select SID, Name, Address, Contact, Balance from Supplier order by SID",
                                  "select DID, Name, Address, Contact, Details from Dealer order by DID",
                                  "select GDID, GDName, Place, Remarks from Godown order by GDID"};

// The code box of each tab, its boxes in entry order, its search box and grid.
const char *const codeBoxOfTab[] = {"cText1", "Text7", "Text16", "Text5"};
// Index 0 to 3 is company, supplier, dealer and godown in every array here, the same index passed
// to the SST tab widget; the first entry of each box list is the name box, where the focus goes
// after a name refusal.
const QStringList boxesOfTab[] = {{"cText2", "Text24", "Text9", "Text10"},
                                  {"Text8", "Text13", "Text14"},
                                  {"Text15", "Text17", "Text26"},
                                  {"Text6", "Text23", "Text31"}};
// The search boxes that filter each tab's grid.
const char *const searchOfTab[] = {"cText4", "Text28", "Text20", "Text25"};
// The grid of each tab, read through gridColumn.
const char *const gridOfTab[] = {"cMSC", "PMSC", "MSRG", "AMSC"};

// A double-click on grid row `row` (row 0 is the header), as the mouse gives it.
void doubleClickRow(FlexGrid *grid, int row)
{
    // The model has no header row, so grid row r is model row r - 1; the click aims at column 1 of
    // that row.
    const QModelIndex index = grid->model()->index(row - 1, 1);
    // Scrolling first puts the cell's rectangle inside the viewport, so the click lands on it even
    // for rows below the visible part.
    grid->scrollTo(index);
    const QPoint point = grid->visualRect(index).center();
    // A single click before the double-click gives the grid the press and selection a real mouse
    // sends first.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, point);
}

} // namespace

// Drives frmAdd through the window fixture; each case gets freshly seeded tables and a newly
// opened window.
class TestMastersWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void loadProposesNextCodes();
    void existingCodeAsksBeforeReplacing_data();
    void existingCodeAsksBeforeReplacing();
    void newRecordIsStoredAsTyped_data();
    void newRecordIsStoredAsTyped();
    void refusalsInOrder_data();
    void refusalsInOrder();
    void deleteGuardsInOrder_data();
    void deleteGuardsInOrder();
    void deleteAsksThenDeletes_data();
    void deleteAsksThenDeletes();
    void searchAsTheUserTypes_data();
    void searchAsTheUserTypes();
    void pickFillsEveryBox_data();
    void pickFillsEveryBox();
    void reenteringATabKeepsThePickedRecord();
    void keysAndEnterWalkToAddSave();
    void clearBlanksEveryTabAndSearch();
    void printPreviewsTheListLayout_data();
    void printPreviewsTheListLayout();
    void databaseErrorIsShownAndChangesNothing();
    void rightsGreyAddSaveDeleteAndPrint();
    void menuOpensTheRightTab_data();
    void menuOpensTheRightTab();
    void listsShowEveryColumnWhole();

private:
    // Finds a child of the open window by object name through the fixture; T defaults to QWidget.
    template<typename T = QWidget>
    T *get(const char *name) const
    {
        return m_f->find<T>(QLatin1String(name));
    }
    QLineEdit *box(const char *name) const { return get<QLineEdit>(name); }
    // Reads a box whether it is a single-line or a multi-line one; any widget that is not a
    // QLineEdit is read as a QPlainTextEdit.
    QString text(const QString &name) const
    {
        QWidget *w = get(qPrintable(name));
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            return edit->text();
        return static_cast<QPlainTextEdit *>(w)->toPlainText();
    }
    // Counterpart of text(), setting the box's text directly rather than through key events.
    void setText(const QString &name, const QString &value) const
    {
        QWidget *w = get(qPrintable(name));
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setText(value);
        else
            static_cast<QPlainTextEdit *>(w)->setPlainText(value);
    }
    // The code box followed by the tab's boxes, the same order fill takes and the data rows list.
    QStringList boxes(int tab) const
    {
        QStringList out{text(QString::fromLatin1(codeBoxOfTab[tab]))};
        for (const QString &name : boxesOfTab[tab])
            out << text(name);
        return out;
    }
    // QStringList::value gives an empty string past the end, so fill(tab, {code}) sets the code
    // and blanks every other box.
    void fill(int tab, const QStringList &values) const
    {
        setText(QString::fromLatin1(codeBoxOfTab[tab]), values.value(0));
        for (int i = 0; i < boxesOfTab[tab].size(); ++i)
            setText(boxesOfTab[tab][i], values.value(i + 1));
    }
    // Texts of one grid column from row 1 on, skipping the header row.
    QStringList gridColumn(int tab, int col) const
    {
        const FlexGrid *grid = get<FlexGrid>(gridOfTab[tab]);
        QStringList out;
        for (int row = 1; row < grid->rows(); ++row)
            out << grid->textMatrix(row, col);
        return out;
    }
    void seed();
    void openWindow();
    void closeWindows();
    core::db::Connection &cnn() { return m_f->cnn(); }

    // The fixture owns the program folder, the connection and the message recorder, and lives for
    // the whole run.
    std::unique_ptr<testing_support::WindowFixture> m_f;
    // Records each message box shown and answers it from the queued answers.
    core::RecordingMessageService *m_messages = nullptr;
    // The masters window of the current case; null between closeWindows and openWindow.
    frmAdd *m_window = nullptr;
};

// m_messages points into the fixture, so it stays valid as long as m_f does.
void TestMastersWindow::initTestCase()
{
    // One program folder for all cases; each case seeds the tables again.
    m_f = std::make_unique<testing_support::WindowFixture>();
    m_messages = &m_f->messages;
    // Turns off synchronous file writes to speed up the many writes of the cases.
    cnn().execute(QStringLiteral("PRAGMA synchronous=OFF"));
}

// Empties every table a case writes to, the masters and the rows that link to them, then inserts
// two records per master. The codes set what the window proposes: company 12345 gives 12346,
// suppliers 4 and 9 give 10, dealers 5 and 6 give 7, godowns 7 and 8 give 9. Supplier 9 has a
// one-space contact and a zero balance; company 12345 has null short name, address and contact.
void TestMastersWindow::seed()
{
    for (const char *table : {"Company", "Supplier", "Dealer", "Godown", "Product", "PurchM", "SuppAcc", "SaleM",
                              "DealerAcc", "Customer", "Purchase"})
        cnn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    for (const char *sql : {
             "insert into Company (CMPID, CmpName, SHtName, Address, Contact) values (3, 'Harlo', 'HRL', 'Main Road', '042')",
             "insert into Company (CMPID, CmpName) values (12345, 'Yarvex')",
             "insert into Supplier (SID, Name, Address, Contact, Balance) values (4, 'Star Traders', 'Mall Rd', '0300', 1500.5)",
             "insert into Supplier (SID, Name, Address, Contact, Balance) values (9, 'Arlin', 'Canal', ' ', 0)",
             "insert into Dealer (DID, Name, Address, Contact) values (5, 'Acme', 'Ferozpur Rd', '0321')",
             "insert into Dealer (DID, Name, Address, Contact, Details) values (6, 'Bolt', 'Jail Rd', '0333', 'Sub dealer')",
             "insert into Godown (GDID, GDName, Place, Remarks) values (7, 'North Yard', 'Lahore', 'dry')",
             "insert into Godown (GDID, GDName, Place, Remarks) values (8, 'South Shed', 'Kasur', 'open')"})
        cnn().execute(QString::fromLatin1(sql));
}

// Opens the window through the fixture under the name frmAdd and waits until it is active, since
// the cases check which widget holds the focus.
void TestMastersWindow::openWindow()
{
    m_window = qobject_cast<frmAdd *>(m_f->open(QStringLiteral("frmAdd")));
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

// Closes every window the fixture opened; cases that reopen the window call this first.
void TestMastersWindow::closeWindows()
{
    m_f->closeAll();
    m_window = nullptr;
}

// Each case starts with every right, fresh seed rows, no recorded messages and a newly opened
// window, so no case depends on another's state.
void TestMastersWindow::init()
{
    m_f->grantAll();
    seed();
    m_messages->clear();
    openWindow();
}

// Also deletes any report preview a case opened, so findPreview in a later case finds only the
// preview that case made.
void TestMastersWindow::cleanup()
{
    closeWindows();
    for (const char *layout : {"rptCompany", "rptSupp", "rptDealer", "rptGodown"})
        delete reports::findPreview(QLatin1String(layout));
}

// Each code box proposes the highest seeded code plus one, and the company code box cannot be
// typed into.
void TestMastersWindow::loadProposesNextCodes()
{
    QCOMPARE(box("cText1")->text(), QStringLiteral("12346"));
    QCOMPARE(box("Text7")->text(), QStringLiteral("10"));
    QCOMPARE(box("Text16")->text(), QStringLiteral("7"));
    QCOMPARE(box("Text5")->text(), QStringLiteral("9"));
    QVERIFY(box("cText1")->isReadOnly());
    // Companies by name, suppliers and godowns by serial, dealers by code.
    QCOMPARE(gridColumn(0, 1), (QStringList{"Harlo", "Yarvex"}));
    QCOMPARE(gridColumn(1, 0), (QStringList{"4", "9"}));
    // The supplier balance column shows 1500.5 and 0 as stored.
    QCOMPARE(gridColumn(1, 4), (QStringList{"1500.5", "0"}));
    QCOMPARE(gridColumn(3, 3), (QStringList{"dry", "open"}));
    // The width the supplier balance column is expected to have.
    QCOMPARE(get<FlexGrid>("PMSC")->colWidth(4), 1200);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Additin Section"));
}

// Each case types a code that exists on its tab. afterYes is the whole table after the replace,
// rows joined with '/' and null columns shown as <null>. The typed values fill the boxes in order,
// so a tab with three boxes never sees "042", and columns with no box keep their stored value,
// such as the supplier balance 1500.5 and the dealer Details. The godown code "0008" finds godown
// 8.
void TestMastersWindow::existingCodeAsksBeforeReplacing_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("afterYes");
    QTest::newRow("company") << 0 << "3" << "Company exists with the name HARLO Main Road. Do you want to replace?"
                             << "Company Exists" << "3|Harlo Arlin|HA|Gulberg|042/12345|Yarvex|<null>|<null>|<null>";
    QTest::newRow("supplier") << 1 << "4" << "Supplier exists with the name STAR TRADERS. Do you want to replace?"
                              << "Supplier Exists" << "4|Harlo Arlin|HA|Gulberg|1500.5/9|Arlin|Canal| |0";
    QTest::newRow("dealerNullDetails") << 2 << "5" << "Dealer exists with the name ACME . Do you want to replace?"
                                       << "Dealer Exists"
                                       << "5|Harlo Arlin|HA|Gulberg|<null>/6|Bolt|Jail Rd|0333|Sub dealer";
    QTest::newRow("dealerWithDetails") << 2 << "6"
                                       << "Dealer exists with the name BOLT Sub dealer. Do you want to replace?"
                                       << "Dealer Exists" << "5|Acme|Ferozpur Rd|0321|<null>/6|Harlo Arlin|HA|Gulberg|Sub dealer";
    QTest::newRow("godown") << 3 << "0008" << "Godown exists with the name SOUTH SHED. Do you want to replace?"
                            << "Godown Exists" << "7|North Yard|Lahore|dry/8|Harlo Arlin|HA|Gulberg";
}

// Three saves of the same code on one tab, each after an answer queued for the replace question.
void TestMastersWindow::existingCodeAsksBeforeReplacing()
{
    QFETCH(int, tab);
    QFETCH(QString, code);
    QFETCH(QString, question);
    QFETCH(QString, title);
    QFETCH(QString, afterYes);
    const QString table = QString::fromLatin1(tableOfTab[tab]);
    const QString before = testing_support::rowsText(cnn(), table);
    get<QTabWidget>("SST")->setCurrentIndex(tab);

    // The lookup comes before the checks: empty boxes still raise the question,
    // and No leaves the table and the boxes as they are.
    fill(tab, {code});
    const QStringList typed = boxes(tab);
    // The recorder answers No to the question.
    m_messages->answers = {core::vbNo};
    // cCommand1 is the Add / Save button.
    get<QPushButton>("cCommand1")->click();
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->last().text, question);
    QCOMPARE(m_messages->last().title, title);
    QCOMPARE(m_messages->last().buttons(), int(core::vbYesNo));
    QCOMPARE(m_messages->last().icon(), int(core::vbInformation));
    QCOMPARE(m_messages->last().defaultButton(), 1);
    QCOMPARE(testing_support::rowsText(cnn(), table), before);
    QCOMPARE(boxes(tab), typed);

    // Yes with the name still empty: the name check refuses and writes nothing.
    m_messages->clear();
    m_messages->answers = {core::vbYes};
    get<QPushButton>("cCommand1")->click();
    // Two messages now: the same question again, then the name refusal.
    QCOMPARE(m_messages->messages.size(), size_t(2));
    QVERIFY(m_messages->last().text.endsWith(QLatin1String(" name is invalid")));
    // The refusal leaves the focus in the tab's name box.
    QCOMPARE(QApplication::focusWidget()->objectName(), boxesOfTab[tab].first());
    QCOMPARE(testing_support::rowsText(cnn(), table), before);

    // Yes with the boxes filled replaces the record.
    fill(tab, {code, "Harlo Arlin", "HA", "Gulberg", "042"});
    m_messages->clear();
    m_messages->answers = {core::vbYes};
    get<QPushButton>("cCommand1")->click();
    // The replace is confirmed with "Record updated " under the title Update Record.
    QCOMPARE(m_messages->last().text, QStringLiteral("Record updated "));
    QCOMPARE(m_messages->last().title, QStringLiteral("Update Record"));
    QCOMPARE(m_messages->last().icon(), int(core::vbInformation));
    QCOMPARE(testing_support::rowsText(cnn(), table), afterYes);
    // After a successful save the focus moves to cCommand3, the Clear button.
    QCOMPARE(QApplication::focusWidget(), get("cCommand3"));
}

// typed is the code and boxes; stored is the row expected in the table; boxesShow the boxes after
// the save, with blank defaults filled in: company address " " and contact "00", supplier contact
// " ", dealer contact "000", godown remarks "....". A dealer code with letters is stored as 0, and
// godown code "0012" as 12 with its place trimmed.
void TestMastersWindow::newRecordIsStoredAsTyped_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("boxesShow");
    QTest::newRow("companyBlankAddressAndContact")
        << 0 << QStringList{"12346", "O'Neil x' --", "ON", "", ""} << "12346|O'Neil x' --|ON| |00"
        << QStringList{"12346", "O'Neil x' --", "ON", " ", "00"};
    QTest::newRow("supplierBlankContact") << 1 << QStringList{"10", " D'Souza ", "'; drop table Supplier; --", ""}
                                          << "10|D'Souza|'; drop table Supplier; --| |0"
                                          << QStringList{"10", " D'Souza ", "'; drop table Supplier; --", " "};
    QTest::newRow("dealerCodeWithLetters") << 2 << QStringList{"abc", "Zed", "Ravi Rd", ""} << "0|Zed|Ravi Rd|000|<null>"
                                           << QStringList{"abc", "Zed", "Ravi Rd", "000"};
    QTest::newRow("godownBlankRemarks") << 3 << QStringList{"0012", "Depot", " Multan ", ""}
                                        << "12|Depot|Multan|...." << QStringList{"0012", "Depot", " Multan ", "...."};
}

void TestMastersWindow::newRecordIsStoredAsTyped()
{
    QFETCH(int, tab);
    QFETCH(QStringList, typed);
    QFETCH(QString, stored);
    QFETCH(QStringList, boxesShow);
    get<QTabWidget>("SST")->setCurrentIndex(tab);
    // Filtering on "zzz" first empties the grid, so the full list after the save shows that saving
    // refreshes it.
    setText(QString::fromLatin1(searchOfTab[tab]), QStringLiteral("zzz"));
    QCOMPARE(gridColumn(tab, 0), QStringList());
    fill(tab, typed);
    get<QPushButton>("cCommand1")->click();
    // One message only: a free code raises no replace question.
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->last().text, QStringLiteral("Record Added"));
    QCOMPARE(m_messages->last().title, QStringLiteral("New Record"));
    // contains rather than equality, since the seeded rows share the table.
    QVERIFY(testing_support::rowsText(cnn(), QString::fromLatin1(tableOfTab[tab])).contains(stored));
    QCOMPARE(boxes(tab), boxesShow);
    // The grid shows every row again; the search box keeps its text.
    QCOMPARE(gridColumn(tab, 0).size(), 3);
    QCOMPARE(text(QString::fromLatin1(searchOfTab[tab])), QStringLiteral("zzz"));
}

// Each case leaves one check failing while the checks before it pass; codes 10, 7 and 9 are free,
// so no replace question comes first. A name or address of blanks only counts as invalid; title
// names the field and focus the box the window selects. In the company case the blank code is
// reported before the empty name.
void TestMastersWindow::refusalsInOrder_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    QTest::newRow("companyCodeBlankAfterClearElsewhere") << 0 << QStringList{"", "", "", "", ""}
                                                         << "Company Code is invalid" << "Code" << "cText1";
    QTest::newRow("supplierName") << 1 << QStringList{"10", " ", "", ""} << "Supplier name is invalid" << "Name"
                                  << "Text8";
    QTest::newRow("supplierAddress") << 1 << QStringList{"10", "S", "  ", ""} << "Supplier Address is invalid"
                                     << "Address" << "Text13";
    QTest::newRow("dealerCode") << 2 << QStringList{" ", "D", "A", ""} << "Dealer Code is invalid" << "Code" << "Text16";
    QTest::newRow("dealerAddress") << 2 << QStringList{"7", "D", "", ""} << "Dealer Address is invalid" << "Address"
                                   << "Text17";
    QTest::newRow("godownPlace") << 3 << QStringList{"9", "G", "", "r"} << "Godown Place is invalid" << "Place"
                                 << "Text23";
}

// One critical message, the focus on the failing box, and the table untouched.
void TestMastersWindow::refusalsInOrder()
{
    QFETCH(int, tab);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    const QString table = QString::fromLatin1(tableOfTab[tab]);
    const QString before = testing_support::rowsText(cnn(), table);
    get<QTabWidget>("SST")->setCurrentIndex(tab);
    fill(tab, typed);
    get<QPushButton>("cCommand1")->click();
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->last().text, message);
    QCOMPARE(m_messages->last().title, title);
    QCOMPARE(m_messages->last().icon(), int(core::vbCritical));
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(testing_support::rowsText(cnn(), table), before);
}

// The same guards as the record layer, reached through the Delete button: a missing code is
// reported for each master (77, 99, 70), either purchase link refuses a supplier, an invoice or a
// ledger row refuses a dealer, and a godown with both a customer and a stock unit reports the
// customer.
void TestMastersWindow::deleteGuardsInOrder_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("references");
    QTest::addColumn<QString>("message");
    QTest::newRow("companyWithProduct") << 0 << "3" << QStringList{"insert into Product (PID, CMPID) values (1, 3)"}
                                        << "There are some records attached to the Company. Can not delete";
    QTest::newRow("companyMissing") << 0 << "77" << QStringList{} << "Company with the given code does not exist.";
    QTest::newRow("supplierWithCard") << 1 << "4" << QStringList{"insert into PurchM (CRD, SID) values (1, 4)"}
                                      << "There are some purchase invoices attached to the Supplier. Can not delete";
    QTest::newRow("supplierWithLedgerRowsOnly")
        << 1 << "4" << QStringList{"insert into SuppAcc (SNO, SID) values (1, 4)"}
        << "There are some purchase invoices attached to the Supplier. Can not delete";
    QTest::newRow("supplierMissing") << 1 << "99" << QStringList{} << "Supplier with the given code does not exist.";
    QTest::newRow("dealerWithInvoice") << 2 << "5" << QStringList{"insert into SaleM (InvnO, DID) values (1, 5)"}
                                       << "There are some Records attached to the Dealer. Can not delete";
    QTest::newRow("dealerWithLedger") << 2 << "5" << QStringList{"insert into DealerAcc (SNO, DID) values (1, 5)"}
                                      << "There are some Records attached to the Dealer. Can not delete";
    QTest::newRow("godownCustomerFirst")
        << 3 << "7"
        << QStringList{"insert into Purchase (PDID, GDID, Qty) values (1, 7, 1)",
                       "insert into Customer (CID, GDID) values (1, 7)"}
        << "There are some Customers attached to the Godown. Can not delete";
    QTest::newRow("godownHoldingAUnit") << 3 << "7" << QStringList{"insert into Purchase (PDID, GDID, Qty) values (1, 7, 1)"}
                                        << "There are some stock units stored in the Godown. Can not delete";
    QTest::newRow("godownMissing") << 3 << "70" << QStringList{} << "Godown with the given code does not exist.";
}

void TestMastersWindow::deleteGuardsInOrder()
{
    QFETCH(int, tab);
    QFETCH(QString, code);
    QFETCH(QStringList, references);
    QFETCH(QString, message);
    // Links are added before the snapshot, so the comparison covers only what Delete does.
    for (const QString &sql : references)
        cnn().execute(sql);
    const QString table = QString::fromLatin1(tableOfTab[tab]);
    const QString before = testing_support::rowsText(cnn(), table);
    get<QTabWidget>("SST")->setCurrentIndex(tab);
    setText(QString::fromLatin1(codeBoxOfTab[tab]), code);
    // cCommand2 is Delete; a refusal is the only message, with no confirmation asked first.
    get<QPushButton>("cCommand2")->click();
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->last().text, message);
    QCOMPARE(m_messages->last().title, QStringLiteral("Delete"));
    QCOMPARE(m_messages->last().icon(), int(core::vbCritical));
    QCOMPARE(testing_support::rowsText(cnn(), table), before);
}

// code is the record the double-click picks; question is the confirmation, naming the code only
// for companies. After the delete the company tab blanks its boxes and proposes code 4, one above
// the remaining company 3, while the other tabs keep showing the deleted record.
void TestMastersWindow::deleteAsksThenDeletes_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("boxesAfter");
    QTest::newRow("companyThenClear") << 0 << "12345" << "Are you sure to delete the Company at Serial Number : 12345  ?"
                                      << QStringList{"4", "", "", "", ""};
    QTest::newRow("supplierKeepsBoxes") << 1 << "9" << "Are you sure to delete the Supplier?"
                                        << QStringList{"9", "Arlin", "Canal", " "};
    QTest::newRow("dealer") << 2 << "6" << "Are you sure to delete the Dealer?"
                            << QStringList{"6", "Bolt", "Jail Rd", "0333"};
    QTest::newRow("godownWithUnitsInAnother") << 3 << "8" << "Are you sure to delete the Godown?"
                                                  << QStringList{"8", "South Shed", "Kasur", "open"};
}

void TestMastersWindow::deleteAsksThenDeletes()
{
    QFETCH(int, tab);
    QFETCH(QString, code);
    QFETCH(QString, question);
    QFETCH(QStringList, boxesAfter);
    // A stock unit in godown 7 shows that units held in another godown do not stop deleting godown
    // 8.
    cnn().execute(QStringLiteral("insert into Purchase (PDID, GDID, Qty) values (1, 7, 1)"));
    const QString table = QString::fromLatin1(tableOfTab[tab]);
    const QString before = testing_support::rowsText(cnn(), table);
    get<QTabWidget>("SST")->setCurrentIndex(tab);
    // Grid row 2 is the second record: Yarvex, 12345, by name for companies, and codes 9, 6 and 8
    // on the other tabs.
    doubleClickRow(get<FlexGrid>(gridOfTab[tab]), 2);
    QCOMPARE(text(QString::fromLatin1(codeBoxOfTab[tab])), code);

    m_messages->answers = {core::vbNo};
    get<QPushButton>("cCommand2")->click();
    QCOMPARE(m_messages->last().text, question);
    QCOMPARE(m_messages->last().title, QStringLiteral("Delete"));
    // The confirmation uses the exclamation icon with default button 0, where the replace question
    // used 1.
    QCOMPARE(m_messages->last().icon(), int(core::vbExclamation));
    QCOMPARE(m_messages->last().defaultButton(), 0);
    QCOMPARE(testing_support::rowsText(cnn(), table), before);

    m_messages->clear();
    m_messages->answers = {core::vbYes};
    get<QPushButton>("cCommand2")->click();
    // With Yes there are two messages: the question, then the confirmation of the delete.
    QCOMPARE(m_messages->messages.size(), size_t(2));
    QCOMPARE(m_messages->last().text, QStringLiteral("Record Deleted"));
    QCOMPARE(m_messages->last().title, QStringLiteral("Delete"));
    QCOMPARE(m_messages->last().icon(), int(core::vbInformation));
    // The grid is refreshed at once and holds only the other record.
    QCOMPARE(gridColumn(tab, 0).size(), 1);
    QVERIFY(!gridColumn(tab, 0).contains(code));
    QCOMPARE(boxes(tab), boxesAfter);

    // Deleting it again says that no record has the code.
    m_messages->clear();
    setText(QString::fromLatin1(codeBoxOfTab[tab]), code);
    get<QPushButton>("cCommand2")->click();
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QVERIFY(m_messages->last().text.endsWith(QLatin1String(" with the given code does not exist.")));
}

// codes are the grid's first column after typing. Companies match from the start of the name, and
// "amaha" finds nothing; the other tabs match anywhere in the name. Company 20, O'Neil, is added
// by the case so a quote can be searched; % and _ match as plain characters.
void TestMastersWindow::searchAsTheUserTypes_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("companyByPrefix") << 0 << "ya" << QStringList{"12345"};
    QTest::newRow("companyNotByInnerText") << 0 << "amaha" << QStringList{};
    QTest::newRow("companyQuoteFindsAQuote") << 0 << "O'" << QStringList{"20"};
    QTest::newRow("supplierContains") << 1 << "trad" << QStringList{"4"};
    QTest::newRow("supplierPercentIsLiteral") << 1 << "%" << QStringList{};
    QTest::newRow("dealerContains") << 2 << "ol" << QStringList{"6"};
    QTest::newRow("godownContains") << 3 << "shed" << QStringList{"8"};
    QTest::newRow("godownUnderscoreIsLiteral") << 3 << "h_s" << QStringList{};
}

void TestMastersWindow::searchAsTheUserTypes()
{
    QFETCH(int, tab);
    QFETCH(QString, typed);
    QFETCH(QStringList, codes);
    cnn().execute(QStringLiteral("insert into Company (CMPID, CmpName) values (20, 'O''Neil')"));
    get<QTabWidget>("SST")->setCurrentIndex(tab);
    // keyClicks types one character at a time, so the grid filters after every keystroke as a user
    // sees it.
    QTest::keyClicks(get(searchOfTab[tab]), typed);
    QCOMPARE(gridColumn(tab, 0), codes);
    // Quotes and wildcard characters raise no message.
    QVERIFY(m_messages->messages.empty());
}

// picked is the code and every box after the double-click; focus is where the focus lands, the
// code box on the company tab and the name box on the others. The company with null columns fills
// empty boxes and shows its five-digit code whole.
void TestMastersWindow::pickFillsEveryBox_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("picked");
    QTest::addColumn<QString>("focus");
    QTest::newRow("company") << 0 << QStringList{"3", "Harlo", "HRL", "Main Road", "042"} << "cText1";
    QTest::newRow("companyCodeWhole") << 0 << QStringList{"12345", "Yarvex", "", "", ""} << "cText1";
    QTest::newRow("supplier") << 1 << QStringList{"4", "Star Traders", "Mall Rd", "0300"} << "Text8";
    QTest::newRow("dealerContactToo") << 2 << QStringList{"5", "Acme", "Ferozpur Rd", "0321"} << "Text15";
    QTest::newRow("godownRemarksToo") << 3 << QStringList{"7", "North Yard", "Lahore", "dry"} << "Text6";
}

void TestMastersWindow::pickFillsEveryBox()
{
    QFETCH(int, tab);
    QFETCH(QStringList, picked);
    QFETCH(QString, focus);
    get<QTabWidget>("SST")->setCurrentIndex(tab);
    // Leftover text in every box shows that the pick overwrites each box, including those the
    // record leaves empty.
    fill(tab, {"1", "left", "over", "from", "before"});
    FlexGrid *grid = get<FlexGrid>(gridOfTab[tab]);
    // The grid row is found by code, plus one for the header row.
    const int row = gridColumn(tab, 0).indexOf(picked.first()) + 1;
    doubleClickRow(grid, row);
    QCOMPARE(boxes(tab), picked);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    const char *const pictures[] = {"frmAdd-company", "frmAdd-supplier", "frmAdd-dealer", "frmAdd-godown"};
    // Saves a picture of the window under the tab's name.
    testing_support::keepScreen(m_window, pictures[tab]);
}

// On the supplier and godown tabs, leaving and re-entering keeps the boxes of a picked record as
// they are.
void TestMastersWindow::reenteringATabKeepsThePickedRecord()
{
    QTabWidget *tabs = get<QTabWidget>("SST");
    for (int tab : {1, 3}) {
        tabs->setCurrentIndex(tab);
        FlexGrid *grid = get<FlexGrid>(gridOfTab[tab]);
        doubleClickRow(grid, 1);
        const QStringList picked = boxes(tab);
        tabs->setCurrentIndex(0);
        tabs->setCurrentIndex(tab);
        QCOMPARE(boxes(tab), picked);

        // A new entry in progress gets the next free code when the tab is entered.
        fill(tab, {"1", "New one"});
        tabs->setCurrentIndex(2);
        // A record with code 30 appears while the tab is not shown, so entering it again must
        // propose 31.
        cnn().execute(tab == 1 ? QStringLiteral("insert into Supplier (SID, Name) values (30, 'X')")
                               : QStringLiteral("insert into Godown (GDID, GDName) values (30, 'X')"));
        tabs->setCurrentIndex(tab);
        QCOMPARE(boxes(tab).mid(0, 2), (QStringList{"31", "New one"}));
    }
    // Entering the supplier tab lists every supplier again, whatever the search box holds.
    setText(QStringLiteral("Text28"), QStringLiteral("Star"));
    QCOMPARE(gridColumn(1, 0), QStringList{"4"});
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(1);
    // Supplier 30, added above, is now listed with the seeded 4 and 9.
    QCOMPARE(gridColumn(1, 0), (QStringList{"4", "9", "30"}));
    QVERIFY(m_messages->messages.empty());
}

// Walks the godown tab by keyboard: each box filters or limits what is typed, and Enter moves to
// the next box and finally onto Add / Save.
void TestMastersWindow::keysAndEnterWalkToAddSave()
{
    QTabWidget *tabs = get<QTabWidget>("SST");
    tabs->setCurrentIndex(3);
    // Entering the godown tab puts the focus on its name box.
    QCOMPARE(QApplication::focusWidget(), get("Text6"));
    // The godown code takes digits only; the other boxes drop ' * / ; [ ].
    box("Text5")->clear();
    QTest::keyClicks(box("Text5"), QStringLiteral("1a2'"));
    QCOMPARE(box("Text5")->text(), QStringLiteral("12"));
    QTest::keyClicks(box("Text6"), QStringLiteral("Dry'; Port"));
    QCOMPARE(box("Text6")->text(), QStringLiteral("Dry Port"));
    QTest::keyClick(box("Text6"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), get("Text23"));
    QTest::keyClicks(box("Text23"), QStringLiteral("Sialkot City Centre"));
    // The place box takes ten characters at most, as does the remarks box below.
    QCOMPARE(box("Text23")->text(), QStringLiteral("Sialkot Ci"));
    QTest::keyClick(box("Text23"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), get("Text31"));
    QTest::keyClicks(get("Text31"), QStringLiteral("covered yard"));
    QCOMPARE(text(QStringLiteral("Text31")), QStringLiteral("covered ya"));
    QTest::keyClick(get("Text31"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), get("cCommand1"));
    // Enter on Add / Save presses it; the focus then waits on Clear.
    QTest::keyClick(get("cCommand1"), Qt::Key_Return);
    QCOMPARE(m_messages->last().text, QStringLiteral("Record Added"));
    // The godown is saved under the digits 12 that reached its code box.
    QCOMPARE(testing_support::rowsText(cnn(), QStringLiteral("select GDID, GDName, Place, Remarks from Godown where GDID=12")),
             QStringLiteral("12|Dry Port|Sialkot Ci|covered ya"));
    QCOMPARE(QApplication::focusWidget(), get("cCommand3"));
    // The supplier code takes digits only; the dealer code any character NoSqlChars lets through.
    box("Text7")->clear();
    QTest::keyClicks(box("Text7"), QStringLiteral("x4-"));
    QCOMPARE(box("Text7")->text(), QStringLiteral("4"));
    box("Text16")->clear();
    QTest::keyClicks(box("Text16"), QStringLiteral("x4-"));
    // The dealer code keeps the letter and the dash.
    QCOMPARE(box("Text16")->text(), QStringLiteral("x4-"));
    // The company short name box holds three characters at most.
    QCOMPARE(box("Text24")->maxLength(), 3);
}

// Clear acts on all four tabs at once, not only the one shown.
void TestMastersWindow::clearBlanksEveryTabAndSearch()
{
    QTabWidget *tabs = get<QTabWidget>("SST");
    setText(QStringLiteral("Text28"), QStringLiteral("Star"));
    setText(QStringLiteral("Text6"), QStringLiteral("typed"));
    tabs->setCurrentIndex(3);
    get<QPushButton>("cCommand3")->click();
    // Godown and dealer codes are proposed again (9 and 7), company and supplier codes are left
    // blank, the supplier search box is emptied and its grid lists every supplier again.
    QCOMPARE(box("Text5")->text(), QStringLiteral("9"));
    QCOMPARE(box("Text16")->text(), QStringLiteral("7"));
    QCOMPARE(box("cText1")->text(), QString());
    QCOMPARE(box("Text7")->text(), QString());
    QCOMPARE(box("Text6")->text(), QString());
    QCOMPARE(box("Text28")->text(), QString());
    QCOMPARE(gridColumn(1, 0), (QStringList{"4", "9"}));
    // The focus returns to the name box of the tab in view.
    QCOMPARE(QApplication::focusWidget(), get("Text6"));
    // The blank company code refuses a save until ">>" proposes one.
    tabs->setCurrentIndex(0);
    setText(QStringLiteral("cText2"), QStringLiteral("Sulvan"));
    get<QPushButton>("cCommand1")->click();
    QCOMPARE(m_messages->last().text, QStringLiteral("Company Code is invalid"));
    // cCommand5 is the ">>" button; it fills only the code and leaves the typed name.
    get<QPushButton>("cCommand5")->click();
    QCOMPARE(box("cText1")->text(), QStringLiteral("12346"));
    QCOMPARE(box("cText2")->text(), QStringLiteral("Sulvan"));
}

// layout names each tab's report; firstColumn is the Text1 texts of page 0 in print order:
// companies by name (Harlo 3 before Yarvex 12345), the other masters by code.
void TestMastersWindow::printPreviewsTheListLayout_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("firstColumn");
    QTest::newRow("companiesByName") << 0 << "rptCompany" << QStringList{"3", "12345"};
    QTest::newRow("suppliersBySerial") << 1 << "rptSupp" << QStringList{"4", "9"};
    QTest::newRow("dealers") << 2 << "rptDealer" << QStringList{"5", "6"};
    QTest::newRow("godownsBySerial") << 3 << "rptGodown" << QStringList{"7", "8"};
}

void TestMastersWindow::printPreviewsTheListLayout()
{
    QFETCH(int, tab);
    QFETCH(QString, layout);
    QFETCH(QStringList, firstColumn);
    get<QTabWidget>("SST")->setCurrentIndex(tab);
    // The search text plays no part: every row is printed.
    setText(QString::fromLatin1(searchOfTab[tab]), QStringLiteral("zzz"));
    // Command13 is the Print button.
    get<QPushButton>("Command13")->click();
    // Any message means printing failed; its text is shown with the failure.
    QVERIFY2(m_messages->messages.empty(), m_messages->messages.empty() ? "" : qPrintable(m_messages->last().text));
    reports::ReportPreview *preview = reports::findPreview(layout);
    QVERIFY(preview);
    // textsOf reads every Text1 field on the first page, one per printed row.
    QCOMPARE(preview->report()->textsOf(0, QStringLiteral("Text1")), firstColumn);
}

// A trigger makes every supplier insert fail with "disk full"; the window must show that text in a
// critical message and keep the table at its two seeded suppliers.
void TestMastersWindow::databaseErrorIsShownAndChangesNothing()
{
    cnn().execute(QStringLiteral("create trigger fail_supplier before insert on Supplier "
                                 "begin select raise(abort, 'disk full'); end"));
    get<QTabWidget>("SST")->setCurrentIndex(1);
    fill(1, {"10", "New", "Road", ""});
    get<QPushButton>("cCommand1")->click();
    // Dropped right after the click, before any assertion can end the case, so the retry and later
    // cases insert normally.
    cnn().execute(QStringLiteral("drop trigger fail_supplier"));
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->last().icon(), int(core::vbCritical));
    QVERIFY2(m_messages->last().text.contains(QLatin1String("disk full")), qPrintable(m_messages->last().text));
    QCOMPARE(testing_support::rowsText(cnn(), QStringLiteral("select count(*) from Supplier")), QStringLiteral("2"));
    // The window goes on: the same save now succeeds.
    get<QPushButton>("cCommand1")->click();
    QCOMPARE(m_messages->last().text, QStringLiteral("Record Added"));
}

void TestMastersWindow::rightsGreyAddSaveDeleteAndPrint()
{
    // With every right granted, missingRightsControls must come back empty for the window.
    QVERIFY(core::ui::missingRightsControls(m_window).isEmpty());
    closeWindows();
    // Only GenEdt and GenRpt are granted; the window is reopened so it is built under these
    // rights.
    m_f->setRights({core::GenEdt, core::GenRpt});
    openWindow();
    // Without a delete right Delete is greyed, while Add / Save, Print, Clear and Bx stay enabled.
    QVERIFY(!get("cCommand2")->isEnabled());
    QVERIFY(get("cCommand1")->isEnabled());
    QVERIFY(get("Command13")->isEnabled());
    QVERIFY(get("cCommand3")->isEnabled());
    QVERIFY(get("Bx")->isEnabled());
}

// entry is the menu action's object name; tab and focus are where the window must open.
void TestMastersWindow::menuOpensTheRightTab_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("focus");
    QTest::newRow("Supplier") << "mnuAddSupp" << 1 << "Text8";
    QTest::newRow("Godown") << "mnuGodown" << 3 << "Text6";
}

void TestMastersWindow::menuOpensTheRightTab()
{
    QFETCH(QString, entry);
    QFETCH(int, tab);
    QFETCH(QString, focus);
    // The fixture's windows are closed first, so frmAdd is opened only through the menu.
    closeWindows();
    core::ui::frmMD frame;
    QVERIFY(frame.start());
    auto *login = qobject_cast<core::ui::frmLogin *>(core::ui::WindowRegistry::instance().loaded(QStringLiteral("frmLogin")));
    // Login reads the text put into the login window's Text3 box.
    login->findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("8264"));
    login->Login();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QAction *action = frame.findChild<QAction *>(entry);
    // The action must exist and be enabled after login.
    QVERIFY(action && action->isEnabled());
    action->trigger();
    // The registry returns the frmAdd that the menu action loaded.
    QWidget *window = core::ui::WindowRegistry::instance().loaded(QStringLiteral("frmAdd"));
    QVERIFY(window);
    QCOMPARE(window->findChild<QTabWidget *>(QStringLiteral("SST"))->currentIndex(), tab);
    // The highest code plus one: suppliers 4 and 9, godowns 7 and 8.
    QCOMPARE(window->findChild<QLineEdit *>(QLatin1String(codeBoxOfTab[tab]))->text(),
             tab == 1 ? QStringLiteral("10") : QStringLiteral("9"));
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    closeWindows();
}

// At the size the window opens with, each list shows every column whole: a
// wide address column gives up the room its texts do not need, so the
// contact beside it is not cut.
void TestMastersWindow::listsShowEveryColumnWhole()
{
    // A contact longer than the seeded ones.
    cnn().execute(QStringLiteral("update Dealer set Contact='061-7654321' where DID=5"));
    // Suppliers and dealers as long, and as many (a scroll bar beside the
    // list), as the reference data's (bench/seed), with their balances.
    for (int i = 10; i < 50; ++i) {
        // Forty suppliers and forty dealers, codes 10 to 49, with long names, addresses and
        // balances.
        cnn().execute(QStringLiteral("insert into Supplier (SID, Name, Address, Contact, Balance) values (?, ?, ?, ?, ?)"),
                      {i, QStringLiteral("Kestrel Auto Distributors %1").arg(i),
                       QStringLiteral("House 848, Street 13, Sheikhupura"), QStringLiteral("0326-9333541"), 559300.0});
        cnn().execute(QStringLiteral("insert into Dealer (DID, Name, Address, Contact, Balance) values (?, ?, ?, ?, ?)"),
                      {i, QStringLiteral("Fatima Siddiqui Autos"), QStringLiteral("House 755, Street 28, Sheikhupura"),
                       QStringLiteral("0302-3594978"), 50400.0});
    }
    // Reopened so the grids are laid out from the enlarged data.
    closeWindows();
    openWindow();
    for (int tab = 0; tab < 4; ++tab) {
        get<QTabWidget>("SST")->setCurrentIndex(tab);
        const FlexGrid *grid = get<FlexGrid>(gridOfTab[tab]);
        int shown = 0;
        // Hidden columns take no room and are skipped; every visible cell's text must be narrower
        // than its column, and the visible widths together must fit the viewport.
        for (int c = 0; c < grid->cols(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            shown += grid->columnWidth(c);
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                const QString cellText = grid->model()->index(r, c).data().toString();
                QVERIFY2(
                    grid->fontMetrics().horizontalAdvance(cellText) < grid->columnWidth(c),
                    qPrintable(
                        QStringLiteral("%1 column %2: %3").arg(QLatin1String(gridOfTab[tab])).arg(c).arg(cellText)));
            }
        }
        QVERIFY2(shown <= grid->viewport()->width(), gridOfTab[tab]);
        // The last column (the balance of suppliers and dealers) ends inside the view.
        const int last = grid->cols() - 1;
        QVERIFY2(grid->columnViewportPosition(last) + grid->columnWidth(last) <= grid->viewport()->width(),
                 gridOfTab[tab]);
    }
}

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TestMastersWindow)
#include "test_masters_window.moc"
