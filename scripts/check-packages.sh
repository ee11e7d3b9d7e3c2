#!/usr/bin/env bash
# Builds the Debian packages from build/ with CPack and checks what a packager would: two
# packages, the window's depending on the headless one, the headless one pulling in no display
# library, and each holding its own files, copyright and changelog.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
(cd build && cpack -G DEB -B "$out" >/dev/null)
cli=("$out"/irx900-cli_*.deb)
desktop=("$out"/irx900_*.deb)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[[ -f "${cli[0]}" && -f "${desktop[0]}" ]] || { ls "$out"; echo "FAIL: two packages expected"; exit 1; }

cli_depends="$(dpkg-deb -f "${cli[0]}" Depends)"
desktop_depends="$(dpkg-deb -f "${desktop[0]}" Depends)"
echo "irx900-cli Depends: $cli_depends"
echo "irx900 Depends: $desktop_depends"
if grep -qiE 'libqt6(gui|widgets|charts|opengl|printsupport|svg)|libx11|libxcb|libgl|libegl|libwayland' <<<"$cli_depends"; then
    fail "irx900-cli depends on a display library"
fi
grep -q 'irx900-cli (= ' <<<"$desktop_depends" || fail "irx900 does not depend on irx900-cli"

contents() { dpkg-deb -c "$1" | awk '{print $NF}' | sed 's#^\./#/#'; }
cli_files="$(contents "${cli[0]}")"
desktop_files="$(contents "${desktop[0]}")"
for f in /usr/bin/irx900-cli /usr/lib/udev/rules.d/60-irx900.rules \
         /usr/share/man/man1/irx900-cli.1.gz /usr/share/bash-completion/completions/irx900-cli \
         /usr/share/zsh/vendor-completions/_irx900-cli /usr/share/doc/irx900-cli/copyright \
         /usr/share/doc/irx900-cli/changelog.gz; do
    grep -qx "$f" <<<"$cli_files" || fail "irx900-cli lacks $f"
done
for f in /usr/bin/irx900 /usr/libexec/irx900/irx900-cli-draw /usr/share/applications/irx900.desktop \
         /usr/share/metainfo/org.example.irx900link.irx900.metainfo.xml \
         /usr/share/man/man1/irx900.1.gz /usr/share/doc/irx900/manual.html \
         /usr/share/doc/irx900/copyright; do
    grep -qx "$f" <<<"$desktop_files" || fail "irx900 lacks $f"
done
grep -qx /usr/bin/irx900-cli <<<"$desktop_files" && fail "irx900 holds irx900-cli too"
echo "$(grep -c . <<<"$cli_files") paths in irx900-cli, $(grep -c . <<<"$desktop_files") in irx900"
exit $((failures > 0))
