/*
 * Reads, creates, repairs and rewrites the small one-value-per-line files of the settings folder,
 * and gathers what the frame's start and the login window need from them. SettingsFolder does the
 * file work: ensureFile creates a missing file from its defaults, readLines refuses anything that
 * is not a small regular file, and rewrite replaces a file whole. readRepaired sits on top of
 * these, padding short files or replacing refused lines with defaults and writing the mended file
 * back. The load functions call ensureFolder, then ensure and read each file in turn, collecting
 * failures in problems instead of stopping.
 */
#include "core/SettingsFiles.h"

#include "core/OwnerOnly.h"
#include "core/Passwords.h"
#include "core/RegularFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace core::settings {

namespace {

const QString kAdm = QStringLiteral("ADM.mmc");
const QString kPrtSet = QStringLiteral("PrtSet.mmc");
const QString kOpGen = QStringLiteral("OpGen.mmc");
const QString kOpMisc = QStringLiteral("OpMisc.mmc");
const QString kApadm = QStringLiteral("Apadm.sys");
const QString kPnt = QStringLiteral("Pnt.sys");
const QString kDServr = QStringLiteral("DServr.sys");
const QString kAAUser = QStringLiteral("AAUser.mmc");
const QString kPP = QStringLiteral("PP.mmc");

// No value of any settings file comes near this many bytes (the longest is
// the administrator's password hash); the whole of the largest file, thirteen
// lines, stays far below the file cap. Anything larger is damaged.
constexpr qint64 kMaxLineBytes = 1024;
constexpr qint64 kMaxFileBytes = 16 * 1024;

// Every line, the last one included, ends in CR LF, so one empty line is written as just CR LF.
QByteArray encode(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        out += line.toLatin1();
        out += "\r\n";
    }
    return out;
}

// Any number passes, not only 0 and 1; a letter such as "Y" fails.
bool isYesNo(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// Non-zero means yes. Text that is not a number reads as zero, which is no.
bool toYesNo(const QString &text)
{
    return text.trimmed().toDouble() != 0;
}

// Fractions inside the range pass: "7.5" is accepted, and loadFrameSettings later cuts it to 7.
bool isByte(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && v >= 0 && v <= 255;
}

// Reads `count` lines; when the file is short, or `valid` refuses a line, the
// file is rewritten with the missing or refused lines taken from the defaults.
QStringList readRepaired(SettingsFolder &folder, const QString &fileName, int count, const QStringList &defaults,
                         QStringList &problems, const std::function<bool(int, const QString &)> &valid = {})
{
    QStringList lines;
    try {
        // Only the first count lines are asked for; readLines returns fewer when the file is
        // short.
        lines = folder.readLines(fileName, count);
    } catch (const SettingsError &e) {
        problems << e.message() + QStringLiteral(" The default values are used for this run.");
        // A file that cannot be read is neither repaired nor rewritten, and this run uses the
        // defaults.
        return defaults.mid(0, count);
    }
    bool repaired = false;
    QStringList all = lines;
    for (int i = 0; i < count; ++i) {
        // Missing lines at the end take the default at the same position.
        if (i >= all.size()) {
            all << defaults.value(i);
            repaired = true;
        } else if (valid && !valid(i, all.at(i))) {
            all[i] = defaults.value(i);
            repaired = true;
        }
    }
    if (repaired) {
        // Keep whatever stood after the lines we read.
        QStringList full = all;
        for (int i = count; i < defaults.size(); ++i)
            full << defaults.at(i);
        try {
            // A second read, without the count limit, puts back any line the file already held
            // past count, in place of its default. Lines past the end of the defaults are not
            // kept.
            QStringList existing = folder.readLines(fileName, 1000);
            for (int i = count; i < existing.size() && i < full.size(); ++i)
                full[i] = existing.at(i);
            folder.rewrite(fileName, full);
            problems << QStringLiteral("The settings file %1 was incomplete or damaged and has been repaired "
                                       "with its default values.")
                            .arg(QDir::toNativeSeparators(folder.filePath(fileName)));
        } catch (const SettingsError &e) {
            problems << e.message() + QStringLiteral(" The default values are used for this run.");
        }
    }
    // The caller gets exactly count lines, repaired or not, even if the rewrite failed.
    return all.mid(0, count);
}

// Wraps ensureFile so that a failure is only listed in problems and start-up goes on.
void ensure(SettingsFolder &folder, const QString &fileName, const QStringList &defaults, QStringList &problems)
{
    try {
        folder.ensureFile(fileName, defaults);
    } catch (const SettingsError &e) {
        problems << e.message();
    }
}

} // namespace

// Returns an empty list for a name it does not know. Pnt.sys and DServr.sys default to the
// computer name passed in.
QStringList defaultLines(const QString &fileName, const QString &computerName)
{
    if (fileName == kAdm)
        return {QStringLiteral("Admin"), QStringLiteral("8264")};
    if (fileName == kPrtSet)
        return {"L", "L1", "0", "1", "0", "7", "0"};
    if (fileName == kOpGen)
        return {"Y", "N", "N", "Y", "Y", "Y", "Y", "0", "2", "N", "Y", "2", "Y"};
    if (fileName == kOpMisc)
        return {"0"};
    if (fileName == kApadm)
        return {QStringLiteral("Admin"), QStringLiteral("Qerlo")};
    if (fileName == kPnt || fileName == kDServr)
        return {computerName};
    if (fileName == kAAUser)
        return {QStringLiteral("Admin")};
    if (fileName == kPP)
        return {QStringLiteral("PP")};
    return {};
}

SettingsFolder::SettingsFolder(const QString &sysPath)
    : m_sysPath(sysPath)
{
}

QString SettingsFolder::folderPath() const
{
    // The separator comes from sysPath, which must end with one.
    return m_sysPath + QStringLiteral("BSP");
}

QString SettingsFolder::filePath(const QString &fileName) const
{
    return folderPath() + QLatin1Char('/') + fileName;
}

void SettingsFolder::ensureFolder()
{
    // An existing folder is kept, and its permissions are narrowed to the owner.
    if (QFileInfo(folderPath()).isDir()) {
        tightenToOwner(folderPath());
        return;
    }
    if (!makeOwnerOnlyFolder(folderPath()))
        throw SettingsError(QStringLiteral("The settings folder %1 cannot be created.")
                                .arg(QDir::toNativeSeparators(folderPath())));
}

bool SettingsFolder::ensureFile(const QString &fileName, const QStringList &lines)
{
    // The list is wrapped in a function, so both overloads share one body.
    return ensureFile(fileName, [&lines] { return lines; });
}

bool SettingsFolder::ensureFile(const QString &fileName, const std::function<QStringList()> &lines)
{
    const QString path = filePath(fileName);
    // An existing file is never overwritten, whatever it holds; its permissions are only narrowed
    // to the owner.
    if (QFileInfo::exists(path)) {
        tightenToOwner(path);
        return false;
    }
    // Made before the file exists, so a failure leaves no empty file behind.
    const QByteArray bytes = encode(lines());
    QFile file(path);
    // NewOnly fails if the file appeared since the check above, and the file is created readable
    // and writable by its owner only.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        // Losing that race counts as the file already existing, not as an error.
        if (QFileInfo::exists(path)) // created meanwhile by another copy of the program
            return false;
        throw SettingsError(QStringLiteral("The settings file %1 cannot be created: %2.")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    // A short write or a failed flush throws, and true is returned only when every byte was
    // written.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw SettingsError(QStringLiteral("The settings file %1 cannot be written: %2.")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
    return true;
}

QStringList SettingsFolder::readLines(const QString &fileName, int count) const
{
    const QString path = filePath(fileName);
    QFile file(path);
    QString why;
    switch (openRegularFile(file, &why)) {
    case FileOpening::Opened:
        break;
    case FileOpening::NotRegular:
        throw SettingsError(QStringLiteral("The settings file %1 is damaged: it is not a regular file.")
                                .arg(QDir::toNativeSeparators(path)));
    case FileOpening::Failed:
        throw SettingsError(QStringLiteral("The settings file %1 cannot be read: %2.")
                                .arg(QDir::toNativeSeparators(path), why));
    }
    const auto damaged = [&path] {
        return SettingsError(QStringLiteral("The settings file %1 is damaged: it is far larger than the values it holds.")
                                 .arg(QDir::toNativeSeparators(path)));
    };
    // The whole-file cap is checked before reading, so an oversized file is refused without its
    // lines being read.
    if (file.size() > kMaxFileBytes)
        throw damaged();
    QStringList lines;
    // Stops at count lines or at the end of the file. An empty file gives an empty list.
    while (lines.size() < count && !file.atEnd()) {
        // A line is read no further than one byte past what a value may hold.
        QByteArray line = file.readLine(kMaxLineBytes + 3);
        // A chunk with no newline that is not at the end of the file means the line ran past the
        // read limit. A last line with no newline is accepted.
        if (!line.endsWith('\n') && !file.atEnd())
            throw damaged();
        // LF is removed first, then CR, so both CR LF and a bare LF end a line.
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        // This catches a line that fitted in the chunk but still holds more than a value may.
        if (line.size() > kMaxLineBytes)
            throw damaged();
        lines << QString::fromLatin1(line);
    }
    return lines;
}

void SettingsFolder::rewrite(const QString &fileName, const QStringList &lines)
{
    const QString path = filePath(fileName);
    // QSaveFile writes to a temporary file and replaces the old one only on commit, so a failure
    // leaves the old file as it was.
    QSaveFile file(path);
    const QByteArray bytes = encode(lines);
    // Any failing step, including narrowing the permissions, throws before the commit.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(bytes) != bytes.size() || !file.commit())
        throw SettingsError(QStringLiteral("The settings file %1 cannot be written: %2.")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
}

FrameSettings loadFrameSettings(SettingsFolder &folder)
{
    FrameSettings s;
    try {
        // A folder that cannot be made is noted, and the files below are still tried so each one
        // reports its own problem.
        folder.ensureFolder();
    } catch (const SettingsError &e) {
        s.problems << e.message() + QStringLiteral(" The default settings are used for this run.");
    }

    const QStringList adm = defaultLines(kAdm);
    ensure(folder, kAdm, adm, s.problems);
    // ADM.mmc lines are not checked: any two lines are taken as the user name and password.
    const QStringList admLines = readRepaired(folder, kAdm, 2, adm, s.problems);
    s.userName = admLines.value(0);
    s.userPass = admLines.value(1);

    const QStringList prt = defaultLines(kPrtSet);
    ensure(folder, kPrtSet, prt, s.problems);
    const QStringList prtLines = readRepaired(folder, kPrtSet, 6, prt, s.problems, [](int i, const QString &line) {
        if (i == 2 || i == 4)
            return isYesNo(line);
        if (i == 5)
            return isByte(line);
        return true;
    });
    s.prtSet1 = prtLines.value(0);
    s.prtSet2 = prtLines.value(1);
    s.prtSet3 = toYesNo(prtLines.value(2));
    s.prtSet4 = prtLines.value(3);
    s.prtSet5 = toYesNo(prtLines.value(4));
    s.prtSet6 = int(prtLines.value(5).trimmed().toDouble());

    // OpGen.mmc and OpMisc.mmc are only created if missing; nothing is read from them here.
    ensure(folder, kOpGen, defaultLines(kOpGen), s.problems);
    ensure(folder, kOpMisc, defaultLines(kOpMisc), s.problems);

    // The administrator's password is kept as a hash. Only a missing file gets
    // the default login: an existing file that cannot serve (unreadable,
    // empty, oversized, without a valid hash) is left as it is, and no password
    // opens the administrator's windows until it is mended or removed. A known
    // default must never stand in for the administrator's own password.
    const QStringList apadm = defaultLines(kApadm);
    try {
        // Hashed only when the file is written: the hash costs a noticeable
        // moment and tens of megabytes at every start otherwise.
        folder.ensureFile(kApadm, [&apadm] { return QStringList{apadm.at(0), passwords::hash(apadm.at(1))}; });
    } catch (const SettingsError &e) {
        // The file could not even be created: the default login holds for this run.
        s.problems << e.message() + QStringLiteral(" The default administrator login is used for this run.");
        // This is the only path that uses the default password, and it is hashed here because no
        // file holds it.
        s.adminName = apadm.at(0);
        s.adminPassHash = passwords::hash(apadm.at(1));
        return s;
    }
    QStringList apLines;
    QString refusal;
    try {
        apLines = folder.readLines(kApadm, 2);
        // A file with fewer than two lines, or a second line that is not in hash form, is refused,
        // not repaired.
        if (apLines.size() < 2 || !passwords::looksLikeHash(apLines.at(1)))
            refusal = QStringLiteral("The settings file %1 does not hold a valid administrator login.")
                          .arg(QDir::toNativeSeparators(folder.filePath(kApadm)));
    } catch (const SettingsError &e) {
        refusal = e.message();
    }
    if (!refusal.isEmpty()) {
        s.problems << refusal
                          + QStringLiteral(" The administrator's windows stay locked until the file is mended or "
                                           "removed.");
        // The name from the file is kept if one was read; otherwise the default name is used. The
        // empty hash leaves the administrator's windows locked.
        s.adminName = apLines.value(0, apadm.at(0));
        s.adminPassHash.clear();
        return s;
    }
    s.adminName = apLines.at(0);
    s.adminPassHash = apLines.at(1);
    return s;
}

LoginSettings loadLoginSettings(SettingsFolder &folder, const QString &computerName)
{
    LoginSettings s;
    try {
        folder.ensureFolder();
    } catch (const SettingsError &e) {
        s.problems << e.message();
    }
    // Pnt.sys and DServr.sys are only created here, with the computer name; their values are not
    // read.
    ensure(folder, kPnt, defaultLines(kPnt, computerName), s.problems);
    ensure(folder, kDServr, defaultLines(kDServr, computerName), s.problems);
    const QStringList aa = defaultLines(kAAUser);
    ensure(folder, kAAUser, aa, s.problems);
    // Only the first line of AAUser.mmc is used, as the last user name shown at login.
    s.lastUser = readRepaired(folder, kAAUser, 1, aa, s.problems).value(0);
    const QStringList pp = defaultLines(kPP);
    ensure(folder, kPP, pp, s.problems);
    // PP.mmc is read only so that a short or damaged file gets repaired; its value is not used.
    readRepaired(folder, kPP, 1, pp, s.problems);
    return s;
}

void clearPP(SettingsFolder &folder)
{
    // Errors are not caught here: a SettingsError passes to the caller.
    folder.rewrite(kPP, {QString()});
}

void rememberUser(SettingsFolder &folder, const QString &typedName)
{
    // Errors are not caught here: a SettingsError passes to the caller.
    folder.rewrite(kAAUser, {typedName});
}

QString changeAdminLogin(SettingsFolder &folder, const QString &name, const QString &password)
{
    // The hash is made before the write. If the write throws, the hash is never returned and the
    // file keeps the old login.
    const QString hashed = passwords::hash(password);
    folder.rewrite(kApadm, {name, hashed});
    return hashed;
}

} // namespace core::settings
