#include "masterdata/People.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"

#include <limits>
#include <utility>

namespace masterdata {

namespace {

using Columns = std::vector<std::pair<QString, QVariant>>;

// The columns a save writes, with their values, for the kind.
Columns savedColumns(PersonKind kind, const Person &p)
{
    Columns columns = {
        {QStringLiteral("Name"), p.name.trimmed()},
        {QStringLiteral("FName"), p.fatherName.trimmed()},
        {QStringLiteral("Gender"), p.gender},
        {QStringLiteral("Age"), p.age},
        {QStringLiteral("Address"), p.address.trimmed()},
        {QStringLiteral("cnic"), p.cnic.trimmed()},
        {QStringLiteral("Contact"), p.contact},
    };
    if (kind == PersonKind::Customer) {
        columns.emplace_back(QStringLiteral("Typ"), p.type);
        columns.emplace_back(QStringLiteral("Monthly_Income"), p.monthlyIncome);
        columns.emplace_back(QStringLiteral("Status"), p.active);
    } else {
        columns.emplace_back(QStringLiteral("Occupation"), p.occupation);
        columns.emplace_back(QStringLiteral("Monthly_Income"), p.monthlyIncome);
    }
    return columns;
}

// The text a LIKE pattern matches literally, with '\' as its escape character.
QString likeLiteral(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

} // namespace

const PersonTable &personTable(PersonKind kind)
{
    static const PersonTable customer{
        .kind = PersonKind::Customer,
        .table = QStringLiteral("Customer"),
        .codeColumn = QStringLiteral("CID"),
        .photoOwner = PhotoOwner::Customer,
        .listColumns = QStringLiteral("CID, Name,FName,Address,CNIC,Contact,Typ"),
        .listWidths = {570, 2025, 2260, 2000, 1200, 1900, 900},
        .reportLayout = QStringLiteral("rptCust"),
        .reportColumns = QStringLiteral("CID,Name,Address,Contact,Balance,Typ"),
        .deleteGuards = {{QStringLiteral("Lease"), QStringLiteral("CID")},
                         {QStringLiteral("CustAcc"), QStringLiteral("CID")},
                         {QStringLiteral("CustomerPic"), QStringLiteral("CID")},
                         {QStringLiteral("Installment"), QStringLiteral("CID")}},
        .attachedMessage = QStringLiteral("There are some records attached to the customer. Can not delete"),
        .deleteQuestion = QStringLiteral("Are you sure to delete the customer?"),
    };
    static const PersonTable guarantor{
        .kind = PersonKind::Guarantor,
        .table = QStringLiteral("Guarantor"),
        .codeColumn = QStringLiteral("GID"),
        .photoOwner = PhotoOwner::Guarantor,
        .listColumns = QStringLiteral("GID, Name,FName,Address,CNIC,Contact,Occupation"),
        .listWidths = {570, 2025, 2260, 2000, 1200, 1900, 900},
        .reportLayout = QStringLiteral("rptGuarantor"),
        .reportColumns = QStringLiteral("GID,Name,Address,Contact, Occupation"),
        // A lease names its first guarantor in GID and its second in GID2.
        .deleteGuards = {{QStringLiteral("Lease"), QStringLiteral("GID")},
                         {QStringLiteral("Lease"), QStringLiteral("GID2")},
                         {QStringLiteral("GuarantorPic"), QStringLiteral("GID")}},
        .attachedMessage = QStringLiteral("There are some records attached to the Guarantor. Can not delete"),
        .deleteQuestion = QStringLiteral("Are you sure to delete the Guarantor?"),
    };
    return kind == PersonKind::Customer ? customer : guarantor;
}

std::optional<int> codeFromText(const QString &text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const qint64 value = digits.toLongLong();
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

int nextPersonCode(core::db::Connection &cnn, PersonKind kind)
{
    const PersonTable &t = personTable(kind);
    return core::NextNumber(cnn, t.table, t.codeColumn);
}

std::optional<Person> findPerson(core::db::Connection &cnn, PersonKind kind, int code)
{
    const PersonTable &t = personTable(kind);
    core::db::Recordset rs =
        cnn.query(QStringLiteral("select * from %1 where %2 = ?").arg(t.table, t.codeColumn), {code});
    if (rs.recordCount() != 1)
        return std::nullopt;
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
        p.active = core::toNumber(rs.field(QStringLiteral("Status"))) != 0;
        p.balance = core::toNumber(rs.field(QStringLiteral("Balance")));
    } else {
        p.occupation = text("Occupation");
    }
    return p;
}

SaveOutcome savePerson(core::db::Connection &cnn, PersonKind kind, const Person &person)
{
    const PersonTable &t = personTable(kind);
    const Columns columns = savedColumns(kind, person);
    QStringList assignments;
    QStringList names;
    core::db::Params values;
    for (const auto &[column, value] : columns) {
        assignments << column + QStringLiteral(" = ?");
        names << column;
        values << value;
    }

    core::db::Transaction transaction(cnn);
    SaveOutcome outcome = SaveOutcome::Updated;
    int written = cnn.execute(QStringLiteral("update %1 set %2 where %3 = ?")
                                  .arg(t.table, assignments.join(QStringLiteral(", ")), t.codeColumn),
                              values + core::db::Params{person.code});
    if (written == 0 && !core::RecordExists(cnn, t.table, t.codeColumn, t.codeColumn + QStringLiteral(" = ?"),
                                             {person.code})) {
        outcome = SaveOutcome::Inserted;
        names.prepend(t.codeColumn);
        values.prepend(person.code);
        if (kind == PersonKind::Customer) {
            names << QStringLiteral("Balance");
            values << 0.0;
        }
        const QString marks = QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        written = cnn.execute(
            QStringLiteral("insert into %1 (%2) values (%3)").arg(t.table, names.join(QStringLiteral(", ")), marks),
            values);
    }
    if (written != 1)
        throw core::db::DbError(QStringLiteral("The record was not saved: the database wrote no row."));
    transaction.commit();
    return outcome;
}

std::optional<DeleteGuard> attachedRecord(core::db::Connection &cnn, PersonKind kind, int code)
{
    for (const DeleteGuard &guard : personTable(kind).deleteGuards)
        if (core::RecordExists(cnn, guard.table, guard.column, guard.column + QStringLiteral(" = ?"), {code}))
            return guard;
    return std::nullopt;
}

bool deletePerson(core::db::Connection &cnn, PersonKind kind, int code)
{
    const PersonTable &t = personTable(kind);
    core::db::Transaction transaction(cnn);
    if (attachedRecord(cnn, kind, code))
        return false;
    cnn.execute(QStringLiteral("delete from %1 where %2 = ?").arg(t.table, t.codeColumn), {code});
    transaction.commit();
    return true;
}

BoundQuery personListQuery(PersonKind kind, SearchField field, const QString &text, bool orderByName)
{
    const PersonTable &t = personTable(kind);
    BoundQuery query;
    query.sql = QStringLiteral("select %1 from %2").arg(t.listColumns, t.table);
    if (!text.trimmed().isEmpty()) {
        const QString column = field == SearchField::Name      ? QStringLiteral("Name")
                               : field == SearchField::Address ? QStringLiteral("Address")
                                                               : QStringLiteral("Contact");
        query.sql += QStringLiteral(" where %1 like ? escape '\\'").arg(column);
        query.params << QStringLiteral("%") + likeLiteral(text) + QStringLiteral("%");
    }
    query.sql += orderByName ? QStringLiteral(" order by Name") : QStringLiteral(" order by ") + t.codeColumn;
    return query;
}

QString personReportQuery(PersonKind kind, bool orderByName)
{
    const PersonTable &t = personTable(kind);
    return QStringLiteral("Select %1 from %2 order by %3")
        .arg(t.reportColumns, t.table, orderByName ? QStringLiteral("Name") : t.codeColumn);
}

} // namespace masterdata
