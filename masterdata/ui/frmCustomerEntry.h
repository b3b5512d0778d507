#pragma once

// The customer window: the people to whom stock units are leased, with their
// type, active flag and photograph (see PersonEntryWindow for what it shares
// with the guarantor window).

#include "masterdata/ui/PersonEntryWindow.h"

class QCheckBox;

namespace masterdata::ui {

class frmCustomerEntry : public PersonEntryWindow
{
    Q_OBJECT
public:
    explicit frmCustomerEntry(QWidget *parent = nullptr);

protected:
    void addKindFields(QGridLayout *form, int row) override;
    std::vector<core::ui::kit::KeyRow> kindKeys() const override;
    QList<QWidget *> tabOrderAfterIncome() const override;
    void showKindFields(const Person *person) override;
    void gatherKindFields(Person &person) const override;

private:
    QComboBox *Combo3 = nullptr;
    QCheckBox *Check1 = nullptr;
};

} // namespace masterdata::ui
