#pragma once

// The guarantor window: the people who stand guarantor for a lease, with
// their occupation and photograph (see PersonEntryWindow for what it shares
// with the customer window).

#include "masterdata/ui/PersonEntryWindow.h"

namespace masterdata::ui {

class frmGuarantorEntry : public PersonEntryWindow
{
    Q_OBJECT
public:
    explicit frmGuarantorEntry(QWidget *parent = nullptr);

protected:
    void addKindFields(QGridLayout *form, int row) override;
    std::vector<core::ui::kit::KeyRow> kindKeys() const override;
    QList<QWidget *> tabOrderAfterIncome() const override;
    void showKindFields(const Person *person) override;
    void gatherKindFields(Person &person) const override;

private:
    QLineEdit *Text7 = nullptr;
};

} // namespace masterdata::ui
