#!/usr/bin/env bash
# Builds and runs every test suite twice: a normal build, then one under ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)

cmake -S . -B build/normal "${gen[@]}" -DCMAKE_BUILD_TYPE=Debug
cmake --build build/normal -j "$jobs"
ctest --test-dir build/normal --output-on-failure -j "$jobs"

cmake -S . -B build/sanitize "${gen[@]}" -DCMAKE_BUILD_TYPE=Debug -DTARMACLET_SANITIZE=ON
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"
