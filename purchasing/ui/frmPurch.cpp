/*
 * frmPurch is the purchase card window, built on LineCardWindow and shaped by purchaseShape. It
 * fills the window's hooks with purchasing queries: supplier and product lookups, card loading and
 * stepping, line acceptance and removal rules, and printing. Saving runs in two steps that share
 * pending. checkCard builds pending from the header and the lines and validates it; saveCard
 * writes that same pending; cardSaved then shows the unit numbers and the new balance. supplierSid
 * holds the supplier confirmed by the last lookup and is cleared whenever the code box is edited.
 */
#include "purchasing/ui/frmPurch.h"

#include "core/Conventions.h"
#include "core/Session.h"
#include "core/Stock.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/Kit.h"
#include "purchasing/CardModel.h"
#include "purchasing/CardPrints.h"
#include "purchasing/Cards.h"
#include "purchasing/ui/PurchaseWindowParts.h"
#include "reports/ui/ShowReport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>

namespace purchasing::ui {

namespace kit = core::ui::kit;
using core::KeyFilter;

namespace {

kit::CardShape purchaseShape()
{
    // The EnterTo fields name the box that Enter moves to from cost, quantity, sale and color. The
    // party columns tell the kit which supplier search columns hold the code and the name.
    return {.captions = {"frmPurch", "Purchase", "Supplier Name", "Purchase Number", "Search Supplier", "Paid:"},
            .nameFixed = true, .snoFixed = true, .quantityFixed = true, .productFixed = true,
            .refreshQuestion = QStringLiteral("The Purchase is not saved. Do you want to refresh?"),
            .lineBoxes = kit::boxesInOneRow({{"S.No", 1}, {"Product ID", 2}, {"Product Name", 5}, {"Cost Price", 2},
                                             {"Quantity", 1}, {"Sale Price", 2}, {"Godown", 3}, {"CC", 1},
                                             {"Color", 2}, {"Model No.", 2}, {"Chassis No.", 3}, {"Engine No.", 3},
                                             {"Total", 2}}),
            .columns = LineColumnCount,
            .codeFilter = KeyFilter::Numbers,
            .costEnterTo = QStringLiteral("Text9"),
            .quantityEnterTo = QStringLiteral("Text9"),
            .saleEnterTo = QStringLiteral("Text13"),
            .colorFilter = KeyFilter::Numbers,
            .colorEnterTo = QStringLiteral("Text13"),
            .partyNumberColumn = SupplierSid,
            .partyNameColumn = SupplierName};
}

} // namespace

frmPurch::frmPurch(QWidget *parent) : LineCardWindow(purchaseShape(), parent)
{
    // A changed code is no longer the confirmed supplier until the next lookup.
    connect(Text1, &QLineEdit::textEdited, this, [this] {
        // A cleared supplierSid makes checkCard refuse until the supplier is looked up again.
        supplierSid = 0;
        Text2->clear();
    });
}

QString frmPurch::godownListSql() const
{
    return purchasing::godownListSql();
}

int frmPurch::proposedNumber()
{
    return proposedCardNumber(cnn());
}

std::vector<CardLine> frmPurch::lines() const
{
    return typedLines<CardLine>();
}

double frmPurch::linesTotal() const
{
    return cardTotal(lines());
}

double frmPurch::balanceAfter() const
{
    return cardBalance(previousBalance, valueOf(Text12), valueOf(Text16));
}

void frmPurch::clearForNew()
{
    ClearAll();
    DG1->clear();
    NextRow = 1;
}

// ---- Stored cards

void frmPurch::showNumber(int crd)
{
    // A number without a header is ignored, which leaves the current card on screen.
    if (cardExists(cnn(), crd)) {
        txtInv->setText(QString::number(crd));
        LoadPurchase(crd);
    }
}

void frmPurch::showCard(int crd)
{
    txtInv->setText(QString::number(crd));
    showTypedCard();
}

void frmPurch::step(bool up)
{
    parts::stepCard(txtInv, up, [this](int crd) { LoadPurchase(crd); }, this);
}

void frmPurch::LoadPurchase(int crd)
{
    // The grid is cleared and set up again before loading, so a card that fails to load leaves an
    // empty grid.
    DG1->clear();
    SetGrid();
    const std::optional<StoredCard> card = loadCard(cnn(), crd);
    if (!card)
        return;
    supplierSid = card->sid;
    // Every line counts one unit, whether it is still in stock or not.
    std::vector<QStringList> cells;
    // The stored Qty is replaced by 1 on each line, since each line is one unit.
    for (CardLine line : card->lines) {
        line.qty = QStringLiteral("1");
        cells.push_back(line.cells());
    }
    showStored({crd, card->sid, card->supplierName, card->date, card->paid, card->balanceBefore}, cells);
}

// ---- Supplier

std::vector<std::pair<int, QString>> frmPurch::findParties(const QString &text)
{
    return partiesOf(findSuppliers(cnn(), text), &SupplierRow::sid, &SupplierRow::name);
}

void frmPurch::listParties(const QString &text)
{
    kit::bindGrid(cnn(), supplierSearchSql(), *DG, supplierSearchParams(text), {700, 2500, 2500, 1200});
}

void frmPurch::takeParty(int sid, const QString &name)
{
    Text1->setText(QString::number(sid));
    Text2->setText(name);
    supplierSid = sid;
    // The balance shown is recalculated first; a stored card does not count itself.
    setPreviousBalance(supplierBalanceBefore(cnn(), sid, Loaded ? CurrentNumber : 0));
}

// ---- Line entry

void frmPurch::listMatches(const QString &text)
{
    kit::bindGrid(cnn(), productSearchSql(), *DGp2, productSearchParams(text), {800, 2500, 800, 1000, 800, 2000, 2000});
}

void frmPurch::takeTyped(int pid)
{
    if (const std::optional<ProductRow> product = findProduct(cnn(), pid))
        proposeFor(product->pid, product->name, product->cc, product->color);
}

void frmPurch::pickFromList()
{
    const int row = pickedRow(*DGp2);
    if (row == 0)
        return;
    // The four values of the picked row are read before any box changes.
    const int pid = DGp2->textMatrix(row, ProductPid).toInt();
    const QString name = DGp2->textMatrix(row, ProductName);
    const QString cc = DGp2->textMatrix(row, ProductCc);
    const QString color = DGp2->textMatrix(row, ProductColor);
    // Errors from the price lookup are shown over this window, and the list frame is hidden even
    // then.
    kit::attempt([&] { proposeFor(pid, name, cc, color); }, this);
    Frame4->hide();
}

void frmPurch::proposeFor(int pid, const QString &name, const QString &cc, const QString &color)
{
    // The prices are fetched before any box changes, so a failing lookup leaves the line boxes as
    // they were.
    const ProposedPrices prices = proposedPrices(cnn(), pid);
    // picking is true only while the code box is being filled.
    picking = true;
    Text3->setText(QString::number(pid));
    picking = false;
    Text4->setText(name);
    Text5->setText(cc);
    Text8->setText(color);
    Text6->setText(core::textOf(prices.cost));
    Text9->setText(core::textOf(prices.sale));
    Text7->setText(QStringLiteral("1"));
    ComputeLineAmount();
    Text6->setFocus();
}

std::optional<QStringList> frmPurch::acceptedLine()
{
    std::optional<ProductRow> product;
    // The second check stores the product it finds in product. The code below reads product only
    // after every check has passed, so it is always set there.
    std::vector<kit::Check> checks = {
        codeGiven(),
        {.refusedWhen = [&] { return !(product = findProduct(cnn(), wholeValueOf(Text3))); },
         .message = QStringLiteral("Product with the code : ") + Text3->text() + QStringLiteral(" does not exists."),
         .title = QStringLiteral("Code ??"),
         .focus = Text3}};
    for (kit::Check &check : pricesGiven())
        checks.push_back(std::move(check));
    // The sale price must be strictly above cost; equal prices are refused.
    checks.push_back({.refusedWhen = [&] { return valueOf(Text6) >= valueOf(Text9); },
                      .message = QStringLiteral("Sale price must be greater thas cost price"),
                      .title = QStringLiteral("Sale"),
                      .focus = Text9});
    for (kit::Check &check : numbersGiven())
        checks.push_back(std::move(check));
    checks.push_back({.refusedWhen = [&] { return kit::itemNumber(*Combo1) == 0; },
                      .message = QStringLiteral("Choose the Godown Please"),
                      .title = QStringLiteral("Godown"),
                      .focus = Combo1});
    const bool passed = kit::passChecks(checks, this);
    if (!passed)
        return std::nullopt;

    // A re-edited line keeps its own unit number; a new line has none yet.
    const QString unit = RowEdit ? DG1->textMatrix(EditRow, ColUnit) : QStringLiteral("0");
    Text4->setText(product->name);
    Text5->setText(product->cc);
    Text8->setText(product->color);
    return boxCells() << (unit.isEmpty() ? QStringLiteral("0") : unit);
}

void frmPurch::lineWritten()
{
    Text14->clear();
    Text15->clear();
    Text14->setFocus();
}

bool frmPurch::mayRemoveLine(int row)
{
    const int unit = core::wholeNumberOf(DG1->textMatrix(row, ColUnit)).value_or(0);
    bool sold = false;
    // A failed sold-count lookup refuses the removal as well.
    if (!kit::attempt([&] { sold = unit > 0 && core::SoldCount(cnn(), unit) > 0; }, this))
        return false;
    if (sold) {
        core::MsgBox(QStringLiteral("This product is already sold. Can not delete."), core::vbCritical,
                     QStringLiteral("Sold"), this);
        return false;
    }
    // Beyond the sold check, a line is removed only on a loaded card that is not yet saved.
    if (!Loaded || Saved)
        return false;
    // Removing a line that already has a stored unit also needs the PurchDlt right.
    if (unit > 0 && !core::session().has(core::PurchDlt)) {
        core::MsgBox(QStringLiteral("You have no right to remove a stored unit from a card."), core::vbCritical,
                     QStringLiteral("Delete"), this);
        return false;
    }
    return kit::askDeleteDefaultNo(QStringLiteral("DO YOU WANT TO DELTE?"), QString(), this);
}

// ---- Save and print

QString frmPurch::alreadySavedText() const
{
    return QStringLiteral("Purchase is already saved.");
}

std::optional<core::Refusal> frmPurch::checkCard()
{
    const kit::HeaderToSave header = headerToSave();
    // pending keeps exactly what was checked, and saveCard writes that same value.
    pending = {header.number, header.stored, supplierSid, header.partyCode, header.date, header.time, header.paid, lines()};
    return purchasing::checkCard(cnn(), pending);
}

std::optional<core::Refusal> frmPurch::saveCard()
{
    saved = purchasing::saveCard(cnn(), pending);
    return saved.refusal;
}

kit::RefusalPlaces frmPurch::refusalPlaces() const
{
    return {{QStringLiteral("supplierCode"), {Text1}},
            {QStringLiteral("crd"), {txtInv}},
            {QStringLiteral("lines"), {DG1}},
            {QStringLiteral("paid"), {Text16}}};
}

void frmPurch::cardSaved()
{
    // Grid rows start at 1, matching unitNumbers in line order, so each line shows the unit number
    // it was stored under.
    for (size_t i = 0; i < saved.unitNumbers.size(); ++i)
        DG1->setTextMatrix(int(i) + 1, ColUnit, QString::number(saved.unitNumbers[i]));
    CurrentNumber = pending.crd;
    txtInv->setText(QString::number(pending.crd));
    setStates(true, true);
    // The card now stands in the supplier's balance; the previous balance is what it was without it.
    setPreviousBalance(saved.supplierBalance - (saved.total - pending.paid));
    if (Command3->isEnabled())
        Command3->setFocus();
    core::MsgBox(QStringLiteral("Purchase Saved"), core::vbInformation, QStringLiteral("Purchase"), this);
}

void frmPurch::printStored()
{
    // Prints under CurrentNumber, the number of the stored card, rather than the box text.
    if (const std::optional<PrintRequest> print = cardPrint(cnn(), CurrentNumber))
        reports::ShowReport(print->layout, print->sql, true, print->settings, print->params);
}

void frmPurch::showPartyAccount(int sid)
{
    if (const std::optional<PrintRequest> print = supplierAccountPrint(cnn(), sid))
        reports::ShowReport(print->layout, print->sql, true, print->settings, print->params);
}

} // namespace purchasing::ui
