/*
 * Reads, saves and deletes product rows and gives the SQL of the product list. A lookup maps the
 * row into a ProductEntry with the company's code and name joined for its box; a save writes an
 * entry back inside one transaction, with a serial that only a new row takes. Deleting is split
 * into a refusal check, which tests existence and then each table that names the product, and the
 * delete itself, so the window can ask between the two.
 */
#include "masterdata/Products.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/Records.h"
#include "masterdata/Masters.h"

#include <algorithm>

namespace masterdata {

std::optional<int> productCodeOf(const QString &text)
{
    const QString code = text.trimmed();
    // Every character must be an ASCII digit after trimming, so signs, inner spaces and "12abc"
    // are refused; " 12 " gives 12.
    if (code.isEmpty() || !std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    // toInt fails past 32 bits, so "9999999999" gives nullopt though it is all digits.
    const int value = code.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> productNamedBy(const QString &text)
{
    return codeOf(text);
}

int nextProductSerial(core::db::Connection &cnn)
{
    return core::NextNumber(cnn, QStringLiteral("Product"), QStringLiteral("SNO"));
}

int nextFreeProductCode(core::db::Connection &cnn)
{
    // Besides Product, each table listed is searched for PID, so a code still held by a purchase,
    // sale, invoice or lease row is not handed to a new product.
    return core::NextFreeNumber(cnn, QStringLiteral("Product"), QStringLiteral("PID"),
                                {{QStringLiteral("Purchase"), QStringLiteral("PID")},
                                 {QStringLiteral("SaleDetail"), QStringLiteral("PID")},
                                 {QStringLiteral("Invoice"), QStringLiteral("PID")},
                                 {QStringLiteral("Lease"), QStringLiteral("PID")}});
}

std::optional<FoundProduct> findProduct(core::db::Connection &cnn, int code)
{
    const core::db::Recordset rs = cnn.query(QStringLiteral("select * from Product where PID=?"), {code});
    if (rs.recordCount() == 0)
        return std::nullopt;
    // The company value is kept as read, so the same value gives the entry's number, the text's
    // code and the name lookup's parameter.
    const QVariant company = rs.field(QStringLiteral("CMPID"));
    FoundProduct found;
    found.serial = core::toWholeNumber(rs.field(QStringLiteral("SNO")));
    found.entry = ProductEntry{
        .code = core::toWholeNumber(rs.field(QStringLiteral("PID"))),
        .name = rs.field(QStringLiteral("PName")).toString(),
        .company = core::toWholeNumber(company),
        .cc = rs.field(QStringLiteral("CC")).toString(),
        .color = rs.field(QStringLiteral("mcolor")).toString(),
        .remarks = rs.field(QStringLiteral("Remarks")).toString(),
    };
    // Code, four blanks, then the name, e.g. "12    Harlo".
    found.companyText = core::textOf(company) + QStringLiteral("    ")
                        + core::textOf(core::GetFieldValue(cnn, QStringLiteral("Company"), QStringLiteral("CMPName"),
                                                           QStringLiteral("CMPid=?"), {company}));
    return found;
}

core::SaveOutcome saveProduct(core::db::Connection &cnn, const ProductEntry &entry, bool newWhenSeen)
{
    // The serial is read and the row written within the same transaction.
    core::db::Transaction transaction(cnn);
    // The serial is computed for every save but passed only as insertOnly, so an update leaves SNO
    // unchanged.
    const core::SaveOutcome outcome = core::saveByKey(
        cnn, {.table = QStringLiteral("Product"),
              .key = {{QStringLiteral("PID"), entry.code}},
              .values = {{QStringLiteral("PName"), entry.name.trimmed()},
                         {QStringLiteral("CMPID"), entry.company},
                         {QStringLiteral("CC"), entry.cc},
                         {QStringLiteral("mcolor"), entry.color},
                         {QStringLiteral("Remarks"), entry.remarks.trimmed()}},
              .insertOnly = {{QStringLiteral("SNO"), nextProductSerial(cnn)}},
              .newWhenSeen = newWhenSeen});
    transaction.commit();
    // requireWritten gets the outcome after the commit, with the code.
    return requireWritten(outcome, entry.code);
}

namespace {

core::Refusal refused(const QString &message)
{
    // Each refusal here is titled Delete and names the code field.
    return core::Refusal{.message = message, .title = QStringLiteral("Delete"), .field = QStringLiteral("code")};
}

} // namespace

std::optional<core::Refusal> productDeleteRefusal(core::db::Connection &cnn, int code)
{
    // A guard whose query fails passes the error on: a delete is never let
    // through because a count could not be made.
    static const std::vector<core::ReferenceGuard> guards{
        {.table = QStringLiteral("Purchase"), .column = QStringLiteral("PID"),
         .message = QStringLiteral("Product with the given code has record in purchase. can not delete.")},
        {.table = QStringLiteral("SaleDetail"), .column = QStringLiteral("PID"),
         .message = QStringLiteral("Product with the given code has record in Sale. can not delete.")},
        {.table = QStringLiteral("Lease"), .column = QStringLiteral("PID"),
         .message = QStringLiteral("Product with the given code has record in Lease. can not delete.")},
    };
    // Existence comes before the guards, so a missing product gets its own message; the guards are
    // then tried in their listed order, purchase first.
    if (!core::RecordExists(cnn, QStringLiteral("product"), QStringLiteral("PID"), QStringLiteral("PID=?"), {code}))
        return refused(QStringLiteral("Product with the given code does not exist."));
    if (const auto reference = core::firstReference(cnn, guards, code))
        return refused(reference->message);
    return std::nullopt;
}

bool deleteProduct(core::db::Connection &cnn, int code)
{
    // Zero rows means no product had the code.
    return cnn.execute(QStringLiteral("delete from product where pid=?"), {code}) > 0;
}

QString productListSql()
{
    // The inner join leaves out any product whose CMPID matches no Company row; the column order
    // follows ProductListColumn after the row number.
    return QStringLiteral("SELECT  SNO,PID, PName, product.CMPID,  CmpName,CC,MColor,   Remarks FROM Company INNER "
                          "JOIN product ON Company.CmpID = product.CMPID order by SNO");
}

} // namespace masterdata
