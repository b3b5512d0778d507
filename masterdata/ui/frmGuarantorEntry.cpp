/*
 * Supplies the guarantor-only part of the shared person entry window: a single occupation text box
 * on one form row, shown blank for a new person or filled from a stored one, and copied back into
 * the Person that is saved.
 */
#include "masterdata/ui/frmGuarantorEntry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace masterdata::ui {

frmGuarantorEntry::frmGuarantorEntry(QWidget *parent)
    : PersonEntryWindow(PersonKind::Guarantor, QStringLiteral("frmGuarantorEntry"), parent)
{
    // afterIncome names Text7, which tabOrderAfterIncome lists after the browse button.
    build({.caption = QStringLiteral("Guarantor"),
           .entryFrame = QStringLiteral("Add Guarantor"),
           .codeLabel = QStringLiteral("Code"),
           .nameLabel = QStringLiteral("Name"),
           .afterIncome = QStringLiteral("Text7")});
}

void frmGuarantorEntry::addKindFields(QGridLayout *form, int row)
{
    Text7 = new QLineEdit(entryFrame());
    Text7->setObjectName(QStringLiteral("Text7"));
    form->addWidget(new QLabel(QStringLiteral("Occupation:"), entryFrame()), row, 0);
    form->addWidget(Text7, row, 1);
}

std::vector<core::ui::kit::KeyRow> frmGuarantorEntry::kindKeys() const
{
    return {}; // the occupation box has no key filter and no Enter handling
}

QList<QWidget *> frmGuarantorEntry::tabOrderAfterIncome() const
{
    // Unlike the customer window, Tab reaches the browse button before the occupation box.
    return {browseButton(), Text7};
}

void frmGuarantorEntry::showKindFields(const Person *person)
{
    // With no stored person the box is blanked.
    Text7->setText(person ? person->occupation : QString());
}

void frmGuarantorEntry::gatherKindFields(Person &person) const
{
    // The occupation text is taken as typed, with no trimming or check.
    person.occupation = Text7->text();
}

} // namespace masterdata::ui
