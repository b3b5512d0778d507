#include "core/db/Migrations.h"

#include "core/OwnerOnly.h"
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

// A unit number names one stock unit in the whole system: the sales, invoices
// and leases refer to it. Units that already share a number are reported, never
// renumbered or dropped here: which of them a sale or lease meant is the
// owner's to decide.
void makeUnitNumbersUnique(Connection &cnn)
{
    const Recordset shared = cnn.query(QStringLiteral(
        "select PDID, group_concat(coalesce(CRD, '?'), ', ') from "
        "(select PDID, CRD from Purchase where PDID in "
        "(select PDID from Purchase where PDID is not null group by PDID having count(*) > 1) order by PDID, CRD) "
        "group by PDID order by PDID"));
    if (shared.recordCount() > 0) {
        QStringList units;
        for (const QVariantList &row : shared.rows())
            units << QStringLiteral("%1 (cards %2)").arg(row.at(0).toString(), row.at(1).toString());
        throw DbError(QStringLiteral("The database cannot be upgraded: more than one stock unit has the unit "
                                     "number (PDID) %1. Each unit needs a number of its own. The database was "
                                     "left as it was.")
                          .arg(units.join(QStringLiteral("; "))));
    }
    cnn.execute(QStringLiteral("DROP INDEX ix_Purchase_PDID"));
    cnn.execute(QStringLiteral("CREATE UNIQUE INDEX ix_Purchase_PDID ON Purchase (PDID)"));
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
        {9, "Purchase.PDID unique", makeUnitNumbersUnique},
        // The searches by chassis, engine and identity-card number and by
        // name, which scanned whole tables.
        {10, "indexes for the chassis, engine, identity-card and name lookups",
         [](Connection &cnn) {
             runAll(cnn, {
                 "CREATE INDEX ix_Purchase_ChassisNo ON Purchase (ChassisNo)",
                 "CREATE INDEX ix_Purchase_engineNo ON Purchase (engineNo)",
                 "CREATE INDEX ix_SaleDetail_ChassisNo ON SaleDetail (ChassisNo)",
                 "CREATE INDEX ix_SaleDetail_engineNo ON SaleDetail (engineNo)",
                 "CREATE INDEX ix_Invoice_ChassisNo ON Invoice (ChassisNo)",
                 "CREATE INDEX ix_Invoice_engineNo ON Invoice (engineNo)",
                 "CREATE INDEX ix_Invoice_cnic ON Invoice (cnic)",
                 "CREATE INDEX ix_Customer_cnic ON Customer (cnic)",
                 "CREATE INDEX ix_Customer_Name ON Customer (Name)",
                 "CREATE INDEX ix_Guarantor_cnic ON Guarantor (cnic)",
                 "CREATE INDEX ix_Guarantor_Name ON Guarantor (Name)",
                 "CREATE INDEX ix_Supplier_Name ON Supplier (Name)",
                 "CREATE INDEX ix_Dealer_Name ON Dealer (Name)",
             });
         }},
        // The codes of the masters and products become keys: a save can no
        // longer write a second row with a code. Older data that repeats a
        // code keeps its first row under it; each later row gets the next
        // free code, so no row is lost.
        {12, "unique codes of companies, suppliers, dealers, godowns and products",
         [](Connection &cnn) {
             static const char *const keys[][3] = {
                 {"Company", "CMPID", "ix_Company_CMPID"}, {"Supplier", "SID", "ix_Supplier_SID"},
                 {"Dealer", "DID", "ix_Dealer_DID"},       {"Godown", "GDID", "ix_Godown_GDID"},
                 {"Product", "PID", "ix_Product_PID"},
             };
             for (const auto &[table, key, index] : keys) {
                 const QString t = QString::fromLatin1(table);
                 const QString k = QString::fromLatin1(key);
                 const Recordset repeated = cnn.query(
                     QStringLiteral("select rowid from %1 where %2 is not null and rowid not in "
                                    "(select min(rowid) from %1 group by %2) order by rowid")
                         .arg(t, k));
                 for (const QVariantList &row : repeated.rows())
                     cnn.execute(QStringLiteral("update %1 set %2=(select max(%2) from %1)+1 where rowid=?").arg(t, k),
                                 {row.at(0)});
                 cnn.execute(QStringLiteral("drop index %1").arg(QString::fromLatin1(index)));
                 cnn.execute(QStringLiteral("create unique index ux_%1_%2 on %1 (%2)").arg(t, k));
             }
         }},
        // The guarantor delete guard looks for leases naming him as second guarantor.
        {13, "index of leases by second guarantor",
         [](Connection &cnn) { cnn.execute(QStringLiteral("CREATE INDEX ix_Lease_GID2 ON Lease (GID2)")); }},
        // Purchasing: the unit views the windows read, and the highest unit
        // number ever handed out, so that a number freed by a removed unit is
        // never given to another one. Codes of the master tables may repeat in
        // older data; every view takes the first row of a code, so a unit is
        // never listed twice.
        {14, "ProductInfo, ProductInfoAll, QryPurchase, CardLog and the unit number counter",
         [](Connection &cnn) {
             cnn.execute(QStringLiteral(
                 "CREATE VIEW ProductInfoAll AS "
                 "SELECT Purchase.PDID AS PDID, Purchase.PID AS PID, "
                 "coalesce(Product.PName, Purchase.PName) AS PName, Product.CC AS CC, Product.mcolor AS MColor, "
                 "Product.CMPID AS CmpID, Company.CmpName AS Company, Product.Remarks AS Remarks, "
                 "Purchase.ModelNo AS ModelNo, Purchase.ChassisNo AS ChassisNo, Purchase.engineNo AS EngineNo, "
                 "Purchase.GDID AS GDID, Godown.GDName AS GDName, Purchase.Sale AS Sale, Purchase.Qty AS Qty "
                 "FROM Purchase "
                 "LEFT JOIN Product ON Product.rowid = (SELECT min(rowid) FROM Product WHERE PID = Purchase.PID) "
                 "LEFT JOIN Company ON Company.rowid = (SELECT min(rowid) FROM Company WHERE CMPID = Product.CMPID) "
                 "LEFT JOIN Godown ON Godown.rowid = (SELECT min(rowid) FROM Godown WHERE GDID = Purchase.GDID)"));
             cnn.execute(QStringLiteral("CREATE VIEW ProductInfo AS SELECT * FROM ProductInfoAll WHERE Qty > 0"));
             // Quantity counts each purchased unit once, whether it is still in stock or not.
             cnn.execute(QStringLiteral(
                 "CREATE VIEW QryPurchase AS "
                 "SELECT Purchase.SNO AS SNO, Purchase.PID AS PID, Purchase.PDID AS PDID, "
                 "coalesce(Product.PName, Purchase.PName) AS PName, Purchase.Cost AS Cost, Purchase.Qty AS Qty, "
                 "1 AS Quantity, Purchase.Sale AS Sale, Purchase.GDID AS GDID, Product.CC AS CC, "
                 "Product.mcolor AS MColor, Purchase.ModelNo AS ModelNo, Purchase.ChassisNo AS ChassisNo, "
                 "Purchase.engineNo AS EngineNo, Purchase.Net AS Net, Purchase.CRD AS CRD, PurchM.Dat AS Dat, "
                 "Product.CMPID AS CmpID, PurchM.SID AS sID "
                 "FROM Purchase "
                 "LEFT JOIN PurchM ON PurchM.CRD = Purchase.CRD "
                 "LEFT JOIN Product ON Product.rowid = (SELECT min(rowid) FROM Product WHERE PID = Purchase.PID)"));
             // The paid amount of a card is the Credit of its own ledger row;
             // manual ledger rows carry card number 0 and never count.
             cnn.execute(QStringLiteral(
                 "CREATE VIEW CardLog AS "
                 "SELECT PurchM.CRD AS CRD, PurchM.SID AS SID, "
                 "(SELECT Name FROM Supplier WHERE SID = PurchM.SID ORDER BY rowid LIMIT 1) AS Name, "
                 "PurchM.Dat AS dat, "
                 "coalesce((SELECT Credit FROM SuppAcc WHERE SuppAcc.CRD = PurchM.CRD AND PurchM.CRD > 0 "
                 "ORDER BY SNO DESC LIMIT 1), 0) AS debit "
                 "FROM PurchM"));
             cnn.execute(QStringLiteral("CREATE TABLE UnitNumber (LastPDID INTEGER DEFAULT 0) STRICT"));
             cnn.execute(QStringLiteral(
                 "INSERT INTO UnitNumber (LastPDID) SELECT max(coalesce((SELECT max(PDID) FROM Purchase), 0), "
                 "coalesce((SELECT max(PDID) FROM Lease), 0), coalesce((SELECT max(PDID) FROM Invoice), 0), "
                 "coalesce((SELECT max(PDID) FROM SaleDetail), 0))"));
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
    if (!makeOwnerOnlyFolder(folder))
        throw DbError(QStringLiteral("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(folder)));
    cnn.open(path);
    // A file that may only be read is fine to look at when it needs no step.
    if (cnn.isReadOnly() && cnn.userVersion() == latestSchemaVersion())
        return latestSchemaVersion();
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
