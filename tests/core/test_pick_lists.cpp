// Pick lists of records that grow with the business: a window opens with only
// the first item read, and the whole list comes when the clerk first opens
// the list or steps through it, by key, click or wheel, the item shown staying
// current. What the window reads back from the list (the number its item text
// begins with) is the customer picked. The kit's own list keeps a stored item
// the program selects or shows before the list was read.

#include "WindowFixture.h"

#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/kit/CardParts.h"
#include "core/ui/kit/Kit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWheelEvent>
#include <QtTest>

using testing_support::WindowFixture;

namespace {

// Four customers (one with a six-digit number) and a lease for each of three.
void customersAndLeases(core::db::Connection &cnn)
{
    const char *statements[] = {
        "insert into Customer (CID, Name) values (1, 'Zahid'), (2, 'Asad'), (3, 'Bashir'), (123456, 'Kamran')",
        "insert into Product (SNO, PID, PName, CC) values (1, 10, 'CJ 70', '70')",
        "insert into Purchase (SNO, PID, PDID, PName, Qty, ModelNo, ChassisNo, engineNo, CRD) values "
        "(1, 10, 101, 'CJ 70', 0, '2026', 'CH-1', 'E-1', 1), (2, 10, 102, 'CJ 70', 0, '2026', 'CH-2', 'E-2', 1), "
        "(3, 10, 103, 'CJ 70', 0, '2026', 'CH-3', 'E-3', 1)",
        "insert into Lease (LID, Ldate, CID, PDID, PID) values (1, '2026-11-03', 2, 101, 10), "
        "(2, '2026-11-30', 3, 102, 10), (3, '2026-12-01', 3, 103, 10)",
    };
    for (const char *sql : statements)
        cnn.execute(QString::fromLatin1(sql));
}

const QString kCustomers = QStringLiteral("select CID, Name from Customer order by Name");

void wheelDown(QWidget *box)
{
    const QPointF at = QRectF(box->rect()).center();
    QWheelEvent step(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &step);
}

// A small window of the test's own holding one list, for the program's own selections.
struct ListWindow
{
    ListWindow()
    {
        box = new QComboBox(&window);
        window.show();
    }
    QWidget window;
    QComboBox *box;
};

} // namespace

class TestPickLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowOpensWithTheFirstItemAlone_data();
    void windowOpensWithTheFirstItemAlone();
    void clickOpensTheWholeList();
    void programSelectsAStoredItemOfAnUnreadList();
    void programShowsAStoredTextInAnUnreadList();
    void failingReadLeavesTheListToReadAgain();
};

// Each way a clerk first steps into the list (or none), and the customer it leaves
// chosen (the list read at that moment: Aamir, added after the window
// opened, comes first, Asad stays shown).
void TestPickLists::windowOpensWithTheFirstItemAlone_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("listed");
    // Not opened at all: the first customer, read at Load, is the one listed.
    QTest::newRow("unopened") << 0 << 0 << "2      Asad" << 1;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << "3      Bashir" << 2;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << "3      Bashir" << 2;
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << "9      Aamir" << 0;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << "9      Aamir" << 0;
    QTest::newRow("End") << int(Qt::Key_End) << 0 << "1      Zahid" << 0;
    // The list drops down on the item shown; Down and Enter there pick the next.
    QTest::newRow("F4") << int(Qt::Key_F4) << 0 << "3      Bashir" << 2;
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier) << "3      Bashir" << 2;
    QTest::newRow("wheel") << -1 << 0 << "3      Bashir" << 2;
}

void TestPickLists::windowOpensWithTheFirstItemAlone()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, chosen);
    QFETCH(int, listed);
    WindowFixture f;
    customersAndLeases(f.cnn());
    f.open(QStringLiteral("frmSale"));
    auto *customers = f.find<QComboBox>(QStringLiteral("Combo3"));
    QCOMPARE(customers->count(), 1);
    QCOMPARE(customers->currentText(), QStringLiteral("2      Asad"));
    QVERIFY(core::wholeListPending(*customers));
    f.cnn().execute(QStringLiteral("insert into Customer (CID, Name) values (9, 'Aamir')"));

    f.click(QStringLiteral("Check5"));
    QVERIFY(customers->isEnabled());
    customers->setFocus();
    if (key < 0) {
        wheelDown(customers);
    } else if (key > 0) {
        QTest::keyClick(customers, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (customers->view()->isVisible()) {
            QCOMPARE(customers->currentText(), QStringLiteral("2      Asad"));
            QTest::keyClick(customers->view(), Qt::Key_Down);
            QTest::keyClick(customers->view(), Qt::Key_Return);
            QTRY_VERIFY(!customers->view()->isVisible());
        }
    }
    QCOMPARE(core::wholeListPending(*customers), key == 0);
    QCOMPARE(customers->count(), key == 0 ? 1 : 5);
    QCOMPARE(customers->currentText(), chosen);

    // The list holds the customer picked: the leases of that customer alone.
    f.click(QStringLiteral("Command1"));
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("Total Quantity : %1").arg(listed));
    f.expectNoMessage();
}

// A click drops the whole list down, the item shown current; a click on an
// item picks it.
void TestPickLists::clickOpensTheWholeList()
{
    WindowFixture f;
    customersAndLeases(f.cnn());
    f.open(QStringLiteral("frmSale"));
    f.click(QStringLiteral("Check5"));
    auto *customers = f.find<QComboBox>(QStringLiteral("Combo3"));
    QCOMPARE(customers->count(), 1);
    f.click(QStringLiteral("Combo3"));
    QAbstractItemView *view = customers->view();
    QTRY_VERIFY(view->isVisible());
    QCOMPARE(view->model()->rowCount(), 4);
    QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("2      Asad"));
    const QModelIndex kamran = view->model()->index(2, 0);
    QCOMPARE(kamran.data().toString(), QStringLiteral("123456      Kamran"));
    // The pointer moves down to the item, then clicks it.
    QTest::mouseMove(view->viewport(), view->visualRect(kamran).center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(kamran).center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(customers->currentText(), QStringLiteral("123456      Kamran"));
    QCOMPARE(core::ui::kit::itemNumber(*customers), 123456);
    // Opened again, the list is not read twice: a customer added since is not in it.
    f.cnn().execute(QStringLiteral("insert into Customer (CID, Name) values (9, 'Aamir')"));
    f.click(QStringLiteral("Combo3"));
    QTRY_VERIFY(view->isVisible());
    QCOMPARE(view->model()->rowCount(), 4);
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(customers->currentText(), QStringLiteral("123456      Kamran"));
}

// Loading a stored record selects its item by number: the list is read for it.
void TestPickLists::programSelectsAStoredItemOfAnUnreadList()
{
    WindowFixture f;
    customersAndLeases(f.cnn());
    ListWindow w;
    core::FillComboWhenOpened(f.cnn(), kCustomers, *w.box, true);
    QCOMPARE(w.box->count(), 1);
    core::ui::kit::parts::selectNumbered(*w.box, 123456);
    QCOMPARE(w.box->count(), 4);
    QCOMPARE(w.box->currentText(), QStringLiteral("123456      Kamran"));
    QCOMPARE(core::ui::kit::itemNumber(*w.box), 123456);
}

// A stored text shown in an unread choice list stays shown and is read back;
// once the list is read it is the current item, so an arrow steps on from it.
void TestPickLists::programShowsAStoredTextInAnUnreadList()
{
    WindowFixture f;
    customersAndLeases(f.cnn());
    QWidget window;
    QComboBox *box = core::ui::kit::choiceBox(&window);
    window.show();
    core::FillComboWhenOpened(f.cnn(), kCustomers, *box, true);
    box->setCurrentText(QStringLiteral("3      Bashir"));
    QCOMPARE(box->currentText(), QStringLiteral("3      Bashir"));
    QCOMPARE(core::ui::kit::itemNumber(*box), 3);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->count(), 4);
    QCOMPARE(box->currentText(), QStringLiteral("123456      Kamran"));
}

// A list whose statement fails when first opened says why, keeps what it
// showed and is read on the next opening.
void TestPickLists::failingReadLeavesTheListToReadAgain()
{
    WindowFixture f;
    f.cnn().execute(QStringLiteral("create table Few (N integer, Name text)"));
    f.cnn().execute(QStringLiteral("insert into Few values (1, 'One'), (2, 'Two')"));
    ListWindow w;
    core::FillComboWhenOpened(f.cnn(), QStringLiteral("select N, Name from Few order by N"), *w.box, true);
    f.cnn().execute(QStringLiteral("drop table Few"));
    w.box->setFocus();
    QTest::keyClick(w.box, Qt::Key_Down);
    QCOMPARE(f.messages.messages.size(), size_t(1));
    QVERIFY(f.messages.last().text.contains(QStringLiteral("Few")));
    f.messages.clear();
    QCOMPARE(w.box->count(), 1);
    QCOMPARE(w.box->currentText(), QStringLiteral("1      One"));
    QVERIFY(core::wholeListPending(*w.box));

    f.cnn().execute(QStringLiteral("create table Few (N integer, Name text)"));
    f.cnn().execute(QStringLiteral("insert into Few values (1, 'One'), (2, 'Two')"));
    QTest::keyClick(w.box, Qt::Key_Down);
    f.expectNoMessage();
    QCOMPARE(w.box->count(), 2);
    QCOMPARE(w.box->currentText(), QStringLiteral("2      Two"));
}

QTEST_MAIN(TestPickLists)
#include "test_pick_lists.moc"
