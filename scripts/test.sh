#!/usr/bin/env bash
# Installs what Lokarion needs, builds it and runs every test, and checks that every source
# compiles with g++ as well (the build is clang's, whose precompiled headers hide a missing
# include).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
# The g++ pass runs beside the suite, on the cores the suite leaves idle while it waits.
nice -n 10 python3 scripts/gcc-syntax-check.py build > build/gcc-syntax-check.log 2>&1 &
gcc_check=$!
cd build
# Three tests a core: most of the suite's time is spent waiting for the program's timers and
# sockets, and every test waits for the state it checks, not for a time.
suite=0
ctest --output-on-failure --no-tests=error -j "$(( $(nproc) * 3 ))" --timeout 300 || suite=$?
check=0
wait "$gcc_check" || check=$?
cat gcc-syntax-check.log
[ "$suite" -eq 0 ] && [ "$check" -eq 0 ]
