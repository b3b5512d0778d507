#!/usr/bin/env bash
# Builds the program and starts it. Without --home/--sysdir (or LEASE_HOME /
# LEASE_SYSDIR) it runs on the per-user folders, creating a new database and
# settings folder on the first start.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/setup.sh"
exec "$BUILD_DIR/lease-manager" "$@"
