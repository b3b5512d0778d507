/*
 * Builds the expense window's three tabs and wires their buttons, grids and keys; Load then fills
 * the dates, the head lists and the head grid. An expense typed on the Add tab passes checkExpense
 * and then saveExpense, and serialSeen records whether the serial in Text1 was proposed by
 * ClearAll or called up from a grid, which save hands on as newWhenSeen. The Search tab turns its
 * checkboxes into one ExpenseSearch that both the list and the report use. Each edit in the head
 * grid is checked and written at once, and each head change refills both head lists.
 */
#include "accounts/ui/frmExp.h"
#include "accounts/ui/WindowParts.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/Stock.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/Kit.h"
#include "reports/ui/ShowReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace accounts::ui {

namespace kit = core::ui::kit;
using core::KeyFilter;
using parts::button;
using parts::cnn;
using parts::named;

namespace {

// The indexes follow the order of addTab in the constructor; the Print button and the refusals of
// save switch tabs by them, so they must change with that order.
enum Tab { AddTab = 0, SearchTab = 1, HeadTab = 2 };

// Columns of the head grid; the last, hidden, keeps the code the row has in
// the table (empty for the row a new head is typed into).
enum HeadColumn { CodeCol = 0, NameCol = 1, RemarksCol = 2, StoredCol = 3 };

// Caption of the question asked before an expense is deleted.
const QString kTitle = QStringLiteral("Expense");

QString money(double value)
{
    // Totals use the format fillExpenseGrid gives the amount column, so a total label and the
    // column above it agree.
    return core::formatNumber(value, core::kTotalFormat);
}

// Reads the expenses of `search` into a list grid: the row number first
// (hidden), Null shown empty, the amounts shown as their total is.
void fillExpenseGrid(core::FlexGrid &grid, const ExpenseSearch &search, const std::vector<int> &widths)
{
    // This one query serves the entry grid, the search list and the report, so all three show the
    // same rows for the same search.
    const ExpenseQuery query = expenseSearchQuery(search);
    core::readIntoGrid(cnn(), query.sql, query.params, grid, true, QString());
    // Widths are set by position, only for as many columns as the list gives; both callers pass 0
    // first, which hides the row number.
    for (int col = 0; col < int(widths.size()); ++col)
        grid.setColWidth(col, widths[size_t(col)]);
    grid.setColFormat(ExpenseListAmount, core::kTotalFormat);
}

} // namespace

// The tabs are built before any connection because the connections below use the buttons, grids
// and boxes that the build methods create.
frmExp::frmExp(QWidget *parent) : WorkingWindow(QStringLiteral("frmExp"), parent)
{
    setWindowTitle(QStringLiteral("Expenses Details"));
    SST = named<QTabWidget>(this, "SST");
    SST->addTab(buildAddTab(), QStringLiteral("Add"));
    SST->addTab(buildSearchTab(), QStringLiteral("Search and Report"));
    SST->addTab(buildHeadTab(), QStringLiteral("Head"));
    Command4 = button(this, "Command4", QStringLiteral("Close"));

    parts::arrangeWindow(this,
                         {.title = QStringLiteral("Expense Section"),
                          .timerName = QStringLiteral("Timer1"),
                          .dateText = core::headerDate(QDate::currentDate())},
                         SST, Command4);
    resize(900, 600);

    // Text5 takes only numbers and Combo1 only its own items; the head grid handles Enter itself
    // and sends Delete to removeHead.
    kit::attachKeys(this, {
        {.control = QStringLiteral("DTP")},
        {.control = QStringLiteral("Combo3")},
        {.control = QStringLiteral("Text4")},
        {.control = QStringLiteral("Text5"), .filter = KeyFilter::Numbers},
        // Enter on Save saves, as a click does, and then goes back to the
        // details for the next expense; a refusal keeps the focus on its box.
        {.control = QStringLiteral("Command1"), .onEnter = [this] {
             if (save())
                 Text4->setFocus();
         }},
        {.control = QStringLiteral("Combo1"), .filter = KeyFilter::ChoiceOnly},
        {.control = QStringLiteral("GRDExp"), .ownEnter = true,
         .keys = {{.key = Qt::Key_Delete, .run = [this] { removeHead(); }}}},
    });

    connect(Command1, &QPushButton::clicked, this, &frmExp::save);
    // Clear starts a new expense and puts the focus on the head box, where the next expense
    // begins.
    connect(Command2, &QPushButton::clicked, this, [this] {
        ClearAll();
        Combo3->setFocus();
    });
    kit::guardClearing(Command2, {.parts = {Text4, Text5}});
    // Edit calls up the current row of the entry grid; callUp ignores a row outside the data rows,
    // so Edit with no row chosen does nothing.
    connect(Command5, &QPushButton::clicked, this, [this] { callUp(*AsGrd, AsGrd->row()); });
    connect(AsGrd, &core::FlexGrid::cellDoubleClicked, this, [this](int row, int) { callUp(*AsGrd, row); });
    connect(Command3, &QPushButton::clicked, this, &frmExp::deleteExpense);
    // Print only switches to the Search and Report tab, whose Report button prints.
    connect(Command8, &QPushButton::clicked, this, [this] { SST->setCurrentIndex(SearchTab); });
    // Show All refills the entry grid at once: every expense when checked, today's when not.
    connect(Check4, &QCheckBox::clicked, this, &frmExp::refreshEntryGrid);
    // The two dates and their captions follow the Date checkbox together; BuildExpenseSearch reads
    // the dates only while it is checked.
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget *w : dateCriteria)
            setControlState(w, on);
    });
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) { setControlState(Combo1, on); });
    connect(Command6, &QPushButton::clicked, this, &frmExp::showList);
    connect(Command7, &QPushButton::clicked, this, &frmExp::report);
    connect(MSS, &core::FlexGrid::keyDown, this, [this] { callUp(*MSS, MSS->row()); });
    // Edit, the entry grid and the search list take a stored expense into the
    // boxes of the Add tab (the search list on any key).
    kit::guardLoading(this, {{.control = QStringLiteral("Command5"), .parts = {Text4, Text5}},
                             {.control = QStringLiteral("AsGrd"), .parts = {Text4, Text5}},
                             {.control = QStringLiteral("MSS"), .parts = {Text4, Text5}, .everyKey = true}});
    // Every finished edit of a head cell goes to headEdited, which writes the row at once.
    connect(GRDExp->gridModel(), &kit::EditGridModel::cellEdited, this, &frmExp::headEdited);
    // Refresh refills only the two head lists, not the head grid.
    connect(Command9, &QPushButton::clicked, this, [this] { kit::attempt([this] { FillHeadLists(); }, this); });
    connect(Command4, &QPushButton::clicked, this, &frmExp::unload);

    // Both criteria start off, so a first Show List covers every expense until a checkbox is
    // ticked.
    for (QWidget *w : dateCriteria)
        setControlState(w, false);
    setControlState(Combo1, false);
}

QWidget *frmExp::buildAddTab()
{
    auto *page = new QWidget;
    auto *entry = new QGroupBox(page);
    Text1 = named<QLineEdit>(entry, "Text1");
    Text1->setReadOnly(true);
    DTP = named<kit::DateBox>(entry, "DTP");
    Combo3 = named<QComboBox>(entry, "Combo3");
    // Combo3 is editable, but NoInsert keeps typed text out of the list; callUp relies on this to
    // show a head code that the list lacks.
    Combo3->setEditable(true);
    Combo3->setInsertPolicy(QComboBox::NoInsert);
    Text4 = named<QPlainTextEdit>(entry, "Text4");
    Text4->setTabChangesFocus(true);
    Text4->setFixedHeight(60);
    Text5 = named<QLineEdit>(entry, "Text5");
    Label6 = named<QLabel>(entry, "Label6");
    auto *fields = new QGridLayout(entry);
    int row = 0;
    // Each caption and its box take one row; Label6, showing the token of ClearAll, takes the row
    // after them.
    for (auto [caption, box] : {std::pair{"SNO.", static_cast<QWidget *>(Text1)}, std::pair{"Date:", static_cast<QWidget *>(DTP)},
                                std::pair{"Exp. Head:", static_cast<QWidget *>(Combo3)},
                                std::pair{"Details:", static_cast<QWidget *>(Text4)},
                                std::pair{"Amount:", static_cast<QWidget *>(Text5)}}) {
        fields->addWidget(new QLabel(QString::fromLatin1(caption), entry), row, 0);
        fields->addWidget(box, row++, 1);
    }
    fields->addWidget(Label6, row, 1);

    Command1 = button(page, "Command1", QStringLiteral("Save"));
    Command2 = button(page, "Command2", QStringLiteral("Clear"));
    Command5 = button(page, "Command5", QStringLiteral("Edit"));
    Command3 = button(page, "Command3", QStringLiteral("Delete"));
    Command8 = button(page, "Command8", QStringLiteral("Print"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {Command1, Command2, Command5, Command3, Command8})
        buttons->addWidget(b);
    buttons->addStretch();

    auto *Label5 = named<QLabel>(page, "Label5");
    Label5->setText(QStringLiteral("Double Click the Entry to edit or Delete."));
    Check4 = named<QCheckBox>(page, "Check4");
    Check4->setText(QStringLiteral("Show All"));
    AsGrd = named<core::FlexGrid>(page, "AsGrd");
    Label3 = named<QLabel>(page, "Label3");
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *gridHead = new QHBoxLayout;
    gridHead->addWidget(Label5);
    gridHead->addStretch();
    gridHead->addWidget(Check4);

    auto *upper = new QHBoxLayout;
    upper->addWidget(entry, 1);
    upper->addLayout(buttons);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(upper);
    layout->addLayout(gridHead);
    layout->addWidget(AsGrd, 1);
    layout->addWidget(Label3);
    return page;
}

QWidget *frmExp::buildSearchTab()
{
    auto *page = new QWidget;
    auto *criteria = new QGroupBox(QStringLiteral("Criteria"), page);
    Check1 = named<QCheckBox>(criteria, "Check1");
    Check1->setText(QStringLiteral("Date"));
    DT1 = named<kit::DateBox>(criteria, "DT1");
    DT2 = named<kit::DateBox>(criteria, "DT2");
    auto *from = named<QLabel>(criteria, "Label2");
    from->setText(QStringLiteral("From:"));
    auto *to = named<QLabel>(criteria, "Label2");
    to->setText(QStringLiteral("To:"));
    // Kept together so the Date checkbox can switch the two dates and both captions as one.
    dateCriteria = {DT1, DT2, from, to};
    Check2 = named<QCheckBox>(criteria, "Check2");
    Check2->setText(QStringLiteral("Head"));
    Combo1 = named<QComboBox>(criteria, "Combo1");
    Command6 = button(criteria, "Command6", QStringLiteral("Show List"));
    Command7 = button(criteria, "Command7", QStringLiteral("Report"));
    auto *grid = new QGridLayout(criteria);
    grid->addWidget(Check1, 0, 0);
    grid->addWidget(from, 0, 1);
    grid->addWidget(DT1, 0, 2);
    grid->addWidget(to, 0, 3);
    grid->addWidget(DT2, 0, 4);
    grid->addWidget(Check2, 1, 0);
    // Combo1 spans the four columns under the captions and dates.
    grid->addWidget(Combo1, 1, 1, 1, 4);
    grid->addWidget(Command6, 0, 5);
    grid->addWidget(Command7, 1, 5);
    // Column 6 takes the spare width, so the criteria keep to the left.
    grid->setColumnStretch(6, 1);

    MSS = named<core::FlexGrid>(page, "MSS");
    Label4 = named<QLabel>(page, "Label4");
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(criteria);
    layout->addWidget(MSS, 1);
    layout->addWidget(Label4);
    return page;
}

QWidget *frmExp::buildHeadTab()
{
    auto *page = new QWidget;
    auto *Label7 = named<QLabel>(page, "Label7");
    Label7->setText(QStringLiteral("Define Expense Heads "));
    GRDExp = named<kit::EditGrid>(page, "GRDExp");
    // Codes accept digits only; checkExpenseHead still decides whether a typed code may be kept.
    GRDExp->setColumns({{.header = QStringLiteral("ExID"), .width = 800, .filter = KeyFilter::Numbers},
                        {.header = QStringLiteral("ExName"), .width = 2500},
                        {.header = QStringLiteral("Remarks"), .width = 3500},
                        {.header = QString(), .width = 0, .editable = false}});
    // Enter goes from the code to the name and the remarks, then to the
    // next head, so a head is typed along its row.
    GRDExp->setEnterWalksRow(true);
    Command9 = button(page, "Command9", QStringLiteral("Refresh"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Label7);
    layout->addWidget(GRDExp, 1);
    auto *foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(Command9);
    layout->addLayout(foot);
    return page;
}

// The entry grid shows today's expenses on load whatever Show All holds; the search runs from the
// first of the current month to today.
void frmExp::Load()
{
    const QDate today = QDate::currentDate();
    ClearAll();
    GRD(false);
    DTP->setValue(today);
    DT1->setValue(QDate(today.year(), today.month(), 1));
    DT2->setValue(today);
    FillHeadLists();
    FillHeadGrid();
}

void frmExp::ClearAll()
{
    const int serial = nextExpenseSerial(cnn());
    Text1->setText(QString::number(serial));
    // Recorded as proposed, so save can tell this serial from one called up from a grid.
    serialSeen.proposed(serial);
    Text4->clear();
    Text5->clear();
    // A fresh token for this expense; deleteExpense passes the token shown here with the deletion.
    Label6->setText(core::NewToken(cnn(), 20, QStringLiteral("AccHeadTr"), QStringLiteral("Expense")));
}

bool frmExp::isShowingAll() const
{
    return Check4->isChecked();
}

void frmExp::GRD(bool all)
{
    kit::attempt(
        [&] {
            ExpenseSearch search;
            // Without all, the search is a one-day period of today; with all it has no dates and
            // lists every expense.
            if (!all)
                search.dates = Period{QDate::currentDate(), QDate::currentDate()};
            fillExpenseGrid(*AsGrd, search, {0, 500, 1300, 600, 1700, 2700, 1200});
            // The total comes from the same search as the rows, so it sums exactly what the grid
            // lists.
            Label3->setText(money(expenseTotal(cnn(), search)));
        },
        this);
}

void frmExp::FillHeadLists()
{
    // Filled again whenever the heads change: a list keeps the head it
    // showed when that head is still there, else shows the first.
    const QStringList items = expenseHeadItems(cnn());
    for (QComboBox *list : {Combo1, Combo3}) {
        // itemNumber reads the head number of the shown item; with nothing shown it is 0 and the
        // loop below keeps the first item.
        const int shown = list->currentIndex() >= 0 ? kit::itemNumber(*list) : 0;
        list->clear();
        list->addItems(items);
        // An empty head table leaves the list with no current item, index -1.
        int current = items.isEmpty() ? -1 : 0;
        // The number parsed from each item's text is compared with the one shown; e.g. if head 12
        // was shown and is now the third item, index 2 is chosen, and if 12 is gone the first item
        // stays.
        for (int i = 0; shown > 0 && i < items.size(); ++i)
            if (core::toWholeNumber(core::numberFromText(items.at(i))) == shown)
                current = i;
        list->setCurrentIndex(current);
    }
}

void frmExp::FillHeadGrid()
{
    kit::EditGridModel *model = GRDExp->gridModel();
    model->clearRows();
    const core::db::Recordset heads =
        cnn().query(expenseHeadListSql());
    for (const QVariantList &head : heads.rows()) {
        const QString code = core::textOf(head.at(ExpenseHeadListCode));
        // The code is copied into the hidden column, so headEdited can tell which stored head the
        // row had after its code is typed over.
        model->appendRow({code, core::textOf(head.at(ExpenseHeadListName)), core::textOf(head.at(ExpenseHeadListRemarks)), code});
    }
    model->appendRow(); // a new head is typed here
}

void frmExp::headEdited(int row, int)
{
    kit::EditGridModel *model = GRDExp->gridModel();
    const QString stored = model->cell(row, StoredCol);
    // An empty hidden column means the row was never written: the head is new.
    const std::optional<int> oldCode = stored.isEmpty() ? std::nullopt : std::optional<int>(stored.toInt());
    const QString codeText = model->cell(row, CodeCol);
    if (!oldCode && codeText.trimmed().isEmpty())
        return; // a new head is written once its code is typed
    // The check gets both the typed text and the code the row had, so a changed code is judged
    // against the other heads; on a refusal the code cell goes back to the stored code and the
    // edit is refused.
    if (const auto refusal = checkExpenseHead(cnn(), codeText, oldCode)) {
        kit::showRefusal(*refusal, this, {{QStringLiteral("code"), {}}});
        model->setCell(row, CodeCol, stored);
        model->refuseEdit();
        return;
    }
    // The check passed, so the trimmed text is the code; e.g. " 7 " becomes 7 and is written back
    // as 7.
    const int code = codeText.trimmed().toInt();
    if (!kit::attempt(
            [&] {
                saveExpenseHead(cnn(), oldCode, code, model->cell(row, NameCol), model->cell(row, RemarksCol));
            },
            this)) {
        model->setCell(row, CodeCol, stored);
        model->refuseEdit();
        return;
    }
    // Both the shown and the hidden code become the saved one, so a later edit of this row changes
    // this head instead of adding another.
    model->setCell(row, CodeCol, QString::number(code));
    model->setCell(row, StoredCol, QString::number(code));
    // A new head was written from the last row, so another empty row is added for the next one.
    if (!oldCode)
        model->appendRow();
    // Combo1 and Combo3 are refilled so they show the changed head.
    kit::attempt([this] { FillHeadLists(); }, this);
}

void frmExp::removeHead()
{
    if (!GRDExp->isEditable())
        return;
    const int row = GRDExp->currentIndex().row();
    const QString stored = GRDExp->gridModel()->cell(row, StoredCol);
    // The empty row for a new head has no stored code and is not a head yet.
    if (stored.isEmpty())
        return;
    // A refused removal leaves the row and the head as they are.
    if (const auto refusal = checkHeadRemoval(cnn(), stored.toInt())) {
        kit::showRefusal(*refusal, this, {{QStringLiteral("code"), {}}});
        return;
    }
    // The question defaults to No, so Enter alone does not delete.
    if (!kit::askDeleteDefaultNo(QStringLiteral("Are you sure to delete this record?"), QStringLiteral("Exp Head"),
                                 this))
        return;
    // The row leaves the grid only after the head has left the table, so a failure keeps grid and
    // table agreeing.
    if (!kit::attempt([&] { removeExpenseHead(cnn(), stored.toInt()); }, this))
        return;
    GRDExp->gridModel()->removeRow(row);
    kit::attempt([this] { FillHeadLists(); }, this);
}

// The Enter handler of Save uses the result: only a written expense sends the focus back to the
// details.
bool frmExp::save()
{
    const int sno = Text1->text().toInt();
    // serialSeen gives newWhenSeen for this serial, from the proposal of ClearAll or the marking
    // of callUp or an earlier save.
    const Expense expense{.sno = sno,
                          .date = DTP->value(),
                          .headText = Combo3->currentText(),
                          .detail = Text4->toPlainText(),
                          .amountText = Text5->text(),
                          .newWhenSeen = serialSeen.newWhenSeen(sno)};
    std::optional<core::Refusal> refusal;
    // A failed check is reported by attempt and leaves the boxes as typed.
    if (!kit::attempt([&] { refusal = checkExpense(cnn(), expense); }, this))
        return false;
    if (refusal) {
        // Each refusal key names the box to focus; a refusal about the heads switches to the Head
        // tab with no box.
        kit::showRefusal(*refusal, this,
                         {{QStringLiteral("heads"), {nullptr, HeadTab}},
                          {QStringLiteral("headText"), {Combo3}},
                          {QStringLiteral("detail"), {Text4}},
                          {QStringLiteral("amountText"), {Text5}}},
                         SST);
        return false;
    }
    // saveExpense can still refuse after the check passed; the only key mapped here is the serial,
    // on the Add tab.
    if (!kit::attempt([&] { refusal = saveExpense(cnn(), expense); }, this))
        return false;
    if (refusal) {
        // Text1, serialSeen and the next-serial call go to renumberIfTaken before the refusal is
        // shown.
        kit::renumberIfTaken(*refusal, Text1, serialSeen, [this] { return nextExpenseSerial(cnn()); });
        kit::showRefusal(*refusal, this, {{QStringLiteral("sno"), {Text1, AddTab}}}, SST);
        return false;
    }
    serialSeen.seen(sno, true); // saved again, it is changed
    kit::typingSaved(this); // the boxes keep the expense saved
    // The entry grid is refilled in its current mode, every expense or today's, so it shows the
    // saved expense.
    refreshEntryGrid();
    Command2->setFocus();
    return true;
}

void frmExp::callUp(const core::FlexGrid &grid, int row)
{
    // Fixed header rows and rows past the end are ignored; e.g. with one fixed row, row 0 is the
    // header and nothing is called up.
    if (row < grid.fixedRows() || row >= grid.rows())
        return;
    Text1->setText(grid.textMatrix(row, ExpenseListSno));
    // Marked as seen, so a save of this serial counts as a change of the stored expense, as the
    // comment in save says.
    serialSeen.seen(Text1->text().toInt(), true);
    DTP->setStored(grid.textMatrix(row, ExpenseListDate));
    const QString code = grid.textMatrix(row, ExpenseListHeadCode);
    // The match assumes each head item begins with its code and six spaces, so code 1 picks the
    // item for 1 and not one for 12.
    const int item = Combo3->findText(code + QStringLiteral("      "), Qt::MatchStartsWith);
    // A code missing from the list is still shown, as typed text in the editable box.
    if (item >= 0)
        Combo3->setCurrentIndex(item);
    else
        Combo3->setCurrentText(code);
    Text4->setPlainText(grid.textMatrix(row, ExpenseListDetail));
    Text5->setText(grid.textMatrix(row, ExpenseListAmount));
}

void frmExp::deleteExpense()
{
    const int sno = Text1->text().toInt();
    bool stored = false;
    // Only a stored serial can be deleted; a serial not yet saved, or a failed lookup, returns
    // without asking.
    if (!kit::attempt([&] { stored = expenseExists(cnn(), sno); },
                      this) ||
        !stored)
        return;
    if (!kit::askDeleteDefaultNo(QStringLiteral("Are you sure to delete this record?"), kTitle, this))
        return;
    // The token shown in Label6 goes with the deletion.
    if (!kit::attempt([&] { accounts::deleteExpense(cnn(), sno, Label6->text()); }, this))
        return;
    // A new expense is started once the old one is gone, then the entry grid is refilled.
    kit::attempt([this] { ClearAll(); }, this);
    refreshEntryGrid();
}

// Only checked criteria enter the search; with neither checked it has no dates and no head and
// covers every expense.
ExpenseSearch frmExp::BuildExpenseSearch() const
{
    ExpenseSearch search;
    if (Check1->isChecked())
        search.dates = Period{DT1->value(), DT2->value()};
    if (Check2->isChecked())
        search.head = kit::itemNumber(*Combo1);
    return search;
}

void frmExp::showList()
{
    kit::attempt(
        [this] {
            const ExpenseSearch search = BuildExpenseSearch();
            fillExpenseGrid(*MSS, search, {0, 600, 1200, 800, 1800, 3000, 1000});
            Label4->setText(money(expenseTotal(cnn(), search)));
        },
        this);
}

void frmExp::report()
{
    const ExpenseSearch search = BuildExpenseSearch();
    // The caption gives both dates in day/month/year form, or All when the Date criterion is off.
    const QString dates = search.dates ? QStringLiteral("From : ") + DT1->value().toString(QStringLiteral("dd/MM/yyyy"))
                                             + QStringLiteral("   To : ")
                                             + DT2->value().toString(QStringLiteral("dd/MM/yyyy"))
                                       : QStringLiteral("All");
    reports::ReportSettings settings;
    // Two labels of the report's section4 get the criteria as captions before the report shows.
    settings.setCaption(QStringLiteral("section4"), QStringLiteral("Label1"), QStringLiteral("Date  : ") + dates);
    settings.setCaption(QStringLiteral("section4"), QStringLiteral("Label2"),
                        QStringLiteral("Expense. Head  : ") + (search.head ? Combo1->currentText() : QStringLiteral("All")));
    // The report uses the query and parameters of Show List, so it prints the rows the list shows
    // for the same criteria.
    const ExpenseQuery query = expenseSearchQuery(search);
    reports::ShowReport(QStringLiteral("rptExp"), query.sql, true, settings, query.params);
}

} // namespace accounts::ui
