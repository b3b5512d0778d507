#pragma once

// "List": the rows of the statement last sent by the console's "Show in Grid".

#include "core/ui/WorkingWindow.h"

namespace core {
class FlexGrid;
}

namespace core::ui {

// The statement the list window shows when it loads; kept for the whole run.
QString &GridSQL();

// The list shows at most this many rows of a statement, with a message when
// it has more (tests lower it).
constexpr qsizetype kListRowLimit = 1000000;
qsizetype &listRowLimit();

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
