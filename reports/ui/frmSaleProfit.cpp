/*
 * Builds the sale and profit criteria window on CriteriaReportWindow: a date range, a company list
 * and a product code, with a record count and a progress bar in a status row under the grid.
 * BuildSaleProfitQuery runs the date and product checks and turns the boxes into
 * SaleProfitCriteria; ShowList and Report both return when it gives nothing. ShowList fills the
 * grid through showListed with the list widths, and a zoom swaps between the beside widths and the
 * whole-window widths. Report prints rptSaleprofit from saleProfitReportQuery, which is a
 * different query from the list.
 */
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
// Each set has nine widths; column 3 is 0 in all three, so it stays hidden however the grid is
// zoomed.
const std::vector<int> kBesideWidths = {0, 1000, 600, 0, 1100, 1400, 800, 800, 800};
const std::vector<int> kWholeWidths = {0, 1300, 800, 0, 2200, 3000, 1400, 1400, 1400};

} // namespace

frmSaleProfit::frmSaleProfit(QWidget *parent)
    : CriteriaReportWindow(QStringLiteral("frmSaleProfit"), QStringLiteral("Sale and Profit Report"),
                           QStringLiteral("Sale Record"), parent)
{
    addDateRange();
    Combo3 = addListCriterion({"Check5", "Company", "Frame7", "Company"}, "Combo3", Check5, Frame7);
    addProduct(Check7, Frame8, Text1, Label1);
    finishPanel()->addStretch();

    addGrid();
    // The count and the bar sit in a status row under the grid and go to layOut.
    Label3 = named(new QLabel(QStringLiteral("Total Records:"), this), QStringLiteral("Label3"));
    PG = named(new QProgressBar(this), QStringLiteral("PG"));
    PG->setVisible(false);
    auto *status = new QHBoxLayout;
    status->addWidget(Label3);
    status->addStretch();
    status->addWidget(PG);
    layOut(status);
    // Here the widths passed to the zoom depend on fullWidth, unlike frmSale's zoom call.
    onZoom([this](bool fullWidth) { zoomReportGrid(*MSG, *Frame2, fullWidth, fullWidth ? kWholeWidths : kBesideWidths); });

    kit::attachKeys(this, {
                              {.control = QStringLiteral("Combo3"), .filter = core::KeyFilter::ChoiceOnly},
                              {.control = QStringLiteral("Text1"), .filter = core::KeyFilter::Numbers},
                          });
}

void frmSaleProfit::fillCriteria(core::db::Connection &cnn)
{
    // The company list is filled straight away on each fill of the criteria.
    fillNumberedCombo(cnn, saleProfitCompanyListQuery(), *Combo3);
    Label1->setText(productName(cnn, Text1->text()));
}

std::optional<SaleProfitCriteria> frmSaleProfit::BuildSaleProfitQuery()
{
    // Both checks run before any box is read into the criteria.
    if (!kit::passChecks({dateRangeCheck(*Check1, *DTP1, *DtP2), productCodeCheck(*Check7, *Text1)}, this))
        return std::nullopt;
    SaleProfitCriteria c;
    c.byDate = Check1->isChecked();
    c.from = DTP1->value();
    c.to = DtP2->value();
    // A ticked Company box over an empty combo adds no company filter.
    if (Check5->isChecked() && Combo3->currentIndex() >= 0)
        c.company = kit::itemNumber(*Combo3);
    // The product is stored as wholeNumber gives it, without being dereferenced.
    if (Check7->isChecked())
        c.product = wholeNumber(Text1->text());
    return c;
}

void frmSaleProfit::ShowList()
{
    const std::optional<SaleProfitCriteria> criteria = BuildSaleProfitQuery();
    if (!criteria)
        return;
    if (!showListed([&] { return saleProfitListQuery(*criteria); },
                    [&] { return saleProfitCountQuery(*criteria); }, kListWidths, saleProfitListColumns()))
        return;
    // A list that could not be read counts nothing (its grid keeps one empty row).
    Label3->setText(QStringLiteral("Total Record(s) : %1").arg(m_listed));
}

void frmSaleProfit::Report()
{
    const std::optional<SaleProfitCriteria> criteria = BuildSaleProfitQuery();
    if (!criteria)
        return;
    printReport(
        QStringLiteral("rptSaleprofit"), true,
        [&](core::db::Connection &cnn) {
            // The settings carry the product's name as Label1 shows it, alongside the typed code
            // and the company text.
            return saleProfitReportSettings(cnn, *criteria,
                                            {.companyItem = Combo3->currentText(),
                                             .productText = Text1->text(),
                                             .productName = Label1->text(),
                                             .today = QDate::currentDate()});
        },
        [&] { return saleProfitReportQuery(*criteria); });
}

} // namespace reports::ui
