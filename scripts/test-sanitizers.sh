#!/usr/bin/env bash
# Builds the plain C++ libraries and their tests with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DIRX_SANITIZE=ON -DIRX_BUILD_BENCH=OFF -DIRX_WITH_GUI=OFF
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure --timeout 600
