// The lease window as a user drives it: codes with Enter, the unit picked
// from the stock grid, proposals as amounts change, save, reload, papers.

#include "Screens.h"
#include "WindowFixture.h"

#include "core/Conventions.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"
#include "core/Session.h"
#include "core/ui/WorkingWindow.h"
#include "core/ui/kit/DateBox.h"
#include "masterdata/Photos.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using testing_support::keepScreen;

namespace {

// Draws a 120x140 image in the given colour with a white head-and-shoulders shape and returns it
// as PNG bytes. Each owner gets a different colour, so the three stored photos differ.
QByteArray photo(const QColor &colour)
{
    QImage image(120, 140, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    painter.drawEllipse(30, 20, 60, 70);
    painter.drawRoundedRect(20, 95, 80, 45, 20, 20);
    painter.end();
    QByteArray bytes;
    // The QBuffer writes straight into bytes, which is returned once image.save has filled it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Seeds two companies, two products, one godown, three stock units, one customer and two
// guarantors with photos, then opens frmLease. Unit 102 has Qty 0, so only units 100 and 101 count
// as in stock.
struct LeaseWindow
{
    testing_support::WindowFixture f;

    explicit LeaseWindow(bool canEdit = true)
    {
        core::db::Connection &cnn = f.cnn();
        cnn.execute(QStringLiteral("PRAGMA synchronous=OFF"));
        // Read-only mode grants only LeaseDlt and LeaseRpt, leaving out the edit right. papersTab
        // relies on this to check that the Papers save stays disabled.
        if (!canEdit)
            f.setRights({core::LeaseDlt, core::LeaseRpt});
        cnn.execute(QStringLiteral("insert into Company (CMPID, CmpName) values (1, 'Harlo'), (2, 'Yarvex')"));
        cnn.execute(QStringLiteral("insert into Product (PID, PName, CMPID, CC, mcolor) values "
                                   "(10, 'CJ 70', 1, '70 CC', 'Red'), (11, 'YTX 125', 2, '125 CC', 'Black')"));
        cnn.execute(QStringLiteral("insert into Godown (GDID, GDName) values (3, 'Main Store')"));
        // Unit 101 sells for 105, the small total that amountProposalsFollowTheBoxes types by
        // hand.
        cnn.execute(QStringLiteral(
            "insert into Purchase (PDID, PID, PName, Qty, Sale, GDID, ModelNo, ChassisNo, engineNo) values "
            "(100, 10, 'CJ 70', 1, 64000, 3, '2021', 'CH100', 'EN100'), "
            "(101, 11, 'YTX 125', 1, 105, 3, '2022', 'CH101', 'EN101'), "
            "(102, 10, 'CJ 70', 0, 64000, 3, '2021', 'CH102', 'EN102')"));
        cnn.execute(QStringLiteral("insert into Customer (CID, Name, FName, Contact, Address) "
                                   "values (1, 'Asad Ali', 'Ali Raza', '0300-1234567', 'House 4, Main Road')"));
        cnn.execute(QStringLiteral("insert into Guarantor (GID, Name, FName, Contact, Address) values "
                                   "(1, 'Bilal Khan', 'Khan Sahib', '0311-7654321', 'Canal Road'), "
                                   "(2, 'Tariq Mehmood', 'Mehmood Ali', '0322-1112223', 'Mall Road')"));
        masterdata::storePhoto(cnn, masterdata::PhotoOwner::Customer, 1, photo(QColor(70, 110, 160)));
        masterdata::storePhoto(cnn, masterdata::PhotoOwner::Guarantor, 1, photo(QColor(90, 140, 90)));
        masterdata::storePhoto(cnn, masterdata::PhotoOwner::Guarantor, 2, photo(QColor(160, 100, 60)));
        f.open(QStringLiteral("frmLease"));
    }

    QWidget *window() const { return f.window(); }
    template <typename T = QLineEdit> T *get(const char *name) const { return f.find<T>(QLatin1String(name)); }
    QString text(const char *name) const { return get(name)->text(); }
    // Types the keys into the named box and then presses Enter, unless enter is false. Codes and
    // the Lease ID load only on Enter, as typedCodesWithoutEnterAreRefused shows.
    void type(const char *name, const QString &keys, bool enter = true)
    {
        f.type(QLatin1String(name), keys);
        if (enter)
            f.enter(QLatin1String(name));
    }
    core::FlexGrid *grid() const { return get<core::FlexGrid>("MSP"); }
    // Double-clicks the stock grid's row of unit `pdid`.
    void pick(const QString &pdid)
    {
        for (int row = 1; row < grid()->rows(); ++row)
            if (grid()->textMatrix(row, 9) == pdid) {
                Q_EMIT grid()->cellDoubleClicked(row, 2);
                return;
            }
        QFAIL("unit not listed");
    }
    void click(const char *name) { f.click(QLatin1String(name)); }
    const core::MessageRequest &lastMessage() const { return f.messages.last(); }
    // Types the description without Enter, loads customer 1, guarantor 1 and second guarantor 2
    // with Enter, opens the stock tab (index 2) and picks unit 100. Most tests start from this
    // filled form.
    void fillNewLease()
    {
        type("Text12", QStringLiteral("Asad CJ 70"), false);
        type("Text1", QStringLiteral("1"));
        type("Text6", QStringLiteral("1"));
        type("Text31", QStringLiteral("2"));
        get<QTabWidget>("SST")->setCurrentIndex(2);
        pick(QStringLiteral("100"));
    }
    // Runs a single-value query on the fixture's connection and returns the result as text.
    QString scalar(const QString &sql) { return core::textOf(f.cnn().scalar(sql)); }
    int tab() const { return get<QTabWidget>("SST")->currentIndex(); }
};

bool showsPicture(const QLabel *label)
{
    return !label->pixmap().isNull();
}

} // namespace

class TestLeaseWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensForNewLease();
    void newLeaseTypedAndSaved();
    void numberTakenMeanwhileIsNamed();
    void tooLargeTotalKeepsItsDigits();
    void amountProposalsFollowTheBoxes();
    void keysOfAmountBoxesAndSchedule();
    void stockSearchAsTheUserTypes();
    void refusalBringsTabAndFocus();
    void refusedAmountIsSelectedForTyping();
    void typedCodesWithoutEnterAreRefused();
    void reloadForEditing();
    void reloadOfUnknownNumberClears();
    void papersTabReportsAnUnreadableLease();
    void papersTab();
    void papersShowWhatIsStored_data();
    void papersShowWhatIsStored();
};

// A fresh window proposes Lease ID 1 and a 9-month schedule. The book delivery date is 90 days
// after today, and the start date is the first day of next month.
void TestLeaseWindow::opensForNewLease()
{
    LeaseWindow w;
    QCOMPARE(w.window()->windowTitle(), QStringLiteral(" Lease Management"));
    QCOMPARE(w.text("Text11"), QStringLiteral("1"));
    QCOMPARE(w.get<QComboBox>("Combo1")->currentText(), QStringLiteral("9 Months"));
    const QDate today = QDate::currentDate();
    QCOMPARE(w.get<core::ui::kit::DateBox>("DTL")->date(), today);
    QCOMPARE(w.get<core::ui::kit::DateBox>("DTB")->date(), today.addDays(90));
    QCOMPARE(w.get<core::ui::kit::DateBox>("DTS")->date(), QDate(today.year(), today.month(), 1).addMonths(1));
    QVERIFY(w.get<QRadioButton>("Option1_0")->isChecked());
    // Unit 102 has Qty 0 and is not listed.
    QCOMPARE(w.grid()->rows(), 3); // header and the two units in stock
    QVERIFY(core::ui::missingRightsControls(w.window()).isEmpty());
    // The lease date moves the book delivery date.
    w.get<core::ui::kit::DateBox>("DTL")->setDate(QDate(2021, 3, 5));
    // 5 March + 90 days: 26 days to the end of March, then 30 in April and 31 in May make 87, so
    // the date is 3 June.
    QCOMPARE(w.get<core::ui::kit::DateBox>("DTB")->date(), QDate(2021, 6, 3));
}

// Picking unit 100 fills the sale price 64000 as the total. It proposes 30% (19200) as the down
// payment, leaves 44800 as the balance and gives 44800 / 9 = 4977.8, shown as 4978.
void TestLeaseWindow::newLeaseTypedAndSaved()
{
    LeaseWindow w;
    w.fillNewLease();
    QCOMPARE(w.text("Text2"), QStringLiteral("Asad Ali"));
    QCOMPARE(w.get<QPlainTextEdit>("Text5")->toPlainText(), QStringLiteral("House 4, Main Road"));
    QCOMPARE(w.text("Text32"), QStringLiteral("Tariq Mehmood"));
    QVERIFY(showsPicture(w.get<QLabel>("cstImg")));
    QVERIFY(showsPicture(w.get<QLabel>("grtImg")));
    QVERIFY(showsPicture(w.get<QLabel>("grtImg2")));
    QCOMPARE(w.text("Text14"), QStringLiteral("CJ 70"));
    QCOMPARE(w.text("Text15"), QStringLiteral("Harlo"));
    QCOMPARE(w.text("Text18"), QStringLiteral("CH100"));
    QCOMPARE(w.text("Text21"), QStringLiteral("Main Store"));
    // Text29 shows the godown code 3, and Text21 shows its name.
    QCOMPARE(w.text("Text29"), QStringLiteral("3"));
    QCOMPARE(w.text("Text22"), QStringLiteral("64000"));
    QCOMPARE(w.text("Text23"), QStringLiteral("19200"));
    QCOMPARE(w.text("Text24"), QStringLiteral("44800"));
    QCOMPARE(w.text("Text25"), QStringLiteral("4978"));
    keepScreen(w.window(), "frmLease-unit");
    w.get<QTabWidget>("SST")->setCurrentIndex(1);
    keepScreen(w.window(), "frmLease-parties");

    w.click("Command1");
    QCOMPARE(w.lastMessage().text, QStringLiteral("Lease saved successfully."));
    QCOMPARE(w.lastMessage().title, QStringLiteral("Save"));
    // Balance and Installment come back as "44800.0" and "4978.0" because the stored values are
    // real numbers.
    QCOMPARE(w.scalar(QStringLiteral("select LName || '|' || CID || '|' || GID || '|' || GID2 || '|' || PDID || '|' "
                                     "|| Balance || '|' || Installment from Lease where LID=1")),
             QStringLiteral("Asad CJ 70|1|1|2|100|44800.0|4978.0"));
    // One Installment row is written for each month of the 9-month schedule.
    QCOMPARE(w.scalar(QStringLiteral("select count(*) from Installment where LID=1")), QStringLiteral("9"));
    // Saving takes the leased unit out of stock, so its Qty becomes 0.
    QCOMPARE(w.scalar(QStringLiteral("select Qty from Purchase where PDID=100")), QStringLiteral("0"));
    // The window keeps the lease; a second save rewrites it.
    w.type("Text12", QStringLiteral("Asad CJ 70 red"), false);
    w.click("Command1");
    QCOMPARE(w.scalar(QStringLiteral("select count(*) || ' ' || max(LName) from Lease")),
             QStringLiteral("1 Asad CJ 70 red"));
    // Clear starts the next lease; the leased unit is no longer listed.
    w.click("Command2");
    QCOMPARE(w.text("Text11"), QStringLiteral("2"));
    QCOMPARE(w.grid()->rows(), 2);
}

// Another user saved lease 1 while this window proposed it: the lease is
// stored as 2, the box shows 2 and the message says so; saving it again says
// no more than the usual.
void TestLeaseWindow::numberTakenMeanwhileIsNamed()
{
    LeaseWindow w;
    w.fillNewLease();
    QCOMPARE(w.text("Text11"), QStringLiteral("1"));
    // The row inserted behind the window takes LID 1 and unit 101, so the window's save has to
    // move to the next free number.
    w.f.cnn().execute(QStringLiteral("insert into Lease (LID, LName, CID, GID, GID2, PDID, PID, Act) "
                                     "values (1, 'Other desk', 1, 2, 0, 101, 11, 1)"));
    w.click("Command1");
    w.f.expectMessage(QStringLiteral("Lease saved successfully under Lease ID 2 (1 was taken by another user)."),
                      core::vbInformation, QStringLiteral("Save"));
    QCOMPARE(w.text("Text11"), QStringLiteral("2"));
    QCOMPARE(w.scalar(QStringLiteral("select group_concat(unit) from (select LID || ':' || PDID as unit from Lease "
                                     "order by LID)")),
             QStringLiteral("1:101,2:100"));
    // After the move the window holds lease 2, so a second save rewrites it with the plain
    // message.
    w.click("Command1");
    w.f.expectMessage(QStringLiteral("Lease saved successfully."), core::vbInformation, QStringLiteral("Save"));
}

// Thirteen digits typed into the total are all kept, and the amount limit
// refuses them: nothing is saved.
void TestLeaseWindow::tooLargeTotalKeepsItsDigits()
{
    // 10^12 gives a down payment of 300000000000 and a balance of 700000000000. 700000000000 / 9 =
    // 77777777777.8, proposed as 77777777778.
    LeaseWindow w;
    w.fillNewLease();
    w.get<QTabWidget>("SST")->setCurrentIndex(3);
    w.type("Text22", QStringLiteral("1000000000000"), false);
    QCOMPARE(w.text("Text22"), QStringLiteral("1000000000000"));
    QCOMPARE(w.text("Text23"), QStringLiteral("300000000000"));
    QCOMPARE(w.text("Text25"), QStringLiteral("77777777778"));
    w.get<QTabWidget>("SST")->setCurrentIndex(0);
    w.f.messages.clear();
    w.click("Command1");
    // Exactly one message is shown: the limit stops the save before any other check reports.
    QCOMPARE(w.f.messages.messages.size(), size_t(1));
    w.f.expectMessage(QStringLiteral("Total Amount must not be more than 999,999,999,999.99."), core::vbCritical,
                      QStringLiteral("Total Amount"));
    // The refusal switches back to the amounts tab (3) and focuses the total, even though Save was
    // pressed from tab 0.
    QCOMPARE(w.tab(), 3);
    QCOMPARE(QApplication::focusWidget(), w.get("Text22"));
    QCOMPARE(w.scalar(QStringLiteral("select count(*) from Lease")), QStringLiteral("0"));
    // Nothing was saved, so unit 100 keeps its Qty of 1.
    QCOMPARE(w.scalar(QStringLiteral("select Qty from Purchase where PDID=100")), QStringLiteral("1"));
}

void TestLeaseWindow::amountProposalsFollowTheBoxes()
{
    LeaseWindow w;
    w.type("Text22", QStringLiteral("105"));
    QCOMPARE(w.text("Text23"), QStringLiteral("32"));
    QCOMPARE(w.text("Text24"), QStringLiteral("73"));
    QCOMPARE(w.text("Text25"), QStringLiteral("8")); // the installment follows the balance
    w.type("Text22", QStringLiteral("115"));
    QCOMPARE(w.text("Text23"), QStringLiteral("34"));
    QCOMPARE(w.text("Text24"), QStringLiteral("81"));
    QCOMPARE(w.text("Text25"), QStringLiteral("9"));
    // A typed installment stays until the balance changes again.
    w.type("Text25", QStringLiteral("7"));
    QCOMPARE(w.text("Text25"), QStringLiteral("7"));
    // With a down payment of 0 the balance is 115, and 115 / 9 = 12.8 replaces the typed 7 with
    // 13.
    w.type("Text23", QStringLiteral("0"));
    QCOMPARE(w.text("Text24"), QStringLiteral("115"));
    QCOMPARE(w.text("Text25"), QStringLiteral("13"));
    // 115 / 24 = 4.8, proposed as 5.
    w.get<QComboBox>("Combo1")->setCurrentIndex(5); // 2 Years: 115 / 24
    QCOMPARE(w.text("Text25"), QStringLiteral("5"));
    // A balance of 45 over 18 months proposes 2 (2.5 to the even neighbour).
    w.type("Text22", QStringLiteral("45"));
    w.type("Text23", QStringLiteral("0"));
    // Index 4 is the 18-month schedule, and 45 / 18 = 2.5 goes to the even neighbour, 2.
    w.get<QComboBox>("Combo1")->setCurrentIndex(4);
    QCOMPARE(w.text("Text25"), QStringLiteral("2"));
}

// The total box keeps only "6400" of the typed keys and drops the letter, the point and the minus.
// Enter there moves the focus to the down payment.
void TestLeaseWindow::keysOfAmountBoxesAndSchedule()
{
    LeaseWindow w;
    w.get<QTabWidget>("SST")->setCurrentIndex(3);
    w.type("Text22", QStringLiteral("6a4.0-0"), false);
    QCOMPARE(w.text("Text22"), QStringLiteral("6400"));
    QTest::keyClick(w.get("Text22"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.get("Text23"));
    QComboBox *schedule = w.get<QComboBox>("Combo1");
    schedule->setFocus();
    // Typing "2 1" into the schedule does not change the choice from "9 Months". Enter then moves
    // the focus to the start date.
    QTest::keyClicks(schedule, QStringLiteral("2 1"));
    QCOMPARE(schedule->currentText(), QStringLiteral("9 Months"));
    QTest::keyClick(schedule, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.get<core::ui::kit::DateBox>("DTS"));
}

// The search box filters the stock grid as each key is typed, by the chosen option.
void TestLeaseWindow::stockSearchAsTheUserTypes()
{
    LeaseWindow w;
    w.get<QTabWidget>("SST")->setCurrentIndex(2);
    w.get<QRadioButton>("Option1_2")->click(); // Name
    w.type("Text27", QStringLiteral("YT"), false);
    QCOMPARE(w.grid()->rows(), 2);
    QCOMPARE(w.grid()->textMatrix(1, 9), QStringLiteral("101"));
    // A name with a quote matches nothing and raises no message, so the quote does not break the
    // search.
    w.type("Text27", QStringLiteral("YB'"), false);
    QCOMPARE(w.grid()->rows(), 1);
    QVERIFY(w.f.messages.messages.empty());
    w.get<QRadioButton>("Option1_5")->click(); // Godown, typed 3x reads 3
    // The godown search reads "3x" as 3, which lists both units in godown 3.
    w.type("Text27", QStringLiteral("3x"), false);
    QCOMPARE(w.grid()->rows(), 3);
    // Returning to "All" lists the two units in stock again, still without unit 102.
    w.get<QRadioButton>("Option1_0")->click(); // All available: never the unit out of stock
    QCOMPARE(w.grid()->rows(), 3);
    // The options stand in the order All, Company, Name, Chassis, Engine, Model, Godown.
    QVERIFY(w.get<QRadioButton>("Option1_6")->x() < w.get<QRadioButton>("Option1_4")->x());
    QVERIFY(w.get<QRadioButton>("Option1_3")->x() < w.get<QRadioButton>("Option1_6")->x());
}

// A blank guarantor code is refused on the parties tab (1), with the focus in its box, even though
// Save was pressed from tab 3. No Lease row is written.
void TestLeaseWindow::refusalBringsTabAndFocus()
{
    LeaseWindow w;
    w.fillNewLease();
    w.get("Text6")->clear();
    w.get<QTabWidget>("SST")->setCurrentIndex(3);
    w.click("Command1");
    QCOMPARE(w.lastMessage().text, QStringLiteral("Guarantor ID must not be blank"));
    QCOMPARE(w.lastMessage().title, QStringLiteral("Guarantor ID"));
    QCOMPARE(w.lastMessage().icon(), int(core::vbCritical));
    QCOMPARE(w.tab(), 1);
    QCOMPARE(QApplication::focusWidget(), w.get("Text6"));
    QCOMPARE(w.scalar(QStringLiteral("select count(*) from Lease")), QStringLiteral("0"));

    // An empty down payment is saved as 0 and shows 0.
    w.type("Text6", QStringLiteral("1"));
    // The fill proposed 19200 here. Typing nothing focuses the box, and clear() then leaves it
    // truly empty.
    w.type("Text23", QString(), false);
    w.get("Text23")->clear();
    w.type("Text25", QStringLiteral("7000"));
    w.click("Command1");
    QCOMPARE(w.lastMessage().text, QStringLiteral("Lease saved successfully."));
    QCOMPARE(w.text("Text23"), QStringLiteral("0"));
    // The empty down payment is stored as 0, so the balance is the full total of 64000.
    QCOMPARE(w.scalar(QStringLiteral("select DPayment || ' ' || Balance from Lease")), QStringLiteral("0.0 64000.0"));
}

// A down payment above the total is refused with the focus in its box and
// the amount selected, as Tab leaves it: the amount typed next replaces it.
// A click afterwards places the cursor as in any box.
void TestLeaseWindow::refusedAmountIsSelectedForTyping()
{
    LeaseWindow w;
    w.fillNewLease();
    w.get<QTabWidget>("SST")->setCurrentIndex(3);
    w.type("Text23", QStringLiteral("200000"), false);
    w.click("Command1");
    QCOMPARE(w.lastMessage().text, QStringLiteral("Down Payment value must not be greater than total cost."));
    QCOMPARE(QApplication::focusWidget(), w.get("Text23"));
    QCOMPARE(w.get("Text23")->selectedText(), QStringLiteral("200000"));
    // The typed keys replace the selected amount rather than adding to it.
    QTest::keyClicks(w.get("Text23"), QStringLiteral("31230"));
    QCOMPARE(w.text("Text23"), QStringLiteral("31230"));

    // Refused again while the box keeps the focus (Save pressed from where
    // the focus does not move): selected again.
    w.type("Text23", QStringLiteral("200000"), false);
    // Clearing the selection first means any selection seen after the save can only come from the
    // refusal.
    w.get("Text23")->deselect();
    w.f.messages.clear();
    w.get<QPushButton>("Command1")->click();
    QCOMPARE(w.lastMessage().text, QStringLiteral("Down Payment value must not be greater than total cost."));
    QCOMPARE(QApplication::focusWidget(), w.get("Text23"));
    QCOMPARE(w.get("Text23")->selectedText(), QStringLiteral("200000"));
    // A click near the left edge must place the cursor. processEvents lets any queued reselection
    // run before the check.
    QTest::mouseClick(w.get("Text23"), Qt::LeftButton, {}, QPoint(2, w.get("Text23")->height() / 2));
    QCoreApplication::processEvents();
    QVERIFY(!w.get("Text23")->hasSelectedText());
}

void TestLeaseWindow::typedCodesWithoutEnterAreRefused()
{
    LeaseWindow w;
    w.fillNewLease();
    // "12" is typed without Enter, so no customer is loaded. The save checks the typed code itself
    // and names it as missing.
    w.type("Text1", QStringLiteral("12"), false);
    w.click("Command1");
    QCOMPARE(w.lastMessage().text, QStringLiteral("Customer with the code : 12 does not exist."));
    w.type("Text1", QStringLiteral("1"));
    // A Lease ID typed without Enter is not loaded. The save refuses, points to Enter or Clear,
    // focuses the box and writes nothing.
    w.type("Text11", QStringLiteral("5"), false);
    w.click("Command1");
    QCOMPARE(w.lastMessage().text, QStringLiteral("The Lease ID 5 has not been loaded. Press Enter in Lease ID to "
                                                    "load it, or Clear to start a new lease."));
    QCOMPARE(QApplication::focusWidget(), w.get("Text11"));
    QCOMPARE(w.scalar(QStringLiteral("select count(*) from Lease")), QStringLiteral("0"));
}

void TestLeaseWindow::reloadForEditing()
{
    LeaseWindow w;
    w.fillNewLease();
    w.click("Command1");
    w.click("Command2");
    // Enter on a stored Lease ID loads it into edit mode on the parties tab. The unit stays shown
    // even though it is out of stock.
    w.type("Text11", QStringLiteral("1"));
    QCOMPARE(w.text("Text12"), QStringLiteral("Asad CJ 70"));
    QCOMPARE(w.text("Text2"), QStringLiteral("Asad Ali"));
    QCOMPARE(w.text("Text7"), QStringLiteral("Bilal Khan"));
    QCOMPARE(w.text("Text32"), QStringLiteral("Tariq Mehmood"));
    QCOMPARE(w.text("Text14"), QStringLiteral("CJ 70")); // the unit is out of stock, still shown
    QCOMPARE(w.text("Text22"), QStringLiteral("64000"));
    QCOMPARE(w.text("Text25"), QStringLiteral("4978"));
    QCOMPARE(w.get<QComboBox>("Combo1")->currentText(), QStringLiteral("9 Months"));
    QVERIFY(!w.get<QCheckBox>("Check1")->isChecked());
    QCOMPARE(w.get<QPlainTextEdit>("Text30")->toPlainText(), QString());
    QCOMPARE(w.tab(), 1);
    // In edit mode the stock search is read-only and the grid and start date are disabled, so the
    // unit and schedule cannot change.
    QVERIFY(w.get("Text27")->isReadOnly());
    QVERIFY(!w.grid()->isEnabled());
    QVERIFY(!w.get<core::ui::kit::DateBox>("DTS")->isEnabled());

    // Edit: a new installment saves on the loaded lease; the lease date is kept.
    w.get<core::ui::kit::DateBox>("DTL")->setDate(QDate::currentDate().addDays(-3));
    w.type("Text25", QStringLiteral("5000"));
    w.click("Command1");
    QCOMPARE(w.lastMessage().text, QStringLiteral("Lease saved successfully."));
    // The comparison yields 1 only if Ldate is still today, so moving the lease date back 3 days
    // was not saved.
    QCOMPARE(w.scalar(QStringLiteral("select Installment || ' ' || (Ldate = date('now', 'localtime')) from Lease")),
             QStringLiteral("5000.0 1"));

    // The unit's row is gone: the reload leaves the unit boxes empty.
    w.f.cnn().execute(QStringLiteral("delete from Purchase where PDID=100"));
    w.type("Text11", QStringLiteral("1"));
    // The lease keeps PDID 100, but with the Purchase row gone the reload finds no unit details to
    // show.
    QCOMPARE(w.text("Text13"), QStringLiteral("100"));
    QCOMPARE(w.text("Text14"), QString());
    QCOMPARE(w.text("Text21"), QString());
    // Clear leaves edit mode and re-enables the stock search and grid.
    w.click("Command2");
    QVERIFY(!w.get("Text27")->isReadOnly());
    QVERIFY(w.grid()->isEnabled());
}

void TestLeaseWindow::reloadOfUnknownNumberClears()
{
    LeaseWindow w;
    w.type("Text12", QStringLiteral("draft"), false);
    // The typed description is not thrown away without a question.
    w.f.messages.answers = {core::vbYes};
    w.type("Text11", QStringLiteral("9999"));
    // The question offers Yes and No with No as the default. After Yes the window clears and
    // proposes Lease ID 1 again.
    w.f.expectMessage(QStringLiteral("What you typed is not saved. Clear it?"),
                      core::vbYesNo | core::vbQuestion | core::vbDefaultButton2, QStringLiteral("Not Saved"));
    QCOMPARE(w.text("Text11"), QStringLiteral("1"));
    QCOMPARE(w.text("Text12"), QString());
}

// Whether the lease is stored decides the Papers tab's save: a lease table
// that cannot be read is reported, not taken for "no lease".
void TestLeaseWindow::papersTabReportsAnUnreadableLease()
{
    LeaseWindow w;
    // With the table renamed, reading the lease fails. Opening the Papers tab must show the SQLite
    // error as a critical message.
    w.f.cnn().execute(QStringLiteral("alter table Lease rename to LeaseOld"));
    w.f.messages.clear();
    w.get<QTabWidget>("SST")->setCurrentIndex(4);
    w.f.expectMessage(QStringLiteral("no such table: Lease"), core::vbCritical, QStringLiteral("Error"));
}

void TestLeaseWindow::papersTab()
{
  {
    // The inner block closes this window before the read-only one opens.
    LeaseWindow w;
    QTabWidget *tabs = w.get<QTabWidget>("SST");
    tabs->setCurrentIndex(4);
    // Command6 stays disabled until a lease is stored.
    QVERIFY(!w.get<QPushButton>("Command6")->isEnabled()); // no stored lease yet
    tabs->setCurrentIndex(0);
    w.fillNewLease();
    w.click("Command1");
    tabs->setCurrentIndex(4);
    QVERIFY(w.get<QPushButton>("Command6")->isEnabled());
    w.get<QCheckBox>("Check1")->setChecked(true);
    w.type("Text28", QStringLiteral("Bilal"), false);
    w.click("Command6");
    QCOMPARE(w.lastMessage().text, QStringLiteral("Paper delivery saved."));
    QCOMPARE(w.lastMessage().title, QStringLiteral("Paper"));
    // After the save the remarks box shows "....", and the same text is stored in Remarks.
    QCOMPARE(w.get<QPlainTextEdit>("Text30")->toPlainText(), QStringLiteral("...."));
    QCOMPARE(w.scalar(QStringLiteral("select PaperDel || ' ' || Deliveredby || ' ' || Remarks from Lease")),
             QStringLiteral("1 Bilal ...."));
    // Lease 8 is typed without Enter, and the Papers save reports that it is not found.
    w.type("Text11", QStringLiteral("8"), false);
    w.click("Command6");
    QCOMPARE(w.lastMessage().text, QStringLiteral("Lease 8 not found."));
  }
    // Without the edit right the Papers tab never enables its save.
    LeaseWindow readOnly(false);
    // A stored lease row exists, but without the edit right Command6 still stays disabled.
    readOnly.f.cnn().execute(QStringLiteral("insert into Lease (LID) values (1)"));
    readOnly.get<QTabWidget>("SST")->setCurrentIndex(4);
    QVERIFY(!readOnly.get<QPushButton>("Command6")->isEnabled());
}


// After papers marked delivered are unticked and saved, by the Papers tab's
// save or by the lease's own save in edit mode, the boxes show the row as
// stored, and as a reload shows it: no name, no remarks, the date kept.
void TestLeaseWindow::papersShowWhatIsStored_data()
{
    // Each row names the button that saves the unticked papers.
    QTest::addColumn<QString>("save");
    QTest::newRow("paper delivery save") << QStringLiteral("Command6");
    QTest::newRow("lease save in edit mode") << QStringLiteral("Command1");
}

void TestLeaseWindow::papersShowWhatIsStored()
{
    QFETCH(QString, save);
    LeaseWindow w;
    w.fillNewLease();
    w.click("Command1");
    w.type("Text11", QStringLiteral("1")); // reloaded: edit mode
    w.get<QTabWidget>("SST")->setCurrentIndex(4);
    auto *check = w.get<QCheckBox>("Check1");
    auto *date = w.get<core::ui::kit::DateBox>("DTP");
    auto *remarks = w.get<QPlainTextEdit>("Text30");
    // Clicks 8 pixels from the left edge, at mid-height, to toggle the checkbox as a user would.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    QVERIFY(check->isChecked());
    w.type("Text28", QStringLiteral("Tariq"), false);
    date->setValue(QDate(2021, 3, 5));
    w.click("Command6");
    QCOMPARE(w.lastMessage().text, QStringLiteral("Paper delivery saved."));
    QCOMPARE(remarks->toPlainText(), QStringLiteral("...."));

    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    QVERIFY(!check->isChecked());
    // Two Yes answers are queued for any questions the chosen save asks.
    w.f.messages.answers = {core::vbYes, core::vbYes};
    w.click(save.toLatin1().constData());
    // Each save button reports with its own message, so either message is accepted.
    QVERIFY(w.lastMessage().text == QStringLiteral("Paper delivery saved.") ||
            w.lastMessage().text == QStringLiteral("Lease saved successfully."));
    const QString stored = w.scalar(QStringLiteral(
        "select PaperDel || '|' || coalesce(Deliveredby, '') || '|' || coalesce(PaperDate, '') || '|' || "
        "coalesce(Remarks, '') from Lease where LID = 1"));
    // Unticking clears the delivered-by name and the remarks in the stored row but keeps the paper
    // date 2021-03-05.
    QCOMPARE(stored, QStringLiteral("0||2021-03-05|"));
    // Builds the same "flag|name|date|remarks" string from the widgets, with the date in ISO form,
    // so it compares directly with the stored row.
    const auto shown = [&] {
        return QStringLiteral("%1|%2|%3|%4")
            .arg(check->isChecked() ? 1 : 0)
            .arg(w.text("Text28"), date->value().toString(Qt::ISODate), remarks->toPlainText());
    };
    QCOMPARE(shown(), stored);
    // Reloaded (the Papers tab, opened again, proposes today's date).
    w.type("Text11", QStringLiteral("1"));
    QCOMPARE(shown(), stored);
}
QTEST_MAIN(TestLeaseWindow)
#include "test_lease_window.moc"
