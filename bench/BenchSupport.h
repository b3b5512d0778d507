#pragma once

// What the benchmarks share: the reference database of lease-seed (found
// through LEASE_BENCH_HOME) and the process's memory as the kernel counts it.

#include "core/db/Connection.h"

#include <QApplication>
#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <malloc.h>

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

inline core::db::Connection &referenceDatabase()
{
    static core::db::Connection cnn;
    if (!cnn.isOpen())
        cnn.open(referenceHome() + QStringLiteral("/Data/ZID.db"));
    return cnn;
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
