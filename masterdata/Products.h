#pragma once

// The product catalogue: one row per vehicle model, kept by the product code
// (PID) the user types, listed by its display serial (SNO). The product window
// (masterdata/ui/frmStockCard) gathers its boxes into a ProductEntry.
//
// A product is saved only under a code of digits alone; a lookup and a delete
// take the whole number the code box begins with ("12abc" names product 12).

#include "core/db/Connection.h"
#include "core/Records.h"
#include "core/Refusal.h"

#include <QString>

#include <optional>

namespace masterdata {

// A product as the window gathers it from its boxes.
struct ProductEntry
{
    int code = 0;
    QString name;
    int company = 0; // Company.CMPID
    QString cc;
    QString color;
    QString remarks;
};

// The product code a box holds: its trimmed text when that is a whole number
// of digits within 32 bits, else nullopt.
std::optional<int> productCodeOf(const QString &text);

// The product a lookup or a delete names: the whole number the text begins
// with, 0 when it begins with none; nullopt beyond 32 bits.
std::optional<int> productNamedBy(const QString &text);

// The serial a new product gets: the highest SNO plus one, 1 for none.
int nextProductSerial(core::db::Connection &cnn);

// A code no product has, for a new product whose code another copy of the
// program took meanwhile: above every product code and every code a purchase
// line, a dealer-invoice line, a general sale or a lease still holds.
int nextFreeProductCode(core::db::Connection &cnn);

// A stored product as the window shows it; the company box reads the
// company's code, four blanks and its name ("12    Harlo").
struct FoundProduct
{
    int serial = 0;
    ProductEntry entry;
    QString companyText;
};
std::optional<FoundProduct> findProduct(core::db::Connection &cnn, int code);

// Inserts a new code with the next serial, or overwrites the product that has
// the code (serial and code stay); name and remarks trimmed. `newWhenSeen`
// (the window looked the code up and found no product: core::KeySeen): a
// product holding the code now was added by another copy of the program
// meanwhile and is kept, nothing written (AddedMeanwhile).
core::SaveOutcome saveProduct(core::db::Connection &cnn, const ProductEntry &entry, bool newWhenSeen = false);

// Why the product cannot be deleted: it does not exist, or a purchase line, a
// dealer-invoice line or a lease names it (in that order). nullopt when it may go.
std::optional<core::Refusal> productDeleteRefusal(core::db::Connection &cnn, int code);
// Deletes the product; false when no row had the code.
bool deleteProduct(core::db::Connection &cnn, int code);

// Every product with its company, in serial order: the window's list and report.
QString productListSql();
// Columns of the list grid, after the row number the grid puts first.
enum ProductListColumn : int {
    ProductListRowNo,
    ProductListSno,
    ProductListCode,
    ProductListName,
    ProductListCompanyCode,
    ProductListCompany,
    ProductListCC,
    ProductListColor,
    ProductListRemarks
};

} // namespace masterdata
