/*
 * Builds the lease sale criteria window on CriteriaReportWindow: a customer list, a lease number
 * range, a date range, an engine capacity list and a product code, with a count label and a
 * progress bar under the panel. fillCriteria fills the lists and puts the last lease number in the
 * To box. BuildLeaseSaleQuery checks the ticked criteria and turns them into LeaseSaleCriteria;
 * ShowList and Report both start from it and stop when it refuses. ShowList fills the grid and the
 * count through showListed, and Report prints kLeaseSaleLayout with settings taken from the boxes'
 * text.
 */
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

frmSale::frmSale(QWidget *parent)
    : CriteriaReportWindow(QStringLiteral("frmSale"), QStringLiteral("Lease Sale Report"),
                           QStringLiteral("Lease Sale Record"), parent)
{
    // Combo3, then the number range, the dates, Combo4 and the product are added in this order;
    // finishPanel is called after them, and the count label and bar are added to the panel it
    // returns.
    Combo3 = addListCriterion({"Check5", "Customer", "Frame7", "Customer"}, "Combo3", Check5, Frame7);
    addNumberRange({"Check2", "Invoice", "Frame4", "Invoice Range"}, Check2, Frame4, Text4, Text5);
    addDateRange();
    Combo4 = addListCriterion({"Check6", "Cubic Cm (CC)", "Frame1", "Cubic Cm"}, "Combo4", Check6, Frame1);
    addProduct(Check7, Frame8, Text1, Label1);
    QVBoxLayout *panel = finishPanel();
    Label3 = named(new QLabel(Frame2), QStringLiteral("Label3"));
    PG = named(new QProgressBar(Frame2), QStringLiteral("PG"));
    // The progress bar is hidden from the start; the count label is empty until the first list.
    PG->setVisible(false);
    panel->addWidget(Label3);
    panel->addWidget(PG);
    panel->addStretch();

    addGrid();
    layOut();
    // The grid zooms against Frame2, the criteria panel, with the same call for both widths.
    onZoom([this](bool fullWidth) { zoomReportGrid(*MSG, *Frame2, fullWidth, true); });

    kit::attachKeys(this, {
                              {.control = QStringLiteral("Combo3"), .filter = core::KeyFilter::ChoiceOnly},
                              {.control = QStringLiteral("Text4"), .filter = core::KeyFilter::Numbers},
                              {.control = QStringLiteral("Text5"), .filter = core::KeyFilter::Numbers},
                              {.control = QStringLiteral("Combo4"), .filter = core::KeyFilter::ChoiceOnly},
                              {.control = QStringLiteral("Text1"), .filter = core::KeyFilter::Numbers},
                          });
}

void frmSale::fillCriteria(core::db::Connection &cnn)
{
    // The last lease number is one below the next to be issued; e.g. when the next LID is 120, the
    // To box shows 119.
    Text5->setText(QString::number(core::NextNumber(cnn, QStringLiteral("Lease"), QStringLiteral("LID")) - 1));
    // Customers grow with the business: the list is read when the clerk first opens it.
    core::FillComboWhenOpened(cnn, leaseSaleCustomerListQuery(), *Combo3, true);
    core::FillCombo(cnn, capacityListQuery(), *Combo4, false);
    // The first capacity is chosen when the list has any, so a ticked CC box has a value from the
    // start.
    if (Combo4->count() > 0)
        Combo4->setCurrentIndex(0);
    // The product name is looked up for whatever code Text1 holds when the criteria are filled.
    Label1->setText(productName(cnn, Text1->text()));
}

std::optional<LeaseSaleCriteria> frmSale::BuildLeaseSaleQuery()
{
    const auto notWhole = [](const QLineEdit *box) { return !wholeNumber(box->text()); };
    // Any refused check makes the method return nothing; the number checks apply only while the
    // Invoice Range box is ticked.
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
        // Both ends are dereferenced only when the range is ticked, and the checks above refused a
        // ticked range whose ends are not whole numbers.
        c.numberFrom = *wholeNumber(Text4->text());
        c.numberTo = *wholeNumber(Text5->text());
    }
    if (Check5->isChecked() && Combo3->currentIndex() >= 0)
        c.customer = kit::itemNumber(*Combo3);
    // The capacity is kept as the item's text, not as an item number like the customer.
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
    if (!showListed([&] { return leaseSaleListQuery(*criteria); }, [&] { return leaseSaleCountQuery(*criteria); },
                    kListWidths, leaseSaleListColumns()))
        return;
    // A list that could not be read counts nothing (its grid keeps one empty row).
    Label3->setText(QStringLiteral("Total Quantity : ") + QString::number(m_listed));
}

void frmSale::Report()
{
    const std::optional<LeaseSaleCriteria> criteria = BuildLeaseSaleQuery();
    if (!criteria)
        return;
    printReport(
        kLeaseSaleLayout, true,
        [&](core::db::Connection &cnn) {
            // The settings get the boxes' text as typed, even for criteria that are unticked.
            return leaseSaleReportSettings(cnn, *criteria,
                                           {.numberFrom = Text4->text(),
                                            .numberTo = Text5->text(),
                                            .customerItem = Combo3->currentText(),
                                            .ccItem = Combo4->currentText(),
                                            .productCode = Text1->text(),
                                            .today = QDate::currentDate()});
        },
        [&] { return leaseSaleListQuery(*criteria); });
}

} // namespace reports::ui
