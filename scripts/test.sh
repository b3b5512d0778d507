#!/usr/bin/env bash
# Builds everything and runs every test headless. Options (the rest go to ctest):
#   --sanitize     a separate build in build-sanitize/ with AddressSanitizer and
#                  UndefinedBehaviorSanitizer; any report fails its test.
#   --clock DATE   runs the tests with the system clock set to DATE
#                  (YYYY-MM-DD, 10:00 local time, running on) through libfaketime.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

SANITIZE=0
CLOCK=""
CTEST_ARGS=()
while (($#)); do
    case "$1" in
        --sanitize) SANITIZE=1 ;;
        --clock) CLOCK="${2:?--clock needs a date, YYYY-MM-DD}"; shift ;;
        --clock=*) CLOCK="${1#--clock=}" ;;
        *) CTEST_ARGS+=("$1") ;;
    esac
    shift
done
if [ -n "$CLOCK" ] && ! date -d "$CLOCK" >/dev/null 2>&1; then
    echo "--clock: not a date: $CLOCK" >&2
    exit 2
fi

if ((SANITIZE)); then
    export LEASE_BUILD_DIR="$ROOT/build-sanitize"
    export LEASE_BUILD_TYPE=RelWithDebInfo
    export LEASE_CMAKE_ARGS="-DLEASE_SANITIZE=ON -DLEASE_BUILD_BENCH=OFF"
    # Every report ends the test program with a failure. Leaks are checked;
    # scripts/lsan.supp names the few inside system libraries.
    export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
fi

source "$ROOT/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
if [ -n "$CLOCK" ]; then
    # The wall clock starts at DATE 10:00 and runs on; timers keep the real
    # monotonic clock, so waits in the tests take their real time.
    export FAKETIME_DONT_FAKE_MONOTONIC=1
    exec faketime -f "@$(date -d "$CLOCK" +%Y-%m-%d) 10:00:00" ctest --output-on-failure --parallel "$JOBS" "${CTEST_ARGS[@]}"
fi
ctest --output-on-failure --parallel "$JOBS" "${CTEST_ARGS[@]}"
