#pragma once

// Small pieces the accounts windows share: the shared connection and named
// controls.

#include "core/Session.h"

#include <QPushButton>
#include <QString>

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

} // namespace accounts::ui::parts
