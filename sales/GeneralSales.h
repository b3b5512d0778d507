#pragma once

// General sale invoices: one stock unit sold for cash to a walk-in buyer,
// stored in one Invoice row. No ledger row is written.
//
// A new invoice takes its unit out of stock; the unit must have a purchase
// row and be in stock. A stored invoice keeps its unit: a re-save changes the
// buyer, date, amount and paper delivery only, and refuses a different unit.

#include "core/Refusal.h"
#include "core/db/Connection.h"
#include "purchasing/CardPrints.h"

#include <QDate>
#include <QString>

#include <optional>

namespace sales {

struct GeneralSale
{
    int invno = 0;
    QString buyerId; // the buyer number box as it stands
    QDate date;
    QString name, fname, cnic, contact, address;
    int pid = 0;
    int pdid = 0;
    QString pname, cc, company, model, chassis, engine, color;
    int gdid = 0;
    double amount = 0;
    bool paperDelivered = false;
    QString deliveredBy; // stored only while the papers are delivered
    QDate deliveryDate;
    // The window proposed the invoice number for a new invoice (core::KeySeen).
    bool newWhenSeen = false;
};

// A refusal names the field at fault: "invno", "buyerId", "pdid" or "amount".

// The numbers a fresh invoice is proposed.
int proposedGeneralSaleNumber(core::db::Connection &cnn);
int proposedBuyerNumber(core::db::Connection &cnn);
// The highest stored invoice number; 0 without invoices.
int highestGeneralSaleNumber(core::db::Connection &cnn);

// The first reason `sale` cannot be saved: a buyer number that is no whole
// number; an invoice number proposed new that another copy of the program
// has used meanwhile (core::addedMeanwhile, "invno"), whatever unit it sold,
// naming "pdid" and saying why in its stillRefused when the unit has also
// left stock (or its purchase record gone) since;
// for a new invoice a unit without purchase row or out of stock; for a
// stored one a unit other than its own. Reads only.
std::optional<core::Refusal> checkGeneralSale(core::db::Connection &cnn, const GeneralSale &sale);

// Why unit `pdid`, typed or picked into invoice `invno`, is not shown: it has
// left stock (sold on an invoice, a general sale other than `invno`, or a
// lease). Nothing for a unit in stock, for the unit invoice `invno` was saved
// with, and for a number with no purchase row (the lookup finds nothing).
std::optional<core::Refusal> unitLookupRefusal(core::db::Connection &cnn, int pdid, int invno);

// Checks, then in one transaction inserts a new invoice (Sale = Net = the
// amount, Qty 1, the cost of the unit's purchase row) and recounts its
// unit's stock, or updates a stored one (date, buyer, Net, paper delivery;
// who delivered and when only while delivered). Returns the refusal when
// nothing was written; a database error rolls back and passes on.
std::optional<core::Refusal> saveGeneralSale(core::db::Connection &cnn, const GeneralSale &sale);

// The stored invoice of that number; nothing when there is none.
std::optional<GeneralSale> loadGeneralSale(core::db::Connection &cnn, int invno);

// The unit list: units in stock whose number is the typed number or whose
// product name begins with the typed text (taken literally), with the columns
// PDID, PName, CC, MColor, CmpID, Company, Remarks, ModelNo, ChassisNo,
// EngineNo, GDID, GDName.
QString saleUnitSearchSql();
core::db::Params saleUnitSearchParams(const QString &typed);
// The unit number is the first column of the unit list.
constexpr int SaleUnitListPdidColumn = 0;

// The invoice search list: invoices whose buyer's name holds the typed text
// (taken literally), newest first.
QString buyerSearchSql();
core::db::Params buyerSearchParams(const QString &typed);
// Columns of the invoice list the window reads, after the row number the
// grid puts first.
enum BuyerListColumn : int { BuyerListRowNo, BuyerListInvNo };

// The print of stored invoice `invno` (rptInv1, without the business header):
// the selling business's particulars from its stored lines, with the
// captions, pictures, lines and frames, or (withLabels false) the values
// alone for stationery that already carries the form.
purchasing::PrintRequest generalSalePrint(core::db::Connection &cnn, int invno, bool withLabels);

} // namespace sales
