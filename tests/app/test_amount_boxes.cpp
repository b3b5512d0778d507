// An amount beyond the largest one typed into a window's amount box: the
// window shows the save rule's refusal as it shows its other refusals (a
// critical box titled with the box's caption, the focus back in the box) and
// nothing is written.

#include "WindowFixture.h"
#include "core/Conventions.h"
#include "core/ui/MessageService.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/kit/TextBoxes.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {

const QString kTooMuch = QStringLiteral("1000000000000000");

void seed(core::db::Connection &cnn)
{
    for (const char *sql : {"insert into Dealer (DID, Name, Balance) values (7, 'City Bikes', 0)",
                            "insert into Supplier (SID, Name, Balance) values (1, 'Khan Traders', 0)",
                            "insert into Bank (BID, BName) values (1, 'HXB')"})
        cnn.execute(QString::fromLatin1(sql));
}

} // namespace

class TestAmountBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusalNamesTheBox_data();
    void refusalNamesTheBox();
    void everyAmountBoxHoldsTheLargestAmount();
    void zeroGivesWayToTheFirstDigit_data();
    void zeroGivesWayToTheFirstDigit();
    void everyZeroBoxGivesWay_data();
    void everyZeroBoxGivesWay();
};

void TestAmountBoxes::refusalNamesTheBox_data()
{
    QTest::addColumn<QString>("window");
    // Steps: "Box=text" types into a box, ">Box" presses Enter in it, "!Button" clicks it.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("written"); // a count that stays 0
    QTest::addColumn<int>("icon");        // as the window's other refusals of that save
    QTest::newRow("dealer credit") << "frmDealerAcc" << QStringList{"Text2=7", ">Text2", "Text6=" + kTooMuch, "!Command1"}
                                   << "Credit Amount" << "Text6" << "select count(*) from DealerAcc" << int(core::vbCritical);
    QTest::newRow("supplier paid") << "frmSuppAcc" << QStringList{"Text2=1", ">Text2", "Text7=" + kTooMuch, "!Command1"}
                                   << "Amount Paid" << "Text7" << "select count(*) from SuppAcc" << int(core::vbCritical);
    QTest::newRow("cash deduction") << "frmCashTr" << QStringList{"Text3=" + kTooMuch, "!Command2"} << "Deduct"
                                    << "Text3" << "select count(*) from Cash" << int(core::vbCritical);
    QTest::newRow("opening capital") << "frmCashTr" << QStringList{"Text2=" + kTooMuch, "!Command8"}
                                     << "Opening Capital" << "Text2" << "select count(*) from Cash"
                                     << int(core::vbExclamation);
    QTest::newRow("customer income")
        << "frmCustomerEntry"
        << QStringList{"Text1=5", "Text2=Sana", "Text3=Mall Road", "Text27=35202", "Text18=0300", "Text6=" + kTooMuch,
                       "!Command2"}
        << "Monthly Income" << "Text6" << "select count(*) from Customer" << int(core::vbCritical);
}

void TestAmountBoxes::refusalNamesTheBox()
{
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(QString, caption);
    QFETCH(QString, focus);
    QFETCH(QString, written);
    QFETCH(int, icon);
    testing_support::WindowFixture f;
    seed(f.cnn());
    f.open(window);
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1Char('>')))
            f.enter(step.mid(1));
        else if (step.startsWith(QLatin1Char('!'))) {
            f.messages.clear();
            f.messages.answers = {core::vbYes};
            f.click(step.mid(1));
        } else {
            f.type(step.section(QLatin1Char('='), 0, 0), step.section(QLatin1Char('='), 1));
        }
    }
    QCOMPARE(f.messages.messages.size(), size_t(1));
    f.expectMessage(core::amountTooLargeMessage(caption), icon, caption);
    QCOMPARE(f.focused(), focus);
    QCOMPARE(f.cnn().scalar(written).toInt(), 0);
}

// An amount box (right-aligned, typed into or only shown) of any window holds
// the largest amount with its sign and cents and digits beyond it, so no
// digit of a too large amount is dropped before the save's limit sees it.
void TestAmountBoxes::everyAmountBoxHoldsTheLargestAmount()
{
    const QString largest = core::textOf(-core::kLargestAmount);
    QCOMPARE(largest, QStringLiteral("-999999999999.99"));
    QVERIFY(core::ui::kit::kAmountBoxLength > largest.size());
    testing_support::WindowFixture f;
    int amountBoxes = 0;
    for (const QString &name : core::ui::WindowRegistry::instance().registeredNames()) {
        std::unique_ptr<QWidget> window(core::ui::WindowRegistry::instance().create(name));
        QVERIFY2(window, qPrintable(name));
        for (QLineEdit *box : core::ui::kit::textBoxes(window.get())) {
            if (!(box->alignment() & Qt::AlignRight))
                continue;
            ++amountBoxes;
            QVERIFY2(
                box->maxLength() >= core::ui::kit::kAmountBoxLength,
                qPrintable(
                    QStringLiteral("%1.%2 holds %3 characters").arg(name, box->objectName()).arg(box->maxLength())));
        }
    }
    QVERIFY(amountBoxes > 0);
}

// A whole-number or amount box showing only 0 takes the first digit typed in
// place of the 0, wherever its cursor stands; a box showing another number
// takes the digit where the cursor is.
void TestAmountBoxes::zeroGivesWayToTheFirstDigit_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("cursor"); // "before" or "after" the text, "selected", "clicked" into the focused box
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    struct Box
    {
        const char *name, *window, *box;
    };
    const Box boxes[] = {
        {"purchase Cost Price", "frmPurch", "Text6"},         // decimals, a line box
        {"purchase Paid", "frmPurch", "Text16"},              // decimals, an amount box
        {"lease Down Payment", "frmLease", "Text23"},         // whole numbers
        {"installment Received", "frmInstallment", "Text14"}, // whole numbers
        {"dealer account Credit", "frmDealerAcc", "Text6"},   // decimals
        {"customer Monthly Income", "frmCustomerEntry", "Text6"},
        {"expense Amount", "frmExp", "Text5"},
    };
    for (const Box &b : boxes) {
        for (const char *cursor : {"before", "after", "selected", "clicked"})
            QTest::addRow("%s/%s", b.name, cursor) << b.window << b.box << "0" << cursor << "8" << "8";
        QTest::addRow("%s/0 then 80000", b.name) << b.window << b.box << "0" << "clicked" << "80000" << "80000";
    }
    // Only a lone 0 gives way.
    QTest::newRow("lease Down Payment/10 after") << "frmLease" << "Text23" << "10" << "after" << "8" << "108";
    QTest::newRow("lease Down Payment/10 before") << "frmLease" << "Text23" << "10" << "before" << "8" << "810";
    QTest::newRow("purchase Cost Price/0.5 after") << "frmPurch" << "Text6" << "0.5" << "after" << "8" << "0.58";
}

void TestAmountBoxes::zeroGivesWayToTheFirstDigit()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, shown);
    QFETCH(QString, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    testing_support::WindowFixture f;
    f.open(window);
    auto *edit = f.find<QLineEdit>(box);
    for (QWidget *w = edit; w && w->parentWidget(); w = w->parentWidget()) {
        if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()))
            stack->setCurrentWidget(w);
    }
    edit->setText(shown);
    edit->setFocus();
    QCoreApplication::processEvents();
    if (cursor == QStringLiteral("before")) {
        edit->setCursorPosition(0);
    } else if (cursor == QStringLiteral("after")) {
        edit->setCursorPosition(int(shown.size()));
    } else if (cursor == QStringLiteral("selected")) {
        edit->selectAll();
    } else {
        // A click into the box that has the focus places the cursor; the
        // box's text at the left or right edge, the cursor is by the 0.
        edit->selectAll();
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
        QCoreApplication::processEvents();
        QVERIFY(!edit->hasSelectedText());
    }
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), result);
    QVERIFY(edit->isModified()); // typed, it is typing a clearing control asks about
}

// Every window's boxes that take a number: each box a user types into that
// shows "0" once the window has opened, or is an amount box (right-aligned),
// takes a digit typed before its lone 0 in place of the 0. A box left out of
// the rule (no key filter, never made an amount box) fails by name.
void TestAmountBoxes::everyZeroBoxGivesWay_data()
{
    QTest::addColumn<QString>("window");
    testing_support::WindowFixture fixture;
    for (const QString &name : core::ui::WindowRegistry::instance().registeredNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestAmountBoxes::everyZeroBoxGivesWay()
{
    QFETCH(QString, window);
    testing_support::WindowFixture f;
    seed(f.cnn());
    QWidget *w = f.open(window);
    if (!w)
        QSKIP("the window did not stay open");
    QStringList missed;
    int boxes = 0;
    for (QLineEdit *box : core::ui::kit::textBoxes(w)) {
        if (box->isReadOnly() || !box->isEnabled() || box->echoMode() != QLineEdit::Normal)
            continue;
        if (box->text() != QStringLiteral("0") && !(box->alignment() & Qt::AlignRight))
            continue;
        ++boxes;
        // The window's own reactions to the text (a balance worked out, a
        // lookup) stay out: the rule is the box's key handling.
        const QSignalBlocker quiet(box);
        box->setText(QStringLiteral("0"));
        box->setFocus();
        box->setCursorPosition(0);
        QTest::keyClick(box, Qt::Key_8);
        if (box->text() != QStringLiteral("8"))
            missed << QStringLiteral("%1 shows %2").arg(box->objectName(), box->text());
    }
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral(", "))));
    if (window == QStringLiteral("frmCashTr"))
        QVERIFY(boxes >= 3); // the opening capital and the two adjustments
}

QTEST_MAIN(TestAmountBoxes)
#include "test_amount_boxes.moc"
