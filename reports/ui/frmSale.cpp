#include "reports/ui/frmSale.h"

#include "core/DataAccess.h"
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

// The list's columns: 0 the row number, then Dated, LiD, CName, PName,
// ModelNo, ChassisNo, CC, EngineNo, Qty.
const std::vector<int> kListWidths = {0, 800, 600, 1000, 1800, 1000, 1000, 1000, 1000, 700};

} // namespace

frmSale::frmSale(QWidget *parent) : WorkingWindow(QStringLiteral("frmSale"), parent)
{
    setWindowTitle(QStringLiteral("Lease Sale Report"));

    Frame2 = named(new QGroupBox(QStringLiteral("Lease Sale Record"), this), QStringLiteral("Frame2"));

    Check5 = named(new QCheckBox(QStringLiteral("Customer"), Frame2), QStringLiteral("Check5"));
    Frame7 = criterionFrame(Frame2, QStringLiteral("Frame7"), QStringLiteral("Customer"));
    Combo3 = named(new QComboBox(Frame7), QStringLiteral("Combo3"));
    (new QVBoxLayout(Frame7))->addWidget(Combo3);

    Check2 = named(new QCheckBox(QStringLiteral("Invoice"), Frame2), QStringLiteral("Check2"));
    Frame4 = criterionFrame(Frame2, QStringLiteral("Frame4"), QStringLiteral("Invoice Range"));
    Text4 = named(new QLineEdit(QStringLiteral("1"), Frame4), QStringLiteral("Text4"));
    Text5 = named(new QLineEdit(Frame4), QStringLiteral("Text5"));
    rangeRows(*Frame4, Text4, Text5);

    Check1 = named(new QCheckBox(QStringLiteral("Date"), Frame2), QStringLiteral("Check1"));
    Frame3 = criterionFrame(Frame2, QStringLiteral("Frame3"), QStringLiteral("Date Range"));
    DTP1 = named(new kit::DateBox(Frame3), QStringLiteral("DTP1"));
    DtP2 = named(new kit::DateBox(Frame3), QStringLiteral("DtP2"));
    rangeRows(*Frame3, DTP1, DtP2);

    Check6 = named(new QCheckBox(QStringLiteral("Cubic Cm (CC)"), Frame2), QStringLiteral("Check6"));
    Frame1 = criterionFrame(Frame2, QStringLiteral("Frame1"), QStringLiteral("Cubic Cm"));
    Combo4 = named(new QComboBox(Frame1), QStringLiteral("Combo4"));
    (new QVBoxLayout(Frame1))->addWidget(Combo4);

    Check7 = named(new QCheckBox(QStringLiteral("Product"), Frame2), QStringLiteral("Check7"));
    Frame8 = criterionFrame(Frame2, QStringLiteral("Frame8"), QStringLiteral("Product Code"));
    productRows(*Frame8, Text1, Label1);

    Command1 = named(new QPushButton(QStringLiteral("Show List"), Frame2), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("Report"), Frame2), QStringLiteral("Command2"));
    Command4 = named(new QPushButton(QStringLiteral("To Excell"), Frame2), QStringLiteral("Command4"));
    Command3 = named(new QPushButton(QStringLiteral("Close"), Frame2), QStringLiteral("Command3"));
    Label3 = named(new QLabel(Frame2), QStringLiteral("Label3"));
    PG = named(new QProgressBar(Frame2), QStringLiteral("PG"));
    PG->setVisible(false);

    auto *panel = new QVBoxLayout(Frame2);
    for (auto [check, frame] : {std::pair{Check5, Frame7}, std::pair{Check2, Frame4}, std::pair{Check1, Frame3},
                                std::pair{Check6, Frame1}, std::pair{Check7, Frame8}})
        addCriterion(*panel, check, frame);
    panel->addLayout(reportButtons(Command1, Command2, Command4, Command3));
    panel->addWidget(Label3);
    panel->addWidget(PG);
    panel->addStretch();

    MSG = named(new core::FlexGrid(this), QStringLiteral("MSG"));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Frame2);
    layout->addWidget(MSG, 1);

    kit::attachKeys(this, {
                              {.control = QStringLiteral("Combo3"), .filter = core::KeyFilter::ChoiceOnly},
                              {.control = QStringLiteral("Text4"), .filter = core::KeyFilter::Numbers},
                              {.control = QStringLiteral("Text5"), .filter = core::KeyFilter::Numbers},
                              {.control = QStringLiteral("Combo4"), .filter = core::KeyFilter::ChoiceOnly},
                              {.control = QStringLiteral("Text1"), .filter = core::KeyFilter::Numbers},
                          });

    connect(Command1, &QPushButton::clicked, this, &frmSale::ShowList);
    connect(Command2, &QPushButton::clicked, this, &frmSale::Report);
    connect(Command4, &QPushButton::clicked, this, &frmSale::ToExcell);
    connect(Command3, &QPushButton::clicked, this, &frmSale::unload);
    connect(MSG, &core::FlexGrid::cellDoubleClicked, this, &frmSale::ZoomGrid);
}

void frmSale::Load()
{
    startMonthToDate(*DTP1, *DtP2);
    kit::attempt(
        [&] {
            core::db::Connection &cnn = core::session().Cnn;
            Text5->setText(QString::number(core::NextNumber(cnn, QStringLiteral("Lease"), QStringLiteral("LID")) - 1));
            fillNumberedCombo(cnn, QStringLiteral("select CID,Name from customer  order by Name"), *Combo3);
            core::FillCombo(cnn, capacityListQuery(), *Combo4, false);
            if (Combo4->count() > 0)
                Combo4->setCurrentIndex(0);
            Label1->setText(productName(cnn, Text1->text()));
        },
        this);
    // A criterion over an empty list cannot be chosen.
    Check5->setEnabled(Combo3->count() > 0);
    Check6->setEnabled(Combo4->count() > 0);
}

std::optional<LeaseSaleCriteria> frmSale::BuildLeaseSaleQuery()
{
    const auto notWhole = [](const QLineEdit *box) { return !wholeNumber(box->text()); };
    if (!kit::passChecks(
            {
                {.refusedWhen = [&] { return Check2->isChecked() && notWhole(Text4); },
                 .message = QStringLiteral("The first lease number must be a whole number."),
                 .title = QStringLiteral("Invoice Range"),
                 .focus = Text4},
                {.refusedWhen = [&] { return Check2->isChecked() && notWhole(Text5); },
                 .message = QStringLiteral("The last lease number must be a whole number."),
                 .title = QStringLiteral("Invoice Range"),
                 .focus = Text5},
                dateRangeCheck(*Check1, *DTP1, *DtP2),
                productCodeCheck(*Check7, *Text1),
            },
            this))
        return std::nullopt;

    LeaseSaleCriteria c;
    c.byDate = Check1->isChecked();
    c.from = DTP1->value();
    c.to = DtP2->value();
    c.byNumber = Check2->isChecked();
    if (c.byNumber) {
        c.numberFrom = *wholeNumber(Text4->text());
        c.numberTo = *wholeNumber(Text5->text());
    }
    if (Check5->isChecked() && Combo3->currentIndex() >= 0)
        c.customer = kit::itemNumber(*Combo3);
    if (Check6->isChecked() && Combo4->currentIndex() >= 0)
        c.cc = Combo4->currentText();
    if (Check7->isChecked())
        c.product = *wholeNumber(Text1->text());
    return c;
}

void frmSale::ShowList()
{
    const std::optional<LeaseSaleCriteria> criteria = BuildLeaseSaleQuery();
    if (!criteria)
        return;
    m_listed = 0;
    kit::attempt(
        [&] {
            const BoundQuery query = leaseSaleListQuery(*criteria);
            core::FillGrid(core::session().Cnn, query.sql, *MSG, query.params);
            m_listed = MSG->rows() - 1;
            setReportGridWidths(*MSG, kListWidths);
            setReportGridColumns(*MSG, leaseSaleListColumns());
        },
        this);
    // A list that could not be read counts nothing (its grid keeps one empty row).
    Label3->setText(QStringLiteral("Total Quantity : ") + QString::number(m_listed));
}

void frmSale::Report()
{
    const std::optional<LeaseSaleCriteria> criteria = BuildLeaseSaleQuery();
    if (!criteria)
        return;
    kit::attempt(
        [&] {
            const ReportSettings settings =
                leaseSaleReportSettings(core::session().Cnn, *criteria,
                                        {.numberFrom = Text4->text(),
                                         .numberTo = Text5->text(),
                                         .customerItem = Combo3->currentText(),
                                         .ccItem = Combo4->currentText(),
                                         .productCode = Text1->text(),
                                         .today = QDate::currentDate()});
            const BoundQuery query = leaseSaleListQuery(*criteria);
            ShowReport(kLeaseSaleLayout, query.sql, true, settings, query.params);
        },
        this);
}

void frmSale::ToExcell()
{
    if (m_listed == 0)
        return;
    FlexExcel(*MSG, *PG, {.columns = leaseSaleListColumns()});
}

void frmSale::ZoomGrid()
{
    m_fullWidth = !m_fullWidth;
    zoomReportGrid(*MSG, *Frame2, m_fullWidth, true);
}

} // namespace reports::ui
