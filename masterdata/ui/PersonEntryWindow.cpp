/*
 * Entry window shared by the person kinds, customers or guarantors as m_kind says, with each
 * kind's extra fields and keys added through addKindFields, kindKeys and the calls beside them.
 * build makes the entry part, then lays it out with the search list, then attaches keys and tab
 * order, each step using widgets the one before made. A code is looked up, saved or deleted
 * through the person functions, while m_seen remembers whether the code was free when seen, so a
 * save or photograph store can tell a row another copy added meanwhile. m_photo, m_photoCode and
 * m_photoFor track which code the shown photograph's bytes belong to.
 */
#include "masterdata/ui/PersonEntryWindow.h"

#include "core/Conventions.h"
#include "core/Session.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/Kit.h"
#include "core/ui/kit/TypedKey.h"
#include "reports/ui/ShowReport.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace masterdata::ui {

namespace kit = core::ui::kit;

namespace {

PersonEntryWindow::FileChooser &fileChooser()
{
    // One chooser shared by every window; while it is empty Browse falls back to the file dialog.
    static PersonEntryWindow::FileChooser chooser;
    return chooser;
}

const QString kMale = QStringLiteral("Male");
// The first age Load adds, so a blanked entry shows the youngest age.
const QString kFirstAge = QStringLiteral("12 Years");

} // namespace

void PersonEntryWindow::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

// Makes no widgets; build must run before Load or any command, since they all use the widgets it
// creates.
PersonEntryWindow::PersonEntryWindow(PersonKind kind, const QString &name, QWidget *parent)
    : WorkingWindow(name, parent)
    , m_kind(kind)
{
}

void PersonEntryWindow::build(const PersonWindowData &texts)
{
    setWindowTitle(texts.caption);
    // Order matters: buildSearch places Frame1, Pic1 and the buttons made here, and attachKeyTable
    // finds controls by the object names both steps gave.
    buildEntry(texts);
    buildSearch();
    attachKeyTable(texts);
}

void PersonEntryWindow::buildEntry(const PersonWindowData &texts)
{
    Frame1 = new QGroupBox(texts.entryFrame, this);
    auto *form = new QGridLayout(Frame1);
    const auto lineEdit = [this](const char *name) {
        auto *edit = new QLineEdit(Frame1);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    const auto comboBox = [this](const char *name, const QStringList &items) {
        auto *combo = kit::choiceBox(Frame1);
        combo->setObjectName(QLatin1String(name));
        combo->addItems(items);
        return combo;
    };

    Text1 = lineEdit("Text1");
    C5 = new QPushButton(QStringLiteral("..."), Frame1);
    C5->setObjectName(QStringLiteral("C5"));
    C5->setFixedWidth(32);
    auto *code = new QHBoxLayout;
    code->addWidget(Text1);
    code->addWidget(C5);
    Text2 = lineEdit("Text2");
    Text5 = lineEdit("Text5");
    Combo1 = comboBox("Combo1", {kMale, QStringLiteral("Female")});
    Combo2 = comboBox("Combo2", {});
    Text3 = new QPlainTextEdit(Frame1);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the address box for the next box instead of typing a tab.
    Text3->setTabChangesFocus(true);
    Text3->setFixedHeight(56);
    Text27 = lineEdit("Text27");
    Text18 = lineEdit("Text18");
    Text6 = lineEdit("Text6");

    int row = 0;
    const auto addRow = [&](const QString &label, QWidget *field) {
        form->addWidget(new QLabel(label, Frame1), row, 0);
        form->addWidget(field, row++, 1);
    };
    // The code box and new-code button share one row, so it is added as a layout, not through
    // addRow.
    form->addWidget(new QLabel(texts.codeLabel, Frame1), row, 0);
    form->addLayout(code, row++, 1);
    addRow(texts.nameLabel, Text2);
    addRow(QStringLiteral("Frather Name"), Text5);
    addRow(QStringLiteral("Gender"), Combo1);
    addRow(QStringLiteral("Age"), Combo2);
    addRow(QStringLiteral("Address"), Text3);
    addRow(QStringLiteral("NIC Number"), Text27);
    addRow(QStringLiteral("Contact Number"), Text18);
    addRow(QStringLiteral("Monthly Income"), Text6);
    // The kind's own fields follow Monthly Income in the same grid.
    addKindFields(form, row);

    Pic1 = new QLabel(this);
    Pic1->setObjectName(QStringLiteral("Pic1"));
    Pic1->setFrameShape(QFrame::Box);
    Pic1->setScaledContents(true);
    Pic1->setFixedSize(150, 170);
    Command1 = new QPushButton(QStringLiteral("Browse.."), this);
    Command1->setObjectName(QStringLiteral("Command1"));

    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    Command2 = button("Command2", QStringLiteral("Save"));
    Command3 = button("Command3", QStringLiteral("Edit"));
    Command4 = button("Command4", QStringLiteral("Delete"));
    Command5 = button("Command5", QStringLiteral("Close"));
    Command6 = button("Command6", QStringLiteral("Report"));

    connect(C5, &QPushButton::clicked, this, &PersonEntryWindow::NewCode);
    connect(Command1, &QPushButton::clicked, this, &PersonEntryWindow::Browse);
    connect(Command2, &QPushButton::clicked, this, &PersonEntryWindow::Save);
    connect(Command3, &QPushButton::clicked, this, &PersonEntryWindow::Edit);
    connect(Command4, &QPushButton::clicked, this, &PersonEntryWindow::Delete);
    connect(Command5, &QPushButton::clicked, this, &PersonEntryWindow::unload);
    connect(Command6, &QPushButton::clicked, this, &PersonEntryWindow::Report);
}

void PersonEntryWindow::buildSearch()
{
    auto *Frame2 = new QGroupBox(QStringLiteral("Search List"), this);
    const QString options[3] = {QStringLiteral("Name"), QStringLiteral("Address"), QStringLiteral("Contact Number")};
    auto *searchBy = new QHBoxLayout;
    for (int index = 0; index < 3; ++index) {
        Option3[index] = new QRadioButton(options[index], Frame2);
        Option3[index]->setObjectName(QStringLiteral("Option3_%1").arg(index));
        searchBy->addWidget(Option3[index]);
        connect(Option3[index], &QRadioButton::clicked, this, [this, index] {
            {
                // Cleared with signals blocked so the textChanged handler does not fill the list
                // for the clearing; it is then filled once, by the field just chosen.
                const QSignalBlocker quiet(Text4);
                Text4->clear();
            }
            Text4->setFocus();
            List(SearchField(index));
        });
    }
    Option3[0]->setChecked(true);
    searchBy->addStretch();
    Text4 = new QLineEdit(Frame2);
    Text4->setObjectName(QStringLiteral("Text4"));
    // Each keystroke refills the list by the checked search field.
    connect(Text4, &QLineEdit::textChanged, this, [this] { List(selectedSearch()); });

    auto *orderFrame = new QGroupBox(QStringLiteral("Order By"), Frame2);
    auto *order = new QHBoxLayout(orderFrame);
    xpOption1 = new QRadioButton(QStringLiteral("Name"), orderFrame);
    xpOption1->setObjectName(QStringLiteral("xpOption1"));
    xpOption2 = new QRadioButton(QStringLiteral("Serial No"), orderFrame);
    xpOption2->setObjectName(QStringLiteral("xpOption2"));
    xpOption2->setChecked(true);
    order->addWidget(xpOption1);
    order->addWidget(xpOption2);
    // The order chosen is read from xpOption1 when the query is built.
    connect(xpOption1, &QRadioButton::clicked, this, [this] { List(SearchField::Name); });
    connect(xpOption2, &QRadioButton::clicked, this, [this] { List(SearchField::Name); });

    MSC = new core::FlexGrid(Frame2);
    MSC->setObjectName(QStringLiteral("MSC"));
    MSC->setFixedCols(0);
    // A double-click loads that row's person, as Edit does for the current row.
    connect(MSC, &core::FlexGrid::cellDoubleClicked, this, [this](int row, int) { pick(row); });

    auto *searchTop = new QHBoxLayout;
    auto *searchLeft = new QVBoxLayout;
    searchLeft->addLayout(searchBy);
    searchLeft->addWidget(Text4);
    searchTop->addLayout(searchLeft, 1);
    searchTop->addWidget(orderFrame);
    auto *searchLayout = new QVBoxLayout(Frame2);
    searchLayout->addLayout(searchTop);
    searchLayout->addWidget(MSC, 1);

    auto *picture = new QVBoxLayout;
    picture->addWidget(new QLabel(QStringLiteral("Picture"), this));
    picture->addWidget(Pic1);
    picture->addWidget(Command1);
    picture->addStretch();
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {Command2, Command3, Command4, Command6, Command5})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(Frame1, 1);
    top->addLayout(picture);
    top->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Frame2, 1);
}

void PersonEntryWindow::attachKeyTable(const PersonWindowData &texts)
{
    using core::KeyFilter;
    // Rows name controls by object name: Enter in the code box looks it up, the others move on,
    // income to the box the kind names; the address box handles Enter itself.
    std::vector<kit::KeyRow> keys = {
        {.control = "Text1", .filter = KeyFilter::Numbers, .onEnter = [this] { LookupCode(); }},
        {.control = "Text2", .filter = KeyFilter::NoSqlChars, .enterTo = "Text5", .selectAll = true},
        {.control = "Text5", .filter = KeyFilter::NoSqlChars, .enterTo = "Combo1"},
        {.control = "Combo1", .filter = KeyFilter::ChoiceOnly, .enterTo = "Combo2"},
        {.control = "Combo2", .filter = KeyFilter::ChoiceOnly, .enterTo = "Text3"},
        {.control = "Text3", .filter = KeyFilter::NoSqlChars, .ownEnter = true, .selectAll = true},
        {.control = "Text27", .filter = KeyFilter::NoSqlChars, .enterTo = "Text18"},
        {.control = "Text18", .filter = KeyFilter::NoSqlChars, .enterTo = "Text6"},
        {.control = "Text6", .filter = KeyFilter::Numbers, .enterTo = texts.afterIncome},
    };
    // The kind's own rows follow the shared ones.
    for (kit::KeyRow &row : kindKeys())
        keys.push_back(std::move(row));
    kit::attachKeys(this, keys);
    // A code typed and left counts as new when no one was stored under it then.
    m_typed = new kit::TypedKey(
        Text1, m_seen,
        [](const QString &text) -> std::optional<QVariant> {
            if (const std::optional<int> code = codeFromText(text))
                return QVariant(*code);
            return std::nullopt;
        },
        [this](const QVariant &code) { return findPerson(core::session().Cnn, m_kind, code.toInt()).has_value(); });

    // The search box first, so that it has the focus when the window opens;
    // then the entry part in order, the new-code button beside its code, and
    // the commands, Save first: the entry part's last box moves on to Save.
    // The address box is left by Tab for the NIC box like every other box,
    // and a click elsewhere goes where it points.
    QList<QWidget *> order = {Text4, Text1, C5, Text2, Text5, Combo1, Combo2, Text3, Text27, Text18, Text6};
    order << tabOrderAfterIncome() << Command2 << Command3 << Command4 << Command6 << Command5;
    // Chains each widget to the next, so Tab follows the list exactly.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The new code blanks the entry part: from the keyboard, typing is not
    // thrown away without a question.
    kit::guardClearing(C5, {.parts = {Frame1}});
    // A code looked up, a listed person picked or taken up by Edit replaces
    // the entry part.
    kit::guardLoading(this, {{.control = "Text1", .parts = {Frame1}},
                             {.control = "MSC", .parts = {Frame1}},
                             {.control = "Command3", .parts = {Frame1}}});
}

void PersonEntryWindow::Load()
{
    // Ages 12 to 70, 59 items, filled before any person is shown so an age can be set.
    for (int age = 12; age <= 70; ++age)
        Combo2->addItem(QStringLiteral("%1 Years").arg(age));
    List(SearchField::Name);
    const int code = nextPersonCode(core::session().Cnn, m_kind);
    Text1->setText(QString::number(code));
    // The next free code is shown and marked as proposed, so a save under it counts as new.
    m_seen.proposed(code);
    showKindFields(nullptr);
    Text4->setFocus();
}

void PersonEntryWindow::NewCode()
{
    // attempt is false when the work failed, so the lookup runs only once a new code is in the
    // box.
    if (kit::attempt([this] { Text1->setText(QString::number(nextPersonCode(core::session().Cnn, m_kind))); }, this))
        LookupCode();
}

void PersonEntryWindow::LookupCode()
{
    // The code box is read by its numeric value, as every code box is; no
    // person has a code beyond 32 bits.
    const double number = core::numberFromText(Text1->text());
    std::optional<Person> person;
    // What was known of the previous code goes first: its seen state and any photograph waiting
    // for a renumbered code.
    m_seen.forget();
    m_photoFor.reset();
    // Beyond 32 bits nothing is looked up: e.g. 3000000000 leaves person empty, the entry blanked
    // and m_seen forgotten.
    if (std::abs(number) < 2147483647.5) {
        const int code = core::toWholeNumber(number);
        // A failed lookup returns with the entry untouched.
        if (!kit::attempt([&] { person = findPerson(core::session().Cnn, m_kind, code); }, this))
            return;
        m_seen.seen(code, person.has_value());
    }
    showPerson(person);
    kit::typingSaved(Frame1);
    if (Text2->isEnabled())
        Text2->setFocus();
}

void PersonEntryWindow::showPerson(const std::optional<Person> &person)
{
    if (person) {
        Text1->setText(QString::number(person->code));
        Text2->setText(person->name);
        Text5->setText(person->fatherName);
        Combo1->setCurrentText(person->gender);
        Combo2->setCurrentText(person->age);
        Text3->setPlainText(person->address);
        Text27->setText(person->cnic);
        Text18->setText(person->contact);
        Text6->setText(core::textOf(person->monthlyIncome));
        showKindFields(&*person);
        showPicture(person->code);
        return;
    }
    // The code box is kept, so a code with no person stays ready to be saved as new.
    for (QLineEdit *box : {Text2, Text5, Text27, Text18})
        box->clear();
    Text3->clear();
    Text6->setText(QStringLiteral("0"));
    Combo1->setCurrentText(kMale);
    Combo2->setCurrentText(kFirstAge);
    showKindFields(nullptr);
    Pic1->clear();
    m_photo.clear();
    m_photoCode.reset();
}

void PersonEntryWindow::showPicture(int code)
{
    // Cleared before reading, so a failed read or a photograph that cannot show leaves nothing of
    // the previous person.
    Pic1->clear();
    m_photo.clear();
    m_photoCode.reset();
    PhotoRead read;
    if (!kit::attempt([&] { read = readPhoto(core::session().Cnn, personTable(m_kind).photoOwner, code); }, this))
        return;
    if (read.status == PhotoStatus::Shown) {
        Pic1->setPixmap(QPixmap::fromImage(read.image));
        // m_photo holds the file bytes and m_photoCode the code they came from, so a renumber can
        // carry them to a new code.
        m_photo = read.file;
        m_photoCode = code;
    } else if (const QString message = photoStatusMessage(read.status); !message.isEmpty())
        core::MsgBox(message, core::vbCritical, kit::errorTitle(), this);
}

namespace {

// A box that must hold text: "Entry is Invalid" with the focus in it.
kit::Check required(QWidget *box)
{
    return {.refusedWhen = [box] { return kit::isBlank(box); },
            .message = QStringLiteral("Entry is Invalid"),
            .title = QStringLiteral("Invalid"),
            .focus = box};
}

} // namespace

std::optional<int> PersonEntryWindow::codeChecked()
{
    // A save or delete addresses its row by the code as a number: a pasted
    // text that is no number ("1 or 1=1") is refused like a blank box.
    kit::Check isNumber = required(Text1);
    // Only the test is replaced; message, title and focus stay those of a required box.
    isNumber.refusedWhen = [this] { return !codeFromText(Text1->text()); };
    if (!kit::passChecks({isNumber}, this))
        return std::nullopt;
    return codeFromText(Text1->text());
}

void PersonEntryWindow::Save()
{
    const std::optional<int> code = codeChecked();
    const kit::Check income{.refusedWhen = [this] { return core::amountTooLarge(core::numberFromText(Text6->text())); },
                            .message = core::amountTooLargeMessage(QStringLiteral("Monthly Income")),
                            .title = QStringLiteral("Monthly Income"),
                            .focus = Text6};
    // The code is checked first; when it fails the other boxes are not checked.
    if (!code ||
        !kit::passChecks({required(Text2), required(Text3), required(Text27), required(Text18), income}, this))
        return;
    Person person;
    person.code = *code;
    person.name = Text2->text();
    person.fatherName = Text5->text();
    person.gender = Combo1->currentText();
    person.age = Combo2->currentText();
    person.address = Text3->toPlainText();
    person.cnic = Text27->text();
    person.contact = Text18->text();
    person.monthlyIncome = core::numberFromText(Text6->text());
    gatherKindFields(person);
    // Bytes go with the save only while waiting for this code after a renumber; otherwise the
    // stored photograph is left alone.
    if (m_photoFor == *code)
        person.photo = m_photo;
    core::SaveOutcome outcome{};
    if (!kit::attempt(
            [&] {
                // settle runs before newWhenSeen is read, within the same attempt.
                m_typed->settle();
                outcome = savePerson(core::session().Cnn, m_kind, person, m_seen.newWhenSeen(*code));
            },
            this))
        return;
    if (outcome == core::SaveOutcome::AddedMeanwhile) { // another copy's person, kept; the typing stays
        refuseTaken(*code);
        return;
    }
    // The code now holds a person, so a later save of it is an update.
    m_seen.seen(*code, true);
    if (!person.photo.isEmpty())
        m_photoCode = *code;
    m_photoFor.reset();
    kit::typingSaved(Frame1);
    List(SearchField::Name);
    core::MsgBox(QStringLiteral("Recode Saved"), core::vbInformation, QStringLiteral("Save"), this);
}

bool PersonEntryWindow::renumberTaken(int code, core::Refusal &refusal)
{
    // Built before renumbering; renumberIfTaken may change both the refusal and the code box, and
    // tells whether a new code went in.
    refusal = core::addedMeanwhile(personTable(m_kind).noun, code, QStringLiteral("code"));
    const bool renumbered = kit::attempt(
        [&] {
            kit::renumberIfTaken(refusal, Text1, m_seen, [this] { return nextPersonCode(core::session().Cnn, m_kind); });
        },
        this);
    // The photograph shown goes with the person to the new code: the one
    // stored under the code just refused, or one already waiting for a save
    // under it (a renumbered code taken again).
    if (renumbered && !m_photo.isEmpty() && (m_photoCode == code || m_photoFor == code))
        m_photoFor = codeFromText(Text1->text());
    return renumbered;
}

bool PersonEntryWindow::refuseTaken(int code)
{
    core::Refusal refusal;
    const bool renumbered = renumberTaken(code, refusal);
    kit::showRefusal(refusal, this, {{QStringLiteral("code"), {Text1}}});
    return renumbered;
}

void PersonEntryWindow::Edit()
{
    pick(MSC->row());
}

void PersonEntryWindow::pick(int row)
{
    // Header rows and rows past the end, -1 included, are ignored.
    if (row < MSC->fixedRows() || row >= MSC->rows())
        return;
    Text1->setText(MSC->textMatrix(row, PersonListCodeColumn));
    LookupCode();
}

void PersonEntryWindow::Delete()
{
    const std::optional<int> code = codeChecked();
    if (!code)
        return;
    auto &cnn = core::session().Cnn;
    bool deleted = false;
    // The check, the question and the delete run in one attempt; a refusal, a No or a failure each
    // leave deleted false.
    kit::attempt(
        [&] {
            if (const auto refused = attachedRecord(cnn, m_kind, *code)) {
                core::MsgBox(refused->message, core::vbCritical, refused->title, this);
                return;
            }
            if (!kit::askDelete(personTable(m_kind).deleteQuestion, QStringLiteral("Delete"), this))
                return;
            deleted = deletePerson(cnn, m_kind, *code);
        },
        this);
    if (!deleted)
        return;
    // The code now holds no person, so saving it again counts as new; the boxes keep the deleted
    // values.
    m_seen.seen(*code, false);
    List(SearchField::Name);
    core::MsgBox(QStringLiteral("Record Deleted"), core::vbInformation, QStringLiteral("Delete"), this);
}

void PersonEntryWindow::Report()
{
    const PersonTable &table = personTable(m_kind);
    // Query and report key both follow the order option: by name when xpOption1 is checked.
    reports::ShowReport(table.reportLayout, personReportQuery(m_kind, xpOption1->isChecked()), true, {}, {},
                        personReportKey(m_kind, xpOption1->isChecked()));
}

void PersonEntryWindow::Browse()
{
    const QString filter = photoFileFilter();
    const QString path = fileChooser() ? fileChooser()(this, filter)
                                       : QFileDialog::getOpenFileName(this, QString(), QString(), filter);
    if (path.isEmpty())
        return;
    // The photograph row is addressed by the code as a number; any other text names no one.
    std::optional<int> code = codeFromText(Text1->text());
    if (!code) {
        core::MsgBox(QStringLiteral("The code is not a number: the picture cannot be stored."), core::vbCritical,
                     kit::errorTitle(), this);
        return;
    }
    const PhotoFile file = readPhotoFile(path);
    if (!file.problem.isEmpty()) {
        core::MsgBox(file.problem, core::vbCritical, kit::errorTitle(), this);
        return;
    }
    // Stored at once under the code shown; a new code another copy has taken
    // meanwhile is renumbered first, its person's photograph kept, and the
    // picture stored under the new code: the clerk is told so once it is.
    std::optional<int> taken;
    // Each pass stores under the current code; AddedMeanwhile renumbers and tries again, so the
    // loop ends when a store is not refused or a renumber fails. E.g. 40 taken becomes 41; if 41
    // is taken too, another pass renumbers, taken staying 40.
    for (;;) {
        core::SaveOutcome outcome{};
        if (!kit::attempt(
                [&] {
                    m_typed->settle();
                    outcome = savePersonPhoto(core::session().Cnn, m_kind, *code, file.bytes, m_seen.newWhenSeen(*code));
                },
                this))
            return;
        if (outcome != core::SaveOutcome::AddedMeanwhile)
            break;
        // Only the first refused code is kept, for the closing message.
        if (!taken)
            taken = *code;
        core::Refusal refusal;
        if (!renumberTaken(*code, refusal)) {
            // Not renumbered: the picture is stored nowhere.
            kit::showRefusal(refusal, this, {{QStringLiteral("code"), {Text1}}});
            return;
        }
        code = codeFromText(Text1->text());
    }
    // The photograph is stored now, so nothing waits for a later save.
    m_photoFor.reset();
    // Read back from the database, so the picture shown is the one stored.
    showPicture(*code);
    if (taken) {
        const QString noun = personTable(m_kind).noun;
        kit::showRefusal(core::Refusal{.message = photoStoredUnderNewCode(noun, *taken, *code),
                                       .title = noun,
                                       .field = QStringLiteral("code"),
                                       .icon = core::kRefusalExclamation},
                         this, {{QStringLiteral("code"), {Text1}}});
    }
}

SearchField PersonEntryWindow::selectedSearch() const
{
    for (int index = 0; index < 3; ++index)
        if (Option3[index]->isChecked())
            return SearchField(index);
    // With no search option checked the list is searched by name.
    return SearchField::Name;
}

void PersonEntryWindow::List(SearchField by)
{
    // Built from the box text with bound parameters; only the grid fill runs inside attempt.
    const BoundQuery query = personListQuery(m_kind, by, Text4->text(), xpOption1->isChecked());
    kit::attempt(
        [&] {
            kit::bindGrid(core::session().Cnn, query.sql, *MSC, query.params, personTable(m_kind).listWidths);
        },
        this);
}

} // namespace masterdata::ui
