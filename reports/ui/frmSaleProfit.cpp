#include "reports/ui/frmSaleProfit.h"

#include "core/Session.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/kit/Kit.h"
#include "reports/ui/FlexExcel.h"
#include "reports/ui/ReportGrid.h"
#include "reports/ui/ShowReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports::ui {

namespace kit = core::ui::kit;

namespace {

// The list's widths after Show List (the date wide enough for "dd-MMM-yyyy"),
// beside the criteria after a zoom, and across the whole window.
const std::vector<int> kListWidths = {0, 1300, 720, 0, 1560, 1755, 1300, 1300, 1300};
const std::vector<int> kBesideWidths = {0, 1000, 600, 0, 1100, 1400, 800, 800, 800};
const std::vector<int> kWholeWidths = {0, 1300, 800, 0, 2200, 3000, 1400, 1400, 1400};

} // namespace

frmSaleProfit::frmSaleProfit(QWidget *parent) : WorkingWindow(QStringLiteral("frmSaleProfit"), parent)
{
    setWindowTitle(QStringLiteral("Sale and Profit Report"));

    Frame2 = named(new QGroupBox(QStringLiteral("Sale Record"), this), QStringLiteral("Frame2"));

    Check1 = named(new QCheckBox(QStringLiteral("Date"), Frame2), QStringLiteral("Check1"));
    Frame3 = criterionFrame(Frame2, QStringLiteral("Frame3"), QStringLiteral("Date Range"));
    DTP1 = named(new kit::DateBox(Frame3), QStringLiteral("DTP1"));
    DtP2 = named(new kit::DateBox(Frame3), QStringLiteral("DtP2"));
    rangeRows(*Frame3, DTP1, DtP2);

    Check5 = named(new QCheckBox(QStringLiteral("Company"), Frame2), QStringLiteral("Check5"));
    Frame7 = criterionFrame(Frame2, QStringLiteral("Frame7"), QStringLiteral("Company"));
    Combo3 = named(new QComboBox(Frame7), QStringLiteral("Combo3"));
    (new QVBoxLayout(Frame7))->addWidget(Combo3);

    Check7 = named(new QCheckBox(QStringLiteral("Product"), Frame2), QStringLiteral("Check7"));
    Frame8 = criterionFrame(Frame2, QStringLiteral("Frame8"), QStringLiteral("Product Code"));
    productRows(*Frame8, Text1, Label1);

    Command1 = named(new QPushButton(QStringLiteral("Show List"), Frame2), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("Report"), Frame2), QStringLiteral("Command2"));
    Command4 = named(new QPushButton(QStringLiteral("To Excell"), Frame2), QStringLiteral("Command4"));
    Command3 = named(new QPushButton(QStringLiteral("Close"), Frame2), QStringLiteral("Command3"));

    auto *panel = new QVBoxLayout(Frame2);
    for (auto [check, frame] : {std::pair{Check1, Frame3}, std::pair{Check5, Frame7}, std::pair{Check7, Frame8}})
        addCriterion(*panel, check, frame);
    panel->addLayout(reportButtons(Command1, Command2, Command4, Command3));
    panel->addStretch();

    MSG = named(new core::FlexGrid(this), QStringLiteral("MSG"));
    Label3 = named(new QLabel(QStringLiteral("Total Records:"), this), QStringLiteral("Label3"));
    PG = named(new QProgressBar(this), QStringLiteral("PG"));
    PG->setVisible(false);
    auto *status = new QHBoxLayout;
    status->addWidget(Label3);
    status->addStretch();
    status->addWidget(PG);

    auto *right = new QVBoxLayout;
    right->addWidget(MSG, 1);
    right->addLayout(status);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Frame2);
    layout->addLayout(right, 1);

    kit::attachKeys(this, {
                              {.control = QStringLiteral("Combo3"), .filter = core::KeyFilter::ChoiceOnly},
                              {.control = QStringLiteral("Text1"), .filter = core::KeyFilter::Numbers},
                          });

    connect(Command1, &QPushButton::clicked, this, &frmSaleProfit::ShowList);
    connect(Command2, &QPushButton::clicked, this, &frmSaleProfit::Report);
    connect(Command4, &QPushButton::clicked, this, &frmSaleProfit::ToExcell);
    connect(Command3, &QPushButton::clicked, this, &frmSaleProfit::unload);
    connect(MSG, &core::FlexGrid::cellDoubleClicked, this, &frmSaleProfit::ZoomGrid);
}

void frmSaleProfit::Load()
{
    startMonthToDate(*DTP1, *DtP2);
    kit::attempt(
        [&] {
            core::db::Connection &cnn = core::session().Cnn;
            fillNumberedCombo(cnn, QStringLiteral("Select CMPID, CMPname from Company order by CMPName"), *Combo3);
            Label1->setText(productName(cnn, Text1->text()));
        },
        this);
    // A criterion over an empty list cannot be chosen.
    Check5->setEnabled(Combo3->count() > 0);
}

std::optional<SaleProfitCriteria> frmSaleProfit::BuildSaleProfitQuery()
{
    if (!kit::passChecks({dateRangeCheck(*Check1, *DTP1, *DtP2), productCodeCheck(*Check7, *Text1)}, this))
        return std::nullopt;
    SaleProfitCriteria c;
    c.byDate = Check1->isChecked();
    c.from = DTP1->value();
    c.to = DtP2->value();
    if (Check5->isChecked() && Combo3->currentIndex() >= 0)
        c.company = kit::itemNumber(*Combo3);
    if (Check7->isChecked())
        c.product = wholeNumber(Text1->text());
    return c;
}

void frmSaleProfit::ShowList()
{
    const std::optional<SaleProfitCriteria> criteria = BuildSaleProfitQuery();
    if (!criteria)
        return;
    m_listed = 0;
    kit::attempt(
        [&] {
            const BoundQuery query = saleProfitListQuery(*criteria);
            core::FillGrid(core::session().Cnn, query.sql, *MSG, query.params);
            m_listed = MSG->rows() - 1;
            setReportGridWidths(*MSG, kListWidths);
            setReportGridColumns(*MSG, saleProfitListColumns());
        },
        this);
    // A list that could not be read counts nothing (its grid keeps one empty row).
    Label3->setText(QStringLiteral("Total Record(s) : %1").arg(m_listed));
}

void frmSaleProfit::Report()
{
    const std::optional<SaleProfitCriteria> criteria = BuildSaleProfitQuery();
    if (!criteria)
        return;
    kit::attempt(
        [&] {
            const ReportSettings settings =
                saleProfitReportSettings(core::session().Cnn, *criteria,
                                         {.companyItem = Combo3->currentText(),
                                          .productText = Text1->text(),
                                          .productName = Label1->text(),
                                          .today = QDate::currentDate()});
            const BoundQuery query = saleProfitReportQuery(*criteria);
            ShowReport(QStringLiteral("rptSaleprofit"), query.sql, true, settings, query.params);
        },
        this);
}

void frmSaleProfit::ToExcell()
{
    if (m_listed == 0)
        return;
    FlexExcel(*MSG, *PG, {.columns = saleProfitListColumns()});
}

void frmSaleProfit::ZoomGrid()
{
    m_fullWidth = !m_fullWidth;
    zoomReportGrid(*MSG, *Frame2, m_fullWidth, m_fullWidth ? kWholeWidths : kBesideWidths);
}

} // namespace reports::ui
