#!/usr/bin/env bash
# Checks the two Debian packages as a packager would, whichever way they were built (CPack or
# dpkg-buildpackage): the window's depends on the headless one of the same version, the
# headless one pulls in no display library, and each holds its own files, copyright and
# changelog.
# Usage: scripts/check-debs.sh IRX900-CLI.deb IRX900.deb
set -euo pipefail
if [[ $# -ne 2 || ! -f "$1" || ! -f "$2" ]]; then
    echo "usage: $0 IRX900-CLI.deb IRX900.deb" >&2
    exit 2
fi
cli="$1"
desktop="$2"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[[ "$(dpkg-deb -f "$cli" Package)" == irx900-cli ]] || fail "$cli is not the irx900-cli package"
[[ "$(dpkg-deb -f "$desktop" Package)" == irx900 ]] || fail "$desktop is not the irx900 package"
cli_version="$(dpkg-deb -f "$cli" Version)"
cli_depends="$(dpkg-deb -f "$cli" Depends)"
desktop_depends="$(dpkg-deb -f "$desktop" Depends)"
echo "irx900-cli Depends: $cli_depends"
echo "irx900 Depends: $desktop_depends"
if grep -qiE 'libqt6(gui|widgets|charts|opengl|printsupport|svg)|libx11|libxcb|libgl|libegl|libwayland' <<<"$cli_depends"; then
    fail "irx900-cli depends on a display library"
fi
grep -qF "irx900-cli (= $cli_version)" <<<"$desktop_depends" ||
    fail "irx900 does not depend on irx900-cli (= $cli_version)"

contents() { dpkg-deb -c "$1" | awk '{print $NF}' | sed 's#^\./#/#'; }
cli_files="$(contents "$cli")"
desktop_files="$(contents "$desktop")"
for f in /usr/bin/irx900-cli /usr/lib/udev/rules.d/60-irx900.rules \
         /usr/share/man/man1/irx900-cli.1.gz /usr/share/bash-completion/completions/irx900-cli \
         /usr/share/zsh/vendor-completions/_irx900-cli /usr/share/doc/irx900-cli/copyright \
         /usr/share/doc/irx900-cli/changelog.gz; do
    grep -qx "$f" <<<"$cli_files" || fail "irx900-cli lacks $f"
done
for f in /usr/bin/irx900 /usr/libexec/irx900/irx900-cli-draw /usr/share/applications/irx900.desktop \
         /usr/share/metainfo/org.example.irx900link.irx900.metainfo.xml \
         /usr/share/man/man1/irx900.1.gz /usr/share/doc/irx900/manual.html \
         /usr/share/doc/irx900/copyright /usr/share/doc/irx900/changelog.gz; do
    grep -qx "$f" <<<"$desktop_files" || fail "irx900 lacks $f"
done
grep -qx /usr/bin/irx900-cli <<<"$desktop_files" && fail "irx900 holds irx900-cli too"
echo "$(grep -c . <<<"$cli_files") paths in irx900-cli, $(grep -c . <<<"$desktop_files") in irx900"
exit $((failures > 0))
