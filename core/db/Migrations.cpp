#include "core/db/Migrations.h"

#include "core/db/Schema.h"

#include <QDir>
#include <QFileInfo>

namespace core::db {

namespace {

void runAll(Connection &cnn, const std::vector<std::string_view> &statements)
{
    for (std::string_view sql : statements)
        cnn.execute(QString::fromUtf8(sql.data(), qsizetype(sql.size())));
}

} // namespace

const std::vector<Migration> &migrations()
{
    static const std::vector<Migration> steps = {
        {1, "tables of every subsystem", [](Connection &cnn) { runAll(cnn, schemaV1Statements()); }},
        // Every party that carries a running balance, for the market outstanding
        // report: customers, suppliers and dealers, Typ naming the kind.
        {2, "QMarketBala: parties with their balances",
         [](Connection &cnn) {
             cnn.execute(QStringLiteral(
                 "CREATE VIEW QMarketBala AS "
                 "SELECT CID AS ID, Name, Balance, 'Customer' AS Typ FROM Customer "
                 "UNION ALL SELECT SID, Name, Balance, 'Supplier' FROM Supplier "
                 "UNION ALL SELECT DID, Name, Balance, 'Dealer' FROM Dealer"));
         }},
    };
    return steps;
}

int latestSchemaVersion()
{
    return migrations().back().version;
}

int migrate(Connection &cnn)
{
    const int before = cnn.userVersion();
    if (before > latestSchemaVersion())
        throw DbError(QStringLiteral("The database was written by a newer version of the program (schema %1; "
                                     "this program knows up to %2).")
                          .arg(before)
                          .arg(latestSchemaVersion()));
    if (before == latestSchemaVersion())
        return before;
    Transaction transaction(cnn);
    for (const Migration &step : migrations()) {
        if (step.version > before) {
            step.apply(cnn);
            cnn.setUserVersion(step.version);
        }
    }
    transaction.commit();
    return before;
}

int openDatabase(Connection &cnn, const QString &path, const std::function<void(Connection &)> &onNewDatabase)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw DbError(QStringLiteral("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(folder)));
    cnn.open(path);
    try {
        Transaction transaction(cnn);
        const int before = migrate(cnn);
        if (before == 0 && onNewDatabase)
            onNewDatabase(cnn);
        transaction.commit();
        return before;
    } catch (...) {
        cnn.close();
        throw;
    }
}

} // namespace core::db
