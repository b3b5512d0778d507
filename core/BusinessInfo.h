#pragma once

// The business's particulars, kept as numbered rows of table Info (nbr, the
// label Vallu, the value Valu): 1 business name, 2 and 3 the address lines,
// 4 contact number (rows 1 to 4 head the printed reports), 5 owner's name,
// 10 the note. A value never saved reads as empty text.

#include "core/Refusal.h"
#include "core/db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace core::info {

// The label the seed writes into Vallu for row `nbr` (1 to 10).
QString seedLabel(int nbr);

// Adds the rows missing among 1 to 10, each with its number and label and no
// value; rows present are never changed, duplicated or renumbered. Returns the
// numbers added. One transaction, begun only when a row is missing: with all
// ten present it only reads.
QList<int> seedBusinessInfo(db::Connection &cnn);

struct BusinessInfo
{
    QString owner;    // row 5
    QString business; // row 1
    QString address1; // row 2
    QString address2; // row 3
    QString contact;  // row 4
    QString note;     // row 10
};

// The values as the window shows them; the note reads "0" when row 10 is missing.
BusinessInfo loadBusinessInfo(db::Connection &cnn);

// Rows 1 to 4 for the report header, empty text where no value was saved.
QStringList reportHeaderLines(db::Connection &cnn);

// Why a save is refused: the first empty required field ("owner", "business",
// "address1", in that order), with the message and title to show.
std::optional<Refusal> checkBusinessInfo(const BusinessInfo &info);

// Stores the values (an empty second address line as one blank, an empty
// contact as "000"; everything else as typed) and the note into rows 10 and
// 20, empty text into rows 23 and 25, in one transaction. Rows 20, 23 and 25
// change only where they exist. Returns the values as stored.
BusinessInfo saveBusinessInfo(db::Connection &cnn, const BusinessInfo &info);

} // namespace core::info
