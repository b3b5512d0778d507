#include "reports/LeaseSaleReport.h"

#include "core/Conventions.h"

namespace reports {

BoundQuery leaseSaleListQuery(const LeaseSaleCriteria &c)
{
    // Every lease counts, a lease whose customer is missing too.
    BoundQuery q{QStringLiteral("select format(Ldate,'dd-MMM-yyyy') as Dated,LiD,CName,PName,ModelNo,ChassisNo,CC,"
                                "EngineNo, 1 as Qty  from LeaseDetail  where 1=1"),
                 {}};
    if (c.byDate)
        andBetween(q, QStringLiteral("Ldate"), core::sqlDate(c.from), core::sqlDate(c.to));
    if (c.byNumber)
        andBetween(q, QStringLiteral("LID"), c.numberFrom, c.numberTo);
    if (c.customer)
        andEqual(q, QStringLiteral("CID"), *c.customer);
    if (c.cc)
        andEqual(q, QStringLiteral("CC"), *c.cc);
    if (c.product)
        andEqual(q, QStringLiteral("PID"), *c.product);
    q.sql += QStringLiteral(" ORDER BY Ldate,LID");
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
