#include "core/ui/DatabaseWait.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <memory>

namespace core::ui {

namespace {

struct Shown
{
    std::unique_ptr<QDialog> window;
    QProgressBar *bar = nullptr;
};

Shown &shown()
{
    static Shown s;
    return s;
}

void show(int waitedMs, int waitMs)
{
    Shown &s = shown();
    if (!s.window) {
        s.window = std::make_unique<QDialog>(QApplication::activeWindow());
        s.window->setObjectName(QStringLiteral("frmWaiting"));
        s.window->setWindowTitle(QStringLiteral("Waiting for the database"));
        // The wait ends by itself: nothing to close or cancel.
        s.window->setWindowFlags(s.window->windowFlags() & ~Qt::WindowCloseButtonHint);
        s.window->setWindowModality(Qt::ApplicationModal);
        auto *layout = new QVBoxLayout(s.window.get());
        auto *label = new QLabel(QStringLiteral("Another copy of the program is reading or writing the database. "
                                                "Waiting for it to finish..."),
                                 s.window.get());
        label->setObjectName(QStringLiteral("Label1"));
        label->setWordWrap(true);
        layout->addWidget(label);
        s.bar = new QProgressBar(s.window.get());
        s.bar->setObjectName(QStringLiteral("PG"));
        s.bar->setTextVisible(false);
        layout->addWidget(s.bar);
        s.window->resize(420, s.window->sizeHint().height());
        s.window->show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    s.bar->setRange(0, std::max(waitMs, 1));
    s.bar->setValue(std::min(waitedMs, waitMs));
}

void hide()
{
    Shown &s = shown();
    if (!s.window)
        return;
    s.window.reset();
    s.bar = nullptr;
    QApplication::restoreOverrideCursor();
}

} // namespace

void showWaitsOf(db::Connection &cnn)
{
    cnn.setBusyWatcher([&cnn](const db::Connection::BusyReport &report) {
        if (report.over) {
            hide();
            return;
        }
        if (shown().window || report.waitedMs >= kWaitShowsAfterMs)
            show(report.waitedMs, cnn.busyWait());
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

QWidget *waitWindow()
{
    return shown().window.get();
}

} // namespace core::ui
