// The two sales saves on the reference data, p99 of single saves: a dealer
// invoice of ten units to the dealer with the longest ledger, and a general
// sale of one unit to a walk-in buyer. On a copy of the database made by
// lease-seed (LEASE_BENCH_HOME), taken once per run into a temporary folder
// so that the saves never change the reference. See docs/PERFORMANCE.md.

#include "BenchSupport.h"

#include "core/Conventions.h"
#include "sales/GeneralSales.h"
#include "sales/InvoiceSave.h"
#include "sales/Invoices.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using core::db::Connection;

struct SalesBench
{
    QTemporaryDir folder;
    Connection cnn;
    std::vector<int> unitsInStock;
    size_t next = 0;
    int dealer = 0;
};

SalesBench *salesBench(benchmark::State &state)
{
    static std::unique_ptr<SalesBench> bench;
    if (bench)
        return bench.get();
    if (!bench::haveReference(state))
        return nullptr;
    bench = std::make_unique<SalesBench>();
    bench::openReferenceCopy(bench->folder.path(), bench->cnn);
    bench->unitsInStock = bench::unitsInStock(bench->cnn);
    bench->dealer = bench->cnn
                        .scalar(QStringLiteral("select DID from DealerAcc group by DID order by count(*) desc, DID limit 1"))
                        .toInt();
    return bench.get();
}

// The next unit in stock as the windows' unit pick fills a line with it.
struct Unit
{
    int pdid = 0;
    int pid = 0;
    QString pname, cost, sale, gdid, model, chassis, engine;
};

std::optional<Unit> nextUnit(SalesBench &bench)
{
    if (bench.next >= bench.unitsInStock.size())
        return std::nullopt;
    const int pdid = bench.unitsInStock[bench.next++];
    const core::db::Recordset rs = bench.cnn.query(
        QStringLiteral("select PName, Cost, Sale, GDID, ModelNo, ChassisNo, engineNo, PID from Purchase where PDID=?"),
        {pdid});
    const QVariantList row = rs.rows().front();
    // Texts as the unit pick puts them in the grid's cells.
    const auto cell = [&](int column) { return core::textOf(row.at(column)); };
    return Unit{pdid, row.at(7).toInt(), cell(0), cell(1), cell(2), cell(3), cell(4), cell(5), cell(6)};
}

constexpr int kInvoiceLines = 10;

// A new dealer invoice of ten units: the checks (dealer, number, every unit
// in stock and on one line), header, lines, the units' stock recount, the
// ledger row and the dealer's walk, one commit.
void BM_SaveDealerInvoice(benchmark::State &state)
{
    SalesBench *bench = salesBench(state);
    if (!bench)
        return;
    Connection &cnn = bench->cnn;
    bench::SaveTimes times;
    for (auto _ : state) {
        sales::InvoiceToSave invoice;
        invoice.invno = sales::proposedInvoiceNumber(cnn);
        invoice.dealerCode = QString::number(bench->dealer);
        invoice.date = QDate(2026, 1, 12);
        invoice.time = QTime(11, 15);
        invoice.received = 250000;
        for (int i = 1; i <= kInvoiceLines; ++i) {
            const std::optional<Unit> unit = nextUnit(*bench);
            if (!unit) {
                state.SkipWithError("no unit left in stock");
                return;
            }
            invoice.lines.push_back(sales::InvoiceLine{QString::number(i), QString::number(unit->pdid), unit->pname,
                                                       unit->cost, QStringLiteral("1"), unit->sale, unit->gdid,
                                                       QStringLiteral("70"), QStringLiteral("Red"), unit->model,
                                                       unit->chassis, unit->engine, unit->sale});
        }
        const sales::SavedInvoice saved = times.time(state, [&] { return sales::saveInvoice(cnn, invoice); });
        if (!saved.saved()) {
            state.SkipWithError(saved.refusal->message.toStdString().c_str());
            return;
        }
    }
    times.report(state);
}
BENCHMARK(BM_SaveDealerInvoice)->Name("SaveDealerInvoice/new/10_units")->UseManualTime()->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// A new general sale of one unit: the checks (buyer number, the unit's
// purchase row and stock), the invoice row, the unit's stock recount, one
// commit.
void BM_SaveGeneralSale(benchmark::State &state)
{
    SalesBench *bench = salesBench(state);
    if (!bench)
        return;
    Connection &cnn = bench->cnn;
    bench::SaveTimes times;
    for (auto _ : state) {
        const std::optional<Unit> unit = nextUnit(*bench);
        if (!unit) {
            state.SkipWithError("no unit left in stock");
            return;
        }
        sales::GeneralSale sale;
        sale.invno = sales::proposedGeneralSaleNumber(cnn);
        sale.buyerId = QString::number(sales::proposedBuyerNumber(cnn));
        sale.date = QDate(2026, 1, 12);
        sale.name = QStringLiteral("Walk-in Buyer");
        sale.fname = QStringLiteral("Father Name");
        sale.cnic = QStringLiteral("42101-1234567-1");
        sale.contact = QStringLiteral("0300-1234567");
        sale.address = QStringLiteral("House 1, Street 2, Karachi");
        sale.pdid = unit->pdid;
        sale.pid = unit->pid;
        sale.pname = unit->pname;
        sale.model = unit->model;
        sale.chassis = unit->chassis;
        sale.engine = unit->engine;
        sale.gdid = unit->gdid.toInt();
        sale.amount = unit->sale.toDouble();
        const std::optional<core::Refusal> refused = times.time(state, [&] { return sales::saveGeneralSale(cnn, sale); });
        if (refused) {
            state.SkipWithError(refused->message.toStdString().c_str());
            return;
        }
    }
    times.report(state);
}
BENCHMARK(BM_SaveGeneralSale)->Name("SaveGeneralSale/new/1_unit")->UseManualTime()->Iterations(200)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
