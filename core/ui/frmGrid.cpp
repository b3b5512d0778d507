#include "core/ui/frmGrid.h"

#include "core/Session.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/MessageService.h"
#include "core/ui/RunningStatement.h"
#include "core/ui/kit/Errors.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>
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

qsizetype &listRowLimit()
{
    static qsizetype limit = kListRowLimit;
    return limit;
}

void frmGrid::Load()
{
    // A statement that cannot run is reported; the window stays open, empty.
    // Every read of its rows can be cancelled, and the rows stop at the
    // limit of rows or of memory (gridByteLimit), said on the grid's note
    // line, so that a statement without end, or with large rows, neither
    // holds the program nor fills its memory.
    db::Connection &cnn = session().Cnn;
    const QPointer<frmGrid> self(this);
    const GridReading reading{
        .rowLimit = listRowLimit(),
        .around =
            [self, &cnn](const std::function<void()> &read) {
                const db::TypedStatements typed(cnn);
                runCancellable(cnn, self, read);
            },
    };
    kit::attempt(
        [&] {
            const db::TypedStatements typed(cnn);
            FillGrid(cnn, GridSQL(), *GRD, {}, reading);
        },
        this);
}

} // namespace core::ui
