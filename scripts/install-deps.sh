#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running need, when any is missing.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config         # build
    libexpat1-dev                             # table XML files
    libhidapi-dev libudev-dev                 # the meter cable (hidraw) and its arrivals
    qt6-base-dev qt6-charts-dev               # the window, its chart and printing
    fonts-liberation2                         # metric-compatible Arial for the window and reports
    libgtest-dev libgmock-dev libbenchmark-dev  # tests and benchmarks
    clang libclang-rt-14-dev                  # fuzz targets (libFuzzer)
    poppler-utils                             # report tests read their PDFs back
    dpkg-dev file                             # cpack -G DEB works out the package's dependencies
)
if [ "$#" -gt 0 ]; then packages+=("$@"); fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ "${#missing[@]}" -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
