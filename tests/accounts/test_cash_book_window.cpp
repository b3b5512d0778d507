// The cash book and the profit summary windows as a user uses them.

#include "Screens.h"
#include "OtherCopy.h"
#include "WindowFixture.h"
#include "accounts/CashBook.h"
#include "core/Conventions.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/RunningStatement.h"
#include "core/ui/kit/DateBox.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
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

// `count` expenses of 1 each, under head 7, on the `days` days before `last`.
void addExpenses(core::db::Connection &cnn, int count, const QDate &last, int days)
{
    cnn.execute(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                               "insert into Expense select 1000 + i, date(?, '-' || (i % ?) || ' days'), 7, "
                               "'item ' || i, 1 from n"),
                {count, core::sqlDate(last), days});
}

// What the Details tab shows: every cell of the list and every figure.
QString detailsShown(WindowFixture &f)
{
    QStringList shown;
    const auto *list = f.find<core::FlexGrid>(QStringLiteral("MSF"));
    for (int row = 0; row < list->gridModel()->rowCount() + 1; ++row) {
        QStringList cells;
        for (int col = 0; col < list->gridModel()->cols(); ++col)
            cells << list->gridModel()->cell(row, col);
        shown << cells.join(QLatin1Char('|'));
    }
    for (QLabel *figure : f.window()->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^Label\\d+$"))))
        shown << figure->objectName() + QLatin1Char('=') + figure->text();
    return shown.join(QLatin1Char('\n'));
}

void setDuration(WindowFixture &f, const QDate &from, const QDate &to)
{
    f.find<core::ui::kit::DateBox>(QStringLiteral("DTP1"))->setValue(from);
    f.find<core::ui::kit::DateBox>(QStringLiteral("DtP2"))->setValue(to);
}

// The "Running" window shows at a statement's first tick, whatever the machine.
struct RunningAtOnce
{
    RunningAtOnce()
    {
        core::ui::runningShowsAfterMs() = 0;
        core::ui::runningEventsEveryMs() = 0;
    }
    ~RunningAtOnce()
    {
        core::ui::runningShowsAfterMs() = core::ui::kRunningShowsAfterMs;
        core::ui::runningEventsEveryMs() = core::ui::kRunningEventsEveryMs;
        core::ui::setRunningWindowHook({});
    }
};

struct GridBytes
{
    explicit GridBytes(qsizetype limit) { core::gridByteLimit() = limit; }
    ~GridBytes() { core::gridByteLimit() = core::kGridByteLimit; }
};

} // namespace

class TestCashBookWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void todayShowsEveryCategory();
    void printoutAgreesWithTheScreen();
    void openingCapitalAfterAQuestion();
    void cancelLeavesTheWindowAsItWas_data();
    void cancelLeavesTheWindowAsItWas();
    void figuresAreTheEnginesSumsWhenTheListIsCut();
    void restOfTheListLeavesTheWindowAnswering();
    void aSaveWhileTheListReads_data();
    void aSaveWhileTheListReads();
    void monthSumsStoredWhileTheListReads();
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

// A long period read past a moment shows the "Running" window; its Cancel
// leaves the list and every figure as they were, with no box at all, whether
// it came while the figures were summed or while the list was read.
void TestCashBookWindow::cancelLeavesTheWindowAsItWas_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("cancelAt"); // the Running window cancelled: 1st, 2nd
    QTest::addColumn<int>("windows");  // Running windows shown in all
    QTest::newRow("Show List") << "Command5" << 1 << 1;
    QTest::newRow("Show Summary, while summing") << "Command3" << 1 << 1;
    QTest::newRow("Show Summary, while listing") << "Command3" << 2 << 2;
}

void TestCashBookWindow::cancelLeavesTheWindowAsItWas()
{
    QFETCH(QString, button);
    QFETCH(int, cancelAt);
    QFETCH(int, windows);
    WindowFixture f;
    addDayOfMovements(f.cnn());
    const QDate longAgo = capitalDay().addMonths(-2);
    addExpenses(f.cnn(), 5000, longAgo, 20);

    f.open(QStringLiteral("frmCashTr"));
    f.find<QTabWidget>(QStringLiteral("SST"))->setCurrentIndex(1);
    f.click(QStringLiteral("Option3"));
    setDuration(f, capitalDay(), QDate::currentDate());
    f.click(QStringLiteral("Command3"));
    f.expectMessage(QStringLiteral("Completed"), core::vbInformation, QStringLiteral("Refresh"));
    const QString before = detailsShown(f);
    QVERIFY(before.contains(QStringLiteral("Label24=143800.50")));

    // The thousands of expenses of two months ago, their months summed
    // afresh (as after a write to them; months read from the kept sums take
    // no time to cancel).
    setDuration(f, longAgo.addMonths(-1), QDate::currentDate());
    f.cnn().execute(QStringLiteral("delete from CashMonthSums"));
    int shown = 0;
    {
        const RunningAtOnce atOnce;
        core::ui::setRunningWindowHook([&](QWidget *running) {
            QCOMPARE(running->windowTitle(), QStringLiteral("Running"));
            if (++shown == cancelAt)
                running->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        f.click(button);
    }
    QCOMPARE(shown, windows);
    QCoreApplication::processEvents();
    f.expectNoMessage();
    QCOMPARE(detailsShown(f), before);
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY(top->objectName() != QLatin1String("frmRunning") || !top->isVisible());

    // Not cancelled, the same click shows the period.
    f.click(button);
    QTRY_VERIFY(!f.find<core::FlexGrid>(QStringLiteral("MSF"))->gridModel()->fetching());
    QCOMPARE(f.find<core::FlexGrid>(QStringLiteral("MSF"))->rows(), 1 + 5 + 5000);
}

// The figures of a period are the engine's sums over all of it, though its
// list stops at the grid's limit; the list says so on its own note line as
// soon as the limit is met, with no box over the "Completed" box or anything
// else; a short period still lists every row.
void TestCashBookWindow::figuresAreTheEnginesSumsWhenTheListIsCut()
{
    WindowFixture f;
    addDayOfMovements(f.cnn());
    const QDate longAgo = capitalDay().addMonths(-2);
    addExpenses(f.cnn(), 30000, longAgo, 20);
    // The cash book's list takes two and a half times a list's limit: room
    // for its first block of rows (1 MiB), not for all of them.
    const GridBytes limit(512 << 10);

    f.open(QStringLiteral("frmCashTr"));
    f.find<QTabWidget>(QStringLiteral("SST"))->setCurrentIndex(1);
    f.click(QStringLiteral("Option3"));
    const QDate from = longAgo.addMonths(-1);
    setDuration(f, from, QDate::currentDate());
    auto *list = f.find<core::FlexGrid>(QStringLiteral("MSF"));
    f.click(QStringLiteral("Command3"));
    QTRY_VERIFY(!list->gridModel()->fetching());
    QCoreApplication::processEvents();
    QCOMPARE(f.messages.messages.size(), size_t(1));
    QCOMPARE(f.messages.messages.at(0).text, QStringLiteral("Completed"));
    const qsizetype listed = list->gridModel()->rowCount();
    QVERIFY(listed > 1000 && listed < 5 + 30000);
    QCOMPARE(list->note(), core::gridLimitMessage(listed));
    auto *note = list->findChild<QWidget *>(QStringLiteral("gridNote"));
    QVERIFY(note && note->isVisible());

    // The engine's own sums: the movement views over the period and before it.
    const QString first = core::sqlDate(from);
    const QString last = core::sqlDate(QDate::currentDate());
    const auto sum = [&](const char *sql, const core::db::Params &params) {
        return core::formatNumber(f.cnn().scalar(QString::fromLatin1(sql), params).toDouble(), core::kTotalFormat);
    };
    QCOMPARE(label(f, "Label19"),
             sum("select total(Amount) from Expense where date(EDate) between ? and ?", {first, last}));
    QCOMPARE(label(f, "Label19"), QStringLiteral("31200.00"));
    QCOMPARE(label(f, "Label26"), sum("select total(AmtIn) from QAccSummary where Dat between ? and ?", {first, last}));
    QCOMPARE(label(f, "Label27"), sum("select total(AmtOut) from QAccSummary where Dat between ? and ?", {first, last}));
    QCOMPARE(label(f, "Label9"), sum("select total(Net) from QCashTran where Dat < ?", {first}));
    QCOMPARE(label(f, "Label24"), sum("select total(Net) from QCashTran where Dat <= ?", {last}));
    QCOMPARE(label(f, "Label24"), QStringLiteral("118800.50"));

    // A short period lists every row, and says nothing of a limit.
    f.messages.clear();
    f.messages.onShow = {};
    setDuration(f, capitalDay(), QDate::currentDate());
    f.click(QStringLiteral("Command5"));
    QTRY_VERIFY(!list->gridModel()->fetching());
    QCoreApplication::processEvents();
    QCOMPARE(list->rows(), 1 + 5);
    f.expectNoMessage();
    QCOMPARE(list->note(), QString());
    QVERIFY(!note->isVisible());
}

void TestCashBookWindow::restOfTheListLeavesTheWindowAnswering()
{
    // The first rows may take long and can be cancelled; the rest are read in
    // small blocks while the program is idle, and a click or key between two
    // blocks (the answer to "Completed") is taken at once: no block holds
    // the user's input back behind the Running window's wait.
    RunningAtOnce atOnce;
    int runningShown = 0;
    core::ui::setRunningWindowHook([&](QWidget *) { ++runningShown; });
    WindowFixture f;
    f.cnn().execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25000) "
                                   "INSERT INTO Expense (SNO, EDate, ExID, Detail, Amount) "
                                   "SELECT i, '2026-01-15', 1, 'Fuel', 10 FROM n"));
    f.open(QStringLiteral("frmCashTr"));
    f.find<QTabWidget>(QStringLiteral("SST"))->setCurrentIndex(1);
    f.click(QStringLiteral("Option3"));
    setDuration(f, QDate(2026, 1, 1), QDate(2026, 1, 31));
    runningShown = 0;
    f.click(QStringLiteral("Command5"));
    QCOMPARE(runningShown, 1);
    auto *list = f.find<core::FlexGrid>(QStringLiteral("MSF"));
    QVERIFY(list->gridModel()->fetching());
    QTRY_VERIFY_WITH_TIMEOUT(!list->gridModel()->fetching(), 60000);
    QCOMPARE(list->rows(), 25001);
    QCOMPARE(runningShown, 1);
}

namespace {

// The Details tab over January 2026, which holds 25,000 expenses: a list
// whose rest is read in blocks once Show List has painted its first rows.
void showJanuaryOf25000(WindowFixture &f)
{
    addExpenses(f.cnn(), 25000, QDate(2026, 1, 31), 31);
    f.open(QStringLiteral("frmCashTr"));
    f.find<QTabWidget>(QStringLiteral("SST"))->setCurrentIndex(1);
    f.click(QStringLiteral("Option3"));
    setDuration(f, QDate(2026, 1, 1), QDate(2026, 1, 31));
}

} // namespace

void TestCashBookWindow::aSaveWhileTheListReads_data()
{
    QTest::addColumn<bool>("otherCopy");
    QTest::newRow("another copy") << true;
    QTest::newRow("this copy, another window") << false;
}

// While the list's rest is read, no read holds the file between two blocks:
// another copy's one-row save goes in without waiting for the lock at all.
// The list notices the save (another copy's, or this copy's from another
// window), stops there and says so under its rows: it holds no row read after
// the save. Shown again, it is whole, the saved row among its rows.
void TestCashBookWindow::aSaveWhileTheListReads()
{
    QFETCH(bool, otherCopy);
    WindowFixture f;
    showJanuaryOf25000(f);
    f.click(QStringLiteral("Command5"));
    auto *list = f.find<core::FlexGrid>(QStringLiteral("MSF"));
    QVERIFY(list->gridModel()->fetching());
    const int first = list->gridModel()->rowCount();

    testing_support::OtherCopy other(f.cnn());
    other.cnn.setBusyWait(0);
    core::db::Connection &writer = otherCopy ? other.cnn : f.cnn();
    // Dated the period's first day: it would sort among the rows read.
    writer.execute(QStringLiteral("insert into Expense values (99, '2026-01-01', 7, 'saved meanwhile', 500)"));

    QTRY_VERIFY_WITH_TIMEOUT(!list->gridModel()->fetching(), 60000);
    QCOMPARE(list->gridModel()->rowCount(), first);
    QCOMPARE(list->note(), core::gridChangedMessage(first));
    for (int row = 1; row <= first; ++row)
        QVERIFY(list->textMatrix(row, accounts::CashListDetails) != QLatin1String("saved meanwhile"));
    f.expectNoMessage();

    f.click(QStringLiteral("Command5"));
    QTRY_VERIFY_WITH_TIMEOUT(!list->gridModel()->fetching(), 60000);
    QCOMPARE(list->rows(), 1 + 25001);
    QCOMPARE(list->note(), QString());
    // Read block by block, each from the last day read on, the list is the
    // period's movements in their order, none twice, none left out.
    const core::db::Recordset all = accounts::cashMovements(f.cnn(), {QDate(2026, 1, 1), QDate(2026, 1, 31)});
    QCOMPARE(all.recordCount(), 25001);
    for (int row = 0; row < all.recordCount(); ++row) {
        QCOMPARE(list->textMatrix(row + 1, accounts::CashListSno), all.value(row, 0).toString());
        QCOMPARE(list->textMatrix(row + 1, accounts::CashListDetails), all.value(row, 2).toString());
    }
}

// The cash book's month sums stored meanwhile by this copy (a summary shown
// while the list still reads) change no movement: the list reads on to its
// end and says nothing.
void TestCashBookWindow::monthSumsStoredWhileTheListReads()
{
    WindowFixture f;
    showJanuaryOf25000(f);
    // The month is summed afresh by the next figures.
    f.cnn().execute(QStringLiteral("delete from CashMonthSums where month = '2026-01'"));
    f.click(QStringLiteral("Command5"));
    auto *list = f.find<core::FlexGrid>(QStringLiteral("MSF"));
    QVERIFY(list->gridModel()->fetching());

    const QString stored = QStringLiteral("select count(*) from CashMonthSums where month = '2026-01'");
    QCOMPARE(f.cnn().scalar(stored).toInt(), 0);
    accounts::cashFigures(f.cnn(), {QDate(2025, 12, 1), QDate(2026, 2, 28)});
    QVERIFY(f.cnn().scalar(stored).toInt() > 0);

    QTRY_VERIFY_WITH_TIMEOUT(!list->gridModel()->fetching(), 60000);
    QCOMPARE(list->rows(), 1 + 25000);
    QCOMPARE(list->note(), QString());
    f.expectNoMessage();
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
