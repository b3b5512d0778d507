// The settings folder: defaults written once and byte-exact, nothing touched
// on a second start, damaged files repaired with a message, the
// administrator's password kept only as a hash.

#include "TestSupport.h"

#include "core/Passwords.h"
#include "core/SettingsFiles.h"
#include "core/Startup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace core;
using namespace core::settings;

namespace {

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
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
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
    void clearTextAdministratorPasswordIsHashed();
    void administratorLoginChange();
    void unwritableFolderDoesNotStopStart();
    void unreadableAdministratorFileLocksTheGates();
};

void TestSettings::firstStartWritesDefaults_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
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
    QCOMPARE(QDir(bsp).entryList(QDir::Files).size(), 9);

    const QList<QByteArray> apadm = readAll(bsp + QStringLiteral("Apadm.sys")).split('\n');
    QCOMPARE(apadm.at(0), QByteArray("Admin\r"));
    QVERIFY(apadm.at(1).startsWith("$argon2id$"));
    QVERIFY(passwords::verify(session().AdminPass, QStringLiteral("Qerlo")));
    QVERIFY(!passwords::verify(session().AdminPass, QStringLiteral("qerlo")));
    QCOMPARE(session().PrtSet6, 7);
    QVERIFY(QFile::exists(env.home() + QStringLiteral("/Data/ZID.db")));
}

void TestSettings::secondStartChangesNothing()
{
    testing_support::TempEnvironment env;
    env.startUp();
    const QString bsp = env.sysdir() + QStringLiteral("/BSP");
    const auto before = snapshot(bsp);
    session().Cnn.close();
    env.startUp();
    QCOMPARE(snapshot(bsp), before);
}

void TestSettings::loginRewritesTwoFiles()
{
    testing_support::TempEnvironment env;
    env.startUp();
    SettingsFolder folder(session().SysPath);
    clearPP(folder);
    rememberUser(folder, QStringLiteral("Admin "));
    QCOMPARE(readAll(folder.filePath(QStringLiteral("PP.mmc"))), QByteArray("\r\n"));
    QCOMPARE(readAll(folder.filePath(QStringLiteral("AAUser.mmc"))), QByteArray("Admin \r\n"));
    session().Cnn.close();
    QStringList problems;
    loadFrameState(session());
    QCOMPARE(openDatabaseAndLoginState(session(), problems), QStringLiteral("Admin "));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestSettings::damagedFilesAreRepaired_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("damaged");
    QTest::addColumn<QByteArray>("repaired");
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
    QStringList problems = loadFrameState(session());
    openDatabaseAndLoginState(session(), problems);
    QCOMPARE(readAll(path), repaired);
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().contains(file), qPrintable(problems.first()));
}

void TestSettings::clearTextAdministratorPasswordIsHashed()
{
    testing_support::TempEnvironment env;
    QDir().mkpath(env.sysdir() + QStringLiteral("/BSP"));
    const QString path = env.sysdir() + QStringLiteral("/BSP/Apadm.sys");
    writeAll(path, "Chief\r\nSecret 1\r\n");
    const QStringList problems = loadFrameState(session());
    QCOMPARE(problems.size(), 1);
    const QByteArray stored = readAll(path);
    QVERIFY(!stored.contains("Secret"));
    QCOMPARE(session().AdminName, QStringLiteral("Chief"));
    QVERIFY(passwords::verify(session().AdminPass, QStringLiteral("Secret 1")));
    QVERIFY(!passwords::verify(session().AdminPass, QStringLiteral("Secret1")));
    // Deleting the file restores the default login at the next start.
    QFile::remove(path);
    loadFrameState(session());
    QCOMPARE(session().AdminName, QStringLiteral("Admin"));
    QVERIFY(passwords::verify(session().AdminPass, QStringLiteral("Qerlo")));
}

void TestSettings::administratorLoginChange()
{
    testing_support::TempEnvironment env;
    loadFrameState(session());
    SettingsFolder folder(session().SysPath);
    changeAdminLogin(folder, QStringLiteral("Owner"), QStringLiteral("n3w pass"));
    loadFrameState(session());
    QCOMPARE(session().AdminName, QStringLiteral("Owner"));
    QVERIFY(passwords::verify(session().AdminPass, QStringLiteral("n3w pass")));
    QVERIFY(!readAll(folder.filePath(QStringLiteral("Apadm.sys"))).contains("n3w"));
}

void TestSettings::unwritableFolderDoesNotStopStart()
{
    testing_support::TempEnvironment env;
    // A system folder beneath a plain file cannot be created, whoever runs the program.
    writeAll(env.sysdir() + QStringLiteral("/blocker"), "x");
    session().paths.systemFolder = env.sysdir() + QStringLiteral("/blocker/sys");
    const QStringList problems = loadFrameState(session());
    QVERIFY(!problems.isEmpty());
    QVERIFY2(problems.first().contains(QLatin1String("cannot be created")), qPrintable(problems.first()));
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
    QVERIFY(QFileInfo(env.sysdir() + QStringLiteral("/BSP/Apadm.sys")).isDir());
}

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
