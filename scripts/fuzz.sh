#!/usr/bin/env bash
# Builds every libFuzzer target with clang and runs each briefly from its seed corpus.
# Usage: scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DIRX_FUZZ=ON -DIRX_BUILD_TESTS=OFF -DIRX_BUILD_BENCH=OFF -DIRX_WITH_GUI=OFF
cmake --build build-fuzz
for target in build-fuzz/fuzz/*_fuzzer; do
    name=$(basename "$target" _fuzzer)
    work=$(mktemp -d)
    seeds=()
    [ -d "fuzz/corpus/$name" ] && seeds+=("fuzz/corpus/$name")
    # The loaders read whole files: room for a long line or token, past the limits they keep.
    options=()
    case "$name" in
        xml_loader | text_loader) options+=(-max_len=1048576) ;;
    esac
    echo "== fuzzing $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -print_final_stats=1 "${options[@]}" "$work" "${seeds[@]}" \
        2>&1 | tail -n 4
    rm -rf "$work"
done
