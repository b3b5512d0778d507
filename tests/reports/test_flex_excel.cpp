// Copying a list grid into a workbook: the file is re-read from its sheet XML
// (unzip) to check the typed cells, the header and body styles, the fitted
// columns and the alignments; a failed write is shown and hides the progress.

#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"
#include "reports/Workbook.h"
#include "reports/ui/FlexExcel.h"
#include "TestSupport.h"

#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QtTest>

using namespace reports;

namespace {

QString unzipped(const QString &workbook, const QString &member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), workbook, member});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0)
        return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// The XML of one cell ("<c r=\"B2\" .../>" or "<c ...>...</c>").
QString cellXml(const QString &sheet, const QString &ref)
{
    const QRegularExpression cell(QStringLiteral("<c r=\"%1\"[^>]*?(/>|>.*?</c>)").arg(ref));
    return cell.match(sheet).captured(0);
}

// The style index of a cell, into cellXfs.
int styleOf(const QString &cell)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(" s=\"(\\d+)\"")).match(cell);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QStringList elements(const QString &xml, const QString &outer, const QString &inner)
{
    const QString block = QRegularExpression(QStringLiteral("<%1[^>]*>(.*?)</%1>").arg(outer),
                                             QRegularExpression::DotMatchesEverythingOption)
                              .match(xml)
                              .captured(1);
    QStringList out;
    auto it = QRegularExpression(QStringLiteral("<%1[ >/].*?(</%1>|/>)").arg(inner)).globalMatch(block);
    while (it.hasNext())
        out << it.next().captured(0);
    return out;
}

// Head "S.NO", "Chassis", "Code", "Size", "Amount", "Remarks"; three rows.
void fillLeaseList(core::FlexGrid &grid)
{
    grid.setContents({QStringLiteral("S.NO"), QStringLiteral("Chassis"), QStringLiteral("Code"),
                      QStringLiteral("Size"), QStringLiteral("Amount"), QStringLiteral("Remarks")},
                     {QStringLiteral("1"), QStringLiteral("KZ125-004512"), QStringLiteral("0012"), QStringLiteral("3-4"),
                      QStringLiteral("1,250.50"), QStringLiteral("=1+1"),
                      QStringLiteral("2"), QStringLiteral("458213"), QStringLiteral("1E5"), QStringLiteral("12"),
                      QStringLiteral("-3.5"), QString(),
                      QStringLiteral("3"), QStringLiteral("JL150"), QStringLiteral("007"), QStringLiteral("0"),
                      QStringLiteral("185000"), QStringLiteral("@SUM(A1)")});
    grid.setColAlignment(1, 1); // left
    grid.setColAlignment(3, 4); // centre
    grid.setColAlignment(4, 7); // right
}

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
    void failedWriteIsShownAndHidesProgress();
    void cancelledChoiceWritesNothing();

private:
    std::unique_ptr<testing_support::TempEnvironment> m_env;
    core::RecordingMessageService m_messages;
    QUrl m_opened;
    QString m_chosen;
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
    ui::setWorkbookOpener([this](const QUrl &url) { m_opened = url; });
}

void TestFlexExcel::cleanup()
{
    ui::setWorkbookFileChooser({});
    ui::setWorkbookOpener({});
    core::MessageService::install(nullptr);
    m_env.reset();
}

void TestFlexExcel::plainNumbersOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << QStringLiteral("185000") << true << 185000.0;
    QTest::newRow("negative decimal") << QStringLiteral("-3.5") << true << -3.5;
    QTest::newRow("grouped") << QStringLiteral("1,250.50") << true << 1250.5;
    QTest::newRow("zero") << QStringLiteral("0") << true << 0.0;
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
    progress.setVisible(false);
    int lastDone = 0;
    WorkbookOptions options;
    options.textColumns = {1}; // chassis numbers stay text even when all digits
    options.progress = [&](int done, int all) {
        QCOMPARE(all, 3);
        lastDone = done;
    };
    QVERIFY(ui::FlexExcel(grid, progress, options));
    QCOMPARE(lastDone, 3);
    QCOMPARE(m_suggested, m_env->home() + QStringLiteral("/Data/List.xlsx"));
    QVERIFY(!progress.isVisible());
    QCOMPARE(m_opened, QUrl::fromLocalFile(m_chosen));
    QVERIFY(m_messages.messages.empty());

    const QString sheet = unzipped(m_chosen, QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY2(!sheet.isEmpty(), "unzip could not read the sheet");
    const QString styles = unzipped(m_chosen, QStringLiteral("xl/styles.xml"));
    QVERIFY(!sheet.contains(QLatin1String("<f>")));

    const auto isText = [&](const QString &ref, const QString &text) {
        const QString c = cellXml(sheet, ref);
        QVERIFY2(c.contains(QLatin1String("t=\"inlineStr\"")) && c.contains(QStringLiteral("<t>%1</t>").arg(text)),
                 qPrintable(ref + QLatin1Char(' ') + c));
    };
    const auto isNumber = [&](const QString &ref, const QString &value) {
        const QString c = cellXml(sheet, ref);
        QVERIFY2(!c.contains(QLatin1String(" t=\"")) && c.contains(QStringLiteral("<v>%1</v>").arg(value)),
                 qPrintable(ref + QLatin1Char(' ') + c));
    };
    isText(QStringLiteral("A1"), QStringLiteral("S.NO"));
    isText(QStringLiteral("F1"), QStringLiteral("Remarks"));
    isNumber(QStringLiteral("A2"), QStringLiteral("1"));
    isText(QStringLiteral("B2"), QStringLiteral("KZ125-004512"));
    isText(QStringLiteral("B3"), QStringLiteral("458213"));
    isText(QStringLiteral("C2"), QStringLiteral("0012"));
    isText(QStringLiteral("C3"), QStringLiteral("1E5"));
    isText(QStringLiteral("C4"), QStringLiteral("007"));
    isText(QStringLiteral("D2"), QStringLiteral("3-4"));
    isNumber(QStringLiteral("D3"), QStringLiteral("12"));
    isNumber(QStringLiteral("E2"), QStringLiteral("1250.5"));
    isNumber(QStringLiteral("E3"), QStringLiteral("-3.5"));
    isNumber(QStringLiteral("E4"), QStringLiteral("185000"));
    isText(QStringLiteral("F2"), QStringLiteral("=1+1"));
    isText(QStringLiteral("F4"), QStringLiteral("@SUM(A1)"));
    const QString empty = cellXml(sheet, QStringLiteral("F3")); // empty, with the body's border
    QVERIFY2(!empty.contains(QLatin1String("<v>")) && !empty.contains(QLatin1String("<t>")) && styleOf(empty) > 0,
             qPrintable(empty + QLatin1Char('\n') + sheet));

    // Styles: header cells bold with thin borders, body cells hairline; the
    // alignment of each column follows the grid.
    const QStringList fonts = elements(styles, QStringLiteral("fonts"), QStringLiteral("font"));
    const QStringList borders = elements(styles, QStringLiteral("borders"), QStringLiteral("border"));
    const QStringList xfs = elements(styles, QStringLiteral("cellXfs"), QStringLiteral("xf"));
    const auto attr = [](const QString &xf, const QString &name) {
        return QRegularExpression(QStringLiteral(" %1=\"(\\d+)\"").arg(name)).match(xf).captured(1).toInt();
    };
    for (const QString &column : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("E")}) {
        const QString head = xfs.value(styleOf(cellXml(sheet, column + QLatin1Char('1'))));
        const QString body = xfs.value(styleOf(cellXml(sheet, column + QLatin1Char('3'))));
        QVERIFY2(fonts.value(attr(head, QStringLiteral("fontId"))).contains(QLatin1String("<b/>")), qPrintable(head));
        QVERIFY(!fonts.value(attr(body, QStringLiteral("fontId"))).contains(QLatin1String("<b/>")));
        QVERIFY(borders.value(attr(head, QStringLiteral("borderId"))).contains(QLatin1String("style=\"thin\"")));
        QVERIFY(borders.value(attr(body, QStringLiteral("borderId"))).contains(QLatin1String("style=\"hair\"")));
        const QString expected = column == QLatin1String("B")   ? QStringLiteral("horizontal=\"left\"")
                                 : column == QLatin1String("D") ? QStringLiteral("horizontal=\"center\"")
                                 : column == QLatin1String("E") ? QStringLiteral("horizontal=\"right\"")
                                                                : QString();
        if (expected.isEmpty())
            QVERIFY(!body.contains(QLatin1String("horizontal=")));
        else
            QVERIFY2(head.contains(expected) && body.contains(expected), qPrintable(body));
    }

    // Fitted columns: the chassis column is wider than the S.NO column.
    const QStringList cols = elements(sheet, QStringLiteral("cols"), QStringLiteral("col"));
    QCOMPARE(cols.size(), 6);
    const auto width = [](const QString &col) {
        return QRegularExpression(QStringLiteral(" width=\"([0-9.]+)\"")).match(col).captured(1).toDouble();
    };
    QVERIFY(width(cols[1]) > width(cols[0]));
    QVERIFY(width(cols[1]) >= 12);
}

void TestFlexExcel::failedWriteIsShownAndHidesProgress()
{
    core::FlexGrid grid;
    fillLeaseList(grid);
    QProgressBar progress;
    m_chosen = m_env->home() + QStringLiteral("/no such folder/list.xlsx");
    QVERIFY(!ui::FlexExcel(grid, progress));
    QVERIFY(progress.isHidden());
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(m_messages.messages.size(), size_t(1));
    QCOMPARE(m_messages.last().style & core::vbCritical, int(core::vbCritical));
    QVERIFY2(m_messages.last().text.contains(QLatin1String("no such folder")), qPrintable(m_messages.last().text));
}

void TestFlexExcel::cancelledChoiceWritesNothing()
{
    core::FlexGrid grid;
    fillLeaseList(grid);
    QProgressBar progress;
    progress.setVisible(false);
    m_chosen.clear();
    QVERIFY(!ui::FlexExcel(grid, progress));
    QVERIFY(m_messages.messages.empty());
    QVERIFY(m_opened.isEmpty());
}

QTEST_MAIN(TestFlexExcel)
#include "test_flex_excel.moc"
