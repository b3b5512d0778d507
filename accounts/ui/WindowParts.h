#pragma once

// Small pieces the accounts windows share: the shared connection, named
// controls and the arrangement of a window with tabs.

#include "core/Session.h"
#include "core/ui/kit/WindowClock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

namespace accounts::ui::parts {

inline core::db::Connection &cnn()
{
    return core::session().Cnn;
}

// A control of type W named `name` (its object name), child of `parent`.
template <typename W>
W *named(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

inline QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = named<QPushButton>(parent, name);
    b->setText(caption);
    return b;
}

struct Heading
{
    QString title;     // the section title LbSec
    QString timerName; // the timer that keeps LbTime current
    QString dateText;  // LbDate
};

// Lays `window` out: the heading row (the picture Image1, the title, and at
// the right the clock LbDate and LbTime), then `body` (the tab control), then
// `close` at the bottom right.
inline void arrangeWindow(QWidget *window, const Heading &heading, QWidget *body, QPushButton *close)
{
    auto *title = named<QLabel>(window, "LbSec");
    title->setText(heading.title);
    QFont big = title->font();
    big.setPointSize(14);
    big.setBold(true);
    title->setFont(big);
    const core::ui::kit::WindowClock clock = core::ui::kit::addWindowClock(window, heading.timerName, heading.dateText);

    auto *top = new QHBoxLayout;
    top->addWidget(core::ui::kit::windowPicture(window));
    top->addWidget(title);
    top->addStretch();
    top->addWidget(clock.date);
    top->addWidget(clock.time);
    auto *foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(close);
    auto *layout = new QVBoxLayout(window);
    layout->addLayout(top);
    layout->addWidget(body, 1);
    layout->addLayout(foot);
}

} // namespace accounts::ui::parts
