/*
 * Keeps a unit's stock count, draws unused random tokens and makes private temporary files.
 * RefreshUnitStock and SoldCount both go through soldRows, which adds up the unit's rows in
 * SaleDetail, Invoice and Lease. RefreshUnitStock subtracts that sum from the unit's Purchase rows
 * and writes the result back. NewToken keeps calling drawToken until tokenTaken finds the token in
 * neither table. TempFileName first secures a per-user folder through privateTempFolder and then
 * creates the file there with mkstemps; every system failure becomes a db::DbError through
 * failTemp.
 */
#include "core/Stock.h"

#include "core/DataAccess.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

using db::Connection;

namespace {

// Each CountRows call raises on failure, so a partial sum is never returned.
int soldRows(Connection &cnn, int pdid)
{
    const QString criteria = QStringLiteral("PDID=?");
    return CountRows(cnn, QStringLiteral("SaleDetail"), criteria, {pdid})
        + CountRows(cnn, QStringLiteral("Invoice"), criteria, {pdid})
        + CountRows(cnn, QStringLiteral("Lease"), criteria, {pdid});
}

QString drawToken(int length)
{
    // The system generator is used, not a seeded one, so tokens are not repeatable between runs.
    QRandomGenerator *random = QRandomGenerator::system();
    QString token;
    token.reserve(length);
    for (int i = 0; i < length; ++i) {
        // The first character is always a capital letter; each later one is a letter or a digit
        // with even odds, so length 4 can give "K3Z7" or "KQ9B".
        const bool letter = i == 0 || random->bounded(2) == 1;
        token.append(letter ? QChar(char16_t(u'A' + random->bounded(26)))
                            : QChar(char16_t(u'0' + random->bounded(10))));
    }
    return token;
}

bool tokenTaken(Connection &cnn, const QString &table, const QString &token)
{
    // A blank table name holds no tokens, which lets NewToken be given just one real table.
    if (table.trimmed().isEmpty())
        return false;
    // A table without tokens holds none; any other failure to count passes on,
    // never taken for "free".
    const bool hasTokens =
        cnn.scalar(QStringLiteral("select count(*) from pragma_table_info(?) where name = 'RNDT' collate nocase"),
                   {table.trimmed()})
            .toInt()
        > 0;
    // When the table has no RNDT column the && stops before CountRows, so no query names a column
    // that does not exist.
    return hasTokens && CountRows(cnn, table, QStringLiteral("RNDT=?"), {token}) > 0;
}

// strerror gives the system's text for the errno value, and that text goes into the DbError
// message.
[[noreturn]] void failTemp(const QString &what, int error)
{
    throw db::DbError(QStringLiteral("The temporary file cannot be created (%1: %2).")
                          .arg(what, QString::fromLocal8Bit(std::strerror(error))));
}

// A folder under the system's temporary folder that only this user can enter.
// One made by anybody else, or open to others, is refused.
QString privateTempFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    // The folder name carries the user id, so each user of the machine gets a folder of its own.
    const QString folder = base + QStringLiteral("/lease-manager-") + QString::number(::getuid());
    const QByteArray path = QFile::encodeName(folder);
    // EEXIST is accepted: an existing folder is then checked below exactly like one made just now.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        failTemp(folder, errno);
    struct stat info;
    // lstat rather than stat: a symbolic link in the folder's place is seen as a link, and the
    // S_ISDIR test refuses it.
    if (::lstat(path.constData(), &info) != 0)
        failTemp(folder, errno);
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        failTemp(folder, EPERM);
    // A folder this user owns but others may enter is narrowed to 0700 rather than refused.
    if ((info.st_mode & 0077) != 0 && ::chmod(path.constData(), 0700) != 0)
        failTemp(folder, errno);
    return folder;
}

} // namespace

int RefreshUnitStock(Connection &cnn, int pdid)
{
    // For example, one Purchase row and one Lease row give 0; one more SaleDetail row for the same
    // unit gives -1.
    const int quantity = CountRows(cnn, QStringLiteral("Purchase"), QStringLiteral("PDID=?"), {pdid})
        - soldRows(cnn, pdid);
    // The count is written to every Purchase row of the unit. If any count above throws, this
    // update is never reached.
    cnn.execute(QStringLiteral("Update purchase set qty=? where PDID=?"), {quantity, pdid});
    return quantity;
}

int SoldCount(Connection &cnn, int pdid)
{
    return soldRows(cnn, pdid);
}

QString NewToken(Connection &cnn, int length, const QString &table1, const QString &table2)
{
    // There is no limit on tries: the loop ends only when a token is drawn that neither table
    // holds.
    for (;;) {
        const QString token = drawToken(length);
        if (!tokenTaken(cnn, table1, token) && !tokenTaken(cnn, table2, token))
            return token;
    }
}

QString TempFileName()
{
    const QString folder = privateTempFolder();
    // mkstemps creates the file exclusively (O_EXCL) with mode 0600.
    QByteArray name = QFile::encodeName(folder + QStringLiteral("/perXXXXXX.tmp"));
    // The suffix length of 4 keeps ".tmp" fixed while mkstemps replaces the six X's in place in
    // name.
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0)
        failTemp(folder, errno);
    ::close(fd);
    return QFile::decodeName(name);
}

} // namespace core
