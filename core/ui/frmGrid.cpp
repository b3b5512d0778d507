#include "core/ui/frmGrid.h"

#include "core/Session.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/Errors.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace core::ui {

QString &GridSQL()
{
    static QString sql;
    return sql;
}

frmGrid::frmGrid(QWidget *parent)
    : WorkingWindow(QStringLiteral("frmGrid"), parent)
{
    setWindowTitle(QStringLiteral("List"));
    auto *layout = new QVBoxLayout(this);
    GRD = new FlexGrid(this);
    GRD->setObjectName(QStringLiteral("GRD"));
    layout->addWidget(GRD, 1);
    auto *Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    layout->addWidget(Command1, 0, Qt::AlignRight);
    connect(Command1, &QPushButton::clicked, this, &frmGrid::unload);
}

void frmGrid::Load()
{
    // A statement that cannot run is reported; the window stays open, empty.
    kit::attempt([&] { FillGrid(session().Cnn, GridSQL(), *GRD); }, this);
}

} // namespace core::ui
