#pragma once

// Saving a dealer invoice: its header, its lines, the stock recount of its
// units, its row in the dealer's ledger and the dealer balances.
//
// Every check runs before anything is written; the writes are one
// transaction. A unit can stand on one invoice line only, and only while it
// is in stock (a unit already on this stored invoice counts as in stock for
// it). A new invoice takes a number no header, line or ledger row holds; a
// stored invoice keeps its own number.

#include "core/Refusal.h"
#include "core/db/Connection.h"
#include "sales/InvoiceModel.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

namespace sales {

struct InvoiceToSave
{
    int invno = 0;
    bool stored = false; // loaded or saved before: the invoice keeps its number
    QString dealerCode;  // the code box as it stands; its number names the dealer
    QDate date;
    QTime time;
    double received = 0;
    std::vector<InvoiceLine> lines;
    std::vector<int> removedUnits; // units taken off the invoice since it was shown
};

// Why unit `unitText` cannot stand on line `line` (1-based; 0 for a line not
// yet in `lines`) of invoice `storedInvno` (0 for a new invoice): no such
// unit, out of stock, or already on another line; the refusal names the
// field lines. Reads only.
std::optional<core::Refusal> unitRefusal(core::db::Connection &cnn, const QString &unitText,
                                         const std::vector<InvoiceLine> &lines, int line, int storedInvno);

// The first reason `invoice` cannot be saved, in this order: no lines, no
// dealer code, no such dealer, a number below 1 or a new invoice under a
// number already used, then the lines in grid order. The refusal names the
// field at fault: dealerCode, invno, received, or lines (with the line when
// one line is at fault). Reads only.
std::optional<core::Refusal> checkInvoice(core::db::Connection &cnn, const InvoiceToSave &invoice);

struct SavedInvoice
{
    std::optional<core::Refusal> refusal;  // set when nothing was written
    double total = 0;                      // the invoice total posted
    double dealerBalance = 0;              // the dealer's balance after the save, whole
    bool saved() const { return !refusal; }
};

// Checks, then writes everything in one transaction: the lines of the number
// replaced by the invoice's lines (S.No 1, 2, ... in order, PID from the
// unit's purchase row), the header inserted or updated, the stock of every
// unit on the invoice and of every removed unit recounted, the invoice's
// ledger row written anew at the end of its dealer's ledger (the exact
// total, the amount received, the rest as Credit), and the balances of the
// invoice's previous and present dealer recalculated. A database error rolls
// everything back and passes on as db::DbError.
SavedInvoice saveInvoice(core::db::Connection &cnn, const InvoiceToSave &invoice);

} // namespace sales
