/*
 * Each master's table, key, columns, write rules, delete guards and SQL fragments are kept as data
 * in one static Rules record, and every public function below fetches that record through
 * rulesOf() and builds its statement from it. Code-box text reaches the database only through
 * codeOf() and recordsWith(), as a bound value. The replace question, the stored check and the
 * delete refusal all share that lookup. saveMaster() turns an entry into a core::KeyedRow, hands
 * it to core::saveByKey(), and passes the outcome through requireWritten(). The list and print
 * functions only assemble SQL text.
 */
#include "masterdata/Masters.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/LikeSearch.h"

#include <stdexcept>
#include <vector>

namespace masterdata {

namespace {

// How a box's text is written into its column.
enum class Write { AsTyped, Trimmed };

// The Column at index i of Rules::fields matches MasterEntry::fields[i]. saveMaster() picks
// onUpdate when replacing and onInsert otherwise, so a company address is written as typed on
// insert but trimmed on update.
struct Column
{
    const char *name;
    Write onInsert;
    Write onUpdate;
    // withBlankDefaults() applies this when the box is empty or holds only blanks; nullptr means
    // the column has no default.
    const char *blankDefault = nullptr; // written into a blank box before saving
};

// A table whose rows in the master's key column refuse a delete; deleteRefusal() supplies the key
// as the column.
struct Guard
{
    const char *table;
    const char *message;
};

struct Rules
{
    const char *table;
    const char *key;
    const char *noun;        // "Company" in the messages
    const char *nameColumn;  // the name the question shows in capitals
    const char *detailColumn; // appended to the question after a blank, or nullptr
    std::vector<Column> fields;
    // saveMaster() tests the first character, so "" means no balance column; it must not be
    // nullptr, since it is dereferenced.
    const char *openingBalance; // the balance column an insert starts at 0, or ""
    std::vector<Guard> guards;
    // Each ends in a blank, so listQuery() can append its where and order clauses directly.
    const char *listColumns;
    const char *searchColumn;
    // True picks core::startsWithPattern, false core::containsPattern; of the four masters, only
    // the company searches by prefix.
    bool searchByPrefix;
    // nullptr makes listQuery() order by the key; in the same way, a nullptr printNameOrder makes
    // printList() fall back to printSql.
    const char *nameOrder;
    const char *printLayout;
    const char *printSql;
    const char *printNameOrder;
    // Every column elsewhere that holds the master's codes: table, column.
    std::vector<std::pair<const char *, const char *>> codeUses;
};

// The static Rules are built on the first call and returned by reference for the rest of the run.
const Rules &rulesOf(Master master)
{
    static const Rules company{
        .table = "Company",
        .key = "CMPID",
        .noun = "Company",
        .nameColumn = "CmpName",
        .detailColumn = "Address",
        .fields = {{"CmpName", Write::Trimmed, Write::Trimmed},
                   {"SHtName", Write::AsTyped, Write::AsTyped},
                   {"Address", Write::AsTyped, Write::Trimmed, " "},
                   {"Contact", Write::AsTyped, Write::AsTyped, "00"}},
        .openingBalance = "",
        .guards = {{"product", "There are some records attached to the Company. Can not delete"}},
        .listColumns = "select CMPID, CmpName,SHTName,Address,Contact from Company ",
        .searchColumn = "CMPname",
        .searchByPrefix = true,
        .nameOrder = " order by CmpName",
        .printLayout = "rptCompany",
        .printSql = "Select CMPID,CMPName,Address,Contact ,ShtName from Company order by    CMPID",
        .printNameOrder = "Select CMPID,CMPName,Address,Contact ,ShtName from Company order by    CMPName",
        .codeUses = {{"Product", "CMPID"}},
    };
    static const Rules supplier{
        .table = "Supplier",
        .key = "SID",
        .noun = "Supplier",
        .nameColumn = "Name",
        .detailColumn = nullptr,
        .fields = {{"Name", Write::Trimmed, Write::Trimmed},
                   {"Address", Write::AsTyped, Write::AsTyped},
                   {"Contact", Write::AsTyped, Write::AsTyped, " "}},
        .openingBalance = "Balance",
        .guards = {{"PurchM", "There are some purchase invoices attached to the Supplier. Can not delete"},
                   {"SuppAcc", "There are some purchase invoices attached to the Supplier. Can not delete"}},
        .listColumns = "select SID, Name,Address,Contact,Balance from Supplier ",
        .searchColumn = "Name",
        .searchByPrefix = false,
        .nameOrder = " order by Name",
        .printLayout = "rptSupp",
        .printSql = "Select SID,Name,Address,Contact,Balance from Supplier order by SID",
        .printNameOrder = "Select SID,Name,Address,Contact,Balance from Supplier order by Name",
        .codeUses = {{"PurchM", "SID"}, {"SuppAcc", "SID"}},
    };
    static const Rules dealer{
        .table = "Dealer",
        .key = "DID",
        .noun = "Dealer",
        .nameColumn = "Name",
        .detailColumn = "Details",
        .fields = {{"Name", Write::Trimmed, Write::Trimmed},
                   {"Address", Write::AsTyped, Write::AsTyped},
                   {"Contact", Write::AsTyped, Write::AsTyped, "000"}},
        .openingBalance = "",
        .guards = {{"SaleM", "There are some Records attached to the Dealer. Can not delete"},
                   {"DealerAcc", "There are some Records attached to the Dealer. Can not delete"}},
        .listColumns = "select DID, Name,Address,Contact,Balance  from Dealer ",
        .searchColumn = "Name",
        .searchByPrefix = false,
        .nameOrder = nullptr, // always by code
        .printLayout = "rptDealer",
        .printSql = "SELECT DID, Name, Address,Contact,Balance FROM Dealer order by DID",
        .printNameOrder = nullptr,
        .codeUses = {{"SaleM", "DID"}, {"DealerAcc", "DID"}},
    };
    // The godown guard also asks the stock units: a godown holding a unit
    // would leave the unit pointing at no place.
    static const Rules godown{
        .table = "Godown",
        .key = "GDID",
        .noun = "Godown",
        .nameColumn = "GDName",
        .detailColumn = nullptr,
        .fields = {{"GDName", Write::Trimmed, Write::Trimmed},
                   {"Place", Write::Trimmed, Write::Trimmed},
                   {"Remarks", Write::Trimmed, Write::AsTyped, "...."}},
        .openingBalance = "",
        .guards = {{"Customer", "There are some Customers attached to the Godown. Can not delete"},
                   {"Purchase", "There are some stock units stored in the Godown. Can not delete"}},
        .listColumns = "select GDID, GDName,Place,Remarks from Godown ",
        .searchColumn = "GDName",
        .searchByPrefix = false,
        .nameOrder = " order by GDName",
        .printLayout = "rptGodown",
        .printSql = "SELECT GDID, gdName, Place, Remarks FROM Godown  order by GDID",
        .printNameOrder = "SELECT GDID, gdName, Place, Remarks FROM Godown  order by GDName",
        .codeUses = {{"Purchase", "GDID"}, {"Lease", "GDID"}, {"SaleDetail", "GDID"}, {"Invoice", "GDID"},
                     {"Customer", "GDID"}},
    };
    switch (master) {
    case Master::Company: return company;
    case Master::Supplier: return supplier;
    case Master::Dealer: return dealer;
    case Master::Godown: return godown;
    }
    // Reached only by a value outside the four enumerators.
    throw std::invalid_argument("unknown master");
}

QString text(const char *literal)
{
    return QString::fromLatin1(literal);
}

// A box of spaces counts as blank, so "   " receives the column's blank default.
bool isBlank(const QString &box)
{
    return box.trimmed().isEmpty();
}

QString written(const QString &box, Write how)
{
    return how == Write::Trimmed ? box.trimmed() : box;
}

} // namespace

std::optional<int> codeOf(const QString &text)
{
    return core::wholeNumberOf(text);
}

namespace {

// The rows holding the code of a code box; none when the text is no code.
core::db::Recordset recordsWith(core::db::Connection &cnn, const Rules &r, const QString &code)
{
    // Text that codeOf() cannot read as a code returns a default Recordset without running any
    // query.
    const std::optional<int> n = codeOf(code);
    if (!n)
        return {};
    // Table and key names come from Rules, so the code is the only value bound.
    return cnn.query(QStringLiteral("select * from %1 where %2=?").arg(text(r.table), text(r.key)), {*n});
}

} // namespace

std::optional<Message> replaceQuestion(core::db::Connection &cnn, Master master, const QString &code)
{
    const Rules &r = rulesOf(master);
    const core::db::Recordset rs = recordsWith(cnn, r, code);
    // Zero records, or several records under one code, raise no question.
    if (rs.recordCount() != 1)
        return std::nullopt;
    // A stored name "acme motors" appears as "ACME MOTORS" in the question.
    QString question = text(r.noun) + QStringLiteral(" exists with the name ")
                       + rs.field(text(r.nameColumn)).toString().toUpper();
    // Only company and dealer have a detail column; for them its text follows the name after a
    // blank.
    if (r.detailColumn)
        question += QLatin1Char(' ') + rs.field(text(r.detailColumn)).toString();
    question += QStringLiteral(". Do you want to replace?");
    return Message{question, text(r.noun) + QStringLiteral(" Exists")};
}

bool isStored(core::db::Connection &cnn, Master master, const QString &code)
{
    // This uses the same lookup as replaceQuestion(), so a code held by two rows counts as not
    // stored.
    return recordsWith(cnn, rulesOf(master), code).recordCount() == 1;
}

int nextCode(core::db::Connection &cnn, Master master)
{
    const Rules &r = rulesOf(master);
    std::vector<core::CodeUse> uses;
    // The master's codeUses are copied into core::CodeUse entries, so that NextFreeNumber also
    // skips codes still held in those tables.
    for (const auto &[table, column] : r.codeUses)
        uses.push_back({text(table), text(column)});
    return core::NextFreeNumber(cnn, text(r.table), text(r.key), uses);
}

MasterEntry withBlankDefaults(Master master, MasterEntry entry)
{
    const Rules &r = rulesOf(master);
    // A short entry is padded with empty boxes, so every Column has a text to test; extra boxes
    // are kept but never read by saveMaster().
    while (entry.fields.size() < qsizetype(r.fields.size()))
        entry.fields << QString();
    for (int i = 0; i < int(r.fields.size()); ++i) {
        const Column &column = r.fields[size_t(i)];
        // Example: a dealer contact of "  " becomes "000", and a godown's blank remarks become
        // "....".
        if (column.blankDefault && isBlank(entry.fields[i]))
            entry.fields[i] = text(column.blankDefault);
    }
    return entry;
}

core::SaveOutcome saveMaster(core::db::Connection &cnn, Master master, const MasterEntry &entry, bool replacing)
{
    const Rules &r = rulesOf(master);
    // Code-box text that is no code is saved under code 0.
    const int code = codeOf(entry.code).value_or(0);
    core::KeyedRow row{.table = text(r.table), .key = {{text(r.key), code}}};
    for (int i = 0; i < int(r.fields.size()); ++i) {
        const Column &column = r.fields[size_t(i)];
        // value(i) yields an empty string for a box the entry lacks.
        row.values.push_back({text(column.name), written(entry.fields.value(i), replacing ? column.onUpdate : column.onInsert)});
    }
    // Only the supplier names a balance column; an insert starts it at 0, and an update leaves it
    // untouched.
    if (*r.openingBalance)
        row.insertOnly.push_back({text(r.openingBalance), 0.0});
    // Without the replace answer, the save must insert; core::saveByKey reports a row found under
    // the code instead of overwriting it.
    row.newWhenSeen = !replacing;
    return requireWritten(core::saveByKey(cnn, row), code);
}

core::Refusal addedMeanwhile(Master master, const QString &code)
{
    // Code text that cannot be read is reported as code 0.
    return core::addedMeanwhile(text(rulesOf(master).noun), codeOf(code).value_or(0), QStringLiteral("code"));
}

core::SaveOutcome requireWritten(core::SaveOutcome outcome, int code)
{
    // The code is put into the error text, so the clerk sees which code is held by several rows.
    if (outcome == core::SaveOutcome::Ambiguous)
        throw core::db::DbError(QStringLiteral("More than one record has the code %1; nothing was saved.").arg(code));
    return outcome;
}

Message savedMessage(core::SaveOutcome outcome)
{
    // Every outcome other than Inserted gets the update message.
    if (outcome == core::SaveOutcome::Inserted)
        return {QStringLiteral("Record Added"), QStringLiteral("New Record")};
    return {QStringLiteral("Record updated "), QStringLiteral("Update Record")};
}

std::optional<core::Refusal> deleteRefusal(core::db::Connection &cnn, Master master, const QString &code)
{
    const Rules &r = rulesOf(master);
    // The missing check comes before the guards, so an unknown code is never checked for
    // references.
    if (!isStored(cnn, master, code)) {
        const Message missing = missingMessage(master);
        return core::Refusal{.message = missing.text, .title = missing.title, .field = QStringLiteral("code")};
    }
    std::vector<core::ReferenceGuard> guards;
    for (const Guard &guard : r.guards)
        guards.push_back({.table = text(guard.table), .column = text(r.key), .message = text(guard.message)});
    // value() has a number here, because isStored() finds a record only when codeOf() gave one.
    if (const auto refused = core::firstReference(cnn, guards, codeOf(code).value()))
        return core::Refusal{.message = refused->message, .title = refused->title, .field = QStringLiteral("code")};
    return std::nullopt;
}

Message missingMessage(Master master)
{
    return {text(rulesOf(master).noun) + QStringLiteral(" with the given code does not exist."),
            QStringLiteral("Delete")};
}

Message deleteQuestion(Master master, int code)
{
    // Only the company question names the code; the others name only the noun.
    if (master == Master::Company)
        return {QStringLiteral("Are you sure to delete the Company at Serial Number : %1  ?").arg(code),
                QStringLiteral("Delete")};
    return {QStringLiteral("Are you sure to delete the %1?").arg(text(rulesOf(master).noun)), QStringLiteral("Delete")};
}

bool deleteMaster(core::db::Connection &cnn, Master master, int code)
{
    const Rules &r = rulesOf(master);
    // The count of deleted rows decides the result: 0 rows gives false.
    return cnn.execute(QStringLiteral(" delete from %1 where %2=?").arg(text(r.table), text(r.key)), {code}) > 0;
}

Message deletedMessage()
{
    return {QStringLiteral("Record Deleted"), QStringLiteral("Delete")};
}

Query listQuery(Master master, const QString &search, bool bySerial)
{
    const Rules &r = rulesOf(master);
    Query query{text(r.listColumns), {}};
    // The search text is not trimmed, so " " still adds a where clause whose pattern holds a
    // blank.
    if (search.isEmpty()) {
        query.sql += QLatin1Char(' ');
    } else {
        query.sql += QStringLiteral(" where ") + core::likeContains(text(r.searchColumn));
        query.params << (r.searchByPrefix ? core::startsWithPattern(search) : core::containsPattern(search));
    }
    // Example: the dealer list has no nameOrder and so always ends " order by DID"; a company list
    // not by serial ends " order by CmpName".
    query.sql += (bySerial || !r.nameOrder) ? QStringLiteral(" order by ") + text(r.key) : text(r.nameOrder);
    return query;
}

QString companyChoicesSql()
{
    return QStringLiteral("SELECT CMPID,  CmpName FROM Company order by cmpid");
}

PrintList printList(Master master, bool bySerial)
{
    const Rules &r = rulesOf(master);
    // The name order falls back to the code order when the master has none, as the dealer does.
    return {text(r.printLayout), text((bySerial || !r.printNameOrder) ? r.printSql : r.printNameOrder)};
}

} // namespace masterdata
