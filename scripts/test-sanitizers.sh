#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer and runs them: first the
# plain C++ libraries without Qt, with the whole locale matrix; then the programs that only a
# build with the window has (widgets, chart, report, the link on Qt's event loop and on the
# hidapi fakes, both programs' own command lines), each run once as a whole, offscreen.
# Qt and the libraries under it are not instrumented; scripts/lsan-suppressions.txt names the few
# leaks of theirs that LeakSanitizer reports, each with its reason.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)

# Any finding ends the run. The stack of a function that returned is poisoned (a lambda that
# Qt calls later holding a reference to it), and a global read before its own constructor ran
# is a finding, not a quiet zero.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$here/scripts/lsan-suppressions.txt:print_suppressions=0

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DIRX_SANITIZE=ON -DIRX_BUILD_BENCH=OFF -DIRX_WITH_GUI=OFF
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure --timeout 600

cmake -S . -B build-asan-qt -G Ninja -DCMAKE_BUILD_TYPE=Debug -DIRX_SANITIZE=ON -DIRX_BUILD_BENCH=OFF -DIRX_WITH_GUI=ON
# The plain build's programs ran above; those only this build has are built and run here.
names=()
paths=()
while read -r name path; do
    if ! grep -qx "$name" <(cut -d' ' -f1 build-asan/test_programs.txt); then
        names+=("$name")
        paths+=("$path")
    fi
done <build-asan-qt/test_programs.txt
cmake --build build-asan-qt --target "${names[@]}"

# Cases that measure what the sanitizers change: a child's peak memory, of which AddressSanitizer's
# shadow and quarantine take hundreds of megabytes.
declare -A skipped=(
    [cli_record_tests]=RecordProgress.AReplayOfALongCaptureStaysSmall
)

export QT_QPA_PLATFORM=offscreen
for i in "${!names[@]}"; do
    name=${names[$i]}
    echo "== $name under AddressSanitizer and UndefinedBehaviorSanitizer"
    start=$SECONDS
    (cd "$(dirname "${paths[$i]}")" &&
        "${paths[$i]}" --gtest_brief=1 --gtest_filter="-${skipped[$name]:-}")
    echo "   $((SECONDS - start)) s"
done
