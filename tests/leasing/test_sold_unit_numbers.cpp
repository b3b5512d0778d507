// The sold-unit search by chassis and engine number answers from the index of
// the sold units' numbers (SoldUnitNumbers). Whatever it looks up there, its
// rows are those of the plain "contains" search over UnionSale: for texts the
// index can serve and texts it cannot, and after every kind of change to the
// sales and units it is built from.

#include "core/Admin.h"
#include "core/db/Connection.h"
#include "core/db/Migrations.h"
#include "leasing/SoldUnits.h"
#include "TestSupport.h"

#include <QtTest>

using core::db::Connection;
using testing_support::TempDatabase;

namespace {

// Sales of every kind with numbers that test the matching: case, quotes,
// the like wildcards, a backslash, letters outside ASCII, short values,
// values shared by two sales and a sale without numbers.
void addSales(Connection &cnn)
{
    const char *const units[] = {
        // PDID, chassis, engine of the units leased
        "201|MH4-JC55AB1|EN-55AB-01",
        "202|mh4-jc55ab2|en-55ab-02",
        "203|JC%56_1|EN%9_X",
        "204|O'Neil-7\"Q|EN'O\"7",
        "205|CHASSIS-\u00c901|\u00e9ngine-\u00c9",
        "206|XY|E1",
        "207|<null>|<null>",
        "208|back\\slash-88|EN\\88",
    };
    // Leases are numbered 1 to 8 in the order of the units, so LID 1 leases PDID 201, LID 2 leases
    // 202 and so on; the change cases below rely on that pairing.
    int lid = 1;
    for (const char *unit : units) {
        // The marker <null> becomes a null value, so unit 207 is a sale with no numbers, which no
        // like pattern, not even '%%', matches. Of the 14 sales made here (8 leases, 3 dealer
        // lines, 3 general invoices) that leaves 13 for the empty text. Decoding as UTF-8 keeps
        // the É and é of unit 205 as single letters.
        const QStringList f = QString::fromUtf8(unit).split(u'|');
        const QVariant chassis = f.at(1) == QLatin1String("<null>") ? QVariant() : QVariant(f.at(1));
        const QVariant engine = f.at(2) == QLatin1String("<null>") ? QVariant() : QVariant(f.at(2));
        // Qty 0 with a lease row is a sold unit. Every leased unit gets ModelNo '2021', which the
        // model search later counts.
        cnn.execute(QStringLiteral("insert into Purchase (PDID, PID, PName, Qty, ModelNo, ChassisNo, engineNo) "
                                   "values (?, 10, 'CJ 70', 0, '2021', ?, ?)"),
                    {f.at(0).toInt(), chassis, engine});
        cnn.execute(QStringLiteral("insert into Lease (LID, Ldate, CID, GID, PDID, PID, Act) "
                                   "values (?, '2021-02-10', 1, 1, ?, 10, 1)"),
                    {lid++, f.at(0).toInt()});
    }
    // A unit in stock: never listed.
    cnn.execute(QStringLiteral("insert into Purchase (PDID, PID, PName, Qty, ChassisNo, engineNo) "
                               "values (299, 10, 'CJ 70', 1, 'MH4-JC55AB9', 'EN-55AB-09')"));
    // The dealer and the SaleM header are inserted before the lines, which all name InvnO 7.
    cnn.execute(QStringLiteral("insert into Dealer (DID, Name) values (4, 'Khan Motors')"));
    cnn.execute(QStringLiteral("insert into SaleM (InvnO, DID, Dat) values (7, 4, '2021-04-01')"));
    const char *const lines[] = {"1|MH4-JC55AB3|EN-55AB-03", "2|mh4-JC55ab1|en-55ab-01", "3|jc%56_2|en%9_y"};
    for (const char *line : lines) {
        // These lines are plain ASCII, so Latin-1 decoding is enough.
        const QStringList f = QString::fromLatin1(line).split(u'|');
        cnn.execute(QStringLiteral("insert into SaleDetail (SNO, PDID, PID, PName, ChassisNo, engineNo, InvnO) "
                                   "values (?, ?, 10, 'CJ 70', ?, ?, 7)"),
                    {f.at(0).toInt(), 300 + f.at(0).toInt(), f.at(1), f.at(2)});
    }
    // General invoices 12 to 14 get PDID 412 to 414. Invoice 13 holds the lower-case é form of
    // unit 205's chassis, and invoice 14 holds the short values JC and EN.
    const char *const invoices[] = {"12|Mh4-Jc55Ab4|EN-55AB-04", "13|chassis-\u00e901|ENGINE-\u00e9", "14|JC|EN"};
    for (const char *invoice : invoices) {
        const QStringList f = QString::fromUtf8(invoice).split(u'|');
        cnn.execute(QStringLiteral("insert into Invoice (InvnO, dat, Name, PDID, PName, ChassisNo, engineNo) "
                                   "values (?, '2021-05-01', 'Zara Khan', ?, 'CK 125', ?, ?)"),
                    {f.at(0).toInt(), 400 + f.at(0).toInt(), f.at(1), f.at(2)});
    }
}

// 9,000 sales, a third of each kind (unit i leased when i % 3 is 0, on a
// dealer invoice line when 1, sold on a general invoice when 2), numbered as
// makers number them: a model's prefix, then a serial. Units 1 to 2,500 are
// of model "MH4JC55", the others of "MH4KF12"; engines "E" and the same.
void addManySales(Connection &cnn)
{
    // All 9,000 sales go in one transaction, through four statements prepared once and executed
    // per row.
    core::db::Transaction transaction(cnn);
    core::db::Statement unit =
        cnn.prepare(QStringLiteral("insert into Purchase (PDID, PID, PName, Qty, ModelNo, ChassisNo, engineNo) values "
                                   "(?, 10, 'CJ 70', 0, '2021', ?, ?)"));
    core::db::Statement lease = cnn.prepare(QStringLiteral(
        "insert into Lease (LID, Ldate, CID, GID, PDID, PID, Act) values (?, '2021-02-10', 1, 1, ?, 10, 1)"));
    core::db::Statement line = cnn.prepare(QStringLiteral("insert into SaleDetail (SNO, PDID, PID, PName, ChassisNo, "
                                                          "engineNo, InvnO) values (?, ?, 10, 'CJ 70', ?, ?, ?)"));
    core::db::Statement invoice =
        cnn.prepare(QStringLiteral("insert into Invoice (InvnO, dat, Name, PDID, PName, ChassisNo, engineNo) "
                                   "values (?, '2021-05-01', 'Zara Khan', ?, 'CK 125', ?, ?)"));
    // Worked example: i = 42 gives serial "00042", chassis "MH4JC5500042" and engine "EJC5500042",
    // and since 42 % 3 is 0 it is leased. i = 8999 gives "MH4KF1208999". The serial's first digit
    // is always 0, because i never exceeds 9000.
    for (int i = 1; i <= 9000; ++i) {
        const QString model = i <= 2500 ? QStringLiteral("JC55") : QStringLiteral("KF12");
        const QString serial = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        const QString chassis = QStringLiteral("MH4") + model + serial;
        const QString engine = QStringLiteral("E") + model + serial;
        switch (i % 3) {
        case 0:
            unit.execute({i, chassis, engine});
            lease.execute({i, i});
            break;
        case 1:
            line.execute({i % 10, i, chassis, engine, i / 10});
            break;
        default:
            invoice.execute({i, i, chassis, engine});
            break;
        }
    }
    // The headers are made after the lines, one per distinct InvnO the lines used.
    cnn.execute(
        QStringLiteral("insert into SaleM (InvnO, DID, Dat) select distinct InvnO, 4, '2021-04-01' from SaleDetail"));
    transaction.commit();
}

// The rows as the plain search lists them, without the index.
QStringList plainRows(Connection &cnn, const char *column, const QString &text)
{
    const QString c = QLatin1String(column);
    QString pattern = QStringLiteral("%");
    for (const QChar ch : text.trimmed()) {
        if (ch == u'%' || ch == u'_' || ch == u'\\')
            pattern += u'\\';
        pattern += ch;
    }
    pattern += u'%';
    // Only the column name is pasted into the SQL; the pattern goes as a parameter.
    const core::db::Recordset found =
        cnn.query(QStringLiteral("select * from UnionSale where ") + c + QStringLiteral(" like ? escape '\\'"),
                  {pattern});
    QStringList rows;
    for (const QVariantList &row : found.rows()) {
        QStringList cells;
        for (const QVariant &cell : row)
            cells << (cell.isNull() ? QStringLiteral("<null>") : cell.toString());
        rows << cells.join(u'|');
    }
    // The rows are sorted so that comparing them with searchRows ignores the order.
    rows.sort();
    return rows;
}

// The rows of the search the window runs; `ordered` tells whether they come
// sorted by the searched column.
QStringList searchRows(Connection &cnn, int option, const QString &text, bool *ordered = nullptr)
{
    const leasing::Query q = leasing::soldUnitSearch(cnn, option, text);
    // This is the position of the searched column in each row (10 for chassis, 8 for engine). It
    // is read only for the order check.
    const int column = option == leasing::ByChassisNo ? 10 : 8;
    QStringList rows;
    QStringList keys;
    const core::db::Recordset found = cnn.query(q.sql, q.params);
    for (const QVariantList &row : found.rows()) {
        // UnionSale's columns; the row's own key, which the list does not
        // show, follows them.
        QStringList cells;
        // Only cells before index SoldUnitCol::GName go into a row, so both searches are compared
        // on the same cells.
        for (int at = 0; at < leasing::SoldUnitCol::GName; ++at) {
            const QVariant &cell = row.at(at);
            cells << (cell.isNull() ? QStringLiteral("<null>") : cell.toString());
        }
        rows << cells.join(u'|');
        keys << row.at(column).toString();
    }
    // Keys are sorted case-insensitively and compared letter-case-blind. Rows whose keys differ
    // only in case, such as MH4-JC55AB1 and mh4-JC55ab1, count as ordered whichever comes first.
    if (ordered) {
        QStringList sorted = keys;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        *ordered = std::equal(keys.begin(), keys.end(), sorted.begin(), sorted.end(),
                              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; });
    }
    // Sorting after the order check makes the returned list order-free, like plainRows.
    rows.sort();
    return rows;
}

// Every chassis and engine number of the base tables, whole and by a piece
// from its middle, searched both ways.
void verifyEveryNumberIsFound(Connection &cnn)
{
    // Numbers come from all three base tables, including stock unit 299 and units no longer sold.
    // Their searches must then find exactly what the plain search finds, and that can be nothing.
    const core::db::Recordset numbers = cnn.query(QStringLiteral(
        "select ChassisNo, engineNo from Purchase union all select ChassisNo, engineNo from SaleDetail "
        "union all select ChassisNo, engineNo from Invoice"));
    for (const QVariantList &row : numbers.rows()) {
        for (int i = 0; i < 2; ++i) {
            const QString value = row.at(i).toString();
            // A null number reads back as an empty string and is skipped, since an empty text
            // would just list every sale.
            if (value.isEmpty())
                continue;
            const int option = i == 0 ? leasing::ByChassisNo : leasing::ByEngineNo;
            const char *column = i == 0 ? "ChassisNo" : "EngineNo";
            // Each number is searched four ways. The first is the whole number. The second is up
            // to four letters from the second one on: "MH4-JC55AB1" gives "H4-J" and "JC" gives
            // "C". The last two are the all-lower and all-upper forms, which test the case rules,
            // É/é included.
            for (const QString &text : {value, value.mid(1, 4), value.toLower(), value.toUpper()}) {
                const QStringList plain = plainRows(cnn, column, text);
                const QStringList found = searchRows(cnn, option, text);
                // The sorted row lists must be equal; on a mismatch, the message gives both
                // counts.
                if (found != plain)
                    QFAIL(qPrintable(QStringLiteral("%1 \"%2\": %3 rows, the plain search %4")
                                         .arg(QLatin1String(column), text)
                                         .arg(found.size())
                                         .arg(plain.size())));
            }
        }
    }
}

} // namespace

// QtTest runs each slot that has a _data partner once per row added there. Each run builds its own
// temporary database.
class TestSoldUnitNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameRowsAsThePlainSearch_data();
    void sameRowsAsThePlainSearch();
    void staysRightAfterEveryChange_data();
    void staysRightAfterEveryChange();
    void manySalesSameRowsAsThePlainSearch_data();
    void manySalesSameRowsAsThePlainSearch();
    void generalSaleFoundUnderItsNewNumber();
    void everyOptionListsTheViewsRowsInOrder_data();
    void everyOptionListsTheViewsRowsInOrder();
    void upgradeIndexesWhatIsSold();
};

void TestSoldUnitNumbers::sameRowsAsThePlainSearch_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    const int chassis = leasing::ByChassisNo;
    const int engine = leasing::ByEngineNo;
    QTest::newRow("one letter") << chassis << "j" << 8;
    QTest::newRow("two letters") << chassis << "JC" << 8;
    QTest::newRow("two letters padded with blanks") << chassis << "  xy  " << 1;
    QTest::newRow("three letters") << chassis << "55a" << 5;
    QTest::newRow("a whole number") << chassis << "MH4-JC55AB1" << 2;
    QTest::newRow("any case") << chassis << "mH4-jC55aB" << 5;
    QTest::newRow("percent is a letter") << chassis << "C%5" << 2;
    QTest::newRow("underscore is a letter") << chassis << "6_1" << 1;
    // The underscore is escaped, so "55_B" needs a real underscore before B, and no chassis has
    // one. As a wildcard it would have matched 55AB.
    QTest::newRow("underscore matches no other letter") << chassis << "55_B" << 0;
    QTest::newRow("percent alone") << chassis << "%" << 2;
    QTest::newRow("single quote") << chassis << "O'Neil" << 1;
    QTest::newRow("double quote") << chassis << "7\"Q" << 1;
    QTest::newRow("both quotes") << engine << "'O\"" << 1;
    QTest::newRow("backslash") << chassis << "k\\sl" << 1;
    // The count of 1 on each side means É and é do not match each other. "SIS-É" finds only unit
    // 205, and "sis-é" finds only invoice 13.
    QTest::newRow("letters outside ASCII keep their case") << chassis << QString::fromUtf8("SIS-\u00c9") << 1;
    QTest::newRow("the other case of them") << chassis << QString::fromUtf8("sis-\u00e9") << 1;
    QTest::newRow("engine, any case") << engine << "en-55ab-0" << 5;
    // "1" appears in three engine numbers: EN-55AB-01, E1 and en-55ab-01.
    QTest::newRow("engine, one letter") << engine << "1" << 3;
    QTest::newRow("engine, wildcards") << engine << "%9_" << 2;
    QTest::newRow("nothing matches") << chassis << "ZZZ-404" << 0;
    QTest::newRow("empty text lists every number") << chassis << "" << 13;
    // AB9 belongs only to unit 299, which has Qty 1 and no lease.
    QTest::newRow("unit in stock is not listed") << chassis << "AB9" << 0;
}

void TestSoldUnitNumbers::sameRowsAsThePlainSearch()
{
    QFETCH(int, option);
    QFETCH(QString, text);
    QFETCH(int, rows);
    TempDatabase db;
    Connection &cnn = db.cnn();
    addSales(cnn);
    bool ordered = false;
    const QStringList found = searchRows(cnn, option, text, &ordered);
    // Besides the expected count, the rows must equal the plain search's rows.
    QCOMPARE(found, plainRows(cnn, option == leasing::ByChassisNo ? "ChassisNo" : "EngineNo", text));
    QCOMPARE(found.size(), rows);
    QVERIFY(ordered);
}

void TestSoldUnitNumbers::staysRightAfterEveryChange_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("a lease") << QStringList{
        "insert into Purchase (PDID, PID, Qty, ChassisNo, engineNo) values (501, 10, 0, 'NEW-LEASE-1', 'NEN-1')",
        "insert into Lease (LID, CID, GID, PDID, PID, Act) values (50, 1, 1, 501, 10, 1)"};
    // The lease is entered before its unit, so the numbers arrive only with the second statement.
    QTest::newRow("a lease of a unit entered later") << QStringList{
        "insert into Lease (LID, CID, GID, PDID, PID, Act) values (51, 1, 1, 502, 10, 1)",
        "insert into Purchase (PDID, PID, Qty, ChassisNo, engineNo) values (502, 10, 0, 'LATE-UNIT-2', 'LEN-2')"};
    QTest::newRow("a dealer invoice line") << QStringList{
        "insert into SaleDetail (SNO, PDID, PID, ChassisNo, engineNo, InvnO) values (9, 309, 10, 'DLR-9', 'DEN-9', 7)"};
    QTest::newRow("a general sale") << QStringList{
        "insert into Invoice (InvnO, PDID, ChassisNo, engineNo) values (20, 420, 'GEN-20', 'GEN-E-20')"};
    QTest::newRow("a leased unit's numbers edited") << QStringList{
        "update Purchase set ChassisNo = 'EDITED-201', engineNo = 'EDITED-E' where PDID = 201"};
    // These two updates change nothing but the letters' case.
    QTest::newRow("only the case of a number edited") << QStringList{
        "update Purchase set ChassisNo = 'MH4-JC55AB2' where PDID = 202",
        "update Invoice set ChassisNo = 'MH4-JC55AB4' where InvnO = 12"};
    QTest::newRow("a lease moved to another unit") << QStringList{"update Lease set PDID = 299 where LID = 1"};
    QTest::newRow("a lease renumbered") << QStringList{"update Lease set LID = 90 where LID = 2"};
    // The unit's key changes on the Purchase side while lease LID 3 still names 203.
    QTest::newRow("a unit renumbered under its lease") << QStringList{"update Purchase set PDID = 601 where PDID = 203"};
    QTest::newRow("a dealer line edited") << QStringList{
        "update SaleDetail set ChassisNo = 'LINE-EDIT', engineNo = 'LINE-E' where SNO = 1"};
    QTest::newRow("a general sale edited and renumbered") << QStringList{
        "update Invoice set ChassisNo = 'INV-EDIT', InvnO = 30 where InvnO = 13"};
    QTest::newRow("a lease removed") << QStringList{"delete from Lease where LID = 3"};
    // Lease LID 4 keeps naming the deleted PDID 204.
    QTest::newRow("a leased unit removed") << QStringList{"delete from Purchase where PDID = 204"};
    QTest::newRow("a dealer line removed") << QStringList{"delete from SaleDetail where SNO = 2"};
    QTest::newRow("a general sale removed") << QStringList{"delete from Invoice where InvnO = 14"};
    QTest::newRow("whole tables emptied") << QStringList{"delete from Lease", "delete from SaleDetail",
                                                         "delete from Invoice", "delete from Purchase"};
    QTest::newRow("emptied and sold again") << QStringList{
        "delete from Invoice", "insert into Invoice (InvnO, ChassisNo, engineNo) values (12, 'AGAIN-12', 'AG-12')"};
}

void TestSoldUnitNumbers::staysRightAfterEveryChange()
{
    QFETCH(QStringList, statements);
    TempDatabase db;
    Connection &cnn = db.cnn();
    addSales(cnn);
    {
        // All of a row's statements commit together, so the check sees the finished change.
        core::db::Transaction transaction(cnn);
        for (const QString &sql : statements)
            cnn.execute(sql);
        transaction.commit();
    }
    verifyEveryNumberIsFound(cnn);
    // The data clearing, every box ticked.
    QStringList boxes;
    // clearData gets every box clearTargets lists, and the search is checked again on whatever it
    // leaves.
    for (const core::admin::ClearTarget &target : core::admin::clearTargets())
        boxes << target.box;
    core::admin::clearData(cnn, boxes);
    verifyEveryNumberIsFound(cnn);
}

// Whole numbers and fragments that many numbers hold, on enough sales that
// the search takes each of its ways: the few sales the index names read by
// their keys, or every sale read in the column's order when more hold the
// text (counted by their keys, or by reading every sale when a good part of
// them hold it). The count is the list's.
void TestSoldUnitNumbers::manySalesSameRowsAsThePlainSearch_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("readsEverySale");
    const int chassis = leasing::ByChassisNo;
    const int engine = leasing::ByEngineNo;
    QTest::newRow("a whole number") << chassis << "MH4JC5500042" << 1 << false;
    QTest::newRow("a whole number in any case") << engine << "ekf1208999" << 1 << false;
    QTest::newRow("a whole number's last six letters") << chassis << "208999" << 1 << false;
    QTest::newRow("a whole number nobody has") << chassis << "MH4JC5509999" << 0 << false;
    // No chassis holds the Q, so nothing matches, even though 6,500 numbers end with the text's
    // last six letters.
    QTest::newRow("a text whose last six letters 6,500 numbers hold") << chassis << "QMH4KF12" << 0 << false;
    QTest::newRow("a model's whole prefix, its last six letters held by 6,500 numbers")
        << chassis << "MH4KF12" << 6500 << true;
    // The serials holding "0004" are 00040 to 00049 and 00004, 11 in all.
    QTest::newRow("a piece of serials") << chassis << "0004" << 11 << false;
    // "000" is held by serials 00001 to 00099 (99) and by 01000, 02000 up to 09000 (9), 108 in
    // all.
    QTest::newRow("three letters of many serials") << engine << "000" << 108 << false;
    QTest::newRow("a model, 2,500 numbers") << chassis << "JC55" << 2500 << true;
    QTest::newRow("a model of engines") << engine << "jc55" << 2500 << true;
    QTest::newRow("the model of most numbers") << chassis << "KF12" << 6500 << true;
    QTest::newRow("what every number begins with") << chassis << "MH4" << 9000 << true;
    // The 6,500 KF12 engines hold "120" where the model meets the serial's leading 0. JC55 serials
    // add 1200 to 1209, 0120, 1120 and 2120, which makes 6,513.
    QTest::newRow("three letters most numbers hold") << engine << "120" << 6513 << true;
    QTest::newRow("two letters") << chassis << "00" << 1152 << true;
}

void TestSoldUnitNumbers::manySalesSameRowsAsThePlainSearch()
{
    QFETCH(int, option);
    QFETCH(QString, text);
    QFETCH(int, rows);
    QFETCH(bool, readsEverySale);
    TempDatabase db;
    Connection &cnn = db.cnn();
    addManySales(cnn);
    // The few sales the index names go into the statement by their keys;
    // none named, the statement lists nothing.
    const leasing::SoldUnitQueries queries = leasing::soldUnitQueries(cnn, option, text);
    const leasing::Query &q = queries.list;
    // The list statement is taken to work by keys when it has an " in (" list, or "where 0" when
    // the index names no sale. Otherwise it reads every sale.
    const bool byKeys = q.sql.contains(QLatin1String(" in (")) || q.sql.contains(QLatin1String("where 0"));
    QCOMPARE(!byKeys, readsEverySale);
    // The count statement is run on its own and must agree with the rows listed.
    QCOMPARE(cnn.scalar(queries.count.sql, queries.count.params).toInt(), rows);
    bool ordered = false;
    const QStringList found = searchRows(cnn, option, text, &ordered);
    QCOMPARE(found, plainRows(cnn, option == leasing::ByChassisNo ? "ChassisNo" : "EngineNo", text));
    QCOMPARE(found.size(), rows);
    QVERIFY(ordered);
}

// A general sale renumbered and nothing else changed is found under its new
// number, and nothing is found under the old one.
void TestSoldUnitNumbers::generalSaleFoundUnderItsNewNumber()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addSales(cnn);
    // Only the sale number changes; the chassis stays "Mh4-Jc55Ab4", which no other sale holds in
    // any case.
    cnn.execute(QStringLiteral("update Invoice set InvnO = 31 where InvnO = 12"));
    const leasing::Query q = leasing::soldUnitSearch(cnn, leasing::ByChassisNo, QStringLiteral("Mh4-Jc55Ab4"));
    const core::db::Recordset found = cnn.query(q.sql, q.params);
    QCOMPARE(found.recordCount(), 1);
    // The first column holds the sale number, so 31 shows the row comes from the renumbered sale.
    QCOMPARE(found.rows().at(0).at(0).toInt(), 31);
}

// A database of the program before the index: its sales are found once the
// upgrade has run.
void TestSoldUnitNumbers::upgradeIndexesWhatIsSold()
{
    QTemporaryDir dir;
    Connection cnn;
    cnn.open(dir.filePath(QStringLiteral("ZID.db")));
    {
        core::db::Transaction transaction(cnn);
        // Steps are applied in list order, stopping at the first whose version is 25 or more. Each
        // applied version is recorded, so migrate later resumes from there.
        for (const core::db::Migration &step : core::db::migrations()) {
            if (step.version >= 25)
                break;
            step.apply(cnn);
            cnn.setUserVersion(step.version);
        }
        transaction.commit();
    }
    // The sales are entered while the database is still at the older version.
    addSales(cnn);
    QVERIFY(cnn.userVersion() < 25);
    core::db::migrate(cnn);
    QCOMPARE(cnn.userVersion(), core::db::latestSchemaVersion());
    // "55ab" finds the same five sales as "55a" does in the first test.
    QCOMPARE(searchRows(cnn, leasing::ByChassisNo, QStringLiteral("55ab")).size(), 5);
    verifyEveryNumberIsFound(cnn);
}

// Every search lists UnionSale's rows, whole, in the order of the searched
// column and then the sale number, as the view read whole and sorted lists
// them (the statement reads the kinds of sale one by one and merges them),
// and counts them. Values shared, in either case, by sales of one kind and
// of different kinds; sales whose customer, guarantor or unit is missing.
void TestSoldUnitNumbers::everyOptionListsTheViewsRowsInOrder_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("criterion"); // over UnionSale, one "?"
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("rows");
    // The view side uses the same escape rule as plainRows.
    const QString like = QStringLiteral(" like ? escape '\\'");
    QTest::newRow("client name, two letters") << int(leasing::ByClientName) << "an" << "Name" + like
                                              << QVariant("%an%") << 13;
    QTest::newRow("client name shared in either case") << int(leasing::ByClientName) << "khan asad"
                                                       << "Name" + like << QVariant("%khan asad%") << 10;
    QTest::newRow("mobile") << int(leasing::ByMobile) << "03" << "ContactNo" + like << QVariant("%03%") << 10;
    // The identity card must match exactly. The 7 rows are four leases of customer 1 (LID 1, 3, 4,
    // 6), two of customer 2 (LID 2, 5) and invoice 13.
    QTest::newRow("identity card") << int(leasing::ByCnic) << "35202-1" << "CNIC = ?" << QVariant("35202-1") << 7;
    QTest::newRow("address") << int(leasing::ByAddress) << "ROAD" << "Address" + like << QVariant("%ROAD%") << 11;
    QTest::newRow("guarantor") << int(leasing::ByGuarantor) << "u" << "GName" + like << QVariant("%u%") << 7;
    QTest::newRow("model") << int(leasing::ByModelNo) << "2021"
                           << "trim(ModelNo) GLOB '[0-9]*' and CAST(trim(ModelNo) AS REAL) = ?" << QVariant(2021.0)
                           << 10;
    QTest::newRow("chassis, two letters") << int(leasing::ByChassisNo) << "JC" << "ChassisNo" + like
                                          << QVariant("%JC%") << 8;
    QTest::newRow("chassis, every sale") << int(leasing::ByChassisNo) << "" << "ChassisNo" + like << QVariant("%%")
                                         << 13;
    QTest::newRow("chassis by the index") << int(leasing::ByChassisNo) << "mh4-jc55ab" << "ChassisNo" + like
                                          << QVariant("%mh4-jc55ab%") << 5;
    QTest::newRow("engine, one letter") << int(leasing::ByEngineNo) << "e" << "EngineNo" + like << QVariant("%e%")
                                        << 13;
}

void TestSoldUnitNumbers::everyOptionListsTheViewsRowsInOrder()
{
    QFETCH(int, option);
    QFETCH(QString, text);
    QFETCH(QString, criterion);
    QFETCH(QVariant, value);
    QFETCH(int, rows);
    TempDatabase db;
    Connection &cnn = db.cnn();
    addSales(cnn);
    for (const char *sql : {
             "insert into Customer (CID, Name, Contact, Address, cnic) values (1, 'Khan Asad', '0300-1', "
             "'Mall Road', '35202-1'), (2, 'khan asad', '0301-2', 'Canal Road', '35202-1'), (3, 'Bano', NULL, "
             "'road 3', '35202-3')",
             "insert into Guarantor (GID, Name) values (1, 'Umar'), (2, 'umar'), (3, 'Yousuf')",
             "update Lease set CID = 2, GID = 2 where LID in (2, 5)",
             "update Lease set CID = 3, GID = 3 where LID = 7",
             "update Lease set CID = 9, GID = 9 where LID = 8", // a customer and guarantor deleted since
             "update Dealer set Name = 'KHAN ASAD', Contact = '0302', Address = 'GT Road'",
             "update Invoice set Name = 'Khan Asad', ContactNo = '0303', Address = 'ROAD 9', cnic = '35202-1', "
             "ModelNo = ' 2021' where InvnO = 13",
             "update SaleDetail set ModelNo = '2021.0' where SNO = 2",
         })
        cnn.execute(QString::fromUtf8(sql));
    // The view is sorted on the criterion's first word. The model criterion starts with trim(, so
    // its column is given as ModelNo.
    const QString column = criterion.section(u' ', 0, 0).startsWith(QLatin1String("trim"))
        ? QStringLiteral("ModelNo")
        : criterion.section(u' ', 0, 0);
    // Unlike searchRows, this keeps the rows in the order the statement returns them, because that
    // order is what is compared.
    const auto listed = [&](const QString &sql, const core::db::Params &params) {
        QStringList out;
        const core::db::Recordset found = cnn.query(sql, params);
        for (const QVariantList &row : found.rows()) {
            // UnionSale's columns (the list's own key follows them).
            QStringList cells;
            for (int at = 0; at < leasing::SoldUnitCol::GName; ++at)
                cells << (row.at(at).isNull() ? QStringLiteral("<null>") : row.at(at).toString());
            out << cells.join(u'|');
        }
        return out;
    };
    const leasing::SoldUnitQueries q = leasing::soldUnitQueries(cnn, option, text);
    const QStringList found = listed(q.list.sql, q.list.params);
    // This reads the view whole, filtered by the criterion and ordered by the column, then SaleID,
    // then Kind.
    const QStringList view = listed(QStringLiteral("select * from UnionSale where ") + criterion
                                        + QStringLiteral(" order by ") + column + QStringLiteral(", SaleID, Kind"),
                                    {value});
    QCOMPARE(found, view);
    QCOMPARE(found.size(), rows);
    QCOMPARE(cnn.scalar(q.count.sql, q.count.params).toInt(), rows);
    // "limit 0" gives the statement's column names without reading any rows.
    const core::db::Recordset columns = cnn.query(q.list.sql + QStringLiteral(" limit 0"), q.list.params);
    const core::db::Recordset viewColumns = cnn.query(QStringLiteral("select * from UnionSale limit 0"));
    // The view's columns, then the row's own key, named by the list's key.
    QCOMPARE(columns.fieldCount(), viewColumns.fieldCount() + 1);
    QCOMPARE(q.shownColumns, viewColumns.fieldCount());
    for (int c = 0; c < viewColumns.fieldCount(); ++c)
        QCOMPARE(columns.fieldName(c), viewColumns.fieldName(c));
    // The one column past the view's is named by the last entry of the list's key.
    QCOMPARE(q.key.last(), columns.fieldName(viewColumns.fieldCount()));
}

// The tests run without a GUI application object.
QTEST_GUILESS_MAIN(TestSoldUnitNumbers)
#include "test_sold_unit_numbers.moc"

