#pragma once

// The four small masters the rest of the system looks up: maker companies,
// suppliers, sub-dealers and godowns. Each is kept by its code; the masters
// window (masterdata/ui/frmAdd) gathers its boxes into a MasterEntry and runs
// the save and delete flows below for the master of its current tab.
//
// Save flow: replaceQuestion() (the lookup comes before the checks, so an
// existing code raises the question even while the other boxes are empty),
// then checkMaster(), withBlankDefaults() (the defaults the boxes show) and
// saveMaster().
// Delete flow: deleteRefusal() (a code no record holds, then the reference
// guards in their order), deleteQuestion(), deleteMaster().

#include "core/db/Connection.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace masterdata {

enum class Master { Company, Supplier, Dealer, Godown };

// The texts of one master's boxes: the code box, then the other boxes in the
// order of MasterFields.
struct MasterEntry
{
    QString code;
    QStringList fields;
};

// Indexes into MasterEntry::fields.
namespace MasterFields {
enum Company { CompanyName, ShortName, CompanyAddress, CompanyContact };
enum Party { PartyName, PartyAddress, PartyContact }; // supplier and dealer
enum Godown { GodownName, Place, GodownRemarks };
} // namespace MasterFields

int fieldCount(Master master);

// The code a code box stands for: the number its text begins with as a whole
// number (0012 is 12, an empty box or letters 0); nullopt beyond 32 bits.
std::optional<int> codeOf(const QString &text);

struct Question
{
    QString text;
    QString title;
};

// A refused save or delete: the message, its title, and the box that takes
// the focus (CodeBox or an index into MasterEntry::fields).
struct Refusal
{
    static constexpr int CodeBox = -1;
    int field = CodeBox;
    QString message;
    QString title;
};

// The replace question when exactly one record holds the code of the code
// box `code`, e.g. "Company exists with the name ACME MOTORS Main Road. Do you
// want to replace?"; a Null column adds nothing. nullopt when the code is
// free (or held twice in older data), so the save inserts.
std::optional<Question> replaceQuestion(core::db::Connection &cnn, Master master, const QString &code);

// True when exactly one record holds the code of the code box `code`.
bool isStored(core::db::Connection &cnn, Master master, const QString &code);

// The code a new record is proposed: the highest code plus one, 1 for none.
int nextCode(core::db::Connection &cnn, Master master);

// The first failing check of the entry, in the master's order (code, name,
// then address or place).
std::optional<Refusal> checkMaster(Master master, const MasterEntry &entry);

// The entry with the blank defaults written in (company address " " and
// contact "00", supplier contact " ", dealer contact "000", godown remarks
// "...."), as the boxes show it after a save.
MasterEntry withBlankDefaults(Master master, MasterEntry entry);

enum class SaveOutcome { Inserted, Updated };

// Writes a checked entry (blank defaults applied): an update when `exists`,
// else an insert. An update that finds the record gone inserts it instead, so
// the outcome always says what was written. A code held by another record
// (the key is unique) fails with the engine's message.
SaveOutcome saveMaster(core::db::Connection &cnn, Master master, const MasterEntry &entry, bool exists);

// "Record Added" / "New Record", "Record updated " / "Update Record".
Question savedMessage(SaveOutcome outcome);

// Why the code of the code box `code` cannot be deleted: no record holds it,
// or a row refers to it (the master's guards in their order). nullopt when it
// may go.
std::optional<Refusal> deleteRefusal(core::db::Connection &cnn, Master master, const QString &code);
// "Company with the given code does not exist." / "Delete".
Question missingMessage(Master master);
Question deleteQuestion(Master master, int code);
// Deletes the record; false when no row held the code.
bool deleteMaster(core::db::Connection &cnn, Master master, int code);
// "Record Deleted" / "Delete".
Question deletedMessage();

// The list of a master for its grid: every row when `search` is empty, else
// companies whose name begins with it and the others whose name contains it
// (taken literally: % _ and quotes find themselves). `bySerial` orders by
// code (the dealer list always is).
struct Query
{
    QString sql;
    core::db::Params params;
};
Query listQuery(Master master, const QString &search, bool bySerial);

// The list report of a master: its layout and every row in the chosen order.
struct PrintList
{
    QString layout;
    QString sql;
};
PrintList printList(Master master, bool bySerial);

} // namespace masterdata
