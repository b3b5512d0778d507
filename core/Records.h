#pragma once

// The widget-free halves of an entry window's Save and Delete: saving one row
// by its key, and the ordered reference guards that refuse a delete. Table and
// column names are the program's own text (checked to be plain names); every
// value is bound.
//
//   const SaveOutcome saved = saveByKey(cnn, {
//       .table = "Customer",
//       .key = {{"CID", code}},
//       .values = {{"Name", name}, {"Address", address}},
//       .insertOnly = {{"Balance", 0.0}},
//   });
//
//   if (const auto refused = firstReference(cnn, personTable(PersonKind::Customer).deleteGuards, code)) {
//       MsgBox(refused->message, vbCritical, refused->title);
//       return;
//   }

#include "core/Refusal.h"
#include "core/db/Connection.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace core {

struct Field
{
    QString column;
    QVariant value;
};

struct KeyedRow
{
    QString table;
    std::vector<Field> key;        // the columns that find the row, all must match
    std::vector<Field> values;     // written when the row is changed and when it is added
    std::vector<Field> insertOnly; // written only when the row is added (an opening balance)
    // The window proposed the key as new, or last looked it up and found no
    // row (KeySeen::newWhenSeen): a row holding it now was added by another
    // copy of the program meanwhile, and is left as it is (AddedMeanwhile).
    bool newWhenSeen = false;
};

enum class SaveOutcome {
    Inserted,  // no row had the key: one was added
    Updated,   // exactly one row had it: its `values` were changed, the rest kept
    Ambiguous, // more than one row had it: nothing was written
    AddedMeanwhile, // the key was new when the window saw it and a row holds it now: nothing was written
};

// What an entry window last knew of its record's number: proposed for a new
// record or looked up and not found (new), or loaded (stored). A save of the
// same number passes newWhenSeen() on, so that a record another copy of the
// program added under it meanwhile is never taken over. A number typed in the
// box counts once the box is left (kit::TypedKey): new when no record held it
// then, stored when one did (a save then changes that record).
class KeySeen
{
public:
    void proposed(const QVariant &key) { seen(key, false); }
    void seen(const QVariant &key, bool stored)
    {
        m_key = key;
        m_stored = stored;
    }
    // `key` was typed and the box left; `storedNow`: a record holds it now.
    // A number already seen new stays new, so a record another copy added
    // under it since is still never taken over.
    void typed(const QVariant &key, bool storedNow)
    {
        if (!newWhenSeen(key))
            seen(key, storedNow);
    }
    void forget() { m_key = QVariant(); }
    bool newWhenSeen(const QVariant &key) const { return m_key.isValid() && !m_stored && m_key == key; }

private:
    QVariant m_key;
    bool m_stored = false;
};

// The refusal of a save whose new number another copy of the program took
// meanwhile: "<what> <number> was added by another user ..." naming `field`.
Refusal addedMeanwhile(const QString &what, const QVariant &number, const QString &field);

// The same refusal once the window has put the next free number in its number
// box (KeySeen::proposed, kit::renumberIfTaken): the message says so, and asks
// for Save again, or gives the refusal's stillRefused instead.
Refusal renumbered(Refusal refusal, const QVariant &next);

// Saves `row` in one transaction (joining the caller's, if any). With
// `newWhenSeen`, a row already holding the key is left as it is
// (AddedMeanwhile). Database
// errors pass on with nothing written; so does an update or insert that
// writes no row (a trigger that skips it), as a db::DbError.
SaveOutcome saveByKey(db::Connection &cnn, const KeyedRow &row);

// A delete is refused while `table` has a row whose `column` holds the key.
struct ReferenceGuard
{
    QString table;
    QString column;
    QString message;
    QString title = QStringLiteral("Delete");
};

// The first guard, in the given order, that finds a row referring to `key`;
// none when nothing refers to it. Database errors pass on.
std::optional<ReferenceGuard> firstReference(db::Connection &cnn, const std::vector<ReferenceGuard> &guards,
                                             const QVariant &key);

} // namespace core
