// Saving a row by its key and the reference guards of a delete, on a table of
// the test's own (no key of its own, so two rows may share a code), and the
// bound LIKE search with its special characters taken literally.

#include "TestSupport.h"

#include "core/LikeSearch.h"
#include "core/Records.h"

#include <QtTest>

using core::Field;
using core::KeyedRow;
using core::ReferenceGuard;
using core::SaveOutcome;

namespace {

// Renders every row of T as "K:V:B", joined by '|'. Rows are ordered by K and then V, so rows that
// share a code compare in a fixed order, and a null B shows as "-". For example, rows (5,'a',1)
// and (5,'b',2) give "5:a:1|5:b:2".
QString rowsOf(core::db::Connection &cnn)
{
    QStringList rows;
    const auto rs = cnn.query(QStringLiteral("select K, V, B from T order by K, V"));
    for (int r = 0; r < rs.recordCount(); ++r)
        rows << QStringLiteral("%1:%2:%3").arg(rs.value(r, 0).toString(), rs.value(r, 1).toString(),
                                               rs.value(r, 2).isNull() ? QStringLiteral("-") : rs.value(r, 2).toString());
    return rows.join(u'|');
}

// Builds the row that each case saves to T, keyed on K and writing V. B = 0.0 sits in insertOnly:
// the cases below expect it to land only when the row is inserted ("5:new:0"), while an update
// keeps the stored balance ("5:new:250.5").
KeyedRow row(int key, const QString &value)
{
    return {.table = QStringLiteral("T"),
            .key = {{QStringLiteral("K"), key}},
            .values = {{QStringLiteral("V"), value}},
            .insertOnly = {{QStringLiteral("B"), 0.0}}};
}

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveByKey_data()
    {
        // Each case gives the SQL run before the save (empty runs nothing), whether code 5 was
        // seen new, the expected SaveOutcome as an int, and the table afterwards as rowsOf renders
        // it.
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("newWhenSeen");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("after");
        QTest::newRow("free code inserts with its opening balance")
            << "" << false << int(SaveOutcome::Inserted) << "5:new:0";
        QTest::newRow("one row is changed, its balance kept")
            << "insert into T values (5, 'old', 250.5)" << false << int(SaveOutcome::Updated) << "5:new:250.5";
        QTest::newRow("other codes are left alone")
            << "insert into T values (6, 'other', 1)" << false << int(SaveOutcome::Inserted) << "5:new:0|6:other:1";
        // T has no key, so two rows can hold code 5. The save must then report Ambiguous and leave
        // both rows as they were.
        QTest::newRow("two rows with the code: nothing written")
            << "insert into T values (5, 'a', 1), (5, 'b', 2)" << false << int(SaveOutcome::Ambiguous) << "5:a:1|5:b:2";
        QTest::newRow("seen new and still free: inserted")
            << "" << true << int(SaveOutcome::Inserted) << "5:new:0";
        // Code 5 was seen new, but a row now holds it. The save reports AddedMeanwhile and neither
        // overwrites that row nor adds a second one.
        QTest::newRow("seen new, added by another copy meanwhile: kept whole")
            << "insert into T values (5, 'theirs', 1234)" << true << int(SaveOutcome::AddedMeanwhile)
            << "5:theirs:1234";
    }
    void saveByKey()
    {
        QFETCH(QString, before);
        QFETCH(bool, newWhenSeen);
        QFETCH(int, outcome);
        QFETCH(QString, after);
        testing_support::TempDatabase db;
        // A fresh table with no key of its own, so the duplicate case can be set up.
        db.cnn().execute(QStringLiteral("create table T (K INTEGER, V TEXT, B REAL)"));
        if (!before.isEmpty())
            db.cnn().execute(before);
        KeyedRow saved = row(5, QStringLiteral("new"));
        saved.newWhenSeen = newWhenSeen;
        // The outcome column is an int, so the enum is cast to compare.
        QCOMPARE(int(core::saveByKey(db.cnn(), saved)), outcome);
        QCOMPARE(rowsOf(db.cnn()), after);
    }

    // Inside a caller's unit: an ambiguous key writes nothing but does not
    // doom the unit; a failing insert rolls the whole unit back.
    void saveByKeyJoinsTheCallersUnit()
    {
        testing_support::TempDatabase db;
        auto &cnn = db.cnn();
        cnn.execute(QStringLiteral("create table T (K INTEGER, V TEXT, B REAL)"));
        cnn.execute(QStringLiteral("insert into T values (5, 'a', 1), (5, 'b', 2)"));
        {
            // Within one unit, the ambiguous save writes nothing and the insert of 7 still goes
            // through. After the commit, the table holds 7 and both rows with code 5.
            core::db::Transaction unit(cnn);
            QCOMPARE(core::saveByKey(cnn, row(5, QStringLiteral("x"))), SaveOutcome::Ambiguous);
            QCOMPARE(core::saveByKey(cnn, row(7, QStringLiteral("seven"))), SaveOutcome::Inserted);
            unit.commit();
        }
        QCOMPARE(rowsOf(cnn), QStringLiteral("5:a:1|5:b:2|7:seven:0"));

        // The trigger aborts only inserts of key 9. The save of 8 succeeds first, and then the
        // save of 9 throws inside the same unit.
        cnn.execute(QStringLiteral("create trigger refuse before insert on T when new.K = 9 "
                                   "begin select raise(abort, 'no nines'); end"));
        try {
            // The throw skips commit, so the unit ends uncommitted while it unwinds. The check
            // after the catch shows that row 8 went with it.
            core::db::Transaction unit(cnn);
            core::saveByKey(cnn, row(8, QStringLiteral("eight")));
            core::saveByKey(cnn, row(9, QStringLiteral("nine")));
            unit.commit();
            QFAIL("the trigger did not raise");
        } catch (const core::db::DbError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("no nines")), qPrintable(e.message()));
        }
        // Row 8 is absent, which shows the whole unit was rolled back and not only the failing
        // insert.
        QCOMPARE(rowsOf(cnn), QStringLiteral("5:a:1|5:b:2|7:seven:0"));
    }

    // Only the number last seen new is; a number typed since, or one loaded, is not.
    void keySeen()
    {
        // A fresh KeySeen reports no number as seen new.
        core::KeySeen seen;
        QVERIFY(!seen.newWhenSeen(5));
        // proposed marks 5 as seen new, and 6 stays not new.
        seen.proposed(5);
        QVERIFY(seen.newWhenSeen(5));
        QVERIFY(!seen.newWhenSeen(6));
        // With true as the second argument, 6 is not new; the call with false then makes it new.
        seen.seen(6, true);
        QVERIFY(!seen.newWhenSeen(6));
        seen.seen(6, false);
        QVERIFY(seen.newWhenSeen(6));
        // forget clears whatever number was marked.
        seen.forget();
        QVERIFY(!seen.newWhenSeen(6));

        // A number typed and left: new when no record held it then; one seen
        // new stays new though a record holds it now (another copy's).
        seen.typed(7, false);
        QVERIFY(seen.newWhenSeen(7));
        // Once 7 is new, typing it again with true keeps it new.
        seen.typed(7, true);
        QVERIFY(seen.newWhenSeen(7));
        // typed(8, true) leaves 8 not new; typed(8, false) then makes it new.
        seen.typed(8, true);
        QVERIFY(!seen.newWhenSeen(8));
        seen.typed(8, false);
        QVERIFY(seen.newWhenSeen(8));
    }

    void namesMustBePlain()
    {
        testing_support::TempDatabase db;
        KeyedRow bad = row(1, QStringLiteral("x"));
        // The column name carries SQL. saveByKey must refuse it with std::invalid_argument.
        bad.values = {{QStringLiteral("V=1; drop table usr; --"), 1}};
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, core::saveByKey(db.cnn(), bad));
    }

    // The first guard that finds a row refuses, in the order given.
    void firstReference_data()
    {
        // rows holds inserts separated by ';'. refusedBy is the table whose guard should refuse,
        // or empty when none should.
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("refusedBy");
        QTest::newRow("nothing refers") << "" << "";
        QTest::newRow("only the second table refers") << "insert into R2 values (4)" << "R2";
        QTest::newRow("both refer: the first wins") << "insert into R2 values (4); insert into R1 values (4)" << "R1";
        // The reference holds 40, not 4, so no guard for key 4 finds a row.
        QTest::newRow("another code refers") << "insert into R1 values (40)" << "";
    }
    void firstReference()
    {
        QFETCH(QString, rows);
        QFETCH(QString, refusedBy);
        testing_support::TempDatabase db;
        db.cnn().execute(QStringLiteral("create table R1 (CID INTEGER)"));
        db.cnn().execute(QStringLiteral("create table R2 (CID INTEGER)"));
        // SkipEmptyParts makes an empty string run nothing, and trimmed() drops the space that
        // follows each ';'.
        for (const QString &statement : rows.split(u';', Qt::SkipEmptyParts))
            db.cnn().execute(statement.trimmed());
        // Guard order decides which refusal is returned: R1 is checked before R2.
        const std::vector<ReferenceGuard> guards{
            {.table = QStringLiteral("R1"), .column = QStringLiteral("CID"), .message = QStringLiteral("in R1")},
            {.table = QStringLiteral("R2"), .column = QStringLiteral("CID"), .message = QStringLiteral("in R2")},
        };
        // Looks for rows that refer to key 4. The result tests false when no guard refuses, and
        // otherwise carries the refusing guard's table and message with the title "Delete".
        const auto refused = core::firstReference(db.cnn(), guards, 4);
        QCOMPARE(refused ? refused->table : QString(), refusedBy);
        if (refused) {
            QCOMPARE(refused->message, QStringLiteral("in ") + refusedBy);
            QCOMPARE(refused->title, QStringLiteral("Delete"));
        }
    }

    // The typed text is found literally, whatever LIKE would make of it.
    void likeContains_data()
    {
        // typed is the search text. fromStart picks startsWithPattern over containsPattern. found
        // lists the matching names in the query's order.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("fromStart");
        QTest::addColumn<QString>("found");
        QTest::newRow("plain text, any case") << "NORTH" << false << "North Store|Northern";
        QTest::newRow("percent is a percent") << "50%" << false << "50% off";
        QTest::newRow("underscore is an underscore") << "a_b" << false << "a_b";
        QTest::newRow("backslash is a backslash") << "c\\d" << false << "c\\d";
        QTest::newRow("quote is a quote") << "O'Neil" << false << "O'Neil";
        // An empty pattern matches every row.
        QTest::newRow("empty finds everything") << "" << false << "50% off|a_b|axb|c\\d|North Store|Northern|O'Neil";
        QTest::newRow("begins with") << "nor" << true << "North Store|Northern";
        // "store" occurs inside "North Store", but at the start of no name.
        QTest::newRow("begins with, not inside") << "store" << true << "";
        QTest::newRow("begins with a literal percent") << "50%" << true << "50% off";
        QTest::newRow("begins with a literal underscore") << "a_" << true << "a_b";
    }
    void likeContains()
    {
        QFETCH(QString, typed);
        QFETCH(bool, fromStart);
        QFETCH(QString, found);
        testing_support::TempDatabase db;
        // The NOCASE collation gives the case-blind order that the expected lists use, for example
        // "axb" before "c\d" before "North Store".
        db.cnn().execute(QStringLiteral("create table N (Name TEXT COLLATE NOCASE)"));
        // The names are bound as parameters, so the quote and backslash are stored as written.
        // "axb" is there to show that an underscore matches only itself.
        for (const char *name : {"North Store", "Northern", "50% off", "a_b", "axb", "c\\d", "O'Neil"})
            db.cnn().execute(QStringLiteral("insert into N values (?)"), {QString::fromLatin1(name)});
        // likeContains gives the condition text for the Name column, and the pattern is bound as
        // its one parameter.
        const auto rs = db.cnn().query(
            QStringLiteral("select Name from N where ") + core::likeContains(QStringLiteral("Name")) + QStringLiteral(" order by Name"),
            {fromStart ? core::startsWithPattern(typed) : core::containsPattern(typed)});
        QStringList names;
        for (int r = 0; r < rs.recordCount(); ++r)
            names << rs.value(r, 0).toString();
        QCOMPARE(names.join(u'|'), found);
    }
};

// Runs the tests without a widget application.
QTEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"
