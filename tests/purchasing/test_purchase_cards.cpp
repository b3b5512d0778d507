// Purchase cards without windows: the save and its supplier posting, unit
// numbers, card numbers, loading and stepping, the card total and the views.

#include "PurchaseData.h"
#include "core/Stock.h"
#include "purchasing/CardPrints.h"
#include "purchasing/CardSave.h"
#include "purchasing/Cards.h"
#include "TestSupport.h"

#include <QtTest>

using core::db::Connection;
using purchasing::CardLine;
using purchasing::CardToSave;
using purchasing::SavedCard;
using namespace purchasing_test;
using testing_support::TempDatabase;

namespace {

// Binds params to sql and collects the first column of every row as an int, in the query's order.
// It returns an empty list when there are no rows.
QList<int> ints(Connection &cnn, const QString &sql, const core::db::Params &params = {})
{
    QList<int> out;
    core::db::Statement statement = cnn.prepare(sql);
    statement.bindAll(params);
    while (statement.step())
        out.append(statement.value(0).toInt());
    return out;
}

// Returns the first value of sql as a double. The cases use it for counts and balances.
double number(Connection &cnn, const QString &sql, const core::db::Params &params = {})
{
    return cnn.scalar(sql, params).toDouble();
}

// The card as the purchase window shows it after loading: a stored card.
CardToSave reloaded(Connection &cnn, int crd)
{
    // Callers pass only saved card numbers, because the optional is dereferenced without a check.
    const std::optional<purchasing::StoredCard> stored = purchasing::loadCard(cnn, crd);
    CardToSave card;
    card.crd = crd;
    // stored marks a re-save of an existing number, which the card number check treats differently
    // from a new card.
    card.stored = true;
    card.sid = stored->sid;
    card.supplierCode = QString::number(stored->sid);
    card.date = stored->date;
    // The time differs from newCard's 10:30, so savedAgainMovesToTheEndOfTheLedger can see it
    // being rewritten.
    card.time = QTime(11, 0);
    card.paid = stored->paid;
    // Every line's quantity is set to 1, whatever loadCard returned. The leased case shows that
    // the save still keeps a stored 0.
    for (CardLine line : stored->lines) {
        line.qty = QStringLiteral("1");
        card.lines.push_back(line);
    }
    return card;
}

void failWritesWhen(Connection &cnn, const QString &event, const QString &condition)
{
    // Adds an SQLite trigger that aborts the matching Purchase write, so saveCard fails partway
    // through with a database error.
    cnn.execute(QStringLiteral("create trigger fail_save %1 on Purchase when %2 "
                               "begin select raise(abort, 'injected failure'); end")
                    .arg(event, condition));
}

} // namespace

class TestPurchaseCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void threeUnitsPostOneLedgerRow();
    void failureMidSaveWritesNothing_data();
    void failureMidSaveWritesNothing();
    void leasedUnitKeepsItsNumberAndStockFlag();
    void soldUnitCannotBeRemoved();
    void removedUnitNumberIsNeverGivenAgain();
    void supplierChangeRecalculatesBoth();
    void cardNumberRefusals_data();
    void cardNumberRefusals();
    void manualLedgerRowsStay();
    void lineRefusals_data();
    void lineRefusals();
    void savedAgainMovesToTheEndOfTheLedger();

    void loadedCardIsNotCountedTwice();
    void loadShowsEveryUnitWithItsStoredQuantity();
    void stepping_data();
    void stepping();
    void proposedPricesComeFromTheMostRecentUnit();
    void supplierSearchTakesTheTextLiterally();

    void cardTotal_data();
    void cardTotal();
    void viewsOfUnits();
    void printsReadTheDatabase();
};

void TestPurchaseCards::threeUnitsPostOneLedgerRow()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);

    // Card 1, supplier 1, three units at 50000 each and 40000 paid.
    const SavedCard saved = purchasing::saveCard(cnn, newCard(1, 1, 3, 50000, 40000));

    QVERIFY(saved.saved());
    // Unit numbers 1, 2 and 3 are handed out in line order.
    QCOMPARE(saved.unitNumbers, (std::vector<int>{1, 2, 3}));
    QCOMPARE(saved.total, 150000.0);
    // A total of 150000 less 40000 paid gives 110000.
    QCOMPARE(saved.supplierBalance, 110000.0);
    QCOMPARE(ints(cnn, QStringLiteral("select PDID from Purchase where CRD=1 order by SNO")), (QList<int>{1, 2, 3}));
    QCOMPARE(ints(cnn, QStringLiteral("select SNO from Purchase order by PDID")), (QList<int>{1, 2, 3}));
    QCOMPARE(ints(cnn, QStringLiteral("select Qty from Purchase order by PDID")), (QList<int>{1, 1, 1}));
    QCOMPARE(number(cnn, QStringLiteral("select count(*) from PurchM")), 1.0);
    // The whole card posts a single SuppAcc row, not one row per unit.
    const core::db::Recordset ledger = cnn.query(QStringLiteral(
        "select SNO, CRD, SID, Detail, BillTot, Credit, debit, Balance, EntryNo, BID, CashMode, dat from SuppAcc"));
    QCOMPARE(ledger.recordCount(), 1);
    // Credit holds the amount paid, debit holds the total less the amount paid, and Balance is the
    // running 110000. EntryNo is 0 and the date is ISO text.
    QCOMPARE(ledger.rows().front(),
             (QVariantList{1, 1, 1, QStringLiteral("Purchase from Khan Traders"), 150000.0, 40000.0, 110000.0,
                           110000.0, 0, 0, QStringLiteral("0"), QStringLiteral("2026-03-14")}));
    QCOMPARE(number(cnn, QStringLiteral("select Balance from Supplier where SID=1")), 110000.0);
}

void TestPurchaseCards::failureMidSaveWritesNothing_data()
{
    QTest::addColumn<bool>("resave");
    QTest::newRow("new card, third unit added") << false;
    QTest::newRow("stored card, third unit changed") << true;
}

void TestPurchaseCards::failureMidSaveWritesNothing()
{
    QFETCH(bool, resave);
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    CardToSave card = newCard(1, 1, 3, 50000, 40000);
    // For a re-save, the card is saved, reloaded, given a fourth line and 0 paid, and the trigger
    // fires on updating unit 3. For a new card, the trigger fires on inserting the third unit.
    if (resave) {
        QVERIFY(purchasing::saveCard(cnn, card).saved());
        card = reloaded(cnn, 1);
        card.lines.push_back(line(4, 60000, QStringLiteral("NEW")));
        card.paid = 0;
        failWritesWhen(cnn, QStringLiteral("before update"), QStringLiteral("old.SNO = 3"));
    } else {
        failWritesWhen(cnn, QStringLiteral("before insert"), QStringLiteral("new.SNO = 3"));
    }
    // The snapshot is taken after the trigger exists and, in the re-save row, after the first
    // save.
    const QStringList before = snapshot(cnn);

    // The DbError raised by the trigger escapes saveCard.
    QVERIFY_THROWS_EXCEPTION(core::db::DbError, purchasing::saveCard(cnn, card));

    // All five tables match, including rows written before the failing one, so every write of the
    // save is undone together.
    QCOMPARE(snapshot(cnn), before);
    QVERIFY(!cnn.inTransaction());
}

void TestPurchaseCards::leasedUnitKeepsItsNumberAndStockFlag()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    QVERIFY(purchasing::saveCard(cnn, newCard(1, 1, 3, 50000, 40000)).saved());
    // Unit 2 is leased and its Qty set to 0 before the card is reloaded.
    cnn.execute(QStringLiteral("insert into Lease (LID, PDID) values (1, 2)"));
    cnn.execute(QStringLiteral("update Purchase set Qty=0 where PDID=2"));

    CardToSave card = reloaded(cnn, 1);
    // Index 1 is unit 2; only its sale price changes.
    card.lines[1].sale = QStringLiteral("70000");
    card.lines.push_back(line(4, 50000, QStringLiteral("CH-4")));
    const SavedCard saved = purchasing::saveCard(cnn, card);

    QVERIFY(saved.saved());
    QCOMPARE(saved.unitNumbers, (std::vector<int>{1, 2, 3, 4}));
    QCOMPARE(ints(cnn, QStringLiteral("select PDID from Purchase order by PDID")), (QList<int>{1, 2, 3, 4}));
    // Unit 2 keeps Qty 0 although the reloaded line says 1.
    QCOMPARE(ints(cnn, QStringLiteral("select Qty from Purchase order by PDID")), (QList<int>{1, 0, 1, 1}));
    QCOMPARE(number(cnn, QStringLiteral("select Sale from Purchase where PDID=2")), 70000.0);
    QCOMPARE(core::SoldCount(cnn, 2), 1);
    // Four units at 50000 make 200000; less 40000 paid gives 160000.
    QCOMPARE(number(cnn, QStringLiteral("select Balance from Supplier where SID=1")), 160000.0);
}

void TestPurchaseCards::soldUnitCannotBeRemoved()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    QVERIFY(purchasing::saveCard(cnn, newCard(1, 1, 3, 50000, 40000)).saved());
    // A SaleDetail row for unit 2, after which unit 2 is taken off the card.
    cnn.execute(QStringLiteral("insert into SaleDetail (PDID) values (2)"));
    CardToSave card = reloaded(cnn, 1);
    card.lines.erase(card.lines.begin() + 1);
    const QStringList before = snapshot(cnn);

    const SavedCard saved = purchasing::saveCard(cnn, card);

    QVERIFY(!saved.saved());
    QCOMPARE(saved.refusal->message, QStringLiteral("Unit 2 is already sold. It cannot be removed from the card."));
    QCOMPARE(saved.refusal->title, QStringLiteral("Sold"));
    // The refusal writes nothing.
    QCOMPARE(snapshot(cnn), before);
}

void TestPurchaseCards::removedUnitNumberIsNeverGivenAgain()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    // Nothing is paid, so the supplier balance equals the card total.
    QVERIFY(purchasing::saveCard(cnn, newCard(1, 1, 3, 50000, 0)).saved());
    CardToSave card = reloaded(cnn, 1);
    card.lines.pop_back(); // unit 3, the highest number handed out
    QVERIFY(purchasing::saveCard(cnn, card).saved());
    QCOMPARE(ints(cnn, QStringLiteral("select PDID from Purchase order by PDID")), (QList<int>{1, 2}));

    const SavedCard next = purchasing::saveCard(cnn, newCard(2, 1, 1, 50000, 0));

    // Number 3 was the highest handed out and was removed, yet the next unit gets 4, not 3.
    QCOMPARE(next.unitNumbers, std::vector<int>{4});
    // Card 1 now holds two units (100000) and card 2 one unit (50000), giving 150000.
    QCOMPARE(number(cnn, QStringLiteral("select Balance from Supplier where SID=1")), 150000.0);
}

void TestPurchaseCards::supplierChangeRecalculatesBoth()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    QVERIFY(purchasing::saveCard(cnn, newCard(1, 1, 3, 50000, 40000)).saved());
    CardToSave card = reloaded(cnn, 1);
    card.sid = 2;
    card.supplierCode = QStringLiteral("2");

    const SavedCard saved = purchasing::saveCard(cnn, card);

    QCOMPARE(saved.supplierBalance, 110000.0);
    // The old supplier drops back to 0, the new one carries 110000, and the ledger row and header
    // move to supplier 2.
    QCOMPARE(number(cnn, QStringLiteral("select Balance from Supplier where SID=1")), 0.0);
    QCOMPARE(number(cnn, QStringLiteral("select Balance from Supplier where SID=2")), 110000.0);
    QCOMPARE(ints(cnn, QStringLiteral("select SID from SuppAcc")), QList<int>{2});
    QCOMPARE(cnn.scalar(QStringLiteral("select Detail from SuppAcc")).toString(),
             QStringLiteral("Purchase from Lahore Motors"));
    QCOMPARE(ints(cnn, QStringLiteral("select SID from PurchM")), QList<int>{2});
}

void TestPurchaseCards::cardNumberRefusals_data()
{
    QTest::addColumn<QString>("existing"); // a statement that takes number 5, or none
    QTest::addColumn<int>("crd");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("message");
    const QString used = QStringLiteral("Purchase Number 5 is already used. Press Enter in the number box to show "
                                        "that card, or save under a new number.");
    const QString belowOne = QStringLiteral("The Purchase Number must be 1 or more.");
    // Numbers below 1 are refused whether the card is new or stored.
    QTest::newRow("card 0") << QString() << 0 << false << belowOne;
    QTest::newRow("negative card") << QString() << -3 << true << belowOne;
    // Number 5 found in any one of PurchM, Purchase or SuppAcc counts as used for a new card.
    QTest::newRow("new card on a header")
        << QStringLiteral("insert into PurchM (CRD, SID) values (5, 1)") << 5 << false << used;
    QTest::newRow("new card on units whose header was cleared")
        << QStringLiteral("insert into Purchase (PDID, CRD, Qty) values (9, 5, 1)") << 5 << false << used;
    QTest::newRow("new card on a card ledger row")
        << QStringLiteral("insert into SuppAcc (SNO, SID, CRD) values (1, 2, 5)") << 5 << false << used;
}

void TestPurchaseCards::cardNumberRefusals()
{
    QFETCH(QString, existing);
    QFETCH(int, crd);
    QFETCH(bool, stored);
    QFETCH(QString, message);
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    if (!existing.isEmpty())
        cnn.execute(existing);
    CardToSave card = newCard(crd, 1, 2, 1000, 0);
    card.stored = stored;
    const QStringList before = snapshot(cnn);

    const SavedCard saved = purchasing::saveCard(cnn, card);

    QVERIFY(!saved.saved());
    QCOMPARE(saved.refusal->field, QStringLiteral("crd"));
    QCOMPARE(saved.refusal->message, message);
    QCOMPARE(snapshot(cnn), before);
    // The proposed number is one past the 5 found, whichever table holds it.
    if (!existing.isEmpty())
        QCOMPARE(purchasing::proposedCardNumber(cnn), 6);
}

void TestPurchaseCards::manualLedgerRowsStay()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    // A ledger row with EntryNo 1, card number 0 and a 5000 credit.
    cnn.execute(QStringLiteral("insert into SuppAcc (EntryNo, SNO, SID, CRD, Detail, BillTot, Credit, debit) "
                               "values (1, 1, 1, 0, 'Advance', 0, 5000, 0)"));
    // Card 0 is refused, so it cannot take over the manual row's card number 0.
    const SavedCard refused = purchasing::saveCard(cnn, newCard(0, 1, 1, 1000, 0));
    QVERIFY(!refused.saved());

    const SavedCard saved = purchasing::saveCard(cnn, newCard(1, 1, 1, 20000, 0));

    QVERIFY(saved.saved());
    // The manual row keeps EntryNo 1 and SNO 1; the card's row gets SNO 2 and EntryNo 0.
    QCOMPARE(ints(cnn, QStringLiteral("select EntryNo from SuppAcc order by SNO")), (QList<int>{1, 0}));
    QCOMPARE(ints(cnn, QStringLiteral("select SNO from SuppAcc order by SNO")), (QList<int>{1, 2}));
    // A purchase of 20000 less the 5000 credited gives 15000.
    QCOMPARE(saved.supplierBalance, 15000.0);
    // The manual row's card number 0 is not counted, so the next proposal is 2.
    QCOMPARE(purchasing::proposedCardNumber(cnn), 2);
}

void TestPurchaseCards::lineRefusals_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("stored"); // card 2 saved and loaded first: its units are 2, 3 and 4
    QTest::newRow("cost with two points") << int(purchasing::ColCost) << "12.5.3"
                                          << "Line 2: the cost \"12.5.3\" is not a number." << "Purchase" << false;
    QTest::newRow("amount with letters") << int(purchasing::ColAmount) << "100x"
                                         << "Line 2: the amount \"100x\" is not a number." << "Purchase" << false;
    QTest::newRow("product not in the catalogue") << int(purchasing::ColPid) << "99"
                                                  << "Line 2: there is no product with the code \"99\"." << "Product"
                                                  << false;
    QTest::newRow("godown not stored") << int(purchasing::ColGodown) << "7"
                                       << "Line 2: there is no godown with the code \"7\"." << "Godown" << false;
    // Unit 1 belongs to card 1, which is saved first.
    QTest::newRow("unit of another card") << int(purchasing::ColUnit) << "1"
                                          << "Line 2: unit 1 is not a unit of this card." << "Purchase" << false;
    // On stored card 2, giving the second line unit 2 repeats the first line's unit.
    QTest::newRow("unit twice on one card") << int(purchasing::ColUnit) << "2"
                                            << "Line 2: unit 2 stands on the card twice." << "Purchase" << true;
}

void TestPurchaseCards::lineRefusals()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(bool, stored);
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    QVERIFY(purchasing::saveCard(cnn, newCard(1, 1, 1, 1000, 0)).saved());
    CardToSave card = newCard(2, 1, 3, 1000, 0);
    if (stored) {
        QVERIFY(purchasing::saveCard(cnn, card).saved());
        card = reloaded(cnn, 2);
    }
    // A round trip through cells lets a row set one column by its index.
    QStringList cells = card.lines[1].cells();
    cells[column] = text;
    card.lines[1] = CardLine::fromCells(cells);
    const QStringList before = snapshot(cnn);

    const SavedCard saved = purchasing::saveCard(cnn, card);

    QVERIFY(!saved.saved());
    QCOMPARE(saved.refusal->message, message);
    QCOMPARE(saved.refusal->title, title);
    QCOMPARE(saved.refusal->field, QStringLiteral("lines"));
    QCOMPARE(saved.refusal->line, 2);
    QCOMPARE(snapshot(cnn), before);
}

void TestPurchaseCards::savedAgainMovesToTheEndOfTheLedger()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    // Card 1 costs 1000 with nothing paid; card 2 costs 3000 with 500 paid.
    QVERIFY(purchasing::saveCard(cnn, newCard(1, 1, 1, 1000, 0)).saved());
    QVERIFY(purchasing::saveCard(cnn, newCard(2, 1, 1, 3000, 500)).saved());
    CardToSave card = reloaded(cnn, 1);
    card.date = QDate(2026, 4, 1);

    QVERIFY(purchasing::saveCard(cnn, card).saved());

    // Card 1's row is removed and appended with SNO 3 after card 2's SNO 2; SNO 1 is not reused.
    QCOMPARE(ints(cnn, QStringLiteral("select CRD from SuppAcc order by SNO")), (QList<int>{2, 1}));
    QCOMPARE(ints(cnn, QStringLiteral("select SNO from SuppAcc order by SNO")), (QList<int>{2, 3}));
    QCOMPARE(cnn.scalar(QStringLiteral("select Dat from PurchM where CRD=1")).toString(),
             QStringLiteral("2026-04-01"));
    QCOMPARE(cnn.scalar(QStringLiteral("select NTime from PurchM where CRD=1")).toString(), QStringLiteral("11:00:00"));
    QCOMPARE(number(cnn, QStringLiteral("select count(*) from PurchM")), 2.0);
    // 1000 plus 3000 less 500 gives 3500.
    QCOMPARE(number(cnn, QStringLiteral("select Balance from Supplier where SID=1")), 3500.0);
}

void TestPurchaseCards::loadedCardIsNotCountedTwice()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    // Card 1 leaves 7500 owing (10000 less 2500) and card 2 leaves 110000, for 117500 in all.
    QVERIFY(purchasing::saveCard(cnn, newCard(1, 1, 1, 10000, 2500)).saved());
    QVERIFY(purchasing::saveCard(cnn, newCard(2, 1, 3, 50000, 40000)).saved());

    const std::optional<purchasing::StoredCard> card = purchasing::loadCard(cnn, 2);

    QVERIFY(card);
    QCOMPARE(card->supplierBalance, 117500.0);
    // The balance before card 2 leaves out its own row, which gives 7500.
    QCOMPARE(card->balanceBefore, 7500.0);
    QCOMPARE(card->paid, 40000.0);
    const double total = purchasing::cardTotal(card->lines);
    QCOMPARE(total, 150000.0);
    // 7500 plus 150000 less 40000 gives 117500.
    QCOMPARE(purchasing::cardBalance(card->balanceBefore, total, card->paid), 117500.0);
    QCOMPARE(purchasing::supplierBalanceBefore(cnn, 1, 2), 7500.0);
    // Card 0 leaves nothing out, so the full 117500 comes back.
    QCOMPARE(purchasing::supplierBalanceBefore(cnn, 1, 0), 117500.0);
}

void TestPurchaseCards::loadShowsEveryUnitWithItsStoredQuantity()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    QVERIFY(purchasing::saveCard(cnn, newCard(3, 2, 20, 1000, 0)).saved());
    cnn.execute(QStringLiteral("update Purchase set Qty=0 where PDID=4"));
    // loadCard takes a card number; 4 is only a unit number here, so nothing is returned.
    QVERIFY(!purchasing::loadCard(cnn, 4));

    const std::optional<purchasing::StoredCard> card = purchasing::loadCard(cnn, 3);

    // All 20 units load, including unit 4 with Qty 0.
    QCOMPARE(card->lines.size(), size_t(20));
    QCOMPARE(card->sid, 2);
    QCOMPARE(card->supplierName, QStringLiteral("Lahore Motors"));
    QCOMPARE(card->date, QDate(2026, 3, 14));
    // Quantity 0 as stored, cost "1000" as stored, the amount "1000.00" as line() formats it, and
    // the unit number last.
    QCOMPARE(card->lines[3].cells(),
             (QStringList{"4", "10", "CJ 70", "1000", "0", "6000", "1", "70", "Red", "2026", "CH3-4", "E-CH3-4",
                          "1000.00", "4"})); // the amount as a line just entered shows it
    QCOMPARE(card->lines[19].sno, QStringLiteral("20"));
}

void TestPurchaseCards::stepping_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("shown"); // 0: nothing changes
    // Cards 2, 3 and 5 are stored.
    QTest::newRow("down to the card below") << 3 << false << 2;
    QTest::newRow("down on the lowest shows it again") << 2 << false << 2;
    QTest::newRow("up on the highest shows it again") << 5 << true << 5;
    QTest::newRow("up into a gap changes nothing") << 3 << true << 0;
    QTest::newRow("down from a gap") << 4 << false << 3;
}

void TestPurchaseCards::stepping()
{
    QFETCH(int, from);
    QFETCH(bool, up);
    QFETCH(int, shown);
    TempDatabase db;
    // Stepping reads only PurchM numbers, so no master data is needed. The numbers are inserted
    // out of order.
    db.cnn().execute(QStringLiteral("insert into PurchM (CRD, SID) values (5, 1), (2, 1), (3, 1)"));

    // value_or(0) turns an empty result into the 0 the rows use for "nothing changes".
    QCOMPARE(purchasing::stepCard(db.cnn(), from, up).value_or(0), shown);
}

void TestPurchaseCards::proposedPricesComeFromTheMostRecentUnit()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    QVERIFY(purchasing::saveCard(cnn, newCard(1, 1, 1, 1000, 0)).saved());
    QVERIFY(purchasing::saveCard(cnn, newCard(2, 1, 1, 1200, 0)).saved());

    // Product 10's latest unit costs 1200 and sells at 6200 (line() adds 5000).
    const purchasing::ProposedPrices prices = purchasing::proposedPrices(cnn, 10);
    QCOMPARE(prices.cost, 1200.0);
    QCOMPARE(prices.sale, 6200.0);
    // Product 11 was never bought, so both prices are 0.
    const purchasing::ProposedPrices never = purchasing::proposedPrices(cnn, 11);
    QCOMPARE(never.cost, 0.0);
    QCOMPARE(never.sale, 0.0);
}

void TestPurchaseCards::supplierSearchTakesTheTextLiterally()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    // A name containing a quote and a percent sign, and a similar name without the quote.
    cnn.execute(QStringLiteral("insert into Supplier (SID, Name) values (3, 'O''Brien 100%'), (4, 'Obrien')"));
    const auto names = [&](const QString &typed) {
        QStringList out;
        for (const purchasing::SupplierRow &row : purchasing::findSuppliers(cnn, typed))
            out.append(row.name);
        return out;
    };
    // The quote is matched as a character, so only the quoted name is found.
    QCOMPARE(names(QStringLiteral("O'B")), QStringList{"O'Brien 100%"});
    // An underscore matches no name, so it is not treated as a wildcard.
    QCOMPARE(names(QStringLiteral("_")), QStringList{});
    // The text "2" finds supplier 2, Lahore Motors, although no name contains 2.
    QCOMPARE(names(QStringLiteral("2")), QStringList{"Lahore Motors"});
    // Empty text returns all four suppliers.
    QCOMPARE(names(QString()).size(), 4);
}

void TestPurchaseCards::cardTotal_data()
{
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<double>("total");
    // 100.5 plus 100.5 is exactly 201.
    QTest::newRow("halves added before rounding") << QStringList{"100.5", "100.5"} << 201.0;
    // The sum 300.5 rounds away from zero to 301.
    QTest::newRow("one half rounds away from zero") << QStringList{"100.25", "200.25"} << 301.0;
    // The sum 300.8 rounds to 301.
    QTest::newRow("fractions below a half") << QStringList{"100.40", "200.40"} << 301.0;
    // The sum 0.5 rounds up to 1.
    QTest::newRow("cents without float noise") << QStringList{"0.1", "0.2", "0.2"} << 1.0;
    QTest::newRow("no lines") << QStringList{} << 0.0;
}

void TestPurchaseCards::cardTotal()
{
    QFETCH(QStringList, amounts);
    QFETCH(double, total);
    std::vector<CardLine> lines;
    for (const QString &amount : amounts) {
        // Only the amount is set; cardTotal reads nothing else here.
        CardLine line;
        line.amount = amount;
        lines.push_back(line);
    }
    QCOMPARE(purchasing::cardTotal(lines), total);
}

void TestPurchaseCards::viewsOfUnits()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    // Three units at 1000 each, with 250 paid.
    QVERIFY(purchasing::saveCard(cnn, newCard(1, 1, 3, 1000, 250)).saved());
    cnn.execute(QStringLiteral("update Purchase set Qty=0 where PDID=2"));

    // ProductInfo leaves out unit 2, whose Qty is 0; ProductInfoAll keeps it.
    QCOMPARE(ints(cnn, QStringLiteral("select PDID from ProductInfo order by PDID")), (QList<int>{1, 3}));
    QCOMPARE(ints(cnn, QStringLiteral("select PDID from ProductInfoAll order by PDID")), (QList<int>{1, 2, 3}));
    const core::db::Recordset unit = cnn.query(QStringLiteral(
        "select PName, CC, MColor, CmpID, Company, GDName, Sale, Qty from ProductInfoAll where PDID=2"));
    // The view joins product, company and godown. Sale is 1000 plus 5000.
    QCOMPARE(unit.rows().front(), (QVariantList{QStringLiteral("CJ 70"), QStringLiteral("70"), QStringLiteral("Red"),
                                                1, QStringLiteral("Harlo"), QStringLiteral("Main Store"), 6000.0, 0}));
    // QryPurchase counts three units for supplier 1 on that date.
    QCOMPARE(number(cnn, QStringLiteral("select sum(Quantity) from QryPurchase where sID=1 and Dat='2026-03-14'")),
             3.0);
    const core::db::Recordset log = cnn.query(QStringLiteral("select CRD, SID, Name, dat, debit from CardLog"));
    // CardLog's debit column holds the 250 paid here.
    QCOMPARE(log.rows().front(), (QVariantList{1, 1, QStringLiteral("Khan Traders"), QStringLiteral("2026-03-14"),
                                               250.0}));

    // A cleared header: the units are still purchase lines, the card is gone from the log.
    cnn.execute(QStringLiteral("delete from PurchM"));
    // The three units still count as purchase lines after the header is cleared.
    QCOMPARE(number(cnn, QStringLiteral("select count(*) from QryPurchase where CRD=1")), 3.0);
    QCOMPARE(number(cnn, QStringLiteral("select count(*) from CardLog where CRD=1")), 0.0);
}

void TestPurchaseCards::printsReadTheDatabase()
{
    TempDatabase db;
    Connection &cnn = db.cnn();
    addMasterData(cnn);
    // Flattens each caption to "section.control=text" so whole lists can be compared.
    const auto captions = [](const purchasing::PrintRequest &print) {
        QStringList out;
        for (const reports::ReportSettings::Caption &c : print.settings.captions())
            out.append(c.section + QLatin1Char('.') + c.control + QLatin1Char('=') + c.text);
        return out;
    };
    // No card 1 exists yet, so there is no print.
    QVERIFY(!purchasing::cardPrint(cnn, 1));
    // A supplier with no ledger rows prints an opening of 0 and a closing of 0.00.
    QCOMPARE(captions(*purchasing::supplierAccountPrint(cnn, 2)),
             (QStringList{"Section4.Label6=Opening Balance :  0", "Section4.Label11=Supplier : 2 / Lahore Motors",
                          "Section4.Label15= ", "Section5.Label7=0.00"}));
    // Supplier 9 does not exist, so there is no print.
    QVERIFY(!purchasing::supplierAccountPrint(cnn, 9));

    QVERIFY(purchasing::saveCard(cnn, newCard(1, 1, 1, 1000, 200)).saved());
    QVERIFY(purchasing::saveCard(cnn, newCard(2, 1, 1, 500, 0)).saved());
    cnn.execute(QStringLiteral("update SuppAcc set Balance=0")); // stale balances are walked again first

    const purchasing::PrintRequest account = *purchasing::supplierAccountPrint(cnn, 1);
    // The opening 800 is card 1's 1000 less 200 paid, and the closing 1300.00 adds card 2's 500.
    // Both hold only because the balances zeroed above are worked out again.
    QCOMPARE(captions(account),
             (QStringList{"Section4.Label6=Opening Balance :  800", "Section4.Label11=Supplier : 1 / Khan Traders",
                          "Section4.Label15= ", "Section5.Label7=1300.00"}));
    // The supplier number is the only query parameter.
    QCOMPARE(account.params, (core::db::Params{1}));
    const purchasing::PrintRequest card = *purchasing::cardPrint(cnn, 2);
    QCOMPARE(card.layout, QStringLiteral("rptPurch"));
    // The card print's section names start in lower case and the date prints as dd-MMM-yyyy.
    QCOMPARE(captions(card), (QStringList{"section4.Label7=1 / Khan Traders", "section4.Label14=2",
                                          "section4.Label15=14-Mar-2026"}));
    // The print query returns the single unit of card 2.
    QCOMPARE(cnn.query(card.sql, card.params).recordCount(), 1);
}

QTEST_GUILESS_MAIN(TestPurchaseCards)
#include "test_purchase_cards.moc"
