/*
 * Builds a purchase listing window on the shared criteria window: a date range, a card number
 * range, company and supplier lists, and a Detailed/Summarized choice. Each action reads the
 * controls afresh through BuildPurchaseQuery and passes the resulting PurchaseCriteria to the
 * purchase helpers. ShowList fills the grid and its totals, Report prints through the layout the
 * criteria select, and ToExcell writes a workbook. fillCriteria fills the card bound and both
 * lists from a connection. The column widths and the zoom both follow Option1, so Detailed and
 * Summarized lay out different column sets.
 */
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

frmPurchRep::frmPurchRep(QWidget *parent)
    : CriteriaReportWindow(QStringLiteral("frmPurchRep"), QStringLiteral("Purchase Report"),
                           QStringLiteral("Purchase Record"), parent)
{
    addDateRange();
    addNumberRange({"Check2", "Card", "Frame4", "Card Range"}, Check2, Frame4, Text4, Text5);
    Combo2 = addListCriterion({"Check4", "Company", "Frame6", "Company"}, "Combo2", Check4, Frame6);
    Combo3 = addListCriterion({"Check5", "Supplier", "Frame7", "Supplier"}, "Combo3", Check5, Frame7);

    Option1 = named(new QRadioButton(QStringLiteral("Detailed"), Frame2), QStringLiteral("Option1"));
    Option2 = named(new QRadioButton(QStringLiteral("Summarized"), Frame2), QStringLiteral("Option2"));
    Option1->setChecked(true);
    auto *form = new QHBoxLayout;
    form->addWidget(Option1);
    form->addWidget(Option2);
    finishPanel(form)->addStretch();

    addGrid();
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
    layOut(totals);
    // The zoom reads Option1 each time it runs, so it follows the choice current at that moment.
    onZoom([this](bool fullWidth) { zoomReportGrid(*MSG, *Frame2, fullWidth, Option1->isChecked()); });
}

void frmPurchRep::fillCriteria(core::db::Connection &cnn)
{
    // The upper card bound starts one below the number NextNumber reports; if that is 501, Text5
    // shows 500.
    Text5->setText(QString::number(core::NextNumber(cnn, QStringLiteral("PurchM"), QStringLiteral("crd")) - 1));
    fillNumberedCombo(cnn, purchaseCompanyListQuery(), *Combo2);
    fillNumberedCombo(cnn, purchaseSupplierListQuery(), *Combo3);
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
    // A company or supplier is set only when its check box is ticked and the list has a selection;
    // otherwise that field keeps PurchaseCriteria's default.
    if (Check4->isChecked() && Combo2->currentIndex() >= 0)
        c.company = kit::itemNumber(*Combo2);
    if (Check5->isChecked() && Combo3->currentIndex() >= 0)
        c.supplier = kit::itemNumber(*Combo3);
    c.detailed = Option1->isChecked();
    return c;
}

void frmPurchRep::setListWidths()
{
    // Detailed expects seven columns and Summarized five; both give the first column width 0.
    const std::vector<int> widths = Option1->isChecked() ? std::vector<int>{0, 1500, 1000, 1000, 2000, 1000, 1000}
                                                         : std::vector<int>{0, 1000, 4500, 1000, 1000};
    setReportGridWidths(*MSG, widths);
    // The net amounts, the list's last column, read as their total does.
    MSG->setColFormat(MSG->cols() - 1, core::kTotalFormat);
}

void frmPurchRep::ShowList()
{
    const PurchaseCriteria criteria = BuildPurchaseQuery();
    // The totals first, then the list's first rows: Cancel of either leaves
    // the window as it was.
    PurchaseTotals totals;
    // Only Listing::Done goes on, so Label2 and Label8 change only after the totals and the list
    // have both been read.
    if (runListing([&](core::db::Connection &cnn) {
            cancellable([&] { totals = purchaseTotals(cnn, criteria); });
        }) != Listing::Done)
        return;
    if (fillList(purchaseListReading(criteria)) != Listing::Done)
        return;
    // The widths are set after the fill because the column count depends on the Detailed choice.
    setListWidths();
    Label2->setText(core::formatNumber(totals.net, core::kTotalFormat));
    Label8->setText(unitsLine(totals.units));
}

void frmPurchRep::Report()
{
    const PurchaseCriteria criteria = BuildPurchaseQuery();
    // The settings and the query are passed as callbacks, so printReport chooses when they run;
    // the settings receive the on-screen card texts and the current text of both combos along with
    // the criteria.
    printReport(
        purchaseLayoutName(criteria), criteria.detailed,
        [&](core::db::Connection &cnn) {
            return purchaseReportSettings(cnn, criteria,
                                          {.cardFrom = Text4->text(),
                                           .cardTo = Text5->text(),
                                           .companyItem = Combo2->currentText(),
                                           .supplierItem = Combo3->currentText(),
                                           .today = QDate::currentDate()});
        },
        [&] { return purchaseReportQuery(criteria); });
}

void frmPurchRep::ToExcell()
{
    const PurchaseCriteria criteria = BuildPurchaseQuery();
    PG->setVisible(true);
    // A range of 0 to 0 turns the bar into a busy indicator while the workbook is written; 449
    // restores 0 to 100.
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
    // The count of copied values is shown only when the attempt reported success.
    if (written)
        core::MsgBox(QStringLiteral("Copied %1 values.").arg(copied), core::vbOKOnly, QString(), this);
}

} // namespace reports::ui
