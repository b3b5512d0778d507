// The GIF writer: exact bytes of a tiny picture, and larger pictures read back
// through Qt's own GIF reader.

#include "core/Gif.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using core::GIF;

namespace {

// Tests of the GIF writer: each test builds a small QImage, saves it with GIF::SaveGIF into the
// temporary folder m_dir, then either compares raw bytes at fixed offsets with readAll and bytes,
// or reads the file back through Qt's GIF reader with decode. The offsets kTableStart and
// kAfterTable locate the colour table and the block after it. colourArgument packs the transparent
// colour that SaveGIF takes. Other tests watch the Progress signal, the busy flag and errorString
// across nested, failing and following saves.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, so the size and byte comparisons fail
    // rather than the test stopping.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage decode(const QString &path)
{
    QImageReader reader(path, "gif");
    QImage image = reader.read();
    // Converting to ARGB32 makes pixel() carry alpha, which the transparency checks read with
    // qAlpha and the opaque checks compare against qRgb values with alpha 0xFF.
    return image.convertToFormat(QImage::Format_ARGB32);
}

quint32 colourArgument(int r, int g, int b)
{
    // Red goes in the low byte, green in the next and blue in the third: (0, 64, 128) gives 64 *
    // 256 + 128 * 65536 = 8404992.
    return quint32(r) + 256u * quint32(g) + 65536u * quint32(b);
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    // Casting to char stores values above 127, such as 0xF7, as that same single byte.
    for (int v : values)
        out.append(char(v));
    return out;
}

// Header (6) + screen descriptor (7) + colour table (768).
constexpr int kTableStart = 13;
// 13 + 768 = 781 is where the block after the 256-entry table starts: the image descriptor in the
// 87a form, the graphic control extension in the 89a form.
constexpr int kAfterTable = kTableStart + 768;

} // namespace

class TestGif : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QImageReader::supportedImageFormats().contains("gif"), "Qt's GIF reader is needed");
        // All saves write into this folder, so its creation is checked once before any test runs.
        QVERIFY(m_dir.isValid());
    }

    // A 1x1 red picture in the 87a form, byte for byte. The transparent colour
    // is given and must be ignored by the 87a form.
    void onePixel87aIsExact()
    {
        QImage red(1, 1, QImage::Format_RGB32);
        red.fill(qRgb(255, 0, 0));
        const QString path = m_dir.filePath(QStringLiteral("red.gif"));
        GIF gif;
        QVERIFY(gif.SaveGIF(red, path, false, colourArgument(255, 0, 0)));
        const QByteArray file = readAll(path);

        // 781 bytes up to the end of the table plus the 18 bytes compared below give 799.
        QCOMPARE(file.size(), 799);
        // Width 1 and height 1 are little-endian. 0xF7 sets the global table flag and a table size
        // of 2^(7+1) = 256 entries, followed by background 0 and aspect 0.
        QCOMPARE(file.left(kTableStart), QByteArray("GIF87a") + bytes({1, 0, 1, 0, 0xF7, 0, 0}));
        // Image descriptor, minimum code size, one sub-block holding the codes
        // clear (256), 4 (red's cube entry) and end (257) in 9 bits each, the
        // block terminator and the trailer.
        QCOMPARE(file.mid(kAfterTable),
                 bytes({0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x07, 8, 4, 0x00, 0x09, 0x04, 0x04, 0, 0x3B}));
        QCOMPARE(decode(path).pixel(0, 0), qRgb(255, 0, 0));
    }

    // Entries of the colour table in that same file.
    void colourCubeTable_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QByteArray>("rgb");
        // The table is a cube of five levels per channel (0, 64, 128, 192, 255) with red varying
        // fastest, so entry = r + 5g + 25b in level numbers: 31 = 1 + 5 + 25, 104 = 4 + 0 + 100.
        // Entries 125 to 255 stay zero.
        QTest::newRow("0 black") << 0 << bytes({0, 0, 0});
        QTest::newRow("4 red") << 4 << bytes({255, 0, 0});
        QTest::newRow("5 lowest green") << 5 << bytes({0, 64, 0});
        QTest::newRow("25 lowest blue") << 25 << bytes({0, 0, 64});
        QTest::newRow("31 dark grey") << 31 << bytes({64, 64, 64});
        QTest::newRow("62 middle grey") << 62 << bytes({128, 128, 128});
        QTest::newRow("93 light grey") << 93 << bytes({192, 192, 192});
        QTest::newRow("104 magenta") << 104 << bytes({255, 0, 255});
        QTest::newRow("124 white") << 124 << bytes({255, 255, 255});
        QTest::newRow("125 first unused") << 125 << bytes({0, 0, 0});
        QTest::newRow("255 last unused") << 255 << bytes({0, 0, 0});
    }
    void colourCubeTable()
    {
        QFETCH(int, entry);
        QFETCH(QByteArray, rgb);
        QImage red(1, 1, QImage::Format_RGB32);
        red.fill(qRgb(255, 0, 0));
        const QString path = m_dir.filePath(QStringLiteral("table.gif"));
        GIF gif;
        QVERIFY(gif.SaveGIF(red, path));
        // Each entry takes three bytes, so entry 4 sits at 13 + 12 = 25.
        QCOMPARE(readAll(path).mid(kTableStart + 3 * entry, 3), rgb);
    }

    // Colours off the cube come back as the nearest cube colour.
    void nearestCubeColour_data()
    {
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<QRgb>("shown");
        QTest::newRow("exact cube colour") << qRgb(64, 128, 192) << qRgb(64, 128, 192);
        // 200 is 8 from 192, 100 is 28 from 128 against 36 from 64, and 30 is 30 from 0 against 34
        // from 64.
        QTest::newRow("each part to its nearest level") << qRgb(200, 100, 30) << qRgb(192, 128, 0);
        // 32, 96 and 160 each lie exactly between two levels, and the lower level is expected.
        QTest::newRow("halfway goes down") << qRgb(32, 96, 160) << qRgb(0, 64, 128);
        // 224 is 31 from 255 and 32 from 192, while 223 is 31 from 192, so the two neighbours
        // split.
        QTest::newRow("224 is nearer 255 than 192") << qRgb(224, 223, 0) << qRgb(255, 192, 0);
        QTest::newRow("near white") << qRgb(250, 240, 230) << qRgb(255, 255, 255);
    }
    void nearestCubeColour()
    {
        QFETCH(QRgb, colour);
        QFETCH(QRgb, shown);
        QImage image(2, 1, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_dir.filePath(QStringLiteral("nearest.gif"));
        GIF gif;
        QVERIFY(gif.SaveGIF(image, path));
        const QImage read = decode(path);
        QCOMPARE(read.size(), QSize(2, 1));
        // decode returns opaque pixels, so the expected RGB is given alpha 0xFF before comparing.
        QCOMPARE(read.pixel(1, 0), shown | 0xFF000000u);
    }

    // A 700x95 picture of varied colours (the string table fills and is
    // cleared within rows) in the 89a form: Qt's reader gives back every
    // pixel, with the transparent colour transparent.
    void wide89aDecodesWithTransparency()
    {
        const auto &cube = GIF::colourCube();
        QImage image(700, 95, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Runs of one colour on the left, a scramble on the right.
                const int entry = x < 200 ? (y + x / 50) % 125 : (x * 37 + y * 101 + (x * y) % 7) % 125;
                image.setPixel(x, y, cube[size_t(entry)]);
            }
        }
        // In level numbers 0 + 5 * 1 + 25 * 2 = 55.
        const QRgb transparent = qRgb(0, 64, 128); // entry 55
        const QString path = m_dir.filePath(QStringLiteral("wide.gif"));
        GIF gif;
        QVERIFY(gif.SaveGIF(image, path, true, colourArgument(0, 64, 128)));

        const QByteArray file = readAll(path);
        QCOMPARE(file.left(6), QByteArray("GIF89a"));
        // Introducer 0x21, label 0xF9, block size 4. The flags byte 0x09 holds disposal 2 (0x08)
        // plus the transparent bit (0x01), then a zero delay, index 55 and the block terminator.
        QCOMPARE(file.mid(kAfterTable, 8), bytes({0x21, 0xF9, 4, 0x09, 0, 0, 55, 0}));

        const QImage read = decode(path);
        QCOMPARE(read.size(), image.size());
        int transparentPixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb original = image.pixel(x, y);
                const QRgb got = read.pixel(x, y);
                // Only the RGB parts are compared, because the source pixel from an RGB32 image
                // always carries alpha 0xFF.
                if ((original & 0xFFFFFF) == (transparent & 0xFFFFFF)) {
                    QVERIFY2(qAlpha(got) == 0, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
                    ++transparentPixels;
                } else if (got != original) {
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, not %4")
                                         .arg(x).arg(y).arg(got, 8, 16).arg(original, 8, 16)));
                }
            }
        }
        // This guards against a pass in which no pixel ever took the transparent branch.
        QVERIFY(transparentPixels > 0);
    }

    // An 8-bit indexed picture keeps its own colour table.
    void indexedPictureKeepsItsTable()
    {
        QImage image(3, 2, QImage::Format_Indexed8);
        image.setColorTable({qRgb(10, 20, 30), qRgb(200, 150, 100), qRgb(1, 2, 3)});
        const uchar indices[2][3] = {{0, 1, 2}, {2, 2, 1}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                image.setPixel(x, y, indices[y][x]);
        const QString path = m_dir.filePath(QStringLiteral("indexed.gif"));
        GIF gif;
        // The transparent colour matches table entry 1, so the pixels with index 1, at (1,0) and
        // (2,1), must come back transparent.
        QVERIFY(gif.SaveGIF(image, path, true, colourArgument(200, 150, 100)));

        const QByteArray file = readAll(path);
        QCOMPARE(file.mid(kTableStart, 9), bytes({10, 20, 30, 200, 150, 100, 1, 2, 3}));
        // Entries past the picture's own three are written as zeros.
        QCOMPARE(file.mid(kTableStart + 9, 3), bytes({0, 0, 0}));
        const QImage read = decode(path);
        QCOMPARE(read.pixel(0, 0), qRgb(10, 20, 30));
        QCOMPARE(qAlpha(read.pixel(1, 0)), 0);
        QCOMPARE(read.pixel(2, 0), qRgb(1, 2, 3));
        QCOMPARE(read.pixel(0, 1), qRgb(1, 2, 3));
        QCOMPARE(qAlpha(read.pixel(2, 1)), 0);
    }

    // A transparent colour that no table entry holds makes nothing
    // transparent: black pixels (entry 0) stay black.
    void unmatchedTransparentColourKeepsImageOpaque()
    {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(qRgb(0, 0, 0));
        image.setPixel(1, 1, qRgb(255, 255, 255));
        const QString path = m_dir.filePath(QStringLiteral("opaque.gif"));
        GIF gif;
        QVERIFY(gif.SaveGIF(image, path, true, colourArgument(1, 2, 3)));
        // The flags byte keeps disposal 0x08 but lacks the transparent bit, and the index byte is
        // 0.
        QCOMPARE(readAll(path).mid(kAfterTable, 8), bytes({0x21, 0xF9, 4, 0x08, 0, 0, 0, 0}));
        const QImage read = decode(path);
        QCOMPARE(read.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(read.pixel(3, 2), qRgb(0, 0, 0));
        QCOMPARE(read.pixel(1, 1), qRgb(255, 255, 255));
    }

    // The expected values are consistent with one event after every tenth row, giving rows done *
    // 100 / height with halves rounded to even. For 95 rows: 30 / 95 = 31.6 gives 32. For 80 rows:
    // 10 / 80 = 12.5 gives 12 and 30 / 80 = 37.5 gives 38. Nine rows give no event.
    void progressPercentages_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<int>>("percentages");
        QTest::newRow("95 rows: nine events, the last 95")
            << 95 << QList<int>{11, 21, 32, 42, 53, 63, 74, 84, 95};
        QTest::newRow("9 rows: none") << 9 << QList<int>{};
        QTest::newRow("10 rows: one, 100") << 10 << QList<int>{100};
        QTest::newRow("25 rows: 40 and 80") << 25 << QList<int>{40, 80};
        QTest::newRow("80 rows: 12.5 goes to 12, 37.5 to 38")
            << 80 << QList<int>{12, 25, 38, 50, 62, 75, 88, 100};
    }
    void progressPercentages()
    {
        QFETCH(int, height);
        QFETCH(QList<int>, percentages);
        QImage image(3, height, QImage::Format_RGB32);
        image.fill(qRgb(0, 0, 255));
        GIF gif;
        QSignalSpy spy(&gif, &GIF::Progress);
        QVERIFY(gif.SaveGIF(image, m_dir.filePath(QStringLiteral("progress.gif"))));
        QList<int> seen;
        for (const auto &arguments : spy)
            seen << arguments.at(0).toInt();
        QCOMPARE(seen, percentages);
    }

    // A call made while a save is running is refused and writes nothing.
    void callDuringSaveIsRefused()
    {
        QImage image(2, 30, QImage::Format_RGB32);
        image.fill(qRgb(255, 255, 255));
        const QString inner = m_dir.filePath(QStringLiteral("inner.gif"));
        GIF gif;
        QList<bool> innerResults;
        // The 30-row outer save emits Progress three times, and each handler tries a nested save
        // into inner.gif.
        connect(&gif, &GIF::Progress, this, [&] { innerResults << gif.SaveGIF(image, inner); });
        QVERIFY(gif.SaveGIF(image, m_dir.filePath(QStringLiteral("outer.gif"))));
        QCOMPARE(innerResults, (QList<bool>{false, false, false}));
        QVERIFY(!QFile::exists(inner));
        // The busy flag is cleared again once the outer save returns.
        QVERIFY(!gif.isBusy());
    }

    // A save that fails reports why and leaves the writer usable.
    void failedSaveClearsBusy()
    {
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(qRgb(0, 0, 0));
        GIF gif;
        // A path under a missing folder cannot be written, so the save fails and an error text is
        // set.
        QVERIFY(!gif.SaveGIF(image, m_dir.filePath(QStringLiteral("no/such/folder/x.gif"))));
        QVERIFY(!gif.errorString().isEmpty());
        QVERIFY(!gif.isBusy());
        // A null image is refused before any file is created.
        QVERIFY(!gif.SaveGIF(QImage(), m_dir.filePath(QStringLiteral("empty.gif"))));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("empty.gif"))));
        QVERIFY(gif.SaveGIF(image, m_dir.filePath(QStringLiteral("after.gif"))));
        // A following successful save clears the earlier error text.
        QVERIFY(gif.errorString().isEmpty());
    }

private:
    // The folder is shared by all tests, so rows of a data-driven test overwrite the same file
    // name.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestGif)
#include "test_gif.moc"
