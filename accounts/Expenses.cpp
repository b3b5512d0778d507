/*
 * Stores expense heads and expenses, and answers searches, totals and a period's profit against
 * them. Every save or removal opens a transaction, runs the matching check inside it and turns a
 * refusal into a DbError, so the check and the write see the same rows. Searches are built as SQL
 * text plus bound values in the order of the "?" marks. The list query and the total share one
 * filter, so they cover the same expenses. Heads are known to the expense window by list items
 * that start with their code, and expenseHeadOf turns such an item back into a code.
 */
#include "accounts/Expenses.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/Records.h"

#include <QRegularExpression>

namespace accounts {

using core::Refusal;
using core::db::Connection;
using core::db::DbError;
using core::db::Params;

namespace {

const QString kHeadTitle = QStringLiteral("Exp Head");

Refusal refuse(const QString &field, const QString &message, const QString &title)
{
    // Leaves the icon field at whatever Refusal gives it by default, unlike the ledgers' refusals.
    return Refusal{.message = message, .title = title, .field = field};
}

// Accepts only one to nine digits, so toInt cannot overflow an int. For example, " 42 " gives 42,
// while "0", "4.2" and "1234567890" give none.
std::optional<int> wholeCode(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^\\s*(\\d{1,9})\\s*$"));
    const QRegularExpressionMatch match = digits.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int code = match.captured(1).toInt();
    return code > 0 ? std::optional<int>(code) : std::nullopt;
}

bool headExists(Connection &cnn, int code)
{
    return core::CountRows(cnn, QStringLiteral("ExpHead"), QStringLiteral("ExID=?"), {code}) > 0;
}

QString searchCondition(const ExpenseSearch &search, Params &params)
{
    // "1=1" lets each filter append " and ..." whether or not one came before it.
    QString condition = QStringLiteral(" where 1=1");
    if (search.dates) {
        // The date() calls compare by day, so a stored value with a time part still falls inside
        // its day. Both ends are included.
        condition += QStringLiteral(" and date(Expense.EDate)>=? and date(Expense.EDate)<=?");
        params << core::sqlDate(search.dates->from) << core::sqlDate(search.dates->to);
    }
    if (search.head) {
        condition += QStringLiteral(" and Expense.ExID=?");
        params << *search.head;
    }
    return condition;
}

// Joining only the head with the smallest rowid keeps each expense to one row even when two heads
// share a code. The LEFT JOIN still lists an expense that has no head, with a null name.
const QString kExpenseFrom = QStringLiteral(
    " FROM Expense LEFT JOIN ExpHead ON ExpHead.rowid = "
    "(SELECT min(rowid) FROM ExpHead WHERE ExpHead.ExID = Expense.ExID)");

} // namespace

std::optional<Refusal> checkExpenseHead(Connection &cnn, const QString &codeText, std::optional<int> oldCode)
{
    const std::optional<int> code = wholeCode(codeText);
    if (!code)
        return refuse(QStringLiteral("code"), QStringLiteral("The head's code must be a whole number above 0."),
                              kHeadTitle);
    // For a new head, oldCode is none, so the code always differs from it and is always looked up.
    // A head that keeps its code skips this test and the next one.
    if (code != oldCode && headExists(cnn, *code))
        return refuse(QStringLiteral("code"), QStringLiteral("Another head has the code %1 already.").arg(*code), kHeadTitle);
    // Renaming a head whose code is used by expenses would leave those expenses pointing at no
    // head. For example, changing 5 to 7 is refused while any expense has ExID 5.
    if (oldCode && code != oldCode && expenseHeadInUse(cnn, *oldCode))
        return refuse(QStringLiteral("code"), QStringLiteral("Expenses are entered under the head %1: its code cannot change.")
                                  .arg(*oldCode),
                              kHeadTitle);
    return std::nullopt;
}

bool expenseHeadInUse(Connection &cnn, int code)
{
    return core::CountRows(cnn, QStringLiteral("Expense"), QStringLiteral("ExID=?"), {code}) > 0;
}

std::optional<Refusal> checkHeadRemoval(Connection &cnn, int code)
{
    if (expenseHeadInUse(cnn, code))
        return refuse(QStringLiteral("code"), QStringLiteral("Expenses are entered under the head %1: it cannot be removed.").arg(code),
                              kHeadTitle);
    return std::nullopt;
}

void saveExpenseHead(Connection &cnn, std::optional<int> oldCode, int code, const QString &name,
                     const QString &remarks)
{
    core::db::Transaction transaction(cnn);
    if (const auto refusal = checkExpenseHead(cnn, QString::number(code), oldCode))
        throw DbError(refusal->message);
    // When the old code is no longer stored, for example because that head was removed from
    // another copy meanwhile, the head is added rather than updated.
    if (oldCode && headExists(cnn, *oldCode))
        cnn.execute(QStringLiteral("update ExpHead set ExID=?, ExName=?, Remarks=? where ExID=?"),
                    {code, name, remarks, *oldCode});
    else
        cnn.execute(QStringLiteral("insert into ExpHead (ExID, ExName, Remarks) values (?, ?, ?)"),
                    {code, name, remarks});
    transaction.commit();
}

void removeExpenseHead(Connection &cnn, int code)
{
    core::db::Transaction transaction(cnn);
    if (const auto refusal = checkHeadRemoval(cnn, code))
        throw DbError(refusal->message);
    cnn.execute(QStringLiteral("delete from ExpHead where ExID=?"), {code});
    transaction.commit();
}

QStringList expenseHeadItems(Connection &cnn)
{
    QStringList items;
    // Heads with a null code are left out, so every item starts with a number that expenseHeadOf
    // can read back.
    const core::db::Recordset heads =
        cnn.query(QStringLiteral("select ExID, ExName from ExpHead where ExID is not null order by ExID"));
    for (const QVariantList &row : heads.rows())
        items << core::textOf(row.at(0)) + QStringLiteral("      ") + core::textOf(row.at(1));
    return items;
}

std::optional<int> expenseHeadOf(Connection &cnn, const QString &itemText)
{
    // The digits must be followed by a blank or the end of the text. So "12      Rent" gives 12,
    // while "12a" gives none. wholeCode then rejects 0 and codes longer than nine digits.
    static const QRegularExpression leading(QStringLiteral("^\\s*(\\d+)(\\s|$)"));
    const QRegularExpressionMatch match = leading.match(itemText);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<int> code = wholeCode(match.captured(1));
    if (!code || !headExists(cnn, *code))
        return std::nullopt;
    return code;
}

std::optional<Refusal> checkExpense(Connection &cnn, const Expense &expense)
{
    // The order matters: with no head at all, the user is told to add one rather than to pick one
    // from an empty list.
    if (core::CountRows(cnn, QStringLiteral("ExpHead"), QStringLiteral("ExID is not null")) == 0)
        return refuse(QStringLiteral("heads"), QStringLiteral("Add Expense head please"), kHeadTitle);
    if (!expenseHeadOf(cnn, expense.headText))
        return refuse(QStringLiteral("headText"), QStringLiteral("Pick an expense head from the list please."),
                              kHeadTitle);
    if (expense.detail.trimmed().isEmpty())
        return refuse(QStringLiteral("detail"), QStringLiteral("Enter Details Please"),
                              QStringLiteral("Expense"));
    if (expense.amountText.trimmed().isEmpty())
        return refuse(QStringLiteral("amountText"), QStringLiteral("Enter Amount Please"),
                              QStringLiteral("Expense"));
    if (core::amountTooLarge(core::numberFromText(expense.amountText)))
        return refuse(QStringLiteral("amountText"), core::amountTooLargeMessage(QStringLiteral("Amount")),
                              QStringLiteral("Amount"));
    return std::nullopt;
}

std::optional<Refusal> saveExpense(Connection &cnn, const Expense &expense)
{
    core::db::Transaction transaction(cnn);
    if (const auto refusal = checkExpense(cnn, expense))
        throw DbError(refusal->message);
    // The dereference relies on checkExpense just above having found the head. SNO is placed last
    // so that the same values fit both the update and the insert.
    const Params values = {core::sqlDate(expense.date), *expenseHeadOf(cnn, expense.headText), expense.detail,
                           core::numberFromText(expense.amountText), expense.sno};
    const bool stored = core::CountRows(cnn, QStringLiteral("Expense"), QStringLiteral("SNO=?"), {expense.sno}) > 0;
    // The window proposed this serial as new, yet a row holds it now, so another copy took it. The
    // refusal is returned before anything is written or committed.
    if (stored && expense.newWhenSeen)
        return core::addedMeanwhile(QStringLiteral("Expense"), expense.sno, QStringLiteral("sno"));
    if (stored)
        cnn.execute(QStringLiteral("update Expense set EDate=?, ExID=?, Detail=?, Amount=? where SNO=?"), values);
    else
        cnn.execute(QStringLiteral("insert into Expense (EDate, ExID, Detail, Amount, SNO) values (?, ?, ?, ?, ?)"),
                    values);
    transaction.commit();
    return std::nullopt;
}

bool deleteExpense(Connection &cnn, int sno, const QString &token)
{
    core::db::Transaction transaction(cnn);
    // Returns before committing when the serial is unknown, so the AccHeadTr rows of the token are
    // left alone in that case.
    if (core::CountRows(cnn, QStringLiteral("Expense"), QStringLiteral("SNO=?"), {sno}) == 0)
        return false;
    cnn.execute(QStringLiteral("delete from Expense where SNO=?"), {sno});
    cnn.execute(QStringLiteral("delete from AccHeadTr where rndt=?"), {token});
    transaction.commit();
    return true;
}

ExpenseQuery expenseSearchQuery(const ExpenseSearch &search)
{
    ExpenseQuery query;
    const QString condition = searchCondition(search, query.params);
    query.sql = QStringLiteral("SELECT Expense.SNO AS Sno, Expense.EDate AS EDate, Expense.ExID AS ExId, "
                               "ExpHead.ExName AS ExName, Expense.Detail AS Detail, Expense.Amount AS Amount")
                + kExpenseFrom + condition + QStringLiteral(" ORDER BY Expense.SNO");
    return query;
}

bool expenseExists(Connection &cnn, int sno)
{
    return core::CountRows(cnn, QStringLiteral("Expense"), QStringLiteral("SNO=?"), {sno}) > 0;
}

int nextExpenseSerial(Connection &cnn)
{
    return core::NextNumber(cnn, QStringLiteral("Expense"), QStringLiteral("SNO"));
}

QString expenseHeadListSql()
{
    return QStringLiteral("select ExID, ExName, Remarks from ExpHead order by ExID");
}

core::db::Recordset searchExpenses(Connection &cnn, const ExpenseSearch &search)
{
    const ExpenseQuery query = expenseSearchQuery(search);
    return cnn.query(query.sql, query.params);
}

double expenseTotal(Connection &cnn, const ExpenseSearch &search)
{
    Params params;
    const QString condition = searchCondition(search, params);
    // Reads Expense alone, without the head join. The min-rowid join gives one row per expense, so
    // the total matches the rows the search lists.
    return cnn.scalar(QStringLiteral("SELECT coalesce(sum(Expense.Amount), 0) FROM Expense") + condition, params)
        .toDouble();
}

ProfitSummary profitSummary(Connection &cnn, const Period &period)
{
    const Params params = {core::sqlDate(period.from), core::sqlDate(period.to)};
    ProfitSummary summary;
    summary.profit =
        cnn.scalar(QStringLiteral("select coalesce(sum(NetProfit), 0) from InvProfit where dat>=? and dat<=?"), params)
            .toDouble();
    summary.expenses =
        cnn.scalar(QStringLiteral("select coalesce(sum(Amount), 0) from Exp where dat>=? and dat<=?"), params)
            .toDouble();
    // For example, a profit of 500 and expenses of 120 give a net of 380. A loss comes out
    // negative.
    summary.net = summary.profit - summary.expenses;
    return summary;
}

} // namespace accounts
