// The mouse over the boxes of every window, as a clerk uses it: a wheel step
// over a list or date box that does not have the focus changes nothing and
// goes on to whatever scrolls around it, while the box with the focus still
// walks by the wheel, asking first when its step would clear typing; a tab
// bar never changes page by the wheel; a click into a filled amount box
// selects the amount, as Tab does, so that the digits typed next replace it
// (a second click places the cursor), and the amount typed so is the one
// saved.

#include "WindowFixture.h"

#include "core/ui/KeyFilters.h"
#include "core/ui/WindowRegistry.h"
#include "masterdata/People.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

using core::ui::WindowRegistry;

namespace {

// One wheel step (down, or up) over the middle of `box`, as the window
// system delivers it to the box under the pointer; whether the box took it.
bool wheel(QWidget *box, bool down)
{
    const QPointF at = QRectF(box->rect()).center();
    QWheelEvent step(at, box->mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &step);
    return step.isAccepted();
}

QString valueOf(const QWidget *box)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(box))
        return QString::number(combo->currentIndex()) + QLatin1Char(' ') + combo->currentText();
    return static_cast<const QAbstractSpinBox *>(box)->text();
}

// Shows the page (of a tab control or any stack) that holds `widget`.
void showPageOf(QWidget *widget)
{
    for (QWidget *w = widget; w && w->parentWidget(); w = w->parentWidget()) {
        if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()))
            stack->setCurrentWidget(w);
    }
}

} // namespace

class TestMouseOverBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void strayWheelChangesNoBox_data();
    void strayWheelChangesNoBox();
    void focusedBoxWalksByTheWheel();
    void bankListKeepsTypingUnderTheWheel_data();
    void bankListKeepsTypingUnderTheWheel();
    void tabBarsIgnoreTheWheel_data();
    void tabBarsIgnoreTheWheel();
    void clickSelectsAFilledAmount_data();
    void clickSelectsAFilledAmount();
    void clickedIncomeIsSaved();

private:
    std::unique_ptr<testing_support::WindowFixture> m_fixture;
};

void TestMouseOverBoxes::init()
{
    m_fixture = std::make_unique<testing_support::WindowFixture>();
}

void TestMouseOverBoxes::cleanup()
{
    m_fixture.reset();
}

void TestMouseOverBoxes::strayWheelChangesNoBox_data()
{
    QTest::addColumn<QString>("window");
    testing_support::WindowFixture fixture(testing_support::WindowFixture::Start::ByFrame);
    for (const QString &name : WindowRegistry::instance().registeredNames())
        QTest::newRow(qPrintable(name)) << name;
}

// Every list, date and number box of the window, the product's colour, the
// purchase card's date, the lease's schedule and the installment's payment
// date among them.
void TestMouseOverBoxes::strayWheelChangesNoBox()
{
    QFETCH(QString, window);
    QWidget *w = m_fixture->open(window);
    QVERIFY(w);
    QList<QWidget *> boxes;
    for (QWidget *box : w->findChildren<QWidget *>()) {
        if ((qobject_cast<QComboBox *>(box) || qobject_cast<QAbstractSpinBox *>(box)) && box->isEnabled()
            && !box->hasFocus())
            boxes << box;
    }
    for (QWidget *box : boxes) {
        const QString name = window + QLatin1Char('.') + box->objectName();
        // Resting under the pointer, it takes no focus from the wheel either.
        QVERIFY2((box->focusPolicy() & Qt::WheelFocus) != Qt::WheelFocus, qPrintable(name));
        const QString before = valueOf(box);
        for (bool down : {true, false, true}) {
            QVERIFY2(!wheel(box, down), qPrintable(name + QStringLiteral(" kept the step from its parents")));
            QCOMPARE(valueOf(box), before);
        }
    }
}

void TestMouseOverBoxes::focusedBoxWalksByTheWheel()
{
    QWidget *w = m_fixture->open(QStringLiteral("frmLease"));
    auto *schedule = w->findChild<QComboBox *>(QStringLiteral("Combo1"));
    showPageOf(schedule);
    schedule->setFocus(Qt::MouseFocusReason);
    QVERIFY(schedule->hasFocus());
    const int index = schedule->currentIndex();
    QVERIFY(wheel(schedule, true));
    QCOMPARE(schedule->currentIndex(), index + 1);
}

void TestMouseOverBoxes::bankListKeepsTypingUnderTheWheel_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("amount");
    QTest::newRow("deposit") << 1 << "Combo1" << "Label2" << "Text6" << "Text7";
    QTest::newRow("withdrawal") << 2 << "Combo2" << "Label3" << "Text9" << "Text8";
}

// "Cash deposit" and 5000 typed under a bank of the Bank Name list: the wheel
// over the list changes nothing while the list lacks the focus; the list
// opened with a click and the bank shown clicked in it clears nothing; the
// wheel over the focused list then asks first, No keeps the typing, the bank
// and the focus (the next step asks again), and Yes shows the next bank.
void TestMouseOverBoxes::bankListKeepsTypingUnderTheWheel()
{
    QFETCH(int, tab);
    QFETCH(QString, list);
    QFETCH(QString, caption);
    QFETCH(QString, details);
    QFETCH(QString, amount);
    m_fixture->cnn().execute(QStringLiteral("insert into Bank (BID, BName, Accno, Contact) values "
                                            "(1, 'City Bank', '1-2', '042'), (2, 'Union Bank', '3-4', '042')"));
    m_fixture->open(QStringLiteral("frmBank"));
    m_fixture->find<QTabWidget>(QStringLiteral("SST"))->setCurrentIndex(tab);
    auto *banks = m_fixture->find<QComboBox>(list);
    QCOMPARE(banks->currentIndex(), 0);
    const QString firstBank = banks->currentText();
    m_fixture->type(details, QStringLiteral("Cash deposit"));
    m_fixture->type(amount, QStringLiteral("5000"));
    const auto typingKept = [&] {
        QCOMPARE(m_fixture->find<QLineEdit>(details)->text(), QStringLiteral("Cash deposit"));
        QCOMPARE(m_fixture->find<QLineEdit>(amount)->text(), QStringLiteral("5000"));
        QCOMPARE(banks->currentText(), firstBank);
        QCOMPARE(m_fixture->find<QLabel>(caption)->text(), firstBank);
    };
    const QString question = QStringLiteral("What you typed is not saved. Clear it?");
    const auto asked = [&] {
        return std::count_if(m_fixture->messages.messages.begin(), m_fixture->messages.messages.end(),
                             [&](const core::MessageRequest &m) { return m.text == question; });
    };

    m_fixture->find<QLineEdit>(amount)->setFocus();
    for (bool down : {true, true, false})
        QVERIFY(!wheel(banks, down));
    typingKept();
    QCOMPARE(asked(), 0);

    // The click that opens the list: its release comes to the open list,
    // over the bank shown, and leaves the list open.
    const QPoint clicked = banks->rect().center();
    QTest::mousePress(banks, Qt::LeftButton, {}, clicked);
    QAbstractItemView *dropDown = banks->view();
    QVERIFY(dropDown->isVisible());
    QTest::mouseRelease(dropDown->viewport(), Qt::LeftButton, {},
                        dropDown->viewport()->mapFromGlobal(banks->mapToGlobal(clicked)));
    QVERIFY(dropDown->isVisible());
    QTest::mouseClick(dropDown->viewport(), Qt::LeftButton, {},
                      dropDown->visualRect(dropDown->model()->index(0, banks->modelColumn())).center());
    QVERIFY(!dropDown->isVisible());
    // The window system gives the window its activation back from the drop-down list.
    QApplication::setActiveWindow(banks->window());
    QVERIFY(banks->hasFocus());
    typingKept();
    QCOMPARE(asked(), 0);

    for (int round = 1; round <= 2; ++round) {
        m_fixture->messages.answers = {core::vbNo};
        QVERIFY(wheel(banks, true));
        QCOMPARE(asked(), round);
        typingKept();
        QVERIFY(banks->hasFocus());
    }
    m_fixture->messages.answers = {core::vbYes};
    wheel(banks, true);
    QCOMPARE(asked(), 3);
    QCOMPARE(banks->currentIndex(), 1);
    QCOMPARE(m_fixture->find<QLabel>(caption)->text(), banks->currentText());
    QVERIFY(m_fixture->find<QLineEdit>(details)->text().isEmpty());
    QVERIFY(m_fixture->find<QLineEdit>(amount)->text().isEmpty());
}

void TestMouseOverBoxes::tabBarsIgnoreTheWheel_data()
{
    QTest::addColumn<QString>("window");
    testing_support::WindowFixture fixture;
    for (const QString &name : WindowRegistry::instance().registeredNames()) {
        QWidget *w = fixture.open(name);
        if (w && !w->findChildren<QTabBar *>().isEmpty())
            QTest::newRow(qPrintable(name)) << name;
        fixture.closeAll();
    }
}

// Every tab bar, the lease window's and the masters window's among them,
// with the focus or without: a wheel step shows the same page and goes on to
// whatever scrolls around the bar.
void TestMouseOverBoxes::tabBarsIgnoreTheWheel()
{
    QFETCH(QString, window);
    QWidget *w = m_fixture->open(window);
    for (QTabBar *bar : w->findChildren<QTabBar *>()) {
        showPageOf(bar);
        QVERIFY(bar->count() > 1);
        for (int page : {0, bar->count() - 1}) {
            bar->setCurrentIndex(page);
            for (bool focused : {false, true}) {
                if (focused)
                    bar->setFocus(Qt::TabFocusReason);
                const QString name = QStringLiteral("%1 page %2%3").arg(window).arg(page).arg(focused ? " focused" : "");
                for (bool down : {true, false, true, false}) {
                    QVERIFY2(!wheel(bar, down), qPrintable(name + QStringLiteral(" kept the step")));
                    QVERIFY2(bar->currentIndex() == page, qPrintable(name + QStringLiteral(" changed page")));
                }
            }
        }
    }
}

void TestMouseOverBoxes::clickSelectsAFilledAmount_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("filled");
    QTest::addColumn<QString>("typed");
    QTest::newRow("lease Total Amount") << "frmLease" << "Text22" << "95000" << "98000";
    QTest::newRow("lease Down Payment") << "frmLease" << "Text23" << "28500" << "35000";
    QTest::newRow("customer Monthly Income") << "frmCustomerEntry" << "Text6" << "0" << "35000";
    QTest::newRow("guarantor Monthly Income") << "frmGuarantorEntry" << "Text6" << "0" << "35000";
    QTest::newRow("bank deposit Amount") << "frmBank" << "Text7" << "1500" << "2500";
    QTest::newRow("expense Amount") << "frmExp" << "Text5" << "400" << "650";
    QTest::newRow("dealer account Amount") << "frmDealerAcc" << "Text6" << "12.50" << "20";
    QTest::newRow("purchase card Paid") << "frmPurch" << "Text16" << "100" << "250";
}

void TestMouseOverBoxes::clickSelectsAFilledAmount()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, filled);
    QFETCH(QString, typed);
    m_fixture->open(window);
    auto *amount = m_fixture->find<QLineEdit>(box);
    showPageOf(amount);
    amount->setText(filled);
    // The focus elsewhere in the window, as when the clerk reaches for the box.
    QWidget *elsewhere = core::nextField(amount, true);
    QVERIFY(elsewhere);
    elsewhere->setFocus();
    QVERIFY(!amount->hasFocus());

    QTest::mouseClick(amount, Qt::LeftButton);
    QCoreApplication::processEvents(); // the clerk types after the click has been taken
    QVERIFY(amount->hasFocus());
    QCOMPARE(amount->selectedText(), filled);
    QTest::keyClicks(amount, typed);
    QCOMPARE(amount->text(), typed);

    // A click into the box that has the focus places the cursor.
    amount->selectAll();
    QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(2, amount->height() / 2));
    QCoreApplication::processEvents();
    QVERIFY(!amount->hasSelectedText());
    QCOMPARE(amount->text(), typed);
}

// The customer's Monthly Income shown as "0" for a new code: clicked into and
// typed over, it is saved as typed.
void TestMouseOverBoxes::clickedIncomeIsSaved()
{
    m_fixture->open(QStringLiteral("frmCustomerEntry"));
    QTest::mouseClick(m_fixture->find<QPushButton>(QStringLiteral("C5")), Qt::LeftButton);
    const int code = m_fixture->find<QLineEdit>(QStringLiteral("Text1"))->text().toInt();
    m_fixture->type(QStringLiteral("Text2"), QStringLiteral("Nadia Rauf"));
    m_fixture->type(QStringLiteral("Text3"), QStringLiteral("12 Canal Road"));
    m_fixture->type(QStringLiteral("Text27"), QStringLiteral("35202-7"));
    m_fixture->type(QStringLiteral("Text18"), QStringLiteral("0300-5"));
    auto *income = m_fixture->find<QLineEdit>(QStringLiteral("Text6"));
    QCOMPARE(income->text(), QStringLiteral("0"));
    QTest::mouseClick(income, Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::keyClicks(income, QStringLiteral("35000"));
    QTest::mouseClick(m_fixture->find<QPushButton>(QStringLiteral("Command2")), Qt::LeftButton);
    m_fixture->expectMessage(QStringLiteral("Recode Saved"), core::vbInformation, QStringLiteral("Save"));
    const std::optional<masterdata::Person> stored =
        masterdata::findPerson(m_fixture->cnn(), masterdata::PersonKind::Customer, code);
    QVERIFY(stored);
    QCOMPARE(stored->monthlyIncome, 35000.0);
}

QTEST_MAIN(TestMouseOverBoxes)
#include "test_mouse_over_boxes.moc"
