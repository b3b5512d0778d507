// The settings folder: defaults written once and byte-exact, nothing touched
// on a second start, damaged files repaired with a message, the
// administrator's password kept only as a hash, files its owner's alone.

#include "TestSupport.h"
#include "Watchdog.h"

#include "core/Passwords.h"
#include "core/SettingsFiles.h"
#include "core/Startup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace core;
using namespace core::settings;

namespace {

// When the file cannot be opened, returns "<missing>". A missing file therefore differs from every
// expected content, including empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // On failure, QVERIFY records it and returns from this helper only, so the calling test goes
    // on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

int modeOf(const QString &path)
{
    struct stat info {};
    // Keeps the permission bits together with the setuid, setgid and sticky bits, and gives -1
    // when stat fails.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    // Maps each plain file in the folder, by name, to its bytes; subfolders are not entered.
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        it.next();
        files.insert(it.fileName(), readAll(it.filePath()));
    }
    return files;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStartWritesDefaults_data();
    void firstStartWritesDefaults();
    void secondStartChangesNothing();
    void loginRewritesTwoFiles();
    void damagedFilesAreRepaired_data();
    void damagedFilesAreRepaired();
    void damagedAdministratorFileLocksTheGates_data();
    void damagedAdministratorFileLocksTheGates();
    void hugeSettingsFileIsRefused_data();
    void hugeSettingsFileIsRefused();
    void filesAreTheOwnersAlone();
    void administratorLoginChange();
    void unwritableFolderDoesNotStopStart();
    void unreadableAdministratorFileLocksTheGates();
    void pipeInPlaceOfASettingsFile_data();
    void pipeInPlaceOfASettingsFile();
};

void TestSettings::firstStartWritesDefaults_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    // Each default is compared byte for byte, CRLF line endings included.
    QTest::newRow("ADM.mmc") << "ADM.mmc" << QByteArray("Admin\r\n8264\r\n");
    QTest::newRow("PrtSet.mmc") << "PrtSet.mmc" << QByteArray("L\r\nL1\r\n0\r\n1\r\n0\r\n7\r\n0\r\n");
    QTest::newRow("OpGen.mmc") << "OpGen.mmc"
                               << QByteArray("Y\r\nN\r\nN\r\nY\r\nY\r\nY\r\nY\r\n0\r\n2\r\nN\r\nY\r\n2\r\nY\r\n");
    QTest::newRow("OpMisc.mmc") << "OpMisc.mmc" << QByteArray("0\r\n");
    QTest::newRow("Pnt.sys") << "Pnt.sys" << QByteArray("TESTPC\r\n");
    QTest::newRow("DServr.sys") << "DServr.sys" << QByteArray("TESTPC\r\n");
    QTest::newRow("AAUser.mmc") << "AAUser.mmc" << QByteArray("Admin\r\n");
    QTest::newRow("PP.mmc") << "PP.mmc" << QByteArray("PP\r\n");
}

void TestSettings::firstStartWritesDefaults()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    testing_support::TempEnvironment env;
    env.startUp();
    const QString bsp = env.sysdir() + QStringLiteral("/BSP/");
    QCOMPARE(readAll(bsp + file), bytes);
    // Nine files: the eight listed above plus Apadm.sys, which is checked next.
    QCOMPARE(QDir(bsp).entryList(QDir::Files).size(), 9);

    // Splitting on '\n' leaves '\r' at the end of each line. The name comes first, then the
    // argon2id hash.
    const QList<QByteArray> apadm = readAll(bsp + QStringLiteral("Apadm.sys")).split('\n');
    QCOMPARE(apadm.at(0), QByteArray("Admin\r"));
    QVERIFY(apadm.at(1).startsWith("$argon2id$"));
    // The default password verifies only when spelled exactly; the same letters in another case do
    // not.
    QVERIFY(passwords::verify(session().AdminPass, QStringLiteral("Qerlo")));
    QVERIFY(!passwords::verify(session().AdminPass, QStringLiteral("qerlo")));
    // PrtSet6 takes 7, the sixth line of the PrtSet.mmc default.
    QCOMPARE(session().PrtSet6, 7);
    QVERIFY(QFile::exists(env.home() + QStringLiteral("/Data/ZID.db")));
}

void TestSettings::secondStartChangesNothing()
{
    testing_support::TempEnvironment env;
    env.startUp();
    const QString bsp = env.sysdir() + QStringLiteral("/BSP");
    // The snapshot is taken before the second start. The connection is closed so that the start
    // can open the database again.
    const auto before = snapshot(bsp);
    session().Cnn.close();
    // The administrator's file is there: nothing is hashed, and nothing
    // verified before anyone types a password.
    const passwords::Work work = passwords::workDone();
    env.startUp();
    QCOMPARE(snapshot(bsp), before);
    // The password counters have not moved, so the second start neither hashed nor verified a
    // password.
    QCOMPARE(passwords::workDone().hashes, work.hashes);
    QCOMPARE(passwords::workDone().verifies, work.verifies);
}

void TestSettings::loginRewritesTwoFiles()
{
    testing_support::TempEnvironment env;
    env.startUp();
    SettingsFolder folder(session().SysPath);
    // clearPP leaves PP.mmc holding one empty line, and rememberUser keeps the trailing space of
    // "Admin ".
    clearPP(folder);
    rememberUser(folder, QStringLiteral("Admin "));
    QCOMPARE(readAll(folder.filePath(QStringLiteral("PP.mmc"))), QByteArray("\r\n"));
    QCOMPARE(readAll(folder.filePath(QStringLiteral("AAUser.mmc"))), QByteArray("Admin \r\n"));
    session().Cnn.close();
    QStringList problems;
    loadFrameState(session());
    // The next start reads the remembered name back, trailing space included, and reports no
    // problems.
    QCOMPARE(openDatabaseAndLoginState(session(), problems), QStringLiteral("Admin "));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestSettings::damagedFilesAreRepaired_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("damaged");
    QTest::addColumn<QByteArray>("repaired");
    // Only damaged lines are replaced. An empty PrtSet gets every default, a value of 999 on the
    // sixth line becomes 7 with the other lines kept, and a missing second line of ADM is filled
    // in.
    QTest::newRow("empty PrtSet") << "PrtSet.mmc" << QByteArray() << QByteArray("L\r\nL1\r\n0\r\n1\r\n0\r\n7\r\n0\r\n");
    QTest::newRow("PrtSet bad byte") << "PrtSet.mmc" << QByteArray("P\r\nQ\r\n1\r\n1\r\n0\r\n999\r\n5\r\n")
                                     << QByteArray("P\r\nQ\r\n1\r\n1\r\n0\r\n7\r\n5\r\n");
    QTest::newRow("short ADM") << "ADM.mmc" << QByteArray("Boss\r\n") << QByteArray("Boss\r\n8264\r\n");
    QTest::newRow("empty AAUser") << "AAUser.mmc" << QByteArray() << QByteArray("Admin\r\n");
}

void TestSettings::damagedFilesAreRepaired()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, damaged);
    QFETCH(QByteArray, repaired);
    testing_support::TempEnvironment env;
    env.startUp();
    session().Cnn.close();
    const QString path = env.sysdir() + QStringLiteral("/BSP/") + file;
    writeAll(path, damaged);
    // openDatabaseAndLoginState appends to the list that loadFrameState returned. Exactly one
    // problem, naming the repaired file, is expected across both.
    QStringList problems = loadFrameState(session());
    openDatabaseAndLoginState(session(), problems);
    QCOMPARE(readAll(path), repaired);
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().contains(file), qPrintable(problems.first()));
}

// Only a missing Apadm.sys gets the default login. Any other file that
// cannot serve is left as it is and opens no gate, not even with the default
// or the empty password.
void TestSettings::damagedAdministratorFileLocksTheGates_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    // Each case puts an Apadm.sys that cannot serve in place of a missing one.
    QTest::newRow("name only") << QByteArray("Chief\r\n");
    QTest::newRow("password in the clear") << QByteArray("Chief\r\nSecret 1\r\n");
    QTest::newRow("hash cut short") << QByteArray("Chief\r\n$argon2id$v=19$m=8,t=1\r\n");
    QTest::newRow("line too long") << QByteArray("Chief\r\n") + QByteArray(5000, 'a') + "\r\n";
    QTest::newRow("file far too large") << QByteArray("Chief\r\n") + QByteArray(40000, '\n');
}

void TestSettings::damagedAdministratorFileLocksTheGates()
{
    QFETCH(QByteArray, content);
    testing_support::TempEnvironment env;
    // Only the folder and the damaged file exist; there is no full start before the load.
    QDir().mkpath(env.sysdir() + QStringLiteral("/BSP"));
    const QString path = env.sysdir() + QStringLiteral("/BSP/Apadm.sys");
    writeAll(path, content);
    const QStringList problems = loadFrameState(session());
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().contains(QLatin1String("Apadm.sys")), qPrintable(problems.first()));
    QVERIFY2(problems.first().contains(QLatin1String("locked")), qPrintable(problems.first()));
    // The file is left byte for byte as it was.
    QCOMPARE(readAll(path), content);
    // The default, the empty password and the cleartext password from one case's file all fail.
    for (const QString &typed : {QStringLiteral("Qerlo"), QString(), QStringLiteral("Secret 1")})
        QVERIFY(!passwords::verify(session().AdminPass, typed));
    // Deleting the file restores the default login at the next start.
    QFile::remove(path);
    // Once the file is removed, a load reports nothing and the default name and password come
    // back.
    QVERIFY(loadFrameState(session()).isEmpty());
    QCOMPARE(session().AdminName, QStringLiteral("Admin"));
    QVERIFY(passwords::verify(session().AdminPass, QStringLiteral("Qerlo")));
}

// A settings file far larger than its lines is refused without being read
// (the sparse file below would take gigabytes of memory) and left as it is.
void TestSettings::hugeSettingsFileIsRefused_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QByteArray>("start");
    // Resizing to four gigabytes leaves a sparse file. The refusal is judged by its size, which
    // must remain unchanged.
    QTest::newRow("four gigabytes") << qint64(4) * 1024 * 1024 * 1024 << QByteArray("P\r\n");
    // 5002 bytes are exactly the 5000-character line and its CRLF.
    QTest::newRow("a line longer than any value") << qint64(5002) << QByteArray(5000, 'L') + "\r\n";
}

void TestSettings::hugeSettingsFileIsRefused()
{
    QFETCH(qint64, size);
    QFETCH(QByteArray, start);
    testing_support::TempEnvironment env;
    QDir().mkpath(env.sysdir() + QStringLiteral("/BSP"));
    const QString path = env.sysdir() + QStringLiteral("/BSP/PrtSet.mmc");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(start);
        QVERIFY(file.resize(size));
    }
    const QStringList problems = loadFrameState(session());
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().contains(QLatin1String("PrtSet.mmc is damaged")), qPrintable(problems.first()));
    // The defaults stand in for the refused file.
    QCOMPARE(session().PrtSet1, QStringLiteral("L"));
    QCOMPARE(session().PrtSet6, 7);
    QCOMPARE(QFileInfo(path).size(), size);
}

// Folders 0700 and files 0600 when the program creates them; an existing
// database or settings file open to others is narrowed at the next start.
void TestSettings::filesAreTheOwnersAlone()
{
    testing_support::TempEnvironment env;
    const QString home = env.home() + QStringLiteral("/home");
    // The program folder points at a folder that does not exist yet, so the start creates it and
    // the mode it gets can be checked.
    session().paths.programFolder = home;
    env.startUp();
    SettingsFolder folder(session().SysPath);
    rememberUser(folder, QStringLiteral("Clerk"));
    const QString bsp = env.sysdir() + QStringLiteral("/BSP");
    QMap<QString, int> modes{{bsp, 0700}, {home, 0700}, {home + QStringLiteral("/Data"), 0700},
                             {home + QStringLiteral("/Data/ZID.db"), 0600}};
    for (const QString &file : QDir(bsp).entryList(QDir::Files))
        modes.insert(bsp + QLatin1Char('/') + file, 0600);
    // Thirteen paths: the four listed and the nine files in BSP.
    QCOMPARE(modes.size(), 13);
    for (auto it = modes.cbegin(); it != modes.cend(); ++it)
        QCOMPARE(QString::number(modeOf(it.key()), 8) + QLatin1Char(' ') + it.key(),
                 QString::number(it.value(), 8) + QLatin1Char(' ') + it.key());

    session().Cnn.close();
    // The paths loosened are one folder, one settings file and the database.
    const QStringList loose{bsp, bsp + QStringLiteral("/AAUser.mmc"), home + QStringLiteral("/Data/ZID.db")};
    for (const QString &path : loose) {
        // Folders get 0755 and files 0644. ignoreMessage expects the warning for each path, and
        // the test fails if a warning is not emitted.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 0755 : 0644) == 0);
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(path + QStringLiteral(" could be read by other users; it is now its owner's alone")));
    }
    // The next start must narrow each path back to its mode from the first start.
    env.startUp();
    for (const QString &path : loose)
        QCOMPARE(modeOf(path), modes.value(path));
}

void TestSettings::administratorLoginChange()
{
    testing_support::TempEnvironment env;
    loadFrameState(session());
    SettingsFolder folder(session().SysPath);
    // Sets a new administrator name and password in the folder; the load that follows must read
    // both back.
    changeAdminLogin(folder, QStringLiteral("Owner"), QStringLiteral("n3w pass"));
    loadFrameState(session());
    QCOMPARE(session().AdminName, QStringLiteral("Owner"));
    QVERIFY(passwords::verify(session().AdminPass, QStringLiteral("n3w pass")));
    // The new password's text does not appear anywhere in the file.
    QVERIFY(!readAll(folder.filePath(QStringLiteral("Apadm.sys"))).contains("n3w"));
}

void TestSettings::unwritableFolderDoesNotStopStart()
{
    testing_support::TempEnvironment env;
    // A system folder beneath a plain file cannot be created, whoever runs the program.
    writeAll(env.sysdir() + QStringLiteral("/blocker"), "x");
    // A path beneath a regular file, which cannot be made a folder.
    session().paths.systemFolder = env.sysdir() + QStringLiteral("/blocker/sys");
    const QStringList problems = loadFrameState(session());
    QVERIFY(!problems.isEmpty());
    QVERIFY2(problems.first().contains(QLatin1String("cannot be created")), qPrintable(problems.first()));
    // The start goes on in memory with the default login and print settings.
    QCOMPARE(session().AdminName, QStringLiteral("Admin"));
    QVERIFY(passwords::verify(session().AdminPass, QStringLiteral("Qerlo")));
    QCOMPARE(session().PrtSet6, 7);
}

void TestSettings::unreadableAdministratorFileLocksTheGates()
{
    testing_support::TempEnvironment env;
    // Something in the file's place that cannot be read as a file.
    QVERIFY(QDir().mkpath(env.sysdir() + QStringLiteral("/BSP/Apadm.sys")));
    const QStringList problems = loadFrameState(session());
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().contains(QLatin1String("Apadm.sys")), qPrintable(problems.first()));
    // No known default stands in for the administrator's own password.
    QVERIFY(!passwords::verify(session().AdminPass, QStringLiteral("Qerlo")));
    QVERIFY(!passwords::verify(session().AdminPass, QString()));
    // The directory is left where it was.
    QVERIFY(QFileInfo(env.sysdir() + QStringLiteral("/BSP/Apadm.sys")).isDir());
}

// A pipe where a settings file belongs would hold the start on its first
// read, before any window could say why. It is reported like a damaged file
// and left in place; the start goes on with the defaults (and, for
// Apadm.sys, the administrator's windows stay locked).
void TestSettings::pipeInPlaceOfASettingsFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("ADM.mmc") << "ADM.mmc";
    QTest::newRow("PrtSet.mmc") << "PrtSet.mmc";
    QTest::newRow("Apadm.sys") << "Apadm.sys";
    QTest::newRow("AAUser.mmc") << "AAUser.mmc";
    QTest::newRow("PP.mmc") << "PP.mmc";
}

void TestSettings::pipeInPlaceOfASettingsFile()
{
    QFETCH(QString, file);
    testing_support::TempEnvironment env;
    QVERIFY(QDir().mkpath(env.sysdir() + QStringLiteral("/BSP")));
    const QString path = env.sysdir() + QStringLiteral("/BSP/") + file;
    // A read from this pipe would block, since nothing writes to it.
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    // Limits the run to 20 seconds and names the pipe read in its message.
    const testing_support::Watchdog guard(std::chrono::seconds(20), "the start reads a pipe");
    QStringList problems = loadFrameState(session());
    openDatabaseAndLoginState(session(), problems);
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().contains(file + QStringLiteral(" is damaged: it is not a regular file")),
             qPrintable(problems.first()));
    // The database is opened despite the problem.
    QVERIFY(session().Cnn.isOpen());
    QCOMPARE(session().PrtSet6, 7);
    const bool adminLocked = file == QLatin1String("Apadm.sys");
    // Only a pipe in place of Apadm.sys locks the default password out; each other case keeps it.
    QCOMPARE(passwords::verify(session().AdminPass, QStringLiteral("Qerlo")), !adminLocked);
    struct stat info {};
    // lstat checks the pipe itself, which must still be a FIFO.
    QVERIFY(::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode));
}

// Runs the tests without a widget application.
QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
