#!/usr/bin/env bash
# The lease manager's memory before and after a login: the program started on
# the reference database (a settings folder written by one start before), the
# password typed into its login window under a virtual X display and Enter
# pressed, as a user logs in. Prints the resident size (VmRSS) and its peak
# (VmHWM) from /proc once the login window has painted, and again once the
# login has been handled (the peak then holds the one verification of the
# password's Argon2id hash).
# Needs Xvfb and xdotool (DISPLAY is used when set; otherwise xvfb-run picks a display).
# Usage: bench/login_memory.sh HOME_WITH_Data/ZID.db [password, default bench] [runs]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${LEASE_BUILD_DIR:-$ROOT/build}"
HOME_DIR="${1:?the program folder of the reference database}"
PASSWORD="${2:-bench}"
RUNS="${3:-3}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
SYS_DIR="$(mktemp -d)"
OUT="$(mktemp)"
trap 'rm -rf "$SYS_DIR" "$OUT"' EXIT

memory() { # pid
    awk '/^VmRSS|^VmHWM/ { printf "%s %.1f MB  ", $1, $2 / 1024 }' "/proc/$1/status"
}

# One start to write the settings folder.
LEASE_FIRST_PAINT=exit "$BUILD/lease-manager" --home "$HOME_DIR" --sysdir "$SYS_DIR" >/dev/null 2>&1

for i in $(seq 1 "$RUNS"); do
    : >"$OUT"
    LEASE_FIRST_PAINT=print "$BUILD/lease-manager" --home "$HOME_DIR" --sysdir "$SYS_DIR" >"$OUT" 2>/dev/null &
    pid=$!
    until grep -q '^first-paint' "$OUT"; do sleep 0.05; done
    sleep 0.5
    echo "run $i login window: $(memory "$pid")"
    window=$(xdotool search --pid "$pid" --onlyvisible --name 'Lease' | head -1)
    xdotool windowfocus --sync "$window"
    xdotool type --delay 20 "$PASSWORD"
    xdotool key Return
    sleep 2
    echo "run $i after login:  $(memory "$pid")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
