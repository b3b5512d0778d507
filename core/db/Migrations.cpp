#include "core/db/Migrations.h"

#include "core/OwnerOnly.h"
#include "core/Conventions.h"
#include "core/db/CashCategories.h"
#include "core/db/ProgramObjects.h"
#include "core/db/Schema.h"

#include <QByteArray>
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

void fillSoldUnitNumbers(Connection &cnn)
{
    runAll(cnn, {
        "INSERT INTO SoldUnitNumbers (rowid, ChassisNo, EngineNo) "
        "SELECT L.LID * 4 + 1, P.ChassisNo, P.engineNo FROM Lease L JOIN Purchase P ON P.PDID = L.PDID",
        "INSERT INTO SoldUnitNumbers (rowid, ChassisNo, EngineNo) "
        "SELECT rowid * 4 + 2, ChassisNo, engineNo FROM SaleDetail",
        "INSERT INTO SoldUnitNumbers (rowid, ChassisNo, EngineNo) "
        "SELECT InvnO * 4 + 3, ChassisNo, engineNo FROM Invoice",
    });
}

void fillUnitNumber(Connection &cnn, qint64 handedOut)
{
    cnn.execute(QStringLiteral(
                    "INSERT INTO UnitNumber (LastPDID) SELECT max(?, coalesce((SELECT max(PDID) FROM Purchase), 0), "
                    "coalesce((SELECT max(PDID) FROM Lease), 0), coalesce((SELECT max(PDID) FROM Invoice), 0), "
                    "coalesce((SELECT max(PDID) FROM SaleDetail), 0))"),
                {handedOut});
}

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
             fillUnitNumber(cnn, 0);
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
        // Every sold unit in one row shape, whatever sold it: a lease ("L"), a
        // dealer invoice line ("D") or a general sale ("G"). The sold-unit
        // search reads the columns by position up to Kind and by name for its
        // criteria. Dealer sales record no identity card and no paper delivery.
        {17, "UnionSale: sold units of leases, dealer invoices and general sales",
         [](Connection &cnn) {
             cnn.execute(QStringLiteral(
                 "CREATE VIEW UnionSale AS "
                 "SELECT L.LID AS SaleID, L.Ldate AS SaleDate, C.Name AS Name, C.Address AS Address, "
                 "C.Contact AS ContactNo, C.cnic AS CNIC, P.PName AS PName, M.CmpName AS Company, "
                 "U.engineNo AS EngineNo, U.ModelNo AS ModelNo, U.ChassisNo AS ChassisNo, P.CC AS CC, "
                 "L.PaperDel AS PaperDel, L.Deliveredby AS DeliveredBy, L.PaperDate AS DeliveredDate, "
                 "'L' AS Kind, G.Name AS GName "
                 "FROM Lease L LEFT JOIN Customer C ON C.CID = L.CID "
                 "LEFT JOIN Guarantor G ON G.GID = L.GID "
                 "LEFT JOIN Purchase U ON U.PDID = L.PDID "
                 "LEFT JOIN Product P ON P.rowid = (SELECT min(rowid) FROM Product WHERE PID = L.PID) "
                 "LEFT JOIN Company M ON M.rowid = (SELECT min(rowid) FROM Company WHERE CMPID = P.CMPID) "
                 "UNION ALL "
                 "SELECT S.InvnO, S.Dat, D.Name, D.Address, D.Contact, NULL, coalesce(P.PName, SD.PName), "
                 "M.CmpName, SD.engineNo, SD.ModelNo, SD.ChassisNo, P.CC, 0, NULL, NULL, 'D', NULL "
                 "FROM SaleDetail SD JOIN SaleM S ON S.InvnO = SD.InvnO "
                 "LEFT JOIN Dealer D ON D.rowid = (SELECT min(rowid) FROM Dealer WHERE DID = S.DID) "
                 "LEFT JOIN Product P ON P.rowid = (SELECT min(rowid) FROM Product WHERE PID = SD.PID) "
                 "LEFT JOIN Company M ON M.rowid = (SELECT min(rowid) FROM Company WHERE CMPID = P.CMPID) "
                 "UNION ALL "
                 "SELECT I.InvnO, I.dat, I.Name, I.Address, I.ContactNo, I.cnic, I.PName, I.Company, I.engineNo, "
                 "I.ModelNo, I.ChassisNo, I.CC, I.PaperDel, I.DelBy, I.DelDate, 'G', NULL "
                 "FROM Invoice I"));
         }},
        // Sales: the dealer invoice lines with their header, dealer, product and
        // company. Outer joins, each to the first row of a code, so a line is
        // listed once and never vanishes because a master row is missing.
        {18, "GenSaleDealer",
         [](Connection &cnn) {
             cnn.execute(QStringLiteral(
                 "CREATE VIEW GenSaleDealer AS "
                 "SELECT SaleDetail.InvnO AS InvnO, SaleM.DID AS DID, Dealer.Name AS Name, SaleM.Dat AS dat, "
                 "SaleDetail.SNO AS SNO, SaleDetail.PDID AS PDID, SaleDetail.PName AS PName, SaleDetail.Cost AS Cost, "
                 "SaleDetail.Qty AS Qty, SaleDetail.Sale AS Sale, SaleDetail.GDID AS GDID, "
                 "SaleDetail.ModelNo AS ModelNo, SaleDetail.ChassisNo AS ChassisNo, SaleDetail.engineNo AS EngineNo, "
                 "SaleDetail.Net AS Net, Product.CC AS CC, Product.mcolor AS MColor, Company.CmpName AS CmpName "
                 "FROM SaleDetail "
                 "LEFT JOIN SaleM ON SaleM.InvnO = SaleDetail.InvnO "
                 "LEFT JOIN Dealer ON Dealer.rowid = (SELECT min(rowid) FROM Dealer WHERE DID = SaleM.DID) "
                 "LEFT JOIN Product ON Product.rowid = (SELECT min(rowid) FROM Product WHERE PID = SaleDetail.PID) "
                 "LEFT JOIN Company ON Company.rowid = (SELECT min(rowid) FROM Company WHERE CMPID = Product.CMPID)"));
         }},
        // Accounts: every cash movement of the system once, with its category
        // (QAccSummary), the same movements signed (QCashTran), the profit of
        // each sale (InvProfit) and every expense (Exp). Dates are whole days.
        // A supplier paid through the bank moves no cash: neither the ledger
        // entry nor its bank row counts. A purchase card and a dealer invoice
        // count what was paid or received, never the bill. The opening capital
        // is listed under CAP so that list, sums and balances agree.
        {20, "QAccSummary, QCashTran, InvProfit and Exp",
         [](Connection &cnn) {
             cnn.execute(QStringLiteral(
                 "CREATE VIEW QAccSummary AS "
                 "SELECT SNO, date(dat) AS Dat, Details, CASE code WHEN 0 THEN 'CAP' ELSE 'CAD' END AS Typ, "
                 "coalesce(AmtIn, 0) AS AmtIn, coalesce(AMTOut, 0) AS AmtOut FROM Cash "
                 "UNION ALL SELECT InvnO, date(dat), 'General sale, invoice ' || InvnO || ' to ' || "
                 "coalesce(Name, ''), 'GSL', coalesce(Net, 0), 0 FROM Invoice "
                 "UNION ALL SELECT InvnO, date(dat), Details, 'SDL', coalesce(debit, 0), 0 FROM DealerAcc "
                 "WHERE coalesce(InvnO, 0) <> 0 "
                 "UNION ALL SELECT EntryNo, date(dat), Details, 'DREC', coalesce(debit, 0), coalesce(Credit, 0) "
                 "FROM DealerAcc WHERE coalesce(InvnO, 0) = 0 "
                 "UNION ALL SELECT CRD, date(dat), Detail, 'PUR', 0, coalesce(Credit, 0) FROM SuppAcc "
                 "WHERE coalesce(CRD, 0) <> 0 "
                 "UNION ALL SELECT EntryNo, date(dat), Detail, 'SPP', coalesce(debit, 0), coalesce(Credit, 0) "
                 "FROM SuppAcc WHERE coalesce(CRD, 0) = 0 AND coalesce(CashMode, '') <> 'Bank online' "
                 "UNION ALL SELECT nbr, date(dat), Detail, 'BNK', coalesce(withdrawal, 0), coalesce(Deposite, 0) "
                 "FROM BankStat WHERE NOT EXISTS (SELECT 1 FROM SuppAcc WHERE SuppAcc.CashMode = 'Bank online' "
                 "AND coalesce(SuppAcc.CRD, 0) = 0 AND SuppAcc.BSNo = BankStat.nbr AND SuppAcc.BID = BankStat.BID) "
                 "UNION ALL SELECT LID, date(Ldate), 'Down payment, lease ' || LID || ' ' || coalesce(LName, ''), "
                 "'DPM', coalesce(DPayment, 0), 0 FROM Lease "
                 "UNION ALL SELECT LID, date(Dat), 'Installment ' || SNO || ', lease ' || LID, 'INST', "
                 "coalesce(Rec, 0), 0 FROM Installment WHERE Dat IS NOT NULL AND coalesce(Rec, 0) <> 0 "
                 "UNION ALL SELECT SNO, date(EDate), coalesce((SELECT ExName FROM ExpHead WHERE "
                 "ExpHead.ExID = Expense.ExID ORDER BY rowid LIMIT 1) || ': ', '') || coalesce(Detail, ''), "
                 "'EXP', 0, coalesce(Amount, 0) FROM Expense"));
             // A bank row finds the supplier entry it belongs to by serial.
             cnn.execute(QStringLiteral("CREATE INDEX ix_SuppAcc_BSNo ON SuppAcc (BSNo)"));
             cnn.execute(QStringLiteral("CREATE VIEW QCashTran AS SELECT Dat, AmtIn - AmtOut AS Net FROM QAccSummary"));
             cnn.execute(QStringLiteral(
                 "CREATE VIEW InvProfit AS "
                 "SELECT InvnO, date(dat) AS dat, coalesce(Net, 0) - coalesce(Cost, 0) AS NetProfit FROM Invoice "
                 "UNION ALL SELECT SaleDetail.InvnO, date(SaleM.Dat), "
                 "coalesce(SaleDetail.Net, 0) - coalesce(SaleDetail.Cost, 0) "
                 "FROM SaleDetail JOIN SaleM ON SaleM.InvnO = SaleDetail.InvnO"));
             cnn.execute(QStringLiteral(
                 "CREATE VIEW Exp AS SELECT SNO, date(EDate) AS dat, ExID, Detail, coalesce(Amount, 0) AS Amount "
                 "FROM Expense"));
         }},
        // Reports: every sold unit once, whatever sold it, in one row shape:
        // Dat, PName, CC, ModelNo, EngineNo, ChassisNo, SaleNo (lease or
        // invoice number), Name, Address (the buyer), Company, Sale (the amount
        // the unit went for), cmpID (its maker), Contact, and sty, the kind:
        // "L" leased, "G" general sale, "D" dealer invoice. Dates are whole days.
        {21, "Totalsale: sold units of every kind",
         [](Connection &cnn) {
             cnn.execute(QStringLiteral(
                 "CREATE VIEW Totalsale AS "
                 "SELECT date(L.Ldate) AS Dat, coalesce(P.PName, U.PName) AS PName, P.CC AS CC, "
                 "U.ModelNo AS ModelNo, U.engineNo AS EngineNo, U.ChassisNo AS ChassisNo, L.LID AS SaleNo, "
                 "C.Name AS Name, C.Address AS Address, M.CmpName AS Company, L.TAmount AS Sale, "
                 "P.CMPID AS cmpID, C.Contact AS Contact, 'L' AS sty "
                 "FROM Lease L LEFT JOIN Customer C ON C.CID = L.CID "
                 "LEFT JOIN Purchase U ON U.PDID = L.PDID "
                 "LEFT JOIN Product P ON P.rowid = (SELECT min(rowid) FROM Product WHERE PID = L.PID) "
                 "LEFT JOIN Company M ON M.rowid = (SELECT min(rowid) FROM Company WHERE CMPID = P.CMPID) "
                 "UNION ALL "
                 "SELECT date(I.dat), coalesce(I.PName, P.PName), coalesce(I.CC, P.CC), I.ModelNo, I.engineNo, "
                 "I.ChassisNo, I.InvnO, I.Name, I.Address, coalesce(I.Company, M.CmpName), I.Net, P.CMPID, "
                 "I.ContactNo, 'G' "
                 "FROM Invoice I "
                 "LEFT JOIN Product P ON P.rowid = (SELECT min(rowid) FROM Product WHERE PID = I.PID) "
                 "LEFT JOIN Company M ON M.rowid = (SELECT min(rowid) FROM Company WHERE CMPID = P.CMPID) "
                 "UNION ALL "
                 "SELECT date(S.Dat), coalesce(P.PName, SD.PName), P.CC, SD.ModelNo, SD.engineNo, SD.ChassisNo, "
                 "S.InvnO, D.Name, D.Address, M.CmpName, SD.Net, P.CMPID, D.Contact, 'D' "
                 "FROM SaleDetail SD JOIN SaleM S ON S.InvnO = SD.InvnO "
                 "LEFT JOIN Dealer D ON D.rowid = (SELECT min(rowid) FROM Dealer WHERE DID = S.DID) "
                 "LEFT JOIN Product P ON P.rowid = (SELECT min(rowid) FROM Product WHERE PID = SD.PID) "
                 "LEFT JOIN Company M ON M.rowid = (SELECT min(rowid) FROM Company WHERE CMPID = P.CMPID)"));
         }},
        // Reports: every unit sold on an invoice with its cost, sale amount and
        // profit, general sales (Kind "G") and dealer invoice lines ("D"), the
        // profit as InvProfit counts it. Name and maker as on the invoice when
        // it kept them, else the product's (empty for a product of no maker);
        // CMPID is the product's maker. Kind, SNO and PDID give rows of one
        // date and invoice number a fixed order (the two kinds number their
        // invoices apart).
        {22, "QrySaleProfit",
         [](Connection &cnn) {
             cnn.execute(QStringLiteral(
                 "CREATE VIEW QrySaleProfit AS "
                 "SELECT date(I.dat) AS Dat, I.InvnO AS InvNo, I.PID AS PID, "
                 "coalesce(I.Company, M.CmpName, '') AS CmpName, coalesce(I.PName, P.PName) AS PName, "
                 "coalesce(I.Cost, 0) AS Cost, coalesce(I.Net, 0) AS Sale, "
                 "coalesce(I.Net, 0) - coalesce(I.Cost, 0) AS Prof, P.CMPID AS CMPID, "
                 "'G' AS Kind, 0 AS SNO, I.PDID AS PDID "
                 "FROM Invoice I "
                 "LEFT JOIN Product P ON P.rowid = (SELECT min(rowid) FROM Product WHERE PID = I.PID) "
                 "LEFT JOIN Company M ON M.rowid = (SELECT min(rowid) FROM Company WHERE CMPID = P.CMPID) "
                 "UNION ALL "
                 "SELECT date(S.Dat), SD.InvnO, SD.PID, coalesce(M.CmpName, ''), coalesce(SD.PName, P.PName), "
                 "coalesce(SD.Cost, 0), coalesce(SD.Net, 0), coalesce(SD.Net, 0) - coalesce(SD.Cost, 0), P.CMPID, "
                 "'D', SD.SNO, SD.PDID "
                 "FROM SaleDetail SD JOIN SaleM S ON S.InvnO = SD.InvnO "
                 "LEFT JOIN Product P ON P.rowid = (SELECT min(rowid) FROM Product WHERE PID = SD.PID) "
                 "LEFT JOIN Company M ON M.rowid = (SELECT min(rowid) FROM Company WHERE CMPID = P.CMPID)"));
         }},
        // Accounts: the cash book reads a period through indexes instead of
        // every movement of every year. Each movement table gets an index on
        // its day, date(...) as the views compare it, that also carries every
        // column the movement's amounts and category are made of, so a
        // period's condition reaches each branch of the unions as a range and
        // a sum up to a day reads the index alone. QCashTran carries the same
        // rows as QAccSummary (Net = AmtIn - AmtOut) with their category and
        // amounts, without the texts; the cash book sums the same rows table
        // by table for the cash held before a day (accounts/CashBook.cpp), so
        // a later change of the rows changes all three. QAccSummary gains RID,
        // the row's number in its table: movements of one day, number and
        // category list in the order they were entered.
        {23, "day indexes of the cash movements; QCashTran with categories; QAccSummary.RID",
         [](Connection &cnn) {
             runAll(cnn, {
                 "CREATE INDEX ix_Cash_day ON Cash (date(dat), code, AmtIn, AMTOut, dat)",
                 "CREATE INDEX ix_Invoice_day ON Invoice (date(dat), Net, dat)",
                 "CREATE INDEX ix_DealerAcc_day ON DealerAcc (date(dat), InvnO, debit, Credit, dat)",
                 "CREATE INDEX ix_SuppAcc_day ON SuppAcc (date(dat), CRD, CashMode, debit, Credit, dat)",
                 "CREATE INDEX ix_BankStat_day ON BankStat (date(dat), nbr, BID, withdrawal, Deposite, dat)",
                 "CREATE INDEX ix_Lease_day ON Lease (date(Ldate), DPayment, Ldate)",
                 "CREATE INDEX ix_Installment_day ON Installment (date(Dat), Rec, Dat)",
                 "CREATE INDEX ix_Expense_day ON Expense (date(EDate), Amount, EDate)",
                 // The supplier entries paid through a bank, which a bank row looks for.
                 "CREATE INDEX ix_SuppAcc_bank ON SuppAcc (BSNo, BID) "
                 "WHERE CashMode = 'Bank online' AND coalesce(CRD, 0) = 0",
                 "DROP VIEW QAccSummary",
                 "CREATE VIEW QAccSummary AS "
                 "SELECT SNO, date(dat) AS Dat, Details, CASE code WHEN 0 THEN 'CAP' ELSE 'CAD' END AS Typ, "
                 "coalesce(AmtIn, 0) AS AmtIn, coalesce(AMTOut, 0) AS AmtOut, Cash.rowid AS RID FROM Cash "
                 "UNION ALL SELECT InvnO, date(dat), 'General sale, invoice ' || InvnO || ' to ' || "
                 "coalesce(Name, ''), 'GSL', coalesce(Net, 0), 0, Invoice.rowid FROM Invoice "
                 "UNION ALL SELECT InvnO, date(dat), Details, 'SDL', coalesce(debit, 0), 0, DealerAcc.rowid "
                 "FROM DealerAcc WHERE coalesce(InvnO, 0) <> 0 "
                 "UNION ALL SELECT EntryNo, date(dat), Details, 'DREC', coalesce(debit, 0), coalesce(Credit, 0), "
                 "DealerAcc.rowid FROM DealerAcc WHERE coalesce(InvnO, 0) = 0 "
                 "UNION ALL SELECT CRD, date(dat), Detail, 'PUR', 0, coalesce(Credit, 0), SuppAcc.rowid FROM SuppAcc "
                 "WHERE coalesce(CRD, 0) <> 0 "
                 "UNION ALL SELECT EntryNo, date(dat), Detail, 'SPP', coalesce(debit, 0), coalesce(Credit, 0), "
                 "SuppAcc.rowid FROM SuppAcc "
                 "WHERE coalesce(CRD, 0) = 0 AND coalesce(CashMode, '') <> 'Bank online' "
                 "UNION ALL SELECT nbr, date(dat), Detail, 'BNK', coalesce(withdrawal, 0), coalesce(Deposite, 0), "
                 "BankStat.rowid FROM BankStat "
                 "WHERE NOT EXISTS (SELECT 1 FROM SuppAcc WHERE SuppAcc.CashMode = 'Bank online' "
                 "AND coalesce(SuppAcc.CRD, 0) = 0 AND SuppAcc.BSNo = BankStat.nbr AND SuppAcc.BID = BankStat.BID) "
                 "UNION ALL SELECT LID, date(Ldate), 'Down payment, lease ' || LID || ' ' || coalesce(LName, ''), "
                 "'DPM', coalesce(DPayment, 0), 0, Lease.rowid FROM Lease "
                 "UNION ALL SELECT LID, date(Dat), 'Installment ' || SNO || ', lease ' || LID, 'INST', "
                 "coalesce(Rec, 0), 0, Installment.rowid FROM Installment "
                 "WHERE Dat IS NOT NULL AND coalesce(Rec, 0) <> 0 "
                 "UNION ALL SELECT SNO, date(EDate), coalesce((SELECT ExName FROM ExpHead WHERE "
                 "ExpHead.ExID = Expense.ExID ORDER BY rowid LIMIT 1) || ': ', '') || coalesce(Detail, ''), "
                 "'EXP', 0, coalesce(Amount, 0), Expense.rowid FROM Expense",
                 "DROP VIEW QCashTran",
                 "CREATE VIEW QCashTran AS "
                 "SELECT date(dat) AS Dat, coalesce(AmtIn, 0) - coalesce(AMTOut, 0) AS Net, "
                 "CASE code WHEN 0 THEN 'CAP' ELSE 'CAD' END AS Typ, coalesce(AmtIn, 0) AS AmtIn, "
                 "coalesce(AMTOut, 0) AS AmtOut FROM Cash "
                 "UNION ALL SELECT date(dat), coalesce(Net, 0), 'GSL', coalesce(Net, 0), 0 FROM Invoice "
                 "UNION ALL SELECT date(dat), CASE WHEN coalesce(InvnO, 0) <> 0 THEN coalesce(debit, 0) "
                 "ELSE coalesce(debit, 0) - coalesce(Credit, 0) END, "
                 "CASE WHEN coalesce(InvnO, 0) <> 0 THEN 'SDL' ELSE 'DREC' END, coalesce(debit, 0), "
                 "CASE WHEN coalesce(InvnO, 0) <> 0 THEN 0 ELSE coalesce(Credit, 0) END FROM DealerAcc "
                 "UNION ALL SELECT date(dat), CASE WHEN coalesce(CRD, 0) <> 0 THEN 0 - coalesce(Credit, 0) "
                 "ELSE coalesce(debit, 0) - coalesce(Credit, 0) END, "
                 "CASE WHEN coalesce(CRD, 0) <> 0 THEN 'PUR' ELSE 'SPP' END, "
                 "CASE WHEN coalesce(CRD, 0) <> 0 THEN 0 ELSE coalesce(debit, 0) END, coalesce(Credit, 0) "
                 "FROM SuppAcc WHERE coalesce(CRD, 0) <> 0 OR coalesce(CashMode, '') <> 'Bank online' "
                 "UNION ALL SELECT date(dat), coalesce(withdrawal, 0) - coalesce(Deposite, 0), 'BNK', "
                 "coalesce(withdrawal, 0), coalesce(Deposite, 0) FROM BankStat "
                 "WHERE NOT EXISTS (SELECT 1 FROM SuppAcc WHERE SuppAcc.CashMode = 'Bank online' "
                 "AND coalesce(SuppAcc.CRD, 0) = 0 AND SuppAcc.BSNo = BankStat.nbr AND SuppAcc.BID = BankStat.BID) "
                 "UNION ALL SELECT date(Ldate), coalesce(DPayment, 0), 'DPM', coalesce(DPayment, 0), 0 FROM Lease "
                 "UNION ALL SELECT date(Dat), coalesce(Rec, 0), 'INST', coalesce(Rec, 0), 0 FROM Installment "
                 "WHERE Dat IS NOT NULL AND coalesce(Rec, 0) <> 0 "
                 "UNION ALL SELECT date(EDate), 0 - coalesce(Amount, 0), 'EXP', 0, coalesce(Amount, 0) FROM Expense",
             });
         }},
        // A month left owing nothing (the lease was paid off early) is settled
        // although it has no payment of its own: it is nobody's default.
        {24, "Defaulter: unpaid months that still owe something",
         [](Connection &cnn) {
             runAll(cnn, {
                 "DROP VIEW Defaulter",
                 "CREATE VIEW Defaulter AS "
                 "SELECT I.CID, C.Name, L.LName, L.Installment, I.MonthName, I.AmountBal, I.Rec, I.Balance, "
                 "I.DueDate, I.LID, I.SNO "
                 "FROM Installment I JOIN Lease L ON L.LID = I.LID "
                 "LEFT JOIN Customer C ON C.CID = I.CID "
                 "WHERE L.Act <> 0 AND I.Dat IS NULL AND coalesce(I.Balance, I.AmountBal, 1) <> 0",
             });
         }},
        // The chassis and engine numbers of every sold unit, indexed by
        // their three-letter pieces, so the sold-unit search finds a number
        // containing the typed text without reading every sale. One row per
        // sale as UnionSale lists it: a lease (the unit's numbers in Purchase),
        // a dealer invoice line, a general sale invoice, numbered
        // 4 x its key + 1, 2 or 3. Triggers keep it in step in the same
        // transaction as whatever writes the sales or the units, deletions of
        // whole tables included.
        {25, "SoldUnitNumbers: the sold units' chassis and engine numbers for the contains search",
         [](Connection &cnn) {
             runAll(cnn, {
                 "CREATE VIRTUAL TABLE SoldUnitNumbers USING fts5(ChassisNo, EngineNo, tokenize = 'trigram')",
                 // Leases: their unit's numbers.
                 "CREATE TRIGGER SoldUnitNumbers_Lease_insert AFTER INSERT ON Lease BEGIN "
                 "INSERT INTO SoldUnitNumbers (rowid, ChassisNo, EngineNo) "
                 "SELECT new.LID * 4 + 1, ChassisNo, engineNo FROM Purchase WHERE PDID = new.PDID; END",
                 "CREATE TRIGGER SoldUnitNumbers_Lease_update AFTER UPDATE OF LID, PDID ON Lease BEGIN "
                 "DELETE FROM SoldUnitNumbers WHERE rowid = old.LID * 4 + 1; "
                 "INSERT INTO SoldUnitNumbers (rowid, ChassisNo, EngineNo) "
                 "SELECT new.LID * 4 + 1, ChassisNo, engineNo FROM Purchase WHERE PDID = new.PDID; END",
                 "CREATE TRIGGER SoldUnitNumbers_Lease_delete AFTER DELETE ON Lease BEGIN "
                 "DELETE FROM SoldUnitNumbers WHERE rowid = old.LID * 4 + 1; END",
                 // A unit's numbers, or the unit itself, changing under a lease.
                 "CREATE TRIGGER SoldUnitNumbers_Purchase_insert AFTER INSERT ON Purchase "
                 "WHEN EXISTS (SELECT 1 FROM Lease WHERE PDID = new.PDID) BEGIN "
                 "DELETE FROM SoldUnitNumbers WHERE rowid IN (SELECT LID * 4 + 1 FROM Lease WHERE PDID = new.PDID); "
                 "INSERT INTO SoldUnitNumbers (rowid, ChassisNo, EngineNo) "
                 "SELECT L.LID * 4 + 1, P.ChassisNo, P.engineNo FROM Lease L JOIN Purchase P ON P.PDID = L.PDID "
                 "WHERE L.PDID = new.PDID; END",
                 "CREATE TRIGGER SoldUnitNumbers_Purchase_update AFTER UPDATE OF PDID, ChassisNo, engineNo ON Purchase "
                 "WHEN (old.PDID IS NOT new.PDID OR old.ChassisNo IS NOT new.ChassisNo COLLATE BINARY "
                 "OR old.engineNo IS NOT new.engineNo COLLATE BINARY) "
                 "AND EXISTS (SELECT 1 FROM Lease WHERE PDID IN (old.PDID, new.PDID)) BEGIN "
                 "DELETE FROM SoldUnitNumbers WHERE rowid IN "
                 "(SELECT LID * 4 + 1 FROM Lease WHERE PDID IN (old.PDID, new.PDID)); "
                 "INSERT INTO SoldUnitNumbers (rowid, ChassisNo, EngineNo) "
                 "SELECT L.LID * 4 + 1, P.ChassisNo, P.engineNo FROM Lease L JOIN Purchase P ON P.PDID = L.PDID "
                 "WHERE L.PDID IN (old.PDID, new.PDID); END",
                 "CREATE TRIGGER SoldUnitNumbers_Purchase_delete AFTER DELETE ON Purchase "
                 "WHEN EXISTS (SELECT 1 FROM Lease WHERE PDID = old.PDID) BEGIN "
                 "DELETE FROM SoldUnitNumbers WHERE rowid IN (SELECT LID * 4 + 1 FROM Lease WHERE PDID = old.PDID); "
                 "INSERT INTO SoldUnitNumbers (rowid, ChassisNo, EngineNo) "
                 "SELECT L.LID * 4 + 1, P.ChassisNo, P.engineNo FROM Lease L JOIN Purchase P ON P.PDID = L.PDID "
                 "WHERE L.PDID = old.PDID; END",
                 // Dealer invoice lines.
                 "CREATE TRIGGER SoldUnitNumbers_SaleDetail_insert AFTER INSERT ON SaleDetail BEGIN "
                 "INSERT INTO SoldUnitNumbers (rowid, ChassisNo, EngineNo) "
                 "VALUES (new.rowid * 4 + 2, new.ChassisNo, new.engineNo); END",
                 "CREATE TRIGGER SoldUnitNumbers_SaleDetail_update AFTER UPDATE OF ChassisNo, engineNo ON SaleDetail "
                 "BEGIN DELETE FROM SoldUnitNumbers WHERE rowid = old.rowid * 4 + 2; "
                 "INSERT INTO SoldUnitNumbers (rowid, ChassisNo, EngineNo) "
                 "VALUES (new.rowid * 4 + 2, new.ChassisNo, new.engineNo); END",
                 "CREATE TRIGGER SoldUnitNumbers_SaleDetail_delete AFTER DELETE ON SaleDetail BEGIN "
                 "DELETE FROM SoldUnitNumbers WHERE rowid = old.rowid * 4 + 2; END",
                 // General sale invoices.
                 "CREATE TRIGGER SoldUnitNumbers_Invoice_insert AFTER INSERT ON Invoice BEGIN "
                 "INSERT INTO SoldUnitNumbers (rowid, ChassisNo, EngineNo) "
                 "VALUES (new.InvnO * 4 + 3, new.ChassisNo, new.engineNo); END",
                 "CREATE TRIGGER SoldUnitNumbers_Invoice_update AFTER UPDATE OF InvnO, ChassisNo, engineNo ON Invoice "
                 "BEGIN DELETE FROM SoldUnitNumbers WHERE rowid = old.InvnO * 4 + 3; "
                 "INSERT INTO SoldUnitNumbers (rowid, ChassisNo, EngineNo) "
                 "VALUES (new.InvnO * 4 + 3, new.ChassisNo, new.engineNo); END",
                 "CREATE TRIGGER SoldUnitNumbers_Invoice_delete AFTER DELETE ON Invoice BEGIN "
                 "DELETE FROM SoldUnitNumbers WHERE rowid = old.InvnO * 4 + 3; END",
             });
             fillSoldUnitNumbers(cnn);
         }},
        // A lease is in default while it owes something: its unpaid months
        // owing something, and its last month once every month is paid but the
        // last took less than was left (the rest is collected by paying that
        // month again). A lease that owes nothing after its last month is
        // nobody's default, whatever month was left unpaid before a later one
        // paid it off. LeaseBalance is what the lease owes: the balance after
        // its last month, as the installment window and the customer's
        // balance count it.
        {26, "Defaulter: leases that still owe, with what each owes",
         [](Connection &cnn) {
             runAll(cnn, {
                 "DROP VIEW Defaulter",
                 "CREATE VIEW Defaulter AS "
                 "SELECT I.CID, C.Name, L.LName, L.Installment, I.MonthName, I.AmountBal, I.Rec, I.Balance, "
                 "I.DueDate, I.LID, I.SNO, coalesce(O.Balance, O.AmountBal) AS LeaseBalance "
                 "FROM Installment I JOIN Lease L ON L.LID = I.LID "
                 "JOIN Installment O ON O.rowid = (SELECT Z.rowid FROM Installment Z WHERE Z.LID = I.LID "
                 "ORDER BY Z.SNO DESC, Z.rowid DESC LIMIT 1) "
                 "LEFT JOIN Customer C ON C.CID = I.CID "
                 "WHERE L.Act <> 0 AND coalesce(O.Balance, O.AmountBal, 1) <> 0 "
                 "AND (I.rowid = O.rowid OR (I.Dat IS NULL AND coalesce(I.Balance, I.AmountBal, 1) <> 0))",
             });
         }},
        // The lease sale report lists leases by date and number: the index
        // gives them in that order (the number is the row's key), so the
        // first rows of the list come without every lease read and sorted,
        // and a date range reads only its leases.
        {27, "index of leases by date",
         [](Connection &cnn) { cnn.execute(QStringLiteral("CREATE INDEX ix_Lease_Ldate ON Lease (Ldate)")); }},
        // What each category of cash movement (QCashTran's Typ) moved in and
        // out in each month, kept for the cash book's figures: a period's
        // whole months and the cash held before it are added up from here
        // instead of every movement of the history. Triggers drop a month's
        // rows whenever a movement of it is written; the cash book sums a
        // month it does not find here afresh and stores it again. A month
        // is kept with a row for every category, none moved included. A
        // later change of what a category counts empties the table.
        {28, "CashMonthSums: the cash moved month by month",
         [](Connection &cnn) {
             cnn.execute(QStringLiteral("CREATE TABLE CashMonthSums (month TEXT NOT NULL, kind TEXT NOT NULL, "
                                        "AmtIn REAL NOT NULL, AmtOut REAL NOT NULL, PRIMARY KEY (month, kind)) "
                                        "WITHOUT ROWID"));
             for (const ProgramTrigger &trigger : cashMonthTriggers())
                 cnn.execute(trigger.sql);
             fillCashMonthSums(cnn);
         }},
        // The purchase and sale reports print in blocks, each read on from
        // the last row by the index of its dates instead of every row read
        // and sorted again: purchase cards by date (the card is the row's
        // key), dealer invoices by day (leases and general sales have theirs).
        // A file taken back to an earlier step runs this one again.
        {29, "indexes of purchase cards and dealer invoices by date",
         [](Connection &cnn) {
             cnn.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_PurchM_Dat ON PurchM (Dat)"));
             cnn.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_SaleM_day ON SaleM (date(Dat))"));
         }},
    };
    return steps;
}

int latestSchemaVersion()
{
    return migrations().back().version;
}

const std::vector<ProgramObject> &programObjects()
{
    static const char *const soldUnits = "the sold-unit search by chassis or engine number";
    static const char *const cashMonths = "the cash book's figures, summed month by month";
    static const std::vector<ProgramObject> objects = {
        // Step 14.
        {"UnitNumber", "the unit numbers it hands out, so that no number is given twice"},
        {"ProductInfoAll", "the stock lists (ProductInfo reads it)"},
        // Step 25: the table, the tables the engine keeps it in, the triggers.
        {"SoldUnitNumbers", soldUnits},
        {"SoldUnitNumbers_data", soldUnits},
        {"SoldUnitNumbers_idx", soldUnits},
        {"SoldUnitNumbers_content", soldUnits},
        {"SoldUnitNumbers_docsize", soldUnits},
        {"SoldUnitNumbers_config", soldUnits},
        {"SoldUnitNumbers_Lease_insert", soldUnits},
        {"SoldUnitNumbers_Lease_update", soldUnits},
        {"SoldUnitNumbers_Lease_delete", soldUnits},
        {"SoldUnitNumbers_Purchase_insert", soldUnits},
        {"SoldUnitNumbers_Purchase_update", soldUnits},
        {"SoldUnitNumbers_Purchase_delete", soldUnits},
        {"SoldUnitNumbers_SaleDetail_insert", soldUnits},
        {"SoldUnitNumbers_SaleDetail_update", soldUnits},
        {"SoldUnitNumbers_SaleDetail_delete", soldUnits},
        {"SoldUnitNumbers_Invoice_insert", soldUnits},
        {"SoldUnitNumbers_Invoice_update", soldUnits},
        {"SoldUnitNumbers_Invoice_delete", soldUnits},
        // Step 28: the cash moved month by month, and the triggers that drop
        // a month when its movements change.
        {"CashMonthSums", cashMonths},
        {"CashMonthSums_Cash_insert", cashMonths},
        {"CashMonthSums_Cash_update", cashMonths},
        {"CashMonthSums_Cash_delete", cashMonths},
        {"CashMonthSums_Invoice_insert", cashMonths},
        {"CashMonthSums_Invoice_update", cashMonths},
        {"CashMonthSums_Invoice_delete", cashMonths},
        {"CashMonthSums_DealerAcc_insert", cashMonths},
        {"CashMonthSums_DealerAcc_update", cashMonths},
        {"CashMonthSums_DealerAcc_delete", cashMonths},
        {"CashMonthSums_SuppAcc_insert", cashMonths},
        {"CashMonthSums_SuppAcc_update", cashMonths},
        {"CashMonthSums_SuppAcc_delete", cashMonths},
        {"CashMonthSums_BankStat_insert", cashMonths},
        {"CashMonthSums_BankStat_update", cashMonths},
        {"CashMonthSums_BankStat_delete", cashMonths},
        {"CashMonthSums_Lease_insert", cashMonths},
        {"CashMonthSums_Lease_update", cashMonths},
        {"CashMonthSums_Lease_delete", cashMonths},
        {"CashMonthSums_Installment_insert", cashMonths},
        {"CashMonthSums_Installment_update", cashMonths},
        {"CashMonthSums_Installment_delete", cashMonths},
        {"CashMonthSums_Expense_insert", cashMonths},
        {"CashMonthSums_Expense_update", cashMonths},
        {"CashMonthSums_Expense_delete", cashMonths},
    };
    return objects;
}

const ProgramObject *programObject(const char *name)
{
    if (!name)
        return nullptr;
    for (const ProgramObject &object : programObjects()) {
        if (qstricmp(name, object.name) == 0)
            return &object;
    }
    return nullptr;
}

namespace {

std::function<void(Connection &, int)> &beforeStep()
{
    static std::function<void(Connection &, int)> hook;
    return hook;
}

} // namespace

void setBeforeStepForTesting(std::function<void(Connection &, int version)> hook)
{
    beforeStep() = std::move(hook);
}

int migrate(Connection &cnn, const UpgradeReport &report)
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
    UpgradeProgress progress;
    for (const Migration &step : migrations())
        progress.total += step.version > before ? 1 : 0;
    // A long step tells the caller now and then, between the engine's steps.
    UpgradeTeller teller(cnn, report, progress);
    for (const Migration &step : migrations()) {
        if (step.version <= before)
            continue;
        progress.version = step.version;
        progress.description = QString::fromUtf8(step.description);
        teller.tell();
        if (beforeStep())
            beforeStep()(cnn, step.version);
        step.apply(cnn);
        cnn.setUserVersion(step.version);
        ++progress.done;
    }
    teller.stop();
    teller.tell();
    transaction.commit();
    return before;
}

UpgradeTeller::UpgradeTeller(Connection &cnn, const UpgradeReport &report, const UpgradeProgress &progress)
    : m_report(report)
    , m_progress(progress)
{
    m_sinceTold.start();
    if (m_report) {
        m_ticks.emplace(cnn, [this] {
            if (m_sinceTold.elapsed() >= kUpgradeTickMs)
                tell();
            return true;
        });
    }
}

void UpgradeTeller::tell()
{
    if (m_report) {
        m_report(m_progress);
        m_sinceTold.restart();
    }
}

void applyAllSteps(Connection &cnn)
{
    Transaction transaction(cnn);
    for (const Migration &step : migrations())
        step.apply(cnn);
    transaction.commit();
}

int openDatabase(Connection &cnn, const QString &path, const std::function<void(Connection &)> &onNewDatabase,
                 const UpgradeReport &report, QStringList *problems)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!makeOwnerOnlyFolder(folder))
        throw DbError(QStringLiteral("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(folder)));
    cnn.open(path);
    try {
        // A file that needs no step is only read: the start takes no write
        // lock, so it neither waits for another copy of the program that is
        // reading nor needs a file it may write.
        // Nor does a file whose own objects are all there, as the steps make
        // them: one read of its schema says so.
        const auto tell = [&](const ProgramObjectsCheck &check) {
            if (problems)
                *problems << check.cannotPutBack;
        };
        if (cnn.userVersion() == latestSchemaVersion()) {
            ProgramObjectsCheck check = checkProgramObjects(cnn);
            if (check.empty()) {
                tell(check);
                return latestSchemaVersion();
            }
            if (cnn.isReadOnly()) {
                if (problems)
                    *problems << QStringLiteral("Some of the program's own objects in the database are missing or were "
                                                "changed; they are put back when the file may be written.");
                return latestSchemaVersion();
            }
            Transaction transaction(cnn);
            // Again under the lock: another copy may have put them back meanwhile.
            check = checkProgramObjects(cnn);
            putBackProgramObjects(cnn, check, report);
            transaction.commit();
            tell(check);
            return latestSchemaVersion();
        }
        Transaction transaction(cnn);
        const int before = migrate(cnn, report);
        if (before == 0 && onNewDatabase)
            onNewDatabase(cnn);
        // A step makes its objects as they are now; one made by an earlier
        // step may have been lost or changed before this upgrade.
        const ProgramObjectsCheck check = checkProgramObjects(cnn);
        putBackProgramObjects(cnn, check, report);
        transaction.commit();
        tell(check);
        return before;
    } catch (...) {
        cnn.close();
        throw;
    }
}

} // namespace core::db
