#!/usr/bin/env bash
# Configures and builds Lokarion in ./build (Release with debug info), with clang: with its
# precompiled Qt headers the build takes half the time it takes with gcc.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build
