#include "core/ui/frmLogin.h"

#include "core/BusinessInfo.h"
#include "core/Conventions.h"
#include "core/Login.h"
#include "core/Rights.h"
#include "core/SettingsFiles.h"
#include "core/Startup.h"
#include "core/ui/DatabaseWait.h"
#include "core/ui/EndProgram.h"
#include "core/ui/KeyFilters.h"
#include "core/ui/MessageService.h"
#include "core/ui/PasswordBox.h"
#include "core/ui/Pictures.h"
#include "core/ui/UpgradeWindow.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/frmMD.h"
#include "core/ui/kit/Errors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace core::ui {

namespace {

// A label that does something when clicked.
class ClickLabel : public QLabel
{
public:
    ClickLabel(const QString &name, std::function<void()> onClick, QWidget *parent)
        : QLabel(parent), m_onClick(std::move(onClick))
    {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

// The banner across the top of the window.
class Banner : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintBanner(painter, rect());
    }
};

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// A label's colour and font size, set directly: a style sheet would put the
// whole window under the style-sheet style, which costs the start noticeably.
// Lettering in the program's font at a given size (0: its own). Every other
// size or weight costs the start a font of its own (a font configuration
// match, a face, its glyphs drawn anew), so the window keeps to the program's
// font and one large bold one.
void lettering(QLabel *l, const QColor &colour, int pixels, bool bold = false)
{
    if (pixels > 0 || bold) {
        QFont font = l->font();
        if (pixels > 0)
            font.setPixelSize(pixels);
        font.setBold(bold);
        l->setFont(font);
    }
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
}

// The white panel with a rounded border behind the login fields.
class Panel : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(0x9f, 0xb3, 0xc8));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

QString clockText()
{
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QStringLiteral(" t")).remove(QLatin1Char('t'));
    return QLocale::system().toString(QTime::currentTime(), format.trimmed());
}

settings::SettingsFolder settingsFolder()
{
    const Session &s = session();
    return settings::SettingsFolder(s.SysPath.isEmpty() ? s.paths.sysPath() : s.SysPath);
}

} // namespace

frmLogin::frmLogin(QWidget *parent) : WorkingWindow(QStringLiteral("frmLogin"), parent)
{
    setWindowTitle(QStringLiteral("Login "));
    setMinimumSize(640, 480);
    // Behind the dashboard once a user has logged in: no key brings it forward.
    setProperty("keptBehind", true);

    // Banner: the program's name, the date and clock, and the close mark.
    auto *Image1 = new Banner(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedHeight(84);
    auto *banner = new QHBoxLayout(Image1);
    banner->setContentsMargins(24, 8, 12, 8);
    auto *Label8 = label(QStringLiteral("Label8"), QStringLiteral("Lease"), Image1);
    auto *Label9 = label(QStringLiteral("Label9"), QStringLiteral("Management"), Image1);
    lettering(Label8, QColor(0xff, 0xd5, 0x4f), 30, true);
    lettering(Label9, Qt::white, 30, true);
    banner->addWidget(Label8);
    banner->addWidget(Label9);
    banner->addStretch();
    auto *clock = new QVBoxLayout;
    LbDate = label(QStringLiteral("LbDate"), QString(), Image1);
    LbTime = label(QStringLiteral("LbTime"), QString(), Image1);
    for (QLabel *l : {LbDate, LbTime}) {
        l->setAlignment(Qt::AlignRight);
        lettering(l, Qt::white, 0);
    }
    clock->addWidget(LbDate);
    clock->addWidget(LbTime);
    banner->addLayout(clock);
    banner->addSpacing(16);
    auto *Label7 = new ClickLabel(QStringLiteral("Label7"), [] { endProgram(); }, Image1);
    Label7->setText(QStringLiteral("X"));
    Label7->setToolTip(QStringLiteral("Close"));
    lettering(Label7, Qt::white, 30, true);
    Label7->setContentsMargins(6, 0, 6, 0);
    banner->addWidget(Label7, 0, Qt::AlignTop);

    auto *Label5 = label(QStringLiteral("Label5"), QStringLiteral("Lease Management System"), this);
    Label5->setAlignment(Qt::AlignCenter);
    lettering(Label5, QColor(0x14, 0x3d, 0x66), 30, true);

    // The login fields, centred a little above the middle.
    auto *Frame1 = new Panel(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFixedSize(460, 290);
    auto *fields = new QGridLayout(Frame1);
    fields->setContentsMargins(24, 18, 24, 20);
    fields->setHorizontalSpacing(12);
    auto *Image4 = new ClickLabel(
        QStringLiteral("Image4"),
        [] { WindowRegistry::instance().open(QStringLiteral("frmAdmin"), {.toFront = true}); }, Frame1);
    Image4->setPixmap(picture(Picture::Logo, 72));
    Image4->setToolTip(QStringLiteral("Administrator"));
    auto *LbSec = label(QStringLiteral("LbSec"), QStringLiteral("Login Section"), Frame1);
    lettering(LbSec, QColor(0x14, 0x3d, 0x66), 30, true);
    auto *Label6 = label(QStringLiteral("Label6"), QStringLiteral("Login"), Frame1);
    lettering(Label6, QColor(0x6b, 0x7c, 0x8f), 0);
    auto *heading = new QVBoxLayout;
    heading->addWidget(LbSec);
    heading->addWidget(Label6);
    fields->addWidget(Image4, 0, 0);
    fields->addLayout(heading, 0, 1);

    auto *Label2 = label(QStringLiteral("Label2"), QStringLiteral("User Name:"), Frame1);
    auto *Label3 = label(QStringLiteral("Label3"), QStringLiteral("Password:"), Frame1);
    Text2 = new QLineEdit(Frame1);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text3 = new QLineEdit(Frame1);
    Text3->setObjectName(QStringLiteral("Text3"));
    // One "=" for every typed character.
    maskPassword(Text3, u'=');
    for (QLineEdit *box : {Text2, Text3})
        box->setMinimumHeight(30);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Text2, 1, 1);
    fields->addWidget(Label3, 2, 0);
    fields->addWidget(Text3, 2, 1);

    Command1 = new QPushButton(pictureIcon(Picture::Login, 32), QStringLiteral("&Login"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIconSize(QSize(24, 24));
    Command1->setMinimumSize(130, 38);
    fields->addWidget(Command1, 3, 1, Qt::AlignRight);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(Image1);
    page->addSpacing(28);
    page->addWidget(Label5);
    page->addStretch(1);
    page->addWidget(Frame1, 0, Qt::AlignHCenter);
    page->addStretch(2);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmLogin::tick);

    attachField(Text2, {.onEnter = [this] { Text3->setFocus(); }});
    attachField(Text3, {.selectAllOnFocus = true, .onEnter = [this] { Login(); }});
    connect(Command1, &QPushButton::clicked, this, &frmLogin::Login);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Command1);
}

void frmLogin::Load()
{
    Session &s = session();
    // Everything the frame's start and this one found, in one message.
    QStringList problems = std::exchange(s.startProblems, {});
    QString lastUser;
    const auto confirm = [](const QString &question) {
        return MsgBox(question, vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("Login")) == vbYes;
    };
    // A wait for another copy of the program is shown, here and in every window.
    showWaitsOf(s.Cnn);
    for (;;) {
        try {
            UpgradeWindow upgrade(this);
            lastUser = openDatabaseAndLoginState(s, problems, confirm, upgrade.reporter());
        } catch (const db::DatabaseBusy &e) {
            // Another copy kept the file for the whole wait: the user may try again.
            if (MsgBox(e.message(), vbRetryCancel | vbCritical, QStringLiteral("Login")) == vbRetry)
                continue;
            if (!problems.isEmpty())
                MsgBox(startProblemsText(problems), vbCritical, QStringLiteral("Login"));
            return;
        } catch (const db::DbError &e) {
            problems.prepend(e.message());
            MsgBox(startProblemsText(problems), vbCritical, QStringLiteral("Login"));
            return;
        } catch (const settings::SettingsError &e) {
            problems << e.message();
        }
        break;
    }
    if (!problems.isEmpty())
        MsgBox(startProblemsText(problems), vbExclamation);
    Text2->setText(lastUser);
    tick();
    Timer1->start();
}

void frmLogin::followActivation(QMdiSubWindow *active)
{
    // Qt gives a window left without a focus widget (its control closed
    // while a message box had the focus) the first control of the frame's
    // Tab order, and a box that takes the focus brings its window forward.
    // Opened first, the login window holds that first control (its frame
    // in the MDI area, then its boxes): behind another window they take the
    // focus from a click only, so the window comes forward only when the
    // user brings it forward.
    const bool inFront = active && active->widget() == this;
    for (QWidget *control : {parentWidget(), static_cast<QWidget *>(Text2), static_cast<QWidget *>(Text3),
                             static_cast<QWidget *>(Command1)})
        control->setFocusPolicy(inFront ? Qt::StrongFocus : Qt::ClickFocus);
}

void frmLogin::showEvent(QShowEvent *event)
{
    WorkingWindow::showEvent(event);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && sub->mdiArea())
        connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, &frmLogin::followActivation,
                Qt::UniqueConnection);
    // The last user's name is filled in: the password is what is typed next,
    // once the opening is over, and only while the focus is still in this
    // window: by then the user may have gone on to another.
    QLineEdit *first = Text2->text().isEmpty() ? Text2 : Text3;
    QTimer::singleShot(0, first, [this, first] {
        QWidget *focused = QApplication::focusWidget();
        if (!focused || isAncestorOf(focused))
            first->setFocus();
    });
}

void frmLogin::closeEvent(QCloseEvent *event)
{
    // The login window stays in the frame for the whole run: "Main Menu"
    // unloads it, its close mark ends the program. Ctrl+F4, Ctrl+W or the
    // frame's close box leave it where it is, so the frame is never left
    // with nothing in it.
    event->ignore();
}

void frmLogin::tick()
{
    LbDate->setText(headerDate(QDate::currentDate()));
    LbTime->setText(clockText());
}

void frmLogin::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackdrop(painter, rect());
}

void frmLogin::Disb()
{
    if (frmMD *frame = frmMD::current())
        frame->setMenusEnabled(false);
}

void frmLogin::ActMenu()
{
    if (frmMD *frame = frmMD::current())
        frame->setMenusEnabled(true);
}

std::optional<LoginMatch> frmLogin::CheckLogin()
{
    Session &s = session();
    const std::optional<LoginMatch> match = core::CheckLogin(s.Cnn, Text2->text(), Text3->text());
    if (!match) {
        MsgBox(QStringLiteral("User name or Password is incorrect. Can not login."), vbCritical,
               QStringLiteral("Login"));
        refuseAttempt();
    }
    return match;
}

void frmLogin::refuseAttempt()
{
    refuseLogin(session());
    Disb();
    Text3->setFocus();
    Text3->selectAll();
}

void frmLogin::Login()
{
    // Whoever logs in now, no administrator gate stays open from before.
    WorkingWindow::lockGatesOfLoadedWindows();
    Session &s = session();
    std::optional<LoginMatch> match;
    if (!kit::attempt([&] { match = CheckLogin(); }, this)) {
        refuseAttempt();
        return;
    }
    if (!match)
        return;
    // What the login reads and writes comes first: the user's rights, then
    // the business-information rows. A step that fails (another copy of the
    // program keeping the file) leaves everything as before the attempt, the
    // menus locked and nobody logged in, and the user may try again.
    RightsFlags rights;
    QString failed;
    try {
        failed = QStringLiteral("The user's rights could not be read");
        rights = UserRights(s.Cnn, match->uid);
        failed = QStringLiteral("The business information could not be written");
        info::seedBusinessInfo(s.Cnn);
    } catch (const std::exception &e) {
        MsgBox(failed + QStringLiteral(", so the login was not completed:\n") + QString::fromUtf8(e.what()),
               vbCritical, QStringLiteral("Login"));
        refuseAttempt();
        return;
    }
    kit::attempt(
        [&] {
            acceptLogin(s, *match, rights);
            // The windows left open take the rights of the user now logged in.
            WorkingWindow::reapplyRightsToLoadedWindows();
            settings::SettingsFolder folder = settingsFolder();
            try {
                settings::clearPP(folder);
            } catch (const settings::SettingsError &e) {
                MsgBox(e.message(), vbExclamation);
            }
            ActMenu();
            // The password typed does not stay in the window kept behind.
            Text3->clear();
            WindowRegistry::instance().open(QStringLiteral("frmMain"), {.toFront = true, .maximized = true});
            try {
                settings::rememberUser(folder, Text2->text());
            } catch (const settings::SettingsError &e) {
                MsgBox(e.message(), vbExclamation);
            }
        },
        this);
}

} // namespace core::ui
