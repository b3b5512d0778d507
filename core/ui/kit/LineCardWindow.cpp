/*
 * Builds and drives a line card window whose captions, layout and key routes come from a
 * CardShape: a header with number, party, date and previous balance, a row of line boxes, the line
 * grid DG1, two search lists hidden until they find rows, and a foot of totals and commands.
 * completeLine copies the boxes into DG1 at NextRow, or back into EditRow after a double-click
 * took a line into the boxes; removeLine shifts the lines below up. Saved, Loaded and LinesChanged
 * decide whether New asks, whether Save refuses and whether Print must wait; the invoice total and
 * balance are recomputed whenever the lines or the paid amount change.
 */
#include "core/ui/kit/LineCardWindow.h"

#include "core/Conventions.h"
#include "core/LineCards.h"
#include "core/Session.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/CardParts.h"
#include "core/ui/kit/DateBox.h"
#include "core/ui/kit/Errors.h"
#include "core/ui/kit/ListItems.h"
#include "core/ui/kit/TextBoxes.h"
#include "core/ui/kit/Typing.h"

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
#include <QTimer>
#include <QVBoxLayout>

namespace core::ui::kit {

using core::lines::CardColumn;

// Each box goes to the next column of a single row, one column wide, with its given stretch; the
// constructor puts the caption in that row and the box in the row below. For example {{"Code", 1},
// {"Name", 3}} places Code in column 0 and Name in column 1 with stretch 3.
std::vector<LineBoxPlace> boxesInOneRow(const std::vector<std::pair<const char *, int>> &boxes)
{
    std::vector<LineBoxPlace> places;
    for (const auto &[boxCaption, stretch] : boxes)
        places.push_back({boxCaption, 0, int(places.size()), 1, stretch});
    return places;
}

LineCardWindow::LineCardWindow(const CardShape &cardShape, QWidget *parent)
    : WorkingWindow(cardShape.captions.name, parent), shape(cardShape)
{
    setWindowTitle(shape.captions.title);

    // ---- Header
    txtInv = parts::entryBox(this, QStringLiteral("txtInv"), false, Qt::AlignCenter);
    parts::makeLarge(txtInv);
    Text1 = parts::entryBox(this, QStringLiteral("Text1"), false, Qt::AlignCenter);
    Text2 = parts::entryBox(this, QStringLiteral("Text2"), shape.nameFixed);
    DTP = new DateBox(this);
    DTP->setObjectName(QStringLiteral("DTP"));
    Label1 = parts::balanceLabel(this);
    Command1 = parts::button(this, QStringLiteral("Command1"), QStringLiteral("Report"));

    auto *header = new QGridLayout;
    const std::pair<QString, QWidget *> heads[] = {{QStringLiteral("Code"), Text1},
                                                   {shape.captions.party, Text2},
                                                   {QStringLiteral("Date"), DTP},
                                                   {QStringLiteral("Previous Balance"), Label1},
                                                   {QString(), Command1},
                                                   {shape.captions.number, txtInv}};
    // Row 0 takes the captions and row 1 the boxes, one column per entry of heads; the Report
    // button gets its empty caption cell only when the shape asks for one.
    int headColumn = 0;
    for (const auto &[headCaption, box] : heads) {
        if (box != Command1 || shape.captionOverReport)
            header->addWidget(parts::caption(headCaption, this), 0, headColumn);
        header->addWidget(box, 1, headColumn++);
    }
    // By the order of heads, column 1 is the party name and column 5 the card number; reordering
    // heads moves these stretches onto other boxes.
    header->setColumnStretch(1, 3);
    header->setColumnStretch(5, 1);

    // ---- Line boxes
    Text11 = parts::entryBox(this, QStringLiteral("Text11"), shape.snoFixed, Qt::AlignCenter);
    Text3 = parts::entryBox(this, QStringLiteral("Text3"));
    Text4 = parts::entryBox(this, QStringLiteral("Text4"), true);
    Text6 = parts::entryBox(this, QStringLiteral("Text6"), false, Qt::AlignRight);
    Text7 = parts::entryBox(this, QStringLiteral("Text7"), shape.quantityFixed, Qt::AlignRight);
    Text9 = parts::entryBox(this, QStringLiteral("Text9"), false, Qt::AlignRight);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Text5 = parts::entryBox(this, QStringLiteral("Text5"), shape.productFixed);
    Text8 = parts::entryBox(this, QStringLiteral("Text8"), shape.productFixed);
    Text13 = parts::entryBox(this, QStringLiteral("Text13"));
    Text14 = parts::entryBox(this, QStringLiteral("Text14"));
    Text15 = parts::entryBox(this, QStringLiteral("Text15"));
    Text10 = parts::entryBox(this, QStringLiteral("Text10"), true, Qt::AlignRight);
    // A quantity box that is read-only takes the focus only from the arrow
    // keys or the mouse: Enter in the cost box goes on to the sale price.
    if (shape.quantityFixed)
        Text7->setFocusPolicy(Qt::ClickFocus);

    auto *lineBoxes = new QGridLayout;
    // The i-th entry of shape.lineBoxes places the i-th box of this list; boxes past the shape's
    // entries are created but never laid out, and places past the list's 13 boxes are ignored.
    QWidget *const lineBoxOrder[] = {Text11, Text3, Text4, Text6, Text7, Text9, Combo1,
                                     Text5, Text8, Text13, Text14, Text15, Text10};
    for (size_t i = 0; i < shape.lineBoxes.size() && i < std::size(lineBoxOrder); ++i) {
        const LineBoxPlace &b = shape.lineBoxes[i];
        lineBoxes->addWidget(parts::caption(QString::fromLatin1(b.caption), this), b.row, b.column, 1, b.span);
        lineBoxes->addWidget(lineBoxOrder[i], b.row + 1, b.column, 1, b.span);
        // Stretch is set per place, so when two places share a column the later one's stretch
        // holds.
        lineBoxes->setColumnStretch(b.column, b.stretch);
    }

    // ---- Grid and the two search lists (hidden until a search finds rows)
    DG1 = new core::FlexGrid(this);
    DG1->setObjectName(QStringLiteral("DG1"));
    Frame2 = new QGroupBox(shape.captions.partyList, this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    DG = parts::listGrid(QStringLiteral("DG"), Frame2);
    (new QVBoxLayout(Frame2))->addWidget(DG);
    Frame2->hide();
    Frame4 = new QGroupBox(QStringLiteral("Search"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    // Only this shape gets the Chassis No box above the unit list; searchChanged moves the focus
    // to Text18 only when it exists.
    if (shape.unitListByChassis) {
        auto *label4 = new QLabel(QStringLiteral("Chassis No"), Frame4);
        label4->setObjectName(QStringLiteral("Label4"));
        Text18 = parts::entryBox(Frame4, QStringLiteral("Text18"));
        DGp2 = parts::listGrid(QStringLiteral("DGp2"), Frame4);
        auto *unitList = new QGridLayout(Frame4);
        unitList->addWidget(label4, 0, 0);
        unitList->addWidget(Text18, 0, 1);
        unitList->addWidget(DGp2, 1, 0, 1, 3);
        unitList->setColumnStretch(2, 1);
    } else {
        DGp2 = parts::listGrid(QStringLiteral("DGp2"), Frame4);
        (new QVBoxLayout(Frame4))->addWidget(DGp2);
    }
    Frame4->hide();

    // ---- Totals and commands
    Text12 = parts::entryBox(this, QStringLiteral("Text12"), true, Qt::AlignRight);
    Text16 = parts::entryBox(this, QStringLiteral("Text16"), false, Qt::AlignRight);
    Text17 = parts::entryBox(this, QStringLiteral("Text17"), true, Qt::AlignRight);
    Command8 = parts::button(this, QStringLiteral("Command8"), QStringLiteral("&Save"));
    Command9 = parts::button(this, QStringLiteral("Command9"), QStringLiteral("&Print"));
    Command3 = parts::button(this, QStringLiteral("Command3"), QStringLiteral("Refresh Sales List"));
    Command7 = parts::button(this, QStringLiteral("Command7"), QStringLiteral("Exit"));
    const std::pair<QString, QLineEdit *> totalBoxes[] = {
        {QStringLiteral("Invoice Total"), Text12}, {shape.captions.paid, Text16}, {QStringLiteral("Balance"), Text17}};
    auto *foot = new QHBoxLayout;
    // In columns, the four commands sit in a 2×2 grid at the left and the totals in captioned rows
    // at the right; otherwise commands, a stretch and then caption-box pairs share one row.
    if (shape.footInColumns) {
        auto *commands = new QGridLayout;
        commands->addWidget(Command8, 0, 0);
        commands->addWidget(Command9, 1, 0);
        commands->addWidget(Command3, 0, 1);
        commands->addWidget(Command7, 1, 1);
        auto *totals = new QGridLayout;
        int totalRow = 0;
        for (const auto &[totalCaption, box] : totalBoxes) {
            totals->addWidget(parts::caption(totalCaption, this), totalRow, 0);
            totals->addWidget(box, totalRow++, 1);
        }
        foot->addLayout(commands);
        foot->addStretch();
        foot->addLayout(totals);
    } else {
        for (QPushButton *command : {Command3, Command8, Command9, Command7})
            foot->addWidget(command);
        foot->addStretch();
        for (const auto &[totalCaption, box] : totalBoxes) {
            foot->addWidget(parts::caption(totalCaption, this));
            foot->addWidget(box);
        }
    }

    SB = parts::statusBar(this, Timer1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(lineBoxes);
    // The two search frames stretch by 2 each and the line grid by 5, so the grid keeps most of
    // the height when a search list shows.
    layout->addWidget(Frame2, 2);
    layout->addWidget(Frame4, 2);
    layout->addWidget(DG1, 5);
    layout->addLayout(foot);
    layout->addWidget(SB);

    // The tab chain runs through the header and then the line boxes in entry order; the amount box
    // joins it only when the shape says so, and widgets not listed keep their default order.
    std::vector<QWidget *> order = {Text1, Text2, Text11, Text3, Text4, Text6, Text7, Text9, Combo1,
                                    Text5, Text8, Text13, Text14, Text15};
    if (shape.tabToTotal)
        order.push_back(Text10);
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Builds an Enter handler that refuses an empty box with the given message and title and
    // otherwise moves on to `next`; the box and target are captured as pointers.
    const auto requireThen = [this](QLineEdit *box, const char *message, const char *title, QWidget *next) {
        return [=, this] {
            parts::requireThenFocus(box, QString::fromLatin1(message), QString::fromLatin1(title), next, this);
        };
    };
    // Example route: Enter in the S.No box goes to the code box, Enter there runs codeEnter, and
    // Ctrl+Down or F4 from the code box jump to the paid box Text16; Up and Down in the number box
    // step through stored cards.
    attachKeys(this, {
        {.control = "txtInv", .filter = KeyFilter::Numbers, .onEnter = [this] { showTyped(); }, .selectAll = true,
         .keys = {{.key = Qt::Key_Up, .run = [this] { step(true); }},
                  {.key = Qt::Key_Down, .run = [this] { step(false); }}}},
        {.control = "Text1", .onEnter = [this] { lookUpParty(); }},
        {.control = "Text11", .filter = KeyFilter::Numbers, .enterTo = "Text3"},
        {.control = "Text3", .filter = shape.codeFilter, .onEnter = [this] { codeEnter(); }, .selectAll = true,
         .keys = {{.key = Qt::Key_Down, .modifiers = Qt::ControlModifier, .focusTo = "Text16"},
                  {.key = Qt::Key_F4, .focusTo = "Text16"}}},
        {.control = "Text6", .filter = KeyFilter::Decimals, .enterTo = shape.costEnterTo, .selectAll = true,
         .keys = {{.key = Qt::Key_Left, .focusTo = "Text3"},
                  {.key = Qt::Key_Up, .focusTo = "Text3"},
                  {.key = Qt::Key_Right, .focusTo = "Text7"}}},
        {.control = "Text7", .filter = KeyFilter::Numbers, .enterTo = shape.quantityEnterTo, .selectAll = true,
         .keys = {{.key = Qt::Key_Left, .focusTo = "Text6"}, {.key = Qt::Key_Right, .focusTo = "Text9"}}},
        {.control = "Text9", .filter = KeyFilter::Decimals, .enterTo = shape.saleEnterTo, .selectAll = true,
         .keys = {{.key = Qt::Key_Left, .focusTo = "Text8"}}},
        {.control = "Text8", .filter = shape.colorFilter, .enterTo = shape.colorEnterTo, .selectAll = true,
         .keys = {{.key = Qt::Key_Left, .focusTo = "Text7"}}},
        {.control = "Combo1", .filter = KeyFilter::ChoiceOnly, .enterTo = "Text5"},
        {.control = "Text5", .enterTo = "Text13"},
        {.control = "Text13", .onEnter = requireThen(Text13, "Enter Model Number Please", "Model No.", Text14)},
        {.control = "Text14", .onEnter = requireThen(Text14, "Enter Chassis Number Please", "Chassis No.", Text15)},
        {.control = "Text15", .onEnter = [this] { completeLine(); }},
        {.control = "Text16", .filter = KeyFilter::Decimals, .enterTo = "Command8", .selectAll = true},
    });

    // Every change of the code text searches the units, unless searchChanged's guards (a line
    // being re-edited, boxes being cleared, empty text) stop it.
    connect(Text3, &QLineEdit::textChanged, this, [this] { searchChanged(); });
    // The line amount follows any of cost, quantity and sale price, whichever of the two prices
    // the shape uses.
    for (QLineEdit *box : {Text6, Text7, Text9})
        connect(box, &QLineEdit::textChanged, this, &LineCardWindow::ComputeLineAmount);
    // When the quantity's editing ends with a value reading 0, it becomes 1, so a line never
    // carries a zero quantity from this box.
    connect(Text7, &QLineEdit::editingFinished, this, [this] {
        if (valueOf(Text7) == 0)
            Text7->setText(QStringLiteral("1"));
    });
    // The balance follows both the invoice total and the paid amount, so either change alone
    // updates it.
    connect(Text12, &QLineEdit::textChanged, this, &LineCardWindow::ComputeBalance);
    connect(Text16, &QLineEdit::textChanged, this, &LineCardWindow::ComputeBalance);

    // partyListKey runs on every key before Enter picks the highlighted party or Escape hides the
    // list and returns to the code box.
    connect(DG, &core::FlexGrid::keyDown, this, [this](QKeyEvent *event) {
        partyListKey();
        if (parts::isEnter(event))
            pickParty();
        else if (event->key() == Qt::Key_Escape) {
            closePartyList();
            Text1->setFocus();
        }
    });
    // Lets eventFilter close the party list as soon as the list loses the focus.
    DG->installEventFilter(this);
    connect(DGp2, &core::FlexGrid::keyDown, this, [this](QKeyEvent *event) {
        if (parts::isEnter(event))
            pickFromList();
        else if (event->key() == Qt::Key_Escape)
            unitListEscape();
    });
    // Delete removes the grid's current row; removeLine itself ignores the header, empty rows and
    // rows past the lines.
    connect(DG1, &core::FlexGrid::keyDown, this, [this](QKeyEvent *event) {
        if (event->key() == Qt::Key_Delete)
            removeLine(DG1->row());
    });
    connect(DG1, &core::FlexGrid::cellDoubleClicked, this, [this](int row, int) { reEditLine(row); });

    connect(Command8, &QPushButton::clicked, this, &LineCardWindow::Save);
    connect(Command9, &QPushButton::clicked, this, &LineCardWindow::Print);
    connect(Command1, &QPushButton::clicked, this, &LineCardWindow::partyReport);
    connect(Command3, &QPushButton::clicked, this, [this] { newCard(); });
    connect(Command7, &QPushButton::clicked, this, &LineCardWindow::unload);
    // A card with unsaved lines asks its own question; typing on a card
    // without them is asked for here, when Enter or Space presses New.
    guardClearing(Command3, {.asksItself = [this] { return !Saved; }});
    // A card number typed, or stepped to, shows that stored card in place of
    // this one, its lines written or removed since too.
    guardLoading(this, {{.control = "txtInv",
                         .moreWork = [this] { return LinesChanged; },
                         .keys = {Qt::Key_Up, Qt::Key_Down}}});
}

// The grid is laid out before ClearAll, and ClearAll proposes a fresh number before the godown
// list is filled.
void LineCardWindow::Load()
{
    SetGrid();
    ClearAll();
    core::FillCombo(cnn(), godownListSql(), *Combo1, true);
    Timer1->start(); // A new card starts with its party's code, not with its number.
    Text1->setFocus();
}

// Closing the list does not consume the focus change: the base filter still sees every event.
bool LineCardWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DG && event->type() == QEvent::FocusOut)
        closePartyList();
    return WorkingWindow::eventFilter(watched, event);
}

// ---- Header, totals, card states

void LineCardWindow::newCard()
{
    // The question icon is shown only when the shape asks for it; No is the default button, and
    // choosing it keeps the unsaved card as it is.
    const int icon = shape.refreshAsQuestion ? core::vbQuestion : 0;
    if (!Saved
        && core::MsgBox(shape.refreshQuestion, core::vbYesNo | icon | core::vbDefaultButton2,
                        QStringLiteral("Not Saved"), this)
            == core::vbNo)
        return;
    clearForNew();
    Text1->setFocus();
}

// A stored card is shown as saved and loaded, so New does not ask and Save refuses until a line is
// written or removed; CurrentNumber keeps the number the save will use.
void LineCardWindow::showStored(const StoredHeader &header, const std::vector<QStringList> &lines)
{
    txtInv->setText(QString::number(header.number));
    Text1->setText(QString::number(header.partyCode));
    Text2->setText(header.partyName);
    DTP->setValue(header.date);
    Text16->setText(core::textOf(header.paid));
    setPreviousBalance(header.balanceBefore);
    CurrentNumber = header.number;
    fillLines(lines);
    // The next line is numbered after the stored ones, as the save numbers it.
    Text11->setText(QString::number(NextRow));
    ComputeInvoiceTotal();
    setStates(false, true);
    LinesChanged = false;
}

// A number that is not whole reads as 0; a failed load is reported by attempt, and the focus goes
// to the code box either way.
void LineCardWindow::showTyped()
{
    const int n = wholeValueOf(txtInv);
    attempt(
        [&] {
            ClearAll();
            DG1->clear();
            showNumber(n);
        },
        this);
    Text3->setFocus();
}

void LineCardWindow::SetGrid()
{
    parts::layOutLineGrid(*DG1, shape.columns);
}

// Only boxes placed directly on the window are cleared: the chassis search box inside the Search
// frame keeps its text.
void LineCardWindow::ClearAll()
{
    for (QLineEdit *box : textBoxes(this)) {
        if (box->parent() == this)
            box->clear();
    }
    txtInv->setText(QString::number(proposedNumber()));
    DTP->setValue(QDate::currentDate());
    // A fresh card counts as saved: New clears it without asking, and Save refuses until
    // completeLine marks it unsaved.
    setStates(true, false);
    setPreviousBalance(0);
    NextRow = 1;
    Text11->setText(QStringLiteral("1"));
    Text12->setText(QStringLiteral("0"));
    Text16->setText(QStringLiteral("0"));
    // A line taken back into the boxes is given up with the rest: the next
    // line goes after the last one again, and the unit search works.
    RowEdit = false;
    EditRow = 0;
    clearMore();
    ComputeBalance();
}

// The flags are set before printAllowed is asked, so the Print button reflects the new state.
void LineCardWindow::setStates(bool saved, bool loaded)
{
    Saved = saved;
    // A card saved (or fresh) holds no typing to lose.
    if (saved) {
        typingSaved(this);
        LinesChanged = false;
    }
    Loaded = loaded;
    setControlState(Command9, printAllowed());
}

void LineCardWindow::setPreviousBalance(double balance)
{
    previousBalance = balance;
    // Only the shown value is rounded when the shape asks for it; for example 7.125 shows as 7.13,
    // while previousBalance and the balance computed from it keep the full value.
    Label1->setText(core::textOf(shape.roundShownBalance ? core::roundHalfAway(balance, 2) : balance));
    ComputeBalance();
}

// Reads rows 1 up to NextRow - 1, since row 0 is the header and rows from NextRow on are not
// lines; with NextRow 4 it returns three lines of shape.columns cells each.
std::vector<QStringList> LineCardWindow::lineCells() const
{
    std::vector<QStringList> out;
    for (int r = 1; r < NextRow; ++r) {
        QStringList cells;
        for (int c = 0; c < shape.columns; ++c)
            cells.append(DG1->textMatrix(r, c));
        out.push_back(cells);
    }
    return out;
}

void LineCardWindow::fillLines(const std::vector<QStringList> &lines)
{
    // fillLineGrid returns the row after the last filled line, which becomes the row the next line
    // is written to.
    NextRow = parts::fillLineGrid(*DG1, lines, shape.columns);
}

void LineCardWindow::ComputeInvoiceTotal()
{
    Text12->setText(core::formatNumber(linesTotal(), u"0"));
    ComputeBalance();
}

void LineCardWindow::ComputeBalance()
{
    Text17->setText(core::formatNumber(balanceAfter(), u"0"));
}

void LineCardWindow::ComputeLineAmount()
{
    // The price is the sale box when the shape has amountFromSale, otherwise the cost box, taken
    // with the quantity box.
    Text10->setText(core::lines::amountText(valueOf(shape.amountFromSale ? Text9 : Text6), valueOf(Text7)));
}

core::db::Connection &LineCardWindow::cnn()
{
    return core::session().Cnn;
}

double LineCardWindow::valueOf(const QLineEdit *box)
{
    return core::numberFromText(box->text());
}

int LineCardWindow::wholeValueOf(const QLineEdit *box)
{
    return core::wholeNumberOf(box->text()).value_or(0);
}

// Returns 0, which callers treat as no pick, when the current row is the header row or lies past
// the list's rows.
int LineCardWindow::pickedRow(const core::FlexGrid &list)
{
    const int row = list.row();
    return row >= 1 && row < list.rows() ? row : 0;
}

// ---- Party

void LineCardWindow::lookUpParty()
{
    attempt(
        [&] {
            const std::vector<std::pair<int, QString>> found = findParties(Text1->text());
            partiesFound(!found.empty());
            if (found.size() == 1) {
                takeParty(found.front().first, found.front().second);
                Text3->setFocus();
            } else if (found.size() > 1) {
                listParties(Text1->text());
                Frame2->show();
                DG->setRow(1);
                DG->setCol(0);
                DG->setFocus();
            }
        },
        this);
}

void LineCardWindow::pickParty()
{
    const int row = pickedRow(*DG);
    if (row == 0)
        return;
    // The party's number and name columns differ between shapes, so they are read from the shape.
    const int number = DG->textMatrix(row, shape.partyNumberColumn).toInt();
    const QString name = DG->textMatrix(row, shape.partyNameColumn);
    // The list is hidden before the party is taken, so a failing takeParty does not leave it open;
    // the focus moves to the code box only on success.
    closePartyList();
    if (attempt([&] { takeParty(number, name); }, this))
        Text3->setFocus();
}

void LineCardWindow::closePartyList()
{
    Frame2->hide();
}

// ---- Line entry

void LineCardWindow::searchChanged()
{
    // RowEdit keeps the unit search off while a line is being re-edited, and picking keeps it
    // quiet while clearLineBoxes empties the boxes.
    if (RowEdit || picking || Text3->text().isEmpty())
        return;
    attempt(
        [&] {
            listMatches(Text3->text());
            // More than one row means at least one match, since row 0 is the header.
            const bool found = DGp2->rows() > 1;
            Frame4->setVisible(found);
            if (found && Text18)
                Text18->setFocus();
        },
        this);
}

void LineCardWindow::codeEnter()
{
    if (Text3->text().trimmed().isEmpty())
        return;
    // When enterShownList hands Enter to the shown unit list, the typed code is not looked up.
    if (parts::enterShownList(*Frame4, *DGp2, [this] { pickFromList(); }))
        return;
    // A code that is not a whole number is looked up as 0.
    attempt([&] { takeTyped(core::wholeNumberOf(Text3->text()).value_or(0)); }, this);
}

Check LineCardWindow::codeGiven()
{
    return {.refusedWhen = [this] { return isBlank(Text3); },
            .message = QStringLiteral("Enter Product code Please"),
            .title = QStringLiteral("Code"),
            .focus = Text3};
}

// A price reading 0 counts as missing; the cost price is checked before the sale price, so its box
// takes the focus first.
std::vector<Check> LineCardWindow::pricesGiven()
{
    return {{.refusedWhen = [this] { return valueOf(Text6) == 0; },
             .message = QStringLiteral("Enter Cost price Please"),
             .title = QStringLiteral("Cost"),
             .focus = Text6},
            {.refusedWhen = [this] { return valueOf(Text9) == 0; },
             .message = QStringLiteral("Enter sale price Please"),
             .title = QStringLiteral("sale"),
             .focus = Text9}};
}

std::vector<Check> LineCardWindow::numbersGiven()
{
    const auto given = [](QLineEdit *box, const char *message, const char *title) {
        return Check{.refusedWhen = [box] { return isBlank(box); },
                     .message = QString::fromLatin1(message),
                     .title = QString::fromLatin1(title),
                     .focus = box};
    };
    return {given(Text13, "Enter Model Number Please", "Model No."),
            given(Text14, "Enter Chassis Number Please", "chassis No."),
            given(Text15, "Enter Engine Number Please", "Engine No.")};
}

// The cells come in the order writeLine copies them into columns 0 onward: six boxes, the chosen
// godown's item number, then six more, 13 cells in all.
QStringList LineCardWindow::boxCells() const
{
    QStringList cells;
    for (const QLineEdit *box : {Text11, Text3, Text4, Text6, Text7, Text9})
        cells.append(box->text());
    cells.append(QString::number(itemNumber(*Combo1)));
    for (const QLineEdit *box : {Text5, Text8, Text13, Text14, Text15, Text10})
        cells.append(box->text());
    return cells;
}

HeaderToSave LineCardWindow::headerToSave() const
{
    // A loaded card saves under CurrentNumber, whatever the number box shows now; a new card saves
    // under the typed number.
    return {.number = Loaded ? CurrentNumber : wholeValueOf(txtInv),
            .stored = Loaded,
            .partyCode = Text1->text(),
            .date = DTP->value(),
            .time = QTime::currentTime(),
            .paid = valueOf(Text16)};
}

void LineCardWindow::completeLine()
{
    // A refused line changes nothing: no grid row, no state or total.
    const std::optional<QStringList> cells = acceptedLine();
    if (!cells)
        return;
    writeLine(*cells);
    lineWritten();
    RowEdit = false;
    setStates(false, Loaded);
    LinesChanged = true;
    ComputeInvoiceTotal();
}

void LineCardWindow::writeLine(const QStringList &cells)
{
    // A re-edited line goes back into its row; a new line goes at NextRow, and the grid grows by
    // one row when NextRow is its last.
    const int row = RowEdit ? EditRow : NextRow;
    if (!RowEdit && DG1->rows() <= NextRow)
        DG1->setRows(NextRow + 1);
    for (int c = 0; c < shape.columns; ++c)
        DG1->setTextMatrix(row, c, cells.value(c));
    // A card stores its lines numbered by their place: the grid shows that
    // number, whatever the S.No box held.
    DG1->setTextMatrix(row, CardColumn::ColSno, QString::number(row));
    if (!RowEdit)
        ++NextRow;
    // After a re-edit NextRow is unchanged, so the S.No box again shows the next new line's
    // number.
    Text11->setText(QString::number(NextRow));
}

void LineCardWindow::reEditLine(int row)
{
    // Only a line is taken back: a line written into a row below the last
    // line would stand in the grid but never be saved.
    if (row < 1 || row >= NextRow)
        return;
    // RowEdit is set before Text3 is filled so that filling it does not start the unit search.
    RowEdit = true;
    const auto cell = [&](int column) { return DG1->textMatrix(row, column); };
    Text11->setText(cell(CardColumn::ColSno));
    Text3->setText(cell(CardColumn::ColId));
    Text4->setText(cell(CardColumn::ColName));
    Text6->setText(cell(CardColumn::ColCost));
    Text7->setText(cell(CardColumn::ColQty));
    Text9->setText(cell(CardColumn::ColSale));
    parts::selectNumbered(*Combo1, core::wholeNumberOf(cell(CardColumn::ColGodown)).value_or(0));
    Text5->setText(cell(CardColumn::ColCC));
    Text8->setText(cell(CardColumn::ColColor));
    Text13->setText(cell(CardColumn::ColModel));
    Text14->setText(cell(CardColumn::ColChassis));
    Text15->setText(cell(CardColumn::ColEngine));
    Text10->setText(cell(CardColumn::ColAmount));
    Text7->setFocus();
    EditRow = row;
}

void LineCardWindow::clearLineBoxes()
{
    // picking keeps searchChanged from reacting while the boxes are emptied.
    picking = true;
    for (QLineEdit *box : {Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text13, Text14, Text15})
        box->clear();
    picking = false;
}

void LineCardWindow::removeLine(int row)
{
    // The header, rows past the lines and rows whose S.No reads 0 are not removed.
    if (row < 1 || row >= NextRow || core::numberFromText(DG1->textMatrix(row, CardColumn::ColSno)) == 0)
        return;
    if (!mayRemoveLine(row))
        return;
    // The lines below move up one row, so NextRow drops by one and the S.No box follows it.
    parts::removeGridLine(*DG1, row, NextRow, shape.columns);
    --NextRow;
    Text11->setText(QString::number(NextRow));
    clearLineBoxes();
    Text3->setFocus();
    RowEdit = false;
    setStates(false, Loaded);
    LinesChanged = true;
    ComputeInvoiceTotal();
}

// ---- Save and print

void LineCardWindow::Save()
{
    // Saved covers both a fresh card with no lines and one already stored, so there is nothing to
    // save.
    if (Saved) {
        core::MsgBox(alreadySavedText(), core::vbCritical, QStringLiteral("Already Saved"), this);
        return;
    }
    // Lines are checked, then the card, then the user confirms, then it is saved; an exception at
    // any step is shown by attempt and stops the save there.
    if (!linesToSave())
        return;
    std::optional<core::Refusal> refusal;
    if (!attempt([&] { refusal = checkCard(); }, this))
        return;
    if (refusal) {
        refuse(*refusal);
        return;
    }
    if (core::MsgBox(QStringLiteral("Do you want to save these records?"), core::vbYesNo, QStringLiteral("Accounts"),
                     this)
        == core::vbNo)
        return;
    if (!attempt([&] { refusal = saveCard(); }, this))
        return;
    if (refusal) {
        refuse(*refusal);
        return;
    }
    cardSaved();
}

void LineCardWindow::refuse(const core::Refusal &refusal)
{
    showRefusal(refusal, this, refusalPlaces());
    // A refusal naming a line makes that row the grid's current row.
    if (refusal.line > 0)
        DG1->setRow(refusal.line);
}

void LineCardWindow::Print()
{
    // The print reads the stored card: lines written or removed since it was
    // shown or saved would be missing from it, or stand there removed.
    if (!Saved && LinesChanged) {
        core::MsgBox(QStringLiteral("Save the card first"), core::vbInformation, QStringLiteral("Not Saved"), this);
        return;
    }
    if (printAllowed())
        attempt([&] { printStored(); }, this);
}

void LineCardWindow::partyReport()
{
    if (Text1->text().trimmed().isEmpty())
        return;
    // A party code that is not a whole number is shown as account 0.
    attempt([&] { showPartyAccount(core::wholeNumberOf(Text1->text()).value_or(0)); }, this);
}

} // namespace core::ui::kit
