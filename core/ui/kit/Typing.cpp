#include "core/ui/kit/Typing.h"

#include "core/ui/KeyFilters.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/TextBoxes.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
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

bool partHoldsTyping(QWidget *part)
{
    // clear() leaves a box's modified flag set, with nothing in it to lose.
    for (const QLineEdit *box : lineBoxesOf(part)) {
        if (!box->isReadOnly() && box->isModified() && !box->text().isEmpty() && !box->property(kNotTyping).toBool())
            return true;
    }
    for (const QTextDocument *document : documentsOf(part)) {
        if (document->isModified() && !document->isEmpty())
            return true;
    }
    return false;
}

bool isPressKey(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier
        && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space);
}

// Asks before a keyboard press of the button throws typing away; owned by the button.
class ClearingGuard : public QObject
{
public:
    ClearingGuard(QAbstractButton *button, Clearing clearing)
        : QObject(button)
        , m_button(button)
        , m_moreWork(std::move(clearing.moreWork))
        , m_asksItself(std::move(clearing.asksItself))
    {
        for (QWidget *part : clearing.parts)
            m_parts << part;
        button->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isPressKey(key) || !m_button->isEnabled())
            return false;
        // The press is the guard's own from here: Space's release has nothing to finish.
        if (event->type() == QEvent::KeyRelease || key->isAutoRepeat())
            return true;
        if (!(m_asksItself && m_asksItself()) && (holdsTyping(parts()) || (m_moreWork && m_moreWork()))
            && MsgBox(clearTypingQuestion(), vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Not Saved"),
                      m_button)
                != vbYes)
            return true;
        m_button->click();
        return true;
    }

private:
    QList<QWidget *> parts() const
    {
        QList<QWidget *> alive;
        for (const QPointer<QWidget> &part : m_parts) {
            if (part)
                alive << part;
        }
        if (m_parts.isEmpty())
            alive << workingWindowOf(m_button);
        return alive;
    }

    QAbstractButton *m_button;
    QList<QPointer<QWidget>> m_parts;
    std::function<bool()> m_moreWork;
    std::function<bool()> m_asksItself;
};

} // namespace

QString clearTypingQuestion()
{
    return QStringLiteral("What you typed is not saved. Clear it?");
}

bool holdsTyping(const QList<QWidget *> &parts)
{
    for (QWidget *part : parts) {
        if (part && partHoldsTyping(part))
            return true;
    }
    return false;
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

} // namespace core::ui::kit
