#!/usr/bin/env bash
# Kills `irx900-cli record --replay data/demo-session.capture` with SIGKILL at random moments and
# checks that every record whose progress line was printed at least a second before the kill is
# in a file that loads: OUT for a text file, OUT.partial.txt beside an XML one.
#
# Usage: scripts/kill-soak.sh [kills, default 10] [longest run before a kill in s, default 8]
# The long form, over the whole capture: scripts/kill-soak.sh 200 270
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-10}"
longest="${2:-8}"
cli="${IRX_CLI:-build/src/cli/irx900-cli}"
capture=data/demo-session.capture
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "No<TAB>Value<TAB>Unit<TAB>Function<TAB>Remark", one record a line, from the progress lines.
# An empty text is "NULL" in the file.
printed_records() {
    grep -a '^record' "$1" | cut -f2- |
        awk -F'\t' -v OFS='\t' '{ for (i = 2; i <= NF; i++) if ($i == "") $i = "NULL"; print }' || true
}
# The same fields from a table file, through the program's own loader.
saved_records() {
    "$cli" convert "$1" "$work/check.xls" > /dev/null 2>&1 || return 1
    tail -n +2 "$work/check.xls" | iconv -f GBK -t UTF-8 | tr -d '\r' | cut -f1,3-
}

lost_total=0
records_total=0
for ((n = 1; n <= kills; n++)); do
    extension=.xls
    ((n % 2 == 0)) && extension=.xml
    out="$work/run-$n$extension"
    log="$work/run-$n.log"
    "$cli" record --replay "$capture" --out "$out" 2> "$log" &
    pid=$!
    # A moment in tenths of a second, at least one second into the run.
    wait_tenths=$((10 + RANDOM % (longest * 10 - 9)))
    sleep "$((wait_tenths / 10)).$((wait_tenths % 10))"
    cp "$log" "$work/before.log"  # what was printed a second before the kill
    sleep 1
    kill -9 "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true

    file="$out"
    [ "$extension" = .xml ] && [ -e "$out.partial.txt" ] && file="$out.partial.txt"
    if ! saved=$(saved_records "$file"); then
        echo "kill $n after ${wait_tenths}00 ms + 1 s: $file does not load" >&2
        exit 1
    fi
    expected=$(printed_records "$work/before.log")
    count=$(printf '%s' "$expected" | grep -c . || true)
    lost=$(comm -23 <(printf '%s\n' "$expected" | sort) <(printf '%s\n' "$saved" | sort) | grep -c . || true)
    records_total=$((records_total + count))
    lost_total=$((lost_total + lost))
    echo "kill $n ($extension) after $((wait_tenths / 10)).$((wait_tenths % 10)) s + 1 s: $count records printed, $lost lost"
    rm -f "$out" "$out.partial.txt" "$log"
done
echo "kills: $kills, records printed at least 1 s before a kill: $records_total, lost: $lost_total"
[ "$lost_total" -eq 0 ]
