#pragma once

// The business information window: the owner, business name, address lines,
// contact number and a note, kept in table Info (core/BusinessInfo.h).

#include "core/ui/WorkingWindow.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace core::ui {

class frmInfo : public WorkingWindow
{
    Q_OBJECT
public:
    explicit frmInfo(QWidget *parent = nullptr);

    void Save(); // "Save"

protected:
    void Load() override;

private:
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLineEdit *Text3 = nullptr;
    QLineEdit *Text4 = nullptr;
    QLineEdit *Text5 = nullptr;
    QPlainTextEdit *Text6 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};

} // namespace core::ui
