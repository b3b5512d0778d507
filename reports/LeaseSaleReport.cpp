#include "reports/LeaseSaleReport.h"

#include "core/Conventions.h"

#include <functional>

namespace reports {

namespace {

// The criteria of a selection, " and ..." each, over the columns `column`
// names. Every lease counts, a lease whose customer is missing too.
BoundQuery criteria(const LeaseSaleCriteria &c, const std::function<QString(const char *)> &column)
{
    BoundQuery q{QString(), {}};
    if (c.byDate)
        andBetween(q, column("Ldate"), core::sqlDate(c.from), core::sqlDate(c.to));
    if (c.byNumber)
        andBetween(q, column("LID"), c.numberFrom, c.numberTo);
    if (c.customer)
        andEqual(q, column("CID"), *c.customer);
    if (c.cc)
        andEqual(q, column("CC"), *c.cc);
    if (c.product)
        andEqual(q, column("PID"), *c.product);
    return q;
}

} // namespace

BoundQuery leaseSaleListQuery(const LeaseSaleCriteria &c)
{
    BoundQuery q = criteria(c, [](const char *column) { return QLatin1String(column); });
    // The index of the lease dates (migration step 27) gives the leases in
    // this order: the first rows come without every lease read and sorted.
    // The stored day follows the shown columns: with the lease's number, the
    // key the window's list reads on from.
    q.sql = QStringLiteral("select format(Ldate,'dd-MMM-yyyy') as Dated,LiD,CName,PName,ModelNo,ChassisNo,CC,"
                           "EngineNo, 1 as Qty, Ldate as LeaseDay  from LeaseDetail  where 1=1")
        + q.sql + QStringLiteral(" ORDER BY Ldate,LID");
    q.key = {QStringLiteral("LeaseDay"), QStringLiteral("LiD")};
    q.shownColumns = 9;
    return q;
}

BoundQuery leaseSaleCountQuery(const LeaseSaleCriteria &c)
{
    // LeaseDetail joins each lease to at most one customer, guarantor, unit,
    // product and maker (each by its key), so it has a row per lease: the
    // leases are counted with only the product that a capacity is read from
    // (the engine counts a view of joins by making each of its rows).
    BoundQuery q = criteria(c, [](const char *column) {
        return (qstrcmp(column, "CC") == 0 ? QStringLiteral("P.") : QStringLiteral("L.")) + QLatin1String(column);
    });
    q.sql.prepend(QStringLiteral("select count(*) from Lease L LEFT JOIN Product P ON P.PID = L.PID where 1=1"));
    return q;
}

const std::vector<ColumnKind> &leaseSaleListColumns()
{
    // Model, chassis and engine numbers and capacities are codes, whatever
    // digits they hold.
    using enum ColumnKind;
    static const std::vector<ColumnKind> kinds = {Number, Date, Number, Text, Text, Code, Code, Code, Code, Number};
    return kinds;
}

QString capacityListQuery()
{
    return QStringLiteral("select distinct CC from Product  order by CC");
}

QString leaseSaleCustomerListQuery()
{
    return QStringLiteral("select CID,Name from customer  order by Name");
}

ReportSettings leaseSaleReportSettings(core::db::Connection &cnn, const LeaseSaleCriteria &c,
                                       const LeaseSaleTexts &texts)
{
    const QString head = kReportHeader;
    ReportSettings s;
    s.setCaption(head, QStringLiteral("Label10"), dateRangeCaption(c.byDate, c.from, c.to));
    s.setCaption(head, QStringLiteral("Label11"),
                 c.byNumber ? QStringLiteral("From L. No # ") + texts.numberFrom + QStringLiteral("  To L. No # ")
                                  + texts.numberTo
                            : QStringLiteral("Inv No #   All "));
    s.setCaption(head, QStringLiteral("Label14"),
                 c.customer ? QStringLiteral("Customer : ") + texts.customerItem.toUpper()
                            : QStringLiteral("Customer : All"));
    s.setCaption(head, QStringLiteral("Label15"),
                 c.cc ? QStringLiteral("C.C.  : ") + texts.ccItem.toUpper() : QStringLiteral("CC: : All"));
    s.setCaption(head, QStringLiteral("Label16"),
                 c.product ? QStringLiteral("Product Name Name : ") + texts.productCode + QStringLiteral(": ")
                                 + productName(cnn, texts.productCode)
                           : QStringLiteral("Name : All"));
    s.setCaption(head, QStringLiteral("Label17"), reportingDateCaption(texts.today));
    return s;
}

} // namespace reports
