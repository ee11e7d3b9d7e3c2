#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. With no meter plugged in it plays the
# demo capture (a simulated bench session) through the window; pass another capture to play it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/src/app/irx900 --replay "${1:-data/demo-session.capture}"
