#pragma once

// The masters window: maker companies, suppliers, sub-dealers and godowns on
// the four tabs of "SST" (0 Company, 1 Supplier, 2 Dealer, 3 Godown). Each tab
// has an entry frame, a search box with its order options and a grid; the
// five buttons below the tabs act on the master of the current tab. The
// records and their rules are masterdata/Masters.h.
//
// Entering the supplier or godown tab proposes the next free code unless the
// tab shows a stored record (a pick from the grid stays that record).

#include "core/ui/WorkingWindow.h"
#include "masterdata/Masters.h"

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace core {
class FlexGrid;
}

namespace masterdata::ui {

class frmAdd : public core::ui::WorkingWindow
{
    Q_OBJECT
public:
    explicit frmAdd(QWidget *parent = nullptr);

    // Blanks every box of every tab, the search boxes included, and proposes
    // the next dealer code.
    void ClearAll();

    void Save();   // "Add / Save"
    void Delete(); // "Delete"
    void Clear();  // "Clear"
    void Print();  // "Print"

protected:
    void Load() override;

private:
    struct Tab
    {
        Master master;
        QWidget *code = nullptr;       // the code box
        QList<QWidget *> fields;       // the other boxes, in MasterEntry order
        QLineEdit *search = nullptr;
        QRadioButton *bySerial = nullptr; // nullptr: the list is always by code
        core::FlexGrid *grid = nullptr;
    };

    Tab &current();
    Tab &tabOf(Master master);
    MasterEntry entryOf(const Tab &tab) const;
    // The tab's checks in order: code, name, then address or place.
    bool passChecks(const Tab &tab);
    void list(Tab &tab, const QString &search);
    void proposeCode(Tab &tab);
    void pick(Tab &tab);
    void tabChanged(int index);

    QTabWidget *SST = nullptr;
    std::array<Tab, 4> m_tabs;
    QPushButton *cCommand1 = nullptr;
    QPushButton *cCommand2 = nullptr;
    QPushButton *cCommand3 = nullptr;
    QPushButton *Command13 = nullptr;
    QPushButton *Bx = nullptr;
};

} // namespace masterdata::ui
