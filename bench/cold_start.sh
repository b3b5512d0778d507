#!/usr/bin/env bash
# Cold start of the lease manager beside a bare Qt program (build/bench/bare-start:
# a main window with a menu bar, an area for child windows and one small
# child), each timed from process start to the first complete paint of its
# login window (the bare program's child), under a virtual X display. The two
# programs run alternately in one run (bare, lease, lease, bare, ...), so both
# sides meet the same machine load.
#
# Each program is started with LEASE_FIRST_PAINT=exit: it writes the wall
# clock in microseconds once the window's first paint event and the painting
# and flushing that come with it are done, and ends. The start is the shell's
# $EPOCHREALTIME taken just before the program is started.
#
# The lease manager starts as a user starts it: the reference database and a
# settings folder written by one start before the timed runs (so nothing is
# written at start), real password hashing, the program's own pragmas.
#
# Needs Xvfb (DISPLAY is used when set; otherwise xvfb-run picks a display).
# Usage: bench/cold_start.sh HOME_WITH_Data/ZID.db [pairs]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${LEASE_BUILD_DIR:-$ROOT/build}"
HOME_DIR="${1:?the program folder of the reference database}"
PAIRS="${2:-10}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
LEASE="$BUILD/lease-manager"
BARE="$BUILD/bench/bare-start"
SYS_DIR="$(mktemp -d)"
trap 'rm -rf "$SYS_DIR"' EXIT

# Microseconds from the start to the line the program writes.
time_one() {
    local start out
    start=${EPOCHREALTIME/./}
    out=$(LEASE_FIRST_PAINT=exit "$@" 2>/dev/null | grep -m1 '^first-paint ' || true)
    if [ -z "$out" ]; then
        echo "no first paint reported by $1" >&2
        exit 1
    fi
    echo $(( ${out#first-paint } - start ))
}

# One start to write the settings folder; not timed.
time_one "$LEASE" --home "$HOME_DIR" --sysdir "$SYS_DIR" >/dev/null

bare=()
lease=()
for i in $(seq 1 "$PAIRS"); do
    if (( i % 2 )); then
        b=$(time_one "$BARE"); l=$(time_one "$LEASE" --home "$HOME_DIR" --sysdir "$SYS_DIR")
    else
        l=$(time_one "$LEASE" --home "$HOME_DIR" --sysdir "$SYS_DIR"); b=$(time_one "$BARE")
    fi
    bare+=("$b"); lease+=("$l")
    printf 'pair %2d: bare %6.1f ms  lease manager %6.1f ms\n' "$i" "$(bc -l <<<"$b/1000")" "$(bc -l <<<"$l/1000")"
done

# "min median max" in milliseconds of the microsecond values given.
stats() {
    printf '%s\n' "$@" | sort -n | awk '
        { v[NR] = $1 }
        END {
            med = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%.1f %.1f %.1f\n", v[1] / 1000, med / 1000, v[NR] / 1000
        }'
}
read -r bmin bmed bmax <<<"$(stats "${bare[@]}")"
read -r lmin lmed lmax <<<"$(stats "${lease[@]}")"
echo "bare Qt:       min $bmin  median $bmed  max $bmax ms"
echo "lease manager: min $lmin  median $lmed  max $lmax ms"
echo "ratio of the medians: $(bc -l <<<"scale=2; $lmed / $bmed")"
