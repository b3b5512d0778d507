#include "masterdata/Products.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"

namespace masterdata {

namespace {

// The digits a text begins with (leading blanks skipped) as a whole number;
// nullopt when it begins with none or the number exceeds 32 bits.
std::optional<int> leadingNumber(const QString &text, qsizetype *end = nullptr)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const qsizetype start = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    if (end)
        *end = i;
    bool ok = false;
    const int value = text.mid(start, i - start).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<int> productCodeOf(const QString &text)
{
    const QString code = text.trimmed();
    qsizetype end = 0;
    const std::optional<int> value = leadingNumber(code, &end);
    return end == code.size() ? value : std::nullopt;
}

int nextProductSerial(core::db::Connection &cnn)
{
    return core::NextNumber(cnn, QStringLiteral("Product"), QStringLiteral("SNO"));
}

std::optional<FoundProduct> findProduct(core::db::Connection &cnn, int code)
{
    const core::db::Recordset rs = cnn.query(QStringLiteral("select * from Product where PID=?"), {code});
    if (rs.recordCount() == 0)
        return std::nullopt;
    const QVariant company = rs.field(QStringLiteral("CMPID"));
    FoundProduct found;
    found.serial = core::toWholeNumber(rs.field(QStringLiteral("SNO")));
    found.entry = ProductEntry{
        .code = core::textOf(rs.field(QStringLiteral("PID"))),
        .name = rs.field(QStringLiteral("PName")).toString(),
        .company = core::textOf(company) + QStringLiteral("    ")
                   + core::textOf(core::GetFieldValue(cnn, QStringLiteral("Company"), QStringLiteral("CMPName"),
                                                      QStringLiteral("CMPid=?"), {company})),
        .cc = rs.field(QStringLiteral("CC")).toString(),
        .color = rs.field(QStringLiteral("mcolor")).toString(),
        .remarks = rs.field(QStringLiteral("Remarks")).toString(),
    };
    return found;
}

std::optional<ProductRefusal> checkProduct(const ProductEntry &entry)
{
    if (!productCodeOf(entry.code))
        return ProductRefusal{ProductRefusal::Code, QStringLiteral("Enter Item Code please"), QStringLiteral("Code")};
    if (entry.name.trimmed().isEmpty())
        return ProductRefusal{ProductRefusal::Name, QStringLiteral("Enter Item Name please"), QStringLiteral("Name")};
    if (!leadingNumber(entry.company))
        return ProductRefusal{ProductRefusal::Company, QStringLiteral("Enter Company code please"),
                              QStringLiteral("Company")};
    if (entry.remarks.trimmed().isEmpty())
        return ProductRefusal{ProductRefusal::Remarks, QStringLiteral("Enter Remarks please"),
                              QStringLiteral("Remarks")};
    return std::nullopt;
}

SaveOutcome saveProduct(core::db::Connection &cnn, const ProductEntry &entry)
{
    const int code = productCodeOf(entry.code).value();
    const core::db::Params values{entry.name.trimmed(), leadingNumber(entry.company).value(), entry.cc, entry.color,
                                  entry.remarks.trimmed()};
    core::db::Transaction transaction(cnn);
    SaveOutcome outcome = SaveOutcome::Updated;
    if (cnn.execute(QStringLiteral("update Product set PName=?, CMPID=?, CC=?, mcolor=?, Remarks=? where PID=?"),
                    values + core::db::Params{code})
        == 0) {
        cnn.execute(QStringLiteral("insert into Product (SNO, PID, PName, CMPID, CC, mcolor, Remarks) "
                                   "values (?, ?, ?, ?, ?, ?, ?)"),
                    core::db::Params{nextProductSerial(cnn), code} + values);
        outcome = SaveOutcome::Inserted;
    }
    transaction.commit();
    return outcome;
}

std::optional<QString> productDeleteRefusal(core::db::Connection &cnn, int code)
{
    // A guard whose query fails passes the error on: a delete is never let
    // through because a count could not be made.
    const QString criteria = QStringLiteral("PID=?");
    if (!core::RecordExists(cnn, QStringLiteral("product"), QStringLiteral("PID"), criteria, {code}))
        return QStringLiteral("Product with the given code does not exist.");
    static const std::pair<const char *, const char *> guards[] = {
        {"Purchase", "Product with the given code has record in purchase. can not delete."},
        {"SaleDetail", "Product with the given code has record in Sale. can not delete."},
        {"Lease", "Product with the given code has record in Lease. can not delete."},
    };
    for (const auto &[table, message] : guards) {
        if (core::RecordExists(cnn, QString::fromLatin1(table), QStringLiteral("PID"), criteria, {code}))
            return QString::fromLatin1(message);
    }
    return std::nullopt;
}

bool deleteProduct(core::db::Connection &cnn, int code)
{
    return cnn.execute(QStringLiteral("delete from product where pid=?"), {code}) > 0;
}

QString productListSql()
{
    return QStringLiteral("SELECT  SNO,PID, PName, product.CMPID,  CmpName,CC,MColor,   Remarks FROM Company INNER "
                          "JOIN product ON Company.CmpID = product.CMPID order by SNO");
}

} // namespace masterdata
