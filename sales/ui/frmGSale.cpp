/*
 * A general-sale window in which one stock unit is sold to a named buyer on a numbered invoice.
 * Typing in the unit box fills a floating unit list. Picking a unit, or pressing Enter on a typed
 * number, goes through takeUnit, which checks the unit against the stock rules and then fills the
 * product boxes. Stored invoices are reached by the arrow buttons or by the buyer-name search
 * list, and LoadInvoice redraws the whole window from the saved row. Save runs the blank-field
 * checks, a database check, a confirmation and then the save itself, and it renumbers the invoice
 * when another copy took the number. The `loading` flag and `invoiceSeen` are shared across these
 * paths.
 */
#include "sales/ui/frmGSale.h"

#include "core/Conventions.h"
#include "core/Session.h"
#include "core/ui/Grid.h"
#include "core/ui/KeyFilters.h"
#include "core/ui/Lists.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/Kit.h"
#include "core/ui/kit/CardParts.h"
#include "reports/ui/ShowReport.h"
#include "sales/GeneralSales.h"
#include "sales/Invoices.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace sales::ui {

namespace kit = core::ui::kit;
namespace parts = core::ui::kit::parts;
using core::KeyFilter;

namespace {

// Every query in the window goes through the session's single connection.
core::db::Connection &cnn()
{
    return core::session().Cnn;
}

// Caption text is read as Latin-1 by block().
struct Field
{
    const char *caption;
    QWidget *box;
};

// Captions at the left of their boxes, one pair a row.
QGroupBox *block(const QString &title, const std::vector<Field> &fields, QWidget *window)
{
    // The group takes the window as parent; the caller places it in a layout.
    auto *group = new QGroupBox(title, window);
    auto *grid = new QGridLayout(group);
    int row = 0;
    for (const Field &field : fields) {
        grid->addWidget(new QLabel(QString::fromLatin1(field.caption), group), row, 0);
        grid->addWidget(field.box, row++, 1);
    }
    grid->setColumnStretch(1, 1);
    // A stretching row after the last pair keeps the fields at the top when the group is taller
    // than they need.
    grid->setRowStretch(row, 1);
    return group;
}

} // namespace

frmGSale::frmGSale(QWidget *parent) : WorkingWindow(QStringLiteral("frmGSale"), parent)
{
    setWindowTitle(QStringLiteral("General Sale"));
    // Boxes marked read-only show looked-up values, such as the invoice number and product
    // details, which the user does not type.
    const auto box = [this](const char *name, bool readOnly = false) {
        return parts::entryBox(this, QString::fromLatin1(name), readOnly);
    };
    Text1 = box("Text1", true);
    Text2 = box("Text2");
    Text3 = box("Text3");
    Text4 = box("Text4");
    Text5 = box("Text5");
    // The address box is given twice the usual height.
    Text5->setMinimumHeight(Text5->sizeHint().height() * 2);
    Text6 = box("Text6");
    Text7 = box("Text7");
    Text8 = box("Text8");
    Text19 = box("Text19", true);
    Text9 = box("Text9", true);
    Text10 = box("Text10", true);
    Text11 = box("Text11", true);
    Text12 = box("Text12", true);
    Text13 = box("Text13", true);
    Text14 = box("Text14", true);
    Text15 = box("Text15", true);
    Text16 = box("Text16");
    // The godown's number, "0" until a unit is shown: a lone 0 gives way to
    // the first digit typed, as in every number box.
    core::zeroGivesWay(Text16);
    // The quantity box is read-only and is set to 1 whenever a unit is shown or loaded.
    Text17 = box("Text17", true);
    Text18 = box("Text18");
    Text18->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text20 = box("Text20");
    Text21 = box("Text21");
    DTP1 = new kit::DateBox(this);
    DTP1->setObjectName(QStringLiteral("DTP1"));
    DtP2 = new kit::DateBox(this);
    DtP2->setObjectName(QStringLiteral("DtP2"));
    Check1 = new QCheckBox(QStringLiteral("Paper Delivered"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Print Invoice with Labels"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setChecked(true);
    Command1 = parts::button(this, QStringLiteral("Command1"), QStringLiteral("Save"));
    Command2 = parts::button(this, QStringLiteral("Command2"), QStringLiteral("Print Invoice"));
    Command3 = parts::button(this, QStringLiteral("Command3"), QStringLiteral("Clear"));
    Command4 = parts::button(this, QStringLiteral("Command4"), QStringLiteral("Close"));
    Command5 = parts::button(this, QStringLiteral("Command5"), QString());
    Command5->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    Command5->setToolTip(QStringLiteral("Previous Invoice"));
    Command6 = parts::button(this, QStringLiteral("Command6"), QString());
    Command6->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    Command6->setToolTip(QStringLiteral("Next Inoice"));

    auto *heading = new QLabel(QStringLiteral("SALE INVOICE"), this);
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignCenter);

    auto *numberRow = new QWidget(this);
    auto *numberLayout = new QHBoxLayout(numberRow);
    numberLayout->setContentsMargins(0, 0, 0, 0);
    numberLayout->addWidget(Text1);
    numberLayout->addWidget(Command5);
    numberLayout->addWidget(Command6);
    // Kept as a member because placeUnitList measures from its foot and the focus filter spares
    // the boxes inside it.
    unitRow = new QWidget(this);
    auto *unitLayout = new QHBoxLayout(unitRow);
    unitLayout->setContentsMargins(0, 0, 0, 0);
    unitLayout->addWidget(Text8, 2);
    unitLayout->addWidget(Text19, 1);

    QGroupBox *customer = block(QStringLiteral("Customer Information"),
                                {{"Invoice No:", numberRow},
                                 {"Date:", DTP1},
                                 {"Customer ID:", Text2},
                                 {"Customer Name:", Text3},
                                 {"Father Name:", Text4},
                                 {"Address:", Text5},
                                 {"CNIC No:", Text6},
                                 {"Contact No:", Text7}},
                                this);
    // Kept as a member: its resizes and moves re-place the unit list, and its boxes close that
    // list when focused.
    productBlock = block(QStringLiteral("Product Information"),
                         {{"Product ID:", unitRow},
                          {"Product Name:", Text9},
                          {"Company:", Text10},
                          {"Model:", Text11},
                          {"Cubic Cm:", Text12},
                          {"Engine No:", Text13},
                          {"Chassis No:", Text14},
                          {"Color:", Text15},
                          {"Godown:", Text16},
                          {"Quantity:", Text17},
                          {"Amount:", Text18}},
                         this);

    // The two lists appear in the window's own room, so that the window keeps
    // its place and size and every button stays where it was: the unit list
    // is laid over the product block under the unit number's row, as a list
    // dropped down from that box (it is in no layout); the invoice list has
    // its room kept under its search box, empty while it is hidden.
    Frame4 = new QGroupBox(QStringLiteral("Search"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setAutoFillBackground(true);
    DGp2 = parts::listGrid(QStringLiteral("DGp2"), Frame4);
    (new QVBoxLayout(Frame4))->addWidget(DGp2);
    Frame4->hide();
    // Resize and Move on the block reach eventFilter, which keeps the list lying over the block.
    productBlock->installEventFilter(this);
    // A box under the list that takes the focus (Tab from the unit number)
    // closes the list, so that nothing is typed unseen.
    for (QLineEdit *covered : productBlock->findChildren<QLineEdit *>()) {
        // Text8 and Text19 sit in the unit row and are left out, so typing in the unit number does
        // not close the list it opens.
        if (!unitRow->isAncestorOf(covered))
            covered->installEventFilter(this);
    }

    Frame1 = new QGroupBox(QStringLiteral("Search Invoice"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    MSS = new core::FlexGrid(Frame1);
    MSS->setObjectName(QStringLiteral("MSS"));
    (new QVBoxLayout(Frame1))->addWidget(MSS);
    // The hidden invoice list keeps its room, and the Ignored vertical policy stops the list's
    // contents from growing the window; the minimum height is eight lines of text.
    QSizePolicy keptRoom = Frame1->sizePolicy();
    keptRoom.setRetainSizeWhenHidden(true);
    keptRoom.setVerticalPolicy(QSizePolicy::Ignored);
    Frame1->setSizePolicy(keptRoom);
    Frame1->setMinimumHeight(Frame1->fontMetrics().height() * 8);
    Frame1->hide();

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search Invoice by Name"), this));
    search->addWidget(Text21, 1);

    auto *paper = new QHBoxLayout;
    paper->addWidget(Check1);
    paper->addWidget(new QLabel(QStringLiteral("Delivered By:"), this));
    paper->addWidget(Text20, 2);
    paper->addWidget(new QLabel(QStringLiteral("Date"), this));
    paper->addWidget(DtP2);
    paper->addStretch();

    auto *commands = new QHBoxLayout;
    commands->addWidget(Check2);
    commands->addStretch();
    for (QPushButton *button : {Command1, Command2, Command3, Command4})
        commands->addWidget(button);

    auto *blocks = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(customer);
    left->addLayout(search);
    left->addWidget(Frame1, 1);
    blocks->addLayout(left, 1);
    blocks->addWidget(productBlock, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(blocks);
    layout->addLayout(paper);
    layout->addLayout(commands);

    // Tab starts at the customer name and reaches the customer number only after the contact
    // number. Text1 and DTP1 are not placed in this sequence.
    QWidget *order[] = {Text3, Text4, Text5, Text6, Text7, Text2, Text8, Text16, Text18, Check1, Text20, DtP2,
                        Command1, Command2, Command3, Command4};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Enter in the unit number runs unitEnter. The amount box takes only numbers and jumps to Save
    // on Enter. Enter in the invoice search moves into the list only when that list is shown.
    kit::attachKeys(this, {
        {.control = "Text8", .onEnter = [this] { unitEnter(); }},
        {.control = "Text18", .filter = KeyFilter::Numbers, .enterTo = "Command1", .selectAll = true},
        {.control = "Text21", .onEnter = [this] {
             if (Frame1->isVisible())
                 MSS->setFocus();
         }},
    });

    // textChanged also fires when code sets the box, which is why showUnit and LoadInvoice raise
    // `loading` around it.
    connect(Text8, &QLineEdit::textChanged, this, &frmGSale::unitChanged);
    connect(Text21, &QLineEdit::textChanged, this, &frmGSale::searchBuyer);
    connect(Check1, &QCheckBox::toggled, this, &frmGSale::paperSwitch);
    // Enter picks the highlighted unit and Escape hides the list; the invoice list below works the
    // same way with its own handlers.
    connect(DGp2, &core::FlexGrid::keyDown, this, [this](QKeyEvent *event) {
        if (parts::isEnter(event))
            pickUnit();
        else if (event->key() == Qt::Key_Escape)
            closeUnitList();
    });
    connect(MSS, &core::FlexGrid::keyDown, this, [this](QKeyEvent *event) {
        if (parts::isEnter(event))
            openFound();
        else if (event->key() == Qt::Key_Escape)
            closeFound();
    });
    connect(Command1, &QPushButton::clicked, this, &frmGSale::Save);
    connect(Command2, &QPushButton::clicked, this, &frmGSale::Print);
    // Clear puts the focus back on the customer name, whether or not the clearing succeeded.
    connect(Command3, &QPushButton::clicked, this, [this] {
        kit::attempt([&] { ClearAll(); }, this);
        Text3->setFocus();
    });
    connect(Command4, &QPushButton::clicked, this, &frmGSale::unload);
    connect(Command5, &QPushButton::clicked, this, &frmGSale::previousInvoice);
    connect(Command6, &QPushButton::clicked, this, &frmGSale::nextInvoice);
    kit::notTyping(Text21); // the invoice search
    kit::notTyping(Text8);  // the unit search, which Clear keeps
    kit::guardClearing(Command3);
    // Stepping to a stored invoice and opening one from the search list show
    // it in place of what is typed.
    // On the first invoice "<-" and on the newest "->" show nothing else, and ask nothing.
    kit::guardLoading(this, {{.control = "Command5", .acts = [this] { return hasPreviousInvoice(); }},
                             {.control = "Command6", .acts = [this] { return hasNextInvoice(); }},
                             {.control = "MSS"}});
}

void frmGSale::Load()
{
    // ClearAll leaves Check1 as it is, so paperSwitch then sets the delivery boxes to match its
    // current state.
    ClearAll();
    paperSwitch();
    Text3->setFocus();
}

bool frmGSale::eventFilter(QObject *watched, QEvent *event)
{
    // The guard is placed before the focus branch, so a resize never closes the list. A focus
    // change closes it only while it is shown and the focused box is inside the product block.
    if (watched == productBlock && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeUnitList();
    else if (event->type() == QEvent::FocusIn && Frame4->isVisible() && productBlock->isAncestorOf(
                 static_cast<QWidget *>(watched)))
        closeUnitList();
    // Every event is still passed on to WorkingWindow, so nothing is swallowed here.
    return WorkingWindow::eventFilter(watched, event);
}

// The unit list over the product block, from under the unit number's row to
// the block's foot.
void frmGSale::placeUnitList()
{
    // Frame4 is in no layout, so its geometry is computed by hand in window coordinates.
    const QRect block = productBlock->geometry();
    const int top = unitRow->mapTo(this, QPoint(0, unitRow->height())).y() + 2; // a hair under the row
    const int fewRows = 80; // the least height that still shows some units
    // With the row's foot mapped to 150 and the block's bottom at 400, the list spans 152 to 400.
    // If the block ended at 200, the bottom would be max(200, 232) = 232, past the block.
    Frame4->setGeometry(QRect(QPoint(block.left(), top), QPoint(block.right(), std::max(block.bottom(), top + fewRows))));
    // Raising it keeps the list drawn above the product block, which was created earlier.
    Frame4->raise();
}

void frmGSale::ClearAll()
{
    // Every text box except the unit number is emptied.
    for (QLineEdit *box : core::ui::kit::textBoxes(this)) {
        if (box != Text8)
            box->clear();
    }
    const int invno = proposedGeneralSaleNumber(cnn());
    Text1->setText(QString::number(invno));
    // Records the shown number as proposed, which newWhenSeen later reads when deciding whether
    // Save creates or changes.
    invoiceSeen.proposed(invno);
    proposedBuyer = proposedBuyerNumber(cnn());
    Text2->setText(QString::number(proposedBuyer));
    // The godown box starts at "0" so that zeroGivesWay can replace it on the first digit typed.
    Text16->setText(QStringLiteral("0"));
    DTP1->setValue(QDate::currentDate());
    DtP2->setValue(QDate::currentDate());
}

void frmGSale::paperSwitch()
{
    setControlState(Text20, Check1->isChecked());
    setControlState(DtP2, Check1->isChecked());
}

// ---- The unit

void frmGSale::unitChanged()
{
    // Ignores changes made by code while `loading`, and blank text, which also leaves any open
    // list as it is.
    if (loading || Text8->text().trimmed().isEmpty())
        return;
    kit::attempt(
        [&] {
            kit::bindGrid(cnn(), saleUnitSearchSql(), *DGp2, saleUnitSearchParams(Text8->text()));
            // Row 0 is never picked, so the list is shown only when more rows than that one came
            // back; otherwise it is hidden.
            if (DGp2->rows() > 1)
                placeUnitList();
            Frame4->setVisible(DGp2->rows() > 1);
        },
        this);
}

void frmGSale::unitEnter()
{
    if (Text8->text().trimmed().isEmpty())
        return;
    // When the list is shown, Enter goes to it; otherwise the typed text is taken as the unit
    // number, and text that is not a number becomes 0.
    if (parts::enterShownList(*Frame4, *DGp2, [this] { pickUnit(); }))
        return;
    takeUnit(core::wholeNumberOf(Text8->text()).value_or(0));
}

void frmGSale::takeUnit(int pdid)
{
    // Only a unit in stock is looked up: a sold one is refused at once, and
    // the boxes are left as they are.
    std::optional<core::Refusal> refusal;
    std::optional<UnitRow> unit;
    // A database failure is reported by attempt and leaves every box unchanged.
    if (!kit::attempt(
            [&] {
                // The refusal check is given the shown invoice number so that this invoice's own
                // holding of the unit can be judged.
                refusal = unitLookupRefusal(cnn(), pdid, core::wholeNumberOf(Text1->text()).value_or(0));
                if (!refusal)
                    unit = findUnit(cnn(), pdid);
            },
            this))
        return;
    // A refusal points at the unit number box; when the unit is neither refused nor found, nothing
    // is shown.
    if (refusal)
        kit::showRefusal(*refusal, this, {{QStringLiteral("pdid"), {Text8}}});
    else if (unit)
        showUnit(*unit);
}

void frmGSale::pickUnit()
{
    const int row = DGp2->row();
    // Header row 0 and a position beyond the last row are ignored.
    if (row < 1 || row >= DGp2->rows())
        return;
    const int pdid = DGp2->textMatrix(row, SaleUnitListPdidColumn).toInt();
    // The list is closed before takeUnit so that a refusal message or the filled boxes are not
    // hidden under it.
    closeUnitList();
    takeUnit(pdid);
}

void frmGSale::closeUnitList()
{
    Frame4->hide();
    DGp2->clear();
}

void frmGSale::showUnit(const UnitRow &unit)
{
    // Raising `loading` stops the new text from running the unit search again.
    loading = true;
    Text8->setText(QString::number(unit.pdid));
    loading = false;
    Text9->setText(unit.pname);
    Text10->setText(unit.company);
    Text11->setText(unit.model);
    Text12->setText(unit.cc);
    Text13->setText(unit.engine);
    Text14->setText(unit.chassis);
    Text15->setText(unit.color);
    // The godown box shows the godown number followed by its name.
    Text16->setText(QString::number(unit.gdid) + QStringLiteral("    ") + unit.gdname);
    Text17->setText(QStringLiteral("1"));
    Text18->setText(core::textOf(unit.sale));
    Text19->setText(QString::number(unit.pid));
    // Focus moves to the amount box, since the sale price shown is only a proposal.
    Text18->setFocus();
}

// ---- Stored invoices

void frmGSale::LoadInvoice(int invno)
{
    kit::attempt(
        [&] {
            // Clearing first means that an invoice number with no saved sale leaves a fresh entry
            // with newly proposed numbers.
            ClearAll();
            const std::optional<GeneralSale> sale = loadGeneralSale(cnn(), invno);
            if (!sale)
                return;
            DTP1->setValue(sale->date);
            Text2->setText(sale->buyerId);
            Text3->setText(sale->name);
            Text4->setText(sale->fname);
            Text6->setText(sale->cnic);
            Text7->setText(sale->contact);
            Text5->setText(sale->address);
            Text1->setText(QString::number(sale->invno));
            // Marks the number as a stored invoice, so that Save changes it instead of creating
            // it.
            invoiceSeen.seen(sale->invno, true);
            Text19->setText(QString::number(sale->pid));
            loading = true;
            Text8->setText(QString::number(sale->pdid));
            loading = false;
            Text9->setText(sale->pname);
            Text17->setText(QStringLiteral("1"));
            Text12->setText(sale->cc);
            Text10->setText(sale->company);
            Text11->setText(sale->model);
            Text14->setText(sale->chassis);
            Text13->setText(sale->engine);
            Text15->setText(sale->color);
            Text16->setText(QString::number(sale->gdid));
            Text18->setText(core::textOf(sale->amount));
            Check1->setChecked(sale->paperDelivered);
            // The delivery name and date are filled only for delivered paper; otherwise they stay
            // as ClearAll left them.
            if (sale->paperDelivered) {
                Text20->setText(sale->deliveredBy);
                DtP2->setValue(sale->deliveryDate);
            }
        },
        this);
    // Runs even when loading failed, so what is shown counts as saved typing.
    kit::typingSaved(this);
}

bool frmGSale::hasPreviousInvoice() const
{
    // Any number above 1 allows a step down, even if the lower number has no invoice; LoadInvoice
    // then shows a cleared entry.
    return core::wholeNumberOf(Text1->text()).value_or(0) > 1;
}

bool frmGSale::hasNextInvoice()
{
    const int n = core::wholeNumberOf(Text1->text()).value_or(0);
    int highest = 0;
    // Unread, the highest number is left to the step itself, which says why.
    try {
        highest = highestGeneralSaleNumber(cnn());
    } catch (const core::db::DbError &) {
        // When the read fails, the step is allowed to go ahead so that nextInvoice runs the same
        // read under attempt and reports the failure.
        return true;
    }
    return n < highest;
}

void frmGSale::previousInvoice()
{
    // Only the number is checked here, not the database.
    if (hasPreviousInvoice())
        LoadInvoice(core::wholeNumberOf(Text1->text()).value_or(0) - 1);
}

void frmGSale::nextInvoice()
{
    const int n = core::wholeNumberOf(Text1->text()).value_or(0);
    int highest = 0;
    // A failed read is reported and the step is dropped.
    if (!kit::attempt([&] { highest = highestGeneralSaleNumber(cnn()); }, this))
        return;
    if (n < highest)
        LoadInvoice(n + 1);
}

void frmGSale::searchBuyer()
{
    // Blank text neither queries nor hides the list.
    if (Text21->text().trimmed().isEmpty())
        return;
    kit::attempt(
        [&] {
            core::FillGrid(cnn(), buyerSearchSql(), *MSS, buyerSearchParams(Text21->text()));
            // A width of 0 hides the row-number column from view.
            MSS->setColWidth(BuyerListRowNo, 0);
            Frame1->setVisible(MSS->rows() > 1);
        },
        this);
}

void frmGSale::openFound()
{
    const int row = MSS->row();
    // A row outside the data rows loads nothing, but the list is still closed.
    if (row >= 1 && row < MSS->rows())
        LoadInvoice(core::wholeNumberOf(MSS->textMatrix(row, BuyerListInvNo)).value_or(0));
    closeFound();
}

void frmGSale::closeFound()
{
    // The focus moves before the list hides, so it does not fall on some other box.
    if (Command2->isEnabled())
        Command2->setFocus();
    Frame1->hide();
}

// ---- Save and print

void frmGSale::Save()
{
    const QString complete = QStringLiteral("Complete the entry Please");
    const auto blank = [](QLineEdit *box) { return [box] { return kit::isBlank(box); }; };
    // The first stage stops at the first blank customer box, focusing it and showing its own
    // title.
    if (!kit::passChecks(
            {
                {.refusedWhen = blank(Text2), .message = complete, .title = QStringLiteral("ID"), .focus = Text2},
                {.refusedWhen = blank(Text3), .message = complete, .title = QStringLiteral("Name"), .focus = Text3},
                {.refusedWhen = blank(Text4), .message = complete, .title = QStringLiteral("father name"),
                 .focus = Text4},
                {.refusedWhen = blank(Text5), .message = complete, .title = QStringLiteral("Address"), .focus = Text5},
            },
            this))
        return;
    // Blank CNIC and contact boxes become "00" before the product checks, so they stay filled even
    // when a later check refuses.
    for (QLineEdit *box : {Text6, Text7}) {
        if (kit::isBlank(box))
            box->setText(QStringLiteral("00"));
    }
    if (!kit::passChecks(
            {
                {.refusedWhen = blank(Text8), .message = complete, .title = QStringLiteral("Product"), .focus = Text8},
                {.refusedWhen = blank(Text9), .message = complete, .title = QStringLiteral("Product Name"),
                 .focus = Text8},
                {.refusedWhen = [this] { return kit::isBlank(Text18) || core::numberFromText(Text18->text()) == 0; },
                 .message = complete,
                 .title = QStringLiteral("Amount"),
                 .focus = Text18},
                {.refusedWhen = [this] { return Check1->isChecked() && kit::isBlank(Text20); },
                 .message = complete,
                 .title = QStringLiteral("Delivered by Name"),
                 .focus = Text20},
            },
            this))
        return;
    const int invno = core::wholeNumberOf(Text1->text()).value_or(0);
    const GeneralSale sale{.invno = invno,
                           .buyerId = Text2->text(),
                           .date = DTP1->value(),
                           .name = Text3->text(),
                           .fname = Text4->text(),
                           .cnic = Text6->text(),
                           .contact = Text7->text(),
                           .address = Text5->text(),
                           .pid = core::wholeNumberOf(Text19->text()).value_or(0),
                           .pdid = core::wholeNumberOf(Text8->text()).value_or(0),
                           .pname = Text9->text(),
                           .cc = Text12->text(),
                           .company = Text10->text(),
                           .model = Text11->text(),
                           .chassis = Text14->text(),
                           .engine = Text13->text(),
                           .color = Text15->text(),
                           .gdid = core::wholeNumberOf(Text16->text()).value_or(0),
                           .amount = core::numberFromText(Text18->text()),
                           .paperDelivered = Check1->isChecked(),
                           .deliveredBy = Text20->text(),
                           .deliveryDate = DtP2->value(),
                           .newWhenSeen = invoiceSeen.newWhenSeen(invno)};
    const auto refuse = [this](core::Refusal refusal) {
        // The buyer number proposed with the invoice number went with it to
        // the other copy's invoice: a fresh one follows the new number.
        if (refusal.takenMeanwhile && core::wholeNumberOf(Text2->text()) == proposedBuyer) {
            proposedBuyer = proposedBuyerNumber(cnn());
            Text2->setText(QString::number(proposedBuyer));
        }
        kit::renumberIfTaken(refusal, Text1, invoiceSeen, [this] { return proposedGeneralSaleNumber(cnn()); });
        kit::showRefusal(refusal, this,
                         {{QStringLiteral("invno"), {Text1}},
                          {QStringLiteral("buyerId"), {Text2}},
                          {QStringLiteral("pdid"), {Text8}},
                          {QStringLiteral("amount"), {Text18}}});
    };
    // Every check before the question; the save checks again in its transaction.
    std::optional<core::Refusal> refusal;
    // A refusal here stops the save before the question is asked.
    if (!kit::attempt([&] { refusal = checkGeneralSale(cnn(), sale); }, this))
        return;
    if (refusal) {
        refuse(*refusal);
        return;
    }
    // Only a No answer stops the save.
    if (core::MsgBox(QStringLiteral("Do you want to save this invoice?"), core::vbYesNo | core::vbQuestion,
                     QStringLiteral("Save"), this)
        == core::vbNo)
        return;
    // Refusals found inside the save's transaction go through the same handling as those found
    // before it.
    if (!kit::attempt([&] { refusal = saveGeneralSale(cnn(), sale); }, this))
        return;
    if (refusal) {
        refuse(*refusal);
        return;
    }
    // Marking the number as stored means a second Save changes this invoice instead of creating it
    // again.
    invoiceSeen.seen(invno, true); // saved again, it is changed
    kit::typingSaved(this);
    core::MsgBox(QStringLiteral("Invoice Saved"), core::vbInformation, QStringLiteral("Save"), this);
}

void frmGSale::Print()
{
    const int invno = core::wholeNumberOf(Text1->text()).value_or(0);
    kit::attempt(
        [&] {
            // Only a saved invoice is printed; an unsaved number gets a message and nothing else
            // happens.
            if (!loadGeneralSale(cnn(), invno)) {
                core::MsgBox(QStringLiteral("Invoice %1 is not saved. Save it before printing.").arg(invno),
                             core::vbInformation, QStringLiteral("Print Invoice"), this);
                return;
            }
            // Check2 chooses the invoice layout with labels.
            const purchasing::PrintRequest print = generalSalePrint(cnn(), invno, Check2->isChecked());
            reports::ShowReport(print.layout, print.sql, false, print.settings, print.params);
        },
        this);
}

} // namespace sales::ui
