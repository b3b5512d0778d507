#include "core/ui/kit/Typing.h"

#include "core/ui/KeyFilters.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/KeyTable.h"
#include "core/ui/kit/TextBoxes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>

namespace core::ui::kit {

namespace {

const char *const kNotTyping = "notTyping";

QList<QLineEdit *> lineBoxesOf(QWidget *part)
{
    QList<QLineEdit *> boxes = textBoxes(part);
    if (auto *box = qobject_cast<QLineEdit *>(part))
        boxes << box;
    return boxes;
}

// The multi-line boxes of `part` with their documents.
QList<QTextDocument *> documentsOf(QWidget *part)
{
    QList<QTextDocument *> documents;
    QList<QWidget *> boxes = part->findChildren<QWidget *>();
    boxes << part;
    for (QWidget *box : boxes) {
        if (box->property(kNotTyping).toBool())
            continue;
        if (auto *plain = qobject_cast<QPlainTextEdit *>(box); plain && !plain->isReadOnly())
            documents << plain->document();
        else if (auto *rich = qobject_cast<QTextEdit *>(box); rich && !rich->isReadOnly())
            documents << rich->document();
    }
    return documents;
}

// `except` is a box whose text is not counted (the number a lookup box loads).
bool partHoldsTyping(QWidget *part, const QWidget *except = nullptr)
{
    // clear() leaves a box's modified flag set, with nothing in it to lose.
    for (const QLineEdit *box : lineBoxesOf(part)) {
        if (box != except && !box->isReadOnly() && box->isModified() && !box->text().isEmpty()
            && !box->property(kNotTyping).toBool())
            return true;
    }
    for (const QTextDocument *document : documentsOf(part)) {
        if (document->isModified() && !document->isEmpty())
            return true;
    }
    return false;
}

bool holdsTypingExcept(const QList<QWidget *> &parts, const QWidget *except)
{
    for (QWidget *part : parts) {
        if (part && partHoldsTyping(part, except))
            return true;
    }
    return false;
}

QList<QWidget *> aliveParts(const QList<QPointer<QWidget>> &parts, QWidget *control)
{
    QList<QWidget *> alive;
    for (const QPointer<QWidget> &part : parts) {
        if (part)
            alive << part;
    }
    if (parts.isEmpty())
        alive << workingWindowOf(control);
    return alive;
}

bool askToDropTyping(QWidget *control)
{
    return MsgBox(clearTypingQuestion(), vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Not Saved"), control)
           == vbYes;
}

bool isEnterKey(const QKeyEvent *key)
{
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
}

bool isPressKey(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier
        && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space);
}

// What both guards share: the parts whose typing a key would throw away, and
// the work held elsewhere; owned by the control it watches.
class TypingGuard : public QObject
{
protected:
    TypingGuard(QWidget *control, const QList<QWidget *> &parts, std::function<bool()> moreWork)
        : QObject(control)
        , m_control(control)
        , m_moreWork(std::move(moreWork))
    {
        for (QWidget *part : parts)
            m_parts << part;
        control->installEventFilter(this);
    }

    // Whether the parts hold typing (`except` aside) or there is more work.
    bool holdsWork(const QWidget *except = nullptr) const
    {
        return holdsTypingExcept(aliveParts(m_parts, m_control), except) || (m_moreWork && m_moreWork());
    }

    QWidget *m_control;

private:
    QList<QPointer<QWidget>> m_parts;
    std::function<bool()> m_moreWork;
};

// Asks before a press of the button, by a key or a click, throws typing away.
class ClearingGuard : public TypingGuard
{
public:
    ClearingGuard(QAbstractButton *button, Clearing clearing)
        : TypingGuard(button, clearing.parts, std::move(clearing.moreWork))
        , m_asksItself(std::move(clearing.asksItself))
        , m_acts(std::move(clearing.acts))
    {
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            return clickReleased(static_cast<QMouseEvent *>(event));
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isPressKey(key) || !m_control->isEnabled())
            return false;
        // The press is the guard's own from here: Space's release has nothing to finish.
        if (event->type() == QEvent::KeyRelease || key->isAutoRepeat())
            return true;
        if (!keepsTyping())
            button()->click();
        return true;
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(m_control); }

    // Whether the user, asked, keeps the typing: nothing is asked while the
    // action asks its own question or would clear nothing.
    bool keepsTyping() const
    {
        if ((m_asksItself && m_asksItself()) || (m_acts && !m_acts()))
            return false;
        return holdsWork() && !askToDropTyping(m_control);
    }

    // The release of a click is where the button clicks: the question comes
    // before it. Kept, the button is let up without clicking; else it is
    // held down again (the box took the focus from it) and clicks.
    bool clickReleased(const QMouseEvent *release)
    {
        const QPointer<QAbstractButton> b = button();
        if (release->button() != Qt::LeftButton || !b->isEnabled() || !b->isDown()
            || !b->rect().contains(release->position().toPoint()))
            return false;
        const bool kept = keepsTyping();
        if (b)
            b->setDown(!kept);
        return false;
    }

    std::function<bool()> m_asksItself;
    std::function<bool()> m_acts;
};

// Asks before a key or the mouse makes a list or a box load another record
// over typing.
class LoadingGuard : public TypingGuard
{
public:
    LoadingGuard(QWidget *control, Loading loading)
        : TypingGuard(control, loading.parts, std::move(loading.moreWork))
        , m_keys(std::move(loading.keys))
        , m_everyKey(loading.everyKey)
        , m_acts(std::move(loading.acts))
    {
        // A choice picked with the mouse from the drop-down list.
        if (auto *choices = qobject_cast<QComboBox *>(control)) {
            m_choices = choices;
            m_dropDown = choices->view();
            m_dropDown->installEventFilter(this);
            m_dropDown->viewport()->installEventFilter(this);
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_dropDown && watched == m_dropDown->viewport()) {
            if (event->type() != QEvent::MouseButtonRelease)
                return false;
            const auto *release = static_cast<QMouseEvent *>(event);
            return release->button() == Qt::LeftButton
                && choiceKept(m_dropDown->indexAt(release->position().toPoint()));
        }
        if (m_dropDown && watched == m_dropDown)
            return event->type() == QEvent::KeyPress && dropDownKeyKept(static_cast<QKeyEvent *>(event));
        if (m_stepping)
            return false; // a step asked for in the drop-down list, taken here
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // The number the program last put in a lookup box (its modified flag
        // goes with setText), before the user types another over it.
        auto *box = qobject_cast<QLineEdit *>(m_control);
        if (box && !box->isModified())
            m_shown = box->text();
        if (!loads(key) || !m_control->isEnabled())
            return false;
        // An empty list has nothing to load.
        if (auto *list = qobject_cast<QAbstractItemView *>(m_control);
            list && (!list->model() || list->model()->rowCount() == 0))
            return false;
        if ((m_acts && !m_acts()) || !holdsWork(m_control) || askToDropTyping(m_control))
            return false;
        // Kept, the typing stays with the number it was typed under: the
        // number typed to be loaded is not left in the box, where a Save
        // would write the typing over that other record.
        if (box && box->text() != m_shown) {
            box->setText(m_shown);
            box->selectAll();
        }
        return true;
    }

private:
    // A release over another choice of the open drop-down list, or Enter on
    // it, picks it: asked first, with the list closed. Yes picks it as the
    // release or the key would have; No leaves the choice shown.
    bool choiceKept(const QModelIndex &index)
    {
        if (!index.isValid() || index.row() == m_choices->currentIndex() || !(index.flags() & Qt::ItemIsEnabled)
            || (m_acts && !m_acts()) || !holdsWork())
            return false;
        const QPointer<QComboBox> choices = m_choices;
        const int row = index.row();
        choices->hidePopup();
        if (askToDropTyping(choices) && choices) {
            choices->setCurrentIndex(row);
            Q_EMIT choices->activated(row);
            Q_EMIT choices->textActivated(choices->itemText(row));
        }
        return true;
    }

    // Enter on the choice highlighted in the open drop-down list picks it; a
    // step there (the arrows, Page Up/Down, Home and End) shows the choice
    // stepped to at once, as in the closed list: asked with the list
    // closed, Yes takes the step there.
    bool dropDownKeyKept(const QKeyEvent *key)
    {
        if (isEnterKey(key))
            return choiceKept(m_dropDown->currentIndex());
        if (!loads(key) || (m_acts && !m_acts()) || !holdsWork())
            return false;
        const QPointer<QComboBox> choices = m_choices;
        choices->hidePopup();
        if (askToDropTyping(choices) && choices) {
            QKeyEvent step(QEvent::KeyPress, key->key(), key->modifiers());
            m_stepping = true;
            QCoreApplication::sendEvent(choices, &step);
            m_stepping = false;
        }
        return true;
    }

    bool loads(const QKeyEvent *key) const
    {
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (m_everyKey) {
            switch (key->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Shift:
            case Qt::Key_Control:
            case Qt::Key_Alt:
            case Qt::Key_Meta:
                return false;
            default:
                return modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier;
            }
        }
        if (modifiers != Qt::NoModifier)
            return false;
        // A choice list loads on the keys that step its choice; Enter moves on.
        if (qobject_cast<QComboBox *>(m_control)) {
            static const QList<int> stepping = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                                Qt::Key_Home, Qt::Key_End};
            return stepping.contains(key->key());
        }
        return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || m_keys.contains(key->key());
    }

    QList<int> m_keys;
    bool m_everyKey;
    std::function<bool()> m_acts;
    QComboBox *m_choices = nullptr;           // a choice list, whose drop-down list is watched too
    QPointer<QAbstractItemView> m_dropDown; // where its choices are clicked or entered
    bool m_stepping = false;                // a step asked for in the drop-down list goes to the list
    QString m_shown; // a lookup box's text as the program last set it
};

} // namespace

QString clearTypingQuestion()
{
    return QStringLiteral("What you typed is not saved. Clear it?");
}

bool holdsTyping(const QList<QWidget *> &parts)
{
    return holdsTypingExcept(parts, nullptr);
}

void notTyping(QWidget *box)
{
    box->setProperty(kNotTyping, true);
}

void typingSaved(QWidget *part)
{
    for (QLineEdit *box : lineBoxesOf(part))
        box->setModified(false);
    for (QTextDocument *document : documentsOf(part))
        document->setModified(false);
}

void guardClearing(QAbstractButton *button, Clearing clearing)
{
    new ClearingGuard(button, std::move(clearing));
}

void guardLoading(QWidget *window, const std::vector<Loading> &table)
{
    for (const Loading &row : table) {
        QWidget *control = controlOf(window, row.control);
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            new ClearingGuard(button, {.parts = row.parts, .moreWork = row.moreWork, .acts = row.acts});
        else
            new LoadingGuard(control, row);
    }
}

} // namespace core::ui::kit
