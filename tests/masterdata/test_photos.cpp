// Photographs in blocks: the stored length the block rule gives for each file
// size, zero filler, one row per person, the formats that load from memory,
// and rows that cannot be shown.

#include "TestSupport.h"
#include "Watchdog.h"

#include "core/Gif.h"
#include "masterdata/Photos.h"

#include <QBuffer>
#include <QDataStream>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using masterdata::PhotoOwner;
using masterdata::PhotoStatus;

// Tests for the masterdata photograph functions. Each case builds pictures or raw bytes and either
// stores them through storePhoto or inserts a row directly into a temporary database's CustomerPic
// or GuarantorPic table. It then reads them back with loadPhoto, readPhoto or readPhotoFile and
// checks the stored bytes, the decoded size and pixels, and the status or message reported.
// Helpers in the anonymous namespace make filler-free bytes, a patterned picture, and that picture
// encoded in a named format. The metatype registration lets PhotoOwner be a data column. Every
// slot makes its own TempDatabase or QTemporaryDir, so no state passes between rows.
Q_DECLARE_METATYPE(masterdata::PhotoOwner)

namespace {

// A file of `size` bytes that holds no zero byte, so filler is told apart.
QByteArray fileOf(int size, char first = 'a')
{
    QByteArray bytes(size, '\0');
    // Bytes cycle through 26 letters starting at `first` ('a' to 'z' with the default, then 'a'
    // again), so no byte is zero and any trailing zeros in a stored copy can only be filler.
    for (int i = 0; i < size; ++i)
        bytes[i] = char(first + i % 26);
    return bytes;
}

// A test picture: bands of colour and a diagonal, so a decoder that drops
// or shifts pixels is seen.
QImage testPicture(int width = 48, int height = 32)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(250, 240, 200));
    QPainter p(&image);
    // With the default 48x32 size, the left 16 columns are red, the middle 16 columns are blue in
    // their top half, the rest is background, and a diagonal runs from bottom-left to top-right.
    p.fillRect(0, 0, width / 3, height, QColor(200, 30, 30));
    p.fillRect(width / 3, 0, width / 3, height / 2, QColor(30, 120, 200));
    p.setPen(QColor(10, 90, 10));
    p.drawLine(0, height - 1, width - 1, 0);
    return image;
}

// Returns the picture encoded in the named format, or an empty array when writing fails; callers
// check for emptiness or rely on storePhoto refusing it.
QByteArray encoded(const QImage &image, const char *format)
{
    if (qstrcmp(format, "GIF") == 0) {
        // Qt reads GIF but does not write it; the program's own writer does.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picture.gif"));
        core::GIF writer;
        if (!writer.SaveGIF(image, path))
            return {};
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        return {};
    return bytes;
}

QString picTable(PhotoOwner owner)
{
    // Any owner other than Customer maps to the guarantor table.
    return owner == PhotoOwner::Customer ? QStringLiteral("CustomerPic") : QStringLiteral("GuarantorPic");
}

} // namespace

// Each slot with a _data companion runs once per row added there; the others run once.
class TestPhotos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blockRule_data();
    void blockRule();
    void storeKeepsOneRowPerPerson();
    void emptyFileStoresNothing();
    void formatsRoundTrip_data();
    void formatsRoundTrip();
    void rowsThatCannotBeShown_data();
    void rowsThatCannotBeShown();
    void chosenFileLimits();
    void largePictures_data();
    void largePictures();
    void chosenPipeIsRefused();
};

// Rows expect blocks to be fileLength/10000 rounded to the nearest count with halves going to the
// even count, rest to be fileLength mod 10000, and storedLength to be blocks*10000 + rest. For
// example, 6000 gives 1 block, rest 6000, stored 16000, and 15000 gives 2 blocks, rest 5000,
// stored 25000.
void TestPhotos::blockRule_data()
{
    QTest::addColumn<int>("fileLength");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("rest");
    QTest::addColumn<int>("storedLength");
    QTest::newRow("halfBlockRoundsDownToZero") << 5000 << 0 << 5000 << 5000;
    QTest::newRow("overHalfBlockRoundsUp") << 6000 << 1 << 6000 << 16000;
    QTest::newRow("underHalfRoundsDown") << 14000 << 1 << 4000 << 14000;
    QTest::newRow("oneAndAHalfRoundsToTwo") << 15000 << 2 << 5000 << 25000;
    QTest::newRow("overHalfAfterOneBlock") << 17000 << 2 << 7000 << 27000;
    QTest::newRow("wholeBlocksNoRest") << 20000 << 2 << 0 << 20000;
    QTest::newRow("twoAndAHalfRoundsToTwo") << 25000 << 2 << 5000 << 25000;
}

void TestPhotos::blockRule()
{
    QFETCH(int, fileLength);
    QFETCH(int, blocks);
    QFETCH(int, rest);
    QFETCH(int, storedLength);
    const masterdata::PhotoBlocks rule = masterdata::photoBlocks(fileLength);
    QCOMPARE(rule.blocks, blocks);
    QCOMPARE(rule.rest, rest);

    // The stored column is checked byte for byte: first the file, then only zero bytes up to
    // storedLength, which fileOf's zero-free content makes visible; FileLength keeps the real
    // size.
    testing_support::TempDatabase db;
    const QByteArray file = fileOf(fileLength);
    QVERIFY(masterdata::storePhoto(db.cnn(), PhotoOwner::Customer, 7, file));
    const core::db::Recordset rs =
        db.cnn().query(QStringLiteral("select Picture, FileLength from CustomerPic where CID = 7"));
    QCOMPARE(rs.recordCount(), 1);
    const QByteArray stored = rs.value(0, 0).toByteArray();
    QCOMPARE(stored.size(), storedLength);
    QCOMPARE(rs.value(0, 1).toInt(), fileLength);
    QCOMPARE(stored.left(fileLength), file);
    QCOMPARE(stored.mid(fileLength), QByteArray(storedLength - fileLength, '\0'));
}

void TestPhotos::storeKeepsOneRowPerPerson()
{
    testing_support::TempDatabase db;
    const QByteArray first = encoded(testPicture(), "PNG");
    const QByteArray second = encoded(testPicture(30, 20), "BMP");
    // Three stores for guarantor 3 must replace rather than add, the first being a 17000-byte
    // non-picture, leaving one row whose length is that of the last file.
    QVERIFY(masterdata::storePhoto(db.cnn(), PhotoOwner::Guarantor, 3, fileOf(17000)));
    QVERIFY(masterdata::storePhoto(db.cnn(), PhotoOwner::Guarantor, 3, first));
    QVERIFY(masterdata::storePhoto(db.cnn(), PhotoOwner::Guarantor, 3, second));
    QVERIFY(masterdata::storePhoto(db.cnn(), PhotoOwner::Customer, 3, first));
    QCOMPARE(db.cnn().scalar(QStringLiteral("select count(*) from GuarantorPic")).toInt(), 1);
    QCOMPARE(db.cnn().scalar(QStringLiteral("select FileLength from GuarantorPic where GID = 3")).toInt(),
             int(second.size()));
    // The guarantor's photograph is the second file; the customer of the same code has his own.
    QCOMPARE(masterdata::loadPhoto(db.cnn(), PhotoOwner::Guarantor, 3)->size(), QSize(30, 20));
    QCOMPARE(masterdata::loadPhoto(db.cnn(), PhotoOwner::Customer, 3)->size(), QSize(48, 32));
}

void TestPhotos::emptyFileStoresNothing()
{
    testing_support::TempDatabase db;
    // An empty file is refused without writing a row, so a later load reports NoPhoto, whose
    // message is empty, unlike the statuses in rowsThatCannotBeShown.
    QVERIFY(!masterdata::storePhoto(db.cnn(), PhotoOwner::Customer, 1, QByteArray()));
    QCOMPARE(db.cnn().scalar(QStringLiteral("select count(*) from CustomerPic")).toInt(), 0);
    // `why` starts at a different value so the comparison proves loadPhoto wrote it.
    PhotoStatus why = PhotoStatus::Shown;
    QVERIFY(!masterdata::loadPhoto(db.cnn(), PhotoOwner::Customer, 1, &why));
    QCOMPARE(why, PhotoStatus::NoPhoto);
    QVERIFY(masterdata::photoStatusMessage(why).isEmpty());
}

void TestPhotos::formatsRoundTrip_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    // The larger pictures span several blocks and end in filler.
    QTest::newRow("png") << QByteArray("PNG") << QSize(160, 120);
    QTest::newRow("jpeg") << QByteArray("JPEG") << QSize(200, 150);
    QTest::newRow("bmp") << QByteArray("BMP") << QSize(120, 90);
    QTest::newRow("gif") << QByteArray("GIF") << QSize(64, 48);
    QTest::newRow("ico") << QByteArray("ICO") << QSize(32, 32);
}

void TestPhotos::formatsRoundTrip()
{
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    const QByteArray file = encoded(testPicture(size.width(), size.height()), format.constData());
    QVERIFY(!file.isEmpty());
    // The reference comes from Qt decoding the same bytes, so the test checks that storing and
    // loading lose nothing, not the encoder's fidelity; both images are converted to ARGB32
    // because the loaded format may differ.
    const QImage expected = QImage::fromData(file);
    QVERIFY(!expected.isNull());

    testing_support::TempDatabase db;
    QVERIFY(masterdata::storePhoto(db.cnn(), PhotoOwner::Customer, 12, file));
    PhotoStatus why = PhotoStatus::NoPhoto;
    const std::optional<QImage> shown = masterdata::loadPhoto(db.cnn(), PhotoOwner::Customer, 12, &why);
    QCOMPARE(why, PhotoStatus::Shown);
    QVERIFY(shown);
    QCOMPARE(shown->size(), size);
    QCOMPARE(shown->convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
}

void TestPhotos::rowsThatCannotBeShown_data()
{
    QTest::addColumn<PhotoOwner>("owner");
    QTest::addColumn<QVariant>("fileLength");
    QTest::addColumn<bool>("picture"); // Picture holds a real PNG, else text bytes
    QTest::addColumn<PhotoStatus>("status");
    // Damaged rows have a FileLength that is missing, not positive, or beyond the stored bytes.
    // NotAPicture rows have a usable length, but the bytes up to it do not decode: either a PNG
    // cut to 60 bytes or 200 letters of text.
    QTest::newRow("lengthBeyondStoredBytes") << PhotoOwner::Customer << QVariant(1000000) << true << PhotoStatus::Damaged;
    QTest::newRow("lengthMissing") << PhotoOwner::Guarantor << QVariant() << true << PhotoStatus::Damaged;
    QTest::newRow("lengthZero") << PhotoOwner::Customer << QVariant(0) << true << PhotoStatus::Damaged;
    QTest::newRow("lengthNegative") << PhotoOwner::Guarantor << QVariant(-5) << true << PhotoStatus::Damaged;
    QTest::newRow("cutShortPicture") << PhotoOwner::Customer << QVariant(60) << true << PhotoStatus::NotAPicture;
    QTest::newRow("bytesOfNoImage") << PhotoOwner::Guarantor << QVariant(200) << false << PhotoStatus::NotAPicture;
}

void TestPhotos::rowsThatCannotBeShown()
{
    QFETCH(PhotoOwner, owner);
    QFETCH(QVariant, fileLength);
    QFETCH(bool, picture);
    QFETCH(PhotoStatus, status);
    testing_support::TempDatabase db;
    const QByteArray bytes = picture ? encoded(testPicture(), "PNG") : fileOf(300);
    // The row is written directly in the column order id, Picture, FileLength, bypassing
    // storePhoto so the length can disagree with the bytes.
    db.cnn().execute(QStringLiteral("insert into %1 values (4, ?, ?)").arg(picTable(owner)), {bytes, fileLength});
    PhotoStatus why = PhotoStatus::Shown;
    QVERIFY(!masterdata::loadPhoto(db.cnn(), owner, 4, &why));
    QCOMPARE(why, status);
    // Every status here must come with a message, unlike NoPhoto.
    QVERIFY(!masterdata::photoStatusMessage(why).isEmpty());
}

void TestPhotos::chosenFileLimits()
{
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.jpg"));
    {
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize makes the file one byte over the limit without writing content; the read must
        // refuse it by size with this exact message.
        QVERIFY(file.resize(masterdata::kMaxPhotoFileSize + 1));
    }
    const masterdata::PhotoFile refused = masterdata::readPhotoFile(big);
    QVERIFY(refused.bytes.isEmpty());
    QCOMPARE(refused.problem, QStringLiteral("The picture is larger than 10 MB and cannot be stored."));

    // A file that does not exist yields no bytes and some message, whose wording is not checked.
    const masterdata::PhotoFile missing = masterdata::readPhotoFile(dir.filePath(QStringLiteral("gone.png")));
    QVERIFY(missing.bytes.isEmpty());
    QVERIFY(!missing.problem.isEmpty());

    const QString small = dir.filePath(QStringLiteral("small.png"));
    const QByteArray png = encoded(testPicture(), "PNG");
    {
        QFile file(small);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(png);
    }
    const masterdata::PhotoFile accepted = masterdata::readPhotoFile(small);
    QVERIFY(accepted.problem.isEmpty());
    // An accepted file comes back unchanged and without a message.
    QCOMPARE(accepted.bytes, png);
}

// A BMP file's header claiming `side` x `side` pixels, with a few bytes of
// pixels after it: enough for a reader to learn the size.
static QByteArray bmpHeaderOf(int side)
{
    // Writes the 14-byte file header (signature, total size 118, reserved, pixel offset 54) and a
    // 40-byte info header with width and height set to side, one plane and 24 bits per pixel. It
    // then adds only 64 pixel bytes, far fewer than the claimed size needs.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(54 + 64) << quint32(0) << quint32(54);
    out << quint32(40) << qint32(side) << qint32(side) << quint16(1) << quint16(24) << quint32(0) << quint32(0)
        << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    bytes.append(QByteArray(64, '\x40'));
    return bytes;
}

void TestPhotos::largePictures_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<PhotoStatus>("status");
    QTest::addColumn<QSize>("shown");
    // Two flat colour halves keep the JPEG small, and the 7000x3500 crop spans both halves.
    // Expected shown sizes fit the long side to 1200 and keep the aspect ratio, so 7000x3500
    // becomes 1200x600.
    QImage photograph(7000, 7000, QImage::Format_RGB32);
    photograph.fill(QColor(90, 140, 200));
    QPainter(&photograph).fillRect(0, 3500, 7000, 3500, QColor(200, 170, 90));
    QTest::newRow("photograph7000Square") << encoded(photograph, "JPEG") << PhotoStatus::Shown << QSize(1200, 1200);
    QTest::newRow("photograph7000By3500")
        << encoded(photograph.copy(0, 1750, 7000, 3500), "JPEG") << PhotoStatus::Shown << QSize(1200, 600);
    // Only the header claims 12000x12000 pixels, so the refusal must come before any real decode;
    // the expected size is 0x0 because no image is produced.
    QTest::newRow("claims12000Square") << bmpHeaderOf(12000) << PhotoStatus::TooLarge << QSize(0, 0);
}

// A genuine large photograph shows, scaled down, stored or chosen; a picture
// whose decode would take unreasonable memory is refused before decoding.
void TestPhotos::largePictures()
{
    QFETCH(QByteArray, file);
    QFETCH(PhotoStatus, status);
    QFETCH(QSize, shown);
    testing_support::TempDatabase db;
    // The result of storePhoto is not checked; the expectations rest on what readPhoto returns for
    // this row.
    masterdata::storePhoto(db.cnn(), PhotoOwner::Customer, 4, file);
    const masterdata::PhotoRead read = masterdata::readPhoto(db.cnn(), PhotoOwner::Customer, 4);
    QCOMPARE(read.status, status);
    QCOMPARE(read.image.size(), shown);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.jpg"));
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    // The same bytes written to a file must come back from readPhotoFile unchanged when the status
    // is Shown, and otherwise be refused with a message naming the file and saying the stored
    // photograph is kept.
    const masterdata::PhotoFile chosen = masterdata::readPhotoFile(path);
    if (status == PhotoStatus::Shown) {
        QVERIFY(chosen.problem.isEmpty());
        QCOMPARE(chosen.bytes, file);
    } else {
        QVERIFY(chosen.bytes.isEmpty());
        QCOMPARE(chosen.problem, QStringLiteral("The picture in large.jpg is too large to be shown: it would need more "
                                                "memory than a photograph may take. The stored photograph is kept."));
    }
}

// A pipe chosen in place of a picture would hold the window on its read.
void TestPhotos::chosenPipeIsRefused()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("photo.jpg"));
    // mkfifo creates a named pipe that no process writes to, so an open or read that blocks on it
    // would never return by itself.
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    // The guard is given 20 seconds and a description of the case, and it is held across the read
    // below, so a read that hangs on the pipe is bounded by it instead of stalling the run.
    const testing_support::Watchdog guard(std::chrono::seconds(20), "a chosen photograph reads a pipe");
    const masterdata::PhotoFile refused = masterdata::readPhotoFile(pipe);
    QVERIFY(refused.bytes.isEmpty());
    // The pipe must be refused as not being a picture file, not read as an empty or damaged
    // picture.
    QCOMPARE(refused.problem, QStringLiteral("The chosen file is not a picture file."));
}

// QTEST_MAIN creates the Qt application object that QPainter and image decoding use, then runs the
// private slots in their declared order.
QTEST_MAIN(TestPhotos)
#include "test_photos.moc"
