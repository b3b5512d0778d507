// Copying a list grid into a workbook: the file is read back to check each
// cell's stored type and style, the fitted columns and the alignments; one
// kind per column; a failed write is shown and hides the progress.

#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"
#include "reports/Workbook.h"
#include "reports/ui/FlexExcel.h"
#include "TestSupport.h"
#include "WorkbookFile.h"

#include <QProgressBar>
#include <QtTest>

using namespace reports;
using testing_support::WorkbookCell;
using testing_support::WorkbookFile;

// Lets std::optional<ColumnKind> serve as a QTest data column in oneKindPerColumn_data.
Q_DECLARE_METATYPE(std::optional<reports::ColumnKind>)

namespace {

// Head "S.NO", "Dated", "Chassis", "Code", "Size", "Amount", "Remarks"; three
// rows. The first four columns are named, the rest take their kind from
// their texts.
void fillLeaseList(core::FlexGrid &grid)
{
    // The texts fill the body row by row, seven per row: row one runs from "1" to "=1+1", row two
    // from "2" to an empty Remarks, and row three from "3", with an empty Dated, to "@SUM(A1)".
    grid.setContents({QStringLiteral("S.NO"), QStringLiteral("Dated"), QStringLiteral("Chassis"),
                      QStringLiteral("Code"), QStringLiteral("Size"), QStringLiteral("Amount"),
                      QStringLiteral("Remarks")},
                     {QStringLiteral("1"), QStringLiteral("05-Mar-2026"), QStringLiteral("KZ125-004512"),
                      QStringLiteral("0012"), QStringLiteral("3-4"), QStringLiteral("1,250.50"), QStringLiteral("=1+1"),
                      QStringLiteral("2"), QStringLiteral("29-Feb-2024"), QStringLiteral("458213"), QStringLiteral("1E5"),
                      QStringLiteral("12"), QStringLiteral("-3.5"), QString(),
                      QStringLiteral("3"), QString(), QStringLiteral("JL150"), QStringLiteral("2021"),
                      QStringLiteral("0"), QStringLiteral("185000"), QStringLiteral("@SUM(A1)")});
    grid.setColAlignment(1, 1); // left
    grid.setColAlignment(2, 1); // left
    grid.setColAlignment(4, 4); // centre
    grid.setColAlignment(5, 7); // right
}

// Kinds for the first four columns only, in order S.NO, Dated, Chassis and Code; Size, Amount and
// Remarks get no entry.
const std::vector<ColumnKind> kNamed = {ColumnKind::Number, ColumnKind::Date, ColumnKind::Code, ColumnKind::Code};

} // namespace

class TestFlexExcel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void plainNumbersOnly_data();
    void plainNumbersOnly();
    void workbookHoldsTypedCellsAndStyles();
    void oneKindPerColumn_data();
    void oneKindPerColumn();
    void unreadableWorkbookIsNotRead_data();
    void unreadableWorkbookIsNotRead();
    void failedWriteIsShownAndHidesProgress();
    void cancelledChoiceWritesNothing();

private:
    // Made fresh for each test in init and destroyed in cleanup; its home() is where every
    // workbook is written.
    std::unique_ptr<testing_support::TempEnvironment> m_env;
    core::RecordingMessageService m_messages;
    // Last URL the opener hook received; stays empty when the export opens nothing.
    QUrl m_opened;
    // Path the chooser hook returns; init sets a default under home, tests change it before
    // exporting, and cancelledChoiceWritesNothing empties it.
    QString m_chosen;
    // Path FlexExcel offered to the chooser.
    QString m_suggested;
};

void TestFlexExcel::init()
{
    m_env = std::make_unique<testing_support::TempEnvironment>();
    core::MessageService::install(&m_messages);
    m_messages.clear();
    m_opened.clear();
    m_chosen = m_env->home() + QStringLiteral("/list.xlsx");
    m_suggested.clear();
    ui::setWorkbookFileChooser([this](const QString &suggested) {
        m_suggested = suggested;
        return m_chosen;
    });
    // The opener only records the URL, so no viewer starts during the tests.
    ui::setWorkbookOpener([this](const QUrl &url) { m_opened = url; });
}

void TestFlexExcel::cleanup()
{
    ui::setWorkbookFileChooser({});
    ui::setWorkbookOpener({});
    // Hooks and the message service are removed before the environment goes, so nothing outside
    // this test calls back into its members.
    core::MessageService::install(nullptr);
    m_env.reset();
}

void TestFlexExcel::plainNumbersOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("value");
    // Accepted: plain digits, a leading minus with a decimal point, and commas grouping threes, so
    // "1,250.50" reads as 1250.5; "0" passes though "0012" does not.
    QTest::newRow("whole") << QStringLiteral("185000") << true << 185000.0;
    QTest::newRow("negative decimal") << QStringLiteral("-3.5") << true << -3.5;
    QTest::newRow("grouped") << QStringLiteral("1,250.50") << true << 1250.5;
    QTest::newRow("zero") << QStringLiteral("0") << true << 0.0;
    // Refused: leading zeros, a range, an exponent, "12,50" with a two-digit group, a formula, a
    // sixteen-digit text, a leading space and the empty text.
    QTest::newRow("leading zeros") << QStringLiteral("0012") << false << 0.0;
    QTest::newRow("range") << QStringLiteral("3-4") << false << 0.0;
    QTest::newRow("exponent") << QStringLiteral("1E5") << false << 0.0;
    QTest::newRow("bad grouping") << QStringLiteral("12,50") << false << 0.0;
    QTest::newRow("formula") << QStringLiteral("=1+1") << false << 0.0;
    QTest::newRow("too many digits") << QStringLiteral("1234567890123456") << false << 0.0;
    QTest::newRow("spaces") << QStringLiteral(" 12") << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
}

void TestFlexExcel::plainNumbersOnly()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(double, value);
    // got starts at -1, a value none of the accepted rows expects, so a success that stores
    // nothing shows up.
    double got = -1;
    QCOMPARE(plainNumber(text, &got), number);
    if (number)
        QCOMPARE(got, value);
}

void TestFlexExcel::workbookHoldsTypedCellsAndStyles()
{
    core::FlexGrid grid;
    fillLeaseList(grid);
    QProgressBar progress;
    // The bar starts hidden and must still be hidden after a successful export.
    progress.setVisible(false);
    int lastDone = 0;
    WorkbookOptions options;
    options.columns = kNamed;
    // all must be 3, the count of body rows, and the last done reported must reach 3.
    options.progress = [&](int done, int all) {
        QCOMPARE(all, 3);
        lastDone = done;
    };
    QVERIFY(ui::FlexExcel(grid, progress, options));
    QCOMPARE(lastDone, 3);
    // The suggested name is List.xlsx under the home's Data folder, whatever path is then chosen.
    QCOMPARE(m_suggested, m_env->home() + QStringLiteral("/Data/List.xlsx"));
    QVERIFY(!progress.isVisible());
    QCOMPARE(m_opened, QUrl::fromLocalFile(m_chosen));
    QVERIFY(m_messages.messages.empty());

    const WorkbookFile book(m_chosen);
    QVERIFY2(book.isRead(), qPrintable(book.error()));
    // Checks one cell's type and value and that it holds no formula, printing all of them when it
    // fails.
    const auto is = [&](const QString &ref, WorkbookCell::Type type, const QString &value) {
        const WorkbookCell c = book.cell(ref);
        QVERIFY2(c.type == type && c.value == value && c.formula.isEmpty(),
                 qPrintable(QStringLiteral("%1: %2 \"%3\" =%4").arg(ref, testing_support::toString(c.type), c.value,
                                                                       c.formula)));
    };
    using T = WorkbookCell::Type;
    is(QStringLiteral("A1"), T::String, QStringLiteral("S.NO"));
    is(QStringLiteral("G1"), T::String, QStringLiteral("Remarks"));
    is(QStringLiteral("A2"), T::Number, QStringLiteral("1"));
    // Dates are date cells (serial days) shown as the grid shows them.
    is(QStringLiteral("B2"), T::Number, QStringLiteral("46086"));
    // 46086 and 45351 are 735 days apart, the span from 29-Feb-2024 to 05-Mar-2026: 365 to
    // 28-Feb-2025, 365 more to 28-Feb-2026, then 5.
    is(QStringLiteral("B3"), T::Number, QStringLiteral("45351"));
    // Row three's empty Dated text becomes a blank cell, not a text.
    is(QStringLiteral("B4"), T::Blank, QString());
    for (const QString &ref : {QStringLiteral("B2"), QStringLiteral("B3")}) {
        QCOMPARE(book.style(ref).numberFormat, QStringLiteral("dd-mmm-yyyy"));
        QVERIFY(book.style(ref).showsDate());
    }
    // Codes are texts, digits or not.
    is(QStringLiteral("C2"), T::String, QStringLiteral("KZ125-004512"));
    is(QStringLiteral("C3"), T::String, QStringLiteral("458213"));
    is(QStringLiteral("D2"), T::String, QStringLiteral("0012"));
    is(QStringLiteral("D3"), T::String, QStringLiteral("1E5"));
    // "2021" is a plain number, yet kNamed makes column D a Code column, so it stays text.
    is(QStringLiteral("D4"), T::String, QStringLiteral("2021"));
    // A column with one text that is not a number is text throughout.
    is(QStringLiteral("E2"), T::String, QStringLiteral("3-4"));
    // Column E has no named kind; "3-4" fails plainNumber, so "12" here and "0" below, which pass
    // it, are stored as texts too.
    is(QStringLiteral("E3"), T::String, QStringLiteral("12"));
    is(QStringLiteral("E4"), T::String, QStringLiteral("0"));
    // Amounts are numbers, in the general number format.
    is(QStringLiteral("F2"), T::Number, QStringLiteral("1250.5"));
    is(QStringLiteral("F3"), T::Number, QStringLiteral("-3.5"));
    is(QStringLiteral("F4"), T::Number, QStringLiteral("185000"));
    QCOMPARE(book.style(QStringLiteral("F2")).numberFormat, QStringLiteral("General"));
    // A text that begins with "=" stays the text it is, never a formula.
    is(QStringLiteral("G2"), T::String, QStringLiteral("=1+1"));
    // "@SUM(A1)" is kept as text as well; is() also confirms that neither cell carries a formula.
    is(QStringLiteral("G4"), T::String, QStringLiteral("@SUM(A1)"));
    is(QStringLiteral("G3"), T::Blank, QString()); // empty, with the body's border
    QCOMPARE(book.style(QStringLiteral("G3")).border, QStringLiteral("hair"));

    // Header cells bold with thin borders, body cells hairline; the alignment
    // of each column follows the grid.
    const QList<QPair<QString, QString>> alignments = {
        {QStringLiteral("A"), QString()},          {QStringLiteral("B"), QStringLiteral("left")},
        {QStringLiteral("C"), QStringLiteral("left")}, {QStringLiteral("E"), QStringLiteral("center")},
        {QStringLiteral("F"), QStringLiteral("right")}, {QStringLiteral("G"), QString()}};
    // Row 1 is the header and row 3 a body row; column D is not checked, and A and G, whose
    // alignment fillLeaseList never sets, expect no horizontal alignment.
    for (const auto &[column, expected] : alignments) {
        const auto head = book.style(column + QLatin1Char('1'));
        const auto body = book.style(column + QLatin1Char('3'));
        QVERIFY2(head.bold && !body.bold, qPrintable(column));
        QCOMPARE(head.border, QStringLiteral("thin"));
        QCOMPARE(body.border, QStringLiteral("hair"));
        // Codes 1, 4 and 7 from fillLeaseList appear as "left", "center" and "right".
        QCOMPARE(head.horizontal, expected);
        QCOMPARE(body.horizontal, expected);
    }

    // Fitted columns: each as wide as its longest text, the chassis column
    // wider than the S.NO column.
    for (int c = 0; c < 7; ++c)
        QVERIFY2(book.columnWidth(c).has_value(), qPrintable(QString::number(c)));
    QVERIFY(*book.columnWidth(2) > *book.columnWidth(0));
    // "KZ125-004512" has 12 characters, so column C is at least 12 wide; "05-Mar-2026" has 11, so
    // column B is at least 11.
    QVERIFY(*book.columnWidth(2) >= 12);
    QVERIFY(*book.columnWidth(1) >= 11);
}

void TestFlexExcel::oneKindPerColumn_data()
{
    QTest::addColumn<std::optional<ColumnKind>>("kind");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("stored"); // per text: its type and value
    const std::optional<ColumnKind> none;
    // One text that is not a number, "125 CC", turns "150" into text as well.
    QTest::newRow("capacitiesWithOneName") << none << QStringList{"150", "125 CC"}
                                           << QStringList{"string 150", "string 125 CC"};
    // An empty text becomes a blank cell with an empty value, hence "blank " with a trailing
    // space.
    QTest::newRow("allNumbers") << none << QStringList{"150", "70", ""}
                                << QStringList{"number 150", "number 70", "blank "};
    // 31-Dec-2025 is 64 days before 05-Mar-2026 (31 of January, 28 of February, 5 of March), and
    // 46086 - 64 = 46022.
    QTest::newRow("allDates") << none << QStringList{"05-Mar-2026", "31-Dec-2025"}
                              << QStringList{"number 46086", "number 46022"};
    // One text that is not a date keeps the dates as the texts they were.
    QTest::newRow("datesAndText") << none << QStringList{"05-Mar-2026", "Pending"}
                                  << QStringList{"string 05-Mar-2026", "string Pending"};
    QTest::newRow("modelNumbersAsCodes") << std::optional(ColumnKind::Code) << QStringList{"2021", "0012"}
                                         << QStringList{"string 2021", "string 0012"};
    // A named Number column still stores "n/a" as text rather than failing.
    QTest::newRow("numberColumnKeepsAStrayText") << std::optional(ColumnKind::Number) << QStringList{"12", "n/a"}
                                                 << QStringList{"number 12", "string n/a"};
    // The impossible date stays text while its neighbour in the same Date column becomes serial
    // day 46082, four days before 05-Mar-2026.
    QTest::newRow("impossibleDate") << std::optional(ColumnKind::Date) << QStringList{"31-Feb-2026", "01-Mar-2026"}
                                    << QStringList{"string 31-Feb-2026", "number 46082"};
    QTest::newRow("formulaLikeText") << std::optional(ColumnKind::Text) << QStringList{"=SUM(A1:A3)", "+1"}
                                     << QStringList{"string =SUM(A1:A3)", "string +1"};
}

void TestFlexExcel::oneKindPerColumn()
{
    QFETCH(std::optional<ColumnKind>, kind);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, stored);
    SheetSource sheet;
    // One head row plus one row per text: row 0 reads "Head" and body row r reads texts[r-1], so
    // text i lands in cell A(i+2).
    sheet.rows = int(texts.size()) + 1;
    sheet.cols = 1;
    sheet.cell = [&](int row, int) { return row == 0 ? QStringLiteral("Head") : texts.at(row - 1); };
    WorkbookOptions options;
    // Without a kind, the column takes its kind from its texts.
    if (kind)
        options.columns = {*kind};
    const QString path = m_env->home() + QStringLiteral("/kinds.xlsx");
    // An empty result means the write succeeded.
    QCOMPARE(writeGridWorkbook(path, sheet, options), QString());
    const WorkbookFile book(path);
    QVERIFY2(book.isRead(), qPrintable(book.error()));
    QStringList got;
    for (int r = 0; r < texts.size(); ++r) {
        const WorkbookCell c = book.cell(QStringLiteral("A%1").arg(r + 2));
        got << QStringLiteral("%1 %2").arg(QString::fromLatin1(testing_support::toString(c.type)), c.value);
        QVERIFY(c.formula.isEmpty());
    }
    QCOMPARE(got, stored);
}

// The reader the tests rely on says when a file is no workbook, so a test
// that reads one back fails instead of passing over its checks.
void TestFlexExcel::unreadableWorkbookIsNotRead_data()
{
    QTest::addColumn<int>("keep"); // bytes of a good workbook kept; -1: no file
    QTest::addColumn<QByteArray>("replacement");
    // keep -1 removes the file, 0 leaves only the replacement (a tab-separated text), and 2000
    // cuts the good workbook after 2000 bytes.
    QTest::newRow("missing") << -1 << QByteArray();
    QTest::newRow("notAnArchive") << 0 << QByteArray("S.NO\tChassis\n1\tKZ125\n");
    QTest::newRow("cutShort") << 2000 << QByteArray();
}

void TestFlexExcel::unreadableWorkbookIsNotRead()
{
    QFETCH(int, keep);
    QFETCH(QByteArray, replacement);
    SheetSource sheet;
    sheet.rows = 2;
    sheet.cols = 1;
    sheet.cell = [](int row, int) { return row == 0 ? QStringLiteral("Head") : QStringLiteral("1"); };
    const QString path = m_env->home() + QStringLiteral("/bad.xlsx");
    QCOMPARE(writeGridWorkbook(path, sheet), QString());
    // Checked first, so a failure below comes from the damage and not from a bad write.
    QVERIFY(WorkbookFile(path).isRead());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    // The good file must exceed 2000 bytes, or the cutShort row would keep it whole.
    QVERIFY(good.size() > 2000);
    // Removed in every case; only a keep of 0 or more writes a damaged file back.
    QVERIFY(file.remove());
    if (keep >= 0) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(good.left(keep) + replacement);
        file.close();
    }
    const WorkbookFile book(path);
    QVERIFY(!book.isRead());
    QVERIFY(!book.error().isEmpty());
}

void TestFlexExcel::failedWriteIsShownAndHidesProgress()
{
    core::FlexGrid grid;
    fillLeaseList(grid);
    QProgressBar progress;
    // A path inside a folder that does not exist makes the write fail.
    m_chosen = m_env->home() + QStringLiteral("/no such folder/list.xlsx");
    QVERIFY(!ui::FlexExcel(grid, progress));
    QVERIFY(progress.isHidden());
    QVERIFY(m_opened.isEmpty());
    // Exactly one message, marked critical, whose text names the missing folder.
    QCOMPARE(m_messages.messages.size(), size_t(1));
    // style can combine other flags, so only the vbCritical bit is compared.
    QCOMPARE(m_messages.last().style & core::vbCritical, int(core::vbCritical));
    QVERIFY2(m_messages.last().text.contains(QLatin1String("no such folder")), qPrintable(m_messages.last().text));
}

void TestFlexExcel::cancelledChoiceWritesNothing()
{
    core::FlexGrid grid;
    fillLeaseList(grid);
    QProgressBar progress;
    progress.setVisible(false);
    // The chooser now returns an empty path, the same as a cancelled choice.
    m_chosen.clear();
    QVERIFY(!ui::FlexExcel(grid, progress));
    QVERIFY(m_messages.messages.empty());
    QVERIFY(m_opened.isEmpty());
}

QTEST_MAIN(TestFlexExcel)
#include "test_flex_excel.moc"
