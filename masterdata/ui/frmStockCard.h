#pragma once

// The product catalogue window: a product is looked up by its code (Enter in
// the code box or a double-click on the list), saved without a question
// (an existing code is overwritten), deleted behind its guards and printed
// as the catalogue list. The records are masterdata/Products.h.

#include "core/Records.h"
#include "core/ui/WorkingWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core {
class FlexGrid;
}
namespace core::ui::kit {
class TypedKey;
}

namespace masterdata::ui {

class frmStockCard : public core::ui::WorkingWindow
{
    Q_OBJECT
public:
    explicit frmStockCard(QWidget *parent = nullptr);

    void Lookup(); // Enter in the code box
    void Save();   // "Save"
    void Clear();  // "Clear"
    void Delete(); // "Delete"
    void Report(); // "Report"

protected:
    void Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ClearProductFields();
    void FillProductList();
    void pick();

    QLabel *Label2 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QComboBox *Combo1 = nullptr;
    QComboBox *Combo2 = nullptr;
    QComboBox *Combo3 = nullptr;
    QLineEdit *Text3 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;
    core::FlexGrid *PGRD = nullptr;

    // The code last looked up, typed, saved or deleted, and whether a product
    // was stored under it then.
    core::KeySeen m_seen;
    core::ui::kit::TypedKey *m_typed = nullptr; // looks up a code typed in Text1
};

} // namespace masterdata::ui
