#pragma once

// "Data Setting": empties the tables whose boxes are ticked, behind the
// administrator password. The statements live in core/Admin.h.

#include "core/ui/WorkingWindow.h"

class QGroupBox;
class QLineEdit;

namespace core::ui {

class PausedCheck;

class frmDataClear : public WorkingWindow
{
    Q_OBJECT

public:
    explicit frmDataClear(QWidget *parent = nullptr);
    void lockGate() override;

private:
    void checkPassword();
    void clearData();

    QLineEdit *Text1;
    QGroupBox *Frame2;
    PausedCheck *m_pause;
};

} // namespace core::ui
