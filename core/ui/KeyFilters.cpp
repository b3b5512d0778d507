#include "core/ui/KeyFilters.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace core {

int NumKey(int keyAscii)
{
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8 || keyAscii == 13)
        return keyAscii;
    return 0;
}

int DecKey(int keyAscii)
{
    if (keyAscii == '.')
        return keyAscii;
    return NumKey(keyAscii);
}

QString NoSqlChars(int keyAscii)
{
    switch (keyAscii) {
    case '\'':
    case '*':
    case '/':
    case ';':
    case '[':
    case ']':
        return QStringLiteral("0");
    default:
        return QString::number(keyAscii);
    }
}

int keyAsciiOf(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    // Keys that move or edit rather than type, although some carry a text
    // ("\t", "\x7f"): they keep their usual meaning in every box.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return 0;
    default:
        break;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return 0;
    return text.at(0).unicode();
}

QWidget *workingWindowOf(QWidget *field)
{
    QWidget *widget = field;
    while (widget && !widget->isWindow() && !qobject_cast<QMdiSubWindow *>(widget->parentWidget()))
        widget = widget->parentWidget();
    return widget;
}

bool isReadOnlyBox(const QWidget *widget)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return spin->isReadOnly();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(widget))
        return text->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(widget))
        return text->isReadOnly();
    return false;
}

bool takesTab(const QWidget *widget)
{
    return widget->isEnabled() && widget->isVisible() && !widget->focusProxy()
           && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !isReadOnlyBox(widget);
}

QWidget *nextField(QWidget *from, bool forward)
{
    if (!from)
        return nullptr;
    // The focus chain runs through every window of the frame; the walk keeps
    // to the fields of `from`'s own window and wraps round inside it.
    QWidget *window = workingWindowOf(from);
    QWidget *next = forward ? from->nextInFocusChain() : from->previousInFocusChain();
    while (next && next != from) {
        // The parts of `from` itself (an editable list's text) are no next field.
        if (takesTab(next) && window->isAncestorOf(next) && !from->isAncestorOf(next))
            return next;
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    }
    return nullptr;
}

void focusNext(QWidget *from)
{
    // A tab strip is no field: Enter goes on to the page's first box.
    QWidget *next = nextField(from, true);
    while (next && next != from && qobject_cast<QTabBar *>(next))
        next = nextField(next, true);
    if (next)
        next->setFocus(Qt::TabFocusReason);
}

namespace {

// Selects the whole text of `edit` once the mouse press that gave it the
// focus has placed the cursor.
void selectAfterThePress(QLineEdit *edit)
{
    QTimer::singleShot(0, edit, [edit] {
        if (edit->hasFocus())
            edit->selectAll();
    });
}

class SelectOnClick : public QObject
{
public:
    explicit SelectOnClick(QLineEdit *box) : QObject(box), m_box(box) { box->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && event->type() == QEvent::FocusIn
            && static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason && !m_box->isReadOnly())
            selectAfterThePress(m_box);
        return false;
    }

private:
    QLineEdit *m_box;
};

// Selects a lone 0 before a digit typed goes in, so that the digit replaces it.
class ZeroGivesWay : public QObject
{
public:
    explicit ZeroGivesWay(QLineEdit *box) : QObject(box), m_box(box) { box->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress || m_box->isReadOnly())
            return false;
        const int code = keyAsciiOf(static_cast<QKeyEvent *>(event));
        if (code >= '0' && code <= '9' && m_box->text() == QStringLiteral("0"))
            m_box->selectAll(); // typed over, the box still counts the digit as typing
        return false;
    }

private:
    QLineEdit *m_box;
};

class FieldBehaviour : public QObject
{
public:
    FieldBehaviour(QWidget *field, const FieldOptions &options)
        : QObject(field)
        , m_field(field)
        , m_options(options)
    {
        field->installEventFilter(this);
        // The window's own fallback for Enter leaves this box alone.
        field->setProperty(kEnterHandled, true);
        if (auto *edit = qobject_cast<QLineEdit *>(field);
            edit && (options.filter == KeyFilter::Numbers || options.filter == KeyFilter::Decimals)) {
            selectOnClick(edit);
            zeroGivesWay(edit);
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            const int code = keyAsciiOf(key);
            if (code == 0)
                return false; // not a typed character: navigation keys pass
            int result = code;
            switch (m_options.filter) {
            case KeyFilter::Numbers:
                result = NumKey(code);
                break;
            case KeyFilter::Decimals:
                result = DecKey(code);
                break;
            case KeyFilter::NoSqlChars:
                result = NoSqlChars(code).toInt();
                break;
            case KeyFilter::ChoiceOnly:
                result = code == 13 || code == '\t' ? code : 0;
                break;
            case KeyFilter::None:
                break;
            }
            if (result == 0)
                return true; // swallowed
            if (result == 13) {
                if (m_options.onEnter) {
                    m_options.onEnter();
                    return true;
                }
                if (m_options.enterMovesFocus) {
                    focusNext(m_field);
                    return true;
                }
            }
            return false;
        }
        if (event->type() == QEvent::FocusIn && m_options.selectAllOnFocus) {
            if (auto *edit = qobject_cast<QLineEdit *>(m_field)) {
                // After the mouse press that gave the focus has placed the cursor.
                selectAfterThePress(edit);
                edit->selectAll();
            } else if (auto *combo = qobject_cast<QComboBox *>(m_field); combo && combo->lineEdit()) {
                combo->lineEdit()->selectAll();
            } else if (auto *text = qobject_cast<QPlainTextEdit *>(m_field)) {
                QTimer::singleShot(0, text, [text] {
                    if (text->hasFocus())
                        text->selectAll();
                });
                text->selectAll();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_field;
    FieldOptions m_options;
};

} // namespace

const char *const kEnterHandled = "enterHandled";

void attachField(QWidget *field, const FieldOptions &options)
{
    new FieldBehaviour(field, options);
}

void selectOnClick(QLineEdit *box)
{
    const char *const attached = "selectsOnClick";
    if (box->property(attached).toBool())
        return;
    box->setProperty(attached, true);
    new SelectOnClick(box);
}

void zeroGivesWay(QLineEdit *box)
{
    const char *const attached = "zeroGivesWay";
    if (box->property(attached).toBool())
        return;
    box->setProperty(attached, true);
    new ZeroGivesWay(box);
}

} // namespace core
