// Right-to-left captions: every character of the Urdu captions of the sale
// invoice is covered by a font the report fonts reach, and shapes into real
// glyphs (no empty boxes) when laid out as the painter lays it out; their
// alignment mirrors.

#include "reports/engine/PagePainter.h"
#include "reports/engine/Renderer.h"
#include "reports/layouts/Catalogue.h"
#include "TestSupport.h"

#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

using namespace reports;

// Each test slot is fed by the _data slot of the same name, which QtTest runs first to build the
// rows.
class TestReportScripts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saleInvoiceCaptionsPrintEveryCharacter_data();
    void saleInvoiceCaptionsPrintEveryCharacter();
    void rightToLeftAlignmentMirrors_data();
    void rightToLeftAlignmentMirrors();
};

void TestReportScripts::saleInvoiceCaptionsPrintEveryCharacter_data()
{
    QTest::addColumn<QString>("caption");
    const char16_t *captions[] = {u"سيلز انوائيس", u"نمبر:",    u"تاريخ:", u"نام خريدار:", u"ولديت:",
                                  u"پتہ:",         u"شناختي کارڈ نمبر:", u"انجن نمبر:", u"چيسس نمبر:", u"ماڈل:",
                                  u"کلر:",         u"تفصيل",    u"نرخ",    u"ٹوٹل",        u"تعداد"};
    for (const char16_t *c : captions) {
        const QString caption = QString::fromUtf16(c);
        // Each row is named by its caption, so a failure report names the caption that failed.
        QTest::newRow(qPrintable(caption)) << caption;
    }
}

void TestReportScripts::saleInvoiceCaptionsPrintEveryCharacter()
{
    QFETCH(QString, caption);
    // The font is built with the same helpers a report control uses, so its families() list is the
    // fallback chain this test checks.
    const QFont font = twipFont(layouts::arial(12, true));

    // Each character is in one of the faces the report font falls back to.
    for (const QChar ch : caption) {
        // Spaces and punctuation such as the trailing colon are skipped; only the letters must be
        // covered.
        if (ch.isSpace() || ch.isPunct())
            continue;
        bool covered = false;
        QStringList tried;
        for (const QString &family : font.families()) {
            QFont face(family);
            face.setPixelSize(200);
            // fromFont can hand back a different family when the requested one is not installed,
            // so a face counts only when its resolved family name matches the requested one.
            const QRawFont raw = QRawFont::fromFont(face, QFontDatabase::Arabic);
            // The resolved names, not the requested ones, go into the failure message, which shows
            // what was actually found.
            tried << raw.familyName();
            covered = covered || (raw.isValid() && raw.familyName() == family && raw.supportsCharacter(ch));
        }
        // The code point prints as four zero-padded hex digits; for example 0x627 prints as
        // U+0627.
        QVERIFY2(covered, qPrintable(QStringLiteral("U+%1 is in no installed report font (%2)")
                                         .arg(ch.unicode(), 4, 16, QLatin1Char('0'))
                                         .arg(tried.join(QStringLiteral(", ")))));
    }

    // Laid out right to left, every glyph is a real one.
    QTextLayout layout(caption, font);
    QTextOption option(Qt::AlignRight);
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    // No width is set on the line, so the whole caption lays out on one line and its glyph runs
    // cover every character.
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        for (quint32 index : run.glyphIndexes()) {
            // Glyph index 0 is a font's missing-glyph slot, which draws as an empty box.
            QVERIFY2(index != 0, qPrintable(QStringLiteral("an empty box in %1 (%2)")
                                                .arg(caption, run.rawFont().familyName())));
            ++glyphs;
        }
        // A run of two or more glyphs must be marked right to left; a one-glyph run shows no order
        // either way.
        QVERIFY(run.isRightToLeft() || run.glyphIndexes().size() <= 1);
    }
    // This stops a layout that produced no glyphs at all from passing.
    QVERIFY(glyphs > 0);
}

void TestReportScripts::rightToLeftAlignmentMirrors_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("atRightEdge");
    // Under right-to-left reading, Left is expected to put the text against the right edge of its
    // box, and Right against the left edge.
    QTest::newRow("leftStartsAtTheRightEdge") << int(Align::Left) << true;
    QTest::newRow("rightEndsAtTheLeftEdge") << int(Align::Right) << false;
}

void TestReportScripts::rightToLeftAlignmentMirrors()
{
    QFETCH(int, align);
    QFETCH(bool, atRightEdge);
    testing_support::TempDatabase db;
    // The layout is 9000 units wide with zero margins, and the label fills that width at 300 units
    // high.
    Layout layout(QStringLiteral("rptUrdu"), QStringLiteral("Urdu"), 9000, Margins{});
    Control &label = layout.section(kReportHeader, 400).label(QStringLiteral("Label20"), QString::fromUtf16(u"نمبر:"),
                                                              0, 0, 9000, 300);
    label.withFont(layouts::arial(12, true)).rightToLeftReading().align = Align(align);
    // The optional is dereferenced directly, so rendering must succeed for the test to continue.
    const RenderedReport pages = *renderReport(bindReport(layout, db.cnn().query(QStringLiteral("select 1")), {}));

    // At 0.05 the 9000-unit box becomes 450 pixels wide. The image is 2000 units tall, about 100
    // pixels, which covers the 400-unit header section.
    const double scale = 0.05;
    QImage image(int(kPageWidth * scale), int(2000 * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintPage(painter, pages, 0);
    painter.end();
    // The loop finds the horizontal extent of all dark pixels; right stays -1 if nothing was
    // drawn.
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // The box is taken to start 1440 units in from the page edge, so at this scale it spans pixels
    // 72 to 522.
    const int boxLeft = int(1440 * scale), boxRight = int((1440 + 9000) * scale);
    QVERIFY(right > left);
    // The text must lie within 3 pixels of its expected edge and more than 200 pixels away from
    // the other edge, which a short caption centred or at the wrong side would fail.
    if (atRightEdge)
        QVERIFY2(right >= boxRight - 3 && left > boxLeft + 200, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
    else
        QVERIFY2(left <= boxLeft + 3 && right < boxRight - 200, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
}

QTEST_MAIN(TestReportScripts)
#include "test_report_scripts.moc"
