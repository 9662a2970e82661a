#!/usr/bin/env bash
# Builds the libraries, tests and fuzz targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in ./build-asan, runs the whole test suite under them, then
# replays every fuzz corpus through its target once.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DLOKARION_FUZZ=ON -DLOKARION_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Three tests a core: most of the suite's time is spent waiting for the program's timers and
# sockets, and every test waits for the state it checks, not for a time.
(cd build-asan && ctest --output-on-failure --no-tests=error -j "$(( $(nproc) * 3 ))" --timeout 600)

shopt -s nullglob
for target in build-asan/fuzz/fuzz_*; do
    name=$(basename "$target"); name=${name#fuzz_}
    corpus=tests/fuzz/corpus/$name
    [ -d "$corpus" ] || { echo "no corpus for $name"; exit 1; }
    files=("$corpus"/*)
    echo "replaying ${#files[@]} inputs through fuzz_$name"
    "$target" -runs=0 "${files[@]}" >/dev/null 2>"build-asan/fuzz/$name.log" \
        || { cat "build-asan/fuzz/$name.log"; exit 1; }
done
