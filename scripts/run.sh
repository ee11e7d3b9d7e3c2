#!/usr/bin/env bash
# Installs what is missing, builds, and runs the demo: the simulated meter's session decoded
# frame by frame (pass another capture file to decode that instead).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/src/cli/irx900-cli decode --trace "${1:-data/demo-session.capture}"
