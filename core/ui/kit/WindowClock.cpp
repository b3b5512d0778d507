/*
 * Builds a window's date label, a time label that a one-second timer keeps rewriting, and its
 * picture label, all made children of the window so they live and die with it.
 */
#include "core/ui/kit/WindowClock.h"

#include <QLabel>
#include <QLocale>
#include <QTime>
#include <QTimer>

namespace core::ui::kit {

QString clockText()
{
    // QLocale::c() keeps the AM/PM marker and digits the same whatever the system locale is.
    return QLocale::c().toString(QTime::currentTime(), QStringLiteral("hh:mm:ss AP"));
}

WindowClock addWindowClock(QWidget *window, const QString &timerName, const QString &dateText)
{
    WindowClock clock{new QLabel(dateText, window), new QLabel(clockText(), window), new QTimer(window)};
    clock.date->setObjectName(QStringLiteral("LbDate"));
    clock.time->setObjectName(QStringLiteral("LbTime"));
    clock.timer->setObjectName(timerName);
    clock.timer->setInterval(1000);
    QLabel *time = clock.time;
    // The label is the connection's context, so the ticks stop reaching it once the label is
    // destroyed.
    QObject::connect(clock.timer, &QTimer::timeout, time, [time] { time->setText(clockText()); });
    clock.timer->start();
    return clock;
}

QLabel *windowPicture(QWidget *window, Picture which, int size)
{
    auto *image = new QLabel(window);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(picture(which, size));
    image->setFixedSize(size, size);
    return image;
}

} // namespace core::ui::kit
