/*
 * Builds a window for the rights tests: a four-tab widget named SST, then one control for each
 * rights rule of the window's name, stacked in one vertical layout.
 */
#include "StandInWindow.h"

#include "core/Rights.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace testing_support {

StandInWindow::StandInWindow(const QString &name) : WorkingWindow(name)
{
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SST"));
    for (int i = 0; i < 4; ++i)
        tabs->addTab(new QWidget, QString::number(i));
    layout->addWidget(tabs);
    for (const core::RightsRule &rule : core::rightsFor(name)) {
        // Several rules can name the same control, so a name already present, from an earlier rule
        // or the tabs, is not created twice.
        if (findChild<QWidget *>(rule.control))
            continue;
        // Editable rules get a 2 by 2 grid; any other effect gets a button captioned with the
        // control's name.
        QWidget *control = rule.effect == core::RightsEffect::Editable
                               ? static_cast<QWidget *>(new QTableWidget(2, 2, this))
                               : new QPushButton(rule.control, this);
        control->setObjectName(rule.control);
        layout->addWidget(control);
    }
}

} // namespace testing_support
