// What a window shows must agree with what it holds, after its clear routine
// and after a login with the window open: a date box cleared by its window
// still shows its date, and a control its window has switched off for its
// own reasons stays off when the next login applies the rights again.

#include "WindowFixture.h"

#include "core/ui/kit/DateBox.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QLocale>
#include <QTabWidget>
#include <QtTest>

using core::ui::kit::DateBox;
using testing_support::WindowFixture;

namespace {

// Every date box of the window shows the date it holds ("dd-MMM-yyyy"), or
// blank when it holds none.
void expectDatesShown(QWidget *window, const QString &when)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const DateBox *box : window->findChildren<DateBox *>()) {
        const QString shown = box->text();
        const QString held =
            box->isEmpty() ? QString() : english.toString(box->value(), QStringLiteral("dd-MMM-yyyy"));
        QVERIFY2(shown.trimmed() == held,
                 qPrintable(QStringLiteral("%1 %2 shows \"%3\" while it holds \"%4\"")
                                .arg(box->objectName(), when, shown, held)));
    }
}

} // namespace

class TestWindowStates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clearingKeepsDatesShown_data();
    void clearingKeepsDatesShown();
    void loginKeepsTheWindowsState_data();
    void loginKeepsTheWindowsState();
    void cardBoxesShowTheirValueWhole_data();
    void cardBoxesShowTheirValueWhole();
};

void TestWindowStates::clearingKeepsDatesShown_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("clearButtons");
    QTest::newRow("bank") << "frmBank" << QStringList{"Command2", "Command8", "Command9"};
    QTest::newRow("installment") << "frmInstallment" << QStringList{};
    QTest::newRow("dealerInvoice") << "frmInv" << QStringList{};
    QTest::newRow("purchase") << "frmPurch" << QStringList{};
    QTest::newRow("purchaseView") << "frmPurchVw" << QStringList{};
    QTest::newRow("generalSale") << "frmGSale" << QStringList{"Command3"};
    QTest::newRow("expense") << "frmExp" << QStringList{"Command2"};
    QTest::newRow("lease") << "frmLease" << QStringList{"Command2"};
    QTest::newRow("customerVoucher") << "frmCustAcc" << QStringList{"Command4"};
    QTest::newRow("cashBook") << "frmCashTr" << QStringList{};
}

void TestWindowStates::clearingKeepsDatesShown()
{
    QFETCH(QString, window);
    QFETCH(QStringList, clearButtons);
    WindowFixture f;
    f.cnn().execute(QStringLiteral("insert into Bank (BID, BName, Accno, Contact) values (1, 'HXB', '11', '042')"));
    QWidget *opened = f.open(window);
    QVERIFY(!opened->findChildren<DateBox *>().isEmpty());
    expectDatesShown(opened, QStringLiteral("on opening"));
    // A tab change clears the bank window: each tab is shown in turn.
    for (QTabWidget *tabs : opened->findChildren<QTabWidget *>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            expectDatesShown(opened, QStringLiteral("on tab %1").arg(tab));
        }
    }
    for (const QString &name : clearButtons) {
        f.find<QAbstractButton>(name)->click();
        expectDatesShown(opened, QStringLiteral("after ") + name);
    }
}

void TestWindowStates::loginKeepsTheWindowsState_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("tab"); // shown before the login; -1: none
    QTest::addColumn<QStringList>("offByState");
    QTest::newRow("leasePapersWithoutALease") << "frmLease" << 4 << QStringList{"Command6"};
    QTest::newRow("purchaseWithoutACard") << "frmPurch" << -1 << QStringList{"Command9"};
    QTest::newRow("purchaseViewWithoutACard") << "frmPurchVw" << -1 << QStringList{"Command8", "Command9"};
}

void TestWindowStates::loginKeepsTheWindowsState()
{
    QFETCH(QString, window);
    QFETCH(int, tab);
    QFETCH(QStringList, offByState);
    WindowFixture f;
    f.open(window);
    if (tab >= 0)
        f.find<QTabWidget>(QStringLiteral("SST"))->setCurrentIndex(tab);
    for (const QString &name : offByState)
        QVERIFY2(!f.find<QWidget>(name)->isEnabled(), qPrintable(name + QStringLiteral(" before the login")));
    f.setRights({});
    f.grantAll(); // the next login, every right on
    for (const QString &name : offByState)
        QVERIFY2(!f.find<QWidget>(name)->isEnabled(), qPrintable(name + QStringLiteral(" after the login")));
}

void TestWindowStates::cardBoxesShowTheirValueWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    // The capacity in the one-row line boxes, where its column is narrowest.
    QTest::newRow("purchase card CC") << "frmPurch" << "Text5" << "125 CC";
    QTest::newRow("dealer invoice CC") << "frmInv" << "Text5" << "125 CC";
    QTest::newRow("general sale CC") << "frmGSale" << "Text12" << "125 CC";
    QTest::newRow("purchase card colour") << "frmPurch" << "Text8" << "Metallic Black";
}

// A card's box shows all of the value the window puts in it, at the size the
// window opens at: no part scrolled out of sight ("25 CC" for "125 CC").
void TestWindowStates::cardBoxesShowTheirValueWhole()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, value);
    WindowFixture f;
    QWidget *w = f.open(window);
    auto *edit = f.find<QLineEdit>(box);
    edit->setText(value);
    w->window()->resize(1280, 640); // as the frame shows it
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QMargins margins = edit->textMargins();
    // The line edit keeps two pixels clear on either side.
    const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() - margins.left()
                     - margins.right() - 2 * 2;
    const int needed = edit->fontMetrics().horizontalAdvance(value);
    QVERIFY2(needed <= room, qPrintable(QStringLiteral("\"%1\" needs %2 pixels, the box shows %3")
                                            .arg(value)
                                            .arg(needed)
                                            .arg(room)));
}

QTEST_MAIN(TestWindowStates)
#include "test_window_states.moc"
