#pragma once

// Manual entries of the dealer and supplier ledgers. Each save is one
// transaction: the entry, a supplier entry's bank row, and the recalculation
// of the party (and of the banks) are stored together or not at all.

#include "core/Refusal.h"
#include "core/db/Connection.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace accounts {

inline constexpr auto kCashPayment = "Cash Payment";
inline constexpr auto kBankOnline = "Bank online";


// A manual dealer entry: Credit puts an amount on the dealer's account,
// received (debit) takes it off.
struct DealerEntry
{
    int entryNo = 0;
    int did = 0;
    QString details;
    double credit = 0;
    double received = 0;
    double netBalance = 0; // provisional Balance until the walk rewrites it
    // The window proposed the entry number for a new entry (core::KeySeen).
    bool newWhenSeen = false;
};

// A manual supplier entry: received (debit) raises what is owed to the
// supplier, paid (Credit) lowers it. A "Bank online" entry posts a bank row of
// bank `bid`; a "Cash Payment" entry has none and stores no bank.
struct SupplierEntry
{
    int entryNo = 0;
    int sid = 0;
    QString detail;
    double received = 0;
    double paid = 0;
    double netBalance = 0;
    bool bankOnline = false;
    int bid = 0;
    bool newWhenSeen = false; // as DealerEntry::newWhenSeen
};

struct SupplierSaved
{
    std::optional<core::Refusal> refusal;
    int bankSerial = 0; // the entry's bank row serial; 0 for "Cash Payment"
};

// The entry text when the box is left empty.
QString entryDetails(const QString &typed);

// The first refusal the save would give, without writing: the window checks
// before it asks whether to save. In order: entry number 0 (a card or invoice
// posting), no such party ("did", "sid"), both amounts 0 (the first amount),
// an amount beyond core::kLargestAmount ("credit" and "received" of a dealer,
// "received" and "paid" of a supplier), "Bank online" without an existing
// bank ("bid"), an entry number proposed new that another copy of the
// program has used meanwhile (core::addedMeanwhile, "entryNo"), a stored entry
// of another party.
std::optional<core::Refusal> checkDealerEntry(core::db::Connection &cnn, const DealerEntry &entry);
std::optional<core::Refusal> checkSupplierEntry(core::db::Connection &cnn, const SupplierEntry &entry);

// Adds the entry when its number is new, else changes the stored one (its
// party, serial, date and posting number stay); then the dealer's walk.
std::optional<core::Refusal> saveDealerEntry(core::db::Connection &cnn, const DealerEntry &entry, const QDate &today);

// As saveDealerEntry, with the entry's own bank row: removed or rewritten
// under its serial when the entry had one, a fresh serial for an entry that
// goes online; then the supplier's walk and the all-banks pass.
SupplierSaved saveSupplierEntry(core::db::Connection &cnn, const SupplierEntry &entry, const QDate &today);

// The stored bank serial and bank of a supplier entry (0 when none).
struct StoredBankLink
{
    int bankSerial = 0;
    int bid = 0;
};
StoredBankLink supplierEntryBankLink(core::db::Connection &cnn, int entryNo);

// Ledger grids and printouts; the party code is the one parameter.
QString dealerLedgerSql();
QString supplierLedgerSql();
// Columns of the ledger grids: the dealer's stop after the entry number, the
// supplier's go on with the cash mode and the bank. The bill column is InvNo
// for a dealer, CRD for a supplier; "Received" is the Debit column.
enum LedgerColumn : int {
    LedgerSno,
    LedgerDate,
    LedgerBillNo,
    LedgerDetails,
    LedgerBillTotal,
    LedgerCredit,
    LedgerReceived,
    LedgerBalance,
    LedgerEntryNo,
    LedgerCashMode,
    LedgerBankId
};
QString dealerLedgerReportSql();
QString supplierLedgerReportSql();

// The receipt of one manual dealer entry: parameters entry number and dealer.
// Entry 0 (an invoice posting) has no receipt.
QString dealerReceiptSql();
bool hasReceipt(int entryNo);

// A statement with the values for its "?" marks.
struct Statement
{
    QString sql;
    core::db::Params params;
};

// The parties whose code is `text` or whose name begins with it (taken
// literally), ordered by code; the code is the first column.
Statement partySearch(bool supplier, const QString &text);
constexpr int PartyCodeColumn = 0;
// One party: code, name, address and balance.
Statement partyDetails(bool supplier, int code);
enum PartyDetailColumn : int { PartyDetailCode, PartyDetailName, PartyDetailAddress, PartyDetailBalance };
// The party's name, address and balance as stored (each Null without the party),
// for the ledger printout's heading.
struct PartyHeading
{
    QVariant name, address, balance;
};
PartyHeading partyHeading(core::db::Connection &cnn, bool supplier, int code);
// The entry number a new manual entry of the party's ledger is given.
int nextLedgerEntryNo(core::db::Connection &cnn, bool supplier);

} // namespace accounts
