#include "core/ui/DatabaseWait.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include <utility>

namespace core::ui {

namespace {

// The window while a wait shows it. Its Qt parent (the window that was
// active) owns it, so it stands over that window; the wait deletes it when it
// ends, and a parent that went first takes it along (the pointer then reads
// null).
struct Shown
{
    QPointer<QDialog> window;
    QPointer<QProgressBar> bar;
    bool cursor = false;
};

Shown &shown()
{
    static Shown s;
    return s;
}

// The wait runs inside the engine, in the middle of a statement: nothing of
// the program may run meanwhile, no timer's work, no posted call, nothing
// typed. So no event is processed: the window is painted here, at once.
// Qt paints a window only once the window system has reported it shown (an
// expose event, which only the event loop delivers); the window is taken as
// shown from the start, so repaint() paints it and hands it to the window
// system, and each report of the wait paints it again.
void paintNow(QDialog *window)
{
    window->setAttribute(Qt::WA_Mapped);
    window->repaint();
}

void show(int waitedMs, int waitMs)
{
    Shown &s = shown();
    if (!s.cursor) {
        s.window = new QDialog(QApplication::activeWindow());
        s.window->setObjectName(QStringLiteral("frmWaiting"));
        s.window->setWindowTitle(QStringLiteral("Waiting for the database"));
        // The wait ends by itself: nothing to close or cancel.
        s.window->setWindowFlags(s.window->windowFlags() & ~Qt::WindowCloseButtonHint);
        s.window->setWindowModality(Qt::ApplicationModal);
        auto *layout = new QVBoxLayout(s.window);
        auto *label = new QLabel(QStringLiteral("Another copy of the program is reading or writing the database. "
                                                "Waiting for it to finish..."),
                                 s.window);
        label->setObjectName(QStringLiteral("Label1"));
        label->setWordWrap(true);
        layout->addWidget(label);
        s.bar = new QProgressBar(s.window);
        s.bar->setObjectName(QStringLiteral("PG"));
        s.bar->setTextVisible(false);
        layout->addWidget(s.bar);
        s.window->resize(420, s.window->sizeHint().height());
        s.window->show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        s.cursor = true;
    }
    if (s.bar) {
        s.bar->setRange(0, std::max(waitMs, 1));
        s.bar->setValue(std::min(waitedMs, waitMs));
    }
    if (s.window)
        paintNow(s.window);
}

void hide()
{
    Shown &s = shown();
    delete s.window.data();
    s.window = nullptr;
    s.bar = nullptr;
    if (std::exchange(s.cursor, false))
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
        if (shown().cursor || report.waitedMs >= kWaitShowsAfterMs)
            show(report.waitedMs, cnn.busyWait());
    });
}

QWidget *waitWindow()
{
    return shown().window.data();
}

} // namespace core::ui
