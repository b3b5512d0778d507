#include "core/Ledgers.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"

#include <vector>

namespace core {

using db::Connection;
using db::Params;

namespace {

// One ledger row as the walk needs it: where it is, how it moves the balance
// and what it holds now.
struct WalkRow
{
    qint64 rowId = 0;
    qint64 account = 0;
    double movement = 0;
    bool storedNull = true;
    double stored = 0;
};

// Reads the rows of `select` (rowid, account, three amounts, Balance) and
// turns the amounts into movements with `movementOf`.
template<typename MovementOf>
std::vector<WalkRow> readRows(Connection &cnn, const QString &select, const db::Params &params,
                              MovementOf movementOf)
{
    db::Statement statement = cnn.prepare(select);
    statement.bindAll(params);
    std::vector<WalkRow> rows;
    while (statement.step()) {
        WalkRow row;
        row.rowId = statement.integer(0);
        row.account = statement.value(1).toLongLong();
        // Empty amounts count 0 (number() reads NULL as 0).
        row.movement = movementOf(statement.number(2), statement.number(3), statement.number(4));
        row.storedNull = statement.isNull(5);
        row.stored = row.storedNull ? 0 : statement.number(5);
        rows.push_back(row);
    }
    return rows;
}

// Rewrites the Balance of every row whose stored value differs from the
// running balance; the run restarts at 0 where the account changes.
// Returns the last running balance.
double writeBalances(Connection &cnn, const QString &table, const std::vector<WalkRow> &rows)
{
    db::Statement update =
        cnn.prepare(QStringLiteral("update ") + table + QStringLiteral(" set Balance=? where rowid=?"));
    double run = 0;
    qint64 account = rows.empty() ? 0 : rows.front().account;
    for (const WalkRow &row : rows) {
        if (row.account != account) {
            account = row.account;
            run = 0;
        }
        run = tidyAmount(run + row.movement);
        if (row.storedNull || row.stored != run)
            update.execute({run, row.rowId});
    }
    return run;
}

} // namespace

int NextSuppAccSNO(Connection &cnn, int sid)
{
    return NextNumberWhere(cnn, QStringLiteral("SuppAcc"), QStringLiteral("sno"), QStringLiteral("Sid=?"), {sid});
}

int NextDealerAccSNO(Connection &cnn, int did)
{
    return NextNumberWhere(cnn, QStringLiteral("DealerAcc"), QStringLiteral("sno"), QStringLiteral("did=?"), {did});
}

int NextCustAccSNO(Connection &cnn, int cid)
{
    return NextNumberWhere(cnn, QStringLiteral("CustAcc"), QStringLiteral("SNO"), QStringLiteral("CID=?"), {cid});
}

double RecalcSupplierBalance(Connection &cnn, int sid)
{
    db::Transaction transaction(cnn);
    const std::vector<WalkRow> rows = readRows(
        cnn,
        QStringLiteral("select rowid, SID, BillTot, debit, Credit, Balance from SuppAcc where SID=? "
                       "order by SNO, rowid"),
        {sid}, [](double billTot, double debit, double credit) { return (billTot > 0 ? billTot : debit) - credit; });
    const double balance = writeBalances(cnn, QStringLiteral("SuppAcc"), rows);
    cnn.execute(QStringLiteral("Update Supplier set Balance=? where SID=?"), {balance, sid});
    transaction.commit();
    return balance;
}

double RecalcDealerBalance(Connection &cnn, int did)
{
    db::Transaction transaction(cnn);
    const std::vector<WalkRow> rows = readRows(
        cnn,
        QStringLiteral("select rowid, DID, BillTot, Credit, debit, Balance from DealerAcc where DID=? "
                       "order by SNO, rowid"),
        {did}, [](double billTot, double credit, double debit) { return (billTot > 0 ? billTot : credit) - debit; });
    const double balance = writeBalances(cnn, QStringLiteral("DealerAcc"), rows);
    cnn.execute(QStringLiteral("update Dealer set balance=? where DID=?"), {balance, did});
    transaction.commit();
    return roundHalfAway(balance, 0);
}

void RecalcAllBankBalances(Connection &cnn)
{
    db::Transaction transaction(cnn);
    // One pass over the statement in (bank, serial) order; the run restarts
    // with each bank.
    const std::vector<WalkRow> rows = readRows(
        cnn,
        QStringLiteral("select rowid, BID, Deposite, withdrawal, 0, Balance from BankStat "
                       "where BID in (select BID from Bank) order by BID, nbr, rowid"),
        {}, [](double deposit, double withdrawal, double) { return deposit - withdrawal; });
    writeBalances(cnn, QStringLiteral("BankStat"), rows);
    transaction.commit();
}

double RecalcBankBalance(Connection &cnn, int bid)
{
    db::Transaction transaction(cnn);
    const std::vector<WalkRow> rows = readRows(
        cnn,
        QStringLiteral("select rowid, BID, Deposite, withdrawal, 0, Balance from BankStat where BID=? "
                       "order by nbr, rowid"),
        {bid}, [](double deposit, double withdrawal, double) { return deposit - withdrawal; });
    const double balance = writeBalances(cnn, QStringLiteral("BankStat"), rows);
    transaction.commit();
    return balance;
}

} // namespace core
