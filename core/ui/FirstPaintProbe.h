#pragma once

// For the start-up benchmark (bench/cold_start.sh): with LEASE_FIRST_PAINT set
// in the environment, the moment the widget named `widgetName` has first been
// painted whole is written to standard output as "first-paint <microseconds
// of the wall clock>", and with the value "exit" the program then ends.
// Without the variable nothing is installed. Header only, so the bare Qt
// program the benchmark compares with uses the very same probe.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace core::ui {

class FirstPaintProbe : public QObject
{
public:
    static void installIfAsked(const QString &widgetName)
    {
        if (qEnvironmentVariableIsSet("LEASE_FIRST_PAINT"))
            QCoreApplication::instance()->installEventFilter(new FirstPaintProbe(widgetName));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && watched->objectName() == m_name) {
            m_seen = true;
            // The widget's own paint event comes first; its children are
            // painted and the window flushed before the event loop runs the
            // timer.
            QTimer::singleShot(0, this, &FirstPaintProbe::report);
        }
        return false;
    }

private:
    explicit FirstPaintProbe(const QString &widgetName)
        : QObject(QCoreApplication::instance())
        , m_name(widgetName)
    {
    }

    void report()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::printf("first-paint %lld\n", static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
        std::fflush(stdout);
        if (qEnvironmentVariable("LEASE_FIRST_PAINT") == QLatin1String("exit"))
            QCoreApplication::exit(0);
    }

    QString m_name;
    bool m_seen = false;
};

} // namespace core::ui
