#include "core/ui/kit/Typing.h"

#include "core/ui/KeyFilters.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/KeyTable.h"
#include "core/ui/kit/TextBoxes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QWheelEvent>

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
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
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
        return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || m_keys.contains(key->key());
    }

    QList<int> m_keys;
    bool m_everyKey;
    std::function<bool()> m_acts;
    QString m_shown; // a lookup box's text as the program last set it
};

// How a closed choice list steps its choice.
enum class Step { None, Up, Down, First, Last };

// The step a key takes in a closed choice list, as the list takes it: the
// arrows (but Ctrl+arrow, and Alt+Down, which opens the list), Page Up and
// Page Down, Home and End, whatever Shift says.
Step stepOfKey(const QComboBox *choices, const QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    switch (key->key()) {
    case Qt::Key_Up:
        return modifiers & Qt::ControlModifier ? Step::None : Step::Up;
    case Qt::Key_PageUp:
        return Step::Up;
    case Qt::Key_Down:
        return modifiers & (Qt::ControlModifier | Qt::AltModifier) ? Step::None : Step::Down;
    case Qt::Key_PageDown:
        return Step::Down;
    case Qt::Key_Home:
        return choices->isEditable() ? Step::None : Step::First;
    case Qt::Key_End:
        return choices->isEditable() ? Step::None : Step::Last;
    default:
        return Step::None;
    }
}

// The step a wheel step takes in a closed choice list: one choice up or down.
Step stepOfWheel(const QComboBox *choices, const QWheelEvent *wheel)
{
    if (choices->view()->isVisible()
        || !choices->style()->styleHint(QStyle::SH_ComboBox_AllowWheelScrolling, nullptr, choices))
        return Step::None;
    const int delta = wheel->angleDelta().y();
    return delta > 0 ? Step::Up : delta < 0 ? Step::Down : Step::None;
}

// The choice a step shows: the next enabled choice up or down, the first or
// the last one; -1 when the step leaves the choice shown as it is.
int choiceAfter(const QComboBox *choices, Step step)
{
    const int count = choices->count();
    const auto enabled = [choices](int row) {
        return (choices->model()->index(row, choices->modelColumn(), choices->rootModelIndex()).flags()
                & Qt::ItemIsEnabled)
            != 0;
    };
    int row = choices->currentIndex();
    switch (step) {
    case Step::None:
        return -1;
    case Step::First:
        row = -1;
        [[fallthrough]];
    case Step::Down:
        do
            ++row;
        while (row < count && !enabled(row));
        break;
    case Step::Last:
        row = count;
        [[fallthrough]];
    case Step::Up:
        do
            --row;
        while (row >= 0 && !enabled(row));
        break;
    }
    return row >= 0 && row < count && row != choices->currentIndex() ? row : -1;
}

// Asks before a choice list shows another record over typing, whichever way
// its choice changes: a pick from its open list (a click, Enter), a step of
// its keys, a wheel step. A pick of the choice already shown closes the list
// and does nothing else; the arrows in the open list only move its
// highlight, which changes nothing. After No the list keeps its choice and
// the focus, and its next step asks again.
class ChoiceGuard : public TypingGuard
{
public:
    ChoiceGuard(QComboBox *choices, const Loading &loading)
        : TypingGuard(choices, loading.parts, loading.moreWork)
        , m_choices(choices)
        , m_list(choices->view())
        , m_acts(loading.acts)
    {
        m_list->installEventFilter(this);
        m_list->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_choices)
            return closedListEvent(event);
        if (!m_list)
            return false;
        if (watched == m_list)
            return openListEvent(event);
        if (watched == m_list->viewport())
            return openListMouse(event);
        return false;
    }

private:
    bool closedListEvent(QEvent *event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The press that opens the list: its release, over the list, is
            // left to the list, which keeps itself open on it.
            if (!m_list->isVisible()) {
                m_opened.start();
                m_openedAt = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
                m_movedAway = false;
            }
            return false;
        case QEvent::KeyPress:
            return changeKept(choiceAfter(m_choices, stepOfKey(m_choices, static_cast<QKeyEvent *>(event))));
        case QEvent::Wheel:
            if (changeKept(choiceAfter(m_choices, stepOfWheel(m_choices, static_cast<QWheelEvent *>(event))))) {
                event->accept(); // the step stays here, kept
                return true;
            }
            return false;
        default:
            return false;
        }
    }

    // Enter on the highlighted choice picks it (the list takes Enter before
    // it comes as a key press).
    bool openListEvent(QEvent *event)
    {
        if (event->type() == QEvent::Show) {
            m_pressedInList = false;
            return false;
        }
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        if (!isEnterKey(static_cast<QKeyEvent *>(event)) || !m_list->isVisible())
            return false;
        return pickKept(m_list->currentIndex());
    }

    // A button let go over the open list picks the choice under it (else the
    // highlighted one), but for the release of the click that opened it.
    bool openListMouse(QEvent *event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_pressedInList = true;
            return false;
        case QEvent::MouseMove:
            if ((static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_openedAt).manhattanLength() > 9)
                m_movedAway = true;
            return false;
        case QEvent::MouseButtonRelease: {
            if (!m_list->isVisible() || releasesTheOpeningClick())
                return false;
            const QModelIndex under = m_list->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            return pickKept(under.isValid() ? under : m_list->currentIndex());
        }
        default:
            return false;
        }
    }

    bool releasesTheOpeningClick() const
    {
        return !m_pressedInList && !m_movedAway && m_opened.isValid()
            && m_opened.elapsed() < QApplication::doubleClickInterval();
    }

    // Whether the choice `row` would be shown over typing now.
    bool dropsTyping(int row) const
    {
        return row >= 0 && m_choices->isEnabled() && !(m_acts && !m_acts()) && holdsWork();
    }

    // A step to the choice `row` (-1: none), asked about over typing; true
    // when the user keeps the typing and the step is not taken.
    bool changeKept(int row)
    {
        return dropsTyping(row) && !askToDropTyping(m_choices);
    }

    // A pick from the open list: the choice shown closes the list and does
    // nothing; another one over typing is asked about with the list closed,
    // and Yes picks it as the list would have. True when the guard took the
    // pick.
    bool pickKept(const QModelIndex &index)
    {
        if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled))
            return false;
        const QPointer<QComboBox> choices = m_choices;
        const int row = index.row();
        if (row == choices->currentIndex()) {
            choices->hidePopup();
            return true;
        }
        if (!dropsTyping(row))
            return false;
        choices->hidePopup();
        if (askToDropTyping(choices) && choices) {
            choices->setCurrentIndex(row);
            Q_EMIT choices->activated(row);
            Q_EMIT choices->textActivated(choices->itemText(row));
        }
        return true;
    }

    QComboBox *m_choices;
    QPointer<QAbstractItemView> m_list; // the open list of choices
    std::function<bool()> m_acts;
    QElapsedTimer m_opened;      // since the press that opened the list
    QPoint m_openedAt;           // where that press was, on the screen
    bool m_movedAway = false;    // the pointer went from there since
    bool m_pressedInList = false; // a button was pressed in the open list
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
        else if (auto *choices = qobject_cast<QComboBox *>(control))
            new ChoiceGuard(choices, row);
        else
            new LoadingGuard(control, row);
    }
}

} // namespace core::ui::kit
