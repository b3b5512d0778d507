/*
 * Builds a three-tab report window (stock, defaulters, sale). Each tab has a grid filled through
 * fillList and a Report button that prints through ShowReport. On the stock tab, the radio buttons
 * go through chooseStock, which refills Combo1 and calls ShowStockList; stockChoice turns the
 * buttons and combo into the choice that both the list and StockReport use. On the sale tab, each
 * check box enables its own fields; BuildSaleQueries reads them into SaleCriteria, datesGiven
 * refuses a ticked range that lacks a day, and ShowSales and SaleReport build their queries from
 * the result. Load sets the date defaults and the choice lists; the defaulters are read only while
 * their tab is current.
 */
#include "reports/ui/frmReport.h"

#include "core/Session.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/RunningStatement.h"
#include "core/ui/kit/Kit.h"
#include "reports/ui/ReportGrid.h"
#include "reports/ui/ShowReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

namespace reports::ui {

namespace kit = core::ui::kit;

namespace {

// A tab page: its choice or heading on top, its list, and its Report button.
void listPage(QWidget *page, QWidget *head, QWidget *grid, QWidget *report)
{
    // The grid gets stretch factor 1, so it takes all the spare height of the page, while the
    // heading keeps its size and the button stays at its own size on the right.
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(head);
    layout->addWidget(grid, 1);
    layout->addWidget(report, 0, Qt::AlignRight);
}

// Sets widths from column `from` onwards and stops at whichever ends first, the widths or the
// grid's columns; e.g. eight widths from column 1 on a six-column grid set columns 1 to 5 and drop
// the last three widths.
void setWidths(core::FlexGrid &grid, const std::vector<int> &widths, int from)
{
    for (int i = 0; i < int(widths.size()) && from + i < grid.cols(); ++i)
        grid.setColWidth(from + i, widths[size_t(i)]);
}

// Every read made in this file goes through the session's connection, including those inside
// runCancellable.
core::db::Connection &cnn()
{
    return core::session().Cnn;
}

} // namespace

frmReport::frmReport(QWidget *parent) : WorkingWindow(QStringLiteral("frmReport"), parent)
{
    setWindowTitle(QStringLiteral("Report Section"));
    // The strings given to named here are the same ones attachKeys uses below to name the controls
    // it handles.
    SST = named(new QTabWidget(this), QStringLiteral("SST"));

    // ---- Stock ----
    auto *stock = new QWidget;
    Frame3 = named(new QGroupBox(QStringLiteral("Search by"), stock), QStringLiteral("Frame3"));
    Option1 = named(new QRadioButton(QStringLiteral("All Available"), Frame3), QStringLiteral("Option1"));
    Option2 = named(new QRadioButton(QStringLiteral("Company"), Frame3), QStringLiteral("Option2"));
    Option3 = named(new QRadioButton(QStringLiteral("Godown"), Frame3), QStringLiteral("Option3"));
    // All Available is the starting choice, so Combo1 starts hidden and only appears once Company
    // or Godown is clicked.
    Option1->setChecked(true);
    Combo1 = named(new QComboBox(Frame3), QStringLiteral("Combo1"));
    Combo1->setMinimumContentsLength(24);
    Combo1->setVisible(false);
    auto *searchBy = new QHBoxLayout(Frame3);
    // The order here is the left-to-right order in the Search by box, with the combo after the
    // three options.
    for (QWidget *w : std::initializer_list<QWidget *>{Option1, Option2, Option3, Combo1})
        searchBy->addWidget(w);
    searchBy->addStretch();
    MSS = named(new core::FlexGrid(stock), QStringLiteral("MSS"));
    Command9 = named(new QPushButton(QStringLiteral("Report"), stock), QStringLiteral("Command9"));
    listPage(stock, Frame3, MSS, Command9);
    SST->addTab(stock, QStringLiteral("Stock"));

    // ---- Defaulters ----
    auto *defaulters = new QWidget;
    Label5 = named(new QLabel(QStringLiteral("Defaulters List"), defaulters), QStringLiteral("Label5"));
    QFont heading = Label5->font();
    heading.setBold(true);
    // The heading is bold and 1.4 times the size of the label's own font, e.g. 9 points becomes
    // 12.6.
    heading.setPointSizeF(heading.pointSizeF() * 1.4);
    Label5->setFont(heading);
    MSD = named(new core::FlexGrid(defaulters), QStringLiteral("MSD"));
    Command4 = named(new QPushButton(QStringLiteral("Report"), defaulters), QStringLiteral("Command4"));
    listPage(defaulters, Label5, MSD, Command4);
    SST->addTab(defaulters, QStringLiteral("Defaulters"));

    // ---- Sale ----
    auto *sale = new QWidget;
    Frame1 = named(new QGroupBox(QStringLiteral("Type"), sale), QStringLiteral("Frame1"));
    Option4 = named(new QRadioButton(QStringLiteral("All"), Frame1), QStringLiteral("Option4"));
    Option5 = named(new QRadioButton(QStringLiteral("Lease"), Frame1), QStringLiteral("Option5"));
    Option6 = named(new QRadioButton(QStringLiteral("General"), Frame1), QStringLiteral("Option6"));
    Option7 = named(new QRadioButton(QStringLiteral("Dealer"), Frame1), QStringLiteral("Option7"));
    // All is the starting sale type, which leaves SaleCriteria's kind at its default in
    // BuildSaleQueries.
    Option4->setChecked(true);
    auto *kinds = new QVBoxLayout(Frame1);
    for (QRadioButton *o : {Option4, Option5, Option6, Option7})
        kinds->addWidget(o);
    kinds->addStretch();

    Frame2 = named(new QGroupBox(QStringLiteral("Criteria"), sale), QStringLiteral("Frame2"));
    Check1 = named(new QCheckBox(QStringLiteral("Company"), Frame2), QStringLiteral("Check1"));
    Combo2 = named(new QComboBox(Frame2), QStringLiteral("Combo2"));
    Check2 = named(new QCheckBox(QStringLiteral("Date"), Frame2), QStringLiteral("Check2"));
    Label2 = named(new QLabel(QStringLiteral("From:"), Frame2), QStringLiteral("Label2"));
    DTF = named(new kit::DateBox(Frame2), QStringLiteral("DTF"));
    Label3 = named(new QLabel(QStringLiteral("To:"), Frame2), QStringLiteral("Label3"));
    DTT = named(new kit::DateBox(Frame2), QStringLiteral("DTT"));
    Check3 = named(new QCheckBox(QStringLiteral("Chassis No:"), Frame2), QStringLiteral("Check3"));
    Text1 = named(new QLineEdit(Frame2), QStringLiteral("Text1"));
    Check4 = named(new QCheckBox(QStringLiteral("Engine No:"), Frame2), QStringLiteral("Check4"));
    Text2 = named(new QLineEdit(Frame2), QStringLiteral("Text2"));
    Check5 = named(new QCheckBox(QStringLiteral("Name:"), Frame2), QStringLiteral("Check5"));
    Text3 = named(new QLineEdit(Frame2), QStringLiteral("Text3"));
    auto *criteria = new QGridLayout(Frame2);
    criteria->addWidget(Check1, 0, 0);
    criteria->addWidget(Combo2, 0, 1, 1, 4);
    criteria->addWidget(Check2, 1, 0);
    criteria->addWidget(Label2, 1, 1);
    criteria->addWidget(DTF, 1, 2);
    criteria->addWidget(Label3, 1, 3);
    criteria->addWidget(DTT, 1, 4);
    criteria->addWidget(Check3, 2, 0);
    criteria->addWidget(Text1, 2, 1, 1, 4);
    criteria->addWidget(Check4, 3, 0);
    criteria->addWidget(Text2, 3, 1, 1, 4);
    criteria->addWidget(Check5, 4, 0);
    criteria->addWidget(Text3, 4, 1, 1, 4);
    // Columns 2 and 4 hold the two date boxes and share the spare width; the single-field rows
    // span columns 1 to 4, so they widen with them.
    criteria->setColumnStretch(2, 1);
    criteria->setColumnStretch(4, 1);


    Command1 = named(new QPushButton(QStringLiteral("Show"), sale), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("Report"), sale), QStringLiteral("Command2"));
    MSSL = named(new core::FlexGrid(sale), QStringLiteral("MSSL"));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    auto *choices = new QHBoxLayout;
    choices->addWidget(Frame1);
    choices->addWidget(Frame2, 1);
    choices->addLayout(buttons);
    auto *saleLayout = new QVBoxLayout(sale);
    saleLayout->addLayout(choices);
    saleLayout->addWidget(MSSL, 1);
    SST->addTab(sale, QStringLiteral("Sale"));
    // Until a menu chooses one, the window shows its Sale tab.
    SST->setCurrentIndex(2);

    // ---- Closing ----
    Command5 = named(new QPushButton(QStringLiteral("Close"), this), QStringLiteral("Command5"));
    Frame9 = named(new QFrame(this), QStringLiteral("Frame9"));
    Frame9->setFrameShape(QFrame::Box);
    // The boxed "X" works as a second close control through eventFilter, beside the Close button.
    Label1 = named(new QLabel(QStringLiteral("X"), Frame9), QStringLiteral("Label1"));
    Label1->setToolTip(QStringLiteral("Close"));
    (new QHBoxLayout(Frame9))->addWidget(Label1);
    Frame9->layout()->setContentsMargins(6, 0, 6, 0);
    // Both the frame and its label are watched, because a click on the label goes to the label and
    // not to the frame beneath it.
    Frame9->installEventFilter(this);
    Label1->installEventFilter(this);
    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(Frame9);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Command5);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SST, 1);
    layout->addLayout(bottom);

    // A criterion's field is usable only while its box is ticked.
    const std::pair<QCheckBox *, std::vector<QWidget *>> fields[] = {
        {Check1, {Combo2}}, {Check2, {Label2, Label3, DTF, DTT}}, {Check3, {Text1}}, {Check4, {Text2}},
        {Check5, {Text3}}};
    // Each field is first disabled to match its box's unticked start, since toggled fires only on
    // a change and would otherwise never disable it.
    for (const auto &[check, controls] : fields) {
        for (QWidget *control : controls) {
            setControlState(control, false);
            connect(check, &QCheckBox::toggled, control, [this, control](bool ticked) { setControlState(control, ticked); });
        }
    }

    // The two combos take only choice keys; the three text boxes are given no filter, so any text
    // may be typed.
    kit::attachKeys(this, {
                              {.control = QStringLiteral("Combo1"), .filter = core::KeyFilter::ChoiceOnly},
                              {.control = QStringLiteral("Combo2"), .filter = core::KeyFilter::ChoiceOnly},
                              {.control = QStringLiteral("Text1")},
                              {.control = QStringLiteral("Text2")},
                              {.control = QStringLiteral("Text3")},
                          });

    // clicked fires only on a user click, not on setChecked, so building the window does not run
    // chooseStock.
    connect(Option1, &QRadioButton::clicked, this, [this] { chooseStock(StockBy::All); });
    connect(Option2, &QRadioButton::clicked, this, [this] { chooseStock(StockBy::Company); });
    connect(Option3, &QRadioButton::clicked, this, [this] { chooseStock(StockBy::Godown); });
    // Any change of the chosen company or godown re-reads the list; chooseStock blocks this signal
    // during its refill so that the list is read only once.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmReport::ShowStockList);
    // A double-click on the tab bar re-reads the stock list only while the stock tab is current.
    connect(SST->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this] {
        if (SST->currentIndex() == 0)
            ShowStockList();
    });
    // The defaulters are those of the day the tab is shown.
    connect(SST, &QTabWidget::currentChanged, this, [this](int index) {
        // Without isLoaded, a tab switch before Load would read too early; Load itself reads when
        // the window opens on this tab.
        if (index == 1 && isLoaded())
            ShowDefaulters();
    });
    connect(Command9, &QPushButton::clicked, this, &frmReport::StockReport);
    connect(Command4, &QPushButton::clicked, this, &frmReport::DefaultersReport);
    connect(Command1, &QPushButton::clicked, this, &frmReport::ShowSales);
    connect(Command2, &QPushButton::clicked, this, &frmReport::SaleReport);
    connect(Command5, &QPushButton::clicked, this, &WorkingWindow::unload);
}

void frmReport::Load()
{
    // Only the text boxes are cleared; ticks, dates and choices are reset elsewhere or kept.
    ClearAll();
    // The defaulters are read when their tab is shown (the tab's change above),
    // not behind the stock or sale tab the window mostly opens on: at ten
    // years their list is read on for seconds after the window has painted.
    if (SST->currentIndex() == 1)
        ShowDefaulters();
    // The dates run from the first of this month to today; e.g. on the 17th the range is the 1st
    // to the 17th.
    const QDate today = QDate::currentDate();
    DTF->setValue(QDate(today.year(), today.month(), 1));
    DTT->setValue(today);
    bool companies = false, godowns = false;
    // companies and godowns start false and stay false unless their reads complete, so a failed
    // read leaves the Company and Godown options disabled.
    kit::attempt(
        [&] {
            fillNumberedCombo(cnn(), saleCompanyChoicesSql(), *Combo2);
            companies = stockItemsExist(cnn(), StockBy::Company);
            godowns = stockItemsExist(cnn(), StockBy::Godown);
        },
        this);
    // A criterion over an empty list cannot be chosen.
    setControlState(Check1, Combo2->count() > 0);
    setControlState(Option2, companies);
    setControlState(Option3, godowns);
}

void frmReport::ClearAll()
{
    for (QLineEdit *box : {Text1, Text2, Text3})
        box->clear();
}

bool frmReport::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release over the X or its frame closes the window; the event is consumed,
    // and every other event goes to the base class.
    if ((watched == Frame9 || watched == Label1) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        unload();
        return true;
    }
    return WorkingWindow::eventFilter(watched, event);
}

std::optional<StockChoice> frmReport::stockChoice() const
{
    // All Available needs no item, so it gives a default StockChoice even while Combo1 is empty.
    if (Option1->isChecked())
        return StockChoice{};
    // Nothing to list by while the list has no item.
    if (Combo1->currentIndex() < 0)
        return std::nullopt;
    // Any choice other than All is Company when Option2 is ticked and Godown otherwise, paired
    // with the item number of Combo1's entry.
    return StockChoice{Option2->isChecked() ? StockBy::Company : StockBy::Godown, kit::itemNumber(*Combo1)};
}

void frmReport::chooseStock(StockBy by)
{
    // Combo1 is shown for Company or Godown and hidden for All Available.
    Combo1->setVisible(by != StockBy::All);
    if (by != StockBy::All) {
        // The refill chooses the first item; the list is built once, below.
        const QSignalBlocker quiet(Combo1);
        kit::attempt(
            [&] {
                fillNumberedCombo(cnn(), stockItemChoicesSql(by), *Combo1);
            },
            this);
    }
    // When the refill leaves Combo1 empty, stockChoice gives nothing and ShowStockList cuts the
    // grid to its fixed rows.
    ShowStockList();
}

// The query's key and shown columns make up the cancellable reading; its SQL and parameters go
// through unchanged.
bool frmReport::fillList(core::FlexGrid &grid, const BoundQuery &q)
{
    return fillList(grid, q.sql, q.params, kit::cancellableReading(this, q.key, q.shownColumns));
}

bool frmReport::fillList(core::FlexGrid &grid, const QString &sql, const core::db::Params &params,
                         const core::GridReading &reading)
{
    // The first rows are read under the Running window, whose Cancel leaves
    // the list as it was; the rest come in blocks while the program is idle.
    try {
        core::FillGrid(cnn(), sql, grid, params, reading);
    } catch (const core::db::StatementCancelled &) {
        // Only a cancelled statement becomes false; any other error passes to the caller, and
        // every caller here runs inside kit::attempt.
        return false;
    }
    return true;
}

void frmReport::ShowStockList()
{
    const std::optional<StockChoice> choice = stockChoice();
    if (!choice) {
        // With no choice the grid keeps only its fixed rows, so a company or godown list with no
        // items shows nothing.
        MSS->setRows(MSS->fixedRows());
        return;
    }
    kit::attempt(
        [&] {
            // Read a maker at a time from the products' units (stockList).
            // The makers and the first part are looked up under the
            // Running window too; its Cancel leaves the list as it was.
            StockList list;
            StockPart first;
            try {
                // The makers and the first part are looked up on the session's connection; if this
                // is cancelled, the method returns before the grid is touched.
                core::ui::runCancellable(cnn(), this, [&] {
                    list = stockList(cnn(), *choice);
                    first = list.startingAt(QVariant());
                });
            } catch (const core::db::StatementCancelled &) {
                return;
            }
            core::GridReading reading = kit::cancellableReading(this, list.key, list.shownColumns);
            // startingAt is captured by copy because `list` is local and the later blocks are read
            // after this method returns.
            reading.startingAt = [from = list.startingAt](const QVariant &value) {
                const StockPart part = from(value);
                return core::GridReading::Statement{part.rows.sql, part.rows.params, part.partial};
            };
            // The first part was built above, outside startingAt, so its partial flag is handed to
            // the reading here.
            reading.partialFirst = first.partial;
            if (!fillList(*MSS, first.rows.sql, first.rows.params, reading))
                return;
            // Widths are set only after a read that was not cancelled; column 0 gets width 0.
            setWidths(*MSS, {0, 1000, 2000, 2000, 1500, 1000, 2000, 1200}, 0);
        },
        this);
}

void frmReport::StockReport()
{
    // The grid is refreshed first, then the report is printed from stockQuery for the same choice;
    // with no choice nothing is printed.
    ShowStockList();
    const std::optional<StockChoice> choice = stockChoice();
    if (!choice)
        return;
    kit::attempt(
        [&] {
            const BoundQuery q = stockQuery(*choice);
            ShowReport(QStringLiteral("rptStockRep"), q.sql, true,
                       stockReportSettings(stockCaption(choice->by, Combo1->currentText())), q.params);
        },
        this);
}

void frmReport::ShowDefaulters()
{
    kit::attempt(
        [&] {
            // The defaulters are taken as of the current date on each call, so a window left open
            // past midnight lists the new day's defaulters.
            const BoundQuery q = defaulterListQuery(QDate::currentDate());
            if (!fillList(*MSD, q))
                return;
            // The widths start at column 1, so column 0 keeps the width it has.
            setWidths(*MSD, {500, 1500, 1500, 800, 1500, 1500, 1500, 1500}, 1);
        },
        this);
}

void frmReport::DefaultersReport()
{
    kit::attempt(
        [&] {
            // The report is taken as of the current date, like the list, and passes q.key to
            // ShowReport, which the stock report does not.
            const BoundQuery q = defaulterReportQuery(QDate::currentDate());
            ShowReport(QStringLiteral("rptDefaulter"), q.sql, true, {}, q.params, q.key);
        },
        this);
}

SaleCriteria frmReport::BuildSaleQueries() const
{
    SaleCriteria c;
    if (Option5->isChecked())
        c.kind = SaleKind::Lease;
    else if (Option6->isChecked())
        c.kind = SaleKind::General;
    else if (Option7->isChecked())
        c.kind = SaleKind::Dealer;
    // A ticked Company box over an empty combo adds no company filter instead of refusing.
    if (Check1->isChecked() && Combo2->currentIndex() >= 0)
        c.company = kit::itemNumber(*Combo2);
    // The dates are always copied; byDate alone decides whether they count.
    c.byDate = Check2->isChecked();
    c.from = DTF->value();
    c.to = DTT->value();
    // Each pair fills the field in the same position of typed: chassis, engine, then name. A
    // ticked box with empty text gives an empty string, not none.
    const std::pair<QCheckBox *, QLineEdit *> parts[] = {{Check3, Text1}, {Check4, Text2}, {Check5, Text3}};
    std::optional<QString> *typed[] = {&c.chassis, &c.engine, &c.name};
    for (int i = 0; i < 3; ++i) {
        if (parts[i].first->isChecked())
            *typed[i] = parts[i].second->text();
    }
    return c;
}

namespace {

// A ticked date range needs both of its days.
bool datesGiven(const SaleCriteria &c, kit::DateBox *from, kit::DateBox *to, QWidget *parent)
{
    // The from-day is checked first and the to-day second; each refusal puts the focus on its own
    // box.
    return kit::passChecks({{.refusedWhen = [&] { return c.byDate && !c.from.isValid(); },
                             .message = QStringLiteral("Enter the date range"),
                             .title = QStringLiteral("Date"),
                             .focus = from},
                            {.refusedWhen = [&] { return c.byDate && !c.to.isValid(); },
                             .message = QStringLiteral("Enter the date range"),
                             .title = QStringLiteral("Date"),
                             .focus = to}},
                           parent);
}

} // namespace

void frmReport::ShowSales()
{
    const SaleCriteria c = BuildSaleQueries();
    // A refused date range returns before any query is built or read.
    if (!datesGiven(c, DTF, DTT, this))
        return;
    kit::attempt(
        [&] {
            const SaleQueries q = saleQueries(c);
            if (!fillList(*MSSL, q.list))
                return;
            // The fourteen widths cover columns 1 to 14; the 0 at index 11 gives column 12 no
            // width.
            setWidths(*MSSL, {1200, 1300, 700, 615, 1500, 1400, 800, 1800, 1500, 1200, 900, 0, 1000, 600}, 1);
        },
        this);
}

void frmReport::SaleReport()
{
    const SaleCriteria c = BuildSaleQueries();
    if (!datesGiven(c, DTF, DTT, this))
        return;
    kit::attempt(
        [&] {
            const SaleQueries q = saleQueries(c);
            // The caption line is built from the criteria and Combo2's shown text, and Combo2 has
            // text even when the company box is unticked.
            ShowReport(QStringLiteral("rptSaleDet"), q.report.sql, true,
                       saleReportSettings(saleCriteriaLine(c, Combo2->currentText())), q.report.params, q.report.key);
        },
        this);
}

} // namespace reports::ui
