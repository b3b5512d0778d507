#include "leasing/LeaseLookups.h"

#include "core/Conventions.h"

namespace leasing {

using core::db::Connection;

namespace {

std::optional<Party> findParty(Connection &cnn, const QString &sql, const core::db::Params &params)
{
    const core::db::Recordset rs = cnn.query(sql, params);
    if (rs.recordCount() != 1)
        return std::nullopt;
    return Party{.id = int(core::toNumber(rs.field(0))),
                 .name = core::textOf(rs.field(1)),
                 .fatherName = core::textOf(rs.field(2)),
                 .contact = core::textOf(rs.field(3)),
                 .address = core::textOf(rs.field(4))};
}

} // namespace

std::optional<Party> findCustomer(Connection &cnn, int cid)
{
    return findParty(cnn, QStringLiteral("SELECT CID, Name, FName, Contact, Address FROM Customer WHERE CID = ?"),
                     {cid});
}

std::optional<Party> findGuarantor(Connection &cnn, int gid, int except)
{
    return findParty(
        cnn, QStringLiteral("SELECT GID, Name, FName, Contact, Address FROM Guarantor WHERE GID = ? AND GID <> ?"),
        {gid, except});
}

Query stockSearch(int option, const QString &text)
{
    Query q;
    q.sql = QStringLiteral(
        "SELECT Company.CmpName as Company, product.PName, product.MColor, product.CC, Purchase.ModelNo, "
        "Purchase.GDID, Purchase.Qty , Purchase.PID, Purchase.PDID,Purchase.EngineNo,Purchase.ChassisNo,Purchase.Sale "
        " FROM (Company INNER JOIN product ON Company.CmpID = product.CMPID) INNER JOIN Purchase ON product.PID = "
        "Purchase.PID WHERE Purchase.Qty>0 ");
    const auto startsWith = [&](const char *column) {
        q.sql += QStringLiteral(" and %1 like ? || '%' ").arg(QLatin1String(column));
        q.params = {text};
    };
    switch (option) {
    case ByCompany: startsWith("Company.cmpName"); break;
    case ByName: startsWith("product.PName"); break;
    case ByChassis: startsWith("Purchase.ChassisNo"); break;
    case ByModel: startsWith("Purchase.ModelNo"); break;
    case ByEngine: startsWith("Purchase.EngineNo"); break;
    case ByGodown:
        q.sql += QStringLiteral(" and Purchase.GDID=?");
        q.params = {core::numberFromText(text)};
        break;
    default: break;
    }
    return q;
}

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

} // namespace leasing
