#pragma once

// Stored dealer invoices: numbering, stepping, loading, and the dealer and
// stock unit lookups of the invoice window. Nothing here writes, except the
// dealer lookup's recalculation of the balance it shows.

#include "core/db/Connection.h"
#include "sales/InvoiceModel.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace sales {

// ---- Invoice numbers

// The number a new invoice is proposed: above every number that an invoice
// header, an invoice line or a dealer ledger row holds.
int proposedInvoiceNumber(core::db::Connection &cnn);
// True when a header, a line or a ledger row already holds `invno` (a number
// below 1 is never free).
bool invoiceNumberUsed(core::db::Connection &cnn, int invno);
bool invoiceExists(core::db::Connection &cnn, int invno);
// Up and Down in the invoice number box: one number up (while below the
// highest stored) or down (while above the lowest), and the invoice found
// there. Nothing when that number has no invoice; at either end the end
// invoice itself.
std::optional<int> stepInvoice(core::db::Connection &cnn, int from, bool up);

// ---- Loading

struct StoredInvoice
{
    int invno = 0;
    int did = 0;
    QString dealerName;
    QDate date;
    double received = 0;      // debit of the invoice's ledger row
    double balanceBefore = 0; // the dealer's stored balance without this invoice's own ledger row
    std::vector<InvoiceLine> lines; // in S.No order; CC and colour from the product
};

// The invoice with its lines; a dealer, product or company row that is
// missing leaves its values empty. Nothing when the invoice has no header.
std::optional<StoredInvoice> loadInvoice(core::db::Connection &cnn, int invno);

// What invoice `invno`'s own ledger rows add to dealer `did`'s balance.
double invoiceLedgerMovement(core::db::Connection &cnn, int invno, int did);

// ---- Dealers

// Dealers whose name begins with `typed` (taken literally) or whose code is
// its number, in the order stored. The query gives the columns of
// DealerSearchColumn.
enum DealerSearchColumn : int { DealerDid, DealerName, DealerAddress, DealerBalance, DealerContact };
QString dealerSearchSql();
core::db::Params dealerSearchParams(const QString &typed);

struct DealerRow
{
    int did = 0;
    QString name;
};
std::vector<DealerRow> findDealers(core::db::Connection &cnn, const QString &typed);
// The dealer's name as stored; nothing when no dealer has the code.
std::optional<QString> dealerName(core::db::Connection &cnn, int did);
// The balance an invoice of dealer `did` starts from: the dealer's ledger
// recalculated, less what invoice `invno` itself (0 for a new one) contributes.
double dealerBalanceBefore(core::db::Connection &cnn, int did, int invno);

// ---- Stock units

// The unit list of the line entry: units in stock whose product code is the
// typed number or whose product name holds the typed text (taken literally),
// with the columns of UnitSearchColumn.
enum UnitSearchColumn : int {
    UnitPdid,
    UnitPName,
    UnitCc,
    UnitColor,
    UnitCompanyId,
    UnitCompany,
    UnitRemarks,
    UnitModel,
    UnitChassis,
    UnitEngine,
    UnitGdid,
    UnitGodown
};
QString unitSearchSql();
core::db::Params unitSearchParams(const QString &typed);
// The same list narrowed to product code `typed` and a chassis number holding `chassis`.
QString unitChassisSql();
core::db::Params unitChassisParams(const QString &typed, const QString &chassis);

struct UnitRow
{
    int pdid = 0;
    int pid = 0;
    QString pname, cc, color, company;
    int gdid = 0;
    QString gdname, model, chassis, engine;
    double cost = 0; // purchase cost, 0 when empty
    double sale = 0; // proposed sale price, 0 when empty
};

// Unit `pdid` with its product, company and godown, in stock or not; nothing
// when no purchase row has that number.
std::optional<UnitRow> findUnit(core::db::Connection &cnn, int pdid);

enum class UnitState { Available, Unknown, OutOfStock };
// Whether unit `pdid` can go on invoice `invno`: Unknown without a purchase
// row, OutOfStock when a dealer invoice other than `invno`, a general sale or
// a lease already holds it (0 for `invno`: any dealer invoice counts).
// A table that cannot be read raises db::DbError.
UnitState unitState(core::db::Connection &cnn, int pdid, int invno);

} // namespace sales
