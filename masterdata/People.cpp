/*
 * Customers and guarantors are handled by one set of functions, driven by the PersonTable that
 * personTable() returns for each kind. Table, code column, photo owner, guards and code uses all
 * come from that record, and codes are always bound as values. savedColumns() supplies the columns
 * for savePerson(), which writes through core::saveByKey and can store the photograph in the same
 * transaction. savePersonPhoto() stores a photograph alone, and deletePerson() checks
 * attachedRecord() again inside its transaction before deleting. The list and report builders
 * assemble SQL from the record.
 */
#include "masterdata/People.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/LikeSearch.h"

#include <limits>
#include <stdexcept>

namespace masterdata {

namespace {

// The columns a save writes, with their values, for the kind.
std::vector<core::Field> savedColumns(PersonKind kind, const Person &p)
{
    // Name, father's name, address and CNIC are trimmed; gender, age and contact are written as
    // they come.
    std::vector<core::Field> columns = {
        {QStringLiteral("Name"), p.name.trimmed()},
        {QStringLiteral("FName"), p.fatherName.trimmed()},
        {QStringLiteral("Gender"), p.gender},
        {QStringLiteral("Age"), p.age},
        {QStringLiteral("Address"), p.address.trimmed()},
        {QStringLiteral("cnic"), p.cnic.trimmed()},
        {QStringLiteral("Contact"), p.contact},
    };
    // Only a customer writes Typ and Status; only a guarantor writes Occupation. Balance is never
    // among these columns, so an update never changes it.
    if (kind == PersonKind::Customer) {
        columns.push_back({QStringLiteral("Typ"), p.type});
        columns.push_back({QStringLiteral("Monthly_Income"), p.monthlyIncome});
        columns.push_back({QStringLiteral("Status"), p.active});
    } else {
        columns.push_back({QStringLiteral("Occupation"), p.occupation});
        columns.push_back({QStringLiteral("Monthly_Income"), p.monthlyIncome});
    }
    return columns;
}

} // namespace

const PersonTable &personTable(PersonKind kind)
{
    // Builds one guard for each table, all sharing the same column and message, as the customer's
    // guards do.
    const auto guards = [](std::initializer_list<const char *> tables, const QString &column, const QString &message) {
        std::vector<core::ReferenceGuard> list;
        for (const char *table : tables)
            list.push_back({QLatin1String(table), column, message});
        return list;
    };
    static const QString guarantorAttached =
        QStringLiteral("There are some records attached to the Guarantor. Can not delete");
    static const PersonTable customer{
        .kind = PersonKind::Customer,
        .noun = QStringLiteral("Customer"),
        .table = QStringLiteral("Customer"),
        .codeColumn = QStringLiteral("CID"),
        .photoOwner = PhotoOwner::Customer,
        .listColumns = QStringLiteral("CID, Name,FName,Address,CNIC,Contact,Typ"),
        .listWidths = {570, 2025, 2260, 2000, 1200, 1900, 900},
        .reportLayout = QStringLiteral("rptCust"),
        .reportColumns = QStringLiteral("CID,Name,Address,Contact,Balance,Typ"),
        .deleteGuards = guards({"Lease", "CustAcc", "CustomerPic", "Installment"}, QStringLiteral("CID"),
                               QStringLiteral("There are some records attached to the customer. Can not delete")),
        .deleteQuestion = QStringLiteral("Are you sure to delete the customer?"),
        .codeUses = {{QStringLiteral("Lease"), QStringLiteral("CID")},
                     {QStringLiteral("Installment"), QStringLiteral("CID")},
                     {QStringLiteral("CustAcc"), QStringLiteral("CID")},
                     {QStringLiteral("CustomerPic"), QStringLiteral("CID")},
                     {QStringLiteral("TempAcc"), QStringLiteral("CID")}},
    };
    static const PersonTable guarantor{
        .kind = PersonKind::Guarantor,
        .noun = QStringLiteral("Guarantor"),
        .table = QStringLiteral("Guarantor"),
        .codeColumn = QStringLiteral("GID"),
        .photoOwner = PhotoOwner::Guarantor,
        .listColumns = QStringLiteral("GID, Name,FName,Address,CNIC,Contact,Occupation"),
        .listWidths = {570, 2025, 2260, 2000, 1200, 1900, 900},
        .reportLayout = QStringLiteral("rptGuarantor"),
        .reportColumns = QStringLiteral("GID,Name,Address,Contact, Occupation"),
        // A lease names its first guarantor in GID and its second in GID2.
        .deleteGuards = {{QStringLiteral("Lease"), QStringLiteral("GID"), guarantorAttached},
                         {QStringLiteral("Lease"), QStringLiteral("GID2"), guarantorAttached},
                         {QStringLiteral("GuarantorPic"), QStringLiteral("GID"), guarantorAttached}},
        .deleteQuestion = QStringLiteral("Are you sure to delete the Guarantor?"),
        .codeUses = {{QStringLiteral("Lease"), QStringLiteral("GID")},
                     {QStringLiteral("Lease"), QStringLiteral("GID2")},
                     {QStringLiteral("GuarantorPic"), QStringLiteral("GID")}},
    };
    // Any kind other than Customer gets the guarantor table.
    return kind == PersonKind::Customer ? customer : guarantor;
}

std::optional<int> codeFromText(const QString &text)
{
    const QString digits = text.trimmed();
    // A code longer than 10 characters cannot fit in an int. Ten digits pass this check and are
    // then tested against the int range.
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    // Only ASCII digits are accepted, so a sign or a blank inside the text refuses it. Example: "
    // 0042 " gives 42, while "4 2" gives nothing.
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const qint64 value = digits.toLongLong();
    // Example: "4294967295" has ten digits but is above 2147483647, so it gives nothing.
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

int nextPersonCode(core::db::Connection &cnn, PersonKind kind)
{
    const PersonTable &t = personTable(kind);
    return core::NextFreeNumber(cnn, t.table, t.codeColumn, t.codeUses);
}

std::optional<Person> findPerson(core::db::Connection &cnn, PersonKind kind, int code)
{
    const PersonTable &t = personTable(kind);
    core::db::Recordset rs =
        cnn.query(QStringLiteral("select * from %1 where %2 = ?").arg(t.table, t.codeColumn), {code});
    if (rs.recordCount() != 1)
        return std::nullopt;
    // The cursor is moved to the only row before any field is read.
    rs.moveFirst();
    const auto text = [&rs](const char *column) { return rs.field(QLatin1String(column)).toString(); };
    Person p;
    p.code = rs.field(t.codeColumn).toInt();
    p.name = text("Name");
    p.fatherName = text("FName");
    p.gender = text("Gender");
    p.age = text("Age");
    p.address = text("Address");
    p.cnic = text("cnic");
    p.contact = text("Contact");
    p.monthlyIncome = core::toNumber(rs.field(QStringLiteral("Monthly_Income")));
    if (kind == PersonKind::Customer) {
        p.type = text("Typ");
        // Any nonzero Status reads as active.
        p.active = core::toNumber(rs.field(QStringLiteral("Status"))) != 0;
        p.balance = core::toNumber(rs.field(QStringLiteral("Balance")));
    } else {
        p.occupation = text("Occupation");
    }
    return p;
}

core::SaveOutcome savePerson(core::db::Connection &cnn, PersonKind kind, const Person &person, bool newWhenSeen)
{
    // The income is checked before the transaction starts, so a too-large amount writes nothing.
    if (core::amountTooLarge(person.monthlyIncome))
        throw core::db::DbError(core::amountTooLargeMessage(QStringLiteral("Monthly Income")));
    const PersonTable &t = personTable(kind);
    core::KeyedRow row{.table = t.table, .key = {{t.codeColumn, person.code}}, .values = savedColumns(kind, person)};
    // Balance is written only when the row is inserted, so an update keeps the stored balance.
    if (kind == PersonKind::Customer)
        row.insertOnly = {{QStringLiteral("Balance"), 0.0}};
    row.newWhenSeen = newWhenSeen;
    // saveByKey and storePhoto run in this transaction, which is committed only after both
    // succeed.
    core::db::Transaction transaction(cnn);
    const core::SaveOutcome outcome = core::saveByKey(cnn, row);
    // The throw comes before commit(), so the transaction is never committed.
    if (outcome == core::SaveOutcome::Ambiguous)
        throw core::db::DbError(QStringLiteral("The record was not saved: more than one row has code %1.").arg(person.code));
    // When another copy's person holds the code, its photograph is left alone; an empty photo also
    // leaves the stored one in place.
    if (outcome != core::SaveOutcome::AddedMeanwhile && !person.photo.isEmpty())
        storePhoto(cnn, t.photoOwner, person.code, person.photo);
    transaction.commit();
    return outcome;
}

core::SaveOutcome savePersonPhoto(core::db::Connection &cnn, PersonKind kind, int code, const QByteArray &file,
                                  bool newWhenSeen)
{
    if (file.isEmpty())
        throw std::invalid_argument("an empty file is no photograph");
    const PersonTable &t = personTable(kind);
    core::db::Transaction transaction(cnn);
    core::SaveOutcome outcome = core::SaveOutcome::Updated;
    // Without newWhenSeen the photograph is always stored, whether or not a person row exists
    // under the code.
    if (newWhenSeen
        && cnn.scalar(QStringLiteral("select count(*) from %1 where %2 = ?").arg(t.table, t.codeColumn), {code}).toInt()
               > 0)
        outcome = core::SaveOutcome::AddedMeanwhile; // another copy's person: its photograph stays
    else
        storePhoto(cnn, t.photoOwner, code, file);
    transaction.commit();
    return outcome;
}

QString photoStoredUnderNewCode(const QString &noun, int taken, int code)
{
    // Example: "Customer 15 was added by another user ... new number 16 ...", with noun
    // "Customer", taken 15 and code 16.
    return QStringLiteral("%1 %2 was added by another user while this one was being entered. This one now has the "
                          "new number %3, and the picture is stored under it; the rest of what you typed is not "
                          "saved yet: save to keep it.")
        .arg(noun)
        .arg(taken)
        .arg(code);
}

std::optional<core::ReferenceGuard> attachedRecord(core::db::Connection &cnn, PersonKind kind, int code)
{
    return core::firstReference(cnn, personTable(kind).deleteGuards, code);
}

bool deletePerson(core::db::Connection &cnn, PersonKind kind, int code)
{
    const PersonTable &t = personTable(kind);
    core::db::Transaction transaction(cnn);
    // Returning here skips commit(), and nothing has been deleted.
    if (attachedRecord(cnn, kind, code))
        return false;
    // The count of deleted rows is not checked, so a code with no row still returns true.
    cnn.execute(QStringLiteral("delete from %1 where %2 = ?").arg(t.table, t.codeColumn), {code});
    transaction.commit();
    return true;
}

BoundQuery personListQuery(PersonKind kind, SearchField field, const QString &text, bool orderByName)
{
    const PersonTable &t = personTable(kind);
    BoundQuery query;
    query.sql = QStringLiteral("select %1 from %2").arg(t.listColumns, t.table);
    // A search text of only blanks lists everyone; any other text is matched untrimmed.
    if (!text.trimmed().isEmpty()) {
        // Any field other than Name or Address searches Contact.
        const QString column = field == SearchField::Name      ? QStringLiteral("Name")
                               : field == SearchField::Address ? QStringLiteral("Address")
                                                               : QStringLiteral("Contact");
        query.sql += QStringLiteral(" where ") + core::likeContains(column);
        query.params << core::containsPattern(text);
    }
    query.sql += orderByName ? QStringLiteral(" order by Name") : QStringLiteral(" order by ") + t.codeColumn;
    return query;
}

QString personReportQuery(PersonKind kind, bool orderByName)
{
    const PersonTable &t = personTable(kind);
    // The order comes from personReportKey, joined by commas, so a customer report by name ends
    // "order by Name,CID".
    return QStringLiteral("Select %1 from %2 order by %3").arg(t.reportColumns, t.table, personReportKey(kind, orderByName).join(u','));
}

QStringList personReportKey(PersonKind kind, bool orderByName)
{
    const PersonTable &t = personTable(kind);
    // People of one name in the order of their codes.
    return orderByName ? QStringList{QStringLiteral("Name"), t.codeColumn} : QStringList{t.codeColumn};
}

} // namespace masterdata
