/*
 * Supplies the customer-only part of the shared person entry window: a type choice (Normal or
 * Dealer) and an Active tick box on one form row. The overrides place these boxes, give the type
 * box its key rule, put both in the tab order after the income box, load them from a stored person
 * or set them for a new one, and copy them back into the Person that is saved.
 */
#include "masterdata/ui/frmCustomerEntry.h"

#include "core/ui/kit/ListItems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace masterdata::ui {

frmCustomerEntry::frmCustomerEntry(QWidget *parent)
    : PersonEntryWindow(PersonKind::Customer, QStringLiteral("frmCustomerEntry"), parent)
{
    // afterIncome names Combo3, which is also the first widget tabOrderAfterIncome returns.
    build({.caption = QStringLiteral("Customer"),
           .entryFrame = QStringLiteral("Add Customer"),
           .codeLabel = QStringLiteral("Customer Code"),
           .nameLabel = QStringLiteral("Customer Name"),
           .afterIncome = QStringLiteral("Combo3")});
}

void frmCustomerEntry::addKindFields(QGridLayout *form, int row)
{
    // Both boxes are parented to the entry frame, so they sit inside it rather than directly on
    // the window.
    Combo3 = core::ui::kit::choiceBox(entryFrame());
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->addItems({QStringLiteral("Normal"), QStringLiteral("Dealer")});
    Check1 = new QCheckBox(QStringLiteral("Active"), entryFrame());
    Check1->setObjectName(QStringLiteral("Check1"));
    form->addWidget(new QLabel(QStringLiteral("Type:"), entryFrame()), row, 0);
    // The type box takes the row's spare width (stretch 1) and the tick box keeps its own size
    // beside it.
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(Combo3, 1);
    typeRow->addWidget(Check1);
    form->addLayout(typeRow, row, 1);
}

std::vector<core::ui::kit::KeyRow> frmCustomerEntry::kindKeys() const
{
    // Enter goes on to Browse.., or stays when the rights have disabled it.
    return {{.control = "Combo3", .filter = core::KeyFilter::ChoiceOnly, .enterTo = "Command1"}};
}

QList<QWidget *> frmCustomerEntry::tabOrderAfterIncome() const
{
    // Tab goes from the type box to the tick box and then to the browse button.
    return {Combo3, Check1, browseButton()};
}

void frmCustomerEntry::showKindFields(const Person *person)
{
    if (!person) {
        // A free code: a new customer is active unless the user unticks the box.
        Combo3->setCurrentIndex(0);
        Check1->setChecked(true);
        return;
    }
    // A stored customer shows its own type and active flag.
    Combo3->setCurrentText(person->type);
    Check1->setChecked(person->active);
}

void frmCustomerEntry::gatherKindFields(Person &person) const
{
    // The reverse of showKindFields: the chosen type text and the tick state go into the person
    // being saved.
    person.type = Combo3->currentText();
    person.active = Check1->isChecked();
}

} // namespace masterdata::ui
