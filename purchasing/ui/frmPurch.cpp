#include "purchasing/ui/frmPurch.h"

#include "core/Conventions.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/MessageService.h"
#include "core/Session.h"
#include "core/Stock.h"
#include "core/ui/kit/Kit.h"
#include "purchasing/CardModel.h"
#include "purchasing/CardPrints.h"
#include "purchasing/CardSave.h"
#include "purchasing/Cards.h"
#include "purchasing/ui/PurchaseWindowParts.h"
#include "reports/ui/ShowReport.h"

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

namespace purchasing::ui {

namespace kit = core::ui::kit;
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

frmPurch::frmPurch(QWidget *parent) : WorkingWindow(QStringLiteral("frmPurch"), parent)
{
    setWindowTitle(QStringLiteral("Purchase"));

    // ---- Header
    txtInv = parts::entryBox(this, QStringLiteral("txtInv"), false, Qt::AlignCenter);
    parts::makeLarge(txtInv);
    Text1 = parts::entryBox(this, QStringLiteral("Text1"), false, Qt::AlignCenter);
    Text2 = parts::entryBox(this, QStringLiteral("Text2"), true);
    DTP = new kit::DateBox(this);
    DTP->setObjectName(QStringLiteral("DTP"));
    Label1 = parts::balanceLabel(this);
    Command1 = parts::button(this, QStringLiteral("Command1"), QStringLiteral("Report"));

    auto *header = new QGridLayout;
    header->addWidget(parts::caption(QStringLiteral("Code"), this), 0, 0);
    header->addWidget(parts::caption(QStringLiteral("Supplier Name"), this), 0, 1);
    header->addWidget(parts::caption(QStringLiteral("Date"), this), 0, 2);
    header->addWidget(parts::caption(QStringLiteral("Previous Balance"), this), 0, 3);
    header->addWidget(parts::caption(QStringLiteral("Purchase Number"), this), 0, 5);
    header->addWidget(Text1, 1, 0);
    header->addWidget(Text2, 1, 1);
    header->addWidget(DTP, 1, 2);
    header->addWidget(Label1, 1, 3);
    header->addWidget(Command1, 1, 4);
    header->addWidget(txtInv, 1, 5);
    header->setColumnStretch(1, 3);
    header->setColumnStretch(5, 1);

    // ---- Line boxes
    Text11 = parts::entryBox(this, QStringLiteral("Text11"), true, Qt::AlignCenter);
    Text3 = parts::entryBox(this, QStringLiteral("Text3"));
    Text4 = parts::entryBox(this, QStringLiteral("Text4"), true);
    Text6 = parts::entryBox(this, QStringLiteral("Text6"), false, Qt::AlignRight);
    Text7 = parts::entryBox(this, QStringLiteral("Text7"), true, Qt::AlignRight);
    Text9 = parts::entryBox(this, QStringLiteral("Text9"), false, Qt::AlignRight);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Text5 = parts::entryBox(this, QStringLiteral("Text5"), true);
    Text8 = parts::entryBox(this, QStringLiteral("Text8"), true);
    Text13 = parts::entryBox(this, QStringLiteral("Text13"));
    Text14 = parts::entryBox(this, QStringLiteral("Text14"));
    Text15 = parts::entryBox(this, QStringLiteral("Text15"));
    Text10 = parts::entryBox(this, QStringLiteral("Text10"), true, Qt::AlignRight);
    // Enter in the cost box goes on to the sale price: the quantity box is
    // read-only and takes the focus only from the arrow keys or the mouse.
    Text7->setFocusPolicy(Qt::ClickFocus);

    auto *lineBoxes = new QGridLayout;
    const struct
    {
        const char *label;
        QWidget *box;
        int stretch;
    } boxes[] = {{"S.No", Text11, 1},     {"Product ID", Text3, 2}, {"Product Name", Text4, 5},
                 {"Cost Price", Text6, 2}, {"Quantity", Text7, 1}, {"Sale Price", Text9, 2},
                 {"Godown", Combo1, 3},   {"CC", Text5, 1},        {"Color", Text8, 2},
                 {"Model No.", Text13, 2}, {"Chassis No.", Text14, 3}, {"Engine No.", Text15, 3},
                 {"Total", Text10, 2}};
    int column = 0;
    for (const auto &b : boxes) {
        lineBoxes->addWidget(parts::caption(QString::fromLatin1(b.label), this), 0, column);
        lineBoxes->addWidget(b.box, 1, column);
        lineBoxes->setColumnStretch(column, b.stretch);
        ++column;
    }

    // ---- Grid and the two search lists (hidden until a search finds rows)
    DG1 = new core::FlexGrid(this);
    DG1->setObjectName(QStringLiteral("DG1"));
    Frame2 = new QGroupBox(QStringLiteral("Search Supplier"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    DG = parts::listGrid(QStringLiteral("DG"), Frame2);
    (new QVBoxLayout(Frame2))->addWidget(DG);
    Frame2->hide();
    Frame4 = new QGroupBox(QStringLiteral("Search"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    DGp2 = parts::listGrid(QStringLiteral("DGp2"), Frame4);
    (new QVBoxLayout(Frame4))->addWidget(DGp2);
    Frame4->hide();

    // ---- Totals and commands
    Text12 = parts::entryBox(this, QStringLiteral("Text12"), true, Qt::AlignRight);
    Text16 = parts::entryBox(this, QStringLiteral("Text16"), false, Qt::AlignRight);
    Text17 = parts::entryBox(this, QStringLiteral("Text17"), true, Qt::AlignRight);
    Command8 = parts::button(this, QStringLiteral("Command8"), QStringLiteral("&Save"));
    Command9 = parts::button(this, QStringLiteral("Command9"), QStringLiteral("&Print"));
    Command3 = parts::button(this, QStringLiteral("Command3"), QStringLiteral("Refresh Sales List"));
    Command7 = parts::button(this, QStringLiteral("Command7"), QStringLiteral("Exit"));
    auto *totals = new QHBoxLayout;
    totals->addWidget(Command3);
    totals->addWidget(Command8);
    totals->addWidget(Command9);
    totals->addWidget(Command7);
    totals->addStretch();
    for (const auto &[label, box] :
         {std::pair{"Invoice Total", Text12}, std::pair{"Paid:", Text16}, std::pair{"Balance", Text17}}) {
        totals->addWidget(parts::caption(QString::fromLatin1(label), this));
        totals->addWidget(box);
    }

    SB = parts::statusBar(this, Timer1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(lineBoxes);
    layout->addWidget(Frame2, 2);
    layout->addWidget(Frame4, 2);
    layout->addWidget(DG1, 5);
    layout->addLayout(totals);
    layout->addWidget(SB);

    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text11);
    setTabOrder(Text11, Text3);
    setTabOrder(Text3, Text4);
    setTabOrder(Text4, Text6);
    setTabOrder(Text6, Text7);
    setTabOrder(Text7, Text9);
    setTabOrder(Text9, Combo1);
    setTabOrder(Combo1, Text5);
    setTabOrder(Text5, Text8);
    setTabOrder(Text8, Text13);
    setTabOrder(Text13, Text14);
    setTabOrder(Text14, Text15);

    kit::attachKeys(this, {
        {.control = "txtInv", .filter = KeyFilter::Numbers, .onEnter = [this] { showTypedCard(); }, .selectAll = true,
         .keys = {{.key = Qt::Key_Up, .run = [this] { stepCard(true); }},
                  {.key = Qt::Key_Down, .run = [this] { stepCard(false); }}}},
        {.control = "Text1", .onEnter = [this] { lookUpSupplier(); }},
        {.control = "Text11", .filter = KeyFilter::Numbers, .enterTo = "Text3"},
        {.control = "Text3", .filter = KeyFilter::Numbers, .onEnter = [this] { productEnter(); }, .selectAll = true,
         .keys = {{.key = Qt::Key_Down, .modifiers = Qt::ControlModifier, .focusTo = "Text16"},
                  {.key = Qt::Key_F4, .focusTo = "Text16"}}},
        {.control = "Text6", .filter = KeyFilter::Decimals, .enterTo = "Text9", .selectAll = true,
         .keys = {{.key = Qt::Key_Left, .focusTo = "Text3"},
                  {.key = Qt::Key_Up, .focusTo = "Text3"},
                  {.key = Qt::Key_Right, .focusTo = "Text7"}}},
        {.control = "Text7", .filter = KeyFilter::Numbers, .enterTo = "Text9", .selectAll = true,
         .keys = {{.key = Qt::Key_Left, .focusTo = "Text6"}, {.key = Qt::Key_Right, .focusTo = "Text9"}}},
        {.control = "Text9", .filter = KeyFilter::Decimals, .enterTo = "Text13", .selectAll = true,
         .keys = {{.key = Qt::Key_Left, .focusTo = "Text8"}}},
        {.control = "Text8", .filter = KeyFilter::Numbers, .enterTo = "Text13", .selectAll = true,
         .keys = {{.key = Qt::Key_Left, .focusTo = "Text7"}}},
        {.control = "Combo1", .filter = KeyFilter::ChoiceOnly, .enterTo = "Text5"},
        {.control = "Text5", .enterTo = "Text13"},
        {.control = "Text13", .onEnter = [this] { parts::requireThenFocus(Text13, QStringLiteral("Enter Model Number Please"), QStringLiteral("Model No."), Text14, this); }},
        {.control = "Text14", .onEnter = [this] { parts::requireThenFocus(Text14, QStringLiteral("Enter Chassis Number Please"), QStringLiteral("Chassis No."), Text15, this); }},
        {.control = "Text15", .onEnter = [this] { completeLine(); }},
        {.control = "Text16", .filter = KeyFilter::Decimals, .enterTo = "Command8", .selectAll = true},
    });

    connect(Text3, &QLineEdit::textChanged, this, &frmPurch::productChanged);
    connect(Text6, &QLineEdit::textChanged, this, &frmPurch::ComputeLineAmount);
    connect(Text7, &QLineEdit::textChanged, this, &frmPurch::ComputeLineAmount);
    connect(Text9, &QLineEdit::textChanged, this, &frmPurch::ComputeLineAmount);
    connect(Text7, &QLineEdit::editingFinished, this, [this] {
        if (valueOf(Text7) == 0)
            Text7->setText(QStringLiteral("1"));
    });
    connect(Text12, &QLineEdit::textChanged, this, &frmPurch::ComputeBalance);
    connect(Text16, &QLineEdit::textChanged, this, &frmPurch::ComputeBalance);
    // A changed code is no longer the confirmed supplier until the next lookup.
    connect(Text1, &QLineEdit::textEdited, this, [this] {
        supplierSid = 0;
        Text2->clear();
    });

    connect(DG, &core::FlexGrid::keyDown, this, [this](QKeyEvent *event) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            pickSupplier();
        else if (event->key() == Qt::Key_Escape) {
            closeSupplierList();
            Text1->setFocus();
        }
    });
    DG->installEventFilter(this);
    connect(DGp2, &core::FlexGrid::keyDown, this, [this](QKeyEvent *event) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            pickProduct();
    });
    connect(DG1, &core::FlexGrid::keyDown, this, [this](QKeyEvent *event) {
        if (event->key() == Qt::Key_Delete)
            removeLine(DG1->row());
    });
    connect(DG1, &core::FlexGrid::cellDoubleClicked, this, [this](int row, int) { reEditLine(row); });

    connect(Command8, &QPushButton::clicked, this, &frmPurch::Save);
    connect(Command9, &QPushButton::clicked, this, &frmPurch::Print);
    connect(Command1, &QPushButton::clicked, this, &frmPurch::supplierReport);
    connect(Command3, &QPushButton::clicked, this, &frmPurch::newCard);
    connect(Command7, &QPushButton::clicked, this, &frmPurch::unload);
}

void frmPurch::Load()
{
    SetGrid();
    ClearAll();
    core::FillCombo(cnn(), godownListSql(), *Combo1, true);
    Timer1->start();    // A new card starts with its supplier's code, not with its number.
    Text1->setFocus();
}

// Print shows a stored card only.
void frmPurch::showLoaded(bool loaded)
{
    Loaded = loaded;
    setControlState(Command9, Loaded);
}

bool frmPurch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DG && event->type() == QEvent::FocusOut)
        closeSupplierList();
    return WorkingWindow::eventFilter(watched, event);
}

// ---- Header, totals, card states

void frmPurch::SetGrid()
{
    parts::layOutLineGrid(*DG1, LineColumnCount);
}

void frmPurch::ClearAll()
{
    for (QLineEdit *box : core::ui::kit::textBoxes(this)) {
        if (box->parent() == this)
            box->clear();
    }
    txtInv->setText(QString::number(proposedCardNumber(cnn())));
    DTP->setValue(QDate::currentDate());
    showLoaded(false);
    supplierSid = 0;
    setPreviousBalance(0);
    NextRow = 1;
    Saved = true;
    Text11->setText(QStringLiteral("1"));
    Text12->setText(QStringLiteral("0"));
    Text16->setText(QStringLiteral("0"));
    ComputeBalance();
}

void frmPurch::setPreviousBalance(double balance)
{
    previousBalance = balance;
    Label1->setText(core::textOf(balance));
    ComputeBalance();
}

std::vector<CardLine> frmPurch::lines() const
{
    std::vector<CardLine> out;
    for (int r = 1; r < NextRow; ++r) {
        QStringList cells;
        for (int c = 0; c < LineColumnCount; ++c)
            cells.append(DG1->textMatrix(r, c));
        out.push_back(CardLine::fromCells(cells));
    }
    return out;
}

void frmPurch::ComputeInvoiceTotal()
{
    Text12->setText(core::formatNumber(cardTotal(lines()), u"0"));
    ComputeBalance();
}

void frmPurch::ComputeBalance()
{
    Text17->setText(
        core::formatNumber(cardBalance(previousBalance, valueOf(Text12), valueOf(Text16)), u"0"));
}

void frmPurch::ComputeLineAmount()
{
    Text10->setText(lineAmountText(valueOf(Text6), valueOf(Text7)));
}

void frmPurch::newCard()
{
    if (!Saved
        && core::MsgBox(QStringLiteral("The Purchase is not saved. Do you want to refresh?"),
                        core::vbYesNo | core::vbDefaultButton2, QStringLiteral("Not Saved"), this)
            == core::vbNo)
        return;
    ClearAll();
    DG1->clear();
    NextRow = 1;
    Text1->setFocus();
}

// ---- Stored cards

void frmPurch::showTypedCard()
{
    const int n = wholeValueOf(txtInv);
    kit::attempt(
        [&] {
            ClearAll();
            DG1->clear();
            if (cardExists(cnn(), n)) {
                txtInv->setText(QString::number(n));
                LoadPurchase(n);
            }
        },
        this);
    Text3->setFocus();
}

void frmPurch::showCard(int crd)
{
    txtInv->setText(QString::number(crd));
    showTypedCard();
}

void frmPurch::stepCard(bool up)
{
    parts::stepCard(txtInv, up, [this](int crd) { LoadPurchase(crd); }, this);
}

void frmPurch::LoadPurchase(int crd)
{
    DG1->clear();
    SetGrid();
    const std::optional<StoredCard> card = loadCard(cnn(), crd);
    if (!card)
        return;
    txtInv->setText(QString::number(crd));
    Text1->setText(QString::number(card->sid));
    Text2->setText(card->supplierName);
    supplierSid = card->sid;
    DTP->setValue(card->date);
    Text16->setText(core::textOf(card->paid));
    setPreviousBalance(card->balanceBefore);
    CurrentCRD = crd;
    // Every line counts one unit, whether it is still in stock or not.
    std::vector<CardLine> lines = card->lines;
    for (CardLine &line : lines)
        line.qty = QStringLiteral("1");
    NextRow = parts::fillLineGrid(*DG1, lines, LineColumnCount);
    Text11->setText(QString::number(NextRow));
    ComputeInvoiceTotal();
    showLoaded(true);
    Saved = false;
}

// ---- Supplier

void frmPurch::lookUpSupplier()
{
    kit::attempt(
        [&] {
            const std::vector<SupplierRow> found = findSuppliers(cnn(), Text1->text());
            if (found.size() == 1) {
                takeSupplier(found.front().sid, found.front().name);
                Text3->setFocus();
            } else if (found.size() > 1) {
                kit::bindGrid(cnn(), supplierSearchSql(), *DG, supplierSearchParams(Text1->text()),
                              {700, 2500, 2500, 1200});
                Frame2->show();
                DG->setRow(1);
                DG->setCol(0);
                DG->setFocus();
            }
        },
        this);
}

void frmPurch::takeSupplier(int sid, const QString &name)
{
    Text1->setText(QString::number(sid));
    Text2->setText(name);
    supplierSid = sid;
    // The balance shown is recalculated first; a stored card does not count itself.
    setPreviousBalance(supplierBalanceBefore(cnn(), sid, Loaded ? CurrentCRD : 0));
}

void frmPurch::pickSupplier()
{
    const int row = DG->row();
    if (row < 1 || row >= DG->rows())
        return;
    const int sid = DG->textMatrix(row, 0).toInt();
    const QString name = DG->textMatrix(row, 1);
    closeSupplierList();
    if (kit::attempt([&] { takeSupplier(sid, name); }, this))
        Text3->setFocus();
}

void frmPurch::closeSupplierList()
{
    Frame2->hide();
}

// ---- Line entry

void frmPurch::productChanged()
{
    if (RowEdit || picking || Text3->text().isEmpty())
        return;
    kit::attempt(
        [&] {
            kit::bindGrid(cnn(), productSearchSql(), *DGp2, productSearchParams(Text3->text()),
                          {800, 2500, 800, 1000, 800, 2000, 2000});
            Frame4->setVisible(DGp2->rows() > 1);
        },
        this);
}

void frmPurch::productEnter()
{
    if (Text3->text().trimmed().isEmpty())
        return;
    if (parts::enterShownList(*Frame4, *DGp2, [this] { pickProduct(); }))
        return;
    kit::attempt(
        [&] {
            if (const std::optional<ProductRow> product = findProduct(cnn(), wholeValueOf(Text3)))
                proposeFor(product->pid, product->name, product->cc, product->color);
        },
        this);
}

void frmPurch::pickProduct()
{
    const int row = DGp2->row();
    if (row < 1 || row >= DGp2->rows())
        return;
    // The four values of the picked row are read before any box changes.
    const int pid = DGp2->textMatrix(row, 0).toInt();
    const QString name = DGp2->textMatrix(row, 1);
    const QString cc = DGp2->textMatrix(row, 2);
    const QString color = DGp2->textMatrix(row, 3);
    kit::attempt([&] { proposeFor(pid, name, cc, color); }, this);
    Frame4->hide();
}

void frmPurch::proposeFor(int pid, const QString &name, const QString &cc, const QString &color)
{
    const ProposedPrices prices = proposedPrices(cnn(), pid);
    picking = true;
    Text3->setText(QString::number(pid));
    picking = false;
    Text4->setText(name);
    Text5->setText(cc);
    Text8->setText(color);
    Text6->setText(core::textOf(prices.cost));
    Text9->setText(core::textOf(prices.sale));
    Text7->setText(QStringLiteral("1"));
    ComputeLineAmount();
    Text6->setFocus();
}

void frmPurch::completeLine()
{
    std::optional<ProductRow> product;
    const bool passed = kit::passChecks(
        {
            {.refusedWhen = [&] { return kit::isBlank(Text3); },
             .message = QStringLiteral("Enter Product code Please"),
             .title = QStringLiteral("Code"),
             .focus = Text3},
            {.refusedWhen = [&] { return !(product = findProduct(cnn(), wholeValueOf(Text3))); },
             .message = QStringLiteral("Product with the code : ") + Text3->text() + QStringLiteral(" does not exists."),
             .title = QStringLiteral("Code ??"),
             .focus = Text3},
            {.refusedWhen = [&] { return valueOf(Text6) == 0; },
             .message = QStringLiteral("Enter Cost price Please"),
             .title = QStringLiteral("Cost"),
             .focus = Text6},
            {.refusedWhen = [&] { return valueOf(Text9) == 0; },
             .message = QStringLiteral("Enter sale price Please"),
             .title = QStringLiteral("sale"),
             .focus = Text9},
            {.refusedWhen = [&] { return valueOf(Text6) >= valueOf(Text9); },
             .message = QStringLiteral("Sale price must be greater thas cost price"),
             .title = QStringLiteral("Sale"),
             .focus = Text9},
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
            {.refusedWhen = [&] { return kit::itemNumber(*Combo1) == 0; },
             .message = QStringLiteral("Choose the Godown Please"),
             .title = QStringLiteral("Godown"),
             .focus = Combo1},
        },
        this);
    if (!passed)
        return;

    const int row = RowEdit ? EditRow : NextRow;
    if (!RowEdit && DG1->rows() <= NextRow)
        DG1->setRows(NextRow + 1);
    // A re-edited line keeps its own unit number; a new line has none yet.
    const QString unit = RowEdit ? DG1->textMatrix(row, ColUnit) : QStringLiteral("0");
    Text4->setText(product->name);
    Text5->setText(product->cc);
    Text8->setText(product->color);
    const CardLine line{Text11->text(), Text3->text(),  Text4->text(),  Text6->text(),  Text7->text(),
                        Text9->text(),  QString::number(kit::itemNumber(*Combo1)),       Text5->text(),
                        Text8->text(),  Text13->text(), Text14->text(), Text15->text(), Text10->text(),
                        unit.isEmpty() ? QStringLiteral("0") : unit};
    const QStringList cells = line.cells();
    for (int c = 0; c < LineColumnCount; ++c)
        DG1->setTextMatrix(row, c, cells[c]);
    if (!RowEdit)
        ++NextRow;
    Text11->setText(QString::number(NextRow));
    Text14->clear();
    Text15->clear();
    Text14->setFocus();
    RowEdit = false;
    Saved = false;
    ComputeInvoiceTotal();
}

void frmPurch::reEditLine(int row)
{
    // Only a line is taken back: a line written into a row below the last
    // line would stand in the grid but never be saved.
    if (row < 1 || row >= NextRow)
        return;
    RowEdit = true;
    const auto cell = [&](int column) { return DG1->textMatrix(row, column); };
    Text11->setText(cell(ColSno));
    Text3->setText(cell(ColPid));
    Text4->setText(cell(ColName));
    Text6->setText(cell(ColCost));
    Text7->setText(cell(ColQty));
    Text9->setText(cell(ColSale));
    parts::selectNumbered(*Combo1, cell(ColGodown).toInt());
    Text5->setText(cell(ColCC));
    Text8->setText(cell(ColColor));
    Text13->setText(cell(ColModel));
    Text14->setText(cell(ColChassis));
    Text15->setText(cell(ColEngine));
    Text10->setText(cell(ColAmount));
    Text7->setFocus();
    EditRow = row;
}

void frmPurch::removeLine(int row)
{
    if (row < 1 || row >= NextRow || core::numberFromText(DG1->textMatrix(row, ColSno)) == 0)
        return;
    const int unit = parts::wholeNumberOf(DG1->textMatrix(row, ColUnit));
    bool sold = false;
    if (!kit::attempt([&] { sold = unit > 0 && core::SoldCount(cnn(), unit) > 0; }, this))
        return;
    if (sold) {
        core::MsgBox(QStringLiteral("This product is already sold. Can not delete."), core::vbCritical,
                     QStringLiteral("Sold"), this);
        return;
    }
    if (!Loaded || Saved)
        return;
    if (unit > 0 && !core::session().has(core::PurchDlt)) {
        core::MsgBox(QStringLiteral("You have no right to remove a stored unit from a card."), core::vbCritical,
                     QStringLiteral("Delete"), this);
        return;
    }
    if (!kit::askDeleteDefaultNo(QStringLiteral("DO YOU WANT TO DELTE?"), QString(), this))
        return;
    parts::removeGridLine(*DG1, row, NextRow, LineColumnCount);
    --NextRow;
    Text11->setText(QString::number(NextRow));
    for (QLineEdit *box : {Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text13, Text14, Text15})
        box->clear();
    Text3->setFocus();
    RowEdit = false;
    Saved = false;
    ComputeInvoiceTotal();
}

// ---- Save and print

void frmPurch::Save()
{
    if (Saved) {
        core::MsgBox(QStringLiteral("Purchase is already saved."), core::vbCritical, QStringLiteral("Already Saved"),
                     this);
        return;
    }
    if (NextRow <= 1)
        return;
    CardToSave card{.crd = Loaded ? CurrentCRD : wholeValueOf(txtInv),
                    .stored = Loaded,
                    .sid = supplierSid,
                    .supplierCode = Text1->text(),
                    .date = DTP->value(),
                    .time = QTime::currentTime(),
                    .paid = valueOf(Text16),
                    .lines = lines()};
    const auto refuse = [&](const CardRefusal &refusal) {
        core::MsgBox(refusal.message, core::vbCritical, refusal.title, this);
        if (refusal.box == CardRefusal::SupplierCode)
            Text1->setFocus();
        else if (refusal.box == CardRefusal::CardNumber)
            txtInv->setFocus();
        else if (refusal.box == CardRefusal::Paid)
            Text16->setFocus();
        else {
            if (refusal.line > 0)
                DG1->setRow(refusal.line);
            DG1->setFocus();
        }
    };
    std::optional<CardRefusal> refusal;
    if (!kit::attempt([&] { refusal = checkCard(cnn(), card); }, this))
        return;
    if (refusal) {
        refuse(*refusal);
        return;
    }
    if (core::MsgBox(QStringLiteral("Do you want to save these records?"), core::vbYesNo, QStringLiteral("Accounts"),
                     this)
        == core::vbNo)
        return;
    SavedCard saved;
    if (!kit::attempt([&] { saved = saveCard(cnn(), card); }, this))
        return;
    if (saved.refusal) {
        refuse(*saved.refusal);
        return;
    }
    for (size_t i = 0; i < saved.unitNumbers.size(); ++i)
        DG1->setTextMatrix(int(i) + 1, ColUnit, QString::number(saved.unitNumbers[i]));
    CurrentCRD = card.crd;
    txtInv->setText(QString::number(card.crd));
    showLoaded(true);
    Saved = true;
    // The card now stands in the supplier's balance; the previous balance is what it was without it.
    setPreviousBalance(saved.supplierBalance - (saved.total - card.paid));
    if (Command3->isEnabled())
        Command3->setFocus();
    core::MsgBox(QStringLiteral("Purchase Saved"), core::vbInformation, QStringLiteral("Purchase"), this);
}

void frmPurch::Print()
{
    if (Loaded)
        parts::printCard(CurrentCRD, this);
}

void frmPurch::supplierReport()
{
    if (Text1->text().trimmed().isEmpty())
        return;
    kit::attempt(
        [&] {
            if (const std::optional<PrintRequest> print = supplierAccountPrint(cnn(), wholeValueOf(Text1)))
                reports::ShowReport(print->layout, print->sql, true, print->settings, print->params);
        },
        this);
}

} // namespace purchasing::ui
