#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. With --demo a simulated meter cable
# joins the device list, so "Connect" finds a meter even where none is plugged in.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/src/app/irx900 --demo "$@"
