#pragma once

// The four small masters the rest of the system looks up: maker companies,
// suppliers, sub-dealers and godowns. Each is kept by its code (unique); the
// masters window (masterdata/ui/frmAdd) gathers its boxes into a MasterEntry
// and runs the save and delete flows below for the master of its tab.
//
// Save flow: replaceQuestion() (the lookup comes before the window's checks,
// so an existing code raises the question even while the other boxes are
// empty), the window's checks, withBlankDefaults() (the defaults the boxes
// then show) and saveMaster(); when saveMaster() finds a record another copy
// of the program added under the code since the lookup (AddedMeanwhile), the
// flow starts again from replaceQuestion(), which now names that record.
// Delete flow: deleteRefusal() (a code no record holds, then the references
// in their order), deleteQuestion(), deleteMaster().

#include "core/Records.h"
#include "core/Refusal.h"
#include "core/db/Connection.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace masterdata {

enum class Master { Company, Supplier, Dealer, Godown };

// The texts of one master's boxes: the code box, then the other boxes:
// company name, short name, address, contact; supplier and dealer name,
// address, contact; godown name, place, remarks.
struct MasterEntry
{
    QString code;
    QStringList fields;
};

// The code a code box stands for: the number its text begins with as a whole
// number (0012 is 12, an empty box or letters 0); nullopt beyond 32 bits.
std::optional<int> codeOf(const QString &text);

// A message or question with its title.
struct Message
{
    QString text;
    QString title;
};

// The replace question when exactly one record holds the code of the code
// box `code`, e.g. "Company exists with the name ACME MOTORS Main Road. Do you
// want to replace?"; a Null column adds nothing. nullopt when the code is free.
std::optional<Message> replaceQuestion(core::db::Connection &cnn, Master master, const QString &code);

// True when a record holds the code of the code box `code`.
bool isStored(core::db::Connection &cnn, Master master, const QString &code);

// The code a new record is proposed: above the highest code and above every
// code that ledgers, cards, invoices, products or units still hold.
int nextCode(core::db::Connection &cnn, Master master);

// The entry with the blank defaults written in (company address " " and
// contact "00", supplier contact " ", dealer contact "000", godown remarks
// "...."), as the boxes show it after a save.
MasterEntry withBlankDefaults(Master master, MasterEntry entry);

// Writes a checked entry (blank defaults applied). `replacing` (the user
// answered the replace question) writes the texts as an update trims them,
// else as an insert does; the outcome says whether a row was added or changed.
// Without `replacing` the window's lookup found no record: a record holding
// the code now was added by another copy of the program meanwhile and is kept,
// nothing written (AddedMeanwhile); the window asks the replace question of
// it. A code held by another record fails with the engine's message.
core::SaveOutcome saveMaster(core::db::Connection &cnn, Master master, const MasterEntry &entry, bool replacing);

// "Supplier 7 was added by another user while ..." (core::addedMeanwhile) for
// the code of the code box `code`, naming the field "code".
core::Refusal addedMeanwhile(Master master, const QString &code);

// `outcome` when a row was written; more than one row with `code` (older
// data, the codes are unique since) wrote nothing and throws db::DbError.
core::SaveOutcome requireWritten(core::SaveOutcome outcome, int code);

// "Record Added" / "New Record", "Record updated " / "Update Record".
Message savedMessage(core::SaveOutcome outcome);

// Why the code of the code box `code` cannot be deleted: no record holds it
// (missingMessage), or a row refers to it (the master's references in their
// order). nullopt when it may go.
std::optional<core::Refusal> deleteRefusal(core::db::Connection &cnn, Master master, const QString &code);
// "Company with the given code does not exist." / "Delete".
Message missingMessage(Master master);
Message deleteQuestion(Master master, int code);
// Deletes the record; false when no row held the code.
bool deleteMaster(core::db::Connection &cnn, Master master, int code);
// "Record Deleted" / "Delete".
Message deletedMessage();

// The list of a master for its grid: every row when `search` is empty, else
// companies whose name begins with it and the others whose name contains it
// (taken literally: % _ and quotes find themselves). `bySerial` orders by
// code (the dealer list always is), else by name.
struct Query
{
    QString sql;
    core::db::Params params;
};
Query listQuery(Master master, const QString &search, bool bySerial);
// Columns of the list: the code, then the entry fields in the order the
// master's entry boxes have.
enum MasterListColumn : int { MasterListCode, MasterListFirstField };
// Code and name of every company by code, for the choice lists.
QString companyChoicesSql();

// The list report of a master: its layout and every row in the chosen order.
struct PrintList
{
    QString layout;
    QString sql;
};
PrintList printList(Master master, bool bySerial);

} // namespace masterdata
