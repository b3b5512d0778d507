#pragma once

// Saving a purchase card: its header, one stock unit per line, the card's
// row in its supplier's ledger and the supplier balances.
//
// Every check runs before anything is written; the writes are one
// transaction. Stored units are changed in place under their own unit number,
// so a unit that has been leased or sold keeps its number and its stock flag;
// a new line gets a unit number above every number ever handed out (a number
// freed by a removed unit is never given again). A stored unit that is no
// longer on the card is deleted only when nothing has sold or leased it.
// Manual ledger rows (card number 0) are never touched.

#include "core/Refusal.h"
#include "core/db/Connection.h"
#include "purchasing/CardModel.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

namespace purchasing {

struct CardToSave
{
    int crd = 0;         // the card number
    bool stored = false; // the card is in the database (loaded, or saved before): it keeps its number
    int sid = 0;         // the supplier confirmed by the last lookup or pick; 0 when none
    QString supplierCode; // the code box as it stands
    QDate date;
    QTime time;
    double paid = 0;
    std::vector<CardLine> lines;
};

// The first reason `card` cannot be saved, in this order: no supplier code,
// no such supplier, a card number below 1, a new card under a number already
// used, then the lines in grid order (product code, numbers, godown, unit
// number), then a stored unit left off the card that has been sold. The
// refusal names the field at fault: supplierCode, crd, paid, or lines (with
// the line when one line is at fault). Reads only.
std::optional<core::Refusal> checkCard(core::db::Connection &cnn, const CardToSave &card);

struct SavedCard
{
    std::optional<core::Refusal> refusal; // set when nothing was written
    double total = 0;                   // the card total posted
    double supplierBalance = 0;         // the supplier's balance after the save
    std::vector<int> unitNumbers;       // the unit number of each line, in line order
    bool saved() const { return !refusal; }
};

// Checks, then writes everything in one transaction: the header (inserted or
// updated by card number), stored units updated in place (their Qty kept),
// new units added with Qty 1, units left off the card deleted, the card's
// ledger row written anew at the end of its supplier's ledger, and the
// balances of the card's previous and present supplier recalculated. Lines
// are stored with S.No 1, 2, ... in their order. A database error rolls
// everything back and passes on as db::DbError.
SavedCard saveCard(core::db::Connection &cnn, const CardToSave &card);

} // namespace purchasing
