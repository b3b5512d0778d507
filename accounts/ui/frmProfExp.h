#pragma once

// Profit and expense summary: the profit of the sales of a period against its
// expenses.

#include "core/ui/WorkingWindow.h"

class QLineEdit;
class QPushButton;

namespace core::ui::kit {
class DateBox;
}

namespace accounts::ui {

class frmProfExp : public core::ui::WorkingWindow
{
    Q_OBJECT

public:
    explicit frmProfExp(QWidget *parent = nullptr);

    core::ui::kit::DateBox *DTP1;
    core::ui::kit::DateBox *DtP2;
    QPushButton *Command1;
    QLineEdit *Text1;
    QLineEdit *Text2;
    QLineEdit *Text3;
    QPushButton *Command2;

protected:
    void Load() override;

private:
    void Calculate();
};

} // namespace accounts::ui
