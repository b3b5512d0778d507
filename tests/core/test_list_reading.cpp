// A long list read in blocks while the program idles, against another copy of
// the program on the same file: no block keeps the file between two blocks,
// a block reads on from its key, and a write between two blocks ends the
// list with a note rather than a list of two states.

#include "OtherCopy.h"
#include "TestSupport.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/MessageService.h"

#include <QtTest>

using core::FlexGrid;
using testing_support::OtherCopy;
using testing_support::TempDatabase;

namespace {

constexpr int kRows = 5000;

// kRows rows of T: k = 2, 4, ... (unique), a = a few repeated values and
// Nulls, b unique; enough for the first read and several blocks after it.
void addRows(core::db::Connection &cnn)
{
    cnn.execute(QStringLiteral("create table T (k integer primary key, a integer, b integer, v text)"));
    cnn.execute(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                               "insert into T select 2 * i, case when i % 7 = 0 then null else i % 3 end, "
                               "(i * 7919) % 100003, 'row ' || i from n")
                    .arg(kRows));
}

// Every row the grid shows, column by column, as rowsText gives a statement's.
QString gridText(FlexGrid &grid)
{
    QStringList rows;
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < grid.cols(); ++c)
            cells << grid.textMatrix(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('/'));
}

} // namespace

class TestListReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blocksReadOnFromTheKey_data();
    void blocksReadOnFromTheKey();
    void anotherCopySavesBetweenBlocks_data();
    void anotherCopySavesBetweenBlocks();
    void limitIsSaidOnTheGrid();
};

void TestListReading::blocksReadOnFromTheKey_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("key");
    QTest::addColumn<int>("shown");       // of the statement's columns, 0: all
    QTest::addColumn<QString>("expected"); // what the grid shows, by the engine
    // A key of one column; of two whose first repeats and holds Nulls; a key
    // column the grid does not show; none (the rows read so far passed over).
    QTest::newRow("unique column") << QStringLiteral("select k, v from T order by k") << QStringList{"k"} << 0
                                   << QStringLiteral("select k, v from T order by k");
    QTest::newRow("repeated and null first column")
        << QStringLiteral("select a, b, v from T order by a, b") << QStringList{"a", "b"} << 0
        << QStringLiteral("select coalesce(a, 0), b, v from T order by a, b");
    QTest::newRow("key not shown") << QStringLiteral("select v, a, k from T order by a, k") << QStringList{"a", "k"}
                                   << 2 << QStringLiteral("select v, coalesce(a, 0) from T order by a, k");
    QTest::newRow("no key") << QStringLiteral("select k, v from T order by v") << QStringList{} << 0
                            << QStringLiteral("select k, v from T order by v");
}

// Read in blocks, each a statement of its own, the list holds exactly the
// statement's rows in its order: none twice, none left out.
void TestListReading::blocksReadOnFromTheKey()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, key);
    QFETCH(int, shown);
    QFETCH(QString, expected);
    TempDatabase db;
    addRows(db.cnn());
    FlexGrid grid;
    core::FillGrid(db.cnn(), sql, grid, {}, {.key = key, .shownColumns = shown});
    QVERIFY(grid.gridModel()->fetching());
    QTRY_VERIFY(!grid.gridModel()->fetching());
    QCOMPARE(grid.rows(), 1 + kRows);
    QCOMPARE(gridText(grid), testing_support::rowsText(db.cnn(), expected));
    QCOMPARE(grid.note(), QString());
}

void TestListReading::anotherCopySavesBetweenBlocks_data()
{
    QTest::addColumn<bool>("keyed");
    QTest::addColumn<bool>("otherCopy");
    QTest::newRow("keyed, another copy writes") << true << true;
    QTest::newRow("keyed, this copy writes") << true << false;
    QTest::newRow("no key, another copy writes") << false << true;
    QTest::newRow("no key, this copy writes") << false << false;
}

// Between two blocks no statement holds the file: another copy that does not
// wait for a lock at all saves at once. Its write (or one of this copy's own
// connection) ends the list where it is, said on the grid; what the list
// holds was all read before the write.
void TestListReading::anotherCopySavesBetweenBlocks()
{
    QFETCH(bool, keyed);
    QFETCH(bool, otherCopy);
    TempDatabase db;
    addRows(db.cnn());
    OtherCopy other(db.cnn());
    other.cnn.setBusyWait(0);
    FlexGrid grid;
    core::FillGrid(db.cnn(), QStringLiteral("select k, v from T order by k"), grid, {},
                   {.key = keyed ? QStringList{"k"} : QStringList{}});
    // The first screens are read; the rest will be, in blocks.
    QVERIFY(grid.gridModel()->fetching());
    const int read = grid.gridModel()->rowCount();
    QCOMPARE(read, 1000);
    const QString before = testing_support::rowsText(db.cnn(), QStringLiteral("select k, v from T order by k limit 1000"));

    // A row among those read and one among those still to read.
    core::db::Connection &writer = otherCopy ? other.cnn : db.cnn();
    writer.execute(QStringLiteral("insert into T (k, v) values (1, 'new first')"));
    writer.execute(QStringLiteral("delete from T where k = 9000"));

    QTRY_VERIFY(!grid.gridModel()->fetching());
    QCOMPARE(grid.rows(), 1 + read);
    QCOMPARE(gridText(grid), before);
    QCOMPARE(grid.note(), core::gridChangedMessage(read));

    // Shown again, the list is whole and says nothing.
    core::FillGrid(db.cnn(), QStringLiteral("select k, v from T order by k"), grid, {},
                   {.key = keyed ? QStringList{"k"} : QStringList{}});
    QTRY_VERIFY(!grid.gridModel()->fetching());
    QCOMPARE(grid.rows(), 1 + kRows);
    QCOMPARE(grid.textMatrix(1, 2), QStringLiteral("new first"));
    QCOMPARE(grid.note(), QString());
}

// A list over its limit of rows or memory says so on the grid as soon as the
// limit is met (here in a later block), and raises no box.
void TestListReading::limitIsSaidOnTheGrid()
{
    TempDatabase db;
    addRows(db.cnn());
    core::ScopedMessageRecorder messages;
    FlexGrid grid;
    core::FillGrid(db.cnn(), QStringLiteral("select k, v from T order by k"), grid, {},
                   {.rowLimit = 3000, .key = {"k"}});
    QCOMPARE(grid.note(), QString());
    QTRY_VERIFY(!grid.gridModel()->fetching());
    QCOMPARE(grid.rows(), 1 + 3000);
    QCOMPARE(grid.note(), core::gridLimitMessage(3000));
    auto *note = grid.findChild<QWidget *>(QStringLiteral("gridNote"));
    QVERIFY(note);
    QVERIFY(!note->isHidden());
    QCoreApplication::processEvents();
    QVERIFY(messages.messages.empty());
}

QTEST_MAIN(TestListReading)
#include "test_list_reading.moc"
