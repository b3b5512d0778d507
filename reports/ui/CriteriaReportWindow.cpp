/*
 * Builds a report window from criteria: a panel of check boxes, each paired with a frame holding a
 * date range, a list, a number range or a product code, beside a grid that lists the selection.
 * The builders register each criterion in m_criteria, and lists also in m_lists, so they must run
 * before finishPanel, which lays the criteria out once; finishPanel and addGrid must both precede
 * layOut, which wires the buttons and the grid. Load needs addDateRange to have run, because it
 * dereferences DTP1 and DtP2. Listing goes through runListing, and the row count and columns it
 * records in m_listed and m_listedColumns govern the Excel export.
 */
#include "reports/ui/CriteriaReportWindow.h"

#include "core/Session.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/RunningStatement.h"
#include "core/ui/kit/DateBox.h"
#include "core/ui/kit/Errors.h"
#include "core/ui/kit/Grids.h"
#include "reports/ui/FlexExcel.h"
#include "reports/ui/ReportGrid.h"
#include "reports/ui/ShowReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports::ui {

namespace kit = core::ui::kit;

CriteriaReportWindow::CriteriaReportWindow(const QString &name, const QString &title, const QString &recordTitle,
                                           QWidget *parent)
    : WorkingWindow(name, parent)
{
    setWindowTitle(title);
    Frame2 = named(new QGroupBox(recordTitle, this), QStringLiteral("Frame2"));
}

void CriteriaReportWindow::Load()
{
    startMonthToDate(*DTP1, *DtP2);
    kit::attempt([&] { fillCriteria(core::session().Cnn); }, this);
    // After fillCriteria, each list's check is usable only when its list got at least one item, so
    // an empty list cannot be chosen.
    for (const auto &[check, list] : m_lists)
        setControlState(check, list->count() > 0);
}

void CriteriaReportWindow::addDateRange()
{
    Check1 = named(new QCheckBox(QStringLiteral("Date"), Frame2), QStringLiteral("Check1"));
    Frame3 = criterionFrame(Frame2, QStringLiteral("Frame3"), QStringLiteral("Date Range"));
    DTP1 = named(new kit::DateBox(Frame3), QStringLiteral("DTP1"));
    DtP2 = named(new kit::DateBox(Frame3), QStringLiteral("DtP2"));
    rangeRows(*Frame3, DTP1, DtP2);
    m_criteria.emplace_back(Check1, Frame3);
}

QComboBox *CriteriaReportWindow::addListCriterion(const CriterionNames &names, const char *comboName,
                                                  QCheckBox *&check, QGroupBox *&frame)
{
    check = named(new QCheckBox(QString::fromLatin1(names.checkText), Frame2), QString::fromLatin1(names.check));
    frame = criterionFrame(Frame2, QString::fromLatin1(names.frame), QString::fromLatin1(names.frameTitle));
    auto *combo = named(new QComboBox(frame), QString::fromLatin1(comboName));
    (new QVBoxLayout(frame))->addWidget(combo);
    m_criteria.emplace_back(check, frame);
    m_lists.emplace_back(check, combo);
    return combo;
}

void CriteriaReportWindow::addNumberRange(const CriterionNames &names, QCheckBox *&check, QGroupBox *&frame,
                                          QLineEdit *&from, QLineEdit *&to)
{
    check = named(new QCheckBox(QString::fromLatin1(names.checkText), Frame2), QString::fromLatin1(names.check));
    frame = criterionFrame(Frame2, QString::fromLatin1(names.frame), QString::fromLatin1(names.frameTitle));
    // From starts at 1 and to starts empty; the boxes are named Text4 and Text5 whatever names
    // holds.
    from = named(new QLineEdit(QStringLiteral("1"), frame), QStringLiteral("Text4"));
    to = named(new QLineEdit(frame), QStringLiteral("Text5"));
    rangeRows(*frame, from, to);
    m_criteria.emplace_back(check, frame);
}

void CriteriaReportWindow::addProduct(QCheckBox *&check, QGroupBox *&frame, QLineEdit *&code, QLabel *&name)
{
    check = named(new QCheckBox(QStringLiteral("Product"), Frame2), QStringLiteral("Check7"));
    frame = criterionFrame(Frame2, QStringLiteral("Frame8"), QStringLiteral("Product Code"));
    productRows(*frame, code, name);
    m_criteria.emplace_back(check, frame);
}

QVBoxLayout *CriteriaReportWindow::finishPanel(QLayout *beforeButtons)
{
    Command1 = named(new QPushButton(QStringLiteral("Show List"), Frame2), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("Report"), Frame2), QStringLiteral("Command2"));
    Command4 = named(new QPushButton(QStringLiteral("To Excell"), Frame2), QStringLiteral("Command4"));
    Command3 = named(new QPushButton(QStringLiteral("Close"), Frame2), QStringLiteral("Command3"));
    auto *panel = new QVBoxLayout(Frame2);
    // Criteria appear in the order they were added, and each is handed setControlState for
    // switching its controls.
    for (const auto &[check, frame] : m_criteria)
        addCriterion(*panel, check, frame, [this](QWidget *control, bool usable) { setControlState(control, usable); });
    if (beforeButtons)
        panel->addLayout(beforeButtons);
    panel->addLayout(reportButtons(Command1, Command2, Command4, Command3));
    return panel;
}

void CriteriaReportWindow::addGrid()
{
    MSG = named(new core::FlexGrid(this), QStringLiteral("MSG"));
}

void CriteriaReportWindow::layOut(QLayout *belowGrid)
{
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Frame2);
    // With belowGrid, the grid and that layout share a right-hand column, and the grid takes the
    // spare height.
    if (belowGrid) {
        auto *right = new QVBoxLayout;
        right->addWidget(MSG, 1);
        right->addLayout(belowGrid);
        layout->addLayout(right, 1);
    } else {
        layout->addWidget(MSG, 1);
    }

    connect(Command1, &QPushButton::clicked, this, [this] { ShowList(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Report(); });
    connect(Command4, &QPushButton::clicked, this, [this] { ToExcell(); });
    connect(Command3, &QPushButton::clicked, this, &CriteriaReportWindow::unload);
    connect(MSG, &core::FlexGrid::cellDoubleClicked, this, &CriteriaReportWindow::ZoomGrid);
}

void CriteriaReportWindow::ZoomGrid()
{
    // The flag flips even when no m_zoom is set, so a later handler starts from the flipped state.
    m_fullWidth = !m_fullWidth;
    if (m_zoom)
        m_zoom(m_fullWidth);
}

CriteriaReportWindow::Listing CriteriaReportWindow::runListing(
    const std::function<void(core::db::Connection &)> &work)
{
    // StatementCancelled is caught inside the attempt, so attempt sees success; cancelled then
    // takes precedence, and otherwise attempt's result gives Done or Failed.
    bool cancelled = false;
    const bool done = kit::attempt(
        [&] {
            try {
                work(core::session().Cnn);
            } catch (const core::db::StatementCancelled &) {
                cancelled = true;
            }
        },
        this);
    return cancelled ? Listing::Cancelled : done ? Listing::Done : Listing::Failed;
}

void CriteriaReportWindow::cancellable(const std::function<void()> &work)
{
    core::ui::runCancellable(core::session().Cnn, this, work);
}

CriteriaReportWindow::Listing CriteriaReportWindow::fillList(const BoundQuery &list)
{
    // The first read of the list's rows can be stopped by the Running
    // window's Cancel; the rest come in short blocks while the program is
    // idle, from the list's key when it has one.
    const core::GridReading reading = kit::cancellableReading(this, list.key, list.shownColumns);
    return runListing([&](core::db::Connection &cnn) { core::FillGrid(cnn, list.sql, *MSG, list.params, reading); });
}

bool CriteriaReportWindow::showListed(const std::function<BoundQuery()> &query,
                                      const std::function<BoundQuery()> &count, const std::vector<int> &widths,
                                      const std::vector<ColumnKind> &columns)
{
    // The engine counts the rows: the count does not wait for every row of
    // the list to be read into the grid.
    BoundQuery list;
    qint64 rows = 0;
    Listing outcome = runListing([&](core::db::Connection &cnn) {
        list = query();
        const BoundQuery counting = count();
        // Only the count runs under cancellable, so Cancel can stop it; the query builders run
        // before it inside runListing, where a throw from them yields Failed.
        cancellable([&] { rows = cnn.scalar(counting.sql, counting.params).toLongLong(); });
    });
    // The grid is filled only after a completed count; a failed or cancelled count never touches
    // the grid.
    if (outcome == Listing::Done)
        outcome = fillList(list);
    // On Cancel, the previous m_listed and m_listedColumns stay as they were.
    if (outcome == Listing::Cancelled)
        return false;
    // A list that could not be read counts nothing.
    m_listed = outcome == Listing::Done ? int(rows) : 0;
    // The columns are recorded even on failure, but with m_listed at 0, ToExcell exports nothing.
    m_listedColumns = columns;
    if (outcome == Listing::Done) {
        setReportGridWidths(*MSG, widths);
        setReportGridColumns(*MSG, columns);
    }
    return true;
}

void CriteriaReportWindow::printReport(const QString &layout, bool header,
                                       const std::function<ReportSettings(core::db::Connection &)> &settings,
                                       const std::function<BoundQuery()> &query)
{
    // A throw from settings or query skips ShowReport.
    kit::attempt(
        [&] {
            const ReportSettings shown = settings(core::session().Cnn);
            const BoundQuery rows = query();
            ShowReport(layout, rows.sql, header, shown, rows.params, rows.key);
        },
        this);
}

void CriteriaReportWindow::ToExcell()
{
    if (m_listed == 0)
        return;
    // The rows the list has not read yet are read first; Cancel of that read
    // leaves the list short, and nothing is exported.
    if (MSG->rows() - 1 < m_listed)
        return;
    // Exports using the column kinds that showListed recorded for the current listing.
    FlexExcel(*MSG, *PG, {.columns = m_listedColumns});
}

} // namespace reports::ui
