#include "core/ui/kit/TypedKey.h"

#include <QLineEdit>

namespace core::ui::kit {

TypedKey::TypedKey(QLineEdit *box, core::KeySeen &seen, KeyOf keyOf, Stored stored)
    : QObject(box)
    , m_box(box)
    , m_seen(seen)
    , m_keyOf(std::move(keyOf))
    , m_stored(std::move(stored))
{
    connect(box, &QLineEdit::textEdited, this, [this] { m_pending = true; });
    connect(box, &QLineEdit::editingFinished, this, &TypedKey::left);
}

void TypedKey::settle()
{
    if (!m_pending)
        return;
    const std::optional<QVariant> key = m_keyOf(m_box->text());
    if (key)
        m_seen.typed(*key, m_stored(*key));
    else
        m_seen.forget();
    m_pending = false;
}

void TypedKey::left()
{
    // The box is left, not saved: a lookup that fails (another copy holding
    // the file) waits for the save, which reports it.
    try {
        settle();
    } catch (const std::exception &) {
    }
}

} // namespace core::ui::kit
