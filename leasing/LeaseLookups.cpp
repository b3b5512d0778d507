#include "leasing/LeaseLookups.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/LikeSearch.h"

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
        "SELECT Company.CmpName as Company, product.PName AS PName, product.MColor AS MColor, product.CC AS CC, "
        "Purchase.ModelNo AS ModelNo, Purchase.GDID AS GDID, Purchase.Qty AS Qty, Purchase.PID AS PID, "
        "Purchase.PDID AS PDID, Purchase.EngineNo AS EngineNo, Purchase.ChassisNo AS ChassisNo, Purchase.Sale AS Sale "
        // The units in the order of their numbers, each with its product and company: the
        // engine walks Purchase in its stored order, so every block of rows the list
        // reads on costs the same (from the product's side the units were fetched
        // one by one all over the file, seconds at ten years of stock).
        " FROM Purchase CROSS JOIN product ON product.PID = Purchase.PID CROSS JOIN Company ON Company.CmpID = "
        "product.CMPID WHERE Purchase.Qty>0 ");
    const auto startsWith = [&](const char *column) {
        q.sql += QStringLiteral(" and ") + core::likeContains(QLatin1String(column));
        q.params = {core::startsWithPattern(text)};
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
    q.sql += QStringLiteral(" ORDER BY Purchase.PDID");
    q.key = {QStringLiteral("PDID")};
    return q;
}

QString godownName(Connection &cnn, double gdid)
{
    return core::textOf(
        core::GetFieldValue(cnn, QStringLiteral("Godown"), QStringLiteral("GDName"), QStringLiteral("gdid=?"), {gdid}));
}

} // namespace leasing
