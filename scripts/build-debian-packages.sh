#!/usr/bin/env bash
# Builds the Debian source package and the packages irx900-cli and irx900 the Debian way
# (debian/, dpkg-buildpackage -us -uc) from a copy of the tracked files, so that the checkout
# gains nothing; then runs lintian on them, which must report no error and no warning, and
# checks their dependencies and contents with scripts/check-debs.sh. Installs what is missing
# first. The packages, the source package and the build's log end up in OUT
# (build/debian-packages by default).
# DEB_BUILD_OPTIONS=nocheck leaves the tests out of the build.
# Usage: scripts/build-debian-packages.sh [OUT]
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "$0 builds from the tracked files of a git checkout, and this is none" >&2
    exit 1
fi
out="$(realpath -m "${1:-build/debian-packages}")"

scripts/install-deps.sh debhelper lintian

version="$(dpkg-parsechangelog -l debian/changelog -S Version)"
arch="$(dpkg-architecture -q DEB_HOST_ARCH)"
# Without the tests, their build dependencies are not needed either.
profiles=()
if [[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]]; then
    profiles=(-Pnocheck)
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
src="$work/irx900-$version"
mkdir "$src"
# The tracked files as they stand in the work tree (uncommitted edits included, files deleted
# but not yet removed from the index left out).
git ls-files -z | while IFS= read -r -d '' file; do
    if [[ -e "$file" || -L "$file" ]]; then printf '%s\0' "$file"; fi
done | tar --null -T - -cf - | tar -xf - -C "$src"

# install-deps.sh installs what scripts/test.sh needs, which covers debian/control's
# Build-Depends; should the two part, apt installs the rest.
if ! (cd "$src" && dpkg-checkbuilddeps "${profiles[@]}"); then
    $sudo apt-get update -qq
    (cd "$src" && DEBIAN_FRONTEND=noninteractive $sudo apt-get build-dep -y -qq \
        ${profiles[@]:+--build-profiles=nocheck} ./)
fi

mkdir -p "$out"
rm -f "$out"/irx900_* "$out"/irx900-cli_* "$out"/irx900-*dbgsym_* "$out"/dpkg-buildpackage.log
log="$out/dpkg-buildpackage.log"
echo "DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-} dpkg-buildpackage -us -uc${profiles[*]:+ ${profiles[*]}}, log in $log"
if ! (cd "$src" && dpkg-buildpackage -us -uc -jauto "${profiles[@]}") >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "FAIL: dpkg-buildpackage (the whole log is $log)"
    exit 1
fi

changes="$work/irx900_${version}_${arch}.changes"
echo "lintian on $(basename "$changes") (the source package and every binary package):"
lintian --fail-on error,warning --display-info --pedantic "$changes"
echo "lintian: no error, no warning"

scripts/check-debs.sh "$work/irx900-cli_${version}_${arch}.deb" "$work/irx900_${version}_${arch}.deb"

find "$work" -maxdepth 1 -type f -exec cp -t "$out" {} +
echo "Debian packages built and checked in $((SECONDS - started)) s; they are in $out:"
ls "$out"
