// The report's own PDF writer: a written page, rendered by poppler, looks like
// the same page painted by the preview's painter; the file is well formed
// (page count, Letter paper, every font embedded, no complaint from the
// reader); a picture is stored once; a cancelled save leaves no file.

#include "ReportFiles.h"
#include "TestSupport.h"
#include "reports/engine/Binding.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/PdfFont.h"
#include "reports/engine/Renderer.h"
#include "reports/engine/ShapedText.h"
#include "reports/engine/TextMeasure.h"
#include "reports/layouts/Catalogue.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace reports;

namespace {

using testing_support::havePoppler;
using testing_support::pdfText;
using testing_support::runTool;

// A 3 x 3 box blur: a glyph or a line a fraction of a pixel away from where
// the other picture has it still counts as the same ink.
QImage blurred(const QImage &gray)
{
    QImage out(gray.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height(); ++y) {
        for (int x = 0; x < gray.width(); ++x) {
            int sum = 0;
            int n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = x + dx;
                    const int sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= gray.width() || sy >= gray.height())
                        continue;
                    sum += gray.constScanLine(sy)[sx];
                    ++n;
                }
            out.scanLine(y)[x] = uchar(sum / n);
        }
    }
    return out;
}

// How the two pictures differ: of the pixels inked in either, the share that
// differs by more than 96 of 255 levels after the blur. The two rasterisers
// alone leave under 0.2 % (the painter puts small glyphs on whole pixels);
// text moved by 3 points gives 1.3 % and more.
struct Difference
{
    int inked = 0;
    int differing = 0;
    double share() const { return inked ? double(differing) / inked : 1; }
};

Difference compare(const QImage &a, const QImage &b)
{
    const QImage x = blurred(a);
    const QImage y = blurred(b);
    Difference d;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const int p = x.constScanLine(row)[col];
            const int q = y.constScanLine(row)[col];
            if (p < 224 || q < 224)
                ++d.inked;
            if (std::abs(p - q) > 96)
                ++d.differing;
        }
    return d;
}

// The page as the preview's painter draws it at 72 dots an inch.
QImage painted(const RenderedReport &report, int page)
{
    QImage image(612, 792, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(72.0 / 1440, 72.0 / 1440);
    paintPage(painter, report, page);
    painter.end();
    return image.convertToFormat(QImage::Format_Grayscale8);
}

PageItem textItem(const QRect &rect, const QString &text, Align align = Align::Left, qint16 font = 0)
{
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.rect = rect;
    item.text = text;
    item.align = align;
    item.font = font;
    return item;
}

PageItem shape(PageItem::Kind kind, const QRect &rect, LineStyle style = LineStyle::Solid)
{
    PageItem item;
    item.kind = kind;
    item.rect = rect;
    item.lineStyle = style;
    return item;
}

// One page of everything the painter draws: alignments, a text cut to its
// box, a coloured box with a border, a face without TrueType outlines, lines broken at paging, a word-wrapped
// and a right-to-left text, dotted and dash-dot lines, rounded and filled
// rectangles, a band cut at the footer and a picture.
RenderedReport shapesReport(const Control &pictureControl)
{
    RenderedReport report;
    report.fonts = {FontSpec{QStringLiteral("Arial"), 10}, FontSpec{QStringLiteral("Times New Roman"), 14, true},
                    FontSpec{QStringLiteral("Arial"), 12, false, true},
                    // A face of CFF outlines where one is installed: drawn as shapes.
                    FontSpec{QStringLiteral("C059"), 12}};
    report.complete = true;
    std::vector<PageItem> items;
    items.push_back(textItem({1440, 1440, 4000, 300}, QStringLiteral("Left aligned: Moon Motors")));
    items.push_back(textItem({1440, 1800, 4000, 300}, QStringLiteral("Right aligned 1,234.50"), Align::Right));
    items.push_back(textItem({1440, 2160, 9000, 400}, QStringLiteral("CENTRED TITLE"), Align::Center, 1));
    items.push_back(textItem({6000, 1440, 1500, 300}, QStringLiteral("A text far too long for its box")));
    PageItem coloured = textItem({6000, 1800, 4000, 300}, QStringLiteral("Blue on yellow, bordered"),
                                 Align::Center, 2);
    coloured.foreColor = qRgb(0, 0, 200);
    coloured.backColor = qRgb(255, 240, 120);
    coloured.border = true;
    items.push_back(coloured);
    items.push_back(textItem({6600, 4650, 4000, 300}, QStringLiteral("Outlines of another kind"), Align::Left, 3));

    const QString address = QStringLiteral("House 17, Street 18, Block C, Gulshan-e-Iqbal, near the old vegetable "
                                           "market, opposite the filling station, Karachi");
    const TextMeasure &measure = TextMeasure::of(report.fonts[0]);
    std::vector<std::vector<int>> lineStarts;
    for (int i = 0; i < 2; ++i) {
        std::vector<int> starts;
        const int lines = measure.breakLines(address, 3000, starts);
        lineStarts.push_back(starts);
        PageItem wrapped = textItem({1440 + i * 3400, 2800, 3000, int(std::ceil(lines * measure.lineHeight()))},
                                    address, i ? Align::Right : Align::Left);
        wrapped.lines = qint32(lineStarts.size() - 1);
        items.push_back(wrapped);
    }
    PageItem wordWrapped = textItem({8400, 2800, 2400, 1400}, address.left(60) + QStringLiteral(" %p of %P"));
    wordWrapped.wrap = true;
    wordWrapped.pageFields = true;
    items.push_back(wordWrapped);
    PageItem urdu = textItem({1440, 4300, 5000, 400}, QStringLiteral("فروخت کا بل نمبر ۷"), Align::Left, 2);
    urdu.rightToLeft = true;
    items.push_back(urdu);
    PageItem urduValue = textItem({6600, 4300, 4000, 400}, QStringLiteral("Bilal Motors 2"), Align::Left, 0);
    urduValue.rightToLeft = true;
    items.push_back(urduValue);

    PageItem dotted = shape(PageItem::Kind::Line, {1440, 5000, 9000, 0}, LineStyle::Dot);
    items.push_back(dotted);
    PageItem dashDot = shape(PageItem::Kind::Line, {1440, 5300, 9000, 0}, LineStyle::DashDot);
    dashDot.lineColor = qRgb(200, 0, 0);
    items.push_back(dashDot);
    PageItem rounded = shape(PageItem::Kind::Rect, {1440, 5600, 4000, 1200});
    rounded.rounded = true;
    items.push_back(rounded);
    items.push_back(shape(PageItem::Kind::Rect, {5800, 5600, 4000, 1200}, LineStyle::Dot));
    PageItem rule = shape(PageItem::Kind::Rect, {1440, 7000, 9000, 45});
    rule.filled = true;
    items.push_back(rule);
    PageItem dashRule = shape(PageItem::Kind::Rect, {1440, 7300, 9000, 60}, LineStyle::DashDot);
    dashRule.filled = true;
    dashRule.lineColor = qRgb(0, 120, 0);
    items.push_back(dashRule);

    // A band cut at the footer: its frame and the second line of its text
    // fall below the cut.
    PageItem cutFrame = shape(PageItem::Kind::Rect, {1440, 7700, 4000, 900});
    cutFrame.clipBottom = 8200;
    items.push_back(cutFrame);
    PageItem cutText = textItem({1600, 7800, 3600, 800}, QStringLiteral("Shown above the cut\nHidden below it"));
    cutText.wrap = true;
    cutText.clipBottom = 8200;
    items.push_back(cutText);

    PageItem picture = shape(PageItem::Kind::Image, {6000, 7700, 2670, 1320});
    picture.source = &pictureControl;
    items.push_back(picture);
    PageItem again = shape(PageItem::Kind::Image, {8800, 7700, 1335, 660});
    again.source = &pictureControl;
    items.push_back(again);

    report.pages.push_back(Page{items, lineStarts});
    report.pages.push_back(Page{{textItem({1440, 1440, 4000, 300}, QStringLiteral("Second page")), picture}, {}});
    return report;
}

// Text that Qt shapes: values with a right-to-left override (in a line of
// its own, inside a wrapped text, in a right-to-left box), ligatures in
// wrapped text and Urdu in a right-to-left box.
RenderedReport shapedReport()
{
    RenderedReport report;
    report.fonts = {FontSpec{QStringLiteral("DejaVu Sans"), 16}, FontSpec{QStringLiteral("Arial"), 16, true}};
    report.complete = true;
    std::vector<PageItem> items;
    items.push_back(textItem({1440, 1440, 9000, 500}, QStringLiteral("\u202EBilal Motors 2, Lahore")));
    items.push_back(textItem({1440, 2000, 9000, 500}, QStringLiteral("Chassis \u202EKD-1204 EN\u202C checked"),
                             Align::Right, 1));
    PageItem wrapped = textItem({1440, 2600, 4500, 1500},
                                QStringLiteral("Office filling finance, the finest offer: \u202Efirst fifty\u202C "
                                               "official files"));
    wrapped.wrap = true;
    items.push_back(wrapped);
    PageItem urdu = textItem({6200, 2600, 4200, 500},
                             QStringLiteral("\u0644\u0627\u06C1\u0648\u0631 \u0641\u0631\u0648\u062E\u062A \u06A9\u0627 "
                                            "\u0628\u0644"),
                             Align::Left, 1);
    urdu.rightToLeft = true;
    items.push_back(urdu);
    PageItem overridden = textItem({6200, 3200, 4200, 500}, QStringLiteral("\u202E\u0644\u0627\u06C1\u0648\u0631 Motors"));
    overridden.rightToLeft = true;
    items.push_back(overridden);
    report.pages.push_back(Page{items, {}});
    return report;
}

RenderedReport render(core::db::Connection &cnn, const QString &layout, const QString &sql)
{
    const BoundReport bound = prepareReport(cnn, *findLayout(layout), sql, false);
    return *renderReport(bound, {.today = QDate(2026, 3, 5)});
}

} // namespace

class TestPdfWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void writtenPageLooksLikeThePaintedPage_data();
    void writtenPageLooksLikeThePaintedPage();
    void aPictureIsStoredOnce();
    void cutBandShowsNothingBelowTheCut();
    void textReadsBackAsWritten_data();
    void textReadsBackAsWritten();
    void markedTextLooksAsPainted_data();
    void markedTextLooksAsPainted();
    void characterMapHoldsShortTextsOnly_data();
    void characterMapHoldsShortTextsOnly();
    void shapedTextLaysOutAsThePainterDoes_data();
    void shapedTextLaysOutAsThePainterDoes();
    void overriddenValueReadsSoOnEveryLine_data();
    void overriddenValueReadsSoOnEveryLine();
    void cancelledOrFailedSaveLeavesNoFile();

private:
    RenderedReport reportOf(const QString &name);

    testing_support::TempDatabase m_db;
    QTemporaryDir m_out;
    Control m_picture;
};

void TestPdfWriter::initTestCase()
{
    QVERIFY(m_out.isValid());
    m_picture.kind = ControlKind::Image;
    m_picture.picture = QStringLiteral(":/reports/pictures/invoice-logo-left.svg");
    QVERIFY(findLayout(QStringLiteral("rptInv1"))); // loads the pictures
    QVERIFY(QFile::exists(m_picture.picture));
}

RenderedReport TestPdfWriter::reportOf(const QString &name)
{
    if (name == QLatin1String("shapes"))
        return shapesReport(m_picture);
    if (name == QLatin1String("shaped"))
        return shapedReport();
    if (name == QLatin1String("rptCust"))
        return render(m_db.cnn(), name,
                      QStringLiteral(
                          "with recursive n(i) as (select 1 union all select i + 1 from n where i < 30) "
                          "select i, 'Muhammad Abdullah Khan Niazi son of Ghulam Rasool ' || i, "
                          "'House ' || i || ', Street 18, Block C, Gulshan-e-Iqbal, near the old vegetable market, "
                          "opposite the filling station, Karachi', '0300', 1250.0 as Balance, 'Lease' from n"));
    if (name == QLatin1String("rptInv1"))
        return render(m_db.cnn(), name,
                      QStringLiteral("select 7 as Invno, '2026-04-03' as Dat, 'Asif 2nd' as Name, 'Ali Ahmad' as "
                                     "FName, '12 Circular Road, Lahore' as Address, '35202-1234567-1' as CNIC, "
                                     "'EN104' as EngineNo, 'CH104' as ChassisNo, '2026' as ModelNo, 'Red' as Color, "
                                     "'CJ 70' as Pname, 95000 as Net, 95000 as Net, 'Harlo' as Company"));
    return render(m_db.cnn(), name,
                  QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20) "
                                 "select i, 'CJ 70 Dream ' || i, 7, 'Harlo Arlin', '70 CC', 'Red', 'Best seller' "
                                 "from n"));
}

void TestPdfWriter::writtenPageLooksLikeThePaintedPage_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("page");
    QTest::newRow("shapes, cut band and pictures") << "shapes" << 0;
    QTest::newRow("overridden direction, ligatures and Urdu") << "shaped" << 0;
    QTest::newRow("customer list with wrapped names, last page") << "rptCust" << -1;
    QTest::newRow("sale invoice with Urdu captions and logos") << "rptInv1" << 0;
    QTest::newRow("stock list with its rounded header") << "rptStock" << 0;
}

void TestPdfWriter::writtenPageLooksLikeThePaintedPage()
{
    QFETCH(QString, report);
    QFETCH(int, page);
    const RenderedReport pages = reportOf(report);
    if (page < 0)
        page = pages.pageCount() - 1;
    QVERIFY(page > 0 || report != QLatin1String("rptCust")); // the names wrap over more than one page

    const QString path = m_out.filePath(report + QStringLiteral(".pdf"));
    QString error;
    QVERIFY2(writePdf(pages, path, &error), qPrintable(error));
    VERIFY_SOUND_PDF(path);
    if (!havePoppler())
        QSKIP("poppler-utils is not installed: the written file is not read back");

    const testing_support::ToolRun info = runTool(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.ok && info.err.isEmpty(), info.err.constData());
    QVERIFY2(QString::fromLatin1(info.out).contains(
                 QRegularExpression(QStringLiteral("Pages:\\s+%1\n").arg(pages.pageCount()))),
             info.out.constData());
    QVERIFY2(info.out.contains("612 x 792 pts (letter)"), info.out);

    // Every font is embedded: the column "emb" of each font's row says yes.
    const testing_support::ToolRun fonts = runTool(QStringLiteral("pdffonts"), {path});
    QVERIFY2(fonts.ok && fonts.err.isEmpty(), fonts.err.constData());
    const QList<QByteArray> rows = fonts.out.split('\n').mid(2);
    int fontRows = 0;
    for (const QByteArray &row : rows) {
        if (row.trimmed().isEmpty())
            continue;
        ++fontRows;
        QVERIFY2(row.contains("Identity-H       yes yes yes"), row.constData());
    }
    QVERIFY(fontRows > 0);

    const QString prefix = m_out.filePath(report);
    const testing_support::ToolRun raster = runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"),
                                                        QStringLiteral("-gray"), QStringLiteral("-f"),
                                                        QString::number(page + 1), QStringLiteral("-l"),
                                                        QString::number(page + 1), QStringLiteral("-singlefile"),
                                                        path, prefix});
    QVERIFY2(raster.ok, raster.err.constData());
    QVERIFY2(raster.err.isEmpty(), raster.err.constData()); // no syntax error or warning
    const QImage written = QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
    QCOMPARE(written.size(), QSize(612, 792));

    const Difference d = compare(written, painted(pages, page));
    const QString figures = QStringLiteral("%1 of %2 inked pixels differ").arg(d.differing).arg(d.inked);
    QVERIFY2(d.inked > 2000, qPrintable(figures));
    QVERIFY2(d.share() < 0.005, qPrintable(figures));
}

void TestPdfWriter::aPictureIsStoredOnce()
{
    // The same picture three times on two pages: one image and its mask.
    const RenderedReport report = shapesReport(m_picture);
    const QString path = m_out.filePath(QStringLiteral("pictures.pdf"));
    QVERIFY(writePdf(report, path));
    VERIFY_SOUND_PDF(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The smaller copy is drawn from its own rendering: two pictures of two sizes.
    QCOMPARE(bytes.count("/Subtype /Image"), 4);
    QCOMPARE(bytes.count("/SMask"), 2);
    QCOMPARE(bytes.count("/Type /Page "), 2);
}

void TestPdfWriter::cutBandShowsNothingBelowTheCut()
{
    // A band cut at the page footer whose text Qt lays out (word wrap): its
    // second and third lines fall below the cut and print neither on the
    // painter's page nor in the file.
    RenderedReport report;
    report.fonts = {FontSpec{QStringLiteral("Arial"), 12}};
    report.complete = true;
    PageItem cut = textItem({1440, 1440, 6000, 1200},
                            QStringLiteral("Shown above the cut\nHidden below it\nAnd this line too"));
    cut.wrap = true;
    cut.clipBottom = 1440 + 300;
    report.pages.push_back(Page{{cut}, {}});

    // Dark pixels over the box's width between two lines (twips).
    auto ink = [](const QImage &page, int from, int to) {
        int dark = 0;
        for (int y = from / 20; y < to / 20; ++y)
            for (int x = 1440 / 20; x < (1440 + 6000) / 20; ++x)
                dark += page.constScanLine(y)[x] < 200;
        return dark;
    };
    auto inkBelowTheCut = [&](const QImage &page) { return ink(page, 1440 + 300 + 20, 1440 + 1200); };
    const QImage painter = painted(report, 0);
    QVERIFY(ink(painter, 1440, 1440 + 300) > 50);
    QCOMPARE(inkBelowTheCut(painter), 0);

    const QString path = m_out.filePath(QStringLiteral("cut.pdf"));
    QVERIFY(writePdf(report, path));
    VERIFY_SOUND_PDF(path);
    if (!havePoppler())
        QSKIP("poppler-utils is not installed: the written file is not read back");
    const QString prefix = m_out.filePath(QStringLiteral("cut"));
    QVERIFY(runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                                             QStringLiteral("-singlefile"), path, prefix})
                .ok);
    const QImage written = QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
    QCOMPARE(inkBelowTheCut(written), 0);
    QVERIFY(compare(written, painter).share() < 0.005);
}

void TestPdfWriter::textReadsBackAsWritten_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("kind"); // 0 one line, 1 word wrapped, 2 a right-to-left box
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");
    QTest::newRow("plain") << "Arial" << 0 << QStringLiteral("Ali Raza Khan 1,250")
                           << QStringLiteral("Ali Raza Khan 1,250");
    // The face has a glyph for the soft hyphen, which prints nothing: the
    // glyphs after it still stand for their own letters.
    QTest::newRow("soft hyphen") << "Arial" << 0 << QStringLiteral("Gulshan\u00ADe-Iqbal Karachi")
                                 << QStringLiteral("e-Iqbal Karachi");
    // Shaped by Qt, these faces draw "ffi" and "fi" as one glyph each: the
    // glyph stands for all its letters.
    QTest::newRow("ligatures, DejaVu Sans, word wrapped")
        << "DejaVu Sans" << 1 << QStringLiteral("Office filling finance") << QStringLiteral("Office filling finance");
    QTest::newRow("ligatures, Noto Sans, word wrapped")
        << "Noto Sans" << 1 << QStringLiteral("Office filling finance") << QStringLiteral("Office filling finance");
    QTest::newRow("ligatures in a line beyond Latin-1")
        << "DejaVu Sans" << 0 << QStringLiteral("Office filling \u2013 finance")
        << QStringLiteral("Office filling \u2013 finance");
    // Lam and alef drawn as one glyph (DejaVu Sans) or as two glyphs of one
    // cluster (Noto Naskh Arabic, where Liberation Sans lacks the script).
    QTest::newRow("Urdu caption, DejaVu Sans")
        << "DejaVu Sans" << 2 << QStringLiteral("\u0644\u0627\u06C1\u0648\u0631 \u0641\u0631\u0648\u062E\u062A")
        << QStringLiteral("\u0644\u0627\u06C1\u0648\u0631 \u0641\u0631\u0648\u062E\u062A");
    QTest::newRow("Urdu caption, Arial")
        << "Arial" << 2 << QStringLiteral("\u0644\u0627\u06C1\u0648\u0631 \u0641\u0631\u0648\u062E\u062A")
        << QStringLiteral("\u0644\u0627\u06C1\u0648\u0631 \u0641\u0631\u0648\u062E\u062A");
    // A letter under thousands of marks: one cluster, far longer than an
    // entry of a font's character map may be, whose marks heap up off the
    // page; drawn by one face, or by two (Arial draws the marks from another face), where the
    // marks of the other face may leave their whole text to their first glyph
    // (enclosing circles).
    auto buried = [](QChar mark) {
        return QStringLiteral("Ali ") + u'Z' + QString(3000, mark) + QStringLiteral(" Khan");
    };
    QTest::newRow("a letter under thousands of marks, DejaVu Sans")
        << "DejaVu Sans" << 0 << buried(QChar(0x0301)) << buried(QChar(0x0301));
    QTest::newRow("a letter under thousands of marks, Arial, word wrapped")
        << "Arial" << 1 << buried(QChar(0x0301)) << buried(QChar(0x0301));
    QTest::newRow("a letter under thousands of enclosing circles")
        << "Arial" << 0 << buried(QChar(0x20DD)) << buried(QChar(0x20DD));
    // Glyphs of a face the file cannot embed are drawn as shapes and still
    // read back: a face of CFF outlines where one is installed, and circles
    // that fit the box whichever face draws them (Nimbus Sans has them in
    // CFF outlines, set side by side).
    QTest::newRow("a face drawn as shapes") << "C059" << 0 << QStringLiteral("Outlines of another kind 1,250")
                                            << QStringLiteral("Outlines of another kind 1,250");
    const QString circled = QStringLiteral("Ali Z\u20DD\u20DD\u20DD Khan");
    QTest::newRow("a letter under a few enclosing circles") << "Arial" << 0 << circled << circled;
}

void TestPdfWriter::textReadsBackAsWritten()
{
    QFETCH(QString, family);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, read);
    RenderedReport report;
    report.fonts = {FontSpec{family, 12}};
    report.complete = true;
    PageItem item = textItem({1440, 1440, 9000, 400}, text);
    item.wrap = kind == 1;
    item.rightToLeft = kind == 2;
    report.pages.push_back(Page{{item}, {}});
    // A line wider than its box shows the whole characters that fit, in the
    // file as on the painter's page (markedTextLooksAsPainted). Which face
    // Qt draws the enclosing circles from decides: one that heaps them on
    // their letter keeps the line short, one that sets them side by side
    // (Nimbus Sans) makes it far wider than the page.
    const TextPlacement placed = placeText(report, report.pages[0], item, text);
    if (placed.cut)
        read = placed.shown.trimmed();
    QVERIFY(!read.isEmpty());
    const QString path = m_out.filePath(QStringLiteral("text.pdf"));
    QVERIFY(writePdf(report, path));
    VERIFY_SOUND_PDF(path);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the written text is not read back");
    const QString extracted = pdfText(path);
    QVERIFY2(extracted.contains(read), qPrintable(extracted));
}

void TestPdfWriter::markedTextLooksAsPainted_data()
{
    // A letter under enclosing circles that another face draws: every glyph
    // the painter draws is in the file, whichever face Qt takes the circles
    // from (one that cannot be embedded draws them as shapes) and however
    // wide they make the line (cut to its box at whole characters on both
    // pages).
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("text");
    auto buried = [](QChar mark, int count) {
        return QStringLiteral("Ali ") + u'Z' + QString(count, mark) + QStringLiteral(" Khan");
    };
    QTest::newRow("thousands of enclosing circles") << "Arial" << buried(QChar(0x20DD), 3000);
    QTest::newRow("a few enclosing circles") << "Arial" << buried(QChar(0x20DD), 3);
}

void TestPdfWriter::markedTextLooksAsPainted()
{
    QFETCH(QString, family);
    QFETCH(QString, text);
    RenderedReport report;
    report.fonts = {FontSpec{family, 12}};
    report.complete = true;
    const QRect box(1440, 1440, 9000, 400);
    report.pages.push_back(Page{{textItem(box, text)}, {}});
    // The box and the page above it (where marks heap up) at 288 dots an
    // inch, fine enough that a thin circle or accent counts as ink.
    const double scale = 288.0 / 1440;
    const QRect region(int(box.left() * scale), 0, int(box.width() * scale), int(box.bottom() * scale));
    QImage painter(region.size(), QImage::Format_RGB32);
    painter.fill(Qt::white);
    {
        QPainter p(&painter);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        p.translate(-region.left(), 0);
        p.scale(scale, scale);
        paintPage(p, report, 0);
    }

    const QString path = m_out.filePath(QStringLiteral("marked.pdf"));
    QVERIFY(writePdf(report, path));
    VERIFY_SOUND_PDF(path);
    if (!havePoppler())
        QSKIP("poppler-utils is not installed: the written file is not read back");
    const QString prefix = m_out.filePath(QStringLiteral("marked"));
    const testing_support::ToolRun raster = runTool(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("288"), QStringLiteral("-gray"), QStringLiteral("-x"),
         QString::number(region.left()), QStringLiteral("-y"), QString::number(region.top()), QStringLiteral("-W"),
         QString::number(region.width()), QStringLiteral("-H"), QString::number(region.height()),
         QStringLiteral("-singlefile"), path, prefix});
    QVERIFY2(raster.ok && raster.err.isEmpty(), raster.err.constData());
    const QImage written = QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
    QCOMPARE(written.size(), region.size());
    const Difference d = compare(written, painter.convertToFormat(QImage::Format_Grayscale8));
    const QString figures = QStringLiteral("%1 of %2 inked pixels differ").arg(d.differing).arg(d.inked);
    QVERIFY2(d.inked > 500, qPrintable(figures));
    QVERIFY2(d.share() < 0.01, qPrintable(figures));
}

void TestPdfWriter::characterMapHoldsShortTextsOnly_data()
{
    // The text one glyph stands for, counted in UTF-16 units: which glyph a
    // face draws for a long cluster depends on the faces installed, the map
    // does not.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mapped");
    auto marked = [](int units) { return u'Z' + QString(units - 1, QChar(0x0301)); };
    QString beyondBasicPlane;
    for (int i = 0; i < 17; ++i)
        beyondBasicPlane += QString::fromUcs4(U"\U0001D400");
    QTest::newRow("one letter") << QStringLiteral("A") << true;
    QTest::newRow("a ligature of three letters") << QStringLiteral("ffi") << true;
    QTest::newRow("a letter and its marks, 32 units") << marked(32) << true;
    QTest::newRow("a letter and its marks, 33 units") << marked(33) << false;
    QTest::newRow("a letter under thousands of marks, 3,000 units") << marked(3000) << false;
    QTest::newRow("17 letters beyond the basic plane, 34 units") << beyondBasicPlane << false;
}

void TestPdfWriter::characterMapHoldsShortTextsOnly()
{
    // A text longer than an entry may be stands nowhere in the map (the
    // writer puts it beside the glyph) and leaves the glyph free for the
    // next text it stands for.
    QFETCH(QString, text);
    QFETCH(bool, mapped);
    ToUnicodeMap map(10);
    QCOMPARE(map.stands(7, text), mapped);
    std::string entry = "<0007> <";
    for (QChar c : text)
        entry += QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper().toStdString();
    entry += '>';
    const std::string written = map.write();
    QCOMPARE(written.find(entry) != std::string::npos, mapped);
    QCOMPARE(written.find("<0007>") != std::string::npos, mapped);

    QCOMPARE(map.stands(7, QStringView(u"Y")), !mapped);
    QCOMPARE(map.write().find("<0007> <0059>") != std::string::npos, !mapped);
}

void TestPdfWriter::shapedTextLaysOutAsThePainterDoes_data()
{
    // Paging measures a wrapped text as QPainter::drawText lays it out; the
    // preview and the file draw it through ShapedText: the same lines, in
    // the same places, pixel for pixel.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("wrap");
    const QString address = QStringLiteral("Office filling finance, House 17, Street 18, Block C, Gulshan-e-Iqbal");
    const QString urdu = QStringLiteral("\u0641\u0631\u0648\u062E\u062A \u06A9\u0627 \u0628\u0644 \u0644\u0627\u06C1\u0648\u0631 ")
                             .repeated(3);
    QTest::newRow("wrapped, left") << address << int(Qt::AlignLeft) << false << true;
    QTest::newRow("wrapped, right") << address << int(Qt::AlignRight) << false << true;
    QTest::newRow("wrapped, centred") << address << int(Qt::AlignHCenter) << false << true;
    QTest::newRow("trailing blanks, right") << QStringLiteral("Moon Motors   ") << int(Qt::AlignRight) << false
                                             << false;
    QTest::newRow("line feeds, not wrapped") << QStringLiteral("Shown above\nHidden  below it\r\nthird")
                                              << int(Qt::AlignLeft) << false << false;
    // Right to left, the left of the box is its right: the blanks a wrapped
    // line ends with stand on its left.
    QTest::newRow("Urdu, wrapped, right to left") << urdu << int(Qt::AlignLeft) << true << true;
    QTest::newRow("Urdu, absolute left") << urdu << int(Qt::AlignLeft | Qt::AlignAbsolute) << true << false;
    QTest::newRow("overridden direction") << QStringLiteral("\u202EBilal Motors 2\u202C, Lahore") << int(Qt::AlignRight)
                                          << false << false;
    QTest::newRow("overridden direction, wrapped")
        << QStringLiteral("\u202EBilal Motors 2, Lahore, House 17, Street 18, Block C, Gulshan-e-Iqbal, Karachi")
        << int(Qt::AlignLeft) << false << true;
}

void TestPdfWriter::shapedTextLaysOutAsThePainterDoes()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, wrap);
    const QFont font = twipFont(FontSpec{QStringLiteral("DejaVu Sans"), 12});
    QTextOption option(Qt::Alignment(alignment) | Qt::AlignTop);
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const QRectF box(100, 100, 4000, 1000);
    auto draw = [&](auto paint) {
        QImage image(300, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.07, 0.07);
        painter.setFont(font);
        painter.setClipRect(box);
        paint(painter);
        painter.end();
        return image;
    };
    const QImage byPainter = draw([&](QPainter &painter) { painter.drawText(box, text, option); });
    const QImage shaped = draw([&](QPainter &painter) { ShapedText(font, box, text, option).draw(painter); });
    QVERIFY(byPainter != QImage(byPainter.size(), byPainter.format())); // something was drawn
    QCOMPARE(shaped, byPainter);
}

void TestPdfWriter::overriddenValueReadsSoOnEveryLine_data()
{
    // A can-grow value broken into three lines when the page was laid out.
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("read"); // by pdftotext, the lines as they show
    QTest::newRow("override never closed")
        << "DejaVu Sans" << QStringLiteral("\u202EBilal Motors 2, Lahore, House 17, Street 18, Block C, Karachi")
        << QStringLiteral(",erohaL ,2 srotoM laliB\n,81 teertS ,71 esuoH\nihcaraK ,C kcolB\n");
    QTest::newRow("override closed on the second line")
        << "DejaVu Sans" << QStringLiteral("\u202EBilal Motors 2, Lahore, House 17\u202C, Street 18, Block C, Karachi")
        << QStringLiteral(",erohaL ,2 srotoM laliB\n71 esuoH, Street 18,\nBlock C, Karachi\n");
    // A paragraph separator ends every override, embedding and isolate.
    QTest::newRow("override ended by a paragraph separator")
        << "DejaVu Sans" << QStringLiteral("\u202EBilal Motors 2, Lahore\u2029House 17, Street 18, Block C, Karachi")
        << QStringLiteral("erohaL ,2 srotoM laliB\nHouse 17, Street 18,\nBlock C, Karachi\n");
    // Isolates in a face that draws their controls (drawn by another face,
    // they make the painter's line taller than the page counts it) and
    // Hebrew, drawn by a face no taller; pdftotext marks a right-to-left run
    // with an embedding. Inside a right-to-left isolate Latin and Hebrew
    // words read from right to left; past its end, from left to right again.
    const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD");
    QTest::newRow("right-to-left isolate across the wrap")
        << "Noto Sans"
        << QStringLiteral("Bilal Motors \u2067Lahore Street %1 House 17\u2069 Block C %1 Karachi").arg(hebrew)
        << QStringLiteral("Bilal Motors Lahore Street\nHouse 17 \u202B %1\u202CBlock C\n\u202B %1\u202CKarachi\n")
               .arg(hebrew);
    // The end of an isolate ends the override opened inside it.
    QTest::newRow("override inside an isolate, both ended by its end")
        << "Noto Sans"
        << QStringLiteral("Bilal Motors \u2067\u202ELahore House 17\u2069 Street 18 Block C Phase 2 Karachi %1 Sind")
               .arg(hebrew)
        << QStringLiteral("Bilal Motors esuoH erohaL\n71 Street 18 Block C Phase\n2 Karachi \u202B %1\u202CSind\n")
               .arg(hebrew);
    // An end of override inside an isolate that opened none ends nothing:
    // the override around the isolate goes on.
    QTest::newRow("override kept past a stray end inside an isolate")
        << "Noto Sans"
        << QStringLiteral("\u202EBilal Motors \u2066Lahore\u202C House\u2069 17, Street 18, Block C, Karachi")
        << QStringLiteral("Lahore House srotoM laliB\n,C kcolB ,81 teertS ,71\nihcaraK\n");
    // An end of isolate after the isolate has ended ends nothing either: the
    // override goes on over the lines below.
    QTest::newRow("override kept past a stray end after an isolate ended")
        << "Noto Sans"
        << QStringLiteral("\u202EBilal Motors \u2066Lahore\u2069 House\u2069 17, Street 18, Block C, Karachi")
        << QStringLiteral("esuoH Lahore srotoM laliB\n,C kcolB ,81 teertS ,71\nihcaraK\n");
}

void TestPdfWriter::overriddenValueReadsSoOnEveryLine()
{
    // QPainter::drawText keeps an override open over every line of the
    // value; the preview and the file, which draw the lines one by one,
    // show them as it does.
    QFETCH(QString, family);
    QFETCH(QString, value);
    QFETCH(QString, read);
    RenderedReport report;
    report.fonts = {FontSpec{family, 12}};
    report.complete = true;
    std::vector<int> starts;
    const TextMeasure &measure = TextMeasure::of(report.fonts[0]);
    QCOMPARE(measure.breakLines(value, 3000, starts), 3);
    PageItem item = textItem({1440, 1440, 3000, int(std::ceil(3 * measure.lineHeight()))}, value);
    item.lines = 0;
    report.pages.push_back(Page{{item}, {starts}});

    QImage image(612, 792, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(72.0 / 1440, 72.0 / 1440);
    painter.setFont(twipFont(report.fonts[0]));
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WordWrap);
    painter.drawText(QRectF(item.rect), value, option);
    painter.end();
    const QImage byPainter = image.convertToFormat(QImage::Format_Grayscale8);
    QVERIFY(byPainter != QImage(byPainter.size(), byPainter.format()));
    QCOMPARE(painted(report, 0), byPainter);

    const QString path = m_out.filePath(QStringLiteral("overridden.pdf"));
    QVERIFY(writePdf(report, path));
    VERIFY_SOUND_PDF(path);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the written text is not read back");
    QCOMPARE(pdfText(path).trimmed(), read.trimmed());
}

void TestPdfWriter::cancelledOrFailedSaveLeavesNoFile()
{
    const RenderedReport report = shapesReport(m_picture);
    const QString path = m_out.filePath(QStringLiteral("cancelled.pdf"));
    QString error;
    QList<int> calls;
    QVERIFY(!writePdf(report, path, &error, [&](int done, int count) {
        calls.append(done);
        return done < 1 && count == 2;
    }));
    QCOMPARE(calls, (QList<int>{0, 1}));
    QCOMPARE(error, QStringLiteral("Cancelled."));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(m_out.path()).entryList({QStringLiteral("cancelled*")}, QDir::Files), QStringList());

    const QString missing = m_out.filePath(QStringLiteral("no such folder/report.pdf"));
    QVERIFY(!writePdf(report, missing, &error));
    QVERIFY2(error.startsWith(QStringLiteral("The file %1 cannot be written: ").arg(missing)), qPrintable(error));
    QVERIFY(error.endsWith(u'.'));
    QVERIFY(!QFile::exists(missing));

    QVERIFY(writePdf(report, path, &error));
    VERIFY_SOUND_PDF(path);
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    QVERIFY(permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(!(permissions & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                             | QFileDevice::WriteOther)));
}

QTEST_MAIN(TestPdfWriter)
#include "test_pdf_writer.moc"
