/*
 * Runs the cash transactions window. Its Adjustment tab saves a one-time opening capital and
 * add/deduct adjustments above a grid of cash entries; its Details tab lists a period's movements,
 * shows summary figures and prints a report. choice() and period() read the period from the radio
 * buttons and date boxes on every call, so each refresh uses the current choice. Refresh ties the
 * parts together: figures when needed, then the movement list, then the entries grid. m_figuresDue
 * records figures skipped while the Details tab was hidden, so the next switch to that tab reads
 * them.
 */
#include "accounts/ui/frmCashTr.h"
#include "accounts/ui/WindowParts.h"

#include "core/Conventions.h"
#include "core/Session.h"
#include "core/Sums.h"
#include "core/ui/Grid.h"
#include "core/ui/KeyFilters.h"
#include "core/ui/MessageService.h"
#include "core/ui/RunningStatement.h"
#include "core/ui/kit/Kit.h"
#include "reports/layouts/Catalogue.h"
#include "reports/ui/ShowReport.h"

#include <QApplication>
#include <QFrame>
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

namespace {

// Sets the object name and hands back the same pointer, so a widget can be created, named and
// stored in one expression; the names given to summary labels are also their keys in figures.
template<typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Summary labels, report captions and confirmation prompts all format through kTotalFormat, the
// same format showAmounts puts on the grid columns, so every figure in the window reads alike.
QString amountText(double value)
{
    return core::formatNumber(value, core::kTotalFormat);
}

// The lists show their amounts (AmtIn, AmtOut) as the figures are shown.
void showAmounts(core::FlexGrid &grid)
{
    // Only the in and out columns are formatted; the other columns of a grid keep whatever format
    // bindGrid gave them.
    for (int col : {CashListIn, CashListOut})
        grid.setColFormat(col, core::kTotalFormat);
}

} // namespace

frmCashTr::frmCashTr(QWidget *parent) : WorkingWindow(QStringLiteral("frmCashTr"), parent)
{
    setWindowTitle(QStringLiteral("Cash Transactions"));
    SST = named(new QTabWidget(this), "SST");

    // Tab 0: opening capital and adjustments.
    auto *adjust = new QWidget(SST);
    auto *Frame1 = named(new QGroupBox(QStringLiteral("Opening Capital"), adjust), "Frame1");
    Text2 = named(new QLineEdit(Frame1), "Text2");
    core::attachField(Text2, {.filter = core::KeyFilter::Numbers, .selectAllOnFocus = true});
    Command8 = named(new QPushButton(QStringLiteral("Save"), Frame1), "Command8");
    auto *capital = new QHBoxLayout(Frame1);
    capital->addWidget(new QLabel(QStringLiteral("Total Amount As Opening Capital"), Frame1));
    capital->addWidget(Text2);
    capital->addWidget(Command8);
    auto *Frame2 = named(new QGroupBox(QStringLiteral("Adjustments"), adjust), "Frame2");
    Text1 = named(new QLineEdit(QStringLiteral("0"), Frame2), "Text1");
    Text3 = named(new QLineEdit(QStringLiteral("0"), Frame2), "Text3");
    core::attachField(Text1, {.selectAllOnFocus = true});
    core::attachField(Text3, {.selectAllOnFocus = true});
    // Amounts typed without a key filter: the amount boxes' rule, a lone 0
    // giving way to the first digit among them, is not the filter's.
    for (QLineEdit *amount : {Text2, Text1, Text3})
        core::ui::kit::amountBox(amount);
    Command2 = named(new QPushButton(QStringLiteral("Save"), Frame2), "Command2");
    auto *adjustments = new QGridLayout(Frame2);
    adjustments->addWidget(new QLabel(QStringLiteral("+ (Add the amount to final Cash)"), Frame2), 0, 0);
    adjustments->addWidget(new QLabel(QStringLiteral("+"), Frame2), 0, 1);
    adjustments->addWidget(Text1, 0, 2);
    adjustments->addWidget(new QLabel(QStringLiteral("- (Deduct the amount from final Cash)"), Frame2), 1, 0);
    adjustments->addWidget(new QLabel(QStringLiteral("-"), Frame2), 1, 1);
    adjustments->addWidget(Text3, 1, 2);
    adjustments->addWidget(Command2, 0, 3, 2, 1);
    // Grid of the period's cash entries, filled by GRD1 on each Refresh whichever tab is showing.
    CGRD = named(new core::FlexGrid(adjust), "CGRD");
    auto *adjustLayout = new QVBoxLayout(adjust);
    adjustLayout->addWidget(Frame1);
    adjustLayout->addWidget(Frame2);
    adjustLayout->addWidget(CGRD, 1);
    SST->addTab(adjust, QStringLiteral("&Adjustment"));

    // Tab 1: the movements of a period.
    auto *details = new QWidget(SST);
    Option1 = named(new QRadioButton(QStringLiteral("Today"), details), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("This Month"), details), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Duration"), details), "Option3");
    Option1->setChecked(true);
    // Holds the From/To dates and their Refresh button; ChoosePeriod shows it only while Duration
    // is checked.
    Frame3 = named(new QFrame(details), "Frame3");
    DTP1 = named(new core::ui::kit::DateBox(Frame3), "DTP1");
    DtP2 = named(new core::ui::kit::DateBox(Frame3), "DtP2");
    Command9 = named(new QPushButton(QStringLiteral("Refresh"), Frame3), "Command9");
    auto *range = new QHBoxLayout(Frame3);
    range->setContentsMargins(0, 0, 0, 0);
    range->addWidget(new QLabel(QStringLiteral("From"), Frame3));
    range->addWidget(DTP1);
    range->addWidget(new QLabel(QStringLiteral("To"), Frame3));
    range->addWidget(DtP2);
    range->addWidget(Command9);
    Frame3->setVisible(false);
    Command3 = named(new QPushButton(QStringLiteral("Show Summary"), details), "Command3");
    Command5 = named(new QPushButton(QStringLiteral("Show List"), details), "Command5");
    Command6 = named(new QPushButton(QStringLiteral("Print Report"), details), "Command6");
    auto *choices = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(Option1), static_cast<QWidget *>(Option2),
                       static_cast<QWidget *>(Option3), static_cast<QWidget *>(Frame3)})
        choices->addWidget(w);
    choices->addStretch();
    choices->addWidget(Command3);
    choices->addWidget(Command5);
    choices->addWidget(Command6);

    SST2 = named(new QTabWidget(details), "SST2");
    MSF = named(new core::FlexGrid(SST2), "MSF");
    SST2->addTab(MSF, QStringLiteral("List"));
    auto *summary = new QWidget(SST2);
    auto *blocks = new QHBoxLayout(summary);
    // Builds one group box with a caption and a right-aligned "0" label per line, registering each
    // label in figures under its name; it captures locals by reference and is only called inside
    // this constructor.
    auto block = [&](const QString &title, const QList<QPair<QString, const char *>> &lines) {
        auto *box = new QGroupBox(title, summary);
        auto *grid = new QGridLayout(box);
        int row = 0;
        for (const auto &[caption, label] : lines) {
            grid->addWidget(new QLabel(caption, box), row, 0);
            auto *figure = named(new QLabel(QStringLiteral("0"), box), label);
            figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            figure->setMinimumWidth(110);
            grid->addWidget(figure, row++, 1);
            figures.insert(QString::fromLatin1(label), figure);
        }
        // The stretch row below the last line keeps the rows packed at the top when a neighbouring
        // box has more lines.
        grid->setRowStretch(row, 1);
        blocks->addWidget(box);
    };
    block(QStringLiteral("End Points"), {{QStringLiteral("Opening Amount:"), "Label9"},
                                         {QStringLiteral("Closing Amount:"), "Label24"}});
    // The In and Out boxes take their captions and label names from cashInLines() and
    // cashOutLines(), each ending with a Total row, so showFigures can fill them by index in the
    // same order.
    QList<QPair<QString, const char *>> in, out;
    for (const CashLine &line : cashInLines())
        in.append({QString::fromLatin1(line.caption), line.label});
    in.append({QStringLiteral("Total:"), "Label26"});
    for (const CashLine &line : cashOutLines())
        out.append({QString::fromLatin1(line.caption), line.label});
    out.append({QStringLiteral("Total:"), "Label27"});
    block(QStringLiteral("Cash In"), in);
    block(QStringLiteral("Cash Out"), out);
    SST2->addTab(summary, QStringLiteral("Summary"));

    auto *detailsLayout = new QVBoxLayout(details);
    detailsLayout->addLayout(choices);
    detailsLayout->addWidget(SST2, 1);
    SST->addTab(details, QStringLiteral("&Details"));

    Command1 = named(new QPushButton(QStringLiteral("Close"), this), "Command1");
    parts::arrangeWindow(this,
                         {.title = QStringLiteral("Cash Transaction"),
                          .timerName = QStringLiteral("Timer3"),
                          .dateText = core::showDate(QDate::currentDate())},
                         SST, Command1);

    // Command2 is enabled only when adjustmentAllowed accepts both typed amounts; it is rerun on
    // every edit of either box.
    auto adjustmentState = [this] {
        setControlState(Command2, adjustmentAllowed(core::numberFromText(Text1->text()),
                                                    core::numberFromText(Text3->text())));
    };
    connect(Text1, &QLineEdit::textChanged, this, adjustmentState);
    connect(Text3, &QLineEdit::textChanged, this, adjustmentState);
    // Run once so the button's state matches the initial "0" and "0" before anything is typed.
    adjustmentState();
    for (QRadioButton *option : {Option1, Option2, Option3})
        connect(option, &QRadioButton::clicked, this, &frmCashTr::ChoosePeriod);
    connect(Command8, &QPushButton::clicked, this, &frmCashTr::SaveOpeningCapital);
    connect(Command2, &QPushButton::clicked, this, &frmCashTr::SaveAdjustment);
    connect(Command9, &QPushButton::clicked, this, &frmCashTr::RefreshDuration);
    // Show Summary acts as Refresh for a duration, else as the option's click.
    connect(Command3, &QPushButton::clicked, this, [this] {
        // Duration goes through RefreshDuration for its wait cursor and "Completed" message; the
        // other choices read the figures at once with Refresh(true).
        if (choice() == CashPeriod::Duration)
            RefreshDuration();
        else
            Refresh(true);
    });
    // Shows the list only; the figures and entries grid are left as they were.
    connect(Command5, &QPushButton::clicked, this, [this] { FillCashMovements(); });
    // Switching to the Details tab reads the figures if an earlier Refresh skipped them.
    connect(SST, &QTabWidget::currentChanged, this, &frmCashTr::showDueFigures);
    connect(Command6, &QPushButton::clicked, this, &frmCashTr::PrintReport);
    connect(Command1, &QPushButton::clicked, this, &frmCashTr::unload);
}

CashPeriod frmCashTr::choice() const
{
    if (Option2->isChecked())
        return CashPeriod::ThisMonth;
    if (Option3->isChecked())
        return CashPeriod::Duration;
    // Today is the fallback whenever neither This Month nor Duration is checked.
    return CashPeriod::Today;
}

Period frmCashTr::period() const
{
    return cashPeriod(choice(), QDate::currentDate(), DTP1->value(), DtP2->value());
}

void frmCashTr::Load()
{
    // A duration therefore starts as the seven days before today through today.
    DTP1->setValue(QDate::currentDate().addDays(-7));
    DtP2->setValue(QDate::currentDate());
    // An opening capital can be saved only once, so an existing one locks its amount box and Save
    // button.
    const bool capital = openingCapitalExists(core::session().Cnn);
    setControlState(Command8, !capital);
    setControlState(Text2, !capital);
    // The window opens on its first tab: today's list and entries are read
    // (a day of rows), the figures once the Details tab shows.
    Refresh(false);
}

void frmCashTr::GRD1()
{
    const CashStatement entries = cashEntriesStatement(period());
    // The entries grid follows the period chosen on the Details tab, not a range of its own.
    core::ui::kit::bindGrid(core::session().Cnn, entries.sql, *CGRD, entries.params, {600, 1500, 8100, 1400, 1400});
    showAmounts(*CGRD);
}

bool frmCashTr::FillCashMovements()
{
    bool filled = false;
    core::ui::kit::attempt(
        [&] {
            const Period shown = period();
            const CashStatement list = cashMovementsStatement(shown);
            // Rows are read in a form the user can cancel; the key and shown columns come from the
            // statement.
            core::GridReading reading = core::ui::kit::cancellableReading(this, list.key, list.shownColumns);
            // Two and a half times a list's usual limit (640 MiB): every
            // movement of ten years (5.2 million, about 290 MB of rows) is
            // held whole; twice that stops at the limit, said under the list.
            reading.byteLimit = core::gridByteLimit() / 2 * 5;
            // Given the first key not yet read, builds the statement for the rest of the same
            // period; the period is captured by value, so the continuation does not depend on this
            // function's locals.
            reading.startingAt = [shown](const QVariant &first) {
                const CashStatement rest = cashMovementsStatement(shown, first);
                return core::GridReading::Statement{rest.sql, rest.params};
            };
            try {
                core::ui::kit::bindGrid(core::session().Cnn, list.sql, *MSF, list.params, {0, 1335, 8730, 1275, 1275},
                                        reading);
            } catch (const core::db::StatementCancelled &) {
                // A Cancel leaves filled false, so Refresh stops before touching the figures or
                // the entries grid.
                return;
            }
            showAmounts(*MSF);
            // Set last, so any throw from binding or formatting leaves the result false.
            filled = true;
        },
        this);
    return filled;
}

std::optional<CashFigures> frmCashTr::readFigures()
{
    std::optional<CashFigures> read;
    core::ui::kit::attempt(
        [&] {
            core::db::Connection &cnn = core::session().Cnn;
            try {
                // The figures are read in a cancellable run; read is assigned only when
                // cashFigures returns.
                core::ui::runCancellable(cnn, this, [&] { read = cashFigures(cnn, period()); });
            } catch (const core::db::StatementCancelled &) {
                // Cleared on Cancel so the caller never sees a partly read result.
                read.reset();
            }
        },
        this);
    return read;
}

void frmCashTr::showFigures(const CashFigures &f)
{
    figures.value(QStringLiteral("Label9"))->setText(amountText(f.opening));
    figures.value(QStringLiteral("Label24"))->setText(amountText(f.closing));
    // f.in and f.out are indexed in step with cashInLines() and cashOutLines(), so each must hold
    // at least as many values as its line list has entries.
    for (qsizetype i = 0; i < cashInLines().size(); ++i)
        figures.value(QString::fromLatin1(cashInLines().at(i).label))->setText(amountText(f.in.at(i)));
    for (qsizetype i = 0; i < cashOutLines().size(); ++i)
        figures.value(QString::fromLatin1(cashOutLines().at(i).label))->setText(amountText(f.out.at(i)));
    figures.value(QStringLiteral("Label26"))->setText(amountText(f.totalIn));
    figures.value(QStringLiteral("Label27"))->setText(amountText(f.totalOut));
    // Once shown, the figures are current for the period, so a tab change won't read them again.
    m_figuresDue = false;
}

bool frmCashTr::figuresShown() const
{
    // Index 1 is the Details tab; the Summary sub-tab need not be the one in front for this to
    // hold.
    return SST->currentIndex() == 1;
}

void frmCashTr::showDueFigures()
{
    // Nothing is read unless a Refresh deferred the figures and the Details tab is now showing.
    if (!m_figuresDue || !figuresShown())
        return;
    if (const std::optional<CashFigures> f = readFigures())
        showFigures(*f);
}

void frmCashTr::ChoosePeriod()
{
    Frame3->setVisible(choice() == CashPeriod::Duration);
    // Every option click refreshes at once; for Duration the dates already in the boxes are used.
    Refresh(false);
}

bool frmCashTr::Refresh(bool figuresNow)
{
    // The figures are read before the list is replaced, and shown after it:
    // a Cancel in either leaves both as they were.
    std::optional<CashFigures> f;
    if (figuresNow || figuresShown()) {
        f = readFigures();
        if (!f)
            return false;
    }
    if (!FillCashMovements())
        return false;
    // Figures not read here (Adjustment tab showing, figuresNow false) are marked due for
    // showDueFigures.
    if (f)
        showFigures(*f);
    else
        m_figuresDue = true;
    // Runs last in its own attempt; its result is ignored, so Refresh still returns true when only
    // the entries grid fails.
    core::ui::kit::attempt([this] { GRD1(); }, this);
    return true;
}

void frmCashTr::RefreshDuration()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = Refresh(true);
    // The cursor is restored before any message box, and "Completed" appears only when Refresh
    // returned true, not after a Cancel or failure.
    QApplication::restoreOverrideCursor();
    if (done)
        core::MsgBox(QStringLiteral("Completed"), core::vbInformation, QStringLiteral("Refresh"), this);
}

void frmCashTr::PrintReport()
{
    core::ui::kit::attempt(
        [this] {
            // The opening and closing lines are those of the period printed,
            // whatever the summary last showed.
            core::db::Connection &cnn = core::session().Cnn;
            const Period printed = period();
            const CashFigures f = cashFigures(cnn, printed);
            reports::ReportSettings settings;
            settings.setCaption(QStringLiteral("Section4"), QStringLiteral("Label7"),
                                cashPeriodText(choice(), QDate::currentDate(), printed));
            settings.setCaption(QStringLiteral("Section4"), QStringLiteral("Label1"),
                                QStringLiteral("OPENING CASH : ") + amountText(f.opening));
            settings.setCaption(QStringLiteral("Section5"), QStringLiteral("Label4"),
                                QStringLiteral("CLOSING CASH : ") + amountText(f.closing));
            reports::SetReportHeader(cnn, settings);
            const CashStatement rows = cashReportStatement(printed);
            reports::showBoundReport(reports::bindReport(
                *reports::findLayout(QStringLiteral("rptCashTransaction")),
                std::make_unique<reports::KeyedRows>(cnn, rows.sql, rows.params, cashReportKey()), settings));
        },
        this);
}

void frmCashTr::SaveOpeningCapital()
{
    core::db::Connection &cnn = core::session().Cnn;
    // A refusal is shown against Text2; if capital now exists (saved since the window loaded), the
    // box and button are locked as Load would have done.
    if (const auto refusal = checkOpeningCapital(cnn, Text2->text())) {
        core::ui::kit::showRefusal(*refusal, this, {{QStringLiteral("amount"), {Text2}}});
        if (openingCapitalExists(cnn)) {
            setControlState(Command8, false);
            setControlState(Text2, false);
        }
        return;
    }
    const double amount = core::numberFromText(Text2->text());
    // No is the default button, so pressing Enter does not save.
    if (core::MsgBox(QStringLiteral("Save %1 as the opening capital?").arg(amountText(amount)),
                         core::vbYesNo | core::vbQuestion | core::vbDefaultButton2,
                         QStringLiteral("Opening Capital"), this)
        != core::vbYes)
        return;
    // Controls stay enabled and nothing is refreshed unless the save itself succeeded.
    if (!core::ui::kit::attempt([&] { saveOpeningCapital(cnn, amount, core::session().UserName, QDate::currentDate()); },
                                this))
        return;
    setControlState(Command8, false);
    setControlState(Text2, false);
    Refresh(false);
}

void frmCashTr::SaveAdjustment()
{
    const double add = core::numberFromText(Text1->text());
    const double deduct = core::numberFromText(Text3->text());
    // Checked again on save, even though the button's state already follows adjustmentAllowed, and
    // refusals are shown against the add or deduct box named.
    if (const std::optional<core::Refusal> refusal = checkAdjustment(add, deduct)) {
        core::ui::kit::showRefusal(*refusal, this,
                                   {{QStringLiteral("add"), {Text1}}, {QStringLiteral("deduct"), {Text3}}});
        return;
    }
    if (core::MsgBox(QStringLiteral("Save the adjustment: add %1, deduct %2?").arg(amountText(add), amountText(deduct)),
                         core::vbYesNo | core::vbQuestion | core::vbDefaultButton2,
                         QStringLiteral("Cash Adjustment"), this)
        != core::vbYes)
        return;
    if (!core::ui::kit::attempt(
            [&] { saveAdjustment(core::session().Cnn, add, deduct, core::session().UserName, QDate::currentDate()); },
            this))
        return;
    // Resetting both boxes to "0" fires textChanged, so adjustmentState recomputes Command2's
    // state for the cleared amounts.
    Text1->setText(QStringLiteral("0"));
    Text3->setText(QStringLiteral("0"));
    Refresh(false);
}

} // namespace accounts::ui
