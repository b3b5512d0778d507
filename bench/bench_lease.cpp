// The lease saves on the reference data, p50 and p99 of single saves: a new
// lease, a stored lease saved with another schedule, and a month collected.
// On a copy of the database made by lease-seed (LEASE_BENCH_HOME), taken once
// per run into a temporary folder so that the saves never change the
// reference. See docs/PERFORMANCE.md.

#include "BenchSupport.h"
#include "core/Conventions.h"
#include "core/db/Connection.h"
#include "leasing/Installments.h"
#include "leasing/Lease.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using core::db::Connection;

struct LeaseBench
{
    QTemporaryDir folder;
    Connection cnn;
    std::vector<int> unitsInStock;
    std::vector<int> customers;
    std::vector<int> guarantors;
    size_t next = 0;
};

LeaseBench *leaseBench(benchmark::State &state)
{
    static std::unique_ptr<LeaseBench> bench;
    if (bench)
        return bench.get();
    if (!bench::haveReference(state))
        return nullptr;
    bench = std::make_unique<LeaseBench>();
    bench::openReferenceCopy(bench->folder.path(), bench->cnn);
    bench->unitsInStock = bench::unitsInStock(bench->cnn);
    bench->customers = bench::intColumn(bench->cnn, QStringLiteral("select CID from Customer order by CID"));
    bench->guarantors = bench::intColumn(bench->cnn, QStringLiteral("select GID from Guarantor order by GID"));
    return bench.get();
}

// A new lease of 9 months on the next unit in stock, as the lease window
// hands it over after the lookups and the unit pick.
void BM_SaveNewLease(benchmark::State &state)
{
    LeaseBench *bench = leaseBench(state);
    if (!bench)
        return;
    Connection &cnn = bench->cnn;
    bench::SaveTimes times;
    for (auto _ : state) {
        if (bench->next >= bench->unitsInStock.size()) {
            state.SkipWithError("no unit left in stock");
            break;
        }
        const size_t i = bench->next++;
        const int unit = bench->unitsInStock[i];
        const int customer = bench->customers[i % bench->customers.size()];
        const int guarantor = bench->guarantors[i % bench->guarantors.size()];
        const int proposed = cnn.scalar(QStringLiteral("select max(LID) + 1 from Lease")).toInt();
        const leasing::LeaseForm form{.number = QString::number(proposed),
                                      .name = QStringLiteral("Bench lease %1").arg(i),
                                      .leaseDate = QDate(2026, 1, 10),
                                      .customer = QString::number(customer),
                                      .guarantor = QString::number(guarantor),
                                      .guarantor2 = QStringLiteral("0"),
                                      .unit = QString::number(unit),
                                      .product = QStringLiteral("1"),
                                      .total = QStringLiteral("64000"),
                                      .downPayment = QStringLiteral("19200"),
                                      .schedule = 2,
                                      .installment = QStringLiteral("4978"),
                                      .startDate = QDate(2026, 2, 1)};
        const leasing::LeaseWindowState window{.number = proposed, .customer = customer, .guarantor = guarantor};
        const leasing::SaveOutcome saved = times.time(state, [&] { return leasing::saveLease(cnn, form, window); });
        if (saved.refusal) {
            state.SkipWithError(saved.refusal->message.toStdString().c_str());
            break;
        }
    }
    times.report(state);
}
BENCHMARK(BM_SaveNewLease)->Name("SaveLease/new/9_months")->UseManualTime()->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// A stored lease saved again with a new schedule while no month is paid: the
// lease row rewritten and its 18 months made again.
void BM_SaveLeaseRegenerated(benchmark::State &state)
{
    LeaseBench *bench = leaseBench(state);
    if (!bench)
        return;
    Connection &cnn = bench->cnn;
    const int number = cnn.scalar(QStringLiteral("select max(LID) from Lease where LName like 'Bench lease %'")).toInt();
    if (number == 0) {
        state.SkipWithError("run SaveLease/new first");
        return;
    }
    const core::db::Recordset lease =
        cnn.query(QStringLiteral("select CID, GID, PDID from Lease where LID = ?"), {number});
    leasing::LeaseForm form{.number = QString::number(number),
                            .name = QStringLiteral("Bench lease again"),
                            .leaseDate = QDate(2026, 1, 10),
                            .customer = core::textOf(lease.field(0)),
                            .guarantor = core::textOf(lease.field(1)),
                            .guarantor2 = QStringLiteral("0"),
                            .unit = core::textOf(lease.field(2)),
                            .product = QStringLiteral("1"),
                            .total = QStringLiteral("64000"),
                            .downPayment = QStringLiteral("19200"),
                            .installment = QStringLiteral("2489"),
                            .startDate = QDate(2026, 2, 1)};
    const leasing::LeaseWindowState window{.number = number,
                                           .stored = true,
                                           .customer = lease.field(0).toInt(),
                                           .guarantor = lease.field(1).toInt()};
    bench::SaveTimes times;
    int flip = 0;
    for (auto _ : state) {
        form.schedule = flip++ % 2 ? 2 : 4; // 9 months and 18 months in turn
        const leasing::SaveOutcome saved = times.time(state, [&] { return leasing::saveLease(cnn, form, window); });
        if (saved.refusal) {
            state.SkipWithError(saved.refusal->message.toStdString().c_str());
            break;
        }
    }
    times.report(state);
}
BENCHMARK(BM_SaveLeaseRegenerated)->Name("SaveLease/stored/schedule_changed")->UseManualTime()->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// Collecting a month of a reference lease of a customer with several leases,
// as the installment window hands it over: month 1 paid again with 1000 and
// 1500 in turn, so that every iteration rewalks the lease's months and sums
// the customer's active leases.
void BM_CollectMonth(benchmark::State &state)
{
    LeaseBench *bench = leaseBench(state);
    if (!bench)
        return;
    Connection &cnn = bench->cnn;
    const int lid = cnn.scalar(QStringLiteral(
        "select L.LID from Lease L where L.Act <> 0 and L.Balance >= 1500 "
        "and (select count(*) from Installment I where I.LID = L.LID) >= 2 "
        "order by (select count(*) from Lease O where O.CID = L.CID) desc, L.LID limit 1")).toInt();
    if (lid == 0) {
        state.SkipWithError("no active lease with a schedule in the reference data");
        return;
    }
    bench::SaveTimes times;
    int flip = 0;
    for (auto _ : state) {
        const leasing::Payment payment{.lease = lid,
                                       .month = 1,
                                       .date = QDate(2026, 3, 5),
                                       .received = flip++ % 2 ? QStringLiteral("1500") : QStringLiteral("1000")};
        const leasing::PaymentOutcome paid = times.time(state, [&] { return leasing::payMonth(cnn, payment); });
        if (paid.refusal) {
            state.SkipWithError(paid.refusal->message.toStdString().c_str());
            break;
        }
    }
    times.report(state);
}
BENCHMARK(BM_CollectMonth)->Name("CollectMonth/reference_lease")->UseManualTime()->Iterations(200)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
