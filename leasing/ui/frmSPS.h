#pragma once

// The sold-unit search: a lease, dealer sale or general sale found by the
// buyer, a guarantor or the unit's numbers, one found sale in the detail pane.

#include "core/ui/WorkingWindow.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace core {
class FlexGrid;
}

namespace leasing::ui {

class frmSPS : public core::ui::WorkingWindow
{
    Q_OBJECT
public:
    explicit frmSPS(QWidget *parent = nullptr);

    void ClearAll();
    void chooseOption(int option);
    // Enter in the search text or "Search"; refused without the GenRpt right.
    void search();
    void showDetail(int row);

private:
    int m_option = 0;
    QList<QRadioButton *> Opt;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QLineEdit *Text1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    core::FlexGrid *MSS = nullptr;
    QList<QLabel *> values; // Label4 to Label19
};

} // namespace leasing::ui
