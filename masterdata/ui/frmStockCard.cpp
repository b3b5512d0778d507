#include "masterdata/ui/frmStockCard.h"

#include "core/Grid.h"
#include "core/KeyFilters.h"
#include "core/Lists.h"
#include "core/MessageService.h"
#include "core/Session.h"
#include "masterdata/Products.h"
#include "reports/ReportActions.h"
#include "reports/ShowReport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace masterdata::ui {

namespace {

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

// The combo boxes take no typed key: Enter moves on, the choice is made with
// the mouse or the arrow keys.
class ChoiceOnly : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int code = core::keyAsciiOf(static_cast<QKeyEvent *>(event));
        if (code == 13)
            core::focusNext(static_cast<QWidget *>(watched));
        return code != 0;
    }
};

template<typename Step>
void guarded(Step &&step)
{
    try {
        step();
    } catch (const core::db::DbError &e) {
        core::MsgBox(e.message(), core::vbCritical);
    }
}

} // namespace

frmStockCard::frmStockCard(QWidget *parent) : WorkingWindow(QStringLiteral("frmStockCard"), parent)
{
    setWindowTitle(QStringLiteral("Stock Card"));
    setProperty("openMaximized", true);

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

    Combo2->addItems({"50 CC", "70 CC", "100 CC", "110 CC", "125 CC", "175 CC", "200 CC", "250 CC"});
    Combo3->addItems({"Red", "Black", "Blue", "White", "Yellow", "Green", "Orange", "Other"});
    auto *choiceOnly = new ChoiceOnly(this);
    for (QComboBox *combo : {Combo1, Combo2, Combo3}) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->installEventFilter(choiceOnly);
        combo->lineEdit()->installEventFilter(choiceOnly);
        combo->setMinimumWidth(260);
    }

    core::attachField(Text1, {.filter = core::KeyFilter::NoSqlChars, .selectAllOnFocus = true,
                              .onEnter = [this] { Lookup(); }});
    for (QLineEdit *box : {Text2, Text3})
        core::attachField(box, {.filter = core::KeyFilter::NoSqlChars, .selectAllOnFocus = true});
    Text2->installEventFilter(this);
    Text3->installEventFilter(this);

    auto *fields = new QGridLayout;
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

    QWidget *order[] = {Text1, Text2, Combo1, Combo2, Combo3, Text3, Command1, Command2, Command3, Command4, Command5};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(Command1, &QPushButton::clicked, this, &frmStockCard::Save);
    connect(Command2, &QPushButton::clicked, this, &frmStockCard::Clear);
    connect(Command3, &QPushButton::clicked, this, &frmStockCard::Delete);
    connect(Command4, &QPushButton::clicked, this, &frmStockCard::unload);
    connect(Command5, &QPushButton::clicked, this, &frmStockCard::Report);
    connect(PGRD, &core::FlexGrid::cellDoubleClicked, this, &frmStockCard::pick);
}

void frmStockCard::Load()
{
    core::FillCombo(core::session().Cnn, QStringLiteral("SELECT CMPID,  CmpName FROM Company order by cmpid"), *Combo1,
                    true);
    Combo2->setCurrentIndex(1);
    Combo3->setCurrentIndex(0);
    ClearProductFields();
    FillProductList();
}

bool frmStockCard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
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

void frmStockCard::ClearProductFields()
{
    Text2->clear();
    Text3->clear();
    Label2->setText(QString::number(nextProductSerial(core::session().Cnn)));
}

void frmStockCard::FillProductList()
{
    core::FillGrid(core::session().Cnn, productListSql(), *PGRD);
    const int widths[] = {0, 500, 810, 2600, 750, 2300, 1100, 1500, 4400};
    for (int col = 0; col < int(std::size(widths)); ++col)
        PGRD->setColWidth(col, widths[col]);
}

void frmStockCard::Lookup()
{
    guarded([&] {
        const std::optional<int> code = productCodeOf(Text1->text());
        const std::optional<FoundProduct> found = code ? findProduct(core::session().Cnn, *code) : std::nullopt;
        if (found) {
            Label2->setText(QString::number(found->serial));
            Text1->setText(found->entry.code);
            Text2->setText(found->entry.name);
            Text3->setText(found->entry.remarks);
            Combo1->setEditText(found->entry.company);
            Combo2->setEditText(found->entry.cc);
            Combo3->setEditText(found->entry.color);
        } else {
            ClearProductFields();
        }
    });
    Text2->setFocus();
}

void frmStockCard::Save()
{
    const ProductEntry entry{Text1->text(), Text2->text(), Combo1->currentText(),
                             Combo2->currentText(), Combo3->currentText(), Text3->text()};
    if (const auto refusal = checkProduct(entry)) {
        core::MsgBox(refusal->message, core::vbCritical, refusal->title);
        QWidget *const focus[] = {Text1, Text2, Combo1, Text3};
        focus[refusal->field]->setFocus();
        return;
    }
    guarded([&] {
        saveProduct(core::session().Cnn, entry);
        FillProductList();
        core::MsgBox(QStringLiteral("Record Saved"), core::vbInformation, QStringLiteral("Saved"));
        Command2->setFocus();
    });
}

void frmStockCard::Clear()
{
    guarded([&] { ClearProductFields(); });
    Text1->clear();
    Text1->setFocus();
}

void frmStockCard::Delete()
{
    const std::optional<int> code = productCodeOf(Text1->text());
    if (!code) {
        core::MsgBox(QStringLiteral("Enter a Product code to be deleted"), core::vbInformation, QStringLiteral("Delete"));
        Text1->setFocus();
        return;
    }
    guarded([&] {
        core::db::Connection &cnn = core::session().Cnn;
        if (const std::optional<QString> refusal = productDeleteRefusal(cnn, *code)) {
            core::MsgBox(*refusal, core::vbCritical, QStringLiteral("Delete"));
            return;
        }
        if (core::MsgBox(QStringLiteral("Are you sure to delete the product?"),
                         core::vbYesNo + core::vbQuestion + core::vbDefaultButton2)
            != core::vbYes)
            return;
        const bool deleted = deleteProduct(cnn, *code);
        FillProductList();
        ClearProductFields();
        if (deleted)
            core::MsgBox(QStringLiteral("product deleted"), core::vbInformation, QStringLiteral("Deletd"));
        else // gone since the guards looked
            core::MsgBox(productDeleteRefusal(cnn, *code).value_or(QString()), core::vbCritical,
                         QStringLiteral("Delete"));
    });
}

void frmStockCard::pick()
{
    const int row = PGRD->row();
    if (row < 1 || row >= PGRD->rows())
        return;
    Text1->setText(PGRD->textMatrix(row, 2));
    Lookup();
}

void frmStockCard::Report()
{
    reports::ShowReport(QStringLiteral("rptStock"), reports::stockItemsSql(), true);
}

} // namespace masterdata::ui
