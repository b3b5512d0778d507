/*
 * Fills a program database with random business data at a requested scale: masters, customers and
 * guarantors, products, purchase cards with units, leases with installment schedules, dealer and
 * general sales, supplier, dealer and bank ledgers, expenses and a cash book. seedDatabase opens
 * the database and writes each table in a fixed order inside one transaction. In-memory Product,
 * Unit and Posting records carry what later sections need, so products and units must exist before
 * leases and sales. Every posting is also gathered before the ledger pass sorts them by date. One
 * Random engine drives every draw, so reordering any call shifts all later data.
 */
#include "Seeder.h"

#include "core/Ledgers.h"
#include "core/Startup.h"
#include "core/db/Connection.h"
#include "core/db/Migrations.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace seeding {

using core::db::Connection;
using core::db::Statement;

namespace {

// Every generated date falls between kStart and kEnd. dateAt maps a fraction onto this span, and
// sale, payment and paper dates that could run past kEnd are capped at it.
const QDate kStart(2021, 1, 1);
const QDate kEnd(2025, 12, 31);

const std::array<const char *, 24> kFirstNames = {
    "Ahmed", "Bilal", "Usman", "Hamza", "Imran", "Kashif", "Naveed", "Tariq", "Zubair", "Faisal", "Asad", "Waqas",
    "Sana", "Ayesha", "Fatima", "Hina", "Nadia", "Rabia", "Saima", "Amna", "Omar", "Yasir", "Adnan", "Junaid"};
const std::array<const char *, 16> kLastNames = {"Khan",   "Ahmed", "Malik",  "Butt",   "Chaudhry", "Sheikh",
                                                 "Qureshi", "Raza", "Hussain", "Iqbal", "Siddiqui", "Mirza",
                                                 "Anwar",  "Javed", "Rana",   "Aslam"};
const std::array<const char *, 10> kCities = {"Lahore",  "Gujranwala", "Faisalabad", "Sialkot", "Multan",
                                              "Sahiwal", "Okara",      "Kasur",      "Sheikhupura", "Jhang"};
const std::array<const char *, 8> kColours = {"Red", "Black", "Blue", "Silver", "White", "Green", "Grey", "Maroon"};
const std::array<const char *, 6> kOccupations = {"Shopkeeper", "Teacher", "Farmer", "Clerk", "Driver", "Tailor"};
// kMakers doubles as the company list: company i+1 takes kMakers[i], so code elsewhere reads a
// product's maker as kMakers[cmpid - 1].
const std::array<const char *, 12> kMakers = {"Kestrel Auto", "Velo Ridge", "Nuvola",  "Tarnak Ace", "Orvane",
                                              "Brisko",       "Zephra",     "Quillon", "Dunrel-X",   "Halvik",
                                              "Pexto",        "Marlow"};
const std::array<const char *, 10> kModels = {"CJ-70", "Deluxe", "Power", "Cargo", "Sprinter",
                                              "Classic", "Star", "Rider", "Loader", "Gold"};
// Engine sizes in cc. A product's base cost is its size times 900 plus up to 20000, so larger
// engines cost more.
const std::array<int, 5> kEngineSizes = {70, 100, 110, 125, 150};
const std::array<const char *, 12> kExpenseHeads = {"Rent", "Electricity", "Salaries", "Fuel", "Telephone",
                                                    "Stationery", "Repairs", "Transport", "Entertainment",
                                                    "Advertising", "Taxes", "Miscellaneous"};

// Wraps a 64-bit Mersenne Twister seeded from Scale::seed. All seeding draws go through one
// instance, so the same seed and the same sequence of calls repeat the same stream of draws.
class Random
{
public:
    explicit Random(quint64 seed)
        : m_engine(seed)
    {
    }
    // Both bounds are inclusive, so between(1, 9) can return 1 or 9. low must not exceed high.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_engine); }
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(m_engine); }
    // Returns true with probability p: chance(0.3) succeeds on roughly three draws in ten.
    bool chance(double p) { return uniform() < p; }
    // Skewed towards low numbers: a few parties carry most of the business.
    int skewed(int count) { return 1 + std::min(count - 1, int(count * uniform() * uniform())); }
    // Draws a uniform index over the whole array, so items must not be empty.
    template<typename Array> const char *pick(const Array &items) { return items[size_t(between(0, int(items.size()) - 1))]; }
    // Exposed so std::shuffle can draw from the same stream as every other call.
    std::mt19937_64 &engine() { return m_engine; }

private:
    std::mt19937_64 m_engine;
};

QString personName(Random &random)
{
    // A first name and a surname drawn independently, so the same full name can repeat.
    return QString::fromLatin1(random.pick(kFirstNames)) + QLatin1Char(' ') + QString::fromLatin1(random.pick(kLastNames));
}

QString address(Random &random)
{
    return QStringLiteral("House %1, Street %2, %3")
        .arg(random.between(1, 900))
        .arg(random.between(1, 60))
        .arg(QString::fromLatin1(random.pick(kCities)));
}

QString cnic(Random &random)
{
    // Builds three dash-joined groups: a 3 followed by four digits, seven digits, then one digit
    // from 1 to 9.
    return QStringLiteral("3%1-%2-%3")
        .arg(random.between(1000, 9999))
        .arg(random.between(1000000, 9999999))
        .arg(random.between(1, 9));
}

QString phone(Random &random)
{
    // The first group is zero-padded to two digits, so a draw of 7 and 1234567 gives
    // "0307-1234567".
    return QStringLiteral("03%1-%2").arg(random.between(0, 49), 2, 10, QLatin1Char('0')).arg(random.between(1000000, 9999999));
}

QDate dateAt(double fraction)
{
    // The fraction is truncated to whole days. kStart.daysTo(kEnd) is 1825, so 0.5 gives 912 days
    // after kStart and 1.0 gives kEnd itself.
    return kStart.addDays(qint64(fraction * double(kStart.daysTo(kEnd))));
}

QTime timeOfDay(Random &random)
{
    // Hours 9 to 18 with any minute and second, so times run from 09:00:00 to 18:59:59.
    return QTime(random.between(9, 18), random.between(0, 59), random.between(0, 59));
}

double roundTo(double value, double step)
{
    // Rounds to the nearest multiple of step: roundTo(12345, 500) is round(24.69) = 25 times 500,
    // which is 12500.
    return std::round(value / step) * step;
}

QString monthLabel(const QDate &date)
{
    // Built once and reused, so month names stay English whatever the system locale. A date in
    // March 2023 gives "March-2023".
    static const QLocale english(QLocale::English);
    return english.monthName(date.month()) + QLatin1Char('-') + QString::number(date.year());
}

// What happens to a stock unit after it is bought.
enum class Fate { InStock, Leased, DealerSale, GeneralSale };

// One purchased stock unit. The purchase, lease and sale sections all read it, and its fate
// decides which sale tables it appears in.
struct Unit
{
    // Numbered from 1 across all cards. It also forms the chassis and engine numbers, for example
    // CH00000042.
    int pdid = 0;
    int crd = 0;
    int product = 0; // index into products
    // Drawn from 1 to godowns.
    int gdid = 0;
    double cost = 0;
    double sale = 0;
    QDate bought;
    // Left null while fate is InStock. Otherwise it is 1 to 90 days after bought, capped at kEnd,
    // and it dates the lease or sale.
    QDate gone;
    Fate fate = Fate::InStock;
};

// In-memory copy of a Product row. Units take their cost from it, and sales reuse its name, cc and
// colour.
struct Product
{
    int pid = 0;
    int cmpid = 0;
    QString name;
    QString cc;
    QString colour;
    // Base purchase price. Each unit copies it as its cost.
    double cost = 0;
};

// One posting to a supplier, dealer or bank, ordered by date before serials
// are given.
struct Posting
{
    // Card and invoice postings are made as their documents are written. Manual and bank postings
    // are added later with reference, billTot and paidAtOnce at 0, and get amounts only when the
    // ledger pass reaches them.
    enum Kind { SupplierCard, SupplierManual, DealerInvoice, DealerManual, BankMovement } kind;
    QDate date;
    int party = 0;      // SID, DID or BID
    int reference = 0;  // CRD or InvnO
    double billTot = 0; // card or invoice total
    double paidAtOnce = 0;
};

} // namespace

QString Counts::summary() const
{
    // Formats every count on six indented lines. The ledger total is the sum of the SuppAcc,
    // DealerAcc and BankStat counts.
    return QStringLiteral("  customers %1, guarantors %2, suppliers %3, dealers %4, products %5\n"
                          "  purchase cards %6 with %7 units\n"
                          "  leases %8 with %9 installments\n"
                          "  dealer invoices %10 with %11 lines, general invoices %12\n"
                          "  ledger rows: SuppAcc %13, DealerAcc %14, BankStat %15 (total %16)\n"
                          "  expenses %17, cash rows %18")
        .arg(customers).arg(guarantors).arg(suppliers).arg(dealers).arg(products)
        .arg(cards).arg(units)
        .arg(leases).arg(installments)
        .arg(dealerInvoices).arg(dealerLines).arg(generalInvoices)
        .arg(suppAcc).arg(dealerAcc).arg(bankStat).arg(suppAcc + dealerAcc + bankStat)
        .arg(expenses).arg(cash);
}

// Writes the whole data set into the database at path and returns how many rows of each kind were
// made. userName is also stamped on every cash row.
Counts seedDatabase(const QString &path, const QString &userName, const QString &password, const Scale &scale)
{
    Connection cnn;
    core::openProgramDatabase(cnn, path, userName, password);
    // A negative SQLite cache_size is measured in KiB, so this requests about 256 MiB of page
    // cache for the bulk inserts.
    cnn.execute(QStringLiteral("PRAGMA cache_size=-262144"));
    Random random(scale.seed);
    Counts made;

    // At least one customer, so later draws between 1 and customers stay valid. Parties scale with
    // customers: 100000 customers give 200 suppliers and 250 dealers, and small runs get at least
    // 5 of each.
    const int customers = std::max(scale.customers, 1);
    const int guarantors = customers;
    const int suppliers = std::max(5, customers / 500);
    const int dealers = std::max(5, customers / 400);
    const int godowns = 8;
    const int banks = 5;
    const int companies = int(kMakers.size());

    // Every insert below shares this transaction. Nothing is committed until the balance
    // recalculations at the end have run.
    core::db::Transaction transaction(cnn);

    // ---- Business information and masters
    {
        // insert or replace lets a second run over an existing Info table overwrite these numbered
        // rows instead of failing.
        Statement info = cnn.prepare(QStringLiteral("insert or replace into Info (nbr, Vallu, Valu) values (?, ?, ?)"));
        info.execute({1, QStringLiteral("Business Name"), QStringLiteral("City Motors & Leasing")});
        info.execute({2, QStringLiteral("Address"), QStringLiteral("14 Circular Road")});
        info.execute({3, QStringLiteral("Address"), QStringLiteral("Gujranwala")});
        info.execute({4, QStringLiteral("Contact"), QStringLiteral("055-3841122")});
        info.execute({5, QStringLiteral("Owner"), QStringLiteral("Tariq Mahmood")});
        info.execute({10, QStringLiteral("Note"), QStringLiteral("Generated reference data")});
    }
    {
        Statement company = cnn.prepare(
            QStringLiteral("insert into Company (CMPID, CmpName, SHtName, Address, Contact) values (?, ?, ?, ?, ?)"));
        for (int i = 0; i < companies; ++i) {
            const QString name = QString::fromLatin1(kMakers[size_t(i)]);
            // Company ids run from 1 to kMakers.size(). Each short name is the first three letters
            // in upper case, for example NUV.
            company.execute({i + 1, name, name.left(3).toUpper(), address(random), phone(random)});
        }
        Statement godown =
            cnn.prepare(QStringLiteral("insert into Godown (GDID, GDName, Place, Remarks) values (?, ?, ?, ?)"));
        // Godowns 1 to 8 take the city at index i % 10, so each of the eight gets a different
        // city.
        for (int i = 1; i <= godowns; ++i)
            godown.execute({i, QStringLiteral("Godown %1").arg(i), QString::fromLatin1(kCities[size_t(i % 10)]),
                            QStringLiteral("....")});
        Statement supplier = cnn.prepare(
            QStringLiteral("insert into Supplier (SID, Name, Address, Contact, Balance) values (?, ?, ?, ?, 0)"));
        // Supplier names draw a maker at random, so a supplier's name need not match the products
        // it is later charged for.
        for (int i = 1; i <= suppliers; ++i)
            supplier.execute({i, QString::fromLatin1(random.pick(kMakers)) + QStringLiteral(" Distributors ")
                                     + QString::number(i),
                              address(random), phone(random)});
        Statement dealer = cnn.prepare(QStringLiteral(
            "insert into Dealer (DID, Name, Address, Contact, Details, Balance) values (?, ?, ?, ?, ?, 0)"));
        for (int i = 1; i <= dealers; ++i)
            dealer.execute({i, personName(random) + QStringLiteral(" Autos"), address(random), phone(random),
                            QStringLiteral("Sub-dealer")});
        Statement bank =
            cnn.prepare(QStringLiteral("insert into Bank (BID, BName, Accno, Contact) values (?, ?, ?, ?)"));
        // Exactly one name per bank id, indexed by BID - 1.
        const std::array<const char *, 5> bankNames = {"Nordale Bank", "City Bank", "Farmers Bank",
                                                       "Commerce Bank", "Union Bank"};
        for (int i = 1; i <= banks; ++i)
            bank.execute({i, QString::fromLatin1(bankNames[size_t(i - 1)]),
                          QStringLiteral("%1-%2").arg(random.between(1000, 9999)).arg(random.between(100000, 999999)),
                          phone(random)});
        Statement head = cnn.prepare(QStringLiteral("insert into ExpHead (ExID, ExName, Remarks) values (?, ?, ?)"));
        for (int i = 0; i < int(kExpenseHeads.size()); ++i)
            head.execute({i + 1, QString::fromLatin1(kExpenseHeads[size_t(i)]), QStringLiteral("....")});
        made.suppliers = suppliers;
        made.dealers = dealers;
    }

    // ---- Customers and guarantors
    {
        Statement customer = cnn.prepare(QStringLiteral(
            "insert into Customer (CID, Name, FName, Gender, Age, Address, cnic, Contact, Typ, Monthly_Income, "
            "Status, Balance, DID, GDID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 0, 0)"));
        // Status is fixed at 1 and Balance, DID and GDID at 0. Balance is updated after the
        // leases, and monthly income runs from 15000 to 100000 in steps of 500.
        for (int i = 1; i <= customers; ++i) {
            customer.execute({i, personName(random), personName(random),
                              random.chance(0.8) ? QStringLiteral("Male") : QStringLiteral("Female"),
                              QString::number(random.between(21, 65)), address(random), cnic(random), phone(random),
                              random.chance(0.7) ? QStringLiteral("Salaried") : QStringLiteral("Business"),
                              roundTo(15000 + 85000 * random.uniform(), 500)});
        }
        Statement guarantor = cnn.prepare(QStringLiteral(
            "insert into Guarantor (GID, Name, FName, Gender, Age, Address, cnic, Contact, Occupation, "
            "Monthly_Income) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // One guarantor per customer. The lease section draws any of them, so guarantors are not
        // tied to particular customers.
        for (int i = 1; i <= guarantors; ++i) {
            guarantor.execute({i, personName(random), personName(random), QStringLiteral("Male"),
                               QString::number(random.between(25, 70)), address(random), cnic(random), phone(random),
                               QString::fromLatin1(random.pick(kOccupations)),
                               roundTo(20000 + 100000 * random.uniform(), 500)});
        }
        made.customers = customers;
        made.guarantors = guarantors;
    }

    // ---- Products
    std::vector<Product> products;
    {
        Statement product = cnn.prepare(QStringLiteral(
            "insert into Product (SNO, PID, PName, CMPID, CC, mcolor, Remarks) values (?, ?, ?, ?, ?, ?, ?)"));
        int sno = 0;
        // Makes ten models per company, so twelve makers give 120 products. Company 3, model 4
        // gets PID 1000 + 300 + 4 = 1304.
        for (int c = 1; c <= companies; ++c) {
            for (int m = 0; m < 10; ++m) {
                Product p;
                p.pid = 1000 + c * 100 + m;
                p.cmpid = c;
                // The engine size cycles with company plus model: company 3, model 4 gives index 7
                // % 5 = 2, which is 110 cc.
                const int cc = kEngineSizes[size_t((c + m) % int(kEngineSizes.size()))];
                p.name = QString::fromLatin1(kMakers[size_t(c - 1)]) + QLatin1Char(' ')
                    + QString::fromLatin1(kModels[size_t(m)]);
                p.cc = QString::number(cc);
                p.colour = QString::fromLatin1(random.pick(kColours));
                // Rounded to 500. At 110 cc the cost lies between 99000 and 119000.
                p.cost = roundTo(cc * 900.0 + 20000 * random.uniform(), 500);
                product.execute({++sno, p.pid, p.name, p.cmpid, p.cc, p.colour, QStringLiteral("....")});
                products.push_back(p);
            }
        }
        made.products = qint64(products.size());
    }

    // ---- Purchase cards and their units; decide each unit's fate.
    std::vector<Unit> units;
    std::vector<Posting> postings;
    // Reserving up front also keeps units from reallocating while this function still runs. The
    // lease and sale sections later hold pointers into it.
    units.reserve(size_t(scale.units));
    {
        int crd = 0;
        int pdid = 0;
        // Ends with exactly scale.units units. A scale of 0 or less makes no cards.
        while (int(units.size()) < scale.units) {
            ++crd;
            // The final card is trimmed so the total never overshoots. With 3 units still needed,
            // a draw of 7 lines makes 3.
            const int lines = std::min(random.between(1, 9), scale.units - int(units.size()));
            // Dates rise with the number of units already made and use only the first 90 % of the
            // range. This leaves room for sales and installments after purchase.
            const QDate bought = dateAt(double(units.size()) / std::max(scale.units, 1) * 0.9);
            // A few low-numbered suppliers receive most cards.
            const int sid = random.skewed(suppliers);
            double total = 0;
            for (int l = 0; l < lines; ++l) {
                Unit u;
                u.pdid = ++pdid;
                u.crd = crd;
                u.product = random.between(0, int(products.size()) - 1);
                u.gdid = random.between(1, godowns);
                u.cost = products[size_t(u.product)].cost;
                // Sale price is cost marked up by 12 % to 20 %, rounded to 100.
                u.sale = roundTo(u.cost * (1.12 + 0.08 * random.uniform()), 100);
                u.bought = bought;
                total += u.cost;
                units.push_back(u);
            }
            // At this point postings holds only supplier cards, one per CRD in card order.
            Posting card{Posting::SupplierCard, bought, sid, crd, total, 0};
            // Four cards in ten are partly paid on the day, up to half the total rounded to 1000.
            card.paidAtOnce = random.chance(0.4) ? roundTo(total * random.uniform() * 0.5, 1000) : 0;
            postings.push_back(card);
        }
        made.cards = crd;
        made.units = qint64(units.size());
    }
    // Leased, dealer-sold and generally sold units are drawn at random.
    std::vector<int> order(units.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Shuffling the indexes, then assigning fates by position, picks a random set of units for
    // each fate.
    std::shuffle(order.begin(), order.end(), random.engine());
    const int leased = scale.leases;
    // Fates are taken in order: leases first, then dealer sales up to a quarter of units, then
    // general sales up to a tenth. With 1000 units and 300 leases, 250 go to dealers, 100 are sold
    // generally and 350 stay in stock.
    const int dealerSold = std::min(int(units.size()) - leased, scale.units / 4);
    const int generalSold = std::min(int(units.size()) - leased - dealerSold, scale.units / 10);
    for (int i = 0; i < int(order.size()); ++i) {
        Unit &u = units[size_t(order[size_t(i)])];
        if (i < leased)
            u.fate = Fate::Leased;
        else if (i < leased + dealerSold)
            u.fate = Fate::DealerSale;
        else if (i < leased + dealerSold + generalSold)
            u.fate = Fate::GeneralSale;
        // Only units that leave stock get a departure date.
        if (u.fate != Fate::InStock)
            u.gone = std::min(u.bought.addDays(random.between(1, 90)), kEnd);
    }

    {
        Statement header = cnn.prepare(QStringLiteral("insert into PurchM (CRD, SID, Dat, NTime) values (?, ?, ?, ?)"));
        // Card headers come straight from the card postings, so CRD, SID and date match the ledger
        // rows written later.
        for (const Posting &card : postings)
            header.execute({card.reference, card.party, card.date, timeOfDay(random)});
        Statement unit = cnn.prepare(QStringLiteral(
            "insert into Purchase (SNO, PID, PDID, PName, Cost, Qty, Sale, GDID, ModelNo, ChassisNo, engineNo, CRD, "
            "Net) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        int line = 0;
        int lastCard = 0;
        for (const Unit &u : units) {
            // Units of one card are contiguous, so SNO restarts at 1 whenever the CRD changes.
            line = u.crd == lastCard ? line + 1 : 1;
            lastCard = u.crd;
            const Product &p = products[size_t(u.product)];
            // Qty is 1 only for units still in stock. Sold and leased units are written with 0.
            unit.execute({line, p.pid, u.pdid, p.name, u.cost, u.fate == Fate::InStock ? 1 : 0, u.sale, u.gdid,
                          QString::number(u.bought.year()), QStringLiteral("CH%1").arg(u.pdid, 8, 10, QLatin1Char('0')),
                          QStringLiteral("EN%1").arg(u.pdid, 8, 10, QLatin1Char('0')), u.crd, u.cost});
        }
    }

    // ---- Leases and their schedules, in date order.
    std::vector<const Unit *> byDate;
    // Refills byDate with the units of one fate, ordered by departure date. The stable sort keeps
    // purchase order among equal dates. The pointers stay valid because units is not resized after
    // this point.
    auto unitsOf = [&](Fate fate) {
        byDate.clear();
        for (const Unit &u : units) {
            if (u.fate == fate)
                byDate.push_back(&u);
        }
        std::stable_sort(byDate.begin(), byDate.end(),
                         [](const Unit *a, const Unit *b) { return a->gone < b->gone; });
    };
    {
        unitsOf(Fate::Leased);
        // Indexed directly by CID, so slot 0 is unused.
        std::vector<double> customerBalance(size_t(customers) + 1, 0);
        Statement lease = cnn.prepare(QStringLiteral(
            "insert into Lease (LID, LName, Ldate, CID, GID, GID2, PDID, PID, TAmount, DPayment, Balance, Mschedule, "
            "Installment, startdate, GDID, Act, PaperDel, Deliveredby, PaperDate, Remarks) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?)"));
        Statement installment = cnn.prepare(QStringLiteral(
            "insert into Installment (LID, SNO, CID, MonthName, DueDate, AmountBal, Rec, Balance, Dat) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        int lid = 0;
        for (const Unit *u : byDate) {
            ++lid;
            const Product &p = products[size_t(u->product)];
            // A quarter on six months, half on a year, a quarter on eighteen:
            // twelve months on average.
            const int kind = lid % 4;
            // lid % 4 gives 1 and 2 twelve months, 3 eighteen and 0 six.
            const int months = kind == 0 ? 6 : kind == 3 ? 18 : 12;
            const QString schedule = months == 6 ? QStringLiteral("6 Months")
                : months == 12                   ? QStringLiteral("1 Year")
                                                 : QStringLiteral("18 Months");
            const int cid = random.between(1, customers);
            const int gid = random.between(1, guarantors);
            const int gid2 = random.chance(0.3) ? random.between(1, guarantors) : 0;
            const double total = u->sale;
            // Thirty percent down and the rest financed. A sale of 150000 gives 45000 down and
            // 105000 financed, which over twelve months is 8750 a month.
            const double down = std::round(total * 0.3);
            const double financed = total - down;
            const double monthly = std::round(financed / months);
            // Installments start on the first day of the month after the lease date, so a lease on
            // 17 May starts in June.
            const QDate first = QDate(u->gone.year(), u->gone.month(), 1).addMonths(1);
            // Six leases in ten have their papers delivered. These get a person, a date 5 to 60
            // days after the lease, and a remark. The rest get nulls.
            const bool papers = random.chance(0.6);
            lease.execute({lid, QStringLiteral("Lease of %1").arg(p.name), u->gone, cid, gid, gid2, u->pdid, p.pid,
                           total, down, financed, schedule, monthly, first, u->gdid, papers ? 1 : 0,
                           papers ? personName(random) : QString(),
                           papers ? QVariant(u->gone.addDays(random.between(5, 60))) : QVariant(),
                           papers ? QStringLiteral("....") : QString()});
            // Months due by the end of the data are paid, except by defaulters
            // who stop at some month.
            const int stopAt = random.chance(0.15) ? random.between(1, months) : months + 1;
            // owed runs down through the schedule and ends as the unpaid amount of this lease.
            double owed = financed;
            for (int s = 1; s <= months; ++s) {
                const QDate due = first.addMonths(s - 1);
                // Installments due after kEnd stay unpaid. A defaulter pays those before stopAt,
                // so stopAt of 1 pays nothing.
                const bool paid = due <= kEnd && s < stopAt;
                const double before = owed;
                double received = 0;
                QVariant paidOn;
                if (paid) {
                    // The last installment takes whatever remains and absorbs rounding. 100000
                    // over six months pays 16667 five times and then 16665.
                    received = s == months ? owed : std::min(monthly, owed);
                    owed -= received;
                    // Paid up to twelve days late but never after kEnd. Unpaid rows keep a null
                    // date.
                    paidOn = std::min(due.addDays(random.between(0, 12)), kEnd);
                }
                // AmountBal is the amount owed before this installment. Balance is the amount
                // after it, or the same figure when nothing was received.
                installment.execute(
                    {lid, s, cid, monthLabel(due), due, before, received, paid ? owed : before, paidOn});
                ++made.installments;
            }
            customerBalance[size_t(cid)] = owed;
        }
        made.leases = lid;
        Statement balance = cnn.prepare(QStringLiteral("update Customer set Balance=? where CID=?"));
        for (int cid = 1; cid <= customers; ++cid) {
            // Only nonzero balances are written. Everyone else keeps the 0 given at insert.
            if (customerBalance[size_t(cid)] != 0)
                balance.execute({customerBalance[size_t(cid)], cid});
        }
    }

    // ---- Dealer invoices: units sold to dealers grouped into invoices.
    {
        unitsOf(Fate::DealerSale);
        Statement header = cnn.prepare(QStringLiteral("insert into SaleM (InvnO, DID, Dat, NTime) values (?, ?, ?, ?)"));
        Statement detail = cnn.prepare(QStringLiteral(
            "insert into SaleDetail (SNO, PDID, PID, PName, Cost, Qty, Sale, ModelNo, ChassisNo, engineNo, GDID, "
            "InvnO, Net) values (?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)"));
        int invoice = 0;
        // Consecutive date-ordered units are grouped into invoices of 1 to 6 lines. The last group
        // takes whatever is left.
        for (size_t i = 0; i < byDate.size();) {
            ++invoice;
            const size_t lines = std::min(size_t(random.between(1, 6)), byDate.size() - i);
            // The invoice is dated by its last line, which is the latest because byDate is sorted.
            const QDate date = byDate[i + lines - 1]->gone;
            // As with supplier cards, a few low-numbered dealers get most invoices.
            const int did = random.skewed(dealers);
            header.execute({invoice, did, date, timeOfDay(random)});
            double total = 0;
            for (size_t l = 0; l < lines; ++l) {
                const Unit *u = byDate[i + l];
                const Product &p = products[size_t(u->product)];
                detail.execute({int(l + 1), u->pdid, p.pid, p.name, u->cost, u->sale,
                                QString::number(u->bought.year()),
                                QStringLiteral("CH%1").arg(u->pdid, 8, 10, QLatin1Char('0')),
                                QStringLiteral("EN%1").arg(u->pdid, 8, 10, QLatin1Char('0')), u->gdid, invoice,
                                u->sale});
                total += u->sale;
                ++made.dealerLines;
            }
            Posting posting{Posting::DealerInvoice, date, did, invoice, total, 0};
            // Half the invoices are partly paid on the day, up to 60 % of the total rounded to
            // 1000.
            posting.paidAtOnce = random.chance(0.5) ? roundTo(total * random.uniform() * 0.6, 1000) : 0;
            postings.push_back(posting);
            i += lines;
        }
        made.dealerInvoices = invoice;
    }

    // ---- General sale invoices, one unit each.
    {
        unitsOf(Fate::GeneralSale);
        Statement sale = cnn.prepare(QStringLiteral(
            "insert into Invoice (InvnO, ID, dat, Name, FName, cnic, ContactNo, Address, PID, PDID, PName, Cost, "
            "Sale, Qty, CC, Company, ModelNo, ChassisNo, engineNo, Color, GDID, Net, PaperDel, DelBy, DelDate) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        int number = 0;
        for (const Unit *u : byDate) {
            ++number;
            const Product &p = products[size_t(u->product)];
            const bool papers = random.chance(0.7);
            // One invoice per unit. InvnO and ID share the running number, and each buyer's
            // details are drawn fresh instead of taken from Customer.
            sale.execute({number, number, u->gone, personName(random), personName(random), cnic(random),
                          phone(random), address(random), p.pid, u->pdid, p.name, u->cost, u->sale, p.cc,
                          QString::fromLatin1(kMakers[size_t(p.cmpid - 1)]), QString::number(u->bought.year()),
                          QStringLiteral("CH%1").arg(u->pdid, 8, 10, QLatin1Char('0')),
                          QStringLiteral("EN%1").arg(u->pdid, 8, 10, QLatin1Char('0')), p.colour, u->gdid,
                          u->sale, papers ? 1 : 0, papers ? personName(random) : QString(),
                          papers ? QVariant(u->gone.addDays(random.between(1, 30))) : QVariant()});
        }
        made.generalInvoices = number;
    }

    // ---- Manual ledger entries and bank movements up to the ledger budget.
    {
        const qint64 posted = qint64(postings.size());
        // Cards and dealer invoices already count toward scale.ledgerRows, and only the remainder
        // becomes manual rows. If they exceed the budget, no manual rows are added.
        const qint64 manual = std::max<qint64>(0, scale.ledgerRows - posted);
        // Split of the remainder. With 8000 manual rows, suppliers get 3200 and dealers 2800.
        // Plain bank rows then get 8000 - 3200 - 2800 - 960 = 1040, where 960 allows for the
        // expected online supplier entries. Top-up deposits can add further bank rows.
        const qint64 supplierManual = manual * 40 / 100;
        const qint64 dealerManual = manual * 35 / 100;
        // Bank rows: the "Bank online" supplier entries (30 % of theirs) and plain movements.
        const qint64 bankPlain = std::max<qint64>(0, manual - supplierManual - dealerManual - supplierManual * 30 / 100);
        for (qint64 i = 0; i < supplierManual; ++i)
            postings.push_back({Posting::SupplierManual, dateAt(random.uniform()), random.skewed(suppliers), 0, 0, 0});
        for (qint64 i = 0; i < dealerManual; ++i)
            postings.push_back({Posting::DealerManual, dateAt(random.uniform()), random.skewed(dealers), 0, 0, 0});
        for (qint64 i = 0; i < bankPlain; ++i)
            postings.push_back({Posting::BankMovement, dateAt(random.uniform()), random.between(1, banks), 0, 0, 0});
        // The ledger pass must see postings by date, because manual amounts depend on running
        // totals. The stable sort keeps cards, then invoices, then manual rows among postings on
        // the same date.
        std::stable_sort(postings.begin(), postings.end(),
                         [](const Posting &a, const Posting &b) { return a.date < b.date; });

        Statement supp = cnn.prepare(QStringLiteral(
            "insert into SuppAcc (EntryNo, SNO, SID, CRD, dat, Detail, BillTot, Credit, debit, Balance, CashMode, BID, "
            "BSNo) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"));
        Statement deal = cnn.prepare(QStringLiteral(
            "insert into DealerAcc (EntryNo, SNO, DID, InvnO, dat, Details, BillTot, debit, Credit, Balance) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
        Statement bank = cnn.prepare(QStringLiteral(
            "insert into BankStat (nbr, BID, dat, Detail, Deposite, withdrawal, Balance) values (?, ?, ?, ?, ?, ?, 0)"));

        // Running per-party totals, indexed by id with slot 0 unused. They decide the size of each
        // manual payment as the sorted postings are walked.
        std::vector<double> supplierOwed(size_t(suppliers) + 1, 0), dealerOwes(size_t(dealers) + 1, 0),
            bankHolds(size_t(banks) + 1, 0);
        // SNO counts rows per supplier or per dealer, not across the whole ledger.
        std::vector<int> supplierSno(size_t(suppliers) + 1, 0), dealerSno(size_t(dealers) + 1, 0);
        int supplierEntry = 0;
        int dealerEntry = 0;
        int nbr = 0;
        // Writes one BankStat row and returns its nbr. If the withdrawal would take the bank below
        // zero, a "Cash deposited" row is written first.
        auto bankRow = [&](const QDate &date, int bid, const QString &detail, double deposit, double withdrawal) {
            if (withdrawal > bankHolds[size_t(bid)] + deposit) {
                // Money is paid in before a bank is overdrawn.
                const double topUp = roundTo(withdrawal - bankHolds[size_t(bid)] + 200000 * random.uniform(), 1000) + 1000;
                bank.execute({++nbr, bid, date, QStringLiteral("Cash deposited"), topUp, 0.0});
                bankHolds[size_t(bid)] += topUp;
                ++made.bankStat;
            }
            bank.execute({++nbr, bid, date, detail, deposit, withdrawal});
            bankHolds[size_t(bid)] += deposit - withdrawal;
            ++made.bankStat;
            // The returned number becomes BSNo on an online supplier entry, linking it to its bank
            // row.
            return nbr;
        };

        for (const Posting &p : postings) {
            switch (p.kind) {
            case Posting::SupplierCard: {
                // Card rows keep EntryNo 0 and bank fields 0. Only manual rows take numbers from
                // supplierEntry.
                const double owing = p.billTot - p.paidAtOnce;
                supp.execute({0, ++supplierSno[size_t(p.party)], p.party, p.reference, p.date,
                              QStringLiteral("Purchase from supplier %1").arg(p.party), p.billTot, p.paidAtOnce,
                              owing, QStringLiteral("0"), 0, 0});
                supplierOwed[size_t(p.party)] += p.billTot - p.paidAtOnce;
                ++made.suppAcc;
                break;
            }
            case Posting::SupplierManual: {
                double &owed = supplierOwed[size_t(p.party)];
                double paid = 0;
                double received = 0;
                // When more than 1000 is owed, 20 % to 80 % of it is paid. Otherwise a small
                // refund of 500 to 5500 is recorded instead.
                if (owed > 1000)
                    paid = roundTo(owed * (0.2 + 0.6 * random.uniform()), 100);
                else
                    received = roundTo(500 + 5000 * random.uniform(), 100);
                const bool online = random.chance(0.3);
                int bid = 0;
                int bsno = 0;
                // About three in ten manual supplier entries go through a bank. The refund is
                // written as a deposit and the payment as a withdrawal.
                if (online) {
                    bid = random.between(1, banks);
                    bsno = bankRow(p.date, bid, QStringLiteral("Supplier Transaction"), received, paid);
                }
                supp.execute({++supplierEntry, ++supplierSno[size_t(p.party)], p.party, 0, p.date,
                              paid > 0 ? QStringLiteral("Payment") : QStringLiteral("Refund received"), 0.0, paid,
                              received, online ? QStringLiteral("Bank online") : QStringLiteral("Cash Payment"), bid,
                              bsno});
                // Applies the row to the running total so the next manual posting for this
                // supplier sees it.
                owed += received - paid;
                ++made.suppAcc;
                break;
            }
            case Posting::DealerInvoice: {
                // Adds the unpaid part of the invoice to what the dealer owes before later dated
                // rows are sized.
                dealerOwes[size_t(p.party)] += p.billTot - p.paidAtOnce;
                deal.execute({0, ++dealerSno[size_t(p.party)], p.party, p.reference, p.date,
                               QStringLiteral("Sale invoice %1 to dealer %2").arg(p.reference).arg(p.party), p.billTot,
                               p.paidAtOnce, p.billTot - p.paidAtOnce});
                ++made.dealerAcc;
                break;
            }
            case Posting::DealerManual: {
                double &owes = dealerOwes[size_t(p.party)];
                double received = 0;
                double credit = 0;
                // When the dealer owes more than 1000, 20 % to 90 % of it is received. Otherwise a
                // credit of 1000 to 11000 is recorded.
                if (owes > 1000)
                    received = roundTo(owes * (0.2 + 0.7 * random.uniform()), 100);
                else
                    credit = roundTo(1000 + 10000 * random.uniform(), 100);
                deal.execute({++dealerEntry, ++dealerSno[size_t(p.party)], p.party, 0, p.date,
                              received > 0 ? QStringLiteral("Amount received") : QStringLiteral("Credit"), 0.0,
                              received, credit});
                owes += credit - received;
                ++made.dealerAcc;
                break;
            }
            case Posting::BankMovement: {
                // Roughly 55 % deposits of 5000 to 305000 and 45 % withdrawals of 5000 to 155000.
                // bankRow tops up any bank that cannot cover a withdrawal.
                if (random.chance(0.55))
                    bankRow(p.date, p.party, QStringLiteral("Deposit"), roundTo(5000 + 300000 * random.uniform(), 100), 0);
                else
                    bankRow(p.date, p.party, QStringLiteral("Withdrawal"), 0, roundTo(5000 + 150000 * random.uniform(), 100));
                break;
            }
            }
        }
    }

    // ---- Expenses and the cash book.
    {
        Statement expense = cnn.prepare(
            QStringLiteral("insert into Expense (SNO, EDate, ExID, Detail, Amount) values (?, ?, ?, ?, ?)"));
        // One expense per four customers, with at least ten.
        const int expenses = std::max(10, customers / 4);
        std::vector<QDate> dates;
        for (int i = 0; i < expenses; ++i)
            dates.push_back(dateAt(random.uniform()));
        // Sorting the dates first makes SNO follow date order.
        std::sort(dates.begin(), dates.end());
        for (int i = 0; i < expenses; ++i) {
            const int head = random.between(1, int(kExpenseHeads.size()));
            expense.execute({i + 1, dates[size_t(i)], head, QString::fromLatin1(kExpenseHeads[size_t(head - 1)]),
                             roundTo(200 + 20000 * random.uniform(), 10)});
        }
        made.expenses = expenses;
        Statement cash = cnn.prepare(QStringLiteral(
            "insert into Cash (SNO, code, Details, dat, AmtIn, AMTOut, USR) values (?, ?, ?, ?, ?, ?, ?)"));
        // The opening capital is SNO 1 with code 0, dated kStart. Adjustments follow with code 1.
        cash.execute({1, 0, QStringLiteral("Opening capital"), kStart, 2500000.0, 0.0, userName});
        const int adjustments = std::max(10, customers / 100);
        for (int i = 0; i < adjustments; ++i) {
            const bool in = random.chance(0.5);
            const double amount = roundTo(1000 + 50000 * random.uniform(), 100);
            // Adjustments are spread evenly by index, so dates rise with SNO. Each is in or out
            // with even odds, for 1000 to 51000.
            cash.execute({i + 2, 1, in ? QStringLiteral("Cash adjustment in") : QStringLiteral("Cash adjustment out"),
                          dateAt(double(i) / adjustments), in ? amount : 0.0, in ? 0.0 : amount, userName});
        }
        made.cash = adjustments + 1;
    }

    // ---- Running balances by the program's own walks.
    for (int sid = 1; sid <= suppliers; ++sid)
        core::RecalcSupplierBalance(cnn, sid);
    // Runs for every dealer id from 1 to dealers, after all DealerAcc rows are inserted and inside
    // the same transaction.
    for (int did = 1; did <= dealers; ++did)
        core::RecalcDealerBalance(cnn, did);
    // Runs once, after all BankStat rows, including top-ups, are written.
    core::RecalcAllBankBalances(cnn);

    // Commits only after every insert and recalculation has run.
    transaction.commit();
    // Runs after the commit. It refreshes SQLite's planner statistics for the newly filled tables.
    cnn.execute(QStringLiteral("ANALYZE"));
    return made;
}

} // namespace seeding
