// The other side of bench/cold_start.sh: a bare Qt program that opens what the
// lease manager's start opens, without any of its work: a main window with a
// menu bar, an area for child windows and one small child with a few boxes.
// It is timed to the child's first complete paint by the same probe.

#include "core/ui/FirstPaintProbe.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    core::ui::FirstPaintProbe::installIfAsked(QStringLiteral("child"));

    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Bare start"));
    for (const char *title : {"&Main", "&Entry", "&Report", "&Data", "&Window", "&Help"}) {
        QMenu *menu = frame.menuBar()->addMenu(QString::fromLatin1(title));
        menu->addAction(QStringLiteral("First"));
        menu->addAction(QStringLiteral("Second"));
    }
    auto *area = new QMdiArea(&frame);
    frame.setCentralWidget(area);

    auto *child = new QWidget;
    child->setObjectName(QStringLiteral("child"));
    child->setWindowTitle(QStringLiteral("Login"));
    auto *form = new QFormLayout(child);
    form->addRow(new QLabel(QStringLiteral("User Name"), child), new QLineEdit(child));
    auto *password = new QLineEdit(child);
    password->setEchoMode(QLineEdit::Password);
    form->addRow(new QLabel(QStringLiteral("Password"), child), password);
    form->addRow(new QPushButton(QStringLiteral("OK"), child));

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        frame.setGeometry(screen->availableGeometry());
    frame.showMaximized();
    area->addSubWindow(child)->show();
    return app.exec();
}
