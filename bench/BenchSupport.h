#pragma once

// What the benchmarks share: the reference database of lease-seed (found
// through LEASE_BENCH_HOME) and the process's memory as the kernel counts it.

#include "core/db/Connection.h"
#include "core/db/Migrations.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bench {

inline QString referenceHome()
{
    return qEnvironmentVariable("LEASE_BENCH_HOME");
}

inline bool haveReference(benchmark::State &state)
{
    const QString home = referenceHome();
    if (home.isEmpty() || !QFile::exists(home + QStringLiteral("/Data/ZID.db"))) {
        state.SkipWithError("set LEASE_BENCH_HOME to the --home of lease-seed");
        return false;
    }
    return true;
}

// Opens the reference database on `cnn` and brings it to the program's
// schema, as the program's first start after an upgrade does.
inline void openReference(core::db::Connection &cnn)
{
    cnn.open(referenceHome() + QStringLiteral("/Data/ZID.db"));
    core::db::migrate(cnn);
}

inline core::db::Connection &referenceDatabase()
{
    static core::db::Connection cnn;
    if (!cnn.isOpen())
        openReference(cnn);
    return cnn;
}

// A copy of the reference database in `folder`, opened on `cnn`, for the
// benchmarks that write: the reference stays as seeded.
inline void openReferenceCopy(const QString &folder, core::db::Connection &cnn)
{
    const QString copy = folder + QStringLiteral("/ZID.db");
    QFile::copy(referenceHome() + QStringLiteral("/Data/ZID.db"), copy);
    cnn.open(copy);
}

// The first column of a query's rows as whole numbers.
inline std::vector<int> intColumn(core::db::Connection &cnn, const QString &sql)
{
    std::vector<int> values;
    const core::db::Recordset rs = cnn.query(sql);
    for (const QVariantList &row : rs.rows())
        values.push_back(row.at(0).toInt());
    return values;
}

// Units in stock that no lease, dealer line or general sale holds, in order.
inline std::vector<int> unitsInStock(core::db::Connection &cnn)
{
    return intColumn(cnn, QStringLiteral("select PDID from Purchase where Qty > 0 and PDID not in (select PDID from Lease) "
                                         "and PDID not in (select PDID from SaleDetail) "
                                         "and PDID not in (select PDID from Invoice) order by PDID"));
}

// A size line of /proc/self/status ("VmRSS", "VmHWM") in megabytes.
inline double statusMegabytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

inline double residentMegabytes()
{
    return statusMegabytes("VmRSS");
}

inline double peakMegabytes()
{
    return statusMegabytes("VmHWM");
}

// Gives freed memory back to the system and starts the peak over from what
// the process holds now, so that a measurement counts only what follows.
inline void startMemoryCount()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Single saves, each timed on its own by the wall clock as the iteration's
// manual time; report() gives their p50, p99 and max as counters.
class SaveTimes
{
public:
    // Runs `save` and times it; returns what it returns.
    template <class Save> auto time(benchmark::State &state, Save &&save)
    {
        m_clock.start();
        auto result = save();
        const double seconds = double(m_clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        m_times.push_back(seconds);
        return result;
    }

    void report(benchmark::State &state)
    {
        if (m_times.empty())
            return;
        std::sort(m_times.begin(), m_times.end());
        state.counters["p50_ms"] = m_times[m_times.size() / 2] * 1000;
        state.counters["p99_ms"] = m_times[std::min(m_times.size() - 1, m_times.size() * 99 / 100)] * 1000;
        state.counters["max_ms"] = m_times.back() * 1000;
    }

private:
    QElapsedTimer m_clock;
    std::vector<double> m_times;
};

// The processor time the calling thread has used, in milliseconds: beside a
// wall clock on a busy machine, the part that is the program's own work.
inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

// The longest the program let no event through while it lives: a timer due
// every 10 ms is late by as much, as a clerk's click would be. Counted from
// its making (or from the last event before) to the last event or to
// longestMs().
class FreezeWatch
{
public:
    FreezeWatch()
    {
        m_clock.start();
        m_beat.setInterval(10);
        QObject::connect(&m_beat, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_beat.start();
    }
    // Up to now, the wait since the last event counted too.
    double longestMs() const { return double(std::max(m_longest, m_clock.nsecsElapsed() - m_last)) / 1e6; }

private:
    QElapsedTimer m_clock;
    QTimer m_beat;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// The median of a set of measurements (the mean of the two middle ones for an
// even count); 0 for none.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The least, the median and the most of `values` as the counters
// `<name>_min<unit>`, `<name>_median<unit>` and `<name>_max<unit>`; nothing for none.
inline void reportSpread(benchmark::State &state, const std::string &name, const std::vector<double> &values,
                         const std::string &unit = "_ms")
{
    if (values.empty())
        return;
    state.counters[name + "_min" + unit] = *std::min_element(values.begin(), values.end());
    state.counters[name + "_median" + unit] = median(values);
    state.counters[name + "_max" + unit] = *std::max_element(values.begin(), values.end());
}

// Our side and a plain baseline doing the same work, timed in turn with the
// order swapped every round, so that a change in the machine's load falls on
// both. Before each side `prepare(ours)` runs untimed; `run(ours)` is the side
// itself and returns its wall-clock milliseconds (a side that fails says so
// through the benchmark's state). The thread's processor time is taken around
// `run` alone.
struct SideBySide
{
    std::vector<double> ours, theirs, oursCpu, theirsCpu;

    template<typename Prepare, typename Run>
    void take(int rounds, Prepare prepare, Run run)
    {
        for (int round = 0; round < rounds; ++round) {
            for (int side = 0; side < 2; ++side) {
                const bool ourTurn = (side == 0) == (round % 2 == 0);
                prepare(ourTurn);
                const double cpu = threadCpuMs();
                const double ms = run(ourTurn);
                (ourTurn ? ours : theirs).push_back(ms);
                (ourTurn ? oursCpu : theirsCpu).push_back(threadCpuMs() - cpu);
            }
        }
    }

    // The spread of each side, the ratio of the medians, and the same of the
    // processor time, under the two sides' names.
    void report(benchmark::State &state, const std::string &ourName, const std::string &theirName) const
    {
        reportSpread(state, ourName, ours);
        reportSpread(state, theirName, theirs);
        state.counters["ratio_of_medians"] = median(ours) / median(theirs);
        state.counters[ourName + "_cpu_median_ms"] = median(oursCpu);
        state.counters[theirName + "_cpu_median_ms"] = median(theirsCpu);
        state.counters["cpu_ratio_of_medians"] = median(oursCpu) / median(theirsCpu);
    }
};

// The benchmarks' main: an application on the offscreen platform (unless
// QT_QPA_PLATFORM names another), then the cases. Passwords are hashed at the
// program's own cost, as a user's start and login pay it.
inline int runBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
