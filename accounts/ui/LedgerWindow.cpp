/*
 * One window class serves both the dealer and the supplier ledger. The constant m_supplier, fixed
 * by the frmDealerAcc and frmSuppAcc constructors, picks the form name, captions, party queries,
 * entry type and the supplier-only mode and bank controls. A code or name typed in Text2 is
 * searched: one match loads that party and its ledger grid MSDA, and several open the MSD list,
 * where Enter picks one. The amount boxes drive the net balance, Edit copies a ledger row back
 * into the boxes, and Save checks, asks, saves and refreshes the grid. entrySeen carries the entry
 * number from ClearAll or Edit to Save, which uses it to tell a number proposed as new from a
 * stored entry being changed.
 */
#include "accounts/ui/LedgerWindow.h"
#include "accounts/ui/WindowParts.h"

#include "accounts/Banks.h"
#include "accounts/LedgerEntries.h"
#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/Ledgers.h"
#include "core/Session.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/Errors.h"
#include "core/ui/kit/Grids.h"
#include "core/ui/kit/KeyTable.h"
#include "core/ui/kit/ListItems.h"
#include "core/ui/kit/Refusals.h"
#include "core/ui/kit/TextBoxes.h"
#include "core/ui/kit/Typing.h"
#include "reports/ui/ShowReport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts::ui {

namespace kit = core::ui::kit;
using core::KeyFilter;
using parts::button;
using parts::cnn;
using parts::named;

// Every control gets an object name here. The key rows and loading guards further down address
// controls by these strings, so a name changed here must be changed there as well.
LedgerWindow::LedgerWindow(bool supplier, QWidget *parent)
    : WorkingWindow(supplier ? QStringLiteral("frmSuppAcc") : QStringLiteral("frmDealerAcc"), parent),
      m_supplier(supplier)
{
    setWindowTitle(supplier ? QStringLiteral("Supplier Account") : QStringLiteral("Dealer Account"));
    auto *details = new QGroupBox(supplier ? QStringLiteral("Supplier Details") : QStringLiteral("Dealer Details"), this);
    Text1 = named<QLineEdit>(details, "Text1");
    Text2 = named<QLineEdit>(details, "Text2");
    Text3 = named<QLineEdit>(details, "Text3");
    Text4 = named<QPlainTextEdit>(details, "Text4");
    Text4->setMaximumHeight(60);
    Text10 = named<QLineEdit>(details, "Text10");
    Text9 = named<QLineEdit>(details, "Text9");
    Text5 = named<QLineEdit>(details, "Text5");
    Text6 = named<QLineEdit>(details, "Text6");
    Text7 = named<QLineEdit>(details, "Text7");
    Text8 = named<QLineEdit>(details, "Text8");
    // These boxes are filled by code, not typed: the entry number by ClearAll or Edit, the name
    // and balance by LoadParty or Edit, and the net balance by netBalance or Edit.
    for (QLineEdit *locked : {Text1, Text3, Text5, Text8})
        locked->setReadOnly(true);
    Text4->setReadOnly(true);

    auto *form = new QGridLayout(details);
    int row = 0;
    // Each call puts a caption in column 0 and its box in column 1 of the next grid row, so the
    // order of the add calls is the order on screen.
    const auto add = [&](const QString &text, QWidget *box) {
        form->addWidget(new QLabel(text, details), row, 0);
        form->addWidget(box, row++, 1);
    };
    add(QStringLiteral("Entry NO:"), Text1);
    add(QStringLiteral("Code:"), Text2);
    add(QStringLiteral("Name:"), Text3);
    add(QStringLiteral("Address:"), Text4);
    add(QStringLiteral("Details:"), Text10);
    add(QStringLiteral("Bill No."), Text9);
    add(QStringLiteral("Total Balance:"), Text5);
    // The two amount boxes mean different things per party. Text6 is the dealer's credit or the
    // supplier's amount received, and Text7 is the dealer's amount received or the supplier's
    // amount paid. Save, Edit and showRefusal all follow this pairing.
    add(supplier ? QStringLiteral("Amount Received:") : QStringLiteral("Credit Amount:"), Text6);
    add(supplier ? QStringLiteral("Amount Paid:") : QStringLiteral("Amount Received:"), Text7);
    add(QStringLiteral("Net Balance:"), Text8);
    // Only the supplier window creates the cash mode, bank and bank serial controls; for a dealer,
    // Combo1, Combo2 and Label2 stay null. ClearAll, Save and Edit touch them only under
    // m_supplier.
    if (supplier) {
        Combo1 = kit::choiceBox(details);
        Combo1->setObjectName(QStringLiteral("Combo1"));
        // The item order matters: index 0 is Cash Payment and index 1 is Bank online, and
        // modeChanged and Save both test for index 1.
        Combo1->addItems({QLatin1String(kCashPayment), QLatin1String(kBankOnline)});
        Combo2 = named<QComboBox>(details, "Combo2");
        Label2 = named<QLabel>(details, "Label2");
        add(QStringLiteral("Cash Mode:"), Combo1);
        add(QStringLiteral("Bank Transacted:"), Combo2);
        // Label2 sits alone in its own row under the bank box. It shows a bank serial: the next
        // one after ClearAll, the one actually stored after Save, or the entry's stored one after
        // Edit.
        form->addWidget(Label2, row++, 1);
    }

    Frame1 = new QGroupBox(supplier ? QStringLiteral("Suppliers List") : QStringLiteral("Dealers List"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    MSD = named<core::FlexGrid>(Frame1, "MSD");
    (new QVBoxLayout(Frame1))->addWidget(MSD);
    // The party list stays hidden until a search matches more than one party. Enter or Escape in
    // the list hides it again.
    Frame1->hide();
    MSDA = named<core::FlexGrid>(this, "MSDA");

    Command1 = button(this, "Command1", QStringLiteral("Save"));
    Command2 = button(this, "Command2", QStringLiteral("Print"));
    Command3 = button(this, "Command3", QStringLiteral("Cear"));
    Command5 = button(this, "Command5", QStringLiteral("Edit"));
    Command4 = button(this, "Command4", QStringLiteral("Close"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command1, Command2, Command3, Command5})
        buttons->addWidget(b);
    if (!supplier) {
        Command6 = button(this, "Command6", QStringLiteral("Print"));
        Command6->setToolTip(QStringLiteral("Receipt"));
        buttons->addWidget(Command6);
        connect(Command6, &QPushButton::clicked, this, &LedgerWindow::printReceipt);
    }
    buttons->addStretch();
    buttons->addWidget(Command4);

    auto *left = new QVBoxLayout;
    left->addWidget(details);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(Frame1);
    right->addWidget(MSDA, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left); // the entry boxes at their own width, the rest for the ledger
    body->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // Amounts take decimals; the net balance follows every change.
    std::vector<kit::KeyRow> keys = {
        {.control = QStringLiteral("Text2"), .filter = KeyFilter::NoSqlChars, .onEnter = [this] { search(); }},
        {.control = QStringLiteral("Text10"), .filter = KeyFilter::NoSqlChars, .selectAll = true},
        {.control = QStringLiteral("Text9"), .enterTo = QStringLiteral("Text6"), .selectAll = true},
        {.control = QStringLiteral("Text6"), .filter = KeyFilter::Decimals, .enterTo = QStringLiteral("Text7"),
         .selectAll = true},
        {.control = QStringLiteral("Text7"), .filter = KeyFilter::Decimals,
         .enterTo = supplier ? QString() : QStringLiteral("Command1"), .selectAll = true},
    };
    // The supplier's entry goes on from the amounts through the cash mode (and
    // the bank, while it is to be chosen) to Save, never into the ledger.
    if (supplier) {
        // Enter on the cash mode goes to the bank box only while modeChanged keeps that box
        // enabled (Bank online); otherwise it goes straight to Save.
        keys.push_back({.control = QStringLiteral("Combo1"), .filter = KeyFilter::ChoiceOnly, .onEnter = [this] {
                            (Combo2->isEnabled() ? static_cast<QWidget *>(Combo2) : Command1)->setFocus(Qt::TabFocusReason);
                        }});
        keys.push_back({.control = QStringLiteral("Combo2"), .enterTo = QStringLiteral("Command1")});
    }
    kit::attachKeys(this, keys);
    // A change to either amount, whether typed or set by LoadParty, recomputes the net balance.
    // Edit blocks these signals while it fills the amounts, so the balance it reads from the grid
    // is not overwritten.
    for (QLineEdit *amount : {Text6, Text7})
        connect(amount, &QLineEdit::textChanged, this, &LedgerWindow::netBalance);
    // Blank details become the placeholder; details typed are left as typed
    // (written again, they would no longer count as typing a Clear asks about).
    connect(Text10, &QLineEdit::editingFinished, this, [this] {
        if (const QString shown = entryDetails(Text10->text()); shown != Text10->text())
            Text10->setText(shown);
    });
    // Enter loads the highlighted party. Escape closes the list and returns to the code box
    // without loading anything.
    connect(MSD, &core::FlexGrid::keyDown, this, [this](QKeyEvent *event) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            pickFromList();
        } else if (event->key() == Qt::Key_Escape) {
            Frame1->hide();
            Text2->setFocus();
        }
    });
    if (supplier)
        connect(Combo1, &QComboBox::currentIndexChanged, this, &LedgerWindow::modeChanged);
    connect(Command1, &QPushButton::clicked, this, &LedgerWindow::Save);
    connect(Command2, &QPushButton::clicked, this, &LedgerWindow::printLedger);
    connect(Command3, &QPushButton::clicked, this, [this] {
        ClearAll();
        Text2->setFocus();
    });
    kit::guardClearing(Command3);
    connect(Command5, &QPushButton::clicked, this, &LedgerWindow::Edit);
    // A party searched for or picked from its list, and an entry taken up by
    // Edit, replace the entry typed. A search that finds several parties only
    // opens their list: the pick asks. The pick replaces the amounts only
    // (the entry number, bill number and details stay); Edit on a row it
    // refuses, or with no row, takes nothing up.
    kit::guardLoading(this, {{.control = QStringLiteral("Text2"), .acts = [this] { return !searchListsSeveral(); }},
                             {.control = QStringLiteral("MSD"), .parts = {Text6, Text7}},
                             {.control = QStringLiteral("Command5"), .acts = [this] { return rowEntry().value_or(0) != 0; }}});
    connect(Command4, &QPushButton::clicked, this, &LedgerWindow::unload);
}

// Opening the window starts from an empty entry with a freshly proposed entry number.
void LedgerWindow::Load()
{
    ClearAll();
}

// Line edits and the address are emptied first, outside the attempt, so they stay empty even when
// the queries that follow fail. The next entry number is then proposed and recorded in entrySeen
// as proposed, which lets Save treat it as a new entry.
void LedgerWindow::ClearAll()
{
    for (QLineEdit *box : kit::textBoxes(this))
        box->clear();
    Text4->clear();
    kit::attempt(
        [this] {
            const int entryNo = nextLedgerEntryNo(cnn(), m_supplier);
            Text1->setText(QString::number(entryNo));
            entrySeen.proposed(entryNo);
            if (m_supplier) {
                // This serial is only a preview of the next bank row. After a successful save,
                // Save replaces it with the serial actually stored, which is 0 for Cash Payment.
                Label2->setText(QString::number(nextBankSerial(cnn())));
                Combo1->setCurrentIndex(0);
                core::FillCombo(cnn(), bankChoicesSql(), *Combo2, true);
                // Called directly because setCurrentIndex(0) emits no change signal when the mode
                // is already Cash Payment, and the bank box must still end up disabled.
                modeChanged();
            }
        },
        this);
}

void LedgerWindow::modeChanged()
{
    // The bank choice is enabled only for Bank online (index 1).
    setControlState(Combo2, Combo1->currentIndex() == 1);
}

// The search runs inside an attempt. Exactly one match clears the entry and loads that party,
// several fill and open the list without clearing anything, and no match clears the whole window.
void LedgerWindow::search()
{
    kit::typingSaved(Text2); // the code or name searched for is taken up, not work to lose
    const Statement found = partySearch(m_supplier, Text2->text());
    kit::attempt(
        [&] {
            const core::db::Recordset rs = cnn().query(found.sql, found.params);
            if (rs.recordCount() == 1) {
                const int code = rs.value(0, PartyCodeColumn).toInt();
                // ClearAll runs before the load so that the new party starts with a fresh entry
                // number and no amounts, bill number or details left from the previous one.
                ClearAll();
                LoadParty(code);
            } else if (rs.recordCount() > 1) {
                Frame1->show();
                // The list is bound with the same statement and parameters as the query above, so
                // it holds exactly the parties counted.
                kit::bindGrid(cnn(), found.sql, *MSD, found.params);
                MSD->setFocus();
            } else {
                ClearAll();
            }
        },
        this);
}

// Runs the same search as search() without changing the window, for the loading guard on Text2.
// When several parties match, the search only opens the list and replaces nothing, so there is
// nothing to ask about. A database error counts as not several.
bool LedgerWindow::searchListsSeveral()
{
    const Statement found = partySearch(m_supplier, Text2->text());
    try {
        return cnn().query(found.sql, found.params).recordCount() > 1;
    } catch (const core::db::DbError &) {
        return false; // the search itself shows the error
    }
}

// Ignores Enter while the list holds only its fixed rows or the cursor is on one of them. Unlike
// search, the pick does not call ClearAll, so the entry number, bill number and details typed
// stay.
void LedgerWindow::pickFromList()
{
    if (MSD->rows() <= MSD->fixedRows() || MSD->row() < MSD->fixedRows())
        return;
    // A code cell that does not read as a whole number loads code 0.
    LoadParty(core::wholeNumberOf(MSD->textMatrix(MSD->row(), PartyCodeColumn)).value_or(0));
    // Focus goes to the first amount, overriding the details box that LoadParty focused.
    Text6->setFocus();
    Frame1->hide();
}

// Leaves the window as it is when the code matches no party. Otherwise it shows the party, sets
// both amounts to 0 so the net balance starts at the stored balance, and fills the ledger.
void LedgerWindow::LoadParty(int code)
{
    kit::attempt(
        [&] {
            const Statement party = partyDetails(m_supplier, code);
            const core::db::Recordset rs = cnn().query(party.sql, party.params);
            if (rs.recordCount() == 0)
                return;
            Text2->setText(core::textOf(rs.value(0, PartyDetailCode)));
            Text3->setText(rs.value(0, PartyDetailName).toString());
            Text4->setPlainText(rs.value(0, PartyDetailAddress).toString());
            Text5->setText(core::textOf(rs.value(0, PartyDetailBalance)));
            Text6->setText(QStringLiteral("0"));
            Text7->setText(QStringLiteral("0"));
            // Called directly because setting a box that already reads 0 emits no textChanged, and
            // Text8 would then keep the previous party's value.
            netBalance();
            Text10->setFocus();
            fillLedger(code);
        },
        this);
}

// One width per grid column: 11 for a supplier (LedgerSno through LedgerBankId) and 9 for a dealer
// (through LedgerEntryNo). A column added to a ledger query needs a width here.
void LedgerWindow::fillLedger(int code)
{
    if (m_supplier)
        kit::bindGrid(cnn(), supplierLedgerSql(), *MSDA, {code},
                      {500, 1000, 1000, 2500, 1000, 1000, 1000, 1000, 800, 800, 800});
    else
        kit::bindGrid(cnn(), dealerLedgerSql(), *MSDA, {code}, {500, 1000, 1000, 2500, 1000, 1000, 1000, 1000, 800});
}

// Dealer: previous + credit - received; supplier: previous + received - paid.
void LedgerWindow::netBalance()
{
    // For example, a balance of 1000 with 250 in the first amount and 100 in the second shows
    // 1150, whichever party it is.
    Text8->setText(core::textOf(core::tidyAmount(core::numberFromText(Text5->text()) + core::numberFromText(Text6->text()) - core::numberFromText(Text7->text()))));
}

// Does nothing without a party code. Both entry kinds are built from the same boxes, and only the
// one m_supplier selects is checked and saved.
void LedgerWindow::Save()
{
    if (Text2->text().trimmed().isEmpty())
        return;
    const int code = core::wholeNumberOf(Text2->text()).value_or(0);
    const int entryNo = core::wholeNumberOf(Text1->text()).value_or(0);
    // Read before the save. It tells the check and the save whether this number was proposed as
    // new or called up from the ledger.
    const bool newWhenSeen = entrySeen.newWhenSeen(entryNo);
    // The dealer window has no payment mode and bank boxes.
    const SupplierEntry supplierEntry =
        m_supplier ? SupplierEntry{.entryNo = entryNo, .sid = code, .detail = Text10->text(),
                                   .received = core::numberFromText(Text6->text()), .paid = core::numberFromText(Text7->text()), .netBalance = core::numberFromText(Text8->text()),
                                   .bankOnline = Combo1->currentIndex() == 1,
                                   .bid = Combo2->count() > 0 ? kit::itemNumber(*Combo2) : 0,
                                   .newWhenSeen = newWhenSeen}
                   : SupplierEntry{};
    const DealerEntry dealerEntry{.entryNo = entryNo, .did = code, .details = Text10->text(),
                                  .credit = core::numberFromText(Text6->text()), .received = core::numberFromText(Text7->text()), .netBalance = core::numberFromText(Text8->text()),
                                  .newWhenSeen = newWhenSeen};
    // Every check before the question; the save checks again in its transaction.
    std::optional<core::Refusal> refusal;
    // A database error during the check ends Save before any question is asked.
    if (!kit::attempt([&] {
            refusal = m_supplier ? checkSupplierEntry(cnn(), supplierEntry) : checkDealerEntry(cnn(), dealerEntry);
        }, this))
        return;
    if (refusal) {
        showRefusal(*refusal);
        return;
    }
    // Any answer but Yes leaves everything unsaved and the boxes unchanged.
    if (core::MsgBox(QStringLiteral("Do you want to save the record?"), core::vbYesNo | core::vbQuestion,
                     QStringLiteral("Save"), this) != core::vbYes)
        return;
    const bool ok = kit::attempt(
        [&] {
            if (m_supplier) {
                // The date passed is the current date at the moment of saving.
                const SupplierSaved saved = saveSupplierEntry(cnn(), supplierEntry, QDate::currentDate());
                refusal = saved.refusal;
                if (!refusal)
                    Label2->setText(QString::number(saved.bankSerial));
            } else {
                refusal = saveDealerEntry(cnn(), dealerEntry, QDate::currentDate());
            }
            // A refusal from inside the transaction leaves the ledger grid and entrySeen as they
            // were; it is shown after the attempt, the same way as a refusal from the check.
            if (refusal)
                return;
            entrySeen.seen(entryNo, true); // saved again, it is changed
            fillLedger(code);
        },
        this);
    // A database error during the save shows no refusal and no success message.
    if (!ok)
        return;
    if (!refusal) {
        kit::typingSaved(this);
        core::MsgBox(QStringLiteral("Record Saved"), core::vbInformation, QStringLiteral("save"), this);
    } else {
        showRefusal(*refusal);
    }
}

// renumberIfTaken runs first: an entry number that another copy took meanwhile is replaced by the
// next free one, and the typing is kept. Field names are then mapped to boxes per party. The same
// name, received, points at Text6 for a supplier but Text7 for a dealer.
void LedgerWindow::showRefusal(core::Refusal refusal)
{
    kit::renumberIfTaken(refusal, Text1, entrySeen, [this] { return nextLedgerEntryNo(cnn(), m_supplier); });
    // The first amount box is the dealer's credit and the supplier's amount
    // received, the second the dealer's amount received and the supplier's paid.
    kit::RefusalPlaces places{{QStringLiteral("bid"), {Combo2}}, {QStringLiteral("entryNo"), {Text1}}};
    if (m_supplier)
        places.insert({{QStringLiteral("sid"), {Text2}}, {QStringLiteral("received"), {Text6}}, {QStringLiteral("paid"), {Text7}}});
    else
        places.insert({{QStringLiteral("did"), {Text2}}, {QStringLiteral("credit"), {Text6}}, {QStringLiteral("received"), {Text7}}});
    kit::showRefusal(refusal, this, places);
}

std::optional<int> LedgerWindow::rowEntry() const
{
    const int row = MSDA->row();
    if (MSDA->rows() <= MSDA->fixedRows() || row < MSDA->fixedRows())
        return std::nullopt;
    // An entry cell that does not read as a whole number gives 0, which Edit then treats like a
    // posting row.
    return core::wholeNumberOf(MSDA->textMatrix(row, LedgerEntryNo)).value_or(0);
}

// Copies the selected ledger row into the boxes as the stored entry it is. Marking its number as
// seen makes Save change that entry rather than add one.
void LedgerWindow::Edit()
{
    const std::optional<int> entry = rowEntry();
    if (!entry)
        return;
    const int row = MSDA->row();
    const int entryNo = *entry;
    if (entryNo == 0) {
        core::MsgBox(m_supplier ? QStringLiteral("Basic entry can not be editted from here.")
                                : QStringLiteral("This edit is not alllowed here."),
                     core::vbCritical, QStringLiteral("Edit"), this);
        return;
    }
    Text1->setText(QString::number(entryNo));
    entrySeen.seen(entryNo, true);
    Text9->setText(MSDA->textMatrix(row, LedgerBillNo));
    Text10->setText(MSDA->textMatrix(row, LedgerDetails));
    const QString credit = MSDA->textMatrix(row, LedgerCredit), received = MSDA->textMatrix(row, LedgerReceived);
    // Both amounts are set with signals blocked, so netBalance does not recompute Text8 from the
    // old Text5. Text8 is taken from the row's balance, and Text5 is then derived back from it.
    Text6->blockSignals(true);
    // A supplier's received amount sits in the Received (Debit) column and its paid amount in the
    // Credit column, so the supplier takes them swapped.
    Text6->setText(m_supplier ? received : credit);
    Text6->blockSignals(false);
    Text7->blockSignals(true);
    Text7->setText(m_supplier ? credit : received);
    Text7->blockSignals(false);
    Text8->setText(MSDA->textMatrix(row, LedgerBalance));
    // For example, a supplier row with balance 1500, received 300 and paid 100 gives a previous
    // balance of 1500 - 300 + 100 = 1300, and netBalance on that would give 1500 again.
    Text5->setText(core::textOf(core::tidyAmount(core::numberFromText(Text8->text()) - core::numberFromText(Text6->text()) + core::numberFromText(Text7->text()))));
    if (m_supplier) {
        // The grid's cash mode text must match a combo item exactly to be selected.
        Combo1->setCurrentText(MSDA->textMatrix(row, LedgerCashMode));
        const int bid = core::wholeNumberOf(MSDA->textMatrix(row, LedgerBankId)).value_or(0);
        // Each item's text is read as a number and compared with the row's bank id. The last match
        // wins, and with none the previous choice stays.
        for (int i = 0; i < Combo2->count(); ++i)
            if (core::numberFromText(Combo2->itemText(i)) == bid)
                Combo2->setCurrentIndex(i);
        // Called directly because the mode set above may emit no change signal when it is the one
        // already shown.
        modeChanged();
        // Shows the serial of the entry's stored bank row, or 0 when it has none.
        kit::attempt([&] { Label2->setText(QString::number(supplierEntryBankLink(cnn(), entryNo).bankSerial)); },
                     this);
    }
}

// Only the dealer window has this button. The receipt is printed for the selected ledger row and
// for the party code in the code box.
void LedgerWindow::printReceipt()
{
    const int row = MSDA->row();
    if (MSDA->rows() <= MSDA->fixedRows() || row < MSDA->fixedRows())
        return;
    const int entryNo = core::wholeNumberOf(MSDA->textMatrix(row, LedgerEntryNo)).value_or(0);
    // hasReceipt decides which rows have a receipt; entry 0, an invoice posting, has none.
    if (!hasReceipt(entryNo)) {
        core::MsgBox(QStringLiteral("This edit is not alllowed here."), core::vbCritical, QStringLiteral("Edit"), this);
        return;
    }
    reports::ShowReport(QStringLiteral("rptDEntry"), dealerReceiptSql(), true, {}, {entryNo, core::wholeNumberOf(Text2->text()).value_or(0)});
}

// Prints the ledger of the party code in the code box. The heading values come from partyHeading,
// whose name and address are Null without the party and then print as empty text after the labels.
void LedgerWindow::printLedger()
{
    if (Text2->text().trimmed().isEmpty())
        return;
    const int code = core::wholeNumberOf(Text2->text()).value_or(0);
    kit::attempt(
        [&] {
            const PartyHeading party = partyHeading(cnn(), m_supplier, code);
            reports::ReportSettings settings;
            settings.setCaption(QStringLiteral("Section4"), QStringLiteral("Label11"),
                                (m_supplier ? QStringLiteral("Supplier: ") : QStringLiteral("Dealer: ")) +
                                    QString::number(code) + QStringLiteral("--") + party.name.toString());
            settings.setCaption(QStringLiteral("Section4"), QStringLiteral("Label15"),
                                QStringLiteral("Address : ") + party.address.toString());
            settings.setCaption(QStringLiteral("Section5"), QStringLiteral("Label7"),
                                (m_supplier ? QStringLiteral("Closing Balance:   ") : QStringLiteral("Closing Balance ")) +
                                    core::textOf(party.balance));
            reports::ShowReport(m_supplier ? QStringLiteral("rptSuppAcc") : QStringLiteral("rptdealerAcc"),
                                m_supplier ? supplierLedgerReportSql() : dealerLedgerReportSql(), true, settings,
                                {code});
        },
        this);
}

} // namespace accounts::ui
