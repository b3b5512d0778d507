// Databases that are not what they seem at start: an empty file is replaced
// only with the user's yes, a file that may only be read is reported, and a
// file another program holds locked is reported by name once the wait is over.

#include "TestSupport.h"
#include "Watchdog.h"

#include "core/ui/MessageService.h"
#include "core/Startup.h"
#include "core/ui/ShellWindows.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/frmMD.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <optional>

#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace core;

namespace {

QString startError(Session &s, QStringList &problems, const ConfirmNewDatabase &confirm = {})
{
    try {
        openDatabaseAndLoginState(s, problems, confirm);
    } catch (const db::DbError &e) {
        return e.message();
    }
    return QString();
}

void makeEmptyDatabaseFile(const testing_support::TempEnvironment &env)
{
    QVERIFY(QDir().mkpath(env.home() + QStringLiteral("/Data")));
    QFile file(env.home() + QStringLiteral("/Data/ZID.db"));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Hands `path` and everything under it to `uid`:`gid`.
bool handOver(const QString &path, uid_t uid, gid_t gid)
{
    if (::chown(QFile::encodeName(path).constData(), uid, gid) != 0)
        return false;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        if (::lchown(QFile::encodeName(it.next()).constData(), uid, gid) != 0)
            return false;
    return true;
}

// The start of the program on `file`, made read-only, run by an ordinary
// user (nobody) in a child process of this superuser's one: its error and
// problems. Returns why it could not run, when the system would not let the
// child become that user.
std::optional<QString> startAsAnOrdinaryUser(const testing_support::TempEnvironment &env, const QString &file,
                                             QString &error, QStringList &problems)
{
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNoGroup = 65534;
    const QChar kEnd(0x1e), kNext(0x1f);
    if (!handOver(env.home(), kNobody, kNoGroup) || !handOver(env.sysdir(), kNobody, kNoGroup))
        return QStringLiteral("the test folders cannot be handed to an ordinary user");
    int channel[2];
    if (::pipe(channel) != 0) {
        QTest::qFail("no pipe to the child", __FILE__, __LINE__);
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        QByteArray answer;
        int status = 0;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0 || ::geteuid() == 0) {
            status = 3;
        } else if (!QFile::setPermissions(file, QFileDevice::ReadOwner)) {
            answer = "the file's permissions cannot be set";
        } else {
            QStringList found;
            const QString text = startError(session(), found);
            answer = (text + kEnd + found.join(kNext)).toUtf8();
        }
        for (qsizetype at = 0; at < answer.size();) {
            const ssize_t written = ::write(channel[1], answer.constData() + at, size_t(answer.size() - at));
            if (written <= 0)
                break;
            at += written;
        }
        ::_exit(status);
    }
    ::close(channel[1]);
    if (child < 0) {
        ::close(channel[0]);
        QTest::qFail("no child process", __FILE__, __LINE__);
        return std::nullopt;
    }
    const testing_support::Watchdog guard(std::chrono::seconds(60), "the child's start");
    QByteArray answer;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        answer.append(buffer, got);
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        return QStringLiteral("this process may not become an ordinary user");
    const QString text = QString::fromUtf8(answer);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !text.contains(kEnd)) {
        QTest::qFail(qPrintable(QStringLiteral("the child's start ended without an answer: %1").arg(text)), __FILE__,
                     __LINE__);
        return std::nullopt;
    }
    error = text.section(kEnd, 0, 0);
    const QString found = text.section(kEnd, 1);
    problems = found.isEmpty() ? QStringList() : found.split(kNext);
    return std::nullopt;
}

} // namespace

class TestDamagedDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::registerShellWindows(); }

    void emptyFileWaitsForTheUsersAnswer_data()
    {
        QTest::addColumn<int>("answer"); // -1: nobody to ask
        QTest::addColumn<bool>("created");
        QTest::newRow("nobody to ask") << -1 << false;
        QTest::newRow("answered No") << int(vbNo) << false;
        QTest::newRow("answered Yes") << int(vbYes) << true;
    }
    void emptyFileWaitsForTheUsersAnswer()
    {
        QFETCH(int, answer);
        QFETCH(bool, created);
        testing_support::TempEnvironment env;
        makeEmptyDatabaseFile(env);
        const QString file = QDir::toNativeSeparators(env.home() + QStringLiteral("/Data/ZID.db"));
        loadFrameState(session());
        QStringList asked;
        const ConfirmNewDatabase confirm = [&](const QString &question) {
            asked << question;
            return answer == vbYes;
        };
        QStringList problems;
        const QString error = startError(session(), problems, answer < 0 ? ConfirmNewDatabase() : confirm);
        QCOMPARE(asked.size(), answer < 0 ? 0 : 1);
        if (!asked.isEmpty())
            QVERIFY2(asked.first().contains(file + QStringLiteral(" is empty")), qPrintable(asked.first()));
        QCOMPARE(error.isEmpty(), created);
        QCOMPARE(session().Cnn.isOpen(), created);
        if (created) {
            QCOMPARE(session().Cnn.scalar(QStringLiteral("select Name from usr")).toString(), QStringLiteral("Admin"));
        } else {
            QVERIFY2(error.contains(file), qPrintable(error));
            QCOMPARE(QFileInfo(file).size(), 0);
        }
    }

    // The question comes from the login window through the message service,
    // Exclamation with No as the default; No leaves the program without a
    // database and the file as it was.
    void loginWindowAsksAboutAnEmptyFile()
    {
        testing_support::TempEnvironment env;
        makeEmptyDatabaseFile(env);
        ScopedMessageRecorder messages;
        messages.answers = {vbNo};
        ui::frmMD frame;
        QVERIFY(!frame.start());
        QCOMPARE(messages.messages.size(), size_t(2));
        QCOMPARE(messages.messages.at(0).style, int(vbYesNo | vbExclamation | vbDefaultButton2));
        QCOMPARE(messages.messages.at(1).style, int(vbCritical));
        QVERIFY(messages.messages.at(1).text.contains(QStringLiteral("is empty and was left as it is")));
        QCOMPARE(QFileInfo(env.home() + QStringLiteral("/Data/ZID.db")).size(), 0);
        ui::WindowRegistry::instance().unloadAllExcept({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Another program holds the file for itself: the start waits its while,
    // then names the file and what it waited for, the connection closed; once
    // the other has let go, the next start opens it.
    void lockedFileIsReportedByName()
    {
        testing_support::TempEnvironment env;
        env.startUp();
        session().Cnn.close();
        const QString file = env.home() + QStringLiteral("/Data/ZID.db");
        db::Connection other;
        other.open(file);
        other.scalar(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        {
            db::Transaction holding(other);
            other.execute(QStringLiteral("insert into Godown (GDID) values (1)"));
            holding.commit();
        }
        constexpr int kWaitMs = 200;
        session().Cnn.setBusyWait(kWaitMs);
        QStringList problems;
        QCOMPARE(startError(session(), problems),
                 QStringLiteral("The database %1 cannot be opened: %2")
                     .arg(QDir::toNativeSeparators(file), db::Connection::busyMessage(kWaitMs)));
        QVERIFY(!session().Cnn.isOpen());
        other.close();
        QCOMPARE(startError(session(), problems), QString());
        QCOMPARE(session().Cnn.scalar(QStringLiteral("select count(*) from Godown")).toInt(), 1);
        session().Cnn.setBusyWait(db::Connection::kBusyWaitMs);
    }

    // Kept out at start by another copy, the login window says so and offers
    // to try again: Retry opens the file once the other has let go, Cancel
    // leaves the program without a database.
    void loginWindowOffersRetryWhenKeptOut_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::newRow("retry after the other let go") << true;
        QTest::newRow("cancel") << false;
    }
    void loginWindowOffersRetryWhenKeptOut()
    {
        QFETCH(bool, retry);
        testing_support::TempEnvironment env;
        env.startUp();
        session().Cnn.close();
        const QString file = env.home() + QStringLiteral("/Data/ZID.db");
        auto other = std::make_unique<db::Connection>();
        other->open(file);
        other->scalar(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        {
            db::Transaction holding(*other);
            other->execute(QStringLiteral("insert into Godown (GDID) values (1)"));
            holding.commit();
        }
        constexpr int kWaitMs = 200;
        session().Cnn.setBusyWait(kWaitMs);
        ScopedMessageRecorder messages;
        // The first box is answered Retry while the other still holds the
        // file; it lets go before the second is answered.
        messages.answers = {vbRetry, retry ? vbRetry : vbCancel};
        messages.onShow = [&](const MessageRequest &) {
            if (messages.messages.size() == 2)
                other.reset();
        };
        ui::frmMD frame;
        QCOMPARE(frame.start(), retry);
        QCOMPARE(messages.messages.size(), size_t(2));
        for (const MessageRequest &asked : messages.messages) {
            QCOMPARE(asked.text, QStringLiteral("The database %1 cannot be opened: %2")
                                     .arg(QDir::toNativeSeparators(file), db::Connection::busyMessage(kWaitMs)));
            QCOMPARE(asked.style, int(vbRetryCancel | vbCritical));
            QCOMPARE(asked.title, QStringLiteral("Login"));
        }
        QCOMPARE(session().Cnn.isOpen(), retry);
        session().Cnn.setBusyWait(db::Connection::kBusyWaitMs);
        ui::WindowRegistry::instance().unloadAllExcept({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A database file the program may only read is reported at start, the
    // file opened all the same. The superuser writes any file whatever its
    // permissions, so under the superuser (as the tests run in CI) the start
    // runs in a child process that has become an ordinary user, its folders
    // handed to that user first.
    void readOnlyFileIsReportedAtStart()
    {
        testing_support::TempEnvironment env;
        env.startUp();
        session().Cnn.close();
        const QString file = env.home() + QStringLiteral("/Data/ZID.db");
        QString error;
        QStringList problems;
        if (::geteuid() != 0) {
            QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner));
            error = startError(session(), problems);
        } else {
            const std::optional<QString> refused = startAsAnOrdinaryUser(env, file, error, problems);
            if (QTest::currentTestFailed())
                return;
            if (refused)
                QSKIP(qPrintable(*refused));
        }
        QCOMPARE(error, QString());
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().contains(QDir::toNativeSeparators(file) + QStringLiteral(" can only be read")),
                 qPrintable(problems.first()));
    }

    // A pipe in place of the database (or of its journal) would hold the
    // start on the engine's first read. It is reported like a damaged file,
    // named, and left in place.
    void pipeInPlaceOfTheDatabase_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("database") << "ZID.db";
        QTest::newRow("journal of an existing database") << "ZID.db-journal";
    }
    void pipeInPlaceOfTheDatabase()
    {
        QFETCH(QString, file);
        testing_support::TempEnvironment env;
        if (file != QLatin1String("ZID.db")) {
            env.startUp();
            session().Cnn.close();
        }
        QVERIFY(QDir().mkpath(env.home() + QStringLiteral("/Data")));
        const QString pipe = env.home() + QStringLiteral("/Data/") + file;
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        const testing_support::Watchdog guard(std::chrono::seconds(20), "the start reads a pipe");
        QStringList problems;
        const QString error = startError(session(), problems);
        const QString database = QDir::toNativeSeparators(env.home() + QStringLiteral("/Data/ZID.db"));
        QCOMPARE(error, QStringLiteral("The database %1 cannot be opened: it is not a regular file").arg(database));
        QVERIFY(!session().Cnn.isOpen());
        struct stat info {};
        QVERIFY(::lstat(QFile::encodeName(pipe).constData(), &info) == 0 && S_ISFIFO(info.st_mode));
    }

    // Every problem of one start in one message.
    void severalProblemsInOneMessage()
    {
        testing_support::TempEnvironment env;
        QVERIFY(QDir().mkpath(env.sysdir() + QStringLiteral("/BSP")));
        for (const char *name : {"Apadm.sys", "AAUser.mmc"}) {
            QFile file(env.sysdir() + QStringLiteral("/BSP/") + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(1024 * 1024));
        }
        ScopedMessageRecorder messages;
        ui::frmMD frame;
        QVERIFY(frame.start());
        QCOMPARE(messages.messages.size(), size_t(1));
        const QString text = messages.messages.front().text;
        QVERIFY2(text.contains(QStringLiteral("Apadm.sys")) && text.contains(QStringLiteral("AAUser.mmc")),
                 qPrintable(text));
        ui::WindowRegistry::instance().unloadAllExcept({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestDamagedDatabase)
#include "test_damaged_database.moc"
