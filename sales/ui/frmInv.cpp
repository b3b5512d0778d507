#include "sales/ui/frmInv.h"

#include "core/Conventions.h"
#include "core/Session.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/Kit.h"
#include "purchasing/Cards.h"
#include "purchasing/ui/PurchaseWindowParts.h"
#include "reports/ui/ShowReport.h"
#include "sales/InvoiceModel.h"
#include "sales/InvoicePrints.h"
#include "sales/InvoiceSave.h"
#include "sales/Invoices.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace sales::ui {

namespace kit = core::ui::kit;
namespace parts = purchasing::ui::parts;
using core::KeyFilter;

namespace {

core::db::Connection &cnn()
{
    return core::session().Cnn;
}

double valueOf(const QLineEdit *box)
{
    return core::numberFromText(box->text());
}

int wholeValueOf(const QLineEdit *box)
{
    return parts::wholeNumberOf(box->text());
}

} // namespace

frmInv::frmInv(QWidget *parent) : WorkingWindow(QStringLiteral("frmInv"), parent)
{
    setWindowTitle(QStringLiteral("Sale Invoice"));

    // ---- Header
    txtInv = parts::entryBox(this, QStringLiteral("txtInv"), false, Qt::AlignCenter);
    parts::makeLarge(txtInv);
    Text1 = parts::entryBox(this, QStringLiteral("Text1"), false, Qt::AlignCenter);
    Text2 = parts::entryBox(this, QStringLiteral("Text2"));
    DTP = new kit::DateBox(this);
    DTP->setObjectName(QStringLiteral("DTP"));
    Label1 = parts::balanceLabel(this);
    Command1 = parts::button(this, QStringLiteral("Command1"), QStringLiteral("Report"));

    auto *header = new QGridLayout;
    const struct
    {
        const char *caption;
        QWidget *box;
        int column;
    } heads[] = {{"Code", Text1, 0},           {"Dealer Name", Text2, 1}, {"Date", DTP, 2},
                 {"Previous Balance", Label1, 3}, {"", Command1, 4},      {"Invoice Number", txtInv, 5}};
    for (const auto &h : heads) {
        header->addWidget(parts::caption(QString::fromLatin1(h.caption), this), 0, h.column);
        header->addWidget(h.box, 1, h.column);
    }
    header->setColumnStretch(1, 3);
    header->setColumnStretch(5, 1);

    // ---- Line boxes
    Text11 = parts::entryBox(this, QStringLiteral("Text11"), false, Qt::AlignCenter);
    Text3 = parts::entryBox(this, QStringLiteral("Text3"));
    Text4 = parts::entryBox(this, QStringLiteral("Text4"), true);
    Text6 = parts::entryBox(this, QStringLiteral("Text6"), false, Qt::AlignRight);
    Text7 = parts::entryBox(this, QStringLiteral("Text7"), false, Qt::AlignRight);
    Text9 = parts::entryBox(this, QStringLiteral("Text9"), false, Qt::AlignRight);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Text5 = parts::entryBox(this, QStringLiteral("Text5"));
    Text8 = parts::entryBox(this, QStringLiteral("Text8"));
    Text13 = parts::entryBox(this, QStringLiteral("Text13"));
    Text14 = parts::entryBox(this, QStringLiteral("Text14"));
    Text15 = parts::entryBox(this, QStringLiteral("Text15"));
    Text10 = parts::entryBox(this, QStringLiteral("Text10"), true, Qt::AlignRight);

    auto *lineBoxes = new QGridLayout;
    const struct
    {
        const char *label;
        QWidget *box;
        int row, column, span, stretch;
    } boxes[] = {{"S.No", Text11, 0, 0, 1, 1},        {"Product ID", Text3, 0, 1, 1, 2},
                 {"Product Name", Text4, 0, 2, 2, 5}, {"Shipment", Text6, 0, 4, 1, 2},
                 {"Quantity", Text7, 0, 5, 1, 1},     {"Sale Price", Text9, 0, 6, 1, 2},
                 {"Godown", Combo1, 0, 7, 2, 3},      {"CC", Text5, 2, 0, 1, 1},
                 {"Color", Text8, 2, 1, 1, 2},        {"Model No.", Text13, 2, 2, 1, 2},
                 {"Chassis No.", Text14, 2, 3, 2, 3}, {"Engine No.", Text15, 2, 5, 2, 3},
                 {"Total", Text10, 2, 7, 2, 2}};
    for (const auto &b : boxes) {
        lineBoxes->addWidget(parts::caption(QString::fromLatin1(b.label), this), b.row, b.column, 1, b.span);
        lineBoxes->addWidget(b.box, b.row + 1, b.column, 1, b.span);
        lineBoxes->setColumnStretch(b.column, b.stretch);
    }

    // ---- Grid and the two search lists (hidden until a search finds rows)
    DG1 = new core::FlexGrid(this);
    DG1->setObjectName(QStringLiteral("DG1"));
    Frame2 = new QGroupBox(QStringLiteral("Search Dealer"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    DG = parts::listGrid(QStringLiteral("DG"), Frame2);
    (new QVBoxLayout(Frame2))->addWidget(DG);
    Frame2->hide();
    Frame4 = new QGroupBox(QStringLiteral("Search"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto *label4 = new QLabel(QStringLiteral("Chassis No"), Frame4);
    label4->setObjectName(QStringLiteral("Label4"));
    Text18 = parts::entryBox(Frame4, QStringLiteral("Text18"));
    DGp2 = parts::listGrid(QStringLiteral("DGp2"), Frame4);
    auto *unitList = new QGridLayout(Frame4);
    unitList->addWidget(label4, 0, 0);
    unitList->addWidget(Text18, 0, 1);
    unitList->addWidget(DGp2, 1, 0, 1, 3);
    unitList->setColumnStretch(2, 1);
    Frame4->hide();

    // ---- Totals and commands
    Text12 = parts::entryBox(this, QStringLiteral("Text12"), true, Qt::AlignRight);
    Text16 = parts::entryBox(this, QStringLiteral("Text16"), false, Qt::AlignRight);
    Text17 = parts::entryBox(this, QStringLiteral("Text17"), true, Qt::AlignRight);
    Command8 = parts::button(this, QStringLiteral("Command8"), QStringLiteral("&Save"));
    Command9 = parts::button(this, QStringLiteral("Command9"), QStringLiteral("&Print"));
    Command3 = parts::button(this, QStringLiteral("Command3"), QStringLiteral("Refresh Sales List"));
    Command7 = parts::button(this, QStringLiteral("Command7"), QStringLiteral("Exit"));
    auto *commands = new QGridLayout;
    commands->addWidget(Command8, 0, 0);
    commands->addWidget(Command9, 1, 0);
    commands->addWidget(Command3, 0, 1);
    commands->addWidget(Command7, 1, 1);
    auto *totals = new QGridLayout;
    int totalRow = 0;
    for (const auto &[label, box] :
         {std::pair{"Invoice Total", Text12}, std::pair{"Received:", Text16}, std::pair{"Balance", Text17}}) {
        totals->addWidget(parts::caption(QString::fromLatin1(label), this), totalRow, 0);
        totals->addWidget(box, totalRow++, 1);
    }
    auto *foot = new QHBoxLayout;
    foot->addLayout(commands);
    foot->addStretch();
    foot->addLayout(totals);

    SB = parts::statusBar(this, Timer1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(lineBoxes);
    layout->addWidget(Frame2, 2);
    layout->addWidget(Frame4, 2);
    layout->addWidget(DG1, 5);
    layout->addLayout(foot);
    layout->addWidget(SB);

    QWidget *order[] = {Text1, Text2, Text11, Text3, Text4, Text6, Text7, Text9, Combo1,
                        Text5, Text8, Text13, Text14, Text15, Text10};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    kit::attachKeys(this, {
        {.control = "txtInv", .filter = KeyFilter::Numbers, .onEnter = [this] { showTypedInvoice(); },
         .selectAll = true,
         .keys = {{.key = Qt::Key_Up, .run = [this] { stepInvoice(true); }},
                  {.key = Qt::Key_Down, .run = [this] { stepInvoice(false); }}}},
        {.control = "Text1", .onEnter = [this] { lookUpDealer(); }},
        {.control = "Text11", .filter = KeyFilter::Numbers, .enterTo = "Text3"},
        {.control = "Text3", .onEnter = [this] { unitEnter(); }, .selectAll = true,
         .keys = {{.key = Qt::Key_Down, .modifiers = Qt::ControlModifier, .focusTo = "Text16"},
                  {.key = Qt::Key_F4, .focusTo = "Text16"}}},
        {.control = "Text18", .onEnter = [this] { DGp2->setFocus(); },
         .keys = {{.key = Qt::Key_Escape, .run = [this] { closeUnitList(); }}}},
        {.control = "Text6", .filter = KeyFilter::Decimals, .selectAll = true,
         .keys = {{.key = Qt::Key_Left, .focusTo = "Text3"},
                  {.key = Qt::Key_Up, .focusTo = "Text3"},
                  {.key = Qt::Key_Right, .focusTo = "Text7"}}},
        {.control = "Text7", .filter = KeyFilter::Numbers, .selectAll = true,
         .keys = {{.key = Qt::Key_Left, .focusTo = "Text6"}, {.key = Qt::Key_Right, .focusTo = "Text9"}}},
        {.control = "Text9", .filter = KeyFilter::Decimals, .enterTo = "Text15", .selectAll = true,
         .keys = {{.key = Qt::Key_Left, .focusTo = "Text8"}}},
        {.control = "Text8", .selectAll = true, .keys = {{.key = Qt::Key_Left, .focusTo = "Text7"}}},
        {.control = "Combo1", .filter = KeyFilter::ChoiceOnly, .enterTo = "Text5"},
        {.control = "Text5", .enterTo = "Text13"},
        {.control = "Text13", .onEnter = [this] { parts::requireThenFocus(Text13, QStringLiteral("Enter Model Number Please"), QStringLiteral("Model No."), Text14, this); }},
        {.control = "Text14", .onEnter = [this] { parts::requireThenFocus(Text14, QStringLiteral("Enter Chassis Number Please"), QStringLiteral("Chassis No."), Text15, this); }},
        {.control = "Text15", .onEnter = [this] { completeLine(); }},
        {.control = "Text16", .filter = KeyFilter::Decimals, .enterTo = "Command8", .selectAll = true},
    });

    connect(Text3, &QLineEdit::textChanged, this, &frmInv::unitChanged);
    connect(Text18, &QLineEdit::textChanged, this, &frmInv::chassisChanged);
    connect(Text6, &QLineEdit::textChanged, this, &frmInv::ComputeLineAmount);
    connect(Text7, &QLineEdit::textChanged, this, &frmInv::ComputeLineAmount);
    connect(Text9, &QLineEdit::textChanged, this, &frmInv::ComputeLineAmount);
    connect(Text7, &QLineEdit::editingFinished, this, [this] {
        if (valueOf(Text7) == 0)
            Text7->setText(QStringLiteral("1"));
    });
    connect(Text12, &QLineEdit::textChanged, this, &frmInv::ComputeBalance);
    connect(Text16, &QLineEdit::textChanged, this, &frmInv::ComputeBalance);

    connect(DG, &core::FlexGrid::keyDown, this, [this](QKeyEvent *event) {
        Text2->setReadOnly(true);
        if (parts::isEnter(event))
            pickDealer();
        else if (event->key() == Qt::Key_Escape) {
            closeDealerList();
            Text1->setFocus();
        }
    });
    DG->installEventFilter(this);
    connect(DGp2, &core::FlexGrid::keyDown, this, [this](QKeyEvent *event) {
        if (parts::isEnter(event))
            pickUnit();
        else if (event->key() == Qt::Key_Escape)
            closeUnitList();
    });
    connect(DG1, &core::FlexGrid::keyDown, this, [this](QKeyEvent *event) {
        if (event->key() == Qt::Key_Delete)
            removeLine(DG1->row());
    });
    connect(DG1, &core::FlexGrid::cellDoubleClicked, this, [this](int row, int) { reEditLine(row); });

    connect(Command8, &QPushButton::clicked, this, &frmInv::Save);
    connect(Command9, &QPushButton::clicked, this, &frmInv::Print);
    connect(Command1, &QPushButton::clicked, this, &frmInv::dealerReport);
    connect(Command3, &QPushButton::clicked, this, &frmInv::newInvoice);
    connect(Command7, &QPushButton::clicked, this, &frmInv::unload);
}

void frmInv::Load()
{
    SetGrid();
    ClearAll();
    core::FillCombo(cnn(), purchasing::godownListSql(), *Combo1, true);
    Timer1->start();    // A new invoice starts with its dealer's code, not with its number.
    Text1->setFocus();
}

bool frmInv::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DG && event->type() == QEvent::FocusOut)
        closeDealerList();
    return WorkingWindow::eventFilter(watched, event);
}

// ---- Header, totals, invoice states

void frmInv::SetGrid()
{
    parts::layOutLineGrid(*DG1, InvoiceColumnCount);
}

void frmInv::setStates(bool saved, bool loaded)
{
    Saved = saved;
    Loaded = loaded;
    // Print shows the stored invoice exactly as it is on the screen.
    setControlState(Command9, Saved && Loaded);
}

void frmInv::ClearAll()
{
    for (QLineEdit *box : core::ui::kit::textBoxes(this)) {
        if (box->parent() == this)
            box->clear();
    }
    txtInv->setText(QString::number(proposedInvoiceNumber(cnn())));
    DTP->setValue(QDate::currentDate());
    setPreviousBalance(0);
    NextRow = 1;
    RowEdit = false;
    EditRow = 0;
    setStates(true, false);
    Text11->setText(QStringLiteral("1"));
    Text12->setText(QStringLiteral("0"));
    Text16->setText(QStringLiteral("0"));
    removed.clear();
    ComputeLineAmount();
    ComputeBalance();
}

void frmInv::setPreviousBalance(double balance)
{
    previousBalance = balance;
    Label1->setText(core::textOf(core::roundHalfAway(balance, 2)));
    ComputeBalance();
}

std::vector<InvoiceLine> frmInv::lines() const
{
    std::vector<InvoiceLine> out;
    for (int r = 1; r < NextRow; ++r) {
        QStringList cells;
        for (int c = 0; c < InvoiceColumnCount; ++c)
            cells.append(DG1->textMatrix(r, c));
        out.push_back(InvoiceLine::fromCells(cells));
    }
    return out;
}

void frmInv::ComputeInvoiceTotal()
{
    Text12->setText(core::formatNumber(invoiceTotal(lines()), u"0"));
    ComputeBalance();
}

void frmInv::ComputeBalance()
{
    // The exact total, not the whole number the box shows.
    Text17->setText(core::formatNumber(invoiceBalance(previousBalance, invoiceTotal(lines()), valueOf(Text16)), u"0"));
}

void frmInv::ComputeLineAmount()
{
    Text10->setText(lineAmountText(valueOf(Text9), valueOf(Text7)));
}

void frmInv::newInvoice()
{
    if (!Saved
        && core::MsgBox(QStringLiteral("The SaleDetail is not saved. Do you want to refresh?"),
                        core::vbYesNo | core::vbQuestion | core::vbDefaultButton2, QStringLiteral("Not Saved"), this)
            == core::vbNo)
        return;
    kit::attempt([&] { ClearAll(); }, this);
    DG1->clear();
    SetGrid();
    Text1->setFocus();
}

// ---- Stored invoices

void frmInv::showTypedInvoice()
{
    const int n = wholeValueOf(txtInv);
    kit::attempt(
        [&] {
            ClearAll();
            DG1->clear();
            SetGrid();
            if (invoiceExists(cnn(), n))
                LoadInvoice(n);
        },
        this);
    Text3->setFocus();
}

void frmInv::stepInvoice(bool up)
{
    kit::attempt(
        [&] {
            if (const std::optional<int> n = sales::stepInvoice(cnn(), wholeValueOf(txtInv), up))
                LoadInvoice(*n);
        },
        this);
}

void frmInv::LoadInvoice(int invno)
{
    const std::optional<StoredInvoice> invoice = loadInvoice(cnn(), invno);
    if (!invoice)
        return;
    DG1->clear();
    SetGrid();
    RowEdit = false;
    EditRow = 0;
    txtInv->setText(QString::number(invno));
    Text1->setText(QString::number(invoice->did));
    Text2->setText(invoice->dealerName);
    Text2->setReadOnly(true);
    DTP->setValue(invoice->date);
    Text16->setText(core::textOf(invoice->received));
    setPreviousBalance(invoice->balanceBefore);
    CurrentInvNo = invno;
    NextRow = 1;
    for (const InvoiceLine &line : invoice->lines) {
        if (DG1->rows() <= NextRow)
            DG1->setRows(NextRow + 1);
        const QStringList cells = line.cells();
        for (int c = 0; c < InvoiceColumnCount; ++c)
            DG1->setTextMatrix(NextRow, c, cells[c]);
        ++NextRow;
    }
    ComputeInvoiceTotal();
    setStates(false, true);
}

// ---- Dealer

void frmInv::lookUpDealer()
{
    kit::attempt(
        [&] {
            const std::vector<DealerRow> found = findDealers(cnn(), Text1->text());
            Text2->setReadOnly(!found.empty());
            if (found.size() == 1) {
                takeDealer(found.front().did, found.front().name);
                Text3->setFocus();
            } else if (found.size() > 1) {
                kit::bindGrid(cnn(), dealerSearchSql(), *DG, dealerSearchParams(Text1->text()),
                              {700, 2500, 2500, 1200, 1500});
                Frame2->show();
                DG->setRow(1);
                DG->setCol(0);
                DG->setFocus();
            }
        },
        this);
}

void frmInv::takeDealer(int did, const QString &name)
{
    Text1->setText(QString::number(did));
    Text2->setText(name);
    // The balance shown is recalculated first; a stored invoice does not count itself.
    setPreviousBalance(dealerBalanceBefore(cnn(), did, Loaded ? CurrentInvNo : 0));
}

void frmInv::pickDealer()
{
    const int row = DG->row();
    if (row < 1 || row >= DG->rows())
        return;
    const int did = DG->textMatrix(row, 0).toInt();
    const QString name = DG->textMatrix(row, 1);
    closeDealerList();
    if (kit::attempt([&] { takeDealer(did, name); }, this))
        Text3->setFocus();
}

void frmInv::closeDealerList()
{
    Frame2->hide();
}

// ---- Line entry

void frmInv::unitChanged()
{
    if (RowEdit || picking || Text3->text().isEmpty())
        return;
    kit::attempt(
        [&] {
            kit::bindGrid(cnn(), unitSearchSql(), *DGp2, unitSearchParams(Text3->text()));
            const bool found = DGp2->rows() > 1;
            Frame4->setVisible(found);
            if (found)
                Text18->setFocus();
        },
        this);
}

void frmInv::chassisChanged()
{
    if (!Frame4->isVisible())
        return;
    kit::attempt(
        [&] { kit::bindGrid(cnn(), unitChassisSql(), *DGp2, unitChassisParams(Text3->text(), Text18->text())); },
        this);
}

void frmInv::closeUnitList()
{
    Frame4->hide();
    DGp2->clear();
    Text3->setFocus();
}

void frmInv::unitEnter()
{
    if (Text3->text().trimmed().isEmpty())
        return;
    if (parts::enterShownList(*Frame4, *DGp2, [this] { pickUnit(); }))
        return;
    kit::attempt([&] { takeUnit(wholeValueOf(Text3)); }, this);
}

void frmInv::pickUnit()
{
    const int row = DGp2->row();
    if (row < 1 || row >= DGp2->rows())
        return;
    const int pdid = DGp2->textMatrix(row, 0).toInt();
    Frame4->hide();
    DGp2->clear();
    kit::attempt([&] { takeUnit(pdid); }, this);
}

void frmInv::takeUnit(int pdid)
{
    const std::optional<UnitRow> unit = findUnit(cnn(), pdid);
    if (!unit)
        return;
    picking = true;
    Text3->setText(QString::number(unit->pdid));
    picking = false;
    Text4->setText(unit->pname);
    Text5->setText(unit->cc);
    Text8->setText(unit->color);
    Text6->setText(core::textOf(unit->cost));
    Text9->setText(core::textOf(unit->sale));
    parts::selectNumbered(*Combo1, unit->gdid);
    Text13->setText(unit->model);
    Text14->setText(unit->chassis);
    Text15->setText(unit->engine);
    Text7->setText(QStringLiteral("1"));
    ComputeLineAmount();
    Text9->setFocus();
}

void frmInv::completeLine()
{
    if (!kit::passChecks({{.refusedWhen = [&] { return kit::isBlank(Text3); },
                           .message = QStringLiteral("Enter Product code Please"),
                           .title = QStringLiteral("Code"),
                           .focus = Text3}},
                         this))
        return;
    std::optional<InvoiceRefusal> unitRefused;
    if (!kit::attempt([&] { unitRefused = unitRefusal(cnn(), Text3->text(), lines(), RowEdit ? EditRow : 0,
                                                      Loaded ? CurrentInvNo : 0); },
                      this))
        return;
    if (unitRefused) {
        core::MsgBox(unitRefused->message, core::vbCritical, unitRefused->title, this);
        Text3->setFocus();
        return;
    }
    const bool pricesGiven = kit::passChecks(
        {
            {.refusedWhen = [&] { return valueOf(Text6) == 0; },
             .message = QStringLiteral("Enter Cost price Please"),
             .title = QStringLiteral("Cost"),
             .focus = Text6},
            {.refusedWhen = [&] { return valueOf(Text9) == 0; },
             .message = QStringLiteral("Enter sale price Please"),
             .title = QStringLiteral("sale"),
             .focus = Text9},
        },
        this);
    if (!pricesGiven)
        return;
    if (valueOf(Text6) >= valueOf(Text9)
        && core::MsgBox(QStringLiteral("Sale price is less than or equal to the cost price. Do you want to continue?"),
                        core::vbYesNo | core::vbQuestion | core::vbDefaultButton2, QString(), this)
            == core::vbNo) {
        Text9->setFocus();
        return;
    }
    const bool passed = kit::passChecks(
        {
            {.refusedWhen = [&] { return kit::isBlank(Text13); },
             .message = QStringLiteral("Enter Model Number Please"),
             .title = QStringLiteral("Model No."),
             .focus = Text13},
            {.refusedWhen = [&] { return kit::isBlank(Text14); },
             .message = QStringLiteral("Enter Chassis Number Please"),
             .title = QStringLiteral("chassis No."),
             .focus = Text14},
            {.refusedWhen = [&] { return kit::isBlank(Text15); },
             .message = QStringLiteral("Enter Engine Number Please"),
             .title = QStringLiteral("Engine No."),
             .focus = Text15},
        },
        this);
    if (!passed)
        return;

    const int row = RowEdit ? EditRow : NextRow;
    if (!RowEdit && DG1->rows() <= NextRow)
        DG1->setRows(NextRow + 1);
    const InvoiceLine line{Text11->text(), Text3->text(),  Text4->text(),  Text6->text(),  Text7->text(),
                           Text9->text(),  QString::number(kit::itemNumber(*Combo1)),       Text5->text(),
                           Text8->text(),  Text13->text(), Text14->text(), Text15->text(), Text10->text()};
    const QStringList cells = line.cells();
    for (int c = 0; c < InvoiceColumnCount; ++c)
        DG1->setTextMatrix(row, c, cells[c]);
    if (!RowEdit)
        ++NextRow;
    Text11->setText(QString::number(NextRow));
    picking = true;
    for (QLineEdit *box : {Text3, Text4, Text5, Text6, Text7, Text9, Text8, Text13, Text14, Text15})
        box->clear();
    picking = false;
    Text3->setFocus();
    RowEdit = false;
    setStates(false, Loaded);
    ComputeInvoiceTotal();
}

void frmInv::reEditLine(int row)
{
    // Only the lines themselves: a row below the last line holds none.
    if (row < 1 || row >= NextRow)
        return;
    RowEdit = true;
    const auto cell = [&](int column) { return DG1->textMatrix(row, column); };
    Text11->setText(cell(ColSno));
    Text3->setText(cell(ColUnit));
    Text4->setText(cell(ColName));
    Text6->setText(cell(ColCost));
    Text7->setText(cell(ColQty));
    Text9->setText(cell(ColSale));
    parts::selectNumbered(*Combo1, parts::wholeNumberOf(cell(ColGodown)));
    Text5->setText(cell(ColCC));
    Text8->setText(cell(ColColor));
    Text13->setText(cell(ColModel));
    Text14->setText(cell(ColChassis));
    Text15->setText(cell(ColEngine));
    Text10->setText(cell(ColAmount));
    Text7->setFocus();
    EditRow = row;
}

void frmInv::removeLine(int row)
{
    if (row < 1 || row >= NextRow || core::numberFromText(DG1->textMatrix(row, ColSno)) == 0 || Saved)
        return;
    if (!kit::askDeleteDefaultNo(QStringLiteral("DO YOU WANT TO DELTE?"), QString(), this))
        return;
    removed.push_back(parts::wholeNumberOf(DG1->textMatrix(row, ColUnit)));
    parts::removeGridLine(*DG1, row, NextRow, InvoiceColumnCount);
    --NextRow;
    Text11->setText(QString::number(NextRow));
    picking = true;
    for (QLineEdit *box : {Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text13, Text14, Text15})
        box->clear();
    picking = false;
    Text3->setFocus();
    RowEdit = false;
    setStates(false, Loaded);
    ComputeInvoiceTotal();
}

// ---- Save and print

void frmInv::Save()
{
    if (Saved) {
        core::MsgBox(QStringLiteral("Sale Detail is already saved."), core::vbCritical, QStringLiteral("Already Saved"),
                     this);
        return;
    }
    InvoiceToSave invoice{.invno = Loaded ? CurrentInvNo : wholeValueOf(txtInv),
                          .stored = Loaded,
                          .dealerCode = Text1->text(),
                          .date = DTP->value(),
                          .time = QTime::currentTime(),
                          .received = valueOf(Text16),
                          .lines = lines(),
                          .removedUnits = removed};
    const auto refuse = [&](const InvoiceRefusal &refusal) {
        core::MsgBox(refusal.message, core::vbCritical, refusal.title, this);
        if (refusal.box == InvoiceRefusal::DealerCode)
            Text1->setFocus();
        else if (refusal.box == InvoiceRefusal::InvoiceNumber)
            txtInv->setFocus();
        else if (refusal.box == InvoiceRefusal::Received)
            Text16->setFocus();
        else {
            if (refusal.line > 0)
                DG1->setRow(refusal.line);
            DG1->setFocus();
        }
    };
    std::optional<InvoiceRefusal> refusal;
    if (!kit::attempt([&] { refusal = checkInvoice(cnn(), invoice); }, this))
        return;
    if (refusal) {
        refuse(*refusal);
        return;
    }
    if (core::MsgBox(QStringLiteral("Do you want to save these records?"), core::vbYesNo, QStringLiteral("Accounts"),
                     this)
        == core::vbNo)
        return;
    SavedInvoice saved;
    const bool done = kit::attempt(
        [&] {
            saved = saveInvoice(cnn(), invoice);
            if (saved.saved())
                setPreviousBalance(dealerBalanceBefore(cnn(), parts::wholeNumberOf(invoice.dealerCode), invoice.invno));
        },
        this);
    if (!done)
        return;
    if (saved.refusal) {
        refuse(*saved.refusal);
        return;
    }
    CurrentInvNo = invoice.invno;
    txtInv->setText(QString::number(invoice.invno));
    setStates(true, true);
    Command3->setFocus();
    core::MsgBox(QStringLiteral("Sale Detail Saved"), core::vbInformation, QStringLiteral("SaleDetail"), this);
}

void frmInv::Print()
{
    if (!Saved || !Loaded)
        return;
    kit::attempt(
        [&] {
            if (const std::optional<purchasing::PrintRequest> print = invoicePrint(cnn(), CurrentInvNo))
                reports::ShowReport(print->layout, print->sql, true, print->settings, print->params);
        },
        this);
}

void frmInv::dealerReport()
{
    if (Text1->text().trimmed().isEmpty())
        return;
    kit::attempt(
        [&] {
            if (const std::optional<purchasing::PrintRequest> print = dealerAccountPrint(cnn(), wholeValueOf(Text1)))
                reports::ShowReport(print->layout, print->sql, true, print->settings, print->params);
        },
        this);
}

} // namespace sales::ui
