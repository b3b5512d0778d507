// The customer and guarantor windows driven as a user drives them: keys and
// clicks, the photograph from a chosen file, the required boxes, the guarded
// delete, the search list and the rights. Each case runs on both windows
// where they behave alike.

#include "Screens.h"
#include "WindowFixture.h"

#include "core/Session.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"
#include "core/ui/WorkingWindow.h"
#include "masterdata/People.h"
#include "masterdata/Photos.h"
#include "masterdata/ui/PersonEntryWindow.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using masterdata::Person;
using masterdata::PersonKind;
using masterdata::ui::PersonEntryWindow;

// Registers PersonKind with Qt's meta-type system so QTest data columns can hold it and QFETCH can
// read it back; addKinds and every _data function that adds a "kind" column rely on it.
Q_DECLARE_METATYPE(masterdata::PersonKind)

namespace {

// A portrait drawn for the tests: a head and shoulders on a coloured ground.
QImage portrait(QColor ground)
{
    // The ground colour is the only thing callers vary, so two portraits made in one test (yellow
    // stored, cyan chosen) differ in their bytes and decoded pixels.
    QImage image(150, 170, QImage::Format_RGB32);
    image.fill(ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 70, 110));
    // The shoulders' ellipse reaches 110 + 100 = 210 pixels down, past the 170-pixel image, so its
    // lower part is clipped off.
    p.drawEllipse(QRect(20, 110, 110, 100));
    p.setBrush(QColor(235, 195, 160));
    p.drawEllipse(QRect(45, 35, 60, 72));
    p.setBrush(QColor(50, 35, 25));
    // drawChord takes angles in sixteenths of a degree: 180 * 16 is a half turn from the three
    // o'clock point, the upper half of the rectangle, drawn over the top of the face ellipse.
    p.drawChord(QRect(43, 30, 64, 50), 0, 180 * 16);
    return image;
}

// Writes the image in the named format into an in-memory byte array. Tests write these bytes to
// disk for the file dialog or store them directly, and compare their size with the FileLength
// column.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The window fixture, with the one window of a kind opened by name and a
// file dialog that answers `chosenFile`.
struct PersonWindow : testing_support::WindowFixture
{
    QTemporaryDir files;
    PersonKind kind;
    PersonEntryWindow *window = nullptr;
    QString chosenFile; // what the file dialog answers; empty: cancelled

    // The right is set in the shared session before open() runs, so a window opened by rights()
    // with canEdit false starts with it. The chooser lambda captures this and reads chosenFile
    // only when Browse asks, so a test may change chosenFile between clicks.
    explicit PersonWindow(PersonKind which, bool canEdit = true) : kind(which)
    {
        core::session().rights[core::GenEdt] = canEdit;
        PersonEntryWindow::setFileChooser([this](QWidget *, const QString &) { return chosenFile; });
    }
    // Uninstalls the chooser first, so no window opened later calls back into this fixture after
    // it is gone. It then deletes the report preview that printedList opens for this kind's
    // layout, so the next case finds none; deleting a null pointer does nothing.
    ~PersonWindow()
    {
        PersonEntryWindow::setFileChooser(nullptr);
        delete reports::findPreview(masterdata::personTable(kind).reportLayout);
    }
    // The object name by which WindowFixture::open finds the window; keepScreen uses the same
    // names.
    static QString nameOf(PersonKind kind)
    {
        return kind == PersonKind::Customer ? QStringLiteral("frmCustomerEntry") : QStringLiteral("frmGuarantorEntry");
    }
    // The fixed size keeps the layout and the grid's cell rectangles that doubleClickRow clicks
    // the same in every run. QVERIFY fails the case when the opened window is not a
    // PersonEntryWindow.
    void open()
    {
        window = qobject_cast<PersonEntryWindow *>(WindowFixture::open(nameOf(kind)));
        QVERIFY(window);
        window->resize(900, 640);
    }

    // Every control is found by its object name in the fixture's current window. Text3 is the
    // address, Pic1 the photograph and MSC the search list.
    template <class T> T *get(const QString &name) const { return find<T>(name); }
    QLineEdit *box(const char *name) const { return get<QLineEdit>(QLatin1String(name)); }
    QPlainTextEdit *address() const { return get<QPlainTextEdit>(QStringLiteral("Text3")); }
    QComboBox *combo(const char *name) const { return get<QComboBox>(QLatin1String(name)); }
    QPushButton *button(const char *name) const { return get<QPushButton>(QLatin1String(name)); }
    QRadioButton *option(const char *name) const { return get<QRadioButton>(QLatin1String(name)); }
    QLabel *picture() const { return get<QLabel>(QStringLiteral("Pic1")); }
    core::FlexGrid *grid() const { return get<core::FlexGrid>(QStringLiteral("MSC")); }
    // Presses Return on a given widget, unlike WindowFixture::enter, which takes a control's name.
    void enter(QWidget *field) const { QTest::keyClick(field, Qt::Key_Return); }
    // A double-click on list row `row` (1 the first below the header), as the
    // mouse delivers it: a click, then the second press.
    void doubleClickRow(int row) const
    {
        // The model has no header row while textMatrix row 0 is the header, hence row - 1. For
        // example, doubleClickRow(2) clicks model row 1, the second person listed.
        const QPoint at = grid()->visualRect(grid()->model()->index(row - 1, 1)).center();
        // A plain click first, then the double-click, so the grid sees the selection change as
        // well as the double-click.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at);
    }
    // Types a code and presses Enter in the code box.
    void lookUp(const QString &code) const
    {
        // Fills the code box, then presses Enter there; that Enter makes the window look the code
        // up or blank the boxes for a free code.
        type(QStringLiteral("Text1"), code);
        WindowFixture::enter(QStringLiteral("Text1"));
    }
    // The codes the search list shows, top to bottom.
    QStringList listed() const
    {
        // Row 0 is the header and column 0 holds the code, so an empty list gives an empty
        // QStringList.
        QStringList codes;
        for (int row = 1; row < grid()->rows(); ++row)
            codes << grid()->textMatrix(row, 0);
        return codes;
    }
    // Returns the path even if the file cannot be opened. An empty byte array gives an empty file,
    // which is how empty.gif is made.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    // Saves straight through savePerson, without the window. The fixed fields (Female, 41 Years,
    // income 18000, Dealer, not active, Tailor) are what the lookup test expects back. The NIC
    // differs per code: code 7 gets "35202-7".
    void store(int code, const QString &name, const QString &address = QStringLiteral("Hill Road"),
               const QString &contact = QStringLiteral("0300-1"))
    {
        Person p;
        p.code = code;
        p.name = name;
        p.gender = QStringLiteral("Female");
        p.age = QStringLiteral("41 Years");
        p.address = address;
        p.cnic = QStringLiteral("35202-%1").arg(code);
        p.contact = contact;
        p.monthlyIncome = 18000;
        p.type = QStringLiteral("Dealer");
        p.active = false;
        p.occupation = QStringLiteral("Tailor");
        masterdata::savePerson(cnn(), kind, p);
    }
    // Reads the first value of the query as an int; used both for select count(*) and for reading
    // a FileLength.
    int count(const QString &sql) { return cnn().scalar(sql).toInt(); }
    QString table() const { return masterdata::personTable(kind).table; }
    // The photograph table for the kind, named in the raw SQL of the photograph and delete tests.
    QString picTable() const { return kind == PersonKind::Customer ? "CustomerPic" : "GuarantorPic"; }
};

// One data row per kind, so a slot whose _data calls this runs once on the customer window and
// once on the guarantor window.
void addKinds()
{
    QTest::addColumn<PersonKind>("kind");
    QTest::newRow("customer") << PersonKind::Customer;
    QTest::newRow("guarantor") << PersonKind::Guarantor;
}

} // namespace

// QTest runs each private slot once per row its _data slot adds; the slots with no _data run once.
class TestPersonWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensReadyForANewPerson_data() { addKinds(); }
    void opensReadyForANewPerson();
    void enteredByKeysAndSaved_data() { addKinds(); }
    void enteredByKeysAndSaved();
    void newCodeAsksBeforeTypingGoes_data();
    void newCodeAsksBeforeTypingGoes();
    void newCodeStepsTheAgeFromItsDefault_data() { addKinds(); }
    void newCodeStepsTheAgeFromItsDefault();
    void lookupShowsStoredOrBlanksFree_data() { addKinds(); }
    void lookupShowsStoredOrBlanksFree();
    void requiredBoxes_data();
    void requiredBoxes();
    void failedSaveIsReported_data() { addKinds(); }
    void failedSaveIsReported();
    void photographFromChosenFile_data() { addKinds(); }
    void photographFromChosenFile();
    void photographRefusals_data() { addKinds(); }
    void photographRefusals();
    void chosenFileThatShowsNoPictureKeepsThePhotograph_data();
    void chosenFileThatShowsNoPictureKeepsThePhotograph();
    void damagedPhotographLeavesWindowUsable_data() { addKinds(); }
    void damagedPhotographLeavesWindowUsable();
    void guardedDelete_data();
    void guardedDelete();
    void searchList_data();
    void searchList();
    void searchOptionsAndOrder_data() { addKinds(); }
    void searchOptionsAndOrder();
    void pickFromList_data() { addKinds(); }
    void pickFromList();
    void addressLeftByTabOrByClick_data() { addKinds(); }
    void addressLeftByTabOrByClick();
    void rights_data() { addKinds(); }
    void rights();
    void printedList_data() { addKinds(); }
    void printedList();
    void bothWindowsOpenTogether();
};

void TestPersonWindows::opensReadyForANewPerson()
{
    QFETCH(PersonKind, kind);
    // With only code 4 stored, the window offers 5. The other cases show the same rule: one above
    // the highest code, 2 after code 1, and 6 once 5 is saved.
    PersonWindow w(kind);
    w.store(4, QStringLiteral("Zara"));
    w.open();
    QVERIFY(core::ui::missingRightsControls(w.window).isEmpty());
    QCOMPARE(w.window->windowTitle(), kind == PersonKind::Customer ? QStringLiteral("Customer") : QStringLiteral("Guarantor"));
    QCOMPARE(w.box("Text1")->text(), QStringLiteral("5"));
    QCOMPARE(w.combo("Combo1")->currentText(), QStringLiteral("Male"));
    // The age list runs from 12 to 70 Years: 70 - 12 + 1 = 59 items, the last at index 58.
    QCOMPARE(w.combo("Combo2")->count(), 59);
    QCOMPARE(w.combo("Combo2")->currentText(), QStringLiteral("12 Years"));
    QCOMPARE(w.combo("Combo2")->itemText(58), QStringLiteral("70 Years"));
    if (kind == PersonKind::Customer)
        QCOMPARE(w.combo("Combo3")->currentText(), QStringLiteral("Normal"));
    QVERIFY(w.option("Option3_0")->isChecked());
    // Name search and the second order option are chosen at open, and the focus starts in the
    // search box Text4.
    QVERIFY(w.option("xpOption2")->isChecked());
    QCOMPARE(w.focused(), QStringLiteral("Text4"));
    // The list header shows the kind's code column, CID or GID.
    QCOMPARE(w.grid()->textMatrix(0, 0), w.kind == PersonKind::Customer ? QStringLiteral("CID") : QStringLiteral("GID"));
    QCOMPARE(w.listed(), QStringList{"4"});
    QVERIFY(w.messages.messages.empty());
}

void TestPersonWindows::enteredByKeysAndSaved()
{
    QFETCH(PersonKind, kind);
    PersonWindow w(kind);
    w.store(1, QStringLiteral("First"));
    w.open();
    // C5 is the new-code button: with code 1 stored it offers 2 and moves the focus to the name
    // box.
    w.click("C5");
    QCOMPARE(w.box("Text1")->text(), QStringLiteral("2"));
    QCOMPARE(w.focused(), QStringLiteral("Text2"));

    // Each box moves on with Enter; the lists take no typed keys.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("  Ali O;Hara  "));
    // The semicolon never reaches the box (see the check on Text2 below), and the save trims the
    // spaces, storing "Ali OHara".
    w.enter(QApplication::focusWidget());
    QCOMPARE(w.focused(), QStringLiteral("Text5"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Karim"));
    w.enter(QApplication::focusWidget());
    QCOMPARE(w.focused(), QStringLiteral("Combo1"));
    // Down moves the gender from Male to Female; the typed letters of "Male" then change nothing,
    // so the list still shows Female.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Male"));
    QCOMPARE(w.combo("Combo1")->currentText(), QStringLiteral("Female"));
    w.enter(QApplication::focusWidget());
    QCOMPARE(w.focused(), QStringLiteral("Combo2"));
    // A typed digit leaves the age on its default of 12 Years.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QCOMPARE(w.combo("Combo2")->currentText(), QStringLiteral("12 Years"));
    w.enter(QApplication::focusWidget());
    QCOMPARE(w.focused(), QStringLiteral("Text3"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12 Canal Road"));
    w.enter(QApplication::focusWidget()); // a new line, not a move
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Lahore "));
    // The newline stays in the address and the trailing space is trimmed on save, giving "12 Canal
    // Road\nLahore".
    QCOMPARE(w.focused(), QStringLiteral("Text3"));
    // Tab, not Enter, leaves the address box for the NIC box Text27.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(w.focused(), QStringLiteral("Text27"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("35202-7"));
    w.enter(QApplication::focusWidget());
    QCOMPARE(w.focused(), QStringLiteral("Text18"));
    // Unlike the name, the contact is stored with its spaces, " 0300-5 ".
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" 0300-5 "));
    w.enter(QApplication::focusWidget());
    QCOMPARE(w.focused(), QStringLiteral("Text6"));
    // Selects the box's text so the typing replaces it. The letter and the point are refused:
    // "2a5.000" keeps 2, 5, 0, 0, 0, giving "25000".
    w.box("Text6")->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2a5.000"));
    QCOMPARE(w.box("Text6")->text(), QStringLiteral("25000"));
    w.enter(QApplication::focusWidget());
    // The chain ends on Browse.. (customer) or the occupation (guarantor),
    // and goes on to Save, never through the new-code button.
    if (kind == PersonKind::Customer) {
        // Down moves the type from Normal to Dealer, the type stored below; Enter then goes to
        // Browse.., and Tab from there to Save.
        QCOMPARE(w.focused(), QStringLiteral("Combo3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        w.enter(QApplication::focusWidget());
        QCOMPARE(w.focused(), QStringLiteral("Command1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } else {
        QCOMPARE(w.focused(), QStringLiteral("Text7"));
        // The occupation is stored untrimmed, " Shop keeper ".
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" Shop keeper "));
        w.enter(QApplication::focusWidget());
    }
    QCOMPARE(w.focused(), QStringLiteral("Command2"));
    // Enter on the focused Save button saves, as a click would.
    w.enter(QApplication::focusWidget());
    // Exactly one message, the information box, so nothing else was reported during the key chain.
    QCOMPARE(w.messages.messages.size(), size_t(1));
    QCOMPARE(w.messages.last().text, QStringLiteral("Recode Saved"));
    QCOMPARE(w.messages.last().title, QStringLiteral("Save"));
    QCOMPARE(w.messages.last().style, int(core::vbInformation));

    const std::optional<Person> stored = masterdata::findPerson(w.cnn(), kind, 2);
    QVERIFY(stored);
    QCOMPARE(stored->name, QStringLiteral("Ali OHara"));
    QCOMPARE(stored->gender, QStringLiteral("Female"));
    QCOMPARE(stored->age, QStringLiteral("12 Years"));
    QCOMPARE(stored->address, QStringLiteral("12 Canal Road\nLahore"));
    QCOMPARE(stored->contact, QStringLiteral(" 0300-5 "));
    QCOMPARE(stored->monthlyIncome, 25000.0);
    if (kind == PersonKind::Customer) {
        QCOMPARE(stored->type, QStringLiteral("Dealer"));
        // A new code starts with the active box ticked and a balance of 0, and no key here changed
        // either.
        QCOMPARE(stored->active, true);
        QCOMPARE(stored->balance, 0.0);
    } else {
        QCOMPARE(stored->occupation, QStringLiteral(" Shop keeper "));
    }
    // The list refreshes after the save and shows the new code after the stored one.
    QCOMPARE(w.listed(), (QStringList{"1", "2"}));
    // The boxes stay: a second save changes the same person.
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("  Ali O;Hara  ").remove(QLatin1Char(';')));
    w.click("Command2");
    // The second save changed code 2 in place: two rows, not three.
    QCOMPARE(w.count(QStringLiteral("select count(*) from ") + w.table()), 2);
    // Keeps a capture of the filled window under its name.
    testing_support::keepScreen(w.window, kind == PersonKind::Customer ? "frmCustomerEntry" : "frmGuarantorEntry");
}

void TestPersonWindows::newCodeAsksBeforeTypingGoes_data()
{
    QTest::addColumn<PersonKind>("kind");
    QTest::addColumn<int>("press");       // Qt::Key_Return, Qt::Key_Space, or 0 for a mouse click
    QTest::addColumn<bool>("savedFirst"); // Save pressed before the new code
    QTest::addColumn<int>("answer");      // to the question, when one is asked
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("kept"); // the typed customer still shown
    const auto customer = PersonKind::Customer;
    QTest::newRow("enterAnsweredNoKeepsTyping")
        << customer << int(Qt::Key_Return) << false << int(core::vbNo) << true << true;
    QTest::newRow("spaceAnsweredYesClears")
        << customer << int(Qt::Key_Space) << false << int(core::vbYes) << true << false;
    QTest::newRow("guarantorEnterAnsweredNo")
        << PersonKind::Guarantor << int(Qt::Key_Return) << false << int(core::vbNo) << true << true;
    // A click asks as the keys do.
    QTest::newRow("mouseClickAnsweredNoKeepsTyping") << customer << 0 << false << int(core::vbNo) << true << true;
    QTest::newRow("mouseClickAnsweredYesClears") << customer << 0 << false << int(core::vbYes) << true << false;
    // After a save there is nothing to lose, so a click clears without a question and no answer is
    // queued.
    QTest::newRow("mouseClickAfterSaveClears") << customer << 0 << true << 0 << false << false;
    // Saved typing is no loss: no question.
    QTest::newRow("enterAfterSaveClears") << customer << int(Qt::Key_Return) << true << 0 << false << false;
}

// The new-code button stands next to the code box in the Tab chain; pressed
// from the keyboard or clicked over a typed person it asks first.
void TestPersonWindows::newCodeAsksBeforeTypingGoes()
{
    QFETCH(PersonKind, kind);
    QFETCH(int, press);
    QFETCH(bool, savedFirst);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, kept);
    PersonWindow w(kind);
    w.store(1, QStringLiteral("First"));
    w.open();
    // Code 5 is free, so the lookup blanks the boxes and puts the focus in the name box.
    w.lookUp(QStringLiteral("5"));
    QCOMPARE(w.focused(), QStringLiteral("Text2"));
    QTest::keyClicks(w.box("Text2"), QStringLiteral("Bilal Khan"));
    w.address()->setFocus();
    QTest::keyClicks(w.address(), QStringLiteral("7 Mall Road"));
    w.box("Text27")->setFocus();
    QTest::keyClicks(w.box("Text27"), QStringLiteral("35202-9"));
    w.box("Text18")->setFocus();
    QTest::keyClicks(w.box("Text18"), QStringLiteral("0321-4"));
    // Saving stores code 5, so the new code offered later is 6, not 2.
    if (savedFirst) {
        w.click("Command2");
        w.expectMessage(QStringLiteral("Recode Saved"), core::vbInformation, QStringLiteral("Save"));
    }
    w.box("Text1")->setFocus();
    // Tab from the code box lands on C5, the button next to it in the chain.
    QTest::keyClick(w.box("Text1"), Qt::Key_Tab);
    QCOMPARE(w.focused(), QStringLiteral("C5"));

    // The message service answers the next question with this value; rows that expect no question
    // queue 0.
    w.messages.answers = {answer};
    // press 0 stands for a mouse click; any other value is sent as that key.
    if (press)
        QTest::keyClick(w.button("C5"), Qt::Key(press));
    else
        QTest::mouseClick(w.button("C5"), Qt::LeftButton);
    if (asked) {
        // The question offers Yes and No with No as the default button, so an accidental Enter
        // keeps the typing.
        w.expectMessage(QStringLiteral("What you typed is not saved. Clear it?"),
                        core::vbYesNo | core::vbQuestion | core::vbDefaultButton2, QStringLiteral("Not Saved"));
    } else {
        w.expectNoMessage();
    }
    // Answering No leaves every typed box and the code as they were, with the focus still on C5.
    if (kept) {
        QCOMPARE(w.box("Text1")->text(), QStringLiteral("5"));
        QCOMPARE(w.box("Text2")->text(), QStringLiteral("Bilal Khan"));
        QCOMPARE(w.address()->toPlainText(), QStringLiteral("7 Mall Road"));
        QCOMPARE(w.box("Text27")->text(), QStringLiteral("35202-9"));
        QCOMPARE(w.box("Text18")->text(), QStringLiteral("0321-4"));
        QCOMPARE(w.focused(), QStringLiteral("C5"));
    } else {
        // The next free code, its boxes blank, ready for a new person.
        QCOMPARE(w.box("Text1")->text(), savedFirst ? QStringLiteral("6") : QStringLiteral("2"));
        QCOMPARE(w.box("Text2")->text(), QString());
        QCOMPARE(w.address()->toPlainText(), QString());
        QCOMPARE(w.focused(), QStringLiteral("Text2"));
    }
    // A clear never saves: the table holds only what was stored before, plus code 5 when Save was
    // pressed.
    QCOMPARE(w.count(QStringLiteral("select count(*) from ") + w.table()), savedFirst ? 2 : 1);
}

// After an age picked for a looked-up person, "..." shows the first age; one
// Down then saves the age after it, not the one after the age picked before.
void TestPersonWindows::newCodeStepsTheAgeFromItsDefault()
{
    QFETCH(PersonKind, kind);
    PersonWindow w(kind);
    w.store(1, QStringLiteral("First")); // 41 Years
    w.open();
    w.lookUp(QStringLiteral("1"));
    QCOMPARE(w.combo("Combo2")->currentText(), QStringLiteral("41 Years"));
    w.combo("Combo2")->setFocus();
    // Three Downs from 41 Years reach 44 Years.
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(w.combo("Combo2"), Qt::Key_Down);
    QCOMPARE(w.combo("Combo2")->currentText(), QStringLiteral("44 Years"));
    w.click("C5");
    QCOMPARE(w.box("Text1")->text(), QStringLiteral("2"));
    // The new code resets the age to its first item; one Down then gives 13 Years, not 45.
    QCOMPARE(w.combo("Combo2")->currentText(), QStringLiteral("12 Years"));
    w.combo("Combo2")->setFocus();
    QTest::keyClick(w.combo("Combo2"), Qt::Key_Down);
    QCOMPARE(w.combo("Combo2")->currentText(), QStringLiteral("13 Years"));
    w.type(QStringLiteral("Text2"), QStringLiteral("Second"));
    w.address()->setPlainText(QStringLiteral("Mall Road"));
    w.type(QStringLiteral("Text27"), QStringLiteral("35202-2"));
    w.type(QStringLiteral("Text18"), QStringLiteral("0300-2"));
    w.click("Command2");
    QCOMPARE(w.messages.last().text, QStringLiteral("Recode Saved"));
    // Reads the Age column of code 2 straight from the kind's table, past the window.
    QCOMPARE(w.cnn()
                 .scalar(QStringLiteral("select Age from %1 where %2 = 2")
                             .arg(w.table(), masterdata::personTable(kind).codeColumn))
                 .toString(),
             QStringLiteral("13 Years"));
}

void TestPersonWindows::lookupShowsStoredOrBlanksFree()
{
    QFETCH(PersonKind, kind);
    PersonWindow w(kind);
    w.store(7, QStringLiteral("Sana"), QStringLiteral("House 3\nModel Town"), QStringLiteral(" 0321 "));
    w.open();
    // "007" is taken as the number 7: the code box shows "7" and person 7 is loaded.
    w.lookUp(QStringLiteral("007"));
    QCOMPARE(w.box("Text1")->text(), QStringLiteral("7"));
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("Sana"));
    QCOMPARE(w.combo("Combo1")->currentText(), QStringLiteral("Female"));
    QCOMPARE(w.combo("Combo2")->currentText(), QStringLiteral("41 Years"));
    QCOMPARE(w.address()->toPlainText(), QStringLiteral("House 3\nModel Town"));
    // The stored contact comes back with its spaces.
    QCOMPARE(w.box("Text18")->text(), QStringLiteral(" 0321 "));
    QCOMPARE(w.box("Text6")->text(), QStringLiteral("18000"));
    if (kind == PersonKind::Customer) {
        QCOMPARE(w.combo("Combo3")->currentText(), QStringLiteral("Dealer"));
        // The stored person is not active, so the active box is unticked.
        QVERIFY(!w.get<QCheckBox>(QStringLiteral("Check1"))->isChecked());
    } else {
        QCOMPARE(w.box("Text7")->text(), QStringLiteral("Tailor"));
    }
    QCOMPARE(w.focused(), QStringLiteral("Text2"));
    // The address box selects its whole text when it gets the focus, so typing replaces it.
    w.combo("Combo2")->setFocus();
    QTest::keyClick(w.combo("Combo2"), Qt::Key_Tab);
    QCOMPARE(w.focused(), QStringLiteral("Text3"));
    // The selection spans the whole address, "House 3\nModel Town" with its newline, so typing
    // would replace all of it.
    QCOMPARE(w.address()->textCursor().selectionEnd() - w.address()->textCursor().selectionStart(),
             int(w.address()->toPlainText().size()));

    // A free code prepares the boxes for a new person.
    w.lookUp(QStringLiteral("8"));
    QCOMPARE(w.box("Text1")->text(), QStringLiteral("8"));
    for (const char *name : {"Text2", "Text5", "Text27", "Text18"})
        QCOMPARE(w.box(name)->text(), QString());
    QCOMPARE(w.address()->toPlainText(), QString());
    // A free code sets the income to "0", not to an empty box.
    QCOMPARE(w.box("Text6")->text(), QStringLiteral("0"));
    QCOMPARE(w.combo("Combo1")->currentText(), QStringLiteral("Male"));
    QCOMPARE(w.combo("Combo2")->currentText(), QStringLiteral("12 Years"));
    if (kind == PersonKind::Customer) {
        QCOMPARE(w.combo("Combo3")->currentText(), QStringLiteral("Normal"));
        // A free code ticks the active box again after the unticked stored person.
        QVERIFY(w.get<QCheckBox>(QStringLiteral("Check1"))->isChecked());
    } else {
        QCOMPARE(w.box("Text7")->text(), QString());
    }
    // Neither lookup, the stored code or the free one, shows a message.
    QVERIFY(w.messages.messages.empty());
}

void TestPersonWindows::requiredBoxes_data()
{
    QTest::addColumn<PersonKind>("kind");
    QTest::addColumn<QString>("blank"); // the box left blank (or holding the code text)
    QTest::addColumn<QString>("code");
    // An empty code is itself the blank box, so the focus should return to Text1.
    QTest::newRow("customerBlankCode") << PersonKind::Customer << "Text1" << "";
    QTest::newRow("customerBlankName") << PersonKind::Customer << "Text2" << "3";
    QTest::newRow("customerBlankAddress") << PersonKind::Customer << "Text3" << "3";
    QTest::newRow("customerBlankNic") << PersonKind::Customer << "Text27" << "3";
    QTest::newRow("guarantorBlankNic") << PersonKind::Guarantor << "Text27" << "3";
    QTest::newRow("guarantorBlankContact") << PersonKind::Guarantor << "Text18" << "3";
    // A pasted code that is no number counts as invalid, just as an empty one does, and the focus
    // returns to Text1.
    QTest::newRow("customerPastedInjectionCode") << PersonKind::Customer << "Text1" << "1 or 1=1";
    QTest::newRow("guarantorPastedInjectionCode") << PersonKind::Guarantor << "Text1" << "1 or 1=1";
}

void TestPersonWindows::requiredBoxes()
{
    QFETCH(PersonKind, kind);
    QFETCH(QString, blank);
    QFETCH(QString, code);
    PersonWindow w(kind);
    w.store(1, QStringLiteral("Kept"));
    w.open();
    w.box("Text1")->setText(code); // as pasted: the box's key filter sees no keys
    w.box("Text2")->setText(QStringLiteral("Nadia"));
    w.address()->setPlainText(QStringLiteral("Hill Road"));
    w.box("Text27")->setText(QStringLiteral("35202"));
    w.box("Text18")->setText(QStringLiteral("0300"));
    // Blank means whitespace only: spaces and a newline for the address, spaces for the other
    // boxes. The Text1 rows leave the code as set from the data.
    if (blank == QLatin1String("Text3"))
        w.address()->setPlainText(QStringLiteral("  \n "));
    else if (blank != QLatin1String("Text1"))
        w.box(blank.toLatin1().constData())->setText(QStringLiteral("   "));
    w.click("Command2");
    QCOMPARE(w.messages.messages.size(), size_t(1));
    QCOMPARE(w.messages.last().text, QStringLiteral("Entry is Invalid"));
    QCOMPARE(w.messages.last().title, QStringLiteral("Invalid"));
    QCOMPARE(w.messages.last().style, int(core::vbCritical));
    // The focus goes to the box that failed, named in the data row.
    QCOMPARE(w.focused(), blank);
    // Nothing was written: one row, and person 1 still named Kept, even when the code was "1 or
    // 1=1".
    QCOMPARE(w.count(QStringLiteral("select count(*) from ") + w.table()), 1);
    QCOMPARE(masterdata::findPerson(w.cnn(), kind, 1)->name, QStringLiteral("Kept"));
}

void TestPersonWindows::failedSaveIsReported()
{
    QFETCH(PersonKind, kind);
    PersonWindow w(kind);
    w.open();
    // An SQLite trigger that aborts every insert into the kind's table with its own message, so
    // the save fails at the database.
    w.cnn().execute(QStringLiteral("create trigger refuse before insert on %1 begin select raise(abort, 'disk is full'); end")
                        .arg(w.table()));
    w.box("Text2")->setText(QStringLiteral("Nadia"));
    w.address()->setPlainText(QStringLiteral("Hill Road"));
    w.box("Text27")->setText(QStringLiteral("35202"));
    w.box("Text18")->setText(QStringLiteral("0300"));
    w.click("Command2");
    QCOMPARE(w.messages.messages.size(), size_t(1));
    QCOMPARE(w.messages.last().style, int(core::vbCritical));
    // The message carries the database's text; QVERIFY2 prints the actual text if the check fails.
    QVERIFY2(w.messages.last().text.contains(QStringLiteral("disk is full")), qPrintable(w.messages.last().text));
    QCOMPARE(w.count(QStringLiteral("select count(*) from ") + w.table()), 0);

    // The window stays usable: once the fault is gone the same boxes save.
    w.cnn().execute(QStringLiteral("drop trigger refuse"));
    // The boxes still hold the typed person, so a second click saves it once the trigger is
    // dropped.
    w.click("Command2");
    QCOMPARE(w.messages.last().text, QStringLiteral("Recode Saved"));
    QCOMPARE(w.count(QStringLiteral("select count(*) from ") + w.table()), 1);
}

void TestPersonWindows::photographFromChosenFile()
{
    QFETCH(PersonKind, kind);
    PersonWindow w(kind);
    w.store(2, QStringLiteral("Other"));
    w.open();
    const QImage face = portrait(QColor(170, 210, 190));
    const QByteArray jpeg = encoded(face, "JPEG");
    w.chosenFile = w.writeFile(QStringLiteral("face.jpg"), jpeg);

    // Browse stores at once under the code shown, saved or not.
    w.lookUp(QStringLiteral("9"));
    w.click("Command1");
    QVERIFY(w.messages.messages.empty());
    // FileLength holds the byte count of the chosen file, compared with the size of the JPEG
    // written.
    QCOMPARE(w.count(QStringLiteral("select FileLength from %1 where %2 = 9")
                         .arg(w.picTable(), masterdata::personTable(kind).codeColumn)),
             int(jpeg.size()));
    QVERIFY(!w.picture()->pixmap().isNull());
    // Both sides are converted to RGB32 before comparing, so only the pixels count: the label
    // shows the decoded JPEG itself.
    QCOMPARE(w.picture()->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
             QImage::fromData(jpeg).convertToFormat(QImage::Format_RGB32));

    // Another code with no photograph clears the picture. The photograph
    // waits under code 9 for the person saved later under it.
    w.lookUp(QStringLiteral("2"));
    QVERIFY(w.picture()->pixmap().isNull());
    w.lookUp(QStringLiteral("9"));
    // Code 9 is still free (no person saved under it), so its lookup blanks the picture even
    // though a photograph is stored under 9.
    QVERIFY(w.picture()->pixmap().isNull());
    w.store(9, QStringLiteral("Nine"));
    w.lookUp(QStringLiteral("9"));
    // Once person 9 exists, the lookup shows the photograph stored before.
    QVERIFY(!w.picture()->pixmap().isNull());

    // Cancelling the dialog changes nothing.
    w.chosenFile.clear();
    w.lookUp(QStringLiteral("2"));
    w.click("Command1");
    // Still one photograph row, the one under 9: the cancelled Browse added none for code 2.
    QCOMPARE(w.count(QStringLiteral("select count(*) from ") + w.picTable()), 1);
    QVERIFY(w.messages.messages.empty());
}

void TestPersonWindows::photographRefusals()
{
    QFETCH(PersonKind, kind);
    PersonWindow w(kind);
    w.open();
    const QByteArray first = encoded(portrait(Qt::yellow), "PNG");
    // Person 1's photograph is stored straight into the table, with no person row and the window
    // untouched.
    masterdata::storePhoto(w.cnn(), masterdata::personTable(kind).photoOwner, 1, first);

    // A pasted code that is no number names no row: person 1's photograph stays.
    w.chosenFile = w.writeFile(QStringLiteral("other.png"), encoded(portrait(Qt::cyan), "PNG"));
    w.box("Text1")->setText(QStringLiteral("1 or 1=1"));
    // The code "1 or 1=1" is refused with an Error message and no photograph is stored.
    w.click("Command1");
    QCOMPARE(w.messages.messages.size(), size_t(1));
    QCOMPARE(w.messages.last().title, QStringLiteral("Error"));
    QCOMPARE(w.messages.last().style, int(core::vbCritical));
    // An empty code is refused as well, giving the second message.
    w.box("Text1")->clear();
    w.click("Command1");
    QCOMPARE(w.messages.messages.size(), size_t(2));

    // A file over 10 MB is refused before it is read; an empty file is refused by name.
    w.box("Text1")->setText(QStringLiteral("3"));
    w.chosenFile = w.files.filePath(QStringLiteral("huge.bmp"));
    {
        QFile huge(w.chosenFile);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // Grows the file to one byte over kMaxPhotoFileSize without writing any picture; the block
        // closes it before Browse opens it.
        QVERIFY(huge.resize(masterdata::kMaxPhotoFileSize + 1));
    }
    w.click("Command1");
    QCOMPARE(w.messages.messages.size(), size_t(3));
    QCOMPARE(w.messages.last().text, QStringLiteral("The picture is larger than 10 MB and cannot be stored."));
    w.chosenFile = w.writeFile(QStringLiteral("empty.gif"), QByteArray());
    w.click("Command1");
    QCOMPARE(w.messages.messages.size(), size_t(4));
    QCOMPARE(w.messages.last().text,
             QStringLiteral("The file empty.gif is empty: it holds no picture. The stored photograph is kept."));

    // Column 0 is the code and column 1 the data: the only row is still person 1's, and its
    // leading bytes are the PNG stored first.
    const core::db::Recordset rs = w.cnn().query(QStringLiteral("select * from ") + w.picTable());
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.value(0, 0).toInt(), 1);
    QCOMPARE(rs.value(0, 1).toByteArray().left(first.size()), first);
}

void TestPersonWindows::chosenFileThatShowsNoPictureKeepsThePhotograph_data()
{
    QTest::addColumn<PersonKind>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray jpeg = encoded(portrait(Qt::cyan), "JPEG");
    QByteArray damaged = jpeg.left(20); // the header, then no picture
    // The first 20 bytes of a real JPEG, then 400 bytes of one repeated value, so the file starts
    // like a JPEG but holds no picture.
    damaged.append(QByteArray(400, '\x5a'));
    const QString kept = QStringLiteral(" The stored photograph is kept.");
    for (PersonKind kind : {PersonKind::Customer, PersonKind::Guarantor}) {
        const char *who = kind == PersonKind::Customer ? "customer" : "guarantor";
        QTest::addRow("%s damaged jpeg", who)
            << kind << "face.jpg" << damaged
            << QStringLiteral("The file face.jpg is not a picture that can be shown.") + kept;
        // Half of a real JPEG is named "cut short", a different message from a file that is no
        // picture at all.
        QTest::addRow("%s jpeg cut short", who)
            << kind << "half.jpg" << jpeg.left(jpeg.size() / 2)
            << QStringLiteral("The file half.jpg is cut short: its picture is incomplete.") + kept;
        // Text saved with a .png name is refused like the damaged JPEG: the extension decides
        // nothing.
        QTest::addRow("%s text file", who)
            << kind << "notes.png" << QByteArray("not a picture at all\n")
            << QStringLiteral("The file notes.png is not a picture that can be shown.") + kept;
        QTest::addRow("%s empty file", who)
            << kind << "empty.gif" << QByteArray()
            << QStringLiteral("The file empty.gif is empty: it holds no picture.") + kept;
    }
}

// Browse.. decodes the chosen file first: a file that shows no picture is
// refused by name, and the photograph stored before stays, shown.
void TestPersonWindows::chosenFileThatShowsNoPictureKeepsThePhotograph()
{
    QFETCH(PersonKind, kind);
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    PersonWindow w(kind);
    w.store(3, QStringLiteral("Pictured"));
    const QByteArray good = encoded(portrait(Qt::yellow), "PNG");
    masterdata::storePhoto(w.cnn(), masterdata::personTable(kind).photoOwner, 3, good);
    w.open();
    w.lookUp(QStringLiteral("3"));
    QVERIFY(!w.picture()->pixmap().isNull());
    // Each row writes its file under its own name, which the expected message repeats.
    w.chosenFile = w.writeFile(file, bytes);
    w.click("Command1");
    w.expectMessage(message, core::vbCritical, QStringLiteral("Error"));
    const core::db::Recordset rs = w.cnn().query(QStringLiteral("select FileLength from ") + w.picTable());
    QCOMPARE(rs.recordCount(), 1);
    // The stored row keeps the PNG's length, and the picture stays shown.
    QCOMPARE(rs.value(0, 0).toInt(), int(good.size()));
    QVERIFY(!w.picture()->pixmap().isNull());
}

void TestPersonWindows::damagedPhotographLeavesWindowUsable()
{
    QFETCH(PersonKind, kind);
    PersonWindow w(kind);
    w.store(5, QStringLiteral("Damaged"));
    w.store(6, QStringLiteral("Garbled"));
    const QByteArray png = encoded(portrait(Qt::white), "PNG");
    // The columns are code, data, length: a real PNG with a FileLength 50000 bytes larger than its
    // data, which the window reports as damaged.
    w.cnn().execute(QStringLiteral("insert into %1 values (5, ?, ?)").arg(w.picTable()), {png, png.size() + 50000});
    // 300 bytes of one letter with a matching length, which the window reports as no picture.
    w.cnn().execute(QStringLiteral("insert into %1 values (6, ?, 300)").arg(w.picTable()), {QByteArray(300, 'x')});
    w.open();
    w.lookUp(QStringLiteral("5"));
    // The person's boxes load even when the photograph cannot be shown.
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("Damaged"));
    QVERIFY(w.picture()->pixmap().isNull());
    QCOMPARE(w.messages.messages.size(), size_t(1));
    QCOMPARE(w.messages.last().text, QStringLiteral("The stored photograph is damaged and cannot be shown."));
    QCOMPARE(w.messages.last().style, int(core::vbCritical));
    w.lookUp(QStringLiteral("6"));
    QCOMPARE(w.messages.last().text, QStringLiteral("The stored photograph is not a picture that can be shown."));
    QVERIFY(w.picture()->pixmap().isNull());

    // The window goes on: a new photograph replaces the garbled one and shows.
    w.chosenFile = w.writeFile(QStringLiteral("new.png"), png);
    w.click("Command1");
    // The second message came from looking up 6; Browse added none and stored the new PNG under
    // code 6.
    QCOMPARE(w.messages.messages.size(), size_t(2));
    QVERIFY(!w.picture()->pixmap().isNull());
    w.box("Text2")->setText(QStringLiteral("Garbled Again"));
    // The save after the photograph errors still works.
    w.click("Command2");
    QCOMPARE(w.messages.last().text, QStringLiteral("Recode Saved"));
}

void TestPersonWindows::guardedDelete_data()
{
    QTest::addColumn<PersonKind>("kind");
    QTest::addColumn<QString>("attached"); // a row naming person 3, or none
    QTest::newRow("customerWithLease") << PersonKind::Customer << "insert into Lease (LID, CID) values (1, 3)";
    QTest::newRow("customerWithVoucherRow") << PersonKind::Customer << "insert into CustAcc (CID) values (3)";
    QTest::newRow("customerWithPhotograph") << PersonKind::Customer << "insert into CustomerPic values (3, x'00', 1)";
    QTest::newRow("customerWithInstallments") << PersonKind::Customer << "insert into Installment (LID, CID) values (1, 3)";
    QTest::newRow("customerFree") << PersonKind::Customer << "";
    // A guarantor is guarded whether he is the first guarantor (GID) or the second (GID2) on a
    // lease.
    QTest::newRow("guarantorFirstOnLease") << PersonKind::Guarantor << "insert into Lease (LID, GID, GID2) values (1, 3, 0)";
    QTest::newRow("guarantorSecondOnLease") << PersonKind::Guarantor << "insert into Lease (LID, GID, GID2) values (1, 8, 3)";
    QTest::newRow("guarantorWithPhotograph") << PersonKind::Guarantor << "insert into GuarantorPic values (3, x'00', 1)";
    QTest::newRow("guarantorFree") << PersonKind::Guarantor << "";
}

void TestPersonWindows::guardedDelete()
{
    QFETCH(PersonKind, kind);
    QFETCH(QString, attached);
    PersonWindow w(kind);
    w.store(3, QStringLiteral("Three"));
    w.store(4, QStringLiteral("Four"));
    if (!attached.isEmpty())
        w.cnn().execute(attached);
    w.open();
    w.lookUp(QStringLiteral("3"));
    // Clears what the opening and the lookup said, so only the delete's messages are counted.
    w.messages.clear();
    if (!attached.isEmpty()) {
        w.click("Command4");
        QCOMPARE(w.messages.messages.size(), size_t(1));
        // Each attached row is checked against the message of the first guard in the kind's table
        // description, and person 3 must remain.
        QCOMPARE(w.messages.last().text, masterdata::personTable(kind).deleteGuards.front().message);
        QCOMPARE(w.messages.last().title, QStringLiteral("Delete"));
        QCOMPARE(w.messages.last().style, int(core::vbCritical));
        QVERIFY(masterdata::findPerson(w.cnn(), kind, 3));
        return;
    }
    // No keeps the person; Yes deletes him and leaves the boxes as they were.
    w.messages.answers = {core::vbNo};
    w.click("Command4");
    QCOMPARE(w.messages.last().text, masterdata::personTable(kind).deleteQuestion);
    // The question's style names no default button, so defaultButton() is 0.
    QCOMPARE(w.messages.last().style, int(core::vbYesNo | core::vbExclamation));
    QCOMPARE(w.messages.last().defaultButton(), 0);
    QVERIFY(masterdata::findPerson(w.cnn(), kind, 3));
    // Queues Yes for the second question.
    w.messages.answers = {core::vbYes};
    w.click("Command4");
    QCOMPARE(w.messages.last().text, QStringLiteral("Record Deleted"));
    QCOMPARE(w.messages.last().title, QStringLiteral("Delete"));
    QCOMPARE(w.messages.last().style, int(core::vbInformation));
    QVERIFY(!masterdata::findPerson(w.cnn(), kind, 3));
    // The list refreshes without person 3, leaving only 4.
    QCOMPARE(w.listed(), QStringList{"4"});
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("Three"));
}

void TestPersonWindows::searchList_data()
{
    QTest::addColumn<PersonKind>("kind");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("codes");
    // Search is by part of the name, ignoring case: "sa" matches Sana and Asad but not D'Souza.
    QTest::newRow("customerName") << PersonKind::Customer << "Option3_0" << "sa" << QStringList{"2", "3"};
    QTest::newRow("guarantorAddress") << PersonKind::Guarantor << "Option3_1" << "mall" << QStringList{"3"};
    QTest::newRow("customerContact") << PersonKind::Customer << "Option3_2" << "0321" << QStringList{"2"};
    // The quote is matched as plain text: "D'" finds D'Souza.
    QTest::newRow("guarantorQuote") << PersonKind::Guarantor << "Option3_0" << "D'" << QStringList{"1"};
    // Texts holding SQL quotes and comment marks match nobody and, as the count below checks,
    // remove nobody.
    QTest::newRow("customerNameInjection") << PersonKind::Customer << "Option3_0" << "x' or '1'='1" << QStringList{};
    QTest::newRow("guarantorAddressInjection") << PersonKind::Guarantor << "Option3_1" << "'; delete from Guarantor; --"
                                               << QStringList{};
    QTest::newRow("customerContactInjection") << PersonKind::Customer << "Option3_2" << "%' or 1=1 --" << QStringList{};
}

void TestPersonWindows::searchList()
{
    QFETCH(PersonKind, kind);
    QFETCH(QString, option);
    QFETCH(QString, typed);
    QFETCH(QStringList, codes);
    PersonWindow w(kind);
    w.store(1, QStringLiteral("D'Souza"), QStringLiteral("Canal Road"), QStringLiteral("0300-1"));
    w.store(2, QStringLiteral("Sana"), QStringLiteral("Hill Road"), QStringLiteral("0321-2"));
    w.store(3, QStringLiteral("Asad"), QStringLiteral("Mall Road"), QStringLiteral("0300-3"));
    w.open();
    // A click on a search option moves the focus to the search box before the typing.
    QTest::mouseClick(w.option(option.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(w.focused(), QStringLiteral("Text4"));
    QTest::keyClicks(w.box("Text4"), typed);
    QCOMPARE(w.listed(), codes);
    QVERIFY(w.messages.messages.empty());
    // All three people are still stored, after the quote and comment texts too.
    QCOMPARE(w.count(QStringLiteral("select count(*) from ") + w.table()), 3);
}

void TestPersonWindows::searchOptionsAndOrder()
{
    QFETCH(PersonKind, kind);
    PersonWindow w(kind);
    w.store(1, QStringLiteral("Zahid"), QStringLiteral("Canal Road"));
    w.store(2, QStringLiteral("Bano"), QStringLiteral("Zaman Park"));
    w.store(3, QStringLiteral("Asad"), QStringLiteral("Mall Road"));
    w.open();
    // At open the list is ascending by code; the first order option reverses it.
    QCOMPARE(w.listed(), (QStringList{"1", "2", "3"}));
    QTest::mouseClick(w.option("xpOption1"), Qt::LeftButton);
    QCOMPARE(w.listed(), (QStringList{"3", "2", "1"}));

    // With "Address" chosen and text typed, the order options and a save list
    // by name, as the window always has.
    QTest::mouseClick(w.option("Option3_1"), Qt::LeftButton);
    // "Za" by address matches only Zaman Park, code 2. After xpOption2 the same text is matched
    // against names and finds Zahid, code 1.
    QTest::keyClicks(w.box("Text4"), QStringLiteral("Za"));
    QCOMPARE(w.listed(), QStringList{"2"});
    QTest::mouseClick(w.option("xpOption2"), Qt::LeftButton);
    QCOMPARE(w.listed(), QStringList{"1"});

    // Choosing a search option empties the box and lists everyone.
    QTest::mouseClick(w.option("Option3_2"), Qt::LeftButton);
    // The search box is emptied and the whole list is shown again in code order.
    QCOMPARE(w.box("Text4")->text(), QString());
    QCOMPARE(w.listed(), (QStringList{"1", "2", "3"}));
}

void TestPersonWindows::pickFromList()
{
    QFETCH(PersonKind, kind);
    PersonWindow w(kind);
    w.store(1, QStringLiteral("Zahid"));
    w.store(2, QStringLiteral("Bano"));
    w.open();
    // The list is by code, so row 2 is Bano, code 2; the double-click loads her.
    w.doubleClickRow(2);
    QCOMPARE(w.box("Text1")->text(), QStringLiteral("2"));
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("Bano"));

    core::FlexGrid *grid = w.grid();
    const QRect first = grid->visualRect(grid->model()->index(0, 1));
    // A single click selects the first row, Zahid, which Command3 then loads.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first.center());
    w.click("Command3");
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("Zahid"));
}

void TestPersonWindows::addressLeftByTabOrByClick()
{
    QFETCH(PersonKind, kind);
    PersonWindow w(kind);
    w.open();
    w.address()->setFocus();
    // The address box takes Tab and Backtab as moves, not as text: Backtab goes back to the age
    // list, Tab on to the NIC box.
    QTest::keyClick(w.address(), Qt::Key_Backtab);
    QCOMPARE(w.focused(), QStringLiteral("Combo2"));
    w.address()->setFocus();
    QTest::keyClick(w.address(), Qt::Key_Tab);
    QCOMPARE(w.focused(), QStringLiteral("Text27"));

    // A click on a button from the address box reaches the button.
    w.address()->setFocus();
    w.click("C5");
    // The click reaches C5 with nothing typed, so it clears at once and the focus goes to the name
    // box.
    QCOMPARE(w.focused(), QStringLiteral("Text2"));
    w.address()->setFocus();
    w.click("Command2");
    // The click reaches Save; with the boxes empty the save is refused.
    QCOMPARE(w.messages.last().text, QStringLiteral("Entry is Invalid"));
}

void TestPersonWindows::rights()
{
    QFETCH(PersonKind, kind);
    // The fixture clears GenEdt before the window opens.
    PersonWindow w(kind, false);
    w.store(1, QStringLiteral("Zahid"));
    w.open();
    // Without the right, Browse.., Save and Command3 are disabled.
    for (const char *name : {"Command1", "Command2", "Command3"})
        QVERIFY2(!w.button(name)->isEnabled(), name);
    // Command4 (delete), Command5, Command6 (print) and the new-code button C5 stay enabled.
    for (const char *name : {"Command4", "Command5", "Command6", "C5"})
        QVERIFY2(w.button(name)->isEnabled(), name);
    // Looking up still works, by code and from the list.
    w.lookUp(QStringLiteral("1"));
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("Zahid"));
    // Code 2 is free, which blanks the boxes, so the double-click below must be what loads Zahid
    // again.
    w.lookUp(QStringLiteral("2"));
    w.doubleClickRow(1);
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("Zahid"));
    // Enter in the type list cannot move to a disabled Browse button.
    if (kind == PersonKind::Customer) {
        w.combo("Combo3")->setFocus();
        w.enter(w.combo("Combo3"));
        // The focus stays in the type list instead of moving to the disabled Browse.. button.
        QCOMPARE(w.focused(), QStringLiteral("Combo3"));
    }
}

void TestPersonWindows::printedList()
{
    QFETCH(PersonKind, kind);
    PersonWindow w(kind);
    w.store(1, QStringLiteral("Zahid"));
    w.store(2, QStringLiteral("Bano"));
    w.open();
    QTest::keyClicks(w.box("Text4"), QStringLiteral("Zah")); // the printed list ignores the search box
    // The descending order lists code 2 before code 1, so the printed order is Bano, then Zahid.
    QTest::mouseClick(w.option("xpOption1"), Qt::LeftButton);
    w.click("Command6");
    QVERIFY(w.messages.messages.empty());
    // The preview is looked up by the kind's report layout; the fixture's destructor deletes it.
    const reports::ReportPreview *preview = reports::findPreview(masterdata::personTable(kind).reportLayout);
    QVERIFY(preview);
    QVERIFY(preview->report());
    // Both people are printed, Zahid and Bano, though the search box text "Zah" would list only
    // Zahid.
    QCOMPARE(preview->report()->textsOf(0, QStringLiteral("Text2")), (QStringList{"Bano", "Zahid"}));
}

void TestPersonWindows::bothWindowsOpenTogether()
{
    PersonWindow w(PersonKind::Customer);
    w.store(1, QStringLiteral("Customer One"));
    masterdata::Person guarantor;
    guarantor.code = 1;
    guarantor.name = QStringLiteral("Guarantor One");
    // The guarantor is saved with only a code and a name, under the same code 1 as the customer.
    masterdata::savePerson(w.cnn(), PersonKind::Guarantor, guarantor);
    w.open();
    QWidget *customers = w.window;
    w.lookUp(QStringLiteral("1"));

    // The guarantor window opens beside it; its photograph is the guarantor's own.
    w.WindowFixture::open(QStringLiteral("frmGuarantorEntry"));
    w.lookUp(QStringLiteral("1"));
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("Guarantor One"));
    w.chosenFile = w.writeFile(QStringLiteral("g.png"), encoded(portrait(Qt::green), "PNG"));
    w.click("Command1");
    QVERIFY(!w.picture()->pixmap().isNull());
    // The photograph went to the guarantor table only; CustomerPic stays empty.
    QCOMPARE(w.count(QStringLiteral("select count(*) from CustomerPic")), 0);

    // Back in the customer window, which kept its boxes, the customer has none.
    w.setWindow(customers);
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("Customer One"));
    w.lookUp(QStringLiteral("1"));
    // Customer 1 has no photograph, though guarantor 1 now has one.
    QVERIFY(w.picture()->pixmap().isNull());
    w.click("Command2");
    w.expectMessage(QStringLiteral("Recode Saved"), core::vbInformation, QStringLiteral("Save"));
}

// Creates the QApplication the windows need and runs every slot with its data rows.
QTEST_MAIN(TestPersonWindows)
#include "test_person_windows.moc"
