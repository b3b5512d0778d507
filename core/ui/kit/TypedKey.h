#pragma once

// A number box the user may type a record's number into (a customer's code, a
// product code, a user number). The number typed is looked up once when the
// box is left (Tab, a click elsewhere, Enter moving on): it counts as new when
// no record held it then, and a save under it is refused should another copy
// of the program have stored a record under it meanwhile (core::KeySeen,
// kit::renumberIfTaken); a number a stored record held then is that record's,
// and a save changes it. A save or a store under the number that comes before
// the box is left looks it up first (settle()).
//
//   m_typed = new kit::TypedKey(Text1, m_seen, [](const QString &text) { return codeOf(text); },
//                               [](const QVariant &code) { return recordExists(cnn, code.toInt()); });
//   ...
//   m_typed->settle(); // in Save, before m_seen.newWhenSeen(code)
//
// Numbers the window puts in the box itself (proposed, looked up, picked from
// a list) are the window's own KeySeen calls; only typing is looked up here.

#include "core/Records.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QLineEdit;

namespace core::ui::kit {

class TypedKey : public QObject
{
    Q_OBJECT
public:
    // The number `box` names (nothing for a text that names no record).
    using KeyOf = std::function<std::optional<QVariant>(const QString &text)>;
    // Whether a record holds `key` now; database errors pass on.
    using Stored = std::function<bool(const QVariant &key)>;

    // Watches `box` (its child from now on) for `seen`, which must outlive it.
    TypedKey(QLineEdit *box, core::KeySeen &seen, KeyOf keyOf, Stored stored);

    // A number typed and not yet looked up is looked up now. Database errors
    // pass to the caller, the number still waiting.
    void settle();

private:
    void left();

    QLineEdit *m_box;
    core::KeySeen &m_seen;
    KeyOf m_keyOf;
    Stored m_stored;
    bool m_pending = false; // typed since it was last looked up
};

} // namespace core::ui::kit
