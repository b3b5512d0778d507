#pragma once

// Customers (table Customer, code CID) and guarantors (table Guarantor, code
// GID): lookup by code, save by code, the guarded delete, the search list and
// the printed list. The two kinds differ only in what personTable() says and
// in the columns only one of them has (a customer's type, active flag and
// balance; a guarantor's occupation).

#include "core/DataAccess.h"
#include "core/Records.h"
#include "core/db/Connection.h"
#include "masterdata/Photos.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace masterdata {

enum class PersonKind { Customer, Guarantor };

struct Person
{
    int code = 0;
    QString name;
    QString fatherName;
    QString gender;
    QString age;
    QString address;
    QString cnic;
    QString contact;
    double monthlyIncome = 0;
    // Customers only.
    QString type;
    bool active = true;
    double balance = 0; // read, never written by a save
    // Guarantors only.
    QString occupation;
    // A photograph saved with the person, replacing the one stored under the
    // code (the window's photograph of a new person whose first number another
    // copy took); empty: the stored photograph is left as it is.
    QByteArray photo;
};

// The field the search box looks in.
enum class SearchField { Name = 0, Address = 1, Contact = 2 };

// What differs between the kinds, as data.
struct PersonTable
{
    PersonKind kind;
    QString noun; // "Customer" in the messages
    QString table;
    QString codeColumn;
    PhotoOwner photoOwner;
    // The search list: its columns and their widths in twips.
    QString listColumns;
    std::vector<int> listWidths;
    // The printed list.
    QString reportLayout;
    QString reportColumns;
    // Consulted in order; the first holding a row naming the person refuses the delete.
    std::vector<core::ReferenceGuard> deleteGuards;
    QString deleteQuestion;
    // Every column elsewhere that holds the kind's codes.
    std::vector<core::CodeUse> codeUses;
};
const PersonTable &personTable(PersonKind kind);

// The code a code box names: digits only (blanks around them allowed), at
// most 2147483647. Nothing for an empty box or any other text, so a pasted
// "1 or 1=1" names no one.
std::optional<int> codeFromText(const QString &text);

// The code a new person is proposed: above the highest code and above every
// code that leases, ledgers or photographs still hold.
int nextPersonCode(core::db::Connection &cnn, PersonKind kind);

// The person stored under `code`, or nothing for a free code. Errors pass to
// the caller (db::DbError), as for every function below.
std::optional<Person> findPerson(core::db::Connection &cnn, PersonKind kind, int code);

// Saves `person` under person.code: the row of that code is changed in place
// (a customer's code and balance stay), a free code inserts a row (a
// customer's with balance 0). Name, father's name, address and NIC are stored
// trimmed; the contact and the occupation as typed. One transaction; a save
// that writes no row throws db::DbError. Returns Updated or Inserted.
// `newWhenSeen` (the window proposed the code, or looked it up and found no
// one: core::KeySeen): a row holding the code now was added by another copy
// of the program meanwhile and is kept, nothing written (AddedMeanwhile).
// person.photo, when given, is stored in the same transaction.
core::SaveOutcome savePerson(core::db::Connection &cnn, PersonKind kind, const Person &person,
                             bool newWhenSeen = false);

// Browse..: stores `file` as the photograph of `code` at once, saved person or
// not (storePhoto), and returns Updated. `newWhenSeen` (the window shows a new
// person under the code): a person another copy of the program stored under
// it meanwhile keeps its photograph, nothing written (AddedMeanwhile). One
// transaction; an empty file is no photograph (std::invalid_argument).
core::SaveOutcome savePersonPhoto(core::db::Connection &cnn, PersonKind kind, int code, const QByteArray &file,
                                  bool newWhenSeen);

// What Browse.. tells the clerk when another copy took `taken` first: the new
// person was renumbered to `code` and its photograph stored under it, the
// rest of what was typed waiting for Save.
QString photoStoredUnderNewCode(const QString &noun, int taken, int code);

// The first guard of personTable(kind).deleteGuards that holds a row naming
// `code`, or nothing when the person may be deleted.
std::optional<core::ReferenceGuard> attachedRecord(core::db::Connection &cnn, PersonKind kind, int code);

// Deletes the person of `code` after checking the guards again, in one
// transaction. False, deleting nothing, when a guard holds a row.
bool deletePerson(core::db::Connection &cnn, PersonKind kind, int code);

// A statement with its bound values.
struct BoundQuery
{
    QString sql;
    core::db::Params params;
};

// The search list: the people whose `field` holds `text` (a bound LIKE that
// takes %, _ and quotes literally; every person when the text is blank),
// ordered by name or by code, with the columns' widths in twips.
BoundQuery personListQuery(PersonKind kind, SearchField field, const QString &text, bool orderByName);
// The code is the first column of every person list.
constexpr int PersonListCodeColumn = 0;

// The printed list: every person, ordered by name or by code.
QString personReportQuery(PersonKind kind, bool orderByName);
// The unique order of its rows: the code, or the name and the code.
QStringList personReportKey(PersonKind kind, bool orderByName);

} // namespace masterdata
