/*
 * Stores, reads and decodes the photographs of customers and guarantors. photoTable picks the
 * table and key column for an owner, so each database call serves both kinds. A store pads the
 * file with photoBlob to the block rule's length and upserts it with its true length; a read cuts
 * the stored bytes back to that length and hands them to decodePhoto. readPhotoFile puts a chosen
 * file through the same decoder before anything is stored.
 */
#include "masterdata/Photos.h"

#include "core/Conventions.h"
#include "core/RegularFiles.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace masterdata {

namespace {

// Both names are put into SQL text by arg, so they come only from photoTable's fixed strings.
struct PhotoTable
{
    QString table;
    QString codeColumn;
};

PhotoTable photoTable(PhotoOwner owner)
{
    return owner == PhotoOwner::Customer ? PhotoTable{QStringLiteral("CustomerPic"), QStringLiteral("CID")}
                                         : PhotoTable{QStringLiteral("GuarantorPic"), QStringLiteral("GID")};
}

// A JPEG file cut short (a copy or download broken off) still decodes, its
// missing part grey; it is known by its last scan having no end marker after
// it. Thumbnails inside the file end before the main scan starts, and the
// scan's own data never hold the marker's two bytes.
bool isJpegCutShort(const QByteArray &file)
{
    // Only a file opening with the JPEG start marker and a further FF byte is judged; any other
    // format is left to the decoder.
    if (!file.startsWith(QByteArrayLiteral("\xFF\xD8\xFF")))
        return false;
    // With no end marker lastIndexOf gives -1, so any scan marker makes this true; with neither
    // marker both sides are -1 and the file passes.
    return file.lastIndexOf(QByteArrayLiteral("\xFF\xD9")) < file.lastIndexOf(QByteArrayLiteral("\xFF\xDA"));
}

} // namespace

PhotoBlocks photoBlocks(qint64 fileLength)
{
    PhotoBlocks result;
    // Divided in floating point so the quotient can be rounded: 17000 bytes gives 1.7, so 2 blocks
    // and rest 7000, stored length 27000; 13000 gives 1 block and rest 3000, stored length 13000.
    result.blocks = core::toWholeNumber(double(fileLength) / kPhotoBlockSize);
    result.rest = fileLength % kPhotoBlockSize;
    return result;
}

QByteArray photoBlob(const QByteArray &file)
{
    QByteArray blob = file;
    // The stored length is the file's length (quotient rounded down) or 10000 more (rounded up),
    // so only zeros are appended after the file's bytes.
    const qint64 stored = photoBlocks(file.size()).storedLength();
    if (stored > blob.size())
        blob.append(qsizetype(stored - blob.size()), '\0');
    return blob;
}

bool storePhoto(core::db::Connection &cnn, PhotoOwner owner, int code, const QByteArray &file)
{
    // Returns before touching the database, so no row is created or overwritten.
    if (file.isEmpty())
        return false;
    const PhotoTable t = photoTable(owner);
    // One row per code: a second store replaces Picture and FileLength in place. FileLength gets
    // the unpadded size, which readers use to cut off the filler.
    const int written = cnn.execute(QStringLiteral("insert into %1 (%2, Picture, FileLength) values (?, ?, ?) "
                                                   "on conflict (%2) do update set Picture = excluded.Picture, "
                                                   "FileLength = excluded.FileLength")
                                        .arg(t.table, t.codeColumn),
                                    {code, photoBlob(file), qint64(file.size())});
    // Any count other than one row is turned into a DbError, so a caller sees true or an
    // exception.
    if (written != 1)
        throw core::db::DbError(QStringLiteral("The photograph was not stored."));
    return true;
}

PhotoFile readPhotoFile(const QString &path)
{
    PhotoFile result;
    const QFileInfo info(path);
    // Measured from the file's metadata, so an oversized file is refused before it is opened.
    if (info.size() > kMaxPhotoFileSize) {
        result.problem = QStringLiteral("The picture is larger than 10 MB and cannot be stored.");
        return result;
    }
    QFile file(path);
    // A pipe or device chosen in place of a picture would hold the window on its read.
    const core::FileOpening opening = core::openRegularFile(file, &result.problem);
    if (opening == core::FileOpening::NotRegular)
        result.problem = QStringLiteral("The chosen file is not a picture file.");
    if (opening != core::FileOpening::Opened)
        return result;
    // Read at most one byte past the limit, in case the file grew since it was measured.
    result.bytes = file.read(kMaxPhotoFileSize + 1);
    // A read error discards any partial bytes and reports the device's own message.
    if (file.error() != QFileDevice::NoError) {
        result.bytes.clear();
        result.problem = file.errorString();
    } else if (result.bytes.size() > kMaxPhotoFileSize) {
        result.bytes.clear();
        result.problem = QStringLiteral("The picture is larger than 10 MB and cannot be stored.");
    }
    // Size, opening and reading problems return here without the note about the stored photograph;
    // only the refusals below get it.
    if (!result.problem.isEmpty())
        return result;
    const QString name = info.fileName();
    QString problem;
    if (result.bytes.isEmpty()) {
        problem = QStringLiteral("The file %1 is empty: it holds no picture.").arg(name);
    } else if (isJpegCutShort(result.bytes)) {
        problem = QStringLiteral("The file %1 is cut short: its picture is incomplete.").arg(name);
    } else {
        switch (decodePhoto(result.bytes).status) {
        case PhotoStatus::Shown:
            return result;
        case PhotoStatus::TooLarge:
            problem = QStringLiteral("The picture in %1 is too large to be shown: it would need more memory than "
                                     "a photograph may take.")
                          .arg(name);
            break;
        default:
            problem = QStringLiteral("The file %1 is not a picture that can be shown.").arg(name);
            break;
        }
    }
    // bytes is emptied on every refusal, so either field tells the caller the outcome.
    result.bytes.clear();
    result.problem = problem + QStringLiteral(" The stored photograph is kept.");
    return result;
}

QString photoFileFilter()
{
    return QStringLiteral("Graphics Files (*.bmp *.ico *.jpg *.gif *.png)");
}

QString photoStatusMessage(PhotoStatus status)
{
    switch (status) {
    case PhotoStatus::Damaged:
        return QStringLiteral("The stored photograph is damaged and cannot be shown.");
    case PhotoStatus::NotAPicture:
        return QStringLiteral("The stored photograph is not a picture that can be shown.");
    case PhotoStatus::TooLarge:
        return QStringLiteral("The stored photograph is too large to be shown.");
    case PhotoStatus::Shown:
    case PhotoStatus::NoPhoto:
        break;
    }
    return {};
}

PhotoRead readPhoto(core::db::Connection &cnn, PhotoOwner owner, int code)
{
    const PhotoTable t = photoTable(owner);
    const core::db::Recordset rs =
        cnn.query(QStringLiteral("select Picture, FileLength from %1 where %2 = ?").arg(t.table, t.codeColumn),
                  {code});
    PhotoRead result;
    // No row leaves the default NoPhoto status, which has no message.
    if (rs.recordCount() == 0)
        return result;
    const QVariant lengthValue = rs.value(0, 1);
    const QByteArray stored = rs.value(0, 0).toByteArray();
    bool isNumber = false;
    const qint64 length = lengthValue.toLongLong(&isNumber);
    // Any of these marks the row Damaged without decoding.
    if (lengthValue.isNull() || !isNumber || length <= 0 || length > stored.size()) {
        result.status = PhotoStatus::Damaged;
        return result;
    }
    // Drops the zero filler, e.g. keeps 17000 of 27000 stored bytes.
    const QByteArray file = stored.left(qsizetype(length));
    // decodePhoto returns no file bytes, so they are attached here, and only for a picture that
    // showed.
    result = decodePhoto(file);
    if (result.status == PhotoStatus::Shown)
        result.file = file;
    return result;
}

PhotoRead decodePhoto(const QByteArray &file)
{
    PhotoRead result;
    result.status = PhotoStatus::NotAPicture;
    // QBuffer takes a non-const array, so the bytes are copied for it.
    QByteArray bytes = file;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // size() reads the header only; an unknown format gives an invalid size, skips both tests
    // below and fails in read(), leaving NotAPicture.
    const QSize size = reader.size();
    // Multiplied in 64 bits; 8000 x 8000 is exactly the limit and still decodes.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPhotoPixels) {
        result.status = PhotoStatus::TooLarge;
        return result;
    }
    // Fits a 1200 square with the aspect kept: 4000 x 3000 decodes as 1200 x 900.
    if (size.width() > kPhotoShowSide || size.height() > kPhotoShowSide)
        reader.setScaledSize(size.scaled(kPhotoShowSide, kPhotoShowSide, Qt::KeepAspectRatio));
    // The reader's own limit (process-wide, 128 MB by default) would refuse a
    // genuine large photograph; for this read it allows the largest picture
    // let through above, at up to 8 bytes a pixel.
    struct AllocationLimit
    {
        int before = QImageReader::allocationLimit();
        // 64 000 000 pixels x 8 bytes / 1 MiB is 488.28, truncated to 488 and raised to 489
        // megabytes; the destructor puts the previous limit back when the function returns.
        AllocationLimit() { QImageReader::setAllocationLimit(int(kMaxPhotoPixels * 8 / (1024 * 1024)) + 1); }
        ~AllocationLimit() { QImageReader::setAllocationLimit(before); }
    } limit;
    result.image = reader.read();
    if (!result.image.isNull())
        result.status = PhotoStatus::Shown;
    return result;
}

std::optional<QImage> loadPhoto(core::db::Connection &cnn, PhotoOwner owner, int code, PhotoStatus *why)
{
    PhotoRead read = readPhoto(cnn, owner, code);
    // why gets the status even when no image is returned, so the caller can show
    // photoStatusMessage for it.
    if (why)
        *why = read.status;
    if (read.status != PhotoStatus::Shown)
        return std::nullopt;
    return std::move(read.image);
}

} // namespace masterdata
