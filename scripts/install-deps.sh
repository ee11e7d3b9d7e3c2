#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running need, when any is missing,
# and generates the locales the tests run under.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config         # build
    libexpat1-dev                             # table XML files
    zlib1g-dev                                # .xlsx exports deflate their parts; tests inflate
    zip unzip                                 # the XLSX bench's zip -1 reference; unzip -t in tests
    libhidapi-dev libudev-dev                 # the meter cable (hidraw) and its arrivals
    qt6-base-dev qt6-charts-dev               # the window, its chart and printing
    qt6-svg-dev                               # the chart saved as SVG
    qt6-tools-dev qt6-l10n-tools              # lupdate and lrelease for the window's catalogs
    fonts-liberation2                         # metric-compatible Arial for the window and reports
    fonts-dejavu-core                         # the default sans font the tests were measured in
    libgtest-dev libgmock-dev libbenchmark-dev  # tests and benchmarks
    clang libclang-rt-14-dev                  # fuzz targets (libFuzzer)
    poppler-utils                             # report tests read their PDFs back
    dpkg-dev file                             # cpack -G DEB works out the package's dependencies
    locales                                   # localedef and the locale sources, for the tests
    scdoc                                     # the man pages
    libcli11-dev                              # the command line's options
    libsqlite3-dev                            # the history of filed tests on one bench
    libpq-dev postgresql                      # ...and a team's, on a PostgreSQL server
    appstream desktop-file-utils              # the metainfo and desktop entry are checked
    zsh                                       # the zsh completions are checked
)
if [ "$#" -gt 0 ]; then packages+=("$@"); fi

# The tests run under each of these (C.UTF-8 is built into the C library); keep in step with
# IRX_TEST_LOCALES in tests/CMakeLists.txt. Each is "name source charmap". zh_CN.UTF-8 is no
# run of its own: tests enter it where a regional text with non-ASCII marks must read the same
# as under zh_CN.GBK.
test_locales=(
    "en_US.UTF-8 en_US UTF-8"
    "de_DE.UTF-8 de_DE UTF-8"
    "zh_CN.GBK zh_CN GBK"
    "zh_CN.UTF-8 zh_CN UTF-8"
)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

# `locale -a` spells the code set in lower case without dashes: en_US.utf8, zh_CN.gbk.
installed_locales=$(locale -a 2>/dev/null)
for entry in "${test_locales[@]}"; do
    read -r name source charmap <<<"$entry"
    codeset=${name#*.}
    listed="${name%%.*}.$(tr -d '-' <<<"${codeset,,}")"
    if ! grep -Fqx "$listed" <<<"$installed_locales"; then
        echo "Generating the locale $name"
        $sudo localedef -i "$source" -f "$charmap" "$name"
    fi
done
