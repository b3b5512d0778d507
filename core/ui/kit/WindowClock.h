#pragma once

// The corner many working windows carry: the date label LbDate, the time
// label LbTime set again every second by the window's timer, and the picture
// Image1.
//
//   const WindowClock clock = addWindowClock(this, "Timer1", core::headerDate(QDate::currentDate()));
//   top->addWidget(windowPicture(this, core::ui::Picture::Logo));
//   top->addWidget(clock.date);
//   top->addWidget(clock.time);

#include "core/ui/Pictures.h"

#include <QString>

class QLabel;
class QTimer;
class QWidget;

namespace core::ui::kit {

struct WindowClock
{
    QLabel *date;  // LbDate
    QLabel *time;  // LbTime
    QTimer *timer; // named as the window names it, already running
};

// The labels show `dateText` and the time at once; the timer (interval
// 1000 ms) keeps the time current while the window lives. The labels are
// children of `window`, for the caller to place.
WindowClock addWindowClock(QWidget *window, const QString &timerName, const QString &dateText);

// The time as the clock labels show it: "09:05:07 PM".
QString clockText();

// Image1: the program's picture `which` at `size` pixels.
QLabel *windowPicture(QWidget *window, Picture which = Picture::Logo, int size = 40);

} // namespace core::ui::kit
