#!/usr/bin/env bash
# Installs what Lokarion needs, builds it and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
cd build
# Two tests a core: most of the suite's time is spent waiting for the program's timers and
# sockets, and every test waits for the state it checks, not for a time.
ctest --output-on-failure --no-tests=error -j "$(( $(nproc) * 2 ))" --timeout 300
