/*
 * Checks and saves a purchase card in two passes. examine validates the header, then each line in
 * grid order, then the stored units left off the card, and turns the lines into UnitRow values.
 * saveCard writes only after examine passes, and everything goes into one transaction in this
 * order: header, units, removals, the card's ledger row, then supplier balances. checkCard runs
 * the same examine and discards its output, so a check and a save of the same card refuse for the
 * same reasons. New unit numbers come from lastUnitNumber, and the counter is stored back once the
 * numbering is done.
 */
#include "purchasing/CardSave.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/Ledgers.h"
#include "core/Stock.h"
#include "purchasing/Cards.h"

#include <QLocale>
#include <QSet>

namespace purchasing {

using core::db::Connection;

namespace {

// A line with its cells read as the columns store them.
struct UnitRow
{
    // Each field holds the typed text of its grid cell turned into the column's stored type; pdid
    // 0 marks a line that gets a fresh unit number on save.
    int pid = 0;
    QString pname;
    double cost = 0;
    double sale = 0;
    int gdid = 0;
    QString model, chassis, engine;
    double net = 0;
    int pdid = 0; // 0: a new unit
};

core::Refusal lineRefusal(int line, const QString &message, const QString &title)
{
    return core::Refusal{.message = QStringLiteral("Line %1: %2").arg(line).arg(message),
                         .title = title,
                         .field = QStringLiteral("lines"),
                         .line = line};
}

// Collects the unit numbers now stored under the card; examine uses them to decide which lines may
// carry a unit number and which stored units were dropped.
QSet<int> storedUnits(Connection &cnn, int crd)
{
    QSet<int> units;
    core::db::Statement statement = cnn.prepare(QStringLiteral("select PDID from Purchase where CRD=?"));
    statement.bindAll({crd});
    while (statement.step())
        units.insert(statement.value(0).toInt());
    return units;
}

// Checks the card; on success fills `rows` (one per line) and `removed` (the
// stored units left off the card).
std::optional<core::Refusal> examine(Connection &cnn, const CardToSave &card, std::vector<UnitRow> &rows,
                                     QList<int> &removed)
{
    // The checks run in a fixed order and the first failure is returned, so the field a user is
    // sent to is always the earliest one at fault.
    if (card.supplierCode.trimmed().isEmpty())
        return core::Refusal{.message = QStringLiteral("Enter Supplier Code Please"),
                             .title = QStringLiteral("Supplier"),
                             .field = QStringLiteral("supplierCode")};
    // A nonzero sid is not enough on its own: the supplier must still exist. The message shows the
    // typed code as a number.
    if (card.sid < 1 || !supplierName(cnn, card.sid)) {
        const double typed = core::numberFromText(card.supplierCode);
        return core::Refusal{.message = QStringLiteral(" Supplier with code ") + core::textOf(typed)
                                 + QStringLiteral(" does not exist."),
                             .title = QStringLiteral("Supplier"),
                             .field = QStringLiteral("supplierCode")};
    }
    if (card.crd < 1)
        return core::Refusal{.message = QStringLiteral("The Purchase Number must be 1 or more."),
                             .title = QStringLiteral("Purchase Number"),
                             .field = QStringLiteral("crd")};
    // Only a new card is checked against used numbers; a stored card keeps its own number, which
    // is naturally in use.
    if (!card.stored && cardNumberUsed(cnn, card.crd))
        return core::Refusal{.message = QStringLiteral("Purchase Number %1 is already used. Press Enter in the "
                                                       "number box to show that card, or save under a new number.")
                                            .arg(card.crd),
                             .title = QStringLiteral("Purchase Number"),
                             .field = QStringLiteral("crd")};

    // For a new card this set is empty, so any nonzero unit number typed on one of its lines is
    // refused below.
    const QSet<int> stored = card.stored ? storedUnits(cnn, card.crd) : QSet<int>();
    QSet<int> kept;
    rows.clear();
    rows.reserve(card.lines.size());
    // Prepared once and rebound for each line; reset after each step lets the next bindAll reuse
    // it.
    core::db::Statement godownCount = cnn.prepare(QStringLiteral("select count(*) from Godown where GDID=?"));
    for (size_t i = 0; i < card.lines.size(); ++i) {
        const CardLine &line = card.lines[i];
        const int n = int(i) + 1;
        UnitRow row;
        // exactWholeNumber gives nothing for text that is not a whole number, and that case is
        // refused the same way as an unknown code.
        const std::optional<int> pid = core::exactWholeNumber(line.pid);
        if (!pid || core::CountRows(cnn, QStringLiteral("Product"), QStringLiteral("PID=?"), {*pid}) == 0)
            return lineRefusal(n, QStringLiteral("there is no product with the code \"%1\".").arg(line.pid),
                               QStringLiteral("Product"));
        row.pid = *pid;
        // A table of the four numeric cells, checked in this order: cost, quantity, sale price,
        // amount. into says where a value is kept; quantity is only validated because every stored
        // unit counts one.
        const struct
        {
            const QString &text;
            const char *what;
            double *into;
        } numbers[] = {{line.cost, "cost", &row.cost},
                       {line.qty, "quantity", nullptr},
                       {line.sale, "sale price", &row.sale},
                       {line.amount, "amount", &row.net}};
        for (const auto &number : numbers) {
            const std::optional<double> value = core::exactNumber(number.text);
            if (!value)
                return lineRefusal(n,
                                   QStringLiteral("the %1 \"%2\" is not a number.")
                                       .arg(QLatin1String(number.what), number.text),
                                   QStringLiteral("Purchase"));
            if (core::amountTooLarge(*value))
                return lineRefusal(n, core::amountTooLargeMessage(QStringLiteral("the ") + QLatin1String(number.what)),
                                   QStringLiteral("Purchase"));
            if (number.into)
                *number.into = *value;
        }
        const std::optional<int> gdid = core::exactWholeNumber(line.gdid);
        bool godownFound = false;
        if (gdid) {
            godownCount.bindAll({*gdid});
            godownFound = godownCount.step() && godownCount.value(0).toInt() > 0;
            godownCount.reset();
        }
        if (!godownFound)
            return lineRefusal(n, QStringLiteral("there is no godown with the code \"%1\".").arg(line.gdid),
                               QStringLiteral("Godown"));
        row.gdid = *gdid;
        // An empty unit cell means a new unit (0); a non-empty one must be a whole number that
        // belongs to this card.
        const std::optional<int> pdid = line.pdid.trimmed().isEmpty() ? 0 : core::exactWholeNumber(line.pdid);
        if (!pdid || (*pdid != 0 && !stored.contains(*pdid)))
            return lineRefusal(n, QStringLiteral("unit %1 is not a unit of this card.").arg(line.pdid),
                               QStringLiteral("Purchase"));
        // kept records the unit numbers already seen, so the same stored unit on two lines is
        // refused at the second one.
        if (*pdid != 0 && kept.contains(*pdid))
            return lineRefusal(n, QStringLiteral("unit %1 stands on the card twice.").arg(*pdid),
                               QStringLiteral("Purchase"));
        row.pdid = *pdid;
        if (row.pdid != 0)
            kept.insert(row.pdid);
        row.pname = line.pname;
        row.model = line.model;
        row.chassis = line.chassis;
        row.engine = line.engine;
        rows.push_back(row);
    }

    // Paid and the card total are checked only after every line passed, so a line fault is
    // reported before either of them.
    if (core::amountTooLarge(card.paid))
        return core::Refusal{.message = core::amountTooLargeMessage(QStringLiteral("Paid")),
                             .title = QStringLiteral("Paid"),
                             .field = QStringLiteral("paid")};
    if (core::amountTooLarge(cardTotal(card.lines)))
        return core::Refusal{.message = core::amountTooLargeMessage(QStringLiteral("The card total")),
                             .title = QStringLiteral("Total"),
                             .field = QStringLiteral("lines")};

    removed.clear();
    // Every stored unit not kept on the card is to be deleted; one that SoldCount reports as sold
    // stops the whole save.
    for (int pdid : stored) {
        if (kept.contains(pdid))
            continue;
        if (core::SoldCount(cnn, pdid) > 0)
            return core::Refusal{
                .message = QStringLiteral("Unit %1 is already sold. It cannot be removed from the card.").arg(pdid),
                .title = QStringLiteral("Sold"),
                .field = QStringLiteral("lines")};
        removed.append(pdid);
    }
    return std::nullopt;
}

// The highest unit number ever handed out: the counter, and every number a
// unit, lease or sale holds (for data written before the counter).
int lastUnitNumber(Connection &cnn)
{
    // Takes the largest of the counter and the PDID columns of Purchase, Lease, Invoice and
    // SaleDetail, with coalesce turning an empty table into 0. For example, a counter of 40 and a
    // Purchase maximum of 42 give 42, so the next new unit is 43.
    return core::toWholeNumber(cnn.scalar(QStringLiteral(
        "select max(coalesce((select max(LastPDID) from UnitNumber), 0), coalesce((select max(PDID) from Purchase), 0), "
        "coalesce((select max(PDID) from Lease), 0), coalesce((select max(PDID) from Invoice), 0), "
        "coalesce((select max(PDID) from SaleDetail), 0))")));
}

// UnitNumber is treated as one row: it is updated in place and inserted only when the update
// touched no row.
void storeLastUnitNumber(Connection &cnn, int last)
{
    if (cnn.execute(QStringLiteral("update UnitNumber set LastPDID=?"), {last}) == 0)
        cnn.execute(QStringLiteral("insert into UnitNumber (LastPDID) values (?)"), {last});
}

// Uses union, so a supplier appearing in both tables is listed once; null SIDs are skipped.
QList<int> ledgerSuppliersOf(Connection &cnn, int crd)
{
    QList<int> suppliers;
    core::db::Statement statement = cnn.prepare(
        QStringLiteral("select SID from SuppAcc where CRD=? union select SID from PurchM where CRD=?"));
    statement.bindAll({crd, crd});
    while (statement.step()) {
        if (!statement.isNull(0))
            suppliers.append(statement.value(0).toInt());
    }
    return suppliers;
}

} // namespace

// Read-only validation: the rows and removed lists filled by examine are thrown away.
std::optional<core::Refusal> checkCard(Connection &cnn, const CardToSave &card)
{
    std::vector<UnitRow> rows;
    QList<int> removed;
    return examine(cnn, card, rows, removed);
}

// The transaction is opened before examine, so the check and the writes see the same data.
SavedCard saveCard(Connection &cnn, const CardToSave &card)
{
    core::db::Transaction transaction(cnn);
    SavedCard result;
    std::vector<UnitRow> rows;
    QList<int> removed;
    // On a refusal the function returns here, before any write.
    result.refusal = examine(cnn, card, rows, removed);
    if (result.refusal)
        return result;

    const int crd = card.crd;
    // Read before the header is updated: once PurchM holds the new SID, a change of supplier could
    // no longer be seen.
    const QList<int> previousSuppliers = ledgerSuppliersOf(cnn, crd);
    const QString time = card.time.toString(QStringLiteral("HH:mm:ss"));
    const QString date = core::sqlDate(card.date);

    // The header is updated by card number and inserted only when no row matched, which covers new
    // cards and stored cards alike.
    if (cnn.execute(QStringLiteral("update PurchM set SID=?, Dat=?, NTime=? where CRD=?"), {card.sid, date, time, crd})
        == 0)
        cnn.execute(QStringLiteral("insert into PurchM (CRD, SID, Dat, NTime) values (?, ?, ?, ?)"),
                    {crd, card.sid, date, time});

    core::db::Statement update = cnn.prepare(
        QStringLiteral("update Purchase set SNO=?, PID=?, PName=?, Cost=?, Sale=?, GDID=?, ModelNo=?, ChassisNo=?, "
                       "engineNo=?, Net=? where PDID=? and CRD=?"));
    core::db::Statement insert = cnn.prepare(
        QStringLiteral("insert into Purchase (SNO, PID, PDID, PName, Cost, Qty, Sale, GDID, ModelNo, ChassisNo, "
                       "engineNo, CRD, Net) values (?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)"));
    // Unit numbers go up from the highest number ever used, so a number freed by a deleted unit is
    // not handed out again. Example: last 42 with two new lines gives 43 and 44, and 44 is stored.
    int lastUnit = lastUnitNumber(cnn);
    bool numbered = false;
    result.unitNumbers.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const UnitRow &row = rows[i];
        const int sno = int(i) + 1;
        // A stored unit is updated under its own PDID and CRD, and Qty is not in the update, so
        // its stored quantity stays as it was.
        if (row.pdid != 0) {
            update.execute({sno, row.pid, row.pname, row.cost, row.sale, row.gdid, row.model, row.chassis, row.engine,
                            row.net, row.pdid, crd});
            result.unitNumbers.push_back(row.pdid);
        } else {
            const int pdid = ++lastUnit;
            numbered = true;
            insert.execute({sno, row.pid, pdid, row.pname, row.cost, row.sale, row.gdid, row.model, row.chassis,
                            row.engine, crd, row.net});
            result.unitNumbers.push_back(pdid);
        }
    }
    // The counter is written only when a new number was handed out.
    if (numbered)
        storeLastUnitNumber(cnn, lastUnit);
    // Deleting by PDID together with CRD limits each delete to this card's own units.
    for (int pdid : removed)
        cnn.execute(QStringLiteral("delete from Purchase where PDID=? and CRD=?"), {pdid, crd});

    // The card's ledger row is written anew at the end of its supplier's ledger.
    result.total = cardTotal(card.lines);
    // Deleting every ledger row of the card and inserting one row makes SNO the next number in the
    // supplier's ledger, which puts the card at its end. Rows with CRD 0 are never matched.
    cnn.execute(QStringLiteral("delete from SuppAcc where CRD=?"), {crd});
    // BillTot is the card total, Credit is the amount paid and debit is what stays owed; for
    // example total 1000 and paid 300 give debit 700. Balance starts at 0 and is set by the
    // recalculation below.
    cnn.execute(QStringLiteral("insert into SuppAcc (SNO, dat, CRD, BID, CashMode, SID, Detail, BillTot, Credit, "
                               "debit, Balance) values (?, ?, ?, 0, '0', ?, ?, ?, ?, ?, 0)"),
                {core::NextSuppAccSNO(cnn, card.sid), date, crd, card.sid,
                 QStringLiteral("Purchase from ") + supplierName(cnn, card.sid).value_or(QString()), result.total,
                 card.paid, result.total - card.paid});

    // A supplier who held the card before but no longer does is recalculated so that the card's
    // old row drops out of that balance; the present supplier is done last, and its result is
    // returned.
    for (int sid : previousSuppliers) {
        if (sid != card.sid)
            core::RecalcSupplierBalance(cnn, sid);
    }
    result.supplierBalance = core::RecalcSupplierBalance(cnn, card.sid);
    transaction.commit();
    return result;
}

} // namespace purchasing
