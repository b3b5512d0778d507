#pragma once

// The bank register: banks, deposits and withdrawals, and the statement.
// Each action is one transaction with its balance pass.

#include "core/Refusal.h"
#include "core/db/Connection.h"

#include <QDate>
#include <QString>

#include <optional>

namespace accounts {

struct BankRecord
{
    int bid = 0;
    QString name;
    QString accountNo;
    QString contact;
    // The window proposed the code for a new bank (core::KeySeen): a bank
    // another copy of the program added under it meanwhile is kept.
    bool newWhenSeen = false;
};

// The code a new bank is proposed: above the highest code and above every
// code that statement rows or supplier entries still hold.
int nextBankCode(core::db::Connection &cnn);

// The serial a new statement row is given, whichever bank it is of.
int nextBankSerial(core::db::Connection &cnn);

// Adds the bank when its code is new, else changes it. Refused, writing
// nothing, when the code was proposed new and another copy has a bank under
// it now (core::addedMeanwhile, "bid").
std::optional<core::Refusal> saveBank(core::db::Connection &cnn, const BankRecord &bank);

// Why the bank cannot be deleted: no bank has the code ("bid"), or deposits,
// withdrawals or supplier entries name it. nullopt when it may go, so the
// window asks its question only then.
std::optional<core::Refusal> bankDeleteRefusal(core::db::Connection &cnn, int bid);

// Removes the bank; refused as bankDeleteRefusal() says, checked again with
// the delete.
std::optional<core::Refusal> deleteBank(core::db::Connection &cnn, int bid);

enum class MovementKind { Deposit, Withdrawal };

struct Movement
{
    MovementKind kind = MovementKind::Deposit;
    int nbr = 0;
    int bid = 0;
    QDate date;
    QString detail;
    double amount = 0;
    // The window proposed the serial for a new entry (core::KeySeen).
    bool newWhenSeen = false;
};

// Adds the movement when its bank has no row of that serial, else changes
// the row (date, text and amounts); then the banks' balance pass. Refused, in
// this order: no serial ("nbr"), no details ("detail"), no amount or one
// beyond core::kLargestAmount ("amount"), no such bank ("bid"), a serial
// proposed new that another copy of the program has used meanwhile, for any
// bank (core::addedMeanwhile, "nbr"), the row of a supplier ledger entry, a
// serial another bank's movement has.
std::optional<core::Refusal> saveMovement(core::db::Connection &cnn, const Movement &movement);

// Removes the bank's row of that serial (none: nothing happens) and passes
// over the balances. A supplier entry's row is refused.
std::optional<core::Refusal> deleteMovement(core::db::Connection &cnn, int bid, int nbr);

// True when the serial is the bank row of a "Bank online" supplier entry.
bool isSupplierBankRow(core::db::Connection &cnn, int bid, int nbr);

// The bank's balance after its last row in serial order (0 without rows).
double currentBankBalance(core::db::Connection &cnn, int bid);

// Register grids of one bank: rows with a deposit, rows with a withdrawal.
// Parameter: the bank code.
QString depositGridSql();
QString withdrawalGridSql();
// Columns of both register grids; the amount is the deposit or the withdrawal.
enum RegisterColumn : int { RegisterSerial, RegisterDate, RegisterDetails, RegisterAmount, RegisterBalance };
// Every bank with all its columns, by code.
QString bankListSql();
enum BankListColumn : int { BankCode, BankName, BankAccountNo, BankContact };
// Code and name of every bank by code, for the choice lists.
QString bankChoicesSql();

enum class StatementType { All, Deposits, Withdrawals };

// The statement of one bank for a period, in date order (serial within a
// day): parameters bank, from date, to date. Seven columns; "Balance" is the
// bank's balance after the row in that order (every earlier row counted, of
// either kind), the last, "Usr", is empty.
QString statementSql(StatementType type);

// Sum of the bank's movements dated before `from` (and of rows without a
// date): the balance the statement period opens with, so opening plus each
// row's movement gives its balance, row by row.
double openingBalance(core::db::Connection &cnn, int bid, const QDate &from);

// "From : dd/MM/yyyy   To :dd/MM/yyyy,   Type : ..." of the printed statement.
QString statementPeriodText(const QDate &from, const QDate &to, StatementType type);

} // namespace accounts
