#!/usr/bin/env bash
# Runs one fuzz target (or all) for a set time, adding what it finds to a scratch corpus.
#   scripts/fuzz.sh [target-name] [seconds]      e.g. scripts/fuzz.sh controllerlist 300
# Needs the sanitizer build (scripts/sanitize.sh). A crash leaves crash-* in build-asan/fuzz;
# add such an input to tests/fuzz/corpus/<name>/ once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
names=("${1:-}")
seconds=${2:-300}
if [ -z "${names[0]}" ]; then
    names=()
    for t in build-asan/fuzz/fuzz_*; do n=$(basename "$t"); names+=("${n#fuzz_}"); done
fi
for name in "${names[@]}"; do
    work=build-asan/fuzz/work-$name
    mkdir -p "$work"
    # A target may bring a dictionary of its format's keywords (tests/fuzz/<name>.dict).
    dict=()
    [ -f "tests/fuzz/$name.dict" ] && dict=(-dict="../../tests/fuzz/$name.dict")
    (cd build-asan/fuzz && "./fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 "${dict[@]}" \
        "work-$name" "../../tests/fuzz/corpus/$name")
done
