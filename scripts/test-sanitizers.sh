#!/usr/bin/env bash
# Builds the plain C++ libraries and their tests with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the tests; then the same for the hidapi backend on its
# scripted fakes, which needs the Qt side of the link.
set -euo pipefail
cd "$(dirname "$0")/.."
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DIRX_SANITIZE=ON -DIRX_BUILD_BENCH=OFF -DIRX_WITH_GUI=OFF
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure --timeout 600

cmake -S . -B build-asan-seam -G Ninja -DCMAKE_BUILD_TYPE=Debug -DIRX_SANITIZE=ON -DIRX_BUILD_BENCH=OFF -DIRX_WITH_GUI=ON
cmake --build build-asan-seam --target link_hid_seam_tests
echo "== link_hid_seam_tests under AddressSanitizer and UndefinedBehaviorSanitizer"
build-asan-seam/tests/link/link_hid_seam_tests
