#!/usr/bin/env bash
# Cold start of the program, from process start until its frame window is
# visible on a virtual X display (the login window is loaded inside the frame
# by then). Needs xvfb and xdotool:  apt-get install xvfb xdotool
# Usage: bench/cold_start.sh HOME_WITH_Data/ZID.db [runs]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
HOME_DIR="${1:?the program folder of the reference database}"
RUNS="${2:-6}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
SYS_DIR="$(mktemp -d)"
trap 'rm -rf "$SYS_DIR"' EXIT
for i in $(seq 1 "$RUNS"); do
    start=$(date +%s%N)
    "$ROOT/build/lease-manager" --home "$HOME_DIR" --sysdir "$SYS_DIR" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "Lease Management" >/dev/null 2>&1; do sleep 0.005; done
    end=$(date +%s%N)
    echo "run $i: $(( (end - start) / 1000000 )) ms"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
