#pragma once

// Photographs of customers and guarantors, kept in CustomerPic (by CID) and
// GuarantorPic (by GID): one row per person, Picture holding the image file's
// bytes in blocks of 10000 and FileLength the file's own length.
//
// Block rule, kept by every writer: for a file of L bytes, B = L / 10000
// rounded to the nearest whole number (a half to the even neighbour) and
// r = L mod 10000; Picture holds B blocks of 10000 bytes and then r bytes,
// B * 10000 + r in all, the first L being the file and the rest zeros. So a
// 17000-byte file is stored as 27000 bytes, a 15000-byte file as 25000 and a
// 5000-byte file as 5000.
//
// Every reader takes exactly the first FileLength bytes and decodes them from
// memory; nothing is ever written to a file on the way.

#include "core/db/Connection.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace masterdata {

enum class PhotoOwner { Customer, Guarantor };

inline constexpr int kPhotoBlockSize = 10000;
// A chosen file above this size is refused before it is read.
inline constexpr qint64 kMaxPhotoFileSize = 10 * 1024 * 1024;
// A picture of more pixels than this (8000 x 8000) is not decoded: it would
// take more memory than a photograph may. A picture wider or taller than
// kPhotoShowSide is decoded scaled down to fit it.
inline constexpr qint64 kMaxPhotoPixels = 64LL * 1000 * 1000;
inline constexpr int kPhotoShowSide = 1200;

// B and r of the block rule for a file of `fileLength` bytes.
struct PhotoBlocks
{
    qint64 blocks = 0;
    qint64 rest = 0;
    qint64 storedLength() const { return blocks * kPhotoBlockSize + rest; }
};
PhotoBlocks photoBlocks(qint64 fileLength);

// The Picture value for `file`: the file followed by zero filler up to the
// stored length of the block rule.
QByteArray photoBlob(const QByteArray &file);

// Stores `file` as the photograph of person `code`, replacing the one stored
// before (one row per code). An empty file stores nothing and returns false.
// Database errors pass to the caller (db::DbError); a store that writes no
// row is one too.
bool storePhoto(core::db::Connection &cnn, PhotoOwner owner, int code, const QByteArray &file);

// A chosen file, read for storing: its bytes, or why it cannot be stored.
struct PhotoFile
{
    QByteArray bytes;
    QString problem; // empty when the bytes may be stored
};
// Reads and decodes a chosen file before anything is stored, so that only a
// picture that shows ever replaces a stored photograph. Refuses, with a
// message naming the file: a file over kMaxPhotoFileSize, one that cannot be
// read, an empty one, one that is no picture (a damaged JPEG included), a
// JPEG cut short and a picture too large to decode.
PhotoFile readPhotoFile(const QString &path);

// The filter of the file dialog that picks a photograph.
QString photoFileFilter();

// Why a photograph is or is not shown.
enum class PhotoStatus {
    Shown,       // the image decoded
    NoPhoto,     // no row for the code: an empty picture, no message
    Damaged,     // FileLength is missing, not positive, or beyond the stored bytes
    NotAPicture, // the bytes decode as no known image format
    TooLarge,    // a picture of more than kMaxPhotoPixels: not decoded
};

// The message to show for a status other than Shown and NoPhoto (empty for those).
QString photoStatusMessage(PhotoStatus status);

struct PhotoRead
{
    PhotoStatus status = PhotoStatus::NoPhoto;
    QImage image;   // null unless status is Shown
    QByteArray file; // the image file's bytes (readPhoto: when status is Shown)
};

// Decodes a photograph's bytes from memory (BMP, ICO, JPEG, GIF, PNG): a
// picture larger than kPhotoShowSide is read scaled down to fit, one of more
// than kMaxPhotoPixels is refused unread (TooLarge).
PhotoRead decodePhoto(const QByteArray &file);

// Reads the photograph of person `code`: the first FileLength bytes of
// Picture, decoded with decodePhoto. Database errors pass to the caller
// (db::DbError).
PhotoRead readPhoto(core::db::Connection &cnn, PhotoOwner owner, int code);

// The photograph of person `code`, or nothing; `why`, when given, receives
// the status (see photoStatusMessage for what to tell the user).
std::optional<QImage> loadPhoto(core::db::Connection &cnn, PhotoOwner owner, int code,
                                PhotoStatus *why = nullptr);

} // namespace masterdata
