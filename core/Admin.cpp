#include "core/Admin.h"

#include "core/DataAccess.h"
#include "core/Passwords.h"
#include "core/db/CashCategories.h"
#include "core/db/Migrations.h"

#include <utility>

namespace core::admin {

using db::Transaction;

void ADDRights(db::Connection &cnn, int uid)
{
    Transaction transaction(cnn);
    db::Statement insert =
        cnn.prepare(QStringLiteral("Insert into UsrRight (UID,Sect,Edt,Dlt,Rpt) values(?,?,0,0,0)"));
    for (int section = 1; section <= 7; ++section)
        insert.execute({uid, section});
    transaction.commit();
}

SaveOutcome saveUser(db::Connection &cnn, int uid, const QString &name, const std::optional<QString> &password,
                     bool newWhenSeen)
{
    Transaction transaction(cnn);
    const bool existed = cnn.query(QStringLiteral("select UID from USr where UID=?"), {uid}).recordCount() > 0;
    if (existed && newWhenSeen) {
        transaction.commit(); // nothing written
        return SaveOutcome::AddedMeanwhile;
    }
    const QString trimmed = name.trimmed();
    if (existed) {
        if (password)
            cnn.execute(QStringLiteral("update usr set Name=?, pw=? where UID=?"),
                        {trimmed, passwords::hashUserPassword(*password), uid});
        else
            cnn.execute(QStringLiteral("update usr set Name=? where UID=?"), {trimmed, uid});
    } else {
        cnn.execute(QStringLiteral("insert into usr (UID,Name,pw) values(?,?,?)"),
                    {uid, trimmed, passwords::hashUserPassword(password.value_or(QString()))});
        ADDRights(cnn, uid);
    }
    transaction.commit();
    return existed ? SaveOutcome::Updated : SaveOutcome::Inserted;
}

Refusal userAddedMeanwhile(int uid)
{
    return addedMeanwhile(QStringLiteral("User"), uid, QStringLiteral("uid"));
}

void deleteUser(db::Connection &cnn, int uid)
{
    Transaction transaction(cnn);
    cnn.execute(QStringLiteral("Delete from usr where UID=?"), {uid});
    cnn.execute(QStringLiteral("Delete from usrRight where UID=?"), {uid});
    transaction.commit();
}

void saveRights(db::Connection &cnn, int uid, const RightsFlags &rights)
{
    Transaction transaction(cnn);
    db::Statement update = cnn.prepare(QStringLiteral("update UsrRight set EDT=?,DLT=?,RPT=? where UID=? and Sect=?"));
    db::Statement insert = cnn.prepare(QStringLiteral("Insert into UsrRight (UID,Sect,Edt,Dlt,Rpt) values(?,?,?,?,?)"));
    for (int section = 1; section <= 7; ++section) {
        const int edit = rights[size_t(rightOf(section, 0))] ? 1 : 0;
        const int remove = rights[size_t(rightOf(section, 1))] ? 1 : 0;
        const int reports = rights[size_t(rightOf(section, 2))] ? 1 : 0;
        if (update.execute({edit, remove, reports, uid, section}) == 0)
            insert.execute({uid, section, edit, remove, reports});
    }
    transaction.commit();
}

const std::vector<ClearTarget> &clearTargets()
{
    static const std::vector<ClearTarget> targets = {
        {QStringLiteral("Check1"), QStringLiteral("Delete Customers"), {QStringLiteral("Customer")}},
        {QStringLiteral("Check2"), QStringLiteral("Delete Installment Record"), {QStringLiteral("Installment")}},
        {QStringLiteral("Check3"), QStringLiteral("Delete Suppliers"), {QStringLiteral("Supplier")}},
        {QStringLiteral("Check5"), QStringLiteral("Delete Dealers"), {QStringLiteral("Dealer")}},
        {QStringLiteral("Check6"), QStringLiteral("Delete Godowns"), {QStringLiteral("Godown")}},
        {QStringLiteral("Check7"), QStringLiteral("Delete Banks and its Ledger"),
         {QStringLiteral("Bank"), QStringLiteral("BankStat")}},
        {QStringLiteral("Check8"), QStringLiteral("Accounts and Cash Information"), {QStringLiteral("custacc")}},
        {QStringLiteral("Check10"), QStringLiteral("Delete Expenses"),
         {QStringLiteral("ExpHead"), QStringLiteral("Expense")}},
    };
    return targets;
}

std::vector<ClearTarget> clearTargetsFor(const QStringList &tickedBoxes)
{
    std::vector<ClearTarget> chosen;
    for (const ClearTarget &target : clearTargets()) {
        if (tickedBoxes.contains(target.box))
            chosen.push_back(target);
    }
    return chosen;
}

namespace {

// "Delete from <table>", inside the caller's transaction. A table of cash
// movements would drop the kept months of each row it deletes, one trigger
// run per row, which keeps the engine from emptying the table in one step:
// its month triggers are set aside for the delete and made again as the
// program makes them, and every kept month of the categories it decides is
// dropped once (the cash book sums a dropped month afresh). Any other
// trigger on the table runs as always. The delete is one step of the
// engine (Connection::executeOneStep), which a window running the clearing
// keeps painted.
void emptyTable(db::Connection &cnn, const QString &table)
{
    const db::CashMonthFeed feed = db::cashMonthFeed(table);
    for (const db::ProgramTrigger &trigger : feed.triggers)
        cnn.execute(QStringLiteral("DROP TRIGGER IF EXISTS \"%1\"").arg(trigger.name));
    cnn.executeOneStep(QStringLiteral("Delete from ") + table);
    if (!feed.triggers.empty()) {
        db::Statement drop = cnn.prepare(QStringLiteral("DELETE FROM CashMonthSums WHERE kind = ?"));
        for (const QString &kind : feed.kinds)
            drop.execute({kind});
        for (const db::ProgramTrigger &trigger : feed.triggers)
            cnn.execute(trigger.sql);
    }
}

} // namespace

void clearData(db::Connection &cnn, const QStringList &tickedBoxes)
{
    const std::vector<ClearTarget> chosen = clearTargetsFor(tickedBoxes);
    if (chosen.empty())
        return;
    Transaction transaction(cnn);
    for (const ClearTarget &target : chosen)
        for (const QString &table : target.tables) {
            emptyTable(cnn, table);
            // The engine empties a table in one step, inside which a
            // progress handler never runs: it runs between the tables.
            cnn.tickBetweenStatements();
        }
    transaction.commit();
}

bool executeStatement(db::Connection &cnn, const QString &sql)
{
    const QString statement = sql.trimmed();
    if (statement.isEmpty())
        return false;
    const db::TypedStatements typed(cnn);
    cnn.execute(statement);
    return true;
}

QString userListSql(const QString &passwordHeader)
{
    return QStringLiteral("select UID,Name,'******' as ") + passwordHeader + QStringLiteral(" from USR order by UID");
}

int nextUserNumber(db::Connection &cnn)
{
    return NextNumber(cnn, QStringLiteral("USR"), QStringLiteral("UID"));
}

QString userChoicesSql()
{
    return QStringLiteral("Select UID,Name from USR  order by UID");
}

} // namespace core::admin
