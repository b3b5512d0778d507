/*
 * Shows stored purchase cards read-only: the number box drives everything, with Enter loading the
 * typed card and Up and Down stepping through cards, each load filling the header, grid and paid
 * box from loadCard. ClearAll and LoadPurchase share the box and grid, so each loader clears first
 * and only a successful load sets shownCard. shownCard gates Print and Edit. Edit passes the card
 * to the purchase window. The balance box is recomputed from the total and paid boxes whenever any
 * of the three changes.
 */
#include "purchasing/ui/frmPurchVw.h"

#include "core/Conventions.h"
#include "core/ui/Grid.h"
#include "core/Session.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/kit/Kit.h"
#include "purchasing/CardModel.h"
#include "purchasing/Cards.h"
#include "purchasing/ui/PurchaseWindowParts.h"
#include "purchasing/ui/frmPurch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace purchasing::ui {

namespace kit = core::ui::kit;
using core::KeyFilter;

// The view shows every column of the purchase window's grid but the unit number.
constexpr int kViewColumns = ColUnit;

frmPurchVw::frmPurchVw(QWidget *parent) : WorkingWindow(QStringLiteral("frmPurchVw"), parent)
{
    setWindowTitle(QStringLiteral("Purchase View"));

    txtInv = parts::entryBox(this, QStringLiteral("txtInv"), false, Qt::AlignCenter);
    parts::makeLarge(txtInv);
    Text1 = parts::entryBox(this, QStringLiteral("Text1"), true, Qt::AlignCenter);
    Text2 = parts::entryBox(this, QStringLiteral("Text2"), true);
    DTP = new kit::DateBox(this);
    DTP->setObjectName(QStringLiteral("DTP"));
    Label1 = parts::balanceLabel(this);

    auto *header = new QGridLayout;
    header->addWidget(parts::caption(QStringLiteral("Card Number"), this), 0, 0);
    header->addWidget(txtInv, 1, 0);
    header->addWidget(parts::caption(QStringLiteral("Code"), this), 2, 0);
    header->addWidget(parts::caption(QStringLiteral("Spplier Name"), this), 2, 1);
    header->addWidget(parts::caption(QStringLiteral("Date"), this), 2, 2);
    header->addWidget(parts::caption(QStringLiteral("Previous Balance"), this), 2, 3);
    header->addWidget(Text1, 3, 0);
    header->addWidget(Text2, 3, 1);
    header->addWidget(DTP, 3, 2);
    header->addWidget(Label1, 3, 3);
    header->setColumnStretch(1, 3);

    DG1 = new core::FlexGrid(this);
    DG1->setObjectName(QStringLiteral("DG1"));

    Text12 = parts::entryBox(this, QStringLiteral("Text12"), true, Qt::AlignRight);
    Text14 = parts::entryBox(this, QStringLiteral("Text14"), false, Qt::AlignRight);
    Text16 = parts::entryBox(this, QStringLiteral("Text16"), false, Qt::AlignRight);
    Command9 = parts::button(this, QStringLiteral("Command9"), QStringLiteral("&Print"));
    Command8 = parts::button(this, QStringLiteral("Command8"), QStringLiteral("&Edit"));
    Command10 = parts::button(this, QStringLiteral("Command10"), QStringLiteral("&Close"));
    auto *totals = new QHBoxLayout;
    // Each caption is placed just before its box, giving label, box pairs in the order total,
    // paid, balance.
    for (const auto &[label, box] :
         {std::pair{"Invoice Total", Text12}, std::pair{"Paid", Text14}, std::pair{"Balance", Text16}}) {
        totals->addWidget(parts::caption(QString::fromLatin1(label), this));
        totals->addWidget(box);
    }
    totals->addStretch();
    totals->addWidget(Command9);
    totals->addWidget(Command8);
    totals->addWidget(Command10);

    SB = parts::statusBar(this, Timer1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(DG1, 1);
    layout->addLayout(totals);
    layout->addWidget(SB);

    // Tabbing leaves the number box for Close and Edit before the header boxes, so a card can be
    // looked up and handed on without passing the editable fields.
    setTabOrder(txtInv, Command10);
    setTabOrder(Command10, Command8);
    setTabOrder(Command8, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text12);
    setTabOrder(Text12, Text14);
    setTabOrder(Text14, Text16);
    setTabOrder(Text16, Command9);

    kit::attachKeys(this, {
        {.control = "txtInv", .filter = KeyFilter::Numbers, .onEnter = [this] { showTypedCard(); }, .selectAll = true,
         .keys = {{.key = Qt::Key_Up, .run = [this] { stepCard(true); }},
                  {.key = Qt::Key_Down, .run = [this] { stepCard(false); }}}},
        {.control = "Text14", .filter = KeyFilter::Decimals, .enterTo = "Text16", .selectAll = true},
        {.control = "Text16", .filter = KeyFilter::Decimals, .enterTo = "Command9", .selectAll = true},
    });
    // Listening to all three boxes keeps Balance equal to Total minus Paid however a box is set,
    // including by LoadPurchase.
    for (QLineEdit *box : {Text12, Text14, Text16})
        connect(box, &QLineEdit::textChanged, this, &frmPurchVw::ComputeViewBalance);

    connect(Command8, &QPushButton::clicked, this, &frmPurchVw::Edit);
    connect(Command9, &QPushButton::clicked, this, &frmPurchVw::Print);
    connect(Command10, &QPushButton::clicked, this, &frmPurchVw::unload);
}

void frmPurchVw::Load()
{
    // ClearAll proposes the highest card number, so the showTypedCard that follows opens the
    // window on the newest card.
    SetGrid();
    ClearAll();
    showTypedCard();
    Timer1->start();
}

// Print and Edit act on a card shown.
void frmPurchVw::showCardNumber(int crd)
{
    shownCard = crd;
    // Print and Edit follow this value, so LoadPurchase calls it last and a failed load leaves
    // them disabled after ClearAll.
    setControlState(Command9, shownCard != 0);
    setControlState(Command8, shownCard != 0);
}

void frmPurchVw::SetGrid()
{
    parts::layOutLineGrid(*DG1, kViewColumns);
}

void frmPurchVw::ClearAll()
{
    for (QLineEdit *box : {txtInv, Text1, Text2, Text12, Text14, Text16})
        box->clear();
    // The grid's rows are not cleared here, only NextRow, so callers that load a card clear DG1
    // themselves.
    txtInv->setText(QString::number(highestCardNumber(core::session().Cnn)));
    DTP->setValue(QDate::currentDate());
    Label1->setText(QStringLiteral("0"));
    NextRow = 1;
    Text12->setText(QStringLiteral("0"));
    Text14->setText(QStringLiteral("0"));
    Text16->setText(QStringLiteral("0"));
    showCardNumber(0);
}

void frmPurchVw::ComputeViewBalance()
{
    Text16->setText(core::textOf(core::numberFromText(Text12->text()) - core::numberFromText(Text14->text())));
}

void frmPurchVw::showTypedCard()
{
    // Read before ClearAll overwrites the box; text that is not a whole number becomes 0.
    const int n = core::wholeNumberOf(txtInv->text()).value_or(0);
    kit::attempt(
        [&] {
            ClearAll();
            DG1->clear();
            // When no card has the number, the window stays cleared with the newest number
            // proposed; e.g. typing 15 with cards up to 40 leaves 40 in the box and nothing
            // loaded.
            if (cardExists(core::session().Cnn, n)) {
                // Puts back the typed number that ClearAll replaced.
                txtInv->setText(QString::number(n));
                LoadPurchase(n);
            }
        },
        this);
}

void frmPurchVw::stepCard(bool up)
{
    parts::stepCard(txtInv, up, [this](int crd) { LoadPurchase(crd); }, this);
}

void frmPurchVw::LoadPurchase(int crd)
{
    DG1->clear();
    SetGrid();
    const std::optional<StoredCard> card = loadCard(core::session().Cnn, crd);
    // A card that cannot be loaded leaves the window as the caller left it, and shownCard keeps
    // its previous value.
    if (!card)
        return;
    txtInv->setText(QString::number(crd));
    Label1->setText(core::textOf(card->supplierBalance));
    Text1->setText(QString::number(card->sid));
    Text2->setText(card->supplierName);
    DTP->setValue(card->date);
    // Paid is set before the total, so the balance recomputed after setting the total is the final
    // one.
    Text14->setText(core::textOf(card->paid));
    // The row after the last filled line becomes NextRow.
    NextRow = parts::fillLineGrid(*DG1, card->lines, kViewColumns);
    // The total comes from the lines themselves, not from a stored figure, formatted with no
    // decimals.
    Text12->setText(core::formatNumber(cardTotal(card->lines), u"0"));
    showCardNumber(crd);
}

void frmPurchVw::Edit()
{
    if (shownCard == 0)
        return;
    auto *purchase =
        qobject_cast<frmPurch *>(core::ui::WindowRegistry::instance().open(QStringLiteral("frmPurch"), {.toFront = true}));
    if (purchase)
        purchase->showCard(shownCard);
}

void frmPurchVw::Print()
{
    // Without a card shown, the button does nothing, even if it was enabled by other means.
    if (shownCard != 0)
        parts::printCard(shownCard, this);
}

} // namespace purchasing::ui
