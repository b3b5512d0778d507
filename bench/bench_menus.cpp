// Every entry of the frame's menus opened as the clerk opens it, on the
// reference data (LEASE_BENCH_HOME): the program's frame started, the seed's
// first user logged in through the login window, then each entry's menu action
// triggered in turn. Timed from the trigger on, the program's events running
// as they do for the clerk:
//   open_ms     (the iteration's time) until the program answers again: the
//               end of the last freeze within kWatch of the trigger, and at
//               least until the window's first paint; deferred work that runs
//               just after the paint (a list read on, a post-paint step)
//               counts. A freeze is kFreeze or longer without events handled
//               in which the program's thread itself worked at least half of
//               that: on a busy machine a thread kept waiting for a processor
//               is no freeze of the program's making.
//   paint_ms    until the first paint after the trigger has been drawn.
//   freeze_ms   the longest time the program handled no event (the trigger's
//               own work included), and freeze_cpu_ms the processor time the
//               program's thread used in it: on a busy machine the wall clock
//               also counts the time the thread waited for a processor.
// Every window is closed again (untimed) before the next entry, so each entry
// opens its window anew. Commands that leave the program or start another
// one (Exit, Calculator, the maker's web page, Database Update) are not run.
//
//   LEASE_BENCH_HOME=/tmp/lease-ten build/bench/bench_menus

#include "BenchSupport.h"

#include "app/Registration.h"
#include "core/Session.h"
#include "core/ui/FrameMenus.h"
#include "core/ui/MessageService.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/frmLogin.h"
#include "core/ui/frmMD.h"
#include "reports/ui/ShowReport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// A stretch without events handled that the clerk feels as a freeze.
constexpr qint64 kFreezeMs = 100;
// How long after the trigger the program is watched.
constexpr qint64 kWatchMs = 4000;

struct Opening
{
    double openMs = 0, paintMs = 0, freezeMs = 0, freezeCpuMs = 0;
};

// Notes when a paint has been handed to a widget.
class PaintSeen : public QObject
{
public:
    bool seen = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            seen = true;
        return false;
    }
};

struct Program
{
    QTemporaryDir systemFolder;
    std::unique_ptr<core::ui::frmMD> frame;
    core::ScopedMessageRecorder messages; // boxes answered with their default button
};

Program *program()
{
    static Program *p = nullptr;
    if (p)
        return p;
    p = new Program;
    app::registerAllWindows();
    core::Session &s = core::session();
    s.paths.programFolder = bench::referenceHome();
    s.paths.systemFolder = p->systemFolder.path();
    p->frame = std::make_unique<core::ui::frmMD>();
    core::ui::frmMD *frame = p->frame.get();
    reports::setPreviewHost([frame](QWidget *preview) {
        QMdiSubWindow *sub = frame->mdiArea()->addSubWindow(preview);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
    });
    frame->resize(1280, 800);
    if (!frame->start())
        qFatal("the login window did not open the reference database");
    auto *login = qobject_cast<core::ui::frmLogin *>(
        core::ui::WindowRegistry::instance().loaded(QStringLiteral("frmLogin")));
    login->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("Admin"));
    login->findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("bench"));
    login->Login();
    if (core::session().CurUID == 0)
        qFatal("the seed's first user (Admin / bench) could not log in");
    QApplication::processEvents();
    return p;
}

// Every window and preview closed, as before the entry was chosen.
void closeEverything(core::ui::frmMD &frame)
{
    core::ui::WindowRegistry::instance().unloadAllExcept({});
    for (QMdiSubWindow *sub : frame.mdiArea()->subWindowList())
        sub->close();
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

Opening watch(const std::function<void()> &step)
{
    PaintSeen paints;
    QElapsedTimer clock;
    Opening o;
    const double cpuBefore = bench::threadCpuMs();
    clock.start();
    step();
    qint64 last = clock.elapsed();
    double lastCpu = bench::threadCpuMs();
    qint64 settled = 0;
    o.freezeMs = double(last);
    o.freezeCpuMs = lastCpu - cpuBefore;
    if (last >= kFreezeMs && o.freezeCpuMs >= kFreezeMs / 2)
        settled = last;
    qApp->installEventFilter(&paints);
    while (clock.elapsed() < kWatchMs) {
        QApplication::processEvents(QEventLoop::AllEvents);
        const qint64 now = clock.elapsed();
        const double cpu = bench::threadCpuMs();
        if (now - last > o.freezeMs) {
            o.freezeMs = double(now - last);
            o.freezeCpuMs = cpu - lastCpu;
        }
        if (now - last >= kFreezeMs && cpu - lastCpu >= kFreezeMs / 2)
            settled = now;
        if (paints.seen && o.paintMs == 0)
            o.paintMs = double(now);
        last = now;
        lastCpu = cpu;
    }
    qApp->removeEventFilter(&paints);
    o.openMs = double(std::max<qint64>(settled, qint64(o.paintMs)));
    return o;
}

void BM_MenuEntry(benchmark::State &state, const core::ui::MenuEntry &entry)
{
    if (!bench::haveReference(state))
        return;
    Program *p = program();
    auto *action = p->frame->findChild<QAction *>(entry.name);
    if (!action || !action->isEnabled()) {
        state.SkipWithError("the entry is not enabled");
        return;
    }
    closeEverything(*p->frame);
    Opening worst;
    std::vector<double> paints;
    for (auto _ : state) {
        p->messages.clear();
        const Opening o = watch([action] { action->trigger(); });
        state.SetIterationTime(o.openMs / 1000.0);
        worst.openMs = std::max(worst.openMs, o.openMs);
        if (o.freezeMs > worst.freezeMs) {
            worst.freezeMs = o.freezeMs;
            worst.freezeCpuMs = o.freezeCpuMs;
        }
        paints.push_back(o.paintMs);
        state.PauseTiming();
        closeEverything(*p->frame);
        state.ResumeTiming();
    }
    std::sort(paints.begin(), paints.end());
    state.counters["paint_ms"] = paints.empty() ? 0 : paints[paints.size() / 2];
    state.counters["worst_open_ms"] = worst.openMs;
    state.counters["freeze_ms"] = worst.freezeMs;
    state.counters["freeze_cpu_ms"] = worst.freezeCpuMs;
    std::string label = entry.caption.toStdString();
    if (!p->messages.messages.empty())
        label += " (box: " + p->messages.last().text.left(60).toStdString() + ")";
    state.SetLabel(label);
}

// The sale report's customer list opened by a click, the way the clerk first
// opens it: timed as a menu entry above, from the click until the list has
// dropped down and been painted and the program answers again, every
// customer read (the window closed and opened anew before each click).
void BM_CustomerListFirstClick(benchmark::State &state)
{
    if (!bench::haveReference(state))
        return;
    Program *p = program();
    auto *entry = p->frame->findChild<QAction *>(QStringLiteral("mnuSaleRep"));
    closeEverything(*p->frame);
    Opening worst;
    int listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        entry->trigger();
        QWidget *window = core::ui::WindowRegistry::instance().loaded(QStringLiteral("frmSale"));
        window->findChild<QCheckBox *>(QStringLiteral("Check5"))->setChecked(true);
        auto *customers = window->findChild<QComboBox *>(QStringLiteral("Combo3"));
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        state.ResumeTiming();
        const QPointF centre = QRectF(customers->rect()).center();
        const Opening o = watch([&] {
            QMouseEvent press(QEvent::MouseButtonPress, centre, customers->mapToGlobal(centre), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(customers, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, centre, customers->mapToGlobal(centre), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(customers, &release);
        });
        state.SetIterationTime(o.openMs / 1000.0);
        if (!customers->view()->isVisible())
            state.SkipWithError("the list did not drop down");
        listed = customers->count();
        worst.openMs = std::max(worst.openMs, o.openMs);
        if (o.freezeMs > worst.freezeMs) {
            worst.freezeMs = o.freezeMs;
            worst.freezeCpuMs = o.freezeCpuMs;
        }
        state.PauseTiming();
        customers->hidePopup();
        closeEverything(*p->frame);
        state.ResumeTiming();
    }
    state.counters["customers"] = listed;
    state.counters["worst_open_ms"] = worst.openMs;
    state.counters["freeze_ms"] = worst.freezeMs;
    state.counters["freeze_cpu_ms"] = worst.freezeCpuMs;
}

bool measured(const core::ui::MenuEntry &entry)
{
    using core::ui::MenuRoute;
    namespace Command = core::ui::FrameCommand;
    if (entry.hidden || entry.disabled)
        return false;
    if (entry.route == MenuRoute::Window || entry.route == MenuRoute::Action)
        return true;
    return entry.route == MenuRoute::Command && entry.target == Command::MainMenu;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    for (const core::ui::MenuEntry &entry : core::ui::menuEntries()) {
        if (!measured(entry))
            continue;
        benchmark::RegisterBenchmark(("MenuEntry/" + entry.menu + "/" + entry.name).toStdString().c_str(),
                                     [entry](benchmark::State &state) { BM_MenuEntry(state, entry); })
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("PickList/sale_report_customers/first_click", BM_CustomerListFirstClick)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
