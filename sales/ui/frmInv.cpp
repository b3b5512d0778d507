/*
 * Dealer invoice window built on LineCardWindow: invoiceShape gives the base its captions, line
 * boxes and grid columns, and the overrides below answer the base's calls for dealer search, unit
 * lookup, line checks, line removal, saving and printing. Lines live only in the grid DG1. lines()
 * reads them back as InvoiceLine values, which feed the totals, the unit checks and the pending
 * save. A save needs checkCard before saveCard, because checkCard fills `pending` and saveCard
 * writes that same value; cardSaved then takes its number. `removed` gathers units taken off since
 * the last clear and travels with `pending`.
 */
#include "sales/ui/frmInv.h"

#include "core/Conventions.h"
#include "core/Session.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/CardParts.h"
#include "core/ui/kit/Kit.h"
#include "purchasing/Cards.h"
#include "reports/ui/ShowReport.h"
#include "sales/InvoiceModel.h"
#include "sales/InvoicePrints.h"
#include "sales/Invoices.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>

namespace sales::ui {

namespace kit = core::ui::kit;
namespace parts = core::ui::kit::parts;
using core::KeyFilter;

namespace {

// A fresh shape is built for each call and handed to the base constructor. The partyNumberColumn
// and partyNameColumn entries tell the base which invoice columns hold the dealer number and name.
// The columns entry gives the grid InvoiceColumnCount columns.
kit::CardShape invoiceShape()
{
    return {.captions = {"frmInv", "Sale Invoice", "Dealer Name", "Invoice Number", "Search Dealer", "Received:"},
            .captionOverReport = true, .footInColumns = true, .unitListByChassis = true,
            .refreshQuestion = QStringLiteral("The SaleDetail is not saved. Do you want to refresh?"),
            .refreshAsQuestion = true,
            .lineBoxes = {{"S.No", 0, 0, 1, 1},
                          {"Product ID", 0, 1, 1, 2},
                          {"Product Name", 0, 2, 2, 5},
                          {"Shipment", 0, 4, 1, 2},
                          {"Quantity", 0, 5, 1, 1},
                          {"Sale Price", 0, 6, 1, 2},
                          {"Godown", 0, 7, 2, 3},
                          {"CC", 2, 0, 1, 1},
                          {"Color", 2, 1, 1, 2},
                          {"Model No.", 2, 2, 1, 2},
                          {"Chassis No.", 2, 3, 2, 3},
                          {"Engine No.", 2, 5, 2, 3},
                          {"Total", 2, 7, 2, 2}},
            .tabToTotal = true,
            .columns = InvoiceColumnCount,
            .roundShownBalance = true,
            .amountFromSale = true,
            .saleEnterTo = QStringLiteral("Text15"),
            .partyNumberColumn = DealerDid,
            .partyNameColumn = DealerName};
}

} // namespace

// The base is already built from the shape when this body runs. Text18 is the box whose text goes
// to unitChassisParams. Enter there moves to the unit list, Escape closes the list, and every
// change of its text lists the units again through chassisChanged.
frmInv::frmInv(QWidget *parent) : LineCardWindow(invoiceShape(), parent)
{
    kit::attachKeys(this, {{.control = QStringLiteral("Text18"), .onEnter = [this] { DGp2->setFocus(); },
                            .keys = {{.key = Qt::Key_Escape, .run = [this] { closeUnitList(); }}}}});
    connect(Text18, &QLineEdit::textChanged, this, &frmInv::chassisChanged);
}

QString frmInv::godownListSql() const
{
    return purchasing::godownListSql();
}

int frmInv::proposedNumber()
{
    return proposedInvoiceNumber(cnn());
}

void frmInv::clearMore()
{
    // The removed units belong to the invoice being cleared, so they go with it. The line amount
    // is then worked out again from the boxes as they now stand.
    removed.clear();
    ComputeLineAmount();
}

std::vector<InvoiceLine> frmInv::lines() const
{
    return typedLines<InvoiceLine>();
}

double frmInv::linesTotal() const
{
    return invoiceTotal(lines());
}

double frmInv::balanceAfter() const
{
    // The exact total, not the whole number the box shows.
    return invoiceBalance(previousBalance, invoiceTotal(lines()), valueOf(Text16));
}

void frmInv::clearForNew()
{
    // ClearAll runs inside attempt, and attempt's result is not checked. The grid is emptied and
    // set up again after it either way.
    kit::attempt([&] { ClearAll(); }, this);
    DG1->clear();
    SetGrid();
}

// ---- Stored invoices

void frmInv::showNumber(int invno)
{
    // The grid is reset before the existence check, so an unknown number still ends with an empty
    // grid. Only an invoice that exists is loaded.
    SetGrid();
    if (invoiceExists(cnn(), invno))
        LoadInvoice(invno);
}

void frmInv::step(bool up)
{
    kit::attempt(
        [&] {
            // The step starts from the whole number in txtInv. When stepInvoice gives no number in
            // that direction, the screen is left as it is.
            if (const std::optional<int> n = sales::stepInvoice(cnn(), wholeValueOf(txtInv), up))
                LoadInvoice(*n);
        },
        this);
}

void frmInv::LoadInvoice(int invno)
{
    const std::optional<StoredInvoice> invoice = loadInvoice(cnn(), invno);
    // When the invoice cannot be read, nothing on screen is touched, not even the grid.
    if (!invoice)
        return;
    DG1->clear();
    SetGrid();
    // No row stays marked for editing from before. The dealer name box is locked, so a stored
    // invoice's dealer cannot be retyped by hand.
    RowEdit = false;
    EditRow = 0;
    Text2->setReadOnly(true);
    std::vector<QStringList> cells;
    for (const InvoiceLine &line : invoice->lines)
        cells.push_back(line.cells());
    // Each stored line becomes its row of grid cells. showStored receives the header values and
    // every row in one call.
    showStored({invno, invoice->did, invoice->dealerName, invoice->date, invoice->received, invoice->balanceBefore},
               cells);
}

// ---- Dealer

std::vector<std::pair<int, QString>> frmInv::findParties(const QString &text)
{
    return partiesOf(findDealers(cnn(), text), &DealerRow::did, &DealerRow::name);
}

void frmInv::partiesFound(bool found)
{
    // When the search found dealers, the name box locks so the name comes from the list. When it
    // found none, the box stays open for typing.
    Text2->setReadOnly(found);
}

void frmInv::partyListKey()
{
    Text2->setReadOnly(true);
}

void frmInv::listParties(const QString &text)
{
    kit::bindGrid(cnn(), dealerSearchSql(), *DG, dealerSearchParams(text), {700, 2500, 2500, 1200, 1500});
}

void frmInv::takeParty(int did, const QString &name)
{
    // Number and name are written before the balance call, so the boxes show the dealer even if
    // that call fails.
    Text1->setText(QString::number(did));
    Text2->setText(name);
    // The balance shown is recalculated first; a stored invoice does not count itself.
    setPreviousBalance(dealerBalanceBefore(cnn(), did, Loaded ? CurrentNumber : 0));
}

// ---- Line entry

void frmInv::listMatches(const QString &text)
{
    kit::bindGrid(cnn(), unitSearchSql(), *DGp2, unitSearchParams(text));
}

void frmInv::chassisChanged()
{
    // The chassis box only refilters while the unit list Frame4 is on screen. Typing in it
    // otherwise does no database work.
    if (!Frame4->isVisible())
        return;
    // The list is narrowed by two things: the unit number in Text3 and the chassis text typed so
    // far.
    kit::attempt(
        [&] { kit::bindGrid(cnn(), unitChassisSql(), *DGp2, unitChassisParams(Text3->text(), Text18->text())); },
        this);
}

void frmInv::closeUnitList()
{
    Frame4->hide();
    DGp2->clear();
    Text3->setFocus();
}

void frmInv::pickFromList()
{
    const int row = pickedRow(*DGp2);
    // A picked row of 0 is taken as nothing picked, and the list stays open.
    if (row == 0)
        return;
    const int pdid = DGp2->textMatrix(row, UnitPdid).toInt();
    // The list is hidden and emptied before takeTyped runs. A refusal there is therefore shown
    // with the list already gone.
    Frame4->hide();
    DGp2->clear();
    kit::attempt([&] { takeTyped(pdid); }, this);
}

void frmInv::takeTyped(int pdid)
{
    // Only a unit in stock is looked up: a sold one is refused at once, and
    // the line boxes are left as they are.
    const int storedInvno = Loaded ? CurrentNumber : 0;
    // A new invoice passes 0 as its number. A stored one passes its own number, so the state check
    // can tell which invoice is asking.
    if (unitState(cnn(), pdid, storedInvno) == UnitState::OutOfStock) {
        const std::optional<core::Refusal> refused =
            unitRefusal(cnn(), QString::number(pdid), {}, RowEdit ? EditRow : 0, storedInvno);
        kit::showRefusal(*refused, this, {{QStringLiteral("lines"), {Text3}}});
        return;
    }
    const std::optional<UnitRow> unit = findUnit(cnn(), pdid);
    if (!unit)
        return;
    // picking is true only while Text3 is written here. Code that reads picking can then tell this
    // change from the user typing.
    picking = true;
    Text3->setText(QString::number(unit->pdid));
    picking = false;
    Text4->setText(unit->pname);
    Text5->setText(unit->cc);
    Text8->setText(unit->color);
    Text6->setText(core::textOf(unit->cost));
    Text9->setText(core::textOf(unit->sale));
    parts::selectNumbered(*Combo1, unit->gdid);
    Text13->setText(unit->model);
    Text14->setText(unit->chassis);
    Text15->setText(unit->engine);
    // Each line starts at one unit. ComputeLineAmount then works out the line total from the sale
    // price and this quantity, and focus goes to the sale price for changes.
    Text7->setText(QStringLiteral("1"));
    ComputeLineAmount();
    Text9->setFocus();
}

std::optional<QStringList> frmInv::acceptedLine()
{
    // The checks run in a fixed order, and the first one that fails ends acceptance with no line
    // written. The order is: unit code given, unit allowed, prices given, cost against sale, then
    // the numbers.
    if (!kit::passChecks({codeGiven()}, this))
        return std::nullopt;
    std::optional<core::Refusal> unitRefused;
    // The unit is checked against the lines already in the grid. The row being edited is left out
    // of that comparison, and the stored invoice number is passed as well. A database failure is
    // reported by attempt and ends acceptance just as a refusal does.
    if (!kit::attempt([&] { unitRefused = unitRefusal(cnn(), Text3->text(), lines(), RowEdit ? EditRow : 0,
                                                      Loaded ? CurrentNumber : 0); },
                      this))
        return std::nullopt;
    if (unitRefused) {
        kit::showRefusal(*unitRefused, this, {{QStringLiteral("lines"), {Text3}}});
        return std::nullopt;
    }
    if (!kit::passChecks(pricesGiven(), this))
        return std::nullopt;
    // With cost 52000 and sale 52000, the test 52000 >= 52000 holds and the question appears. It
    // defaults to No, and No sends focus back to the sale price.
    if (valueOf(Text6) >= valueOf(Text9)
        && core::MsgBox(QStringLiteral("Sale price is less than or equal to the cost price. Do you want to continue?"),
                        core::vbYesNo | core::vbQuestion | core::vbDefaultButton2, QString(), this)
            == core::vbNo) {
        Text9->setFocus();
        return std::nullopt;
    }
    if (!kit::passChecks(numbersGiven(), this))
        return std::nullopt;
    return boxCells();
}

void frmInv::lineWritten()
{
    // The line's total stays as the cleared prices make it.
    picking = true;
    // Text16 and the godown choice are not in this list, so both carry over to the next line.
    for (QLineEdit *box : {Text3, Text4, Text5, Text6, Text7, Text9, Text8, Text13, Text14, Text15})
        box->clear();
    picking = false;
    Text3->setFocus();
}

bool frmInv::mayRemoveLine(int row)
{
    // A saved invoice refuses removal without asking. Otherwise the question defaults to No.
    if (Saved || !kit::askDeleteDefaultNo(QStringLiteral("DO YOU WANT TO DELTE?"), QString(), this))
        return false;
    // The removed row's unit number is recorded; a cell that is not a whole number records 0.
    removed.push_back(core::wholeNumberOf(DG1->textMatrix(row, ColUnit)).value_or(0));
    return true;
}

// ---- Save and print

QString frmInv::alreadySavedText() const
{
    return QStringLiteral("Sale Detail is already saved.");
}

std::optional<core::Refusal> frmInv::checkCard()
{
    // pending is rebuilt from the header, the current lines and `removed` on every check. saveCard
    // writes exactly what was checked here.
    const kit::HeaderToSave header = headerToSave();
    pending = {header.number, header.stored, header.partyCode, header.date, header.time, header.paid, lines(), removed};
    return checkInvoice(cnn(), pending);
}

std::optional<core::Refusal> frmInv::saveCard()
{
    const SavedInvoice saved = saveInvoice(cnn(), pending);
    // Only a save that succeeded updates the balance shown. The dealer is read back from pending,
    // and this invoice's own number is passed, so it is not counted in the balance before it.
    if (saved.saved())
        setPreviousBalance(
            dealerBalanceBefore(cnn(), core::wholeNumberOf(pending.dealerCode).value_or(0), pending.invno));
    return saved.refusal;
}

kit::RefusalPlaces frmInv::refusalPlaces() const
{
    // Each refusal field name maps to the widget it concerns: the dealer code, the invoice number,
    // the grid or the amount received.
    return {{QStringLiteral("dealerCode"), {Text1}},
            {QStringLiteral("invno"), {txtInv}},
            {QStringLiteral("lines"), {DG1}},
            {QStringLiteral("received"), {Text16}}};
}

void frmInv::cardSaved()
{
    // Number and box are both taken from pending, so they agree with the invoice that was written.
    CurrentNumber = pending.invno;
    txtInv->setText(QString::number(pending.invno));
    setStates(true, true);
    Command3->setFocus();
    core::MsgBox(QStringLiteral("Sale Detail Saved"), core::vbInformation, QStringLiteral("SaleDetail"), this);
}

void frmInv::printStored()
{
    // When invoicePrint gives no print request for the current number, nothing is shown.
    if (const std::optional<purchasing::PrintRequest> print = invoicePrint(cnn(), CurrentNumber))
        reports::ShowReport(print->layout, print->sql, true, print->settings, print->params);
}

void frmInv::showPartyAccount(int did)
{
    if (const std::optional<purchasing::PrintRequest> print = dealerAccountPrint(cnn(), did))
        reports::ShowReport(print->layout, print->sql, true, print->settings, print->params);
}

} // namespace sales::ui
