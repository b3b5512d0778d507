// Two copies of the program on one database file: a start and a login while
// the other copy reads take no write lock; a save that cannot have the file
// within the wait is refused whole, says what it waited for, and goes through
// once the other copy has finished. (A start kept out by a file another
// program holds: test_damaged_database.)

#include "TestSupport.h"
#include "ReadingCopy.h"

#include "core/BusinessInfo.h"
#include "core/Login.h"
#include "core/Passwords.h"
#include "core/Startup.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <optional>

using namespace core;

namespace {

using testing_support::ReadingCopy;

const int kShortWaitMs = 200;

} // namespace

class TestOtherCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { passwords::useFastHashing(true); }

    // No upgrade due and the business rows all there: the start, the login
    // and its seed only read, so the other copy's read holds nothing up.
    void startAndLoginWhileAnotherCopyReads()
    {
        testing_support::TempEnvironment env;
        env.startUp();
        info::seedBusinessInfo(env.cnn());
        const QString file = env.cnn().path();
        env.cnn().close();
        ReadingCopy other(file);
        env.cnn().setBusyWait(kShortWaitMs);
        QStringList problems;
        // Kept out by the reader, the start would have waited for it: the
        // test fails saying so, and within a bound, not at ctest's limit.
        QElapsedTimer clock;
        clock.start();
        try {
            openDatabaseAndLoginState(session(), problems);
        } catch (const db::DbError &e) {
            QFAIL(qPrintable(QStringLiteral("The start waited for the other copy's read: ") + e.message()));
        }
        QVERIFY2(clock.elapsed() < kShortWaitMs, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
        QVERIFY(env.cnn().isOpen());
        QCOMPARE(problems, QStringList());
        QVERIFY(CheckLogin(env.cnn(), QStringLiteral("Admin"), QStringLiteral("8264")).has_value());
        QCOMPARE(info::seedBusinessInfo(env.cnn()), QList<int>{});
        QVERIFY(!env.cnn().inTransaction());
    }

    // A save waits for the reader, gives up after the wait with what it waited
    // for, keeps nothing of the unit, and goes through when tried again once
    // the read has finished. The wait is reported while it lasts and its end
    // once.
    void saveWaitsThenIsRefusedWholeAndGoesThroughLater()
    {
        testing_support::TempDatabase db;
        info::seedBusinessInfo(db.cnn());
        const QString before = testing_support::rowsText(db.cnn(), QStringLiteral("select * from Info order by nbr"));
        ReadingCopy other(db.path());
        db.cnn().setBusyWait(kShortWaitMs);
        std::vector<db::Connection::BusyReport> reports;
        db.cnn().setBusyWatcher([&](const db::Connection::BusyReport &report) { reports.push_back(report); });
        const info::BusinessInfo typed{.owner = QStringLiteral("Ann"),
                                       .business = QStringLiteral("Hill Motors"),
                                       .address1 = QStringLiteral("12 Hill Road")};
        QString error;
        try {
            info::saveBusinessInfo(db.cnn(), typed);
        } catch (const db::DatabaseBusy &e) {
            error = e.message();
        }
        QCOMPARE(error,
                 QStringLiteral("Another copy of the program is reading or writing the database: waited 0.2 "
                                "seconds for it to finish. Nothing was written; try again when it has "
                                "finished."));
        QVERIFY(!db.cnn().inTransaction());
        QCOMPARE(testing_support::rowsText(db.cnn(), QStringLiteral("select * from Info order by nbr")), before);
        QVERIFY(reports.size() >= 2);
        QCOMPARE(reports.front().waitedMs, 0);
        QVERIFY(std::is_sorted(reports.begin(), reports.end(),
                               [](const auto &a, const auto &b) { return a.waitedMs < b.waitedMs; }));
        QVERIFY(!reports.front().over);
        QVERIFY(reports.back().over);
        QVERIFY(reports.back().waitedMs >= kShortWaitMs);
        QCOMPARE(std::count_if(reports.begin(), reports.end(), [](const auto &r) { return r.over; }), 1);

        other.finish();
        reports.clear();
        info::saveBusinessInfo(db.cnn(), typed);
        QVERIFY(reports.empty());
        QCOMPARE(info::loadBusinessInfo(db.cnn()).business, QStringLiteral("Hill Motors"));
        // The other copy reads what was saved.
        QCOMPARE(other.cnn.scalar(QStringLiteral("select Valu from Info where nbr=1")).toString(),
                 QStringLiteral("Hill Motors"));
    }

    // One statement waits the setting once, from the first time it meets a
    // lock, also when the engine runs it again: here an insert waits for a
    // copy writing, which meanwhile changes the schema and ends, while a
    // third copy starts a long read. The insert takes the file, finds the
    // schema changed, is prepared and run anew, and its commit waits for the
    // reader: the second wait only takes up what remains of the first.
    void oneStatementWaitsTheSettingOnce()
    {
        testing_support::TempDatabase db;
        const QString file = db.path();
        const int waitMs = 1000;
        db.cnn().setBusyWait(waitMs);
        db::Statement insert = db.cnn().prepare(QStringLiteral("insert into Godown (GDID) values (1)"));
        db::Connection writing;
        writing.open(file);
        writing.setBusyWait(0);
        std::optional<db::Transaction> unit;
        unit.emplace(writing);
        std::optional<ReadingCopy> reading;
        int overs = 0;
        db.cnn().setBusyWatcher([&](const db::Connection::BusyReport &report) {
            overs += report.over;
            if (report.waitedMs < waitMs / 2 || !unit)
                return;
            writing.execute(QStringLiteral("create table Extra (x INTEGER)"));
            unit->commit();
            unit.reset();
            reading.emplace(file);
        });
        QElapsedTimer clock;
        clock.start();
        QVERIFY_THROWS_EXCEPTION(db::DatabaseBusy, insert.execute({}));
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(reading.has_value(), "the writing copy never ended");
        QVERIFY2(elapsed >= waitMs && elapsed < waitMs + 300, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
        QCOMPARE(overs, 1);
        QCOMPARE(db.cnn().scalar(QStringLiteral("select count(*) from Godown")).toInt(), 0);
        db.cnn().setBusyWatcher({});
    }
};

QTEST_GUILESS_MAIN(TestOtherCopy)
#include "test_other_copy.moc"
