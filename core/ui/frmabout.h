#pragma once

// The About window: the program's version and the maker's particulars. It
// opens outside the frame, centred on the screen.

#include "core/ui/WorkingWindow.h"

namespace core::ui {

class frmabout : public WorkingWindow
{
    Q_OBJECT
public:
    explicit frmabout(QWidget *parent = nullptr);

protected:
    void Load() override;
};

} // namespace core::ui
