/*
 * Bank window with four tabs on SST: editing the bank list, a deposit register, a withdrawal
 * register and a statement report. One builder creates the deposit and withdrawal tabs into two
 * MovementTab structs, and one loop wires them; they differ only in the deposit flag and their
 * object names. CurrentBID, set by pickBank from either tab's bank list, is the bank that BankLdg,
 * saveMovement and deleteMovement act on, and both movement tabs share it. ClearAll proposes the
 * next bank code and the next bank serial, recording them in bankSeen and each tab's serialSeen so
 * a save can tell a new row from a changed one. Tab changes, bank picks and successful bank
 * deletes end with it.
 */
#include "accounts/ui/frmBank.h"
#include "accounts/ui/WindowParts.h"

#include "accounts/Banks.h"
#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/Ledgers.h"
#include "core/Session.h"
#include "core/Stock.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/DateBox.h"
#include "core/ui/kit/Errors.h"
#include "core/ui/kit/Grids.h"
#include "core/ui/kit/KeyTable.h"
#include "core/ui/kit/ListItems.h"
#include "core/ui/kit/Questions.h"
#include "core/ui/kit/Refusals.h"
#include "core/ui/kit/TextBoxes.h"
#include "core/ui/kit/Typing.h"
#include "reports/ui/ShowReport.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace accounts::ui {

namespace kit = core::ui::kit;
using core::KeyFilter;
using parts::button;
using parts::cnn;
using parts::named;

namespace {

QLabel *caption(QWidget *parent, const QString &text)
{
    return new QLabel(text, parent);
}

// Column widths shared by the deposit and withdrawal registers, five columns each.
const std::vector<int> kRegisterWidths = {800, 1200, 4500, 1500, 1500};

} // namespace

// All tabs are built before any connect, because the connects below use the buttons, lists and
// grids that the builders create. Command5 exists first so arrangeWindow can place it.
frmBank::frmBank(QWidget *parent) : WorkingWindow(QStringLiteral("frmBank"), parent)
{
    setWindowTitle(QStringLiteral("Bank Ledger"));
    Command5 = button(this, "Command5", QStringLiteral("Close"));

    SST = named<QTabWidget>(this, "SST");
    // tabChanged relies on this order: index 1 is deposits, 2 is withdrawals and 3 is reports.
    SST->addTab(buildBankTab(), QStringLiteral("Add Remove Bank"));
    SST->addTab(buildMovementTab(depositTab, true), QStringLiteral("Deposite"));
    SST->addTab(buildMovementTab(withdrawalTab, false), QStringLiteral("Withdrawal"));
    SST->addTab(buildReportTab(), QStringLiteral("Reports"));

    parts::arrangeWindow(this,
                         {.title = QStringLiteral("Bank Section"),
                          .timerName = QStringLiteral("Timer1"),
                          .dateText = core::headerDate(QDate::currentDate())},
                         SST, Command5);

    // The object names here are the ones the builders give. Enter in each amount box goes to its
    // own tab's Save: Text7 to Command6 for deposits and Text8 to Command11 for withdrawals.
    kit::attachKeys(this, {
        {.control = QStringLiteral("Text1"), .filter = KeyFilter::Numbers},
        {.control = QStringLiteral("Text2"), .filter = KeyFilter::NoSqlChars},
        {.control = QStringLiteral("Text3"), .filter = KeyFilter::NoSqlChars},
        {.control = QStringLiteral("Text4"), .filter = KeyFilter::NoSqlChars},
        {.control = QStringLiteral("Combo1"), .filter = KeyFilter::ChoiceOnly},
        {.control = QStringLiteral("Text5"), .filter = KeyFilter::Numbers},
        {.control = QStringLiteral("Text7"), .filter = KeyFilter::Numbers, .enterTo = QStringLiteral("Command6")},
        {.control = QStringLiteral("Combo2"), .filter = KeyFilter::ChoiceOnly},
        {.control = QStringLiteral("Text10"), .filter = KeyFilter::Numbers},
        {.control = QStringLiteral("Text8"), .filter = KeyFilter::Numbers, .enterTo = QStringLiteral("Command11")},
        {.control = QStringLiteral("Combo3"), .filter = KeyFilter::ChoiceOnly},
    });

    connect(SST, &QTabWidget::currentChanged, this, &frmBank::tabChanged);
    connect(Command1, &QPushButton::clicked, this, &frmBank::saveBank);
    connect(Command2, &QPushButton::clicked, this, &frmBank::ClearAll);
    connect(Command3, &QPushButton::clicked, this, &frmBank::deleteBank);
    connect(Command5, &QPushButton::clicked, this, &frmBank::unload);
    connect(Command12, &QPushButton::clicked, this, &frmBank::listStatement);
    connect(Command13, &QPushButton::clicked, this, &frmBank::printStatement);
    // Choosing a bank in the statement's list relists the statement at once.
    connect(Combo3, qOverload<int>(&QComboBox::activated), this, &frmBank::listStatement);
    // A double-click on a bank row copies it into the bank boxes. Marking its code as seen makes
    // saveBank change that bank instead of adding one. Clicks on the fixed rows, or on a list with
    // only fixed rows, are ignored.
    connect(GRDS, &core::FlexGrid::cellDoubleClicked, this, [this](int row, int) {
        if (row < GRDS->fixedRows() || GRDS->rows() <= GRDS->fixedRows())
            return;
        Text1->setText(GRDS->textMatrix(row, accounts::BankCode));
        bankSeen.seen(core::wholeNumberOf(Text1->text()).value_or(0), true);
        Text2->setText(GRDS->textMatrix(row, accounts::BankName));
        Text3->setText(GRDS->textMatrix(row, accounts::BankAccountNo));
        Text4->setText(GRDS->textMatrix(row, accounts::BankContact));
    });
    // Each lambda captures the tab's address and, for Save, its deposit flag, so both tabs share
    // the same handlers. The addresses point into this window and stay valid for as long as it
    // lives.
    for (auto [tab, deposit] : {std::pair{&depositTab, true}, std::pair{&withdrawalTab, false}}) {
        connect(tab->bankList, qOverload<int>(&QComboBox::activated), this, [this, tab] { pickBank(*tab); });
        connect(tab->grid, &core::FlexGrid::cellDoubleClicked, this, [this, tab] { callUpMovement(*tab); });
        connect(tab->save, &QPushButton::clicked, this, [this, tab, deposit] { saveMovement(*tab, deposit); });
        connect(tab->remove, &QPushButton::clicked, this, [this, tab] { deleteMovement(*tab); });
        connect(tab->clear, &QPushButton::clicked, this, &frmBank::ClearAll);
    }
    // Each Clear empties every tab's boxes.
    for (QPushButton *clear : {Command2, depositTab.clear, withdrawalTab.clear})
        kit::guardClearing(clear);
    // A listed bank or movement picked replaces the boxes it fills; a bank
    // chosen for deposits or withdrawals shows its register and clears them.
    kit::guardLoading(this, {{.control = QStringLiteral("GRDS"), .parts = {Text2, Text3, Text4}},
                             {.control = QStringLiteral("Combo1")},
                             {.control = QStringLiteral("Combo2")},
                             {.control = QStringLiteral("MSD"), .parts = {depositTab.details, depositTab.amount}},
                             {.control = QStringLiteral("MSW"), .parts = {withdrawalTab.details, withdrawalTab.amount}}});
}

// The code box is read-only: its value comes from ClearAll's proposal or from a bank picked in the
// list.
QWidget *frmBank::buildBankTab()
{
    auto *page = new QWidget;
    Text1 = named<QLineEdit>(page, "Text1");
    Text1->setReadOnly(true);
    Text2 = named<QLineEdit>(page, "Text2");
    Text3 = named<QLineEdit>(page, "Text3");
    Text4 = named<QLineEdit>(page, "Text4");
    Command1 = button(page, "Command1", QStringLiteral("Save"));
    Command2 = button(page, "Command2", QStringLiteral("Clear"));
    Command3 = button(page, "Command3", QStringLiteral("Delete"));
    Command4 = button(page, "Command4", QStringLiteral("Report"));
    GRDS = named<core::FlexGrid>(page, "GRDS");
    auto *form = new QGridLayout;
    int row = 0;
    // Captions and boxes go down the form in this order, with the buttons in a row under them
    // across both columns.
    for (auto [text, box] : {std::pair{"Code:", Text1}, std::pair{"Name:", Text2}, std::pair{"Account No.", Text3},
                             std::pair{"Contact #:", Text4}}) {
        form->addWidget(caption(page, QString::fromLatin1(text)), row, 0);
        form->addWidget(box, row++, 1);
    }
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command1, Command2, Command3, Command4})
        buttons->addWidget(b);
    form->addLayout(buttons, row, 0, 1, 2);
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(form, 1);
    layout->addWidget(GRDS, 2);
    return page;
}

// Every control is stored in `tab` and named per direction (Combo1 or Combo2, Text7 or Text8, MSD
// or MSW, and so on). The key table and loading guards in the constructor reach the two tabs only
// through these names.
QWidget *frmBank::buildMovementTab(MovementTab &tab, bool deposit)
{
    auto *page = new QWidget;
    tab.bankList = named<QComboBox>(page, deposit ? "Combo1" : "Combo2");
    tab.bankCaption = named<QLabel>(page, deposit ? "Label2" : "Label3");
    tab.bankCaption->setText(QStringLiteral("Bank Name"));
    QFont big = tab.bankCaption->font();
    big.setPointSize(13);
    big.setBold(true);
    tab.bankCaption->setFont(big);
    tab.serial = named<QLineEdit>(page, deposit ? "Text5" : "Text10");
    // The serial is never typed. It comes from ClearAll, from a picked register row, or from
    // renumberIfTaken after a refusal.
    tab.serial->setReadOnly(true);
    tab.date = named<kit::DateBox>(page, deposit ? "DTD" : "DTW");
    tab.details = named<QLineEdit>(page, deposit ? "Text6" : "Text9");
    tab.amount = named<QLineEdit>(page, deposit ? "Text7" : "Text8");
    tab.token = named<QLabel>(page, deposit ? "Label20" : "Label21");
    tab.balance = named<QLabel>(page, deposit ? "Label10" : "Label11");
    tab.grid = named<core::FlexGrid>(page, deposit ? "MSD" : "MSW");
    tab.save = button(page, deposit ? "Command6" : "Command11", QStringLiteral("Save"));
    tab.remove = button(page, deposit ? "Command7" : "Command10", QStringLiteral("Delete"));
    tab.clear = button(page, deposit ? "Command8" : "Command9", QStringLiteral("Clear"));

    auto *form = new QGridLayout;
    int row = 0;
    form->addWidget(caption(page, QStringLiteral("Bank Name:")), row, 0);
    form->addWidget(tab.bankList, row++, 1);
    form->addWidget(caption(page, QStringLiteral("TSNO.")), row, 0);
    form->addWidget(tab.serial, row++, 1);
    form->addWidget(caption(page, QStringLiteral("Date:")), row, 0);
    form->addWidget(tab.date, row++, 1);
    form->addWidget(caption(page, QStringLiteral("Details:")), row, 0);
    form->addWidget(tab.details, row++, 1);
    form->addWidget(caption(page, QStringLiteral("Amount:")), row, 0);
    form->addWidget(tab.amount, row++, 1);
    form->addWidget(caption(page, QStringLiteral("Current Balance:")), row, 0);
    form->addWidget(tab.balance, row++, 1);
    form->addWidget(tab.token, row++, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {tab.save, tab.remove, tab.clear})
        buttons->addWidget(b);
    form->addLayout(buttons, row++, 0, 1, 2);
    // The stretch row below the buttons keeps the form at the top of the page.
    form->setRowStretch(row, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(tab.bankCaption);
    right->addWidget(tab.grid);
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(form, 1);
    layout->addLayout(right, 2);
    return page;
}

QWidget *frmBank::buildReportTab()
{
    auto *page = new QWidget;
    auto *criteria = new QGroupBox(QStringLiteral("Criteria"), page);
    Combo3 = named<QComboBox>(criteria, "Combo3");
    DT1 = named<kit::DateBox>(criteria, "DT1");
    DT2 = named<kit::DateBox>(criteria, "DT2");
    Option1 = named<QRadioButton>(criteria, "Option1");
    Option1->setText(QStringLiteral("All"));
    // With All checked at the start, statementType gives All until another option is chosen.
    Option1->setChecked(true);
    Option2 = named<QRadioButton>(criteria, "Option2");
    Option2->setText(QStringLiteral("Deposite"));
    Option3 = named<QRadioButton>(criteria, "Option3");
    Option3->setText(QStringLiteral("Withdrawal"));
    Command12 = button(criteria, "Command12", QStringLiteral("List"));
    Command13 = button(criteria, "Command13", QStringLiteral("Report"));
    auto *form = new QGridLayout(criteria);
    form->addWidget(caption(criteria, QStringLiteral("Bank :")), 0, 0);
    form->addWidget(Combo3, 0, 1, 1, 3);
    form->addWidget(caption(criteria, QStringLiteral("From Date:")), 1, 0);
    form->addWidget(DT1, 1, 1);
    form->addWidget(caption(criteria, QStringLiteral("To Date:")), 1, 2);
    form->addWidget(DT2, 1, 3);
    form->addWidget(caption(criteria, QStringLiteral("Transaction Type:")), 2, 0);
    form->addWidget(Option1, 2, 1);
    form->addWidget(Option2, 2, 2);
    form->addWidget(Option3, 2, 3);
    form->addWidget(Command12, 3, 2);
    form->addWidget(Command13, 3, 3);
    MSR = named<core::FlexGrid>(page, "MSR");
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(criteria);
    layout->addWidget(MSR, 1);
    return page;
}

// Clears first and then lists the banks. A failing list leaves the freshly cleared boxes in place.
void frmBank::Load()
{
    ClearAll();
    kit::attempt([this] { FillBankGrid(); }, this);
}

// Empties every line edit on all tabs at once. The database part then proposes the next serial and
// bank code; both movement tabs get the same proposed serial, each recorded in its own serialSeen.
void frmBank::ClearAll()
{
    for (QLineEdit *box : kit::textBoxes(this))
        box->clear();
    kit::attempt(
        [this] {
            const int serial = accounts::nextBankSerial(cnn());
            for (MovementTab *tab : {&depositTab, &withdrawalTab}) {
                tab->serial->setText(QString::number(serial));
                tab->serialSeen.proposed(serial);
            }
            const int code = accounts::nextBankCode(cnn());
            Text1->setText(QString::number(code));
            bankSeen.proposed(code);
            // Each movement tab shows its own token from core::NewToken, requested separately.
            depositTab.token->setText(core::NewToken(cnn(), 20, QStringLiteral("AccHeadTr"), QStringLiteral("BankStat")));
            withdrawalTab.token->setText(
                core::NewToken(cnn(), 20, QStringLiteral("AccHeadTr"), QStringLiteral("BankStat")));
        },
        this);
    // The dates are reset outside the attempt, so they return to today even when the database part
    // fails.
    depositTab.date->setValue(QDate::currentDate());
    withdrawalTab.date->setValue(QDate::currentDate());
}

void frmBank::FillBankGrid()
{
    kit::bindGrid(cnn(), accounts::bankListSql(), *GRDS, {}, {700, 3700, 1800, 1800});
}

void frmBank::BankLdg(int bid)
{
    // The bank's balances are walked again first, so a stored balance left
    // wrong (an older file, rows written elsewhere) is mended when it is shown.
    const QString balance = core::textOf(core::RecalcBankBalance(cnn(), bid));
    // The balance is per bank, so both movement tabs show the same value. Each register is bound
    // with the bank id as its only parameter.
    depositTab.balance->setText(balance);
    withdrawalTab.balance->setText(balance);
    kit::bindGrid(cnn(), accounts::depositGridSql(), *depositTab.grid, {bid}, kRegisterWidths);
    kit::bindGrid(cnn(), accounts::withdrawalGridSql(), *withdrawalTab.grid, {bid}, kRegisterWidths);
}

// Entering a movement tab refills its bank list and, when there is any bank, picks the one the
// list now shows. Entering the report tab refills the statement's bank list, sets the period and
// lists it. ClearAll runs on every tab change, tab 0 included, and outside the attempt.
void frmBank::tabChanged(int index)
{
    kit::attempt(
        [&] {
            if (index == 1 || index == 2) {
                MovementTab &tab = index == 1 ? depositTab : withdrawalTab;
                core::FillCombo(cnn(), accounts::bankChoicesSql(), *tab.bankList, true);
                if (tab.bankList->count() > 0)
                    pickBank(tab);
            } else if (index == 3) {
                core::FillCombo(cnn(), accounts::bankChoicesSql(), *Combo3, true);
                // The period starts on the first of the current month: on the 17th, addDays(1 -
                // 17) goes back 16 days to the 1st.
                DT1->setValue(QDate::currentDate().addDays(1 - QDate::currentDate().day()));
                DT2->setValue(QDate::currentDate());
                listStatement();
            }
        },
        this);
    ClearAll();
}

// All four boxes must hold something. The first blank one is named in the message title and gets
// the focus, and nothing is saved.
void frmBank::saveBank()
{
    const std::pair<QLineEdit *, const char *> boxes[] = {
        {Text1, "SNO"}, {Text2, "Name"}, {Text3, "Ac/No"}, {Text4, "Contact"}};
    for (auto [box, title] : boxes) {
        if (box->text().trimmed().isEmpty()) {
            core::MsgBox(QStringLiteral("Enter the Box please"), core::vbCritical, QString::fromLatin1(title), this);
            box->setFocus();
            return;
        }
    }
    const int bid = core::wholeNumberOf(Text1->text()).value_or(0);
    kit::attempt(
        [&] {
            // newWhenSeen tells saveBank whether this code was proposed by ClearAll or taken from
            // the list.
            if (const auto refusal = accounts::saveBank(cnn(), {.bid = bid,
                                                                .name = Text2->text(),
                                                                .accountNo = Text3->text(),
                                                                .contact = Text4->text(),
                                                                .newWhenSeen = bankSeen.newWhenSeen(bid)})) {
                core::Refusal shown = *refusal;
                // A code that another copy took meanwhile is replaced by the next free one before
                // the refusal is shown at the code box.
                kit::renumberIfTaken(shown, Text1, bankSeen, [this] { return accounts::nextBankCode(cnn()); });
                kit::showRefusal(shown, this, {{QStringLiteral("bid"), {Text1}}});
                return;
            }
            bankSeen.seen(bid, true); // saved again, it is changed
            kit::typingSaved(this);
            FillBankGrid();
        },
        this);
}

// Acts on the bank shown in the tab's boxes. A bank that cannot go is
// refused at once; only one that can is asked about, No the default.
void frmBank::deleteBank()
{
    const int bid = core::wholeNumberOf(Text1->text()).value_or(0);
    kit::attempt(
        [&] {
            // A refusal from the check is shown at the name box, before any question is asked.
            if (const auto refusal = accounts::bankDeleteRefusal(cnn(), bid)) {
                kit::showRefusal(*refusal, this, {{QStringLiteral("bid"), {Text2}}});
                return;
            }
            if (!kit::askDeleteDefaultNo(QStringLiteral("Are you sure to delete the Bank?"), QStringLiteral("Bank"), this))
                return;
            // A bank gone since the check above only leaves the list.
            if (const auto refusal = accounts::deleteBank(cnn(), bid); refusal && refusal->field.isEmpty()) {
                kit::showRefusal(*refusal, this);
                return;
            }
            // The bank list is refreshed and the boxes cleared after a delete, and also when the
            // bank was already gone.
            FillBankGrid();
            ClearAll();
        },
        this);
}

// A pick makes the bank current, shows its register and clears the entry
// boxes, so that a serial of another bank's entry is never saved under it.
void frmBank::pickBank(MovementTab &tab)
{
    // The bank id comes from the chosen item, and the caption above the register takes the item's
    // text.
    CurrentBID = kit::itemNumber(*tab.bankList);
    tab.bankCaption->setText(tab.bankList->currentText());
    // The register is loaded inside the attempt and ClearAll runs after it, so the entry boxes are
    // cleared even when loading fails.
    kit::attempt([this] { BankLdg(CurrentBID); }, this);
    ClearAll();
}

// Copies the selected register row into the tab's boxes. Marking its serial as seen makes
// saveMovement change that row rather than add one. Clicks on the fixed rows, or on a grid with
// only fixed rows, are ignored.
void frmBank::callUpMovement(MovementTab &tab)
{
    core::FlexGrid &grid = *tab.grid;
    if (grid.rows() <= grid.fixedRows() || grid.row() < grid.fixedRows())
        return;
    const int row = grid.row();
    tab.serial->setText(grid.textMatrix(row, accounts::RegisterSerial));
    tab.serialSeen.seen(core::wholeNumberOf(tab.serial->text()).value_or(0), true);
    tab.date->setValue(core::dateFromValue(grid.textMatrix(row, accounts::RegisterDate)));
    tab.details->setText(grid.textMatrix(row, accounts::RegisterDetails));
    tab.amount->setText(grid.textMatrix(row, accounts::RegisterAmount));
}

void frmBank::saveMovement(MovementTab &tab, bool deposit)
{
    // The movement is built from the boxes as they are when Save is pressed, for the bank in
    // CurrentBID.
    const int nbr = core::wholeNumberOf(tab.serial->text()).value_or(0);
    const accounts::Movement movement{.kind = deposit ? accounts::MovementKind::Deposit
                                                      : accounts::MovementKind::Withdrawal,
                                      .nbr = nbr,
                                      .bid = CurrentBID,
                                      .date = tab.date->value(),
                                      .detail = tab.details->text(),
                                      .amount = core::numberFromText(tab.amount->text()),
                                      .newWhenSeen = tab.serialSeen.newWhenSeen(nbr)};
    kit::attempt(
        [&] {
            std::optional<core::Refusal> refusal = accounts::saveMovement(cnn(), movement);
            if (!refusal) {
                tab.serialSeen.seen(nbr, true); // saved again, it is changed
                // The boxes keep the movement saved.
                for (QLineEdit *box : {tab.serial, tab.details, tab.amount})
                    kit::typingSaved(box);
                // After a save the tab's balance and both registers are reloaded for the current
                // bank.
                BankLdg(CurrentBID);
                return;
            }
            // The serial box takes no typing: a serial another copy took is
            // replaced by the next one, the entry's typing kept.
            kit::renumberIfTaken(*refusal, tab.serial, tab.serialSeen, [this] { return accounts::nextBankSerial(cnn()); });
            // Refusals on the serial, details and amount point at this tab's own boxes.
            kit::showRefusal(*refusal, this,
                             {{QStringLiteral("nbr"), {tab.serial}},
                              {QStringLiteral("detail"), {tab.details}},
                              {QStringLiteral("amount"), {tab.amount}},
                              {QStringLiteral("bid"), {deposit ? static_cast<QWidget *>(Text2) : tab.serial}}});
        },
        this);
}

// Asks first, with No as the default, then deletes the row with the shown serial from the current
// bank. The registers and balance are reloaded whether or not the delete was refused.
void frmBank::deleteMovement(MovementTab &tab)
{
    if (!kit::askDeleteDefaultNo(QStringLiteral("Are you sure to delete the Entry?"), QString(), this))
        return;
    const int nbr = core::wholeNumberOf(tab.serial->text()).value_or(0);
    kit::attempt(
        [&] {
            if (const auto refusal = accounts::deleteMovement(cnn(), CurrentBID, nbr))
                kit::showRefusal(*refusal, this);
            BankLdg(CurrentBID);
        },
        this);
}

// Bank 0 when the statement's bank list shows no text; otherwise the chosen item's number.
int frmBank::statementBank() const
{
    return Combo3->currentText().trimmed().isEmpty() ? 0 : kit::itemNumber(*Combo3);
}

namespace {

// Gives All unless the deposit or the withdrawal option is checked.
accounts::StatementType statementType(const QRadioButton &deposits, const QRadioButton &withdrawals)
{
    if (deposits.isChecked())
        return accounts::StatementType::Deposits;
    if (withdrawals.isChecked())
        return accounts::StatementType::Withdrawals;
    return accounts::StatementType::All;
}

} // namespace

// The parameters go in the order bank, from date, to date, the same order printStatement passes to
// the report.
void frmBank::listStatement()
{
    kit::attempt(
        [this] {
            kit::bindGrid(cnn(), accounts::statementSql(statementType(*Option2, *Option3)), *MSR,
                          {statementBank(), DT1->value(), DT2->value()});
        },
        this);
}

// Needs a bank chosen. The type is read once, so the period caption and the report's query
// describe the same kind of statement. The opening balance is taken for the chosen bank as of the
// from date.
void frmBank::printStatement()
{
    if (Combo3->currentText().trimmed().isEmpty())
        return;
    const accounts::StatementType type = statementType(*Option2, *Option3);
    kit::attempt(
        [&] {
            reports::ReportSettings settings;
            settings.setCaption(QStringLiteral("Section4"), QStringLiteral("Label11"),
                                QStringLiteral("Bank : ") + Combo3->currentText());
            settings.setCaption(QStringLiteral("Section4"), QStringLiteral("Label15"),
                                accounts::statementPeriodText(DT1->value(), DT2->value(), type));
            settings.setCaption(QStringLiteral("Section4"), QStringLiteral("Label6"),
                                QStringLiteral("Opening Balance : ") +
                                    core::formatNumber(accounts::openingBalance(cnn(), statementBank(), DT1->value()),
                                                       u"0"));
            reports::ShowReport(QStringLiteral("rptBankStat"), accounts::statementSql(type), true, settings,
                                {statementBank(), DT1->value(), DT2->value()});
        },
        this);
}

} // namespace accounts::ui
