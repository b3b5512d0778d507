#pragma once

// Customer vouchers: one voucher number and date, one line per customer, each
// line a row of the customer ledger CustAcc. The lines are typed into scratch
// rows of TempAcc that belong to one user on one computer.

#include "core/db/Connection.h"
#include "leasing/Lease.h"
#include "leasing/LeaseLookups.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace leasing {

// Whose scratch rows: the user and the computer.
struct ScratchOwner
{
    QString user;
    QString computer;
};

// One scratch row as the voucher grid shows it (texts as typed; cid 0 for a
// line without a customer).
struct VoucherLine
{
    int sno = 0;
    int cid = 0;
    QString name, details;
    QString prevB, credit, debit, bal;
    QString token;
};

inline constexpr int kVoucherLines = 100;

// Discards the owner's scratch rows (and no one else's) and adds `lines`
// empty ones numbered from 1, each with a token of its own.
void resetScratch(core::db::Connection &cnn, const ScratchOwner &owner, int lines = kVoucherLines);
// Adds one empty scratch row numbered `sno`.
void addScratchRow(core::db::Connection &cnn, const ScratchOwner &owner, int sno);
std::vector<VoucherLine> loadScratch(core::db::Connection &cnn, const ScratchOwner &owner);
// Stores the typed cells of one line (by its number).
void storeScratchRow(core::db::Connection &cnn, const ScratchOwner &owner, const VoucherLine &line,
                     const QDate &date);

// The customer's balance in the ledger before anything new: the Balance of
// the customer's last CustAcc row, 0 when there is none.
double previousBalance(core::db::Connection &cnn, int cid);
// The balance before the customer's first ledger row (the report's opening
// balance), 0 when there is none.
double openingBalance(core::db::Connection &cnn, int cid);

// The number the next new voucher takes.
int nextVoucherEntry(core::db::Connection &cnn);

// The customer's name as stored; nothing when no customer has the number.
std::optional<QString> customerName(core::db::Connection &cnn, int cid);

// The customers a voucher line can take (numbers above 0) whose name begins
// with `text`, taken literally.
Query customerListQuery(const QString &text);
struct CustomerListCol
{
    enum : int { CID = 0, Name, Address, Balance };
};

// True when a line other than `exceptSno` holds customer `cid`.
bool isCodeEntered(const std::vector<VoucherLine> &lines, int cid, int exceptSno);

struct VoucherTotals
{
    double paid = 0;     // Cash Paid (Credit)
    double received = 0; // Received (debit)
};

// Walks the lines from the first up to the first without a customer: an empty
// Details becomes "Opening Bal Adjustment" (previous balance 0) or "Cash
// Transaction", empty amounts become "0", Bal = PrevB + Credit - debit; the
// amounts are summed.
VoucherTotals completeLines(std::vector<VoucherLine> &lines);

struct VoucherSave
{
    int entry = 0; // the voucher's number once saved; 0 for a new voucher
    QDate date;
    ScratchOwner owner;
};

struct VoucherOutcome
{
    std::optional<core::Refusal> refusal; // nothing was written when set
    int entry = 0;                  // the voucher number saved under
    int lines = 0;
};

// Saves the owner's scratch lines as voucher `entry` in one transaction: a new
// voucher takes the next number inside the save; a voucher saved before has
// its ledger rows replaced. Every line with a customer is completed; a line
// with an amount and no customer, or a customer on two lines, is refused.
// Each line's balance follows the customer's ledger as it stands without
// this voucher. Database errors pass to the caller with nothing written.
VoucherOutcome saveVoucher(core::db::Connection &cnn, const VoucherSave &save);

} // namespace leasing
