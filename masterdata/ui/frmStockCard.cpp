/*
 * Runs the product catalogue window: boxes for code, name, company, cc, colour and remarks, a
 * label with the product's serial, and a grid that lists every product. Lookup fills the boxes
 * from the product stored under the code in Text1; a double-click on the grid writes that row's
 * code into Text1 and goes the same way. m_seen holds the code last looked up, saved or deleted
 * and whether a product was stored under it then, and m_typed keeps it current while a code is
 * typed. Save reads m_seen to tell saveProduct whether the code is new, and Delete marks the code
 * gone afterwards.
 */
#include "masterdata/ui/frmStockCard.h"

#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/MessageService.h"
#include "core/Session.h"
#include "core/ui/kit/Kit.h"
#include "core/ui/kit/TypedKey.h"
#include "masterdata/Masters.h"
#include "masterdata/Products.h"
#include "reports/ui/ReportActions.h"
#include "reports/ui/ShowReport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace masterdata::ui {

namespace kit = core::ui::kit;

namespace {

// Sets the object name and hands the widget back, so each control is made and named in one line;
// the key table and the loading guard below find controls by these names.
template<typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton *button(const char *name, const char *caption, QWidget *parent)
{
    auto *b = named(new QPushButton(QString::fromLatin1(caption), parent), name);
    b->setAutoDefault(true); // Enter presses the button that has the focus
    return b;
}

} // namespace

frmStockCard::frmStockCard(QWidget *parent) : WorkingWindow(QStringLiteral("frmStockCard"), parent)
{
    setWindowTitle(QStringLiteral("Stock Card"));

    // The serial label cannot be edited; ClearProductFields and Lookup set its text.
    Label2 = named(new QLabel(this), "Label2");
    Text1 = named(new QLineEdit(this), "Text1");
    Text2 = named(new QLineEdit(this), "Text2");
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo2 = named(new QComboBox(this), "Combo2");
    Combo3 = named(new QComboBox(this), "Combo3");
    Text3 = named(new QLineEdit(this), "Text3");
    Command1 = button("Command1", "Save", this);
    Command2 = button("Command2", "Clear", this);
    Command3 = button("Command3", "Delete", this);
    Command4 = button("Command4", "Close", this);
    Command5 = button("Command5", "Report", this);
    PGRD = named(new core::FlexGrid(this), "PGRD");

    // CC and colour have fixed lists, while the company box is filled from the database in Load.
    Combo2->addItems({"50 CC", "70 CC", "100 CC", "110 CC", "125 CC", "175 CC", "200 CC", "250 CC"});
    Combo3->addItems({"Red", "Black", "Blue", "White", "Yellow", "Green", "Orange", "Other"});
    // Editable with NoInsert: text typed into a box stays in its edit line but is never added to
    // the list.
    for (QComboBox *combo : {Combo1, Combo2, Combo3}) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMinimumWidth(260);
    }
    // The window's eventFilter handles the Up and Down arrows in the name and remarks boxes.
    Text2->installEventFilter(this);
    Text3->installEventFilter(this);

    auto *fields = new QGridLayout;
    // Each pair is a caption and its widget, laid out one per grid row in this order.
    const std::pair<const char *, QWidget *> rows[] = {
        {"S.No:", Label2}, {"Product Code:", Text1}, {"Product Name:", Text2}, {"Company:", Combo1},
        {"CC(Cubic CM):", Combo2}, {"Color:", Combo3}, {"Remarks:", Text3},
    };
    for (int row = 0; row < int(std::size(rows)); ++row) {
        fields->addWidget(new QLabel(QString::fromLatin1(rows[row].first), this), row, 0);
        fields->addWidget(rows[row].second, row, 1);
    }
    fields->setColumnMinimumWidth(1, 320);
    auto *commands = new QVBoxLayout;
    for (QPushButton *b : {Command1, Command2, Command3})
        commands->addWidget(b);
    commands->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(fields);
    top->addLayout(commands);
    top->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Command5);
    bottom->addWidget(Command4);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PGRD, 1);
    layout->addLayout(bottom);

    // Each widget is chained to the one before it; the serial label takes no focus and is left
    // out.
    QWidget *order[] = {Text1, Text2, Combo1, Combo2, Combo3, Text3, Command1, Command2, Command3, Command4, Command5};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Enter in the code box runs Lookup; Enter in every other box moves on down the form, and from
    // the remarks box to the Save button.
    kit::attachKeys(this, {
        {.control = "Text1", .filter = core::KeyFilter::NoSqlChars, .onEnter = [this] { Lookup(); }, .selectAll = true},
        {.control = "Text2", .filter = core::KeyFilter::NoSqlChars, .enterTo = "Combo1", .selectAll = true},
        {.control = "Combo1", .filter = core::KeyFilter::ChoiceOnly, .enterTo = "Combo2"},
        {.control = "Combo2", .filter = core::KeyFilter::ChoiceOnly, .enterTo = "Combo3"},
        {.control = "Combo3", .filter = core::KeyFilter::ChoiceOnly, .enterTo = "Text3"},
        {.control = "Text3", .filter = core::KeyFilter::NoSqlChars, .enterTo = "Command1", .selectAll = true},
    });

    // A code typed and left counts as new when no product had it then.
    m_typed = new kit::TypedKey(
        Text1, m_seen,
        [](const QString &text) -> std::optional<QVariant> {
            // Text with no product code yields no key, so nothing is tracked for it.
            if (const std::optional<int> code = productCodeOf(text))
                return QVariant(*code);
            return std::nullopt;
        },
        [](const QVariant &code) { return findProduct(core::session().Cnn, code.toInt()).has_value(); });

    // Close unloads the window; the other four buttons run the public actions of the same names.
    connect(Command1, &QPushButton::clicked, this, &frmStockCard::Save);
    connect(Command2, &QPushButton::clicked, this, &frmStockCard::Clear);
    connect(Command3, &QPushButton::clicked, this, &frmStockCard::Delete);
    connect(Command4, &QPushButton::clicked, this, &frmStockCard::unload);
    connect(Command5, &QPushButton::clicked, this, &frmStockCard::Report);
    // A double-click anywhere in the grid goes to pick, which ignores rows outside the listed
    // products.
    connect(PGRD, &core::FlexGrid::cellDoubleClicked, this, &frmStockCard::pick);
    kit::guardClearing(Command2);
    // A product code looked up or a listed product picked replaces the boxes.
    kit::guardLoading(this, {{.control = "Text1"}, {.control = "PGRD"}});
}

void frmStockCard::Load()
{
    core::FillCombo(core::session().Cnn, companyChoicesSql(), *Combo1,
                    true);
    // The defaults are "70 CC" (index 1 of the cc list) and "Red" (index 0 of the colour list).
    Combo2->setCurrentIndex(1);
    Combo3->setCurrentIndex(0);
    ClearProductFields();
    FillProductList();
}

bool frmStockCard::eventFilter(QObject *watched, QEvent *event)
{
    // Only the three handled arrow keys are consumed; any other key press returns false straight
    // away, and events that are not key presses go to the base window's filter.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Up and Down in the name box jump to the code and remarks boxes, passing over the three
        // choice boxes.
        if (watched == Text2 && key == Qt::Key_Up)
            Text1->setFocus();
        else if (watched == Text2 && key == Qt::Key_Down)
            Text3->setFocus();
        else if (watched == Text3 && key == Qt::Key_Up)
            Text2->setFocus();
        else
            return false;
        return true;
    }
    return WorkingWindow::eventFilter(watched, event);
}

// Only name and remarks are blanked; the code box and the three choice boxes keep their text,
// which lets Lookup leave a typed code in place for a new product.
void frmStockCard::ClearProductFields()
{
    Text2->clear();
    Text3->clear();
    // The label shows the serial a new product would get, read afresh from the database each time.
    Label2->setText(QString::number(nextProductSerial(core::session().Cnn)));
}

void frmStockCard::FillProductList()
{
    core::FillGrid(core::session().Cnn, productListSql(), *PGRD);
    // One width per listed column, in grid column order; column 0 gets width 0, which hides it.
    const int widths[] = {0, 500, 810, 2600, 750, 2300, 1100, 1500, 4400};
    for (int col = 0; col < int(std::size(widths)); ++col)
        PGRD->setColWidth(col, widths[col]);
}

void frmStockCard::Lookup()
{
    kit::attempt(
        [&] {
            // m_seen is forgotten first, so a text that names no code leaves it empty; otherwise
            // it records the code and whether a product was found.
            const std::optional<int> code = productNamedBy(Text1->text());
            m_seen.forget();
            const std::optional<FoundProduct> found = code ? findProduct(core::session().Cnn, *code) : std::nullopt;
            if (code)
                m_seen.seen(*code, found.has_value());
            if (!found) {
                ClearProductFields(); // the typed code stays for a new product
                return;
            }
            // Text1 is rewritten with the stored code as a plain number, replacing the text the
            // user typed.
            Label2->setText(QString::number(found->serial));
            Text1->setText(QString::number(found->entry.code));
            Text2->setText(found->entry.name);
            Text3->setText(found->entry.remarks);
            // The choice boxes are set through their edit text, so a stored value that is not in a
            // list still shows.
            Combo1->setEditText(found->companyText);
            Combo2->setEditText(found->entry.cc);
            Combo3->setEditText(found->entry.color);
        },
        this);
    // Runs after the attempt whatever its result, and focus then goes to the name box.
    kit::typingSaved(this);
    Text2->setFocus();
}

void frmStockCard::Save()
{
    // The company is the whole number the company box begins with (or its
    // item's data); a text without one names no company.
    if (!kit::passChecks({{.refusedWhen = [this] { return !productCodeOf(Text1->text()); },
                           .message = QStringLiteral("Enter Item Code please"),
                           .title = QStringLiteral("Code"),
                           .focus = Text1},
                          {.refusedWhen = [this] { return kit::isBlank(Text2); },
                           .message = QStringLiteral("Enter Item Name please"),
                           .title = QStringLiteral("Name"),
                           .focus = Text2},
                          {.refusedWhen = [this] { return kit::isBlank(Combo1) || kit::itemNumber(*Combo1) == 0; },
                           .message = QStringLiteral("Enter Company code please"),
                           .title = QStringLiteral("Company"),
                           .focus = Combo1},
                          {.refusedWhen = [this] { return kit::isBlank(Text3); },
                           .message = QStringLiteral("Enter Remarks please"),
                           .title = QStringLiteral("Remarks"),
                           .focus = Text3}},
                         this))
        return;
    // The code check above passed, so productCodeOf gives a value for the same text here.
    const ProductEntry entry{.code = *productCodeOf(Text1->text()),
                             .name = Text2->text(),
                             .company = kit::itemNumber(*Combo1),
                             .cc = Combo2->currentText(),
                             .color = Combo3->currentText(),
                             .remarks = Text3->text()};
    core::SaveOutcome outcome{};
    if (!kit::attempt(
            [&] {
                // m_typed is settled inside the attempt before m_seen.newWhenSeen is read for the
                // save.
                m_typed->settle();
                // newWhenSeen says whether the code counted as new when it was last looked up or
                // typed, which decides how saveProduct treats a product it finds already stored.
                outcome = saveProduct(core::session().Cnn, entry, m_seen.newWhenSeen(entry.code));
            },
            this))
        return;
    if (outcome == core::SaveOutcome::AddedMeanwhile) { // another copy's product, kept; the typing stays
        core::Refusal refusal = core::addedMeanwhile(QStringLiteral("Product"), entry.code, QStringLiteral("code"));
        kit::attempt(
            [&] {
                // renumberIfTaken may put the next free product code in Text1 and update m_seen,
                // before the refusal is shown against the code box.
                kit::renumberIfTaken(refusal, Text1, m_seen, [] { return nextFreeProductCode(core::session().Cnn); });
            },
            this);
        kit::showRefusal(refusal, this, {{QStringLiteral("code"), {Text1}}});
        return;
    }
    // The code is now stored, so saving it again counts as an overwrite rather than a new product.
    m_seen.seen(entry.code, true);
    kit::attempt([&] { FillProductList(); }, this);
    kit::typingSaved(this);
    core::MsgBox(QStringLiteral("Record Saved"), core::vbInformation, QStringLiteral("Saved"), this);
    Command2->setFocus();
}

void frmStockCard::Clear()
{
    // Unlike ClearProductFields, Clear also empties the code box and forgets the last seen code;
    // the choice boxes keep their values.
    kit::attempt([&] { ClearProductFields(); }, this);
    Text1->clear();
    m_seen.forget();
    Text1->setFocus();
}

void frmStockCard::Delete()
{
    if (kit::isBlank(Text1)) {
        core::MsgBox(QStringLiteral("Enter a Product code to be deleted"), core::vbInformation, QStringLiteral("Delete"),
                     this);
        Text1->setFocus();
        return;
    }
    // A text that names no product becomes code 0, so code always holds a value below.
    const std::optional<int> code = productNamedBy(Text1->text()).value_or(0);
    kit::attempt(
        [&] {
            core::db::Connection &cnn = core::session().Cnn;
            if (const std::optional<core::Refusal> refusal = productDeleteRefusal(cnn, *code)) {
                // The refusal is shown with no box to focus.
                kit::showRefusal(*refusal, this, {{QStringLiteral("code"), {}}});
                return;
            }
            // The question defaults to No, so pressing Enter cancels the delete.
            if (!kit::askDeleteDefaultNo(QStringLiteral("Are you sure to delete the product?"), QString(), this))
                return;
            const bool deleted = deleteProduct(cnn, *code);
            // The code is marked as not stored whether or not the delete removed a row, and the
            // list and boxes are refreshed before any message.
            m_seen.seen(*code, false);
            FillProductList();
            ClearProductFields();
            if (deleted)
                core::MsgBox(QStringLiteral("product deleted"), core::vbInformation, QStringLiteral("Deletd"), this);
            else // gone since the guards looked
                core::MsgBox(productDeleteRefusal(cnn, *code).value_or(core::Refusal{}).message, core::vbCritical,
                             QStringLiteral("Delete"), this);
        },
        this);
}

void frmStockCard::pick()
{
    const int row = PGRD->row();
    // Row 0 is the title row, so only rows from 1 up to the last one pick a product.
    if (row < 1 || row >= PGRD->rows())
        return;
    // Only the code cell is read; Lookup loads everything else from the database.
    Text1->setText(PGRD->textMatrix(row, ProductListCode));
    Lookup();
}

void frmStockCard::Report()
{
    // The report layout and its query come from the reports module; this window passes no values
    // from its own boxes.
    reports::ShowReport(QStringLiteral("rptStock"), reports::stockItemsSql(), true);
}

} // namespace masterdata::ui
