/*
 * Builds the About window: a fixed 440 by 240 white window with the logo beside a column holding a
 * bold heading with its description and a second label. Construction lays out the window; Load
 * then centres it on the primary screen and writes the version line into the second label.
 */
#include "core/ui/frmabout.h"

#include "core/ui/Pictures.h"
#include "core/ui/frmMain.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace core::ui {

frmabout::frmabout(QWidget *parent) : WorkingWindow(QStringLiteral("frmabout"), parent)
{
    setWindowTitle(QStringLiteral("About"));
    setWindowFlag(Qt::Window);
    setProperty("outsideFrame", true);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFixedSize(440, 240);

    auto *Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(picture(Picture::Logo, 120));

    auto *Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("<b style='font-size:16px'>Lease Management System</b><br>"
                                   "Vehicle leasing, sales and accounts<br>for dealerships.<br><br>"
                                   "Support: support@example.com"));
    // Load looks this label up by its object name, so the name set on the next line must stay
    // "Label2"; the text given here is replaced there.
    auto *Label2 = new QLabel(QStringLiteral("Label2"), this);
    Label2->setObjectName(QStringLiteral("Label2"));

    auto *text = new QVBoxLayout;
    text->addWidget(Label1);
    text->addWidget(Label2);
    text->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(Image1, 0, Qt::AlignTop);
    layout->addSpacing(12);
    layout->addLayout(text);
}

void frmabout::Load()
{
    // Without a primary screen, the window stays where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // For example, a 1920 by 1080 screen at 0,0 puts the 440 by 240 window at 740, 420.
        move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2);
    }
    findChild<QLabel *>(QStringLiteral("Label2"))->setText(versionLine());
}

} // namespace core::ui
