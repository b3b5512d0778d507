#pragma once

// The window of a database upgrade at start-up. An upgrade of a large file
// takes seconds; without a word the frame would stand there unpainted. Once
// an upgrade has run kUpgradeShowsAfterMs, a small window says that the
// database is being upgraded, with a bar of the steps done; each report of
// the upgrade lets the desktop's events run (repaints, the window manager),
// never what is typed or clicked.

#include "core/db/Migrations.h"

#include <QElapsedTimer>

#include <memory>

class QDialog;
class QLabel;
class QProgressBar;
class QWidget;

namespace core::ui {

constexpr int kUpgradeShowsAfterMs = 300;

class UpgradeWindow
{
public:
    explicit UpgradeWindow(QWidget *parent = nullptr);
    ~UpgradeWindow();
    UpgradeWindow(const UpgradeWindow &) = delete;
    UpgradeWindow &operator=(const UpgradeWindow &) = delete;

    // What the upgrade calls; valid while this object lives.
    db::UpgradeReport reporter();
    // The window while it is shown, else null.
    QWidget *window() const;

private:
    void show(const db::UpgradeProgress &progress);

    QWidget *m_parent;
    QElapsedTimer m_clock;
    std::unique_ptr<QDialog> m_window;
    QLabel *m_step = nullptr;
    QProgressBar *m_bar = nullptr;
};

} // namespace core::ui
