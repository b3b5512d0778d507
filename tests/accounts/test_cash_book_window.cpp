// The cash book and the profit summary windows as a user uses them.

#include "Screens.h"
#include "WindowFixture.h"
#include "core/Conventions.h"
#include "core/ui/Grid.h"
#include "core/ui/kit/DateBox.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using testing_support::keepPrintout;
using testing_support::keepScreen;
using testing_support::WindowFixture;

namespace {

QString label(WindowFixture &f, const char *name)
{
    return f.find<QLabel>(QString::fromLatin1(name))->text();
}

// The day of the opening capital: the last day of the month before this
// one, so that it is before today and outside this month on every day.
QDate capitalDay()
{
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1).addDays(-1);
}

// The opening capital before this month, and today a general sale, a down
// payment, a bank deposit and an expense.
void addDayOfMovements(core::db::Connection &cnn)
{
    const QString today = core::sqlDate(QDate::currentDate());
    const QString before = core::sqlDate(capitalDay());
    cnn.execute(QStringLiteral("insert into Cash values (1, 0, 'Opening Capital', ?, 100000, 0, 'Admin')"), {before});
    cnn.execute(QStringLiteral("insert into ExpHead values (7, 'Fuel', '')"));
    cnn.execute(QStringLiteral("insert into Expense values (1, ?, 7, 'repairs', 1200)"), {today});
    cnn.execute(QStringLiteral("insert into Invoice (InvnO, dat, Name, Net) values (3, ?, 'Ali', 41000.5)"), {today});
    cnn.execute(QStringLiteral("insert into BankStat values (1, 1, ?, 'deposit', 6000, 0, 0)"), {today});
    cnn.execute(QStringLiteral("insert into Lease (LID, LName, Ldate, DPayment) values (8, 'Bilal', ?, 15000)"),
                {today});
}

// The first page of the cash book printout, as texts of the named controls.
QString printed(const char *control)
{
    const reports::ReportPreview *preview = reports::findPreview(QStringLiteral("rptCashTransaction"));
    if (!preview || !preview->report())
        return QStringLiteral("<no printout>");
    return preview->report()->textsOf(0, QString::fromLatin1(control)).join(QLatin1Char('|'));
}

} // namespace

class TestCashBookWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void todayShowsEveryCategory();
    void printoutAgreesWithTheScreen();
    void openingCapitalAfterAQuestion();
    void profitSummary();
};

void TestCashBookWindow::cleanup()
{
    delete reports::findPreview(QStringLiteral("rptCashTransaction"));
}

void TestCashBookWindow::todayShowsEveryCategory()
{
    WindowFixture f;
    addDayOfMovements(f.cnn());

    QWidget *window = f.open(QStringLiteral("frmCashTr"));
    QCOMPARE(label(f, "LbDate"), core::showDate(QDate::currentDate()));
    QVERIFY(QTime::fromString(label(f, "LbTime"), QStringLiteral("hh:mm:ss AP")).isValid());
    auto *timer = window->findChild<QTimer *>(QStringLiteral("Timer3"));
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(!f.find<QLabel>(QStringLiteral("Image1"))->pixmap().isNull());
    f.find<QTabWidget>(QStringLiteral("SST"))->setCurrentIndex(1);
    f.find<QTabWidget>(QStringLiteral("SST2"))->setCurrentIndex(1);
    QCOMPARE(label(f, "Label9"), QStringLiteral("100000.00"));
    QCOMPARE(label(f, "Label10"), QStringLiteral("41000.50"));
    QCOMPARE(label(f, "Label22"), QStringLiteral("15000.00"));
    QCOMPARE(label(f, "Label17"), QStringLiteral("6000.00"));
    QCOMPARE(label(f, "Label19"), QStringLiteral("1200.00"));
    QCOMPARE(label(f, "Label18"), QStringLiteral("0.00"));
    QCOMPARE(label(f, "Label26"), QStringLiteral("56000.50"));
    QCOMPARE(label(f, "Label27"), QStringLiteral("7200.00"));
    QCOMPARE(label(f, "Label24"), QStringLiteral("148800.50"));
    keepScreen(window, "frmCashTr", {1000, 560});

    // This month begins after the opening capital: it is the opening cash,
    // and the print says which month.
    f.click(QStringLiteral("Option2"));
    QCOMPARE(label(f, "Label9"), QStringLiteral("100000.00"));
    QCOMPARE(label(f, "Label32"), QStringLiteral("0.00"));
    QCOMPARE(label(f, "Label24"), QStringLiteral("148800.50"));
    f.click(QStringLiteral("Command6"));
    QCOMPARE(printed("Label7"),
             QStringLiteral("This Month (") + QDate::currentDate().toString(QStringLiteral("MMMM-yyyy"))
                 + QStringLiteral(")"));
    QCOMPARE(printed("Label1"), QStringLiteral("OPENING CASH : 100000.00"));

    // A range over the capital's day holds it as a listed line.
    f.click(QStringLiteral("Option3"));
    f.find<core::ui::kit::DateBox>(QStringLiteral("DTP1"))->setValue(capitalDay());
    f.find<core::ui::kit::DateBox>(QStringLiteral("DtP2"))->setValue(QDate::currentDate());
    f.click(QStringLiteral("Command3"));
    QCOMPARE(label(f, "Label9"), QStringLiteral("0.00"));
    QCOMPARE(label(f, "Label32"), QStringLiteral("100000.00"));
    QCOMPARE(label(f, "Label24"), QStringLiteral("148800.50"));
    // Show Summary refreshes a duration as Refresh does, and says so.
    f.expectMessage(QStringLiteral("Completed"), core::vbInformation, QStringLiteral("Refresh"));
    f.find<core::ui::kit::DateBox>(QStringLiteral("DTP1"))->setValue(QDate::currentDate());
    f.click(QStringLiteral("Command9"));
    f.expectMessage(QStringLiteral("Completed"), core::vbInformation, QStringLiteral("Refresh"));
    QCOMPARE(label(f, "Label9"), QStringLiteral("100000.00"));
    QCOMPARE(label(f, "Label32"), QStringLiteral("0.00"));
    QCOMPARE(label(f, "Label24"), QStringLiteral("148800.50"));
    // The listed amounts read as the figures do; the cells keep the stored values.
    auto *list = f.find<core::FlexGrid>(QStringLiteral("MSF"));
    QCOMPARE(list->rows(), 5);
    QStringList received;
    for (int row = 1; row < list->rows(); ++row)
        if (list->textMatrix(row, 3) != QLatin1String("0"))
            received << list->textMatrix(row, 3) + QLatin1Char('=')
                            + list->model()->index(row - 1, 3).data().toString();
    received.sort();
    QCOMPARE(received, (QStringList{QStringLiteral("15000=15000.00"), QStringLiteral("41000.5=41000.50")}));
    f.expectNoMessage();

    // For today and this month it shows the figures without a word.
    f.click(QStringLiteral("Option1"));
    f.click(QStringLiteral("Command3"));
    f.expectNoMessage();
}

void TestCashBookWindow::printoutAgreesWithTheScreen()
{
    WindowFixture f;
    addDayOfMovements(f.cnn());
    const QDate today = QDate::currentDate();
    f.open(QStringLiteral("frmExp")); // another window open in the frame
    f.open(QStringLiteral("frmCashTr"));
    f.find<QTabWidget>(QStringLiteral("SST"))->setCurrentIndex(1);
    QCOMPARE(label(f, "Label9"), QStringLiteral("100000.00"));
    QCOMPARE(label(f, "Label24"), QStringLiteral("148800.50"));
    f.click(QStringLiteral("Command6"));
    f.expectNoMessage();
    QCOMPARE(printed("Label7"), QStringLiteral("Today (") + today.toString(QStringLiteral("dd-MMM-yyyy")) + QLatin1Char(')'));
    QCOMPARE(printed("Label1"), QStringLiteral("OPENING CASH : 100000.00"));
    // 100000 + 56000.50 - 7200 = 148800.50
    QCOMPARE(printed("Function1"), QStringLiteral("56,001"));
    QCOMPARE(printed("Function2"), QStringLiteral("7,200"));
    QCOMPARE(printed("Label4"), QStringLiteral("CLOSING CASH : 148800.50"));
    QCOMPARE(printed("Text3").count(QLatin1Char('|')) + 1, 4);
    keepPrintout("rptCashTransaction");

    // A range picked without refreshing the screen prints its own end points.
    f.click(QStringLiteral("Option3"));
    const QDate before = capitalDay();
    f.find<core::ui::kit::DateBox>(QStringLiteral("DTP1"))->setValue(before);
    f.find<core::ui::kit::DateBox>(QStringLiteral("DtP2"))->setValue(before);
    f.click(QStringLiteral("Command6"));
    QCOMPARE(printed("Label7"), QStringLiteral("From:  %1  To:%1").arg(before.toString(QStringLiteral("dd-MMM-yyyy"))));
    QCOMPARE(printed("Label1"), QStringLiteral("OPENING CASH : 0.00"));
    QCOMPARE(printed("Text3"), QStringLiteral("Opening Capital"));
    QCOMPARE(printed("Label4"), QStringLiteral("CLOSING CASH : 100000.00"));
    QCOMPARE(label(f, "Label24"), QStringLiteral("148800.50")); // the screen, not refreshed

    // The button follows the report right.
    f.setRights({core::AccEdt, core::AccDlt});
    QVERIFY(!f.find<QPushButton>(QStringLiteral("Command6"))->isEnabled());
}

void TestCashBookWindow::openingCapitalAfterAQuestion()
{
    WindowFixture f;
    f.open(QStringLiteral("frmCashTr"));
    f.type(QStringLiteral("Text2"), QStringLiteral("0"));
    f.click(QStringLiteral("Command8"));
    f.expectMessage(QStringLiteral("Enter a reasonable amount plz."), core::vbExclamation, QStringLiteral("Amount?"));

    f.type(QStringLiteral("Text2"), QStringLiteral("125000"));
    f.messages.answers = {core::vbNo};
    f.click(QStringLiteral("Command8"));
    QCOMPARE(f.cnn().scalar(QStringLiteral("select count(*) from Cash")).toInt(), 0);
    f.messages.clear();
    f.messages.answers = {core::vbYes};
    f.click(QStringLiteral("Command8"));
    QCOMPARE(f.cnn().scalar(QStringLiteral("select AmtIn from Cash where code=0")).toDouble(), 125000.0);
    QVERIFY(!f.find<QPushButton>(QStringLiteral("Command8"))->isEnabled());

    f.closeAll();
    f.open(QStringLiteral("frmCashTr"));
    QVERIFY(!f.find<QLineEdit>(QStringLiteral("Text2"))->isEnabled());
    QVERIFY(!f.find<QPushButton>(QStringLiteral("Command2"))->isEnabled());
    f.type(QStringLiteral("Text1"), QStringLiteral("12abc"));
    QVERIFY(f.find<QPushButton>(QStringLiteral("Command2"))->isEnabled());
    f.messages.clear();
    f.messages.answers = {core::vbYes};
    f.click(QStringLiteral("Command2"));
    QCOMPARE(testing_support::rowsText(f.cnn(), QStringLiteral("select code, AmtIn, AMTOut from Cash where code=1")),
             QStringLiteral("1|12|0"));
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("0"));
    QVERIFY(!f.find<QPushButton>(QStringLiteral("Command2"))->isEnabled());
}

void TestCashBookWindow::profitSummary()
{
    WindowFixture f;
    const QString today = core::sqlDate(QDate::currentDate());
    f.cnn().execute(QStringLiteral("insert into Invoice (InvnO, dat, Cost, Net) values (1, ?, 35000, 36500)"), {today});
    f.cnn().execute(QStringLiteral("insert into Expense values (1, ?, 7, 'rent', 2000)"), {today});
    QWidget *window = f.open(QStringLiteral("frmProfExp"));
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text3"))->text(), QStringLiteral("0.00"));
    f.click(QStringLiteral("Command1"));
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("1500.00"));
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text2"))->text(), QStringLiteral("2000.00"));
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text3"))->text(), QStringLiteral("-500.00"));
    keepScreen(window, "frmProfExp", {380, 260});
}

QTEST_MAIN(TestCashBookWindow)
#include "test_cash_book_window.moc"
