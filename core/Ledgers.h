#pragma once

// Ledger serials and running balances of suppliers, dealers and banks.
//
// Balances are derived data: a walk takes an account's rows in serial order,
// starts from 0 and rewrites every row's Balance from the movements alone
// (an empty amount counts 0), then the party's own balance. Each walk is one
// transaction; called inside a caller's Transaction it joins it, so a save and
// its recalculation are stored together or not at all. Amounts are doubles.
// Errors pass to the caller as db::DbError, with nothing written.

#include "core/db/Connection.h"

namespace core {

// The party's highest serial plus one, 1 for a party without rows.
int NextSuppAccSNO(db::Connection &cnn, int sid);
int NextDealerAccSNO(db::Connection &cnn, int did);
int NextCustAccSNO(db::Connection &cnn, int cid);

// Supplier ledger (SuppAcc by SNO): balance = previous + (BillTot when above 0,
// else debit) - Credit, carried exactly. Writes every row's Balance and
// Supplier.Balance (0 without rows); returns the last balance.
double RecalcSupplierBalance(db::Connection &cnn, int sid);

// Dealer ledger (DealerAcc by SNO): balance = previous + (BillTot when above 0,
// else Credit) - debit. Writes every row's Balance and Dealer.Balance with
// their fractions; returns the last balance to the nearest whole number
// (halves away from zero).
double RecalcDealerBalance(db::Connection &cnn, int did);

// Every bank of Bank: its BankStat rows by nbr, balance = previous + Deposite
// - withdrawal, the run starting at 0 for each bank.
void RecalcAllBankBalances(db::Connection &cnn);
// The same walk for one bank; returns its current balance (0 without rows).
double RecalcBankBalance(db::Connection &cnn, int bid);

} // namespace core
