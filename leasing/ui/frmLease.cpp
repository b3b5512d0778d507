/*
 * Edits one lease with its customer, two guarantors, a stock unit, payment terms and paper
 * delivery. ClearAll proposes the next lease number and today's dates and lists the stock. Enter
 * in a party code looks the party up, shows it through showParty and records its id in m_state; a
 * double click in the stock grid copies a unit into the product boxes. Amount boxes chain through
 * their signals: Total proposes Down Payment, the two give Balance, and Balance with the schedule
 * proposes Installment. Save passes gatherForm and m_state to saveLease, Enter in Lease ID reloads
 * a stored lease in edit mode with its unit and start date locked, and the Papers tab saves
 * delivery on its own.
 */
#include "leasing/ui/frmLease.h"

#include "core/Conventions.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/MessageService.h"
#include "core/Session.h"
#include "core/ui/kit/Kit.h"
#include "leasing/LeasePrintouts.h"
#include "leasing/LeaseTerms.h"
#include "masterdata/Photos.h"
#include "reports/ui/ShowReport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace leasing::ui {

using core::MsgBox;
using core::session;
using core::ui::kit::DateBox;

namespace {

// Tab indices follow the order of the addTab calls in the constructor; showRefusal and reloadLease
// switch tabs by them, so both must change together.
enum Tab { CustomerTab = 0, GuarantorTab = 1, ProductTab = 2, TermsTab = 3, PapersTab = 4 };

// The box is editable unless readOnly is set.
QLineEdit *box(const QString &name, QWidget *parent, bool readOnly = false)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    return edit;
}

// Multi-line box of fixed height, in which Tab moves focus on instead of typing a tab character.
QPlainTextEdit *tallBox(const QString &name, QWidget *parent, bool readOnly, int height)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(height);
    return edit;
}

DateBox *dateBox(const QString &name, QWidget *parent)
{
    auto *date = new DateBox(parent);
    date->setObjectName(name);
    return date;
}

// Fixed frame for a party photo; word wrap lets the photo status message fit when no photo shows,
// and showParty scales photos to this size.
QLabel *pictureBox(const QString &name, QWidget *parent)
{
    auto *picture = new QLabel(parent);
    picture->setObjectName(name);
    picture->setFixedSize(150, 170);
    picture->setFrameShape(QFrame::Box);
    picture->setAlignment(Qt::AlignCenter);
    picture->setWordWrap(true);
    return picture;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Formats an amount proposed by this window with core::textOf.
QString amountText(double value)
{
    return core::textOf(value);
}

} // namespace

frmLease::frmLease(QWidget *parent) : WorkingWindow(QStringLiteral("frmLease"), parent)
{
    setWindowTitle(QStringLiteral(" Lease Management"));

    // Head: number, description and the two dates.
    auto *head = new QGridLayout;
    Text11 = box(QStringLiteral("Text11"), this);
    Text12 = box(QStringLiteral("Text12"), this);
    DTL = dateBox(QStringLiteral("DTL"), this);
    DTB = dateBox(QStringLiteral("DTB"), this);
    // Row 0 of the head holds Lease ID and the lease date, row 1 the description and the book
    // delivery date; column 1 takes the spare width.
    head->addWidget(new QLabel(QStringLiteral("Lease ID:"), this), 0, 0);
    head->addWidget(Text11, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Date:"), this), 0, 2);
    head->addWidget(DTL, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("Lease Description:"), this), 1, 0);
    head->addWidget(Text12, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("Book Delivery Date:"), this), 1, 2);
    head->addWidget(DTB, 1, 3);
    head->setColumnStretch(1, 1);

    SST = new QTabWidget(this);
    SST->setObjectName(QStringLiteral("SST"));

    // Customer information.
    auto *customer = new QWidget(SST);
    auto *customerForm = new QFormLayout;
    Text1 = box(QStringLiteral("Text1"), customer);
    Text2 = box(QStringLiteral("Text2"), customer, true);
    Text3 = box(QStringLiteral("Text3"), customer, true);
    Text4 = box(QStringLiteral("Text4"), customer, true);
    Text5 = tallBox(QStringLiteral("Text5"), customer, true, 60);
    customerForm->addRow(QStringLiteral("Customer ID:"), Text1);
    customerForm->addRow(QStringLiteral("Name:"), Text2);
    customerForm->addRow(QStringLiteral("Father Name:"), Text3);
    customerForm->addRow(QStringLiteral("Contact #"), Text4);
    customerForm->addRow(QStringLiteral("Address:"), Text5);
    cstImg = pictureBox(QStringLiteral("cstImg"), customer);
    auto *customerLayout = new QHBoxLayout(customer);
    customerLayout->addLayout(customerForm, 1);
    customerLayout->addWidget(cstImg, 0, Qt::AlignTop);
    SST->addTab(customer, QStringLiteral("Customer information"));

    // Guarantor information: the first at the left, the second beyond a line.
    auto *guarantors = new QWidget(SST);
    // Builds one guarantor column. `first` numbers the name box and the next three number father,
    // contact and address, so 7 gives Text7 to Text10 and 32 gives Text32 to Text35. The widgets
    // reach the members through the reference parameters.
    const auto guarantorHalf = [&](const QString &code, int first, QLineEdit *&id, QLineEdit *&name,
                                   QLineEdit *&father, QLineEdit *&contact, QPlainTextEdit *&address,
                                   QLabel *&picture, const QString &pictureName) {
        auto *form = new QFormLayout;
        id = box(code, guarantors);
        name = box(QStringLiteral("Text%1").arg(first), guarantors, true);
        father = box(QStringLiteral("Text%1").arg(first + 1), guarantors, true);
        contact = box(QStringLiteral("Text%1").arg(first + 2), guarantors, true);
        address = tallBox(QStringLiteral("Text%1").arg(first + 3), guarantors, true, 60);
        form->addRow(QStringLiteral("Guarantor ID:"), id);
        form->addRow(QStringLiteral("Name:"), name);
        form->addRow(QStringLiteral("Father Name:"), father);
        form->addRow(QStringLiteral("Contact #"), contact);
        form->addRow(QStringLiteral("Address:"), address);
        picture = pictureBox(pictureName, guarantors);
        auto *half = new QVBoxLayout;
        half->addLayout(form);
        half->addWidget(picture, 0, Qt::AlignHCenter);
        half->addStretch();
        return half;
    };
    auto *guarantorLayout = new QHBoxLayout(guarantors);
    guarantorLayout->addLayout(
        guarantorHalf(QStringLiteral("Text6"), 7, Text6, Text7, Text8, Text9, Text10, grtImg, QStringLiteral("grtImg")),
        1);
    auto *divider = new QFrame(guarantors);
    divider->setFrameShape(QFrame::VLine);
    guarantorLayout->addWidget(divider);
    guarantorLayout->addLayout(guarantorHalf(QStringLiteral("Text31"), 32, Text31, Text32, Text33, Text34, Text35,
                                             grtImg2, QStringLiteral("grtImg2")),
                               1);
    SST->addTab(guarantors, QStringLiteral("Guarantor Information"));

    // Product details: the unit at the left, the stock search at the right.
    auto *product = new QWidget(SST);
    auto *unitForm = new QFormLayout;
    Text13 = box(QStringLiteral("Text13"), product, true);
    Text26 = box(QStringLiteral("Text26"), product, true);
    auto *unitCodes = new QHBoxLayout;
    unitCodes->addWidget(Text13);
    unitCodes->addWidget(Text26);
    unitForm->addRow(QStringLiteral("Product  DID:"), unitCodes);
    // Captions and box pointers pair by position, and the box names run from Text14, so index 6 is
    // Text20 for Color.
    const char *captions[] = {"Product Name:", "Company:", "Model #:", "Cubic CM (CC):", "Chassis #:", "Engine #:",
                              "Color:"};
    QLineEdit **unitBoxes[] = {&Text14, &Text15, &Text16, &Text17, &Text18, &Text19, &Text20};
    for (int i = 0; i < 7; ++i) {
        *unitBoxes[i] = box(QStringLiteral("Text%1").arg(14 + i), product, true);
        unitForm->addRow(QString::fromLatin1(captions[i]), *unitBoxes[i]);
    }
    Text21 = box(QStringLiteral("Text21"), product, true);
    Text29 = box(QStringLiteral("Text29"), product, true);
    Text29->setMaximumWidth(60);
    auto *godown = new QHBoxLayout;
    godown->addWidget(Text21);
    godown->addWidget(Text29);
    unitForm->addRow(QStringLiteral("From Godown:"), godown);

    auto *options = new QHBoxLayout;
    auto *optionGroup = new QButtonGroup(product);
    const char *optionCaptions[] = {"All available", "Company", "Name", "Chassis No", "Model", "Godown", "Engine No"};
    // Each button's group id equals its array index, which stockOption reads back and stockSearch
    // receives.
    for (int index = 0; index < 7; ++index) {
        // Control array Option1: the object name carries the index.
        Option1[index] = new QRadioButton(QString::fromLatin1(optionCaptions[index]), product);
        Option1[index]->setObjectName(QStringLiteral("Option1_%1").arg(index));
        optionGroup->addButton(Option1[index], index);
    }
    // kStockSearchPositions sets the order the options show in, apart from their indices.
    for (int index : kStockSearchPositions)
        options->addWidget(Option1[index]);
    Text27 = box(QStringLiteral("Text27"), product);
    Text27->setMinimumWidth(140);
    options->addWidget(Text27, 1);
    MSP = new core::FlexGrid(product);
    MSP->setObjectName(QStringLiteral("MSP"));
    auto *search = new QVBoxLayout;
    search->addLayout(options);
    search->addWidget(MSP, 1);
    auto *productLayout = new QHBoxLayout(product);
    productLayout->addLayout(unitForm, 2);
    productLayout->addLayout(search, 5);
    SST->addTab(product, QStringLiteral("Product Details"));

    // Terms and references.
    auto *terms = new QWidget(SST);
    auto *termsForm = new QFormLayout;
    Text22 = box(QStringLiteral("Text22"), terms);
    Text23 = box(QStringLiteral("Text23"), terms);
    Text24 = box(QStringLiteral("Text24"), terms, true);
    Combo1 = new QComboBox(terms);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // The combo index is what scheduleMonths, scheduleIndex and the saved form use for the
    // schedule.
    Combo1->addItems(scheduleTexts());
    Text25 = box(QStringLiteral("Text25"), terms);
    DTS = dateBox(QStringLiteral("DTS"), terms);
    termsForm->addRow(QStringLiteral("Total Amount:"), Text22);
    termsForm->addRow(QStringLiteral("Down Payment:"), Text23);
    termsForm->addRow(QStringLiteral("Balance:"), Text24);
    termsForm->addRow(QStringLiteral("Monthly Schedule:"), Combo1);
    termsForm->addRow(QStringLiteral("Installment:"), Text25);
    termsForm->addRow(QStringLiteral("Starting Date:"), DTS);
    auto *termsLayout = new QHBoxLayout(terms);
    termsLayout->addLayout(termsForm, 1);
    termsLayout->addStretch(1);
    SST->addTab(terms, QStringLiteral("Terms and References"));

    // Papers delivery.
    auto *papers = new QWidget(SST);
    auto *papersForm = new QFormLayout;
    Check1 = new QCheckBox(QStringLiteral("Paper Delivered"), papers);
    Check1->setObjectName(QStringLiteral("Check1"));
    Text28 = box(QStringLiteral("Text28"), papers);
    DTP = dateBox(QStringLiteral("DTP"), papers);
    Text30 = tallBox(QStringLiteral("Text30"), papers, false, 90);
    Command6 = button(QStringLiteral("Command6"), QStringLiteral("Save Paper Delivery"), papers);
    papersForm->addRow(QString(), Check1);
    papersForm->addRow(QStringLiteral("Delivered By:"), Text28);
    papersForm->addRow(QStringLiteral("Date"), DTP);
    papersForm->addRow(QStringLiteral("Remarks:"), Text30);
    papersForm->addRow(QString(), Command6);
    auto *papersLayout = new QHBoxLayout(papers);
    papersLayout->addLayout(papersForm, 1);
    papersLayout->addStretch(1);
    SST->addTab(papers, QStringLiteral("Papers Delivery"));

    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Save"), this);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("Clear"), this);
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("Delete"), this);
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("Report"), this);
    Command7 = button(QStringLiteral("Command7"), QStringLiteral("Authority Letter"), this);
    Command5 = button(QStringLiteral("Command5"), QStringLiteral("Close"), this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command1, Command2, Command3, Command4, Command7})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Command5);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(SST, 1);
    layout->addLayout(buttons);
    resize(1040, 580);

    // Amount boxes take whole numbers (their key filters below).
    for (QLineEdit *amount : {Text22, Text23, Text24, Text25})
        core::ui::kit::amountBox(amount);
    using core::KeyFilter;
    // Enter in Lease ID reloads that lease, and Enter in a party code looks the party up. Codes
    // and amounts take whole numbers only; the schedule takes only its listed choices, and Enter
    // there goes on to the start date.
    core::ui::kit::attachKeys(this, {
        {.control = QStringLiteral("Text11"), .onEnter = [this] { reloadLease(); }},
        {.control = QStringLiteral("Text1"), .filter = KeyFilter::Numbers, .onEnter = [this] { lookupCustomer(); }},
        {.control = QStringLiteral("Text6"), .filter = KeyFilter::Numbers, .onEnter = [this] { lookupGuarantor(); }},
        {.control = QStringLiteral("Text31"), .filter = KeyFilter::Numbers,
         .onEnter = [this] { lookupSecondGuarantor(); }},
        {.control = QStringLiteral("Text22"), .filter = KeyFilter::Numbers},
        {.control = QStringLiteral("Text23"), .filter = KeyFilter::Numbers},
        {.control = QStringLiteral("Text25"), .filter = KeyFilter::Numbers},
        {.control = QStringLiteral("Combo1"), .filter = KeyFilter::ChoiceOnly, .enterTo = QStringLiteral("DTS")},
    });

    // Amount rules, stock search and the unit pick.
    connect(Text22, &QLineEdit::textChanged, this, &frmLease::totalChanged);
    // Down Payment edits recompute Balance, and Balance edits propose Installment again; with
    // totalChanged feeding Down Payment, one change to Total runs the whole chain.
    connect(Text23, &QLineEdit::textChanged, this, &frmLease::downPaymentChanged);
    connect(Text24, &QLineEdit::textChanged, this, &frmLease::proposeInstallment);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmLease::proposeInstallment);
    // activated fires even when the same schedule is picked again, so picking it again proposes
    // Installment anew over a typed one; currentIndexChanged covers changes made by code.
    connect(Combo1, &QComboBox::activated, this, &frmLease::proposeInstallment);
    // Changing the lease date moves the book delivery date with it.
    connect(DTL, &DateBox::dateChanged, this, [this](const QDate &date) { DTB->setDate(bookDeliveryDate(date)); });
    // Both the search text and the option picked rerun the stock search at once.
    connect(Text27, &QLineEdit::textChanged, this, &frmLease::searchStock);
    connect(optionGroup, &QButtonGroup::idClicked, this, &frmLease::searchStock);
    // A double click picks a unit; pickUnit ignores it while the grid is disabled.
    connect(MSP, &core::FlexGrid::cellDoubleClicked, this, [this](int row, int) { pickUnit(row); });
    // Entering the Papers tab decides whether Save Paper Delivery is enabled.
    connect(SST, &QTabWidget::currentChanged, this, &frmLease::tabChanged);

    connect(Command1, &QPushButton::clicked, this, &frmLease::Save);
    connect(Command2, &QPushButton::clicked, this, &frmLease::ClearAll);
    connect(Command4, &QPushButton::clicked, this, &frmLease::printLeaseInfo);
    connect(Command7, &QPushButton::clicked, this, &frmLease::printAuthority);
    connect(Command6, &QPushButton::clicked, this, &frmLease::savePapers);
    connect(Command5, &QPushButton::clicked, this, &frmLease::unload);
    core::ui::kit::notTyping(Text27);
    core::ui::kit::guardClearing(Command2);
    // A lease number looked up shows that stored lease in place of the one typed.
    core::ui::kit::guardLoading(this, {{.control = QStringLiteral("Text11")}});
}

// Each load of the window starts a new lease.
void frmLease::Load()
{
    ClearAll();
}

bool frmLease::attempt(const std::function<void()> &step)
{
    return core::ui::kit::attempt(step, this);
}

// Returns the index of the first checked option, or AllAvailable when none is checked.
int frmLease::stockOption() const
{
    for (int index = 0; index < 7; ++index)
        if (Option1[index]->isChecked())
            return index;
    return AllAvailable;
}

void frmLease::ClearAll()
{
    // Clearing Total runs the amount chain, so Down Payment, Balance and Installment empty with
    // it.
    for (QLineEdit *edit : {Text11, Text12, Text1,  Text2,  Text3,  Text4,  Text6,  Text7,  Text8,  Text9,
                            Text31, Text32, Text33, Text34, Text13, Text26, Text14, Text15, Text16, Text17,
                            Text18, Text19, Text20, Text21, Text29, Text27, Text22, Text23, Text24, Text25, Text28})
        edit->clear();
    for (QPlainTextEdit *edit : {Text5, Text10, Text35, Text30})
        edit->clear();
    // Any proposal this triggers meets an empty Balance and leaves Installment empty.
    Combo1->setCurrentIndex(kDefaultScheduleIndex);
    // If the number cannot be read, Lease ID stays empty and the state below takes 0.
    attempt([this] { Text11->setText(QString::number(nextLeaseNumber(session().Cnn))); });
    Option1[AllAvailable]->setChecked(true);
    // Only the number is given; every other field of the state takes its default, so no party ids
    // are carried over.
    m_state = LeaseWindowState{.number = core::wholeNumberOf(Text11->text()).value_or(0)};
    const QDate today = QDate::currentDate();
    DTL->setDate(today);
    DTB->setDate(bookDeliveryDate(today));
    DTS->setDate(firstInstallmentDate(today));
    // Undoes the locks reloadLease puts on the stock search, the stock grid and the start date.
    Text27->setReadOnly(false);
    setControlState(MSP, true);
    setControlState(DTS, true);
    // The last save may have taken a listed unit: list the stock afresh.
    searchStock();
}

// A Total typed or picked always replaces Down Payment with proposedDownPayment; an empty Total
// empties it.
void frmLease::totalChanged()
{
    const QString total = Text22->text();
    Text23->setText(total.trimmed().isEmpty() ? QString()
                                              : amountText(proposedDownPayment(core::numberFromText(total))));
}

// Balance is Total less Down Payment, so 120000 and 30000 give 90000; it is emptied only when both
// boxes are empty.
void frmLease::downPaymentChanged()
{
    if (Text22->text().trimmed().isEmpty() && Text23->text().trimmed().isEmpty()) {
        Text24->clear();
        return;
    }
    Text24->setText(amountText(core::numberFromText(Text22->text()) - core::numberFromText(Text23->text())));
}

void frmLease::proposeInstallment()
{
    // A schedule of 0 months proposes nothing and leaves Installment as it is. Otherwise an empty
    // Balance empties Installment, and any other Balance goes with the months to
    // proposedInstallment.
    const int months = scheduleMonths(Combo1->currentIndex());
    if (months == 0)
        return;
    const QString balance = Text24->text();
    Text25->setText(balance.trimmed().isEmpty() ? QString()
                                                : amountText(proposedInstallment(core::numberFromText(balance), months)));
}

// The details are cleared when no party was found, but the code box is rewritten only for a found
// party, so a code that matched nothing stays as typed. The picture is cleared first so that a
// previous party's photo does not stay.
void frmLease::showParty(const std::optional<Party> &party, masterdata::PhotoOwner owner, QLineEdit *code, QLineEdit *name,
                         QLineEdit *father, QLineEdit *contact, QPlainTextEdit *address, QLabel *picture)
{
    name->setText(party ? party->name : QString());
    father->setText(party ? party->fatherName : QString());
    contact->setText(party ? party->contact : QString());
    address->setPlainText(party ? party->address : QString());
    picture->clear();
    if (!party)
        return;
    code->setText(QString::number(party->id));
    // When no photo comes back, the status loadPhoto sets gives the message shown in place of the
    // picture.
    masterdata::PhotoStatus status = masterdata::PhotoStatus::NoPhoto;
    const std::optional<QImage> photo =
        masterdata::loadPhoto(session().Cnn, owner, party->id, &status);
    if (photo)
        picture->setPixmap(QPixmap::fromImage(photo->scaled(picture->size(), Qt::KeepAspectRatio,
                                                            Qt::SmoothTransformation)));
    else
        picture->setText(masterdata::photoStatusMessage(status));
}

void frmLease::lookupCustomer()
{
    // An empty or non-numeric code gives 0 and skips the lookup, leaving the party shown before
    // and m_state.customer as they were.
    const int code = core::wholeNumberOf(Text1->text()).value_or(0);
    if (code == 0)
        return;
    attempt([&] {
        const std::optional<Party> party = findCustomer(session().Cnn, code);
        m_state.customer = party ? party->id : 0;
        showParty(party, masterdata::PhotoOwner::Customer, Text1, Text2, Text3, Text4, Text5, cstImg);
    });
}

void frmLease::lookupGuarantor()
{
    // With no such check here, an empty guarantor code still goes to findGuarantor as 0, and a
    // miss sets m_state.guarantor to 0.
    attempt([&] {
        const std::optional<Party> party = findGuarantor(session().Cnn, core::wholeNumberOf(Text6->text()).value_or(0));
        m_state.guarantor = party ? party->id : 0;
        showParty(party, masterdata::PhotoOwner::Guarantor, Text6, Text7, Text8, Text9, Text10, grtImg);
    });
}

void frmLease::lookupSecondGuarantor()
{
    attempt([&] {
        // The first guarantor's code is passed along with the second's.
        const std::optional<Party> party =
            findGuarantor(session().Cnn, core::wholeNumberOf(Text31->text()).value_or(0),
                          core::wholeNumberOf(Text6->text()).value_or(0));
        m_state.guarantor2 = party ? party->id : 0;
        showParty(party, masterdata::PhotoOwner::Guarantor, Text31, Text32, Text33, Text34, Text35, grtImg2);
    });
}

void frmLease::searchStock()
{
    // The query follows the option checked and the search text.
    const Query search = stockSearch(stockOption(), Text27->text());
    attempt([&] { core::FillGrid(session().Cnn, search.sql, *MSP, search.params, {.key = search.key}); });
    // Widths are indexed by StockCol position; the loop stops at the smaller of the grid's column
    // count and StockCol::Count, so a short result never indexes past either.
    const int widths[StockCol::Count] = {700, 0, 2000, 800, 1200, 1000, 800, 0, 1000, 0, 1500, 1000, 0};
    for (int col = 0; col < MSP->cols() && col < StockCol::Count; ++col)
        MSP->setColWidth(col, widths[col]);
}

void frmLease::pickUnit(int row)
{
    // The pick is ignored while the grid is disabled in edit mode, on the heading row, outside the
    // rows, on a result with fewer than StockCol::Count columns, or on a row without a PDID.
    if (!MSP->isEnabled() || row < MSP->fixedRows() || row >= MSP->rows() || MSP->cols() < StockCol::Count)
        return;
    const auto cell = [&](int col) { return MSP->textMatrix(row, col); };
    if (cell(StockCol::PDID).isEmpty())
        return;
    Text13->setText(cell(StockCol::PDID));
    Text14->setText(cell(StockCol::PName));
    Text15->setText(cell(StockCol::Company));
    Text16->setText(cell(StockCol::ModelNo));
    Text17->setText(cell(StockCol::CC));
    Text18->setText(cell(StockCol::ChassisNo));
    Text19->setText(cell(StockCol::EngineNo));
    Text20->setText(cell(StockCol::MColor));
    attempt([&] {
        Text21->setText(godownName(session().Cnn, core::numberFromText(cell(StockCol::GDID))));
    });
    Text26->setText(cell(StockCol::PID));
    Text29->setText(cell(StockCol::GDID));
    // Setting Total from the unit's sale price runs the amount chain, proposing Down Payment,
    // Balance and Installment.
    Text22->setText(cell(StockCol::Sale));
    // The start date goes back to the first installment date counted from today.
    DTS->setDate(firstInstallmentDate(QDate::currentDate()));
}

void frmLease::tabChanged(int index)
{
    // Only entering the Papers tab does anything.
    if (index != PapersTab)
        return;
    const int number = core::wholeNumberOf(Text11->text()).value_or(0);
    bool stored = false;
    attempt([&] {
        // A number that isn't stored, including 0 from an unreadable Lease ID, keeps Save Paper
        // Delivery disabled.
        stored = leaseStored(session().Cnn, number);
    });
    setControlState(Command6, stored);
    // DTP is set to today each time the tab is entered, over the date reloadLease showed.
    DTP->setDate(QDate::currentDate());
}

LeaseForm frmLease::gatherForm() const
{
    // Texts go as typed; parsing and the rules are left to saveLease.
    return LeaseForm{.number = Text11->text(),
                     .name = Text12->text(),
                     .leaseDate = DTL->date(),
                     .customer = Text1->text(),
                     .guarantor = Text6->text(),
                     .guarantor2 = Text31->text(),
                     .unit = Text13->text(),
                     .product = Text26->text(),
                     .total = Text22->text(),
                     .downPayment = Text23->text(),
                     .schedule = Combo1->currentIndex(),
                     .installment = Text25->text(),
                     .startDate = DTS->date(),
                     .paperDelivered = Check1->isChecked(),
                     .deliveredBy = Text28->text(),
                     .paperDate = DTP->date(),
                     .remarks = Text30->toPlainText()};
}

void frmLease::showRefusal(const core::Refusal &refusal)
{
    // Each refusal field maps to the widget to focus and, for fields inside a tab, to the tab to
    // show; SST lets the kit switch to that tab.
    core::ui::kit::showRefusal(refusal, this,
                               {{QStringLiteral("number"), {Text11}},
                                {QStringLiteral("name"), {Text12}},
                                {QStringLiteral("leaseDate"), {DTL}},
                                {QStringLiteral("customer"), {Text1, CustomerTab}},
                                {QStringLiteral("guarantor"), {Text6, GuarantorTab}},
                                {QStringLiteral("guarantor2"), {Text31, GuarantorTab}},
                                {QStringLiteral("unit"), {MSP, ProductTab}},
                                {QStringLiteral("total"), {Text22, TermsTab}},
                                {QStringLiteral("downPayment"), {Text23, TermsTab}},
                                {QStringLiteral("schedule"), {Combo1, TermsTab}},
                                {QStringLiteral("installment"), {Text25, TermsTab}},
                                {QStringLiteral("deliveredBy"), {Text28}}},
                               SST);
}

void frmLease::Save()
{
    SaveOutcome outcome;
    // saveLease receives m_state, with the party ids from the lookups and the stored and edit
    // flags, along with the form.
    if (!attempt([&] { outcome = saveLease(session().Cnn, gatherForm(), m_state); }))
        return;
    // An empty down payment counts 0 once the checks before the amounts passed.
    if (amountsReached(outcome) && Text23->text().trimmed().isEmpty())
        Text23->setText(QStringLiteral("0"));
    if (outcome.refusal) {
        showRefusal(*outcome.refusal);
        return;
    }
    // A new lease takes its number when it is saved: another user may have
    // taken the one proposed, and the user is told the number it got.
    // The edit branch stored the paper delivery too: papers not delivered
    // keep no name and no remarks, and the boxes say so.
    if (m_state.editMode && !Check1->isChecked()) {
        Text28->clear();
        Text30->clear();
    }
    const int proposed = m_state.number;
    // Only a lease saved for the first time can be renumbered: proposed as 41 and saved as 42, the
    // message names both numbers.
    const bool renumbered = !m_state.stored && outcome.number != proposed;
    m_state.number = outcome.number;
    // From here the window treats the lease as stored, so a later save is not reported as
    // renumbered.
    m_state.stored = true;
    Text11->setText(QString::number(outcome.number));
    core::ui::kit::typingSaved(this);
    MsgBox(renumbered ? QStringLiteral("Lease saved successfully under Lease ID %1 (%2 was taken by another user).")
                            .arg(outcome.number)
                            .arg(proposed)
                      : QStringLiteral("Lease saved successfully."),
           core::vbInformation, QStringLiteral("Save"), this);
}

void frmLease::reloadLease()
{
    // An unreadable number gives 0.
    const int number = core::wholeNumberOf(Text11->text()).value_or(0);
    std::optional<StoredLease> lease;
    if (!attempt([&] { lease = loadLease(session().Cnn, number); }))
        return;
    if (!lease) {
        // A number with no stored lease clears the window, which also replaces the typed number
        // with nextLeaseNumber's proposal.
        ClearAll();
        return;
    }
    // The lease counts as stored and in edit mode; the party ids start over, and the lookups below
    // fill them.
    m_state = LeaseWindowState{.number = number, .stored = true, .editMode = true};
    Text12->setText(lease->name);
    DTL->setDate(lease->leaseDate.isValid() ? lease->leaseDate : QDate::currentDate());
    Text1->setText(lease->customer);
    // Each lookup runs with its tab showing; lookupCustomer skips a code of 0, which leaves the
    // customer id at 0 from the fresh state.
    SST->setCurrentIndex(CustomerTab);
    lookupCustomer();
    Text6->setText(lease->guarantor);
    Text31->setText(lease->guarantor2);
    SST->setCurrentIndex(GuarantorTab);
    lookupGuarantor();
    lookupSecondGuarantor();

    Text13->setText(lease->unit);
    Text26->setText(lease->product);
    // Each stored amount is set after the rule that proposes into its box.
    Text22->setText(lease->total);
    Text23->setText(lease->downPayment);
    Text24->setText(lease->balance);
    Combo1->setCurrentIndex(scheduleIndex(lease->schedule));
    Text25->setText(lease->installment);
    // An invalid start date leaves DTS on its current date.
    if (lease->startDate.isValid())
        DTS->setDate(lease->startDate);

    Check1->setChecked(lease->paperDelivered);
    DTP->setDate(lease->paperDate.isValid() ? lease->paperDate : QDate::currentDate());
    Text28->setText(lease->deliveredBy);
    Text30->setPlainText(lease->remarks);

    Text14->setText(lease->productName);
    Text15->setText(lease->company);
    Text16->setText(lease->modelNo);
    Text17->setText(lease->cc);
    Text18->setText(lease->chassisNo);
    Text19->setText(lease->engineNo);
    Text20->setText(lease->colour);
    Text21->setText(lease->godownName);
    Text29->setText(lease->godown);

    // Edit mode locks the unit: no stock search, no picks from the grid and no change of start
    // date.
    Text27->setReadOnly(true);
    setControlState(MSP, false);
    setControlState(DTS, false);
    // The reloaded values count as saved rather than typed.
    core::ui::kit::typingSaved(this);
}

void frmLease::savePapers()
{
    // The paper delivery goes under the number in Lease ID, or 0 when that number is unreadable.
    const int number = core::wholeNumberOf(Text11->text()).value_or(0);
    const PaperForm form{.delivered = Check1->isChecked(),
                         .deliveredBy = Text28->text(),
                         .date = DTP->date(),
                         .remarks = Text30->toPlainText()};
    PaperOutcome outcome;
    if (!attempt([&] { outcome = savePaperDelivery(session().Cnn, number, form); }))
        return;
    if (outcome.refusal) {
        showRefusal(*outcome.refusal);
        return;
    }
    // savePaperDelivery reports a number with no lease through found rather than as a refusal.
    if (!outcome.found) {
        MsgBox(QStringLiteral("Lease %1 not found.").arg(number), core::vbExclamation, QStringLiteral("Paper"), this);
        return;
    }
    // The boxes show the row as stored (a reload would show the same).
    Text28->setText(outcome.deliveredBy);
    Text30->setPlainText(outcome.remarks);
    core::ui::kit::typingSaved(this);
    MsgBox(QStringLiteral("Paper delivery saved."), core::vbInformation, QStringLiteral("Paper"), this);
}

void frmLease::printLeaseInfo()
{
    // The printout is for the number in Lease ID, or 0 when it is not a whole number.
    const Printout printout = leaseInfoPrintout(core::wholeNumberOf(Text11->text()).value_or(0));
    reports::ShowReport(printout.layout, printout.query.sql, printout.header, printout.settings,
                        printout.query.params);
}

void frmLease::printAuthority()
{
    // The authority letter also carries the book delivery date.
    const Printout printout = authorityPrintout(core::wholeNumberOf(Text11->text()).value_or(0), DTB->date());
    reports::ShowReport(printout.layout, printout.query.sql, printout.header, printout.settings,
                        printout.query.params);
}

} // namespace leasing::ui
