// Benchmarks of the shared procedures at the sizes years of business reach.
//
// Scratch fixtures (a million numbered rows, one supplier with 20,000 or
// 100,000 ledger rows, 100,000 bank rows) are built once per run in a
// temporary folder. The supplier walk also runs beside the same rewrite
// written against SQLite directly, in turn, and gives the ratio. Lookups, the
// grid fill and the start-up path run on the reference database made by
// lease-seed, found through LEASE_BENCH_HOME (the --home given to
// lease-seed). See docs/PERFORMANCE.md.

#include "BenchSupport.h"

#include "core/DataAccess.h"
#include "core/Ledgers.h"
#include "core/Passwords.h"
#include "core/Session.h"
#include "core/Startup.h"
#include "core/db/Connection.h"
#include "core/db/Migrations.h"
#include "core/db/ProgramObjects.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/ShellWindows.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/frmMD.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using core::db::Connection;

QTemporaryDir &scratchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// A migrated database of its own in the scratch folder.
std::unique_ptr<Connection> scratchDatabase(const QString &name)
{
    auto cnn = std::make_unique<Connection>();
    core::openProgramDatabase(*cnn, scratchFolder().path() + QLatin1Char('/') + name + QStringLiteral("/ZID.db"),
                           QStringLiteral("Admin"), QStringLiteral("bench"));
    return cnn;
}

using bench::haveReference;
using bench::referenceDatabase;
using bench::referenceHome;

// ---- NextNumber on a million rows (the schema's index on Installment (LID, SNO))

Connection &millionRows()
{
    static std::unique_ptr<Connection> cnn;
    if (!cnn) {
        cnn = scratchDatabase(QStringLiteral("million"));
        core::db::Transaction transaction(*cnn);
        core::db::Statement insert =
            cnn->prepare(QStringLiteral("insert into Installment (LID, SNO, CID, AmountBal) values (?, ?, ?, 0)"));
        for (int i = 1; i <= 1000000; ++i)
            insert.execute({i / 12 + 1, i % 12 + 1, i % 20000 + 1});
        transaction.commit();
    }
    return *cnn;
}

void BM_NextNumber(benchmark::State &state)
{
    Connection &cnn = millionRows();
    for (auto _ : state)
        benchmark::DoNotOptimize(core::NextNumber(cnn, QStringLiteral("Installment"), QStringLiteral("LID")));
}
BENCHMARK(BM_NextNumber)->Name("NextNumber/1000000_rows")->Unit(benchmark::kMicrosecond);

void BM_NextNumberWhere(benchmark::State &state)
{
    Connection &cnn = millionRows();
    for (auto _ : state)
        benchmark::DoNotOptimize(core::NextNumberWhere(cnn, QStringLiteral("Installment"), QStringLiteral("SNO"),
                                                       QStringLiteral("LID=?"), {41667}));
}
BENCHMARK(BM_NextNumberWhere)->Name("NextNumberWhere/1000000_rows")->Unit(benchmark::kMicrosecond);

// ---- GetFieldValue by key on the reference database

void BM_GetFieldValue(benchmark::State &state)
{
    if (!haveReference(state))
        return;
    Connection &cnn = referenceDatabase();
    const int customers = cnn.scalar(QStringLiteral("select count(*) from Customer")).toInt();
    std::mt19937 random(7);
    for (auto _ : state) {
        const int cid = int(random() % unsigned(customers)) + 1;
        benchmark::DoNotOptimize(
            core::GetFieldValue(cnn, QStringLiteral("Customer"), QStringLiteral("Name"), QStringLiteral("CID=?"), {cid}));
    }
}
BENCHMARK(BM_GetFieldValue)->Name("GetFieldValue/Customer_by_CID")->Unit(benchmark::kMicrosecond);

// ---- Ledger walks

Connection &supplierLedger(int rows)
{
    static std::map<int, std::unique_ptr<Connection>> ledgers;
    std::unique_ptr<Connection> &cnn = ledgers[rows];
    if (!cnn) {
        cnn = scratchDatabase(QStringLiteral("supplier%1").arg(rows));
        core::db::Transaction transaction(*cnn);
        cnn->execute(QStringLiteral("insert into Supplier (SID, Name, Balance) values (1, 'Main supplier', 0)"));
        core::db::Statement insert = cnn->prepare(QStringLiteral(
            "insert into SuppAcc (EntryNo, SNO, SID, CRD, BillTot, Credit, debit, Balance) values (?, ?, 1, ?, ?, ?, ?, 0)"));
        for (int sno = 1; sno <= rows; ++sno) {
            if (sno % 3 == 0)
                insert.execute({sno, sno, 0, 0.0, 25000.5, 0.0}); // a payment
            else
                insert.execute({0, sno, sno, 48250.0, 10000.0, 38250.0}); // a purchase card
        }
        transaction.commit();
    }
    return *cnn;
}

void staleBalances(Connection &cnn, const QString &table)
{
    cnn.execute(QStringLiteral("update ") + table + QStringLiteral(" set Balance=null"));
}

// Every balance stale: each row is rewritten.
void BM_RecalcSupplierBalance(benchmark::State &state)
{
    Connection &cnn = supplierLedger(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        staleBalances(cnn, QStringLiteral("SuppAcc"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(core::RecalcSupplierBalance(cnn, 1));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecalcSupplierBalance)->Name("RecalcSupplierBalance/rewrite")->Arg(20000)->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Balances already right (a walk after a save that changed the last row only).
void BM_RecalcSupplierBalanceSteady(benchmark::State &state)
{
    Connection &cnn = supplierLedger(int(state.range(0)));
    core::RecalcSupplierBalance(cnn, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(core::RecalcSupplierBalance(cnn, 1));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecalcSupplierBalanceSteady)->Name("RecalcSupplierBalance/steady")->Arg(20000)->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// ---- The supplier walk beside raw SQLite
//
// The baseline is the same rewrite written straight against SQLite's C
// interface, on the same file with the program's pragmas: the one place
// outside core/db that includes sqlite3.h, since it measures what the walk
// costs with nothing of ours around the engine.

class RawDatabase
{
public:
    explicit RawDatabase(const QString &path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        run("PRAGMA journal_mode=DELETE");
        run("PRAGMA synchronous=FULL");
    }
    ~RawDatabase() { sqlite3_close_v2(m_db); }
    RawDatabase(const RawDatabase &) = delete;
    RawDatabase &operator=(const RawDatabase &) = delete;

    bool run(const char *sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // RecalcSupplierBalance's rewrite: the supplier's rows read in serial
    // order, each running balance that differs from the stored one written
    // back, then the supplier's own balance, in one transaction.
    bool supplierWalk(int sid)
    {
        struct Row
        {
            sqlite3_int64 rowId;
            double movement;
            bool storedNull;
            double stored;
        };
        if (!run("BEGIN IMMEDIATE"))
            return false;
        std::vector<Row> rows;
        sqlite3_stmt *select = nullptr;
        sqlite3_prepare_v2(m_db,
                           "select rowid, BillTot, debit, Credit, Balance from SuppAcc where SID=? order by SNO, rowid",
                           -1, &select, nullptr);
        sqlite3_bind_int(select, 1, sid);
        while (sqlite3_step(select) == SQLITE_ROW) {
            const double billTot = sqlite3_column_double(select, 1);
            const double movement =
                (billTot > 0 ? billTot : sqlite3_column_double(select, 2)) - sqlite3_column_double(select, 3);
            const bool storedNull = sqlite3_column_type(select, 4) == SQLITE_NULL;
            rows.push_back({sqlite3_column_int64(select, 0), movement, storedNull,
                            storedNull ? 0 : sqlite3_column_double(select, 4)});
        }
        sqlite3_finalize(select);
        sqlite3_stmt *update = nullptr;
        sqlite3_prepare_v2(m_db, "update SuppAcc set Balance=? where rowid=?", -1, &update, nullptr);
        double balance = 0;
        bool ok = true;
        for (const Row &row : rows) {
            balance += row.movement;
            if (row.storedNull || row.stored != balance) {
                sqlite3_bind_double(update, 1, balance);
                sqlite3_bind_int64(update, 2, row.rowId);
                ok = sqlite3_step(update) == SQLITE_DONE && ok;
                sqlite3_reset(update);
            }
        }
        sqlite3_finalize(update);
        sqlite3_stmt *supplier = nullptr;
        sqlite3_prepare_v2(m_db, "update Supplier set Balance=? where SID=?", -1, &supplier, nullptr);
        sqlite3_bind_double(supplier, 1, balance);
        sqlite3_bind_int(supplier, 2, sid);
        ok = sqlite3_step(supplier) == SQLITE_DONE && ok;
        sqlite3_finalize(supplier);
        return run(ok ? "COMMIT" : "ROLLBACK") && ok;
    }

private:
    sqlite3 *m_db = nullptr;
};

// RecalcSupplierBalance and the raw walk in turn on the same ledger, every
// balance stale before each walk (made stale through the walk's own
// connection, so neither finds its page cache emptied by the other), the
// order swapped every round. Each walk is timed by the wall clock from the
// call to the commit; reported: the least, median and most milliseconds of
// each side and the ratio of the medians, and the same of the thread's
// processor time (the commit's wait on the disk left out).
void BM_RecalcSupplierBesideRaw(benchmark::State &state)
{
    Connection &cnn = supplierLedger(int(state.range(0)));
    const int rounds = int(state.range(1));
    RawDatabase raw(cnn.path());
    bench::SideBySide times;
    QElapsedTimer clock;
    for (auto _ : state) {
        times.take(
            rounds,
            [&](bool ours) {
                if (ours)
                    staleBalances(cnn, QStringLiteral("SuppAcc"));
                else
                    raw.run("update SuppAcc set Balance=null");
            },
            [&](bool ours) {
                clock.start();
                if (ours)
                    core::RecalcSupplierBalance(cnn, 1);
                else if (!raw.supplierWalk(1))
                    state.SkipWithError("the raw walk failed");
                return double(clock.nsecsElapsed()) / 1e6;
            });
    }
    times.report(state, "ours", "raw");
}
BENCHMARK(BM_RecalcSupplierBesideRaw)->Name("RecalcSupplierBalance/beside_raw_sqlite")->Args({20000, 9})
    ->Args({100000, 9})->Unit(benchmark::kMillisecond)->Iterations(1);

Connection &bankStatement()
{
    static std::unique_ptr<Connection> cnn;
    if (!cnn) {
        cnn = scratchDatabase(QStringLiteral("banks"));
        core::db::Transaction transaction(*cnn);
        for (int bid = 1; bid <= 5; ++bid)
            cnn->execute(QStringLiteral("insert into Bank (BID, BName) values (?, 'Bank')"), {bid});
        core::db::Statement insert = cnn->prepare(QStringLiteral(
            "insert into BankStat (nbr, BID, Deposite, withdrawal, Balance) values (?, ?, ?, ?, 0)"));
        for (int nbr = 1; nbr <= 100000; ++nbr) {
            if (nbr % 4 == 0)
                insert.execute({nbr, nbr % 5 + 1, 0.0, 12000.75});
            else
                insert.execute({nbr, nbr % 5 + 1, 25000.0, QVariant()});
        }
        transaction.commit();
    }
    return *cnn;
}

void BM_RecalcAllBankBalances(benchmark::State &state)
{
    Connection &cnn = bankStatement();
    for (auto _ : state) {
        state.PauseTiming();
        staleBalances(cnn, QStringLiteral("BankStat"));
        state.ResumeTiming();
        core::RecalcAllBankBalances(cnn);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_RecalcAllBankBalances)->Name("RecalcAllBankBalances/rewrite/100000")->Unit(benchmark::kMillisecond);

// ---- FillGrid of 100,000 units of 8 columns

void BM_FillGrid(benchmark::State &state)
{
    if (!haveReference(state))
        return;
    Connection &cnn = referenceDatabase();
    core::FlexGrid grid;
    grid.resize(1000, 700);
    const QString sql =
        QStringLiteral("select PDID, PID, PName, Cost, Sale, ModelNo, ChassisNo, engineNo from Purchase order by PDID");
    for (auto _ : state) {
        core::FillGrid(cnn, sql, grid);
        benchmark::DoNotOptimize(grid.rows());
    }
    state.counters["rows"] = grid.rows() - 1;
}
BENCHMARK(BM_FillGrid)->Name("FillGrid/Purchase_8_columns")->Unit(benchmark::kMillisecond);

// ---- Start-up to the login window: the settings folder, opening (and
// checking the schema of) the reference database and the login settings.

// The session as a new run finds it: closed, pointed at the reference data.
void startFresh(core::Session &s, const QString &systemFolder)
{
    s.Cnn.close();
    s.paths.programFolder = referenceHome();
    s.paths.systemFolder = systemFolder;
    s.UserName.clear();
    s.AdminName.clear();
}

// The settings folder as the first start leaves it (the administrator's
// password hashed once), so the timed starts are the usual ones.
void writeSettings(core::Session &s, const QString &systemFolder)
{
    startFresh(s, systemFolder);
    core::loadFrameState(s);
}

void BM_ColdStart(benchmark::State &state)
{
    if (!haveReference(state))
        return;
    QTemporaryDir systemFolder;
    core::Session &s = core::session();
    writeSettings(s, systemFolder.path());
    for (auto _ : state) {
        startFresh(s, systemFolder.path());
        QStringList problems = core::loadFrameState(s);
        benchmark::DoNotOptimize(core::openDatabaseAndLoginState(s, problems));
    }
    s.Cnn.close();
}
BENCHMARK(BM_ColdStart)->Name("StartUp/frame_and_login_state")->Unit(benchmark::kMillisecond);

// What the check of the program's own objects adds to every start: the
// steps run on a database in memory (once per run of the program, for the
// objects as the steps make them) and the comparison with the file's schema
// (one read of it when nothing is wrong).
void BM_StepsInMemory(benchmark::State &state)
{
    for (auto _ : state) {
        Connection cnn;
        cnn.open(QStringLiteral(":memory:"));
        core::db::applyAllSteps(cnn);
    }
}
BENCHMARK(BM_StepsInMemory)->Name("StartUp/steps_in_memory")->Unit(benchmark::kMillisecond);

void BM_ProgramObjectsCheck(benchmark::State &state)
{
    if (!haveReference(state))
        return;
    Connection cnn;
    cnn.open(referenceHome() + QStringLiteral("/Data/ZID.db"));
    if (!core::db::checkProgramObjects(cnn).empty())
        state.SkipWithError("the reference database's own objects are not as the steps make them");
    for (auto _ : state)
        benchmark::DoNotOptimize(core::db::checkProgramObjects(cnn).empty());
}
BENCHMARK(BM_ProgramObjectsCheck)->Name("StartUp/program_objects_check")->Unit(benchmark::kMillisecond);

// The start after a trigger of a derived table was dropped by hand: the
// login's path (core::openDatabaseAndLoginState) puts it back and fills the
// table again, in one transaction. Needs LEASE_BENCH_HOME to be a copy.
void BM_StartPuttingBack(benchmark::State &state, const char *trigger)
{
    if (!haveReference(state))
        return;
    QTemporaryDir systemFolder;
    core::Session &s = core::session();
    writeSettings(s, systemFolder.path());
    const QString file = referenceHome() + QStringLiteral("/Data/ZID.db");
    QString definition;
    {
        Connection raw;
        raw.open(file);
        definition = raw.scalar(QStringLiteral("select sql from sqlite_schema where name = ?"),
                                {QString::fromLatin1(trigger)})
                         .toString();
    }
    for (auto _ : state) {
        state.PauseTiming();
        {
            Connection raw;
            raw.open(file);
            raw.execute(QStringLiteral("drop trigger %1").arg(QString::fromLatin1(trigger)));
        }
        startFresh(s, systemFolder.path());
        QStringList problems = core::loadFrameState(s);
        state.ResumeTiming();
        benchmark::DoNotOptimize(core::openDatabaseAndLoginState(s, problems));
        if (s.Cnn.scalar(QStringLiteral("select sql from sqlite_schema where name = ?"),
                         {QString::fromLatin1(trigger)})
                .toString()
            != definition)
            state.SkipWithError("the trigger was not put back");
    }
    s.Cnn.close();
}
BENCHMARK_CAPTURE(BM_StartPuttingBack, month_sums, "CashMonthSums_Expense_insert")
    ->Name("StartUp/putting_back_month_sums")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StartPuttingBack, sold_units, "SoldUnitNumbers_Lease_insert")
    ->Name("StartUp/putting_back_sold_unit_numbers")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The program's own start-up path: the frame's Load and show, then the login
// window loaded and shown (its Load opens the reference database), with the
// events that showing them posts processed.
void BM_StartUpWindows(benchmark::State &state)
{
    if (!haveReference(state))
        return;
    static bool registered = false;
    if (!registered) {
        core::ui::registerShellWindows();
        registered = true;
    }
    QTemporaryDir systemFolder;
    core::Session &s = core::session();
    writeSettings(s, systemFolder.path());
    for (auto _ : state) {
        startFresh(s, systemFolder.path());
        auto frame = std::make_unique<core::ui::frmMD>();
        if (!frame->start()) {
            state.SkipWithError("the login window did not open the database");
            break;
        }
        QApplication::processEvents();
        state.PauseTiming();
        frame->CloseAllForms();
        core::ui::WindowRegistry::instance().unloadAllExcept({});
        frame.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    s.Cnn.close();
}
BENCHMARK(BM_StartUpWindows)->Name("StartUp/frame_to_login_window")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
