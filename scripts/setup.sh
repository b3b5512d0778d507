#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), then configures
# and builds into build/ (LEASE_BUILD_DIR), a Release build unless
# LEASE_BUILD_TYPE says otherwise; LEASE_CMAKE_ARGS adds configure options.
# Sourced by run.sh and test.sh.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${LEASE_BUILD_DIR:-$ROOT/build}"

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
    libsqlite3-dev libsodium-dev libxlsxwriter-dev libbenchmark-dev
    fonts-liberation fonts-dejavu-core poppler-utils
    # Arabic-script faces (Noto Naskh Arabic) for the Urdu captions of the sale invoice.
    fonts-noto-core
    # The workbook tests read the written sheets back.
    unzip
    # The tests check every PDF file they write with qpdf --check (and pdftotext).
    qpdf
    # scripts/test.sh --clock runs the tests under a fixed date.
    faketime
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

JOBS="${LEASE_JOBS:-$(nproc 2>/dev/null || echo 2)}"
# A compiler cache, where the machine has one, makes a rebuild in another
# checkout of the same sources cheap; the build does not need it.
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
    LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
read -r -a EXTRA_CMAKE_ARGS <<<"${LEASE_CMAKE_ARGS:-}"
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${LEASE_BUILD_TYPE:-Release}" "${LAUNCHER[@]}" \
    "${EXTRA_CMAKE_ARGS[@]}" >/dev/null
cmake --build "$BUILD_DIR" --parallel "$JOBS"
