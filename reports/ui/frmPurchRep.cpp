#include "reports/ui/frmPurchRep.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/Session.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/Kit.h"
#include "reports/PurchaseWorkbook.h"
#include "reports/ui/ReportGrid.h"
#include "reports/ui/ShowReport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports::ui {

namespace kit = core::ui::kit;

frmPurchRep::frmPurchRep(QWidget *parent) : WorkingWindow(QStringLiteral("frmPurchRep"), parent)
{
    setWindowTitle(QStringLiteral("Purchase Report"));

    Frame2 = named(new QGroupBox(QStringLiteral("Purchase Record"), this), QStringLiteral("Frame2"));

    Check1 = named(new QCheckBox(QStringLiteral("Date"), Frame2), QStringLiteral("Check1"));
    Frame3 = criterionFrame(Frame2, QStringLiteral("Frame3"), QStringLiteral("Date Range"));
    DTP1 = named(new kit::DateBox(Frame3), QStringLiteral("DTP1"));
    DtP2 = named(new kit::DateBox(Frame3), QStringLiteral("DtP2"));
    rangeRows(*Frame3, DTP1, DtP2);

    Check2 = named(new QCheckBox(QStringLiteral("Card"), Frame2), QStringLiteral("Check2"));
    Frame4 = criterionFrame(Frame2, QStringLiteral("Frame4"), QStringLiteral("Card Range"));
    Text4 = named(new QLineEdit(QStringLiteral("1"), Frame4), QStringLiteral("Text4"));
    Text5 = named(new QLineEdit(Frame4), QStringLiteral("Text5"));
    rangeRows(*Frame4, Text4, Text5);

    Check4 = named(new QCheckBox(QStringLiteral("Company"), Frame2), QStringLiteral("Check4"));
    Frame6 = criterionFrame(Frame2, QStringLiteral("Frame6"), QStringLiteral("Company"));
    Combo2 = named(new QComboBox(Frame6), QStringLiteral("Combo2"));
    (new QVBoxLayout(Frame6))->addWidget(Combo2);

    Check5 = named(new QCheckBox(QStringLiteral("Supplier"), Frame2), QStringLiteral("Check5"));
    Frame7 = criterionFrame(Frame2, QStringLiteral("Frame7"), QStringLiteral("Supplier"));
    Combo3 = named(new QComboBox(Frame7), QStringLiteral("Combo3"));
    (new QVBoxLayout(Frame7))->addWidget(Combo3);

    Option1 = named(new QRadioButton(QStringLiteral("Detailed"), Frame2), QStringLiteral("Option1"));
    Option2 = named(new QRadioButton(QStringLiteral("Summarized"), Frame2), QStringLiteral("Option2"));
    Option1->setChecked(true);

    Command1 = named(new QPushButton(QStringLiteral("Show List"), Frame2), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("Report"), Frame2), QStringLiteral("Command2"));
    Command4 = named(new QPushButton(QStringLiteral("To Excell"), Frame2), QStringLiteral("Command4"));
    Command3 = named(new QPushButton(QStringLiteral("Close"), Frame2), QStringLiteral("Command3"));

    auto *panel = new QVBoxLayout(Frame2);
    for (auto [check, frame] : {std::pair{Check1, Frame3}, std::pair{Check2, Frame4}, std::pair{Check4, Frame6},
                                std::pair{Check5, Frame7}})
        addCriterion(*panel, check, frame);
    auto *form = new QHBoxLayout;
    form->addWidget(Option1);
    form->addWidget(Option2);
    panel->addLayout(form);
    panel->addLayout(reportButtons(Command1, Command2, Command4, Command3));
    panel->addStretch();

    MSG = named(new core::FlexGrid(this), QStringLiteral("MSG"));

    auto *totalCaption = named(new QLabel(QStringLiteral("Net Amount Total :"), this), QStringLiteral("Label3"));
    Label2 = named(new QLabel(QStringLiteral("0.00"), this), QStringLiteral("Label2"));
    Label8 = named(new QLabel(this), QStringLiteral("Label8"));
    PG = named(new QProgressBar(this), QStringLiteral("PG"));
    PG->setVisible(false);
    auto *totals = new QHBoxLayout;
    totals->addWidget(Label8);
    totals->addStretch();
    totals->addWidget(PG);
    totals->addWidget(totalCaption);
    totals->addWidget(Label2);

    auto *right = new QVBoxLayout;
    right->addWidget(MSG, 1);
    right->addLayout(totals);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Frame2);
    layout->addLayout(right, 1);

    connect(Command1, &QPushButton::clicked, this, &frmPurchRep::ShowList);
    connect(Command2, &QPushButton::clicked, this, &frmPurchRep::Report);
    connect(Command4, &QPushButton::clicked, this, &frmPurchRep::ToExcell);
    connect(Command3, &QPushButton::clicked, this, &frmPurchRep::unload);
    connect(MSG, &core::FlexGrid::cellDoubleClicked, this, &frmPurchRep::ZoomGrid);
}

void frmPurchRep::Load()
{
    startMonthToDate(*DTP1, *DtP2);
    kit::attempt(
        [&] {
            core::db::Connection &cnn = core::session().Cnn;
            Text5->setText(QString::number(core::NextNumber(cnn, QStringLiteral("PurchM"), QStringLiteral("crd")) - 1));
            fillNumberedCombo(cnn, QStringLiteral("select CmpID,CmpName from Company  order by CmpID"), *Combo2);
            fillNumberedCombo(cnn, QStringLiteral("select SID,Name from Supplier  order by Name"), *Combo3);
        },
        this);
    // A criterion over an empty list cannot be chosen.
    Check4->setEnabled(Combo2->count() > 0);
    Check5->setEnabled(Combo3->count() > 0);
}

PurchaseCriteria frmPurchRep::BuildPurchaseQuery() const
{
    PurchaseCriteria c;
    c.byDate = Check1->isChecked();
    c.from = DTP1->value();
    c.to = DtP2->value();
    c.byCard = Check2->isChecked();
    c.cardFrom = Text4->text();
    c.cardTo = Text5->text();
    if (Check4->isChecked() && Combo2->currentIndex() >= 0)
        c.company = kit::itemNumber(*Combo2);
    if (Check5->isChecked() && Combo3->currentIndex() >= 0)
        c.supplier = kit::itemNumber(*Combo3);
    c.detailed = Option1->isChecked();
    return c;
}

void frmPurchRep::setListWidths()
{
    const std::vector<int> widths = Option1->isChecked() ? std::vector<int>{0, 1500, 1000, 1000, 2000, 1000, 1000}
                                                         : std::vector<int>{0, 1000, 4500, 1000, 1000};
    setReportGridWidths(*MSG, widths);
}

void frmPurchRep::ShowList()
{
    const PurchaseCriteria criteria = BuildPurchaseQuery();
    kit::attempt(
        [&] {
            core::db::Connection &cnn = core::session().Cnn;
            const BoundQuery query = purchaseListQuery(criteria);
            core::FillGrid(cnn, query.sql, *MSG, query.params);
            setListWidths();
            const PurchaseTotals totals = purchaseTotals(cnn, criteria);
            Label2->setText(core::formatNumber(totals.net, u"0.00"));
            Label8->setText(unitsLine(totals.units));
        },
        this);
}

void frmPurchRep::Report()
{
    const PurchaseCriteria criteria = BuildPurchaseQuery();
    kit::attempt(
        [&] {
            core::db::Connection &cnn = core::session().Cnn;
            const ReportSettings settings = purchaseReportSettings(
                cnn, criteria,
                {.cardFrom = Text4->text(),
                 .cardTo = Text5->text(),
                 .companyItem = Combo2->currentText(),
                 .supplierItem = Combo3->currentText(),
                 .today = QDate::currentDate()});
            const BoundQuery query = purchaseListQuery(criteria);
            ShowReport(purchaseLayoutName(criteria), query.sql, criteria.detailed, settings, query.params);
        },
        this);
}

void frmPurchRep::ToExcell()
{
    const PurchaseCriteria criteria = BuildPurchaseQuery();
    PG->setVisible(true);
    PG->setRange(0, 0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int copied = 0;
    const bool written = kit::attempt(
        [&] {
            copied = writeSaleWorkbook(core::session().Cnn, criteria, Combo2->currentText(), QDate::currentDate(),
                                       saleWorkbookPath(core::session().paths.programFolder));
        },
        this);
    QApplication::restoreOverrideCursor();
    PG->setVisible(false);
    PG->setRange(0, 100);
    if (written)
        core::MsgBox(QStringLiteral("Copied %1 values.").arg(copied), core::vbOKOnly, QString(), this);
}

void frmPurchRep::ZoomGrid()
{
    m_fullWidth = !m_fullWidth;
    zoomReportGrid(*MSG, *Frame2, m_fullWidth, Option1->isChecked());
}

} // namespace reports::ui
