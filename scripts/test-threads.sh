#!/usr/bin/env bash
# Builds the plain link libraries and their tests with ThreadSanitizer and runs them: the
# reading thread and its hand-over, the simulated cable's feeds, and the hidapi backend's port
# on the scripted hidapi; then the table read on another thread while it grows, and the table
# files saved and loaded on the file worker. Qt is not instrumented, so tests that need it stay
# out (its own locking would show as races that are none).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DIRX_SANITIZE_THREAD=ON \
    -DIRX_BUILD_BENCH=OFF -DIRX_WITH_GUI=OFF
programs=(link/link_tests link/link_device_tests link/link_hidapi_tests recording/recording_tests
          files/files_job_tests)
cmake --build build-tsan --target "${programs[@]##*/}"
for program in "${programs[@]}"; do
    echo "== ${program##*/} under ThreadSanitizer"
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "build-tsan/tests/$program"
done
