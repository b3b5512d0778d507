// The program itself, started on empty folders: it creates its database with
// every table and its settings folder, and a second start changes no file.
// The last step of start-up writes "PP" into BSP/PP.mmc; each run is stopped
// only once that file holds it.

#include "core/db/Connection.h"
#include "core/db/Migrations.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString programPath()
{
    return qEnvironmentVariable("LEASE_TEST_BINARY_DIR") + QStringLiteral("/lease-manager");
}

// The whole file must equal these bytes, CR LF included, so a half-written file or a different
// line ending keeps the wait going.
const QByteArray kLastFileContents("PP\r\n");

// A file that is missing or cannot be opened reads as an empty array, so the wait treats it as not
// written yet rather than as an error.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the program until its start-up has written the last settings file,
// then stops it.
void startAndStop(const QString &home, const QString &sys)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program run its windowed start-up with no display attached.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(programPath(), {QStringLiteral("--home"), home, QStringLiteral("--sysdir"), sys});
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    const QString lastFile = sys + QStringLiteral("/BSP/PP.mmc");
    // Waits up to 20 s for the file to hold exactly the expected bytes, or for the program to
    // exit. The second condition ends the wait early when start-up crashes instead of spending the
    // whole timeout.
    QTRY_VERIFY_WITH_TIMEOUT(contentsOf(lastFile) == kLastFileContents || program.state() == QProcess::NotRunning,
                             20000);
    // If the wait ended because the program exited, this fails and shows its standard error as the
    // message.
    QVERIFY2(program.state() == QProcess::Running, program.readAllStandardError().constData());
    program.terminate();
    // Asks politely first; a program still alive after 5 s is killed so it cannot outlive the
    // test.
    if (!program.waitForFinished(5000)) {
        program.kill();
        program.waitForFinished(5000);
    }
}

// Keyed by absolute path with a SHA-256 of the contents. Files that cannot be opened are left out
// of the map.
void addFingerprints(QMap<QString, QByteArray> &files, const QString &folder)
{
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.insert(path, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
}

// The two temporary folders differ, so their absolute paths never collide in the shared map.
QMap<QString, QByteArray> fingerprint(const QString &home, const QString &sys)
{
    QMap<QString, QByteArray> files;
    addFingerprints(files, home);
    addFingerprints(files, sys);
    return files;
}

} // namespace

class TestFirstStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createsDatabaseAndSettings();
};

void TestFirstStart::createsDatabaseAndSettings()
{
    QVERIFY2(QFile::exists(programPath()), qPrintable(programPath() + QStringLiteral(" is not built")));
    QTemporaryDir home;
    QTemporaryDir sys;
    startAndStop(home.path(), sys.path());

    const QString bsp = sys.path() + QStringLiteral("/BSP/");
    const QStringList files = {"ADM.mmc", "PrtSet.mmc", "OpGen.mmc",  "OpMisc.mmc", "Apadm.sys",
                               "Pnt.sys", "DServr.sys", "AAUser.mmc", "PP.mmc"};
    for (const QString &name : files)
        QVERIFY2(QFile::exists(bsp + name), qPrintable(name));
    QFile prt(bsp + QStringLiteral("PrtSet.mmc"));
    QVERIFY(prt.open(QIODevice::ReadOnly));
    QCOMPARE(prt.readAll(), QByteArray("L\r\nL1\r\n0\r\n1\r\n0\r\n7\r\n0\r\n"));
    QFile apadm(bsp + QStringLiteral("Apadm.sys"));
    QVERIFY(apadm.open(QIODevice::ReadOnly));
    // Splitting on '\n' leaves each '\r' in place, which is why the first line is compared with a
    // trailing '\r'.
    const QList<QByteArray> lines = apadm.readAll().split('\n');
    QCOMPARE(lines.at(0), QByteArray("Admin\r"));
    QVERIFY(lines.at(1).startsWith("$argon2id$"));

    const QString dbFile = home.path() + QStringLiteral("/Data/ZID.db");
    {
        // This block closes the connection before the second start touches the same database file.
        core::db::Connection cnn;
        cnn.open(dbFile);
        QCOMPARE(cnn.userVersion(), core::db::latestSchemaVersion());
        const QStringList tables = {"usr",      "UsrRight", "Info",        "Customer",     "CustomerPic",
                                    "Guarantor", "GuarantorPic", "Product", "Company",      "Supplier",
                                    "Dealer",   "Godown",   "PurchM",      "Purchase",     "SaleM",
                                    "SaleDetail", "Invoice", "Lease",      "Installment",  "SuppAcc",
                                    "DealerAcc", "CustAcc", "Bank",        "BankStat",     "Cash",
                                    "Expense",  "ExpHead"};
        for (const QString &table : tables) {
            // Matches each name without regard to case and requires exactly one table of that
            // name.
            QVERIFY2(cnn.scalar(QStringLiteral("select count(*) from sqlite_schema where type='table' and name=? "
                                               "collate nocase"),
                                {table})
                             .toInt()
                         == 1,
                     qPrintable(table));
        }
    }

    // The second start must run to its end: it writes the last file again.
    const auto before = fingerprint(home.path(), sys.path());
    // Removing the last file means the next wait only ends once this run has written it again. Its
    // hash must then equal the one in `before`.
    QVERIFY(QFile::remove(sys.path() + QStringLiteral("/BSP/PP.mmc")));
    startAndStop(home.path(), sys.path());
    const auto after = fingerprint(home.path(), sys.path());
    // The same set of paths proves the second start added or removed no file.
    QCOMPARE(after.keys(), before.keys());
    for (const QString &path : before.keys())
        QVERIFY2(after.value(path) == before.value(path), qPrintable(path + QStringLiteral(" changed")));
}

QTEST_GUILESS_MAIN(TestFirstStart)
#include "test_first_start.moc"
