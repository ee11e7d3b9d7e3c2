#!/usr/bin/env bash
# Builds the Debian packages from build/ with CPack and checks them with scripts/check-debs.sh
# (scripts/build-debian-packages.sh builds and checks them the Debian way).
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
(cd build && cpack -G DEB -B "$out" >/dev/null)
cli=("$out"/irx900-cli_*.deb)
desktop=("$out"/irx900_*.deb)
[[ -f "${cli[0]}" && -f "${desktop[0]}" ]] || { ls "$out"; echo "FAIL: two packages expected"; exit 1; }
scripts/check-debs.sh "${cli[0]}" "${desktop[0]}"
