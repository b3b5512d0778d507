#pragma once

// "List": the rows of the statement last sent by the console's "Show in Grid".

#include "core/ui/WorkingWindow.h"

namespace core {
class FlexGrid;
}

namespace core::ui {

// The statement the list window shows when it loads; kept for the whole run.
QString &GridSQL();

class frmGrid : public WorkingWindow
{
    Q_OBJECT

public:
    explicit frmGrid(QWidget *parent = nullptr);

protected:
    void Load() override;

private:
    core::FlexGrid *GRD;
};

} // namespace core::ui
