// An upgrade of the database at start-up tells how it goes, step by step,
// and a slow one shows its window while the desktop's events still run.

#include "Screens.h"
#include "TestSupport.h"

#include "core/Passwords.h"
#include "core/Startup.h"
#include "core/db/Migrations.h"
#include "core/ui/UpgradeWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace core;

namespace {

// A database file whose schema stands at `version`.
void makeDatabaseAt(const QString &path, int version)
{
    db::Connection cnn;
    cnn.open(path);
    db::Transaction unit(cnn);
    for (const db::Migration &step : db::migrations()) {
        if (step.version <= version) {
            step.apply(cnn);
            cnn.setUserVersion(step.version);
        }
    }
    unit.commit();
}

QWidget *shownUpgradeWindow()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("frmUpgrade") && top->isVisible())
            return top;
    }
    return nullptr;
}

} // namespace

class TestUpgradeProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { passwords::useFastHashing(true); }
    void cleanup() { db::setBeforeStepForTesting({}); }

    // Each pending step is told before it runs, in order, and the end once.
    void stepsAreToldInOrder_data()
    {
        QTest::addColumn<int>("before");
        QTest::newRow("new database") << 0;
        QTest::newRow("from step 20") << 20;
        QTest::newRow("one step short") << db::latestSchemaVersion() - 1;
    }
    void stepsAreToldInOrder()
    {
        QFETCH(int, before);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ZID.db"));
        makeDatabaseAt(path, before);
        QList<int> pending;
        QStringList descriptions;
        for (const db::Migration &step : db::migrations()) {
            if (step.version > before) {
                pending << step.version;
                descriptions << QString::fromUtf8(step.description);
            }
        }

        QList<int> versions, done;
        QStringList told;
        QSet<int> totals;
        db::Connection cnn;
        db::openDatabase(cnn, path, {}, [&](const db::UpgradeProgress &p) {
            versions << p.version;
            done << p.done;
            told << p.description;
            totals << p.total;
        });
        QCOMPARE(cnn.userVersion(), db::latestSchemaVersion());
        QCOMPARE(totals, QSet<int>{int(pending.size())});
        // Before each step, then the end: the last step's name with all done.
        QCOMPARE(versions.mid(0, pending.size()), pending);
        QCOMPARE(told.mid(0, pending.size()), descriptions);
        QList<int> counted;
        for (int i = 0; i <= pending.size(); ++i)
            counted << i;
        QCOMPARE(done, counted);
        QCOMPARE(versions.last(), db::latestSchemaVersion());

        // Up to date: nothing to tell.
        cnn.close();
        int calls = 0;
        db::openDatabase(cnn, path, {}, [&](const db::UpgradeProgress &) { ++calls; });
        QCOMPARE(calls, 0);
    }

    // A step that runs long: the window shows within it, saying what is
    // upgraded and which step runs, and the desktop's events run meanwhile.
    // A quick start (nothing to upgrade) shows nothing.
    void slowUpgradeShowsItsWindow()
    {
        testing_support::TempEnvironment env;
        loadFrameState(session());
        bool eventRan = false;
        QString seenLabel, seenStep;
        db::setBeforeStepForTesting([&](db::Connection &cnn, int version) {
            if (version != 2)
                return;
            QTimer::singleShot(0, [&] { eventRan = true; });
            QElapsedTimer clock;
            clock.start();
            db::Statement rows = cnn.prepare(
                QStringLiteral("with recursive c(x) as (select 1 union all select x+1 from c) select x from c"));
            while (clock.elapsed() < ui::kUpgradeShowsAfterMs + 400 && rows.step()) {
            }
            if (QWidget *window = shownUpgradeWindow()) {
                seenLabel = window->findChild<QLabel *>(QStringLiteral("Label1"))->text();
                seenStep = window->findChild<QLabel *>(QStringLiteral("LabelStep"))->text();
                testing_support::keepScreen(window, "frmUpgrade", {420, 120});
            }
        });
        {
            ui::UpgradeWindow upgrade;
            QStringList problems;
            openDatabaseAndLoginState(session(), problems, {}, upgrade.reporter());
            QVERIFY(session().Cnn.isOpen());
            QVERIFY(upgrade.window());
            auto *bar = upgrade.window()->findChild<QProgressBar *>(QStringLiteral("PG"));
            QCOMPARE(bar->value(), bar->maximum());
        }
        QVERIFY(eventRan);
        QVERIFY2(seenLabel.contains(QLatin1String("The database is being upgraded")), qPrintable(seenLabel));
        QVERIFY2(seenStep.startsWith(QStringLiteral("Step 2 of %1: ").arg(db::migrations().size())),
                 qPrintable(seenStep));
        QVERIFY(!shownUpgradeWindow());

        db::setBeforeStepForTesting({});
        session().Cnn.close();
        ui::UpgradeWindow again;
        QStringList problems;
        openDatabaseAndLoginState(session(), problems, {}, again.reporter());
        QVERIFY(!again.window());
    }
};

QTEST_MAIN(TestUpgradeProgress)
#include "test_upgrade_progress.moc"
