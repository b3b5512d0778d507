// The cash book and the profit summary windows as a user uses them.

#include "WindowFixture.h"
#include "core/Conventions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using testing_support::WindowFixture;

namespace {

// Saves a picture of the window when LEASE_SCREENS names a folder.
void keepScreen(QWidget *window, const char *name, const QSize &size)
{
    const QString folder = qEnvironmentVariable("LEASE_SCREENS");
    if (folder.isEmpty())
        return;
    window->resize(size);
    window->grab().save(folder + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
}

QString label(WindowFixture &f, const char *name)
{
    return f.find<QLabel>(QString::fromLatin1(name))->text();
}

} // namespace

class TestCashBookWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void todayShowsEveryCategory();
    void openingCapitalAfterAQuestion();
    void profitSummary();
};

void TestCashBookWindow::todayShowsEveryCategory()
{
    WindowFixture f;
    const QString today = core::sqlDate(QDate::currentDate());
    const QString before = core::sqlDate(QDate::currentDate().addDays(-3));
    f.cnn().execute(QStringLiteral("insert into Cash values (1, 0, 'Opening Capital', ?, 100000, 0, 'Admin')"), {before});
    f.cnn().execute(QStringLiteral("insert into ExpHead values (7, 'Fuel', '')"));
    f.cnn().execute(QStringLiteral("insert into Expense values (1, ?, 7, 'repairs', 1200)"), {today});
    f.cnn().execute(QStringLiteral("insert into Invoice (InvnO, dat, Name, Net) values (3, ?, 'Ali', 41000.5)"), {today});
    f.cnn().execute(QStringLiteral("insert into BankStat values (1, 1, ?, 'deposit', 6000, 0, 0)"), {today});
    f.cnn().execute(QStringLiteral("insert into Lease (LID, LName, Ldate, DPayment) values (8, 'Bilal', ?, 15000)"),
                    {today});

    QWidget *window = f.open(QStringLiteral("frmCashTr"));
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

    // This month holds the opening capital as a listed line.
    f.click(QStringLiteral("Option2"));
    QCOMPARE(label(f, "Label9"), QStringLiteral("0.00"));
    QCOMPARE(label(f, "Label32"), QStringLiteral("100000.00"));
    QCOMPARE(label(f, "Label24"), QStringLiteral("148800.50"));
    f.expectNoMessage();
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
