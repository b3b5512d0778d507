// The window kit driven through a small window of the test's own, as a user
// drives an entry window: key table rows, ordered checks, the error box, a
// bound grid, an editable grid under the rights switch, the date box, list
// item numbers and the questions.

#include "WindowFixture.h"

#include "core/db/Connection.h"
#include "core/ui/Grid.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/WorkingWindow.h"
#include "core/ui/kit/Kit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace core::ui::kit;
using core::KeyFilter;
using testing_support::WindowFixture;

namespace {

// A small entry window: a code, a name, a choice-only list, an address and
// a Save button, as the entry windows lay them out. "frmExp" so that the
// rights table's Editable row for its grid "GRDExp" applies.
class KitWindow : public core::ui::WorkingWindow
{
public:
    // Every control gets an object name, since the key table, the fixture's calls and the rights
    // table find controls by name. Creation order also sets Qt's default Tab order, which puts the
    // list after the grid and Save before it.
    KitWindow() : WorkingWindow(QStringLiteral("frmExp"))
    {
        auto *layout = new QVBoxLayout(this);
        for (const char *name : {"Text1", "Text2"}) {
            auto *box = new QLineEdit(this);
            box->setObjectName(QLatin1String(name));
            layout->addWidget(box);
        }
        combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("Combo1"));
        // The list is editable so that typed keys reach its text for the ChoiceOnly row to refuse;
        // lineEdit() and setCurrentText in the tests below also need an editable box.
        combo->setEditable(true);
        combo->addItems({QStringLiteral("Male"), QStringLiteral("Female")});
        layout->addWidget(combo);
        address = new QPlainTextEdit(this);
        address->setObjectName(QStringLiteral("Text3"));
        layout->addWidget(address);
        save = new QPushButton(QStringLiteral("Save"), this);
        save->setObjectName(QStringLiteral("Command1"));
        layout->addWidget(save);
        grid = new EditGrid(this);
        grid->setObjectName(QStringLiteral("GRDExp"));
        // The ID column has width 0 and is not editable, so it stays hidden and takes no typing,
        // which makes Amount the last shown cell of the row.
        grid->setColumns({{.header = QStringLiteral("Head"), .width = 2000, .filter = KeyFilter::NoSqlChars},
                          {.header = QStringLiteral("Amount"), .width = 1200, .filter = KeyFilter::Decimals},
                          {.header = QStringLiteral("ID"), .width = 0, .editable = false}});
        // One row of cells for the editing and Tab tests: column 0 is Head and column 1 is Amount.
        grid->gridModel()->appendRow({QStringLiteral("Rent"), QStringLiteral("100"), QStringLiteral("1")});
        layout->addWidget(grid);
        // The list starts empty; bindGrid fills it from a query.
        list = new core::FlexGrid(this);
        list->setObjectName(QStringLiteral("MSC"));
        layout->addWidget(list);
        date = new DateBox(this);
        date->setObjectName(QStringLiteral("DTP"));
        layout->addWidget(date);

        // Text1 runs a lookup on Enter and has Ctrl+Down and F4 rows. Text2 and Combo1 pass Enter
        // on to another control, and Text3 keeps Enter for itself so the address can take line
        // breaks; the tests below drive each of these rows.
        attachKeys(this, {
                             {.control = QStringLiteral("Text1"), .filter = KeyFilter::Numbers,
                              .onEnter = [this] { ++lookups; },
                              .keys = {{.key = Qt::Key_Down, .modifiers = Qt::ControlModifier,
                                        .focusTo = QStringLiteral("Text2")},
                                       {.key = Qt::Key_F4, .run = [this] { ++steps; }}}},
                             {.control = QStringLiteral("Text2"), .filter = KeyFilter::NoSqlChars,
                              .enterTo = QStringLiteral("Command1"), .selectAll = true},
                             {.control = QStringLiteral("Combo1"), .filter = KeyFilter::ChoiceOnly,
                              .enterTo = QStringLiteral("Text3")},
                             {.control = QStringLiteral("Text3"), .filter = KeyFilter::NoSqlChars, .ownEnter = true},
                         });
    }

    QComboBox *combo;
    QPlainTextEdit *address;
    QPushButton *save;
    EditGrid *grid;
    core::FlexGrid *list;
    DateBox *date;
    // Counters bumped by the Text1 callbacks, so tests can see which action a key ran.
    int lookups = 0;
    int steps = 0;
};

// Registers the factory under frmExp and opens the window through the fixture; the cast holds
// because that factory builds a KitWindow.
KitWindow *openKit(WindowFixture &f)
{
    core::ui::WindowRegistry::instance().registerWindow(QStringLiteral("frmExp"), [] { return new KitWindow; }, {});
    return static_cast<KitWindow *>(f.open(QStringLiteral("frmExp")));
}

} // namespace

class TestWindowKit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyTableFiltersAndMovesOn()
    {
        WindowFixture f;
        KitWindow *w = openKit(f);

        // The Numbers filter drops the letter and the semicolon, so 1a2; leaves 12.
        f.type(QStringLiteral("Text1"), QStringLiteral("1a2;"));
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("12"));
        // Text1 has no Enter target, so Enter runs only its onEnter callback.
        f.enter(QStringLiteral("Text1"));
        QCOMPARE(w->lookups, 1);

        // NoSqlChars drops the apostrophe, so O'Neil is kept as ONeil.
        f.type(QStringLiteral("Text2"), QStringLiteral("O'Neil"));
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text2"))->text(), QStringLiteral("ONeil"));
        f.enter(QStringLiteral("Text2"));
        QCOMPARE(f.focused(), QStringLiteral("Command1"));

        // A choice-only list takes no typed key; Enter moves on.
        w->combo->setFocus();
        // Neither typed key reaches the text, which stays at the first item.
        QTest::keyClicks(w->combo, QStringLiteral("Fx"));
        QCOMPARE(w->combo->currentText(), QStringLiteral("Male"));
        QTest::keyClick(w->combo, Qt::Key_Return);
        QCOMPARE(f.focused(), QStringLiteral("Text3"));

        // Enter stays the address box's own: a new line.
        f.type(QStringLiteral("Text3"), QStringLiteral("Hill"));
        QTest::keyClick(w->address, Qt::Key_Return);
        QTest::keyClicks(w->address, QStringLiteral("Road"));
        QCOMPARE(w->address->toPlainText(), QStringLiteral("Hill\nRoad"));
        QCOMPARE(f.focused(), QStringLiteral("Text3"));
    }

    // Keys of a key table row: exact modifiers, a focus move or a step, consumed.
    void keyMovesMatchTheirModifiers()
    {
        WindowFixture f;
        KitWindow *w = openKit(f);
        QWidget *code = f.find(QStringLiteral("Text1"));
        code->setFocus();
        QTest::keyClick(code, Qt::Key_F4);
        QCOMPARE(w->steps, 1);
        // Shift+Ctrl+Down carries an extra modifier, so the Ctrl+Down row does not match and the
        // focus stays.
        QTest::keyClick(code, Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(f.focused(), QStringLiteral("Text1"));
        QTest::keyClick(code, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(f.focused(), QStringLiteral("Text2"));
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text1"))->text(), QString());
    }

    // Enter towards a button the user's rights disabled leaves the focus where it is.
    void enterTowardsADisabledButtonStays()
    {
        WindowFixture f;
        KitWindow *w = openKit(f);
        // Save is Text2's Enter target.
        w->save->setEnabled(false);
        f.enter(QStringLiteral("Text2"));
        QCOMPARE(f.focused(), QStringLiteral("Text2"));
    }

    // attachKeys checks each name in its table when called. A misspelt Enter target raises
    // invalid_argument naming the window and the missing control, and so does a row for a control
    // the window lacks.
    void misspeltControlFailsLoudly()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("frmX"));
        auto *box = new QLineEdit(&window);
        box->setObjectName(QStringLiteral("Text1"));
        try {
            attachKeys(&window, {{.control = QStringLiteral("Text1"), .enterTo = QStringLiteral("Txet2")}});
            QFAIL("a misspelt Enter target was accepted");
        } catch (const std::invalid_argument &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("frmX has no control named \"Txet2\""));
        }
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, attachKeys(&window, {{.control = QStringLiteral("Text9")}}));
    }

    // The first refusal in table order is shown, takes the focus, and ends the run.
    void checksStopAtTheFirstRefusal()
    {
        WindowFixture f;
        KitWindow *w = openKit(f);
        auto *code = f.find<QLineEdit>(QStringLiteral("Text1"));
        auto *name = f.find<QLineEdit>(QStringLiteral("Text2"));
        int asked = 0;
        // The table is rebuilt for each run; asked counts how many refusedWhen tests ran, which
        // shows whether the run stopped early.
        const auto table = [&] {
            return std::vector<Check>{
                {.refusedWhen = [&] { ++asked; return isBlank(code); }, .message = QStringLiteral("Enter Product code Please"),
                 .title = QStringLiteral("Code"), .focus = code},
                {.refusedWhen = [&] { ++asked; return isBlank(name); }, .message = QStringLiteral("Enter Model Number Please"),
                 .title = QStringLiteral("Model No."), .focus = name, .icon = core::vbExclamation},
            };
        };
        name->setFocus();
        // With both boxes empty the first row refuses: its box uses the default critical icon, the
        // focus moves from Text2 to Text1, and the second row is never asked.
        QVERIFY(!passChecks(table(), w));
        f.expectMessage(QStringLiteral("Enter Product code Please"), core::vbCritical, QStringLiteral("Code"));
        QCOMPARE(asked, 1);
        QCOMPARE(f.focused(), QStringLiteral("Text1"));

        code->setText(QStringLiteral("7"));
        // A name of only spaces counts as blank, so the second row now refuses with its own
        // exclamation icon.
        name->setText(QStringLiteral("   "));
        QVERIFY(!passChecks(table(), w));
        f.expectMessage(QStringLiteral("Enter Model Number Please"), core::vbExclamation, QStringLiteral("Model No."));
        QCOMPARE(f.focused(), QStringLiteral("Text2"));

        name->setText(QStringLiteral("X"));
        QVERIFY(passChecks(table(), w));
        f.expectNoMessage();

        // RequireEntry treats spaces and line breaks alone as no entry, shows its fixed critical
        // box and puts the focus in the box.
        w->address->setPlainText(QStringLiteral(" \n "));
        QVERIFY(!RequireEntry(w->address));
        f.expectMessage(QStringLiteral("Entry is Invalid"), core::vbCritical, QStringLiteral("Invalid"));
        QCOMPARE(f.focused(), QStringLiteral("Text3"));
    }

    // A rule's refusal names a field; the window's map puts it on a tab page
    // and in a control. A field the window does not map is a fault of the code.
    void refusalsGoWhereTheWindowShowsTheField()
    {
        WindowFixture f;
        KitWindow *w = openKit(f);
        auto *tabs = new QTabWidget(w);
        auto *first = new QLineEdit;
        first->setObjectName(QStringLiteral("Text11"));
        auto *second = new QLineEdit;
        second->setObjectName(QStringLiteral("Text12"));
        tabs->addTab(first, QStringLiteral("One"));
        tabs->addTab(second, QStringLiteral("Two"));
        w->layout()->addWidget(tabs);
        // Lets pending events run before the focus checks.
        QTest::qWait(0);
        // total maps to the second box on tab page 1; lines maps to an empty place, which shows
        // the box but moves nothing.
        const RefusalPlaces places{{QStringLiteral("total"), {second, 1}}, {QStringLiteral("lines"), {}}};
        w->combo->setFocus();

        // kRefusalExclamation is shown with the vbExclamation style; the tab page switches to 1
        // and the focus goes to Text12.
        showRefusal({.message = QStringLiteral("Sale value must be positive"), .title = QStringLiteral("Total"),
                     .field = QStringLiteral("total"), .icon = core::kRefusalExclamation},
                    w, places, tabs);
        f.expectMessage(QStringLiteral("Sale value must be positive"), core::vbExclamation, QStringLiteral("Total"));
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(f.focused(), QStringLiteral("Text12"));

        tabs->setCurrentIndex(0);
        w->combo->setFocus();
        // A refusal naming no field, or a field mapped to an empty place, shows the box with the
        // critical default but keeps the tab page and the focus where they were.
        for (const QString &field : {QString(), QStringLiteral("lines")}) {
            showRefusal({.message = QStringLiteral("Nothing to save"), .title = QStringLiteral("Save"), .field = field},
                        w, places, tabs);
            f.expectMessage(QStringLiteral("Nothing to save"), core::vbCritical, QStringLiteral("Save"));
            QCOMPARE(tabs->currentIndex(), 0);
            QCOMPARE(f.focused(), QStringLiteral("Combo1"));
        }

        // A field missing from the map throws logic_error before any box is shown.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 showRefusal({.message = QStringLiteral("?"), .field = QStringLiteral("downPayment")},
                                             w, places, tabs));
        f.expectNoMessage();
    }

    // Database and other errors: one critical box titled "Error", the step
    // reported as failed, the window still there.
    void attemptShowsEveryErrorOnce_data()
    {
        // kind picks what the body does: 0 runs a statement on a missing table, 1 throws a
        // standard exception and 2 does nothing. shown is text the box must contain, and is empty
        // when no box is expected.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("database error") << 0 << "no such table: Nowhere";
        QTest::newRow("conversion overflow") << 1 << "Overflow";
        QTest::newRow("no error") << 2 << "";
    }
    void attemptShowsEveryErrorOnce()
    {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        WindowFixture f;
        KitWindow *w = openKit(f);
        const bool ran = attempt([&] {
            if (kind == 0)
                f.cnn().execute(QStringLiteral("delete from Nowhere"));
            if (kind == 1)
                throw std::overflow_error("Overflow");
        }, w);
        // attempt returns true only when the body finished without throwing.
        QCOMPARE(ran, shown.isEmpty());
        if (shown.isEmpty()) {
            f.expectNoMessage();
        } else {
            // Exactly one box, so an error is not reported twice.
            QCOMPARE(f.messages.messages.size(), size_t(1));
            QVERIFY2(f.messages.last().text.contains(shown), qPrintable(f.messages.last().text));
            QCOMPARE(f.messages.last().style, int(core::vbCritical));
            QCOMPARE(f.messages.last().title, QStringLiteral("Error"));
        }
        QVERIFY(w->isVisible());
    }

    void bindGridShowsTheQueryAsItComes()
    {
        WindowFixture f;
        KitWindow *w = openKit(f);
        f.cnn().execute(QStringLiteral("insert into Godown (GDID, GDName, Place) values (3, 'North', NULL), (12, 'South', 'Hill')"));
        // The 0 binds to the ? placeholder; the width list sets column 0 to 570 and column 1 to 0,
        // which hides it.
        bindGrid(f.cnn(), QStringLiteral("select GDID, GDName as Name, Place from Godown where GDID > ? order by GDID"),
                 *w->list, {0}, {570, 0});
        // Three rows: a header row with the query's column names, aliases included, and the two
        // godowns; no column is fixed.
        QCOMPARE(w->list->rows(), 3);
        QCOMPARE(w->list->cols(), 3);
        QCOMPARE(w->list->fixedCols(), 0);
        QStringList cells;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                cells << w->list->textMatrix(r, c);
        // The NULL Place of godown 3 shows as an empty cell.
        QCOMPARE(cells.join(u'|'), QStringLiteral("GDID|Name|Place|3|North||12|South|Hill"));
        QCOMPARE(w->list->colWidth(0), 570);
        QVERIFY(w->list->isColumnHidden(1));
        // Column 2 was given no width, so it reports -1.
        QCOMPARE(w->list->colWidth(2), -1);

        // After a failing query the grid has no rows or columns, so the earlier result is not left
        // on show.
        QVERIFY_THROWS_EXCEPTION(core::db::DbError, bindGrid(f.cnn(), QStringLiteral("select * from Nowhere"), *w->list));
        QCOMPARE(w->list->gridModel()->rowCount(), 0);
        QCOMPARE(w->list->gridModel()->columnCount(), 0);
    }

    // Typed cells take their column's filter; the rights switch turns typing off.
    void editGridTakesTypedCellsUnderTheRights()
    {
        WindowFixture f;
        KitWindow *w = openKit(f);
        EditGridModel *model = w->grid->gridModel();
        // Counts cellEdited signals, so the test sees one signal per committed edit.
        QSignalSpy edited(model, &EditGridModel::cellEdited);
        QVERIFY(w->grid->isEditable());
        QVERIFY(w->grid->isColumnHidden(2));
        QVERIFY(!(model->flags(model->index(0, 2)) & Qt::ItemIsEditable));

        w->grid->setFocus();
        w->grid->setCurrentIndex(model->index(0, 1));
        // F2 opens the cell editor on Amount, and the editor then holds the focus.
        QTest::keyClick(w->grid, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit *>(editor));
        static_cast<QLineEdit *>(editor)->clear();
        // The Decimals filter drops the letter, so 12a5.5 is stored as 125.5.
        QTest::keyClicks(editor, QStringLiteral("12a5.5"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits through a queued call
        QCOMPARE(model->cell(0, 1), QStringLiteral("125.5"));
        QCOMPARE(edited.size(), 1);

        // With no rights the grid stops taking typing, and granting all rights turns it back on
        // while the window stays open.
        f.setRights({});
        QVERIFY(!w->grid->isEditable());
        f.grantAll();
        QVERIFY(w->grid->isEditable());
    }

    // Tab walks the cells and, past the last one (Shift+Tab before the first),
    // leaves the grid for the next box, whether a cell is being typed or not:
    // Ctrl+Tab switches the frame's windows, so Tab is the only way out.
    void tabLeavesAnEditGridAtItsEnds()
    {
        WindowFixture f;
        KitWindow *w = openKit(f);
        EditGridModel *model = w->grid->gridModel();
        w->grid->setFocus();
        w->grid->setCurrentIndex(model->index(0, 0));
        // Tab inside the row moves to the next cell and keeps the focus in the grid.
        QTest::keyClick(w->grid, Qt::Key_Tab);
        QCOMPARE(w->grid->currentIndex(), model->index(0, 1));
        QVERIFY(w->grid->hasFocus());
        QTest::keyClick(w->grid, Qt::Key_Tab); // the last shown cell: out of the grid
        // The list is the next control in creation order after the grid.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->list));

        w->grid->setFocus();
        w->grid->setCurrentIndex(model->index(0, 0));
        // Backtab from the first cell leaves for Save, the control created before the grid.
        QTest::keyClick(w->grid, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->save));

        // Typing into the last cell: Tab keeps what was typed and moves on.
        w->grid->setFocus();
        w->grid->setCurrentIndex(model->index(0, 1));
        QTest::keyClick(w->grid, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit *>(editor));
        static_cast<QLineEdit *>(editor)->clear();
        QTest::keyClicks(editor, QStringLiteral("250"));
        // Tab from an open editor first commits 250 to the cell and then leaves the grid.
        QTest::keyClick(editor, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(model->cell(0, 1), QStringLiteral("250"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->list));
    }

    void dateBoxShowsEnglishAndBindsIso()
    {
        WindowFixture f;
        KitWindow *w = openKit(f);
        // The German default applies only while the box is built; the English month name below
        // shows that the box does not take its month names from that default.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        DateBox box;
        QLocale::setDefault(QLocale::c());
        // The date is shown as day, month name and year, so 2026-03-05 gives 05-Mar-2026, while
        // sqlValue keeps the ISO text.
        box.setStored(QStringLiteral("2026-03-05"));
        QCOMPARE(box.text(), QStringLiteral("05-Mar-2026"));
        QCOMPARE(box.sqlValue(), QVariant(QStringLiteral("2026-03-05")));
        // An invalid QVariant empties the box, and an empty box gives a null value, which is
        // stored as SQL NULL.
        box.setStored(QVariant());
        QVERIFY(box.isEmpty());
        QCOMPARE(box.text().trimmed(), QString());
        QVERIFY(box.sqlValue().isNull());
        box.setValue(QDate(2026, 12, 12));
        f.cnn().execute(QStringLiteral("insert into Lease (LID, Ldate) values (1, ?)"), {box.sqlValue()});
        QCOMPARE(f.cnn().scalar(QStringLiteral("select Ldate from Lease")).toString(), QStringLiteral("2026-12-12"));
        // The window's own date box, never set by the test, reports a valid date.
        QVERIFY(w->date->value().isValid());
    }

    // Digits typed after a click go into the part of the date clicked (the
    // day when the click lands on no part), and after Tab into the day.
    void typingAfterAClickEditsTheDate_data()
    {
        QTest::addColumn<QDate>("held");  // before the click; invalid: an empty box
        QTest::addColumn<int>("clickAt"); // character position clicked; -1: Tab into the box
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        const QDate held(2026, 12, 12);
        // The shown text 12-Dec-2026 has the day at positions 0-1, the month at 3-5 and the year
        // at 7-10. Position 11 is past the end and still edits the year, and Mar typed into the
        // month picks March by name.
        QTest::newRow("day") << held << 1 << "05" << QDate(2026, 12, 5);
        QTest::newRow("monthByName") << held << 4 << "Mar" << QDate(2026, 3, 12);
        QTest::newRow("year") << held << 9 << "2024" << QDate(2024, 12, 12);
        QTest::newRow("endOfText") << held << 11 << "2025" << QDate(2025, 12, 12);
        QTest::newRow("tab") << held << -1 << "07" << QDate(2026, 12, 7);
        const QDate today = QDate::currentDate();
        // An empty box takes today's month and year, so only the typed day is fixed.
        QTest::newRow("emptyBoxStartsFromToday") << QDate() << 0 << "05" << QDate(today.year(), today.month(), 5);
    }
    void typingAfterAClickEditsTheDate()
    {
        QFETCH(QDate, held);
        QFETCH(int, clickAt);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        WindowFixture f;
        KitWindow *w = openKit(f);
        w->date->setValue(held);
        auto *edit = w->date->findChild<QLineEdit *>();
        QVERIFY(edit);
        // The focus starts on Save so the click itself gives the box the focus. The click point
        // comes from the cursor rectangle at clickAt, and the cursor is then put back at 0 so that
        // only the click places it.
        if (clickAt >= 0) {
            w->save->setFocus();
            edit->setCursorPosition(clickAt);
            const QPoint at = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            edit->setCursorPosition(0);
            QTest::mouseClick(edit, Qt::LeftButton, {}, at);
        } else {
            w->save->setFocus();
            w->date->setFocus(Qt::TabFocusReason); // as Tab gives it
        }
        QVERIFY(w->date->hasFocus());
        // Keys go to whatever widget holds the focus, which may be the box's inner line edit.
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(w->date->value(), date);
    }

    // Whatever text a choice-only list is given, its current item is the
    // item of that text (none for a text that is no item), so an arrow key
    // steps on from what is shown.
    void choiceListsFollowTheShownText_data()
    {
        QTest::addColumn<bool>("kitBox"); // choiceBox(), else a key table ChoiceOnly row
        QTest::newRow("choiceBox") << true;
        QTest::newRow("keyTableRow") << false;
    }
    void choiceListsFollowTheShownText()
    {
        QFETCH(bool, kitBox);
        WindowFixture f;
        KitWindow *w = openKit(f);
        // Without kitBox the window's Combo1 and its ChoiceOnly key table row are tested;
        // otherwise choiceBox builds a fresh list with the same two items.
        QComboBox *list = w->combo;
        if (kitBox) {
            list = choiceBox(w);
            list->addItems({QStringLiteral("Male"), QStringLiteral("Female")});
        }
        list->addItem(QStringLiteral("Other"));
        list->setCurrentIndex(2);
        // On a plain editable QComboBox setCurrentText only changes the edit text; here it must
        // also move the current item from Other to Male.
        list->setCurrentText(QStringLiteral("Male"));
        QCOMPARE(list->currentIndex(), 0);
        list->setFocus();
        // Down steps on from the shown item, index 0, to Female.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentText(), QStringLiteral("Female"));

        list->setCurrentText(QStringLiteral("Unknown")); // stored, yet none of the items
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(list->currentText(), QStringLiteral("Unknown"));
        // From no current item, Down goes to the first item.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentText(), QStringLiteral("Male"));
        // Clearing the text also leaves no current item.
        list->lineEdit()->clear();
        QCOMPARE(list->currentIndex(), -1);
    }

    // The leading number before the spaces is read whole, giving 123 and not 1. Item data, when
    // set, wins over the text, and a text with no leading number gives 0. The combo and the list
    // widget must agree.
    void itemNumberReadsTheWholeCode_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<int>("number");
        QTest::newRow("one digit") << "7      North" << QVariant() << 7;
        QTest::newRow("three digits") << "123      Far Store" << QVariant() << 123;
        QTest::newRow("item data wins") << "Far Store" << QVariant(41) << 41;
        QTest::newRow("no number") << "Store" << QVariant() << 0;
    }
    void itemNumberReadsTheWholeCode()
    {
        QFETCH(QString, item);
        QFETCH(QVariant, data);
        QFETCH(int, number);
        QComboBox combo;
        // QComboBox::addItem stores the data under Qt::UserRole, the same role the list row is
        // given below.
        combo.addItem(item, data);
        QCOMPARE(itemNumber(combo), number);
        QListWidget list;
        auto *row = new QListWidgetItem(item, &list);
        row->setData(Qt::UserRole, data);
        list.setCurrentRow(0);
        QCOMPARE(itemNumber(list), number);
    }

    // A text the program set that is no item is read from the text.
    void itemNumberOfASetText()
    {
        QComboBox combo;
        combo.setEditable(true);
        combo.addItem(QStringLiteral("1      North"), 1);
        // The edit text matches no item, so its number 15 is read rather than the data 1 of the
        // only item.
        combo.setEditText(QStringLiteral("15      Gone"));
        QCOMPARE(itemNumber(combo), 15);
    }

    // Each row names a question and the exact style flags its box must carry.
    void questions_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("style");
        QTest::newRow("delete, Yes default") << 0 << int(core::vbYesNo | core::vbExclamation);
        QTest::newRow("delete, No default") << 1 << int(core::vbYesNo | core::vbQuestion | core::vbDefaultButton2);
        QTest::newRow("replace") << 2 << int(core::vbYesNo | core::vbInformation | core::vbDefaultButton2);
    }
    void questions()
    {
        QFETCH(int, which);
        QFETCH(int, style);
        core::ScopedMessageRecorder recorder;
        const auto ask = [which] {
            const QString text = QStringLiteral("Sure?");
            const QString title = QStringLiteral("Delete");
            return which == 0 ? askDelete(text, title) : which == 1 ? askDeleteDefaultNo(text, title) : askReplace(text, title);
        };
        // The recorder answers Yes and then No, and each question returns true only for Yes.
        recorder.answers = {core::vbYes, core::vbNo};
        QVERIFY(ask());
        QVERIFY(!ask());
        QCOMPARE(recorder.last().style, style);
        QCOMPARE(recorder.last().title, QStringLiteral("Delete"));
    }
};

// QTEST_MAIN supplies main() with the application object the widgets need; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestWindowKit)
#include "test_window_kit.moc"
