#!/usr/bin/env bash
# irx900-cli on a machine without the window's package: it links no display library, does the
# headless commands, and says what to install for the drawing ones.
set -u
cli="$1"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

display_libraries='libQt6(Gui|Widgets|Charts|OpenGL|PrintSupport|Svg)|libX11|libxcb|libGL|libEGL|libwayland|libfontconfig'
if ldd "$cli" | grep -E "$display_libraries"; then
    fail "irx900-cli links a display library"
fi

alone="$(mktemp -d)"
trap 'rm -rf "$alone"' EXIT
cp "$cli" "$alone/irx900-cli"
printf 'No\tTime\tValue\tUnit\tFunction\tRemark\n1\t10:00:00\t1.234\tG\xA6\xB8\tIR:1000V\tTimed\n' >"$alone/in.xls"
"$alone/irx900-cli" convert "$alone/in.xls" "$alone/out.csv" -q || fail "convert without the window's package"
[[ -s "$alone/out.csv" ]] || fail "convert wrote nothing"
if [[ ! -x /usr/libexec/irx900/irx900-cli-draw ]]; then
    message="$("$alone/irx900-cli" report "$alone/in.xls" "$alone/out.pdf" 2>&1)"
    status=$?
    [[ $status -eq 1 ]] || fail "report without the drawing program: exit $status"
    [[ "$message" == *"needs the irx900 package"* ]] || fail "report says: $message"
    [[ ! -e "$alone/out.pdf" ]] || fail "report wrote a file"
fi
exit $((failures > 0))
