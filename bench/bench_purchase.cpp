// The purchase card save at the size of a large delivery: 500 units on one
// card, on a database that already holds 100,000 units and a supplier with
// 20,000 ledger rows. Built once per run in a temporary folder. See
// docs/PERFORMANCE.md.

#include "BenchSupport.h"
#include "core/db/Connection.h"
#include "core/db/Migrations.h"
#include "core/Ledgers.h"
#include "core/Passwords.h"
#include "core/Startup.h"
#include "purchasing/CardSave.h"
#include "purchasing/Cards.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using core::db::Connection;

constexpr int kStockUnits = 100000;
constexpr int kLedgerRows = 20000;
constexpr int kCardUnits = 500;

// Builds the database on the first call only and hands the same connection to both benchmarks
// after that. The folder is declared before the connection, so at exit the connection is destroyed
// before the folder is removed.
Connection &purchaseDatabase()
{
    static QTemporaryDir folder;
    static std::unique_ptr<Connection> cnn;
    if (cnn)
        return *cnn;
    cnn = std::make_unique<Connection>();
    core::openProgramDatabase(*cnn, folder.path() + QStringLiteral("/ZID.db"), QStringLiteral("Admin"),
                              QStringLiteral("bench"));
    // All the seeding runs in one transaction and is committed only at the end.
    core::db::Transaction transaction(*cnn);
    cnn->execute(QStringLiteral("insert into Supplier (SID, Name, Balance) values (1, 'Khan Traders', 0)"));
    cnn->execute(QStringLiteral("insert into Company (CMPID, CmpName) values (1, 'Harlo')"));
    cnn->execute(QStringLiteral("insert into Godown (GDID, GDName) values (1, 'Main Store')"));
    core::db::Statement product = cnn->prepare(
        QStringLiteral("insert into Product (SNO, PID, PName, CMPID, CC, mcolor) values (?, ?, ?, 1, '70', 'Red')"));
    // Products have PIDs 1 to 120. Units and card lines use `n % 120 + 1`, which always falls in
    // that range.
    for (int pid = 1; pid <= 120; ++pid)
        product.execute({pid, pid, QStringLiteral("Model %1").arg(pid)});
    // Older cards: 100 units each, numbered 1 upwards.
    core::db::Statement unit = cnn->prepare(
        QStringLiteral("insert into Purchase (SNO, PID, PDID, PName, Cost, Qty, Sale, GDID, ModelNo, ChassisNo, "
                       "engineNo, CRD, Net) values (?, ?, ?, 'Model', 50000, 1, 55000, 1, '2025', ?, ?, ?, 50000)"));
    for (int pdid = 1; pdid <= kStockUnits; ++pdid) {
        // Each card holds 100 units, with SNO running 1 to 100 within it. For example, pdid 250
        // gives CRD (249 / 100) + 1 = 3 and SNO 249 % 100 + 1 = 50.
        const int crd = (pdid - 1) / 100 + 1;
        unit.execute({(pdid - 1) % 100 + 1, pdid % 120 + 1, pdid, QStringLiteral("C%1").arg(pdid),
                      QStringLiteral("E%1").arg(pdid), crd});
    }
    core::db::Statement header = cnn->prepare(QStringLiteral("insert into PurchM (CRD, SID, Dat) values (?, 1, '2025-01-01')"));
    core::db::Statement ledger = cnn->prepare(
        QStringLiteral("insert into SuppAcc (SNO, SID, CRD, dat, BillTot, Credit, debit, Balance) "
                       "values (?, 1, ?, '2025-01-01', 5000000, 4000000, 1000000, 0)"));
    // Headers go in only for cards 1 to 1,000, which are the ones that hold units. Ledger rows go
    // in for every card from 1 to 20,000, so the supplier's ledger is far longer than its list of
    // cards.
    for (int crd = 1; crd <= kLedgerRows; ++crd) {
        if (crd <= kStockUnits / 100)
            header.execute({crd});
        ledger.execute({crd, crd});
    }
    // Runs after every ledger row is inserted and inside the same transaction, so the committed
    // supplier row matches its ledger.
    core::RecalcSupplierBalance(*cnn, 1);
    transaction.commit();
    return *cnn;
}

purchasing::CardToSave bigCard(int crd)
{
    purchasing::CardToSave card;
    card.crd = crd;
    card.sid = 1;
    card.supplierCode = QStringLiteral("1");
    card.date = QDate(2026, 3, 14);
    card.time = QTime(10, 30);
    card.paid = 1000000;
    // The chassis and engine numbers carry the card number (NC<crd>-<i>). They stay apart from the
    // older units' C<pdid> and E<pdid> numbers.
    for (int i = 1; i <= kCardUnits; ++i) {
        card.lines.push_back(purchasing::CardLine{
            QString::number(i), QString::number(i % 120 + 1), QStringLiteral("Model"), QStringLiteral("50000"),
            QStringLiteral("1"), QStringLiteral("55000"), QStringLiteral("1"), QStringLiteral("70"),
            QStringLiteral("Red"), QStringLiteral("2026"), QStringLiteral("NC%1-%2").arg(crd).arg(i),
            QStringLiteral("NE%1-%2").arg(crd).arg(i), QStringLiteral("50000"), QStringLiteral("0")});
    }
    return card;
}

// Deletes the card's units, its ledger row and its header in one transaction. This returns the
// database to its seeded size.
void removeCard(Connection &cnn, int crd)
{
    core::db::Transaction transaction(cnn);
    for (const char *table : {"Purchase", "SuppAcc", "PurchM"})
        cnn.execute(QStringLiteral("delete from %1 where CRD=?").arg(QLatin1String(table)), {crd});
    transaction.commit();
}

// A new card of 500 units: checks, header, 500 new units, the ledger row and
// the supplier's walk over its 20,001 rows. Each save timed on its own, for
// the p99 of single saves.
void BM_SaveNewCard(benchmark::State &state)
{
    Connection &cnn = purchaseDatabase();
    bench::SaveTimes times;
    for (auto _ : state) {
        // The number is asked for again on each iteration. This is needed because the previous
        // card is removed at the end of every iteration.
        const int crd = purchasing::proposedCardNumber(cnn);
        const purchasing::CardToSave card = bigCard(crd);
        // Only the save itself is timed. Building the card and removing it afterwards fall outside
        // the measured time.
        const purchasing::SavedCard saved = times.time(state, [&] { return purchasing::saveCard(cnn, card); });
        if (!saved.saved()) {
            state.SkipWithError(saved.refusal->message.toStdString().c_str());
            break;
        }
        // Removing the card keeps the data the same size for all 200 iterations, so later saves do
        // not run against a growing database.
        removeCard(cnn, crd);
    }
    times.report(state);
}
BENCHMARK(BM_SaveNewCard)->Name("SavePurchaseCard/new/500_units")->UseManualTime()->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// The same card loaded and saved again: 500 units updated in place. The
// save alone is timed, each on its own.
void BM_SaveStoredCard(benchmark::State &state)
{
    Connection &cnn = purchaseDatabase();
    // The card is saved once before the loop, untimed, so that every timed save finds it already
    // stored.
    const int crd = purchasing::proposedCardNumber(cnn);
    if (!purchasing::saveCard(cnn, bigCard(crd)).saved()) {
        state.SkipWithError("the card could not be saved");
        return;
    }
    bench::SaveTimes times;
    for (auto _ : state) {
        const std::optional<purchasing::StoredCard> stored = purchasing::loadCard(cnn, crd);
        purchasing::CardToSave card = bigCard(crd);
        card.stored = true;
        // The lines are taken from the card as loaded and `stored` is set, so each save updates
        // the existing 500 units rather than adding new ones.
        card.lines = stored->lines;
        const purchasing::SavedCard saved = times.time(state, [&] { return purchasing::saveCard(cnn, card); });
        if (!saved.saved()) {
            state.SkipWithError(saved.refusal->message.toStdString().c_str());
            break;
        }
    }
    times.report(state);
    // The card is removed only after the times are reported, outside the timed saves.
    removeCard(cnn, crd);
}
BENCHMARK(BM_SaveStoredCard)->Name("SavePurchaseCard/load_and_save_again/500_units")->UseManualTime()
    ->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The application object exists before any benchmark runs, and it lives until every benchmark
    // has finished.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
