/*
 * A settings window with two parts. The upper boxes show numbers for a key pressed in them: the
 * window filters Text1 and Text3, writes keyCodeOf's number into Text2 and writes keyAsciiOf's
 * non-zero number into Text4. The lower console stays hidden until checkPassword accepts the typed
 * administrator password. It then runs the statement in Text5 against the session's connection, or
 * hands that statement to the grid window. Load clears every box and puts the focus on the
 * password box.
 */
#include "core/ui/frmSetting.h"

#include "core/Admin.h"
#include "core/Login.h"
#include "core/Session.h"
#include "core/ui/KeyFilters.h"
#include "core/ui/MessageService.h"
#include "core/ui/PasswordBox.h"
#include "core/ui/RunningStatement.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/frmGrid.h"
#include "core/ui/kit/Errors.h"
#include "core/ui/kit/TextBoxes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace core::ui {

// Maps a key press to a number from the key and the keypad flag, not from the text typed, so a and
// A give the same number; keys not covered give 0.
int keyCodeOf(const QKeyEvent *event)
{
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? 96 + (key - Qt::Key_0) : key;
    // Qt's letter keys carry the capital letters' character values, so A gives 65 with or without
    // Shift.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    // F1 gives 112 and each later function key one more: F5 gives 116 and F24 gives 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    // Checked before the table, which also lists Asterisk, Plus, Minus, Period and Slash with
    // other numbers: keypad plus gives 107, the plus typed with Shift+= gives 187.
    if (keypad) {
        switch (key) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period: return 110;
        case Qt::Key_Slash: return 111;
        default: break;
        }
    }
    // Keys that type nothing, and the punctuation keys of the common layout
    // under either of their two characters.
    static const QHash<int, int> codes = {
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9}, {Qt::Key_Backtab, 9}, {Qt::Key_Clear, 12},
        {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Shift, 16}, {Qt::Key_Control, 17},
        {Qt::Key_Alt, 18}, {Qt::Key_Pause, 19}, {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
        {Qt::Key_Home, 36}, {Qt::Key_Left, 37}, {Qt::Key_Up, 38}, {Qt::Key_Right, 39},
        {Qt::Key_Down, 40}, {Qt::Key_Print, 44}, {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
        {Qt::Key_Meta, 91}, {Qt::Key_Menu, 93}, {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
        {Qt::Key_Exclam, 49}, {Qt::Key_At, 50}, {Qt::Key_NumberSign, 51}, {Qt::Key_Dollar, 52},
        {Qt::Key_Percent, 53}, {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55}, {Qt::Key_Asterisk, 56},
        {Qt::Key_ParenLeft, 57}, {Qt::Key_ParenRight, 48},
        {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186}, {Qt::Key_Equal, 187}, {Qt::Key_Plus, 187},
        {Qt::Key_Comma, 188}, {Qt::Key_Less, 188}, {Qt::Key_Minus, 189}, {Qt::Key_Underscore, 189},
        {Qt::Key_Period, 190}, {Qt::Key_Greater, 190}, {Qt::Key_Slash, 191}, {Qt::Key_Question, 191},
        {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},
        {Qt::Key_BraceLeft, 219}, {Qt::Key_Backslash, 220}, {Qt::Key_Bar, 220},
        {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},
        {Qt::Key_QuoteDbl, 222},
    };
    // For example, Shift+1 reports Exclam and still gives 49, the same as 1.
    return codes.value(key, 0);
}

namespace {

QLineEdit *box(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

frmSetting::frmSetting(QWidget *parent)
    : WorkingWindow(QStringLiteral("frmSetting"), parent)
{
    setWindowTitle(QStringLiteral("Settings"));
    auto *layout = new QVBoxLayout(this);

    auto *keys = new QGridLayout;
    Text1 = box(QStringLiteral("Text1"), this);
    Text2 = box(QStringLiteral("Text2"), this);
    Text3 = box(QStringLiteral("Text3"), this);
    Text4 = box(QStringLiteral("Text4"), this);
    keys->addWidget(new QLabel(QStringLiteral("Letter"), this), 0, 0);
    keys->addWidget(Text1, 0, 1);
    keys->addWidget(new QLabel(QStringLiteral("Key Code"), this), 0, 2);
    keys->addWidget(Text2, 0, 3);
    keys->addWidget(new QLabel(QStringLiteral("Letter"), this), 1, 0);
    keys->addWidget(Text3, 1, 1);
    keys->addWidget(new QLabel(QStringLiteral("Key Ascii"), this), 1, 2);
    keys->addWidget(Text4, 1, 3);
    layout->addLayout(keys);

    // The administrator password opens the console.
    m_gate = new QGroupBox(QStringLiteral("Login"), this);
    m_gate->setObjectName(QStringLiteral("FrameLogin"));
    auto *gate = new QHBoxLayout(m_gate);
    gate->addWidget(new QLabel(QStringLiteral("Enter Admisitrator Password"), m_gate));
    m_password = box(QStringLiteral("TextPassword"), m_gate);
    maskPassword(m_password, u'=');
    gate->addWidget(m_password, 1);
    layout->addWidget(m_gate);

    m_console = new QGroupBox(this);
    m_console->setObjectName(QStringLiteral("FrameConsole"));
    auto *console = new QVBoxLayout(m_console);
    Text5 = box(QStringLiteral("Text5"), m_console);
    console->addWidget(Text5);
    auto *buttons = new QHBoxLayout;
    auto *Command2 = button(QStringLiteral("Command2"), QStringLiteral("Execute"), m_console);
    auto *Command5 = button(QStringLiteral("Command5"), QStringLiteral("Show in Grid"), m_console);
    // Shown, usable, and without work of their own.
    auto *Command3 = button(QStringLiteral("Command3"), QStringLiteral("Arrange Serial"), m_console);
    auto *Command4 = button(QStringLiteral("Command4"), QStringLiteral("Arrange Code"), m_console);
    auto *Command6 = button(QStringLiteral("Command6"), QStringLiteral("Delete Blank Inv"), m_console);
    for (QPushButton *b : {Command2, Command5, Command3, Command4, Command6})
        buttons->addWidget(b);
    console->addLayout(buttons);
    // Hidden until checkPassword accepts the password; lockGate hides it again.
    m_console->setVisible(false);
    layout->addWidget(m_console);

    auto *Command1 = button(QStringLiteral("Command1"), QStringLiteral("Close"), this);
    layout->addWidget(Command1, 0, Qt::AlignLeft);
    layout->addStretch();

    // Only Text1 and Text3 are filtered; Text2 and Text4 just receive the numbers.
    Text1->installEventFilter(this);
    Text3->installEventFilter(this);
    // Enter and the paused check both lead to checkPassword, which cancels any check still
    // pending.
    attachField(m_password, {.onEnter = [this] { checkPassword(); }});
    m_pause = new PausedCheck(m_password, [this] { checkPassword(); });

    connect(Command2, &QPushButton::clicked, this, &frmSetting::execute);
    connect(Command5, &QPushButton::clicked, this, &frmSetting::showInGrid);
    connect(Command1, &QPushButton::clicked, this, &frmSetting::unload);
}

void frmSetting::Load()
{
    ClearAll();
    // The window opens for the password: typed at once, it goes into the
    // masked box, never in clear into the key boxes above it.
    m_password->setFocus();
}

void frmSetting::ClearAll()
{
    // The password and the console statement are cleared too, so earlier text does not remain when
    // Load runs again.
    for (QLineEdit *edit : kit::textBoxes(this))
        edit->clear();
}

bool frmSetting::eventFilter(QObject *watched, QEvent *event)
{
    // Both boxes still take the key.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (watched == Text1) {
            // Every press rewrites Text2, even with 0 for a key keyCodeOf does not cover.
            Text2->setText(QString::number(keyCodeOf(key)));
        } else if (watched == Text3) {
            const int ascii = keyAsciiOf(key);
            // A zero result leaves Text4 showing the previous number.
            if (ascii != 0)
                Text4->setText(QString::number(ascii));
        }
    }
    return WorkingWindow::eventFilter(watched, event);
}

void frmSetting::lockGate()
{
    m_console->setVisible(false);
    // The pending check is cancelled before the box is emptied for the next attempt.
    m_pause->cancel();
    m_password->clear();
}

void frmSetting::checkPassword()
{
    // Exact: case and blanks count. No message either way.
    m_pause->cancel();
    // Visibility follows each check, so a wrong password hides a console that was already open.
    m_console->setVisible(isAdminPassword(m_password->text()));
}

void frmSetting::execute()
{
    // A blank or all-space statement does nothing; the text that runs is the untrimmed one.
    if (Text5->text().trimmed().isEmpty())
        return;
    db::Connection &cnn = session().Cnn;
    // When kit::attempt returns false, the Completed message is not shown.
    if (!kit::attempt([&] { runCancellable(cnn, this, [&] { admin::executeStatement(cnn, Text5->text()); }); }, this))
        return;
    MsgBox(QStringLiteral("Completed"), vbInformation, QStringLiteral("Executed"), this);
}

void frmSetting::showInGrid()
{
    const QString sql = Text5->text().trimmed();
    if (sql.isEmpty())
        return;
    // The trimmed statement is stored before the grid window is opened, so a blank one never
    // reaches it.
    GridSQL() = sql;
    WindowRegistry::instance().open(QStringLiteral("frmGrid"), {.toFront = true});
}

} // namespace core::ui
