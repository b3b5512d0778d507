// The stock, defaulter and sale lists of the report section, the expense and
// cash reports and the lists no window opens yet, each rendered from a small
// set of rows: the title, the captions, the rows and the footer on the page.

#include "reports/engine/Binding.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/PageSink.h"
#include "reports/engine/Renderer.h"
#include "reports/engine/TextMeasure.h"
#include "reports/layouts/Catalogue.h"
#include "ReportFiles.h"
#include "TestSupport.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace reports;

namespace {

// The texts a page sink is given to draw, with their font and where each
// starts and ends, as the preview's painter and the printer get them.
class DrawnTexts final : public PageSink
{
public:
    // One record per text call the sink receives, kept in call order so a test can search for the
    // first one that matches.
    struct Drawn
    {
        QString text;
        double pixelSize;
        // Horizontal extent in page coordinates. For text() it runs from the origin to the origin
        // plus the measured width, so an overlong string reaches past its box. For laidOutText()
        // it is the given rectangle's edges.
        double left, right;
    };
    std::vector<Drawn> texts;

    // Clips, fills, lines, rectangles and images are ignored, so a walk through this sink checks
    // text and nothing else.
    void pushClip(const QRectF &) override {}
    void popClip() override {}
    void fillRect(const QRectF &, QRgb) override {}
    void strokeLine(const QLineF &, QRgb, double, LineStyle, bool) override {}
    void strokeRect(const QRectF &, QRgb, LineStyle, bool) override {}
    void text(const TextMeasure &measure, const QPointF &origin, QStringView text, QRgb) override
    {
        // The pixel size comes back as an int and is stored as a double. The right edge is
        // measured with the same TextMeasure the engine used.
        texts.push_back({text.toString(), measure.font().pixelSize() * 1.0, origin.x(), origin.x() + measure.width(text)});
    }
    void laidOutText(const TextMeasure &measure, const QRectF &rect, const QString &text, const QTextOption &,
                     QRgb) override
    {
        texts.push_back({text, measure.font().pixelSize() * 1.0, rect.left(), rect.right()});
    }
    void image(const QRectF &, const QString &) override {}
};

} // namespace

// Each private slot is a QtTest case. The _data slot supplies the rows that its namesake runs once
// each.
class TestSectionLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rendersTitleColumnsAndFooter_data();
    void rendersTitleColumnsAndFooter();
    void stockListNamesTheSelectionOnEveryPage();
    void saleDetailsPrintALongEngineNumberWhole();
};

// Each row names a catalogue layout and an SQL query that selects literal rows. It lists the texts
// expected on page 1 in order, a control whose first text must equal footerText, and the header
// captions to set before rendering.
void TestSectionLayouts::rendersTitleColumnsAndFooter_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("texts"); // on page 1, in page order
    QTest::addColumn<QString>("footer");    // a footer control and its text
    QTest::addColumn<QString>("footerText");
    // Each caption is split at its first '=', so "Label7=5 / Ali Traders" sets Label7 to "5 / Ali
    // Traders".
    QTest::addColumn<QStringList>("captions"); // report header labels the opening window fills, name=text

    // The footer expects "2" while Qty sums to 4, so Function1 here is not a Qty total.
    QTest::newRow("stock list")
        << QStringLiteral("rptStockRep")
        << QStringLiteral("select 1 as CmpID, 'Harlo' as Company, 'CJ 70' as PName, '70' as CC, 2 as GDID, "
                          "'Main' as GDName, 3 as Qty union all select 1, 'Harlo', 'CK 125', '125', 2, 'Main', 1")
        << QStringList{QStringLiteral("STOCK LIST"), QStringLiteral("Compny"), QStringLiteral("Quantity"),
                       QStringLiteral("CJ 70"), QStringLiteral("CK 125"), QStringLiteral("TOTAL:")}
        << QStringLiteral("Function1") << QStringLiteral("2") << QStringList{};
    // 12,250.50 is the Installment sum (5000 + 7250.5), and 10,750.50 is the Balance sum (3500 +
    // 7250.5), which Function2 also shows. 1500.00 prints without a group separator.
    QTest::newRow("defaulters")
        << QStringLiteral("rptDefaulter")
        << QStringLiteral("select 7 as CID, 'Bilal Aslam' as Name, 'CJ 70 lease' as LName, 'Mar-2026' as MonthName, "
                          "5000 as Installment, 1500 as Received, 3500 as Balance union all "
                          "select 9, 'Asif Khan', 'CK 125 lease', 'Apr-2026', 7250.5, 0, 7250.5")
        << QStringList{QStringLiteral("DEFAULTERS LIST"), QStringLiteral("Installment"), QStringLiteral("Bilal Aslam"),
                       QStringLiteral("1500.00"), QStringLiteral("7,250.50"), QStringLiteral("Total Balance"),
                       QStringLiteral("12,250.50"), QStringLiteral("10,750.50")}
        << QStringLiteral("Function2") << QStringLiteral("10,750.50") << QStringList{};
    // The single row's date '2026-03-05' must print as "05. 3. 26", and the footer equals its one
    // Sale, 95000.
    QTest::newRow("sale details")
        << QStringLiteral("rptSaleDet")
        << QStringLiteral("select '2026-03-05' as Dat, 'CJ 70' as PName, '70' as CC, '2026' as ModelNo, "
                          "'E-0012' as EngineNo, 'Bilal Aslam' as Name, 'Lahore' as Address, 95000 as Sale")
        << QStringList{QStringLiteral("Sale Details"), QStringLiteral("Engin #"), QStringLiteral("05. 3. 26"),
                       QStringLiteral("Bilal Aslam"), QStringLiteral("Lahore"), QStringLiteral("CJ 70"),
                       QStringLiteral("E-0012"), QStringLiteral("Total:")}
        << QStringLiteral("Function1") << QStringLiteral("95,000.00") << QStringList{};
    // The footer 102,500.50 is 90000 + 12500.5. "45000.00" prints ungrouped beside "90,000.00", so
    // the two columns format differently.
    QTest::newRow("fixed assets")
        << QStringLiteral("rptFixAss")
        << QStringLiteral("select 1, 'Generator', '5 kVA', 2, 45000, 90000 as Total union all "
                          "select 2, 'Counter', 'Wood', 1, 12500.5, 12500.5")
        << QStringList{QStringLiteral("FIXED ASSETTS"), QStringLiteral("Name and Details"), QStringLiteral("Generator"),
                       QStringLiteral("45000.00"), QStringLiteral("90,000.00"), QStringLiteral("TOTAL:")}
        << QStringLiteral("Function2") << QStringLiteral("102,500.50") << QStringList{};
    QTest::newRow("stock position")
        << QStringLiteral("rptStockPosition")
        << QStringLiteral("select 1, '2026-03-05', 'Opening', 12, 'P', 5, 0, 5")
        << QStringList{QStringLiteral("Stock Position"), QStringLiteral("Stock Out"), QStringLiteral("Opening")}
        << QStringLiteral("Text8") << QStringLiteral("5") << QStringList{};
    // The three captions fill report header labels. With one row, the footer equals its Net,
    // 160000.
    QTest::newRow("purchase return")
        << QStringLiteral("rptPurchRet")
        << QStringLiteral("select 1 as SNO, 'P1' as pid, 'CJ 70' as pName, 80000 as Cost, 2 as qty, 160000 as Net")
        << QStringList{QStringLiteral("PURCHASE RETURN REPORT"), QStringLiteral("SUPPLIER:"), QStringLiteral("TP"),
                       QStringLiteral("CJ 70"), QStringLiteral("T O T A L :")}
        << QStringLiteral("Function1") << QStringLiteral("160,000.00")
        << QStringList{QStringLiteral("Label7=5 / Ali Traders"), QStringLiteral("Label14=12"),
                       QStringLiteral("Label15=05-Mar-2026")};
    // Net 88200 is Cost 90000 less the 1800 discount. The footer repeats it.
    QTest::newRow("sale return")
        << QStringLiteral("rptSaleRet")
        << QStringLiteral("select 1 as SNO, 'P1' as pid, 'CJ 70' as pName, 90000 as Cost, 1 as qty, "
                          "88200 as Net, 2 as DiscP, 1800 as DiscR")
        << QStringList{QStringLiteral("SALE RETURN REPORT"), QStringLiteral("CUSTOMER"), QStringLiteral("Inv No:"),
                       QStringLiteral("STP"), QStringLiteral("1800.00"), QStringLiteral("T O T A L :")}
        << QStringLiteral("Function1") << QStringLiteral("88,200.00")
        << QStringList{QStringLiteral("Label7=7 / Bilal Aslam"), QStringLiteral("Label14=31"),
                       QStringLiteral("Label15=06-Mar-2026")};
    // Amounts print as stored ("25000", "1250.5"). Function2 sums them to 26250.5, which shows
    // grouped and rounded as "26,251".
    QTest::newRow("expenses")
        << QStringLiteral("rptExp")
        << QStringLiteral("select 12 as Sno, '2026-03-05' as EDate, 3 as ExId, 'Rent' as ExName, "
                          "'shop rent for March' as Detail, 25000 as Amount union all "
                          "select 13, '2026-03-06', 7, 'Fuel', 'diesel', 1250.5")
        << QStringList{QStringLiteral("Expense Report"), QStringLiteral("SNO"), QStringLiteral("Details"),
                       QStringLiteral("Amount"), QStringLiteral("12"), QStringLiteral("05-Mar-2026"),
                       QStringLiteral("Rent"), QStringLiteral("shop rent for March"), QStringLiteral("25000"),
                       QStringLiteral("diesel"), QStringLiteral("1250.5")}
        << QStringLiteral("Function2") << QStringLiteral("26,251") << QStringList{};
    // The 1200.4 outflow shows as "1,200". The expected list needs "100,000" and "1,200" twice
    // each: once in the row and once in the totals.
    QTest::newRow("cash transactions")
        << QStringLiteral("rptCashTransaction")
        << QStringLiteral("select '2026-03-05' as dat, 'Opening Capital' as Details, 100000 as AmtIn, 0 as AmtOut "
                          "union all select '2026-03-05', 'Expense: Fuel', 0, 1200.4")
        << QStringList{QStringLiteral("Cash Transactions"), QStringLiteral("Amount In"), QStringLiteral("Amount Out"),
                       QStringLiteral("05 Mar 2026"), QStringLiteral("Opening Capital"), QStringLiteral("100,000"),
                       QStringLiteral("Expense: Fuel"), QStringLiteral("1,200"), QStringLiteral("TOTAL:"),
                       QStringLiteral("100,000"), QStringLiteral("1,200")}
        << QStringLiteral("Function2") << QStringLiteral("1,200") << QStringList{};
}

void TestSectionLayouts::rendersTitleColumnsAndFooter()
{
    QFETCH(QString, layout);
    QFETCH(QString, sql);
    QFETCH(QStringList, texts);
    QFETCH(QString, footer);
    QFETCH(QString, footerText);
    QFETCH(QStringList, captions);

    // The queries select literals, so the temporary database only supplies a connection.
    testing_support::TempDatabase db;
    const Layout *design = findLayout(layout);
    QVERIFY(design);
    // Control names must be unique across all sections, ignoring case. A duplicate fails with its
    // name as the message.
    QSet<QString> names; // text and captions are found by control name
    for (const Section &section : design->sections)
        for (const Control &control : section.controls) {
            QVERIFY2(!names.contains(control.name.toLower()), qPrintable(control.name));
            names.insert(control.name.toLower());
        }
    ReportSettings settings;
    for (const QString &caption : captions)
        settings.setCaption(kReportHeader, caption.section(u'=', 0, 0), caption.section(u'=', 1));
    // An empty optional means rendering failed.
    const std::optional<RenderedReport> pages = renderReport(prepareReport(db.cnn(), *design, sql, true, settings));
    QVERIFY(pages);
    // Every row set here is small enough for a single page.
    QCOMPARE(pages->pageCount(), 1);
    const QStringList page = pages->pageTexts(0);
    // This is an ordered subsequence search. Each text is looked for after the previous match,
    // starting at index 0, so repeated texts need separate occurrences. On failure the message
    // gives the missing text and the page joined by '|'.
    int at = -1;
    for (const QString &text : texts) {
        const int found = page.indexOf(text, at + 1);
        QVERIFY2(found > at, qPrintable(text + QStringLiteral(" | ") + page.join(QLatin1Char('|'))));
        at = found;
    }
    // value(0) yields an empty string when the control drew nothing, so the comparison fails
    // instead of indexing an empty list.
    QCOMPARE(pages->textsOf(0, footer).value(0), footerText);

    // A screenshot is written only when this variable is set. It covers the full page width and
    // the upper half of its height.
    const QString screens = qEnvironmentVariable("LEASE_SCREENS_DIR");
    if (!screens.isEmpty()) {
        const double scale = 0.075; // pixels per twip
        QImage image(int(kPageWidth * scale), int(kPageHeight * scale / 2), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale, scale);
        paintPage(painter, *pages, 0);
        QVERIFY(image.save(QDir(screens).filePath(layout + QStringLiteral(".png"))));
    }
}

// Many rows force page breaks, so the page header caption is checked on every page.
void TestSectionLayouts::stockListNamesTheSelectionOnEveryPage()
{
    testing_support::TempDatabase db;
    // Units is filled with 1 to 120 by a recursive CTE. Each number becomes one stock row named
    // "CJ 70 1" to "CJ 70 120".
    db.cnn().execute(QStringLiteral("create table Units(n integer)"));
    db.cnn().execute(QStringLiteral("with recursive k(n) as (select 1 union all select n + 1 from k where n < 120) "
                                    "insert into Units select n from k"));
    ReportSettings settings;
    // The caption goes into the page header, not the report header, so it must repeat on each
    // page.
    settings.setCaption(kPageHeader, QStringLiteral("Label7"), QStringLiteral("Company: Harlo"));
    const std::optional<RenderedReport> pages = renderReport(
        prepareReport(db.cnn(), *findLayout(QStringLiteral("rptStockRep")),
                      QStringLiteral("select 1, 'Harlo', 'CJ 70 ' || n, '70', 2, 'Main', 1 from Units order by n"), false,
                      settings));
    QVERIFY(pages);
    // Two pages or more, so the loop below crosses at least one break.
    QVERIFY(pages->pageCount() >= 2);
    for (int p = 0; p < pages->pageCount(); ++p)
        QCOMPARE(pages->textsOf(p, QStringLiteral("Label7")), QStringList{QStringLiteral("Company: Harlo")});
    // With 120 rows of quantity 1, the last page's Function1 must read 120.
    QCOMPARE(pages->textsOf(pages->pageCount() - 1, QStringLiteral("Function1")), QStringList{QStringLiteral("120")});
}

// The engine column holds the ten characters of the reference data's engine
// numbers. A longer number, cut to its box, read as another engine number
// ("JF50E-7261"); it prints whole, in a smaller size on the row's baseline,
// in the preview as in the PDF file.
void TestSectionLayouts::saleDetailsPrintALongEngineNumberWhole()
{
    // The number is fourteen characters. Its first ten are "JF50E-7261".
    const QString engine = QStringLiteral("JF50E-7261534X");
    const Layout &layout = *findLayout(QStringLiteral("rptSaleDet"));
    const Control &box = *layout.find(kDetail)->find(QStringLiteral("Text7"));
    // The box's own font, or the layout font when the box sets none.
    const TextMeasure &own = TextMeasure::of(box.font.value_or(layout.font));
    // These are preconditions. The whole number overflows the box but ten characters fit, so the
    // test really exercises the smaller size.
    QVERIFY(own.width(engine) > box.width);
    QVERIFY(own.width(engine.left(10)) <= box.width);

    testing_support::TempDatabase db;
    // The engine number is bound to the ? parameter, and the other fields are long literals.
    // Default settings are used.
    const std::optional<RenderedReport> pages = renderReport(prepareReport(
        db.cnn(), layout,
        QStringLiteral("select '2026-03-05' as Dat, 'Kestrel Auto Sprinter' as PName, '125' as CC, '2026' as ModelNo, "
                       "? as EngineNo, 'Naveed Chaudhry Autos' as Name, 'House 900, Street 60, Sheikhupura' as Address, "
                       "88000 as Sale"),
        true, {}, {engine}));
    QVERIFY(pages);
    QCOMPARE(pages->textsOf(0, QStringLiteral("Text7")), QStringList{engine});
    const PageItem *item = nullptr;
    const PageItem *model = nullptr;
    // The engine item is matched by pointer to its control. The model number's item is matched by
    // the name Text6.
    for (const PageItem &i : pages->pages[0].items) {
        if (i.source == &box)
            item = &i;
        if (i.source && i.source->name == QLatin1String("Text6"))
            model = &i;
    }
    QVERIFY(item && model);
    // Placing the text must keep all fourteen characters, with nothing cut.
    const TextPlacement placed = placeText(*pages, pages->pages[0], *item, engine);
    QCOMPARE(placed.shown, engine);
    QVERIFY(!placed.cut);
    // item->font indexes the report's font table. The chosen size must be below the box's font and
    // at least kCodeFloor.
    const FontSpec &font = pages->fonts.at(size_t(item->font));
    QVERIFY2(font.size < box.font.value_or(layout.font).size && font.size >= kCodeFloor,
             qPrintable(QString::number(font.size)));
    // The box's page x is the left margin plus the control's left. The placed text must stay
    // inside it.
    const double boxLeft = layout.margins.left + box.left;
    QVERIFY(placed.extent.left() >= boxLeft && placed.extent.right() <= boxLeft + box.width);
    // On the baseline of the model number beside it.
    const TextMeasure &small = TextMeasure::of(font);
    // Each baseline is the item's top plus its font's ascent. The engine number's and the model
    // number's must agree within one unit.
    QVERIFY(std::abs(item->rect.top() + small.ascent() - (model->rect.top() + own.ascent())) <= 1);

    // The preview's painter and the printer are handed the whole number.
    DrawnTexts sink;
    // The engine's item is found as the first drawn text containing "JF50E".
    walkPage(sink, *pages, 0);
    const auto drawn = std::find_if(sink.texts.begin(), sink.texts.end(),
                                    [&](const DrawnTexts::Drawn &d) { return d.text.contains(QLatin1String("JF50E")); });
    QVERIFY(drawn != sink.texts.end());
    QCOMPARE(drawn->text, engine);
    QVERIFY(drawn->pixelSize < own.font().pixelSize());
    // The right edge gets a 0.5 allowance for measurement rounding.
    QVERIFY(drawn->left >= boxLeft && drawn->right <= boxLeft + box.width + 0.5);

    // The file reads the whole number.
    QTemporaryDir out;
    // The PDF goes to LEASE_REPORT_SAMPLES when that is set, otherwise to a temporary directory
    // removed when out is destroyed.
    const QString folder = qEnvironmentVariable("LEASE_REPORT_SAMPLES", out.path());
    const QString path = QDir(folder).filePath(QStringLiteral("rptSaleDet.pdf"));
    QString error;
    QVERIFY2(writePdf(*pages, path, &error), qPrintable(error));
    VERIFY_SOUND_PDF(path);
    // QSKIP leaves the test, so without poppler-utils the screenshot below is also skipped.
    if (!testing_support::havePoppler())
        QSKIP("poppler-utils is not installed: the written file is not read back");
    const QString text = testing_support::pdfText(path, true);
    QVERIFY2(text.contains(engine), qPrintable(text));

    const QString screens = qEnvironmentVariable("LEASE_SCREENS_DIR");
    if (!screens.isEmpty()) {
        // This matches the size of the other lists' screenshots, so the images compare side by
        // side.
        const double scale = 0.075; // pixels per twip, the upper half of the page as the other lists
        QImage image(int(kPageWidth * scale), int(kPageHeight * scale / 2), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale, scale);
        paintPage(painter, *pages, 0);
        QVERIFY(image.save(QDir(screens).filePath(QStringLiteral("rptSaleDet.png"))));
    }
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestSectionLayouts)
#include "test_section_layouts.moc"
