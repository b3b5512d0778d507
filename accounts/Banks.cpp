/*
 * Keeps the bank register: bank records in Bank, their deposit and withdrawal rows in BankStat,
 * and the SQL and figures behind the grids and the printed statement. Each write opens one
 * Transaction and checks again, under it, what the window checked. Each movement write or delete
 * ends with RecalcAllBankBalances before commit, and a refusal returns before any write or commit.
 * BankStat rows that belong to "Bank online" supplier entries in SuppAcc are refused here.
 * Statement balances come from a running sum in date order, and openingBalance gives the sum
 * before the period.
 */
#include "accounts/Banks.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/Ledgers.h"
#include "core/Records.h"

namespace accounts {

using core::Refusal;
using core::db::Connection;
using core::db::Transaction;

namespace {

// Puts the three parts of a Refusal together; callers pass an empty field when the refusal is not
// about one input.
Refusal refuse(const QString &field, const QString &message, const QString &title)
{
    return Refusal{.message = message, .title = title, .field = field};
}

Refusal supplierRowRefusal()
{
    return refuse(QString(),
                  QStringLiteral("This entry belongs to a supplier account. Change it in the Supplier Account window."),
                  QStringLiteral("Bank"));
}

} // namespace

int nextBankCode(Connection &cnn)
{
    // Naming BankStat and SuppAcc keeps a new bank from taking over rows still filed under a code
    // whose bank was deleted.
    return core::NextFreeNumber(cnn, QStringLiteral("Bank"), QStringLiteral("BID"),
                                {{QStringLiteral("BankStat"), QStringLiteral("BID")},
                                 {QStringLiteral("SuppAcc"), QStringLiteral("BID")}});
}

std::optional<Refusal> saveBank(Connection &cnn, const BankRecord &bank)
{
    const core::SaveOutcome outcome = core::saveByKey(
        cnn, {.table = QStringLiteral("Bank"),
              .key = {{QStringLiteral("BID"), bank.bid}},
              .values = {{QStringLiteral("BName"), bank.name},
                         {QStringLiteral("Accno"), bank.accountNo},
                         {QStringLiteral("Contact"), bank.contact}},
              .newWhenSeen = bank.newWhenSeen});
    // Any other outcome, added or changed, counts as success.
    if (outcome == core::SaveOutcome::AddedMeanwhile)
        return core::addedMeanwhile(QStringLiteral("Bank"), bank.bid, QStringLiteral("bid"));
    return std::nullopt;
}

std::optional<Refusal> bankDeleteRefusal(Connection &cnn, int bid)
{
    // The existence check runs first, so an unknown code gets the "bid" refusal rather than the
    // in-use one.
    if (core::CountRows(cnn, QStringLiteral("Bank"), QStringLiteral("BID=?"), {bid}) == 0)
        return refuse(QStringLiteral("bid"), QStringLiteral("Enter a valid Bank  please"), QStringLiteral("Bank"));
    if (core::CountRows(cnn, QStringLiteral("BankStat"), QStringLiteral("BID=?"), {bid}) > 0 ||
        core::CountRows(cnn, QStringLiteral("SuppAcc"), QStringLiteral("BID=?"), {bid}) > 0)
        return refuse(QString(), QStringLiteral("Bank Can not be deleted. Some records are attached to the Bank."),
                      QStringLiteral("Bank"));
    return std::nullopt;
}

std::optional<Refusal> deleteBank(Connection &cnn, int bid)
{
    // The checks and the delete run in the same transaction, so a row attached between them cannot
    // slip past; a refusal returns before commit.
    Transaction transaction(cnn);
    if (auto refusal = bankDeleteRefusal(cnn, bid))
        return refusal;
    cnn.execute(QStringLiteral("delete from Bank where BID=?"), {bid});
    transaction.commit();
    return std::nullopt;
}

int nextBankSerial(Connection &cnn)
{
    // The serial is taken over the whole BankStat table, so serials are unique across all banks,
    // not per bank.
    return core::NextNumber(cnn, QStringLiteral("BankStat"), QStringLiteral("NBR"));
}

bool isSupplierBankRow(Connection &cnn, int bid, int nbr)
{
    // BSNo holds the BankStat serial of the supplier entry; both serial and bank must match.
    return core::CountRows(cnn, QStringLiteral("SuppAcc"),
                           QStringLiteral("BSNo=? and BID=? and CashMode='Bank online' and EntryNo>0"),
                           {nbr, bid}) > 0;
}

std::optional<Refusal> saveMovement(Connection &cnn, const Movement &movement)
{
    // These checks need no database, so they run before a transaction is opened.
    if (movement.nbr <= 0)
        return refuse(QStringLiteral("nbr"), QStringLiteral("Fill the box Please"), QStringLiteral("SNO"));
    if (movement.detail.trimmed().isEmpty())
        return refuse(QStringLiteral("detail"), QStringLiteral("Fill the box Please"), QStringLiteral("Details"));
    if (movement.amount == 0)
        return refuse(QStringLiteral("amount"), QStringLiteral("Enter the Amount, please"), QStringLiteral("Null Value"));
    if (core::amountTooLarge(movement.amount))
        return refuse(QStringLiteral("amount"), core::amountTooLargeMessage(QStringLiteral("Amount")), QStringLiteral("Amount"));

    Transaction transaction(cnn);
    // The bank is looked up inside the transaction, so a bank deleted by another copy since the
    // window loaded is caught here.
    if (movement.bid <= 0 || core::CountRows(cnn, QStringLiteral("Bank"), QStringLiteral("BID=?"), {movement.bid}) == 0)
        return refuse(QStringLiteral("bid"), QStringLiteral("Bank does not exist. Enter the Bank Name, please"), QStringLiteral("Bank ?"));
    // The serial runs over every bank: a row of any bank under a serial the
    // window proposed is another copy's entry.
    if (movement.newWhenSeen &&
        core::CountRows(cnn, QStringLiteral("BankStat"), QStringLiteral("nbr=?"), {movement.nbr}) > 0)
        return core::addedMeanwhile(QStringLiteral("Bank entry"), movement.nbr, QStringLiteral("nbr"));
    // Supplier rows are refused before the other-bank test, so such a row always gets the message
    // pointing to the Supplier Account window.
    if (isSupplierBankRow(cnn, movement.bid, movement.nbr))
        return supplierRowRefusal();
    // Serials are shared by all banks, so a serial held by a different bank cannot be reused here;
    // a save must not move a row between banks.
    if (core::CountRows(cnn, QStringLiteral("BankStat"), QStringLiteral("nbr=? and BID<>?"),
                        {movement.nbr, movement.bid}) > 0)
        return refuse(QString(), QStringLiteral("This serial belongs to another bank."), QStringLiteral("SNO"));

    const bool deposit = movement.kind == MovementKind::Deposit;
    // The whole amount goes into one column: a withdrawal of 250 stores in 0 and out 250.
    const double in = deposit ? movement.amount : 0.0;
    const double out = deposit ? 0.0 : movement.amount;
    // The same bank already has this serial, so the row is changed in place and its Balance is
    // left for the pass below.
    if (core::CountRows(cnn, QStringLiteral("BankStat"), QStringLiteral("nbr=? and BID=?"),
                        {movement.nbr, movement.bid}) > 0) {
        cnn.execute(QStringLiteral("update BankStat set dat=?, Detail=?, Deposite=?, withdrawal=? "
                                   "where nbr=? and BID=?"),
                    {movement.date, movement.detail, in, out, movement.nbr, movement.bid});
    } else {
        // Seeds Balance from the bank's last row by serial: a balance of 1000 and a deposit of 200
        // give 1200. The pass below rewrites it in any case.
        cnn.execute(QStringLiteral("insert into BankStat (nbr, BID, dat, Detail, Deposite, withdrawal, Balance) "
                                   "values (?, ?, ?, ?, ?, ?, ?)"),
                    {movement.nbr, movement.bid, movement.date, movement.detail, in, out,
                     currentBankBalance(cnn, movement.bid) + in - out});
    }
    // Needed because an update, or an insert under a serial below the highest, changes the balance
    // of every later row.
    core::RecalcAllBankBalances(cnn);
    transaction.commit();
    return std::nullopt;
}

std::optional<Refusal> deleteMovement(Connection &cnn, int bid, int nbr)
{
    Transaction transaction(cnn);
    if (isSupplierBankRow(cnn, bid, nbr))
        return supplierRowRefusal();
    // When no row matches, nothing is deleted, but the balance pass and commit still run.
    cnn.execute(QStringLiteral("delete from BankStat where BID=? and nbr=?"), {bid, nbr});
    core::RecalcAllBankBalances(cnn);
    transaction.commit();
    return std::nullopt;
}

double currentBankBalance(Connection &cnn, int bid)
{
    // Takes the row with the highest serial, not the latest date; with no rows the empty result
    // converts to 0.
    return cnn.scalar(QStringLiteral("select Balance from BankStat where BID=? order by nbr desc limit 1"), {bid})
        .toDouble();
}

QString depositGridSql()
{
    // Balance here is the stored column, not the running sum of statementSql.
    return QStringLiteral("select Nbr, DAT as Dated, Detail, Deposite, Balance from BankStat "
                          "where BID=? and Deposite>0 order by nbr");
}

QString withdrawalGridSql()
{
    return QStringLiteral("select Nbr, DAT as Dated, Detail, withdrawal, Balance from BankStat "
                          "where BID=? and Withdrawal>0 order by nbr");
}

QString bankListSql()
{
    return QStringLiteral("Select * from bank order by BID");
}

QString bankChoicesSql()
{
    return QStringLiteral("select BID,BName from Bank order by BID");
}

QString statementSql(StatementType type)
{
    // The statement runs in date order (serial within a day), the order its
    // opening balance is taken in, so the opening plus each row's deposit
    // less its withdrawal is the row's balance even when entries were made
    // out of date order. A row without a date counts before every day.
    QString sql = QStringLiteral(
        "select SNO, Dated, Detail, Deposite, withdrawal, Balance, Usr from ("
        "select nbr as SNO, dat as Dated, Detail, Deposite, withdrawal, "
        "sum(coalesce(Deposite, 0) - coalesce(withdrawal, 0)) over (order by dat, nbr rows unbounded preceding) "
        "as Balance, '' as Usr from BankStat where BID=?) where Dated>=? and Dated<=?");
    // The kind filter and the date range apply outside the running sum, so a listed row's balance
    // still counts every earlier row. Deposits 500 on day 1 and 100 on day 3, with a withdrawal of
    // 200 on day 2, list as 500 and 400.
    if (type == StatementType::Deposits)
        sql += QStringLiteral(" and Deposite>0");
    else if (type == StatementType::Withdrawals)
        sql += QStringLiteral(" and withdrawal>0");
    // Same order as the window function, so balances read down the page row by row.
    return sql + QStringLiteral(" order by Dated, SNO");
}

double openingBalance(Connection &cnn, int bid, const QDate &from)
{
    // Null amounts count 0, and a bank without earlier rows gives 0 through the outer coalesce.
    return cnn
        .scalar(QStringLiteral("select coalesce(sum(coalesce(Deposite, 0) - coalesce(withdrawal, 0)), 0) "
                               "from BankStat where BID=? and (dat<? or dat is null)"),
                {bid, from})
        .toDouble();
}

QString statementPeriodText(const QDate &from, const QDate &to, StatementType type)
{
    // Any type other than All and Deposits is printed as Withdrawal.
    const QString kind = type == StatementType::All        ? QStringLiteral("All Type Transactions")
                         : type == StatementType::Deposits ? QStringLiteral("Deposite")
                                                           : QStringLiteral("Withdrawal");
    return QStringLiteral("From : ") + from.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("   To :") +
           to.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(",   Type : ") + kind;
}

} // namespace accounts
