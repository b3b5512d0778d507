/*
 * Attaches a window's key table: each row's box is found by object name, its filter, select-all
 * and Enter handling go into FieldOptions for attachField, and any extra keys get a KeyMoves event
 * filter parented to the box. That filter takes a matching key press before the box does, then
 * either runs the row's step or moves the focus. Every control name, Enter targets and move
 * targets included, is resolved while the table is attached, so a wrong name throws
 * std::invalid_argument then and not when a key is pressed.
 */
#include "core/ui/kit/KeyTable.h"

#include "core/ui/kit/ListItems.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <stdexcept>

namespace core::ui::kit {

namespace {

struct BoundMove
{
    int key;
    Qt::KeyboardModifiers modifiers;
    // A QPointer turns null if the target is destroyed after attaching, so a late key press finds
    // no target instead of a dangling one.
    QPointer<QWidget> target;
    std::function<void()> run;
};

// The KeyDown moves of one box; owned by the box.
class KeyMoves : public QObject
{
public:
    // Parented to the box, the filter is deleted with it; installed on the box, it sees the box's
    // key presses before the box's own handling.
    KeyMoves(QWidget *box, std::vector<BoundMove> moves) : QObject(box), m_moves(std::move(moves))
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is dropped so keypad arrows match the same moves as the main arrows;
        // every other modifier must match exactly, so Ctrl+Down never matches a plain Down move.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        for (const BoundMove &move : m_moves) {
            if (move.key != key->key() || move.modifiers != modifiers)
                continue;
            // A step wins over a focus target; a move whose target is disabled, hidden or gone
            // still consumes the key.
            if (move.run)
                move.run();
            else if (move.target && move.target->isEnabled() && move.target->isVisible())
                move.target->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    }

private:
    std::vector<BoundMove> m_moves;
};

} // namespace

QWidget *controlOf(QWidget *window, const QString &name)
{
    // The window itself matches when its own name is asked for; otherwise findChild searches all
    // its descendants.
    QWidget *control = window->objectName() == name ? window : window->findChild<QWidget *>(name);
    if (!control)
        throw std::invalid_argument(
            QStringLiteral("%1 has no control named \"%2\"").arg(window->objectName(), name).toStdString());
    return control;
}

void attachKeys(QWidget *window, const std::vector<KeyRow> &table)
{
    for (const KeyRow &row : table) {
        QWidget *box = controlOf(window, row.control);
        // ownEnter switches off enterMovesFocus, so Enter keeps its meaning in the box.
        FieldOptions options{.filter = row.filter, .selectAllOnFocus = row.selectAll, .enterMovesFocus = !row.ownEnter};
        // onEnter is used even when enterTo is also given; with ownEnter set, enterTo is ignored,
        // and with neither, options.onEnter stays empty.
        if (row.onEnter) {
            options.onEnter = row.onEnter;
        } else if (!row.enterTo.isEmpty() && !row.ownEnter) {
            // Resolved now so that a wrong Enter target throws while attaching; the lambda holds
            // it as a QPointer so a destroyed target is skipped.
            QPointer<QWidget> target = controlOf(window, row.enterTo);
            options.onEnter = [target] {
                if (target && target->isEnabled() && target->isVisible())
                    target->setFocus(Qt::TabFocusReason);
            };
        }
        if (!row.keys.empty()) {
            std::vector<BoundMove> moves;
            for (const KeyMove &move : row.keys)
                moves.push_back({move.key, move.modifiers,
                                 move.focusTo.isEmpty() ? nullptr : controlOf(window, move.focusTo), move.run});
            new KeyMoves(box, std::move(moves));
        }
        if (auto *list = qobject_cast<QComboBox *>(box); list && row.filter == KeyFilter::ChoiceOnly)
            keepCurrentItemWithText(list);
        attachField(box, options);
    }
}

} // namespace core::ui::kit
