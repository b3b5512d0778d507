#include "core/ui/RunningStatement.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace core::ui {

namespace {

std::function<void(QWidget *)> &hook()
{
    static std::function<void(QWidget *)> f;
    return f;
}

class RunningWindow : public QDialog
{
public:
    explicit RunningWindow(QWidget *parent, bool &cancelled)
        : QDialog(parent ? parent->window() : nullptr)
    {
        setObjectName(QStringLiteral("frmRunning"));
        setWindowTitle(QStringLiteral("Running"));
        setWindowModality(Qt::ApplicationModal);
        auto *layout = new QVBoxLayout(this);
        auto *label = new QLabel(QStringLiteral("The statement is running..."), this);
        label->setObjectName(QStringLiteral("Label1"));
        layout->addWidget(label);
        auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("cmdCancel"));
        layout->addWidget(cancel, 0, Qt::AlignRight);
        connect(cancel, &QPushButton::clicked, this, [&cancelled] { cancelled = true; });
    }

protected:
    // Closing the window is Cancel too; Escape as well.
    void reject() override { findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click(); }
};

} // namespace

int &runningShowsAfterMs()
{
    static int ms = kRunningShowsAfterMs;
    return ms;
}

int &runningEventsEveryMs()
{
    static int ms = kRunningEventsEveryMs;
    return ms;
}

void setRunningWindowHook(std::function<void(QWidget *window)> f)
{
    hook() = std::move(f);
}

namespace {

// How often the window's events run while the engine takes one step whole.
constexpr int kOneStepPollMs = 15;

void runUnderWindow(db::Connection &cnn, QWidget *parent, const std::function<void()> &work, bool unit)
{
    bool cancelled = false;
    QElapsedTimer clock;
    clock.start();
    qint64 lastEvents = 0;
    std::unique_ptr<RunningWindow> window;
    const QPointer<QWidget> owner(parent);
    const auto showWindow = [&] {
        window = std::make_unique<RunningWindow>(owner, cancelled);
        window->show();
        if (hook())
            hook()(window.get());
    };
    const db::ProgressHandler handler(cnn, [&] {
        if (cancelled)
            return false;
        const qint64 now = clock.elapsed();
        if (now - lastEvents < runningEventsEveryMs())
            return true;
        lastEvents = now;
        if (!window && now >= runningShowsAfterMs())
            showWindow();
        // Until the modal window stands, nothing typed or clicked may reach
        // another window.
        QCoreApplication::processEvents(window ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        return !cancelled;
    });
    // A step the engine takes whole (a table emptied, a commit's flush)
    // runs on a thread of its own while this one runs the events as a tick
    // does, so the window paints and its Cancel is answered; the connection
    // refuses every other statement meanwhile (a list reading on waits).
    // Cancel stops the step where the engine looks (a delete's triggers),
    // else when it ends; the next tick sees it, before anything is kept. A
    // commit under way is past Cancel.
    const db::OneStepRunner away(cnn, [&](const std::function<void()> &step, bool stoppable) {
        bool interrupted = false;
        bool done = false;
        std::mutex ending;
        std::condition_variable ended;
        std::exception_ptr error;
        std::thread worker([&] {
            try {
                step();
            } catch (...) {
                error = std::current_exception();
            }
            const std::lock_guard lock(ending);
            done = true;
            ended.notify_one();
        });
        // The step ends before anything here passes on, whatever the
        // events throw.
        auto joinAtEnd = qScopeGuard([&] { worker.join(); });
        for (;;) {
            if (!window && clock.elapsed() >= runningShowsAfterMs())
                showWindow();
            QCoreApplication::processEvents(window ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
            if (cancelled && stoppable && !interrupted) {
                cnn.interruptOneStep();
                interrupted = true;
            }
            std::unique_lock lock(ending);
            if (ended.wait_for(lock, std::chrono::milliseconds(kOneStepPollMs), [&] { return done; }))
                break;
        }
        worker.join();
        joinAtEnd.dismiss();
        if (error)
            std::rethrow_exception(error);
    });
    if (!unit) {
        work();
        return;
    }
    showWindow();
    QCoreApplication::processEvents();
    if (cancelled)
        throw db::StatementCancelled();
    db::Transaction transaction(cnn);
    work();
    // One step of the engine (a whole table emptied) lets no tick through:
    // a Cancel pressed meanwhile is seen here, before anything is kept. No
    // timer runs now, so no other reading starts inside the unit.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers);
    if (cancelled)
        throw db::StatementCancelled();
    transaction.commit();
}

} // namespace

void runCancellable(db::Connection &cnn, QWidget *parent, const std::function<void()> &work)
{
    runUnderWindow(cnn, parent, work, false);
}

void runCancellableUnit(db::Connection &cnn, QWidget *parent, const std::function<void()> &work)
{
    runUnderWindow(cnn, parent, work, true);
}

} // namespace core::ui
