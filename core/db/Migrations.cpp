#include "core/db/Migrations.h"

#include "core/Conventions.h"
#include "core/Passwords.h"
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
        // Each schedule month keeps, beside its label ("March-2021"), the date it
        // falls due, so views compare dates instead of parsing labels. The lease
        // views join every party with a left join: a lease shows even when a
        // party row is missing.
        {16, "lease views; due dates of the schedule months",
         [](Connection &cnn) {
             cnn.execute(QStringLiteral("ALTER TABLE Installment ADD COLUMN DueDate TEXT"));
             // Stored months fall due their SNO - 1 months after the lease's first
             // due date, on the same day or the last day of a shorter month.
             const Recordset months = cnn.query(QStringLiteral(
                 "SELECT I.rowid, I.SNO, L.startdate FROM Installment I JOIN Lease L ON L.LID = I.LID"));
             Statement setDue = cnn.prepare(QStringLiteral("UPDATE Installment SET DueDate = ? WHERE rowid = ?"));
             for (const QVariantList &row : months.rows()) {
                 const QDate start = dateFromValue(row.at(2));
                 if (start.isValid())
                     setDue.execute({sqlDate(start.addMonths(row.at(1).toInt() - 1)), row.at(0)});
             }
             runAll(cnn, {
                 "CREATE INDEX ix_Installment_DueDate ON Installment (DueDate)",
                 "CREATE VIEW LeaseDetail AS "
                 "SELECT L.LID, L.LName, L.Ldate, L.CID, C.Name AS CName, G.Name AS GName, L.GID, L.GID2, "
                 "P.PName, M.CmpName, P.CC, U.ModelNo, U.ChassisNo, U.engineNo AS EngineNo, L.TAmount, "
                 "L.DPayment, L.Balance, L.Mschedule, L.Installment, L.startdate, L.Act, L.PID, L.PDID, L.GDID "
                 "FROM Lease L LEFT JOIN Customer C ON C.CID = L.CID "
                 "LEFT JOIN Guarantor G ON G.GID = L.GID "
                 "LEFT JOIN Purchase U ON U.PDID = L.PDID "
                 "LEFT JOIN Product P ON P.PID = L.PID "
                 "LEFT JOIN Company M ON M.CMPID = P.CMPID",
                 "CREATE VIEW InstallmetDetail AS "
                 "SELECT L.LID, L.Ldate AS LDate, L.LName, C.Name AS CName, C.FName AS CFName, "
                 "C.cnic AS CCNIC, C.Address AS CAddress, C.Contact AS CContact, G.Name AS gName, "
                 "G.FName AS GFName, G.cnic AS GCNIC, G.Address AS GAddress, G.Contact AS GContac, P.PName, "
                 "L.TAmount, L.DPayment AS Dpayment, L.Mschedule AS MSchedule, L.Installment "
                 "FROM Lease L LEFT JOIN Customer C ON C.CID = L.CID "
                 "LEFT JOIN Guarantor G ON G.GID = L.GID "
                 "LEFT JOIN Product P ON P.PID = L.PID",
                 // The unpaid months of active leases, each with its due date.
                 "CREATE VIEW Defaulter AS "
                 "SELECT I.CID, C.Name, L.LName, L.Installment, I.MonthName, I.AmountBal, I.Rec, I.Balance, "
                 "I.DueDate, I.LID, I.SNO "
                 "FROM Installment I JOIN Lease L ON L.LID = I.LID "
                 "LEFT JOIN Customer C ON C.CID = I.CID "
                 "WHERE L.Act <> 0 AND I.Dat IS NULL",
             });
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

void openDatabase(Connection &cnn, const QString &path, const QString &firstUserName,
                  const QString &firstUserPassword)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw DbError(QStringLiteral("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(folder)));
    cnn.open(path);
    try {
        Transaction transaction(cnn);
        const int before = migrate(cnn);
        if (before == 0 && cnn.scalar(QStringLiteral("select count(*) from usr")).toInt() == 0) {
            cnn.execute(QStringLiteral("insert into usr (UID, Name, pw) values (1, ?, ?)"),
                        {firstUserName.trimmed(), passwords::hashUserPassword(firstUserPassword)});
            Statement right = cnn.prepare(
                QStringLiteral("insert into UsrRight (UID, Sect, EDT, DLT, RPT) values (1, ?, 1, 1, 1)"));
            for (int sect = 1; sect <= 7; ++sect)
                right.execute({sect});
        }
        transaction.commit();
    } catch (...) {
        cnn.close();
        throw;
    }
}

} // namespace core::db
