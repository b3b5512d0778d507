/*
 * Builds the two printouts of a lease and a customer's ledger. Each function pairs a report layout
 * name with the query that feeds it, a flag for the business header, and any captions set in its
 * report settings. The lease queries are bound to the lease number (LID). The ledger also reads
 * the customer's balances and name through the connection.
 */
#include "leasing/LeasePrintouts.h"

#include "core/Conventions.h"
#include "leasing/Vouchers.h"
#include "reports/engine/Layout.h"

namespace leasing {

namespace {

// Inner joins: a lease whose customer, guarantor, product, company or unit row is missing gives no
// row. Purchase must match both the lease's PDID and its PID. The LEFT JOIN on GID2 keeps leases
// without a second guarantor, with their five G2 columns null.
Query leaseInfoQuery(int number)
{
    return {QStringLiteral(
                "SELECT Customer.Name AS CName, Customer.FName AS CFname, Customer.CNIC AS CCNIC, "
                "Customer.Contact AS CCONTACT, Customer.age, Customer.gender, Customer.Address AS CAddress, "
                "Guarantor.Name AS GName, Guarantor.FName AS GFName, Guarantor.CNIC AS GCNIC, "
                "Guarantor.Contact AS GContact, Guarantor.Address AS GAddress, Purchase.PDID, Purchase.PName, "
                "Company.CmpName, Purchase.ModelNo, product.CC, Purchase.EngineNo, Purchase.ChassisNo, "
                "product.MColor, Lease.LID, Lease.LName, Lease.LDate, Lease.startdate, Lease.TAmount, "
                "Lease.Dpayment, Lease.Installment, Lease.MSchedule, Guarantor_1.Name AS G2Name, "
                "Guarantor_1.FName AS G2FName, Guarantor_1.CNIC AS G2CNIC, Guarantor_1.Contact AS G2Contact, "
                "Guarantor_1.Address AS G2Address "
                "FROM Lease INNER JOIN Customer ON Customer.CID = Lease.CID "
                "INNER JOIN Guarantor ON Guarantor.GID = Lease.GID "
                "INNER JOIN product ON product.PID = Lease.PID "
                "INNER JOIN Company ON Company.CmpID = product.CMPID "
                "INNER JOIN Purchase ON Purchase.PDID = Lease.PDID AND Purchase.PID = product.PID "
                "LEFT JOIN Guarantor AS Guarantor_1 ON Guarantor_1.GID = Lease.GID2 "
                "WHERE Lease.LID=?"),
            {number}};
}

// Uses inner joins only, and no second guarantor. A lease missing any joined row, or whose unit's
// PID differs from the lease's, yields an empty letter.
Query authorityQuery(int number)
{
    return {QStringLiteral(
                "SELECT Lease.LDate, Company.CmpName, Purchase.EngineNo, Purchase.ChassisNo, Customer.Name AS CName, "
                "Customer.FName AS CFname, Lease.Installment, Guarantor.Name AS GName, Guarantor.FName AS GFName, "
                "Guarantor.CNIC AS GCNIC, Guarantor.Address AS GAddress,Guarantor.Contact AS GContact,   "
                "Lease.LName ,Lease.LID "
                " FROM ((Company INNER JOIN product ON Company.CmpID = product.CMPID) INNER JOIN (Guarantor INNER "
                "JOIN (Customer INNER JOIN Lease ON Customer.CID = Lease.CID) ON Guarantor.GID = Lease.GID) ON "
                "product.PID = Lease.PID) INNER JOIN Purchase ON (Purchase.PDID = Lease.PDID) AND (product.PID = "
                "Purchase.PID) WHERE Lease.LID=?"),
            {number}};
}

} // namespace

Printout leaseInfoPrintout(int number)
{
    return Printout{.layout = QStringLiteral("rptLeaseInfo"), .query = leaseInfoQuery(number), .header = true};
}

Printout authorityPrintout(int number, const QDate &bookDelivery)
{
    Printout printout{.layout = QStringLiteral("rptauthority"), .query = authorityQuery(number), .header = false};
    // The book delivery date is passed in and is not read from the lease row. Label1 sits in the
    // detail section, so it prints on the letter's body.
    printout.settings.setCaption(reports::kDetail, QStringLiteral("Label1"), core::showDate(bookDelivery));
    return printout;
}

Printout customerLedgerPrintout(core::db::Connection &cnn, int cid)
{
    Printout printout{.layout = QStringLiteral("AccDetail"),
                      .query = {QStringLiteral("select dat ,Details,BillTot,Credit, Balance,Debit,Entry from CustAcc "
                                               "where CID = ? order by entry, SNO"),
                                {cid}},
                      .header = true};
    reports::ReportSettings &settings = printout.settings;
    settings.setCaption(reports::kReportHeader, QStringLiteral("Label6"),
                        QStringLiteral("Opening Balance :  ") + core::textOf(openingBalance(cnn, cid)));
    // The name falls back to empty when customerName finds none, so the caption still shows the
    // code, as in "Customer : 7 / ".
    settings.setCaption(reports::kReportHeader, QStringLiteral("Label11"),
                        QStringLiteral("Customer : %1 / %2").arg(cid).arg(customerName(cnn, cid).value_or(QString())));
    // Label15 is given a single space, which blanks whatever the layout holds there.
    settings.setCaption(reports::kReportHeader, QStringLiteral("Label15"), QStringLiteral(" "));
    // The footer balance is printed with exactly two decimals, for example 1500 as "1500.00".
    settings.setCaption(reports::kReportFooter, QStringLiteral("Label12"),
                        core::formatNumber(previousBalance(cnn, cid), u"0.00"));
    return printout;
}

} // namespace leasing
