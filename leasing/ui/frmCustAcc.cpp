/*
 * Runs the customer voucher window. Its grid lines are mirrored in m_lines and in the user's
 * TempAcc scratch rows, next to a pop-up customer search, the totals and the buttons. Every edit
 * goes through cellEdited, which looks up the customer, recomputes the line and writes it to the
 * scratch row at once. Save hands the scratch rows to saveVoucher and reloads them. ClearAll
 * starts a fresh voucher and sets m_entry to 0; after a save m_entry holds the saved number, so
 * saving again replaces that voucher. The Enter key moves along a line through gridEnter, queued
 * behind an open editor.
 */
#include "leasing/ui/frmCustAcc.h"

#include "core/Conventions.h"
#include "core/Session.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/Kit.h"
#include "leasing/LeasePrintouts.h"
#include "reports/ui/ShowReport.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace leasing::ui {

using core::MsgBox;
using core::session;
using core::ui::kit::EditColumn;

namespace {

// The columns of DG1 in the order setColumns gives them; HiddenCol is the zero-width column
// without a header, which showLines fills with an empty text.
enum Col { SnoCol = 0, CidCol = 1, NameCol = 2, DetailsCol = 3, HiddenCol = 4, PrevCol = 5, CreditCol = 6,
           DebitCol = 7, BalCol = 8 };

} // namespace

frmCustAcc::frmCustAcc(QWidget *parent) : WorkingWindow(QStringLiteral("frmCustAcc"), parent)
{
    setWindowTitle(QStringLiteral("Dealer Accounts"));
    auto *layout = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    head->addWidget(core::ui::kit::windowPicture(this));
    // Two labels get the same caption under different object names.
    for (const char *name : {"Label6", "LbSec"}) {
        auto *label = new QLabel(QStringLiteral("Dealer Accounts"), this);
        label->setObjectName(QLatin1String(name));
        label->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
        head->addWidget(label);
    }
    head->addStretch();
    // The date is set once, at construction; only the time label is refreshed each second.
    LbDate = new QLabel(core::headerDate(QDate::currentDate()), this);
    LbDate->setObjectName(QStringLiteral("LbDate"));
    head->addWidget(LbDate);
    LbTime = new QLabel(this);
    LbTime->setObjectName(QStringLiteral("LbTime"));
    head->addWidget(LbTime);
    auto *Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    const auto tick = [this] { LbTime->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))); };
    connect(Timer1, &QTimer::timeout, this, tick);
    // Called once straight away, so the time label is not empty during the first second.
    tick();
    Timer1->start();
    layout->addLayout(head);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Date:"), this));
    DT = new core::ui::kit::DateBox(this);
    DT->setObjectName(QStringLiteral("DT"));
    top->addWidget(DT);
    top->addWidget(new QLabel(QStringLiteral("Entry No.:"), this));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // The entry number cannot be typed; ClearAll and Save set it.
    Text1->setReadOnly(true);
    Text1->setAlignment(Qt::AlignCenter);
    top->addWidget(Text1);
    top->addStretch();
    layout->addLayout(top);

    DG1 = new core::ui::kit::EditGrid(this);
    DG1->setObjectName(QStringLiteral("DG1"));
    using core::KeyFilter;
    // Only CID, Details, Cash Paid and Received are editable; the key filters keep CID and the
    // amounts to numbers.
    DG1->setColumns({{.header = QStringLiteral("SNO"), .width = 800, .editable = false},
                     {.header = QStringLiteral("CID"), .width = 800, .filter = KeyFilter::Numbers},
                     {.header = QStringLiteral("Name"), .width = 2000, .editable = false},
                     {.header = QStringLiteral("Details"), .width = 2000, .filter = KeyFilter::NoSqlChars},
                     {.header = QString(), .width = 0, .editable = false},
                     {.header = QStringLiteral("PrevB"), .width = 1300, .editable = false},
                     {.header = QStringLiteral("Cash Paid"), .width = 1300, .filter = KeyFilter::Numbers},
                     {.header = QStringLiteral("Received"), .width = 1300, .filter = KeyFilter::Numbers},
                     {.header = QStringLiteral("Balance"), .width = 1300, .editable = false}});
    layout->addWidget(DG1, 1);

    Frame2 = new QGroupBox(QStringLiteral("Search"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *search = new QVBoxLayout(Frame2);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Name:"), Frame2));
    Text4 = new QLineEdit(Frame2);
    Text4->setObjectName(QStringLiteral("Text4"));
    nameRow->addWidget(Text4);
    search->addLayout(nameRow);
    DGp2 = new core::FlexGrid(Frame2);
    DGp2->setObjectName(QStringLiteral("DGp2"));
    search->addWidget(DGp2);
    // The search frame stays hidden until F1 is pressed in the CID column (see eventFilter).
    Frame2->hide();
    layout->addWidget(Frame2, 1);

    auto *totals = new QHBoxLayout;
    totals->addStretch();
    Label1 = new QLabel(QStringLiteral("0"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("0"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    totals->addWidget(new QLabel(QStringLiteral("Cash Paid:"), this));
    totals->addWidget(Label1);
    totals->addWidget(new QLabel(QStringLiteral("Received:"), this));
    totals->addWidget(Label2);
    layout->addLayout(totals);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Command2 = new QPushButton(QStringLiteral("Save"), this);
    Command5 = new QPushButton(QStringLiteral("Report"), this);
    Command3 = new QPushButton(QStringLiteral("Edit"), this);
    Command4 = new QPushButton(QStringLiteral("Clear"), this);
    Command1 = new QPushButton(QStringLiteral("Close"), this);
    const QList<QPushButton *> all = {Command2, Command5, Command3, Command4, Command1};
    const QStringList names = {"Command2", "Command5", "Command3", "Command4", "Command1"};
    for (int i = 0; i < all.size(); ++i) {
        all[i]->setObjectName(names[i]);
        buttons->addWidget(all[i]);
    }
    layout->addLayout(buttons);
    resize(1000, 600);

    // Every edited cell goes through cellEdited; the event filter on DG1 handles F1, Down and
    // Enter.
    connect(DG1->gridModel(), &core::ui::kit::EditGridModel::cellEdited, this, &frmCustAcc::cellEdited);
    DG1->installEventFilter(this);
    // The customer list is rebuilt on every change to the search text.
    connect(Text4, &QLineEdit::textChanged, this, &frmCustAcc::fillCustomerList);
    core::ui::kit::attachKeys(this, {
        {.control = QStringLiteral("Text4"), .enterTo = QStringLiteral("DGp2"),
         .keys = {{.key = Qt::Key_Down, .focusTo = QStringLiteral("DGp2")},
                  {.key = Qt::Key_Escape, .run = [this] { closeCustomerList(); }}}},
    });
    // In the customer list, Enter picks the highlighted customer and Escape closes the list.
    connect(DGp2, &core::FlexGrid::keyDown, this, [this](QKeyEvent *event) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            pickCustomer();
        else if (event->key() == Qt::Key_Escape)
            closeCustomerList();
    });
    connect(Command2, &QPushButton::clicked, this, &frmCustAcc::Save);
    connect(Command5, &QPushButton::clicked, this, &frmCustAcc::printLedger);
    connect(Command4, &QPushButton::clicked, this, &frmCustAcc::ClearAll);
    connect(Command1, &QPushButton::clicked, this, &frmCustAcc::unload);
    // The Clear guard gets m_linesTyped as its test of typed work; any edit sets it, and ClearAll
    // and Save clear it.
    core::ui::kit::guardClearing(Command4, {.moreWork = [this] { return m_linesTyped; }});
}

void frmCustAcc::Load()
{
    // Opening the window starts a fresh voucher.
    ClearAll();
}

ScratchOwner frmCustAcc::owner() const
{
    return ScratchOwner{session().UserName, session().ComputerName};
}

void frmCustAcc::ClearAll()
{
    m_entry = 0;
    m_linesTyped = false;
    // The scratch reset, the reload and the number run inside attempt; the date, grid and totals
    // below are refreshed either way.
    core::ui::kit::attempt([&] {
        resetScratch(session().Cnn, owner());
        m_lines = loadScratch(session().Cnn, owner());
        // The shown number is only a preview. saveVoucher takes its own number inside the save, so
        // the two can differ if another voucher is saved first; Save then shows the number really
        // used.
        Text1->setText(QString::number(nextVoucherEntry(session().Cnn)));
    }, this);
    DT->setValue(QDate::currentDate());
    showLines();
    showTotals();
    DG1->setCurrentIndex(DG1->gridModel()->index(0, CidCol));
}

void frmCustAcc::showLines()
{
    core::ui::kit::EditGridModel *model = DG1->gridModel();
    model->clearRows();
    // A line without a customer shows an empty CID rather than 0.
    for (const VoucherLine &l : m_lines)
        model->appendRow({QString::number(l.sno), l.cid > 0 ? QString::number(l.cid) : QString(), l.name, l.details,
                          QString(), l.prevB, l.credit, l.debit, l.bal});
}

void frmCustAcc::showTotals()
{
    // A copy is completed, so the defaults of the totals never change m_lines.
    std::vector<VoucherLine> lines = m_lines;
    const VoucherTotals totals = completeLines(lines);
    Label1->setText(core::textOf(totals.paid));
    Label2->setText(core::textOf(totals.received));
}

void frmCustAcc::cellEdited(int row, int col)
{
    // Rows outside m_lines are ignored.
    if (row < 0 || row >= int(m_lines.size()))
        return;
    m_linesTyped = true;
    core::ui::kit::EditGridModel *model = DG1->gridModel();
    VoucherLine &line = m_lines[size_t(row)];
    core::ui::kit::attempt([&] {
        core::db::Connection &cnn = session().Cnn;
        if (col == CidCol) {
            // A non-number or empty cell reads as 0.
            const int cid = core::wholeNumberOf(model->cell(row, CidCol)).value_or(0);
            // On a duplicate the lambda returns before the line changes, so the line keeps its
            // earlier customer, and the CID cell is set back to it below.
            if (cid > 0 && isCodeEntered(m_lines, cid, line.sno)) {
                model->setCell(row, CidCol, QString());
                MsgBox(QStringLiteral("The Code is already entered."), core::vbCritical, QStringLiteral("Double"), this);
                return;
            }
            // An unknown number clears the customer, the name and PrevB.
            const std::optional<QString> name = cid > 0 ? customerName(cnn, cid) : std::nullopt;
            line.cid = name ? cid : 0;
            line.name = name ? name->trimmed() : QString();
            line.prevB = name ? core::textOf(previousBalance(cnn, cid)) : QString();
        }
        // The details and amounts are read from the grid on every edit, whichever column changed.
        line.details = model->cell(row, DetailsCol);
        line.credit = model->cell(row, CreditCol);
        line.debit = model->cell(row, DebitCol);
        // The balance comes from completing a one-line copy, so m_lines keeps the typed texts.
        // Example: PrevB 1000, Cash Paid 200 and an empty Received give 1200.
        if (line.cid > 0) {
            std::vector<VoucherLine> one{line};
            completeLines(one);
            line.bal = one.front().bal;
        }
        // The line is stored at once, so saveVoucher, which reads the scratch rows, sees what the
        // grid holds.
        storeScratchRow(cnn, owner(), line, DT->value());
        // The row count grows when the last line gets a customer.
        if (line.cid > 0 && row == int(m_lines.size()) - 1) {
            // The new line is added to the scratch rows, to m_lines and to the grid alike, so the
            // three keep the same count.
            addScratchRow(cnn, owner(), line.sno + 1);
            m_lines.push_back(VoucherLine{.sno = line.sno + 1});
            model->appendRow({QString::number(line.sno + 1)});
        }
    }, this);
    // Runs even when attempt failed, showing what m_lines holds.
    const VoucherLine &shown = m_lines[size_t(row)];
    model->setCell(row, CidCol, shown.cid > 0 ? QString::number(shown.cid) : QString());
    model->setCell(row, NameCol, shown.name);
    model->setCell(row, PrevCol, shown.prevB);
    model->setCell(row, BalCol, shown.bal);
    showTotals();
}

bool frmCustAcc::eventFilter(QObject *watched, QEvent *event)
{
    // Other objects and events go to the base class.
    if (watched != DG1 || event->type() != QEvent::KeyPress)
        return core::ui::WorkingWindow::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const QModelIndex at = DG1->currentIndex();
    if (!at.isValid())
        return false;
    if (key->key() == Qt::Key_F1 && at.column() == CidCol) {
        m_listLine = at.row();
        Frame2->show();
        Text4->setFocus();
        fillCustomerList();
        return true;
    }
    if (key->key() == Qt::Key_Down) // no moving down from an empty cell
        return DG1->gridModel()->cell(at.row(), at.column()).trimmed().isEmpty();
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // With an editor open, the key is passed on so the editor commits its text through cellEdited.
    // gridEnter is queued to run after that, when m_lines is up to date.
    if (const QWidget *editor = QApplication::focusWidget(); editor && DG1->viewport()->isAncestorOf(editor)) {
        // The open editor hands its text over first; the move follows it.
        QMetaObject::invokeMethod(this, [this] { gridEnter(); }, Qt::QueuedConnection);
        return false;
    }
    gridEnter();
    return true;
}

void frmCustAcc::gridEnter()
{
    const QModelIndex at = DG1->currentIndex();
    if (!at.isValid() || at.row() >= int(m_lines.size()))
        return;
    core::ui::kit::EditGridModel *model = DG1->gridModel();
    const int row = at.row();
    const auto moveTo = [&](int r, int c) { DG1->setCurrentIndex(model->index(r, c)); };
    switch (at.column()) {
    case SnoCol:
        moveTo(row, CidCol);
        break;
    case CidCol: // only a known customer that is not on another line moves on
        if (m_lines[size_t(row)].cid > 0)
            moveTo(row, DetailsCol);
        break;
    case DetailsCol:
        moveTo(row, CreditCol);
        break;
    case CreditCol:
        moveTo(row, DebitCol);
        break;
    case DebitCol:
        // The line cannot be left while Received is 0 and Cash Paid is blank; a Cash Paid typed as
        // "0" passes.
        if (core::numberFromText(model->cell(row, DebitCol)) == 0 && model->cell(row, CreditCol).trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Enter Amount   please"), core::vbCritical, QStringLiteral("Amount"), this);
            moveTo(row, CreditCol);
            break;
        }
        completeShownLines();
        // The cursor moves to the next row's CID only when this line has a customer and a next row
        // exists; otherwise it stays on this row.
        moveTo(m_lines[size_t(row)].cid > 0 && row + 1 < model->rowCount() ? row + 1 : row, CidCol);
        break;
    default: // the shown-only columns take no Enter
        break;
    }
}

// The completed defaults are written to the shown cells only; m_lines and the scratch rows keep
// the typed texts, which saveVoucher completes itself.
void frmCustAcc::completeShownLines()
{
    core::ui::kit::EditGridModel *model = DG1->gridModel();
    showTotals();
    std::vector<VoucherLine> lines = m_lines;
    completeLines(lines);
    // Stops at the first line without a customer, as completeLines does.
    for (size_t i = 0; i < lines.size() && lines[i].cid > 0; ++i) {
        const int r = int(i);
        model->setCell(r, DetailsCol, lines[i].details);
        model->setCell(r, PrevCol, lines[i].prevB);
        model->setCell(r, CreditCol, lines[i].credit);
        model->setCell(r, DebitCol, lines[i].debit);
        model->setCell(r, BalCol, lines[i].bal);
    }
}

void frmCustAcc::fillCustomerList()
{
    core::ui::kit::attempt([&] {
        const Query list = customerListQuery(Text4->text());
        // The query's parameters are bound when the list grid is filled.
        core::ui::kit::bindGrid(session().Cnn, list.sql, *DGp2, list.params);
    }, this);
}

void frmCustAcc::closeCustomerList()
{
    Text4->clear();
    Frame2->hide();
    // Falls back to row 0 when m_listLine is negative.
    DG1->setCurrentIndex(DG1->gridModel()->index(std::max(m_listLine, 0), CidCol));
    DG1->setFocus();
}

void frmCustAcc::pickCustomer()
{
    // Header rows of the list and a line number outside m_lines are ignored.
    if (DGp2->row() < DGp2->fixedRows() || m_listLine < 0 || m_listLine >= int(m_lines.size()))
        return;
    const int cid = core::wholeNumberOf(DGp2->textMatrix(DGp2->row(), CustomerListCol::CID)).value_or(0);
    VoucherLine &line = m_lines[size_t(m_listLine)];
    // A customer already on another line is refused, and the list stays open.
    if (isCodeEntered(m_lines, cid, line.sno)) {
        MsgBox(QStringLiteral("The Code is already entered."), core::vbCritical, QStringLiteral("Double"), this);
        return;
    }
    core::ui::kit::EditGridModel *model = DG1->gridModel();
    model->setCell(m_listLine, CidCol, QString::number(cid));
    // The picked number goes through the same lookup as a typed one.
    cellEdited(m_listLine, CidCol);
    // Only when the lookup accepted the customer, the Details cell is replaced by the default
    // chosen from PrevB, overwriting any typed text.
    if (line.cid == cid) { // a picked customer starts the line's text afresh
        model->setCell(m_listLine, DetailsCol, core::numberFromText(line.prevB) == 0
                                                   ? QStringLiteral("Opening Bal Adjustment")
                                                   : QStringLiteral("Cash Transaction"));
        cellEdited(m_listLine, DetailsCol);
    }
    const int row = m_listLine;
    closeCustomerList();
    // closeCustomerList left the cursor on CID; it moves on to Details.
    DG1->setCurrentIndex(model->index(row, DetailsCol));
}

void frmCustAcc::Save()
{
    // The default button is No.
    if (MsgBox(QStringLiteral("Do you want to save these records?"),
               core::vbYesNo | core::vbQuestion | core::vbDefaultButton2, QStringLiteral("Accounts"), this) != core::vbYes)
        return;
    VoucherOutcome outcome;
    // When the save throws, attempt returns false and the window is left as it was.
    if (!core::ui::kit::attempt([&] {
            outcome = saveVoucher(session().Cnn, {.entry = m_entry, .date = DT->value(), .owner = owner()});
        }, this))
        return;
    if (outcome.refusal) {
        // A refusal leaves m_entry, the lines and the grid unchanged.
        core::ui::kit::showRefusal(*outcome.refusal, this, {{QStringLiteral("lines"), {}}});
        return;
    }
    m_entry = outcome.entry;
    m_linesTyped = false;
    Text1->setText(QString::number(m_entry));
    // The lines are reloaded because saveVoucher wrote the completed texts back to the scratch
    // rows.
    core::ui::kit::attempt([&] { m_lines = loadScratch(session().Cnn, owner()); }, this);
    showLines();
    showTotals();
    MsgBox(QStringLiteral("Voucher %1 saved.").arg(m_entry), core::vbInformation, QStringLiteral("Accounts"), this);
}

void frmCustAcc::printLedger()
{
    const int row = DG1->currentIndex().row();
    // The customer is read from the current row's CID cell; without a current row it is 0.
    const int cid = row >= 0 ? core::wholeNumberOf(DG1->gridModel()->cell(row, CidCol)).value_or(0) : 0;
    if (cid <= 0) {
        MsgBox(QStringLiteral("Select a valid ID please"), core::vbCritical, QStringLiteral("Invalid"), this);
        return;
    }
    Printout printout;
    if (!core::ui::kit::attempt([&] { printout = customerLedgerPrintout(session().Cnn, cid); }, this))
        return;
    // The printout's layout, statement, header, settings and parameters go straight to
    // reports::ShowReport.
    reports::ShowReport(printout.layout, printout.query.sql, printout.header, printout.settings, printout.query.params);
}

} // namespace leasing::ui
