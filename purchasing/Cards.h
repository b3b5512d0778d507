#pragma once

// Stored purchase cards: numbering, stepping, loading, and the supplier and
// product lookups of the line entry. Nothing here writes, except the supplier
// lookup's recalculation of the balance it shows.

#include "core/db/Connection.h"
#include "purchasing/CardModel.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace purchasing {

// ---- Card numbers

// The number a new card is proposed: above every number that a card header,
// a unit or a card's ledger row holds (headers alone may have been cleared).
int proposedCardNumber(core::db::Connection &cnn);
// True when a header, a unit or a ledger row already holds `crd` (a number
// below 1 is never free).
bool cardNumberUsed(core::db::Connection &cnn, int crd);
// Highest and lowest number among the card headers; 0 without cards.
int highestCardNumber(core::db::Connection &cnn);
int lowestCardNumber(core::db::Connection &cnn);
bool cardExists(core::db::Connection &cnn, int crd);
// Up and Down in a card number box: one number up (while below the highest)
// or down (while above the lowest), and the card found there. Nothing when
// that number has no card; at either end the end card itself.
std::optional<int> stepCard(core::db::Connection &cnn, int from, bool up);

// ---- Loading

struct StoredCard
{
    int crd = 0;
    int sid = 0;
    QString supplierName;
    QDate date;
    double paid = 0;            // Credit of the card's ledger row
    double supplierBalance = 0; // the supplier's balance as stored, this card included
    double balanceBefore = 0;   // the same without this card's own ledger row
    std::vector<CardLine> lines; // in S.No order; the quantity cell holds the stored Qty
};

// The card with its units (one line per unit, whether still in stock or not;
// empty values read as empty text). Nothing when the card has no header.
std::optional<StoredCard> loadCard(core::db::Connection &cnn, int crd);

// What card `crd`'s own ledger rows add to supplier `sid`'s balance (0 for a
// card number below 1, whose rows are manual entries).
double cardLedgerMovement(core::db::Connection &cnn, int crd, int sid);

// ---- Suppliers

struct SupplierRow
{
    int sid = 0;
    QString name;
    QString address;
    double balance = 0;
};

// Suppliers whose name begins with `typed` (taken literally) or whose code is
// its number; every supplier for an empty text. In the order stored. The
// query gives the columns of SupplierSearchColumn.
enum SupplierSearchColumn : int { SupplierSid, SupplierName, SupplierAddress, SupplierBalance };
QString supplierSearchSql();
core::db::Params supplierSearchParams(const QString &typed);
std::vector<SupplierRow> findSuppliers(core::db::Connection &cnn, const QString &typed);
// The supplier's name as stored; empty when there is no such supplier.
std::optional<QString> supplierName(core::db::Connection &cnn, int sid);
// The balance a card of supplier `sid` starts from: the supplier's ledger
// recalculated, less what card `crd` itself (0 for a new card) contributes.
double supplierBalanceBefore(core::db::Connection &cnn, int sid, int crd);

// ---- Products

struct ProductRow
{
    int pid = 0;
    QString name;
    QString cc;
    QString color;
};

// The product with code `pid` (the first stored row of the code).
std::optional<ProductRow> findProduct(core::db::Connection &cnn, int pid);

// The product search list of the line entry: products whose code is the typed
// number or whose name contains the typed text (taken literally), with the
// columns of ProductSearchColumn.
enum ProductSearchColumn : int {
    ProductPid,
    ProductName,
    ProductCc,
    ProductColor,
    ProductCompanyId,
    ProductCompany,
    ProductRemarks
};
QString productSearchSql();
core::db::Params productSearchParams(const QString &typed);

// Cost and sale price proposed for a new unit of `pid`: those of the
// product's most recent unit; 0 and 0 for a product never bought.
struct ProposedPrices
{
    double cost = 0;
    double sale = 0;
};
ProposedPrices proposedPrices(core::db::Connection &cnn, int pid);

// ---- Godowns

// The godown list of the line entry (code, name).
QString godownListSql();

} // namespace purchasing
