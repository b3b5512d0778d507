// Grid filling, list filling and column totals over a real database.

#include "TestSupport.h"
#include "core/Conventions.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/kit/Grids.h"

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

using core::FlexGrid;
using testing_support::TempDatabase;

class TestGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fillGridLayout();
    void fillGridCellTexts_data();
    void fillGridCellTexts();
    void fillGridReadsEachColumnBehindAnyOther();
    void fillGridReadsOnAsNeeded();
    void fillGridRowsAcrossBlocks();
    void fillGridCutsLongValues_data();
    void fillGridCutsLongValues();
    void fillGridWeighsLongValuesWhole();
    void filledGridEditedRowByRow();
    void fillGridEmptyResultKeepsHeaderOnly();
    void fillGridFailingStatement();
    void fillGridReplacesEarlierContents();
    void gridEditingLikeALineGrid();
    void widthsInTwips();
    void datesShownInTheDisplayForm_data();
    void datesShownInTheDisplayForm();
    void columnsWideEnoughForTheirTexts();
    void columnsShareANarrowGrid();
    void columnFittingMeasuresWhatIsShown();
    void fillComboTwoColumns();
    void fillComboNoRows();
    void fillListBoxOneColumn();
    void sums_data();
    void sums();
    void sumOfOneNonNumericText();

private:
    static void insertGodowns(core::db::Connection &cnn)
    {
        cnn.execute(QStringLiteral("insert into Godown (GDID, GDName, Place, Remarks) values (3, 'North Store', "
                                   "'Main Road', null)"));
        cnn.execute(QStringLiteral("insert into Godown (GDID, GDName, Place, Remarks) values (10, 'Yard', "
                                   "null, 'back')"));
    }
};

void TestGrid::fillGridLayout()
{
    TempDatabase db;
    insertGodowns(db.cnn());
    FlexGrid grid;
    core::FillGrid(db.cnn(), QStringLiteral("select GDID, GDName as Store, Place from Godown order by GDID"), grid);

    QCOMPARE(grid.rows(), 3);
    QCOMPARE(grid.cols(), 4);
    QCOMPARE(grid.fixedRows(), 1);
    const QStringList header{grid.textMatrix(0, 0), grid.textMatrix(0, 1), grid.textMatrix(0, 2),
                             grid.textMatrix(0, 3)};
    QCOMPARE(header, (QStringList{"S.NO", "GDID", "Store", "Place"}));
    QCOMPARE(grid.textMatrix(1, 0), QStringLiteral("1"));
    QCOMPARE(grid.textMatrix(2, 0), QStringLiteral("2"));
    QCOMPARE(grid.textMatrix(2, 1), QStringLiteral("10"));
    QCOMPARE(grid.textMatrix(1, 2), QStringLiteral("North Store"));
    // Column 0 hidden, 1 narrow, the rest 1500 twips.
    QCOMPARE(grid.colWidth(0), 0);
    QVERIFY(grid.isColumnHidden(0));
    QCOMPARE(grid.colWidth(1), 600);
    QCOMPARE(grid.colWidth(2), 1500);
    QCOMPARE(grid.colWidth(3), 1500);
    // The header row is the view's header; the body holds the records.
    QCOMPARE(grid.model()->rowCount(), 2);
    QCOMPARE(grid.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Store"));
}

void TestGrid::fillGridCellTexts_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("shown");
    QTest::newRow("null number shows 0") << "select cast(null as real)" << "0";
    QTest::newRow("null text shows 0") << "select cast(null as text)" << "0";
    QTest::newRow("empty text stays empty") << "select ''" << "";
    QTest::newRow("whole real without decimals") << "select 415.0" << "415";
    QTest::newRow("cents kept") << "select 1234567.89" << "1234567.89";
    QTest::newRow("no float noise") << "select 0.1 + 0.2" << "0.3";
    QTest::newRow("large amount without exponent") << "select 12345678912.5" << "12345678912.5";
    QTest::newRow("negative") << "select -274.5" << "-274.5";
    QTest::newRow("text as stored") << "select 'O''Neil'" << "O'Neil";
    QTest::newRow("date text as stored") << "select '2024-03-01'" << "2024-03-01";
    QTest::newRow("whole number beyond 32 bits") << "select 5000000000" << "5000000000";
    QTest::newRow("negative whole number") << "select -7" << "-7";
    QTest::newRow("letters beyond the alphabet") << "select 'Çelik Motors'" << "Çelik Motors";
    QTest::newRow("text of 300 letters") << "select replace(printf('%300s', ''), ' ', 'x')" << QString(300, u'x');
    QTest::newRow("whole real, lowest of 32 bits") << "select -2147483648.0" << "-2147483648";
    QTest::newRow("whole real beyond 32 bits") << "select 2147483648.0" << "2147483648";
    QTest::newRow("real just off whole") << "select 125000.0000001" << "125000.0000001";
}

// Every kind of value, each read behind every other kind.
void TestGrid::fillGridReadsEachColumnBehindAnyOther()
{
    TempDatabase db;
    FlexGrid grid;
    core::FillGrid(db.cnn(),
                   QStringLiteral("select 12, 5000000000, 2.5, null, replace(printf('%300s', ''), ' ', 'y'), "
                                  "x'00ff', 'last' union all select 13, -1, 0.0, 'n', '', null, 'end'"),
                   grid);
    QCOMPARE(grid.rows(), 3);
    QStringList first, second;
    for (int c = 0; c < grid.cols(); ++c) {
        first << grid.textMatrix(1, c);
        second << grid.textMatrix(2, c);
    }
    QCOMPARE(first, (QStringList{"1", "12", "5000000000", "2.5", "0", QString(300, u'y'),
                                 core::textOf(QVariant(QByteArray("\x00\xff", 2))), "last"}));
    QCOMPARE(second, (QStringList{"2", "13", "-1", "0", "n", "", "0", "end"}));
}

// Beyond the first screens the rows are read as they are needed: a save
// meanwhile still commits, and the list, asked for its rows, ends at those it
// read before the save and says so; read again, asking for the rows reads
// them all; a connection closed meanwhile ends them without harm.
void TestGrid::fillGridReadsOnAsNeeded()
{
    const QString sql = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2500) "
                                       "select i, 'U' || i from n");
    TempDatabase db;
    FlexGrid grid;
    core::FillGrid(db.cnn(), sql, grid);
    QVERIFY(grid.gridModel()->fetching());
    QVERIFY(grid.model()->rowCount() < 2500);
    {
        core::db::Transaction save(db.cnn());
        db.cnn().execute(QStringLiteral("insert into Godown (GDID) values (5)"));
        save.commit();
    }
    QCOMPARE(db.cnn().scalar(QStringLiteral("select count(*) from Godown")).toInt(), 1);
    QCOMPARE(grid.rows(), 1001);
    QVERIFY(!grid.gridModel()->fetching());
    QCOMPARE(grid.note(), core::gridChangedMessage(1000));

    core::FillGrid(db.cnn(), sql, grid);
    QVERIFY(grid.gridModel()->fetching());
    QCOMPARE(grid.textMatrix(2500, 2), QStringLiteral("U2500"));
    QCOMPARE(grid.rows(), 2501);
    QVERIFY(!grid.gridModel()->fetching());
    QCOMPARE(grid.note(), QString());

    core::FillGrid(db.cnn(), sql, grid);
    const QString file = db.cnn().path();
    db.cnn().close();
    QCOMPARE(grid.rows(), 1001);
    QCOMPARE(grid.textMatrix(1000, 2), QStringLiteral("U1000"));
    db.cnn().open(file);
}

// Rows of several kilobytes fill the grid's blocks of packed values, so
// rows begin at the top of new blocks, some moved there half written: every
// row still reads as the statement gave it.
void TestGrid::fillGridRowsAcrossBlocks()
{
    TempDatabase db;
    FlexGrid grid;
    core::FillGrid(db.cnn(),
                   QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 1500) "
                                  "select i, i * 1000.0, printf('%0900d', i), i + 0.5, printf('%0700d', i) from n"),
                   grid);
    QCOMPARE(grid.rows(), 1501);
    for (int r = 1; r <= 1500; ++r) {
        const QStringList expected{QString::number(r), QString::number(r), QString::number(r * 1000),
                                   QStringLiteral("%1").arg(r, 900, 10, QLatin1Char('0')),
                                   QString::number(r) + QStringLiteral(".5"),
                                   QStringLiteral("%1").arg(r, 700, 10, QLatin1Char('0'))};
        QStringList shown;
        for (int c = 0; c < grid.cols(); ++c)
            shown << grid.textMatrix(r, c);
        QCOMPARE(shown, expected);
    }

    // A row larger than a block gets a block of its own: twenty values of
    // 60,000 characters, each kept whole.
    QStringList values;
    for (int c = 0; c < 20; ++c)
        values << QStringLiteral("v");
    core::FillGrid(db.cnn(),
                   QStringLiteral("with r(i, v) as (values (1, 'before'), (2, printf('%060000d', 7)), (3, 'after')) "
                                  "select ")
                       + values.join(QStringLiteral(", ")) + QStringLiteral(", i from r order by i"),
                   grid);
    QCOMPARE(grid.rows(), 4);
    QCOMPARE(grid.cols(), 22);
    const QString long7 = QStringLiteral("%1").arg(7, 60000, 10, QLatin1Char('0'));
    for (int c = 1; c <= 20; ++c) {
        QCOMPARE(grid.textMatrix(1, c), QStringLiteral("before"));
        QCOMPARE(grid.textMatrix(2, c), long7);
        QCOMPARE(grid.textMatrix(3, c), QStringLiteral("after"));
    }
    QCOMPARE(grid.textMatrix(1, 21), QStringLiteral("1"));
    QCOMPARE(grid.textMatrix(2, 21), QStringLiteral("2"));
    QCOMPARE(grid.textMatrix(3, 21), QStringLiteral("3"));
}

// A value far beyond any stored record keeps only its beginning, and its cell
// says how long it is; a value up to the bound reads whole.
void TestGrid::fillGridCutsLongValues_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("shown");
    const QString zeros = QString(1000, u'0');
    QTest::newRow("text at the bound, whole") << "select printf('%065536d', 1)"
                                              << QStringLiteral("%1").arg(1, 65536, 10, QLatin1Char('0'));
    QTest::newRow("one character more") << "select printf('%065537d', 1)"
                                        << zeros + QStringLiteral("\u2026 (65,537 characters)");
    QTest::newRow("letters of two bytes, cut between letters")
        << "select replace(printf('%40000s', ''), ' ', 'é')"
        << QString(1000, u'é') + QStringLiteral("\u2026 (40,000 characters)");
    QTest::newRow("a 20 MB text") << "select hex(zeroblob(10000000))"
                                  << zeros + QStringLiteral("\u2026 (20,000,000 characters)");
    QTest::newRow("a blob, in bytes") << "select cast(printf('%0100000d', 1) as blob)"
                                      << zeros + QStringLiteral("\u2026 (100,000 bytes)");
}

void TestGrid::fillGridCutsLongValues()
{
    QFETCH(QString, select);
    QFETCH(QString, shown);
    TempDatabase db;
    FlexGrid grid;
    core::FillGrid(db.cnn(), select + QStringLiteral(" as Value, 'next' as Other"), grid);
    QCOMPARE(grid.rows(), 2);
    QCOMPARE(grid.textMatrix(1, 1), shown);
    QCOMPARE(grid.textMatrix(1, 2), QStringLiteral("next"));
}

// A long value is weighed whole against a grid's memory limit before any of
// it is copied, and the grid holds only its beginning: the rows stop where
// the next would pass the limit, even before the first.
void TestGrid::fillGridWeighsLongValuesWhole()
{
    core::GridRows packed(1);
    const QByteArray twentyMegabytes(20000000, 'A');
    packed.appendText(twentyMegabytes);
    packed.endRow();
    QVERIFY(packed.memoryBytes() < qsizetype(2) << 20); // one block of 1 MiB
    QVERIFY(packed.countedBytes() >= twentyMegabytes.size());
    QCOMPARE(packed.text(0, 1).size(), 1000 + QStringLiteral("\u2026 (20,000,000 characters)").size());

    TempDatabase db;
    FlexGrid grid;
    QList<qsizetype> told;
    const core::GridReading reading{.byteLimit = qsizetype(4) << 20,
                                    .onLimit = [&](qsizetype shown) { told << shown; }};
    // Values of 2,000,000 characters: the first row and its block take about
    // 3 MB, the second would pass the 4 MiB.
    core::FillGrid(db.cnn(),
                   QStringLiteral("with n(i) as (select 1 union all select i + 1 from n where i < 10) "
                                  "select i, hex(zeroblob(1000000)) from n"),
                   grid, {}, reading);
    QCOMPARE(grid.rows(), 2);
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("1"));
    QVERIFY(grid.textMatrix(1, 2).endsWith(QStringLiteral("\u2026 (2,000,000 characters)")));
    QCOMPARE(told, QList<qsizetype>{1});

    told.clear();
    core::FillGrid(db.cnn(), QStringLiteral("select 1, hex(zeroblob(3000000))"), grid, {}, reading);
    QCOMPARE(grid.rows(), 1);
    QCOMPARE(told, QList<qsizetype>{0});
    QCOMPARE(core::gridLimitMessage(0),
             QStringLiteral("The list shows no rows: the first row alone takes more memory than a list may hold."));
}


// A filled grid worked on as a line grid: rows leave from the top and the
// middle, cells change, rows are added, columns go and come back empty.
void TestGrid::filledGridEditedRowByRow()
{
    TempDatabase db;
    FlexGrid grid;
    core::FillGrid(db.cnn(),
                   QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 6) "
                                  "select i, 'P' || i, i * 1.5 from n"),
                   grid);
    QCOMPARE(grid.rows(), 7);
    grid.removeItem(1);
    grid.removeItem(1);
    grid.removeItem(3);
    QCOMPARE(grid.rows(), 4);
    QStringList codes;
    for (int r = 1; r < grid.rows(); ++r)
        codes << grid.textMatrix(r, 0) + QLatin1Char(':') + grid.textMatrix(r, 2);
    QCOMPARE(codes, (QStringList{"3:P3", "4:P4", "6:P6"}));
    // The view hears of the removals once, when the program is idle again.
    QSignalSpy removed(grid.model(), &QAbstractItemModel::rowsRemoved);
    QCoreApplication::processEvents();
    QCOMPARE(removed.size(), 1);
    QCOMPARE(grid.model()->rowCount(), 3);
    QCOMPARE(grid.model()->index(2, 3).data().toString(), QStringLiteral("9"));

    grid.setTextMatrix(2, 2, QStringLiteral("changed"));
    QCOMPARE(grid.textMatrix(2, 1), QStringLiteral("4"));
    QCOMPARE(grid.textMatrix(2, 2), QStringLiteral("changed"));
    grid.addItem(QStringLiteral("9\t90\tP90"), 1);
    QCOMPARE(grid.textMatrix(1, 2), QStringLiteral("P90"));
    QCOMPARE(grid.textMatrix(2, 2), QStringLiteral("P3"));

    grid.setCols(2);
    grid.setCols(4);
    QCOMPARE(grid.textMatrix(2, 1), QStringLiteral("3"));
    QCOMPARE(grid.textMatrix(2, 2), QString());
    QCOMPARE(grid.textMatrix(3, 3), QString());
    QCOMPARE(grid.textMatrix(0, 2), QString());
    grid.setRows(7);
    QCOMPARE(grid.textMatrix(6, 1), QString());
    QCOMPARE(grid.textMatrix(4, 0), QStringLiteral("6"));
}

void TestGrid::fillGridCellTexts()
{
    QFETCH(QString, select);
    QFETCH(QString, shown);
    TempDatabase db;
    FlexGrid grid;
    core::FillGrid(db.cnn(), select, grid);
    QCOMPARE(grid.rows(), 2);
    QCOMPARE(grid.textMatrix(1, 1), shown);
}

void TestGrid::fillGridEmptyResultKeepsHeaderOnly()
{
    TempDatabase db;
    FlexGrid grid;
    core::FillGrid(db.cnn(), QStringLiteral("select GDID from Godown where GDID = ?"), grid, {99});
    QCOMPARE(grid.rows(), 1);
    QCOMPARE(grid.cols(), 2);
    QCOMPARE(grid.textMatrix(0, 1), QStringLiteral("GDID"));
    QCOMPARE(grid.colWidth(1), 600);
    QVERIFY(grid.isColumnHidden(0));
    QCOMPARE(grid.model()->rowCount(), 0);
}

void TestGrid::fillGridFailingStatement()
{
    TempDatabase db;
    insertGodowns(db.cnn());
    FlexGrid grid;
    core::FillGrid(db.cnn(), QStringLiteral("select * from Godown"), grid);
    QVERIFY_THROWS_EXCEPTION(core::db::DbError,
                             core::FillGrid(db.cnn(), QStringLiteral("select Nothing from Godown"), grid));
    QCOMPARE(grid.rows(), 2);
    QCOMPARE(grid.cols(), 1);
    QCOMPARE(grid.textMatrix(0, 0), QStringLiteral("S.NO"));
    QCOMPARE(grid.textMatrix(1, 0), QString());
}

void TestGrid::fillGridReplacesEarlierContents()
{
    TempDatabase db;
    insertGodowns(db.cnn());
    FlexGrid grid;
    core::FillGrid(db.cnn(), QStringLiteral("select GDID, GDName, Place, Remarks from Godown"), grid);
    grid.setColWidth(2, 3000);
    core::FillGrid(db.cnn(), QStringLiteral("select GDName from Godown where GDID = ?"), grid, {10});
    QCOMPARE(grid.rows(), 2);
    QCOMPARE(grid.cols(), 2);
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("Yard"));
    QCOMPARE(grid.textMatrix(0, 2), QString()); // no stale column
}

void TestGrid::gridEditingLikeALineGrid()
{
    // A document line grid: titles in row 0, lines written cell by cell,
    // grown a row at a time, a line removed with the rows below moving up.
    FlexGrid grid;
    grid.setCols(3);
    grid.setRows(3);
    grid.setTextMatrix(0, 0, QStringLiteral("S.No"));
    grid.setTextMatrix(0, 1, QStringLiteral("Code"));
    for (int line = 1; line <= 4; ++line) {
        if (grid.rows() <= line)
            grid.setRows(grid.rows() + 1);
        grid.setTextMatrix(line, 0, QString::number(line));
        grid.setTextMatrix(line, 1, QStringLiteral("P%1").arg(line));
    }
    QCOMPARE(grid.rows(), 5);
    QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Code"));

    grid.setRow(2);
    grid.setCol(1);
    QCOMPARE(grid.text(), QStringLiteral("P2"));
    grid.removeItem(2);
    QCOMPARE(grid.rows(), 4);
    QCOMPARE(grid.textMatrix(2, 1), QStringLiteral("P3"));
    QCOMPARE(grid.textMatrix(3, 1), QStringLiteral("P4"));

    grid.addItem(QStringLiteral("9\tP9"));
    QCOMPARE(grid.rows(), 5);
    QCOMPARE(grid.textMatrix(4, 1), QStringLiteral("P9"));

    grid.clear();
    QCOMPARE(grid.rows(), 5);
    QCOMPARE(grid.textMatrix(0, 1), QString());
    QCOMPARE(grid.textMatrix(3, 1), QString());

    // Without a fixed row, row 0 is an ordinary row of the body.
    grid.setTextMatrix(0, 1, QStringLiteral("first"));
    grid.setFixedRows(0);
    QCOMPARE(grid.model()->rowCount(), 5);
    QVERIFY(grid.horizontalHeader()->isHidden());
    QCOMPARE(grid.model()->index(0, 1).data().toString(), QStringLiteral("first"));
}

void TestGrid::widthsInTwips()
{
    FlexGrid grid;
    grid.setCols(3);
    grid.setColWidth(1, 1440); // one inch
    grid.setColWidth(2, 720);
    QCOMPARE(grid.columnWidth(1), grid.logicalDpiX());
    QCOMPARE(grid.columnWidth(2), qRound(grid.logicalDpiX() / 2.0));
    grid.setColWidth(2, 0);
    QVERIFY(grid.isColumnHidden(2));
    grid.setColWidth(2, 1440);
    QVERIFY(!grid.isColumnHidden(2));
}

void TestGrid::datesShownInTheDisplayForm_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("stored date") << "2021-01-05" << "05-Jan-2021";
    QTest::newRow("leap day") << "2028-02-29" << "29-Feb-2028";
    QTest::newRow("no such day stays") << "2027-02-29" << "2027-02-29";
    QTest::newRow("month 13 stays") << "2021-13-05" << "2021-13-05";
    QTest::newRow("date with more after it stays") << "2021-01-05x" << "2021-01-05x";
    QTest::newRow("year alone stays") << "2021" << "2021";
    QTest::newRow("code with dashes stays") << "AB12-34-56" << "AB12-34-56";
    QTest::newRow("amount stays") << "95000.00" << "95000.00";
}

// A list shows a stored date as every date box shows one; whoever reads the
// grid's cells still gets the stored text.
void TestGrid::datesShownInTheDisplayForm()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    TempDatabase db;
    FlexGrid grid;
    core::FillGrid(db.cnn(), QStringLiteral("select ? as Dat"), grid, {stored});
    QCOMPARE(grid.textMatrix(1, 1), stored);
    QCOMPARE(grid.model()->index(0, 1).data().toString(), shown);
}

// Widths drawn for a smaller screen font never cut a value or a caption: a
// filled list and a line grid written cell by cell both widen to their texts.
void TestGrid::columnsWideEnoughForTheirTexts()
{
    TempDatabase db;
    FlexGrid grid;
    core::FillGrid(db.cnn(),
                   QStringLiteral("select '2026-12-12' as dat, 'Very Long Business Name Motors' as Name, 1 as InvoiceNumberCaption"),
                   grid);
    grid.setColWidth(1, 300);
    grid.setColWidth(2, 300);
    grid.setColWidth(3, 300);
    const QFontMetrics metrics = grid.fontMetrics();
    QVERIFY(grid.columnWidth(1) > metrics.horizontalAdvance(QStringLiteral("12-Dec-2026")));
    QVERIFY(grid.columnWidth(2) > metrics.horizontalAdvance(QStringLiteral("Very Long Business Name Motors")));
    QVERIFY(grid.columnWidth(3) > grid.horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("InvoiceNumberCaption")));
    QCOMPARE(grid.colWidth(1), 300); // the twips asked for are kept
    // A width wider than the texts stays as asked.
    grid.setColWidth(1, 5000);
    QCOMPARE(grid.columnWidth(1), grid.twipsToPixels(5000));

    FlexGrid lines;
    lines.setCols(3);
    lines.setRows(5);
    lines.setColWidth(1, 300);
    lines.setColWidth(2, 300);
    lines.setTextMatrix(0, 2, QStringLiteral("Chassis Number"));
    lines.setTextMatrix(2, 1, QStringLiteral("1234567890.00"));
    QVERIFY(lines.columnWidth(1) > metrics.horizontalAdvance(QStringLiteral("1234567890.00")));
    QVERIFY(lines.columnWidth(2) > lines.horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Chassis Number")));

    // Rows read on after the first rows were measured widen the first
    // column (a list's row numbers, the last the widest): its last text
    // shows whole.
    FlexGrid longer;
    core::ui::kit::bindGrid(db.cnn(),
                            QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n limit 20000) "
                                           "select case when x = 20000 then 'Unit 20000 of the list' else x end as U, "
                                           "x from n order by x"),
                            longer, {}, {300, 300}, {.key = {QStringLiteral("x")}});
    while (longer.gridModel()->fetching())
        QCoreApplication::processEvents();
    QCOMPARE(longer.textMatrix(longer.rows() - 1, 0), QStringLiteral("Unit 20000 of the list"));
    QVERIFY(longer.columnWidth(0) > metrics.horizontalAdvance(QStringLiteral("Unit 20000 of the list")));
}

// A shown grid narrower than its columns: the columns drawn wider than their
// texts give up the surplus, in proportion, so all fit; one that needs its
// room keeps it. Given the room again, each takes its twips.
void TestGrid::columnsShareANarrowGrid()
{
    TempDatabase db;
    FlexGrid grid;
    grid.resize(420, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    core::ui::kit::bindGrid(db.cnn(),
                            QStringLiteral("select 5 as DID, 'Acme' as Name, 'Very Long Business Name Motors' as Firm, "
                                           "'061-7654321' as Contact"),
                            grid, {}, {3000, 3000, 1000, 1000});
    const QFontMetrics metrics = grid.fontMetrics();
    int shown = 0;
    for (int c = 0; c < grid.cols(); ++c)
        shown += grid.columnWidth(c);
    QVERIFY(shown <= grid.viewport()->width());
    QVERIFY(grid.columnWidth(0) < grid.twipsToPixels(3000));
    QVERIFY(grid.columnWidth(2) > metrics.horizontalAdvance(QStringLiteral("Very Long Business Name Motors")));
    QVERIFY(grid.columnWidth(3) > metrics.horizontalAdvance(QStringLiteral("061-7654321")));
    QCOMPARE(grid.colWidth(0), 3000);

    grid.resize(1400, 200);
    QTRY_COMPARE(grid.columnWidth(0), grid.twipsToPixels(3000));
    QCOMPARE(grid.columnWidth(1), grid.twipsToPixels(3000));
}

// Column fitting measures the first characters of a cell, as many as a
// screen shows across, and painting takes a bounded beginning of a long
// text; the cell keeps the whole text for its readers.
void TestGrid::columnFittingMeasuresWhatIsShown()
{
    TempDatabase db;
    FlexGrid grid;
    grid.resize(600, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    core::FillGrid(db.cnn(), QStringLiteral("select printf('%060000d', 1) as Remarks, 'Acme' as Name"), grid);
    QCOMPARE(grid.textMatrix(1, 1).size(), 60000);
    QCOMPARE(grid.model()->data(grid.model()->index(0, 1)).toString(),
             QStringLiteral("%1").arg(1, 60000, 10, QLatin1Char('0')).left(core::kCharsShown));
    const QFontMetrics metrics = grid.fontMetrics();
    const int measured = metrics.horizontalAdvance(QString(core::kCharsMeasured, u'0'));
    QVERIFY(grid.columnWidth(1) >= measured);
    QVERIFY(grid.columnWidth(1) < measured + metrics.horizontalAdvance(QStringLiteral("0000000000")));
    QVERIFY(grid.columnWidth(2) > metrics.horizontalAdvance(QStringLiteral("Acme")));
}

void TestGrid::fillComboTwoColumns()
{
    TempDatabase db;
    insertGodowns(db.cnn());
    QComboBox box;
    box.addItems({QStringLiteral("old"), QStringLiteral("older")});
    int clicks = 0;
    int countAtClick = -1;
    QObject::connect(&box, &QComboBox::currentIndexChanged, &box, [&](int) {
        ++clicks;
        countAtClick = box.count();
    });
    core::FillCombo(db.cnn(), QStringLiteral("select GDID, GDName from Godown order by GDID"), box, true);

    QCOMPARE(box.count(), 2);
    QCOMPARE(box.itemText(0), QStringLiteral("3      North Store"));
    QCOMPARE(box.itemText(1), QStringLiteral("10      Yard"));
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(clicks, 1);
    QCOMPARE(countAtClick, 2); // the click comes after all items are in
}

void TestGrid::fillComboNoRows()
{
    TempDatabase db;
    QComboBox box;
    box.addItems({QStringLiteral("old")});
    QSignalSpy clicks(&box, &QComboBox::currentIndexChanged);
    core::FillCombo(db.cnn(), QStringLiteral("select GDID, GDName from Godown"), box, true);
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(clicks.count(), 0);

    // A failing statement raises its error with the box already emptied.
    box.addItems({QStringLiteral("old")});
    QVERIFY_THROWS_EXCEPTION(core::db::DbError,
                             core::FillCombo(db.cnn(), QStringLiteral("select x from Nowhere"), box, false));
    QCOMPARE(box.count(), 0);
}

void TestGrid::fillListBoxOneColumn()
{
    TempDatabase db;
    insertGodowns(db.cnn());
    QListWidget list;
    QSignalSpy clicks(&list, &QListWidget::currentRowChanged);
    // An empty first column gives an empty item.
    core::FillCombo(db.cnn(), QStringLiteral("select Remarks from Godown order by GDID"), list, false);
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.item(0)->text(), QString());
    QCOMPARE(list.item(1)->text(), QStringLiteral("back"));
    QCOMPARE(list.currentRow(), 0);
    QCOMPARE(clicks.count(), 1);
}

void TestGrid::sums_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("no rows") << QVariantList{} << "0.00" << 0.0;
    QTest::newRow("one row keeps its cents") << QVariantList{1234567.89} << "1234567.89" << 1234567.89;
    QTest::newRow("two rows") << QVariantList{10.5, 20.25} << "30.75" << 30.75;
    QTest::newRow("one empty row") << QVariantList{QVariant()} << "0.00" << 0.0;
    QTest::newRow("empty and non-numeric rows count 0")
        << QVariantList{10.5, QVariant(), QStringLiteral("abc"), QStringLiteral(" 4.5 ")} << "15.00" << 15.0;
    QTest::newRow("many cents stay exact to the cent")
        << QVariantList{0.1, 0.2, 0.1, 0.2, 0.1, 0.2, 0.1, 0.2, 0.1, 0.2} << "1.50" << 1.5;
    QTest::newRow("negative total") << QVariantList{-100.5, 50} << "-50.50" << -50.5;
}

void TestGrid::sums()
{
    QFETCH(QVariantList, values);
    QFETCH(QString, text);
    QFETCH(double, value);
    TempDatabase db;
    db.cnn().execute(QStringLiteral("create table Amounts (n integer, a any)"));
    for (int i = 0; i < values.size(); ++i)
        db.cnn().execute(QStringLiteral("insert into Amounts values (?, ?)"), {i, values.at(i)});
    const QString sql = QStringLiteral("select a from Amounts order by n");
    QCOMPARE(core::SumColumn(db.cnn(), sql), text);
    QCOMPARE(core::SumColumnValue(db.cnn(), sql), value);
}

void TestGrid::sumOfOneNonNumericText()
{
    TempDatabase db;
    QVERIFY_THROWS_EXCEPTION(core::db::DbError, core::SumColumnValue(db.cnn(), QStringLiteral("select 'abc'")));
    QVERIFY_THROWS_EXCEPTION(core::db::DbError, core::SumColumn(db.cnn(), QStringLiteral("select x from Nowhere")));
}

QTEST_MAIN(TestGrid)
#include "test_grid.moc"
