#pragma once

// The dashboard: sixteen picture buttons on four tabs that open the working
// windows used most, and Close. The buttons are one table (dashboardButtons).

#include "core/ui/WorkingWindow.h"

#include <vector>

namespace core::ui {

struct DashboardButton
{
    QString name;    // "Command6"
    QString caption;
    int page = -1;   // tab of SSTab1; -1 for a button outside the tabs
    QString window;  // the window it opens
    int tab = -1;    // the tab of that window to select
    bool toFront = false;
};

const std::vector<DashboardButton> &dashboardButtons();

// "Version : " and the program's major and minor version numbers.
QString versionLine();

class frmMain : public WorkingWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    // Buttons whose window is not registered are disabled.
    void refreshButtons();

protected:
    void Load() override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace core::ui
