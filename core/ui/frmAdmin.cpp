/*
 * The administrator window: a password gate on the left keeps the three-tab control hidden until
 * the administrator password is typed, checked on OK or Enter, or quietly after a pause in the
 * typing. The Users tab saves and deletes users against the grid of users. The Administrator Login
 * tab writes a new administrator name and password to the settings folder and the session. The
 * User Rights tab loads and saves one chosen user's 21 rights flags as check boxes. m_seen records
 * whether each user number existed when seen, m_passwordTyped decides whether a password is saved,
 * and Label7 carries the user whose rights are shown.
 */
#include "core/ui/frmAdmin.h"

#include "core/Admin.h"
#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/Login.h"
#include "core/Session.h"
#include "core/SettingsFiles.h"
#include "core/ui/Grid.h"
#include "core/ui/KeyFilters.h"
#include "core/ui/Lists.h"
#include "core/ui/MessageService.h"
#include "core/ui/PasswordBox.h"
#include "core/ui/kit/Errors.h"
#include "core/ui/kit/Questions.h"
#include "core/ui/kit/Refusals.h"
#include "core/ui/kit/TypedKey.h"
#include "core/ui/kit/Typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>
#include <stdexcept>

namespace core::ui {

namespace {

// A list chosen from only: typed characters (Enter included) are dropped.
class DiscardTypedKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    // Consumes every key press whose keyAsciiOf is non-zero by returning true, so the combo cannot
    // be typed into. Keys without a character, such as arrows or Tab, go on to the combo as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && keyAsciiOf(static_cast<QKeyEvent *>(event)) != 0)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// A password box shows `mask` for every typed character; a null mask is a plain box.
QLineEdit *lineEdit(const QString &name, QWidget *parent, QChar mask = QChar())
{
    // The object name is set here because the base window finds rights-governed controls by object
    // name.
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (!mask.isNull())
        maskPassword(edit, mask);
    return edit;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// One caption per row of the rights table. Row `section` shows kSections[section - 1], so this
// order fixes which check boxes belong to which section.
const char *const kSections[7] = {"Sale Invoice", "Purchase", "Lease / Installments", "Credit Debit",
                                  "Accounts Reports", "General Sections", "Bank"};

} // namespace

frmAdmin::frmAdmin(QWidget *parent)
    : WorkingWindow(QStringLiteral("frmAdmin"), parent)
{
    setWindowTitle(QStringLiteral("Administrator"));
    // The gate frame sits outside SST, so it stays visible while the tabs are hidden.
    auto *layout = new QHBoxLayout(this);

    // The password gate, always on the left.
    Frame2 = new QGroupBox(QStringLiteral("Admin"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *gate = new QVBoxLayout(Frame2);
    gate->addWidget(new QLabel(QStringLiteral("Enter Password:"), Frame2));
    Text1 = lineEdit(QStringLiteral("Text1"), Frame2, u'=');
    gate->addWidget(Text1);
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("OK"), Frame2);
    gate->addWidget(Command1);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("Close"), Frame2);
    gate->addWidget(Command2);
    gate->addStretch();
    layout->addWidget(Frame2);

    SST = new QTabWidget(this);
    SST->setObjectName(QStringLiteral("SST"));
    layout->addWidget(SST, 1);

    // Tab 0: users.
    auto *users = new QWidget(SST);
    auto *usersLayout = new QVBoxLayout(users);
    auto *Frame1 = new QGroupBox(QStringLiteral("Add /Edit Users"), users);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *entry = new QGridLayout(Frame1);
    Text2 = lineEdit(QStringLiteral("Text2"), Frame1);
    Text3 = lineEdit(QStringLiteral("Text3"), Frame1);
    Text4 = lineEdit(QStringLiteral("Text4"), Frame1, u'=');
    entry->addWidget(new QLabel(QStringLiteral("SNO:"), Frame1), 0, 0);
    entry->addWidget(Text2, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Name:"), Frame1), 1, 0);
    entry->addWidget(Text3, 1, 1);
    entry->addWidget(new QLabel(QStringLiteral("Password:"), Frame1), 2, 0);
    entry->addWidget(Text4, 2, 1);
    auto *userButtons = new QHBoxLayout;
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("Save"), Frame1);
    Command5 = button(QStringLiteral("Command5"), QStringLiteral("Delete"), Frame1);
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("Clear"), Frame1);
    userButtons->addWidget(Command3);
    userButtons->addWidget(Command5);
    userButtons->addWidget(Command4);
    entry->addLayout(userButtons, 3, 0, 1, 2);
    usersLayout->addWidget(Frame1);
    // The users grid; a double-click on a row copies that user into the boxes above it (pickUser).
    GRD = new FlexGrid(users);
    GRD->setObjectName(QStringLiteral("GRD"));
    usersLayout->addWidget(GRD, 1);
    SST->addTab(users, QStringLiteral("Users"));

    // Tab 1: the administrator's own login.
    auto *login = new QWidget(SST);
    auto *loginLayout = new QGridLayout(login);
    Text7 = lineEdit(QStringLiteral("Text7"), login);
    Text8 = lineEdit(QStringLiteral("Text8"), login, u'0');
    Text9 = lineEdit(QStringLiteral("Text9"), login, u'0');
    loginLayout->addWidget(new QLabel(QStringLiteral("New Name :"), login), 0, 0);
    loginLayout->addWidget(Text7, 0, 1);
    loginLayout->addWidget(new QLabel(QStringLiteral("New Password:"), login), 1, 0);
    loginLayout->addWidget(Text8, 1, 1);
    loginLayout->addWidget(new QLabel(QStringLiteral("Confirm Password :"), login), 2, 0);
    loginLayout->addWidget(Text9, 2, 1);
    auto *loginButtons = new QHBoxLayout;
    Command6 = button(QStringLiteral("Command6"), QStringLiteral("Save"), login);
    Command7 = button(QStringLiteral("Command7"), QStringLiteral("Clear"), login);
    loginButtons->addWidget(Command6);
    loginButtons->addWidget(Command7);
    loginLayout->addLayout(loginButtons, 3, 0, 1, 2);
    loginLayout->setRowStretch(4, 1);
    SST->addTab(login, QStringLiteral("&Administrator Login"));

    // Tab 2: the rights of one user.
    auto *rights = new QWidget(SST);
    auto *rightsLayout = new QVBoxLayout(rights);
    auto *Frame3 = new QGroupBox(QStringLiteral("User Information"), rights);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto *choice = new QHBoxLayout(Frame3);
    choice->addWidget(new QLabel(QStringLiteral("User Name:"), Frame3));
    Combo1 = new QComboBox(Frame3);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // The filter is parented to the combo, so it is destroyed with it.
    Combo1->installEventFilter(new DiscardTypedKeys(Combo1));
    choice->addWidget(Combo1, 1);
    // Holds the chosen user's number; empty until a user is chosen.
    Label7 = new QLabel(Frame3);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setVisible(false);
    choice->addWidget(Label7);
    rightsLayout->addWidget(Frame3);
    auto *table = new QGridLayout;
    table->addWidget(new QLabel(QStringLiteral("Sections"), rights), 0, 0);
    table->addWidget(new QLabel(QStringLiteral("Edit / Save"), rights), 0, 1);
    table->addWidget(new QLabel(QStringLiteral("Delete"), rights), 0, 2);
    table->addWidget(new QLabel(QStringLiteral("Reports"), rights), 0, 3);
    for (int section = 1; section <= 7; ++section) {
        table->addWidget(new QLabel(QString::fromLatin1(kSections[section - 1]), rights), section, 0);
        for (int column = 0; column < 3; ++column) {
            // Three boxes per section, in the order Edit/Save, Delete, Reports. Example: section
            // 3, column 1 gives 3*3-2+1 = 8, so Check8 is the Delete right of "Lease /
            // Installments".
            const int number = 3 * section - 2 + column; // Check1 to Check21
            auto *box = new QCheckBox(rights);
            box->setObjectName(QStringLiteral("Check%1").arg(number));
            // Check[i] lines up with index i of RightsFlags in USRLoad and checkedRights, so the
            // box numbering is the stored flag order.
            Check[size_t(number - 1)] = box;
            table->addWidget(box, section, column + 1);
        }
    }
    rightsLayout->addLayout(table);
    Command8 = button(QStringLiteral("Command8"), QStringLiteral("Save"), rights);
    rightsLayout->addWidget(Command8);
    rightsLayout->addStretch();
    SST->addTab(rights, QStringLiteral("User Rights"));

    // The tabs start hidden; only checkPassword or the paused check shows them.
    SST->setCurrentIndex(0);
    SST->setVisible(false);

    attachField(Text1, {.onEnter = [this] { checkPassword(); }});
    // A pause in the typing opens the tabs for the right password; only OK
    // and Enter tell of a wrong one.
    m_pause = new PausedCheck(Text1, [this] {
        // A wrong password is ignored here. The isHidden test keeps a later pause from acting once
        // the tabs are already open.
        if (SST->isHidden() && isAdminPassword(Text1->text()))
            SST->setVisible(true);
    });
    attachField(Text2, {});
    // A number typed and left counts as new when no user had it then.
    m_typed = new kit::TypedKey(
        Text2, m_seen,
        [](const QString &text) -> std::optional<QVariant> {
            if (const std::optional<int> uid = wholeNumberOf(text))
                return QVariant(*uid);
            return std::nullopt;
        },
        [](const QVariant &uid) {
            return CountRows(session().Cnn, QStringLiteral("usr"), QStringLiteral("UID=?"), {uid}) > 0;
        });
    attachField(Text3, {});
    attachField(Text4, {});

    connect(Command1, &QPushButton::clicked, this, &frmAdmin::checkPassword);
    connect(Command2, &QPushButton::clicked, this, &frmAdmin::unload);
    connect(Command3, &QPushButton::clicked, this, &frmAdmin::saveUser);
    connect(Command5, &QPushButton::clicked, this, &frmAdmin::deleteUser);
    connect(Command4, &QPushButton::clicked, this, &frmAdmin::ClearAll);
    // Only the row matters; pickUser checks it, so a click on the header or an empty row does
    // nothing.
    connect(GRD, &FlexGrid::cellDoubleClicked, this, [this](int row, int) { pickUser(row); });
    // textEdited fires only for the user's own edits, not for setText or clear. So only a password
    // actually typed marks the box as to be saved.
    connect(Text4, &QLineEdit::textEdited, this, [this] { m_passwordTyped = true; });
    connect(Command6, &QPushButton::clicked, this, &frmAdmin::changeAdminLogin);
    connect(Command7, &QPushButton::clicked, this, &frmAdmin::clearAdminLogin);
    connect(SST, &QTabWidget::currentChanged, this, &frmAdmin::tabChanged);
    // currentIndexChanged covers index changes made by refilling the list. activated also fires
    // when the same item is picked again, so the rights reload then too.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmAdmin::userChosen);
    connect(Combo1, &QComboBox::activated, this, &frmAdmin::userChosen);
    connect(Command8, &QPushButton::clicked, this, &frmAdmin::saveRights);
    // Either Clear empties the user's boxes and the new login alike; the
    // password that opened the window is no work to keep.
    kit::notTyping(Text1);
    kit::guardClearing(Command4);
    kit::guardClearing(Command7);
    // A listed user picked replaces the user's boxes.
    kit::guardLoading(this, {{.control = QStringLiteral("GRD"), .parts = {Text2, Text3, Text4}}});
}

void frmAdmin::Load()
{
    // Clearing first proposes the next free user number in Text2 before the grid is filled.
    ClearAll();
    // The grid's password column header is "PW" here and "pw" in refillUsers.
    FillGrid(session().Cnn, admin::userListSql(QStringLiteral("PW")), *GRD);
    GRD->setColWidth(admin::UserListName, 2000);
    GRD->setColWidth(admin::UserListPassword, 2000);
}

// Empties the gate password, the user boxes and the new login alike. It then proposes the next
// user number and records it in m_seen as proposed. If the number cannot be read, attempt reports
// it and Text2 stays empty; saveUser proposes again then.
void frmAdmin::ClearAll()
{
    for (QLineEdit *box : {Text1, Text2, Text3, Text4, Text7, Text8, Text9})
        box->clear();
    m_passwordTyped = false;
    m_seen.forget();
    kit::attempt([&] {
        const int uid = admin::nextUserNumber(session().Cnn);
        Text2->setText(QString::number(uid));
        m_seen.proposed(uid);
    }, this);
}

void frmAdmin::CLRCheck()
{
    for (QCheckBox *box : Check)
        box->setChecked(false);
}

void frmAdmin::USRLoad(int uid)
{
    // Cleared first, so a failed read leaves every box unchecked rather than showing the previous
    // user's flags.
    CLRCheck();
    kit::attempt([&] {
        const RightsFlags stored = UserRights(session().Cnn, uid);
        for (size_t i = 0; i < Check.size(); ++i)
            Check[i]->setChecked(stored[i]);
    }, this);
}

void frmAdmin::lockGate()
{
    // Cancelling the pause keeps a check that is already waiting from reopening the tabs after the
    // lock. The user boxes and the rights shown are kept; only the typed passwords are cleared.
    SST->setVisible(false);
    m_pause->cancel();
    // The typed passwords go with the gate.
    for (QLineEdit *box : {Text1, Text4, Text8, Text9})
        box->clear();
    m_passwordTyped = false;
}

void frmAdmin::checkPassword()
{
    // Exact: case and blanks count.
    m_pause->cancel();
    // On a wrong password the tabs stay as they are and the focus returns to the gate box.
    if (!isAdminPassword(Text1->text())) {
        MsgBox(QStringLiteral("Password Invalid. Can not login"), vbCritical, QStringLiteral("Login"), this);
        Text1->setFocus();
        return;
    }
    SST->setVisible(true);
}

void frmAdmin::refillUsers(const QString &passwordHeader)
{
    FillGrid(session().Cnn, admin::userListSql(passwordHeader), *GRD);
}

void frmAdmin::saveUser()
{
    // The steps run in order: propose a number when the box is empty, require a name, parse the
    // number, choose the password, settle the typed key, then save. Each refusal returns early
    // with the typed text kept.
    kit::attempt([&] {
        if (Text2->text().trimmed().isEmpty()) {
            const int proposed = admin::nextUserNumber(session().Cnn);
            Text2->setText(QString::number(proposed));
            m_seen.proposed(proposed);
        }
        if (Text3->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Enter User Name Please"), vbCritical, QStringLiteral("Name"), this);
            Text3->setFocus();
            return;
        }
        int uid = 0;
        try {
            // A number too large for a whole number throws overflow_error and is reported as
            // "Overflow". Any other error goes to attempt.
            uid = toWholeNumber(numberFromText(Text2->text()));
        } catch (const std::overflow_error &) {
            MsgBox(QStringLiteral("Overflow"), vbCritical, QStringLiteral("SNO"), this);
            Text2->setFocus();
            return;
        }
        // Example: a user is picked and only the name is changed. m_passwordTyped is false, so the
        // password is nullopt and the stored password is kept.
        const std::optional<QString> password =
            m_passwordTyped ? std::optional<QString>(Text4->text()) : std::nullopt;
        // The typed key is settled before m_seen is asked whether uid is new, so a number typed
        // and left is counted with its current state.
        m_typed->settle();
        if (admin::saveUser(session().Cnn, uid, Text3->text(), password, m_seen.newWhenSeen(uid))
            == SaveOutcome::AddedMeanwhile) { // another copy's user, kept with its rights; the typing stays
            Refusal refusal = admin::userAddedMeanwhile(uid);
            kit::renumberIfTaken(refusal, Text2, m_seen, [] { return admin::nextUserNumber(session().Cnn); });
            kit::showRefusal(refusal, this, {{QStringLiteral("uid"), {Text2}}});
            return;
        }
        // Marked as existing, so a second Save of the same number counts as an edit, not a new
        // user.
        m_seen.seen(uid, true);
        kit::typingSaved(this);
        refillUsers(QStringLiteral("pw"));
    }, this);
}

void frmAdmin::deleteUser()
{
    // Nothing is read or deleted unless the user answers yes; No is the default answer.
    if (!kit::askDeleteDefaultNo(QStringLiteral("Are you sure to delete this user?"), QString(), this))
        return;
    kit::attempt([&] {
        int uid = 0;
        try {
            uid = toWholeNumber(numberFromText(Text2->text()));
        } catch (const std::overflow_error &) {
            return; // no user can have such a number
        }
        admin::deleteUser(session().Cnn, uid);
        // Marked as not existing, so saving the same number again afterwards counts as a new user.
        m_seen.seen(uid, false);
        refillUsers(QStringLiteral("pw"));
    }, this);
}

void frmAdmin::pickUser(int row)
{
    // Skips the fixed header rows, rows out of range, and rows whose UID cell is empty.
    if (row < GRD->fixedRows() || row >= GRD->rows() || GRD->textMatrix(row, admin::UserListUid).isEmpty())
        return;
    Text2->setText(GRD->textMatrix(row, admin::UserListUid));
    // The grid row shows the user exists, so the number is recorded as seen and existing.
    m_seen.seen(GRD->textMatrix(row, admin::UserListUid).toInt(), true);
    Text3->setText(GRD->textMatrix(row, admin::UserListName));
    // The stored password is never shown: the box stays empty and, untouched,
    // keeps the password as it is.
    Text4->clear();
    m_passwordTyped = false;
}

void frmAdmin::changeAdminLogin()
{
    if (Text7->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Enter Administrator Name Please"), vbCritical, QStringLiteral("Admin"), this);
        Text7->setFocus();
        return;
    }
    // The two boxes must match exactly, case and blanks included.
    if (Text8->text() != Text9->text()) {
        MsgBox(QStringLiteral("Confirm password does not match. Retry it please"), vbCritical,
               QStringLiteral("Password"), this);
        Text8->setFocus();
        return;
    }
    Session &s = session();
    // If attempt fails, the session is not updated and no "Login Changed" message is shown.
    if (!kit::attempt([&] {
            // A SysPath set on the session takes precedence; when it is empty, the path from the
            // session's paths is used.
            settings::SettingsFolder folder(s.SysPath.isEmpty() ? s.paths.sysPath() : s.SysPath);
            const QString hashed = settings::changeAdminLogin(folder, Text7->text(), Text8->text());
            // The session fields change only after the settings write returned, since a throw from
            // it skips these lines.
            s.AdminName = Text7->text();
            s.AdminPass = hashed;
        }, this))
        return;
    kit::typingSaved(this);
    MsgBox(QStringLiteral("Login Changed"), vbInformation, QStringLiteral("Login"), this);
}

void frmAdmin::clearAdminLogin()
{
    // ClearAll also clears the user boxes and proposes a new user number, not only the login
    // boxes.
    ClearAll();
    Text7->setFocus();
}

void frmAdmin::tabChanged(int index)
{
    // Only the User Rights tab (index 2) is refilled when shown.
    if (index != 2)
        return;
    // The list is rebuilt from the table each time; until a user is chosen
    // from it there is nobody whose rights could be saved.
    Label7->clear();
    CLRCheck();
    kit::attempt([&] {
        FillCombo(session().Cnn, admin::userChoicesSql(), *Combo1, true);
    }, this);
}

void frmAdmin::userChosen()
{
    // The index is -1 while the list is empty.
    if (Combo1->currentIndex() < 0)
        return;
    // The whole number before the six blanks of the item.
    Label7->setText(Combo1->currentText().section(QStringLiteral("      "), 0, 0).trimmed());
    try {
        USRLoad(toWholeNumber(numberFromText(Label7->text())));
    } catch (const std::overflow_error &) {
        // A number too large to parse leaves every box unchecked. saveRights then refuses, because
        // it fails the same parse.
        CLRCheck();
    }
}

RightsFlags frmAdmin::checkedRights() const
{
    // Starts all false, then copies each box in index order, Check[i] to rights[i].
    RightsFlags rights{};
    for (size_t i = 0; i < Check.size(); ++i)
        rights[i] = Check[i]->isChecked();
    return rights;
}

void frmAdmin::saveRights()
{
    int uid = 0;
    // An empty Label7 means no user was chosen since the tab was last shown. A number that
    // overflows is treated the same way.
    bool chosen = !Label7->text().isEmpty();
    if (chosen) {
        try {
            uid = toWholeNumber(numberFromText(Label7->text()));
        } catch (const std::overflow_error &) {
            chosen = false;
        }
    }
    if (!chosen) {
        MsgBox(QStringLiteral("Select a User Name Please"), vbCritical, QStringLiteral("User Name"), this);
        Combo1->setFocus();
        return;
    }
    kit::attempt([&] {
        admin::saveRights(session().Cnn, uid, checkedRights());
    }, this);
}

} // namespace core::ui
