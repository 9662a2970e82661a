#!/usr/bin/env bash
# Runs the whole test suite N times (default 5) on two cores while the machine is kept busy,
# and lists every test that failed at least once. A test that fails here has a race: it waits
# for a time that a timer or a slow machine can overtake instead of for the state it checks.
#   scripts/stress-tests.sh [N]        (after ./scripts/build.sh; uses ./build)
# STRESS_JOBS sets how many tests run at once on the two cores (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
jobs=${STRESS_JOBS:-4}
[ -d build ] || { echo "build/ is missing: run ./scripts/build.sh first"; exit 1; }
command -v stress-ng >/dev/null || ./scripts/install-deps.sh

cores=$(nproc --all)
if [ "$cores" -gt 2 ]; then
    # Every other core at full load, so that caches, memory and the scheduler are busy too.
    taskset -c "2-$((cores - 1))" stress-ng --cpu "$((cores - 2))" --cpu-load 100 --quiet &
else
    stress-ng --cpu 2 --cpu-load 50 --quiet &
fi
load=$!
trap 'kill "$load" 2>/dev/null; wait "$load" 2>/dev/null || true' EXIT

logs=$(mktemp -d)
for run in $(seq 1 "$runs"); do
    echo "== run $run of $runs"
    (cd build && taskset -c 0,1 ctest --no-tests=error -j "$jobs" --timeout 300 --output-on-failure) \
        >"$logs/run$run.log" 2>&1 || true
    tail -n 3 "$logs/run$run.log" | grep -E "tests passed|tests failed" || true
done

failed=$(grep -hE '^\s+[0-9]+ - .* \((Failed|Timeout|SEGFAULT|Subprocess aborted|Exception|Child aborted|Not Run)' \
             "$logs"/run*.log | sed -E 's/^\s+[0-9]+ - //' | sort | uniq -c | sort -rn || true)
if [ -n "$failed" ]; then
    echo "Tests that failed at least once (count, test, outcome); logs in $logs:"
    echo "$failed"
    exit 1
fi
echo "Every test passed in all $runs runs."
rm -rf "$logs"
