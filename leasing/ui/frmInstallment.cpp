/*
 * Collects installments for one lease at a time. ClearAll puts the newest lease number in Lease ID
 * and searches. showSearchList either loads a single match through LoadLease or shows the list
 * MSLS in Frame2, where Enter copies the picked LID back and searches again. LoadLease fills the
 * heading, LoadSchedule rebuilds m_months and the grid DGL, and pickRow moves the first unpaid
 * month into the entry row with Received proposed from m_installment. Save checks, confirms and
 * stores that month through checkPayment and payMonth, then reloads the schedule; m_lease,
 * m_month, m_months and m_installment are the state these steps share.
 */
#include "leasing/ui/frmInstallment.h"

#include "core/Conventions.h"
#include "core/Session.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/Kit.h"
#include "leasing/Lease.h"
#include "reports/ui/ShowReport.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace leasing::ui {

using core::MsgBox;
using core::session;

namespace {

// Boxes the user types into are editable and tinted; every other box is read-only and filled by
// the code.
QLineEdit *box(QWidget *parent, const QString &name, bool typed = false)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(!typed);
    if (typed)
        edit->setStyleSheet(QStringLiteral("QLineEdit { background: #ccffcc; }"));
    return edit;
}

} // namespace

frmInstallment::frmInstallment(QWidget *parent) : WorkingWindow(QStringLiteral("frmInstallment"), parent)
{
    setWindowTitle(QStringLiteral("Installment Details"));
    auto *layout = new QHBoxLayout(this);

    auto *Frame1 = new QGroupBox(QStringLiteral("Lease Search"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *form = new QFormLayout(Frame1);
    Text1 = box(Frame1, QStringLiteral("Text1"), true);
    Text2 = box(Frame1, QStringLiteral("Text2"), true);
    Text3 = box(Frame1, QStringLiteral("Text3"));
    Text4 = box(Frame1, QStringLiteral("Text4"));
    Text5 = box(Frame1, QStringLiteral("Text5"));
    Text6 = box(Frame1, QStringLiteral("Text6"));
    Text7 = box(Frame1, QStringLiteral("Text7"));
    Text8 = box(Frame1, QStringLiteral("Text8"));
    Text9 = box(Frame1, QStringLiteral("Text9"));
    Text10 = box(Frame1, QStringLiteral("Text10"));
    // Captions and boxes pair by position, so both lists must keep the same length and order.
    const QStringList captions = {"Lease ID:", "Lease Title:", "Date:", "Customer:", "Guarantor:", "Product Name:",
                                  "Company:", "Cubit Cm(CC):", "Engine No:", "Amount Balance:"};
    const QList<QLineEdit *> boxes = {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10};
    for (int i = 0; i < boxes.size(); ++i)
        form->addRow(captions[i], boxes[i]);
    // Hidden holder for the loaded lease's customer, set by LoadLease.
    Label2 = new QLabel(QStringLiteral("0"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->hide();
    layout->addWidget(Frame1);

    auto *right = new QVBoxLayout;
    auto *entry = new QGridLayout;
    Text11 = box(this, QStringLiteral("Text11"));
    DTR = new core::ui::kit::DateBox(this);
    DTR->setObjectName(QStringLiteral("DTR"));
    Text12 = box(this, QStringLiteral("Text12"));
    Text13 = box(this, QStringLiteral("Text13"));
    Text14 = box(this, QStringLiteral("Text14"), true);
    // Net Balance follows Received; a lower balance typed over it forgives the rest.
    Text15 = box(this, QStringLiteral("Text15"), true);
    // Amount Bal, Received and Net Balance are made amount boxes.
    for (QLineEdit *amount : {Text13, Text14, Text15})
        core::ui::kit::amountBox(amount);
    Command1 = new QPushButton(QStringLiteral("Save"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Captions fill row 0 and boxes row 1, column by column; Save sits in row 1 just after the
    // last box, in column 6.
    const QStringList entryCaptions = {"SNO", "Date", "Month", "Amount Bal", "Received", "Net Balance"};
    const QList<QWidget *> entryBoxes = {Text11, DTR, Text12, Text13, Text14, Text15};
    for (int i = 0; i < entryBoxes.size(); ++i) {
        entry->addWidget(new QLabel(entryCaptions[i], this), 0, i);
        entry->addWidget(entryBoxes[i], 1, i);
    }
    entry->addWidget(Command1, 1, entryBoxes.size());
    right->addLayout(entry);

    DGL = new core::FlexGrid(this);
    DGL->setObjectName(QStringLiteral("DGL"));
    right->addWidget(DGL, 1);
    // The search list stays hidden until a search matches anything other than exactly one lease.
    Frame2 = new QGroupBox(QStringLiteral("Lease Search"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *listLayout = new QVBoxLayout(Frame2);
    MSLS = new core::FlexGrid(Frame2);
    MSLS->setObjectName(QStringLiteral("MSLS"));
    listLayout->addWidget(MSLS);
    Frame2->hide();
    right->addWidget(Frame2, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Command2 = new QPushButton(QStringLiteral("Report"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command4 = new QPushButton(QStringLiteral("Print Receipt"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command3 = new QPushButton(QStringLiteral("Close"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    for (QPushButton *b : {Command2, Command4, Command3})
        buttons->addWidget(b);
    right->addLayout(buttons);
    layout->addLayout(right, 1);
    resize(1000, 560);

    using core::KeyFilter;
    // Enter in Lease ID or Lease Title runs that search; Enter in Received moves to Net Balance
    // and from there to Save, so a payment can be keyed without the mouse. Lease ID and Received
    // take whole numbers, Net Balance takes decimals.
    core::ui::kit::attachKeys(this, {
        {.control = QStringLiteral("Text1"), .filter = KeyFilter::Numbers, .onEnter = [this] { searchByNumber(); }},
        {.control = QStringLiteral("Text2"), .onEnter = [this] { searchByTitle(); }},
        {.control = QStringLiteral("Text14"), .filter = KeyFilter::Numbers, .enterTo = QStringLiteral("Text15")},
        {.control = QStringLiteral("Text15"), .filter = KeyFilter::Decimals, .enterTo = QStringLiteral("Command1")},
    });
    // Each change to Received, whether typed or set by pickRow, recomputes Net Balance.
    connect(Text14, &QLineEdit::textChanged, this, &frmInstallment::receivedChanged);
    connect(DGL, &core::FlexGrid::cellDoubleClicked, this, [this](int row, int) { pickRow(row); });
    connect(MSLS, &core::FlexGrid::keyDown, this, &frmInstallment::listKey);
    // The filter lets eventFilter hide the list when it loses focus.
    MSLS->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &frmInstallment::Save);
    connect(Command2, &QPushButton::clicked, this, &frmInstallment::printReport);
    connect(Command4, &QPushButton::clicked, this, &frmInstallment::printReceipt);
    connect(Command3, &QPushButton::clicked, this, &frmInstallment::unload);
    // Another lease looked up or picked, or another month of the schedule,
    // replaces the amounts typed for the month shown.
    core::ui::kit::guardLoading(this, {{.control = QStringLiteral("Text1"), .parts = {Text14, Text15}},
                                       {.control = QStringLiteral("Text2"), .parts = {Text14, Text15}},
                                       {.control = QStringLiteral("MSLS"), .parts = {Text14, Text15}},
                                       {.control = QStringLiteral("DGL"), .parts = {Text14, Text15}}});
}

// Each load of the window starts fresh from the newest lease.
void frmInstallment::Load()
{
    ClearAll();
}

// Runs a step through the kit's attempt for this window; a false result tells callers the step
// failed, and they stop there.
bool frmInstallment::attempt(const std::function<void()> &step)
{
    return core::ui::kit::attempt(step, this);
}

void frmInstallment::ClearAll()
{
    for (QLineEdit *edit : core::ui::kit::textBoxes(this))
        edit->clear();
    // The lease, month and schedule are forgotten along with the boxes, so nothing of the previous
    // lease reaches the next Save.
    m_lease = 0;
    m_month = 0;
    m_months.clear();
    DGL->clear();
    // If the lookup fails, Lease ID stays empty and the search below runs with an empty number.
    attempt([this] {
        Text1->setText(QString::number(lastLeaseNumber(session().Cnn)));
    });
    searchByNumber();
}

// A failed lookup stops here. Exactly one match loads at once; no match or several fill MSLS from
// leaseListQuery with the same criteria and move focus into it, so its keys reach listKey. With no
// match, the lease shown before stays on screen.
void frmInstallment::showSearchList(LeaseFind by, const QString &text)
{
    std::vector<int> found;
    if (!attempt([&] { found = findLeases(session().Cnn, by, text); }))
        return;
    if (found.size() == 1) {
        Frame2->hide();
        LoadLease(found.front());
        return;
    }
    const Query list = leaseListQuery(by, text);
    attempt([&] { core::FillGrid(session().Cnn, list.sql, *MSLS, list.params); });
    Frame2->show();
    MSLS->setFocus();
}

void frmInstallment::searchByNumber()
{
    showSearchList(LeaseFind::ByNumber, Text1->text());
}

void frmInstallment::searchByTitle()
{
    showSearchList(LeaseFind::ByTitle, Text2->text());
}

void frmInstallment::listKey(QKeyEvent *event)
{
    // Enter on a data row copies its LID into Lease ID; on the heading row, Lease ID keeps its
    // text. Either way the number search runs again, so a unique number opens that lease.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (MSLS->row() >= MSLS->fixedRows())
            Text1->setText(MSLS->textMatrix(MSLS->row(), LeaseListCol::LID));
        Frame2->hide();
        Text1->setFocus();
        searchByNumber();
    } else if (event->key() == Qt::Key_Escape) {
        Frame2->hide();
        Text1->setFocus();
    }
}

bool frmInstallment::eventFilter(QObject *watched, QEvent *event)
{
    // The search list goes away as soon as the user leaves it.
    if (watched == MSLS && event->type() == QEvent::FocusOut)
        Frame2->hide();
    // Passing the event on to the base class keeps its own filtering of every other event.
    return core::ui::WorkingWindow::eventFilter(watched, event);
}

// Lease ID shows the number asked for, whether or not it is found. A stored lease sets m_lease and
// the heading, and its particulars fill Customer to Engine No in order. An unknown number sets
// m_lease to 0 and clears the heading boxes.
void frmInstallment::LoadLease(int lid)
{
    attempt([&] {
        const std::optional<LeaseHeading> heading = loadLeaseHeading(session().Cnn, lid);
        Text1->setText(QString::number(lid));
        if (heading) {
            m_lease = lid;
            Label2->setText(heading->customer);
            Text2->setText(heading->title);
            Text3->setText(core::showDate(heading->date));
            const QList<QLineEdit *> rest = {Text4, Text5, Text6, Text7, Text8, Text9};
            for (int i = 0; i < rest.size(); ++i)
                rest[i]->setText(heading->particulars.value(i));
            m_installment = heading->installment;
        } else {
            m_lease = 0;
            for (QLineEdit *edit : {Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10})
                edit->clear();
        }
    });
    // The schedule loads even for an unknown lease; with m_lease at 0 it comes back empty.
    LoadSchedule(m_lease);
    // firstUnpaidMonth gives an index into m_months, and the grid row is one more because row 0
    // holds the headings: index 0 is row 1.
    const int first = firstUnpaidMonth(m_months);
    if (first >= 0) {
        DGL->setRow(first + 1);
        pickRow(first + 1);
    } else {
        // Nothing left to collect: the entry row holds no month, not the one
        // of the lease shown before.
        clearEntryRow();
    }
}

void frmInstallment::clearEntryRow()
{
    m_month = 0;
    for (QLineEdit *edit : {Text11, Text12, Text13, Text14, Text15})
        edit->clear();
}

void frmInstallment::LoadSchedule(int lid)
{
    // A lease number of 0 or less skips the database and yields an empty schedule.
    attempt([&] { m_months = lid > 0 ? loadSchedule(session().Cnn, lid) : std::vector<ScheduleMonth>{}; });
    DGL->clear();
    DGL->setCols(6);
    // There is one row per month plus the heading row, so a 12-month schedule gives 13 rows.
    DGL->setRows(int(m_months.size()) + 1);
    DGL->setFixedRows(1);
    const QStringList heads = {"SNO", "Dat", "MonthName", "AmountBal", "Rec", "Balance"};
    const int widths[6] = {700, 1500, 2000, 1500, 1500, 1500};
    for (int c = 0; c < 6; ++c) {
        DGL->setTextMatrix(0, c, heads[c]);
        DGL->setColWidth(c, widths[c]);
    }
    for (int r = 0; r < int(m_months.size()); ++r) {
        const ScheduleMonth &m = m_months[size_t(r)];
        // An unpaid month has no valid paid date and shows an empty Dat cell.
        const QStringList cells = {QString::number(m.sno), m.paid.isValid() ? core::showDate(m.paid) : QString(),
                                   m.monthName, core::textOf(m.amountBal), core::textOf(m.rec), core::textOf(m.balance)};
        for (int c = 0; c < 6; ++c)
            DGL->setTextMatrix(r + 1, c, cells[c]);
    }
    // What the lease still owes: the balance after its last month.
    Text10->setText(m_months.empty() ? QString() : core::textOf(m_months.back().balance));
}

void frmInstallment::pickRow(int row)
{
    // `row` counts from 1; the heading row and rows past the schedule are ignored.
    if (row < 1 || row > int(m_months.size()))
        return;
    const ScheduleMonth &m = m_months[size_t(row - 1)];
    m_month = m.sno;
    Text11->setText(QString::number(m.sno));
    // The payment date defaults to today, whatever date the month was due.
    DTR->setValue(QDate::currentDate());
    Text12->setText(m.monthName);
    Text13->setText(core::textOf(m.amountBal));
    // The last flag is true only for the final month of the schedule, for example row 12 of 12.
    Text14->setText(core::textOf(proposedAmount(m_installment, m.amountBal, row == int(m_months.size()))));
    // Amount Bal changed too and has no signal of its own, so Net Balance is recomputed from both
    // boxes here.
    receivedChanged();
}

void frmInstallment::receivedChanged()
{
    // Net Balance is Amount Bal less Received, tidied: 5000 and 1500 give 3500.
    Text15->setText(core::textOf(core::tidyAmount(core::numberFromText(Text13->text()) -
                                                  core::numberFromText(Text14->text()))));
}

void frmInstallment::Save()
{
    // The payment carries the boxes' text as typed; parsing and the rules are left to checkPayment
    // and payMonth.
    const Payment payment{.lease = m_lease,
                          .month = m_month,
                          .date = DTR->value(),
                          .received = Text14->text(),
                          .balance = Text15->text()};
    // A refusal names a field, and the map sends the user to the grid, Received, Net Balance or
    // the date.
    const auto refused = [this](const core::Refusal &refusal) {
        core::ui::kit::showRefusal(refusal, this,
                                   {{QStringLiteral("month"), {DGL}},
                                    {QStringLiteral("received"), {Text14}},
                                    {QStringLiteral("balance"), {Text15}},
                                    {QStringLiteral("date"), {DTR}}});
    };
    // Checked first; only a payment that would be taken is asked about.
    std::optional<core::Refusal> refusal;
    if (!attempt([&] { refusal = checkPayment(session().Cnn, payment); }))
        return;
    if (refusal) {
        refused(*refusal);
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure to save the record?"), core::vbYesNo | core::vbQuestion | core::vbDefaultButton2,
               QString(), this) != core::vbYes)
        return;
    PaymentOutcome outcome;
    // payMonth may still refuse after the check passed, and that refusal is shown the same way.
    if (!attempt([&] { outcome = payMonth(session().Cnn, payment); }))
        return;
    if (outcome.refusal) {
        refused(*outcome.refusal);
        return;
    }
    // The entry row keeps the payment stored: no typing to lose any more.
    core::ui::kit::typingSaved(this);
    // The paid month is found again by its SNO, because LoadSchedule rebuilds m_months and the
    // grid.
    const int paid = m_month;
    LoadSchedule(m_lease);
    // The month just paid stays the grid's row, ready for its receipt.
    for (int r = 0; r < int(m_months.size()); ++r)
        if (m_months[size_t(r)].sno == paid)
            DGL->setRow(r + 1);
    // The lease balance from payMonth replaces the one LoadSchedule put in Amount Balance.
    Text10->setText(core::textOf(outcome.leaseBalance));
}

void frmInstallment::printReceipt()
{
    // The receipt is for the grid's current row, which Save leaves on the month just paid.
    const int row = DGL->row();
    if (row < 1 || row > int(m_months.size())) {
        MsgBox(QStringLiteral("Select a month of the lease first."), core::vbCritical, QStringLiteral("Receipt"), this);
        return;
    }
    // receiptSettings gives no settings for a month with nothing to print, and monthSettled tells
    // the two cases apart for the message. The receipt also carries the title and customer as
    // shown.
    const std::optional<reports::ReportSettings> settings =
        receiptSettings(m_months[size_t(row - 1)], Text2->text(), Text4->text());
    if (!settings) {
        MsgBox(monthSettled(m_months[size_t(row - 1)])
                   ? QStringLiteral("This month owes nothing: an earlier payment settled the lease.")
                   : QStringLiteral("This month is not paid yet."),
               core::vbCritical, QStringLiteral("Receipt"), this);
        return;
    }
    reports::ShowReport(QStringLiteral("receipt"), kReceiptQuery, true, *settings);
}

void frmInstallment::printReport()
{
    // The report is of the lease whose number the box holds, which may no
    // longer be the lease shown: the box and the paper never disagree.
    const QString typed = Text1->text().trimmed();
    // Only text that is wholly a number counts: empty text or text such as 12a gives no number.
    const std::optional<int> lid = core::exactWholeNumber(typed);
    bool stored = false;
    if (!attempt([&] { stored = lid && *lid > 0 && leaseStored(session().Cnn, *lid); }))
        return;
    if (!stored) {
        MsgBox(typed.isEmpty() ? QStringLiteral("Type the number of a lease in Lease ID first.")
                               : QStringLiteral("No lease %1 is stored: type the number of a stored lease in "
                                                "Lease ID.")
                                     .arg(typed),
               core::vbCritical, QStringLiteral("Report"), this);
        Text1->setFocus();
        Text1->selectAll();
        return;
    }
    attempt([&] { reports::showBoundReport(leaseScheduleReport(session().Cnn, *lid)); });
}

} // namespace leasing::ui
