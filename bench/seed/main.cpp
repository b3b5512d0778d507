// lease-seed: fills a database with realistic, internally consistent business
// data for benchmarks and trials.
//
//   lease-seed --home DIR [--customers N] [--units N] [--leases N]
//              [--ledger-rows N] [--seed N] [--user NAME] [--password TEXT] [--force]
//
// The database is DIR/Data/ZID.db, created and migrated by the program's own
// start-up code and written through the same data layer, in large
// transactions. The other counts follow from --customers unless given.

#include "Seeder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    // The application object has to exist before parser.process(app), which also answers --help
    // and ends the program on an unknown option.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lease-seed"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fills a lease manager database with generated business data."));
    parser.addHelpOption();
    // --home has no default value, so isSet() alone tells whether it was given; without it the
    // program stops with status 2.
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Program folder; the database is DIR/Data/ZID.db."),
                                  QStringLiteral("DIR"));
    // Only --customers, --seed, --user and --password carry defaults. --units, --leases and
    // --ledger-rows have none, so count() gives them the fallback worked out from the customer
    // count.
    const QCommandLineOption customers(QStringLiteral("customers"), QStringLiteral("Customers (reference: 20000)."),
                                       QStringLiteral("N"), QStringLiteral("20000"));
    const QCommandLineOption units(QStringLiteral("units"), QStringLiteral("Stock units (default 5 per customer)."),
                                   QStringLiteral("N"));
    const QCommandLineOption leases(QStringLiteral("leases"), QStringLiteral("Leases (default 1.5 per customer)."),
                                    QStringLiteral("N"));
    const QCommandLineOption ledgerRows(QStringLiteral("ledger-rows"),
                                        QStringLiteral("Supplier, dealer and bank ledger rows together "
                                                       "(default 10 per customer)."),
                                        QStringLiteral("N"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Random seed."), QStringLiteral("N"),
                                  QStringLiteral("1"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Name of the first user."),
                                  QStringLiteral("NAME"), QStringLiteral("Admin"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("Password of the first user."),
                                      QStringLiteral("TEXT"), QStringLiteral("bench"));
    const QCommandLineOption force(QStringLiteral("force"), QStringLiteral("Replace an existing database."));
    parser.addOptions({home, customers, units, leases, ledgerRows, seed, user, password, force});
    parser.process(app);

    QTextStream err(stderr);
    if (!parser.isSet(home)) {
        err << "lease-seed: --home is required\n";
        return 2;
    }
    // Returns `fallback` only when the option was neither given nor has a default. Otherwise it
    // parses the text as a whole number and ends the program with status 2 on text such as "1.5"
    // or "-3".
    auto count = [&](const QCommandLineOption &option, qint64 fallback) {
        if (!parser.isSet(option) && option.defaultValues().isEmpty())
            return fallback;
        bool ok = false;
        const qint64 value = parser.value(option).toLongLong(&ok);
        if (!ok || value < 0) {
            err << "lease-seed: --" << option.names().first() << " takes a whole number\n";
            std::exit(2);
        }
        return value;
    };

    seeding::Scale scale;
    scale.customers = int(count(customers, 20000));
    // The other counts follow the customer count already parsed. --customers 1000 alone gives 5000
    // units, 1500 leases and 10000 ledger rows. With 7 customers, leases are 7*3/2 = 10, since the
    // integer division rounds down.
    scale.units = int(count(units, qint64(scale.customers) * 5));
    scale.leases = int(count(leases, qint64(scale.customers) * 3 / 2));
    scale.ledgerRows = int(count(ledgerRows, qint64(scale.customers) * 10));
    scale.seed = quint64(count(seed, 1));
    // Checked before any file is touched, so a refused run leaves an existing database as it was.
    if (scale.leases > scale.units) {
        err << "lease-seed: more leases than units\n";
        return 2;
    }

    // The same Data/ZID.db layout under the program folder that AppPaths::databaseFile() gives.
    const QString path = parser.value(home) + QStringLiteral("/Data/ZID.db");
    if (QFile::exists(path)) {
        if (!parser.isSet(force)) {
            err << "lease-seed: " << path << " exists; pass --force to replace it\n";
            return 2;
        }
        // An existing database is removed only when --force is given, and before seeding starts.
        QFile::remove(path);
    }

    // The timer covers only the seeding call, not argument parsing or the removal.
    QElapsedTimer timer;
    timer.start();
    try {
        const seeding::Counts made =
            seeding::seedDatabase(path, parser.value(user), parser.value(password), scale);
        QTextStream out(stdout);
        // Elapsed milliseconds are shown as seconds to one decimal: 12345 ms prints as 12.3 s.
        out << "Wrote " << path << " in " << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s:\n"
            << made.summary() << '\n';
    } catch (const std::exception &e) {
        // Failures inside seedDatabase arrive as std::exception and give exit status 1, apart from
        // status 2 for bad arguments.
        err << "lease-seed: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
